/*
 * Checks the rules that turn per-user column flags and catalogue settings into visibility by
 * control name, plus the settings-window rows and the build profile lookup. Each test fills a
 * KolonAyarlari and a KatalogAyarlari by hand and calls gorunurlukHesapla, ayarSatirlari or
 * profilAyarla. It then reads the answers by control name, so no database is involved.
 */
#include "catalogue/KolonBayraklari.h"
#include "catalogue/KolonTanimlari.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Returns settings that have a row and every known flag set to deger, so a test can change one
// flag against a uniform background.
KolonAyarlari hepsi(int deger)
{
    KolonAyarlari k;
    k.satirVar = true;
    for (const QString& b : bayrakAdlari())
        k.setBayrak(b, deger);
    return k;
}

// Settings with only the warehouse count set; depolu(2) lets the first two of the three stock
// columns show.
KatalogAyarlari depolu(int n)
{
    KatalogAyarlari a;
    a.stokDurum = n;
    return a;
}

} // namespace

TEST(KolonBayraklari, FlagValueRules)
{
    struct V {
        int deger;
        bool goster;
        SatirDurumu satir;
        int kaydedilen;
    };
    // Only 0, 1 and 2 are settled values. Anything else, negative or large, shows the column,
    // leaves its checkbox undetermined and is saved back as 2. So 99 is read as shown but would be
    // stored as hidden.
    const V vakalar[] = {
        {0, false, SatirDurumu::Isaretsiz, 0}, {1, true, SatirDurumu::Isaretli, 1},
        {2, false, SatirDurumu::Gizli, 2},     {3, true, SatirDurumu::Belirsiz, 2},
        {-1, true, SatirDurumu::Belirsiz, 2},  {99, true, SatirDurumu::Belirsiz, 2},
    };
    for (const V& v : vakalar) {
        SCOPED_TRACE(v.deger);
        EXPECT_EQ(bayrakGoster(v.deger), v.goster);
        EXPECT_EQ(satirDurumu(v.deger), v.satir);
        EXPECT_EQ(kaydedilecekDeger(satirDurumu(v.deger)), v.kaydedilen);
    }
}

// Keeps the flag table and the result columns in step: a result-grid column has a flag exactly
// when some target names it, and that flag must be a known name, compared without case.
TEST(KolonBayraklari, EveryFlaggedResultColumnHasATargetAndViceVersa)
{
    QSet<QString> hedefler;
    for (const BayrakHedefi& h : bayrakHedefleri())
        if (h.kontrol.startsWith(QLatin1String("grdAramaView")))
            hedefler.insert(h.kontrol);
    for (const KolonTanimi& t : aramaKolonlari()) {
        SCOPED_TRACE(t.ad.toStdString());
        EXPECT_EQ(!t.bayrak.isEmpty(), hedefler.contains(t.ad));
        if (!t.bayrak.isEmpty())
            EXPECT_TRUE(bayrakAdlari().contains(t.bayrak, Qt::CaseInsensitive));
    }
}

TEST(KolonBayraklari, WarehouseCountLimitsSecondAndThirdColumns)
{
    struct V {
        int depo;
        int bayrak;
        bool d0, d1, d2;
    };
    // With stokDurum n, only the first n stock and balance columns can show. A flag of 0 or 2
    // hides all three, and an unknown value such as 7 counts as shown, so {2, 7} gives the first
    // two.
    const V vakalar[] = {
        {1, 1, true, false, false}, {2, 1, true, true, false}, {3, 1, true, true, true},
        {3, 0, false, false, false}, {3, 2, false, false, false}, {2, 7, true, true, false},
    };
    for (const V& v : vakalar) {
        SCOPED_TRACE(testing::Message() << v.depo << " " << v.bayrak);
        KolonAyarlari k;
        k.setBayrak(QStringLiteral("kl_stok_durumu"), v.bayrak);
        k.setBayrak(QStringLiteral("kl_bakiye"), v.bayrak);
        const auto g = gorunurlukHesapla(k, depolu(v.depo));
        for (const char* grid : {"grdAramaViewStokDurumu", "grdv_Spt_stokdurum"}) {
            EXPECT_EQ(g.value(QString::fromLatin1(grid)), v.d0);
            EXPECT_EQ(g.value(QString::fromLatin1(grid) + u'1'), v.d1);
            EXPECT_EQ(g.value(QString::fromLatin1(grid) + u'2'), v.d2);
        }
        EXPECT_EQ(g.value(QStringLiteral("grdAramaViewBakiye")), v.d0);
        EXPECT_EQ(g.value(QStringLiteral("Grdv_Spt_Bakiye")), v.d0);
        EXPECT_EQ(g.value(QStringLiteral("grdv_sb_StokBakiye")), v.d0);
        EXPECT_EQ(g.value(QStringLiteral("grdAramaViewBakiye1")), v.d1);
        EXPECT_EQ(g.value(QStringLiteral("Grdv_Spt_Bakiye2")), v.d2);
    }
}

TEST(KolonBayraklari, BalanceFlagTwoHidesEveryBalanceColumn)
{
    // Everything shown, then balance set to 2. All seven balance columns across the three grids
    // hide, while the third warehouse's stock-state column stays, so the two flags act
    // independently.
    KolonAyarlari k = hepsi(1);
    k.setBayrak(QStringLiteral("kl_bakiye"), 2);
    const auto g = gorunurlukHesapla(k, depolu(3));
    for (const char* ad : {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2", "Grdv_Spt_Bakiye",
                           "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2", "grdv_sb_StokBakiye"})
        EXPECT_FALSE(g.value(QString::fromLatin1(ad))) << ad;
    EXPECT_TRUE(g.value(QStringLiteral("grdAramaViewStokDurumu2")));
}

