// The statements of this and last year and the stock movements of a product, as the account
// views ask for them: balances that are the sums before them, totals that are the sums of the
// lines, a stock balance that ends where the stock is.
#include "Fixture.h"
#include "TestSupport.h"

#include "db/EmbeddedSchema.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// Rounds an amount to whole hundredths so that sums are compared as integers: 0.10 and 0.20 become
// 10 and 20, which add up to exactly 30, while the double sum 0.1 + 0.2 is not exactly 0.3.
qint64 kurus(double v)
{
    return qRound64(v * 100);
}

// For the lifetime of the object, moves the embedded database's clock to noon of the given day, so
// date-dependent procedures take that day as today; the destructor sets the offset back to 0 so
// later tests see the real time.
struct Gun {
    explicit Gun(const QDate& d)
    {
        // The offset is the number of seconds from the real current time to noon on d, negative
        // when d lies in the past; noon leaves hours on either side, so the shifted date stays put
        // while the test runs.
        db::embedded::setClockOffsetSeconds(QDateTime::currentDateTime().secsTo(QDateTime(d, QTime(12, 0))));
    }
    ~Gun() { db::embedded::setClockOffsetSeconds(0); }
};

// One statement, with every list holding one entry per returned row, in row order and in step with
// belgeler; amounts are in integer hundredths.
struct Dokum {
    QStringList belgeler;
    QList<qint64> borc, alacak, bakiye;
    // Totals start at -1, so a total query that returns no row shows up as -1 instead of a
    // plausible 0.
    qint64 tBorc = -1, tAlacak = -1;
    QString isim, il;
};

Dokum buYil(db::Connection& c, const QString& cari)
{
    // Called as a procedure with output parameters; after all rows are fetched, the two totals and
    // the name and province outputs are copied into the result.
    db::Query q = c.procedure(QStringLiteral("ap_CariHareketDokumu"));
    q.bind(QStringLiteral("@CARIKOD"), cari)
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@CARIISIM"), db::ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIADRES"), db::ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIL"), db::ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARIILCE"), db::ParamType::Text, QString())
        .bindOut(QStringLiteral("@CARITEL"), db::ParamType::Text, QString())
        .exec();
    Dokum d;
    while (q.next()) {
        d.belgeler << q.value("BELGE_NO").toString();
        d.borc << kurus(q.value("BORC").toDouble());
        d.alacak << kurus(q.value("ALACAK").toDouble());
        d.bakiye << kurus(q.value("BAKIYE").toDouble());
    }
    d.tBorc = kurus(q.output(QStringLiteral("@TBORC")).toDouble());
    d.tAlacak = kurus(q.output(QStringLiteral("@TALACAK")).toDouble());
    d.isim = q.output(QStringLiteral("@CARIISIM")).toString();
    d.il = q.output(QStringLiteral("@CARIL")).toString();
    return d;
}

// Last year's statement comes from two calls that take a named parameter and have no outputs: one
// for the rows and ap_OncekiSeneCariToplam for the totals, debit in column 0 and credit in column
// 1.
Dokum gecenYil(db::Connection& c, const QString& cari)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), cari).exec();
    Dokum d;
    while (q.next()) {
        d.belgeler << q.value("BELGE_NO").toString();
        d.borc << kurus(q.value("BORC").toDouble());
        d.alacak << kurus(q.value("ALACAK").toDouble());
        d.bakiye << kurus(q.value("BAKIYE").toDouble());
    }
    db::Query t = c.query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"));
    t.bind(QStringLiteral("CARIKOD"), cari).exec();
    // Without a total row both totals stay at -1, which the zero-total checks in the tests would
    // then report.
    if (t.next()) {
        d.tBorc = kurus(t.value(0).toDouble());
        d.tAlacak = kurus(t.value(1).toDouble());
    }
    return d;
}

// Each balance is the sum of the lines up to it; the totals are the sums of the lines.
void tutarli(const Dokum& d)
{
    // The running balance starts at 0, so the first line's balance must equal its own debit minus
    // credit: a carried debit of 30030 must show a balance of 30030, and each later line moves it
    // by its debit minus credit. The rows must come back in the order the balance was run.
    qint64 y = 0, b = 0, a = 0;
    for (int i = 0; i < d.belgeler.size(); ++i) {
        y += d.borc[i] - d.alacak[i];
        b += d.borc[i];
        a += d.alacak[i];
        EXPECT_EQ(d.bakiye[i], y) << d.belgeler[i].toStdString();
    }
    EXPECT_EQ(d.tBorc, b);
    EXPECT_EQ(d.tAlacak, a);
}

} // namespace

