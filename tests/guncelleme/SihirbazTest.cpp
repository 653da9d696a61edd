/*
 * Exercises the update wizard end to end against the local FTP server. The release tool creates
 * keys and a signed release. The form checks on show, downloads on the button and launches the new
 * version on restart through a replaceable programBaslat. Failure cases each break the published
 * release in one way and check the shown message, that the installed version stays and that no
 * extra version folder remains. Further tests cover an equal version, cancelling a long download
 * and a license that must be accepted first.
 */
#include "FtpSunucusu.h"
#include "TestSupport.h"

#include "common/Utils.h"
#include "ui/TfrmGuncelleme.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app::guncelleme;
using namespace guncellemetest;
using app::TfrmGuncelleme;

namespace {

// Messages may hold carriage returns, and the label is expected to show them as line breaks, so
// expectations compare against this form.
QString ekranda(const QString& s)
{
    QString t = s;
    return t.replace(u'\r', u'\n');
}

// The user's data folder moved to a temporary one for the test's lifetime.
struct KullaniciKlasoru {
    QTemporaryDir d;
    // Saved before the constructor changes it. An unset old value and an empty one are both
    // restored as unset.
    QByteArray eski = qgetenv("XDG_DATA_HOME");
    KullaniciKlasoru()
    {
        qputenv("XDG_DATA_HOME", d.path().toUtf8());
        // Removed for the test's lifetime and not restored by the destructor.
        qunsetenv("B2B_BASLATICI");
    }
    ~KullaniciKlasoru()
    {
        if (eski.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", eski);
    }
};

// Runs a child with the offscreen platform so no display is needed, optionally with its own
// XDG_DATA_HOME. It waits up to 120 s and returns trimmed stdout; the exit code goes to rc if
// given.
QString calistir(const QString& program, const QStringList& args, const QString& xdg, int* rc = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!xdg.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), xdg);
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    if (rc)
        *rc = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A one-file release whose program is a shell script printing a fixed line.
const QMap<QString, QByteArray> kEski{{QStringLiteral("tervana-b2b"), "#!/bin/sh\necho eski\n"}};

} // namespace

