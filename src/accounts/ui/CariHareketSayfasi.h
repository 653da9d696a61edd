#pragma once

#include "HesapSayfalari.h"

#include "accounts/CariHareket.h"

#include <QDialog>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;

namespace accounts::ui {

// What the account views read of the settings, at the moment of use.
struct CariHareketAyarlari {
    bool IsHesapPassword = false;   // HDOKUM_ISPASSWORD
    bool AylikBorcGoster = false;   // AYLIKBORC_GOSTER
    QString FirmaUnvan;
    QString MusteriID;              // the distributor's id at the e-document viewer
    QString EBelgeAdresi;           // the viewer's base address
    QColor FormRengi;               // the main window's background
};

struct CariHareketBaglami {
    HesapSayfaBaglami hesap;
    std::function<CariHareketAyarlari()> ayarlar;
    // The text of the main window's customer-name panel.
    std::function<QString()> musteriAdi;
    // Back to the search page (the password window closed without OK).
    std::function<void()> aramayaDon;
};

// TfrmNetsisSifre ("Şifrenizi giriniz.."): the account password of the logged-in customer.
class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    TfrmNetsisSifre(db::Connection& c, const QString& kullaniciKodu, int terminalNo, QWidget* parent = nullptr);

    void btnTamamClick();

    QLineEdit* edtKullaniciAdi = nullptr;
    QLineEdit* edtSifre = nullptr;
    QPushButton* btnTamam = nullptr;
    QPushButton* btnIptal = nullptr;

private:
    db::Connection& m_c;
    QString m_kullanici;
    int m_terminal;
};

// IslemSorgu: the password window; true when it closed with OK.
bool IslemSorgu(db::Connection& c, const QString& kullaniciKodu, int terminalNo, QWidget* parent);

// The "Cari Hareket" tab of the finance page: movements with running balance and totals,
// both statements, the monthly debt with its chart, and the document behind a movement.
class CariHareketSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit CariHareketSayfasi(CariHareketBaglami b, QWidget* parent = nullptr);

    // The tag of tabCariHareket: the password was given on this entry to the finance page.
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    void tabCariHareketShow();
    void btnCariHesapClick();
    void btnCariPrintClick();
    void btnOncekiSeneClick();
    // The current-year statement of any customer, in the report preview.
    void CariHareketYazdir(const QString& cariKodu);
    void grdCarihareketViewCellDblClick(int satir, int kolon);

    Izgara grdCarihareketView;
    Izgara grdAylikBorcView;
    QPushButton *btnCariHesap = nullptr, *btnCariPrint = nullptr, *btnOncekiSene = nullptr;
    QLineEdit *numBorcToplami = nullptr, *numAlacakToplami = nullptr, *numBakiye = nullptr;
    QGroupBox* grpBakiye = nullptr;
    QWidget* pnlAylikCari = nullptr;
    QChartView* chrAylikBorc = nullptr;
    QMenu* pmCariHareket = nullptr;

    // The last statement shown (tests read the report through it).
    const std::optional<reports::Rapor>& sonRapor() const { return m_sonRapor; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ekstreGoster(const Ekstre& e);
    void hareketlerOkundu();
    void toplamlariYaz();
    void aylikBorcYukle();
    void grafikCiz(const db::ResultSet& rs);
    void excelAktar(Izgara& g);

    CariHareketBaglami m_b;
    int m_tag = 0;
    bool m_soruluyor = false;
    qint64 m_borc = 0, m_alacak = 0;
    std::shared_ptr<db::RowStream> m_akis;  // until its totals are shown
    bool m_toplamYazildi = false;
    QMetaObject::Connection m_akisBagi;
    std::optional<reports::Rapor> m_sonRapor;
};

// Opens the invoice or dispatch note behind a movement, or the e-document and cargo pages.
void faturaDetayAc(const CariHareketBaglami& b, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                   QWidget* parent);

// The totals row an .xlsx export of a grid ends with (read by the export of the view).
void excelAltSatiri(QAbstractItemView* view, const QVariantMap& hucreler);

// Shows a wait-and-progress window while a long report is laid out or written; the report
// calls it once per page.
std::function<void(int, int)> raporIlerlemesi(QWidget* parent, const QString& metin);

} // namespace accounts::ui
