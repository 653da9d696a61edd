/*
 * Tests the order procedures of the company database: the office's pending list, one order's lines
 * with their amounts, a customer's own orders and lines, the representative list, the
 * one-at-a-time payment notice, and saving a basket as an order. The local helpers work in a fixed
 * order: temel lays down the shared customers, branches and products; siparis writes one header
 * from a Siparis value; and kalem adds lines that copy the customer from that header. Result sets
 * are read back as lists of order numbers, or column by column. Procedures run as EXEC statements
 * with named parameters. The basket save instead goes through procedure() with @-named and output
 * parameters.
 */
#include "Fixture.h"
#include "TestSupport.h"

#include "db/DbError.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// Default header: a waiting, unlocked order of B0001 at branch 01, warehouse 20. Tests change only
// the fields a case needs.
struct Siparis {
    QString cari = QStringLiteral("B0001");
    QString durum = QStringLiteral("H");
    QString kilitli = QStringLiteral("H");
    QString tarih = QStringLiteral("2026-12-01 09:00:00");
    QString not_;
    QString hata;
    QString kilitSebep;
    QString plasiyer;
    QString kosul;
    QString sube = QStringLiteral("01");
    QVariant depo = 20;
    // General discounts in percent, written to genel_isk1o to genel_isk3o.
    double isk1o = 0, isk2o = 0, isk3o = 0;
    double genelToplam = 0;
};

// Inserts one header and returns its new siparis_no from lastInsertId. The customer code fills
// both cari_kodu and kayit_carikodu. An empty kilitSebep, hata or plasiyer binds NULL. The note
// binds NULL only for a null string, so a note of blanks is stored as written.
qint64 siparis(db::Connection& c, const Siparis& s)
{
    db::Query q = c.query(QStringLiteral(
        "INSERT INTO tb_siparis(cari_kodu, kayit_carikodu, tarih, onaylanmis, kilitli, kilit_aciklama, siparis_not, "
        "HATAACK, plasiyer_kodu, kosul_kodu, SUBE_KODU, DEPO_KODU, genel_isk1o, genel_isk2o, genel_isk3o, genel_toplam) "
        "VALUES(:C, :C, :T, :D, :K, :KS, :N, :H, :P, :KO, :S, :DE, :I1, :I2, :I3, :G)"));
    q.bind("C", s.cari).bind("T", s.tarih).bind("D", s.durum).bind("K", s.kilitli);
    q.bind("KS", s.kilitSebep.isEmpty() ? QVariant() : QVariant(s.kilitSebep));
    q.bind("N", s.not_.isNull() ? QVariant() : QVariant(s.not_));
    q.bind("H", s.hata.isEmpty() ? QVariant() : QVariant(s.hata));
    q.bind("P", s.plasiyer.isEmpty() ? QVariant() : QVariant(s.plasiyer));
    q.bind("KO", s.kosul).bind("S", s.sube).bind("DE", s.depo);
    q.bind("I1", s.isk1o).bind("I2", s.isk2o).bind("I3", s.isk3o).bind("G", s.genelToplam).exec();
    return q.lastInsertId().toLongLong();
}

// Pads the discounts with zeros to six entries. It then copies cari_kodu from the header through
// INSERT ... SELECT, so an unknown order number inserts nothing. netfiyat is stored as 0, which
// forces readers to work the net price out from the discounts. A null depo leaves the line without
// a warehouse.
void kalem(db::Connection& c, qint64 no, int sira, const QString& stok, double miktar, double brut,
           QList<double> isk = {}, double kdv = 20, const QVariant& depo = QVariant())
{
    while (isk.size() < 6)
        isk << 0;
    c.execute(QStringLiteral("INSERT INTO tb_siparisdetay(siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                             "isk1, isk2, isk3, isk4, isk5, isk6, kdv_orani, netfiyat, sp_not, DEPO_KODU) "
                             "SELECT :NO, :SIRA, cari_kodu, :STOK, :M, :B, :I1, :I2, :I3, :I4, :I5, :I6, :KDV, 0, "
                             "'not ' || :STOK, :DEPO FROM tb_siparis WHERE siparis_no = :NO"),
              {{"NO", no}, {"SIRA", sira}, {"STOK", stok}, {"M", miktar}, {"B", brut}, {"I1", isk[0]},
               {"I2", isk[1]}, {"I3", isk[2]}, {"I4", isk[3]}, {"I5", isk[4]}, {"I6", isk[5]}, {"KDV", kdv},
               {"DEPO", depo}});
}

