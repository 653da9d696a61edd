#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace common::ui {

// Gives the window that was active before a modal window opened its activation back when the
// modal window closes. A window manager does that by itself; without one (kiosk sessions, a bare
// X server) nothing is active afterwards, the keyboard goes nowhere and no shortcut answers.
// Activation brings back the window's own focus child, so a control the caller focused after
// the dialog keeps the focus.
class ModalOdakKoruyucu : public QObject {
    Q_OBJECT
public:
    // One keeper for the application, created on first use.
    static void kur();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit ModalOdakKoruyucu(QObject* parent);
    void geriVer(QPointer<QWidget> pencere);

    QHash<QWidget*, QPointer<QWidget>> m_oncekiPencere;
    QPointer<QWidget> m_bekleyen;  // given back on the next turn of the event loop
};

} // namespace common::ui
