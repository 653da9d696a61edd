/*
 * Gathers the program's small helpers: the program folder and INI access through IniFile, a
 * settings store addressed like registry paths, a reversible 64-symbol text encoding, Windows-1254
 * conversion with an MD5 digest over it, the version string, a TCP port probe, amounts in Turkish
 * words and character replacement. IniOku and IniYaz resolve file names against programFolder, so
 * setProgramFolder must come first for an override to apply. IniFile uses the Windows-1254
 * functions for ANSI files.
 */
#include "Utils.h"

#include "DialogHost.h"
#include "IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpSocket>

#include <array>
#include <cmath>
#include <cstdio>

namespace common {

// ---------------------------------------------------------------------------------------------
// Program folder and settings file

namespace {
QString& folderOverride()
{
    // Function-local static, created on first use; an empty value means no override, so
    // setProgramFolder with an empty string restores the fallbacks.
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString IniOku(const QString& fileName, const QString& section, const QString& key, const QString& defaultValue)
{
    const QString path = QDir(programFolder()).filePath(fileName);
    IniFile ini;
    switch (ini.load(path)) {
    case IniFile::LoadStatus::Missing:
        return defaultValue;
    case IniFile::LoadStatus::ReadError:
        // A read error shows a dialog and returns an empty string, not the default, unlike a
        // missing file.
        HataGoster(QStringLiteral("Ini dosyadan okunamadı"), QStringLiteral("Hata"));
        return {};
    case IniFile::LoadStatus::Ok:
        break;
    }
    bool found = false;
    const QString v = ini.value(section, key, &found);
    return found ? v : defaultValue;
}

bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    const QString path = QDir(programFolder()).filePath(fileName);
    IniFile ini;
    // An unreadable file is never overwritten: everything else in it would be lost.
    if (ini.load(path) == IniFile::LoadStatus::ReadError)
        return false;
    // A missing file is accepted: setValue starts from no lines and save creates the file.
    if (!ini.setValue(section, key, value))
        return false;
    return ini.save(path);
}

// ---------------------------------------------------------------------------------------------
// Registry stand-in

namespace {
QString registryGroup(const QString& keyPath)
{
    QStringList parts{QStringLiteral("SOFTWARE")};
    for (const QString& p : QString(keyPath).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts))
        parts << p;
    return parts.join(u'/');
}

QString registryName(const QString& valueName)
{
    // The registry's unnamed value; QSettings has no empty key.
    return valueName.isEmpty() ? QStringLiteral("(Default)") : valueName;
}

std::unique_ptr<QSettings> registry()
{
    QString org = QCoreApplication::organizationName();
    QString app = QCoreApplication::applicationName();
    // An empty organisation name falls back to the application name, so neither name is ever
    // empty.
    if (app.isEmpty())
        app = QStringLiteral("tervana-b2b");
    if (org.isEmpty())
        org = app;
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, org, app);
}
} // namespace

bool RegistryYaz(const QString& keyPath, const QString& valueName, const QString& value)
{
    auto s = registry();
    // Returns false without writing when the store is read-only or already in error.
    if (!s->isWritable() || s->status() != QSettings::NoError)
        return false;
    s->beginGroup(registryGroup(keyPath));
    s->setValue(registryName(valueName), value);
    s->endGroup();
    s->sync();
    return s->status() == QSettings::NoError;
}

QString RegistryOku(const QString& keyPath, const QString& valueName)
{
    auto s = registry();
    s->beginGroup(registryGroup(keyPath));
    return s->value(registryName(valueName)).toString();
}

// ---------------------------------------------------------------------------------------------
// Radix-64 text form

namespace {
constexpr char kAlfabe[] = "j5qY7RaD9yZgdQNpKG3-lc_CBn40Lf1EkMe86rxoJUVzXhImsPbS2uATwOiWvHFt";
static_assert(sizeof(kAlfabe) == 65);
// Leads the encoded form of a text with characters above 255: its UTF-8 bytes follow.
constexpr char16_t kGenisIsaret = u'~';

const std::array<int, 128>& alfabeSirasi()
{
    static const std::array<int, 128> table = [] {
        std::array<int, 128> t{};
        // Every code outside the alphabet maps to -1, which MetinCoz takes as the end of the data.
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kAlfabe[i])] = i;
        return t;
    }();
    return table;
}
} // namespace

QString MetinKodla(const QString& text)
{
    bool genis = false;
    for (QChar c : text)
        if (c.unicode() > 255) {
            genis = true;
            break;
        }
    // Latin-1 keeps one byte per character; UTF-8 is used only when some character is above 255,
    // and the leading marker tells MetinCoz which to decode.
    const QByteArray bytes = genis ? text.toUtf8() : text.toLatin1();

    QString out;
    out.reserve(bytes.size() * 4 / 3 + 2);
    if (genis)
        out += QChar(kGenisIsaret);
    quint32 buffer = 0;
    int bits = 0;
    for (char ch : bytes) {
        // Bits go in 8 at a time and out 6 at a time, so three bytes give four symbols; the mask
        // keeps only the unsent bits, keeping the buffer below 2^14.
        buffer = (buffer << 8) | static_cast<unsigned char>(ch);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += QLatin1Char(kAlfabe[(buffer >> bits) & 0x3F]);
        }
        buffer &= (1u << bits) - 1;
    }
    if (bits > 0)
        out += QLatin1Char(kAlfabe[(buffer << (6 - bits)) & 0x3F]);
    return out;
}

