/*
 * Runs the office's order-approval queries on the given connection: the waiting list and the
 * customer's own orders and lines through stored procedures, the card-payment notice, and the
 * updates to tb_siparis for locking, unlocking and retry. Each function builds its own query and
 * binds its values by name, so calls share no state and need no order among them. The notice
 * functions only shape display texts from rows already read or just fetched.
 */
#include "SiparisOnay.h"

#include "common/GizliKod.h"
#include "db/Connection.h"

#include <QLocale>

namespace orders {

db::ResultSet bekleyenSiparisler(db::Connection& c, bool kilitlilerGelmesin)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    // When the flag is false, KILIT is bound as a null string rather than an empty one, so the
    // procedure receives no value for the lock filter.
    q.bind(QStringLiteral("KILIT"),
           kilitlilerGelmesin ? QVariant(QStringLiteral("H")) : QVariant(QMetaType::fromType<QString>()));
    q.exec();
    return q.readAll();
}

// Any code other than H, E or X, including an empty one, is shown as it stands.
QString islemDurumuMetni(const QString& onaylanmis)
{
    if (onaylanmis == QLatin1String("H"))
        return QStringLiteral("Beklemede");
    if (onaylanmis == QLatin1String("E"))
        return QStringLiteral("Aktarildi");
    if (onaylanmis == QLatin1String("X"))
        return QStringLiteral("Hata Aktarılamadı");
    return onaylanmis;
}

QString tutarBicimle(double tutar)
{
    // The locale is built on the first call and reused. Turkish separators turn 1234.5 into
    // "1.234,50".
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(tutar, 'f', 2);
}

std::optional<SiparisBildirimi> siparisBildirimi(const db::ResultSet& liste)
{
    // An empty list gives no notice, since there is no newest row to read.
    if (liste.rows.isEmpty())
        return std::nullopt;
    const QList<QVariant>& son = liste.rows.last();
    // A column the list lacks reads as empty text when its index falls outside the row, because
    // QList::value returns a default value in that case.
    auto alan = [&](const char* ad) {
        return db::Value(son.value(liste.columnIndex(QString::fromLatin1(ad)))).toString();
    };
    // For example, three rows whose last has cari_kodu "C001" and cari_isim "Ornek" give mesaj
    // "C001 Ornek" and sayi "3".
    return SiparisBildirimi{alan("cari_kodu") + QLatin1Char(' ') + alan("cari_isim"), QString::number(liste.rows.size())};
}

std::optional<PosBildirimi> posBildirimi(db::Connection& c)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_PosMessage"));
    q.exec();
    // Only the first row is read. No row, or fewer than three columns, means there is nothing to
    // announce.
    if (!q.next() || q.columnCount() < 3)
        return std::nullopt;
    return PosBildirimi{q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
                        tutarBicimle(q.value(2).toDouble()) + QStringLiteral(" TL Ödeme")};
}

void siparisKilitle(db::Connection& c, int siparisNo, const QString& sifre, const QString& aciklama,
                    const QString& kullanici)
{
    db::Query q = c.query(QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,"
                                         "kilit_kullanici=:kullanici where siparis_no=:siparis_no"));
    // The description is cut to 150 characters before binding.
    q.bind(QStringLiteral("sifre"), common::gizliKodOzeti(sifre))
        .bind(QStringLiteral("aciklama"), aciklama.left(150))
        .bind(QStringLiteral("kullanici"), kullanici)
        .bind(QStringLiteral("siparis_no"), siparisNo)
        .exec();
}

void siparisKilidiAc(db::Connection& c, int siparisNo)
{
    // Unlocking empties kilit_sifre but leaves the description and the locking user as they were.
    db::Query q = c.query(QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no"));
    q.bind(QStringLiteral("siparis_no"), siparisNo).exec();
}

bool kilitSifresiDogru(const QString& yazilan, const QString& saklanan)
{
    // The stored value is the one siparisKilitle wrote through gizliKodOzeti.
    return common::gizliKodDogru(yazilan, saklanan);
}

void siparisTekrarDene(db::Connection& c, int siparisNo)
{
    // Setting ONAYLANMIS back to 'H' makes the state column read "Beklemede" again.
    db::Query q = c.query(QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"));
    q.bind(QStringLiteral("SIPARIS_NO"), siparisNo).exec();
}

db::ResultSet kendiSiparisleri(db::Connection& c, const QString& cariKod, const QString& onay)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"));
    q.bind(QStringLiteral("CARIKOD"), cariKod).bind(QStringLiteral("ONAY"), onay).exec();
    return q.readAll();
}

db::ResultSet kendiSiparisSatirlari(db::Connection& c, const QString& cariKod, const QString& onay)
{
    db::Query q = c.query(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"));
    q.bind(QStringLiteral("CARIKOD"), cariKod).bind(QStringLiteral("ONAY"), onay).exec();
    return q.readAll();
}

} // namespace orders
