#pragma once

#include "basket/Ondalik.h"
#include "db/Procedures.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class TProperties;
}

namespace orders {

// The server settings the order window reads.
struct SiparisDetayAyarlari {
    bool IsPrintCheck = false;                 // ISPRINTCHECK: "Basım" ticked at the start
    QString SeriNo;                            // SERINO: the ERP series offered
    bool MuhasebeOnay = false;                 // MUHASEBEONAY: the approval button is shown
    bool IsPlasiyerChange = false;             // ISPLSCHANGE: the representative can be chosen
    bool SiparisDegisim = false;               // SIPARIS_DEGISIM: lines can be changed
    bool SiparisIskontoDegistiremesin = false; // SIPARIS_ISKONTODEGISTIREMESIN: but not their discounts
    bool Yaslandirma = false;                  // YASLANDIRMACIKSIN: ageing before the approval
};
SiparisDetayAyarlari siparisDetayAyarlari(const session::TProperties& p);

// Messages of the order window.
namespace mesaj {
inline const QString kAcilamadi = QStringLiteral("Sipariş Açılamadı : ");
inline const QString kIslemTamamlanamadi = QStringLiteral("İşlem Tamamlanamadı..");
inline const QString kSatirSil = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString kMuhasebeOnay = QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...");
inline const QString kSiparisSil = QStringLiteral("Sipariş Silinecek Eminmisiniz");
} // namespace mesaj

// The order header (qrySiparis): one row, or none for an unknown order.
QStringList siparisUstSorgusu();
db::ResultSet siparisUstu(db::Connection& c, int siparisNo);
// The lines as the review shows them.
db::ResultSet siparisKalemleri(db::Connection& c, int siparisNo);
// The ERP representatives the order can be given to (PLASIYER_KODU, PLASIYER_ACIKLAMA).
db::ResultSet plasiyerler(db::Connection& c);

// The ERP balance of an account. Bakiye is shown without its sign.
struct CariBakiye {
    basket::Ondalik borc, alacak, bakiye;
};
CariBakiye cariBakiye(db::Connection& c, const QString& kayitCariKodu);

// The margin grade from the net and purchase totals of an order. A net total of zero or less
// has no margin to speak of and gets the lowest grade.
QString marjPuani(const basket::Ondalik& netToplam, const basket::Ondalik& alisToplam);
// The margin in percent, nullopt without a positive net total.
std::optional<basket::Ondalik> marjYuzdesi(const basket::Ondalik& netToplam, const basket::Ondalik& alisToplam);
QString siparisPuani(db::Connection& c, int siparisNo);

// The totals of the header after a line change, every amount rounded to the kuruş.
struct SiparisToplamlari {
    basket::Ondalik F;  // what the three general discounts leave of an amount
    basket::Ondalik brutToplam, iskonto, kdv, genelToplam, satirIskonto;
    basket::Ondalik genelIsk1t, genelIsk2t, genelIsk3t;
};
// F = (1 − o1/100) × (1 − o2/100) × (1 − o3/100).
basket::Ondalik genelIskontoCarpani(const basket::Ondalik& o1, const basket::Ondalik& o2, const basket::Ondalik& o3);

struct KalemTutari {
    basket::Ondalik brutfiyat, miktar, kdvOrani;
    std::array<basket::Ondalik, 6> isk;
};
SiparisToplamlari toplamlariHesapla(const QList<KalemTutari>& kalemler, const basket::Ondalik& o1,
                                    const basket::Ondalik& o2, const basket::Ondalik& o3);
// Reads the order's lines and general discounts, recomputes and writes the header totals.
SiparisToplamlari toplamlariYenile(db::Connection& c, int siparisNo, const QString& cariKodu);

// A line change of the line editor. Runs in a transaction (a savepoint inside an open one).
struct KalemDegisikligi {
    qlonglong inckeyno = 0;
    double miktar = 0;
    std::array<double, 6> isk{};
};
void kalemGuncelle(db::Connection& c, const KalemDegisikligi& d);
void kalemSil(db::Connection& c, qlonglong inckeyno);

void muhasebeOnayla(db::Connection& c, int siparisNo, const QString& onaylayan);
// The order is only marked deleted; nothing is removed.
void siparisSil(db::Connection& c, int siparisNo, const QString& onaylayan);

} // namespace orders
