/*
 * Tests SepetGorunumu, the basket view for the current customer. Its ac call reloads the lines and
 * recomputes the totals in Ondalik decimals, from ticked lines only. The scope switches between
 * the whole basket and the user's own lines, and it governs what select-all, ticking and deleting
 * write back before the view reloads. Other tests cover focus handling when lines vanish
 * elsewhere, coverable totals limited by stock, and line prices set by pocket discount or special
 * price. The view is built from the context b, which refers to the customer user u.
 */
#include "SiparisFixture.h"

#include "basket/view/SepetGorunumu.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

using basketview::Ondalik;
using basketview::SepetGorunumu;
using basketview::SepetKapsami;
using siparistest::SiparisVeritabani;
using testsupport::RecordingDialogHost;
using testsupport::ScopedDialogHost;

namespace {

// Dereferences the parse result without a check, so it must only be given valid literals.
Ondalik d(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}

class SepetGorunumuTest : public ::testing::Test {
protected:
    SiparisVeritabani v;
    session::TProgramUser u = SiparisVeritabani::musteri();
    siparistest::TestBaglami b{*v.conn, u};
    // Declared after b so it is built from a ready context.
    SepetGorunumu g{b};
    ScopedDialogHost host;
};

TEST_F(SepetGorunumuTest, TotalsCoverTickedLinesOnly)
{
    // A100: 2 × 100, no discount; B200: 1 × 250 less 10 %; C300 not ticked.
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    v.sepeteEkle(u, QStringLiteral("B200"), 1);
    v.sepeteEkle(u, QStringLiteral("C300"), 5, false);
    g.ac();
    ASSERT_EQ(g.satirSayisi(), 3);
    const auto& t = g.toplamlar();
    // Gross 2 × 100 + 250 = 450. The discount is 25, leaving 425. VAT of 20 % gives 85, so the
    // total is 510.
    EXPECT_EQ(t.numBrutTutar, d("450"));
    EXPECT_EQ(t.numIskonto, d("25"));
    EXPECT_EQ(t.numSatirIskTutar, d("25"));
    EXPECT_EQ(t.numAraToplam, d("425"));
    EXPECT_EQ(t.numKDV, d("85"));
    EXPECT_EQ(t.numGenelToplam, d("510"));
    // The quantity total 2 + 1 + 5 = 8 includes the unticked C300, unlike the money totals.
    EXPECT_DOUBLE_EQ(g.toplamMiktar(), 8);
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(SepetGorunumuTest, HundredLinesOfTenKurusAddUpExactly)
{
    for (int i = 0; i < 100; ++i) {
        const QString kod = QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        // One hundred lines at 0.1 each must sum to exactly 10 in the decimal type, and print as
        // "10" with no trailing zeros.
        v.urunEkle(kod, 0.1);
        v.sepeteEkle(u, kod, 1);
    }
    g.ac();
    ASSERT_EQ(g.satirSayisi(), 100);
    EXPECT_EQ(g.toplamlar().numBrutTutar, d("10"));
    EXPECT_EQ(g.toplamlar().numBrutTutar.toString(), QStringLiteral("10"));
    EXPECT_EQ(g.toplamlar().numKDV, d("2"));
    EXPECT_EQ(g.toplamlar().numGenelToplam, d("12"));
}

TEST_F(SepetGorunumuTest, VatHalfKurusRoundsToEvenPerLine)
{
    // 0.75 × 20 % = 0.15 exactly; 0.25 × 10 %... a rate with a true half: 0.75 × 10 % = 0.075 → 0.08.
    v.calistir(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT, KDV_ORANI) VALUES ('Y1','Yarım',0.75,10)"));
    v.sepeteEkle(u, QStringLiteral("Y1"), 1);
    g.ac();
    EXPECT_EQ(g.toplamlar().numKDV, d("0.08"));
    // 0.75 + 0.08 = 0.83.
    EXPECT_EQ(g.toplamlar().numGenelToplam, d("0.83"));
}

TEST_F(SepetGorunumuTest, EmptyBasketShowsZeroAndSelectAllDoesNothing)
{
    g.ac();
    EXPECT_TRUE(g.bos());
    EXPECT_TRUE(g.toplamlar().numGenelToplam.sifirMi());
    EXPECT_TRUE(g.toplamlar().numBrutTutar.sifirMi());
    // With no lines, select-all leaves the caption unchanged and sepetSil returns false without
    // asking.
    g.tumunuSec(false);
    EXPECT_EQ(g.tumunuSecBasligi(), QStringLiteral("Tümünü Seç"));
    EXPECT_FALSE(g.sepetSil());
    EXPECT_TRUE(host->messages.isEmpty());  // no question for an empty basket
}

TEST_F(SepetGorunumuTest, NoTickedLineTotalsZeroThoughTheBasketHasLines)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1, false);
    g.ac();
    EXPECT_EQ(g.satirSayisi(), 1);
    EXPECT_TRUE(g.toplamlar().numGenelToplam.sifirMi());
}