TEST(KolonBayraklari, DiscountFlagsDriveInformationPanelStrips)
{
    struct V {
        std::array<int, 7> isk;
        bool genel, satir;
    };
    // Read case by case: any shown flag among the first three discounts keeps the general strips,
    // and 3 counts as shown. The fourth alone keeps the line strips. The seventh drives only
    // lblSatir4 and the sixth only the campaign discount column.
    const V vakalar[] = {
        {{1, 1, 1, 1, 1, 1, 1}, true, true},
        {{0, 0, 0, 1, 0, 0, 0}, false, true},
        {{0, 2, 0, 0, 0, 0, 1}, false, false},  // the fourth line field does not keep its strips
        {{0, 0, 3, 0, 0, 0, 0}, true, false},
    };
    for (const V& v : vakalar) {
        KolonAyarlari k;
        for (int i = 0; i < 7; ++i)
            k.setBayrak(QStringLiteral("kl_isk%1").arg(i + 1), v.isk[i]);
        const auto g = gorunurlukHesapla(k, depolu(1));
        EXPECT_EQ(g.value(QStringLiteral("pnlGenel1")), v.genel);
        EXPECT_EQ(g.value(QStringLiteral("pnlGenel2")), v.genel);
        EXPECT_EQ(g.value(QStringLiteral("pnlSatir1")), v.satir);
        EXPECT_EQ(g.value(QStringLiteral("pnlSatir2")), v.satir);
        EXPECT_EQ(g.value(QStringLiteral("lblSatir4")), bayrakGoster(v.isk[6]));
        EXPECT_EQ(g.value(QStringLiteral("grdv_spt_KmpIsk")), bayrakGoster(v.isk[5]));
    }
}

TEST(KolonBayraklari, PointsFollowSettingsNotFlags)
{
    // Points columns follow puanUygulamasi and puanDeger even with every flag 0.
    KatalogAyarlari a;
    a.puanUygulamasi = true;
    a.puanDeger = false;
    const auto g = gorunurlukHesapla(hepsi(0), a);
    EXPECT_TRUE(g.value(QStringLiteral("grdAramaViewPuan")));
    EXPECT_TRUE(g.value(QStringLiteral("tabPuan")));
    EXPECT_FALSE(g.value(QStringLiteral("grdAramaViewPuanDeger")));
}

TEST(KolonBayraklari, SettingsWindowRowsInOrderWithDiscountCaptions)
{
    KatalogAyarlari a;
    for (int i = 0; i < 7; ++i)
        a.iskKolon[i] = QStringLiteral("İSK%1").arg(i + 1);
    // Thirty-one rows. The discount rows take their captions from iskKolon, at positions 19 to 25
    // for İSK1 to İSK7. Each row has its own flag, and none is for supplier state.
    const auto l = ayarSatirlari(a);
    ASSERT_EQ(l.size(), 31);
    EXPECT_EQ(l.first().ad, QStringLiteral("st_resim"));
    EXPECT_EQ(l[8].baslik, QStringLiteral("Tamamlayıcı "));
    EXPECT_EQ(l[19].ad, QStringLiteral("st_isk1"));
    EXPECT_EQ(l[19].baslik, QStringLiteral("İSK1"));
    EXPECT_EQ(l[25].baslik, QStringLiteral("İSK7"));
    EXPECT_EQ(l.last().ad, QStringLiteral("st_rafkodu"));
    QSet<QString> bayraklar;
    for (const auto& s : l)
        bayraklar.insert(s.bayrak.toLower());
    EXPECT_EQ(bayraklar.size(), 31);
    EXPECT_FALSE(bayraklar.contains(QStringLiteral("kl_tedarikcidurum")));
}

TEST(ProfilAyarla, BuildKeyBlockAndUnknownKey)
{
    // musteri keeps the default session; only the plasiyer copy is marked as a representative, and
    // under the same key that alone adds the stock-movement control.
    OturumBilgisi musteri;
    OturumBilgisi plasiyer;
    plasiyer.plasiyermi = QStringLiteral("E");
    const ProfilAyari p = profilAyarla(QStringLiteral("Tervana"), musteri);
    EXPECT_TRUE(p.eslesti);
    EXPECT_TRUE(p.goster.contains(QStringLiteral("btnGorunum")));
    EXPECT_TRUE(p.gizle.contains(QStringLiteral("cmbDurum")));
    EXPECT_EQ(p.basliklar.value(QStringLiteral("lblAltUrun2")), QStringLiteral("Önceki Alımlar"));
    EXPECT_EQ(p.yerlesim.value(QStringLiteral("btnBul")).genislik, 92);
    EXPECT_FALSE(p.goster.contains(QStringLiteral("mmStokHareket")));
    // The build's own key maps no criterion to a parameter.
    EXPECT_FALSE(p.ldYedekAltGrup1 || p.ldYedekAltGrup2 || p.grupKoduAltGrup2 || p.orjinalGrupKodlari);
    EXPECT_TRUE(profilAyarla(QStringLiteral("Tervana"), plasiyer).goster.contains(QStringLiteral("mmStokHareket")));
    // Compared exactly and with case.
    EXPECT_FALSE(profilAyarla(QStringLiteral("tervana"), musteri).eslesti);
    EXPECT_FALSE(profilAyarla(QString(), musteri).eslesti);
}
