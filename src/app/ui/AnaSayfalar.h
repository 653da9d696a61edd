#pragma once

#include "catalogue/KatalogBaglami.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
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
namespace orders::ui {
struct SiparisBakiyeBaglami;
class SiparisBakiyeSayfasi;
class SiparisBakiyeIslemSayfasi;
class MusteriSiparisBakiyeSayfasi;
}
namespace accounts::ui {
class EvrakListesiSayfasi;
class OzelYaslandirmaSayfasi;
class BolgeYaslandirmaSayfasi;
class CariHareketSayfasi;
}

namespace orders::ui {
class SiparisOnaySayfasi;
class KendiSiparisListesi;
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
    // The dealer's and representative's own orders on the orders page.
    QPointer<orders::ui::KendiSiparisListesi> onaylanmamis;
    QPointer<orders::ui::KendiSiparisListesi> onaylanmis;
    // The sales-support page's tabs and its waiting orders.
    QPointer<QTabWidget> pgcSatisDestek;
    QPointer<orders::ui::SiparisOnaySayfasi> siparisOnay;
    QPointer<basketview::ui::TakipListesiSayfasi> takipListesi;
    QPointer<basketview::ui::TakipListesiKontrolSayfasi> takipKontrol;
    // The order balances.
    QPointer<orders::ui::SiparisBakiyeSayfasi> siparisBakiye;
    QPointer<orders::ui::SiparisBakiyeIslemSayfasi> bakiyeIslem;
    QPointer<orders::ui::MusteriSiparisBakiyeSayfasi> musteriSiparisBakiye;
    // The dispatch window for a customer with the lines of its shipping decisions ("SEVK" row of
    // the office's decision list); unset, the dispatch window itself opens.
    std::function<void(const QString& cariKod)> sevkPenceresiAc;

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
    // The order-balance windows: of a product over every customer, of the current customer over
    // all dates, and the office's closing by customer or order and by brand.
    void stokSiparisBakiyesi(const QString& stokKodu);
    void cariSiparisBakiyesi();
    void siparisKapatma();
    void markaSiparisKapatma();
    orders::ui::SiparisBakiyeBaglami siparisBaglami();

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
    // The order-balance pages of the orders, sales-support and representative pages.
    void siparisBakiyeSayfalariniKur();

    TfrmListeMain& m_w;
    std::unique_ptr<Katalog> m_katalog;
    std::unique_ptr<products::ui::UrunPencereleri> m_urun;
    std::unique_ptr<basketview::ui::SepetPencereBaglami> m_sepetBaglami;
    QActionGroup* m_dugmeler = nullptr;
    bool m_kuruldu = false;
    bool m_bakiyeOnde = false;  // start-up brought the order balances forward
};

} // namespace app