// Customers B0001 (Kadıköy, İstanbul, condition K1 on the card) and B0002; branch 01 has a
// name per warehouse.
void temel(db::Connection& c)
{
    depolar(c);
    musteri(c, QStringLiteral("B0001"));
    // Only B0002 names its representative; B0001 keeps the helper's default, which the pending
    // list shows as P01.
    musteri(c, QStringLiteral("B0002"), QStringLiteral("P02"));
    c.execute(QStringLiteral("UPDATE tb_carisabit SET IL = 'İSTANBUL', ILCE = 'KADIKÖY', KOSUL_KODU = 'K1' "
                             "WHERE cari_kod = 'B0001'"));
    // Branch 01 names warehouses 10 and 20 separately, while branch 02 has one row, for warehouse
    // 30.
    c.execute(QStringLiteral("INSERT INTO TB_SUBELER(SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES "
                             "('01', 10, 'MERKEZ'), ('01', 20, 'MERKEZ ANKARA DEPO'), ('02', 30, 'İZMİR')"));
    urun(c, QStringLiteral("FB100"), 200);
    urun(c, QStringLiteral("FB200"), 50);
    urun(c, QStringLiteral("FB300"), 10);
}

// First column of the first row, or an invalid QVariant when there is none.
QVariant deger(db::Connection& c, const QString& sql)
{
    db::Query q = c.query(sql);
    q.exec();
    return q.next() ? q.value(0).variant() : QVariant();
}

// Consumes the query, collecting the named column of every remaining row in result order.
QList<qint64> numaralar(db::Query& q, const char* kolon = "siparis_no")
{
    QList<qint64> out;
    while (q.next())
        out << q.value(QString::fromLatin1(kolon)).toLongLong();
    return out;
}

// An invalid QVariant binds NULL, which lists locked and unlocked orders together.
QList<qint64> bekleyenler(db::Connection& c, const QVariant& kilit)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    q.bind("KILIT", kilit).exec();
    return numaralar(q);
}

} // namespace

