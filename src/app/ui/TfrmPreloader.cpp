/*
 * A small always-on-top "please wait" frame that the main window centres and shows around long
 * work. goster and gizle share the counter m_derinlik, so nested calls must come in pairs. Only
 * the first goster shows the frame, and only the gizle that brings the counter back to zero hides
 * it.
 */
#include "TfrmPreloader.h"

#include "common/ui/AnaPencere.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace app {

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(179, 42);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    auto* l = new QHBoxLayout(this);
    auto* lbl = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    lbl->setObjectName(QStringLiteral("lblBekle"));
    lbl->setAlignment(Qt::AlignCenter);
    QFont f = lbl->font();
    f.setBold(true);
    lbl->setFont(f);
    l->addWidget(lbl);
}

// The post-increment tests the old depth, so only a call made at depth 0 shows the frame. Later
// calls only count. For example, three goster calls leave the depth at 3 and show the frame once.
void TfrmPreloader::goster()
{
    if (m_derinlik++ > 0)
        return;
    // The frame is centred before show(), so it never appears at a default position first.
    common::ui::anaPencereyeOrtala(this);
    show();
    raise();
    // repaint() paints at once instead of waiting for a queued paint event, which the busy caller
    // would not let run.
    repaint();
    // Paint now: the work that follows keeps the loop busy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::gizle()
{
    // An unmatched gizle at depth 0 returns here, so the counter never goes negative.
    if (m_derinlik == 0)
        return;
    // For example, depth 2 becomes 1 and the frame stays up. Depth 1 becomes 0 and the frame
    // hides.
    if (--m_derinlik > 0)
        return;
    hide();
}

} // namespace app
