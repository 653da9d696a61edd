/*
 * Tests the basketview customer-choice code. It covers the quick customer panel (its visibility,
 * its Yok/Sepet/Ara/Online filters, the representative's restriction and overdue debt), and which
 * choice ways each user type may open. It also covers how musteriSec and hizliCariSecildi switch
 * the user's customer and log calls in TestBaglami, how selection requests bind their values, and
 * how SepetCariDegistirme moves ticked basket lines to another customer. The fixture's user u is a
 * representative. The tests change u and then call through b or d without passing u again, so
 * those objects see u's later state.
 */
#include "SiparisFixture.h"

#include "basket/view/MusteriSecimi.h"
#include "basket/view/SepetCariDegistirme.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

using basketview::HizliCariFiltre;
using basketview::SecimYolu;
using siparistest::SiparisVeritabani;
using testsupport::ScopedDialogHost;

namespace {

class MusteriSecimiTest : public ::testing::Test {
protected:
    // Finds the CARI_KOD column once, then returns the codes in the result's row order.
    QStringList kodlar(const db::ResultSet& rs)
    {
        QStringList l;
        const int i = rs.columnIndex(QStringLiteral("CARI_KOD"));
        for (const auto& r : rs.rows)
            l << r.value(i).toString();
        return l;
    }
    // Builds the panel query for a filter and search text, runs it and returns only the codes.
    QStringList panel(HizliCariFiltre f, const QString& metin = {})
    {
        return kodlar(basketview::hizliCariListele(*v.conn, basketview::hizliCariSorgusu(f, metin, u, b.a)));
    }

    SiparisVeritabani v;
    session::TProgramUser u = SiparisVeritabani::plasiyer();
    // Declared after v and u, so both exist when b is built from them.
    siparistest::TestBaglami b{*v.conn, u};
    ScopedDialogHost host;
};

TEST_F(MusteriSecimiTest, QuickPanelFilters)
{
    // The panel is shown only when SepetHizliCari is on and the user is a representative; a
    // customer never sees it.
    b.a.SepetHizliCari = true;
    EXPECT_TRUE(basketview::hizliCariPaneliGorunur(u, b.a));
    EXPECT_FALSE(basketview::hizliCariPaneliGorunur(SiparisVeritabani::musteri(), b.a));
    b.a.SepetHizliCari = false;
    EXPECT_FALSE(basketview::hizliCariPaneliGorunur(u, b.a));

    EXPECT_EQ(panel(HizliCariFiltre::Yok), (QStringList{"C001", "C002", "C003"}));
    // The Sepet filter lists customers that have basket lines, so only C002 appears after this
    // add.
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C002")), QStringLiteral("A100"), 1);
    EXPECT_EQ(panel(HizliCariFiltre::Sepet), QStringList{"C002"});
    // Typed Turkish letters, any case, match; the text is bound, so a quote is only a letter.
    EXPECT_EQ(panel(HizliCariFiltre::Ara, QStringLiteral("şişli")), QStringList{"C001"});
    EXPECT_EQ(panel(HizliCariFiltre::Ara, QStringLiteral("ışık")), QStringList{"C002"});
    EXPECT_EQ(panel(HizliCariFiltre::Ara, QStringLiteral("o'brien")), QStringList{"C003"});
    EXPECT_EQ(panel(HizliCariFiltre::Ara, QStringLiteral("x' OR '1'='1")), QStringList{});
    // An empty search text filters nothing and lists all three customers.
    EXPECT_EQ(panel(HizliCariFiltre::Ara, QString()), (QStringList{"C001", "C002", "C003"}));
}

TEST_F(MusteriSecimiTest, QuickPanelKeepsTheRepresentativesRestrictionAndShowsOverdueDebt)
{
    // PlasiyerCariKisit is a raw SQL fragment added to the panel query. It keeps P01's customers,
    // so C003 drops out.
    u.PlasiyerCariKisit = QStringList{QStringLiteral("AND PLASIYER_KODU IN ('P01')")};
    // A debit of 400 that fell due 70 days ago gives C002 an overdue amount.
    v.calistir(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC) VALUES "
                              "('C002', date('now','-100 day') || ' 00:00:00', date('now','-70 day') || ' 00:00:00', 400)"));
    const db::ResultSet rs = basketview::hizliCariListele(*v.conn, basketview::hizliCariSorgusu(HizliCariFiltre::Yok, {}, u, b.a));
    EXPECT_EQ(kodlar(rs), (QStringList{"C001", "C002"}));
    const int gecikme = rs.columnIndex(QStringLiteral("GECIKME"));
    ASSERT_GE(gecikme, 0);
    // Rows follow code order, so row 1 is C002 with 400 overdue and row 0 is C001 with none.
    EXPECT_DOUBLE_EQ(rs.rows[1].value(gecikme).toDouble(), 400);
    EXPECT_DOUBLE_EQ(rs.rows[0].value(gecikme).toDouble(), 0);
}

