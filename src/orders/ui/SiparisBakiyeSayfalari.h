#pragma once

#include "SiparisBakiyeBaglami.h"
#include "accounts/ui/Izgara.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orders::ui {

// "Sipariş Bakiyeleri": the current customer's open ERP order lines and the way to decide on
// them ("Sipariş İşlemleri").
class SiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisBakiyeSayfasi(SiparisBakiyeBaglami b, QWidget* parent = nullptr);

    // "Getir" (also each time the tab is shown, and at start-up when the setting asks).
    void btnSiparisGetirClick();
    void btnSiparisIslemClick();
    void grdSipBakiyeViewDblClick(const QModelIndex& i);
    // Whether the list is open and has rows.
    bool listeDolu() const;

    QDateEdit* dtBaslangic = nullptr;
    QDateEdit* dtBitis = nullptr;
    QPushButton* btnSiparisGetir = nullptr;
    QPushButton* btnSiparisIslem = nullptr;
    accounts::ui::Izgara grdSipBakiyeView;
    QMenu* pmSipBakiye = nullptr;
    QAction* mnTakipListesineEkle = nullptr;
    QAction* mnSepeteEkle = nullptr;
    QAction* mnExcel = nullptr;
    QLabel* lblToplam = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    SiparisBakiyeBaglami m_b;
    bool m_acik = false;
};

// "Sipariş Bakiye İşlemleri": the decisions on the balance list's rows; "Kaydet" stores them.
class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    // Every row of the balance list is copied in; `bakiyeGorunsun` as the list's stock column.
    TfrmSiparisBakiyeIslem(SiparisBakiyeBaglami b, const db::ResultSet& bakiyeler, bool bakiyeGorunsun,
                           QWidget* parent = nullptr);

    enum Kolon { kTarih, kSiparisNo, kStokKodu, kStokAdi, kUreticiKodu, kMarka, kDurumu, kBakiye, kKalan, kNetTutar,
                 kIslem, kAciklama, kKolonSayisi };

    void btnKaydetClick();
    QList<BakiyeKarari> kararlar() const;

    QTableView* grdIslemView = nullptr;
    QStandardItemModel* model = nullptr;
    QLabel* lblSonuc = nullptr;
    QPushButton* btnKaydet = nullptr;
    QPushButton* btnIptal = nullptr;

private:
    void tutariGoster();
    SiparisBakiyeBaglami m_b;
};

// "Sipariş Bakiye İşlemleri" of the office: the open decisions of every customer.
class SiparisBakiyeIslemSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit SiparisBakiyeIslemSayfasi(SiparisBakiyeBaglami b, QWidget* parent = nullptr);

    void btnBakiyeIslemClick();
    void btnIslemKapatClick();
    void grdBakiyeIslemViewDblClick(const QModelIndex& i);

    QPushButton* btnBakiyeIslem = nullptr;
    QPushButton* btnIslemKapat = nullptr;
    accounts::ui::Izgara grdBakiyeIslemView;
    QMenu* pmBakiyeIslem = nullptr;
    QAction* mnExcel = nullptr;

signals:
    // A "SEVK" row was opened: the dispatch window for the customer (when no window is set in
    // the context, this is the only effect).
    void sevkIstendi(const QString& cariKod);

private:
    SiparisBakiyeBaglami m_b;
    bool m_acik = false;
};

// "Müşteri Sipariş Bakiyeleri" of the representative page: every customer's open lines.
class MusteriSiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit MusteriSiparisBakiyeSayfasi(SiparisBakiyeBaglami b, QWidget* parent = nullptr);

    void btnSiparisBakiyeClick();

    QPushButton* btnSiparisBakiye = nullptr;
    accounts::ui::Izgara grdPlsSiparisBakiyeView;
    QLabel* lblToplam = nullptr;
    QMenu* pmPlsSiparisBakiye = nullptr;
    QAction* mnExcel = nullptr;

private:
    SiparisBakiyeBaglami m_b;
};

// "Müşteri Sipariş Bakiyeleri": the open lines of one product over every customer.
class TfrmMusteriSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparis(SiparisBakiyeBaglami b, const QString& fStokKodu, QWidget* parent = nullptr);
    static void ac(const SiparisBakiyeBaglami& b, const QString& stokKodu, QWidget* parent);

    QString fStokKodu;
    accounts::ui::Izgara grdMusteriSiparisView;
    QLabel* lblToplam = nullptr;
    QPushButton* btnTamam = nullptr;
};

// "Müşteri bazında sipariş bakiyeleri": the current customer's open lines over all dates.
class TfrmMusteriSiparisCari : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparisCari(SiparisBakiyeBaglami b, const QString& cariKod, QWidget* parent = nullptr);
    static void ac(const SiparisBakiyeBaglami& b, const QString& cariKod, QWidget* parent);

    accounts::ui::Izgara grdMusteriSiparisCariView;
    QLabel* lblToplam = nullptr;
    QPushButton* btnTamam = nullptr;
};

} // namespace orders::ui
