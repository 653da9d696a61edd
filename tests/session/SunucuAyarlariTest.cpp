// The settings row of tb_ayarlar and what is computed from it.
#include "OturumFixture.h"

#include "common/Utils.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "session/SunucuAyarlari.h"

#include <gtest/gtest.h>

using namespace testoturum;

TEST(AyarlarYukle, SatirAyarlaraKopyalanir)
{
    OturumFixture fx;
    fx.exec(QStringLiteral("UPDATE tb_ayarlar SET FATURA_KILIT=1, FATURA_MESAJ='Fatura kilidi', ISSEPETSORGU=1, "
                           "SIPARIS_LIMITTUTAR=1250.5, VADE_GECMISGUN=30, MUHASEBEONAY='E', SERIOTOGELSIN='e', "
                           "KATALOG_GORUNUM=1, RENK2=255, ALTBANNER='E', USTBANNER='H', IADE_AKTIF=1, ISKATALOG=1, "
                           "KATALOG_NAME='Katalog', VTSUNUCU_ADRES='erp.ornek', YASLANDIRMACIKSIN='E'"));
    auto c = fx.ac();
    session::TProperties p;
    session::AnaEkranAyarlari a;
    session::AyarlarYukle(*c, p, a);
    EXPECT_TRUE(a.satirVar);
    EXPECT_EQ(p.Company, QStringLiteral("Tervana Test"));
    EXPECT_EQ(p.Versiyon, common::DosyaVersiyonu());
    EXPECT_TRUE(p.FaturaKilit);
    EXPECT_EQ(p.FaturaMesaj, QStringLiteral("Fatura kilidi"));
    EXPECT_TRUE(p.IsSepetSorgu);
    EXPECT_DOUBLE_EQ(p.SiparisLimitTutar, 1250.5);
    EXPECT_EQ(p.Vade_GecmisGun, 30);
    EXPECT_EQ(p.IskKolon1, QStringLiteral("İsk.1"));
    EXPECT_EQ(p.StokDurumCaption, QStringLiteral("Merkez"));
    EXPECT_EQ(p.vtHostName, QStringLiteral("erp.ornek"));
    EXPECT_EQ(p.vtPassword, QStringLiteral("erp-sifre"));  // stored in radix-64 form
    // E/H flags: only an upper-case "E" is on.
    EXPECT_TRUE(p.MuhasebeOnay);
    EXPECT_FALSE(p.SeriOtomatik);
    EXPECT_TRUE(p.Yaslandirma);
    // BANNER_TEKRAR 5 becomes 100 for all three banners.
    EXPECT_EQ(p.BannerLeftTekrar, 100);
    EXPECT_EQ(p.BannerRightTekrar, 100);
    EXPECT_EQ(p.FootherTekrar, 100);
    EXPECT_EQ(p.BannerSure, 12);
    // The picture view swaps the catalogue procedure.
    EXPECT_EQ(p.AramaProseduru, QStringLiteral("ap_ListeNew"));
    EXPECT_EQ(a.KATALOG_NAME.value_or(QString()), QStringLiteral("Katalog"));
    EXPECT_TRUE(a.ISKATALOG.value_or(false));
    EXPECT_TRUE(a.IADE_AKTIF.value_or(false));
    EXPECT_EQ(a.PRG_BILGI.value_or(QString()), QStringLiteral("Destek: 0212 000 00 00"));
    ASSERT_TRUE(a.RENK[1].has_value());
    EXPECT_EQ(a.RENK[1]->value_or(-1), 255);
    ASSERT_TRUE(a.RENK[0].has_value());
    EXPECT_FALSE(a.RENK[0]->has_value());  // NULL: the platform's default colour
    EXPECT_FALSE(a.POS_IMAGE.has_value());
    EXPECT_TRUE(a.ALTBANNER.value_or(false));
    EXPECT_FALSE(a.USTBANNER.value_or(true));
    EXPECT_TRUE(a.MUSTERIISIM.value_or(false));
}

