#include "CompanyDb.h"

#include "db/EmbeddedSchema.h"
#include "db/Procedures.h"

#include <mutex>

namespace companydb {

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::setNativeProcedureInstaller([](db::ProcedureCatalog&) {});
    });
}

} // namespace companydb
