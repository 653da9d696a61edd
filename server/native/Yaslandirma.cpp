/*
 * Registers SQL functions that compute, per customer, the overdue part of their debt and a count
 * of electronic documents, and supplies the ageing helpers behind them. The overdue amount uses
 * FIFO allocation: hesapBakiyesi (or a caller-supplied balance) gives the open balance, and
 * acikBorclar hands it out over debits from the latest due date backwards. vadesiGecmisTutar then
 * sums the allocated parts that are past the due limit. Each statement is owned by a Statement
 * guard, so early returns never leave one unfinalized.
 */
#include "Yaslandirma.h"

#include "db/EmbeddedSchema.h"
#include "db/Value.h"

#include <QDateTime>
#include <sqlite3.h>

namespace companydb {

namespace {

QString columnText(sqlite3_stmt* st, int i)
{
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

QDate columnDate(sqlite3_stmt* st, int i)
{
    return db::parseDateTime(columnText(st, i)).date();
}

// Runs a prepared statement to its end; the guard finalizes it on every path.
struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

bool prepare(sqlite3* db, const char* sql, Statement& s)
{
    return sqlite3_prepare_v2(db, sql, -1, &s.st, nullptr) == SQLITE_OK;
}

void bindText(sqlite3_stmt* st, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// Sum of debit minus credit over every movement of the customer. A failed prepare or a missing row
// gives 0, which acikBorclar treats as nothing open.
double hesapBakiyesi(sqlite3* db, const QString& cariKod)
{
    Statement s;
    if (!prepare(db, "SELECT IFNULL(SUM(BORC - ALACAK), 0) FROM TBLCAHAR WHERE CARI_KOD = ?1", s))
        return 0;
    bindText(s.st, 1, cariKod);
    return sqlite3_step(s.st) == SQLITE_ROW ? sqlite3_column_double(s.st, 0) : 0;
}

QString argText(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

// af_YaslandirmaToplami(cari_kod, bakiye, vade_gun, geri_bakis_gun)
void fnYaslandirmaToplami(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL customer code gives 0 without touching the tables.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    // A NULL or missing balance argument makes acikBorclar compute the balance itself.
    std::optional<double> bakiye;
    if (argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL)
        bakiye = sqlite3_value_double(argv[1]);
    const int vadeGun = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    // The 3-argument form gives 0 here, meaning no look-back limit.
    const int geriBakis = argc > 3 ? sqlite3_value_int(argv[3]) : 0;
    sqlite3_result_double(ctx, vadesiGecmisTutar(sqlite3_context_db_handle(ctx), argText(argv[0]), bakiye,
                                                  vadeGun, geriBakis, bugun()));
}

// af_EBelge(belge_no, cari_kod): the number of electronic documents with that number.
void fnEBelge(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Statement s;
    if (!prepare(sqlite3_context_db_handle(ctx),
                 "SELECT COUNT(*) FROM TBLEBELGE WHERE BELGE_NO = ?1 AND CARI_KOD = ?2", s)) {
        sqlite3_result_error(ctx, "af_EBelge: TBLEBELGE okunamadı", -1);
        return;
    }
    bindText(s.st, 1, argText(argv[0]));
    bindText(s.st, 2, argText(argv[1]));
    sqlite3_result_int(ctx, sqlite3_step(s.st) == SQLITE_ROW ? sqlite3_column_int(s.st, 0) : 0);
}

} // namespace

int yaslandirmaDilimi(const QDate& vade, const QDate& bugun)
{
    const qint64 gecen = vade.daysTo(bugun);
    if (gecen <= 0)
        return 0;
    // Thirty-day buckets capped at 5: a due date 45 days ago gives (44 / 30) + 1 = 2; 1..30 days
    // gives 1; 121 days or more gives 5.
    return static_cast<int>(qMin<qint64>(5, (gecen - 1) / 30 + 1));
}

QDate bugun()
{
    // The test clock offset is applied before taking the date, so a shift of a few hours can
    // change the day.
    return QDateTime::currentDateTime().addSecs(db::embedded::clockOffsetSeconds()).date();
}

QList<AcikBorc> acikBorclar(sqlite3* db, const QString& cariKod, std::optional<double> bakiye, int geriBakisGun,
                            const QDate& gun)
{
    QList<AcikBorc> out;
    double kalan = bakiye ? *bakiye : hesapBakiyesi(db, cariKod);
    // Residues under half a cent count as paid, so float noise never opens a debit.
    if (kalan <= 0.005)
        return out;
    Statement s;
    if (!prepare(db,
                 "SELECT INCKEYNO, BELGE_NO, TARIH, VADE_TARIHI, BORC FROM TBLCAHAR "
                 "WHERE CARI_KOD = ?1 AND BORC > 0 AND (?2 IS NULL OR TARIH >= ?2) "
                 "ORDER BY VADE_TARIHI DESC, TARIH DESC, INCKEYNO DESC",
                 s))
        return out;
    bindText(s.st, 1, cariKod);
    // With no look-back limit, ?2 stays unbound (NULL), and the IS NULL test lets every date
    // through.
    if (geriBakisGun > 0)
        bindText(s.st, 2, db::formatDateTime(gun.addDays(-geriBakisGun).startOfDay()));
    while (kalan > 0.005 && sqlite3_step(s.st) == SQLITE_ROW) {
        AcikBorc b;
        b.inckeyno = sqlite3_column_int64(s.st, 0);
        b.belgeNo = columnText(s.st, 1);
        b.tarih = columnDate(s.st, 2);
        b.vade = columnDate(s.st, 3);
        b.borc = sqlite3_column_double(s.st, 4);
        // Example: with a balance of 150 and debits of 100 (latest due) then 80, the first gets
        // 100 open and the second 50, and the loop stops.
        b.acik = qMin(b.borc, kalan);
        kalan -= b.acik;
        out << b;
    }
    return out;
}

double vadesiGecmisTutar(sqlite3* db, const QString& cariKod, std::optional<double> bakiye, int vadeGun,
                         int geriBakisGun, const QDate& gun)
{
    // Negative day counts are clamped to 0. Only due dates strictly before the limit count as
    // overdue.
    const QDate sinir = gun.addDays(-qMax(0, vadeGun));
    double toplam = 0;
    for (const AcikBorc& b : acikBorclar(db, cariKod, bakiye, geriBakisGun, gun))
        if (b.vade < sinir)
            toplam += b.acik;
    // Rounded to cents: 12.345 becomes 1234.5, which qRound64 rounds to 1235, giving 12.35.
    return qRound64(toplam * 100) / 100.0;
}

void registerHesapFunctions(sqlite3* db)
{
    // The same function is registered for 3 and 4 arguments; SQLite picks the form by argument
    // count.
    sqlite3_create_function_v2(db, "af_YaslandirmaToplami", 4, SQLITE_UTF8, nullptr, fnYaslandirmaToplami,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "af_YaslandirmaToplami", 3, SQLITE_UTF8, nullptr, fnYaslandirmaToplami,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "af_EBelge", 2, SQLITE_UTF8, nullptr, fnEBelge, nullptr, nullptr, nullptr);
}

} // namespace companydb
