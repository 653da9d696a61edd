/*
 * Implements the setup command line: it parses options, checks them, reads passwords from standard
 * input and writes the chosen values into the folder's Ayarlar.ini, enciphered with the key text
 * derived for that folder. Calistir drives everything: Anahtar gives the key text, Yaz writes a
 * Degerler in which only the set fields touch the file, and Ozet reads the file back and deciphers
 * it for display. Reads and writes both go through the shared INI helpers, which get only the file
 * name, so each of them first points the program folder at the target folder.
 */
#include "AyarAraci.h"

#include "AyarSifre.h"
#include "YapiSabitleri.h"
#include "common/Utils.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace session::kurulum {

namespace {

// Passed as a bare name to the INI helpers; the folder comes separately, through setProgramFolder
// before each use.
const QString kIni = QStringLiteral("Ayarlar.ini");

// Full path of the settings file, used here only for the error text when writing fails.
QString iniYolu(const QString& folder)
{
    return QDir(folder).filePath(kIni);
}

// The program reads the file through the shared INI helpers: write and read it the same way.
QString oku(const QString& folder, const QString& section, const QString& key)
{
    // The folder is set before every read, so a read never depends on which folder an earlier call
    // selected.
    common::setProgramFolder(folder);
    return common::IniOku(kIni, section, key);
}

// Returns one line of standard input without its line ending; Calistir calls it once for each
// password option, the database password first.
QString satirOku()
{
    // One stream for every read: a second stream would find the first one's buffer already taken.
    static QTextStream in(stdin);
    return in.readLine();
}

} // namespace

// Prefers the ProgramKey stored under [Yapi] in the folder's own file and falls back to the
// build's key when that value is empty or absent. Either key goes through AnahtarTuret, so
// installations with different stored keys encipher the same value differently.
QString Anahtar(const QString& folder)
{
    QString key = oku(folder, QStringLiteral("Yapi"), QStringLiteral("ProgramKey"));
    if (key.isEmpty())
        key = yapi::programKey();
    return AnahtarTuret(key);
}

bool Yaz(const QString& folder, const Degerler& d, QString* hata)
{
    // An existing folder is used as it is; otherwise the whole path is created, and only a failure
    // of that creation stops the write before any key is derived.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (hata)
            *hata = QStringLiteral("Klasör oluşturulamadı: %1").arg(folder);
        return false;
    }
    // Key text for this folder, so values written here decipher with the same folder's key when
    // read back.
    const QString key = Anahtar(folder);
    auto aes = [&](const QString& v) { return AyarSifrele(v, key, SifreTuru::Aes128); };
    auto des = [&](const QString& v) { return AyarSifrele(v, key, SifreTuru::UcluDes); };

    // IniYaz also gets only the file name, so the target folder is selected once before all the
    // writes.
    common::setProgramFolder(folder);
    bool ok = true;
    // Writes one setting. An unset optional leaves the file's value untouched, an empty string
    // writes an empty value without enciphering it, and any other value passes through f first.
    // Section and key come from splitting at the first slash: "Mail/Sifre" gives section "Mail"
    // and key "Sifre".
    auto put = [&](const QString& sk, const std::optional<QString>& v, auto&& f) {
        if (!v)
            return;
        const int slash = sk.indexOf(u'/');
        // ok is combined with &=, so one failed write does not stop the rest; the result says
        // whether every write succeeded.
        ok &= common::IniYaz(kIni, sk.left(slash), sk.mid(slash + 1), v->isEmpty() ? QString() : f(*v));
    };
    auto plain = [](const QString& v) { return v; };
    // Addresses and port use AES, the database user, password and name and the mail password use
    // triple DES, and the other values are stored as typed; Ozet deciphers each one with the same
    // choice.
    put(QStringLiteral("Connect/Host"), d.host, aes);
    put(QStringLiteral("Connect/Host_Local"), d.hostLocal, aes);
    put(QStringLiteral("Connect/Port"), d.port, aes);
    put(QStringLiteral("Connect/Embedded"), d.embedded, plain);
    put(QStringLiteral("Connect/User"), d.kullanici, des);
    put(QStringLiteral("Connect/Password"), d.sifre, des);
    put(QStringLiteral("Connect/Database"), d.veritabani, des);
    put(QStringLiteral("Connect/Encryption"), d.sifreleme, plain);
    put(QStringLiteral("Connect/TDS_Version"), d.tdsSurumu, plain);
    put(QStringLiteral("Mail/Sunucu"), d.postaSunucu, plain);
    put(QStringLiteral("Mail/Port"), d.postaPort, plain);
    put(QStringLiteral("Mail/TLS"), d.postaTls, plain);
    put(QStringLiteral("Mail/Kullanici"), d.postaKullanici, plain);
    put(QStringLiteral("Mail/Alici"), d.postaAlici, plain);
    put(QStringLiteral("Mail/Sifre"), d.postaSifre, des);
    if (!ok) {
        if (hata)
            *hata = QStringLiteral("Ayarlar.ini yazılamadı: %1").arg(iniYolu(folder));
        return false;
    }
    return true;
}

