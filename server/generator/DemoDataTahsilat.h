#pragma once

#include <QDate>

struct sqlite3;

namespace companydb {

// The demo representative's visit to his first dealer today, with a cheque and cash noted on
// it, so that his collection list has a day to show right after the login.
void demoTahsilatlari(sqlite3* h, const QDate& bugun);

} // namespace companydb