TEST(BekleyenSiparis, WaitingAndFailedOrdersOldestFirstWithTheLockFilter)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    // Six headers are created: waiting at 10:00, failed (X) at 08:00, locked and waiting at 09:00,
    // transferred (E), deleted (S), and a waiting order of B0002 on the next day. Only H and X
    // reach the list, sorted by date whatever the customer.
    Siparis s;
    s.tarih = QStringLiteral("2026-12-01 10:00:00");
    const qint64 bekleyen = siparis(*c, s);
    s.tarih = QStringLiteral("2026-12-01 08:00:00");
    s.durum = QStringLiteral("X");
    const qint64 hatali = siparis(*c, s);
    s.durum = QStringLiteral("H");
    s.kilitli = QStringLiteral("E");
    s.tarih = QStringLiteral("2026-12-01 09:00:00");
    const qint64 kilitli = siparis(*c, s);
    s.kilitli = QStringLiteral("H");
    s.durum = QStringLiteral("E");
    siparis(*c, s);  // transferred
    s.durum = QStringLiteral("S");
    siparis(*c, s);  // deleted
    s.durum = QStringLiteral("H");
    s.tarih = QStringLiteral("2026-12-02 07:00:00");
    s.cari = QStringLiteral("B0002");
    const qint64 enYeni = siparis(*c, s);

    struct Case {
        QVariant kilit;
        QList<qint64> beklenen;
        const char* neden;
    } cases[] = {
        {QStringLiteral("H"), {hatali, bekleyen, enYeni}, "locked orders left out, newest last"},
        {QVariant(), {hatali, kilitli, bekleyen, enYeni}, "NULL brings locked ones too"},
        {QStringLiteral("E"), {kilitli}, "any other value filters on it"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(bekleyenler(*c, k.kilit), k.beklenen) << k.neden;
}

TEST(BekleyenSiparis, ColumnsOfTheListAreWorkedOutFromTheOrderAndTheCard)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    Siparis a;
    a.not_ = QStringLiteral("Akşam teslim");
    a.genelToplam = 1234.5;
    a.kilitli = QStringLiteral("E");
    a.kilitSebep = QStringLiteral("Fiyat kontrol edilecek");
    const qint64 no1 = siparis(*c, a);
    kalem(*c, no1, 1, QStringLiteral("FB100"), 2, 200);
    kalem(*c, no1, 2, QStringLiteral("FB200"), 1, 50);
    kalem(*c, no1, 3, QStringLiteral("FB300"), 5, 10);
    c->execute(QStringLiteral("UPDATE tb_siparis SET YETKILI = 'Ahmet Bey', SEVKTIPI = 'A', SEVKFIRMA = 'KARGO', "
                              "kilit_sifre = 'tuzlu-ozet' WHERE siparis_no = :N"),
               {{"N", no1}});

    // Order b is a failed transfer with its own representative and condition, a blank note, branch
    // 02 and no warehouse. It is dated after a, so it comes second.
    Siparis b;
    b.cari = QStringLiteral("B0002");
    b.durum = QStringLiteral("X");
    b.hata = QStringLiteral("Stok kartı bulunamadı");
    b.not_ = QStringLiteral("   ");
    b.plasiyer = QStringLiteral("P09");
    b.kosul = QStringLiteral("K7");
    b.sube = QStringLiteral("02");
    b.depo = QVariant();
    b.tarih = QStringLiteral("2026-12-03 09:00:00");
    const qint64 no2 = siparis(*c, b);
    // The reason is written on an unlocked order, and both KILIT_SEBEP and KILIT_ACIKLAMA still
    // show it.
    c->execute(QStringLiteral("UPDATE tb_siparis SET kilit_aciklama = 'eski sebep' WHERE siparis_no = :N"), {{"N", no2}});

    db::Query q = c->query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    q.bind("KILIT", QVariant()).exec();
    QList<QVariantMap> satirlar;
    while (q.next()) {
        QVariantMap m;
        // Names are upper-cased, so the checks below do not depend on the letter case the
        // procedure gives its columns.
        for (const QString& col : q.columns())
            m.insert(col.toUpper(), q.value(col).variant());
        satirlar << m;
    }
    ASSERT_EQ(satirlar.size(), 2);
    const QStringList kolonlar = {"SIPARIS_NO", "SUBEADI", "TARIH", "SEVKTIPI", "SEVKFIRMA", "KILITLI", "KILIT_SEBEP",
                                  "CARI_KODU", "CARI_ISIM", "KOSUL_KODU", "KALEMADEDI", "PLASIYER_KODU",
                                  "MUHASEBE_ONAY", "ILCE", "IL", "GENEL_TOPLAM", "SIPARIS_NOT", "IS_NOT", "ONAYLANMIS",
                                  "YETKILI", "HATAACK", "KILIT_SIFRE", "KILIT_ACIKLAMA"};
    // Presence is checked on its own because value() on a missing key returns an invalid QVariant,
    // which the loop below would accept wherever NULL is expected.
    for (const QString& k : kolonlar)
        EXPECT_TRUE(satirlar[0].contains(k)) << k.toStdString();

    // An invalid expectation means NULL. KALEMADEDI counts a's three lines and b's none. ILCE and
    // IL are NULL for b because only B0001's card has them. b's SUBEADI is branch 02's single name
    // although its warehouse is NULL.
    struct Beklenen {
        const char* kolon;
        QVariant ilk, ikinci;
    } beklenen[] = {
        {"SIPARIS_NO", no1, no2},
        {"SUBEADI", "MERKEZ ANKARA DEPO", "İZMİR"},  // the branch's name for the order's warehouse
        {"CARI_KODU", "B0001", "B0002"},
        {"CARI_ISIM", "B0001 Oto Yedek Parça", "B0002 Oto Yedek Parça"},
        {"ILCE", "KADIKÖY", QVariant()},
        {"IL", "İSTANBUL", QVariant()},
        {"KOSUL_KODU", "K1", "K7"},        // the card's condition unless the order has its own
        {"PLASIYER_KODU", "P01", "P09"},   // the card's representative unless the order names one
        {"KALEMADEDI", 3, 0},
        {"GENEL_TOPLAM", 1234.5, 0.0},
        {"IS_NOT", "E", "H"},              // blanks are no note
        {"ONAYLANMIS", "H", "X"},
        {"HATAACK", "", "Stok kartı bulunamadı"},
        {"KILITLI", "E", "H"},
        {"KILIT_SEBEP", "Fiyat kontrol edilecek", "eski sebep"},
        {"KILIT_ACIKLAMA", "Fiyat kontrol edilecek", "eski sebep"},
        {"KILIT_SIFRE", "tuzlu-ozet", ""},
        {"YETKILI", "Ahmet Bey", ""},
        {"SEVKTIPI", "A", QVariant()},
        {"SEVKFIRMA", "KARGO", QVariant()},
        {"SIPARIS_NOT", "Akşam teslim", "   "},
        {"MUHASEBE_ONAY", "H", "H"},
        {"TARIH", "2026-12-01 09:00:00", "2026-12-03 09:00:00"},
    };
    // Numbers compare as doubles, so 3 and 3.0 agree. Everything else compares as text, where NULL
    // also reads as "", so the "" expectations accept NULL and empty alike.
    for (const Beklenen& b : beklenen) {
        const QString k = QString::fromLatin1(b.kolon);
        for (int i = 0; i < 2; ++i) {
            const QVariant want = i == 0 ? b.ilk : b.ikinci;
            const QVariant got = satirlar[i].value(k);
            if (!want.isValid())
                EXPECT_TRUE(got.isNull()) << b.kolon << " row " << i << ": " << got.toString().toStdString();
            else if (want.typeId() == QMetaType::Double || want.typeId() == QMetaType::Int
                     || want.typeId() == QMetaType::LongLong)
                EXPECT_EQ(got.toDouble(), want.toDouble()) << b.kolon << " row " << i;
            else
                EXPECT_EQ(got.toString(), want.toString()) << b.kolon << " row " << i;
        }
    }
}

