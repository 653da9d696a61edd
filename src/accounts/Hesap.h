#pragma once

#include "db/Procedures.h"
#include "reports/Rapor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace session {
class TProperties;
}

namespace accounts {

// What the overdue-debt and ageing parts read of the settings (TProperties).
struct HesapAyarlari {
    bool Vade_UyariSistemi = false;  // VADE_UYARI
    double Vade_AltLimit = 0;        // VADE_ALTLIMIT
    int Vade_GecmisGun = 0;          // VADE_GECMISGUN
    QString Vade_Mesaj;              // VADE_MESAJ
    bool CekSenetBugunUyari = false; // CEKSENET_BUGUN_UYARI
    bool OzelYaslandirma = false;    // built-in setting
    QString FirmaUnvan;              // the distributor's firm title
    QString FCompanyBr = QStringLiteral("Tervana");
};
HesapAyarlari hesapAyarlari(const session::TProperties& p);

// --- overdue debt -------------------------------------------------------------------------------

// The overdue check: the overdue, unpaid debt when it is above the lower limit (equal is no).
std::optional<double> vadeKontrolu(db::Connection& c, const QString& cariKodu, int vadeGun, double altLimit);
// "###,##0.00" in the Turkish number format: 1.234,56.
QString tutarBicimle(double tutar);
QString vadeMesaji(double tutar, const QString& vadeMesaj);
// VadeKontrol: with the warning switched on, warns about the current customer's overdue debt.
// Never blocks; returns whether the warning was shown.
bool VadeKontrol(db::Connection& c, const QString& cariKodu, const HesapAyarlari& a);

// --- cheques and notes ------------------------------------------------------------------------

QString cekSenetMesaji(const QString& evrakTipi);
// CekSenetUyari: today's due cheques and notes of the customer (they fill the pending-documents
// list until "Getir") and the warning about them. Nothing is read with the warning off.
std::optional<db::ResultSet> CekSenetUyari(db::Connection& c, const QString& cariKodu, const HesapAyarlari& a);
// "Getir": every pending cheque and note of the customer.
db::ResultSet bekleyenEvraklar(db::Connection& c, const QString& cariKodu);

// --- ageing report ----------------------------------------------------------------------------

struct YaslandirmaSatiri {
    QString fisNo, aciklama;
    QDate tarih, vade;
    double tutar = 0, adat = 0, gun = 0, toplam = 0;
};

struct YaslandirmaVerisi {
    QString cariKod, cariIsim, cariAdres, cariIl, cariIlce, cariTel;
    QString kosul;        // the condition code, for a representative only
    QString firmaUnvan;
    int cariGun = 0;      // total delay days
    QDate odemeTarihi;    // latest acceptable payment date
    double borcToplami = 0;  // TOPLAM of the last row
    QList<YaslandirmaSatiri> satirlar;
};

// Reads ap_GetYaslandirma for the customer. A failure to read the procedure's outputs is shown
// as "Hata : " + text and the data goes on with 0 delay days and no payment date.
YaslandirmaVerisi yaslandirmaOku(db::Connection& c, const QString& aCariKodu, bool plasiyer,
                                 const QString& firmaUnvan);

// The six age buckets of the region ageing list: default captions, or a customer profile's.
QStringList dilimBasliklari(const QString& firmaAnahtari);
// The bucket (0..5) of a debt that is `gun` days past its due date.
int dilimi(double gun);

// The report YaslandirmaReport laid out from the data.
reports::Rapor yaslandirmaRaporu(const YaslandirmaVerisi& v, const QString& firmaAnahtari = QStringLiteral("Tervana"));

// YaslandirmaRaporu: the report to show, or nothing after "Müşterinin borcu bulunmamaktadır.".
std::optional<reports::Rapor> YaslandirmaRaporu(db::Connection& c, const QString& aCariKodu, bool plasiyer,
                                                const HesapAyarlari& a);
inline const QString kBorcYok = QStringLiteral("Müşterinin borcu bulunmamaktadır.");

// --- special ageing page ----------------------------------------------------------------------

struct OzelYaslandirma {
    bool satirVar = false;
    bool kirmizi = false;  // Kirmizimi of the first row
    QString cariKod, cariIsim, adres, il, ilce, tel;
    QString kull2s, kull3s, kull4s, kull6s, kull8s;
    double kull8n = 0;
    int gecikmeGun = 0;
    QDate odemeVade;
    db::ResultSet satirlar;
};
// Reads ap_GetYaslandirmaRNK; an error while filling the fields is shown as "Hata : " + text.
OzelYaslandirma yaslandirmaRaporu2Oku(db::Connection& c, const QString& aCariKodu);

// --- region ageing list -----------------------------------------------------------------------

// ap_BolgeYaslandirmaListesi with the representative code, NULL when it is empty.
db::ResultSet bolgeYaslandirmaListesi(db::Connection& c, const QString& cariPlasiyerKodu);

} // namespace accounts
