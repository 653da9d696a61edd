/*
 * Tests the catalogue's presentation rules: the icon, hint text, cell colour and row style that
 * each stock-status code, purchase/basket code, campaign, equivalent flag and balance value maps
 * to. Most tests are table-driven, feeding each rule function directly and comparing its result
 * with a fixed expected value, down to spacing and carriage returns. Callbacks passed in for
 * pending or basket texts count their calls, so a test can prove exactly when a hint asks the
 * server and when it must not. One test gathers every icon the tables can yield and checks that
 * ikonDosyasi resolves each one to an existing file.
 */
#include "catalogue/KatalogBaglami.h"
#include "catalogue/SunumKurallari.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// One row of the stock-status table: a code, its expected icon index (-1 means no icon), and the
// hint expected for each session and column.
struct DurumVakasi {
    const char* kod;
    int ikon;
    const char* musteriAna;     // main column, customer session
    const char* plasiyerAna;    // main column, representative ("*" = pending text)
    const char* yan;            // second/third columns
};

// The last three rows give an empty, a lowercase and an unlisted code; each gets no icon and empty
// hints everywhere, so matching is case-sensitive and limited to the listed codes ("1var" fails
// where "1VAR" succeeds).
const DurumVakasi kDurumlar[] = {
    {"1VAR", 11, "Stok Var", "Stok Var", "Stok Var"},
    {"5YOK", 12, "Stok Yok", "Stok Yok", "Stok Yok"},
    {"2KRT", 13, "Stok Kritik Miktarda", "Stok Kritik Miktarda", "Stok Kritik Miktarda"},
    {"3YOL", 25, "Stok Tedarik Sürecinde", "*", "Stok Tedarik Sürecinde"},
    {"4SU", 15, "Sipariş Üzerine Getirtilir.", "Sipariş Üzerine Getirtilir.", "Sipariş Üzerine Getirtilir."},
    {"3ARA", 19, "Arayınız..", "Arayınız..", "Arayınız.."},
    {"3MAL", 27, "Mal Kabul Aşamasında.", "Mal Kabul Aşamasında.", "Mal Kabul Aşamasında."},
    {"3TOP", 29, "Fabrikada var.", "Fabrikada var.", ""},
    {"", -1, "", "", ""},
    {"1var", -1, "", "", ""},
    {"6XYZ", -1, "", "", ""},
};

} // namespace

TEST(StokDurumKurallari, IconsAndHintsByCodeAndSession)
{
    for (const DurumVakasi& v : kDurumlar) {
        SCOPED_TRACE(v.kod);
        // Every rule function takes a QString, so the UTF-8 literals are converted once per case.
        const QString kod = QString::fromUtf8(v.kod);
        EXPECT_EQ(stokDurumIkonu(kod).indeks, v.ikon);
        // sorgu counts how often the pending-text callback runs; the callback returns a fixed text
        // so the "*" rows can be compared exactly.
        int sorgu = 0;
        auto bekleyen = [&sorgu] {
            ++sorgu;
            return QStringLiteral("Siparis Tarihi:01.02.2026 5 Adet\r");
        };
        EXPECT_EQ(stokDurumAnaIpucu(kod, false, QStringLiteral("Arayınız.."), bekleyen), QString::fromUtf8(v.musteriAna));
        EXPECT_EQ(sorgu, 0) << "a customer's hint never asks the server";
        const QString plasiyer = stokDurumAnaIpucu(kod, true, QStringLiteral("Arayınız.."), bekleyen);
        // Only 3YOL is marked "*": for it a representative's main hint is the callback's text,
        // fetched exactly once, while every other code must leave the callback untouched.
        if (QString::fromUtf8(v.plasiyerAna) == u"*") {
            EXPECT_EQ(plasiyer, QStringLiteral("Siparis Tarihi:01.02.2026 5 Adet\r"));
            EXPECT_EQ(sorgu, 1);
        } else {
            EXPECT_EQ(plasiyer, QString::fromUtf8(v.plasiyerAna));
            EXPECT_EQ(sorgu, 0);
        }
        // The side hint takes no session and no callback; note 3TOP, whose side hint is empty
        // although its main hint is "Fabrikada var.".
        EXPECT_EQ(stokDurumYanIpucu(kod, QStringLiteral("Arayınız..")), QString::fromUtf8(v.yan));
    }
}

