/*
 * Fills the basket page settings from the program properties and supplies SepetBaglami's default
 * steps. Each default passes this context's connection, session user and settings to the session
 * or accounts functions.
 */
#include "SepetBaglami.h"

#include "session/Giris.h"
#include "session/Properties.h"

namespace basketview {

SepetSayfaAyarlari sepetAyarlari(const session::TProperties& p, bool sepetKarsilanabilir)
{
    SepetSayfaAyarlari a;
    a.SepetKarsilanabilir = sepetKarsilanabilir;
    a.SepetHizliCari = p.SepetRehber_HizliCari;
    a.CokluCari = p.CokluCari;
    a.KDatabase = p.KDatabase;
    a.FCompanyBr = p.FCompanyBr;
    a.SiparisLimitAktif = p.SiparisLimitAktif;
    a.SiparisLimitTutar = p.SiparisLimitTutar;
    a.SiparisLimitMesaj = p.SiparisLimitMesaj;
    a.KargoLimitTutar = p.KargoLimitTutar;
    a.KargoLimitMesaj = p.KargoLimitMesaj;
    a.IsCokluSube = p.IsCokluSube;
    a.FaturaKilit = p.FaturaKilit;
    a.FaturaMesaj = p.FaturaMesaj;
    a.TumKilit = p.TumKilit;
    a.TumMesaj = p.TumMesaj;
    a.BakiyeTakibi = p.BakiyeTakibi;
    a.SanalPosUrl = p.SanalPosUrl;
    a.PosExternal = p.PosExternal;
    a.DigerOdemeSistemi = p.FCompanyBr;
    // The warning and ageing settings come from the same properties through the accounts part.
    a.hesap = accounts::hesapAyarlari(p);
    return a;
}

void SepetBaglami::musteriYukle(const QString& kod, int /*terminal*/)
{
    // The terminal number is ignored; the default only fills the session record.
    session::MusteriYukle(baglanti(), kullanici(), kod);
}

void SepetBaglami::vadeKontrol()
{
    // Reads the session customer's code, so it must run after musteriYukle.
    accounts::VadeKontrol(baglanti(), kullanici().CariKodu, ayarlar().hesap);
}

void SepetBaglami::cekSenetUyari()
{
    accounts::CekSenetUyari(baglanti(), kullanici().CariKodu, ayarlar().hesap);
}

} // namespace basketview
