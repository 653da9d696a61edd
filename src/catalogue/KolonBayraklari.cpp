/*
 * Reads, writes and applies the per-user column settings of the result grid and its panels. oku
 * loads the caption, the two multipliers and the 32 flags of bayrakAdlari from the
 * representative's or the customer's row. kaydet writes all of them except kl_TedarikciDurum back
 * to the same row. bayrakHedefleri ties each flag to the controls it governs, and
 * gorunurlukHesapla turns loaded settings into a map from control name to visibility. The
 * remaining functions list the rows of the settings window, convert stored flag values to row
 * states and back, and choose control changes by company key.
 */
#include "KolonBayraklari.h"

#include "db/Connection.h"

namespace catalogue {

// The 32 flag columns, in the order oku reads them. The function-local static is built once on
// first use. Each name is looked up by column name, so each needs a matching column in
// kOkuSutunlari.
const QStringList& bayrakAdlari()
{
    static const QStringList l = {
        QStringLiteral("kl_resim"), QStringLiteral("kl_stok_kodu"), QStringLiteral("kl_stok_adi"),
        QStringLiteral("kl_marka"), QStringLiteral("kl_arac"), QStringLiteral("kl_TedarikciDurum"),
        QStringLiteral("kl_birim"), QStringLiteral("kl_min_siparisadet"), QStringLiteral("kl_stok_durumu"),
        QStringLiteral("kl_bakiye"), QStringLiteral("kl_liste_fiyati"), QStringLiteral("kl_ureticikodu"),
        QStringLiteral("kl_stoknot"), QStringLiteral("kl_isk1"), QStringLiteral("kl_isk2"),
        QStringLiteral("kl_isk3"), QStringLiteral("kl_isk4"), QStringLiteral("kl_isk5"),
        QStringLiteral("kl_isk6"), QStringLiteral("kl_isk7"), QStringLiteral("kl_net_maliyet"),
        QStringLiteral("kl_kdv_dahil_net_maliyet"), QStringLiteral("kl_sizin_fiyatiniz"),
        QStringLiteral("kl_isk_fiat"), QStringLiteral("kl_muadil"), QStringLiteral("kl_tamamlayici"),
        QStringLiteral("kl_kampanya_fiyati"), QStringLiteral("kl_rafkodu"), QStringLiteral("kl_kampanya"),
        QStringLiteral("kl_dovizfiat"), QStringLiteral("kl_doviztipi"), QStringLiteral("KL_KOLIADEDI"),
    };
    return l;
}

namespace {

// The trailing space lets oku append the FROM clause directly. The list holds kl_baslik, kl_carpan
// and kl_iskcarpan followed by every name of bayrakAdlari.
const char* const kOkuSutunlari =
    "SELECT kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
    "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,"
    "kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,"
    "kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,"
    "kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI ";

// The flags the settings window writes (all but kl_TedarikciDurum, which only the office sets).
QStringList kaydedilenBayraklar()
{
    // Holds 31 names; the omitted one, kl_TedarikciDurum, keeps whatever value the row already has
    // when kaydet runs.
    return {QStringLiteral("kl_resim"), QStringLiteral("kl_stok_kodu"), QStringLiteral("kl_stok_adi"),
            QStringLiteral("kl_marka"), QStringLiteral("kl_arac"), QStringLiteral("kl_birim"),
            QStringLiteral("kl_min_siparisadet"), QStringLiteral("kl_stok_durumu"), QStringLiteral("kl_bakiye"),
            QStringLiteral("kl_liste_fiyati"), QStringLiteral("kl_kampanya_fiyati"), QStringLiteral("kl_isk1"),
            QStringLiteral("kl_isk2"), QStringLiteral("kl_isk3"), QStringLiteral("kl_isk4"),
            QStringLiteral("kl_isk5"), QStringLiteral("kl_isk6"), QStringLiteral("kl_isk7"),
            QStringLiteral("kl_ureticikodu"), QStringLiteral("kl_net_maliyet"),
            QStringLiteral("kl_kdv_dahil_net_maliyet"), QStringLiteral("kl_sizin_fiyatiniz"),
            QStringLiteral("kl_isk_fiat"), QStringLiteral("kl_muadil"), QStringLiteral("kl_tamamlayici"),
            QStringLiteral("kl_rafkodu"), QStringLiteral("kl_kampanya"), QStringLiteral("kl_dovizfiat"),
            QStringLiteral("kl_doviztipi"), QStringLiteral("kl_stoknot"), QStringLiteral("KL_KOLIADEDI")};
}

} // namespace

KolonAyarlari KolonAyarlari::oku(db::Connection& c, const OturumBilgisi& o)
{
    QString sql = QString::fromLatin1(kOkuSutunlari);
    QString kod;
    // A representative's settings sit on the tb_plasiyer row keyed by login code, and a customer's
    // on the tb_carisabit row keyed by the customer code. kaydet picks the same table and key, so
    // what it saves is what oku reads back.
    if (o.plasiyer()) {
        sql += QStringLiteral("from tb_plasiyer where plasiyer_giris_kodu=:kod");
        kod = o.kullaniciKodu;
    } else {
        sql += QStringLiteral("from tb_carisabit where cari_kod=:kod");
        kod = o.cariKodu;
    }
    KolonAyarlari k;
    db::Query q = c.query(sql);
    q.bind(QStringLiteral("kod"), kod).exec();
    // When no row matches the code, the result is a default-constructed KolonAyarlari, and
    // satirVar keeps its initial value.
    if (!q.next())
        return k;
    k.satirVar = true;
    k.baslik = q.value(QStringLiteral("kl_baslik")).toString();
    k.carpan = q.value(QStringLiteral("kl_carpan")).toDouble();
    k.iskCarpan = q.value(QStringLiteral("kl_iskcarpan")).toDouble();
    // Each flag is stored through setBayrak as an integer; a NULL column converts to 0.
    for (const QString& b : bayrakAdlari())
        k.setBayrak(b, q.value(b).toInt());
    return k;
}

int KolonAyarlari::kaydet(db::Connection& c, const OturumBilgisi& o) const
{
    // Every assignment uses a named placeholder that matches its column, so the bind calls below
    // can come in any order.
    QStringList atamalar{QStringLiteral("kl_baslik = :kl_baslik"), QStringLiteral("kl_carpan = :kl_carpan"),
                         QStringLiteral("kl_iskcarpan = :kl_iskcarpan")};
    const QStringList bayraklar = kaydedilenBayraklar();
    for (const QString& b : bayraklar)
        atamalar << b + QStringLiteral(" = :") + b;
    QStringList satirlar;
    // The key column and key value follow the same rule as in oku.
    if (o.plasiyer())
        satirlar << QStringLiteral("UPDATE tb_plasiyer") << QStringLiteral("SET ") + atamalar.join(u',')
                 << QStringLiteral(" WHERE plasiyer_giris_kodu=:kod");
    else
        satirlar << QStringLiteral("UPDATE tb_carisabit") << QStringLiteral("SET ") + atamalar.join(u',')
                 << QStringLiteral(" WHERE cari_kod=:kod");
    db::Query q = c.query(satirlar);
    q.bind(QStringLiteral("kl_baslik"), baslik);
    q.bind(QStringLiteral("kl_carpan"), carpan);
    q.bind(QStringLiteral("kl_iskcarpan"), iskCarpan);
    for (const QString& b : bayraklar)
        q.bind(b, bayrak(b));
    q.bind(QStringLiteral("kod"), o.plasiyer() ? o.kullaniciKodu : o.cariKodu);
    q.exec();
    // UPDATE never inserts, so the result is 0 when the user has no row yet; callers can tell from
    // it whether anything was saved.
    return q.numRowsAffected();
}

// Built once by an immediately invoked lambda. The helper h adds one entry per control name, each
// carrying the flag and a minimum stokDurum (1 by default). kl_stok_durumu and kl_bakiye are
// registered three times with minimums 1, 2 and 3, so the extra warehouse columns follow both the
// user's flag and the number of warehouses configured.
const QList<BayrakHedefi>& bayrakHedefleri()
{
    static const QList<BayrakHedefi> l = [] {
        QList<BayrakHedefi> t;
        auto h = [&t](const char* bayrak, std::initializer_list<const char*> kontroller, int minDepo = 1) {
            for (const char* k : kontroller)
                t << BayrakHedefi{QString::fromLatin1(bayrak), QString::fromLatin1(k), minDepo};
        };
        h("kl_resim", {"grdAramaViewResim"});
        h("kl_stok_kodu", {"grdAramaViewstokkodu"});
        h("kl_stok_adi", {"grdAramaViewStokAdi"});
        h("kl_marka", {"grdAramaViewMarka"});
        h("kl_arac", {"grdAramaViewArac"});
        h("kl_birim", {"grdAramaViewBirim", "grdv_Spt_birim"});
        h("kl_min_siparisadet", {"grdAramaViewMinSipAdet"});
        h("KL_KOLIADEDI", {"grdAramaViewKoliAdet"});
        h("kl_stok_durumu", {"grdAramaViewStokDurumu", "grdv_Spt_stokdurum"});
        h("kl_stok_durumu", {"grdAramaViewStokDurumu1", "grdv_Spt_stokdurum1"}, 2);
        h("kl_stok_durumu", {"grdAramaViewStokDurumu2", "grdv_Spt_stokdurum2"}, 3);
        h("kl_TedarikciDurum", {"grdAramaViewFabrikaStok", "grdSepetViewFabrikaStok"});
        h("kl_bakiye", {"grdAramaViewBakiye", "Grdv_Spt_Bakiye", "grdv_sb_StokBakiye"});
        h("kl_bakiye", {"grdAramaViewBakiye1", "Grdv_Spt_Bakiye1"}, 2);
        h("kl_bakiye", {"grdAramaViewBakiye2", "Grdv_Spt_Bakiye2"}, 3);
        h("kl_liste_fiyati", {"grdAramaViewListeFiyati", "Grdv_Spt_ListeFiyati"});
        h("kl_kampanya_fiyati", {"grdAramaViewKampanyaFiyati"});
        h("kl_isk1", {"grdAramaViewIsk1", "grdv_Spt_isk1", "lblGenel1", "numGenel1"});
        h("kl_isk2", {"grdAramaViewIsk2", "grdv_spt_isk2", "lblGenel2", "numGenel2"});
        h("kl_isk3", {"grdAramaViewIsk3", "grdv_spt_isk3", "lblGenel3", "numGenel3"});
        h("kl_isk4", {"grdAramaViewIsk4", "grdv_spt_isk4", "lblSatir1", "numSatir1"});
        h("kl_isk5", {"grdAramaViewIsk5", "grdv_spt_isk5", "lblSatir2", "numSatir2"});
        h("kl_isk6", {"grdAramaViewIsk6", "grdv_spt_KmpIsk", "lblSatir3", "numSatir3"});
        h("kl_isk7", {"grdAramaViewIsk7", "grdv_spt_isk7", "lblSatir4", "numSatir4"});
        h("kl_net_maliyet", {"grdAramaViewNetMaliyet", "Grdv_Spt_NetFiyat"});
        h("kl_kdv_dahil_net_maliyet", {"grdAramaViewKDVDahilMaliyet", "grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"});
        h("kl_sizin_fiyatiniz", {"grdAramaViewSizinFiat"});
        h("kl_isk_fiat", {"grdAramaViewIskFiat"});
        h("kl_muadil", {"grdAramaViewmuadil"});
        h("kl_tamamlayici", {"grdAramaViewtamamlayici"});
        h("kl_ureticikodu", {"grdAramaViewUreticiKodu", "grdv_spt_ureticikodu"});
        h("kl_rafkodu", {"grdAramaViewRafKodu", "grdSepetViewRafKodu"});
        h("kl_kampanya", {"grdAramaViewKampanya"});
        h("kl_stoknot", {"grdAramaViewStokNot"});
        h("kl_dovizfiat", {"grdAramaViewDovizFiat"});
        h("kl_doviztipi", {"grdAramaViewDovizTipi"});
        return t;
    }();
    return l;
}

QHash<QString, bool> gorunurlukHesapla(const KolonAyarlari& k, const KatalogAyarlari& a)
{
    QHash<QString, bool> g;
    // A control is visible only if its flag passes bayrakGoster and stokDurum reaches its minimum.
    // For example, with stokDurum 2 and kl_bakiye showing, grdAramaViewBakiye and
    // grdAramaViewBakiye1 are visible, but grdAramaViewBakiye2 (minimum 3) is not.
    for (const BayrakHedefi& h : bayrakHedefleri())
        g.insert(h.kontrol, bayrakGoster(k.bayrak(h.bayrak)) && a.stokDurum >= h.minDepo);
    // Information panel: a strip whose three fields are all hidden goes away.
    const bool genel = g.value(QStringLiteral("numGenel1")) || g.value(QStringLiteral("numGenel2"))
        || g.value(QStringLiteral("numGenel3"));
    const bool satir = g.value(QStringLiteral("numSatir1")) || g.value(QStringLiteral("numSatir2"))
        || g.value(QStringLiteral("numSatir3"));
    g.insert(QStringLiteral("pnlGenel1"), genel);
    g.insert(QStringLiteral("pnlGenel2"), genel);
    g.insert(QStringLiteral("pnlSatir1"), satir);
    g.insert(QStringLiteral("pnlSatir2"), satir);
    // The points controls follow the PUAN settings alone, not any user flag. They are inserted
    // last, after the flag loop.
    g.insert(QStringLiteral("grdAramaViewPuan"), a.puanUygulamasi);
    g.insert(QStringLiteral("grdAramaViewPuanDeger"), a.puanDeger);
    g.insert(QStringLiteral("tabPuan"), a.puanUygulamasi);
    return g;
}

// The rows of the settings window, in display order, each pairing a setting name and caption with
// the flag it edits. kl_TedarikciDurum has no row, which matches what kaydet writes.
QList<AyarSatiri> ayarSatirlari(const KatalogAyarlari& a)
{
    QList<AyarSatiri> l;
    auto s = [&l](const char* ad, const QString& baslik, const char* bayrak) {
        l << AyarSatiri{QString::fromLatin1(ad), baslik, QString::fromLatin1(bayrak)};
    };
    s("st_resim", QStringLiteral("Resim"), "kl_resim");
    s("st_stok_kodu", QStringLiteral("Stok Kodu"), "kl_stok_kodu");
    s("st_stok_adi", QStringLiteral("Ürün Adı"), "kl_stok_adi");
    s("st_Marka", QStringLiteral("Marka"), "kl_marka");
    s("st_Arac", QStringLiteral("Araç"), "kl_arac");
    s("st_ureticikodu", QStringLiteral("Üretici Kodu"), "kl_ureticikodu");
    s("st_muadil", QStringLiteral("Muadil"), "kl_muadil");
    s("st_stokNot", QStringLiteral("Stok Not"), "kl_stoknot");
    s("st_tamamlayici", QStringLiteral("Tamamlayıcı "), "kl_tamamlayici");
    s("st_birim", QStringLiteral("Birim"), "kl_birim");
    s("st_minSipAdet", QStringLiteral("Min Sip. Adet"), "kl_min_siparisadet");
    s("st_koliadet", QStringLiteral("Koli Adet"), "KL_KOLIADEDI");
    s("st_stok_durumu", QStringLiteral("Stok Durumu"), "kl_stok_durumu");
    s("st_bakiye", QStringLiteral("Bakiye"), "kl_bakiye");
    s("st_kampanya", QStringLiteral("Kampanya"), "kl_kampanya");
    s("st_liste_fiat", QStringLiteral("Liste Fiyatı"), "kl_liste_fiyati");
    s("st_kampanya_fiyati", QStringLiteral("Kampanya Fiyatı"), "kl_kampanya_fiyati");
    s("st_dovizfiat", QStringLiteral("Döviz Fiyatı"), "kl_dovizfiat");
    s("st_doviztipi", QStringLiteral("Döviz Tipi"), "kl_doviztipi");
    // The seven discount rows take their captions from the configured names in iskKolon, so an
    // unset name gives a blank caption.
    for (int i = 0; i < 7; ++i)
        l << AyarSatiri{QStringLiteral("st_isk%1").arg(i + 1), a.iskKolon[i], QStringLiteral("kl_isk%1").arg(i + 1)};
    s("st_net_maliyet", QStringLiteral("Net Maliyet"), "kl_net_maliyet");
    s("st_kdv_dahil_net_maliyet", QStringLiteral("KDV Dahil Net Maliyet"), "kl_kdv_dahil_net_maliyet");
    s("st_sizin_fiat", QStringLiteral("Sizin Fiyatınız"), "kl_sizin_fiyatiniz");
    s("st_isk_fiat", QStringLiteral("İsk. Fiyat"), "kl_isk_fiat");
    s("st_rafkodu", QStringLiteral("Raf Kodu"), "kl_rafkodu");
    return l;
}

// Stored values outside 0..2 give Belirsiz.
SatirDurumu satirDurumu(int v)
{
    switch (v) {
    case 0:
        return SatirDurumu::Isaretsiz;
    case 1:
        return SatirDurumu::Isaretli;
    case 2:
        return SatirDurumu::Gizli;
    default:
        return SatirDurumu::Belirsiz;
    }
}

// Gizli and Belirsiz both save as 2. For example, a stored 5 reads as Belirsiz, is saved as 2, and
// reads back as Gizli.
int kaydedilecekDeger(SatirDurumu d)
{
    switch (d) {
    case SatirDurumu::Isaretsiz:
        return 0;
    case SatirDurumu::Isaretli:
        return 1;
    case SatirDurumu::Gizli:
    case SatirDurumu::Belirsiz:
        return 2;
    }
    // Reached only by a value outside the enumerators; it saves as hidden, like Belirsiz.
    return 2;
}

// The company key is compared exactly and case-sensitively. An unmatched key returns a default
// ProfilAyari, so eslesti stays as initialised and nothing is changed.
ProfilAyari profilAyarla(const QString& firmaAnahtari, const OturumBilgisi& o)
{
    ProfilAyari p;
    if (firmaAnahtari == QLatin1String("Tervana")) {
        p.eslesti = true;
        p.goster << QStringLiteral("mnItemSepet_Excel") << QStringLiteral("btnSiparisIslem")
                 << QStringLiteral("chkLDYedek") << QStringLiteral("edtOrjinalKodu") << QStringLiteral("btnGorunum")
                 << QStringLiteral("lblAltUrun2");
        // edtOrjinalKodu is in both goster and pasif.
        p.pasif << QStringLiteral("edtOrjinalKodu");
        p.gizle << QStringLiteral("btnSepetSil") << QStringLiteral("lblAracMarka") << QStringLiteral("cmbAracMarka")
                << QStringLiteral("lblAracModel") << QStringLiteral("cmbModel") << QStringLiteral("lblAnaUrun")
                << QStringLiteral("cmbAna") << QStringLiteral("lblAltUrun1") << QStringLiteral("cmbAlt1")
                << QStringLiteral("cmbAlt2") << QStringLiteral("lblStokDurumu") << QStringLiteral("cmbDurum");
        p.basliklar.insert(QStringLiteral("lblAltUrun2"), QStringLiteral("Önceki Alımlar"));
        p.basliklar.insert(QStringLiteral("chkLDYedek"), QStringLiteral("Önceki Alımlar"));
        using Y = ProfilAyari::Yer;
        // The four numbers of each Yer go to that named control's placement as Yer defines its
        // fields. Entries with -1 keep that value marked, as the Yer code takes it.
        p.yerlesim.insert(QStringLiteral("lblHizliArama"), Y{-1, 16, -1, -1});
        p.yerlesim.insert(QStringLiteral("edtHizliArama"), Y{-1, 16, 400, -1});
        p.yerlesim.insert(QStringLiteral("lblTedarikci"), Y{-1, 53, -1, -1});
        p.yerlesim.insert(QStringLiteral("cmbMarka"), Y{-1, 53, -1, -1});
        p.yerlesim.insert(QStringLiteral("btnBul"), Y{290, 53, 92, 47});
        p.yerlesim.insert(QStringLiteral("btnTemizle"), Y{381, 53, 62, 47});
        p.yerlesim.insert(QStringLiteral("btnOnceki"), Y{442, 53, -1, 47});
        p.yerlesim.insert(QStringLiteral("lblKampanya"), Y{4, 100, 90, 37});
        p.yerlesim.insert(QStringLiteral("edtKampanya"), Y{91, 100, 37, 37});
        p.yerlesim.insert(QStringLiteral("chkKmp"), Y{100, 110, -1, -1});
        p.yerlesim.insert(QStringLiteral("lblYeniUrun"), Y{125, 100, 90, 37});
        p.yerlesim.insert(QStringLiteral("edtYeniUrun"), Y{212, 100, 37, 37});
        p.yerlesim.insert(QStringLiteral("chkYeni"), Y{222, 110, -1, -1});
        p.yerlesim.insert(QStringLiteral("lblAltUrun2"), Y{246, 100, 90, 37});
        p.yerlesim.insert(QStringLiteral("edtOrjinalKodu"), Y{333, 100, 37, 37});
        p.yerlesim.insert(QStringLiteral("chkLDYedek"), Y{342, 110, -1, -1});
        p.yerlesim.insert(QStringLiteral("btnGorunum"), Y{381, 100, 110, 37});
        // Representatives also get the stock-movement menu and the Excel export of the search
        // grid.
        if (o.plasiyer())
            p.goster << QStringLiteral("mmStokHareket") << QStringLiteral("mnItemArama_Excel");
    } else if (firmaAnahtari == QLatin1String("Demirhan")) {
        // A wholesaler that sells "opportunity" lots: the group code reaches the server as
        // the second sub-group, and the opportunity button and second sub-group list are shown.
        p.eslesti = true;
        p.goster << QStringLiteral("btnFirsat") << QStringLiteral("cmbAlt2") << QStringLiteral("lblAltUrun2");
        // These two switches act elsewhere: one sends the group code as the second sub-group of
        // the search, the other loads the second sub-group list.
        p.grupKoduAltGrup2 = true;
        p.altKategori2Yukle = true;
    }
    return p;
}

} // namespace catalogue
