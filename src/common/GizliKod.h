#pragma once

#include <QByteArray>
#include <QString>

namespace common {

// Codes a user types to guard a record (an order's lock code) are kept only as a salted
// SHA-256 digest: "$s1$<salt hex>$<digest hex>". The prefix keeps the stored form from ever
// being mistaken for a code typed by hand.
QString gizliKodOzeti(const QString& kod);
// The same with a given salt (the demo data is reproducible).
QString gizliKodOzeti(const QString& kod, const QByteArray& tuz);
bool gizliKodOzetiMi(const QString& saklanan);
// Does the typed code match the stored one? Exact, case-sensitive. A stored value that is not
// a digest (written by an older client or another program) is compared as the code itself.
// An empty stored value matches nothing.
bool gizliKodDogru(const QString& yazilan, const QString& saklanan);

} // namespace common
