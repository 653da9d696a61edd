// The login window, the port check, the remote-support link, the wait window, the layout
// store and the single-instance slot.
#include "AnaPencereOrtami.h"

#include "common/Utils.h"
#include "session/GorunumDeposu.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "session/SifreHafizasi.h"
#include "ui/TekOrnek.h"
#include "ui/TfrmPreloader.h"
#include "ui/TfrmTransfer.h"
#include "ui/UzakDestek.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;
using app::TfrmGirisEkrani;

namespace {
// Reads a key from the Giris section of Ayarlar.ini; the tests use it to check what the login
// window wrote there after each login or cancel.
QString ini(const char* key)
{
    return common::IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QString::fromLatin1(key));
}
} // namespace

// A wrong password leaves the dialog open and the session closed. The right password, with the
// remember box checked, logs in and writes the code, the terminal and the flags to the INI file.
// It keeps the password out of that file. The next dialog comes back filled in, and unchecking
// then cancelling forgets the password.
TEST(GirisEkrani, YanlisSifredeAcikKalirDogrudaKaydeder)
{
    AnaPencereOrtami o;
    // The terminal number written here, 3, is the one the dialog shows below and stores under
    // Terminal. With a first argument of 1, chkLocal stays hidden; with 0, as in the Enter test,
    // it shows.
    o.fx.istasyonYaz(1, 3, QStringLiteral("C001"));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    QStringList yuklenen;
    // Replacing musteriYukle lets the test record which customer code a successful login hands on,
    // without loading a customer.
    g.musteriYukle = [&](const QString& k) { yuklenen << k; };
    ASSERT_TRUE(g.kimlikVar());
    g.show();
    EXPECT_EQ(g.lblTerminal->text(), QStringLiteral("Terminal : 3"));
    EXPECT_FALSE(g.chkLocal->isVisible());
    EXPECT_TRUE(g.lblVersiyon->text().startsWith(QStringLiteral("Versiyon: ")));
    EXPECT_EQ(g.size(), QSize(370, 463));

    g.edtKullaniciKodu->setText(QStringLiteral("C001"));
    g.edtKullaniciSifre->setText(QStringLiteral("yanlis"));
    // A wrong password produces exactly one message, and both fields keep what was typed so the
    // user can correct it.
    g.btnEvet->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")});
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.edtKullaniciKodu->text(), QStringLiteral("C001"));
    EXPECT_EQ(g.edtKullaniciSifre->text(), QStringLiteral("yanlis"));
    EXPECT_FALSE(session::oturum().OturumAcik);

    // The box is checked before the successful login, so this login is the one that stores the
    // password and writes PassChk as -1.
    g.chkSifre->setChecked(true);
    g.edtKullaniciSifre->setText(kIlkSifre);
    g.btnEvet->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_TRUE(session::oturum().OturumAcik);
    EXPECT_TRUE(session::oturum().SifreDegistirilmeli);  // logged in with the initial password
    EXPECT_EQ(yuklenen, QStringList{QStringLiteral("C001")});
    EXPECT_EQ(ini("bayi_kodu"), QStringLiteral("C001"));
    EXPECT_EQ(ini("Terminal"), QStringLiteral("3"));
    EXPECT_EQ(ini("PassChk"), QStringLiteral("-1"));
    EXPECT_EQ(ini("local"), QStringLiteral("0"));
    // The INI keeps only the flag; the password is in the safe store.
    EXPECT_TRUE(ini("Pass").isEmpty());
    // The raw file is searched, not just the Pass key, so neither the plain password nor its
    // MetinKodla form may appear anywhere in it.
    QFile f(o.fx.iniYolu());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains(kIlkSifre.toUtf8()));
    EXPECT_FALSE(text.contains(common::MetinKodla(kIlkSifre).toLatin1()));

    // The next start fills code and password; unchecking forgets the password.
    TfrmGirisEkrani g2(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g2.show();
    EXPECT_EQ(g2.edtKullaniciKodu->text(), QStringLiteral("C001"));
    EXPECT_EQ(g2.edtKullaniciSifre->text(), kIlkSifre);
    EXPECT_TRUE(g2.chkSifre->isChecked());
    g2.chkSifre->setChecked(false);
    // Cancelling still saves the unchecked box. PassChk becomes 0 and the safe store for this
    // dialog's account is emptied, which the third dialog confirms by opening with an empty
    // password.
    g2.btnHayir->click();
    EXPECT_EQ(ini("PassChk"), QStringLiteral("0"));
    EXPECT_TRUE(session::SifreHafizasi(g2.sifreHesabi()).oku().isEmpty());
    TfrmGirisEkrani g3(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g3.show();
    EXPECT_TRUE(g3.edtKullaniciSifre->text().isEmpty());
}

// A code with no definition behind it is a setup problem, not a retry. The dialog closes as
// Rejected, no session opens and bayi_kodu is not written.
TEST(GirisEkrani, TanimHatasindaKapanirOturumYok)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("X999"));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g.show();
    g.edtKullaniciKodu->setText(QStringLiteral("X999"));
    g.edtKullaniciSifre->setText(QStringLiteral("x"));
    g.btnEvet->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın")});
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_TRUE(ini("bayi_kodu").isEmpty());
}

