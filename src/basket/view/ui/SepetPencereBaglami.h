#pragma once

#include "basket/view/SepetBaglami.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace basketview::ui {

// The basket's context as the main window fills it: the session and the settings read through
// the functions given, at the moment of use; the other subsystems' windows through the hooks given.
// A hook left empty does the default: the account part's warnings, the generic customer lookup,
// the payment address in the system's browser (the main window loads it into its payment tab).
class SepetPencereBaglami : public SepetBaglami {
public:
    struct Kaynaklar {
        std::function<db::Connection&()> baglanti;
        std::function<session::TProgramUser&()> kullanici;
        std::function<SepetSayfaAyarlari()> ayarlar;
        std::function<void(const QString& kod)> musteriYukle;  // the main window's MusteriYukle
        std::function<void()> vadeKontrol;
        std::function<void()> cekSenetUyari;                   // fills the pending-documents list too
        std::function<void()> ozelYaslandirma;
        std::function<void()> hesapHareketleriniBosalt;
        std::function<void()> aramaTemizle;
        std::function<bool()> baglantiKontrol;
        std::function<void(const QString&, const QString&)> siparisEkle;
        std::function<void(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi&)> muadilPenceresi;
        std::function<void(const QString&, const QString&, const products::ResimListesi&)> resimGoster;
        std::function<bool()> programAktifMi;
        std::function<void()> odemeSayfasiniGoster;
        std::function<void(const QString&, bool)> odemeAdresiniAc;
        std::function<void()> beklemeGoster;
        std::function<void()> beklemeGizle;
    };

    SepetPencereBaglami(QWidget* anaPencere, Kaynaklar k);

    db::Connection& baglanti() override { return m_k.baglanti(); }
    session::TProgramUser& kullanici() override { return m_k.kullanici(); }
    const SepetSayfaAyarlari& ayarlar() const override;
    void musteriYukle(const QString& kod, int terminal) override;
    void vadeKontrol() override;
    void cekSenetUyari() override;
    void ozelYaslandirma() override;
    void hesapHareketleriniBosalt() override;
    void aramaTemizle() override;
    bool baglantiKontrol() override;
    QString cariSec(products::TRehberListType tur, bool zorunlu, const QList<products::RehberKisit>& kisit) override;
    void siparisEkle(const QString& stokKodu, const QString& gonderimYeri) override;
    void muadilPenceresi(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& bayraklar) override;
    void resimGoster(const QString& stokKodu, const QString& stokAdi, const products::ResimListesi& liste) override;
    bool programAktifMi() override;
    void odemeSayfasiniGoster() override;
    void odemeAdresiniAc(const QString& adres, bool disTarayici) override;
    void beklemeGoster() override;
    void beklemeGizle() override;

private:
    QPointer<QWidget> m_ana;
    Kaynaklar m_k;
    mutable SepetSayfaAyarlari m_ayarlar;
};

} // namespace basketview::ui
