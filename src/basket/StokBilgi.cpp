/*
 * Fills the shared product record from the database in three separate reads: the product's
 * ordering data for the customer, the customer's existing basket line of the product, and the
 * quantity still pending in the customer's orders. BilgiGetir and SepetKotrol each overwrite their
 * own group of fields, so the record mixes data from both calls; StokKodu must be set before any
 * of them runs.
 */
#include "StokBilgi.h"

#include "db/Connection.h"

namespace basket {

void TStokBilgi::urunBilgileriniTemizle()
{
    // Clears only the product fields; the code, sending place and basket-line fields are left to
    // their own callers.
    StokAdi.clear();
    ListeFiat = NetFiat = KdvliNetFiyat = 0;
    StokDurum.clear();
    StokDurum1.clear();
    StokDurum2.clear();
    FabrikaDurum = 0;
    MinSiparis = 0;
    Image = 0;
    KoliAdedi = 0;
    Birim.clear();
    IskontoKisit = 0;
    Uyari.clear();
}

bool TStokBilgi::BilgiGetir(db::Connection& c, const QString& cariKodu)
{
    // Cleared before the query so that a missing row leaves empty values rather than the previous
    // product's.
    urunBilgileriniTemizle();
    auto q = c.query(QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    q.bind(QStringLiteral("STOK_KODU"), StokKodu).bind(QStringLiteral("CARIKOD"), cariKodu).exec();
    // Only the first row of the procedure's result is read.
    if (!q.next())
        return false;
    ListeFiat = q.value(QStringLiteral("LISTE_FIAT")).toDouble();
    NetFiat = q.value(QStringLiteral("NETMALIYET")).toDouble();
    KdvliNetFiyat = q.value(QStringLiteral("KDVNETMALIYET")).toDouble();
    StokDurum = q.value(QStringLiteral("STOK_DURUM")).toString();
    StokDurum1 = q.value(QStringLiteral("STOK_DURUM1")).toString();
    StokDurum2 = q.value(QStringLiteral("STOK_DURUM2")).toString();
    FabrikaDurum = q.value(QStringLiteral("TSTOKDURUM")).toInt();
    StokAdi = q.value(QStringLiteral("STOK_ADI")).toString();
    // The minimum order and box size come from the two unit denominators and are truncated to int.
    MinSiparis = q.value(QStringLiteral("BR1_PAYDA")).toInt();
    IskontoKisit = q.value(QStringLiteral("KISIT")).toInt();
    Birim = q.value(QStringLiteral("OLCU_BR1")).toString();
    KoliAdedi = q.value(QStringLiteral("BR2_PAYDA")).toInt();
    Image = q.value(QStringLiteral("IMG")).toInt();
    Uyari = q.value(QStringLiteral("UYARI")).toString();
    return true;
}

bool TStokBilgi::SepetKotrol(db::Connection& c, const QString& cariKodu)
{
    auto q = c.query(QStringList{
        QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"),
        QStringLiteral("and cari_kodu=:cari_kodu")});
    q.bind(QStringLiteral("stok_kodu"), StokKodu).bind(QStringLiteral("cari_kodu"), cariKodu).exec();
    // Without a line, the fields are reset to those of a new line, so nothing of the previous
    // product's line stays in the shared record.
    if (!q.next()) {
        Yeni = true;
        SiparisMiktar = 0;
        OzelFiyat = 0;
        CepIsk = 0;
        SatirNot.clear();
        SatirKayitId.clear();
        KayitNumarasi = 0;
        return false;
    }
    Yeni = false;
    SiparisMiktar = q.value(QStringLiteral("miktar")).toDouble();
    CepIsk = q.value(QStringLiteral("cep_isk")).toDouble();
    KayitNumarasi = q.value(QStringLiteral("inckeyno")).toLongLong();
    SatirNot = q.value(QStringLiteral("sp_not")).toString();
    OzelFiyat = q.value(QStringLiteral("OZELFIYAT")).toDouble();
    SatirKayitId = q.value(QStringLiteral("kayit_id")).toString();
    return true;
}

double TStokBilgi::SiparisKontrol(db::Connection& c, const QString& sCariKod) const
{
    auto q = c.query(QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    q.bind(QStringLiteral("STOKKODU"), StokKodu).bind(QStringLiteral("CARIKODU"), sCariKod).exec();
    // Reads the first column of the first row; no row gives 0, which the pre-check treats as
    // nothing pending.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

} // namespace basket