TEST_F(SepetGorunumuTest, TickingALineWritesItAndReopens)
{
    const qint64 a = v.sepeteEkle(u, QStringLiteral("A100"), 1, false);
    g.ac();
    // Ticking writes sp_onay and reopens the view, so the totals now include the 100.
    g.satirOnayla(a, true);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE inckeyno = ?"), {a}), 1);
    EXPECT_EQ(g.toplamlar().numBrutTutar, d("100"));
    g.satirOnayla(a, false);
    EXPECT_TRUE(g.toplamlar().numBrutTutar.sifirMi());
}

TEST_F(SepetGorunumuTest, UserScopeSeesAndChangesOnlyOwnLines)
{
    // The customer's line at terminal 1 and the representative's line for the same customer.
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    const session::TProgramUser p = SiparisVeritabani::plasiyer();
    v.sepeteEkle(p, QStringLiteral("B200"), 1);

    g.ac();
    EXPECT_EQ(g.satirSayisi(), 2);  // "Tüm Sepet" is the default
    // The user scope keeps only the line u added. The representative's B200 line is hidden.
    g.setKapsam(SepetKapsami::KullaniciSepeti);
    ASSERT_EQ(g.satirSayisi(), 1);
    EXPECT_EQ(g.alan(0, QStringLiteral("stok_kodu")).toString(), QStringLiteral("A100"));

    // Select-all in the user scope unticks only A100, leaving B200 ticked.
    g.tumunuSec(false);
    EXPECT_EQ(g.tumunuSecBasligi(), QStringLiteral("Tümünü Boşalt"));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE stok_kodu='A100'")), 0);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE stok_kodu='B200'")), 1);

    host->answer({true});
    // After one question, only the user's line is deleted and B200 remains.
    EXPECT_TRUE(g.sepetSil());
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Sepet silinecektir,Eminmisiniz?")});
    EXPECT_EQ(v.sepetSayisi(), 1);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu='B200'")), 1);

    // The whole basket: select-all and delete reach every line of the customer.
    g.setKapsam(SepetKapsami::TumSepet);
    // In the whole-basket scope, select-all and delete reach every line, including B200.
    g.tumunuSec(false);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT SUM(sp_onay) FROM tb_sepet")), 0);
    host->answer({true});
    g.sepetSil();
    EXPECT_EQ(v.sepetSayisi(), 0);
}

TEST_F(SepetGorunumuTest, DeletingALineAsksAndKeepsTheFocusNearby)
{
    const qint64 a = v.sepeteEkle(u, QStringLiteral("A100"), 1);
    const qint64 b2 = v.sepeteEkle(u, QStringLiteral("B200"), 1);
    g.ac();
    host->answer({false});
    // Refusing the question keeps both lines.
    EXPECT_FALSE(g.satirSil(a));
    EXPECT_EQ(v.sepetSayisi(), 2);
    host->answer({true});
    EXPECT_TRUE(g.satirSil(a));
    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("Satır silinecek eminmisiniz..."),
                                          QStringLiteral("Satır silinecek eminmisiniz...")}));
    EXPECT_EQ(g.satirSayisi(), 1);
    // After the deletion, the focus moves to the neighbouring line B200.
    EXPECT_EQ(g.odak(), b2);
}

TEST_F(SepetGorunumuTest, FocusedLineDeletedElsewhereIsReportedAndTotalsStillFilled)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    const qint64 b2 = v.sepeteEkle(u, QStringLiteral("B200"), 1);
    g.ac();
    g.setOdak(b2);
    // Another terminal deletes the line the user is on.
    v.calistir(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {b2});
    // Reopening without the focused row reports one error notice of kind 1, moves the focus to
    // index 0 and still fills the totals from A100.
    g.ac();
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text,
              QStringLiteral("Hata : Seçili satır sepette bulunamadı. Başka bir kullanıcı tarafından silinmiş olabilir."));
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_EQ(g.toplamlar().numBrutTutar, d("100"));
    EXPECT_EQ(g.odakIndeksi(), 0);
}

