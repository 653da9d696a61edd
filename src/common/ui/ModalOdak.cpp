#include "ModalOdak.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace common::ui {

ModalOdakKoruyucu::ModalOdakKoruyucu(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void ModalOdakKoruyucu::kur()
{
    if (!qApp || qApp->findChild<ModalOdakKoruyucu*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new ModalOdakKoruyucu(qApp);
}

bool ModalOdakKoruyucu::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if ((t == QEvent::Show || t == QEvent::Hide) && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() && w->windowModality() != Qt::NonModal) {
            if (t == QEvent::Show) {
                // The modal window is not active yet when it is shown. Right after another modal
                // window closed nothing is active; the window that one gives back is meant.
                QWidget* onceki = QApplication::activeWindow();
                if (!onceki)
                    onceki = m_bekleyen;
                if (onceki && onceki != w)
                    m_oncekiPencere.insert(w, onceki);
            } else if (m_oncekiPencere.contains(w)) {
                // Queued: the platform reports the closed window's deactivation after the hide.
                QPointer<QWidget> onceki = m_oncekiPencere.take(w);
                m_bekleyen = onceki;
                QTimer::singleShot(0, this, [this, onceki] { geriVer(onceki); });
            }
        }
    }
    return QObject::eventFilter(o, e);
}

void ModalOdakKoruyucu::geriVer(QPointer<QWidget> pencere)
{
    if (m_bekleyen == pencere)
        m_bekleyen = nullptr;
    if (!pencere || !pencere->isVisible() || QApplication::activeWindow())
        return;
    // Another modal window still open takes precedence over the one below it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != pencere)
        return;
    pencere->activateWindow();
}

} // namespace common::ui
