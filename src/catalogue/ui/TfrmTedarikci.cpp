/*
 * Dialog that shows the given supplier names as cards in a wrapping icon grid and returns the one
 * clicked through secilen. A click stores the item's text and accepts the dialog. A typed key is
 * handled on release by tusBirakildi, which jumps to the index that ilkEslesenMarka returns. The
 * event filter swallows the list's own key presses that carry text, so only this search moves the
 * selection.
 */
#include "TfrmTedarikci.h"

#include "catalogue/Arama.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogue::ui {

TfrmTedarikci::TfrmTedarikci(const QStringList& markalar, QWidget* parent) : QDialog(parent), m_markalar(markalar)
{
    setObjectName(QStringLiteral("TfrmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    auto* ana = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("grdTedarikci"));
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setFlow(QListView::LeftToRight);
    m_liste->setWrapping(true);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setGridSize(QSize(150, 44));
    m_liste->setMovement(QListView::Static);
    m_liste->setUniformItemSizes(true);
    m_liste->setStyleSheet(QStringLiteral(
        "QListWidget::item { border: 1px solid #b0bec5; border-radius: 4px; background: #f5f7fa; margin: 3px; }"
        "QListWidget::item:selected { background: #1976d2; color: white; }"));
    m_liste->addItems(markalar);
    m_liste->installEventFilter(this);
    ana->addWidget(m_liste, 1);
    auto* alt = new QHBoxLayout;
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addStretch();
    alt->addWidget(iptal);
    ana->addLayout(alt);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        m_secilen = i->text();
        accept();
    });
    resize(680, 480);
}

void TfrmTedarikci::tusBirakildi(int key)
{
    // QChar holds one 16-bit unit, so non-positive codes and codes above 0xFFFF, such as Qt's
    // special keys, are ignored.
    if (key <= 0 || key > 0xFFFF)
        return;
    const int i = ilkEslesenMarka(m_markalar, QChar(key));
    // With no match (-1) the selection and scroll position stay as they are.
    if (i >= 0) {
        m_liste->setCurrentRow(i);
        m_liste->scrollToItem(m_liste->item(i));
    }
}

// Escape and Return still reach the list and the dialog, so the dialog can still be closed from
// the keyboard.
bool TfrmTedarikci::eventFilter(QObject* o, QEvent* e)
{
    // The list's own typing search would match without regard to case; ours decides.
    if (o == m_liste && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()
        && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Return)
        return true;
    return QDialog::eventFilter(o, e);
}

void TfrmTedarikci::keyReleaseEvent(QKeyEvent* e)
{
    tusBirakildi(e->key());
    // The jump runs on key release; only presses are swallowed by the filter.
    QDialog::keyReleaseEvent(e);
}

} // namespace catalogue::ui
