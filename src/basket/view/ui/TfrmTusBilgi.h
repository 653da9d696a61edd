#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QGroupBox;

namespace basketview::ui {

// The keys of the program, by who may use them.
QList<QPair<QString, QString>> kisaYollar();
QList<QPair<QString, QString>> plasiyerKisaYollari();

// "Tuş Bilgisi": the shortcut list; representatives get a second column with their own keys.
class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmTusBilgi(bool plasiyer, QWidget* parent = nullptr);
    QGroupBox* grpKisaYollar = nullptr;
};

} // namespace basketview::ui
