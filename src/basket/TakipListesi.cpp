/*
 * Manages the customer's follow list: adding a product with a wanted quantity, the lists shown in
 * the tabs and in the arrival dialog, the approval tick, and moving ticked entries into the
 * basket. Each write runs in its own db::Transaction and is committed only after all its
 * statements. The arrival flow goes gelenTakipler, then takipOnayYaz for each tick, then
 * takipSatirlari to read the rows, then takipleriSepeteAktar. siparisIceriginiSepeteEkle copies a
 * whole order into the basket through a stored procedure.
 */
#include "TakipListesi.h"

#include "SepetYazici.h"
#include "common/DialogHost.h"
#include "db/Connection.h"

#include <algorithm>

namespace basket {

namespace {

bool takipteVar(db::Connection& c, const QString& cariKodu, const QString& stokKodu)
{
    auto q = c.query(
        QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"));
    q.bind(QStringLiteral("CARIKODU"), cariKodu).bind(QStringLiteral("STOKKODU"), stokKodu).exec();
    // True as soon as one matching row exists.
    return q.next();
}

// True when the entry was there to delete.
bool takipSil(db::Connection& c, qint64 inckeyno)
{
    auto q = c.query(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
    q.bind(QStringLiteral("KEY"), inckeyno).exec();
    // A key that matched no row gives false, which the transfer uses to skip entries already moved
    // elsewhere.
    return q.numRowsAffected() > 0;
}

} // namespace

TakipEklemeSonucu takipListesineEkle(db::Connection& c, const QString& cariKodu, const QString& stokKodu, double miktar)
{
    // The existing-entry check comes before the quantity check, so an existing entry is reported
    // even when the quantity is 0.
    if (takipteVar(c, cariKodu, stokKodu)) {
        common::UyariGoster(mesaj::takipteZatenVar, common::Dikkat);
        return TakipEklemeSonucu::ZatenVar;
    }
    if (miktar <= 0)
        return TakipEklemeSonucu::MiktarYok;
    try {
        db::Transaction tx(c);
        c.query(QStringList{QStringLiteral("INSERT INTO tb_stoktakiplistesi"), QStringLiteral("(CARI_KODU,STOK_KODU,MIKTAR)"),
                            QStringLiteral("VALUES"), QStringLiteral("(:CARI_KODU,:STOK_KODU,:MIKTAR)")})
            .bind(QStringLiteral("CARI_KODU"), cariKodu)
            .bind(QStringLiteral("STOK_KODU"), stokKodu)
            .bind(QStringLiteral("MIKTAR"), miktar)
            .exec();
        tx.commit();
    } catch (const db::DbError& e) {
        // The one-entry-per-product key refused it: another workstation of the customer was quicker.
        if (e.kind() != db::DbError::Kind::Sql || !takipteVar(c, cariKodu, stokKodu))
            throw;
        common::UyariGoster(mesaj::takipteZatenVar, common::Dikkat);
        return TakipEklemeSonucu::ZatenVar;
    }
    return TakipEklemeSonucu::Eklendi;
}

db::ResultSet takipListesi(db::Connection& c, const QString& cariKodu)
{
    // Every row is read into memory before returning.
    return c.query(QStringLiteral("EXEC ap_TakipListesi :CARIKOD")).bind(QStringLiteral("CARIKOD"), cariKodu).exec().readAll();
}

db::ResultSet gelenTakipler(db::Connection& c, const QString& cariKodu)
{
    return c
        .query(QStringList{
            QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                           "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu"),
            QStringLiteral("and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')")})
        .bind(QStringLiteral("cari_kodu"), cariKodu)
        .exec()
        .readAll();
}

db::ResultSet takipListesiTum(db::Connection& c, const QString& plasiyerKodu)
{
    return c.query(QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"))
        .bind(QStringLiteral("PLASIYERKODU"),
              plasiyerKodu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(plasiyerKodu))
        .exec()
        .readAll();
}

void takipOnayYaz(db::Connection& c, qint64 inckeyno, bool onay)
{
    // The tick is stored as 1 or 0.
    db::Transaction tx(c);
    c.query(QStringLiteral("UPDATE tb_stoktakiplistesi SET onay=:ONAY WHERE INCKEYNO=:KEY"))
        .bind(QStringLiteral("ONAY"), onay ? 1 : 0)
        .bind(QStringLiteral("KEY"), inckeyno)
        .exec();
    tx.commit();
}

QList<TakipSatiri> takipSatirlari(const db::ResultSet& rs)
{
    // Column positions are looked up once by name, so the result set may have its columns in any
    // order.
    const int key = rs.columnIndex(QStringLiteral("inckeyno"));
    const int stok = rs.columnIndex(QStringLiteral("stok_kodu"));
    const int miktar = rs.columnIndex(QStringLiteral("miktar"));
    const int onay = rs.columnIndex(QStringLiteral("onay"));
    QList<TakipSatiri> l;
    l.reserve(rs.rows.size());
    for (const auto& r : rs.rows) {
        TakipSatiri s;
        s.inckeyno = db::Value(r.value(key)).toLongLong();
        s.stokKodu = db::Value(r.value(stok)).toString();
        s.miktar = db::Value(r.value(miktar)).toDouble();
        // Only a stored value of exactly 1 counts as ticked.
        s.onay = db::Value(r.value(onay)).toInt() == 1;
        l << s;
    }
    return l;
}

bool takipleriSepeteAktar(db::Connection& c, const SepetKullanicisi& k, const QList<TakipSatiri>& satirlar)
{
    // Checked before the transaction opens, so nothing is written when no row is ticked.
    const bool onayliVar = std::any_of(satirlar.begin(), satirlar.end(), [](const TakipSatiri& s) { return s.onay; });
    if (!onayliVar) {
        common::UyariGoster(mesaj::takipOnaylanmamis, common::Dikkat);
        return false;
    }
    {
        // A product must not leave the follow list without reaching the basket.
        db::Transaction tx(c);
        for (const TakipSatiri& s : satirlar) {
            if (!s.onay)
                continue;
            // The entry leaves the list first: one that another workstation of the customer has
            // moved meanwhile is not put into the basket a second time.
            if (!takipSil(c, s.inckeyno))
                continue;
            SepetSatiri satir;
            satir.stokKodu = s.stokKodu;
            satir.miktar = s.miktar;
            // A line the customer already has takes the followed quantity on top (one line per
            // customer and product).
            sepetSatiriEkle(c, k, satir);
        }
        // Committed only after every ticked row has been handled; the success message follows even
        // when every delete found its entry already gone.
        tx.commit();
    }
    common::UyariGoster(mesaj::takipSepeteEklendi, common::Olumlu);
    return true;
}

bool takipSatiriSil(db::Connection& c, std::optional<qint64> inckeyno)
{
    // Without a key the function returns false and asks nothing.
    if (!inckeyno || !common::SorguSor(mesaj::takipSatirSilinsinMi))
        return false;
    db::Transaction tx(c);
    takipSil(c, *inckeyno);
    tx.commit();
    return true;
}

bool siparisIceriginiSepeteEkle(db::Connection& c, const SepetKullanicisi& k, std::optional<qint64> siparisNo)
{
    if (!common::SorguSor(mesaj::siparisSepeteEklensinMi))
        return false;
    bool yazildi = false;
    if (siparisNo) {
        db::Transaction tx(c);
        // The procedure gets the user's role, representative code, terminal and writer id, so the
        // lines are written under this user.
        c.query(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"))
            .bind(QStringLiteral("SIPNO"), *siparisNo)
            .bind(QStringLiteral("PLASIYERMI"), k.Plasiyermi)
            .bind(QStringLiteral("PLASIYERKODU"), k.PlasiyerKodu)
            .bind(QStringLiteral("TERMINALNO"), k.TerninalNo)
            .bind(QStringLiteral("KAYITID"), k.kayitId())
            .exec();
        tx.commit();
        yazildi = true;
    }
    common::UyariGoster(mesaj::siparisSepeteEklendi, common::Olumlu);
    // False when no order number was given, even though the user confirmed and the message was
    // shown.
    return yazildi;
}

} // namespace basket
