/*
 * Moves the remaining quantity of an order-balance line into the customer's basket.
 * siparisBakiyesiniSepeteEkle refuses when the product is already in the basket, then asks the
 * user. It writes the basket line and an IPTAL record for the balance in one transaction, rolling
 * both back when the basket write merged into another line. A success message built by
 * mesaj::bakiyeEklendi ends the path.
 */
#include "SiparisBakiyeSepet.h"

#include "SepetYazici.h"
#include "StokBilgi.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QDateTime>

namespace basket {

QString mesaj::bakiyeEklendi(const QString& stokKodu, double kalan)
{
    return QStringLiteral("Sipariş Bakiyesi ") + stokKodu + QStringLiteral(" Kodlu stok ") + sayiMetni(kalan) +
           QStringLiteral(" adet olarak eklendi");
}

namespace {

void iptalKaydiEkle(db::Connection& c, const SepetKullanicisi& k, const SiparisBakiyeSatiri& s, const QDate& tarih)
{
    auto q = c.query(QStringList{
        QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,KAYITID,TERMINALNO)"),
        QStringLiteral("VALUES (:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,:islem,:durum,:ACIKLAMA,:KAYITID,:TERMINALNO)")});
    // The date is bound as midnight of the given day; KAYITID and TERMINALNO come from the current
    // user, like the basket line's writer columns.
    q.bind(QStringLiteral("cari_kod"), k.CariKodu)
        .bind(QStringLiteral("islem_tarih"), QDateTime(tarih, QTime(0, 0)))
        .bind(QStringLiteral("stok_kodu"), s.stokKodu)
        .bind(QStringLiteral("siparis_no"), s.FISNO)
        .bind(QStringLiteral("kalan_miktar"), s.KALANMIK)
        .bind(QStringLiteral("islem"), QStringLiteral("IPTAL"))
        .bind(QStringLiteral("durum"), QStringLiteral("A"))
        .bind(QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi."))
        .bind(QStringLiteral("KAYITID"), k.kayitId())
        .bind(QStringLiteral("TERMINALNO"), k.TerninalNo)
        .exec();
}

QDate bugununTarihi()
{
    // Local time shifted by the embedded schema's clock offset; used only when the caller passes
    // an invalid date.
    return QDateTime::currentDateTime().addSecs(db::embedded::clockOffsetSeconds()).date();
}

} // namespace

bool siparisBakiyesiniSepeteEkle(db::Connection& c, const SepetKullanicisi& k, const SiparisBakiyeSatiri& satir,
                                 bool listeDolu, const QDate& bugun)
{
    TStokBilgi kontrol;
    kontrol.StokKodu = satir.stokKodu;
    if (kontrol.SepetKotrol(c, k.CariKodu)) {
        common::UyariGoster(mesaj::bakiyeZatenSepette, common::Dikkat);
        return false;
    }
    // The question is shown before listeDolu is checked, so with an empty list the user is still
    // asked and then nothing is written.
    if (!common::SorguSor(mesaj::bakiyeSepeteOnay) || !listeDolu)
        return false;

    SepetSatiri s;
    s.stokKodu = satir.stokKodu;
    s.miktar = satir.KALANMIK;
    s.spNot = QStringLiteral("Sipariş Bakiyeden");
    {
        // A cancellation record without its basket line (or the reverse) would lose the balance.
        db::Transaction tx(c);
        const YazmaSonucu r = sepetSatiriEkle(c, k, s);
        // A merge counts as failure here: rolling back means neither the merged quantity nor a
        // cancellation record is kept.
        if (r != YazmaSonucu::Eklendi) {
            // Someone put the product into the basket after the check above.
            tx.rollback();
            common::UyariGoster(mesaj::bakiyeZatenSepette, common::Dikkat);
            return false;
        }
        iptalKaydiEkle(c, k, satir, bugun.isValid() ? bugun : bugununTarihi());
        tx.commit();
    }
    common::UyariGoster(mesaj::bakiyeEklendi(satir.stokKodu, satir.KALANMIK), common::Olumlu);
    return true;
}

} // namespace basket