QStringList Ozet(const QString& folder)
{
    // Uses the folder's key; a value enciphered under another key shows as "(çözülemedi)" and does
    // not stop the listing.
    const QString key = Anahtar(folder);
    QStringList out;
    // Adds one "label: value" line. A missing or empty setting adds nothing, a null tur lists the
    // stored text as it is, and any other tur deciphers the value with that cipher.
    auto line = [&](const QString& label, const QString& section, const QString& k, SifreTuru* tur) {
        const QString v = oku(folder, section, k);
        if (v.isEmpty())
            return;
        if (!tur) {
            out << label + QStringLiteral(": ") + v;
            return;
        }
        bool ok = false;
        const QString p = AyarSifreCoz(v, key, *tur, &ok);
        out << label + QStringLiteral(": ") + (ok ? p : QStringLiteral("(çözülemedi)"));
    };
    SifreTuru aes = SifreTuru::Aes128;
    SifreTuru des = SifreTuru::UcluDes;
    line(QStringLiteral("Host"), QStringLiteral("Connect"), QStringLiteral("Host"), &aes);
    line(QStringLiteral("Host_Local"), QStringLiteral("Connect"), QStringLiteral("Host_Local"), &aes);
    line(QStringLiteral("Port"), QStringLiteral("Connect"), QStringLiteral("Port"), &aes);
    line(QStringLiteral("Embedded"), QStringLiteral("Connect"), QStringLiteral("Embedded"), nullptr);
    line(QStringLiteral("User"), QStringLiteral("Connect"), QStringLiteral("User"), &des);
    line(QStringLiteral("Database"), QStringLiteral("Connect"), QStringLiteral("Database"), &des);
    // The two passwords are only reported as present; they are never deciphered into the listing.
    if (!oku(folder, QStringLiteral("Connect"), QStringLiteral("Password")).isEmpty())
        out << QStringLiteral("Password: (şifreli)");
    line(QStringLiteral("Encryption"), QStringLiteral("Connect"), QStringLiteral("Encryption"), nullptr);
    line(QStringLiteral("TDS_Version"), QStringLiteral("Connect"), QStringLiteral("TDS_Version"), nullptr);
    line(QStringLiteral("Posta sunucusu"), QStringLiteral("Mail"), QStringLiteral("Sunucu"), nullptr);
    line(QStringLiteral("Posta portu"), QStringLiteral("Mail"), QStringLiteral("Port"), nullptr);
    line(QStringLiteral("Posta TLS"), QStringLiteral("Mail"), QStringLiteral("TLS"), nullptr);
    line(QStringLiteral("Posta hesabı"), QStringLiteral("Mail"), QStringLiteral("Kullanici"), nullptr);
    line(QStringLiteral("Posta alıcısı"), QStringLiteral("Mail"), QStringLiteral("Alici"), nullptr);
    if (!oku(folder, QStringLiteral("Mail"), QStringLiteral("Sifre")).isEmpty())
        out << QStringLiteral("Posta şifresi: (şifreli)");
    return out;
}

