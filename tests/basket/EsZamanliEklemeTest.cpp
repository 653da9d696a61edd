#include "SepetFixture.h"
#include "basket/SepetYazici.h"
#include "basket/SiparisEkleMantigi.h"
#include "basket/StokBilgi.h"
#include "db/Connection.h"

#include <gtest/gtest.h>
#include <barrier>
#include <thread>

using namespace basket;
using sepettest::SepetVeritabani;

namespace {

// Two users add the same product for the same customer: one line with both quantities.
TEST(EsZamanliEkleme, TheSlowerInsertJoinsTheLineOfTheFaster)
{
    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    v.urunEkle({.kod = QStringLiteral("P1"), .listeFiat = 10});
    auto ikinci = v.db.open(QStringLiteral("test.t2.v1"));

    // The representative opens the dialog: no line yet.
    TStokBilgi bilgi;
    SepetAyarlari ayarlar;
    ASSERT_TRUE(siparisEkleOnKontrol(*v.conn, bilgi, SepetVeritabani::plasiyer(), ayarlar, QStringLiteral("P1"), kGonderimListe));
    SiparisEkleMantigi m(*v.conn, SepetVeritabani::plasiyer(), ayarlar, bilgi);
    ASSERT_FALSE(m.hazirla().guncelleme);

    // Meanwhile the customer adds 3 at terminal 2 on another connection.
    SepetSatiri s;
    s.stokKodu = QStringLiteral("P1");
    s.miktar = 3;
    ASSERT_EQ(sepetSatiriEkle(*ikinci, SepetVeritabani::musteri(2), s), YazmaSonucu::Eklendi);

    // The representative saves 5.
    const auto r = m.kapanisKontrolu({5, 0, 0, QStringLiteral("temsilci"), 1}, true);
    EXPECT_EQ(r.yazma, YazmaSonucu::Birlesti);
    EXPECT_EQ(v.satirSayisi(), 1);
    const auto satir = v.satir(QStringLiteral("C001"), QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(satir.miktar, 8);
    EXPECT_EQ(satir.kayitId, QStringLiteral("P01"));  // the last writer owns the line
    EXPECT_EQ(satir.spNot, QStringLiteral("temsilci"));
}

TEST(EsZamanliEkleme, TwoThreadsAtTheSameMoment)
{
    SepetVeritabani v;
    constexpr int kUrun = 25;
    for (int i = 0; i < kUrun; ++i)
        v.urunEkle({.kod = QStringLiteral("E%1").arg(i), .listeFiat = 10});

    std::barrier hazir(2);
    std::atomic<int> hata{0};
    std::atomic<int> birlesen{0};
    auto kullanici = [&](const SepetKullanicisi& k, double miktar, const QString& ad) {
        try {
            auto c = v.db.open(ad);
            for (int i = 0; i < kUrun; ++i) {
                const QString kod = QStringLiteral("E%1").arg(i);
                TStokBilgi b;
                b.StokKodu = kod;
                const bool var = b.SepetKotrol(*c, k.CariKodu);
                SepetSatiri s;
                s.stokKodu = kod;
                s.miktar = miktar;
                hazir.arrive_and_wait();  // both looked, both now write
                if (var)
                    sepetSatiriGuncelle(*c, k, s, b.KayitNumarasi);
                else if (sepetSatiriEkle(*c, k, s) == YazmaSonucu::Birlesti)
                    ++birlesen;
            }
        } catch (const std::exception&) {
            ++hata;
            hazir.arrive_and_drop();
        }
    };
    std::thread a(kullanici, SepetVeritabani::plasiyer(), 5.0, QStringLiteral("test.t1.v1"));
    std::thread b(kullanici, SepetVeritabani::musteri(2), 3.0, QStringLiteral("test.t2.v1"));
    a.join();
    b.join();
    ASSERT_EQ(hata.load(), 0);
    // Both looked before either wrote, so every product had one insert refused and merged.
    EXPECT_EQ(birlesen.load(), kUrun);
    EXPECT_EQ(v.satirSayisi(), kUrun);
    for (int i = 0; i < kUrun; ++i)
        EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("E%1").arg(i)).miktar, 8) << i;
}

} // namespace
