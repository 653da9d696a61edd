#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace session {

class TProperties;
struct TProgramUser;

// One entry of the delivery-branch choice "Sevkiyat Yeri".
struct Sube {
    QString caption;  // SUBE_ADI
    QString value;    // SUBE_KODU immediately followed by DEPO_KODU
    int tag = 0;      // DEPO_KODU
};

// The representative card of the session customer.
struct TemsilciBilgisi {
    QString adi;
    QString cep;
    QString mail;
};

// Columns of tb_ayarlar that act directly on the main window. A field stays empty when its
// column was not reached (no row, or an error ended the reading before it).
struct AnaEkranAyarlari {
    bool satirVar = false;
    std::optional<bool> ISKATALOG;
    std::optional<QString> KATALOG_NAME;
    std::optional<QString> PRG_BILGI;
    std::optional<bool> SEPET_KARSILANABILIR;
    std::optional<bool> KATALOG_GORUNUM;
    // RENK1..3: the colour, or nothing for NULL (the platform's default colour).
    std::optional<std::optional<int>> RENK[3];
    std::optional<bool> IADE_AKTIF;
    std::optional<QByteArray> POS_IMAGE;  // only when the column holds a picture
    std::optional<QList<Sube>> subeler;
    std::optional<bool> MUSTERIISIM;
    std::optional<bool> YURUYENYAZI;
    std::optional<bool> ALTBANNER;
    std::optional<bool> FIYATSEKMESI;
    std::optional<bool> USTBANNER;
};

// Reads the settings row into the properties (the first row counts; NULL reads as empty,
// false or 0) and returns the main-window columns. A missing column throws db::DbError
// after the columns before it were applied; `out` then holds what was read.
void AyarlarYukle(db::Connection& c, TProperties& p, AnaEkranAyarlari& out);

double DovizKuruGetir(db::Connection& c, int dovizId);
// "##.0000" with the Turkish decimal comma: 0 gives ",0000".
QString DovizKuruMetni(double value);
QList<Sube> SubeleriYukle(db::Connection& c, bool cokluSube);
std::optional<TemsilciBilgisi> TemsilciBilgisiYukle(db::Connection& c, const QString& kod);

// What EkranHazirla applies to the main window and the pages.
struct EkranAyarlari {
    QStringList stokDurumBasliklari;  // 4
    QStringList iskontoBasliklari;    // 7
    bool sanalPosGorunur = false;
    QDate siparisBaslangic, siparisBitis;  // 1 Jan last year .. 31 Dec this year
    QDate yilBaslangic, yilBitis;          // 1 Jan .. 31 Dec this year
    QDate bugun;
    bool aracMarkaGorunur = false;
    bool cepKolonuGorunur = false;
    bool dovizGorunur = false;
    QString euroMetni, dolarMetni;
    bool muadilTekLejant = false;  // MuadilVarYok off: one legend, one image for both states
    QMap<QString, int> eskiIkonlar;  // toolbar button → icon index (old icon set)
};
EkranAyarlari EkranHazirla(db::Connection& c, const TProperties& p, const TProgramUser& u, const QDate& bugun);

// The passive-program check: the message to show before terminating, or nothing to pass.
std::optional<QString> ProgramAktifMi(db::Connection& c, int kullaniciTipi);

// The representatives that customers are assigned to (pick lists of the bonus pages).
QStringList PlasiyerListesiYukle(db::Connection& c);

} // namespace session