TEST(SiparisDetayKalem, LinesWithStockDataAndAmountsAfterLineAndGeneralDiscounts)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    // Only FB100 gets a producer code and a BR1_PAYDA of 12. The others show an empty producer
    // code and a payda of 1.
    c->execute(QStringLiteral("UPDATE TB_STOKSABIT SET URETICI_KODU = 'U-' || STOK_KODU, RAF_KODU = 'R1', "
                              "BR1_PAYDA = 12 WHERE STOK_KODU = 'FB100'"));
    // Balances are DEVIR + GIRIS − CIKIS summed over all warehouses. FB100 is (5 + 10 − 3) + (0 +
    // 4) = 16, although its line's warehouse 20 holds only 4. FB200 is −2 although its line names
    // warehouse 30. FB300 has no rows, so 0.
    c->execute(QStringLiteral("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES "
                              "('FB100', 10, 5, 10, 3), ('FB100', 20, 0, 4, 0), ('FB200', 10, 0, 0, 2)"));
    Siparis s;
    s.isk1o = 10;
    s.isk2o = 5;
    s.isk3o = 0;
    const qint64 no = siparis(*c, s);
    // Inserted out of order: the list follows SIRA.
    kalem(*c, no, 2, QStringLiteral("FB200"), 4, 50, {0, 0, 0, 25}, 10, 30);
    // 200 × 0.9 × 0.95 = 171 net; with no warehouse on the line, the header's 20 is shown.
    kalem(*c, no, 1, QStringLiteral("FB100"), 3, 200, {10, 5, 0, 0, 0, 0}, 20);
    kalem(*c, no, 3, QStringLiteral("FB300"), 1, 10, {}, 20);
    const qint64 baska = siparis(*c, s);
    kalem(*c, baska, 1, QStringLiteral("FB300"), 7, 10);

    db::Query q = c->query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind("siparis_no", no).exec();
    // F is the header's general factor, 0.9 × 0.95 × 1 = 0.855. netfiyat and nettoplam leave it
    // out, while iskonto_yapilmis_tutar and kdv_tutar include it, e.g. 171 × 3 × 0.855 = 438.615
    // for FB100.
    const double F = 0.9 * 0.95;
    struct Satir {
        const char* stok;
        double miktar, brut, net, kdv;
        const char* uretici;
        double bakiye, payda;
        int depo;
    } beklenen[] = {
        {"FB100", 3, 200, 200 * 0.9 * 0.95, 20, "U-FB100", 16, 12, 20},  // warehouse of the header
        {"FB200", 4, 50, 37.5, 10, "", -2, 1, 30},                       // its own warehouse
        {"FB300", 1, 10, 10, 20, "", 0, 1, 20},
    };
    double tutar = 0, aratoplam = 0, kdv = 0;
    int i = 0;
    while (q.next()) {
        ASSERT_LT(i, 3);
        const Satir& b = beklenen[i++];
        SCOPED_TRACE(b.stok);
        // i is advanced before this check, so the expected SIRA is 1, 2, 3. Rows arrive sorted by
        // SIRA although the SIRA 2 row was inserted first.
        EXPECT_EQ(q.value("SIRA").toInt(), i);
        EXPECT_EQ(q.value("STOK_KODU").toString(), QString::fromLatin1(b.stok));
        EXPECT_EQ(q.value("stok_adi").toString(), QStringLiteral("FREN BALATASI ") + QString::fromLatin1(b.stok));
        EXPECT_EQ(q.value("marka").toString(), QStringLiteral("ARVENA"));
        EXPECT_EQ(q.value("URETICI_KODU").toString(), QString::fromLatin1(b.uretici));
        EXPECT_EQ(q.value("sp_not").toString(), QStringLiteral("not ") + QString::fromLatin1(b.stok));
        EXPECT_DOUBLE_EQ(q.value("MIKTAR").toDouble(), b.miktar);
        EXPECT_DOUBLE_EQ(q.value("brutfiyat").toDouble(), b.brut);
        EXPECT_DOUBLE_EQ(q.value("KDV_ORANI").toDouble(), b.kdv);
        EXPECT_NEAR(q.value("netfiyat").toDouble(), b.net, 1e-9);
        EXPECT_NEAR(q.value("nettoplam").toDouble(), b.net * b.miktar, 1e-9);
        EXPECT_NEAR(q.value("tutar").toDouble(), b.brut * b.miktar, 1e-9);
        EXPECT_NEAR(q.value("iskonto_yapilmis_tutar").toDouble(), b.net * b.miktar * F, 1e-9);
        EXPECT_NEAR(q.value("kdv_tutar").toDouble(), b.net * b.miktar * F * b.kdv / 100, 1e-9);
        EXPECT_DOUBLE_EQ(q.value("stok_bakiye").toDouble(), b.bakiye);
        EXPECT_DOUBLE_EQ(q.value("br1_payda").toDouble(), b.payda);
        EXPECT_EQ(q.value("DEPO_KODU").toInt(), b.depo);
        EXPECT_DOUBLE_EQ(q.value("genel_isk1").toDouble(), 10);
        EXPECT_DOUBLE_EQ(q.value("genel_isk2").toDouble(), 5);
        EXPECT_DOUBLE_EQ(q.value("genel_isk3").toDouble(), 0);
        // inckeyno identifies the stored detail row; the basket test uses it to look the row up.
        EXPECT_FALSE(q.value("inckeyno").isNull());
        tutar += q.value("tutar").toDouble();
        aratoplam += q.value("iskonto_yapilmis_tutar").toDouble();
        kdv += q.value("kdv_tutar").toDouble();
    }
    EXPECT_EQ(i, 3) << "the other order's line is not here";
    // Footer sums against the hand-worked order: gross 600 + 200 + 10 = 810; after line
    // discounts 513 + 150 + 10 = 673; times 0.855 = 575.415; VAT 20/10/20 % of each.
    EXPECT_NEAR(tutar, 810, 1e-9);
    EXPECT_NEAR(aratoplam, 575.415, 1e-9);
    EXPECT_NEAR(kdv, 513 * F * 0.2 + 150 * F * 0.1 + 10 * F * 0.2, 1e-9);
    EXPECT_NEAR(kdv, 87.723 + 12.825 + 1.71, 1e-9);
}

