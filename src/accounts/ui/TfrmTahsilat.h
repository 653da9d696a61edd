#pragma once

#include "Izgara.h"

#include "accounts/Tahsilat.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace accounts::ui {

// "Ziyaret / Tahsilat Formu": the visit of one customer on one day and the collections noted
// on it. Collections are written at once; the visit when the window closes.
class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    struct Baglam {
        std::function<db::Connection&()> baglanti;
        QString plasiyerKodu;  // the session's; empty for a customer
        // The ageing report of the window's customer.
        std::function<void(const QString& cariKod)> yaslandirma;
    };

    // Inputs set before showing: the customer and the day whose visit and entries are shown.
    TfrmTahsilat(Baglam b, QString fCariKod, QString fCariIsim, QDate fdate, QWidget* parent = nullptr);

    // Creates, shows modally and frees the window.
    static void ac(Baglam b, const QString& cariKod, const QString& cariIsim, const QDate& gun, QWidget* parent);

    void btnKaydetClick();
    void mnKayitSilClick();
    void cmbYapilanTahsilatSekliChange();

    QLineEdit* edtCariKod = nullptr;
    QLineEdit* edtCariIsim = nullptr;
    QDateTimeEdit* dtGiris = nullptr;
    QDateTimeEdit* dtCikis = nullptr;
    QPlainTextEdit* mmNotlar = nullptr;
    QComboBox* cmbYapilanTahsilatSekli = nullptr;
    QDateEdit* dtVade = nullptr;
    QDoubleSpinBox* numMiktar = nullptr;
    QLineEdit* edtNot = nullptr;
    QPushButton* btnKaydet = nullptr;
    QPushButton* btnYaslandirma = nullptr;
    QPushButton* btnTamam = nullptr;
    QAction* mnKayitSil = nullptr;
    Izgara grdTahsilatView;
    QLabel* lblBelgeAdedi = nullptr;
    QLabel* lblToplam = nullptr;
    QLabel* lblOrtalamaVade = nullptr;

    bool yeniZiyaretMi() const { return m_yeni; }

protected:
    void done(int r) override;

private:
    void kutulariSifirla();
    void tahsilatlariYukle();
    bool ziyaretiKapat();

    Baglam m_b;
    QString m_cariKod, m_cariIsim;
    QDate m_gun;
    Ziyaret m_ziyaret;
    bool m_yeni = false;
    bool m_listeAcik = false;
    bool m_kapandi = false;
};

} // namespace accounts::ui
