#pragma once

#include "basket/SepetTipleri.h"

namespace session {
class TProperties;
struct TProgramUser;
}

namespace basket::ui {

// What the basket rules read of the session record and the settings, from the program's objects.
SepetKullanicisi sepetKullanicisi(const session::TProgramUser& u);
SepetAyarlari sepetAyarlari(const session::TProperties& p);

} // namespace basket::ui
