/*
 * Adds to a built demo database one ERP sales order (type '6') of dealer B0001, dated three days
 * before `bugun`, with five lines on the first five products by code, and sets each product's
 * stock and shelf to planned figures. All SQL is built as text, with values quoted by `q()`, and
 * run through `yap()`. `yap()` turns any SQLite error into a DemoVeriHatasi carrying the message
 * and the first 300 characters of the statement. The steps run in order: the order header and its
 * extra record, then each line with its stock and shelf, then the shelves of the other ordered
 * products.
 */
#include "DemoDataSevk.h"

#include "DemoDataGenerator.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace companydb {

namespace {

void yap(sqlite3* h, const QString& sql)
{
    char* hata = nullptr;
    // SQLite allocates the error text, so it is released with sqlite3_free before throwing; "?"
    // stands in when no text was given.
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString m = QString::fromUtf8(hata ? hata : "?");
        sqlite3_free(hata);
        throw DemoVeriHatasi(QStringLiteral("%1\n%2").arg(m, sql.left(300)));
    }
}

// Returns at most `adet` product codes in code order, so the same catalogue always yields the same
// products; the loop ends at the first step that is not a row.
QStringList urunler(sqlite3* h, int adet)
{
    QStringList l;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT %1").arg(adet).toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DemoVeriHatasi(QString::fromUtf8(sqlite3_errmsg(h)));
    while (sqlite3_step(st) == SQLITE_ROW)
        l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return l;
}

// Doubles every single quote inside the text and wraps it in quotes, e.g. O'Neil becomes
// 'O''Neil'.
QString q(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

} // namespace

void sevkVerisiEkle(sqlite3* h, const QDate& bugun)
{
    const QStringList u = urunler(h, 5);
    // A catalogue with fewer than five products gets no dispatch order at all, since each of the
    // five planned lines needs its own product.
    if (u.size() < 5)
        return;
    const QString cari = QStringLiteral("B0001");
    const QString no = QStringLiteral("S900000000000001");
    // The order and record time is three days before `bugun`, at 10:15:00, in ISO date form.
    const QString tarih = bugun.addDays(-3).toString(Qt::ISODate) + QStringLiteral(" 10:15:00");
    struct Satir {
        double miktar, teslim, stok, malf;
        const char* raf;
    };
    // Stock covers the first two lines and the one with free goods, part of the third, nothing of the fourth.
    const Satir satirlar[] = {{4, 0, 40, 0, "A-03"}, {10, 0, 40, 0, "B-11"}, {8, 0, 3, 0, "A-01"}, {6, 0, 0, 0, "C-07"},
                              {12, 0, 40, 2, "B-02"}};
    // The header is written through a SELECT on tb_carisabit, so it takes the representative code
    // from the customer card and is skipped if B0001 does not exist.
    yap(h, QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, SUBE_KODU, PLA_KODU, "
                          "KAYITYAPANKUL, KAYITTARIHI) SELECT %1, '6', %2, %3, 2, 0, PLASIYER_KODU, 'ofis', %3 FROM tb_carisabit "
                          "WHERE cari_kod = %2")
               .arg(q(no), q(cari), q(tarih)));
    yap(h, QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4, ACIK8) VALUES "
                          "(0, '6', %1, %2, 'N', 'ARAS KARGO', 'Depodan teslim alınacak')")
               .arg(q(no), q(cari)));
    // `sira` indexes `u` before it is incremented and is then used 1-based as the line's
    // STRA_SIPKONT value.
    int sira = 0;
    for (const Satir& s : satirlar) {
        const QString stok = u.at(sira);
        ++sira;
        // Placeholders are filled in order: %1-%2 order number and customer, %3 line number, %4
        // date, %5 quantity, %6 free goods, %7 delivered, %8 note, %9 product. Net price is 90% of
        // the list price rounded to four places; the free-goods line notes "2 adet bedelsiz".
        yap(h, QStringLiteral(
                   "INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STOK_KODU, STRA_SIPKONT, "
                   "STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_BF, STHAR_NF, "
                   "STHAR_MALFISK, FIRMA_DOVTUT, SUBE_KODU, DEPO_KODU, STHAR_ODEGUN, EKALAN1) "
                   "SELECT %1, '6', %2, %2, STOK_KODU, %3, %4, %4, %5, %5, 'C', 'H', LISTE_FIAT, ROUND(LISTE_FIAT * 0.9, 4), "
                   "%6, %7, 0, 10, 30, %8 FROM TB_STOKSABIT WHERE STOK_KODU = %9")
                   .arg(q(no), q(cari))
                   .arg(sira)
                   .arg(q(tarih))
                   .arg(s.miktar)
                   .arg(s.malf)
                   .arg(s.teslim)
                   .arg(s.malf > 0 ? q(QStringLiteral("%1 adet bedelsiz").arg(s.malf)) : QStringLiteral("NULL"), q(stok)));
        // The product's stock over every warehouse becomes exactly the planned figure.
        yap(h, QStringLiteral("INSERT OR IGNORE INTO TBLSTOKPH (STOK_KODU, DEPO_KODU) VALUES (%1, 10)").arg(q(stok)));
        // Opening quantity is chosen so that opening plus in minus out equals the plan in
        // warehouse 10 and zero elsewhere; e.g. in 5, out 12, plan 3 gives DEVIR_MIK 10.
        yap(h, QStringLiteral("UPDATE TBLSTOKPH SET DEVIR_MIK = CIKIS_MIK - GIRIS_MIK + CASE WHEN DEPO_KODU = 10 THEN %1 ELSE 0 END "
                              "WHERE STOK_KODU = %2")
                   .arg(s.stok)
                   .arg(q(stok)));
        // KULL1S holds the shelf code printed on the control sheet.
        yap(h, QStringLiteral("UPDATE TB_STOKSABIT SET KULL1S = %1 WHERE STOK_KODU = %2").arg(q(QString::fromLatin1(s.raf)), q(stok)));
    }
    // The shelf of every other product that waits in an order is its shelf code.
    yap(h, QStringLiteral("UPDATE TB_STOKSABIT SET KULL1S = RAF_KODU WHERE KULL1S IS NULL AND RAF_KODU IS NOT NULL "
                          "AND STOK_KODU IN (SELECT STOK_KODU FROM TBLSIPATRA)"));
}

} // namespace companydb
