#pragma once

#include "SepetTipleri.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace basket {

// One open order line of the order-balance list.
struct SiparisBakiyeSatiri {
    QString FISNO;      // ERP order number
    QString stokKodu;
    double KALANMIK = 0;
};

namespace mesaj {
inline const QString bakiyeZatenSepette = QStringLiteral("Bu ürün daha önce sepete eklenmiş..");
inline const QString bakiyeSepeteOnay = QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz");
QString bakiyeEklendi(const QString& stokKodu, double kalan);
} // namespace mesaj

// "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)": records the cancellation of the balance and
// puts it into the basket, both or neither. `listeDolu`: the balance list is open and has rows.
// Returns true when both were written.
bool siparisBakiyesiniSepeteEkle(db::Connection& c, const SepetKullanicisi& k, const SiparisBakiyeSatiri& satir,
                                 bool listeDolu, const QDate& bugun = QDate());

} // namespace basket
