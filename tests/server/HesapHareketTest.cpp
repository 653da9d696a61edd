/*
 * Tests the account movement procedures: ap_CariHareket with its running balance, totals and
 * electronic-document and cargo columns, ap_GetAylikBorc's monthly debit sums and ap_eBelgeBilgi's
 * lookup by document number. Rows come from the Fixture helpers. cariHareket reads every row of a
 * call into Hareket values, and bakiyelerTutarli checks a statement in integer hundredths. The
 * monthly test shifts the embedded clock and resets it through a local destructor.
 */
#include "Fixture.h"
#include "TestSupport.h"

#include "db/EmbeddedSchema.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// One ap_CariHareket row; tarih is kept as text, and bakiyelerTutarli compares it as text to check
// date order.
struct Hareket {
    QString belgeNo;
    QString tarih;
    double borc = 0;
    double alacak = 0;
    double bakiye = 0;
    QString ebelge, kargo, uuid, tip, kargoHtml, tur;
};

// kolonlar holds the result's column names; the totals start at -1, so a 0 shows the outputs were
// actually written.
struct CariHesap {
    QStringList kolonlar;
    QList<Hareket> satirlar;
    double tBorc = -1;
    double tAlacak = -1;
};

// The account movements as the account page asks for them.
CariHesap cariHareket(db::Connection& c, const QString& cari)
{
    // The two outputs start at 0.0 and are read back only after every row has been fetched.
    db::Query q = c.procedure(QStringLiteral("ap_CariHareket"));
    q.bind(QStringLiteral("@CARIKOD"), cari)
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
        .setTimeout(90)
        .exec();
    CariHesap h;
    // The column names are taken before the first next().
    h.kolonlar = q.columns();
    while (q.next()) {
        Hareket r;
        r.belgeNo = q.value("BELGE_NO").toString();
        r.tarih = q.value("TARIH").toString();
        r.borc = q.value("BORC").toDouble();
        r.alacak = q.value("ALACAK").toDouble();
        r.bakiye = q.value("BAKIYE").toDouble();
        r.ebelge = q.value("EBELGE").toString();
        r.kargo = q.value("KARGO").toString();
        r.uuid = q.value("UUID").toString();
        r.tip = q.value("TIP").toString();
        r.kargoHtml = q.value("KARGOHTML").toString();
        r.tur = q.value("HAREKET_TURU").toString();
        h.satirlar << r;
    }
    h.tBorc = q.output(QStringLiteral("@TBORC")).toDouble();
    h.tAlacak = q.output(QStringLiteral("@TALACAK")).toDouble();
    return h;
}

// The same rounding to hundredths as in the statement tests: 749.65 becomes 74965.
qint64 kurus(double v)
{
    return qRound64(v * 100);
}

// Every balance is the sum of the movements up to it; the totals are the sums of the rows.
void bakiyelerTutarli(const CariHesap& h)
{
    // The running balance starts at 0, so the first row's balance must be its own debit minus
    // credit: DEVIR 1000 gives 100000. ASSERT stops at the first bad row. The date check compares
    // TARIH strings, which sort as dates only while they share one fixed format.
    qint64 yuruyen = 0, borc = 0, alacak = 0;
    for (int i = 0; i < h.satirlar.size(); ++i) {
        const Hareket& r = h.satirlar[i];
        yuruyen += kurus(r.borc) - kurus(r.alacak);
        borc += kurus(r.borc);
        alacak += kurus(r.alacak);
        ASSERT_EQ(kurus(r.bakiye), yuruyen) << "row " << i << " " << r.belgeNo.toStdString();
        if (i > 0)
            ASSERT_LE(h.satirlar[i - 1].tarih, r.tarih) << "row " << i;
    }
    EXPECT_EQ(kurus(h.tBorc), borc);
    EXPECT_EQ(kurus(h.tAlacak), alacak);
}

// Creates settings row 1 if it is absent, then sets its KARGO_TAKIP_ADRES; a null QVariant can be
// passed to clear it.
void kargoAdresi(db::Connection& c, const QVariant& adres)
{
    c.execute(QStringLiteral("INSERT OR IGNORE INTO tb_ayarlar(ID) VALUES(1)"));
    c.execute(QStringLiteral("UPDATE tb_ayarlar SET KARGO_TAKIP_ADRES = :A WHERE ID = 1"), {{"A", adres}});
}

} // namespace

