#pragma once

#include "basket/SiparisEkleMantigi.h"

#include <QDialog>
#include <QPoint>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace basket::ui {

// What SiparisEkle needs from the main window.
struct SiparisEkleBaglami {
    db::Connection* conn = nullptr;
    SepetKullanicisi kullanici;
    SepetAyarlari ayarlar;
    IzgaraGorunumu izgara;
    // The product picture window (stock code, name).
    std::function<void(const QString&, const QString&)> resimGoster;
};

// The quantity dialog "Sipariş Ekle": shows the product, takes quantity, pocket discount,
// special price and note, and writes the basket line when the close check passes.
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisEkle(SiparisEkleMantigi& mantik, QWidget* parent = nullptr);

    // The result of the last close (set when the dialog closed).
    const KapanisCevabi& cevap() const { return m_cevap; }
    std::function<void(const QString&, const QString&)> resimGoster;

    // Filled by the caller before showing (SiparisEkle step 1.5).
    void urunuGoster(const TStokBilgi& b);

    QFrame* pnlArka = nullptr;
    QLabel* lblSepet = nullptr;
    QLabel* lblStokKodu = nullptr;
    QLineEdit* edtStokKodu = nullptr;
    QLineEdit* edtStokAdi = nullptr;
    QLabel* lblListeFiat = nullptr;
    QLineEdit* numListeFiat = nullptr;
    QLabel* lblNetFiat = nullptr;
    QLineEdit* numNetFiat = nullptr;
    QLabel* lblKDVliNetFiyat = nullptr;
    QLineEdit* numKDVliNetFiyat = nullptr;
    QLineEdit* numMinSiparis = nullptr;
    QFrame* pnlKoli = nullptr;
    QLineEdit* numKoli = nullptr;
    QLabel* pnlDepo = nullptr;
    QLabel* pnlDepo1 = nullptr;
    QLabel* pnlDepo2 = nullptr;
    QComboBox* cmbDurum = nullptr;
    QComboBox* cmbDurum1 = nullptr;
    QComboBox* cmbDurum2 = nullptr;
    QLabel* PnlFabrika = nullptr;
    QComboBox* cmbDurumFabrika = nullptr;
    QPushButton* pnlResim = nullptr;
    QLabel* lblPuan = nullptr;
    QLineEdit* numPuan = nullptr;
    QLabel* lblPuanDegeri = nullptr;
    QLineEdit* numPuanDegeri = nullptr;
    QSpinBox* numMiktar = nullptr;
    QLabel* lblCepIsk = nullptr;
    QDoubleSpinBox* numCepIsk = nullptr;
    QLabel* lblFiyat = nullptr;
    QDoubleSpinBox* numFiyat = nullptr;
    QLabel* lblOzelFiyat = nullptr;
    QDoubleSpinBox* numOzelFiyat = nullptr;
    QLabel* lblNot = nullptr;
    QLineEdit* edtNot = nullptr;
    QPushButton* btnSepeteEkle = nullptr;
    QPushButton* btnIptal = nullptr;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hazirla();
    void odakla(OdakAlani a);

    SiparisEkleMantigi& m_mantik;
    KapanisCevabi m_cevap;
    bool m_hazir = false;
    QPoint m_surukle;
    bool m_suruklen = false;
};

// SiparisEkle of the main window: the pre-checks, then the dialog. Returns true when a basket
// line was written.
bool SiparisEkle(QWidget* parent, const SiparisEkleBaglami& b, TStokBilgi& bilgi, const QString& sStokkodu,
                 const QString& sGonderimYeri);

} // namespace basket::ui
