/*
 * Copies the session user record and the program settings into the plain basket structures, so the
 * basket rules read only these copied fields and not the session objects.
 */
#include "SepetOturumu.h"

#include "session/ProgramUser.h"
#include "session/Properties.h"

namespace basket::ui {

SepetKullanicisi sepetKullanicisi(const session::TProgramUser& u)
{
    SepetKullanicisi k;
    k.CariKodu = u.CariKodu;
    // An empty representative flag becomes "H", so the basket rules never receive an empty flag.
    k.Plasiyermi = u.Plasiyermi.isEmpty() ? QStringLiteral("H") : u.Plasiyermi;
    k.PlasiyerKodu = u.PlasiyerKodu;
    k.TerninalNo = u.TerninalNo;
    k.CepIsk = u.CepIsk;
    k.CepIskKisit = u.CepIskKisit;
    k.IsOzelFiyat = u.IsOzelFiyat;
    return k;
}

SepetAyarlari sepetAyarlari(const session::TProperties& p)
{
    SepetAyarlari a;
    a.SiparisUyarisi = p.SiparisUyarisi;
    a.MinSiparisGelsin = p.MinSiparisGelsin;
    a.KalemNot = p.KalemNot;
    a.PuanUygulamasi = p.PuanUygulamasi;
    a.PuanDeger = p.PuanDeger;
    return a;
}

} // namespace basket::ui
