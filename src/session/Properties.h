#pragma once

#include "db/Connection.h"

#include <QString>

namespace session {

// Colours are platform colour values: red in the lowest byte, then green, then blue.
using TColor = int;

// The one local settings object: the build constants of this edition, the connection values
// of "Ayarlar.ini", and the server settings of tb_ayarlar copied in after login.
class TProperties {
public:
    // Reads "Ayarlar.ini" in the program folder: migrates a retired server address, writes
    // the SQL Server client alias and sets the build constants.
    TProperties();

    static constexpr const char* IniDosyasi = "Ayarlar.ini";

    // --- connection values (Ayarlar.ini [Connect], enciphered) -------------------------------
    QString GetHostName() const;
    QString GetServisHost() const { return GetHostName(); }
    int GetPort() const;
    bool LocalConnection() const { return FLocalConnection; }
    void SetLocalConnection(bool value);

    // The embedded company database named by [Connect] Embedded instead of a server
    // (absolute, or relative to the program folder); empty when a server is named.
    QString EmbeddedDosyasi() const;

    // Deciphered database user, password and catalog (build values unless the INI names others).
    QString KullaniciAdi() const;
    QString Sifre() const;
    QString Veritabani() const;

    // The settings-cipher key text and the two ciphers by role.
    QString Anahtar() const;
    QString HostSifrele(const QString& plain) const;
    QString HostCoz(const QString& enciphered, bool* ok = nullptr) const;
    QString DegerSifrele(const QString& plain) const;
    QString DegerCoz(const QString& enciphered, bool* ok = nullptr) const;
    QString AyarSifreCoz(const QString& enciphered, const QString& keyText) const;  // 3DES

    // The company connection for this workstation; applicationName is code.tN.vVERSION.
    db::ConnectionSettings SirketBaglantisi(const QString& applicationName) const;
    // The ADO connection strings of the company database and of the banner threads.
    QString SirketBaglantiMetni(const QString& applicationName) const;
    QString BannerConnection() const;
    // The ERP-side database (built from the server settings).
    QString NetsisBaglantiMetni() const;
    db::ConnectionSettings NetsisBaglantisi() const;
    // The SQL Server options of the workstation (Connect/Encryption, Connect/TDS_Version).
    void sunucuSecenekleri(db::ConnectionSettings& s) const;

    // The error-report mailbox (server, port, TLS mode, account, recipient, password).
    struct PostaAyarlari {
        QString sunucu;
        int port = 587;
        QString tls;  // "yok", "starttls" or "ssl"
        QString kullanici;
        QString alici;
        QString sifre;  // plain, only in memory
    };
    PostaAyarlari Posta() const;

    // The update channel (Ayarlar.ini [Guncelleme]; user and password enciphered).
    struct GuncellemeAyarlari {
        QString sunucu;
        int port = 21;
        QString klasor;
        QString kullanici;    // plain, only in memory
        QString sifre;        // plain, only in memory
        QString acikAnahtar;  // base64 Ed25519 public key of the releases
    };
    GuncellemeAyarlari Guncelleme() const;

    // Did the typed password equal the installation's initial password?
    bool IlkSifreMi(const QString& typedPassword) const;

    // --- build constants --------------------------------------------------------------------
    QString FUserName;
    QString FPassword;
    QString FDatabase;
    QString FProgramKey;
    QString FEmailPass;
    QString FCompanyBr = QStringLiteral("Tervana");
    bool FAracMarka = false;
    bool FLocalConnection = false;
    bool EskiIconlar = true;
    QString FP_Skin = QStringLiteral("Foggy");
    TColor FP_FormColor = 15857143;
    TColor FP_FormTextColor = 0;
    TColor FP_TopBarColorStart = 3487231;
    TColor FP_TopBarColorStop = 13816575;
    TColor FP_NameBarColorStar = 16249840;
    TColor FP_NameBarColorStop = 16249840;
    TColor FP_NameBarTextColor = 0;
    TColor FP_HeaderTextColor = 0;
    TColor FP_TopBarTextColor = 0;
    TColor FP_GridFirstColor = 16777215;
    TColor FP_GridNextColor = 15592941;
    TColor FP_GridCostCoulmn = 13487565;
    TColor FP_GridKmpColor = 13041606;
    TColor FP_GridActiveColor = 16752672;
    TColor FP_GridActiveTextColor = 16777215;
    TColor FP_ComponentsFocusColor = 12582911;
    TColor FP_TopBarButtonColorStart = 12578303;
    TColor FP_TopBarButtonColorStop = 5421823;
    int EuroID = 2;
    int DolarID = 1;
    bool VortaHost = true;
    QString FirmaUnvan = QStringLiteral("Tervana Otomotiv Yedek Parça San. ve Tic. A.Ş.");
    QString MesajBaslik = QStringLiteral("Tervana");
    QString MusteriID = QStringLiteral("41");
    // The electronic-document viewer of the program's maker (a deployment setting).
    QString EBelgeAdresi = QStringLiteral("https://ebelge.tervana.example");
    bool OzelYaslandirma = false;

    // Set by the login test: the deciphered database name.
    QString KDatabase;

    // --- server settings (tb_ayarlar) --------------------------------------------------------
    QString katalogAdresi;
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    QString AktarimSirketi;
    QString SeriNo;
    QString Versiyon;
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7;
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool FaturaKilit = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    QString Company;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    bool IrsaliyeOzelBasim = false;
    bool KdvDahil = false;
    bool SiparisBakiyeGorunsun = false;
    bool WebOem = false;
    int BannerSure = 0;
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    int YYaziTekrar = 0;
    int YaziHizi = 0;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool CekSenetBugunUyari = false;
    QString IadeUrl;
    bool SepetRehber_HizliCari = false;
    bool AylikBorcGoster = false;
    int StokDurum = 0;
    QString StokDurumCaption, StokDurumCaption1, StokDurumCaption2, StokDurumCaption3;
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres;
    QString DuyuruWebAdres;
    bool SanalPos = false;
    QString SanalPosUrl;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool Yaslandirma = false;
    bool MuadilGelsin = false;
    bool SiparisUyarisi = false;
    // The catalogue procedure of the search (the picture view uses its own).
    QString AramaProseduru = QStringLiteral("ap_Liste");

private:
    QString iniOku(const QString& section, const QString& key, const QString& def = {}) const;
    QString m_anahtar;
    mutable bool m_iniHatasiGosterildi = false;
};

} // namespace session
