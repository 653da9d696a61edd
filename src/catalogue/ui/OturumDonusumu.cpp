/*
 * Copies the session's user record and the program settings into the plain OturumBilgisi and
 * KatalogAyarlari values that the catalogue reads. oturumBilgisi copies the user fields one for
 * one, filling in only an empty Plasiyermi. katalogAyarlari copies the settings, limits the
 * stock-status mode to its range, and turns every stored colour into a number through
 * renkNumarasi.
 */
#include "OturumDonusumu.h"

#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "session/SunucuAyarlari.h"

namespace catalogue::ui {

OturumBilgisi oturumBilgisi(const session::TProgramUser& u)
{
    OturumBilgisi o;
    o.kullaniciTipi = u.KullaniciTipi;
    o.kullaniciKodu = u.KullaniciKodu;
    o.cariKodu = u.CariKodu;
    o.plasiyerKodu = u.PlasiyerKodu;
    // An empty Plasiyermi becomes "H", so the catalogue never receives an empty value here.
    o.plasiyermi = u.Plasiyermi.isEmpty() ? QStringLiteral("H") : u.Plasiyermi;
    o.cariPlasiyerKodu = u.CariPlasiyerKodu;
    o.terminalNo = u.TerninalNo;
    o.aramaYapsin = u.Aramayapsin;
    return o;
}

KatalogAyarlari katalogAyarlari(const session::TProperties& p, const session::AnaEkranAyarlari& e)
{
    KatalogAyarlari a;
    a.firmaAnahtari = p.FCompanyBr;
    // Limits the mode to 1..3: a stored 0 becomes 1 and a stored 5 becomes 3.
    a.stokDurum = std::clamp(p.StokDurum, 1, 3);
    a.stokDurumCaption = {p.StokDurumCaption, p.StokDurumCaption1, p.StokDurumCaption2, p.StokDurumCaption3};
    a.iskKolon = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7};
    a.puanUygulamasi = p.PuanUygulamasi;
    a.puanDeger = p.PuanDeger;
    a.muadilVarYok = p.MuadilVarYok;
    a.muadilUygulama = p.MuadilUygulama;
    // A main-window option that was never set counts as off.
    a.katalogGorunum = e.KATALOG_GORUNUM.value_or(false);
    a.fiyatSekmesi = e.FIYATSEKMESI.value_or(false);
    a.vortaHost = p.VortaHost;
    a.aracMarka = p.FAracMarka;
    // A RENK slot is converted only when both of its levels are present; otherwise a.renk[i] keeps
    // its default.
    for (int i = 0; i < 3; ++i)
        if (e.RENK[i] && *e.RENK[i])
            a.renk[i] = renkNumarasi(**e.RENK[i]);
    a.kampanyaRengi = renkNumarasi(p.FP_GridKmpColor);
    a.ilkSatirRengi = renkNumarasi(p.FP_GridFirstColor);
    a.ikinciSatirRengi = renkNumarasi(p.FP_GridNextColor);
    a.secimRengi = renkNumarasi(p.FP_GridActiveColor);
    a.secimYaziRengi = renkNumarasi(p.FP_GridActiveTextColor);
    a.maliyetKolonRengi = renkNumarasi(p.FP_GridCostCoulmn);
    return a;
}

} // namespace catalogue::ui
