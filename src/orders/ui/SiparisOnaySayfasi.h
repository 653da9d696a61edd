#pragma once

#include "accounts/ui/Izgara.h"
#include "db/Connection.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;

namespace orders {
class ArkaPlanSorgu;
}

namespace orders::ui {

// What the waiting-orders page reads of the main window, at the moment of use.
struct SiparisOnayBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<QString()> kullaniciKodu;
    // Is the page in front of the user, and is the program the active application? Both: a
    // refresh tells nothing more.
    std::function<bool()> sayfaEkranda;
    std::function<bool()> programAktif;
    // A click on the alert's text brings the page forward.
    std::function<void()> sayfayiGoster;
};

// "Sipariş Onay": the orders waiting for the office, refreshed by the order timer, with the
// notice of new orders and of card payments.
class SiparisOnaySayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisOnaySayfasi(SiparisOnayBaglami b, QWidget* parent = nullptr);
    ~SiparisOnaySayfasi() override;

    // Re-opens the list now (the "Yenile" button, and after an order was opened or changed).
    void yenile();
    // The timer ticks: both run their statements off the window's thread.
    void tmrSiparisOnayTimer();
    void TimerPosTimer();

    // Selected rows whose order is not locked, in the grid's order.
    QList<int> seciliSiparisler() const;

    void btnSiparisAcClick();
    void btnKilitClick();
    void mmHataGosterClick();

    accounts::ui::Izgara grdSiparisOnayView;
    QPushButton* btnSiparisAc = nullptr;
    QPushButton* btnYenile = nullptr;
    QPushButton* btnKilit = nullptr;
    QCheckBox* chkKilitliler = nullptr;
    QCheckBox* chkSes = nullptr;
    QCheckBox* chkMesaj = nullptr;
    QLabel* lblAdet = nullptr;
    QLabel* lblToplam = nullptr;
    QAction* mmHataGoster = nullptr;
    // The transfer of the selected rows into the ERP; connected by the window that owns it.
    QAction* mmNetsisAktar = nullptr;

    // The hint of a cell (the lock's reason on the "Kilit" column).
    QString hucreIpucu(const QModelIndex& i) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

signals:
    void siparisAcIstendi(int siparisNo);
    // The list was opened again (by any way), with its notices given.
    void yenilendi();

private:
    void goster(db::ResultSet rs);
    void bildir();
    std::optional<db::ConnectionSettings> baglantiAyarlari() const;
    int siparisNo(int satir) const;

    SiparisOnayBaglami m_b;
    orders::ArkaPlanSorgu* m_arkaPlan = nullptr;
};

} // namespace orders::ui
