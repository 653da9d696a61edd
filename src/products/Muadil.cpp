/*
 * Helpers for product equivalents: stored-procedure lookups, a direct basket write from the
 * equivalents window, and MuadilYonetimi, which groups products by setting a shared MUADILID on
 * TB_STOKSABIT. muadilSepeteEkle checks the quantity against the minimum order before reading the
 * basket and either updating the customer's line or adding one. Group changes ask the user first,
 * run inside one transaction and then report success.
 */
#include "Muadil.h"

#include "basket/SepetYazici.h"
#include "basket/SiparisEkleMantigi.h"
#include "common/DialogHost.h"
#include "db/Connection.h"

#include <cmath>

namespace products {

db::ResultSet muadilStoklari(db::Connection& c, const QString& cariKodu, const QString& muadilId, bool isPlasiyer)
{
    auto q = c.query(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
    q.bind(QStringLiteral("CARIKOD"), cariKodu)
        .bind(QStringLiteral("MUADILID"), muadilId)
        .bind(QStringLiteral("ISPLASIYER"), isPlasiyer)
        .exec();
    return q.readAll();
}

MuadilEkleSonucu muadilSepeteEkle(db::Connection& c, const basket::SepetKullanicisi& k, const QString& stokKodu,
                                  double miktar, double minSiparis)
{
    namespace bm = basket::mesaj;
    // Fractions are dropped: 12.7 counts as 12.
    const double q = std::trunc(miktar);
    const long long m = (long long)std::ceil(std::trunc(minSiparis));
    if (m < 1) {
        // Ceil(q) mod 0 has no answer: the product's data are incomplete.
        common::UyariGoster(bm::minSiparisYok, common::Dikkat);
        return MuadilEkleSonucu::MiktaraOdaklan;
    }
    // The quantity must be a whole multiple of the minimum: with minimum 12, 24 passes and 25 is
    // refused with the "katları" message.
    if ((long long)std::ceil(q) % m > 0) {
        common::UyariGoster(bm::katlari, common::Dikkat);
        return MuadilEkleSonucu::MiktaraOdaklan;
    }
    // A zero quantity passes the multiple check (0 % 12 is 0) and is refused here without a
    // message.
    if (q < 1)
        return MuadilEkleSonucu::MiktaraOdaklan;
    if (q > basket::kEnBuyukMiktar) {
        common::UyariGoster(bm::miktarCokBuyuk, common::Dikkat);
        return MuadilEkleSonucu::MiktaraOdaklan;
    }

    // An existing line is found by product and customer together.
    auto s = c.query(QStringList{
        QStringLiteral("SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"),
        QStringLiteral("and cari_kodu=:cari_kodu")});
    s.bind(QStringLiteral("stok_kodu"), stokKodu).bind(QStringLiteral("cari_kodu"), k.CariKodu).exec();
    basket::SepetSatiri satir;
    satir.stokKodu = stokKodu;
    satir.miktar = q;
    // Only the first matching line is used; its discount, note and special price are copied over
    // so the update keeps them while the quantity becomes q.
    if (s.next()) {
        satir.cepIsk = s.value(QStringLiteral("cep_isk")).toDouble();
        satir.spNot = s.value(QStringLiteral("sp_not")).toString();
        satir.ozelFiyat = s.value(QStringLiteral("OZELFIYAT")).toDouble();
        basket::sepetSatiriGuncelle(c, k, satir, s.value(QStringLiteral("inckeyno")).toLongLong());
    } else {
        // A new line carries only the product code and quantity.
        basket::sepetSatiriEkle(c, k, satir);
    }
    return MuadilEkleSonucu::Yazildi;
}

db::ResultSet MuadilYonetimi::ara(const QString& metin, const QString& marka, const QString& muadilId)
{
    auto q = m_conn.query(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    q.bind(QStringLiteral("METIN"), metin).bind(QStringLiteral("MARKA"), marka).bind(QStringLiteral("MUADILID"), muadilId).exec();
    return q.readAll();
}

QStringList MuadilYonetimi::markalar()
{
    // The leading empty string gives the "no brand" choice first.
    QStringList l{QString()};
    auto q = m_conn.query(QStringLiteral("EXEC ap_Marka"));
    q.exec();
    while (q.next())
        l << q.value(QStringLiteral("MARKA")).toString();
    return l;
}

int MuadilYonetimi::muadilYap(const QStringList& stokKodlari)
{
    if (!common::SorguSor(mesaj::muadilYapOnay))
        return 0;
    int grup = 0;
    {
        // The new number and the updates in one transaction: two office users never share a group.
        db::Transaction tx(m_conn);
        // The next number is read inside the transaction that also writes it.
        auto q = m_conn.query(QStringLiteral("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT"));
        q.exec();
        grup = q.next() ? q.value(0).toInt() : 0;
        // An empty table reads NULL as 0; group 0 means "no group", so the first one is 1.
        if (grup < 1)
            grup = 1;
        // Each product is updated on its own; a code with no row changes nothing.
        for (const QString& kod : stokKodlari)
            m_conn.query(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"))
                .bind(QStringLiteral("MUID"), grup)
                .bind(QStringLiteral("KOD"), kod)
                .exec();
        tx.commit();
    }
    common::UyariGoster(mesaj::muadilYapildi, common::Olumlu);
    return grup;
}

// MUADILID 0 is the same "no group" value that muadilYap never hands out.
bool MuadilYonetimi::muadildenCikar(const QStringList& stokKodlari)
{
    if (!common::SorguSor(mesaj::muadildenCikarOnay))
        return false;
    {
        db::Transaction tx(m_conn);
        for (const QString& kod : stokKodlari)
            m_conn.query(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"))
                .bind(QStringLiteral("KOD"), kod)
                .exec();
        // Nothing is committed unless every update ran.
        tx.commit();
    }
    common::UyariGoster(mesaj::muadildenCikarildi, common::Olumlu);
    return true;
}

} // namespace products
