/*
 * Builds the result grid's column table and the number formats the grids use. The helper k fills
 * one column from literals, and profil and baslikli adjust a copy, so each table entry stays a
 * single expression. aramaTablosu runs only on the first call of aramaKolonlari; the
 * function-local static then keeps that list for the rest of the program. All formatters go
 * through a Turkish locale, so grouping uses "." and the decimal separator is ",".
 */
#include "KolonTanimlari.h"

#include <QLocale>
#include <cmath>

namespace catalogue {

namespace {

// Component name, field and flag are read as Latin-1, so only the caption, which arrives as a
// QString, may hold Turkish letters. minDepo defaults to 1, meaning one warehouse is enough.
KolonTanimi k(const char* ad, const QString& baslik, const char* alan, int genislik, Editor editor,
              const char* bayrak, int minDepo = 1)
{
    KolonTanimi t;
    t.ad = QString::fromLatin1(ad);
    t.baslik = baslik;
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = editor;
    t.bayrak = QString::fromLatin1(bayrak);
    t.minDepo = minDepo;
    return t;
}

// Takes a copy and clears the flag as well as marking it profile-only, so no kl_ flag can ever
// switch such a column.
KolonTanimi profil(KolonTanimi t)
{
    t.yalnizProfil = true;
    t.bayrak.clear();
    return t;
}

// With any source other than Sabit, SonucModeli::baslik ignores the designed caption, so a fixed
// text given here (as for the "your price" column) is not what the header shows.
KolonTanimi baslikli(KolonTanimi t, BaslikKaynagi b)
{
    t.baslikKaynagi = b;
    return t;
}

// The list order is the design order and defines the item indexes, so inserting an entry shifts
// every later index, including the k - 1 neighbour that the price hint of SonucModeli relies on.
QList<KolonTanimi> aramaTablosu()
{
    using E = Editor;
    using B = BaslikKaynagi;
    QList<KolonTanimi> l;
    l << k("grdAramaViewResim", QString(), "IMG", 42, E::ResimIsaret, "kl_resim");
    l << k("grdAramaViewstokkodu", QStringLiteral("STOK KODU"), "stok_kodu", 110, E::Metin, "kl_stok_kodu");
    l << k("grdAramaViewStokAdi", QStringLiteral("ÜRÜN ADI"), "stok_adi", 350, E::Metin, "kl_stok_adi");
    l << k("grdAramaViewStokNot", QStringLiteral("Not"), "STOKNOT", 30, E::StokNot, "kl_stoknot");
    l << k("grdAramaViewUreticiKodu", QStringLiteral("ORJİNAL KODU"), "uretici_kodu", 80, E::Metin, "kl_ureticikodu");
    l << k("grdAramaViewMarka", QStringLiteral("TEDARİKÇİ"), "Marka", 80, E::Metin, "kl_marka");
    l << profil(k("grdAramaViewAciklama", QStringLiteral("AÇIKLAMA"), "ACIKLAMA", 100, E::Metin, ""));
    l << profil(k("grdAramaViewAciklama1", QString(), "ACIKLAMA1", 80, E::Metin, ""));
    l << profil(k("grdAramaViewAciklama2", QString(), "ACIKLAMA2", 80, E::Metin, ""));
    {
        KolonTanimi t = k("grdAramaViewStokIcon", QStringLiteral("Alım / Sepet"), "STOKICON", 68, E::AlimSepet, "");
        // Carries no flag and is marked always shown, so no setting hides the purchase/basket
        // column.
        t.herZaman = true;
        l << t;
    }
    l << k("grdAramaViewArac", QStringLiteral("ARAÇ"), "arac_marka", 80, E::Metin, "kl_arac");
    {
        KolonTanimi t = k("grdAramaViewmuadil", QStringLiteral("MUADİL"), "muadil", 100, E::MuadilRozet, "kl_muadil");
        t.altBaslik = QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
        l << t;
    }
    {
        KolonTanimi t = k("grdAramaViewtamamlayici", QStringLiteral("T"), "tamamlayici", 30, E::Tamamlayici, "kl_tamamlayici");
        t.altBaslik = QStringLiteral("Tamamlayıcı Ürün");
        l << t;
    }
    l << profil(k("grdAramaViewKampanyaAciklama", QStringLiteral("KMP"), "KMP_ACIKLAMA", 36, E::KampanyaAciklama, ""));
    l << k("grdAramaViewBirim", QStringLiteral("BİRİM"), "olcu_br1", 45, E::Metin, "kl_birim");
    l << k("grdAramaViewMinSipAdet", QStringLiteral("MİN. SİP. ADET"), "br1_payda", 60, E::Adet, "kl_min_siparisadet");
    l << k("grdAramaViewKoliAdet", QStringLiteral("KOLİ ADET"), "br2_payda", 40, E::Adet, "KL_KOLIADEDI");
    l << baslikli(k("grdAramaViewStokDurumu", QString(), "stok_durum", 50, E::StokDurum, "kl_stok_durumu"), B::StokDurum0);
    // The three stock-state columns share one flag; minDepo 2 and 3 tie the second and third ones
    // to the warehouse count.
    l << baslikli(k("grdAramaViewStokDurumu1", QString(), "stok_durum1", 50, E::StokDurum, "kl_stok_durumu", 2), B::StokDurum1);
    l << baslikli(k("grdAramaViewStokDurumu2", QString(), "stok_durum2", 50, E::StokDurum, "kl_stok_durumu", 3), B::StokDurum2);
    l << k("grdAramaViewFabrikaStok", QStringLiteral("Fabrika Stok"), "TSTOKDURUM", 50, E::FabrikaStok, "kl_TedarikciDurum");
    l << profil(k("grdAramaViewGiris", QStringLiteral("GİRİŞ"), "GIRISMIK", 35, E::Adet, ""));
    l << profil(k("grdAramaViewCikis", QStringLiteral("ÇIKIŞ"), "CIKISMIK", 35, E::Adet, ""));
    l << baslikli(k("grdAramaViewBakiye", QString(), "stok_bakiye", 50, E::Adet, "kl_bakiye"), B::StokDurum0);
    l << baslikli(k("grdAramaViewBakiye1", QString(), "stok_bakiye1", 50, E::Adet, "kl_bakiye", 2), B::StokDurum1);
    l << baslikli(k("grdAramaViewBakiye2", QString(), "stok_bakiye2", 50, E::Adet, "kl_bakiye", 3), B::StokDurum2);
    // Both profile-only and captioned from the fourth stock-state caption; profil runs first, so
    // the caption source set by baslikli survives.
    l << baslikli(profil(k("grdAramaViewBakiye3", QString(), "stok_bakiye3", 50, E::Adet, "")), B::StokDurum3);
    l << k("grdAramaViewKampanya", QStringLiteral("KMP"), "KAMPANYA", 40, E::Kampanya, "kl_kampanya");
    l << k("grdAramaViewDovizFiat", QStringLiteral("DÖVİZ FİYATI"), "DOV_FIAT", 60, E::Miktar, "kl_dovizfiat");
    l << k("grdAramaViewDovizTipi", QStringLiteral("DÖVİZ TİPİ"), "DOVIZ_ACIKLAMA", 50, E::Metin, "kl_doviztipi");
    l << k("grdAramaViewListeFiyati", QStringLiteral("LİSTE FİYATI"), "LISTE_FIAT", 60, E::Miktar, "kl_liste_fiyati");
    // An empty field leaves the column unbound: SonucModeli maps it to index -1 and its cells are
    // always null. Width 0 leaves the width to the platform.
    l << k("grdAramaViewKampanyaFiyati", QStringLiteral("KAMPANYA FIYATI"), "", 0, E::Miktar, "kl_kampanya_fiyati");
    {
        KolonTanimi t = k("grdAramaViewPuan", QStringLiteral("Puan"), "STOKPUAN", 40, E::Metin, "");
        // Visibility here comes from the named setting, not from a kl_ flag, which is why the flag
        // is left empty.
        t.ozelGorunurluk = QStringLiteral("PuanUygulamasi");
        l << t;
        t = k("grdAramaViewPuanDeger", QStringLiteral("Stok puan Değeri"), "STOKPUANDEGER", 60, E::Metin, "");
        t.ozelGorunurluk = QStringLiteral("PuanDeger");
        l << t;
    }
    l << baslikli(k("grdAramaViewIsk1", QString(), "oran1", 30, E::Adet, "kl_isk1"), B::Isk1);
    l << baslikli(k("grdAramaViewIsk2", QString(), "oran2", 30, E::Adet, "kl_isk2"), B::Isk2);
    l << baslikli(k("grdAramaViewIsk3", QString(), "oran3", 30, E::Adet, "kl_isk3"), B::Isk3);
    l << baslikli(k("grdAramaViewIsk4", QString(), "oran4", 30, E::Adet, "kl_isk4"), B::Isk4);
    l << baslikli(k("grdAramaViewIsk5", QString(), "ORAN5", 30, E::Adet, "kl_isk5"), B::Isk5);
    l << baslikli(k("grdAramaViewIsk6", QString(), "ORAN6", 30, E::Adet, "kl_isk6"), B::Isk6);
    l << baslikli(k("grdAramaViewIsk7", QString(), "ORAN7", 30, E::Adet, "kl_isk7"), B::Isk7);
    l << k("grdAramaViewNetMaliyet", QStringLiteral("NET MALİYET"), "netmaliyet", 60, E::Para, "kl_net_maliyet");
    l << k("grdAramaViewKDVDahilMaliyet", QStringLiteral("KDV DAHİL NET MALİYET"), "KDVNETMALIYET", 85, E::Para,
           "kl_kdv_dahil_net_maliyet");
    l << baslikli(k("grdAramaViewSizinFiat", QStringLiteral("SATIŞ FİYATINIZ"), "sizin_fiat", 70, E::Para,
                    "kl_sizin_fiyatiniz"),
                  B::KlBaslik);
    l << k("grdAramaViewIskFiat", QStringLiteral("İsk. Fiyat"), "ISKFIAT", 0, E::Para, "kl_isk_fiat");
    l << k("grdAramaViewRafKodu", QStringLiteral("Raf Kodu"), "raf_kodu", 70, E::Metin, "kl_rafkodu");
    // Never shown; SonucModeli reads the RENK1 field by name to pick a row colour.
    l << k("grdAramaViewRenk1", QStringLiteral("RENK"), "RENK1", 0, E::Gizli, "");
    return l;
}

QLocale turkce()
{
    QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

} // namespace

const QList<KolonTanimi>& aramaKolonlari()
{
    static const QList<KolonTanimi> t = aramaTablosu();
    return t;
}

// Linear search that returns the first match.
int kolonIndeksi(const QList<KolonTanimi>& kolonlar, const QString& ad)
{
    for (int i = 0; i < kolonlar.size(); ++i)
        if (kolonlar[i].ad == ad)
            return i;
    return -1;
}

QString adetBicimle(double v)
{
    // Rounded like the platform's format: half away from zero; a negative zero shows unsigned.
    const double r = std::round(v);
    // The sign is added by hand after rounding, so -0.4 rounds to -0 and shows "0"; 1234.5 rounds
    // to 1235 and shows "1.235", and -2.5 shows "-3".
    QString s = turkce().toString(std::fabs(r), 'f', 0);
    return r < 0 ? QStringLiteral("-") + s : s;
}

QString miktarBicimle(double v)
{
    // Scaling by 100 rounds to two places, e.g. 1234.5 gives "1.234,50"; -0.004 becomes -0 and
    // shows "0,00" without a sign.
    const double r = std::round(v * 100.0) / 100.0;
    QString s = turkce().toString(std::fabs(r), 'f', 2);
    return r < 0 ? QStringLiteral("-") + s : s;
}

QString paraBicimle(double v)
{
    return miktarBicimle(v) + QStringLiteral(" TL");
}

QString genelSayi(double v)
{
    QLocale l = turkce();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // At most 15 significant digits and no grouping, so 1234.5 shows as "1234,5".
    return l.toString(v, 'g', 15);
}

KolonTanimi kolonTanimi(const char* ad, const char* baslik, const char* alan, int genislik, Editor e)
{
    KolonTanimi t;
    t.ad = QString::fromLatin1(ad);
    // Unlike k, the caption arrives as a UTF-8 byte string. The flag stays empty, so a column
    // built here is never switched by a kl_ flag.
    t.baslik = QString::fromUtf8(baslik);
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = e;
    return t;
}

} // namespace catalogue