TEST(CariHareket, MovementsInDateOrderWithTheirRunningBalanceAndTotals)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    // Written out of date order; two movements share a day and keep the order they were written in.
    hareket(*c, "B0001", "2026-03-10 00:00:00", "2026-04-09 00:00:00", 0.10, 0, "F1");
    // This is an ordinary movement that happens to be numbered DEVIR; it is the earliest, so it
    // comes first although it was written second.
    hareket(*c, "B0001", "2026-01-05 00:00:00", "2026-01-05 00:00:00", 1000, 0, "DEVIR");
    hareket(*c, "B0001", "2026-03-10 00:00:00", "2026-04-09 00:00:00", 0.20, 0, "F2");
    hareket(*c, "B0001", "2026-02-01 00:00:00", "2026-02-01 00:00:00", 0, 250.35, "T1");
    hareket(*c, "B0001", "2026-04-01 00:00:00", "2026-04-01 00:00:00", 0, 900, "T2");
    hareket(*c, "B0002", "2026-02-15 00:00:00", "2026-03-15 00:00:00", 5000, 0, "X1");

    // The code is given in lower case and still finds B0001.
    const CariHesap h = cariHareket(*c, QStringLiteral("b0001"));
    // Column names are matched without regard to case.
    for (const char* kolon : {"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK",
                              "BAKIYE", "EBELGE", "KARGO", "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"})
        EXPECT_TRUE(h.kolonlar.contains(QString::fromLatin1(kolon), Qt::CaseInsensitive)) << kolon;

    // 1000 - 250.35 = 749.65, then + 0.10 = 749.75, + 0.20 = 749.95 and - 900 = -150.05; F1 and F2
    // share 10 March, and F1 comes first because it was inserted first.
    struct Beklenen {
        const char* belge;
        double bakiye;
    } beklenen[] = {{"DEVIR", 1000}, {"T1", 749.65}, {"F1", 749.75}, {"F2", 749.95}, {"T2", -150.05}};
    ASSERT_EQ(h.satirlar.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(h.satirlar[i].belgeNo, QString::fromLatin1(beklenen[i].belge)) << i;
        EXPECT_DOUBLE_EQ(h.satirlar[i].bakiye, beklenen[i].bakiye) << beklenen[i].belge;
    }
    // Debits 1000 + 0.10 + 0.20 and credits 250.35 + 900; B0002's 5000 is in neither.
    EXPECT_DOUBLE_EQ(h.tBorc, 1000.30);
    EXPECT_DOUBLE_EQ(h.tAlacak, 1150.35);
    // Compared in hundredths: 100030 - 115035 = -15005, the last row's balance.
    EXPECT_EQ(kurus(h.tBorc - h.tAlacak), kurus(h.satirlar.last().bakiye));
    bakiyelerTutarli(h);

    // An unknown customer gets no rows, and both outputs read 0 rather than their -1 starting
    // values.
    const CariHesap bos = cariHareket(*c, QStringLiteral("B0009"));
    EXPECT_TRUE(bos.satirlar.isEmpty());
    EXPECT_DOUBLE_EQ(bos.tBorc, 0);
    EXPECT_DOUBLE_EQ(bos.tAlacak, 0);
}