TEST(SiparisDetayKalem, DiscountColumnsReadInBothSpellingsAndAnEditShowsAtOnce)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    const qint64 no = siparis(*c, Siparis{});
    kalem(*c, no, 1, QStringLiteral("FB100"), 2, 200, {1, 2, 3, 4, 5, 6});
    // The edit runs after the insert, so the procedure must read current column values, under
    // either letter case of the ISK names.
    c->execute(QStringLiteral("UPDATE tb_siparisdetay SET miktar = 5, ISK1 = 50, ISK6 = 0 WHERE siparis_no = :N"),
               {{"N", no}});
    db::Query q = c->query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind("siparis_no", no).exec();
    ASSERT_TRUE(q.next());
    const QList<double> isk = {50, 2, 3, 4, 5, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ISK%1").arg(k + 1)).toDouble(), isk[k]);
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("isk%1").arg(k + 1)).toDouble(), isk[k]);
    }
    // 200 × 0.5 × 0.98 × 0.97 × 0.96 × 0.95 ≈ 86.695; the header has no general discounts.
    // nettoplam is five times that, ≈ 433.47.
    EXPECT_NEAR(q.value("netfiyat").toDouble(), 200 * 0.5 * 0.98 * 0.97 * 0.96 * 0.95, 1e-9);
    EXPECT_NEAR(q.value("nettoplam").toDouble(), 5 * 200 * 0.5 * 0.98 * 0.97 * 0.96 * 0.95, 1e-9);
    EXPECT_FALSE(q.next());

    db::Query yok = c->query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    // An order number with no header gives no rows rather than an error.
    yok.bind("siparis_no", no + 100).exec();
    EXPECT_FALSE(yok.next());
}

