// Local settings: the settings cipher, Ayarlar.ini and its migration, the connection strings,
// the installation tool, the workstation record and the remembered password.
#include "OturumFixture.h"

#include "common/Utils.h"
#include "session/AyarAraci.h"
#include "session/AyarSifre.h"
#include "session/Istasyon.h"
#include "session/Properties.h"
#include "session/SifreHafizasi.h"
#include "session/YapiSabitleri.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using session::SifreTuru;

namespace {

// A program folder of its own for one test.
struct Klasor {
    QTemporaryDir dir;
    // The program folder is process-wide, so the destructor resets it to empty and later tests do
    // not read this temporary folder.
    Klasor() { common::setProgramFolder(dir.path()); }
    ~Klasor() { common::setProgramFolder({}); }
    QString ini() const { return dir.filePath(QStringLiteral("Ayarlar.ini")); }
    // WriteOnly truncates, so each call replaces the whole ini with the given bytes.
    void yaz(const QByteArray& text)
    {
        QFile f(ini());
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QByteArray oku() const
    {
        QFile f(ini());
        // Returns an empty array if the file cannot be opened.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST(AyarSifre, AnahtarTuretmeSabitVeProgramAnahtarinaBagli)
{
    const QString k = session::AnahtarTuret(session::yapi::programKey());
    // The derived key is exactly 16 uppercase hex digits, and the same input always derives the
    // same key.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(k).hasMatch()) << k.toStdString();
    EXPECT_EQ(k, session::AnahtarTuret(session::yapi::programKey()));
    // A different program key has to give a different derived key.
    EXPECT_NE(k, session::AnahtarTuret(common::MetinKodla(QStringLiteral("baska anahtar"))));
    // The fixed date and key take part.
    EXPECT_NE(k, session::AnahtarTuret(session::yapi::programKey(), "20200101", session::yapi::derivationKey()));
}

TEST(AyarSifre, IkiSifreGidisDonus)
{
    const QString key = session::AnahtarTuret(session::yapi::programKey());
    // Each sample value goes through both cipher types, including non-ASCII text and a
    // one-character value.
    for (SifreTuru tur : {SifreTuru::UcluDes, SifreTuru::Aes128}) {
        for (const QString& v : {QStringLiteral("b2b.tervana.com.tr"), QStringLiteral("1433"), QStringLiteral("Şifre_İçi ğüşöç"),
                                 QStringLiteral("x")}) {
            SCOPED_TRACE(v.toStdString());
            const QString enc = session::AyarSifrele(v, key, tur);
            EXPECT_NE(enc, v);
            // The ciphertext must not contain the plain value, not even as a substring.
            EXPECT_FALSE(enc.contains(v));
            EXPECT_EQ(enc, session::AyarSifrele(v, key, tur));  // deterministic: a stored value can be compared
            bool ok = false;
            // Deciphering with the same key and type returns the original text and sets ok.
            EXPECT_EQ(session::AyarSifreCoz(enc, key, tur, &ok), v);
            EXPECT_TRUE(ok);
        }
    }
    // The two roles use different ciphers: a host value does not decipher as a database value.
    const QString host = session::AyarSifrele(QStringLiteral("10.1.1.1"), key, SifreTuru::Aes128);
    // The same plain text gives different ciphertexts under the two types.
    EXPECT_NE(host, session::AyarSifrele(QStringLiteral("10.1.1.1"), key, SifreTuru::UcluDes));
    // ok starts as true, so the assertion below proves that AyarSifreCoz cleared it on input that
    // is not base64; the result is empty.
    bool ok = true;
    EXPECT_TRUE(session::AyarSifreCoz(QStringLiteral("bu base64 değil!"), key, SifreTuru::UcluDes, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(AyarSifre, YapiDegerleriCozulur)
{
    Klasor k;
    // The ini is absent here, so only the values built into the program are read.
    session::TProperties p;
    EXPECT_FALSE(p.KullaniciAdi().isEmpty());
    EXPECT_FALSE(p.Sifre().isEmpty());
    EXPECT_FALSE(p.Veritabani().isEmpty());
    // Kept only enciphered: the plain values are not what the build stores.
    EXPECT_NE(p.FPassword, p.Sifre());
    EXPECT_NE(p.FUserName, p.KullaniciAdi());
    EXPECT_FALSE(p.Posta().sifre.isEmpty());
    EXPECT_NE(p.FEmailPass, p.Posta().sifre);
}

TEST(TProperties, EskiSunucuAdresiYenisiyleDegistirilir)
{
    Klasor k;
    session::TProperties ilk;
    const QString eski = ilk.HostSifrele(session::yapi::retiredServerAddress());
    const QString yeni = ilk.HostSifrele(session::yapi::serverAddress());
    // The retired address and the port are written enciphered, as the program itself stores them.
    k.yaz(("[Connect]\r\nHost=" + eski + "\r\nPort=" + ilk.HostSifrele(QStringLiteral("1444")) + "\r\n").toUtf8());
    session::TProperties p;
    // Loading the settings rewrites Host in the file itself to the enciphered new address, not
    // only the value in memory.
    EXPECT_EQ(common::IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host")), yeni);
    EXPECT_EQ(p.GetHostName(), session::yapi::serverAddress());
    EXPECT_EQ(p.GetPort(), 1444);

    // Any other address stays as it is.
    const QString baska = ilk.HostSifrele(QStringLiteral("10.0.0.7"));
    // The ini is overwritten with an address that is not the retired one.
    k.yaz(("[Connect]\r\nHost=" + baska + "\r\n").toUtf8());
    session::TProperties q;
    EXPECT_EQ(common::IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host")), baska);
    EXPECT_EQ(q.GetHostName(), QStringLiteral("10.0.0.7"));
}

TEST(TProperties, PortYoksaYapiVarsayilaniLocalIseHostLocal)
{
    Klasor k;
    session::TProperties ilk;
    // The ini has no Port key, so GetPort falls back to the build's default port.
    k.yaz(("[Connect]\r\nHost=" + ilk.HostSifrele(QStringLiteral("dis.sunucu")) + "\r\nHost_Local="
           + ilk.HostSifrele(QStringLiteral("192.168.1.5")) + "\r\n")
              .toUtf8());
    session::TProperties p;
    EXPECT_EQ(p.GetPort(), session::yapi::defaultPort().toInt());
    EXPECT_EQ(p.GetHostName(), QStringLiteral("dis.sunucu"));
    // After SetLocalConnection(true), the host and the service host both come from Host_Local.
    p.SetLocalConnection(true);
    EXPECT_EQ(p.GetHostName(), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(p.GetServisHost(), QStringLiteral("192.168.1.5"));
    const db::ConnectionSettings s = p.SirketBaglantisi(QStringLiteral("C001.t1.v3"));
    EXPECT_EQ(s.engine, db::Engine::SqlServer);
    EXPECT_EQ(s.host, QStringLiteral("192.168.1.5"));
    EXPECT_EQ(s.port, session::yapi::defaultPort().toInt());
    EXPECT_EQ(s.applicationName, QStringLiteral("C001.t1.v3"));
    // The company connection uses the SQL Server engine with a 5-second login timeout and the
    // given application name.
    EXPECT_EQ(s.loginTimeoutSeconds, 5);
}

TEST(TProperties, BaglantiMetinleri)
{
    Klasor k;
    session::TProperties ilk;
    // Host and port use HostSifrele, while user, password and database use DegerSifrele, matching
    // the two cipher roles.
    k.yaz(("[Connect]\r\nHost=" + ilk.HostSifrele(QStringLiteral("sql.ornek")) + "\r\nPort="
           + ilk.HostSifrele(QStringLiteral("1433")) + "\r\nUser=" + ilk.DegerSifrele(QStringLiteral("kullanici"))
           + "\r\nPassword=" + ilk.DegerSifrele(QStringLiteral("gizli")) + "\r\nDatabase="
           + ilk.DegerSifrele(QStringLiteral("SIRKET")) + "\r\n")
              .toUtf8());
    session::TProperties p;
    // The expected string fixes the exact key order; host and port are joined with a comma in Data
    // Source.
    EXPECT_EQ(p.SirketBaglantiMetni(QStringLiteral("C001.t2.v3.1.0.0")),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=kullanici;"
                             "Initial Catalog=SIRKET;Data Source=sql.ornek,1433;Password=gizli;Application Name=C001.t2.v3.1.0.0"));
    // BannerConnection uses the same account, with "banner" as the application name.
    EXPECT_EQ(p.BannerConnection(),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=kullanici;"
                             "Initial Catalog=SIRKET;Data Source=sql.ornek,1433;Password=gizli;Application Name=banner"));
    p.vtUserName = QStringLiteral("netsis");
    p.AktarimSirketi = QStringLiteral("TERVANA2024");
    p.vtHostName = QStringLiteral("erp.ornek");
    p.vtPassword = QStringLiteral("erp1");
    // The ERP string is built from the vt fields and AktarimSirketi; Data Source has no port, and
    // the application name is B2B.
    EXPECT_EQ(p.NetsisBaglantiMetni(),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=netsis;"
                             "Initial Catalog=TERVANA2024;Data Source=erp.ornek;Password=erp1;Application Name=B2B"));
    // The ODBC connection of the same settings names the same account and application.
    const QString odbc = db::odbcConnectionString(p.SirketBaglantisi(QStringLiteral("C001.t2.v3.1.0.0")));
    // contains() is used, so the ODBC key order does not matter.
    for (const char* parca : {"SERVER=sql.ornek", "PORT=1433", "DATABASE=SIRKET", "UID=kullanici", "PWD=gizli",
                              "APP=C001.t2.v3.1.0.0"})
        EXPECT_TRUE(odbc.contains(QLatin1String(parca))) << parca;
}

TEST(TProperties, GomuluVeritabaniKlasoreGoreCozulur)
{
    Klasor k;
    // A relative Embedded path is resolved against the program folder and cleaned, so
    // "../demo/sirket.db" lands beside that folder.
    k.yaz("[Connect]\r\nEmbedded=../demo/sirket.db\r\n");
    session::TProperties p;
    const QString beklenen = QDir::cleanPath(QDir(k.dir.path()).absoluteFilePath(QStringLiteral("../demo/sirket.db")));
    EXPECT_EQ(p.EmbeddedDosyasi(), beklenen);
    // A set Embedded path makes the company connection use the embedded engine.
    const db::ConnectionSettings s = p.SirketBaglantisi(QStringLiteral("a.t1.v1"));
    EXPECT_EQ(s.engine, db::Engine::Embedded);
    EXPECT_EQ(s.filePath, beklenen);
}

TEST(TProperties, OkunamayanAyarDosyasiBirKezSoylenirDegerlerBosKalir)
{
    Klasor k;
    // A folder in the file's place: it exists and cannot be read.
    ASSERT_TRUE(QDir(k.dir.path()).mkdir(QStringLiteral("Ayarlar.ini")));
    // The dialog host records messages instead of showing them, so the test can count them.
    testsupport::ScopedDialogHost host;
    session::TProperties p;
    EXPECT_TRUE(p.GetHostName().isEmpty());
    EXPECT_EQ(p.GetPort(), 0);
    EXPECT_TRUE(p.EmbeddedDosyasi().isEmpty());
    // Several getters ran above, yet exactly one error message was recorded.
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(host->messages[0].title, QStringLiteral("Hata"));
    EXPECT_EQ(host->messages[0].kind, testsupport::RecordingDialogHost::HataKind);
    // The build's account stays usable; only the file's values are missing.
    EXPECT_FALSE(p.KullaniciAdi().isEmpty());
}

TEST(KurulumAraci, YazdiginiProgramOkur)
{
    QTemporaryDir dir;
    QProcess tool;
    // B2B_AYAR_PATH is the tool's path, set at build time; both passwords are read from stdin.
    tool.start(QStringLiteral(B2B_AYAR_PATH),
               {QStringLiteral("--klasor"), dir.path(), QStringLiteral("--host"), QStringLiteral("sunucu.ornek"),
                QStringLiteral("--host-local"), QStringLiteral("10.0.0.2"), QStringLiteral("--port"), QStringLiteral("1533"),
                QStringLiteral("--kullanici"), QStringLiteral("b2b"), QStringLiteral("--veritabani"), QStringLiteral("SIRKET"),
                QStringLiteral("--sifre-stdin"), QStringLiteral("--posta-sifre-stdin"), QStringLiteral("--posta-sunucu"),
                QStringLiteral("smtp.ornek"), QStringLiteral("--posta-tls"), QStringLiteral("ssl")});
    ASSERT_TRUE(tool.waitForStarted());
    // Lines are read in order: the database password first, then the mail password; closing the
    // channel ends the input.
    tool.write("Db-Gizli!1\nPosta-Gizli!2\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(20000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    QFile f(dir.filePath(QStringLiteral("Ayarlar.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // None of the plain values may appear in the written ini.
    for (const char* acik : {"sunucu.ornek", "10.0.0.2", "1533", "Db-Gizli", "Posta-Gizli", "SIRKET"})
        EXPECT_FALSE(text.contains(acik)) << acik;

    // The program folder is pointed at the tool's output so that TProperties reads the file the
    // tool wrote, and it is reset afterwards.
    common::setProgramFolder(dir.path());
    session::TProperties p;
    EXPECT_EQ(p.GetHostName(), QStringLiteral("sunucu.ornek"));
    EXPECT_EQ(p.GetPort(), 1533);
    EXPECT_EQ(p.KullaniciAdi(), QStringLiteral("b2b"));
    EXPECT_EQ(p.Sifre(), QStringLiteral("Db-Gizli!1"));
    EXPECT_EQ(p.Veritabani(), QStringLiteral("SIRKET"));
    p.SetLocalConnection(true);
    EXPECT_EQ(p.GetHostName(), QStringLiteral("10.0.0.2"));
    const auto posta = p.Posta();
    EXPECT_EQ(posta.sunucu, QStringLiteral("smtp.ornek"));
    EXPECT_EQ(posta.tls, QStringLiteral("ssl"));
    EXPECT_EQ(posta.sifre, QStringLiteral("Posta-Gizli!2"));
    common::setProgramFolder({});

    // Its summary lists the deciphered values but never a password.
    QProcess ozet;
    // --ozet only reads the folder and prints a summary to stdout.
    ozet.start(QStringLiteral(B2B_AYAR_PATH), {QStringLiteral("--klasor"), dir.path(), QStringLiteral("--ozet")});
    ASSERT_TRUE(ozet.waitForFinished(20000));
    const QString out = QString::fromUtf8(ozet.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Host: sunucu.ornek")));
    EXPECT_FALSE(out.contains(QStringLiteral("Db-Gizli")));
    EXPECT_FALSE(out.contains(QStringLiteral("Posta-Gizli")));
}

TEST(KurulumAraci, GecersizPortReddedilir)
{
    QTemporaryDir dir;
    QProcess tool;
    // 70000 is above the largest TCP port, 65535.
    tool.start(QStringLiteral(B2B_AYAR_PATH), {QStringLiteral("--klasor"), dir.path(), QStringLiteral("--port"), QStringLiteral("70000")});
    ASSERT_TRUE(tool.waitForFinished(20000));
    // Exit code 2 means the arguments were rejected, and no ini is written at all.
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("Geçersiz port")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Ayarlar.ini"))));
}

TEST(Istasyon, KayitOkunurEksikVeyaBozuksaYok)
{
    QTemporaryDir dir;
    // An empty folder has no record, so there is no value.
    EXPECT_FALSE(session::IstasyonOku(dir.path()).has_value());
    // Written as {0, 4, "PLS1"}, which reads back with plasiyerIstasyonu() true.
    ASSERT_TRUE(session::IstasyonYaz({0, 4, QStringLiteral("PLS1")}, dir.path()));
    const auto k = session::IstasyonOku(dir.path());
    ASSERT_TRUE(k.has_value());
    EXPECT_TRUE(k->plasiyerIstasyonu());
    EXPECT_EQ(k->terminalNo, 4);
    EXPECT_EQ(k->kullaniciKodu, QStringLiteral("PLS1"));
    // Three bad records: GirisModu 2, a non-numeric TerminalNo and a missing KullaniciKodu; each
    // reads as no value.
    for (const QByteArray& bozuk : {QByteArray("[Istasyon]\nGirisModu=2\nTerminalNo=1\nKullaniciKodu=A\n"),
                                    QByteArray("[Istasyon]\nGirisModu=1\nTerminalNo=bir\nKullaniciKodu=A\n"),
                                    QByteArray("[Istasyon]\nGirisModu=1\nTerminalNo=1\n")}) {
        QFile f(dir.filePath(QStringLiteral("Istasyon.ini")));
        // Truncate makes each bad record replace the previous one entirely.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bozuk);
        f.close();
        EXPECT_FALSE(session::IstasyonOku(dir.path()).has_value()) << bozuk.toStdString();
    }
}

TEST(SifreHafizasi, AnahtarlikYoksaSifreliDosyaAsla)
{
    QTemporaryDir dir;
    // The file folder and the keyring switch are static settings, so they are reset at the end for
    // later tests.
    session::SifreHafizasi::setDosyaKlasoru(dir.path());
    for (bool anahtarlik : {false, true}) {
        SCOPED_TRACE(anahtarlik);
        session::SifreHafizasi::setAnahtarlikKullan(anahtarlik);
        session::SifreHafizasi h(QStringLiteral("/istasyon|C001"));
        // kaydet reports where the password went; with or without the keyring it must never be
        // Yok.
        const auto yer = h.kaydet(QStringLiteral("Gizli-Şifre-123"));
        ASSERT_NE(yer, session::SifreHafizasi::Yer::Yok);
        // When the password went to a file, neither the plain text nor its MetinKodla form may
        // appear in it, and group and others may not read it.
        if (yer == session::SifreHafizasi::Yer::Dosya) {
            QFile f(h.dosyaYolu());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray data = f.readAll();
            EXPECT_FALSE(data.contains("Gizli"));
            EXPECT_FALSE(data.contains(common::MetinKodla(QStringLiteral("Gizli-Şifre-123")).toLatin1()));
            EXPECT_EQ(int(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)), 0);
        }
        EXPECT_EQ(h.oku(), QStringLiteral("Gizli-Şifre-123"));
        // Another account does not see it.
        EXPECT_TRUE(session::SifreHafizasi(QStringLiteral("/istasyon|C002")).oku().isEmpty());
        // After sil, reading the same key returns an empty string.
        h.sil();
        EXPECT_TRUE(h.oku().isEmpty());
    }
    session::SifreHafizasi::setAnahtarlikKullan(false);
    session::SifreHafizasi::setDosyaKlasoru({});
}
