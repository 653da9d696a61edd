// The order window's statements and computations, on a small company database.

#include "SiparisDetayVerisi.h"
#include "TestSupport.h"

#include "db/Connection.h"
#include "orders/SiparisDetay.h"

#include <gtest/gtest.h>

using basket::Ondalik;
using namespace orders;

namespace {

// Parses a Latin-1 literal into an exact decimal and dereferences the parse result, so every
// literal the tests pass must be one that parse accepts. Building amounts this way keeps values
// such as 2.675 exact instead of routing them through a binary double.
Ondalik o(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}

class SiparisDetayTest : public ::testing::Test {
protected:
    // tdb is declared before conn, so it is constructed first and tdb.open() here sees a ready
    // database. Each test then starts from a fresh copy with the fixed order data loaded.
    SiparisDetayTest() : conn(tdb.open()) { siparisdetayverisi::yukle(*conn); }

    // Runs a query that yields one value, binding v to its positional placeholders.
    QVariant deger(const QString& sql, const QVariantList& v = {}) { return testsupport::scalar(*conn, sql, v); }
    // A header column as stored, to the cent.
    QString ustDeger(const char* kolon, int siparisNo = siparisdetayverisi::kSiparis)
    {
        // Only the order number is bound; the column name is formatted into the SQL text, so kolon
        // must be a literal column name. The stored double is turned back into a cent-rounded
        // decimal string, which drops trailing zeros: an untouched zero column reads "0".
        return Ondalik::fromDouble(deger(QStringLiteral("SELECT %1 FROM tb_siparis WHERE siparis_no = ?")
                                                 .arg(QString::fromLatin1(kolon)),
                                         {siparisNo})
                                           .toDouble())
                .toString();
    }

