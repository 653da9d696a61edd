#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The installation tool's work: encipher connection values the way the program deciphers
// them and write them into the Ayarlar.ini of a workstation folder.
namespace session::kurulum {

struct Degerler {
    std::optional<QString> host, hostLocal, port, embedded;
    std::optional<QString> kullanici, sifre, veritabani;
    std::optional<QString> sifreleme, tdsSurumu;  // SQL Server: Encryption, TDS_Version
    std::optional<QString> postaSunucu, postaPort, postaTls, postaKullanici, postaAlici, postaSifre;
};

// The settings-cipher key text of the folder's installation (its program key, or the build's).
QString Anahtar(const QString& folder);

// Writes the given values; false with a Turkish reason on failure.
bool Yaz(const QString& folder, const Degerler& d, QString* hata = nullptr);

// Deciphered values of the folder's Ayarlar.ini for a check; secrets are never listed.
QStringList Ozet(const QString& folder);

// The command line of b2b-ayar; returns the exit code.
int Calistir(const QStringList& args);

} // namespace session::kurulum
