#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace apptest {

// Runs f on the next modal dialog of type T that opens (the caller then enters the dialog's
// own loop, e.g. through exec()).
template <class T>
void modalGelince(std::function<void(T*)> f)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            t->stop();
            t->deleteLater();
            f(d);
        }
    });
    t->start();
}

// Spins the event loop until the condition holds or the time is up.
inline bool bekle(const std::function<bool()>& kosul, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return kosul();
}

} // namespace apptest
