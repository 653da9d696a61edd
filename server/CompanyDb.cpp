#include "CompanyDb.h"

#include "db/EmbeddedSchema.h"
#include "db/Procedures.h"
#include "native/catalogue_arama.h"

#include <mutex>

namespace companydb {

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::setNativeProcedureInstaller([](db::ProcedureCatalog& c) { katalog::installProcedures(c); });
        db::embedded::addConnectionInitializer([](db::Connection&, sqlite3* h) {
            if (h)
                katalog::registerFunctions(h);
        });
    });
}

} // namespace companydb
