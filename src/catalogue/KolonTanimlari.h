#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace catalogue {

// How a cell is shown; icon kinds are turned into pictures by the presentation rules.
enum class Editor {
    Metin,          // plain text
    Adet,           // count ",0.;-,0."
    Miktar,         // amount ",0.00;-,0.00"
    Para,           // money ",0.00 TL;-,0.00 TL"
    ResimIsaret,    // camera when the value is 1
    Resim,          // the picture itself (catalogue view)
    StokDurum,      // stock-state icon
    AlimSepet,      // purchase/basket icon
    MuadilRozet,    // equivalents badge
    Tamamlayici,    // complementary icon
    StokNot,        // note icon
    FabrikaStok,    // factory icon, drawn at the right edge
    Kampanya,       // campaign icon
    KampanyaAciklama,
    TarihSaat,      // date and time "dd.MM.yyyy HH:mm"
    Gizli,          // never shown (read by rules only)
};

// Where a caption comes from when it is not fixed.
enum class BaslikKaynagi {
    Sabit,
    StokDurum0,  // StokDurumCaption
    StokDurum1,
    StokDurum2,
    StokDurum3,
    Isk1, Isk2, Isk3, Isk4, Isk5, Isk6, Isk7,  // IskKolon1..7
    KlBaslik,    // the user's own caption of "your price"
};

// One designed column of a grid. The grid is built from a table of these.
struct KolonTanimi {
    QString ad;           // component name, e.g. grdAramaViewStokAdi
    QString baslik;       // designed caption
    QString alan;         // result field (matched without regard to case); empty = unbound
    int genislik = 64;    // designed width; 0 = platform default
    Editor editor = Editor::Metin;
    QString bayrak;       // kl_ flag that switches it; empty = not flag-driven
    int minDepo = 1;      // the warehouse count StokDurum this column needs
    bool yalnizProfil = false;  // shown only by customer profiles
    bool herZaman = false;      // always shown
    BaslikKaynagi baslikKaynagi = BaslikKaynagi::Sabit;
    QString altBaslik;    // header hint
    QString ozelGorunurluk;  // a setting deciding visibility instead of a flag (PuanUygulamasi, PuanDeger)
};

// A column of a grid built in code: component name, caption (UTF-8), field, width, editor.
KolonTanimi kolonTanimi(const char* ad, const char* baslik, const char* alan, int genislik, Editor e = Editor::Metin);

// The result grid grdAramaView, in design order (item indexes).
const QList<KolonTanimi>& aramaKolonlari();
// Index of a named column in a list (case-sensitive on the component name), -1 if absent.
int kolonIndeksi(const QList<KolonTanimi>& kolonlar, const QString& ad);

// Column formats.
QString adetBicimle(double v);    // ",0.;-,0."
QString miktarBicimle(double v);  // ",0.00;-,0.00"
QString paraBicimle(double v);    // ",0.00 TL;-,0.00 TL"
QString genelSayi(double v);      // shortest general number text

} // namespace catalogue
