#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace session {
struct CariYetkileri;
}

namespace app {

// Where an item lives that the server settings, the customer rights, the user's role or the
// customer profile switch by name. Every name the main window switches is listed here, so a
// name that points at nothing is caught instead of changing nothing.
enum class OgeYeri {
    Pencere,          // a widget, action, tab page or grid column of the main window's pages
    AcilanPencere,    // part of a window opened on demand over the main window (equivalents, quantity)
    KomutBekliyor,    // a command whose window is not built yet: kept hidden and disabled
    SayfaBekliyor,    // part of a page or window not built yet: nothing carries the name today
};

struct OgeHedefi {
    QString ad;
    OgeYeri yer;
};

const QList<OgeHedefi>& ogeHedefleri();
std::optional<OgeYeri> ogeYeri(const QString& ad);

// One customer right of ap_CariYetkiGetir and the items it switches.
struct YetkiOgesi {
    QString yetki;          // result column
    QStringList adlar;
    bool tersine = false;   // true hides (MIKTAR_GOSTERME)
    bool etkinlik = false;  // the items' enabled state follows too
};
const QList<YetkiOgesi>& yetkiOgeleri();
bool yetkiDegeri(const session::CariYetkileri& y, const QString& yetki);

// What the roles are given after the settings are read.
const QStringList& ofisOgeleri();
const QStringList& plasiyerOgeleri();

} // namespace app
