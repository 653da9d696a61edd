/*
 * Builds the Yes/No confirmation on top of MesajPenceresi: a question icon and two buttons in its
 * bottom panel, wired to accept and reject. The static sor runs it modally over the main window
 * and turns Accepted into true.
 */
#include "TfrmSorgu.h"

#include "AnaPencere.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace common::ui {

TfrmSorgu::TfrmSorgu(const QString& soru, QWidget* parent)
    : MesajPenceresi(soru, parent,
                     Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    imgSorgu = ikonEkle(QStringLiteral("imgSorgu"), QStringLiteral("question"));
    imgSorgu->setVisible(true);

    btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Evet is the default button, so Enter answers Yes unless another auto-default button has the
    // focus.
    btnEvet->setDefault(true);
    btnEvet->setAutoDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setAutoDefault(true);  // Enter on a focused "Hayır" answers No
    altPanel()->addWidget(btnEvet);
    altPanel()->addWidget(btnHayir);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSorgu::btnEvetClick);
    connect(btnHayir, &QPushButton::clicked, this, &TfrmSorgu::btnHayirClick);
    // The focus starts on Evet, so a bare Enter right after opening confirms.
    btnEvet->setFocus();
}

void TfrmSorgu::btnEvetClick()
{
    accept();
}

void TfrmSorgu::btnHayirClick()
{
    reject();
}

bool TfrmSorgu::sor(const QString& soru, QWidget* parent)
{
    // The guard lives until exec returns, so it covers the whole modal loop.
    NormalImlec imlec;
    // Without an explicit parent, the window returned by anaPencere() becomes the owner.
    TfrmSorgu frm(soru, parent ? parent : anaPencere());
    // Only accept() from Evet yields Accepted; the close box, Escape and Hayır all end in reject,
    // so they give false.
    return frm.exec() == QDialog::Accepted;
}

} // namespace common::ui
