#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct sqlite3;

namespace companydb {

// The open part of one debit movement of a customer's account.
struct AcikBorc {
    qint64 inckeyno = 0;
    QString belgeNo;
    QDate tarih;
    QDate vade;
    double borc = 0;  // the movement's whole debit
    double acik = 0;  // the part still unpaid
};

// Ageing buckets of an open debt by days past its due date: 0 not due yet, 1 up to 30 days,
// 2 up to 60, 3 up to 90, 4 up to 120, 5 more than 120 days.
inline constexpr int kYaslandirmaDilimSayisi = 6;
int yaslandirmaDilimi(const QDate& vade, const QDate& bugun);

// FIFO ageing: payments close the oldest debts first, so the open balance is made of the most
// recent debts. Walks the customer's debits from the latest due date back and gives each its
// share of the balance until the balance is used up. Debits dated more than `geriBakisGun`
// days before today are not considered (0: no limit). Without `bakiye` the balance of all
// movements is used. Returned newest first.
QList<AcikBorc> acikBorclar(sqlite3* db, const QString& cariKod, std::optional<double> bakiye,
                            int geriBakisGun, const QDate& bugun);

// The part of the open debt whose due date is more than `vadeGun` days before today.
double vadesiGecmisTutar(sqlite3* db, const QString& cariKod, std::optional<double> bakiye, int vadeGun,
                         int geriBakisGun, const QDate& bugun);

// Today as the database sees it (GETDATE(), test clock included).
QDate bugun();

// Registers af_YaslandirmaToplami and af_EBelge on one connection.
void registerHesapFunctions(sqlite3* db);

} // namespace companydb