TEST(Siparis, OwnOrdersByStateWithTheirLinesUnderThem)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    // h1 waits with two lines. x1 failed, is newer and carries general discounts of 10, 5 and 20.
    // e1 is transferred, s1 is deleted, and one order waits for B0002.
    Siparis s;
    s.not_ = QStringLiteral("ilk");
    s.genelToplam = 100;
    const qint64 h1 = siparis(*c, s);
    kalem(*c, h1, 1, QStringLiteral("FB100"), 2, 200, {10}, 20);
    kalem(*c, h1, 2, QStringLiteral("FB200"), 1, 50, {}, 10);
    s.tarih = QStringLiteral("2026-12-05 09:00:00");
    s.durum = QStringLiteral("X");
    s.isk1o = 10;
    s.isk2o = 5;
    s.isk3o = 20;
    const qint64 x1 = siparis(*c, s);
    kalem(*c, x1, 1, QStringLiteral("FB300"), 3, 10, {}, 20);
    s.isk1o = s.isk2o = s.isk3o = 0;
    s.durum = QStringLiteral("E");
    const qint64 e1 = siparis(*c, s);
    kalem(*c, e1, 1, QStringLiteral("FB300"), 1, 10);
    s.durum = QStringLiteral("S");
    const qint64 s1 = siparis(*c, s);
    kalem(*c, s1, 1, QStringLiteral("FB300"), 1, 10);
    s.durum = QStringLiteral("H");
    s.cari = QStringLiteral("B0002");
    const qint64 baska = siparis(*c, s);
    kalem(*c, baska, 1, QStringLiteral("FB300"), 1, 10);

    struct Case {
        const char* cari;
        const char* onay;
        QList<qint64> siparisler;
        QList<qint64> kalemSiparisleri;
    } cases[] = {
        {"B0001", "H", {x1, h1}, {x1, h1, h1}},  // newest first; a failed transfer is still not in the ERP
        {"B0001", "E", {e1}, {e1}},
        {"B0002", "H", {baska}, {baska}},
        {"B0002", "E", {}, {}},
        {"YOK", "H", {}, {}},
    };
    // ONAY H lists H and X orders, while E lists transferred ones only; S never appears.
    // ap_Siparis gives one row per order and ap_SiparisDetay one row per line, newest order first,
    // so x1's line precedes h1's two.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.cari) + " " + k.onay);
        db::Query q = c->query(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"));
        q.bind("CARIKOD", QString::fromLatin1(k.cari)).bind("ONAY", QString::fromLatin1(k.onay)).exec();
        EXPECT_EQ(numaralar(q, "SIPARIS_NO"), k.siparisler);
        db::Query d = c->query(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"));
        d.bind("CARIKOD", QString::fromLatin1(k.cari)).bind("ONAY", QString::fromLatin1(k.onay)).exec();
        EXPECT_EQ(numaralar(d), k.kalemSiparisleri);
    }

    db::Query q = c->query(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"));
    q.bind("CARIKOD", QStringLiteral("B0001")).bind("ONAY", QStringLiteral("H")).exec();
    // The second row is the older h1, with its date, total and note as written on the header.
    ASSERT_TRUE(q.next() && q.next());
    EXPECT_EQ(q.value("tarih").toString(), QStringLiteral("2026-12-01 09:00:00"));
    EXPECT_DOUBLE_EQ(q.value("genel_toplam").toDouble(), 100);
    EXPECT_EQ(q.value("siparis_not").toString(), QStringLiteral("ilk"));

    db::Query d = c->query(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"));
    d.bind("CARIKOD", QStringLiteral("B0001")).bind("ONAY", QStringLiteral("H")).exec();
    // net_fiat here includes the header's general discounts, unlike netfiyat of
    // ap_SiparisDetayKalem: 10 × 0.9 × 0.95 × 0.8 = 6.84. nettutar is 6.84 × 3 = 20.52, and
    // kdvnettutar is 20.52 × 1.2 = 24.624.
    struct Satir {
        const char* stok;
        double miktar, netFiat, kdv;
    } beklenen[] = {
        {"FB300", 3, 6.84, 20},  // 10 less the order's general 10, 5 and 20 %
        {"FB100", 2, 180, 20},   // 200 less its line's 10 %
        {"FB200", 1, 50, 10},
    };
    for (const Satir& b : beklenen) {
        SCOPED_TRACE(b.stok);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.value("stok_kodu").toString(), QString::fromLatin1(b.stok));
        EXPECT_EQ(d.value("stok_adi").toString(), QStringLiteral("FREN BALATASI ") + QString::fromLatin1(b.stok));
        EXPECT_TRUE(d.hasColumn("uretici_kodu"));
        EXPECT_DOUBLE_EQ(d.value("miktar").toDouble(), b.miktar);
        EXPECT_NEAR(d.value("net_fiat").toDouble(), b.netFiat, 1e-9);
        EXPECT_NEAR(d.value("nettutar").toDouble(), b.netFiat * b.miktar, 1e-9);
        EXPECT_NEAR(d.value("kdvnettutar").toDouble(), b.netFiat * b.miktar * (1 + b.kdv / 100), 1e-9);
    }
    EXPECT_FALSE(d.next());
}

TEST(GetPlasiyer, EveryRepresentativeCardByCode)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    // The cards are inserted out of order; the procedure returns every card sorted by code, each
    // with the description it was made with.
    temsilciKarti(*c, QStringLiteral("P02"));
    temsilciKarti(*c, QStringLiteral("P01"));
    temsilciKarti(*c, QStringLiteral("A10"));
    db::Query q = c->query(QStringLiteral("EXEC ap_GetPlasiyer"));
    q.exec();
    QStringList satirlar;
    while (q.next())
        satirlar << q.value("PLASIYER_KODU").toString() + u'|' + q.value("PLASIYER_ACIKLAMA").toString();
    EXPECT_EQ(satirlar, QStringList({"A10|Temsilci A10", "P01|Temsilci P01", "P02|Temsilci P02"}));
}

