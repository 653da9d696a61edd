/*
 * A borderless, translucent tool window darkens the whole screen behind modal dialogs. An
 * application-wide event filter catches Show and Hide on every top-level window that has a
 * modality and lacks the "arkaplansiz" property. Each such window is recorded in a list of guarded
 * pointers. The first recorded dialog shows the backdrop on the active window's screen, if the
 * karartma callback agrees, and the backdrop hides only once the list is empty.
 */
#include "TFormArkaplan.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace app {

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    // Without a translucent background, the alpha-100 fill in paintEvent would cover the windows
    // underneath instead of dimming them.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the backdrop must not take activation away from the dialog that caused it.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TFormArkaplan::ortala(QWidget* anaPencere)
{
    // Falls back to the primary screen when there is no window or it reports no screen. geometry()
    // covers the full screen, taskbar included.
    QScreen* s = anaPencere && anaPencere->screen() ? anaPencere->screen() : QGuiApplication::primaryScreen();
    if (s)
        setGeometry(s->geometry());
}

void TFormArkaplan::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

ModalIzleyici::ModalIzleyici(TFormArkaplan& arkaplan, std::function<bool()> karartma, QObject* parent)
    : QObject(parent), m_arkaplan(arkaplan), m_karartma(std::move(karartma))
{
    // Installed on the application, so Show and Hide of every widget pass through eventFilter
    // until the destructor removes it.
    qApp->installEventFilter(this);
}

ModalIzleyici::~ModalIzleyici()
{
    qApp->removeEventFilter(this);
}

bool ModalIzleyici::eventFilter(QObject* o, QEvent* e)
{
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        // A window may ask to be left without the backdrop.
        if (w != &m_arkaplan && w->isWindow() && w->windowModality() != Qt::NonModal &&
            !w->property("arkaplansiz").toBool()) {
            if (e->type() == QEvent::Show)
                ModalBegin(w);
            else
                ModalEnd(w);
        }
    }
    return QObject::eventFilter(o, e);
}

void ModalIzleyici::ModalBegin(QWidget* dialog)
{
    // A dialog deleted without a Hide leaves a null QPointer, and pruning it keeps the count and
    // the emptiness test true.
    m_modaller.removeAll(nullptr);
    if (m_modaller.contains(dialog))
        return;
    m_modaller << dialog;
    if (m_karartma && m_karartma()) {
        m_arkaplan.ortala(QApplication::activeWindow());
        m_arkaplan.show();
        // The backdrop was just shown on top, so the dialog is raised back above it.
        dialog->raise();
    }
}

void ModalIzleyici::ModalEnd(QWidget* dialog)
{
    m_modaller.removeAll(dialog);
    m_modaller.removeAll(nullptr);
    // Nested modals keep the backdrop up until the last one closes.
    if (m_modaller.isEmpty())
        m_arkaplan.hide();
}

} // namespace app
