#pragma once

#include "accounts/ui/Izgara.h"
#include "basket/view/MusteriSecimi.h"
#include "basket/view/SepetGorunumu.h"
#include "basket/view/SiparisGonderimi.h"
#include "catalogue/KatalogBaglami.h"
#include "session/SunucuAyarlari.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace basketview::ui {

// The basket page tabSepet: the grid of the current customer's basket with its totals, the
// commands on it and "Sipariş Gönder"; for representatives the quick customer panel beside it.
class SepetSayfasi : public QWidget {
    Q_OBJECT
public:
    SepetSayfasi(SepetBaglami& b, QWidget* parent = nullptr);
    ~SepetSayfasi() override;

    SepetGorunumu& sepet() { return *m_sepet; }
    SiparisGonderici& gonderici() { return *m_gonderici; }

    // --- the page's operations
    void actSepetOpen();
    void actSepetAltBosalt();
    void actSepetSil();
    void actHemenSiparis();
    void chkSepetOnayClick();
    void mnSatirSilClick();
    void mnMiktarDegistirClick();
    void mmSeciliurunleriFarkliCariyeaktarClick();
    void grdSepetViewDblClick(const QModelIndex& i);
    // The equivalents window's flags from this grid's own state and balance columns.
    catalogue::KatalogBaglami::MuadilPenceresiBilgisi muadilBayraklari(const QString& muadilKod) const;
    void tabSepetShow();
    // A tick clicked in the grid and not yet written (written right after the click).
    void bekleyenOnayiYaz();
    // Customer choice of a representative (Ctrl+1, Ctrl+M, Ctrl+B, Ctrl+N).
    QString musteriSec(SecimYolu y);
    // A customer was loaded (MusteriYukle): the basket follows when it is the page on show.
    void musteriDegisti();
    // The quantity dialog wrote a line: the basket is read again and what
    // changed is shown in place. A page not open for this customer reads the basket when it is
    // shown.
    void sepetSatiriYazildi();

    // --- quick customer panel
    void btnTumCariClick();
    void btnSepetCariClick();
    void btnOnlineCariClick();
    void btnAraCariClick();
    void cvPersonsDblClick(QListWidgetItem* item);
    HizliCariFiltre hizliCariFiltre() const { return m_filtre; }

    // --- what the main window hands over
    // The delivery branches "Sevkiyat Yeri" (the first preselected).
    void setSevkiyatYerleri(const QList<session::Sube>& subeler);
    std::optional<session::Sube> seciliSevkiyatYeri() const;
    // Visibility of named columns (column flags and rights).
    void kolonGorunurlukleri(const QHash<QString, bool>& g);
    // Captions, colours and icons of the catalogue's presentation.
    void setKatalogAyarlari(const catalogue::KatalogAyarlari& a);
    // The hint of a basket cell (stock state, equivalents, factory stock); empty without one.
    QString hucreIpucu(const QModelIndex& i);
    // The settings' switches: coverable totals, quick panel, branch choice, representative menu.
    void ayarlariUygula();
    // The shipping dialog; by default TfrmSiparisBilgi.
    std::function<std::optional<SiparisBilgisi>()> siparisBilgiSor;

    // --- widgets
    QGroupBox* rdoSepet = nullptr;
    QRadioButton* rdoKullaniciSepeti = nullptr;
    QRadioButton* rdoTumSepet = nullptr;
    QCheckBox* chkSepetOnay = nullptr;
    QPushButton* btnSiparisGonder = nullptr;
    QPushButton* btnSepetSil = nullptr;
    QPushButton* btnSepetYenile = nullptr;
    accounts::ui::Izgara grdSepetView;
    QLabel* lblSepetAlt = nullptr;
    QGroupBox* grpAltToplamlar = nullptr;
    QLineEdit *numBrutTutar = nullptr, *numIskonto = nullptr, *numAraToplam = nullptr, *numKDV = nullptr,
              *numGenelToplam = nullptr, *numSatirIskTutar = nullptr;
    QGroupBox* grpKarsilanabilirToplamlar = nullptr;
    QLineEdit *numKToplam = nullptr, *numKKdv = nullptr, *numKGenelToplam = nullptr;
    QGroupBox* grpNotlar = nullptr;
    QPlainTextEdit* edtNot = nullptr;
    QLabel* lblNotUzunluk = nullptr;
    QGroupBox* rdoSevkiyatYeri = nullptr;
    QButtonGroup* m_sevkiyatGrubu = nullptr;
    QWidget* pnlCari = nullptr;
    QPushButton *btnTumCari = nullptr, *btnSepetCari = nullptr, *btnOnlineCari = nullptr, *btnAraCari = nullptr;
    QLineEdit* edtSepetCari = nullptr;
    QListWidget* cvPersons = nullptr;
    QMenu* pmSepet = nullptr;
    QAction* mnMiktarDegistir = nullptr;
    QAction* mnSatirSil = nullptr;
    QAction* mmSeciliurunleriFarkliCariyeaktar = nullptr;
    // The main window's shortcuts of the customer choice; it adds them to its own actions.
    QAction* ackSepetSecim = nullptr;         // Ctrl+M
    QAction* ackMusteriSepetSecim = nullptr;  // Ctrl+B
    QAction* ackTumSepetSecim = nullptr;      // Ctrl+N

protected:
    void showEvent(QShowEvent* e) override;

private:
    void izgaraDoldur();
    void satiriGoster(int satir, bool yeni);
    void satiriCikar(int satir);
    void altBilgiGoster();
    void toplamlariGoster();
    void notUzunlugunuGoster();
    void hizliCariListele(HizliCariFiltre f);
    int seciliSatir() const;

    SepetBaglami& m_b;
    std::unique_ptr<SepetGorunumu> m_sepet;
    std::unique_ptr<SiparisGonderici> m_gonderici;
    QList<session::Sube> m_subeler;
    HizliCariFiltre m_filtre = HizliCariFiltre::Yok;
    bool m_dolduruluyor = false;
    std::optional<QPair<qint64, bool>> m_bekleyenOnay;
};

// "Online Müşteri": the customers working right now, refreshed by "Yenile".
class OnlineMusteriSayfasi : public QWidget {
    Q_OBJECT
public:
    OnlineMusteriSayfasi(SepetBaglami& b, QWidget* parent = nullptr);
    void btnYenileClick();

    QPushButton* btnYenile = nullptr;
    accounts::ui::Izgara grdOnline;

private:
    SepetBaglami& m_b;
};

} // namespace basketview::ui
