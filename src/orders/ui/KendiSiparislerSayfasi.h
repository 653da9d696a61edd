#pragma once

#include "accounts/ui/Izgara.h"

#include <QWidget>
#include <functional>

class QAction;

namespace orders::ui {

// One of the own-order lists: the orders above, the lines of the current order below it.
class KendiSiparisListesi : public QWidget {
    Q_OBJECT
public:
    // onay "H": not yet approved, "E": approved. `ad` names the tab and its grids.
    KendiSiparisListesi(std::function<db::Connection&()> baglanti, std::function<QString()> cariKodu, QString onay,
                        const QString& ad, QWidget* parent = nullptr);

    // Reads the customer's orders and their lines again.
    void yenile();
    // Makes the re-order command work with this operation.
    void setSepeteEkle(std::function<void(int siparisNo)> is);

    accounts::ui::Izgara grdSiparisView;
    accounts::ui::Izgara grdSiparisDetayView;
    QAction* mmSepeteEkle = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void satirlariGoster();

    std::function<db::Connection&()> m_baglanti;
    std::function<QString()> m_cariKodu;
    QString m_onay;
    db::ResultSet m_satirlar;
    std::function<void(int)> m_sepeteEkle;
};

} // namespace orders::ui
