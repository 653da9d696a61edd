#pragma once

#include <QString>

namespace db {
class Connection;
}
namespace session {
struct TProgramUser;
}

namespace content {

// Stores a request or suggestion for the distributor: the session customer and who wrote it.
void IstekKaydet(db::Connection& c, const session::TProgramUser& user, const QString& mesaj);

} // namespace content