// With the clock on 15 June 2026, the lines are the 2026 movements of B0001; everything dated
// earlier is folded into one DEVIR line, and a later year or another customer contributes nothing.
TEST(CariHareketDokumu, ThisYearOpensWithTheCarriedBalanceAndAddsUpToTheCent)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    Gun gun(QDate(2026, 6, 15));
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    // A province with a dotted capital İ checks that the text output comes back unchanged.
    c->execute(QStringLiteral("UPDATE tb_carisabit SET IL = 'İZMİR' WHERE cari_kod = 'B0001'"));
    hareket(*c, "B0001", "2024-11-02 00:00:00", "2024-12-02 00:00:00", 400.10, 0, "ESKI1");
    // The last second of 2025 still belongs to the carried balance, and F1 at the first second of
    // 2026 belongs to this year's lines.
    hareket(*c, "B0001", "2025-12-31 23:59:59", "2026-01-30 00:00:00", 0.20, 0, "ESKI2");
    hareket(*c, "B0001", "2025-05-01 00:00:00", "2025-05-01 00:00:00", 0, 100, "T0");
    hareket(*c, "B0001", "2026-01-01 00:00:00", "2026-01-31 00:00:00", 0.10, 0, "F1");
    hareket(*c, "B0001", "2026-03-10 00:00:00", "2026-04-09 00:00:00", 1250.55, 0, "F2");
    hareket(*c, "B0001", "2026-04-01 00:00:00", "2026-04-01 00:00:00", 0, 2000, "T1");
    // Dated in 2027, after the clock's year: it is neither a line nor part of any total.
    hareket(*c, "B0001", "2027-01-01 00:00:00", "2027-01-01 00:00:00", 5, 0, "GELECEK");
    hareket(*c, "B0002", "2026-02-15 00:00:00", "2026-03-15 00:00:00", 77, 0, "BASKA");

    // The code is passed in lower case and still finds B0001's rows.
    const Dokum d = buYil(*c, QStringLiteral("b0001"));
    EXPECT_EQ(d.belgeler, (QStringList{"DEVIR", "F1", "F2", "T1"}));
    EXPECT_EQ(d.borc.value(0), 30030);  // 400.10 + 0.20 - 100
    // 30030 + 10 + 125055 - 200000 = -44905, so the statement ends in credit.
    EXPECT_EQ(d.bakiye.last(), 30030 + 10 + 125055 - 200000);
    // The debit total includes the carried debit, so it is the sum of the whole BORC column, DEVIR
    // included, which is what tutarli also checks.
    EXPECT_EQ(d.tBorc, 30030 + 10 + 125055);
    EXPECT_EQ(d.tAlacak, 200000);
    EXPECT_EQ(d.isim, QStringLiteral("B0001 Oto Yedek Parça"));
    EXPECT_EQ(d.il, QStringLiteral("İZMİR"));
    tutarli(d);

    // Nothing this year: no line and zero totals, not a lone carried balance.
    c->execute(QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD = 'B0001' AND TARIH >= '2026-01-01'"));
    // The 2024 and 2025 movements remain, so a carried balance of 30030 exists, yet no line comes
    // back and the debit total is 0, not 30030.
    const Dokum bos = buYil(*c, QStringLiteral("B0001"));
    EXPECT_TRUE(bos.belgeler.isEmpty());
    EXPECT_EQ(bos.tBorc, 0);
    // A code with no customer row returns no rows, and both outputs read 0 rather than their -1
    // starting values.
    const Dokum yok = buYil(*c, QStringLiteral("B0009"));
    EXPECT_TRUE(yok.belgeler.isEmpty());
    EXPECT_EQ(yok.tBorc, 0);
    EXPECT_EQ(yok.tAlacak, 0);
}