TEST(StokDurumKurallari, ProfileLegendCaptionIsTheCallHint)
{
    // The call-hint argument is returned unchanged for 3ARA, so a caption chosen by the profile
    // replaces the default in both columns; an empty callback suffices because a customer's hint
    // never calls it.
    EXPECT_EQ(stokDurumAnaIpucu(QStringLiteral("3ARA"), false, QStringLiteral("Bizi arayın"), {}),
              QStringLiteral("Bizi arayın"));
    EXPECT_EQ(stokDurumYanIpucu(QStringLiteral("3ARA"), QStringLiteral("Bizi arayın")), QStringLiteral("Bizi arayın"));
}

TEST(StokDurumKurallari, OrderBalanceGridRepresentativeAlwaysGetsPendingText)
{
    int sorgu = 0;
    auto bekleyen = [&sorgu] {
        ++sorgu;
        return QStringLiteral("\r");
    };
    // In the order balance grid a representative gets the pending text even for 1VAR, which in the
    // stock grid would read "Stok Var".
    EXPECT_EQ(siparisBakiyeDurumIpucu(QStringLiteral("1VAR"), true, QStringLiteral("Arayınız.."), bekleyen),
              QStringLiteral("\r"));
    EXPECT_EQ(sorgu, 1);
    // For a customer, 3TOP yields a null string here and 1VAR its normal stock hint; sorgu staying
    // at 1 shows neither customer call queried.
    EXPECT_EQ(siparisBakiyeDurumIpucu(QStringLiteral("3TOP"), false, QStringLiteral("Arayınız.."), bekleyen), QString());
    EXPECT_EQ(siparisBakiyeDurumIpucu(QStringLiteral("1VAR"), false, QStringLiteral("Arayınız.."), bekleyen),
              QStringLiteral("Stok Var"));
    EXPECT_EQ(sorgu, 1);
}

TEST(StokDurumKurallari, PendingTextJoinsWithCarriageReturnAndBlankIsNotShown)
{
    // Two empty parts still join with "\r", so the blank result is exactly "\r", and
    // ipucuGosterilir must treat that as nothing to show.
    EXPECT_EQ(bekleyenMiktarMetni({}, {}), QStringLiteral("\r"));
    EXPECT_FALSE(ipucuGosterilir(bekleyenMiktarMetni({}, {})));
    // With only the purchase part the trailing "\r" remains, yet the hint counts as showable
    // because it has real text.
    const QString yalnizAlim = bekleyenMiktarMetni(QStringLiteral("Siparis Tarihi:01.02.2026 5 Adet"), {});
    EXPECT_TRUE(yalnizAlim.endsWith(QLatin1Char('\r')));
    EXPECT_TRUE(ipucuGosterilir(yalnizAlim));
}

TEST(StokDurumKurallari, CriterionItemsShareTheIconsOfTheGrid)
{
    // The criterion list has nine entries: a first entry whose value is a single space with no
    // description, then entries whose icons must equal the grid icon of the matching code, e.g. S1
    // with 1VAR and entry 6 with 3ARA.
    const auto& l = durumSecenekleri();
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0].deger, QStringLiteral(" "));
    EXPECT_TRUE(l[0].aciklama.isEmpty());
    EXPECT_EQ(l[1].deger, QStringLiteral("S1"));
    EXPECT_EQ(l[1].ikon, stokDurumIkonu(QStringLiteral("1VAR")));
    EXPECT_EQ(l[6].aciklama, QStringLiteral("Arayınız"));
    EXPECT_EQ(l[6].ikon, stokDurumIkonu(QStringLiteral("3ARA")));
    EXPECT_EQ(l[8].aciklama, QStringLiteral("Fabrikada var"));
}