// The code is typed in lower case and the workstation is written with c001. Even so, the customer
// loaded and the INI entry both use C001, so what is kept is not the typed form.
TEST(GirisEkrani, KucukHarfleGirilenKodKayitliHaliyleSaklanir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("c001"));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    QStringList yuklenen;
    g.musteriYukle = [&](const QString& k) { yuklenen << k; };
    ASSERT_TRUE(g.kimlikVar());
    g.show();
    g.edtKullaniciKodu->setText(QStringLiteral("c001"));
    g.edtKullaniciSifre->setText(kBayiSifre);
    g.btnEvet->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(yuklenen, QStringList{QStringLiteral("C001")});
    EXPECT_EQ(ini("bayi_kodu"), QStringLiteral("C001"));
}

TEST(GirisEkrani, EnterSonrakiAlanaGecer)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(0, 1, QStringLiteral("PLS1"));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g.show();
    EXPECT_TRUE(g.chkLocal->isVisible());  // a representative workstation
    // The window is activated and the code field focused first, so the key clicks move focus
    // through the dialog as a user's keys would.
    g.activateWindow();
    g.edtKullaniciKodu->setFocus();
    g.edtKullaniciKodu->setText(QStringLiteral("PLS1"));
    QTest::keyClick(g.edtKullaniciKodu, Qt::Key_Return);
    EXPECT_EQ(g.focusWidget(), g.edtKullaniciSifre);
    EXPECT_TRUE(g.isVisible());
    // Keypad Enter in the password field also only moves focus: no message is shown and the dialog
    // stays open, so logging in needs the button.
    QTest::keyClick(g.edtKullaniciSifre, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_NE(g.focusWidget(), g.edtKullaniciSifre);
    EXPECT_TRUE(g.isVisible());  // Enter did not log in
    EXPECT_TRUE(o.host->messages.isEmpty());
}

// An INI file that still holds a MetinKodla-encoded password under Pass is moved on show. The
// field gets the decoded password, the Pass key is cleared and the safe store takes it over.
TEST(GirisEkrani, EskiKurulumunSifresiGuvenliDepoyaTasinir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("C001"));
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("-1"));
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Pass"), common::MetinKodla(kBayiSifre));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g.show();
    EXPECT_EQ(g.edtKullaniciSifre->text(), kBayiSifre);
    EXPECT_TRUE(ini("Pass").isEmpty());
    EXPECT_EQ(session::SifreHafizasi(g.sifreHesabi()).oku(), kBayiSifre);
}