TEST_F(SepetGorunumuTest, LastLineDeletedElsewhereLeavesAnEmptyBasketWithoutMessage)
{
    const qint64 a = v.sepeteEkle(u, QStringLiteral("A100"), 1);
    g.ac();
    v.calistir(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {a});
    g.ac();
    // When no line remains there is no row to lose focus to, so no notice is shown.
    EXPECT_TRUE(g.bos());
    EXPECT_TRUE(g.toplamlar().numGenelToplam.sifirMi());
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(SepetGorunumuTest, CoverableTotalsCountTheStockOnly)
{
    b.a.SepetKarsilanabilir = true;
    v.calistir(QStringLiteral("UPDATE TBLSTOKPH SET DEVIR_MIK = 3 WHERE STOK_KODU = 'A100'"));
    // With stock 3 of the 5 units requested, only 3 × 100 = 300 counts as coverable.
    v.sepeteEkle(u, QStringLiteral("A100"), 5);   // 3 of 5 coverable: 300
    v.sepeteEkle(u, QStringLiteral("C300"), 2);   // all: 80
    g.ac();
    // 300 + 80 = 380 coverable, VAT 76, total 456. The gross 580 counts all 5 units of A100.
    EXPECT_EQ(g.toplamlar().numKToplam, d("380"));
    EXPECT_EQ(g.toplamlar().numKKdv, d("76"));
    EXPECT_EQ(g.toplamlar().numKGenelToplam, d("456"));
    EXPECT_EQ(g.toplamlar().numBrutTutar, d("580"));
}

TEST_F(SepetGorunumuTest, ExitQuestionTestLooksAtTheWholeBasket)
{
    const session::TProgramUser p = SiparisVeritabani::plasiyer();
    v.sepeteEkle(p, QStringLiteral("A100"), 1);
    g.setKapsam(SepetKapsami::KullaniciSepeti);
    // The user scope is empty, yet doluMu finds the representative's line in the whole basket.
    // Afterwards the scope reads TumSepet.
    EXPECT_TRUE(g.bos());
    EXPECT_TRUE(g.doluMu());
    EXPECT_EQ(g.kapsam(), SepetKapsami::TumSepet);
    v.conn->close();
    // With the connection closed, the query fails and doluMu returns false.
    EXPECT_FALSE(g.doluMu());  // an error counts as empty
}

TEST_F(SepetGorunumuTest, BasketRowsCarryTheGridColumns)
{
    v.sepeteEkle(u, QStringLiteral("B200"), 3);
    g.ac();
    ASSERT_EQ(g.satirSayisi(), 1);
    for (const char* k : {"sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani",
                          "marka", "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2",
                          "stok_durum3", "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3",
                          "olcu_br1", "Liste_fiat", "ORAN1", "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET",
                          "KDVNETMALIYET", "NETTOPLAM", "KDVLINETTOPLAM", "raf_kodu", "KAMPANYA", "RENK1", "INCKEYNO"})
        EXPECT_GE(g.satirlar().columnIndex(QString::fromLatin1(k)), 0) << k;
    // 250 less 10 % gives 225 per unit. Three units give 675, and with 20 % VAT 810.
    EXPECT_DOUBLE_EQ(g.alan(0, QStringLiteral("NETMALIYET")).toDouble(), 225);
    EXPECT_DOUBLE_EQ(g.alan(0, QStringLiteral("NETTOPLAM")).toDouble(), 675);
    EXPECT_DOUBLE_EQ(g.alan(0, QStringLiteral("KDVLINETTOPLAM")).toDouble(), 810);
    // sepet_kayit shows C001 for a line that customer added.
    EXPECT_EQ(g.alan(0, QStringLiteral("sepet_kayit")).toString(), QStringLiteral("C001"));
}

TEST_F(SepetGorunumuTest, PocketDiscountAndSpecialPriceSetTheLinePrice)
{
    const session::TProgramUser p = SiparisVeritabani::plasiyer();
    const qint64 a = v.sepeteEkle(p, QStringLiteral("A100"), 3);
    v.calistir(QStringLiteral("UPDATE tb_sepet SET cep_isk = 12.5 WHERE inckeyno = ?"), {a});
    const qint64 c = v.sepeteEkle(p, QStringLiteral("C300"), 2);
    v.calistir(QStringLiteral("UPDATE tb_sepet SET OZELFIYAT = 33.33 WHERE inckeyno = ?"), {c});
    g.ac();
    // 100 less 12.5 % = 87.50 × 3; special price 33.33 × 2.
    EXPECT_EQ(g.toplamlar().numAraToplam, d("329.16"));
    EXPECT_EQ(g.toplamlar().numBrutTutar, d("380"));
    EXPECT_EQ(g.toplamlar().numIskonto, d("50.84"));
}

} // namespace
