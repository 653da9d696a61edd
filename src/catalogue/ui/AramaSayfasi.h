#pragma once

#include "catalogue/Arama.h"
#include "catalogue/IpucuSorgulari.h"
#include "catalogue/KatalogBaglami.h"
#include "catalogue/KolonBayraklari.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

namespace catalogue {
class SonucModeli;
}

namespace catalogue::ui {

class KatalogIzgara;
class UrunBilgisiMetni;

// The search page of the main window (work-area page tabArama): the criteria panel, the result
// grid with its legend and product information panel, and the OEM numbers page. The main window
// creates it with the company connection and its side of the catalogue (session, settings, hooks
// of other subsystems), adds ackHizliArama() to its own actions and calls the start-up steps
// (the list loaders, GetGridValues, EkranHazirla, ProfilAyarla) after login.
class AramaSayfasi : public QWidget {
    Q_OBJECT
public:
    AramaSayfasi(db::Connection& c, KatalogBaglami& baglam, QWidget* parent = nullptr);
    ~AramaSayfasi() override;

    // --- start-up, in this order after login
    void actTedarikciLoadExecute();
    void actMarkaLoadExecute();
    void actAnaKategoriLoadExecute();
    void actAltKategori2LoadExecute();
    void GetGridValues();
    void EkranHazirla();
    void ProfilAyarla();
    // All of the above in the start-up order.
    void oturumHazirla();

    // --- the search
    void actBulExecute();
    bool vrtkontrol() const;
    void actTemizleExecute();
    void btnOncekiClick();
    void btnGorunumClick();
    void btnFirsatClick();
    void lblTedarikciClick();
    void ackHizliAramaExecute();
    void edtHizliAramaDblClick();
    void tabAramaShow();
    void actModelLoadExecute();       // on a vehicle-make change
    void actAltKategoriLoadExecute(); // on a main-group change
    // A customer change: re-runs the search when criteria are present, else clears; the page
    // is not brought forward, the user stays where he is.
    void musteriDegisti();
    // Clears the criteria and the result without bringing the page forward (the customer choice).
    void aramayiBosalt();
    // Searches by a hidden criterion alone (the equivalents and complementary windows).
    void muadilAra(const QString& muadilKod);
    void tamamlayiciAra(const QString& kriter);

    // --- product details
    void ackIskontoExecute();    // F12
    void ackResimExecute();      // Ctrl+R
    void mmStokKoduKopyalaClick();
    void grdAramaViewCellDblClick(const QModelIndex& i);
    void grdAramaViewEnter();    // Enter in the result or OEM grid
    void tabOemNumaralariShow();
    void AlanAyarlar1Click();
    void urunBilgisiniYenile();

    // --- state for the main window and the tests
    AramaKriterleri kriterler() const;
    SonucModeli* model() const { return m_model; }
    KatalogIzgara* grdArama() const { return m_grid; }
    QAction* ackHizliArama() const { return m_ackHizliArama; }
    QAction* eylem(const QString& ad) const;
    const AramaGecmisi& gecmis() const { return m_gecmis; }
    QString aramaProseduru() const { return m_prosedur; }
    const QHash<QString, bool>& kolonGorunurlugu() const { return m_gorunurluk; }
    const ProfilAyari& profil() const { return m_profil; }
    IpucuSorgulari& ipucuSorgulari() { return m_ipucu; }
    QString hucreIpucu(const QModelIndex& i);
    // The layout store's value of the grid (column widths) and its restore.
    QVariant grdAramaGorunum() const;
    void setGrdAramaGorunum(const QVariant& v);

    // Picture window opener; replaced by tests to look at the window before it closes.
    std::function<void(QDialog&)> modalAc;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void arayuzKur();
    void kriterPaneliKur(QWidget* panel);
    void lejantKur(QWidget* lejant);
    void bilgiPaneliKur();
    void menuKur();
    void kolonlariUygula();
    void gecmisiYukle(const TArama& a);
    int seciliSatir() const;
    QString satirDegeri(int satir, const char* alan) const;
    void resimPenceresiAc(bool listeIle);
    void hataBildir(const std::exception& e);
    int modalCalistir(QDialog& d);

    db::Connection& m_c;
    KatalogBaglami& m_baglam;
    IpucuSorgulari m_ipucu;
    AramaGecmisi m_gecmis;
    QString m_prosedur;
    ProfilAyari m_profil;
    KolonAyarlari m_kolonAyarlari;
    QHash<QString, bool> m_gorunurluk;
    bool m_kaydirmaBagli = true;
    bool m_yerindeKal = false;  // searching or clearing for a customer change: the page stays behind

    SonucModeli* m_model = nullptr;
    KatalogIzgara* m_grid = nullptr;
    QWidget* m_pnlSearchNew = nullptr;
    QLineEdit* m_edtHizliArama = nullptr;
    QComboBox* m_cmbMarka = nullptr;
    QComboBox* m_cmbAracMarka = nullptr;
    QComboBox* m_cmbModel = nullptr;
    QComboBox* m_cmbAna = nullptr;
    QComboBox* m_cmbAlt1 = nullptr;
    QComboBox* m_cmbAlt2 = nullptr;
    QComboBox* m_cmbDurum = nullptr;
    QCheckBox* m_chkKmp = nullptr;
    QCheckBox* m_chkYeni = nullptr;
    QCheckBox* m_chkLDYedek = nullptr;
    QLineEdit* m_edtMuadil = nullptr;
    QLineEdit* m_edtTamamlayici = nullptr;
    QLineEdit* m_edtOrjinalKodu = nullptr;
    QLineEdit* m_edtGrupKodu = nullptr;
    QPushButton* m_btnBul = nullptr;
    QPushButton* m_btnTemizle = nullptr;
    QPushButton* m_btnOnceki = nullptr;
    QPushButton* m_btnGorunum = nullptr;
    QPushButton* m_btnFirsat = nullptr;
    QLabel* m_lblTedarikci = nullptr;
    QLabel* m_lblArayiniz = nullptr;
    QWidget* m_muadilLejant = nullptr;
    QWidget* m_muadilTekLejant = nullptr;
    QGroupBox* m_pnlIskonto = nullptr;
    UrunBilgisiMetni* m_mmBilgi = nullptr;
    QTabWidget* m_pgcAna = nullptr;
    QWidget* m_tabStokListesi = nullptr;
    QWidget* m_tabOemNumaralari = nullptr;
    QLabel* m_pnlStokKodu = nullptr;
    QLabel* m_pnlStokAdi = nullptr;
    QPlainTextEdit* m_memOem = nullptr;
    QTreeWidget* m_grdOem = nullptr;
    QMenu* m_pmArama = nullptr;
    QAction* m_ackHizliArama = nullptr;
    QHash<QString, QAction*> m_eylemler;
    QHash<QString, QWidget*> m_bilgiAlanlari;  // numGenel1.. and their labels
};

} // namespace catalogue::ui
