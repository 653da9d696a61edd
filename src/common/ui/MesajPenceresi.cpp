/*
 * Builds the fixed-size frame the message and question dialogs share: a left panel for icons,
 * scrolling word-wrapped text with a copy button, and a bottom panel where subclasses put buttons
 * through altPanel. Subclasses add icons with ikonEkle, each hidden until chosen. The window
 * centres on the main window the first time it is shown and, when frameless, can be dragged by its
 * body. NormalImlec swaps an active busy cursor for the arrow while a dialog waits, restoring it
 * when destroyed.
 */
#include "MesajPenceresi.h"

#include "AnaPencere.h"
#include "Icons.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace common::ui {

namespace {
constexpr int kGenislik = 360;
constexpr int kYukseklik = 257;
constexpr int kIkon = 56;
} // namespace

MesajPenceresi::MesajPenceresi(const QString& mesaj, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_mesaj(mesaj)
{
    kaynaklariYukle();
    setModal(true);
    // The size never changes with the text; long text scrolls inside it.
    setFixedSize(kGenislik, kYukseklik);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* govde = new QHBoxLayout;
    govde->setSpacing(0);
    root->addLayout(govde, 1);

    auto* pnlSol = new QWidget(this);
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    pnlSol->setFixedWidth(84);
    pnlSol->setAttribute(Qt::WA_StyledBackground);
    m_ikonlar = new QVBoxLayout(pnlSol);
    m_ikonlar->setContentsMargins(0, 0, 0, 0);
    // Two stretches: ikonEkle inserts before the last one, so icons sit vertically centred, in the
    // order added.
    m_ikonlar->addStretch();
    m_ikonlar->addStretch();
    govde->addWidget(pnlSol);

    auto* sag = new QVBoxLayout;
    sag->setContentsMargins(12, 4, 4, 4);
    sag->setSpacing(2);
    govde->addLayout(sag, 1);

    auto* ust = new QHBoxLayout;
    ust->addStretch();
    m_btnCopy = new QToolButton(this);
    m_btnCopy->setObjectName(QStringLiteral("btnCopy"));
    m_btnCopy->setIcon(ikon(QStringLiteral("copy")));
    m_btnCopy->setIconSize(QSize(16, 16));
    m_btnCopy->setAutoRaise(true);
    m_btnCopy->setFocusPolicy(Qt::NoFocus);  // Enter stays with the default button
    m_btnCopy->setToolTip(QStringLiteral("Mesajı kopyala (Ctrl+C)"));
    ust->addWidget(m_btnCopy);
    sag->addLayout(ust);
    connect(m_btnCopy, &QToolButton::clicked, this, &MesajPenceresi::btnCopyClick);

    // Created without a parent; setWidget on the scroll area below takes it over.
    m_lblMesaj = new QLabel(mesaj);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Plain text, so a message containing '<' or '&' is shown as written, not read as rich text.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblMesaj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = m_lblMesaj->font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    m_lblMesaj->setFont(f);
    // Long texts (error details) scroll instead of being cut off.
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("sbMesaj"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    // With word wrap and a resizable widget the label follows the area's width, so only vertical
    // scrolling is needed.
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidget(m_lblMesaj);
    sag->addWidget(kaydirma, 1);

    auto* pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    pnlAlt->setAttribute(Qt::WA_StyledBackground);
    pnlAlt->setFixedHeight(48);
    m_alt = new QHBoxLayout(pnlAlt);
    m_alt->setContentsMargins(12, 8, 12, 8);
    m_alt->addStretch();
    root->addWidget(pnlAlt);

    setStyleSheet(QStringLiteral(
        "#pnlSol { background: #eef2f6; }"
        "#pnlAlt { background: #f3f3f3; border-top: 1px solid #d6d6d6; }"
        "QPushButton { min-width: 84px; min-height: 26px; }"));

    // Ctrl+C copies the whole message, the same as the corner button.
    auto* kopyala = new QShortcut(QKeySequence::Copy, this);
    connect(kopyala, &QShortcut::activated, this, &MesajPenceresi::btnCopyClick);
}

QLabel* MesajPenceresi::ikonEkle(const QString& objectName, const QString& icon)
{
    auto* lbl = new QLabel(this);
    lbl->setObjectName(objectName);
    lbl->setFixedSize(kIkon, kIkon);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setPixmap(ikonResmi(icon, kIkon));
    lbl->setVisible(false);
    // count() - 1 is the index of the second stretch, so each new icon goes below the earlier
    // ones.
    m_ikonlar->insertWidget(m_ikonlar->count() - 1, lbl, 0, Qt::AlignHCenter);
    return lbl;
}

void MesajPenceresi::btnCopyClick()
{
    // Copies the full stored message, not a mouse selection in the label.
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(m_mesaj);
}

void MesajPenceresi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only on the first show, so showing the dialog again keeps it where the user moved it.
    if (!m_ortalandi) {
        m_ortalandi = true;
        anaPencereyeOrtala(this);
    }
}

void MesajPenceresi::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_surukle = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void MesajPenceresi::mouseMoveEvent(QMouseEvent* event)
{
    // Only a frameless window moves this way; a window with a title bar is moved by it.
    if ((event->buttons() & Qt::LeftButton) && (windowFlags() & Qt::FramelessWindowHint))
        move(event->globalPosition().toPoint() - m_surukle);
    QDialog::mouseMoveEvent(event);
}

NormalImlec::NormalImlec()
{
    // Pushes the arrow only over an active override cursor; the destructor pops just that one,
    // bringing the busy cursor back.
    if (QApplication::overrideCursor()) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_aktif = true;
    }
}

NormalImlec::~NormalImlec()
{
    if (m_aktif)
        QApplication::restoreOverrideCursor();
}

} // namespace common::ui
