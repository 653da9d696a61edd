#pragma once

#include "basket/StokBilgi.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "catalogue/KatalogBaglami.h"
#include "products/UrunBaglami.h"

#include <QPointer>
#include <functional>

class QTableView;
class QWidget;

namespace products::ui {

// The windows of putting products into the basket, ready for the main window: its catalogue
// hooks (siparisEkle, muadilSiparisPenceresi, muadilleriGoster, tamamlayiciPenceresi) and the
// product lists call these. The session, the settings and the result grid's state are read
// through the functions given, at the moment of use.
class UrunPencereleri : public UrunBaglami {
public:
    struct Kaynaklar {
        std::function<db::Connection&()> baglanti;
        std::function<basket::SepetKullanicisi()> kullanici;
        std::function<basket::SepetAyarlari()> sepetAyarlari;
        std::function<catalogue::KatalogAyarlari()> katalogAyarlari;
        std::function<bool()> oturumAcik;
        // The catalogue's result grid: the quantity dialog and the equivalents window take the
        // visible columns and captions from it.
        std::function<const QTableView*()> aramaIzgarasi;
        // Searches of the result grid by a hidden criterion (edtMuadil, edtTamamlayici).
        std::function<void(const QString&)> muadilAra;
        std::function<void(const QString&)> tamamlayiciAra;
        // Stock-movement windows.
        std::function<void(const QString&, const QString&)> stokHareket;
        std::function<void(const QString&, const QString&)> cariStokHareket;
        // Called after a basket line was written (the basket page refreshes its count).
        std::function<void()> sepetDegisti;
    };

    UrunPencereleri(QWidget* anaPencere, Kaynaklar k, basket::TStokBilgi* stokBilgi = nullptr);

    db::Connection& baglanti() override { return m_k.baglanti(); }
    basket::SepetKullanicisi kullanici() const override { return m_k.kullanici(); }
    catalogue::KatalogAyarlari ayarlar() const override { return m_k.katalogAyarlari ? m_k.katalogAyarlari() : catalogue::KatalogAyarlari(); }
    bool oturumAcik() const override { return m_k.oturumAcik ? m_k.oturumAcik() : true; }

    // SiparisEkle(sStokkodu, sGonderimYeri): the quantity dialog with all its rules.
    void siparisEkle(const QString& stokKodu, const QString& gonderimYeri) override;
    // EsdegerGoster from a product list: the result grid's flags.
    void esdegerGoster(int muadil, const QString& muadilKod) override;
    void resimGoster(const QString& stokKodu, const QString& stokAdi, const ResimListesi& liste) override;
    void stokHareket(const QString& kod, const QString& ad) override;
    void cariStokHareket(const QString& kod, const QString& ad) override;
    void tamamlayiciAra(const QString& kriter) override;
    void muadilAra(const QString& muadilKod) override;

    // The catalogue's hooks.
    void muadilSiparisPenceresi(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& b);
    void muadilleriGoster(const QString& stokKodu, const QString& muadilKod);
    void tamamlayiciPenceresi(const QString& stokKodu);

    basket::TStokBilgi& stokBilgi() { return *m_bilgi; }

private:
    QPointer<QWidget> m_ana;
    Kaynaklar m_k;
    basket::TStokBilgi m_kendiBilgim;
    basket::TStokBilgi* m_bilgi;
};

} // namespace products::ui