// MUSTERIISIM holds a lower-case 'e' here; value_or(true) makes an unset field fail the check as
// well, so only a field read as false passes.
TEST(AyarlarYukle, KucukHarfEBayrakKapalidir)
{
    OturumFixture fx;
    fx.exec(QStringLiteral("UPDATE tb_ayarlar SET MUSTERIISIM='e'"));
    auto c = fx.ac();
    session::TProperties p;
    session::AnaEkranAyarlari a;
    session::AyarlarYukle(*c, p, a);
    EXPECT_FALSE(a.MUSTERIISIM.value_or(true));
}

// The first load uses the fixture's setting, where the single branch comes from the settings row.
// After IS_COKLUSUBE=1 the list comes from the branches table, with a second entry. The value
// joins branch and depot, and tag carries the depot number.
TEST(AyarlarYukle, SubeSecimiAyarSatirindanVeyaSubelerTablosundan)
{
    OturumFixture fx;
    auto c = fx.ac();
    {
        session::TProperties p;
        session::AnaEkranAyarlari a;
        session::AyarlarYukle(*c, p, a);
        ASSERT_TRUE(a.subeler.has_value());
        ASSERT_EQ(a.subeler->size(), 1);
        EXPECT_EQ(a.subeler->at(0).caption, QStringLiteral("Merkez"));
        EXPECT_EQ(a.subeler->at(0).value, QStringLiteral("110"));  // branch "1" with depot 10
        EXPECT_EQ(a.subeler->at(0).tag, 10);
    }
    // The update runs on the same open connection, so the second load sees it without reopening. A
    // fresh TProperties and AnaEkranAyarlari keep anything from the first load from carrying over.
    c->execute(QStringLiteral("UPDATE tb_ayarlar SET IS_COKLUSUBE=1"));
    session::TProperties p;
    session::AnaEkranAyarlari a;
    session::AyarlarYukle(*c, p, a);
    EXPECT_TRUE(p.IsCokluSube);
    ASSERT_EQ(a.subeler->size(), 2);
    EXPECT_EQ(a.subeler->at(1).value, QStringLiteral("220"));
    EXPECT_EQ(a.subeler->at(1).caption, QStringLiteral("Ankara"));
}

// With no settings row, satirVar stays false and every optional stays unset. TProperties keeps its
// constructor values: the banner repeat stays 0 because the conversion to 100 happens only when a
// row is read.
TEST(AyarlarYukle, SatirYoksaYapiDegerleriKalir)
{
    OturumFixture fx;
    fx.exec(QStringLiteral("DELETE FROM tb_ayarlar"));
    auto c = fx.ac();
    session::TProperties p;
    session::AnaEkranAyarlari a;
    session::AyarlarYukle(*c, p, a);
    EXPECT_FALSE(a.satirVar);
    EXPECT_FALSE(a.subeler.has_value());
    EXPECT_FALSE(a.MUSTERIISIM.has_value());
    EXPECT_TRUE(p.Company.isEmpty());
    EXPECT_EQ(p.BannerLeftTekrar, 0);
    EXPECT_EQ(p.FCompanyBr, QStringLiteral("Tervana"));
    EXPECT_EQ(p.AramaProseduru, QStringLiteral("ap_Liste"));
    EXPECT_EQ(p.EuroID, 2);
}