TEST_F(MusteriSecimiTest, OnlineCustomersAreTheOpenConnectionsOfThisDatabase)
{
    // Only open connections to the same database as the test connection count as online.
    b.a.KDatabase = v.conn->settings().database;
    auto c2 = v.db.open(QStringLiteral("C002.t3.v3.1.0.0"));
    auto c3 = v.db.open(QStringLiteral("C003.t1.v3.0.9.0"));
    auto banner = v.db.open(QStringLiteral("banner"));
    EXPECT_EQ(panel(HizliCariFiltre::Online), (QStringList{"C002", "C003"}));

    // Two queries from C002 at terminal 3 and one at terminal 1. Only the two from the connected
    // terminal are counted in SORGU_SAYISI.
    v.calistir(QStringLiteral("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, ZAMANI) VALUES ('C002', 3, GETDATE()), ('C002', 3, GETDATE()), "
                              "('C002', 1, GETDATE())"));
    const db::ResultSet rs = basketview::onlineMusteriler(*v.conn, u, QStringLiteral("Tervana"));
    ASSERT_EQ(rs.rows.size(), 1);  // C003 belongs to P02
    auto alan = [&](const char* k) { return rs.rows[0].value(rs.columnIndex(QString::fromLatin1(k))); };
    EXPECT_EQ(alan("cari_kod").toString(), QStringLiteral("C002"));
    EXPECT_EQ(alan("cari_isim").toString(), QStringLiteral("IŞIK OTOMOTİV"));
    EXPECT_EQ(alan("UTERM").toInt(), 3);
    EXPECT_EQ(alan("UVERSIYON").toString(), QStringLiteral("3.1.0.0"));
    EXPECT_EQ(alan("SORGU_SAYISI").toInt(), 2);
    EXPECT_EQ(alan("PERIOD").toString(), QStringLiteral("00:00"));
    // These columns must exist, but the test does not fix their values.
    for (const char* k : {"UIP", "AKTIF_SURE", "UTIME"})
        EXPECT_GE(rs.columnIndex(QString::fromLatin1(k)), 0) << k;

    // Without a representative code every customer is listed.
    u.CariPlasiyerKodu.clear();
    // With CariPlasiyerKodu empty, both C002 and C003 are returned.
    EXPECT_EQ(basketview::onlineMusteriler(*v.conn, u, QStringLiteral("Tervana")).rows.size(), 2);
    // Closing C003's connection removes it from the Online filter.
    c3.reset();
    EXPECT_EQ(panel(HizliCariFiltre::Online), QStringList{"C002"});
}

