/*
 * Builds the framelessly drawn, stay-on-top message window on top of MesajPenceresi. All three
 * icons are created and the kind picks which is shown; a single Tamam button accepts. The static
 * goster runs it modally over the main window.
 */
#include "TfrmUyari.h"

#include "AnaPencere.h"
#include "common/DialogHost.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QPushButton>

namespace common::ui {

TfrmUyari::TfrmUyari(const QString& mesaj, int kind, QWidget* parent)
    : MesajPenceresi(mesaj, parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_kind(kind)
{
    setObjectName(QStringLiteral("TfrmUyari"));
    // Without a title bar the window needs an edge of its own against what lies behind it.
    setAttribute(Qt::WA_StyledBackground);
    // The rule is appended to the existing sheet so inherited rules stay, and its selector matches
    // only this object name, set just above.
    setStyleSheet(styleSheet() + QStringLiteral("#TfrmUyari { border: 1px solid #8c8c8c; }"));
    // The one-pixel margins keep the content off the border drawn by the style sheet.
    layout()->setContentsMargins(1, 1, 1, 1);
    imgOlumlu = ikonEkle(QStringLiteral("imgOlumlu"), QStringLiteral("positive"));
    imgDikkat = ikonEkle(QStringLiteral("imgDikkat"), QStringLiteral("attention"));
    imgUyari = ikonEkle(QStringLiteral("imgUyari"), QStringLiteral("warning"));
    // At most one icon shows: kind Olumlu, Dikkat or Uyari turns on its own; any other value
    // leaves all three hidden.
    imgOlumlu->setVisible(kind == Olumlu);
    imgDikkat->setVisible(kind == Dikkat);
    imgUyari->setVisible(kind == Uyari);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnTamam->setAutoDefault(true);
    altPanel()->addWidget(btnTamam);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmUyari::btnTamamClick);
    btnTamam->setFocus();
}

void TfrmUyari::btnTamamClick()
{
    accept();
}

void TfrmUyari::goster(const QString& mesaj, int kind, QWidget* parent)
{
    NormalImlec imlec;
    TfrmUyari frm(mesaj, kind, parent ? parent : anaPencere());
    // The result of exec is ignored; Tamam and Escape both simply end the call.
    frm.exec();
}

} // namespace common::ui