TEST(GirisEkrani, PortKontrolLocalSeceneginiKullanir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(0, 1, QStringLiteral("PLS1"));
    TfrmGirisEkrani g(*o.w->Properties, *o.w->ProgramUser, *o.data);
    g.show();
    int acildi = 0;
    // The port window is replaced by a counter, so the test sees one opening. It also sees that
    // the ticked local option reached Properties by the time the link ran.
    g.portKontrol = [&] { ++acildi; };
    g.chkLocal->setChecked(true);
    g.lnkPortKontrol->click();
    EXPECT_EQ(acildi, 1);
    EXPECT_TRUE(o.w->Properties->LocalConnection());
}

TEST(PortKontrol, IkiPortunDurumu)
{
    QTcpServer sql;
    // Listening on port 0 takes any free port, so the SQL probe is known to succeed without a
    // fixed port.
    ASSERT_TRUE(sql.listen(QHostAddress::LocalHost, 0));
    app::TfrmTransfer t(QStringLiteral("127.0.0.1"), sql.serverPort());
    QList<int> denenen;
    // The wrapper records the order of the probes and still makes a real check, with 500 passed as
    // PortAcikMi's third argument.
    t.portAcikMi = [&](const QString& h, int p) {
        denenen << p;
        return common::PortAcikMi(h, p, 500);
    };
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Port Kontrol"));
    t.show();
    ASSERT_TRUE(bekle([&] { return denenen.size() == 2; }));
    // The fixed port 10255 is probed first, then the SQL port given to the constructor.
    EXPECT_EQ(denenen, (QList<int>{10255, sql.serverPort()}));
    EXPECT_TRUE(t.sqlAcik());
    EXPECT_TRUE(t.imgSQLON->isVisible());
    EXPECT_FALSE(t.imgSQLOFF->isVisible());
    // Whether 10255 answers depends on the machine, so the test only asks that its picture follows
    // vortaAcik and that exactly one of ON and OFF shows.
    EXPECT_EQ(t.imgVortaON->isVisible(), t.vortaAcik());
    EXPECT_NE(t.imgVortaON->isVisible(), t.imgVortaOFF->isVisible());
}

TEST(UzakDestek, AracYoksaAcikMesajVarsaBaslar)
{
    testoturum::OturumFixture fx;
    testsupport::ScopedDialogHost host;
    // The tool path comes from the Arac key of the Yardim section; a path that does not exist
    // gives false and a message naming it.
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Yardim"), QStringLiteral("Arac"),
                   QStringLiteral("/yok/uzak-destek"));
    EXPECT_FALSE(app::UzakDestekBaslat());
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Uzaktan yardım programı bulunamadı: /yok/uzak-destek")});

    const QString betik = fx.istasyon.filePath(QStringLiteral("destek.sh"));
    const QString iz = fx.istasyon.filePath(QStringLiteral("calisti"));
    QFile f(betik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\ntouch '" + iz + "'\n").toUtf8());
    f.close();
    // The owner's execute bit lets the script be started directly through its #! line.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    common::IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Yardim"), QStringLiteral("Arac"), betik);
    // The earlier message is cleared so the successful start is checked for showing none of its
    // own.
    host->clear();
    EXPECT_TRUE(app::UzakDestekBaslat());
    EXPECT_TRUE(host->messages.isEmpty());
    // The tool runs apart from the caller, so the test waits for its marker file instead of
    // expecting it at once.
    EXPECT_TRUE(bekle([&] { return QFile::exists(iz); }));
}

TEST(BeklemePenceresi, IcIceGosterimlerdeEnDistakiBitinceKapanir)
{
    app::TfrmPreloader p;
    EXPECT_EQ(p.size(), QSize(179, 42));
    EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(p.findChild<QLabel*>()->text(), QStringLiteral("Lütfen Bekleyin..."));
    // Showing is counted. Two showings need two hides before the window closes, so an inner task
    // ending does not hide the wait while the outer one runs.
    p.goster();
    p.goster();
    EXPECT_TRUE(p.isVisible());
    p.gizle();
    EXPECT_TRUE(p.isVisible());
    p.gizle();
    EXPECT_FALSE(p.isVisible());
    p.gizle();  // an extra hide is harmless
    EXPECT_FALSE(p.acikMi());
}

