/*
 * Loads the program's SVG icons from the Qt resource bundle, registering the bundle once before
 * any lookup.
 */
#include "Icons.h"

#include <QFile>
#include <QGuiApplication>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace common::ui {

void kaynaklariYukle()
{
    // A function-local static is initialised once, thread-safely, however often kaynaklariYukle is
    // called.
    static const bool done = [] {
        initIconResources();
        return true;
    }();
    Q_UNUSED(done);
}

QIcon ikon(const QString& name)
{
    kaynaklariYukle();
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

QIcon eskiIkon(int indeks)
{
    kaynaklariYukle();
    const QString yol = QStringLiteral(":/icons/eski/%1.svg").arg(indeks);
    // Checked first so an index the set lacks gives a null icon.
    return QFile::exists(yol) ? QIcon(yol) : QIcon();
}

QPixmap ikonResmi(const QString& name, int size)
{
    // Drawn at the device pixel ratio so it stays sharp on high-DPI screens; 1.0 when no
    // application object exists.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm = ikon(name).pixmap(QSize(size, size), dpr);
    return pm;
}

} // namespace common::ui
