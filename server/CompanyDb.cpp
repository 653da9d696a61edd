/*
 * Hooks the company database into the data layer: install() registers, once per process, a native
 * procedure installer and a connection initializer, and that initializer calls registerFunctions
 * on each new raw SQLite handle so that every connection gets the af_ functions.
 */
#include "CompanyDb.h"

#include "db/EmbeddedSchema.h"
#include "db/Procedures.h"
#include "native/SiparisHesap.h"
#include "native/Yaslandirma.h"
#include "native/catalogue_arama.h"

#include <mutex>

namespace companydb {

void registerFunctions(sqlite3* h)
{
    if (!h)
        return;
    registerHesapFunctions(h);
    katalog::registerFunctions(h);
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::setNativeProcedureInstaller([](db::ProcedureCatalog& c) {
            katalog::installProcedures(c);
            installSiparisHesapProcedures(c);
        });
        db::embedded::addConnectionInitializer([](db::Connection&, sqlite3* h) { registerFunctions(h); });
    });
}

} // namespace companydb
