#pragma once

#include <QString>

namespace app {

// The maker's remote-support tool: [Yardim] Arac of Ayarlar.ini, else the build's name, looked
// up on the search path. Says clearly when it is missing or does not start.
QString UzakDestekAraci();
bool UzakDestekBaslat();

} // namespace app
