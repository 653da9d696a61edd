#pragma once

#include "catalogue/KatalogBaglami.h"
#include "catalogue/SonucModeli.h"

#include <QDialog>
#include <QHash>
#include <QVector>

class QMenu;
class QPushButton;
class QAction;

namespace catalogue::ui {
class KatalogIzgara;
}

namespace products {
class UrunBaglami;
}

namespace products::ui {

// The equivalents grid's rows with the quantity the user types per row.
class MuadilModeli : public catalogue::SonucModeli {
    Q_OBJECT
public:
    explicit MuadilModeli(QObject* parent = nullptr);
    void setSonuc(db::ResultSet sonuc);
    int miktarKolonu() const { return m_miktarKolonu; }
    int ekleKolonu() const { return m_ekleKolonu; }
    int miktar(int satir) const { return m_miktar.value(satir); }
    // The opener's captions of the balance columns.
    void setBaslik(int kolon, const QString& baslik);
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVector<int> m_miktar;
    QHash<int, QString> m_basliklar;
    int m_miktarKolonu = -1;
    int m_ekleKolonu = -1;
};

// "Muadil": the equivalents of a group, from which one is put straight into the basket.
class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMuadilSiparis(UrunBaglami& baglam, QWidget* parent = nullptr);

    // Set by the opener.
    QString fMuadilID;
    bool fStokDurumVisible = true, fStokDurum1Visible = false, fStokDurum2Visible = false;
    bool fStokBakiyeVisible = false, fStokBakiye1Visible = false, fStokBakiye2Visible = false;
    QString fStokBakiyeCaption = QStringLiteral("Bakiye"), fStokBakiye1Caption = QStringLiteral("Bakiye 1"),
            fStokBakiye2Caption = QStringLiteral("Bakiye 2");
    bool fKoliAdetVisible = true;     // the result grid's box column
    bool fStokHareketVisible = false;  // the result grid's command "Stok Hareket"

    // The "Ekle" button of a row.
    void ekle(int satir);

    catalogue::ui::KatalogIzgara* grdMuadil = nullptr;
    MuadilModeli* model() const { return m_model; }
    QPushButton* btnKapat = nullptr;
    QAction* mmStokHareket = nullptr;
    QAction* mmCariStokHareket = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void doldur();
    void miktaraOdaklan(int satir);

    UrunBaglami& m_baglam;
    MuadilModeli* m_model = nullptr;
    QMenu* m_menu = nullptr;
    bool m_acildi = false;
};

// EsdegerGoster: the equivalents window of a row, when the row has equivalents.
// Returns true when the window was shown.
bool EsdegerGoster(UrunBaglami& b, QWidget* parent, int muadil, const QString& muadilKod,
                   const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& bayraklar, bool koliAdetVisible = true,
                   bool stokHareketVisible = false);

} // namespace products::ui
