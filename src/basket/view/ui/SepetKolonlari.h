#pragma once

#include "catalogue/KolonTanimlari.h"

#include <QList>

namespace basketview::ui {

// The basket grid grdSepetView in design order. Names follow the components the column flags
// switch (grdv_Spt_…, Grdv_Spt_…), so the catalogue's visibility rules apply to them as they are.
const QList<catalogue::KolonTanimi>& sepetKolonlari();

} // namespace basketview::ui