TEST(AlimSepetKurallari, EveryCodeIconAndHint)
{
    // One purchase/basket case: the code, the expected icon index in the Genis set (-1 for none),
    // the expected hint, and whether the hint must call the basket-count callback.
    struct V {
        const char* kod;
        int ikon;
        const char* ipucu;
        bool sorgular;
    };
    // The callback's "7" is spliced into every hint that mentions other baskets (always with two
    // blanks before "var"), and only those hints call it; codes with digits out of order ("21") or
    // outside the table ("134", "0", empty) get no icon.
    const V vakalar[] = {
        {"1", 0, "Bu sene almış", false},
        {"2", 1, "Geçen sene almış", false},
        {"3", 2, "Sepette var", false},
        {"4", 3, "Farklı sepetlerde 7 adet  var", true},
        {"12", 4, "Bu Sene ve geçen sene almış", false},
        {"13", 5, "Bu Sene almış ve sepette var", false},
        {"14", 6, "Bu Sene almış ve farklı sepetlerde 7 adet  var", true},
        {"23", 7, "Geçen Sene almış ve sepette var", false},
        {"24", 8, "Geçen Sene almış ve farklı sepetlerde 7 adet  var", true},
        {"34", 9, "Sepette var ve farklı sepetlerde 7 adet  var", true},
        {"123", 10, "Bu Sene, geçen sene almış ve sepette var", false},
        {"124", 11, "Bu Sene, geçen sene almış ve farklı sepetlerde 7 adet  var", true},
        {"234", 13, "", false},
        {"1234", 14, "Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 7 adet  var", true},
        {"134", -1, "", false},
        {"", -1, "", false},
        {"0", -1, "", false},
        {"21", -1, "", false},
    };
    for (const V& v : vakalar) {
        SCOPED_TRACE(v.kod);
        int sorgu = 0;
        // The hint is computed first and alone, so sorgu reflects only what alimSepetIpucu asked
        // for.
        const QString ipucu = alimSepetIpucu(QString::fromUtf8(v.kod), [&sorgu] {
            ++sorgu;
            return QStringLiteral("7");
        });
        EXPECT_EQ(alimSepetIkonu(QString::fromUtf8(v.kod)).indeks, v.ikon);
        // The icon set is checked only for codes that have an icon, as a missing icon carries no
        // meaningful set.
        if (v.ikon >= 0)
            EXPECT_EQ(alimSepetIkonu(QString::fromUtf8(v.kod)).set, IkonSeti::Genis);
        EXPECT_EQ(ipucu, QString::fromUtf8(v.ipucu));
        EXPECT_EQ(sorgu, v.sorgular ? 1 : 0);
    }
}

