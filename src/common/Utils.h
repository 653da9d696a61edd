#pragma once

#include <QString>
#include <stdexcept>

// Free-standing helpers shared by every subsystem. None keeps state between calls.
namespace common {

// The folder the settings file lives in: the executable's folder unless a test points it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);

// "Ayarlar.ini"-style files in the program folder. A read error shows "Ini dosyadan okunamadı"
// and returns empty text; a write error returns false silently.
QString IniOku(const QString& fileName, const QString& section, const QString& key, const QString& defaultValue = {});
bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value);

// The platform's settings store standing in for HKEY_LOCAL_MACHINE\SOFTWARE + key.
bool RegistryYaz(const QString& keyPath, const QString& valueName, const QString& value);
QString RegistryOku(const QString& keyPath, const QString& valueName);

// The program's radix-64 text form (not a cipher).
QString MetinKodla(const QString& text);
QString MetinCoz(const QString& text);

// Upper-case hex MD5 of the text's Windows-1254 bytes: the stored form of every password.
QString Md5Hex(const QString& text);
// Windows-1254 bytes of a text (characters outside the code page become '?').
QByteArray toWindows1254(const QString& text);
QString fromWindows1254(const QByteArray& bytes);

// The program's own version ("%d.%d.%d.%d"), set once in the build.
QString DosyaVersiyonu(const QString& executablePath = {});

// Does host:port accept a TCP connection within the timeout?
bool PortAcikMi(const QString& host, int port, int timeoutMs = 1500);

// Amount in Turkish words as printed on invoices; mode 0 lira and kuruş, 1 lira, 2 kuruş.
class TutarAralikDisi : public std::out_of_range {
public:
    explicit TutarAralikDisi(const QString& message);
    QString message() const;
};
QString SayiyiYaziyaCevir(int mode, double amount);  // throws TutarAralikDisi outside [0, 10^18)

// Ş→Þ, ş→þ, İ→Ý, ı→ý, Ğ→Ð, ğ→ð: the form the database compares typed text in.
QString TurkceKarakterCevir(const QString& text);
void KarakterDegistir(QString& text, QChar oldChar, QChar newChar);

} // namespace common
