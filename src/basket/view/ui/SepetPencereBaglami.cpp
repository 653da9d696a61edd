/*
 * Forwards each basket-context call to the matching hook in Kaynaklar when one was given. Without
 * a hook, a call falls back to the SepetBaglami base behaviour, does nothing, or returns true,
 * depending on the call. The connection and the user come only from hooks. The settings are copied
 * into a cached member on each read. The customer lookup never uses a hook; it always opens the
 * generic rehber with the main window as parent.
 */
#include "SepetPencereBaglami.h"

#include "common/ui/Tarayici.h"
#include "products/ui/TBaseRehberForm.h"

#include <QWidget>

namespace basketview::ui {

SepetPencereBaglami::SepetPencereBaglami(QWidget* anaPencere, Kaynaklar k) : m_ana(anaPencere), m_k(std::move(k)) {}

// A reference to the mutable cache is returned, so a caller holding it sees whatever the latest
// read stored. Without a settings hook, the cache keeps its default-constructed value.
const SepetSayfaAyarlari& SepetPencereBaglami::ayarlar() const
{
    // Read anew each time: the settings are loaded after the page was built.
    if (m_k.ayarlar)
        m_ayarlar = m_k.ayarlar();
    return m_ayarlar;
}

// The terminal argument reaches only the base fallback; the main window's hook takes the code
// alone.
void SepetPencereBaglami::musteriYukle(const QString& kod, int terminal)
{
    if (m_k.musteriYukle)
        m_k.musteriYukle(kod);
    else
        SepetBaglami::musteriYukle(kod, terminal);
}

void SepetPencereBaglami::vadeKontrol()
{
    if (m_k.vadeKontrol)
        m_k.vadeKontrol();
    else
        SepetBaglami::vadeKontrol();
}

void SepetPencereBaglami::cekSenetUyari()
{
    if (m_k.cekSenetUyari)
        m_k.cekSenetUyari();
    else
        SepetBaglami::cekSenetUyari();
}

void SepetPencereBaglami::ozelYaslandirma()
{
    if (m_k.ozelYaslandirma)
        m_k.ozelYaslandirma();
}

void SepetPencereBaglami::hesapHareketleriniBosalt()
{
    if (m_k.hesapHareketleriniBosalt)
        m_k.hesapHareketleriniBosalt();
}

void SepetPencereBaglami::aramaTemizle()
{
    if (m_k.aramaTemizle)
        m_k.aramaTemizle();
}

// Without a hook, the connection counts as working, so any step gated on this check goes ahead.
bool SepetPencereBaglami::baglantiKontrol()
{
    return m_k.baglantiKontrol ? m_k.baglantiKontrol() : true;
}

// m_ana is a QPointer, so if the main window has been destroyed the lookup is opened with a null
// parent.
QString SepetPencereBaglami::cariSec(products::TRehberListType tur, bool zorunlu, const QList<products::RehberKisit>& kisit)
{
    QString sonuc;
    return products::ui::TRehber::RehberCreate(baglanti(), tur, zorunlu, sonuc, kisit, m_ana);
}

void SepetPencereBaglami::siparisEkle(const QString& stokKodu, const QString& gonderimYeri)
{
    if (m_k.siparisEkle)
        m_k.siparisEkle(stokKodu, gonderimYeri);
}

void SepetPencereBaglami::muadilPenceresi(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& bayraklar)
{
    if (m_k.muadilPenceresi)
        m_k.muadilPenceresi(bayraklar);
}

void SepetPencereBaglami::resimGoster(const QString& stokKodu, const QString& stokAdi, const products::ResimListesi& liste)
{
    if (m_k.resimGoster)
        m_k.resimGoster(stokKodu, stokAdi, liste);
}

// Without a hook, the program counts as active, so the basket page still opens the basket when
// shown.
bool SepetPencereBaglami::programAktifMi()
{
    return m_k.programAktifMi ? m_k.programAktifMi() : true;
}

void SepetPencereBaglami::odemeSayfasiniGoster()
{
    if (m_k.odemeSayfasiniGoster)
        m_k.odemeSayfasiniGoster();
}

// Without a hook, the address always opens through TarayicidaAc, whatever disTarayici asks for.
void SepetPencereBaglami::odemeAdresiniAc(const QString& adres, bool disTarayici)
{
    if (m_k.odemeAdresiniAc)
        m_k.odemeAdresiniAc(adres, disTarayici);
    else
        common::ui::TarayicidaAc(adres);
}

void SepetPencereBaglami::beklemeGoster()
{
    if (m_k.beklemeGoster)
        m_k.beklemeGoster();
}

void SepetPencereBaglami::beklemeGizle()
{
    if (m_k.beklemeGizle)
        m_k.beklemeGizle();
}

} // namespace basketview::ui