    // Members are destroyed in reverse order, so conn is closed before the temporary database it
    // points at goes away.
    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
};

// The expected subtotal 745.43 is the loaded gross 845.43 less the loaded discount 100, because
// this query runs before any recomputation. ISKOSUL is true for the customer whose card has a
// condition code and false for the one with an empty code.
TEST_F(SiparisDetayTest, HeaderQueryJoinsTheCustomerCard)
{
    const db::ResultSet rs = siparisUstu(*conn, siparisdetayverisi::kSiparis);
    ASSERT_EQ(rs.rows.size(), 1);
    // Wraps the raw cell in db::Value so the assertions can use its toBool and toString
    // conversions.
    auto a = [&rs](const char* k) { return db::Value(rs.rows[0].value(rs.columnIndex(QString::fromLatin1(k)))); };
    EXPECT_TRUE(a("ISKOSUL").toBool());
    EXPECT_EQ(a("cari_isim").toString(), QStringLiteral("ŞİŞLİ OTO"));
    EXPECT_EQ(a("plasiyer_kodu").toString(), QStringLiteral("P02"));       // the order's
    EXPECT_EQ(a("kart_plasiyer_kodu").toString(), QStringLiteral("P01"));  // the card's
    EXPECT_DOUBLE_EQ(a("CARICARPAN").toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(a("aratoplam").toDouble(), 745.43);
    EXPECT_DOUBLE_EQ(a("satir_isk").toDouble(), 100);
    EXPECT_EQ(a("SEVKTIPI").toString(), QStringLiteral("A"));
    EXPECT_EQ(a("kayit_carikodu").toString(), QStringLiteral("C001"));

    const db::ResultSet bos = siparisUstu(*conn, siparisdetayverisi::kBosSiparis);
    ASSERT_EQ(bos.rows.size(), 1);
    EXPECT_FALSE(db::Value(bos.rows[0].value(bos.columnIndex(QStringLiteral("ISKOSUL")))).toBool());
    // An order number with no header row gives an empty result, not an error.
    EXPECT_TRUE(siparisUstu(*conn, 99).rows.isEmpty());
}

TEST_F(SiparisDetayTest, BalanceShowsTheDifferenceWithoutSign)
{
    // C001 has debit 100 and credit 150, so its difference is 50. C002 has only a debit of 70, and
    // that also shows as 70, without a sign. A code with no ledger rows yields zero in all three
    // fields.
    const CariBakiye b = cariBakiye(*conn, QStringLiteral("C001"));
    EXPECT_EQ(b.borc.toString(), QStringLiteral("100"));
    EXPECT_EQ(b.alacak.toString(), QStringLiteral("150"));
    EXPECT_EQ(b.bakiye.toString(), QStringLiteral("50"));

    const CariBakiye borclu = cariBakiye(*conn, QStringLiteral("C002"));
    EXPECT_EQ(borclu.bakiye.toString(), QStringLiteral("70"));

    const CariBakiye yok = cariBakiye(*conn, QStringLiteral("C999"));
    EXPECT_TRUE(yok.borc.sifirMi() && yok.alacak.sifirMi() && yok.bakiye.sifirMi());
}

// Margin is (net − purchase) / net × 100. The cases pin the grade bands: H at 0 % or below, G up
// to and including 5 %, F up to 10 %, E up to 15 %, D at 20, C at 25, B at 30, and A above 30. For
// example, 100 against 94.99 gives 5.01 %, which is F. The pair 300 / 285 hits exactly 5 %, and a
// zero net always grades H.
TEST_F(SiparisDetayTest, MarginGradeBoundaries)
{
    const struct {
        const char* net;
        const char* alis;
        const char* puan;
    } durumlar[] = {
            {"100", "101", "H"},  {"100", "100", "H"},     {"100", "99.99", "G"}, {"100", "95", "G"},
            {"100", "94.99", "F"}, {"100", "90", "F"},     {"100", "89.99", "E"}, {"100", "85", "E"},
            {"100", "80", "D"},   {"100", "75", "C"},      {"100", "70", "B"},    {"100", "69.99", "A"},
            {"100", "0", "A"},    {"300", "285", "G"},     {"0", "10", "H"},      {"0", "0", "H"},
    };
    // The streamed pair names the failing case in the test output.
    for (const auto& d : durumlar)
        EXPECT_EQ(marjPuani(o(d.net), o(d.alis)), QString::fromLatin1(d.puan)) << d.net << " / " << d.alis;
    // With a default-constructed net there is no percentage at all, rather than a division.
    EXPECT_FALSE(marjYuzdesi(Ondalik(), o("5")).has_value());
    EXPECT_EQ(marjYuzdesi(o("100"), o("94.99"))->toString(), QStringLiteral("5.01"));
}

// Purchases are alis_fiat1 × miktar over the six lines: 160 + 120 + 100 + 180 + 35 + 60 = 655.
// That gives (763.47 − 655) / 763.47 ≈ 14.21 %, which falls in the E band.
TEST_F(SiparisDetayTest, MarginGradeOfAnOrderFromItsLines)
{
    // Net 763.47 against purchases of 655: 14.2 %.
    EXPECT_EQ(siparisPuani(*conn, siparisdetayverisi::kSiparis), QStringLiteral("E"));
    // Exactly 5 % from sums of several lines is still "G".
    testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparisdetay SET netfiyat = 0.1, miktar = 1 WHERE siparis_no = 1"));
    testsupport::runSql(*conn, QStringLiteral("UPDATE TB_STOKSABIT SET alis_fiat1 = 0.095"));
    // Six lines at net 0.1 and purchase 0.095 sum to 0.6 and 0.57, a margin of exactly 0.03 / 0.6
    // = 5 %. The grade is G only if that boundary is met exactly from the summed lines.
    EXPECT_EQ(siparisPuani(*conn, siparisdetayverisi::kSiparis), QStringLiteral("G"));
    // No lines, no division.
    EXPECT_EQ(siparisPuani(*conn, siparisdetayverisi::kBosSiparis), QStringLiteral("H"));
}

TEST_F(SiparisDetayTest, GeneralDiscountFactorIsExact)
{
    // Each rate is applied as a factor: (1 − 0.10) × (1 − 0.05) × (1 − 0) = 0.855. All zero rates
    // give 1, and a 100 % rate anywhere gives 0.
    EXPECT_EQ(genelIskontoCarpani(o("10"), o("5"), o("0")).toString(), QStringLiteral("0.855"));
    EXPECT_EQ(genelIskontoCarpani(o("0"), o("0"), o("0")).toString(), QStringLiteral("1"));
    EXPECT_EQ(genelIskontoCarpani(o("12.5"), o("0"), o("100")).toString(), QStringLiteral("0"));
}

// General discounts 10 / 5 / 0 and six lines (hand-computed):
//   gross 845.43; what the line discounts leave 763.41879, so line discount 82.01121;
//   F = 0.855: discount 845.43 − 652.72306545 = 192.70693455; VAT 0.855 × 125.6704532 = 107.448237486;
//   S = 845.43 − 82.01 = 763.42; isk1t = 76.342; isk2t = 5 % of (763.42 − 76.34) = 34.354.
TEST_F(SiparisDetayTest, TotalsRecomputedToTheCent)
{
    // Recomputes the header from the lines, writes it back and returns the totals. The stored
    // values are cent-rounded: 192.70693455 becomes 192.71, 107.448… becomes 107.45, 76.342
    // becomes 76.34 and 34.354 becomes 34.35.
    const SiparisToplamlari t = toplamlariYenile(*conn, siparisdetayverisi::kSiparis, QStringLiteral("C001"));
    EXPECT_EQ(t.F.toString(), QStringLiteral("0.855"));
    EXPECT_EQ(t.satirIskonto.toString(), QStringLiteral("82.01"));

    EXPECT_EQ(ustDeger("brut_toplam"), QStringLiteral("845.43"));
    EXPECT_EQ(ustDeger("iskonto"), QStringLiteral("192.71"));
    EXPECT_EQ(ustDeger("kdv"), QStringLiteral("107.45"));
    // The grand total follows gross − discount + VAT: 845.43 − 192.71 + 107.45 = 760.17.
    EXPECT_EQ(ustDeger("genel_toplam"), QStringLiteral("760.17"));
    EXPECT_EQ(ustDeger("genel_isk1t"), QStringLiteral("76.34"));
    EXPECT_EQ(ustDeger("genel_isk2t"), QStringLiteral("34.35"));
    // The third general rate of order 1 is 0, so its amount is 0.
    EXPECT_EQ(ustDeger("genel_isk3t"), QStringLiteral("0"));
    // The other order is left alone.
    EXPECT_EQ(ustDeger("genel_toplam", siparisdetayverisi::kBosSiparis), QStringLiteral("0"));
}

TEST_F(SiparisDetayTest, TotalsOfAnOrderWithoutLinesAreZero)
{
    // The header is first given nonzero totals and a 10 % first general discount. Recomputing an
    // order with no lines must then overwrite every total with zero, including the discount
    // amount, since 10 % of nothing is 0.
    testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparis SET brut_toplam = 5, kdv = 1, genel_toplam = 6, "
                                              "genel_isk1o = 10, genel_isk1t = 0.5 WHERE siparis_no = 2"));
    toplamlariYenile(*conn, siparisdetayverisi::kBosSiparis, QStringLiteral("C002"));
    for (const char* k : {"brut_toplam", "iskonto", "kdv", "genel_toplam", "genel_isk1t"})
        EXPECT_EQ(ustDeger(k, siparisdetayverisi::kBosSiparis), QStringLiteral("0")) << k;
}

