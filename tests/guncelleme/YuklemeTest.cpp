/*
 * Tests fetching a signed release from a local FTP server and installing it under a per-user
 * update root, and tests the launcher that picks between an installed update and the packaged
 * program. Ortam ties a server, a signing key and a temporary root together. Its kur publishes
 * files under a version signed with that key; bildirimAl then reads the release notice, and only
 * when that succeeds does a Yukleyici install it. Results are read through gecerliSurum,
 * gecerliKlasor and the folder list under surumler. The cases are a first install, rollback
 * retention, refused releases that must leave the installed version untouched, and the launcher's
 * fallbacks.
 */
#include "FtpSunucusu.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app::guncelleme;
using namespace guncellemetest;

namespace {

// Each Ortam owns its own server, key and temporary root, so cases run in a loop do not see one
// another's files.
struct Ortam {
    FtpSunucusu ftp;
    Anahtar a;
    QTemporaryDir yerel;
    QString kok() const { return yerel.path() + QStringLiteral("/guncelleme"); }
    // The name given to the server marks the file whose transfer is cut. The Kes case passes
    // buyuk.bin and expects Kesildi.
    explicit Ortam(const QString& kesilecek = {}) : ftp(kesilecek) {}

    Sonuc kur(const QString& surum, const QMap<QString, QByteArray>& dosyalar, QString* ayrinti = nullptr)
    {
        yayinla(ftp.klasor(), surum, dosyalar, a);
        return alVeKur(ayrinti);
    }
    // Returns early when bildirimAl gives anything but Tamam, leaving whatever it wrote in
    // ayrinti. Otherwise ayrinti is replaced with the installer's detail.
    Sonuc alVeKur(QString* ayrinti = nullptr)
    {
        Bildirim b;
        const Sonuc s = bildirimAl(ftp.kanal(a.acik), &b, ayrinti);
        if (s != Sonuc::Tamam)
            return s;
        Yukleyici y(ftp.kanal(a.acik), kok());
        const Sonuc r = y.yukle(b);
        if (ayrinti)
            *ayrinti = y.ayrinti();
        return r;
    }
    // Hidden folders are listed too, so a leftover hidden folder under surumler breaks the exact
    // list comparisons. Names come sorted.
    QStringList klasorler() const
    {
        return QDir(kok() + QStringLiteral("/surumler")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

// Two files, one in a subfolder, used as the content of the older releases.
const QMap<QString, QByteArray> kEski{{QStringLiteral("tervana-b2b"), "#!/bin/sh\necho eski\n"},
                                      {QStringLiteral("veri/notlar.txt"), "birinci"}};

} // namespace

TEST(Yukleme, ImzaliSurumKullaniciKlasorunePaketeDokunmadanKurulur)
{
    Ortam o;
    ASSERT_TRUE(o.ftp.calisiyor());
    // The size is 3 MiB plus 17 bytes, 3145745 bytes, so it is not a multiple of the 4096-byte
    // blocks. The first byte of each block holds its block index, and block 300 wraps to 44 as a
    // char. A reordered or repeated block therefore changes the contents.
    QByteArray buyuk(3 * 1024 * 1024 + 17, 'x');
    for (int i = 0; i < buyuk.size(); i += 4096)
        buyuk[i] = char(i / 4096);
    QString ayrinti;
    // On failure the installer's detail is printed with the assertion.
    ASSERT_EQ(o.kur(QStringLiteral("5.0.0.1"), {{QStringLiteral("tervana-b2b"), "#!/bin/sh\necho 5\n"},
                                                {QStringLiteral("b2b-ayar"), buyuk}},
                    &ayrinti),
              Sonuc::Tamam)
        << ayrinti.toStdString();
    EXPECT_EQ(gecerliSurum(o.kok()), QStringLiteral("5.0.0.1"));
    const QString d = gecerliKlasor(o.kok());
    ASSERT_EQ(d, o.kok() + QStringLiteral("/surumler/5.0.0.1"));
    EXPECT_EQ(oku(d + QStringLiteral("/b2b-ayar")), buyuk);
    // Only the program file gets the execute bit; the data file must not.
    EXPECT_TRUE(QFileInfo(d + QStringLiteral("/tervana-b2b")).isExecutable());
    EXPECT_FALSE(QFileInfo(d + QStringLiteral("/b2b-ayar")).isExecutable());
    // The version folder carries a SURUM file holding the version and a newline.
    EXPECT_EQ(oku(d + QStringLiteral("/SURUM")), QByteArray("5.0.0.1\n"));
    // No temporary or hidden folder is left beside the installed one.
    EXPECT_EQ(o.klasorler(), QStringList{QStringLiteral("5.0.0.1")});
}

TEST(Yukleme, BirOncekiSurumGeriDonusIcinKalirDahaEskisiSilinir)
{
    Ortam o;
    ASSERT_TRUE(o.ftp.calisiyor());
    ASSERT_EQ(o.kur(QStringLiteral("1.0.0.0"), kEski), Sonuc::Tamam);
    ASSERT_EQ(o.kur(QStringLiteral("2.0.0.0"), kEski), Sonuc::Tamam);
    // After two installs both folders stay, and onceki names the version installed before the
    // current one.
    EXPECT_EQ(o.klasorler(), (QStringList{QStringLiteral("1.0.0.0"), QStringLiteral("2.0.0.0")}));
    EXPECT_EQ(oku(o.kok() + QStringLiteral("/onceki")), QByteArray("1.0.0.0\n"));
    // A lower version the distributor signed is installed like any other.
    ASSERT_EQ(o.kur(QStringLiteral("0.9.0.0"), kEski), Sonuc::Tamam);
    EXPECT_EQ(gecerliSurum(o.kok()), QStringLiteral("0.9.0.0"));
    EXPECT_EQ(o.klasorler(), (QStringList{QStringLiteral("0.9.0.0"), QStringLiteral("2.0.0.0")}));
    // The version in use installed again replaces itself and keeps the rollback.
    ASSERT_EQ(o.kur(QStringLiteral("0.9.0.0"), {{QStringLiteral("tervana-b2b"), "yeniden"}}), Sonuc::Tamam);
    EXPECT_EQ(oku(gecerliKlasor(o.kok()) + QStringLiteral("/tervana-b2b")), QByteArray("yeniden"));
    EXPECT_EQ(o.klasorler(), (QStringList{QStringLiteral("0.9.0.0"), QStringLiteral("2.0.0.0")}));
}

TEST(Yukleme, ReddedilenGuncellemeKuruluSurumeDokunmaz)
{
    enum Bozma { Degistir, Kes, BaskaAnahtar, Imzasiz, KontrolYok, Sessiz, Kapali };
    const struct {
        const char* ad;
        Bozma bozma;
        Sonuc beklenen;
    } durumlar[] = {
        {"dosya imzadan sonra değişmiş", Degistir, Sonuc::Reddedildi},
        {"aktarım yarıda kesildi", Kes, Sonuc::Kesildi},
        {"başka anahtarla imzalı", BaskaAnahtar, Sonuc::Reddedildi},
        {"imzasız kontrol dosyası", Imzasiz, Sonuc::Reddedildi},
        {"kontrol dosyası yok", KontrolYok, Sonuc::KontrolYok},
        {"sunucu cevap vermiyor", Sessiz, Sonuc::Baglanti},
        {"sunucu yok", Kapali, Sonuc::Baglanti},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Ortam o(d.bozma == Kes ? QStringLiteral("buyuk.bin") : QString());
        ASSERT_TRUE(o.ftp.calisiyor());
        ASSERT_EQ(o.kur(QStringLiteral("1.0.0.0"), kEski), Sonuc::Tamam);
        // Kept so the program can be compared after the refused update.
        const QByteArray eskiProgram = oku(gecerliKlasor(o.kok()) + QStringLiteral("/tervana-b2b"));

        // buyuk.bin is the file the Kes server cuts, and the file the Degistir case overwrites.
        const QMap<QString, QByteArray> yeni{{QStringLiteral("tervana-b2b"), "#!/bin/sh\necho yeni\n"},
                                             {QStringLiteral("buyuk.bin"), QByteArray(600000, 'y')}};
        const QString ftpd = o.ftp.klasor() + QStringLiteral("/Tervana");
        yayinla(o.ftp.klasor(), QStringLiteral("2.0.0.0"), yeni, o.a);
        Kanal k = o.ftp.kanal(o.a.acik);
        // Created before the switch, so it stays listening until the fetch below is done.
        SessizSunucu sessiz;
        switch (d.bozma) {
        case Degistir:
            // Same length, different bytes, written after signing.
            yaz(ftpd + QStringLiteral("/buyuk.bin"), QByteArray(600000, 'z'));
            break;
        case BaskaAnahtar:
            // Re-signed with a fresh key, while k still trusts o.a's public key.
            yayinla(o.ftp.klasor(), QStringLiteral("2.0.0.0"), yeni, Anahtar());
            break;
        case Imzasiz: {
            QByteArray m = oku(ftpd + QStringLiteral("/MOupdate.inf"));
            // Cutting at the last "imza " drops the signature part from the control file.
            m.truncate(m.lastIndexOf("imza "));
            yaz(ftpd + QStringLiteral("/MOupdate.inf"), m);
            break;
        }
        case KontrolYok:
            QFile::remove(ftpd + QStringLiteral("/MOupdate.inf"));
            break;
        case Sessiz:
            k.port = sessiz.port();
            k.zamanAsimiSn = 1;
            break;
        case Kapali: {
            // Listens only long enough to get a free port; nothing listens on it during the fetch.
            QTcpServer bos;
            bos.listen(QHostAddress::LocalHost);
            k.port = bos.serverPort();  // closed again when this block ends
            break;
        }
        case Kes:
            break;
        }

        // Same flow as alVeKur, but with the spoiled channel k.
        Bildirim b;
        Sonuc s = bildirimAl(k, &b);
        if (s == Sonuc::Tamam) {
            Yukleyici y(k, o.kok());
            s = y.yukle(b);
        }
        EXPECT_EQ(s, d.beklenen);
        EXPECT_EQ(gecerliSurum(o.kok()), QStringLiteral("1.0.0.0"));
        EXPECT_EQ(o.klasorler(), QStringList{QStringLiteral("1.0.0.0")});
        EXPECT_EQ(oku(gecerliKlasor(o.kok()) + QStringLiteral("/tervana-b2b")), eskiProgram);
    }
}

TEST(Yukleme, BaslaticiCalisanGuncellemeyiBozukOlanaPaketiTercihEder)
{
    const QString baslatici = QStringLiteral(B2B_BIN_DIR "/tervana-b2b-baslatici");
    ASSERT_TRUE(QFileInfo(baslatici).isExecutable());
    // The launcher runs as a child process with XDG_DATA_HOME pointed at a temporary folder, so
    // its update root is under that folder. The offscreen platform means no display is needed.
    QTemporaryDir xdg;
    const QString kok = xdg.path() + QStringLiteral("/tervana-b2b/guncelleme");
    auto calistir = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), xdg.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(baslatici, {QStringLiteral("--version")});
        EXPECT_TRUE(p.waitForFinished(60000));
        // Only standard output counts, trimmed of its trailing newline.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    const QString paket = QStringLiteral("tervana-b2b ") + QStringLiteral(B2B_VERSION);
    EXPECT_EQ(calistir(), paket);  // nothing installed

    // An update folder whose program runs.
    const QString d = kok + QStringLiteral("/surumler/7.0.0.0");
    QDir().mkpath(d);
    yaz(d + QStringLiteral("/tervana-b2b"), "#!/bin/sh\necho \"tervana-b2b 7.0.0.0 $*\"\n");
    // Owner read, write and execute; without the execute bit the script could not run.
    QFile::setPermissions(d + QStringLiteral("/tervana-b2b"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both the TAMAM file and gecerli naming the folder are in place. Removing TAMAM below sends
    // the launcher back to the package.
    yaz(d + QStringLiteral("/TAMAM"), "7.0.0.0\n");
    yaz(kok + QStringLiteral("/gecerli"), "7.0.0.0\n");
    const QString yeni = calistir();
    // The launcher passes --istasyon with its own bin folder before the caller's arguments, and
    // the script echoes them all.
    EXPECT_TRUE(yeni.startsWith(QStringLiteral("tervana-b2b 7.0.0.0 --istasyon " B2B_BIN_DIR " --version")))
        << yeni.toStdString();

    // Broken in each way: the packaged program runs.
    QFile::remove(d + QStringLiteral("/TAMAM"));
    EXPECT_EQ(calistir(), paket);
    yaz(d + QStringLiteral("/TAMAM"), "7.0.0.0\n");
    // A program that exits 3 without output also leads to the packaged line.
    yaz(d + QStringLiteral("/tervana-b2b"), "#!/bin/sh\nexit 3\n");
    EXPECT_EQ(calistir(), paket);
    // The packaged line is still expected with gecerli pointing three levels up, while the failing
    // script from the step before is still in place.
    yaz(kok + QStringLiteral("/gecerli"), "../../..\n");
    EXPECT_EQ(calistir(), paket);
}
