#pragma once

#include "MesajPenceresi.h"

class QLabel;
class QPushButton;

namespace common::ui {

// The confirmation window of SorguSor, titled "Onay": Yes only when "Evet" closed it; the
// close box, Escape and "Hayır" all answer No.
class TfrmSorgu : public MesajPenceresi {
    Q_OBJECT
public:
    explicit TfrmSorgu(const QString& soru, QWidget* parent = nullptr);

    static bool sor(const QString& soru, QWidget* parent = nullptr);

public slots:
    void btnEvetClick();
    void btnHayirClick();

private:
    QLabel* imgSorgu;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
};

} // namespace common::ui
