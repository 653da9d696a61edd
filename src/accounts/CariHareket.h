#pragma once

#include "db/Procedures.h"
#include "reports/Rapor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// Money of the account views in whole kuruş: the database hands over floats, every sum and
// difference is taken on the kuruş so a footer equals its lines to the cent.
qint64 kurusu(double tutar);
// ",0.00;-,0.00" in the Turkish number format (1.234,56 and -1.234,56).
QString kurusMetni(qint64 kurus);

// --- account password -------------------------------------------------------------------------

inline const QString kSifreYanlis = QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..");

// Whether entering the account tab asks for the password: customers only, with the setting
// on, and not again once given on this entry to the finance page.
bool hesapSifresiSorulur(bool plasiyerOturumu, bool isHesapPassword, bool sifreVerildi);

enum class SifreSonucu { KayitYok, Yanlis, Dogru };
// Compares the typed password with the terminal's stored digest (sifre1..sifre12).
SifreSonucu hesapSifresiDenetle(db::Connection& c, const QString& kullaniciKodu, int terminalNo, const QString& sifre);

// --- account movements ------------------------------------------------------------------------

// ap_CariHareket may run long on a customer with years of movements.
constexpr int kCariHareketSuresi = 90;

struct CariHareketler {
    db::ResultSet satirlar;
    qint64 borc = 0;    // @TBORC
    qint64 alacak = 0;  // @TALACAK
};
CariHareketler cariHareketleri(db::Connection& c, const QString& cariKodu);
// The same rows handed over as they are read (the page paints before the last is in); the
// totals are the stream's outputs.
std::shared_ptr<db::RowStream> cariHareketAkisi(db::Connection& c, const QString& cariKodu);
// @TBORC and @TALACAK of a stream whose outputs are ready, in kuruş.
QPair<qint64, qint64> cariHareketToplamlari(const db::RowStream& akis);

// The balance box: always positive, the side in its caption ("Alacak Bakiye" for 0 too).
struct BakiyeKutusu {
    qint64 tutar = 0;
    QString baslik;
};
BakiyeKutusu bakiyeKutusu(qint64 borc, qint64 alacak);

// ap_GetAylikBorc: SURE and BORCT of the last months.
db::ResultSet aylikBorc(db::Connection& c, const QString& cariKodu);

// What a double-click on a movement opens, by the clicked column.
enum class HareketEylemi { Yok, EBelge, Kargo, Fatura };
struct HareketSatiri {
    QString ebelge, kargo, hareketTuru;
};
// `kolon`: the field of the clicked column; `eBelgeninSolunda`: the column stands left of "E-Belge".
HareketEylemi hareketEylemi(const QString& kolon, bool eBelgeninSolunda, const HareketSatiri& s);

// The electronic-document viewer's page of a document.
QString eBelgeAdresi(const QString& tabanAdres, const QString& musteriId, const QString& uuid, const QString& tip);

// --- statements -------------------------------------------------------------------------------

struct EkstreSatiri {
    QDate tarih, vade;
    QString belgeNo, aciklama;
    qint64 borc = 0, alacak = 0, bakiye = 0;
};

struct Ekstre {
    QString cariKod, cariIsim, cariAdres, cariIl, cariIlce, cariTel, firmaUnvan;
    QList<EkstreSatiri> satirlar;
    qint64 toplamBorc = 0, toplamAlacak = 0;
    qint64 bakiye() const { return toplamBorc - toplamAlacak; }  // signed: negative in credit
};

// The current-year statement of any customer (ap_CariHareketDokumu); nothing without rows.
std::optional<Ekstre> cariHareketDokumu(db::Connection& c, const QString& cariKodu, const QString& firmaUnvan);

inline const QString kOncekiSeneYok = QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.");
struct CariKarti {
    QString kod, isim, adres, il, ilce, tel;
};
// Last year's statement of the session customer; without rows the message is shown and
// nothing is returned.
std::optional<Ekstre> oncekiSeneDokumu(db::Connection& c, const CariKarti& cari, const QString& firmaUnvan);

// CariHareketReport laid out from the statement. `ilerleme` (done, total) follows the lines.
reports::Rapor ekstreRaporu(const Ekstre& e, const std::function<void(int, int)>& ilerleme = {});

// --- invoice detail ---------------------------------------------------------------------------

// GCKOD and BGTIP of a document kind ("1" to "4"); empty for any other kind.
QPair<QString, QString> belgeHareketTipi(const QString& ftirsip);
QString belgeTipiMetni(int tipi);  // 1 "Kapalı" … 5 "Zayi İade"

struct FaturaBilgisi {
    bool bulundu = false;
    db::ResultSet baslik;    // one row of qryFatura
    db::ResultSet satirlar;  // qryFaturaSatir with ISK1
    db::ResultSet ekler;     // qryFaturaEk
    QVariant alan(const QString& ad) const;
    qint64 satirToplami() const;  // sum of NETTUTAR
};
FaturaBilgisi faturaOku(db::Connection& c, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih);

// "YALNIZ : " + the amount in words.
QString yaziIle(double genelToplam);

// The e-document of a sales invoice: (TIP, UUID), or nothing for another kind or no document.
std::optional<QPair<QString, QString>> eBelgeBilgisi(db::Connection& c, const QString& ftirsip, const QString& belgeNo);


// The document report ("Basım Yap").
reports::Rapor faturaRaporu(const FaturaBilgisi& f, const QString& cariIsim, const QString& firmaUnvan);

// --- stock movements --------------------------------------------------------------------------

struct YilSecenegi {
    QString sirket;
    int yil = 0;
};
QList<YilSecenegi> stokYillari(db::Connection& c);
QString oncekiKod(db::Connection& c, const QString& stokKodu);
// The customer list of the firm the customer belongs to; the customer alone without a group.
QStringList ayniCariler(db::Connection& c, const QString& ayniCari, const QString& cariKodu);

db::ResultSet cariStokHareketleri(db::Connection& c, const QString& stokKodu, const QString& cariKodu,
                                  const QString& sirket, const QString& cariPlasiyerKodu);
db::ResultSet stokHareketleri(db::Connection& c, const QString& stokKodu, const QString& sirket,
                              const QString& cariPlasiyerKodu);

} // namespace accounts
