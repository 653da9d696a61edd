#pragma once

#include "accounts/ui/Izgara.h"
#include "orders/SiparisBirlestirme.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orders::ui {

// "Sipariş Birleştirme": open ERP order lines of one customer (or one ERP order) turned into one
// dispatch note.
class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBirlestirme(QWidget* parent = nullptr);
    ~TfrmSiparisBirlestirme() override;

    // "Sipariş İrsaliyeleştirme": the window opens empty.
    static void ac(QWidget* parent);
    // The other ways in (a transferred order, the ready-to-ship list, a "SEVK" operation): the
    // window opens for a customer with its lines already fetched.
    static void CariIcinAc(QWidget* parent, const QString& cariKodu, bool bakiyeIslemleri);
    // A double-click on the ready-to-ship list: its customer, all open lines, no backdrop.
    static void SevkeHazirdanAc(QWidget* parent, const QString& cariKodu);

    // The ERP environment of the session; the main window sets it (its preview, its settings).
    static std::function<erp::ErpOrtami()>& erpOrtamiKaynagi();
    // Replaces the modal run of ac/CariIcinAc (tests drive the window themselves).
    static std::function<void(TfrmSiparisBirlestirme&)>& gosterici();
    // Errors of a failed note go to the central error handler unless replaced.
    static std::function<void(QObject*, const QString&)>& hataBildirici();

    // Handlers.
    void FormCreate();
    void btnCariRehberClick();
    void btnSiparisRehberClick();
    bool edtCariKoduExit();
    bool edtBelgeNoExit();
    void edtCariKoduEditing();
    void btnStokGetirClick();
    void grdStokViewSelectionChanged();
    void btnEvetClick();

    // Components.
    QLineEdit* edtBelgeNo = nullptr;
    QToolButton* btnSiparisRehber = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QToolButton* btnCariRehber = nullptr;
    QComboBox* cmbSubeKodu = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
    QLineEdit* edtIrsaliyeNo = nullptr;
    QDateEdit* dtIrsTarih = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QCheckBox* chkBasim = nullptr;
    QLabel* lblSonuc = nullptr;
    QPushButton* btnStokGetir = nullptr;
    QPushButton* btnEvet = nullptr;
    accounts::ui::Izgara grdStok;

    bool listeAcik() const { return m_listeAcik; }
    // Rows of the loaded list that are selected, in selection order.
    QList<int> seciliSatirlar() const;
    const db::ResultSet& satirlar() const { return m_satirlar; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    static void musteriIcinGoster(TfrmSiparisBirlestirme* f, const QString& cariKodu, bool bakiyeIslemleri);
    void listeKapat();
    void sifirla();
    db::Connection* netsis();
    IrsaliyeOrtami ortam();
    void odakla(Odak o);

    db::ResultSet m_satirlar;
    bool m_listeAcik = false;
    std::optional<CariBilgisi> m_cari;
    std::optional<FaturaEk> m_faturaEk;
};

} // namespace orders::ui