namespace {

// BILDIRILDI H marks a payment not yet announced, and E marks one already announced.
void odeme(db::Connection& c, const QString& cari, const QString& zaman, double tutar, const QString& bildirildi = "H")
{
    c.execute(QStringLiteral("INSERT INTO tb_snlps_odeme(CARI_KOD, ISLEMTARIHI, TUTAR, BILDIRILDI) VALUES(:C, :Z, :T, :B)"),
              {{"C", cari}, {"Z", zaman}, {"T", tutar}, {"B", bildirildi}});
}

// Column 1, 2 and 3 of the answer, by position as the notice reads them; empty: no row.
QString posMesaj(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_PosMessage"));
    q.exec();
    if (!q.next())
        return {};
    // The amount is formatted to two decimals, so 1200 reads "1200.00" whatever numeric type the
    // column returns.
    const QString s = q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + QString::number(q.value(2).toDouble(), 'f', 2);
    EXPECT_FALSE(q.next()) << "one payment per call";
    return s;
}

} // namespace

TEST(PosMessage, EachPaymentAnnouncedOnceOldestFirst)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    // B0001's 09:00 payment is already announced, so the oldest waiting one is B0001's 10:00
    // payment of 1200.
    odeme(*c, QStringLiteral("B0002"), QStringLiteral("2026-12-01 11:00:00"), 2500.75);
    odeme(*c, QStringLiteral("B0001"), QStringLiteral("2026-12-01 10:00:00"), 1200);
    odeme(*c, QStringLiteral("B0001"), QStringLiteral("2026-12-01 09:00:00"), 99, QStringLiteral("E"));

    // The second connection shares the same database. Its call therefore skips the payment just
    // announced on the first connection, which shows the mark is stored in the table and not kept
    // per connection.
    auto ikinci = tdb.open(QStringLiteral("test.t2.v1"));
    EXPECT_EQ(posMesaj(*c), QStringLiteral("B0001|B0001 Oto Yedek Parça|1200.00"));
    EXPECT_EQ(posMesaj(*ikinci), QStringLiteral("B0002|B0002 Oto Yedek Parça|2500.75"))
        << "another workstation gets the next payment, not the same one";
    // With nothing left, the call returns an empty string, and the count below confirms that every
    // announced payment was marked E.
    EXPECT_EQ(posMesaj(*c), QString());
    EXPECT_EQ(deger(*c, QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odeme WHERE BILDIRILDI = 'H'")).toInt(), 0);

    // A payment added later is announced on whichever connection calls next.
    odeme(*c, QStringLiteral("B0002"), QStringLiteral("2026-12-02 09:00:00"), 10);
    EXPECT_EQ(posMesaj(*ikinci), QStringLiteral("B0002|B0002 Oto Yedek Parça|10.00"));
}

TEST(PosMessage, AFailedAnswerLeavesThePaymentToBeAnnounced)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    odeme(*c, QStringLiteral("B0001"), QStringLiteral("2026-12-01 10:00:00"), 1200);
    // A table of this connection that hides the customer card makes the answer's read fail
    // after the payment was marked.
    c->execute(QStringLiteral("CREATE TEMP TABLE tb_carisabit (yok INTEGER)"));
    EXPECT_THROW(posMesaj(*c), db::DbError);
    // After the shadow is dropped, the payment still reads H, so the mark set before the failed
    // read was not kept, and the next call announces the payment in full.
    c->execute(QStringLiteral("DROP TABLE temp.tb_carisabit"));
    EXPECT_EQ(deger(*c, QStringLiteral("SELECT BILDIRILDI FROM tb_snlps_odeme")).toString(), QStringLiteral("H"));
    EXPECT_EQ(posMesaj(*c), QStringLiteral("B0001|B0001 Oto Yedek Parça|1200.00"));
}

