#pragma once

#include "Izgara.h"

#include "accounts/Hesap.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace session {
struct TProgramUser;
}

namespace accounts::ui {

// What the account pages read of the main window, at the moment of use.
struct HesapSayfaBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<const session::TProgramUser&()> kullanici;
    std::function<HesapAyarlari()> ayarlar;
    // The account statement of a customer (the account-views window); empty: the item is hidden.
    std::function<void(const QString& cariKod)> cariHareketGoster;
};

// YaslandirmaRaporu(ACariKodu): the ageing report of one customer in the report preview (print
// and PDF from there), or the message that the customer has no debt.
void YaslandirmaRaporu(const HesapSayfaBaglami& b, const QString& aCariKodu, QWidget* parent = nullptr);

// "Beklemedeki Evrak Listesi": the pending cheques and notes of the current customer.
class EvrakListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit EvrakListesiSayfasi(HesapSayfaBaglami b, QWidget* parent = nullptr);

    // The due-today warning: with it on, the list shows today's due documents until "Getir".
    void CekSenetUyari();
    void btnEvrakGetirClick();

    Izgara grdEvrakView;
    QPushButton* btnEvrakGetir = nullptr;
    QLabel* lblToplam = nullptr;

private:
    void goster(db::ResultSet rs);
    HesapSayfaBaglami m_b;
};

// "Yaşlandırma Hesaplama": the special ageing page; past-due invoices painted red.
class OzelYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit OzelYaslandirmaSayfasi(HesapSayfaBaglami b, QWidget* parent = nullptr);

    // Fills the page for the customer and tells whether it has a past-due invoice. Without a
    // row the fields keep what they showed and the answer is false.
    bool YaslandirmaRaporu2(const QString& aCariKodu);
    // The tab's show event: the current customer.
    void tabYaslandirmaShow();

    static QColor StyleVade() { return QColor(255, 119, 119); }

    QLineEdit *edtYCariKod = nullptr, *edtYCariisim = nullptr, *edtYAdres = nullptr, *edtYIL = nullptr,
              *edtYIlce = nullptr, *edtYTel = nullptr, *edtYKull6s = nullptr, *edtYKull2S = nullptr,
              *edtYKull3S = nullptr, *edtYKull4S = nullptr, *edtYGun = nullptr, *edtYOdemeGun = nullptr,
              *edtYKull8S = nullptr, *edtYKull8N = nullptr;
    QLabel* lblKirmizi = nullptr;
    Izgara grdYaslandirmaHesapView;
    QLabel* lblToplam = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    HesapSayfaBaglami m_b;
};

// "Bölge Yaşlandırma Listesi": the representative's customers over six age buckets.
class BolgeYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit BolgeYaslandirmaSayfasi(HesapSayfaBaglami b, QWidget* parent = nullptr);

    void btnYaslandirmaYenileClick();
    void mmCariHareketGosterClick();
    void mmYalandrmaGsterClick();
    void mmExcelClick();

    Izgara grdYaslandirmaView;
    QPushButton* btnYaslandirmaYenile = nullptr;
    QLabel* lblToplam = nullptr;
    QMenu* pmYaslandirma = nullptr;

private:
    QString seciliCari() const;
    HesapSayfaBaglami m_b;
};

} // namespace accounts::ui
