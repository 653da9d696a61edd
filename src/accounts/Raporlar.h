#pragma once

#include "db/Procedures.h"
#include "reports/Rapor.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// How a column of an analysis grid shows its value.
enum class RaporBicimi { Metin, Tutar, Adet, Tarih, TarihSaat, Not };

struct RaporKolonu {
    QString ad;       // component name, e.g. grdBABSViewCariKodu
    QString baslik;   // caption
    QString alan;     // result field (any case)
    int genislik = 100;
    RaporBicimi bicim = RaporBicimi::Metin;
    QHash<QString, QString> degerler;  // shown texts of stored codes ("N" → "NORMAL SEVK")
};

// A footer item: the sum or the count of a column.
struct AltToplam {
    enum Tur { Toplam, Adet };
    QString alan;    // empty: bound to no column
    Tur tur = Toplam;
    QString metin;   // "Toplam", "Adet", or empty
    QString bicim;   // "#,###.##", "###,##0.00", "###,##0", "###,###,##0.00"
};

// Where a statement parameter's value comes from.
enum class ParametreKaynagi {
    CariKodu,          // the session customer
    Null,              // NULL: every customer
    PlasiyerNull,      // the session representative; NULL when it is empty
    PlasiyerAtanmamis, // the session representative; left without a value when it is empty
    SecilenPlasiyer,   // the representative chosen on the tab; nothing runs without one
    BasTarih, BitTarih,
    IlkAy, SonAy,
};

struct RaporParametresi {
    QString ad;
    ParametreKaynagi kaynak;
};

enum class GrafikTuru { Yok, Cubuk, Pasta };

// One ready-made report of the finance, stock, representative, sales-support and card-payment
// pages: its statement, parameters, grid, footer and, where it has one, its detail level and
// the chart beside it.
struct RaporTanimi {
    QString sekme;    // tab component name
    QString baslik;   // tab caption
    QString sayfa;    // work-area page: tabFinans, tabStok, tabPlasiyer, tabSatisDestek, tabSanalPOS
    QString izgara;   // grid component name
    QString komut;    // the single-line statement
    QList<RaporParametresi> parametreler;
    QList<RaporKolonu> kolonlar;
    QList<AltToplam> altToplamlar;
    bool oturum = false;  // does nothing without an open session
    bool bekle = false;   // shows the wait window while it runs

    // Detail level: run only when the first statement returned rows; its rows hang under the
    // master row with the same key.
    QString detayKomut, detayIzgara, detayBaslik, anahtar;
    QList<RaporKolonu> detayKolonlar;

    GrafikTuru grafik = GrafikTuru::Yok;
    QString grafikEtiket, grafikDeger;  // fields the chart reads (label, value)
};

const QList<RaporTanimi>& raporlar();
// The report of a tab; throws std::out_of_range for an unknown tab.
const RaporTanimi& rapor(const QString& sekme);

// The texts of the "Tahsilat ve İade Analizi" kinds.
const QHash<QString, QString>& islemMetinleri();
// The month drop-downs: "Ocak" (1) … "Aralık" (12).
const QStringList& aylar();

// What the parameters are taken from: the session and the tab's boxes.
struct RaporGirdisi {
    bool oturumAcik = true;
    QString cariKodu;
    QString cariPlasiyerKodu;
    QString secilenPlasiyer;
    QDate bas, bit;
    int ilkAy = 1, sonAy = 12;
};

// The parameters of a report's statement, or nothing when the report must not run (no
// session for a "session" report, no representative chosen).
std::optional<QVariantMap> raporParametreleri(const RaporTanimi& r, const RaporGirdisi& g);

// The value a representative parameter gets. The null rule sends NULL for an empty code; the
// unset rule gives it no value of its own, which reaches the server as an empty code that
// matches no representative (the report of a representative without a code stays empty).
QVariant plasiyerDegeri(const QString& cariPlasiyerKodu, ParametreKaynagi kural);

// The representative codes that occur in the customer table, for the drop-downs.
QStringList plasiyerKodlari(db::Connection& c);

// Runs a statement with the parameters it names.
db::ResultSet raporCalistir(db::Connection& c, const QString& komut, const QVariantMap& parametreler);

// The text of a footer item over the rows (sum or count in its format, after its text).
QString altToplamMetni(const AltToplam& a, const db::ResultSet& rs);
// Number patterns of the footers: "#,###.##" (nothing for 0), "###,##0.00", "###,##0".
QString sayiBicimle(double v, const QString& bicim);
// The exact sum of a column to the cent.
double kolonToplami(const db::ResultSet& rs, const QString& alan);

// --- the card-payment receipt ------------------------------------------------------------------

struct MakbuzFirma {
    QString ad;
    QStringList adres;
    QString kapanis;  // the closing sentence naming the distributor
};
// The distributor on the receipt: its title, and a closing sentence naming it.
MakbuzFirma makbuzFirmasi(const QString& firmaUnvan, const QStringList& adres = {});
// The receipt sentence: "Bu işlem ile <amount> TL lik tutar <n> Taksit ile ilgili cari
// tarafından <ip> Ip Adresinden Bağlanılarak " and the distributor's closing sentence.
QString makbuzCumlesi(double tutar, int taksit, const QString& ipAdres, const QString& kapanis);
// The receipt of one row of the receipt list (paper 210 × 148 mm).
reports::Rapor kartMakbuzu(const db::ResultSet& rs, int satir, const MakbuzFirma& firma);

} // namespace accounts
