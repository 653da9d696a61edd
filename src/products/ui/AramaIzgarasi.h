#pragma once

#include "basket/SiparisEkleMantigi.h"
#include "catalogue/KatalogBaglami.h"

class QTableView;

namespace products::ui {

// What the quantity dialog copies from the catalogue's result grid: which price, stock-state,
// balance and factory columns are shown, and their captions.
basket::IzgaraGorunumu izgaraGorunumu(const QTableView* grdArama);
// The equivalents window's flags and captions from the same grid.
catalogue::KatalogBaglami::MuadilPenceresiBilgisi muadilBayraklari(const QTableView* grdArama);
// Whether the grid shows its box column (the equivalents window follows it).
bool koliKolonuGorunur(const QTableView* grdArama);
// Whether the session may see pictures: the rights have not withheld the grid's picture column.
bool resimIzinli(const QTableView* grdArama);
// Whether the grid offers its command "Stok Hareket" (the equivalents window follows it).
bool stokHareketGorunur(const QTableView* grdArama);

} // namespace products::ui