TEST(CariHareket, ElectronicDocumentAndCargoLinksOfAMovement)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    hareket(*c, "B0001", "2026-01-10 00:00:00", "2026-02-09 00:00:00", 100, 0, "EFT1");
    hareket(*c, "B0001", "2026-01-11 00:00:00", "2026-02-10 00:00:00", 200, 0, "BASKA");
    hareket(*c, "B0001", "2026-01-12 00:00:00", "2026-02-11 00:00:00", 300, 0, "KRG1");
    hareket(*c, "B0001", "2026-01-13 00:00:00", "2026-01-13 00:00:00", 0, 50, "TAH1");
    // BASKA's electronic document belongs to B0002, so B0001's movement with the same number must
    // not pick it up.
    c->execute(QStringLiteral("INSERT INTO TBLEBELGE(BELGE_NO, CARI_KOD, TIP, UUID) VALUES "
                              "('EFT1', 'B0001', 'EFATURA', 'u-1'), ('BASKA', 'B0002', 'EARSIV', 'u-2')"));
    c->execute(QStringLiteral("UPDATE TBLCAHAR SET KARGO_NO = 'YK123' WHERE BELGE_NO = 'KRG1'"));
    // An empty tracking number must give no cargo link even once an address is set.
    c->execute(QStringLiteral("UPDATE TBLCAHAR SET KARGO_NO = '' WHERE BELGE_NO = 'EFT1'"));

    // Without a tracking address nothing offers a cargo page.
    for (const Hareket& r : cariHareket(*c, QStringLiteral("B0001")).satirlar) {
        EXPECT_EQ(r.kargo, QString()) << r.belgeNo.toStdString();
        EXPECT_EQ(r.kargoHtml, QString()) << r.belgeNo.toStdString();
    }

    // The stored address carries a {KARGONO} placeholder; in KRG1's expected link below, YK123
    // stands in its place and the rest of the address is unchanged.
    kargoAdresi(*c, QStringLiteral("https://kargo.test/takip?no={KARGONO}&dil=tr"));
    const CariHesap h = cariHareket(*c, QStringLiteral("B0001"));
    // ebelge and kargo hold the fixed text "Getir" where a link exists and empty text otherwise;
    // tur is the HAREKET_TURU that hareket wrote, B for a debit and D for the payment.
    struct Case {
        const char* belge;
        const char* ebelge;
        const char* uuid;
        const char* tip;
        const char* kargo;
        const char* kargoHtml;
        const char* tur;
        const char* neden;
    } cases[] = {
        {"EFT1", "Getir", "u-1", "EFATURA", "", "", "B", "own electronic invoice, empty tracking number"},
        {"BASKA", "", "", "", "", "", "B", "the document with that number belongs to another customer"},
        {"KRG1", "", "", "", "Getir", "https://kargo.test/takip?no=YK123&dil=tr", "B", "shipped"},
        {"TAH1", "", "", "", "", "", "D", "a payment has neither"},
    };
    // Four rows dated 10 to 13 January in date order, so the cases line up by index.
    ASSERT_EQ(h.satirlar.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const Case& k = cases[i];
        const Hareket& r = h.satirlar[i];
        ASSERT_EQ(r.belgeNo, QString::fromLatin1(k.belge));
        EXPECT_EQ(r.ebelge, QString::fromLatin1(k.ebelge)) << k.neden;
        EXPECT_EQ(r.uuid, QString::fromLatin1(k.uuid)) << k.neden;
        EXPECT_EQ(r.tip, QString::fromLatin1(k.tip)) << k.neden;
        EXPECT_EQ(r.kargo, QString::fromLatin1(k.kargo)) << k.neden;
        EXPECT_EQ(r.kargoHtml, QString::fromLatin1(k.kargoHtml)) << k.neden;
        EXPECT_EQ(r.tur, QString::fromLatin1(k.tur)) << k.neden;
    }
}

