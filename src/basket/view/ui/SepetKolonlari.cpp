/*
 * Builds the basket grid's column list once, in a function-local static, and hands every caller a
 * reference to that same list. Each entry in the table goes through a small helper that turns C
 * strings into a column definition. An entry gives the component name, caption, field, width and,
 * optionally, an editor kind, a flag name and a caption source. When these are left out, the
 * helper uses the plain-text editor, an empty flag and a fixed caption.
 */
#include "SepetKolonlari.h"

namespace basketview::ui {

namespace {

using catalogue::BaslikKaynagi;
using catalogue::Editor;
using catalogue::KolonTanimi;

// The caption is read as UTF-8 because it holds Turkish letters such as Ü, İ and ç. The name,
// field and flag are plain ASCII, so Latin-1 decoding is enough for them.
KolonTanimi k(const char* ad, const char* baslik, const char* alan, int genislik, Editor e = Editor::Metin,
              const char* bayrak = "", BaslikKaynagi kaynak = BaslikKaynagi::Sabit)
{
    KolonTanimi t;
    t.ad = QString::fromLatin1(ad);
    t.baslik = QString::fromUtf8(baslik);
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = e;
    t.bayrak = QString::fromLatin1(bayrak);
    t.baslikKaynagi = kaynak;
    return t;
}

} // namespace

const QList<KolonTanimi>& sepetKolonlari()
{
    using B = BaslikKaynagi;
    using E = Editor;
    // The list is initialised on the first call under C++ static-local rules. Its order is the
    // column index the basket page relies on: kolonGorunurlukleri walks it by index, and
    // grdSepetViewDblClick reads a column's name by its position. Width-0 columns use the Gizli
    // editor (muadil_kod, KAMPANYA, RENK1, INCKEYNO). The four stock-status columns and the four
    // balance columns pair up by caption source; for example, Durum 1 and Bakiye 1 both use
    // StokDurum1.
    static const QList<KolonTanimi> kolonlar{
        k("grdSepetViewOnay", "Onay", "sp_onay", 40),
        k("grdSepetViewStokKodu", "Stok Kodu", "stok_kodu", 100),
        k("grdSepetViewStokAdi", "Ürün Adı", "STOK_ADI", 220),
        k("grdSepetViewResim", "", "IMG", 30, E::ResimIsaret),
        k("grdSepetViewNot", "Not", "sp_not", 100),
        k("grdSepetViewSepetKayit", "Sepete atan", "sepet_kayit", 80),
        k("grdv_spt_ureticikodu", "ORJİNAL KODU", "uretici_kodu", 100, E::Metin, "kl_ureticikodu"),
        k("grdSepetViewKayitZamani", "Tarih Saat", "kayit_zamani", 110, E::TarihSaat),
        k("grdSepetViewMarka", "Tedarikçi", "marka", 90),
        k("grdSepetViewMuadil", "M", "muadil", 64, E::MuadilRozet),
        k("grdSepetViewMuadilKod", "Muadil Kod", "muadil_kod", 0, E::Gizli),
        k("grdSepetViewMiktar", "Miktar", "miktar", 60, E::Adet),
        k("grdv_Spt_stokdurum", "Stok Durum", "stok_durum", 60, E::StokDurum, "kl_stok_durumu", B::StokDurum0),
        k("grdv_Spt_stokdurum1", "Durum 1", "stok_durum1", 60, E::StokDurum, "kl_stok_durumu", B::StokDurum1),
        k("grdv_Spt_stokdurum2", "Durum 2", "stok_durum2", 60, E::StokDurum, "kl_stok_durumu", B::StokDurum2),
        k("grdv_Spt_stokdurum3", "Durum 3", "stok_durum3", 60, E::StokDurum, "kl_stok_durumu", B::StokDurum3),
        k("grdSepetViewFabrikaStok", "Fabrika Stok", "TSTOKDURUM", 60, E::FabrikaStok, "kl_TedarikciDurum"),
        k("Grdv_Spt_Bakiye", "Bakiye", "STOK_BAKIYE", 60, E::Adet, "kl_bakiye", B::StokDurum0),
        k("Grdv_Spt_Bakiye1", "Bakiye 1", "STOK_BAKIYE1", 60, E::Adet, "kl_bakiye", B::StokDurum1),
        k("Grdv_Spt_Bakiye2", "Bakiye 2", "STOK_BAKIYE2", 60, E::Adet, "kl_bakiye", B::StokDurum2),
        k("Grdv_Spt_Bakiye3", "Bakiye 3", "STOK_BAKIYE3", 60, E::Adet, "kl_bakiye", B::StokDurum3),
        k("grdv_Spt_birim", "Birim", "olcu_br1", 50, E::Metin, "kl_birim"),
        k("Grdv_Spt_ListeFiyati", "Liste Fiyatı", "Liste_fiat", 90, E::Miktar, "kl_liste_fiyati"),
        k("grdv_Spt_isk1", "İsk 1", "ORAN1", 50, E::Miktar, "kl_isk1", B::Isk1),
        k("grdv_spt_isk2", "İsk 2", "ORAN2", 50, E::Miktar, "kl_isk2", B::Isk2),
        k("grdv_spt_isk3", "İsk 3", "ORAN3", 50, E::Miktar, "kl_isk3", B::Isk3),
        k("grdv_spt_isk4", "İsk 4", "ORAN4", 50, E::Miktar, "kl_isk4", B::Isk4),
        k("grdv_spt_isk5", "İsk 5", "ORAN5", 50, E::Miktar, "kl_isk5", B::Isk5),
        k("grdv_spt_KmpIsk", "İsk 6", "ORAN6", 50, E::Miktar, "kl_isk6", B::Isk6),
        k("grdv_spt_isk7", "İsk 7", "ORAN7", 50, E::Miktar, "kl_isk7", B::Isk7),
        k("grdSepetViewCepIsk", "CEP %", "cep_isk", 50, E::Miktar),
        k("grdSepetViewOzelFiyat", "Özel Fiyat", "OZELFIYAT", 80, E::Miktar),
        k("Grdv_Spt_NetFiyat", "Net Fiyat", "NETMALIYET", 90, E::Metin, "kl_net_maliyet"),
        k("grdv_Spt_KDVNetFiyat", "KDV'li Net Fiyat", "KDVNETMALIYET", 90, E::Metin, "kl_kdv_dahil_net_maliyet"),
        k("grdSepetViewNetToplam", "Net Toplam", "NETTOPLAM", 100, E::Miktar),
        k("Grdv_Spt_KDVNetToplam", "KDV'li Net Toplam", "KDVLINETTOPLAM", 100, E::Miktar, "kl_kdv_dahil_net_maliyet"),
        k("grdSepetViewRafKodu", "Raf Kodu", "raf_kodu", 70, E::Metin, "kl_rafkodu"),
        k("grdSepetViewKampanya", "Kampanya", "KAMPANYA", 0, E::Gizli),
        k("grdSepetViewRenk", "Renk", "RENK1", 0, E::Gizli),
        k("grdSepetViewInckeyno", "Anahtar", "INCKEYNO", 0, E::Gizli),
    };
    return kolonlar;
}

} // namespace basketview::ui
