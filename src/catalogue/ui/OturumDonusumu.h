#pragma once

#include "catalogue/KatalogBaglami.h"

namespace session {
class TProperties;
struct TProgramUser;
struct AnaEkranAyarlari;
}

namespace catalogue::ui {

// What the catalogue reads of the session record and of the settings, taken from the program's
// own objects: the main window's KatalogBaglami returns these.
OturumBilgisi oturumBilgisi(const session::TProgramUser& u);
KatalogAyarlari katalogAyarlari(const session::TProperties& p, const session::AnaEkranAyarlari& ekran);

} // namespace catalogue::ui