// The third general discount is taken from what the first two leave, and exact halves of a
// kuruş are not lost to binary fractions (2.675 is below 2.675 as a double).
TEST_F(SiparisDetayTest, ThirdGeneralDiscountAndHalfCents)
{
    // A single line worth 53.5: 5 % of it is 2.675, an exact half cent, which rounds to its even
    // neighbour 2.68. The total 50.82 is 53.50 − 2.68, so nothing is added for VAT on this line.
    const QList<KalemTutari> kalemler{{o("53.5"), o("1"), o("0"), {}}};
    const SiparisToplamlari t = toplamlariHesapla(kalemler, o("0"), o("0"), o("5"));
    EXPECT_EQ(t.genelIsk3t.toString(), QStringLiteral("2.68"));  // 2.675 to the even neighbour
    EXPECT_EQ(t.iskonto.toString(), QStringLiteral("2.68"));
    EXPECT_EQ(t.genelToplam.toString(), QStringLiteral("50.82"));

    const SiparisToplamlari u = toplamlariHesapla(kalemler, o("10"), o("10"), o("10"));
    // S = 53.5: 5.35, then 10 % of 48.15 = 4.815 → 4.82, then 10 % of 43.33 = 4.333 → 4.33.
    EXPECT_EQ(u.genelIsk1t.toString(), QStringLiteral("5.35"));
    // Each step's base is what the previous rounded amount leaves. The third step therefore works
    // on 48.15 − 4.82 = 43.33, not on an unrounded value.
    EXPECT_EQ(u.genelIsk2t.toString(), QStringLiteral("4.82"));
    EXPECT_EQ(u.genelIsk3t.toString(), QStringLiteral("4.33"));
}

