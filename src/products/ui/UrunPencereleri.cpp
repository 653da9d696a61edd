/*
 * Implements the product windows on top of the hooks in Kaynaklar: each call reads the session,
 * settings and result grid through those functions when it runs, then opens a modal dialog or
 * forwards to a hook. siparisEkle builds a SiparisEkleBaglami for the quantity dialog and reports
 * a written line through sepetDegisti. The equivalents paths all end in EsdegerGoster with the
 * grid's flags. The picture window, when given a list, gets callbacks that step through its rows.
 * The forwarding calls skip an empty hook, so leaving one unset makes that call do nothing.
 */
#include "UrunPencereleri.h"

#include "AramaIzgarasi.h"
#include "TfrmMuadilSiparis.h"
#include "TfrmTamamlayici.h"
#include "catalogue/ui/TfrmResim.h"

#include <algorithm>
#include <memory>

namespace products::ui {

// Without a shared stock-info object the instance uses its own member, so m_bilgi is never null
// and stokBilgi() can dereference it.
UrunPencereleri::UrunPencereleri(QWidget* anaPencere, Kaynaklar k, basket::TStokBilgi* stokBilgi)
    : m_ana(anaPencere), m_k(std::move(k)), m_bilgi(stokBilgi ? stokBilgi : &m_kendiBilgim)
{
}

void UrunPencereleri::siparisEkle(const QString& stokKodu, const QString& gonderimYeri)
{
    basket::ui::SiparisEkleBaglami b;
    b.conn = &baglanti();
    b.kullanici = kullanici();
    if (m_k.sepetAyarlari)
        b.ayarlar = m_k.sepetAyarlari();
    // The grid is read at call time and may be absent; izgaraGorunumu is then skipped, and
    // resimIzinli receives null.
    const QTableView* g = m_k.aramaIzgarasi ? m_k.aramaIzgarasi() : nullptr;
    if (g)
        b.izgara = izgaraGorunumu(g);
    // The callback passes an empty list, so a picture opened from the quantity dialog shows only
    // that product, without stepping.
    if (resimIzinli(g))
        b.resimGoster = [this](const QString& kod, const QString& ad) { resimGoster(kod, ad, {}); };
    // sepetDegisti runs only when SiparisEkle returns true.
    if (basket::ui::SiparisEkle(m_ana, b, *m_bilgi, stokKodu, gonderimYeri) && m_k.sepetDegisti)
        m_k.sepetDegisti();
}

void UrunPencereleri::esdegerGoster(int muadil, const QString& muadilKod)
{
    const QTableView* g = m_k.aramaIzgarasi ? m_k.aramaIzgarasi() : nullptr;
    catalogue::KatalogBaglami::MuadilPenceresiBilgisi f;
    // Without a grid, f keeps its defaults; in both cases muadilKod is then set to the requested
    // code.
    if (g)
        f = muadilBayraklari(g);
    f.muadilKod = muadilKod;
    EsdegerGoster(*this, m_ana, muadil, muadilKod, f, koliKolonuGorunur(g), stokHareketGorunur(g));
}

void UrunPencereleri::muadilSiparisPenceresi(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& b)
{
    // The result grid opens it only for rows with equivalents.
    const QTableView* g = m_k.aramaIzgarasi ? m_k.aramaIzgarasi() : nullptr;
    // The mode is fixed at 1, and the flags are the ones the grid already put into b.
    EsdegerGoster(*this, m_ana, 1, b.muadilKod, b, koliKolonuGorunur(g), stokHareketGorunur(g));
}

void UrunPencereleri::muadilleriGoster(const QString& stokKodu, const QString& muadilKod)
{
    Q_UNUSED(stokKodu);
    // An empty, blank or "0" code means there are no equivalents, so nothing opens.
    if (muadilKod.trimmed().isEmpty() || muadilKod == QLatin1String("0"))
        return;
    // The muadilUygulama setting chooses between the equivalents window and searching the result
    // grid by the code.
    if (ayarlar().muadilUygulama)
        esdegerGoster(1, muadilKod);
    else
        muadilAra(muadilKod);
}

void UrunPencereleri::tamamlayiciPenceresi(const QString& stokKodu)
{
    auto* w = new TfrmTamamlayiciUrun(*this, stokKodu, m_ana);
    // The dialog deletes itself once closed, so nothing else has to free it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void UrunPencereleri::resimGoster(const QString& stokKodu, const QString& stokAdi, const ResimListesi& liste)
{
    catalogue::ui::TfrmResim w(baglanti(), m_ana);
    w.sStok = stokKodu;
    w.sIsim = stokAdi;
    if (!liste.isEmpty()) {
        // The start row is clamped to the list, so baslangic 7 on 5 rows starts at index 4. The
        // index lives in a shared_ptr so that git and the stokKodu/stokAdi lambdas, each holding a
        // copy, all see the same current row.
        auto i = std::make_shared<int>(std::clamp(liste.baslangic, 0, int(liste.size()) - 1));
        // At either end the row stays and its pictures load again.
        auto git = [i, liste](int fark) {
            const int yeni = *i + fark;
            if (yeni < 0 || yeni >= liste.size())
                return false;
            *i = yeni;
            // satiraGit is optional and lets the caller move its own grid along with the window.
            if (liste.satiraGit)
                liste.satiraGit(yeni);
            return true;
        };
        catalogue::ui::ResimListesi l;
        l.onceki = [git] { return git(-1); };
        l.sonraki = [git] { return git(1); };
        l.stokKodu = [i, liste] { return liste.satirlar[*i].first; };
        l.stokAdi = [i, liste] { return liste.satirlar[*i].second; };
        w.fquery = l;
    }
    w.exec();
}

void UrunPencereleri::stokHareket(const QString& kod, const QString& ad)
{
    if (m_k.stokHareket)
        m_k.stokHareket(kod, ad);
}

void UrunPencereleri::cariStokHareket(const QString& kod, const QString& ad)
{
    if (m_k.cariStokHareket)
        m_k.cariStokHareket(kod, ad);
}

void UrunPencereleri::tamamlayiciAra(const QString& kriter)
{
    if (m_k.tamamlayiciAra)
        m_k.tamamlayiciAra(kriter);
}

void UrunPencereleri::muadilAra(const QString& muadilKod)
{
    if (m_k.muadilAra)
        m_k.muadilAra(muadilKod);
}

} // namespace products::ui
