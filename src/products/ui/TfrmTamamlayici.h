#pragma once

#include "products/Rehber.h"
#include "products/Tamamlayici.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

namespace catalogue {
class SonucModeli;
namespace ui {
class KatalogIzgara;
}
}
namespace db {
class Connection;
struct ResultSet;
}
namespace products {
class UrunBaglami;
}

namespace products::ui {

// The complementary groups of a product; a double-click searches the group's members in the
// result grid.
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    TfrmTamamlayiciUrun(UrunBaglami& baglam, const QString& stokKodu, QWidget* parent = nullptr);
    void grdCiftTiklama(int satir);

    catalogue::ui::KatalogIzgara* grdTamamlayici = nullptr;
    catalogue::SonucModeli* model() const { return m_model; }

private:
    UrunBaglami& m_baglam;
    catalogue::SonucModeli* m_model = nullptr;
};

// "Tamamlayıcı Grup Stok Tanımlama": groups above, their members below.
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayici(db::Connection& c, QWidget* parent = nullptr);

    // The lookups (replaceable in tests); the default shows the lookup dialog.
    std::function<QString(TRehberListType)> rehber;

    QTableWidget* grdGrup = nullptr;
    QTableWidget* grdUye = nullptr;
    QPushButton* btnGrupEkle = nullptr;
    QPushButton* btnGrupSil = nullptr;
    QPushButton* btnUyeEkle = nullptr;
    QPushButton* btnUyeSil = nullptr;

    qint64 seciliGrup() const;
    void gruplariAc(qint64 secilecek = 0);
    void uyeleriAc();
    void grupEkle();
    void grupSil();
    void uyeEkle();
    void uyeSil();
    // The ellipsis buttons.
    void grupRehber();
    void uyeRehber(int satir);

    static void ac(db::Connection& c, QWidget* parent);

private:
    void grupDegisti(int satir);
    void uyeDegisti(int satir);

    db::Connection& m_conn;
    TamamlayiciDuzenleyici m_duzen;
    bool m_yukleniyor = false;
};

} // namespace products::ui
