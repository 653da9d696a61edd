#pragma once

#include <QString>

namespace session {

// "Şifremi Hatırla": the remembered password lives in the OS keychain; where no keychain
// answers, in a file enciphered with a key of this installation. Never in the clear, and
// never in Ayarlar.ini (which keeps only the flag).
class SifreHafizasi {
public:
    enum class Yer { Yok, Anahtarlik, Dosya };

    // hesap: what the password belongs to (workstation folder and user code).
    explicit SifreHafizasi(const QString& hesap);

    Yer kaydet(const QString& sifre);
    QString oku(Yer* nereden = nullptr) const;
    void sil();

    // Tests and machines without a keychain service switch the keychain off.
    static void setAnahtarlikKullan(bool on);
    static bool anahtarlikKullan();
    // Folder of the enciphered file and the installation key (the user's data folder by default).
    static void setDosyaKlasoru(const QString& folder);
    static QString dosyaKlasoru();

    // The file the password is kept in when no keychain answers.
    QString dosyaYolu() const;

private:
    QString m_hesap;
};

} // namespace session