// Exit codes: 0 for help, for a one-shot encipher, for a listing or for a finished write; 2 for a
// parse error or an invalid option value; 1 when writing the file fails.
int Calistir(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Tervana B2B kurulum aracı: bağlantı bilgilerini programın çözdüğü biçimde şifreler ve Ayarlar.ini dosyasına yazar.\n"
        "Şifreler komut satırından değil, standart girdiden okunur (her biri bir satır, verilen sırayla)."));
    p.addHelpOption();
    const QCommandLineOption klasor(QStringLiteral("klasor"), QStringLiteral("Ayarlar.ini dosyasının klasörü."),
                                    QStringLiteral("klasör"), QStringLiteral("."));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Sunucu adresi."), QStringLiteral("adres"));
    const QCommandLineOption hostLocal(QStringLiteral("host-local"), QStringLiteral("Yerel ağdaki sunucu adresi."),
                                       QStringLiteral("adres"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Sunucu portu."), QStringLiteral("port"));
    const QCommandLineOption embedded(QStringLiteral("embedded"),
                                      QStringLiteral("Sunucu yerine gömülü şirket veritabanı dosyası."),
                                      QStringLiteral("dosya"));
    const QCommandLineOption kullanici(QStringLiteral("kullanici"), QStringLiteral("Veritabanı kullanıcısı."),
                                       QStringLiteral("ad"));
    const QCommandLineOption veritabani(QStringLiteral("veritabani"), QStringLiteral("Veritabanı adı."),
                                        QStringLiteral("ad"));
    const QCommandLineOption sifreleme(
        QStringLiteral("sifreleme"),
        QStringLiteral("SQL Server bağlantısının şifrelenmesi: off, request veya require (boş: sürücünün varsayılanı)."),
        QStringLiteral("tür"));
    const QCommandLineOption tdsSurumu(
        QStringLiteral("tds-surumu"),
        QStringLiteral("TDS protokol sürümü: 7.4 (SQL Server 2012 ve sonrası, varsayılan), 7.3, 7.2, 7.1 veya auto."),
        QStringLiteral("sürüm"));
    const QCommandLineOption sifre(QStringLiteral("sifre-stdin"), QStringLiteral("Veritabanı şifresini standart girdiden oku."));
    const QCommandLineOption pSunucu(QStringLiteral("posta-sunucu"), QStringLiteral("Hata raporu posta sunucusu."),
                                     QStringLiteral("adres"));
    const QCommandLineOption pPort(QStringLiteral("posta-port"), QStringLiteral("Posta sunucusu portu."),
                                   QStringLiteral("port"));
    const QCommandLineOption pTls(QStringLiteral("posta-tls"), QStringLiteral("yok, starttls veya ssl."),
                                  QStringLiteral("tür"));
    const QCommandLineOption pKullanici(QStringLiteral("posta-kullanici"), QStringLiteral("Posta hesabı."),
                                        QStringLiteral("hesap"));
    const QCommandLineOption pAlici(QStringLiteral("posta-alici"), QStringLiteral("Hata raporlarının alıcısı."),
                                    QStringLiteral("adres"));
    const QCommandLineOption pSifre(QStringLiteral("posta-sifre-stdin"),
                                    QStringLiteral("Posta hesabının şifresini standart girdiden oku."));
    const QCommandLineOption aes(QStringLiteral("sifrele-aes"), QStringLiteral("Bir adresi/portu şifreleyip yazdır."),
                                 QStringLiteral("değer"));
    const QCommandLineOption des(QStringLiteral("sifrele-des"),
                                 QStringLiteral("Bir kullanıcı/veritabanı adını şifreleyip yazdır."), QStringLiteral("değer"));
    const QCommandLineOption ozet(QStringLiteral("ozet"), QStringLiteral("Yazılı değerleri çözerek listele (şifreler hariç)."));
    // Options have to be registered before parse, or parse rejects them as unknown.
    p.addOptions({klasor, host, hostLocal, port, embedded, kullanici, veritabani, sifreleme, tdsSurumu, sifre, pSunucu, pPort, pTls, pKullanici,
                  pAlici, pSifre, aes, des, ozet});
    if (!p.parse(args)) {
        err << p.errorText() << Qt::endl;
        return 2;
    }
    // Help is handled before the folder and key are looked at, so it works without any settings
    // folder.
    if (p.isSet(QStringLiteral("help"))) {
        out << p.helpText();
        return 0;
    }
    // The folder defaults to "." and is made absolute, so the key lookup and the messages use the
    // full path.
    const QString folder = QDir(p.value(klasor)).absolutePath();
    const QString key = Anahtar(folder);
    // Only one action runs: --sifrele-aes wins over --sifrele-des, which wins over --ozet. Each
    // returns before the file is written, so any write options given with them are ignored.
    if (p.isSet(aes)) {
        out << AyarSifrele(p.value(aes), key, SifreTuru::Aes128) << Qt::endl;
        return 0;
    }
    if (p.isSet(des)) {
        out << AyarSifrele(p.value(des), key, SifreTuru::UcluDes) << Qt::endl;
        return 0;
    }
    if (p.isSet(ozet)) {
        for (const QString& l : Ozet(folder))
            out << l << Qt::endl;
        return 0;
    }

    Degerler d;
    // Copies only the options that were given, so Yaz leaves the others untouched; an option given
    // as an empty string clears its setting.
    auto take = [&](const QCommandLineOption& o, std::optional<QString>& v) {
        if (p.isSet(o))
            v = p.value(o);
    };
    take(host, d.host);
    take(hostLocal, d.hostLocal);
    take(port, d.port);
    take(embedded, d.embedded);
    take(kullanici, d.kullanici);
    take(veritabani, d.veritabani);
    take(sifreleme, d.sifreleme);
    take(tdsSurumu, d.tdsSurumu);
    take(pSunucu, d.postaSunucu);
    take(pPort, d.postaPort);
    take(pTls, d.postaTls);
    take(pKullanici, d.postaKullanici);
    take(pAlici, d.postaAlici);
    // The port must be a whole number from 1 to 65535: "1433" passes, while "0", "70000" and "abc"
    // stop with exit code 2 before anything is written.
    if (d.port) {
        bool ok = false;
        const int n = d.port->toInt(&ok);
        if (!ok || n <= 0 || n > 65535) {
            err << QStringLiteral("Geçersiz port: %1").arg(*d.port) << Qt::endl;
            return 2;
        }
    }
    // The mail TLS value must be exactly one of the three words, so an empty value is rejected
    // here. For the two SQL Server settings below, an empty value passes and clears the setting.
    if (d.postaTls && !QStringList{QStringLiteral("yok"), QStringLiteral("starttls"), QStringLiteral("ssl")}.contains(*d.postaTls)) {
        err << QStringLiteral("Geçersiz TLS türü: %1 (yok, starttls, ssl)").arg(*d.postaTls) << Qt::endl;
        return 2;
    }
    if (d.sifreleme && !d.sifreleme->isEmpty()
        && !QStringList{QStringLiteral("off"), QStringLiteral("request"), QStringLiteral("require")}.contains(*d.sifreleme)) {
        err << QStringLiteral("Geçersiz şifreleme: %1 (off, request, require)").arg(*d.sifreleme) << Qt::endl;
        return 2;
    }
    if (d.tdsSurumu && !d.tdsSurumu->isEmpty()
        && !QStringList{QStringLiteral("7.1"), QStringLiteral("7.2"), QStringLiteral("7.3"), QStringLiteral("7.4"),
                        QStringLiteral("auto")}
                .contains(*d.tdsSurumu)) {
        err << QStringLiteral("Geçersiz TDS sürümü: %1 (7.1, 7.2, 7.3, 7.4, auto)").arg(*d.tdsSurumu) << Qt::endl;
        return 2;
    }
    // Passwords are read only after every check has passed, and in a fixed order: with both
    // options set, the first input line is the database password and the second is the mail
    // password.
    if (p.isSet(sifre))
        d.sifre = satirOku();
    if (p.isSet(pSifre))
        d.postaSifre = satirOku();

    QString hata;
    // Yaz's Turkish reason goes to standard error, and the exit code is 1.
    if (!Yaz(folder, d, &hata)) {
        err << hata << Qt::endl;
        return 1;
    }
    out << QStringLiteral("Ayarlar yazıldı: %1").arg(QDir(folder).filePath(QStringLiteral("Ayarlar.ini"))) << Qt::endl;
    return 0;
}

} // namespace session::kurulum
