#pragma once

#include "accounts/ui/Izgara.h"
#include "orders/SiparisDetay.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QToolButton;

namespace session {
struct TProgramUser;
}

namespace orders::ui {

class TFrmSiparisDetay;

// What the order window reads of the session, at the moment of use.
struct SiparisDetayBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<const session::TProgramUser&()> kullanici;
    std::function<SiparisDetayAyarlari()> ayarlar;
    // The ageing report of a customer (modal preview).
    std::function<void(const QString& cariKodu, QWidget* parent)> yaslandirmaRaporu;
    // "Netsis'e Aktar" of the open window; empty leaves the action without work.
    std::function<void(TFrmSiparisDetay&)> netsiseAktar;
};

// The session's own: company connection, user, server settings and the accounts' ageing report.
SiparisDetayBaglami oturumBaglami();
// The transfer that oturumBaglami() hands the window; the main window sets it for its lifetime.
std::function<void(TFrmSiparisDetay&)>& oturumAktarimi();

// "Sipariş Detay": one waiting order with its lines, totals, the customer's ERP balance and the
// fields the transfer into the ERP takes.
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(SiparisDetayBaglami b, int siparisNo, QWidget* parent = nullptr);

    // Creates the window for an order, shows it modally and frees it; the dialog's result.
    static int ac(int siparisNo, QWidget* parent);
    static int ac(const SiparisDetayBaglami& b, int siparisNo, QWidget* parent);

    // FormShow: fills the window once, on its first showing.
    void FormShow();
    // Re-reads header and lines (no message on failure: callers report).
    void siparisAc();
    void kalemleriAc();
    void bakiyeYukle();
    void puanYukle();
    // Recomputes the header totals from the lines and shows them.
    void toplamlariYenile();

    void grdSiparisDetayViewDblClick();
    void mnSatirSilClick();
    void btnMuhasebeOnayClick();
    void btnSiparisSilClick();
    void btnYaslandirmaClick();

    // --- what the transfer reads and writes ------------------------------------------------
    int siparisNo() const { return m_siparisNo; }
    // The typed ERP document number, the one-character series, the document date.
    QString belgeNo() const;
    void belgeNoYaz(const QString& no);
    QString seriNo() const;
    QDate belgeTarihi() const;
    bool basim() const;
    // The representative chosen in the window (empty while the choice is not offered).
    QString secilenPlasiyer() const;
    QString cevap() const;
    // The header row (qrySiparis); empty columns and no rows for an unknown order.
    const db::ResultSet& ust() const { return m_ust; }
    bool ustVar() const { return !m_ust.rows.isEmpty(); }
    db::Value ustAlan(const QString& alan) const;
    bool kalemVar() const { return !m_kalemler.rows.isEmpty(); }
    const db::ResultSet& kalemler() const { return m_kalemler; }
    const SiparisDetayBaglami& baglam() const { return m_b; }
    // The server settings read when the window was shown.
    const SiparisDetayAyarlari& ayarlar() const { return m_a; }

    // "Sipariş Bilgileri"
    QLineEdit* edtSipNo = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QLineEdit* edtCariIsim = nullptr;
    QLineEdit* edtTarih = nullptr;
    QCheckBox* chkPlasiyer = nullptr;
    QLineEdit* edtPlasiyerKodu = nullptr;
    QLineEdit* edtSiparisNot = nullptr;
    QComboBox* cmbSevkiyatTipi = nullptr;
    QLineEdit* edtSevkFirma = nullptr;
    QLineEdit* edtSubeKodu = nullptr;
    QLineEdit* edtDepoKodu = nullptr;
    // Lines
    accounts::ui::Izgara grdSiparisDetayView;
    QLabel* lblKalemToplam = nullptr;
    QAction* mnSatirSil = nullptr;
    // "Alt Toplamlar"
    QLineEdit* edtBrutTutar = nullptr;
    QLineEdit* edtIskonto = nullptr;
    QLineEdit* edtAraToplam = nullptr;
    QLineEdit* edtKdv = nullptr;
    QLineEdit* edtGenelToplam = nullptr;
    // "Finans"
    QLineEdit* edtBorc = nullptr;
    QLineEdit* edtAlacak = nullptr;
    QLineEdit* edtBakiye = nullptr;
    QLineEdit* edtPuan = nullptr;
    QPushButton* btnYaslandirma = nullptr;
    // "Netsis Bilgi Ekranı"
    QGroupBox* grpNetsis = nullptr;
    QLineEdit* edtSiparisNo = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QDateEdit* dtSipTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QLabel* lblPlasiyerKodu = nullptr;
    QComboBox* cmbPlasiyerKodu = nullptr;
    // "Cevap"
    QLineEdit* edtCevap = nullptr;
    // Commands
    QPushButton* btnSiparisSil = nullptr;
    QPushButton* btnMuhasebeOnay = nullptr;
    QAction* actTicari = nullptr;
    QToolButton* btnNetsisAktar = nullptr;
    QPushButton* btnKapat = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ustuGoster();
    void kalemToplaminiGoster();
    void plasiyerleriDoldur();
    const session::TProgramUser& kullanici() const { return m_b.kullanici(); }
    db::Connection& baglanti() const { return m_b.baglanti(); }

    SiparisDetayBaglami m_b;
    SiparisDetayAyarlari m_a;
    int m_siparisNo = 0;
    bool m_gosterildi = false;
    db::ResultSet m_ust;
    db::ResultSet m_kalemler;
    QStandardItemModel* m_plasiyerModeli = nullptr;
};

} // namespace orders::ui