TEST(GorunumDeposu, KayitliOgelerGeriYuklenir)
{
    QTemporaryDir d;
    // The temporary folder's name makes the store name unique, so runs do not read each other's
    // saved values.
    const QString ad = QStringLiteral("GorunumTest-") + QFileInfo(d.path()).fileName();
    {
        session::GorunumDeposu g(ad);
        int genislik = 120;
        bool kilit = true;
        g.kayitEkle(QStringLiteral("grdAramaView/STOK_KODU"), [&] { return genislik; }, [](const QVariant&) {});
        g.kayitEkle(QStringLiteral("chkKilit"), [&] { return kilit; }, [](const QVariant&) {});
        g.kaydet();
    }
    session::GorunumDeposu g(ad);
    QVariant okunan;
    // Registering an item in a store that already holds a value calls the setter at once with that
    // value, here 120 written by the first store's kaydet.
    g.kayitEkle(QStringLiteral("grdAramaView/STOK_KODU"), [] { return 0; }, [&](const QVariant& v) { okunan = v; });
    EXPECT_EQ(okunan.toInt(), 120);
    EXPECT_TRUE(g.deger(QStringLiteral("chkKilit")).toBool());
    // Another profile key keeps its own store.
    EXPECT_FALSE(session::GorunumDeposu(ad + QStringLiteral("x")).deger(QStringLiteral("chkKilit")).isValid());
}

TEST(TekOrnek, IkinciBaslangicIlkiOneGetirirCikistaSlotBosalir)
{
    // The process id in the key keeps concurrent test runs from sharing one slot.
    const QString anahtar = QStringLiteral("/opt/test/tervana-b2b|") + QString::number(QCoreApplication::applicationPid());
    auto ilk = std::make_unique<app::TekOrnek>(anahtar);
    QSignalSpy one(ilk.get(), &app::TekOrnek::oneGetir);
    EXPECT_FALSE(ilk->OncekiVarMi());
    {
        app::TekOrnek ikinci(anahtar);
        // A second instance with the same key sees the first. The first then emits oneGetir, which
        // arrives later, so the test waits for it.
        EXPECT_TRUE(ikinci.OncekiVarMi());
    }
    EXPECT_TRUE(bekle([&] { return one.count() == 1; }));
    // Another folder's copy is not blocked.
    app::TekOrnek baska(anahtar + QStringLiteral("-baska"));
    EXPECT_FALSE(baska.OncekiVarMi());
    // Destroying the owner frees the slot, so a later instance with the same key is first again.
    ilk.reset();
    app::TekOrnek yeni(anahtar);
    EXPECT_FALSE(yeni.OncekiVarMi());
}

TEST(TekOrnek, CokenSahibinSlotuDevralinir)
{
    const QString anahtar = QStringLiteral("/opt/test/coken|") + QString::number(QCoreApplication::applicationPid());
    // A process that has ended.
    QProcess p;
    // The short sleep is started and waited for, so its process id belongs to a process that has
    // ended.
    p.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 olu = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    // This block takes the slot's place with the ended process's id in its first word and 1 in its
    // second. It stays alive to the end of the test, so the block is still there when yeni looks
    // at it and takes it over.
    QSharedMemory kalinti(app::TekOrnek::anahtarAdi(anahtar));
    ASSERT_TRUE(kalinti.create(8));
    kalinti.lock();
    auto* blok = static_cast<qint32*>(kalinti.data());
    blok[0] = qint32(olu);
    blok[1] = 1;
    kalinti.unlock();
    app::TekOrnek yeni(anahtar);
    EXPECT_FALSE(yeni.OncekiVarMi());
}