TEST(GuncellemeSihirbazi, ImzaliYeniSurumuKurarVeYenidenBaslayanProgramYeniSurumuBildirir)
{
    KullaniciKlasoru xdg;
    testsupport::ScopedDialogHost host;
    FtpSunucusu ftp;
    ASSERT_TRUE(ftp.calisiyor());
    const QString bin = QStringLiteral(B2B_BIN_DIR);

    // The release tool: a key pair, then a signed folder from the build's program.
    QTemporaryDir anahtarKlasoru;
    const QString pem = anahtarKlasoru.path() + QStringLiteral("/ozel.pem");
    int rc = -1;
    // Key generation prints the public key on stdout, and that key becomes the channel's key
    // below.
    const QString acik = calistir(bin + QStringLiteral("/b2b-surum"), {QStringLiteral("--anahtar-uret"), pem}, {}, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(oku(pem).contains("PRIVATE KEY"));
    // The private key file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(pem).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    calistir(bin + QStringLiteral("/b2b-surum"),
             {QStringLiteral("--anahtar"), pem, QStringLiteral("--kaynak"), bin, QStringLiteral("--hedef"),
              ftp.klasor() + QStringLiteral("/Tervana"), QStringLiteral("--surum"), QStringLiteral("9.8.7.6"),
              QStringLiteral("--dosya"), QStringLiteral("tervana-b2b"), QStringLiteral("--not"),
              QStringLiteral("Yeni raporlar")},
             {}, &rc);
    ASSERT_EQ(rc, 0);

    TfrmGuncelleme frm(ftp.kanal(acik), varsayilanKok());
    QString baslatilan;
    QStringList baslatmaArgumanlari;
    // Captures the launch instead of starting a process; returning true reports success.
    frm.programBaslat = [&](const QString& p, const QStringList& a) {
        baslatilan = p;
        baslatmaArgumanlari = a;
        return true;
    };
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Program Güncelleme"));
    EXPECT_EQ(frm.lblMesaj->text(), ekranda(metin::Hosgeldin));
    QSignalSpy kontrol(&frm, &TfrmGuncelleme::kontrolBitti);
    frm.show();  // checking starts at once
    ASSERT_TRUE(kontrol.wait(30000));
    EXPECT_EQ(frm.lblMesaj->text(), QStringLiteral("Yeni sürüm mevcut."));
    EXPECT_EQ(frm.lblGecerliSurum->text(), QStringLiteral("Geçerli sürüm: ") + common::DosyaVersiyonu());
    EXPECT_EQ(frm.lblYeniSurum->text(), QStringLiteral("Yeni sürüm: 9.8.7.6"));
    EXPECT_TRUE(frm.grpNelerYeni->isVisible());
    EXPECT_EQ(frm.grpNelerYeni->title(), QStringLiteral("Neler Yeni"));
    EXPECT_EQ(frm.memNelerYeni->toPlainText(), QStringLiteral("Yeni raporlar"));
    ASSERT_EQ(frm.lstDosyalar->count(), 1);
    EXPECT_TRUE(frm.lstDosyalar->item(0)->text().startsWith(QStringLiteral("tervana-b2b")));
    EXPECT_TRUE(frm.btnGuncellemeleriAl->isVisible() && frm.btnGuncellemeleriAl->isEnabled());
    EXPECT_FALSE(frm.btnYenidenBaslat->isEnabled());
    EXPECT_TRUE(host->texts().isEmpty()) << host->texts().join(u'|').toStdString();

    QList<int> toplam;
    // Records every total-progress value so movement during the download can be checked.
    QObject::connect(frm.pbToplam, &QProgressBar::valueChanged, [&](int v) { toplam << v; });
    QSignalSpy yukleme(&frm, &TfrmGuncelleme::yuklemeBitti);
    frm.btnGuncellemeleriAl->click();
    EXPECT_TRUE(frm.btnVazgec->isEnabled());
    ASSERT_TRUE(yukleme.wait(120000));
    EXPECT_EQ(frm.lblMesaj->text(), QStringLiteral("Güncelleme tamamlandı ...\nGüncelleştirilmiş uygulamayı yeniden\n"
                                                   "başlatmak için Yeniden Başlat'a basın"));
    EXPECT_EQ(frm.pbDosya->value(), 100);
    EXPECT_EQ(frm.pbToplam->value(), 100);
    // The window kept running while the file came in.
    EXPECT_TRUE(std::any_of(toplam.cbegin(), toplam.cend(), [](int v) { return v > 0 && v < 100; }));
    // Progress values never go down.
    EXPECT_TRUE(std::is_sorted(toplam.cbegin(), toplam.cend()));
    ASSERT_TRUE(frm.btnYenidenBaslat->isEnabled());
    EXPECT_TRUE(host->texts().isEmpty()) << host->texts().join(u'|').toStdString();

    frm.btnYenidenBaslat->click();
    EXPECT_TRUE(frm.yenidenBaslatildi());
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    // The new version is installed under surumler/<version> in the default root and started from
    // there, with --istasyon pointing at the current program folder.
    EXPECT_EQ(baslatilan, varsayilanKok() + QStringLiteral("/surumler/9.8.7.6/tervana-b2b"));
    const int i = baslatmaArgumanlari.indexOf(QStringLiteral("--istasyon"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(baslatmaArgumanlari.value(i + 1), common::programFolder());

    // The new program and the launcher both report the new version.
    EXPECT_EQ(calistir(baslatilan, {QStringLiteral("--version")}, {}), QStringLiteral("tervana-b2b 9.8.7.6"));
    // The launcher, given the test's data folder, picks the installed version.
    EXPECT_EQ(calistir(bin + QStringLiteral("/tervana-b2b-baslatici"), {QStringLiteral("--version")}, xdg.d.path()),
              QStringLiteral("tervana-b2b 9.8.7.6"));
    // The built program itself is untouched.
    EXPECT_EQ(calistir(bin + QStringLiteral("/tervana-b2b"), {QStringLiteral("--version")}, {}),
              QStringLiteral("tervana-b2b ") + QStringLiteral(B2B_VERSION));
}

TEST(GuncellemeSihirbazi, ReddedilenGuncellemeMetniyleBildirilirEskiProgramYerindeKalir)
{
    // Degistir replaces a file after signing, Kes cuts a file mid-transfer and BaskaAnahtar
    // re-signs with another key. Sessiz points at a silent port, KontrolYok deletes the control
    // file and DosyaYok publishes an empty file list.
    enum Bozma { Degistir, Kes, BaskaAnahtar, Sessiz, KontrolYok, DosyaYok };
    const struct {
        const char* ad;
        Bozma bozma;
        QString metin;
    } durumlar[] = {
        {"dosya değişmiş", Degistir, QStringLiteral("Güncelleme yüklemesi yapılamadı")},
        {"aktarım kesildi", Kes, QStringLiteral("Güncelleme yüklemesi yapılamadı")},
        {"imza yanlış", BaskaAnahtar, QStringLiteral("Güncelleme yüklemesi yapılamadı")},
        {"sunucu cevap vermiyor", Sessiz, QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı")},
        {"kontrol dosyası yok", KontrolYok, QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı..")},
        {"dosya yok", DosyaYok, QStringLiteral("Güncelleştirme için dosya bulunamadı.")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QTemporaryDir yerel;
        const QString kok = yerel.path() + QStringLiteral("/guncelleme");
        // Only for Kes is buyuk.bin cut, to 150000 of its 300000 bytes.
        FtpSunucusu ftp(d.bozma == Kes ? QStringLiteral("buyuk.bin") : QString());
        ASSERT_TRUE(ftp.calisiyor());
        Anahtar a;
        {
            const Bildirim b = yayinla(ftp.klasor(), QStringLiteral("1.0.0.0"), kEski, a);
            ASSERT_EQ(Yukleyici(ftp.kanal(a.acik), kok).yukle(b), Sonuc::Tamam);
        }
        const QString ftpd = ftp.klasor() + QStringLiteral("/Tervana");
        const QMap<QString, QByteArray> yeni{{QStringLiteral("tervana-b2b"), QByteArray(400000, 'n')},
                                             {QStringLiteral("buyuk.bin"), QByteArray(300000, 'b')}};
        yayinla(ftp.klasor(), QStringLiteral("2.0.0.0"), yeni, a);
        Kanal k = ftp.kanal(a.acik);
        // Declared outside the switch so the silent port stays open while the form runs.
        SessizSunucu sessiz;
        switch (d.bozma) {
        case Degistir:
            yaz(ftpd + QStringLiteral("/tervana-b2b"), QByteArray(400000, 'm'));
            break;
        case BaskaAnahtar:
            yayinla(ftp.klasor(), QStringLiteral("2.0.0.0"), yeni, Anahtar());
            break;
        case Sessiz:
            k.port = sessiz.port();
            // A one-second timeout makes the check give up quickly on the silent port.
            k.zamanAsimiSn = 1;
            break;
        case KontrolYok:
            QFile::remove(ftpd + QStringLiteral("/MOupdate.inf"));
            break;
        case DosyaYok:
            yayinla(ftp.klasor(), QStringLiteral("2.0.0.0"), {}, a);
            break;
        case Kes:
            break;
        }

        // A fresh host per case, so the message list holds only this case's text.
        testsupport::ScopedDialogHost host;
        TfrmGuncelleme frm(k, kok);
        bool baslatildi = false;
        frm.programBaslat = [&](const QString&, const QStringList&) { return baslatildi = true; };
        QSignalSpy kontrol(&frm, &TfrmGuncelleme::kontrolBitti);
        QSignalSpy yukleme(&frm, &TfrmGuncelleme::yuklemeBitti);
        frm.show();
        ASSERT_TRUE(kontrol.wait(30000));
        // Cases caught during the check leave the download button disabled; the others fail while
        // downloading.
        if (frm.btnGuncellemeleriAl->isEnabled()) {
            frm.btnGuncellemeleriAl->click();
            ASSERT_TRUE(yukleme.wait(30000));
        }
        EXPECT_EQ(host->texts(), QStringList{d.metin});
        EXPECT_EQ(frm.lblMesaj->text(), d.metin);
        EXPECT_FALSE(frm.btnYenidenBaslat->isEnabled());
        // Clicking the disabled restart button must not launch anything.
        frm.btnYenidenBaslat->click();
        EXPECT_FALSE(baslatildi);
        EXPECT_TRUE(frm.btnBaslat->isEnabled());  // may be tried again
        EXPECT_EQ(gecerliSurum(kok), QStringLiteral("1.0.0.0"));
        EXPECT_EQ(oku(gecerliKlasor(kok) + QStringLiteral("/tervana-b2b")), kEski.value(QStringLiteral("tervana-b2b")));
        // Hidden entries are included, so no half-written or temporary version folder may remain
        // beside 1.0.0.0.
        EXPECT_EQ(QDir(kok + QStringLiteral("/surumler")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("1.0.0.0")});
        frm.btnCikis->click();
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
}

TEST(GuncellemeSihirbazi, AyniSurumdeYeniSurumYokDer)
{
    testsupport::ScopedDialogHost host;
    FtpSunucusu ftp;
    ASSERT_TRUE(ftp.calisiyor());
    Anahtar a;
    // Publishes the running program's own version, so no update is due.
    yayinla(ftp.klasor(), common::DosyaVersiyonu(), kEski, a);
    QTemporaryDir yerel;
    TfrmGuncelleme frm(ftp.kanal(a.acik), yerel.path());
    QSignalSpy kontrol(&frm, &TfrmGuncelleme::kontrolBitti);
    frm.show();
    ASSERT_TRUE(kontrol.wait(30000));
    EXPECT_EQ(frm.lblMesaj->text(), QStringLiteral("Yeni sürüm mevcut değil."));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Yeni sürüm mevcut değil.")});
    EXPECT_FALSE(frm.btnGuncellemeleriAl->isEnabled());
    EXPECT_EQ(frm.lstDosyalar->count(), 0);
}

TEST(GuncellemeSihirbazi, VazgecAktarimiDurdururYarimKlasorKalmaz)
{
    testsupport::ScopedDialogHost host;
    FtpSunucusu ftp;
    ASSERT_TRUE(ftp.calisiyor());
    Anahtar a;
    // 80 MiB keeps the transfer running long enough for the cancel click right after starting it.
    yayinla(ftp.klasor(), QStringLiteral("2.0.0.0"), {{QStringLiteral("tervana-b2b"), QByteArray(80 * 1024 * 1024, 'v')}}, a);
    QTemporaryDir yerel;
    const QString kok = yerel.path() + QStringLiteral("/guncelleme");
    TfrmGuncelleme frm(ftp.kanal(a.acik), kok);
    QSignalSpy kontrol(&frm, &TfrmGuncelleme::kontrolBitti);
    QSignalSpy yukleme(&frm, &TfrmGuncelleme::yuklemeBitti);
    frm.show();
    ASSERT_TRUE(kontrol.wait(30000));
    frm.btnGuncellemeleriAl->click();
    frm.btnVazgec->click();
    ASSERT_TRUE(yukleme.wait(30000));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Güncelleme yüklemesi yapılamadı")});
    // Nothing was ever installed in this root, so there is no current version and surumler holds
    // no entries.
    EXPECT_EQ(gecerliSurum(kok), QString());
    EXPECT_TRUE(QDir(kok + QStringLiteral("/surumler")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(GuncellemeSihirbazi, LisansKabulEdilmedenIndirilmez)
{
    testsupport::ScopedDialogHost host;
    FtpSunucusu ftp;
    ASSERT_TRUE(ftp.calisiyor());
    Anahtar a;
    yayinla(ftp.klasor(), QStringLiteral("4.0.0.0"), kEski, a, QStringLiteral("Bu sürüm yalnız Tervana bayilerine aittir."));
    QTemporaryDir yerel;
    TfrmGuncelleme frm(ftp.kanal(a.acik), yerel.path() + QStringLiteral("/guncelleme"));
    EXPECT_EQ(frm.lblBilesenler->text(), QStringLiteral("Mevcut uygulama bileşenleri"));
    EXPECT_GT(frm.lstBilesenler->count(), 0);  // the running program's own files
    QSignalSpy kontrol(&frm, &TfrmGuncelleme::kontrolBitti);
    frm.show();
    ASSERT_TRUE(kontrol.wait(30000));
    ASSERT_TRUE(frm.grpLisans->isVisible());
    EXPECT_EQ(frm.grpLisans->title(), QStringLiteral("Lisans Anlaşması"));
    EXPECT_EQ(frm.memLisans->toPlainText(), QStringLiteral("Bu sürüm yalnız Tervana bayilerine aittir."));
    EXPECT_EQ(frm.rbKabulEdiyorum->text(), QStringLiteral("Kabul Ediyorum"));
    EXPECT_EQ(frm.rbKabulEtmiyorum->text(), QStringLiteral("Kabul Etmiyorum"));
    // Not accepting is the default, so the download button starts disabled.
    EXPECT_TRUE(frm.rbKabulEtmiyorum->isChecked());
    EXPECT_FALSE(frm.btnGuncellemeleriAl->isEnabled());
    frm.btnGuncellemeleriAlClick();  // also not by a shortcut
    EXPECT_FALSE(frm.calisiyor());
    frm.rbKabulEdiyorum->click();
    EXPECT_TRUE(frm.btnGuncellemeleriAl->isEnabled());
    frm.rbKabulEtmiyorum->click();
    EXPECT_FALSE(frm.btnGuncellemeleriAl->isEnabled());
    frm.rbKabulEdiyorum->click();
    QSignalSpy yukleme(&frm, &TfrmGuncelleme::yuklemeBitti);
    frm.btnGuncellemeleriAl->click();
    ASSERT_TRUE(yukleme.wait(30000));
    // After acceptance the release installs and becomes current.
    EXPECT_EQ(gecerliSurum(yerel.path() + QStringLiteral("/guncelleme")), QStringLiteral("4.0.0.0"));
    EXPECT_TRUE(host->texts().isEmpty());
}
