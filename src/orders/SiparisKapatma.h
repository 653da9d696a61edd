#pragma once

// Open order balances of the ERP and what is decided about them: the customer's balance list,
// the decisions ("SEVK" ship, "IPTAL" cancel) recorded for the office, the office's list of
// open decisions, and closing ERP order lines by customer, order or brand. No widgets: the
// windows collect the input, these do the work and choose the messages.

#include "db/Procedures.h"
#include "erp/ErpIslemleri.h"
#include "orders/SiparisBirlestirme.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
}

namespace orders {

namespace mesaj {
inline const QString islemSecilmeli = QStringLiteral("En az bir sipariş için işlem seçmelisiniz...");
inline const QString aciklamaDoldurulmali = QStringLiteral("Açıklama kısmını doldurmalısınız...");
inline const QString islemlerKaydedilsinMi = QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.");
inline const QString islemlerKapatilsinMi = QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..");
inline const QString islemlerTamamlandi = QStringLiteral("İşlemler tamamlandı..");
inline const QString irsaliyeSatirSecilmeli = QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
inline const QString kapatilacakSatirSecilmeli = QStringLiteral("Kapatılacak satırları seçmelisiniz...");
inline const QString siparislerKapatilsinMi = QStringLiteral("Siparişler Kapatılacak. Eminmisiniz");
inline const QString siparislerKapatildi = QStringLiteral("Siparişler Kapatıldı");
QString netsisUyari(const QString& hata);  // "Netsis Uyari Mesajı: %s"
} // namespace mesaj

// The codes of tb_siparisbakiyeislem.islem and how the decision grid shows them.
inline const QString kSevk = QStringLiteral("SEVK");
inline const QString kIptal = QStringLiteral("IPTAL");
QString islemAdi(const QString& islem);    // "Sevk Et", "İptal Et", ''
QString islemKodu(const QString& adi);     // the reverse; '' for anything else

// --- the customer's balance list ------------------------------------------------------------

// "Getir": EXEC ap_MSiparisBak for the customer between two days.
db::ResultSet siparisBakiyeleri(db::Connection& c, const QString& cariKod, const QDate& ilk, const QDate& son);
// The whole range of "Cari Bazında Sipariş Bakiyelerini Göster".
inline QDate tumTarihlerIlk() { return QDate(1900, 1, 1); }
inline QDate tumTarihlerSon() { return QDate(2050, 12, 31); }

// One row of the decision window.
struct BakiyeKarari {
    QString siparisNo;    // ERP order number (FISNO)
    QString stokKodu;
    double kalanMiktar = 0;
    double netTutar = 0;
    QString islem;        // kSevk, kIptal or empty
    QString aciklama;     // up to 200 characters
};

// "Seçilenlerin Tutarı : " with the net value of the rows to ship, "0.00" in the Turkish form.
QString secilenlerinTutari(const QList<BakiyeKarari>& satirlar);

// Who records the decisions.
struct KararVeren {
    QString cariKodu;   // the current customer
    QString kayitId;    // the representative code for a representative, else the customer code
    int terminalNo = 0;
};

// "Kaydet": the checks, the question, then one row per decision (all or none). True when saved.
bool bakiyeKararlariniKaydet(db::Connection& c, const KararVeren& k, const QList<BakiyeKarari>& satirlar,
                             const QDate& bugun = QDate());

// --- the office's list of decisions ----------------------------------------------------------

db::ResultSet bakiyeIslemleri(db::Connection& c);
// Closes one decision with its closer and the server's time.
void bakiyeIslemiKapat(db::Connection& c, const QVariant& incKeyNo, const QString& kapatan);
// "İşlemleri Kapat": asks, closes every listed decision, reports. True when closed.
bool bakiyeIslemleriniKapat(db::Connection& c, const QList<QVariant>& anahtarlar, const QString& kapatan);

// --- closing ERP order lines ------------------------------------------------------------------

// The branch list is the dispatch window's (SiparisBirlestirme.h).
bool cariVar(db::Connection& c, const QString& cariKod);
bool siparisVar(db::Connection& c, const QString& belgeNo);
// The brand as typed is compared after the Turkish letters are replaced.
bool markaVar(db::Connection& c, const QString& marka);

// "Stokları Getir" of the closing window: by order number, else by customer (only the lines
// with an open cancel decision when `bakiyeIslemleri`). Ordered by order and line counter.
db::ResultSet kapatmaSatirlari(db::Connection& c, const QString& belgeNo, const QString& cariKod, bool bakiyeIslemleri,
                               int sube);
// Every open line of a brand in the branch, for all customers.
db::ResultSet markaSatirlari(db::Connection& c, const QString& marka, int sube);

// An ERP order line to close, and the decision it carries out (an invalid key: none).
struct KapatilacakSatir {
    QString fisNo;
    QString stokKodu;
    int sipKont = 0;
    QString cariKod;
    QVariant incKeyNo;
};
KapatilacakSatir kapatilacakSatir(const db::ResultSet& rs, int satir);

// Closes the lines through the ERP query: the order line becomes 'K' with its closing time,
// its movements lose their order link; with `islemleriKapat` each line's decision is closed
// too. Each line is closed whole or not at all; a failure stops the run and leaves the lines
// before it closed. The values are bound, never pasted into the text.
void satirlariKapat(erp::ISorgu& sorgu, db::Connection& c, const QList<KapatilacakSatir>& satirlar, bool islemleriKapat,
                    const QString& kapatan);

// What the closing windows need of the session to open the ERP.
struct ErpErisimi {
    std::function<erp::ErpOrtami()> ortam;
    erp::ErpKimligi kimlik;
};

enum class KapatmaSonucu { Kapatildi, Vazgecildi, Durdu };
// "Siparişler Kapat" after the selection checks: the question, the ERP session for the branch,
// the closing and "Siparişler Kapatıldı". An ERP error raises erp::ErpHatasi with the text
// "Netsis Uyari Mesajı: …"; the session is closed in every case. A kernel or company that
// cannot be opened has shown its message and ends the action (Durdu).
KapatmaSonucu siparisleriKapat(db::Connection& c, const ErpErisimi& erp, int sube,
                               const QList<KapatilacakSatir>& satirlar, bool islemleriKapat, const QString& kapatan);

// --- the representative's and the product's views ---------------------------------------------

// EXEC ap_PlsSiparisBakiye: an empty code is sent as no value (every customer).
db::ResultSet plasiyerSiparisBakiyeleri(db::Connection& c, const QString& plasiyerKodu);
// EXEC ap_StokMusteriSiparis with branch 0.
db::ResultSet stokMusteriSiparisleri(db::Connection& c, const QString& stokKodu);

} // namespace orders