TEST_F(MusteriSecimiTest, RepresentativeChoosesACustomerAndHearsItsState)
{
    // Status C produces the "locked for all operations" notice after the choice.
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'C' WHERE cari_kod = 'C002'"));
    b.a.hesap.OzelYaslandirma = true;
    b.secilecekKod = QStringLiteral("C002");
    EXPECT_EQ(basketview::musteriSec(b, SecimYolu::CariSecim), QStringLiteral("C002"));
    EXPECT_EQ(u.CariKodu, QStringLiteral("C002"));
    // Order of the side effects: clear the search, open the chooser (rbCari, flag 0), load C002,
    // empty the account view, then run the special ageing because OzelYaslandirma is on.
    EXPECT_EQ(b.cagrilar, (QStringList{QStringLiteral("aramaTemizle"), QStringLiteral("cariSec:%1:0").arg(int(products::rbCari)),
                                       QStringLiteral("musteriYukle:C002:1"), QStringLiteral("hesapBosalt"),
                                       QStringLiteral("ozelYaslandirma")}));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Müşteri Tüm işlemlere Kilitli")});

    // An empty choice changes nothing.
    b.cagrilar.clear();
    b.secilecekKod.clear();
    // An empty choice returns empty after the chooser opens. This way logs flag 1 and the
    // rbPlsAcikSepet type.
    EXPECT_EQ(basketview::musteriSec(b, SecimYolu::PlasiyerAcikSepet), QString());
    EXPECT_EQ(u.CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(b.cagrilar, QStringList{QStringLiteral("cariSec:%1:1").arg(int(products::rbPlsAcikSepet))});
}

TEST_F(MusteriSecimiTest, WhoMayUseWhichWay)
{
    const session::TProgramUser m = SiparisVeritabani::musteri();
    session::TProgramUser ofis = SiparisVeritabani::plasiyer();
    ofis.KullaniciTipi = session::Ofis;
    basketview::SepetSayfaAyarlari a;
    struct Durum {
        SecimYolu y;
        bool plasiyer, musteri, musteriCoklu, ofis;
    };
    // For each way: open for the representative, for a customer with CokluCari off, for a customer
    // with it on, and for an office user. TumAcikSepet is open to office users only.
    for (const Durum& d : {Durum{SecimYolu::CariSecim, true, false, true, true},
                           Durum{SecimYolu::PlasiyerAcikSepet, true, false, false, true},
                           Durum{SecimYolu::MusteriAcikSepet, true, false, false, true},
                           Durum{SecimYolu::TumAcikSepet, false, false, false, true}}) {
        a.CokluCari = false;
        EXPECT_EQ(basketview::secimYoluAcik(d.y, u, a, false), d.plasiyer) << int(d.y);
        EXPECT_EQ(basketview::secimYoluAcik(d.y, m, a, true), d.musteri) << int(d.y);
        a.CokluCari = true;
        EXPECT_EQ(basketview::secimYoluAcik(d.y, m, a, true), d.musteriCoklu) << int(d.y);
        EXPECT_EQ(basketview::secimYoluAcik(d.y, ofis, a, false), d.ofis) << int(d.y);
    }
    // A customer of a group chooses among its group's accounts, the value bound.
    session::TProgramUser mc = m;
    // The quote in the group code must reach the query as the bound AYNICARI value, never as SQL
    // text.
    mc.AyniCari = QStringLiteral("GRP'1");
    const auto istek = basketview::secimIstegi(SecimYolu::CariSecim, mc, a);
    ASSERT_TRUE(istek);
    EXPECT_EQ(istek->tur, products::rbMusteri);
    ASSERT_EQ(istek->kisit.size(), 1);
    EXPECT_FALSE(istek->kisit[0].sql.contains(QStringLiteral("GRP")));
    EXPECT_EQ(istek->kisit[0].parametreler.value(QStringLiteral("AYNICARI")).toString(), QStringLiteral("GRP'1"));
}

TEST_F(MusteriSecimiTest, OpenBasketsOfTheRepresentativesCustomers)
{
    // The login code differs from the representative code of the customer cards.
    u.KullaniciKodu = QStringLiteral("plasiyer1");
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C002")), QStringLiteral("A100"), 1);
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C003")), QStringLiteral("A100"), 1);
    const auto istek = basketview::secimIstegi(SecimYolu::PlasiyerAcikSepet, u, b.a);
    ASSERT_TRUE(istek);
    const products::RehberSorgusu sorgu =
        products::rehberSorgusu(products::rehberTanimi(istek->tur), {}, istek->kisit);
    const db::ResultSet rs = products::rehberAra(*v.conn, sorgu);
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0].value(rs.columnIndex(QStringLiteral("cari_kodu"))).toString(), QStringLiteral("C002"));
}