QString MetinCoz(const QString& text)
{
    const auto& sira = alfabeSirasi();
    const bool genis = text.startsWith(QChar(kGenisIsaret));
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4 + 1);
    quint32 buffer = 0;
    int bits = 0;
    for (qsizetype i = genis ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int value = c < 128 ? sira[c] : -1;
        // Decoding stops at the first character outside the alphabet, so any trailing text is
        // ignored.
        if (value < 0)
            break;
        buffer = (buffer << 6) | static_cast<quint32>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
            // Fewer than 8 bits left at the end are the encoder's padding and are dropped.
            buffer &= (1u << bits) - 1;
        }
    }
    return genis ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// ---------------------------------------------------------------------------------------------
// Windows-1254 and the password digest

namespace {
// 0x80..0x9F of Windows-1254; the unassigned bytes stand for the C1 control of the same value,
// as the Windows conversion functions treat them.
constexpr std::array<char16_t, 32> kC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t cp1254ToUnicode(unsigned char b)
{
    // Bytes below 0x80 are ASCII, 0x80 to 0x9F come from kC1, six bytes hold Turkish letters and
    // every other byte is the Latin-1 character of the same value.
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kC1[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;
    }
}

// -1 when the character has no byte in the code page.
int unicodeToCp1254(char16_t c)
{
    if (c < 0x80)
        return c;
    switch (c) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    // Latin-1 letters whose places the Turkish ones took.
    case 0x00D0: case 0x00DD: case 0x00DE: case 0x00F0: case 0x00FD: case 0x00FE:
        return -1;
    default: break;
    }
    // The rest of the Latin-1 range maps to itself; kC1 is searched last for its 32 characters.
    if (c >= 0xA0 && c <= 0xFF)
        return c;
    for (int i = 0; i < 32; ++i)
        if (kC1[i] == c)
            return 0x80 + i;
    return -1;
}
} // namespace

