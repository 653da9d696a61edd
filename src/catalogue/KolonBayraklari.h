#pragma once

#include "KatalogBaglami.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace catalogue {

// The 32 kl_ flags, in the order the settings statement reads them.
const QStringList& bayrakAdlari();

// A column (or control) is shown exactly when its flag is neither 0 nor 2.
inline bool bayrakGoster(int deger) { return deger != 0 && deger != 2; }

// The user's column settings: one row of tb_carisabit (customer) or tb_plasiyer (representative).
struct KolonAyarlari {
    bool satirVar = false;
    QString baslik;          // kl_baslik
    double carpan = 0;       // kl_carpan
    double iskCarpan = 0;    // kl_iskcarpan
    QHash<QString, int> bayraklar;  // key: lower-case flag name; NULL/absent = 0

    int bayrak(const QString& ad) const { return bayraklar.value(ad.toLower(), 0); }
    void setBayrak(const QString& ad, int v) { bayraklar.insert(ad.toLower(), v); }

    // Reads the user's flags (GetGridValues step 1). The code is bound, not pasted.
    static KolonAyarlari oku(db::Connection& c, const OturumBilgisi& o);
    // Writes them back (the "Kaydet" of the settings window); returns the rows changed.
    int kaydet(db::Connection& c, const OturumBilgisi& o) const;
};

// One control that a flag switches, and the warehouse count it needs.
struct BayrakHedefi {
    QString bayrak;
    QString kontrol;
    int minDepo = 1;
};
const QList<BayrakHedefi>& bayrakHedefleri();

// GetGridValues: the visibility of every switched control of the result grid, the basket
// grid, the order-balance grid, the information panel and the points page, by component name.
QHash<QString, bool> gorunurlukHesapla(const KolonAyarlari& k, const KatalogAyarlari& a);

// A row of the column-settings window.
struct AyarSatiri {
    QString ad;       // st_...
    QString baslik;
    QString bayrak;
};
// In window order; the discount rows take their captions from the settings.
QList<AyarSatiri> ayarSatirlari(const KatalogAyarlari& a);

// What a row of the settings window shows for a stored flag.
enum class SatirDurumu { Isaretsiz, Isaretli, Gizli, Belirsiz };
SatirDurumu satirDurumu(int bayrakDegeri);
// What a row writes back on save.
int kaydedilecekDeger(SatirDurumu d);

// The profile block of a build key (ProfilAyarla). Controls are named as on the page.
struct ProfilAyari {
    bool eslesti = false;
    QStringList goster;
    QStringList gizle;
    QStringList pasif;                        // shown but disabled
    QHash<QString, QString> basliklar;        // control -> caption
    struct Yer { int sol = -1, ust = -1, genislik = -1, yukseklik = -1; };
    QHash<QString, Yer> yerlesim;             // control -> geometry (-1 keeps the value)
    // Search parameter overrides (step 3 of the search).
    bool ldYedekAltGrup1 = false;             // chkLDYedek -> ALTGRUP1 = "E"
    bool ldYedekAltGrup2 = false;             // chkLDYedek -> ALTGRUP2 = "E"
    bool grupKoduAltGrup2 = false;            // edtGrupKodu non-empty -> ALTGRUP2 = "E"
    bool orjinalGrupKodlari = false;          // ANAGRUP <- edtOrjinalKodu, ALTGRUP1 <- edtGrupKodu
    bool altKategori2Yukle = false;           // load cmbAlt2
};
ProfilAyari profilAyarla(const QString& firmaAnahtari, const OturumBilgisi& o);

} // namespace catalogue
