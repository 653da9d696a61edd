#pragma once

#include "Izgara.h"
#include "TfrmTahsilat.h"

#include <QWidget>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;

namespace session {
struct TProgramUser;
}

namespace accounts::ui {

// "Tahsilat Listesi" of the representative's page: visits and collections over a date range,
// and the visit and collection window for the session customer or a listed row.
class TahsilatListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    struct Baglam {
        std::function<db::Connection&()> baglanti;
        std::function<const session::TProgramUser&()> kullanici;
        std::function<void(const QString& cariKod)> yaslandirma;
    };
    explicit TahsilatListesiSayfasi(Baglam b, QWidget* parent = nullptr);

    void btnTahsilatGetirClick();
    void btnTahsilatKayitClick();
    void grdUListesiViewDblClick();
    void mnExcelClick();

    QDateEdit* dtTahsilatBas = nullptr;
    QDateEdit* dtTahsilatBit = nullptr;
    QPushButton* btnTahsilatGetir = nullptr;
    QPushButton* btnTahsilatKayit = nullptr;
    Izgara grdUListesiView;
    QLabel* lblAltToplam = nullptr;
    QAction* mnExcel = nullptr;

    // The window the buttons open; tests replace it to drive the real window themselves.
    std::function<void(const QString& cariKod, const QString& cariIsim, const QDate& gun)> pencereAc;

private:
    TfrmTahsilat::Baglam pencereBaglami() const;
    Baglam m_b;
};

} // namespace accounts::ui