// ayarlarNullKabulEtsin must come before the update, since the columns would otherwise refuse
// NULL. The load must then read NULL numbers as 0, flags as off and texts as empty, without
// throwing.
TEST(AyarlarYukle, NullBayraklarKapaliMetinlerBos)
{
    OturumFixture fx;
    fx.ayarlarNullKabulEtsin();
    fx.exec(QStringLiteral("UPDATE tb_ayarlar SET DOVIZ_ISVISIBLE=NULL, ISSEPETSORGU=NULL, PRG_BASLIK=NULL, "
                           "BANNER_TEKRAR=NULL, SIPARIS_LIMITTUTAR=NULL, MUHASEBEONAY=NULL, MUSTERIISIM=NULL, "
                           "ALTBANNER=NULL, KATALOG_GORUNUM=NULL, PROGRAMMUSTERI_ISPASSIVE=NULL, "
                           "PROGRAMPLASIYER_ISPASSIVE=NULL"));
    auto c = fx.ac();
    session::TProperties p;
    session::AnaEkranAyarlari a;
    ASSERT_NO_THROW(session::AyarlarYukle(*c, p, a));
    EXPECT_TRUE(a.satirVar);
    EXPECT_FALSE(p.DovizVisible);
    EXPECT_FALSE(p.IsSepetSorgu);
    EXPECT_TRUE(p.Company.isEmpty());
    // A row exists, so even a NULL BANNER_TEKRAR becomes 100, just as 5 does in the first test.
    EXPECT_EQ(p.BannerLeftTekrar, 100);
    EXPECT_DOUBLE_EQ(p.SiparisLimitTutar, 0.0);
    EXPECT_FALSE(p.MuhasebeOnay);
    EXPECT_FALSE(a.MUSTERIISIM.value_or(true));
    EXPECT_FALSE(a.ALTBANNER.value_or(true));
    // A NULL KATALOG_GORUNUM leaves the default procedure; only the picture view (1 in the first
    // test) swaps it.
    EXPECT_EQ(p.AramaProseduru, QStringLiteral("ap_Liste"));
    // NULL passive switches do not stop anyone.
    EXPECT_FALSE(session::ProgramAktifMi(*c, session::Musteri).has_value());
    EXPECT_FALSE(session::ProgramAktifMi(*c, session::Plasiyer).has_value());
}

// Dropping KDVDAHIL makes the load throw a column error naming it. Columns applied before it keep
// their new values, later ones keep their defaults, and the branch list is never built.
TEST(AyarlarYukle, EksikKolondaOncekilerUygulanmisKalir)
{
    OturumFixture fx;
    fx.ayarlarNullKabulEtsin();
    auto c = fx.ac();
    // A server whose row lacks a column in the middle of the list.
    c->execute(QStringLiteral("ALTER TABLE tb_ayarlar DROP COLUMN KDVDAHIL"));
    c->execute(QStringLiteral("UPDATE tb_ayarlar SET ISSEPETSORGU=1, WEBOEM=1"));
    session::TProperties p;
    session::AnaEkranAyarlari a;
    // try/FAIL instead of EXPECT_THROW, so the checks after the block run on the half-loaded
    // objects whichever way the call goes.
    try {
        session::AyarlarYukle(*c, p, a);
        FAIL() << "missing column accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Column);
        EXPECT_TRUE(e.message().contains(QStringLiteral("KDVDAHIL")));
    }
    EXPECT_EQ(p.Company, QStringLiteral("Tervana Test"));  // before the gap
    EXPECT_TRUE(p.IsSepetSorgu);
    EXPECT_FALSE(p.WebOem);  // after it: still the default
    EXPECT_FALSE(a.subeler.has_value());
}

TEST(DovizKuru, DegerVeBicim)
{
    OturumFixture fx;
    auto c = fx.ac();
    EXPECT_DOUBLE_EQ(session::DovizKuruGetir(*c, 2), 35.1234);
    EXPECT_DOUBLE_EQ(session::DovizKuruGetir(*c, 9), 0.0);
    EXPECT_EQ(session::DovizKuruMetni(35.1234), QStringLiteral("35,1234"));
    EXPECT_EQ(session::DovizKuruMetni(32.5), QStringLiteral("32,5000"));
    EXPECT_EQ(session::DovizKuruMetni(0), QStringLiteral(",0000"));
    EXPECT_EQ(session::DovizKuruMetni(0.25), QStringLiteral(",2500"));
}

