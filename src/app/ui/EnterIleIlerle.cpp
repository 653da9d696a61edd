/*
 * Installs itself as an event filter on the window's child widgets and turns Return or Enter into
 * a button click or a forwarded Tab.
 */
#include "EnterIleIlerle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace app {

EnterIleIlerle::EnterIleIlerle(QWidget* window) : QObject(window), m_window(window)
{
    // Only children that exist now are filtered; widgets created later are not.
    for (QWidget* w : window->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool EnterIleIlerle::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Any modifier other than the keypad one lets the key pass through untouched.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (auto* b = qobject_cast<QPushButton*>(o)) {
        b->click();
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == m_window) {
        // As if Tab had been pressed.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
    return false;
}

} // namespace app