// Same clock, so last year is 2025: movements from 2024 are carried and those from 2026 are left
// out.
TEST(CariHareketDokumu, LastYearCarriesTheYearBeforeAndItsTotalsMatchItsLines)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    Gun gun(QDate(2026, 6, 15));
    musteri(*c, QStringLiteral("B0001"));
    hareket(*c, "B0001", "2024-03-02 00:00:00", "2024-04-02 00:00:00", 0, 50.05, "ESKI");
    hareket(*c, "B0001", "2025-01-01 00:00:00", "2025-01-31 00:00:00", 0.30, 0, "F1");
    hareket(*c, "B0001", "2025-12-31 00:00:00", "2025-12-31 00:00:00", 10, 0, "F2");
    hareket(*c, "B0001", "2026-01-01 00:00:00", "2026-01-01 00:00:00", 999, 0, "BUYIL");

    const Dokum d = gecenYil(*c, QStringLiteral("B0001"));
    // In credit at the start of last year: the carried line stands on the credit side.
    EXPECT_EQ(d.belgeler, (QStringList{"DEVIR", "F1", "F2"}));
    // The 2024 credit of 50.05 becomes a carried line of 5005 hundredths on the credit side.
    EXPECT_EQ(d.alacak.value(0), 5005);
    // F1's 30 plus F2's 1000, with nothing carried on the debit side.
    EXPECT_EQ(d.tBorc, 1030);
    // The credit total counts the carried credit, since last year has no payment of its own.
    EXPECT_EQ(d.tAlacak, 5005);
    // 1030 - 5005 = -3975, the balance at the end of 2025.
    EXPECT_EQ(d.bakiye.last(), 1030 - 5005);
    tutarli(d);

    // Only older movements: last year has no statement at all.
    c->execute(QStringLiteral("DELETE FROM TBLCAHAR WHERE BELGE_NO IN ('F1', 'F2')"));
    const Dokum bos = gecenYil(*c, QStringLiteral("B0001"));
    EXPECT_TRUE(bos.belgeler.isEmpty());
    EXPECT_EQ(bos.tBorc, 0);
    EXPECT_EQ(bos.tAlacak, 0);
}

namespace {

// Writes one stock movement row: STHAR_FTIRSIP is "2" for an entry (G) and "1" otherwise, and the
// account code goes into STHAR_ACIKLAMA. STHAR_BF 100, STHAR_NF 80, STHAR_KDV 20 and the other
// literal values are the same on every row, and the amount checks below rely on them.
void stokHareketi(db::Connection& c, const QString& stok, const QString& fis, const QString& tarih, const QString& gc,
                  double miktar, const QString& cari, const QString& plasiyer = QStringLiteral("P01"), int depo = 10)
{
    c.execute(QStringLiteral("INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                             "STHAR_ACIKLAMA, DEPO_KODU, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SATISK, STHAR_KDV, PLASIYER_KODU) "
                             "VALUES(:S, :F, :T, :FT, :GC, 'F', :C, :D, :M, 100, 80, 0.0002, 20, :P)"),
              {{"S", stok}, {"F", fis}, {"T", tarih}, {"FT", gc == QLatin1String("G") ? "2" : "1"}, {"GC", gc},
               {"C", cari}, {"D", depo}, {"M", miktar}, {"P", plasiyer}});
}

// One row of ap_GetStokHareket as the tests read it: ybakiye is the running stock after the row,
// and giris and cikis are its entry and exit quantities.
struct StokSatiri {
    QString fis;
    double ybakiye = 0, giris = 0, cikis = 0;
    QString aciklama, gc;
};

// The year is passed as a company code such as T2025, which the tests map to a year in
// TB_STOKTABLO. SUBEKODU is always 0, and a null QVariant is sent when no representative is given.
QList<StokSatiri> tumHareket(db::Connection& c, const QString& stok, const QString& sirket, const QVariant& plasiyer)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
    q.bind(QStringLiteral("STOKKODU"), stok)
        .bind(QStringLiteral("SUBEKODU"), 0)
        .bind(QStringLiteral("YIL"), sirket)
        .bind(QStringLiteral("PLASIYERKODU"), plasiyer)
        .exec();
    QList<StokSatiri> l;
    while (q.next())
        l << StokSatiri{q.value("FISNO").toString(), q.value("YBAKIYE").toDouble(), q.value("CLC_GIRIS_MIK").toDouble(),
                        q.value("CLC_CIKIS_MIK").toDouble(), q.value("ACIKLAMA").toString(),
                        q.value("STHAR_GCKOD").toString()};
    return l;
}

} // namespace

