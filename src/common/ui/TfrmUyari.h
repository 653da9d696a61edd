#pragma once

#include "MesajPenceresi.h"

class QLabel;
class QPushButton;

namespace common::ui {

// The message window of UyariGoster: a stay-on-top tool window without a title; the icon
// follows the kind (0 positive, 1 attention, 2 warning, any other none).
class TfrmUyari : public MesajPenceresi {
    Q_OBJECT
public:
    TfrmUyari(const QString& mesaj, int kind, QWidget* parent = nullptr);

    int kind() const { return m_kind; }

    // Shows the window modally and returns once the user closed it.
    static void goster(const QString& mesaj, int kind, QWidget* parent = nullptr);

public slots:
    void btnTamamClick();

private:
    int m_kind;
    QLabel* imgOlumlu;
    QLabel* imgDikkat;
    QLabel* imgUyari;
    QPushButton* btnTamam;
};

} // namespace common::ui
