#pragma once

#include "common/Bildirim.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QSoundEffect;
class QTimer;

namespace common::ui {

// The small desktop alert: fades in at the bottom right of the screen, stays a moment, fades
// out and frees itself. It never takes the focus from what the user is typing in, and a click
// on its text runs the caller's action.
struct PopupSureleri {
    int girisAdim = 25;   // ms per step of the fade-in (10 steps)
    int bekleme = 3000;   // ms fully shown
    int cikisAdim = 50;   // ms per step of the fade-out (10 steps)
};

class PopupMessage : public QWidget {
    Q_OBJECT
public:
    using Sureler = PopupSureleri;

    PopupMessage(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca = {},
                 Sureler s = {});
    // Shows a new alert and returns it (it frees itself when it has faded out).
    static PopupMessage* goster(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca = {});

    QLabel* lblBaslik = nullptr;
    QLabel* lblMetin = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void adim();
    void yerlestir();

    std::function<void()> m_tiklaninca;
    Sureler m_sure;
    QTimer* m_zaman = nullptr;
    enum class Evre { Giris, Bekleme, Cikis } m_evre = Evre::Giris;
    int m_adim = 0;
};

// The program's notices: the sound through QSoundEffect (the wave is decoded once and played
// from memory, without waiting), the alert as above. Without an audio device the sound is
// simply not heard.
class PencereBildirimHost : public BildirimHost {
public:
    explicit PencereBildirimHost(QUrl ses);
    ~PencereBildirimHost() override;
    void sesCal() override;
    void popupGoster(const QString& mesaj, const QString& sayi, std::function<void()> tiklaninca) override;

    // Installs a window host with the given sound as the program's notice host.
    static void install(const QUrl& ses);

private:
    QUrl m_ses;
    QSoundEffect* m_efekt = nullptr;
};

} // namespace common::ui
