#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace orders::ui {

// Why an order's transfer failed; "Tekrar Dene" puts the order back to waiting.
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(std::function<db::Connection&()> baglanti, int siparisNo, const QString& hata,
                     QWidget* parent = nullptr);

    QPlainTextEdit* memHata = nullptr;
    QPushButton* btnTekrarDene = nullptr;
    QPushButton* btnIptal = nullptr;

    void btnTekrarDeneClick();

private:
    std::function<db::Connection&()> m_baglanti;
    int m_siparisNo = 0;
};

} // namespace orders::ui
