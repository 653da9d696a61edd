/*
 * Tests how the update hook on the main window reads its channel settings, and when it stops a
 * login or a running session for the update wizard. Each test builds an AnaPencereOrtami and
 * attaches GuncellemeBaglantisi with kur before logging in. The wizard hooks are replaced with
 * counters, so calls can be counted without opening a dialog. Periodic checks are driven by
 * shrinking TimerVersiyonKontrol to a few milliseconds and waiting. Login checks use a local FTP
 * server that publishes a signed version, and the dialog host records every message shown so the
 * exact sequence can be compared.
 */
#include "AnaPencereOrtami.h"
#include "FtpSunucusu.h"

#include "common/Utils.h"
#include "session/Properties.h"
#include "ui/GuncellemeBaglantisi.h"
#include "ui/TfrmGuncelleme.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace app::guncelleme;
using namespace guncellemetest;
using testoturum::kBayiSifre;

namespace {
// Logs in as station C001, checks that startup reached the opened-session step, and clears the
// host's messages so the caller sees only what follows. A failed ASSERT here ends only this
// helper, so the calling test keeps running.
void oturumAc(AnaPencereOrtami& o)
{
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    ASSERT_EQ(o.w->baslangicIzi.last(), QStringLiteral("27 OturumAcik"));
    o.host->clear();
}
} // namespace

// With no ini keys the defaults apply; once the Guncelleme section is written, a second
// GuncellemeAyarla picks up every value. User name and password go into the file through
// DegerSifrele and come back decrypted, and the last check proves the plain password never reaches
// the file.
TEST(GuncellemeTetikleyici, KanalAyarlardanOkunurSifrelerAcikYazilmaz)
{
    AnaPencereOrtami o;
    app::GuncellemeBaglantisi& g = app::GuncellemeBaglantisi::kur(*o.w);
    g.GuncellemeAyarla();
    EXPECT_EQ(g.kanal.sunucu, QStringLiteral("guncelleme.tervana.com.tr"));
    EXPECT_EQ(g.kanal.port, 21);
    EXPECT_EQ(g.kanal.klasor, QStringLiteral("Tervana"));
    EXPECT_EQ(g.kanal.kullanici, QStringLiteral("tervana-guncelle"));
    EXPECT_FALSE(g.kanal.sifre.isEmpty());
    // The public key is held as base64 and must decode to 32 bytes.
    EXPECT_EQ(QByteArray::fromBase64(g.kanal.acikAnahtar.toLatin1()).size(), 32);

    const QString ini = o.fx.iniYolu();
    common::IniYaz(ini, QStringLiteral("Guncelleme"), QStringLiteral("Sunucu"), QStringLiteral("ftp.ornek.local"));
    common::IniYaz(ini, QStringLiteral("Guncelleme"), QStringLiteral("Port"), QStringLiteral("2121"));
    common::IniYaz(ini, QStringLiteral("Guncelleme"), QStringLiteral("Klasor"), QStringLiteral("Sube2"));
    common::IniYaz(ini, QStringLiteral("Guncelleme"), QStringLiteral("Kullanici"),
                   o.w->Properties->DegerSifrele(QStringLiteral("kul")));
    common::IniYaz(ini, QStringLiteral("Guncelleme"), QStringLiteral("Sifre"),
                   o.w->Properties->DegerSifrele(QStringLiteral("Gizli.Sifre9")));
    g.GuncellemeAyarla();
    EXPECT_EQ(g.kanal.sunucu, QStringLiteral("ftp.ornek.local"));
    EXPECT_EQ(g.kanal.port, 2121);
    EXPECT_EQ(g.kanal.klasor, QStringLiteral("Sube2"));
    EXPECT_EQ(g.kanal.kullanici, QStringLiteral("kul"));
    EXPECT_EQ(g.kanal.sifre, QStringLiteral("Gizli.Sifre9"));
    EXPECT_FALSE(oku(ini).contains("Gizli.Sifre9"));
}

