#pragma once

#include "SiparisBakiyeBaglami.h"
#include "accounts/ui/Izgara.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orders::ui {

// The grid of open ERP order lines both closing windows show; several rows can be selected.
accounts::ui::Izgara kapatmaIzgarasi(QWidget* parent, bool cariKodGorunsun);

// "Sipariş Kapatma": closes the open lines of an ERP order or of a customer (only those with an
// open cancel decision when "Sipariş Bakiye İşlemlerindekini getir" is ticked).
class TfrmSiparisKapatma : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisKapatma(SiparisBakiyeBaglami b, QWidget* parent = nullptr);

    // The cancel decisions of a customer: the box ticked, the code not checked, the lines
    // loaded, then shown modally.
    static void iptalIslemleriniGoster(const SiparisBakiyeBaglami& b, const QString& cariKod, QWidget* parent);

    void edtBelgeNoExit();
    void edtCariKoduExit();
    void btnStokGetirClick();
    void btnEvetClick();
    int seciliSube() const;

    QLineEdit* edtBelgeNo = nullptr;
    QPushButton* btnSiparisRehber = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QPushButton* btnCariRehber = nullptr;
    QComboBox* cmbSubeKodu = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
    QPushButton* btnStokGetir = nullptr;
    QPushButton* btnEvet = nullptr;
    accounts::ui::Izgara grdStokView;

private:
    void listeyiKapat();
    void sifirla();
    SiparisBakiyeBaglami m_b;
    bool m_listeAcik = false;
};

// "Sipariş Kapatma" by brand: every open line of a brand in the branch, for all customers.
class TfrmMarkaSiparisKapatma : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMarkaSiparisKapatma(SiparisBakiyeBaglami b, QWidget* parent = nullptr);

    void edtMarkaExit();
    void btnStokGetirClick();
    void btnEvetClick();
    int seciliSube() const;

    QLineEdit* edtMarka = nullptr;
    QPushButton* btnMarkaRehber = nullptr;
    QComboBox* cmbSubeKodu = nullptr;
    QPushButton* btnStokGetir = nullptr;
    QPushButton* btnEvet = nullptr;
    accounts::ui::Izgara grdStokView;

private:
    void listeyiKapat();
    SiparisBakiyeBaglami m_b;
    bool m_listeAcik = false;
};

} // namespace orders::ui
