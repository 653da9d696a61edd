#pragma once

#include "update/Guncelleme.h"

#include <QObject>
#include <functional>

namespace app {

class TfrmListeMain;
class TfrmGuncelleme;

// Hangs the update on the main window: the channel from the settings at creation, the check at
// login, the wizard of the start-up step and the ten-minute version check.
class GuncellemeBaglantisi : public QObject {
    Q_OBJECT
public:
    // Before FormCreate, so that the channel is configured with the window.
    static GuncellemeBaglantisi& kur(TfrmListeMain& w);

    void GuncellemeAyarla();
    bool guncellemeVarMi();
    // Runs the wizard; true when the updated program was started.
    bool sihirbaziCalistir();
    void TimerVersiyonKontrolTimer();

    guncelleme::Kanal kanal;
    QString kok = guncelleme::varsayilanKok();
    // Tests reach the wizard while it runs (it is modal).
    std::function<void(TfrmGuncelleme&)> sihirbazAcildi;

private:
    explicit GuncellemeBaglantisi(TfrmListeMain& w);
    TfrmListeMain& m_w;
};

} // namespace app
