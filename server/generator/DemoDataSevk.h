#pragma once

#include <QDate>

struct sqlite3;

namespace companydb {

// An ERP order of the demo dealer ready for dispatch: lines the stock covers, one it covers
// in part, one without stock and one with free goods; the products' shelf codes for the
// control sheet.
void sevkVerisiEkle(sqlite3* h, const QDate& bugun);

} // namespace companydb