TEST_F(MusteriSecimiTest, QuickPanelDoubleClickLoadsAndAnnouncesOnly)
{
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'B' WHERE cari_kod = 'C002'"));
    // A double click on the panel loads the customer and empties the account view only, without
    // clearing the search or opening a chooser. Status B produces the invoice-lock notice.
    basketview::hizliCariSecildi(b, QStringLiteral("C002"));
    EXPECT_EQ(u.CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(b.cagrilar, (QStringList{QStringLiteral("musteriYukle:C002:1"), QStringLiteral("hesapBosalt")}));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
}

// --- moving lines to another customer ---------------------------------------------------------

class CariDegistirmeTest : public MusteriSecimiTest {};

TEST_F(CariDegistirmeTest, NewCodeIsCheckedWithinTheRepresentativesCustomers)
{
    // The third argument selects the scope: true moves every ticked line of the customer, false
    // only the representative's own lines, as the last test shows.
    basketview::SepetCariDegistirme d(*v.conn, u, true);
    // Returns the customer's name for a code inside the representative's customers, and nothing
    // otherwise.
    EXPECT_EQ(d.yeniKodKontrol(QStringLiteral("C002")), QStringLiteral("IŞIK OTOMOTİV"));
    EXPECT_FALSE(d.yeniKodKontrol(QStringLiteral("C003")));  // P02's customer
    EXPECT_FALSE(d.yeniKodKontrol(QString()));
    // Clearing the representative code removes the restriction, so C003 now resolves.
    u.CariPlasiyerKodu.clear();
    EXPECT_EQ(d.yeniKodKontrol(QStringLiteral("C003")), QStringLiteral("O'BRIEN PARTS"));
}

TEST_F(CariDegistirmeTest, RefusalsKeepTheWindowOpen)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    basketview::SepetCariDegistirme d(*v.conn, u, true);
    EXPECT_FALSE(d.degistir(QString()));
    // The current customer's code in lower case draws the same message as an empty code.
    EXPECT_FALSE(d.degistir(QStringLiteral("c001")));
    EXPECT_FALSE(d.degistir(QStringLiteral("C999")));
    host->answer({false});
    // Refusing the confirmation leaves the line with C001.
    EXPECT_FALSE(d.degistir(QStringLiteral("C002")));
    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("Yeni cari Kod girmelisiniz."), QStringLiteral("Yeni cari Kod girmelisiniz."),
                                          QStringLiteral("Girilen cari kodu bulunamadı."),
                                          QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")}));
    EXPECT_EQ(v.sepetSayisi(QStringLiteral("C001")), 1);
}

TEST_F(CariDegistirmeTest, TickedLinesMoveAndMergeWithTheNewBasket)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    v.sepeteEkle(u, QStringLiteral("B200"), 1);
    // C300 is not ticked, so it stays with C001.
    v.sepeteEkle(u, QStringLiteral("C300"), 7, false);
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C002")), QStringLiteral("A100"), 3);
    basketview::SepetCariDegistirme d(*v.conn, u, true);
    host->answer({true});
    EXPECT_TRUE(d.degistir(QStringLiteral("C002")));
    EXPECT_EQ(v.sepetSayisi(QStringLiteral("C001")), 1);
    EXPECT_EQ(v.sepetSayisi(QStringLiteral("C002")), 2);
    // The moved A100 line merges with C002's existing one: 2 + 3 = 5.
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT miktar FROM tb_sepet WHERE cari_kodu='C002' AND stok_kodu='A100'")), 5);
    // A moved line keeps the record id P01 of the user who added it.
    EXPECT_EQ(v.deger(QStringLiteral("SELECT kayit_id FROM tb_sepet WHERE cari_kodu='C002' AND stok_kodu='B200'")).toString(),
              QStringLiteral("P01"));
}

TEST_F(CariDegistirmeTest, UserScopeMovesOnlyTheRepresentativesLines)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    // The customer's own line stays behind when only the user's lines are moved.
    v.sepeteEkle(SiparisVeritabani::musteri(), QStringLiteral("B200"), 1);  // the customer's own line
    basketview::SepetCariDegistirme d(*v.conn, u, false);
    host->answer({true});
    EXPECT_TRUE(d.degistir(QStringLiteral("C002")));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C001' AND stok_kodu='B200'")), 1);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C002' AND stok_kodu='A100'")), 1);
}

} // namespace