// A representative user and a fixed "today" make the derived dates checkable. For 2024-05-17 the
// order range runs from 2023-01-01 to 2024-12-31 and the year starts 2024-01-01. The euro text
// matches the rate DovizKuruGetir returns for currency 2.
TEST(EkranHazirla, BasliklarTarihlerDoviz)
{
    OturumFixture fx;
    auto c = fx.ac();
    session::TProperties p;
    session::AnaEkranAyarlari a;
    session::AyarlarYukle(*c, p, a);
    session::TProgramUser u;
    u.Plasiyermi = QStringLiteral("E");
    const session::EkranAyarlari e = session::EkranHazirla(*c, p, u, QDate(2024, 5, 17));
    EXPECT_EQ(e.iskontoBasliklari.size(), 7);
    EXPECT_EQ(e.iskontoBasliklari[0], QStringLiteral("İsk.1"));
    EXPECT_EQ(e.stokDurumBasliklari.size(), 4);
    EXPECT_EQ(e.siparisBaslangic, QDate(2023, 1, 1));
    EXPECT_EQ(e.siparisBitis, QDate(2024, 12, 31));
    EXPECT_EQ(e.yilBaslangic, QDate(2024, 1, 1));
    EXPECT_EQ(e.bugun, QDate(2024, 5, 17));
    EXPECT_TRUE(e.cepKolonuGorunur);
    EXPECT_TRUE(e.dovizGorunur);
    EXPECT_EQ(e.euroMetni, QStringLiteral("35,1234"));
    EXPECT_EQ(e.dolarMetni, QStringLiteral("32,5000"));
    EXPECT_TRUE(e.muadilTekLejant);
    EXPECT_EQ(e.eskiIkonlar.value(QStringLiteral("btnIade")), 25);
}

// Looks a representative card up by code; a code with no card, such as P99, gives an empty
// optional.
TEST(TemsilciBilgisi, KartVarsaGosterilir)
{
    OturumFixture fx;
    auto c = fx.ac();
    const auto t = session::TemsilciBilgisiYukle(*c, QStringLiteral("P01"));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->adi, QStringLiteral("Ayşe Temsilci"));
    EXPECT_EQ(t->cep, QStringLiteral("0532 000 00 01"));
    EXPECT_EQ(t->mail, QStringLiteral("ayse@tervana.example"));
    EXPECT_FALSE(session::TemsilciBilgisiYukle(*c, QStringLiteral("P99")).has_value());
}

// The distributor switches clients off: customers, representatives, never the office.
TEST(ProgramAktifMi, PasifBayraklari)
{
    OturumFixture fx;
    auto c = fx.ac();
    c->execute(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMPASSIVE_MESSAGE='Program bakımda.'"));
    struct Durum {
        int musteri, plasiyer, tip;
        bool pasif;
    };
    // Each case gives the customer switch, the representative switch, the user type and whether a
    // block is expected. Type 0 is stopped only by the customer switch, type 1 only by the
    // representative switch, and types 2 and 3 run even with both switches on.
    for (const Durum& d : {Durum{0, 0, 0, false}, Durum{1, 0, 0, true}, Durum{1, 0, 1, false}, Durum{0, 1, 1, true},
                           Durum{0, 1, 0, false}, Durum{1, 1, 2, false}, Durum{1, 1, 3, false}}) {
        // Tags any failure inside the loop with the case's three numbers.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(d.musteri).arg(d.plasiyer).arg(d.tip).toStdString());
        c->execute(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE=%1, PROGRAMPLASIYER_ISPASSIVE=%2")
                       .arg(d.musteri)
                       .arg(d.plasiyer));
        // Returns the configured message when the client is switched off, and an empty optional
        // otherwise.
        const auto m = session::ProgramAktifMi(*c, d.tip);
        EXPECT_EQ(m.has_value(), d.pasif);
        if (m)
            EXPECT_EQ(*m, QStringLiteral("Program bakımda."));
    }
}

// Adds a customer with representative A05 and one with none. The list names each representative of
// the customers once, in code order: A05 comes before the fixture's P01, and the NULL code is left
// out.
TEST(PlasiyerListesi, MusterilerinTemsilcileriSiraylaBirKez)
{
    OturumFixture fx;
    auto c = fx.ac();
    c->execute(QStringLiteral("INSERT INTO TB_PLSKAYIT(KOD, ACIKLAMA) VALUES ('A05', 'Ali')"));
    c->execute(QStringLiteral("INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES ('C100', 'X', 'A05'), "
                              "('C101', 'Y', NULL)"));
    EXPECT_EQ(session::PlasiyerListesiYukle(*c), (QStringList{QStringLiteral("A05"), QStringLiteral("P01")}));
}