// The opening stock comes from TBLSTOKPH.DEVIR_MIK: 20 in depot 10 and 5 in depot 20, 25 in all.
TEST(StokHareket, RunningStockOfEveryYearEndsAtTheStockOnHand)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    depolar(*c);
    urun(*c, QStringLiteral("FR100"));
    musteri(*c, QStringLiteral("B0001"), QStringLiteral("P01"));
    musteri(*c, QStringLiteral("B0002"), QStringLiteral("P02"));
    c->execute(QStringLiteral("INSERT INTO TB_STOKTABLO(SIRKET, YIL) VALUES ('T2025', 2025), ('T2026', 2026)"));
    c->execute(QStringLiteral("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('FR100', 10, 20), ('FR100', 20, 5)"));
    stokHareketi(*c, "FR100", "G1", "2025-02-01 10:00:00", "G", 10, "TED01");
    stokHareketi(*c, "FR100", "F1", "2025-06-01 10:00:00", "C", 4, "B0001");
    stokHareketi(*c, "FR100", "F2", "2026-01-05 10:00:00", "C", 3, "B0002", "P02", 20);
    stokHareketi(*c, "FR100", "F3", "2026-02-05 10:00:00", "C", 2, "B0001");
    stokHareketi(*c, "FR100", "G2", "2026-03-05 10:00:00", "G", 1.5, "TED01");

    const QList<StokSatiri> y25 = tumHareket(*c, QStringLiteral("FR100"), QStringLiteral("T2025"), QVariant());
    ASSERT_EQ(y25.size(), 2);
    // 25 opening + 10 from G1 = 35, so the first row's balance already includes the opening stock.
    EXPECT_DOUBLE_EQ(y25[0].ybakiye, 35);
    // F1 takes 4 out of 35, leaving 31.
    EXPECT_DOUBLE_EQ(y25[1].ybakiye, 31);
    EXPECT_EQ(y25[0].gc, QStringLiteral("G"));

    const QList<StokSatiri> y26 = tumHareket(*c, QStringLiteral("FR100"), QStringLiteral("T2026"), QVariant());
    ASSERT_EQ(y26.size(), 3);
    EXPECT_EQ(y26[0].fis, QStringLiteral("F2"));
    // 2026 opens at 2025's closing 31, and F2's 3 out leaves 28; F2 is in depot 20, yet it counts
    // in the same single running figure.
    EXPECT_DOUBLE_EQ(y26[0].ybakiye, 28);
    // F3 takes 2 (26) and G2 adds 1.5, giving 27.5.
    EXPECT_DOUBLE_EQ(y26[2].ybakiye, 27.5);
    // 25 opening + 11.5 in - 9 out = 27.5; the last balance equals this only if the movements
    // written above are counted in TBLSTOKPH's GIRIS_MIK and CIKIS_MIK.
    const double stok = testsupport::scalar(*c, QStringLiteral("SELECT SUM(DEVIR_MIK + GIRIS_MIK - CIKIS_MIK) FROM TBLSTOKPH "
                                                               "WHERE STOK_KODU = 'FR100'"))
                            .toDouble();
    EXPECT_DOUBLE_EQ(y26.last().ybakiye, stok);
    // STHAR_ACIKLAMA held the code B0002; the row shows that customer's name instead.
    EXPECT_EQ(y26[0].aciklama, QStringLiteral("B0002 Oto Yedek Parça"));

    // A representative sees whose goods moved only for his own customers; the balance stays whole.
    const QList<StokSatiri> p1 = tumHareket(*c, QStringLiteral("FR100"), QStringLiteral("T2026"), QStringLiteral("P01"));
    // For P01, F2 of P02's customer keeps its row and quantity but has an empty description, while
    // F3 of P01's own customer shows the name.
    ASSERT_EQ(p1.size(), 3);
    EXPECT_EQ(p1[0].aciklama, QString());
    EXPECT_EQ(p1[1].aciklama, QStringLiteral("B0001 Oto Yedek Parça"));
    EXPECT_DOUBLE_EQ(p1.last().ybakiye, stok);
}

