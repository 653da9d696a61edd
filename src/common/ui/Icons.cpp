#include "Icons.h"

#include <QGuiApplication>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace common::ui {

void kaynaklariYukle()
{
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

QPixmap ikonResmi(const QString& name, int size)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm = ikon(name).pixmap(QSize(size, size), dpr);
    return pm;
}

} // namespace common::ui
