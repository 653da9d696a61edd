/*
 * Builds the settings object from build constants and the program-folder INI, and derives the
 * company and ERP connection settings from them. The constructor's order matters: the program key
 * comes first, because every cipher below uses the key derived from it. The retired-host migration
 * and the client alias follow, then the database account. Every getter reads the INI again through
 * iniOku, so file edits take effect on the next call. A missing file gives the default, and an
 * unreadable one gives empty text and is reported once per object.
 */
#include "Properties.h"

#include "AyarSifre.h"
#include "YapiSabitleri.h"
#include "common/DialogHost.h"
#include "common/IniFile.h"
#include "common/Utils.h"

#include <QDir>
#include <QFileInfo>

namespace session {

namespace {
const QString kConnect = QStringLiteral("Connect");
const QString kYapi = QStringLiteral("Yapi");
const QString kMail = QStringLiteral("Mail");
const QString kIni = QString::fromLatin1(TProperties::IniDosyasi);
} // namespace

TProperties::TProperties()
{
    // The program key may be replaced by the installation; the build value is the default.
    FProgramKey = iniOku(kYapi, QStringLiteral("ProgramKey"), yapi::programKey());
    // A key entry that is present but empty, or an unreadable INI (for which iniOku returns
    // empty), falls back to the build key.
    if (FProgramKey.isEmpty())
        FProgramKey = yapi::programKey();
    // Must be set before HostSifrele is used below, because both ciphers read m_anahtar.
    m_anahtar = AnahtarTuret(FProgramKey);

    // (1) Old installations still name the retired server: point them at the current one.
    const QString host = iniOku(kConnect, QStringLiteral("Host"));
    // The stored host is enciphered, so the retired address is enciphered with the same key and
    // the two are compared as text. This matches only when ciphering the same text with the same
    // key gives the same output.
    if (!host.isEmpty() && host == HostSifrele(yapi::retiredServerAddress()))
        common::IniYaz(kIni, kConnect, QStringLiteral("Host"), HostSifrele(yapi::serverAddress()));

    // (2) The SQL Server client alias (TCP/IP library) for the build's server; no rights, no alias.
    const QString alias = QStringLiteral("%1,%2").arg(yapi::serverAddress()).arg(yapi::aliasPort());
    // For example, server "srv" with alias port 1433 gives the entry "srv,1433" with the value
    // "DBMSSOCN,srv,1433".
    common::RegistryYaz(QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"), alias,
                        QStringLiteral("DBMSSOCN,") + alias);

    // (3) Build constants; the database account may be replaced by the installation tool.
    auto yaDaYapi = [](const QString& v, const QString& yapiDegeri) { return v.isEmpty() ? yapiDegeri : v; };
    // INI and build values are both kept enciphered here, and are deciphered only when
    // KullaniciAdi, Sifre or Veritabani read them. An empty INI entry counts as absent.
    FUserName = yaDaYapi(iniOku(kConnect, QStringLiteral("User")), yapi::userNameEnc());
    FPassword = yaDaYapi(iniOku(kConnect, QStringLiteral("Password")), yapi::passwordEnc());
    FDatabase = yaDaYapi(iniOku(kConnect, QStringLiteral("Database")), yapi::databaseEnc());
    FEmailPass = yapi::emailPass();
}

QString TProperties::iniOku(const QString& section, const QString& key, const QString& def) const
{
    // Read through the shared INI file; an unreadable file is reported once, not once per key.
    common::IniFile ini;
    // The file is loaded anew on every call. On a read error the caller gets empty text, not its
    // default.
    switch (ini.load(QDir(common::programFolder()).filePath(kIni))) {
    case common::IniFile::LoadStatus::Missing:
        return def;
    case common::IniFile::LoadStatus::ReadError:
        if (!m_iniHatasiGosterildi) {
            m_iniHatasiGosterildi = true;
            common::HataGoster(QStringLiteral("Ini dosyadan okunamadı"), QStringLiteral("Hata"));
        }
        return {};
    case common::IniFile::LoadStatus::Ok:
        break;
    }
    bool found = false;
    const QString v = ini.value(section, key, &found);
    // A key that is present with an empty value returns empty text, not the default.
    return found ? v : def;
}

QString TProperties::Anahtar() const
{
    return m_anahtar;
}

QString TProperties::HostSifrele(const QString& plain) const
{
    return AyarSifrele(plain, m_anahtar, SifreTuru::Aes128);
}

QString TProperties::HostCoz(const QString& enciphered, bool* ok) const
{
    return session::AyarSifreCoz(enciphered, m_anahtar, SifreTuru::Aes128, ok);
}

QString TProperties::DegerSifrele(const QString& plain) const
{
    return AyarSifrele(plain, m_anahtar, SifreTuru::UcluDes);
}

QString TProperties::DegerCoz(const QString& enciphered, bool* ok) const
{
    return session::AyarSifreCoz(enciphered, m_anahtar, SifreTuru::UcluDes, ok);
}

QString TProperties::AyarSifreCoz(const QString& enciphered, const QString& keyText) const
{
    return session::AyarSifreCoz(enciphered, keyText, SifreTuru::UcluDes);
}

QString TProperties::GetHostName() const
{
    // A local connection reads Host_Local instead of Host; both are deciphered with the AES host
    // cipher.
    const QString key = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return HostCoz(iniOku(kConnect, key));
}

int TProperties::GetPort() const
{
    // The default is the build port enciphered, so it takes the same decipher path as a stored
    // value. Text that is not a number gives 0 from toInt.
    const QString enc = iniOku(kConnect, QStringLiteral("Port"), HostSifrele(yapi::defaultPort()));
    return HostCoz(enc).trimmed().toInt();
}

void TProperties::SetLocalConnection(bool value)
{
    FLocalConnection = value;
    GetHostName();
    GetServisHost();
}

QString TProperties::EmbeddedDosyasi() const
{
    const QString path = iniOku(kConnect, QStringLiteral("Embedded")).trimmed();
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    // A relative entry such as "data/co.db" resolves against the program folder and is then
    // cleaned.
    return QDir::cleanPath(QDir(common::programFolder()).absoluteFilePath(path));
}

QString TProperties::KullaniciAdi() const
{
    return DegerCoz(FUserName);
}

QString TProperties::Sifre() const
{
    return DegerCoz(FPassword);
}

QString TProperties::Veritabani() const
{
    return DegerCoz(FDatabase);
}

void TProperties::sunucuSecenekleri(db::ConnectionSettings& s) const
{
    // Unset, the driver keeps its own encryption default and TDS 7.4 (SQL Server 2012 or later).
    s.encryption = iniOku(kConnect, QStringLiteral("Encryption")).trimmed();
    const QString tds = iniOku(kConnect, QStringLiteral("TDS_Version")).trimmed();
    if (!tds.isEmpty())
        s.tdsVersion = tds;
}

db::ConnectionSettings TProperties::SirketBaglantisi(const QString& applicationName) const
{
    db::ConnectionSettings s;
    s.applicationName = applicationName;
    // Both timeouts are 5 seconds. The embedded branch returns before any server field is set, so
    // host, port and account keep their defaults.
    s.loginTimeoutSeconds = 5;
    s.commandTimeoutSeconds = 5;
    const QString file = EmbeddedDosyasi();
    if (!file.isEmpty()) {
        s.engine = db::Engine::Embedded;
        s.filePath = file;
        return s;
    }
    s.engine = db::Engine::SqlServer;
    s.host = GetHostName();
    s.port = GetPort();
    sunucuSecenekleri(s);
    s.database = Veritabani();
    s.user = KullaniciAdi();
    s.password = Sifre();
    return s;
}

QString TProperties::SirketBaglantiMetni(const QString& applicationName) const
{
    // Carries the same values as the server branch of SirketBaglantisi in ADO form, with the data
    // source written as host,port.
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=")
         + KullaniciAdi() + QStringLiteral(";Initial Catalog=") + Veritabani() + QStringLiteral(";Data Source=")
         + GetHostName() + u',' + QString::number(GetPort()) + QStringLiteral(";Password=") + Sifre()
         + QStringLiteral(";Application Name=") + applicationName;
}

QString TProperties::BannerConnection() const
{
    return SirketBaglantiMetni(QStringLiteral("banner"));
}

QString TProperties::NetsisBaglantiMetni() const
{
    // Uses the server settings copied in after login; vtHostName goes in as it is, with any
    // ",port" suffix kept.
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=") + vtUserName
         + QStringLiteral(";Initial Catalog=") + AktarimSirketi + QStringLiteral(";Data Source=") + vtHostName
         + QStringLiteral(";Password=") + vtPassword + QStringLiteral(";Application Name=B2B");
}

db::ConnectionSettings TProperties::NetsisBaglantisi() const
{
    db::ConnectionSettings s;
    s.applicationName = QStringLiteral("B2B");
    s.loginTimeoutSeconds = 5;
    s.commandTimeoutSeconds = 5;
    // On the embedded database the ERP tables live in the company file itself.
    const QString file = EmbeddedDosyasi();
    if (!file.isEmpty()) {
        s.engine = db::Engine::Embedded;
        s.filePath = file;
        return s;
    }
    s.engine = db::Engine::SqlServer;
    sunucuSecenekleri(s);
    QString host = vtHostName;
    const int comma = host.lastIndexOf(u',');
    if (comma > 0) {
        bool ok = false;
        const int port = host.mid(comma + 1).trimmed().toInt(&ok);
        if (ok) {
            s.port = port;
            host = host.left(comma);
        }
    }
    s.host = host;
    s.database = AktarimSirketi;
    s.user = vtUserName;
    s.password = vtPassword;
    return s;
}

TProperties::PostaAyarlari TProperties::Posta() const
{
    PostaAyarlari p;
    p.sunucu = iniOku(kMail, QStringLiteral("Sunucu"), yapi::mailServer());
    // Text that is not a number, or a port of 0 or less, falls back to the build port; "abc" gives
    // 0, so the build port is used.
    p.port = iniOku(kMail, QStringLiteral("Port"), QString::number(yapi::mailPort())).toInt();
    if (p.port <= 0)
        p.port = yapi::mailPort();
    // Lower-cased so that "STARTTLS" and "starttls" read alike.
    p.tls = iniOku(kMail, QStringLiteral("TLS"), yapi::mailTls()).trimmed().toLower();
    p.kullanici = iniOku(kMail, QStringLiteral("Kullanici"), yapi::mailUser());
    p.alici = iniOku(kMail, QStringLiteral("Alici"), yapi::mailRecipient());
    const QString enc = iniOku(kMail, QStringLiteral("Sifre"));
    // An INI password is deciphered with the 3DES value cipher; without one, the build value is
    // deciphered by common::MetinCoz.
    p.sifre = enc.isEmpty() ? common::MetinCoz(FEmailPass) : DegerCoz(enc);
    return p;
}

TProperties::GuncellemeAyarlari TProperties::Guncelleme() const
{
    const QString bolum = QStringLiteral("Guncelleme");
    GuncellemeAyarlari g;
    g.sunucu = iniOku(bolum, QStringLiteral("Sunucu"), yapi::updateServer()).trimmed();
    g.port = iniOku(bolum, QStringLiteral("Port"), QStringLiteral("21")).toInt();
    // Any port outside 1..65535, such as "70000" or text that is not a number, becomes 21.
    if (g.port <= 0 || g.port > 65535)
        g.port = 21;
    g.klasor = iniOku(bolum, QStringLiteral("Klasor"), FCompanyBr).trimmed();
    // The defaults are build values that are already enciphered, so they are deciphered the same
    // way as INI entries.
    g.kullanici = DegerCoz(iniOku(bolum, QStringLiteral("Kullanici"), yapi::updateUserEnc()));
    g.sifre = DegerCoz(iniOku(bolum, QStringLiteral("Sifre"), yapi::updatePasswordEnc()));
    g.acikAnahtar = iniOku(bolum, QStringLiteral("AcikAnahtar"), yapi::updatePublicKey()).trimmed();
    return g;
}

bool TProperties::IlkSifreMi(const QString& typedPassword) const
{
    const QString md5 = iniOku(kYapi, QStringLiteral("IlkSifre"), yapi::initialPasswordMd5());
    // The hex digests compare without case, so a hash stored in upper case still matches. An empty
    // typed password always returns false.
    return !typedPassword.isEmpty() && common::Md5Hex(typedPassword).compare(md5, Qt::CaseInsensitive) == 0;
}

} // namespace session
