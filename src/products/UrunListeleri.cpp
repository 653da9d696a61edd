/*
 * Defines the six ready-made product lists and loads one of them. urunListesiTanimi builds a
 * static table once, in the order of UrunListesi, giving each list its caption, grid and query
 * names, procedure statement, columns and flags. urunListesiGetir reads that definition, applies
 * the session and date-range guards, binds only the parameters its flags call for, and runs the
 * statement.
 */
#include "UrunListeleri.h"

#include "common/DialogHost.h"
#include "db/Connection.h"

#include <QDateTime>

namespace products {

namespace {
using T = ListeKolonTuru;
using G = ListeKolonGorunum;
// Shorthand for the table: caption and field are UTF-8 literals; the type defaults to Metin and
// the visibility to Her.
ListeKolonu kol(const char* baslik, const char* alan, int genislik, T tur = T::Metin, G g = G::Her)
{
    return ListeKolonu{QString::fromUtf8(baslik), QString::fromUtf8(alan), genislik, tur, g};
}
} // namespace

QString mesaj::tarihAraligi(int gun)
{
    return QStringLiteral("En Fazla %1 Gün aralık sorgulayabilirsiniz...").arg(gun);
}

const UrunListesiTanimi& urunListesiTanimi(UrunListesi l)
{
    // Built by a lambda on the first call. Entries are appended in enum order, so tablo[int(l)]
    // depends on that order matching UrunListesi: BugunGiren, BugunCikan, CokSatan, AlinanUrunler,
    // HareketsizStok, FiyatiDegisen.
    static const QList<UrunListesiTanimi> tablo = [] {
        QList<UrunListesiTanimi> t;
        UrunListesiTanimi giren;
        giren.sayfaBasligi = QStringLiteral("Bugün Giren Ürünler");
        giren.izgaraAdi = QStringLiteral("grdBugunView");
        giren.sorguAdi = QStringLiteral("qryBugun");
        giren.deyim = QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON");
        // Column 0 is the IMG marker in every list, and ciftTiklamaEylemi treats column 0 as the
        // picture column.
        giren.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Stok Kodu", "stok_kodu", 120),
                          kol("Ürün Adı", "stok_adi", 280), kol("Üretici Kodu", "uretici_kodu", 80),
                          kol("Bakiye", "STHAR_GCMIK", 60, T::Adet, G::Plasiyer), kol("Muadil", "muadil", 60, T::Muadil),
                          kol("Stok Durum", "stok_durum", 80, T::StokDurum), kol("Marka", "marka", 70),
                          kol("Araç", "arac_marka", 80, T::Metin, G::AracMarka), kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        giren.muadilKolonu = true;
        // Two-date lists bind ILK and SON, and urunListesiGetir checks the range against
        // enFazlaGun.
        giren.tarihAraligi = true;
        giren.enFazlaGun = 10;
        t << giren;

        UrunListesiTanimi cikan;
        cikan.sayfaBasligi = QStringLiteral("Bugün Çıkanlar");
        cikan.izgaraAdi = QStringLiteral("cxGridDBTableView13");
        cikan.sorguAdi = QStringLiteral("qryBugunCikan");
        cikan.deyim = QStringLiteral("EXEC ap_BUGUNCIKAN :CARIKOD,:ILK,:SON");
        cikan.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Tarih", "STHAR_TARIH", 70, T::Tarih),
                          kol("Stok Kodu", "stok_kodu", 100), kol("Ürün Adı", "stok_adi", 280),
                          kol("Üretici Kodu", "uretici_kodu", 80), kol("Miktar", "STHAR_GCMIK", 60, T::Adet),
                          kol("Muadil", "muadil", 60, T::Muadil), kol("Stok Durum", "stok_durum", 80, T::StokDurum),
                          kol("Marka", "marka", 70), kol("Araç", "arac_marka", 80), kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        cikan.muadilKolonu = true;
        cikan.tarihAraligi = true;
        cikan.enFazlaGun = 30;
        t << cikan;

        UrunListesiTanimi cok;
        cok.sayfaBasligi = QStringLiteral("En Çok Satan Ürünler");
        cok.izgaraAdi = QStringLiteral("grdEnCokSatanView");
        cok.sorguAdi = QStringLiteral("qryCokSatan");
        cok.deyim = QStringLiteral("EXEC ap_CokSatan :CARIKOD");
        // This list has no Muadil column and muadilKolonu stays false, so a double-click on any
        // column but the first adds to the basket.
        cok.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Stok Kodu", "stok_kodu", 120),
                        kol("Ürün Adı", "stok_adi", 280), kol("Üretici Kodu", "URETICI_KODU", 100),
                        kol("Stok Durum", "stok_durum", 80, T::StokDurum), kol("Marka", "marka", 70),
                        kol("Araç", "arac_marka", 80, T::Metin, G::AracMarka), kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        // Enter adds to the basket here as in the other lists.
        cok.oturumGerekli = true;
        t << cok;

        UrunListesiTanimi alinan;
        alinan.sayfaBasligi = QStringLiteral("Alınan Ürünler");
        alinan.izgaraAdi = QStringLiteral("cxGridDBTableView8");
        alinan.sorguAdi = QStringLiteral("qryAlinanUrunler");
        alinan.deyim = QStringLiteral("EXEC ap_AlinanUrunler :CARIKOD");
        alinan.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Stok Kodu", "stok_kodu", 120),
                           kol("Ürün Adı", "stok_adi", 280), kol("Üretici Kodu", "URETICI_KODU", 100),
                           kol("Stok Durum", "stok_durum", 80, T::StokDurum), kol("Marka", "marka", 70),
                           kol("Adet", "STHAR_GCMIK", 80, T::Adet), kol("Tarih", "STHAR_TARIH", 0, T::Tarih),
                           kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        // Enter does nothing on this list; a double-click outside column 0 still adds to the
        // basket.
        alinan.enterSepete = false;
        alinan.oturumGerekli = true;
        t << alinan;

        UrunListesiTanimi hareketsiz;
        hareketsiz.sayfaBasligi = QStringLiteral("Hareketsiz Stok");
        hareketsiz.izgaraAdi = QStringLiteral("grdHareketsizStokView");
        hareketsiz.sorguAdi = QStringLiteral("qryHareketsizStok");
        hareketsiz.deyim = QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY");
        hareketsiz.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Stok Kodu", "stok_kodu", 120),
                               kol("Ürün Adı", "stok_adi", 280), kol("Üretici Kodu", "URETICI_KODU", 100),
                               kol("Stok Bakiye", "stok_bakiye", 80, T::Adet), kol("Marka", "marka", 70),
                               kol("Araç", "arac_marka", 80, T::Metin, G::AracMarka),
                               kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        // The picture window shows only the clicked product, with no stepping through the list.
        hareketsiz.resim = ResimDavranisi::ListesizTek;
        // A number-of-days list binds DAY from the input's gun.
        hareketsiz.gunSayisi = true;
        hareketsiz.varsayilanGun = 30;
        hareketsiz.oturumGerekli = true;
        t << hareketsiz;

        UrunListesiTanimi degisen;
        degisen.sayfaBasligi = QStringLiteral("Fiyatı Değişen Ürünler");
        degisen.izgaraAdi = QStringLiteral("grdFiyatDegisenView");
        degisen.sorguAdi = QStringLiteral("qryFiyatDegisen");
        degisen.deyim = QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY");
        degisen.kolonlar = {kol("Resim", "IMG", 50, T::ResimIsaret), kol("Stok Kodu", "stok_kodu", 120),
                            kol("Ürün Adı", "stok_adi", 280), kol("Üretici Kodu", "URETICI_KODU", 100),
                            kol("Stok Durum", "stok_durum", 80, T::StokDurum), kol("Marka", "marka", 70),
                            kol("Araç", "arac_marka", 80, T::Metin, G::AracMarka), kol("Önceki Fiyat", "FIAT1", 80, T::Para),
                            kol("Liste Fiyatı ", "LISTE_FIAT", 80, T::Para)};
        degisen.resim = ResimDavranisi::ListesizTek;
        degisen.gunSayisi = true;
        degisen.varsayilanGun = 10;
        // Unlike the three lists before it, this one loads without an open session.
        t << degisen;
        return t;
    }();
    return tablo[int(l)];
}

std::optional<db::ResultSet> urunListesiGetir(db::Connection& c, UrunListesi l, const QString& cariKodu,
                                              const ListeGirdisi& g, bool oturumAcik)
{
    const UrunListesiTanimi& t = urunListesiTanimi(l);
    // Checked before the range, so no message is shown when there is no session.
    if (t.oturumGerekli && !oturumAcik)
        return std::nullopt;
    // The range is checked only when both dates are valid. With enFazlaGun 10, the 1st to the 12th
    // gives daysTo 11 and the warning, while the 1st to the 11th gives 10 and passes; a reversed
    // range gives a negative count and passes.
    if (t.tarihAraligi && g.ilk.isValid() && g.son.isValid() && g.ilk.daysTo(g.son) > t.enFazlaGun) {
        common::UyariGoster(mesaj::tarihAraligi(t.enFazlaGun), common::Dikkat);
        return std::nullopt;
    }
    auto q = c.query(t.deyim);
    q.bind(QStringLiteral("CARIKOD"), cariKodu);
    if (t.tarihAraligi)
        q.bind(QStringLiteral("ILK"), QDateTime(g.ilk, QTime(0, 0))).bind(QStringLiteral("SON"), QDateTime(g.son, QTime(0, 0)));
    if (t.gunSayisi)
        q.bind(QStringLiteral("DAY"), g.gun);
    q.exec();
    return q.readAll();
}

} // namespace products
