/*
 * Builds the "Tuş Bilgisi" dialog from two fixed lists of key and action pairs. Every user sees
 * the general list in grid columns 0 and 1. A representative also gets his own list in columns 2
 * and 3, and the fixed width grows from 235 to 541 to fit it.
 */
#include "TfrmTusBilgi.h"

#include "common/ui/AnaPencere.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace basketview::ui {

// Each pair is the key text, then the action; list order is row order in the dialog.
QList<QPair<QString, QString>> kisaYollar()
{
    return {{QStringLiteral("Enter"), QStringLiteral("Bul")},
            {QStringLiteral("F3"), QStringLiteral("Temizle")},
            {QStringLiteral("F12"), QStringLiteral("İskonto Ekranı")},
            {QStringLiteral("Ctrl + F"), QStringLiteral("Hızlı Arama")},
            {QStringLiteral("Ctrl + S"), QStringLiteral("Sepet")},
            {QStringLiteral("Ctrl + R"), QStringLiteral("Resim")},
            {QStringLiteral("Ctrl + H"), QStringLiteral("Hesap Makinası")},
            {QStringLiteral("Ctrl + D"), QStringLiteral("Muadil Stoklar")},
            {QStringLiteral("F11"), QStringLiteral("Banner Ekranı")}};
}

QList<QPair<QString, QString>> plasiyerKisaYollari()
{
    // The "\n" in the second action splits that label over two lines in its cell.
    return {{QStringLiteral("Ctrl + M"), QStringLiteral("Plasiyer Açık Sepet Rehberi")},
            {QStringLiteral("Ctrl + N"), QStringLiteral("Tüm Plasiyer Açık Sepet\nRehberi")},
            {QStringLiteral("Ctrl + B"), QStringLiteral("Müşteri Açık Sepet Rehberi")},
            {QStringLiteral("Ctrl + 1"), QStringLiteral("Müşteri Değiştirme Rehberi")},
            {QStringLiteral("Ctrl + X"), QStringLiteral("Müşteri Bilgileri")}};
}

TfrmTusBilgi::TfrmTusBilgi(bool plasiyer, QWidget* parent) : QDialog(parent ? parent : common::ui::anaPencere())
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));
    auto* v = new QVBoxLayout(this);
    grpKisaYollar = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    grpKisaYollar->setObjectName(QStringLiteral("grpKisaYollar"));
    auto* g = new QGridLayout(grpKisaYollar);
    // Lays out list l from column s, one row per pair: the bold key at s and the action at s+1,
    // both parented to the group box.
    auto sutun = [g, this](const QList<QPair<QString, QString>>& l, int s) {
        for (int i = 0; i < l.size(); ++i) {
            auto* tus = new QLabel(l[i].first, grpKisaYollar);
            tus->setStyleSheet(QStringLiteral("font-weight: bold;"));
            g->addWidget(tus, i, s);
            g->addWidget(new QLabel(l[i].second, grpKisaYollar), i, s + 1);
        }
    };
    sutun(kisaYollar(), 0);
    // Both lists start at row 0, so with 9 general and 5 representative keys, rows 5 to 8 have
    // only the left pair.
    if (plasiyer)
        sutun(plasiyerKisaYollari(), 2);
    v->addWidget(grpKisaYollar);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(kapat, 0, Qt::AlignRight);
    // Only the width is fixed; the height still follows the layout.
    setFixedWidth(plasiyer ? 541 : 235);
    common::ui::anaPencereyeOrtala(this);
}

} // namespace basketview::ui
