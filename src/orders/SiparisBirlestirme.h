#pragma once

// Turning open ERP order lines of one customer into one dispatch note: which lines are open and
// how much of each can ship, the checks before the note, the note itself with the program's own
// bookkeeping in one transaction, and the order control sheet.

#include "db/Procedures.h"
#include "erp/ErpIslemleri.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace reports {
struct Rapor;
}

namespace orders {

// Open lines of one ERP order (FISNO), on the ERP connection.
extern const QString kSiparisSatirlariSql;
// Open lines of a customer released for shipping by an open "SEVK" operation, on the main connection.
extern const QString kBakiyeIslemSatirlariSql;
// Open lines of a customer, on the ERP connection.
extern const QString kCariSatirlariSql;

// The customer as the window needs it (qryCari).
struct CariBilgisi {
    QString CARI_KOD;
    QString PLASIYER_KODU;
    bool ISKOSUL = false;
};
std::optional<CariBilgisi> cariOku(db::Connection& c, const QString& cariKodu);

// The customer of an ERP order typed in the order-number field; empty when there is none.
QString siparisCarisi(db::Connection& c, const QString& belgeNo);

// The branch list: every branch with several branches, else the settings' one.
QStringList subeListesi(db::Connection& c, bool cokluSube);

// Which statement and connection "Stokları Getir" uses.
enum class SatirKaynagi { Siparis, BakiyeIslem, Cari };
SatirKaynagi satirKaynagi(const QString& belgeNo, bool bakiyeIslem);
db::ResultSet satirlariGetir(db::Connection& c, SatirKaynagi kaynak, const QString& belgeNo, const QString& cariKodu,
                             int sube);

// The fourteen header texts of the ERP order whose lines were loaded (qryFaturaEk).
using FaturaEk = std::array<QString, 14>;
std::optional<FaturaEk> faturaEkOku(db::Connection& c, const QString& fatirsNo, const QString& ckod);

// The sum of NETTUTAR over the selected rows, and its text under the grid.
double secimToplami(const db::ResultSet& rs, const QList<int>& secili);
QString secimToplamiMetni(double toplam);

// Where the window puts the cursor when a check stops the conversion silently.
enum class Odak { Yok, BelgeNo, CariKodu, IrsaliyeNo };

struct IrsaliyeGirdisi {
    bool listeAcik = false;
    db::ResultSet satirlar;
    QList<int> secili;             // rows of `satirlar`, in selection order
    QString cariKodu;
    QString irsaliyeNo;
    QString seri;
    QDate tarih;
    int sube = 0;
    bool basim = false;
    bool bakiyeIslem = false;
    std::optional<CariBilgisi> cari;
    std::optional<FaturaEk> faturaEk;
};

// What the conversion needs from the session.
struct IrsaliyeOrtami {
    db::Connection* ana = nullptr;
    erp::ErpOrtami erp;
    erp::ErpKimligi kimlik;
    bool seriOtomatik = false;   // SERIOTOGELSIN
    bool projeAktif = false;     // IS_PROJE
    QString projeKodu;           // PROJE_KODU
    bool ozelBasim = false;      // IRSALIYE_OZELDIZAYN
    QString plasiyerKodu;        // who closes the operations
    QString kullaniciKodu;       // who printed the control sheet
    QString firmaUnvan;
    // The ERP connection, opened when needed (NetsisBaglan); null when it cannot be opened.
    std::function<db::Connection*()> netsis;
    // Progress of the lines (done, total); may be empty.
    std::function<void(int, int)> ilerleme;
};

struct IrsaliyeSonucu {
    enum class Durum {
        Durdu,     // a check stopped it (focus or message)
        Vazgecti,  // the question was answered No
        KernelYok, // the kernel could not be made: end silently
        Hata,      // the note was not saved: `hata` holds "Netsis Uyari Mesajı: …"
        BaskiHatasi, // saved, but printing failed: `hata` holds "Irsaliye Basılamadı. Hata mesaji: …"
        Tamam,
    };
    Durum durum = Durum::Durdu;
    Odak odak = Odak::Yok;
    QString irsaliyeNo;     // the note's number (also after a number was drawn)
    int kalemAdedi = 0;
    QString hata;
};

// "İrsaliye Oluştur": the checks in order, the question, the note and the bookkeeping in one
// transaction, the message and the printout. Messages go through the dialog host; the error
// of a failed note is returned for the central error handler.
IrsaliyeSonucu irsaliyeOlustur(const IrsaliyeGirdisi& g, const IrsaliyeOrtami& o);

// The program's own order control sheet of a saved dispatch note; nullopt after
// "Sipariş bulunamadı tekrar kontrol ediniz..." when the note is not there.
std::optional<reports::Rapor> kontrolFisi(db::Connection& netsis, const QString& irsaliyeNo, const QString& cariKodu,
                                          const QString& yazdiran, const QString& firmaUnvan);

} // namespace orders