TEST(DigerIkonKurallari, CampaignEquivalentsComplementaryNoteFactoryPicture)
{
    // Only campaign kinds 1 and 2 give icons, both from the Kucuk set; 0 and 3 give the default
    // Ikon.
    EXPECT_EQ(kampanyaIkonu(0), Ikon{});
    EXPECT_EQ(kampanyaIkonu(1), (Ikon{IkonSeti::Kucuk, 7}));
    EXPECT_EQ(kampanyaIkonu(2), (Ikon{IkonSeti::Kucuk, 9}));
    EXPECT_EQ(kampanyaIkonu(3), Ikon{});
    EXPECT_EQ(kampanyaIpucu(1), QStringLiteral("Net Fiyat Kampanyası"));
    EXPECT_EQ(kampanyaIpucu(2), QStringLiteral("Yüzde Kampanyası"));
    EXPECT_EQ(kampanyaIpucu(0), QString());

    // One equivalent case: the equivalent value, the varYok flag, the expected badge index, the
    // search-grid hint and the basket hint.
    struct M {
        int deger;
        bool varYok;
        int rozet;
        const char* arama;
        const char* sepet;
    };
    // With varYok false both values share badge 2 and the plain "Muadili var" search hint, while
    // the basket hint ignores the flag and still says whether stock is available.
    const M muadiller[] = {
        {0, true, -1, "", ""},
        {1, true, 0, "Muadili var, stokta mevcut", "Muadili var, stokta mevcut"},
        {2, true, 1, "Muadili var, stokta mevcut değil", "Muadili var, stokta mevcut değil"},
        {1, false, 2, "Muadili var", "Muadili var, stokta mevcut"},
        {2, false, 2, "Muadili var", "Muadili var, stokta mevcut değil"},
        {3, true, -1, "", ""},
    };
    for (const M& m : muadiller) {
        SCOPED_TRACE(testing::Message() << m.deger << " " << m.varYok);
        EXPECT_EQ(muadilRozeti(m.deger, m.varYok).indeks, m.rozet);
        EXPECT_EQ(muadilIpucuArama(m.deger, m.varYok), QString::fromUtf8(m.arama));
        EXPECT_EQ(muadilIpucuSepet(m.deger), QString::fromUtf8(m.sepet));
    }

    // Single-flag icons: 1 (or the text "1") gives a fixed icon and 0, "0" or a null string gives
    // the default Ikon.
    EXPECT_EQ(tamamlayiciIkonu(1), (Ikon{IkonSeti::Kucuk, 23}));
    EXPECT_EQ(tamamlayiciIkonu(0), Ikon{});
    EXPECT_EQ(tamamlayiciIpucu(1), QStringLiteral("Tamamlayıcısı var"));
    EXPECT_EQ(tamamlayiciIpucu(0), QString());
    EXPECT_EQ(stokNotIkonu(1), (Ikon{IkonSeti::Buyuk, 48}));
    EXPECT_EQ(stokNotIkonu(0), Ikon{});
    EXPECT_EQ(fabrikaIkonu(QStringLiteral("1")), (Ikon{IkonSeti::Kucuk, 3}));
    EXPECT_EQ(fabrikaIkonu(QStringLiteral("0")), Ikon{});
    EXPECT_EQ(resimIsaretIkonu(QStringLiteral("1")), (Ikon{IkonSeti::Buyuk, 18}));
    EXPECT_EQ(resimIsaretIkonu(QStringLiteral("0")), Ikon{});
    EXPECT_EQ(resimIsaretIkonu(QString()), Ikon{});
    EXPECT_EQ(kampanyaAciklamaIkonu(1), (Ikon{IkonSeti::Buyuk, 38}));
}

TEST(DigerIkonKurallari, EveryIconOfTheTablesHasAPicture)
{
    // Gathers every icon any table can return, including all fourteen purchase codes that have
    // one, so a missing picture file is caught for each.
    QList<Ikon> hepsi;
    for (const auto& s : stokDurumKodlari())
        hepsi << stokDurumIkonu(s.kod);
    for (const char* k : {"1", "2", "3", "4", "12", "13", "14", "23", "24", "34", "123", "124", "234", "1234"})
        hepsi << alimSepetIkonu(QString::fromLatin1(k));
    hepsi << kampanyaIkonu(1) << kampanyaIkonu(2) << muadilRozeti(1, true) << muadilRozeti(2, true)
          << muadilRozeti(1, false) << tamamlayiciIkonu(1) << stokNotIkonu(1) << fabrikaIkonu(QStringLiteral("1"))
          << resimIsaretIkonu(QStringLiteral("1")) << kampanyaAciklamaIkonu(1);
    for (const Ikon& i : hepsi) {
        SCOPED_TRACE(ikonDosyasi(i).toStdString());
        EXPECT_TRUE(QFile::exists(ikonDosyasi(i)));
    }
}

TEST(FiyatIpuclari, ListPriceHintBuildsDiscountChain)
{
    struct V {
        std::array<double, 7> isk;
        double net, kdv;
        const char* beklenen;
    };
    // Amounts use comma decimals and dot thousands, e.g. 1234.5 becomes "1.234,50 TL"; the chain
    // and the prices are separated by "\r\r". The chain's plus signs follow these fixed strings: a
    // lone 10 leaves a trailing "+", all zeros leave a bare "%", and a negative first rate is
    // dropped.
    const V vakalar[] = {
        {{10, 5, 0, 3, 2, 0, 0}, 80.5, 94.99,
         "İskonto : %10+5+3+2\r\rNet Fiyat : 80,50 TL\rKDV'li Net Fiyat : 94,99 TL"},
        {{10, 0, 0, 0, 0, 0, 0}, 1234.5, 1481.4,
         "İskonto : %10+\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL"},
        {{0, 0, 0, 0, 0, 0, 0}, 0, 0, "İskonto : %\r\rNet Fiyat : 0,00 TL\rKDV'li Net Fiyat : 0,00 TL"},
        {{12.5, 0, 0, 0, 0, 7, 1}, 10, 12, "İskonto : %12,5++7+1\r\rNet Fiyat : 10,00 TL\rKDV'li Net Fiyat : 12,00 TL"},
        {{-5, 0, 0, 4, 0, 0, 0}, 10, 12, "İskonto : %4\r\rNet Fiyat : 10,00 TL\rKDV'li Net Fiyat : 12,00 TL"},
    };
    for (const V& v : vakalar)
        EXPECT_EQ(listeFiyatIpucu(v.isk, v.net, v.kdv), QString::fromUtf8(v.beklenen));
    // Your-price text rounds to two decimals and carries no currency: 1234567.891 becomes
    // "1.234.567,89".
    EXPECT_EQ(sizinFiyatIpucu(1234567.891), QStringLiteral("1.234.567,89"));
}