// Each row changes the stored version so it no longer matches the running one: newer, older,
// empty, or the settings row gone. Every case must reach the wizard exactly once.
TEST(GuncellemeTetikleyici, OnDakikalikDenetimFarktaSihirbazaGiderKapanmazsaBirDahaBakmaz)
{
    const struct {
        const char* ad;
        const char* sql;
    } durumlar[] = {
        {"sunucuda yeni sürüm", "UPDATE tb_ayarlar SET VERSIYON='9.9.9.9'"},
        {"daha eski sürüm", "UPDATE tb_ayarlar SET VERSIYON='0.0.0.1'"},
        {"boş sürüm", "UPDATE tb_ayarlar SET VERSIYON=''"},
        {"ayar satırı yok", "DELETE FROM tb_ayarlar"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        AnaPencereOrtami o;
        app::GuncellemeBaglantisi::kur(*o.w);
        int sihirbaz = 0;
        o.w->guncellemeSihirbazi = [&](app::TfrmListeMain&) {
            ++sihirbaz;
            return false;
        };
        oturumAc(o);
        ASSERT_TRUE(o.w->TimerVersiyonKontrol.isActive());
        // 600000 ms is the ten-minute period started at login.
        EXPECT_EQ(o.w->TimerVersiyonKontrol.interval(), 600000);
        o.fx.exec(QString::fromUtf8(d.sql));
        o.host->answer({false});  // "No" to the exit question
        // Shrinking the interval to 5 ms and restarting makes the check fire almost at once
        // instead of after ten minutes.
        o.w->TimerVersiyonKontrol.setInterval(5);
        o.w->TimerVersiyonKontrol.start();
        // Waits until the wizard hook has been called; the case stops here if that never happens.
        ASSERT_TRUE(bekle([&] { return sihirbaz > 0; }));
        // Both messages are shown, the notice first and then the exit question. The queued No
        // keeps the window open.
        EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."),
                                                QStringLiteral("Programdan çıkılacak eminmisiniz?.")}));
        EXPECT_TRUE(o.w->isVisible());
        // After the wizard returns false the timer is stopped. The 60 ms wait below, about a dozen
        // 5 ms periods, must bring no second wizard call and no new message.
        EXPECT_FALSE(o.w->TimerVersiyonKontrol.isActive());
        QTest::qWait(60);
        EXPECT_EQ(sihirbaz, 1);
        EXPECT_EQ(o.host->texts().size(), 2);
    }
}

// With the version untouched, about sixteen 5 ms ticks in 80 ms must call no wizard, show nothing
// and leave the timer running.
TEST(GuncellemeTetikleyici, OnDakikalikDenetimAyniSurumdeSessizceDevamEder)
{
    AnaPencereOrtami o;
    app::GuncellemeBaglantisi::kur(*o.w);
    int sihirbaz = 0;
    o.w->guncellemeSihirbazi = [&](app::TfrmListeMain&) { return ++sihirbaz, false; };
    oturumAc(o);
    o.w->TimerVersiyonKontrol.setInterval(5);
    o.w->TimerVersiyonKontrol.start();
    QTest::qWait(80);
    EXPECT_EQ(sihirbaz, 0);
    EXPECT_TRUE(o.host->texts().isEmpty());
    EXPECT_TRUE(o.w->TimerVersiyonKontrol.isActive());
}

TEST(GuncellemeTetikleyici, GiristeSunucudaYeniSurumVarsaSihirbazAcilirOturumAcilmaz)
{
    FtpSunucusu ftp;
    ASSERT_TRUE(ftp.calisiyor());
    Anahtar a;
    yayinla(ftp.klasor(), QStringLiteral("9.0.0.0"), {{QStringLiteral("tervana-b2b"), "yeni"}}, a);

    AnaPencereOrtami o;
    app::GuncellemeBaglantisi& g = app::GuncellemeBaglantisi::kur(*o.w);
    g.kanal = ftp.kanal(a.acik);
    QString baslik, mesaj;
    // When the wizard form opens, its title is kept. Once its check finishes, the shown message is
    // read and the exit button is clicked, so login can return.
    g.sihirbazAcildi = [&](app::TfrmGuncelleme& f) {
        baslik = f.windowTitle();
        QObject::connect(&f, &app::TfrmGuncelleme::kontrolBitti, &f, [&] {
            mesaj = f.lblMesaj->text();
            f.btnCikis->click();
        });
    };
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    EXPECT_EQ(baslik, QStringLiteral("Program Güncelleme"));
    EXPECT_EQ(mesaj, QStringLiteral("Yeni sürüm mevcut."));
    // Login stops at the wizard: the session stays closed, and the settings-loading step never
    // appears in the startup trace.
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.w->baslangicIzi.contains(QStringLiteral("5 AyarlarYukle")));
}

TEST(GuncellemeTetikleyici, GiristeSunucuYoksaYaDaImzaYanlissaGirisSurer)
{
    // In both cases the channel trusts key a, while the files are signed with a fresh key. Without
    // a server, the port goes to a silent one with a one-second timeout; with the server, the
    // signature fails. Either way login must finish without the wizard.
    for (bool sunucuVar : {false, true}) {
        SCOPED_TRACE(sunucuVar ? "imza yanlış" : "sunucu yok");
        FtpSunucusu ftp;
        ASSERT_TRUE(ftp.calisiyor());
        Anahtar a;
        yayinla(ftp.klasor(), QStringLiteral("9.0.0.0"), {{QStringLiteral("tervana-b2b"), "yeni"}}, Anahtar());
        AnaPencereOrtami o;
        app::GuncellemeBaglantisi& g = app::GuncellemeBaglantisi::kur(*o.w);
        g.kanal = ftp.kanal(a.acik);
        // Declared outside the if, so the silent server keeps listening through the whole login.
        SessizSunucu sessiz;
        if (!sunucuVar) {
            g.kanal.port = sessiz.port();
            g.kanal.zamanAsimiSn = 1;
        }
        int sihirbaz = 0;
        o.w->guncellemeSihirbazi = [&](app::TfrmListeMain&) { return ++sihirbaz, false; };
        oturumAc(o);
        EXPECT_EQ(sihirbaz, 0);
        EXPECT_TRUE(session::oturum().OturumAcik);
    }
}