TEST(AylikBorc, DebitOfEachOfTheLastSixMonthsThisMonthFirst)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    // The same shift that Gun makes in the statement tests: the database's today becomes noon on
    // 15 March 2026, so the six months run from March 2026 back to October 2025.
    db::embedded::setClockOffsetSeconds(
        QDateTime::currentDateTime().secsTo(QDateTime(QDate(2026, 3, 15), QTime(12, 0))));
    // Its destructor sets the offset back to 0 however the test leaves its scope.
    struct Sifirla {
        ~Sifirla() { db::embedded::setClockOffsetSeconds(0); }
    } sifirla;
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    hareket(*c, "B0001", "2026-03-01 00:00:00", "2026-03-31 00:00:00", 100.10, 0);
    hareket(*c, "B0001", "2026-03-31 18:30:00", "2026-04-30 00:00:00", 5, 0);
    hareket(*c, "B0001", "2026-02-28 23:59:59", "2026-03-30 00:00:00", 0.30, 0);
    hareket(*c, "B0001", "2026-01-31 00:00:00", "2026-03-02 00:00:00", 200, 0);
    hareket(*c, "B0001", "2026-01-20 00:00:00", "2026-01-20 00:00:00", 0, 300);
    hareket(*c, "B0001", "2025-10-01 00:00:00", "2025-10-31 00:00:00", 50, 0);
    hareket(*c, "B0001", "2025-09-30 23:59:59", "2025-10-30 00:00:00", 999, 0);
    hareket(*c, "B0001", "2026-04-01 00:00:00", "2026-05-01 00:00:00", 888, 0);
    hareket(*c, "B0002", "2026-03-05 00:00:00", "2026-04-04 00:00:00", 77, 0);

    db::Query q = c->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), QStringLiteral("B0001")).exec();
    QList<QPair<QString, double>> satirlar;
    while (q.next())
        satirlar.append({q.value("SURE").toString(), q.value("BORCT").toDouble()});
    // Newest month first, each labelled with its real first and last day (28 February 2026). March
    // is 100.10 + 5 = 105.10, including 18:30 on the 31st; February gets the 0.30 from its last
    // second; January is 200, with the 300 credit not subtracted; October is 50. The 999 at the
    // last second of September is before the six months, and the 888 in April is after the clock's
    // month.
    const QList<QPair<QString, double>> beklenen = {
        {QStringLiteral("01.03.2026 - 31.03.2026"), 105.10}, {QStringLiteral("01.02.2026 - 28.02.2026"), 0.30},
        {QStringLiteral("01.01.2026 - 31.01.2026"), 200},    {QStringLiteral("01.12.2025 - 31.12.2025"), 0},
        {QStringLiteral("01.11.2025 - 30.11.2025"), 0},      {QStringLiteral("01.10.2025 - 31.10.2025"), 50},
    };
    EXPECT_EQ(satirlar, beklenen);

    // A customer without movements still gets the six months, all zero.
    db::Query bos = c->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    bos.bind(QStringLiteral("CARIKOD"), QStringLiteral("B0009")).exec();
    int n = 0;
    // The labels depend only on the clock, so they equal B0001's, row by row.
    while (bos.next()) {
        EXPECT_DOUBLE_EQ(bos.value("BORCT").toDouble(), 0);
        EXPECT_EQ(bos.value("SURE").toString(), beklenen[n].first);
        ++n;
    }
    EXPECT_EQ(n, 6);
}

// Rows of TBLEBELGE are looked up by document number, without regard to case and for any customer;
// for a number shared by two customers, the test fixes the order as EARSIV/u-4 of B0002 before
// EFATURA/u-3 of B0001, and an unknown number gives no row.
TEST(EBelgeBilgi, TypeAndIdOfTheElectronicDocumentOfANumber)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    c->execute(QStringLiteral("INSERT INTO TBLEBELGE(BELGE_NO, CARI_KOD, TIP, UUID, TARIH) VALUES "
                              "('FTR000000000001', 'B0001', 'EFATURA', 'u-1', '2026-01-10 14:10:00'), "
                              "('FTR000000000002', 'B0001', 'EARSIV', 'u-2', '2026-01-11 14:10:00'), "
                              "('FTR000000000003', 'B0001', 'EFATURA', 'u-3', '2026-01-12 14:10:00'), "
                              "('FTR000000000003', 'B0002', 'EARSIV', 'u-4', '2026-02-12 14:10:00')"));
    struct Case {
        const char* belge;
        QStringList beklenen;  // TIP/UUID of each row, in order
    } cases[] = {
        {"FTR000000000001", {QStringLiteral("EFATURA/u-1")}},
        {"ftr000000000002", {QStringLiteral("EARSIV/u-2")}},
        {"FTR000000000003", {QStringLiteral("EARSIV/u-4"), QStringLiteral("EFATURA/u-3")}},
        {"FTR000000000009", {}},
    };
    for (const Case& k : cases) {
        db::Query q = c->query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"));
        q.bind(QStringLiteral("BELGENO"), QString::fromLatin1(k.belge)).exec();
        QStringList satirlar;
        while (q.next())
            satirlar << q.value("TIP").toString() + u'/' + q.value("UUID").toString();
        EXPECT_EQ(satirlar, k.beklenen) << k.belge;
    }
}
