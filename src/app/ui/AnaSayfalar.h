#pragma once

#include "catalogue/KatalogBaglami.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QTabWidget;
class QWidget;

namespace catalogue::ui {
class AramaSayfasi;
class AramaSorgulamaSayfasi;
}
namespace products::ui {
class UrunPencereleri;
class TStokSayfasi;
class TPlasiyerUrunSayfasi;
}
namespace basketview::ui {
class SepetPencereBaglami;
class SepetSayfasi;
class OnlineMusteriSayfasi;
class TakipListesiSayfasi;
class TakipListesiKontrolSayfasi;
}
namespace accounts::ui {
class EvrakListesiSayfasi;
class OzelYaslandirmaSayfasi;
class BolgeYaslandirmaSayfasi;
class CariHareketSayfasi;
}

namespace app {

class TfrmListeMain;

// The work-area pages of the main window and the start-up hooks they fill: search, basket,
// stock lists, the representative's page, finance and the office's sales-support page. Built
// once the login has loaded the settings; until then only the toolbar buttons exist.
class AnaSayfalar : public QObject {
    Q_OBJECT
public:
    explicit AnaSayfalar(TfrmListeMain& w);
    ~AnaSayfalar() override;

    // Installs the pages into the window (the process entry and the tests call this once).
    static AnaSayfalar& kur(TfrmListeMain& w);

    // --- pages (null before the login) ---------------------------------------------------------
    QPointer<catalogue::ui::AramaSayfasi> arama;
    QPointer<basketview::ui::SepetSayfasi> sepet;
    QPointer<products::ui::TStokSayfasi> stok;
    QPointer<QWidget> tabPlasiyer;
    QPointer<QTabWidget> pgcPlasiyer;
    QPointer<products::ui::TPlasiyerUrunSayfasi> plasiyerUrun;
    QPointer<catalogue::ui::AramaSorgulamaSayfasi> aramaSorgulama;
    QPointer<accounts::ui::BolgeYaslandirmaSayfasi> bolgeYaslandirma;
    QPointer<basketview::ui::OnlineMusteriSayfasi> online;
    QPointer<QWidget> tabFinans;
    QPointer<QTabWidget> pgcFinans;
    QPointer<accounts::ui::EvrakListesiSayfasi> evrak;
    QPointer<accounts::ui::OzelYaslandirmaSayfasi> yaslandirma;
    QPointer<accounts::ui::CariHareketSayfasi> cariHareket;
    QPointer<QWidget> tabSatisDestek;
    // The orders page "Sipariş" and its follow list; the representative's follow-list control.
    QPointer<QWidget> tabSiparis;
    QPointer<QTabWidget> pgcSiparis;
    QPointer<basketview::ui::TakipListesiSayfasi> takipListesi;
    QPointer<basketview::ui::TakipListesiKontrolSayfasi> takipKontrol;

    products::ui::UrunPencereleri* urun() const { return m_urun.get(); }
    basketview::ui::SepetPencereBaglami* sepetBaglami() const { return m_sepetBaglami.get(); }

    // --- toolbar ------------------------------------------------------------------------------------
    QAction* btnArama = nullptr;
    QAction* btnSepet = nullptr;      // Ctrl+S
    QAction* btnSiparis = nullptr;
    QAction* btnStok = nullptr;
    QAction* btnPlasiyer = nullptr;   // representatives
    QAction* btnFinans = nullptr;
    QAction* btnSatisDestek = nullptr;  // office users
    QAction* btnTakipListesiDenetle = nullptr;  // the arrival check at once
    QAction* btnTusBilgi = nullptr;
    QAction* btnVade = nullptr;         // the average due-date calculator, icon only
    QAction* ackCalculator = nullptr;   // Ctrl+H
    QAction* btnMusteriBilgileri = nullptr;  // representatives: the customer's card
    QAction* ackMusteriBilgileri = nullptr;

    // The account views' windows over the main window.
    void stokHareketAc(const QString& stokKodu, const QString& stokAdi, bool tumu);
    void musteriBilgileri();

    // The address of the alternative payment system, when this installation has one.
    QString digerOdemeAdresi;

    // "Sipariş içeriğini sepete ekle" of the order lists, for the session: `siparisNo` of the
    // current row, empty when the list is closed or has no row.
    void siparisIceriginiSepeteEkle(std::optional<qint64> siparisNo);

    // Brings a page forward and presses its toolbar button.
    void sayfaGoster(QWidget* sayfa);
    void finansGoster(QWidget* ic);

private:
    class Katalog;
    void sayfalariKur();
    void stokSayfasiniKur();
    void tusBilgisi();
    QWidget* satisDestekSayfasi();
    void takipListesiDenetle();

    TfrmListeMain& m_w;
    std::unique_ptr<Katalog> m_katalog;
    std::unique_ptr<products::ui::UrunPencereleri> m_urun;
    std::unique_ptr<basketview::ui::SepetPencereBaglami> m_sepetBaglami;
    QActionGroup* m_dugmeler = nullptr;
    bool m_kuruldu = false;
};

} // namespace app
