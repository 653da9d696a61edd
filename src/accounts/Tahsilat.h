#pragma once

#include "db/Procedures.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// The payment methods of a collection, in the order the drop-down offers them.
const QStringList& tahsilatSekilleri();
// Cash, transfers and cards are due the day they are taken: their due date is today and locked.
bool vadeDegistirilebilir(const QString& sekil);

// A visit (TB_ZIYARET): one per customer and day.
struct Ziyaret {
    QString cariKod;
    QDate tarih;
    QDateTime girisTarih, cikisTarih;
    QString notlar;
    QString plasiyerKodu;
};
// The visit of a customer on a day, if there is one.
std::optional<Ziyaret> ziyaretOku(db::Connection& c, const QString& cariKod, const QDate& gun);
// A visit begun now: dated today, arrived and leaving now.
Ziyaret yeniZiyaret(const QString& cariKod, const QString& plasiyerKodu, const QDateTime& simdi);
// Writes a new visit or the changes of an existing one.
void ziyaretKaydet(db::Connection& c, const Ziyaret& z, bool yeni);

// One collection to record (TB_TAHSILATLISTESI); dated today by the caller.
struct TahsilatGirdisi {
    QString cariKod;
    QDate tarih;
    QString sekil;
    QDate vade;
    double miktar = 0;
    QString notMetni;
    QString kaydeden;  // the session's representative code, empty for a customer
};
// Records it; an amount of exactly 0 is refused (false) without a statement.
bool tahsilatKaydet(db::Connection& c, const TahsilatGirdisi& t);
void tahsilatSil(db::Connection& c, qint64 incKeyNo);
// The entries of a customer on a day.
db::ResultSet gunTahsilatlari(db::Connection& c, const QString& cariKod, const QDate& gun);

// The status bar of the window: count, total and amount-weighted average due date from today.
struct TahsilatOzeti {
    int adet = 0;
    QString toplam;            // plain number text of the sum
    std::optional<QDate> ortalamaVade;  // none when the amounts sum to exactly 0
};
// Nothing for an empty list (the status bar keeps what it showed).
std::optional<TahsilatOzeti> tahsilatOzeti(const db::ResultSet& rs, const QDate& bugun);

// What closing the window does with its visit.
enum class ZiyaretKapanisi { Birak, Kaydet, Sor };
ZiyaretKapanisi ziyaretKapanisi(bool yeniZiyaret, bool listeAcik, int tahsilatAdedi, bool degisti);

// "Tahsilat Listesi": visits and collections of the representative (NULL: everyone's).
db::ResultSet ziyaretListesi(db::Connection& c, const QString& cariPlasiyerKodu, const QDate& bas, const QDate& bit);

inline const QString kKayitSilSorusu = QStringLiteral("Kayıt silinecek eminmisiniz..");
inline const QString kKaydedilmemisTahsilat = QStringLiteral("Kaydedilmemiş tahsilat bilgisi var. Kaydedilsin mi?");
inline const QString kZiyaretSorusu = QStringLiteral("Ziyaret kaydı oluşturulsun mu?");

} // namespace accounts