QByteArray toWindows1254(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character, so both halves give a single '?'; a lone surrogate
        // also becomes '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        const int b = c.isSurrogate() ? -1 : unicodeToCp1254(c.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QString fromWindows1254(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += QChar(cp1254ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

QString Md5Hex(const QString& text)
{
    // Digest of the Windows-1254 bytes in uppercase hex; characters outside the code page are
    // hashed as '?'.
    return QString::fromLatin1(
        QCryptographicHash::hash(toWindows1254(text), QCryptographicHash::Md5).toHex().toUpper());
}

// ---------------------------------------------------------------------------------------------
// Version and port test

QString DosyaVersiyonu(const QString& executablePath)
{
    // Only the running program carries version information on this platform.
    if (!executablePath.isEmpty()) {
        // A named file that is missing, or is not the running executable, gives an empty string.
        const QFileInfo asked(executablePath);
        if (!asked.exists() || !QCoreApplication::instance())
            return {};
        if (asked.canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
            return {};
    }
    // An installed update carries the version its signed release declared.
    QString surum = QStringLiteral(B2B_VERSION);
    if (QCoreApplication::instance()) {
        // The first line of a SURUM file beside the executable, when present and not blank,
        // replaces the built-in version.
        QFile damga(QCoreApplication::applicationDirPath() + QStringLiteral("/SURUM"));
        if (damga.open(QIODevice::ReadOnly)) {
            const QString d = QString::fromUtf8(damga.readLine()).trimmed();
            if (!d.isEmpty())
                surum = d;
        }
    }
    const QStringList parts = surum.split(u'.');
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        v[i] = parts[i].toInt();
    return QString::asprintf("%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
}

bool PortAcikMi(const QString& host, int port, int timeoutMs)
{
    // A blank host or a port outside 1 to 65535 fails without a connection attempt.
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), static_cast<quint16>(port));
    // Waits up to timeoutMs for the connection; abort drops a pending attempt.
    if (!socket.waitForConnected(timeoutMs)) {
        socket.abort();
        return false;
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(200);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Amounts in words

TutarAralikDisi::TutarAralikDisi(const QString& message) : std::out_of_range(message.toStdString()) {}

QString TutarAralikDisi::message() const
{
    return QString::fromUtf8(what());
}

namespace {
const char16_t* const kBirler[10] = {u"", u"BİR", u"İKİ", u"ÜÇ", u"DÖRT", u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
const char16_t* const kOnlar[10] = {u"", u"ON", u"YİRMİ", u"OTUZ", u"KIRK", u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};
const char16_t* const kGruplar[6] = {u"KATRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};

// The amount's shortest form with at most 15 significant digits, always without an exponent
// ("1250.5", "0.349", "1000").
QString onbesHaneli(double amount)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", amount);  // d.dddddddddddddde±xx
    QString digits;
    int i = 0;
    for (; buf[i] && buf[i] != 'e'; ++i)
        if (buf[i] >= '0' && buf[i] <= '9')
            digits += QLatin1Char(buf[i]);
    // 1250.5 prints as 1.25050000000000e+03: digits 125050000000000, exponent 3, trimmed to 12505
    // and split after four digits into 1250.5.
    const int exponent = std::atoi(buf + i + 1);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // Zero prints as fifteen zeros, which trim to a single "0".
    if (digits == u"0")
        return QStringLiteral("0");
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    if (digits.size() <= exponent + 1)
        return digits + QString(exponent + 1 - digits.size(), u'0');
    return digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
}

int digitAt(const QString& s, int i)
{
    return s[i].digitValue();
}
} // namespace

QString SayiyiYaziyaCevir(int mode, double amount)
{
    const auto aralikDisi = [amount] {
        return TutarAralikDisi(QStringLiteral(
            "Tutar yazıya çevrilemedi: tutar 0 ile 999.999.999.999.999.999 arasında olmalıdır (verilen: %1).")
                                   .arg(QString::number(amount, 'g', 17)));
    };
    // NaN, infinities, negatives and amounts from 10^18 on throw TutarAralikDisi.
    if (!std::isfinite(amount) || amount < 0 || amount >= 1e18)
        throw aralikDisi();

    // Works on decimal text rather than the double, so 0.1 becomes "0.1" and its kuruş are 10.
    QString text = onbesHaneli(amount);
    if (!text.contains(u'.'))
        text += QStringLiteral(".00");
    // The nearest double below 10^18 prints with 15 digits as 1 followed by 18 zeros, so sep is 19
    // and the amount is rejected.
    const int sep = text.indexOf(u'.');
    // Just below 10^18 the 15-digit form rounds up to 19 digits.
    if (sep > 18)
        throw aralikDisi();
    // Lira is zero-padded to 18 digits, six groups of three from katrilyon down; kuruş are the
    // first two fraction digits, cut rather than rounded, so 0.349 gives 34 and 1250.5 gives lira
    // 000000000000001250 and kuruş 50.
    const QString lira = text.left(sep).trimmed().rightJustified(18, u'0');
    const QString kurus = text.mid(sep + 1, 2).trimmed().leftJustified(2, u'0');

    QString liraYazi;
    for (int g = 0; g < 6; ++g) {
        // Each group reads hundreds, tens and units: 250 gives İKİYÜZ plus ELLİ, and a hundreds
        // digit of 1 is plain YÜZ.
        const int h = digitAt(lira, g * 3), t = digitAt(lira, g * 3 + 1), u = digitAt(lira, g * 3 + 2);
        QString grup;
        if (h == 1)
            grup += QStringLiteral("YÜZ");
        else if (h > 1)
            grup += QString::fromUtf16(kBirler[h]) + QStringLiteral("YÜZ");
        grup += QString::fromUtf16(kOnlar[t]);
        grup += QString::fromUtf16(kBirler[u]);
        if (!grup.isEmpty())
            grup += QString::fromUtf16(kGruplar[g]);
        // One thousand is said BİN, not BİRBİN, and only the thousands group can produce that
        // text; 1250.5 thus gives BİNİKİYÜZELLİ.
        if (grup == u"BİRBİN")
            grup = QStringLiteral("BİN");
        liraYazi += grup;
    }
    const QString kurusYazi = QString::fromUtf16(kOnlar[digitAt(kurus, 0)]) + QString::fromUtf16(kBirler[digitAt(kurus, 1)]);

    // Mode 0 gives lira and kuruş, 1 lira only, 2 kuruş only, any other mode an empty string; mode
    // 0 for 1250.5 is "BİNİKİYÜZELLİ.TL / ELLİ.KR ".
    switch (mode) {
    case 0: return liraYazi + QStringLiteral(".TL / ") + kurusYazi + QStringLiteral(".KR ");
    case 1: return liraYazi + QStringLiteral(".TL ");
    case 2: return kurusYazi + QStringLiteral(".KR ");
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Character replacement

QString TurkceKarakterCevir(const QString& text)
{
    QString out = text;
    // Each Turkish letter becomes the Latin-1 character whose code equals that letter's
    // Windows-1254 byte: Ş, byte 0xDE, becomes U+00DE.
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x00DE); break;  // Ş → Þ
        case 0x015F: c = QChar(0x00FE); break;  // ş → þ
        case 0x0130: c = QChar(0x00DD); break;  // İ → Ý
        case 0x0131: c = QChar(0x00FD); break;  // ı → ý
        case 0x011E: c = QChar(0x00D0); break;  // Ğ → Ð
        case 0x011F: c = QChar(0x00F0); break;  // ğ → ð
        default: break;
        }
    }
    return out;
}

void KarakterDegistir(QString& text, QChar oldChar, QChar newChar)
{
    // Replaces every occurrence in place, case-sensitively.
    text.replace(oldChar, newChar);
}

} // namespace common