TEST_F(SiparisDetayTest, LineChangeWritesQuantityAndDiscounts)
{
    const qlonglong key = deger(QStringLiteral("SELECT inckeyno FROM tb_siparisdetay WHERE stok_kodu = 'FL-200'")).toLongLong();
    // Writes quantity 5 and the six discount rates to the FL-200 line. The columns are
    // real-valued, which is why the concatenated text reads "5.0" and not "5".
    kalemGuncelle(*conn, {key, 5, {1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(deger(QStringLiteral("SELECT miktar || '/' || isk1 || '/' || isk2 || '/' || isk3 || '/' || isk4 || '/' || "
                                   "isk5 || '/' || isk6 FROM tb_siparisdetay WHERE inckeyno = ?"),
                    {key})
                      .toString(),
              QStringLiteral("5.0/1.0/2.0/3.0/4.0/5.0/6.0"));
    // The other lines keep theirs.
    EXPECT_EQ(deger(QStringLiteral("SELECT SUM(miktar) FROM tb_siparisdetay WHERE inckeyno <> ?"), {key}).toDouble(), 24);
}

TEST_F(SiparisDetayTest, LineChangeFailureLeavesNothing)
{
    const qlonglong key = deger(QStringLiteral("SELECT inckeyno FROM tb_siparisdetay WHERE stok_kodu = 'FL-200'")).toLongLong();
    // The trigger aborts any update of isk6 on the table, so the update of the line fails partway
    // through.
    testsupport::runSql(*conn, QStringLiteral("CREATE TRIGGER t_yasak BEFORE UPDATE OF isk6 ON tb_siparisdetay "
                                              "BEGIN SELECT RAISE(ABORT, 'kilitli satır'); END"));
    // The quantity 9 must not survive the failed discount write; it stays at its loaded 3, and no
    // transaction is left open on the connection.
    EXPECT_THROW(kalemGuncelle(*conn, {key, 9, {0, 0, 0, 0, 0, 7}}), std::exception);
    EXPECT_EQ(deger(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = ?"), {key}).toDouble(), 3);
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(SiparisDetayTest, LineDeleteRemovesOnlyThatLine)
{
    const qlonglong key = deger(QStringLiteral("SELECT inckeyno FROM tb_siparisdetay WHERE stok_kodu = 'DK-400'")).toLongLong();
    kalemSil(*conn, key);
    // Order 1 goes from six lines to five, and only the deleted key is gone.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = 1")).toInt(), 5);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE inckeyno = ?"), {key}).toInt(), 0);
}

TEST_F(SiparisDetayTest, ApprovalAndDeleteMarkTheHeader)
{
    // Approval sets muhasebe_onay to E and records the approving user, while onaylanmis keeps H.
    // Order 2 is not touched.
    muhasebeOnayla(*conn, 1, QStringLiteral("OFIS"));
    EXPECT_EQ(deger(QStringLiteral("SELECT muhasebe_onay || '/' || onaylayan || '/' || onaylanmis FROM tb_siparis "
                                   "WHERE siparis_no = 1"))
                      .toString(),
              QStringLiteral("E/OFIS/H"));
    EXPECT_EQ(deger(QStringLiteral("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = 2")).toString(), QStringLiteral("H"));

    // Deleting an order only marks its header: onaylanmis becomes S, and the user and the time are
    // recorded. The header row itself stays, so the count remains 2.
    siparisSil(*conn, 2, QStringLiteral("OFIS"));
    EXPECT_EQ(deger(QStringLiteral("SELECT onaylanmis || '/' || ONAYLAYAN FROM tb_siparis WHERE siparis_no = 2")).toString(),
              QStringLiteral("S/OFIS"));
    EXPECT_FALSE(deger(QStringLiteral("SELECT ONAY_TARIH FROM tb_siparis WHERE siparis_no = 2")).isNull());
    // Nothing is removed.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")).toInt(), 2);
}

TEST_F(SiparisDetayTest, RepresentativesOfTheErp)
{
    // Returns all three representative rows. P02 is second, after P01, and its description comes
    // back under the PLASIYER_ACIKLAMA column name.
    const db::ResultSet rs = plasiyerler(*conn);
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(db::Value(rs.rows[1].value(rs.columnIndex(QStringLiteral("PLASIYER_KODU")))).toString(), QStringLiteral("P02"));
    EXPECT_EQ(db::Value(rs.rows[1].value(rs.columnIndex(QStringLiteral("PLASIYER_ACIKLAMA")))).toString(),
              QStringLiteral("Marmara"));
}

} // namespace