TEST(RenkKurallari, BalanceColoursByColumnValueAndFactoryFlag)
{
    struct V {
        int kolon;
        double bakiye;
        bool fabrika;
        QColor zemin, yazi;
    };
    // Column 0 turns a non-positive balance blue only when the factory flag is set, red otherwise;
    // in other columns any non-positive balance is red. Red always pairs with white text, green
    // and blue with black.
    const V vakalar[] = {
        {0, 5, false, kBakiyeYesil, Qt::black},
        {0, 5, true, kBakiyeYesil, Qt::black},
        {0, 0, true, kBakiyeMavi, Qt::black},
        {0, -3, true, kBakiyeMavi, Qt::black},
        {0, 0, false, kBakiyeKirmizi, Qt::white},
        {1, 0, true, kBakiyeKirmizi, Qt::white},
        {1, 0.5, false, kBakiyeYesil, Qt::black},
        {2, -1, false, kBakiyeKirmizi, Qt::white},
        {3, 2, false, kBakiyeYesil, Qt::black},
    };
    for (const V& v : vakalar) {
        SCOPED_TRACE(testing::Message() << v.kolon << " " << v.bakiye << " " << v.fabrika);
        const HucreRengi r = bakiyeRengi(v.kolon, v.bakiye, v.fabrika);
        EXPECT_EQ(r.zemin, v.zemin);
        EXPECT_EQ(r.yazi, v.yazi);
    }
    // The platform's blue-green-red numbers of the three colours.
    EXPECT_EQ(renkNumarasi(7995257), kBakiyeYesil);
    EXPECT_EQ(renkNumarasi(15309321), kBakiyeMavi);
    EXPECT_EQ(renkNumarasi(5987327), kBakiyeKirmizi);
    EXPECT_EQ(renkNumarasi(11599871), QColor(255, 255, 176));
}

TEST(RenkKurallari, RowStyleColourCodeWinsOverCampaign)
{
    struct V {
        double kampanya;
        int renk;
        SatirStili stil;
    };
    // Colour codes 1 to 3 win over any campaign value; 4 and -1 fall back to Kampanya when the
    // campaign value is non-zero and to Normal otherwise.
    const V vakalar[] = {
        {0, 0, SatirStili::Normal},   {1, 0, SatirStili::Kampanya}, {2, 0, SatirStili::Kampanya},
        {0, 1, SatirStili::Renk1},    {2, 2, SatirStili::Renk2},    {1, 3, SatirStili::Renk3},
        {1, 4, SatirStili::Kampanya}, {0, -1, SatirStili::Normal},
    };
    for (const V& v : vakalar)
        EXPECT_EQ(satirStili(v.kampanya, v.renk), v.stil) << v.kampanya << " " << v.renk;
}

TEST(RenkKurallari, LockHint)
{
    // The lock message is shown for "E" and for an empty flag, and hidden for "H".
    EXPECT_EQ(kilitIpucu(QStringLiteral("E"), QStringLiteral("Limit aşıldı")), QStringLiteral("Limit aşıldı"));
    EXPECT_EQ(kilitIpucu(QString(), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(kilitIpucu(QStringLiteral("H"), QStringLiteral("x")), QString());
}