TEST(SiparisDetayKalem, AnOrderSentFromTheBasketReadsBackAtTheAmountsItWasSavedWith)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    temel(*c);
    // Each product gets different card values for the save procedure to price from. FB300 keeps
    // its defaults and carries an OZELFIYAT in the basket.
    c->execute(QStringLiteral("UPDATE TB_STOKSABIT SET LISTE_FIAT = 123.45, ORAN1 = 12.5, ORAN2 = 3 WHERE STOK_KODU = 'FB100'"));
    c->execute(QStringLiteral("UPDATE TB_STOKSABIT SET LISTE_FIAT = 47.9, ORAN1 = 7, KDV_ORANI = 10 WHERE STOK_KODU = 'FB200'"));
    // A pocket discount on one line, a special price on another.
    c->execute(QStringLiteral("INSERT INTO tb_sepet(cari_kodu, stok_kodu, miktar, cep_isk, OZELFIYAT) VALUES "
                              "('B0001', 'FB100', 7, 4.5, 0), ('B0001', 'FB200', 3, 0, 0), ('B0001', 'FB300', 11, 0, 8.37)"));
    // The output @MESAJ is bound but never read. @DEPOKODU is passed as the text "20", while each
    // line later reads back as the integer 20.
    db::Query k = c->procedure(QStringLiteral("ap_SiparisKaydetDepo"));
    k.bind(QStringLiteral("@CARIKOD"), QStringLiteral("B0001")).bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
        .bind(QStringLiteral("@PLASIYERKODU"), QString()).bind(QStringLiteral("@TERMINALNO"), 1)
        .bind(QStringLiteral("@TUMU"), true).bind(QStringLiteral("@SIPARISNOT"), QString())
        .bind(QStringLiteral("@SEVKTIPI"), QStringLiteral("BVAR")).bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral("KARGO"))
        .bind(QStringLiteral("@NAKLIYE"), false).bind(QStringLiteral("@SUBEKODU"), QStringLiteral("01"))
        .bind(QStringLiteral("@DEPOKODU"), QStringLiteral("20")).bind(QStringLiteral("@GONDERENID"), QStringLiteral("B0001"))
        .bindOut(QStringLiteral("@MESAJ"), db::ParamType::Text, QString())
        .exec();
    // This database holds no other header, so the first siparis_no is the new order.
    const qint64 no = deger(*c, QStringLiteral("SELECT siparis_no FROM tb_siparis")).toLongLong();
    ASSERT_GT(no, 0);

    db::Query q = c->query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind("siparis_no", no).exec();
    double tutar = 0, ara = 0, kdv = 0;
    int satir = 0;
    while (q.next()) {
        ++satir;
        // The listed net price is worked out from the discounts, while the stored one comes from
        // the save. A 0.005 tolerance lets the two differ by rounding only.
        db::Query kayitli = c->query(QStringLiteral("SELECT netfiyat FROM tb_siparisdetay WHERE inckeyno = :K"));
        kayitli.bind("K", q.value("inckeyno").variant()).exec();
        ASSERT_TRUE(kayitli.next());
        // The net price worked out from the discounts is the saved one to the kuruş.
        EXPECT_NEAR(q.value("netfiyat").toDouble(), kayitli.value(0).toDouble(), 0.005) << q.value("stok_kodu").toString().toStdString();
        EXPECT_EQ(q.value("DEPO_KODU").toInt(), 20);
        tutar += q.value("tutar").toDouble();
        ara += q.value("iskonto_yapilmis_tutar").toDouble();
        kdv += q.value("kdv_tutar").toDouble();
    }
    EXPECT_EQ(satir, 3);
    db::Query h = c->query(QStringLiteral("SELECT brut_toplam, iskonto, kdv, genel_toplam FROM tb_siparis WHERE siparis_no = :N"));
    h.bind("N", no).exec();
    ASSERT_TRUE(h.next());
    // Gross must match the summed line amounts to 0.005. The discounted subtotal and VAT may
    // differ by up to 0.03 across the three lines.
    EXPECT_NEAR(tutar, h.value("brut_toplam").toDouble(), 0.005);
    EXPECT_NEAR(ara, h.value("brut_toplam").toDouble() - h.value("iskonto").toDouble(), 0.03);
    EXPECT_NEAR(kdv, h.value("kdv").toDouble(), 0.03);

    // And the office's list shows it waiting with its three lines and its total.
    db::Query b = c->query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    b.bind("KILIT", QStringLiteral("H")).exec();
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.value("siparis_no").toLongLong(), no);
    EXPECT_EQ(b.value("KALEMADEDI").toInt(), 3);
    // SUBEADI is branch 01's name for warehouse 20, the warehouse passed to the save.
    EXPECT_EQ(b.value("SUBEADI").toString(), QStringLiteral("MERKEZ ANKARA DEPO"));
    EXPECT_DOUBLE_EQ(b.value("genel_toplam").toDouble(), h.value("genel_toplam").toDouble());
    EXPECT_FALSE(b.next());
}