// The movements of one product for one customer and one year, with amount columns worked out from
// the fixed values that stokHareketi writes.
TEST(StokHareket, ACustomersMovementsOfOneYearWithTheirAmounts)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    depolar(*c);
    urun(*c, QStringLiteral("FR100"));
    musteri(*c, QStringLiteral("B0001"), QStringLiteral("P01"));
    c->execute(QStringLiteral("INSERT INTO TB_STOKTABLO(SIRKET, YIL) VALUES ('T2025', 2025), ('T2026', 2026)"));
    stokHareketi(*c, "FR100", "F1", "2025-06-01 10:00:00", "C", 4, "B0001");
    stokHareketi(*c, "FR100", "F3", "2026-02-05 10:00:00", "C", 2, "B0001");
    // An entry by the same customer counts as well, in CLC_GIRIS_MIK.
    stokHareketi(*c, "FR100", "I1", "2026-02-07 10:00:00", "G", 1, "B0001");
    // X1 belongs to B0002, which has no customer row in this test, and must not appear.
    stokHareketi(*c, "FR100", "X1", "2026-02-08 10:00:00", "C", 9, "B0002");
    // Reads the whole result into a db::ResultSet, so cells are reached by row number and column
    // index.
    auto cagir = [&](const QString& sirket, const QVariant& plasiyer) {
        db::Query q = c->query(QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"));
        q.bind(QStringLiteral("STOKKODU"), QStringLiteral("FR100"))
            .bind(QStringLiteral("CARIKOD"), QStringLiteral("B0001"))
            .bind(QStringLiteral("YIL"), sirket)
            .bind(QStringLiteral("PLASIYERKODU"), plasiyer)
            .exec();
        return q.readAll();
    };
    const db::ResultSet rs = cagir(QStringLiteral("T2026"), QVariant());
    ASSERT_EQ(rs.rows.size(), 2);
    // Looks up the column's index by name and wraps that cell of row r in a db::Value for
    // conversion.
    auto v = [&](int r, const char* a) { return db::Value(rs.rows[r].value(rs.columnIndex(QString::fromLatin1(a)))); };
    EXPECT_EQ(v(0, "FISNO").toString(), QStringLiteral("F3"));
    EXPECT_DOUBLE_EQ(v(0, "CLC_CIKIS_MIK").toDouble(), 2);
    EXPECT_DOUBLE_EQ(v(1, "CLC_GIRIS_MIK").toDouble(), 1);
    // 200 = quantity 2 × STHAR_BF 100; the 160 below is 2 × STHAR_NF 80, and kdv_tutar 32 is 20%
    // of 160, with STHAR_KDV 20.
    EXPECT_DOUBLE_EQ(v(0, "tutar").toDouble(), 200);
    EXPECT_DOUBLE_EQ(v(0, "iskonto_yapilmis_tutar").toDouble(), 160);
    EXPECT_DOUBLE_EQ(v(0, "kdv_tutar").toDouble(), 32);
    // 96 is the single-unit 80 with 20% added.
    EXPECT_DOUBLE_EQ(v(0, "KDVLI").toDouble(), 96);
    EXPECT_DOUBLE_EQ(v(0, "STHAR_SATISK1").toDouble(), 20);
    // Each listed column must be present, whatever its value; the check treats a negative index as
    // a missing column.
    for (const char* kolon : {"STHAR_TARIH", "STHAR_HTUR", "STHAR_NF", "STHAR_DOVTIP", "STHAR_DOVFIAT", "SUBE_KODU",
                              "DEPO_KODU", "STHAR_BF", "STHAR_KDV", "PLASIYER_KODU", "STHAR_ACIKLAMA", "IRSALIYE_NO",
                              "IRSALIYE_TARIH", "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK6", "STHAR_MALFISK",
                              "STHAR_ODEGUN", "S_YEDEK2"})
        EXPECT_GE(rs.columnIndex(QString::fromLatin1(kolon)), 0) << kolon;
    // 2025 holds only F1.
    EXPECT_EQ(cagir(QStringLiteral("T2025"), QVariant()).rows.size(), 1);
    // Another representative's customer shows nothing to him.
    EXPECT_EQ(cagir(QStringLiteral("T2026"), QStringLiteral("P07")).rows.size(), 0);
    // P01 is B0001's representative, so both 2026 rows show.
    EXPECT_EQ(cagir(QStringLiteral("T2026"), QStringLiteral("P01")).rows.size(), 2);
}
