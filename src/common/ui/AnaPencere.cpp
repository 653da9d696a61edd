/*
 * Keeps the program's main window and centres dialogs on it. A destroyed window reads as null, and
 * anaPencere then falls back to the active main window and then to the first visible one.
 */
#include "AnaPencere.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace common::ui {

namespace {
QPointer<QWidget>& stored()
{
    // QPointer turns null by itself when the window is destroyed.
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void setAnaPencere(QWidget* window)
{
    stored() = window;
}

QWidget* anaPencere()
{
    if (stored())
        return stored();
    if (QWidget* active = QApplication::activeWindow()) {
        if (qobject_cast<QMainWindow*>(active))
            return active;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

void anaPencereyeOrtala(QWidget* dialog)
{
    if (!dialog)
        return;
    QRect area;
    QWidget* main = anaPencere();
    // A hidden main window, or the dialog itself being the main window, gives no frame to centre
    // on, so the screen's free area is used.
    if (main && main != dialog && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Without any screen there is no area and the dialog stays where it is.
    if (area.isEmpty())
        return;
    QRect r = dialog->frameGeometry();
    r.moveCenter(area.center());
    dialog->move(r.topLeft());
}

} // namespace common::ui
