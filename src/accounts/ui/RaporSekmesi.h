#pragma once

#include "Izgara.h"

#include "accounts/Raporlar.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

class QChartView;

namespace session {
struct TProgramUser;
}

namespace accounts::ui {

// What the analysis tabs read of the main window, at the moment of use.
struct RaporBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<const session::TProgramUser&()> kullanici;
    std::function<bool()> oturumAcik;
    std::function<void()> beklemeGoster, beklemeGizle;
    // The representative codes of the customer table, for the drop-downs.
    std::function<QStringList()> plasiyerler;
    // The distributor on the card-payment receipt.
    std::function<MakbuzFirma()> makbuzFirma;
};

// One analysis tab: its input boxes, the button that loads it (or its show event), the
// read-only grid with its footer, the detail level and the chart beside the grid where it has
// them, and "Excel'e Aktar". Everything it shows comes from its report's description.
class RaporSekmesi : public QWidget {
    Q_OBJECT
public:
    RaporSekmesi(const RaporTanimi& r, RaporBaglami b, QWidget* parent = nullptr);

    // Closes, sets the parameters and opens the report (what its button does).
    void yenile();
    // Exports the grid (or, on the order analysis, the focused level) with its footer.
    void excelAktar();
    // The card-payment receipt of the focused row in the preview.
    void makbuzYazdir();
    // The receipt itself; nothing without a focused row.
    std::optional<reports::Rapor> makbuz() const;

    const RaporTanimi& tanim() const { return m_r; }
    bool yuklendi() const { return m_yuklendi; }

    Izgara izgara;
    Izgara detay;  // only with a detail level
    QLabel* lblAltToplam = nullptr;
    QPushButton* btnGetir = nullptr;
    QDateEdit* dtBas = nullptr;
    QDateEdit* dtBit = nullptr;
    QComboBox* cmbIlk = nullptr;
    QComboBox* cmbSon = nullptr;
    QComboBox* cmbPlasiyer = nullptr;
    QChartView* grafik = nullptr;
    QMenu* menu = nullptr;
    QAction* mnExcel = nullptr;
    QAction* mnMakbuz = nullptr;  // "Sanal Pos Makbuz" of the receipt list

    // Fills the representative drop-down (start-up).
    void plasiyerleriDoldur(const QStringList& kodlar);

signals:
    // A premium row or a waiting dispatch note asks for the document detail.
    void faturaDetayIstendi(const QString& belgeNo, const QString& cariKod, const QDateTime& tarih, const QString& cariIsim);
    // "Sevke Hazır": the dispatch-note conversion window for the row's customer.
    void sevkPenceresiIstendi(const QString& cariKod);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ciftTiklama(const QModelIndex& i);
    void detayiSuz();
    void grafigiCiz(const db::ResultSet& rs);
    RaporGirdisi girdi() const;

    RaporTanimi m_r;
    RaporBaglami m_b;
    db::ResultSet m_detay;
    bool m_yuklendi = false;
};

// Adds the analysis tabs of a work-area page to its page control, in the order of the
// report table; returns them by tab name.
QList<RaporSekmesi*> raporSekmeleriniKur(QTabWidget* pgc, const QString& sayfa, const RaporBaglami& b);

} // namespace accounts::ui
