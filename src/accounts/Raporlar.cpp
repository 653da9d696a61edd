/*
 * Defines the grid reports of the finance, stock, representative, sales-support and card-payment
 * pages, and runs them. tanimlar builds every RaporTanimi once — tab, caption, page, grid, SQL
 * command, parameter sources, columns, subtotals, and an optional detail grid and chart — and
 * raporlar keeps the list as a static that rapor searches by tab. For a run, raporParametreleri
 * turns the session inputs into named values or refuses the run. raporCalistir then binds those
 * values and executes the command, and kolonToplami, sayiBicimle and altToplamMetni produce the
 * footer texts. kartMakbuzu lays out a card-payment receipt from one chosen row of a result set.
 */
#include "Raporlar.h"

#include "db/Connection.h"
#include "db/Value.h"

#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QSizeF>
#include <stdexcept>

namespace accounts {

namespace {

using B = RaporBicimi;
using K = ParametreKaynagi;

// The object name is the grid name plus a suffix, so names stay unique per grid and a detail grid
// gets its own set. Names and fields are Latin-1, while captions are UTF-8 because they contain
// Turkish letters.
RaporKolonu kol(const QString& izgara, const char* ad, const char* baslik, const char* alan, int genislik = 100,
                B bicim = B::Metin)
{
    RaporKolonu k;
    k.ad = izgara + QString::fromLatin1(ad);
    k.baslik = QString::fromUtf8(baslik);
    k.alan = QString::fromLatin1(alan);
    k.genislik = genislik;
    k.bicim = bicim;
    return k;
}

// A sum subtotal whose caption defaults to "Toplam". The format string is one of those sayiBicimle
// knows.
AltToplam toplam(const char* alan, const char* bicim, const char* metin = "Toplam")
{
    return {QString::fromLatin1(alan), AltToplam::Toplam, QString::fromUtf8(metin), QString::fromLatin1(bicim)};
}
// A row-count subtotal. altToplamMetni ignores its field for counting and always formats it as a
// whole number.
AltToplam adet(const char* alan, const char* metin = "")
{
    return {QString::fromLatin1(alan), AltToplam::Adet, QString::fromUtf8(metin), QStringLiteral("###,##0")};
}

RaporParametresi prm(const char* ad, K k)
{
    return {QString::fromLatin1(ad), k};
}

// Shared by the customer's BA/BS tab and the sales-support BA - BS tab, so a change here shows in
// both.
QList<RaporKolonu> babsKolonlari(const QString& g)
{
    return {kol(g, "CariKodu", "Cari Kodu", "CARI_KODU", 90),     kol(g, "CariIsim", "Cari İsim", "CARI_ISIM", 250),
            kol(g, "VergiDairesi", "Veri Dairesi", "vergi_dairesi", 120), kol(g, "VergiNo", "Vergi No", "vergi_no", 100),
            kol(g, "Ay", "Ay", "AY", 40, B::Adet),                 kol(g, "BelgeAdedi", "Belge Adedi", "BELGE_ADEDI", 80, B::Adet),
            kol(g, "Tip", "Tip", "TIP", 40),                       kol(g, "Toplam", "Toplam", "NETTOPLAM", 120, B::Tutar)};
}

// Shared by the three brand-sales reports, whose subtotal and chart also use satis_tutari.
QList<RaporKolonu> markaKolonlari(const QString& g)
{
    return {kol(g, "Marka", "MARKA", "marka", 200), kol(g, "SatisTutari", "SATIŞ TUTARI", "satis_tutari", 150, B::Tutar)};
}

// Shared by the representative's own bonus tab and the all-representatives bonus tab, which run
// the same procedure.
QList<RaporKolonu> primKolonlari(const QString& g)
{
    return {kol(g, "Tipi", "Tipi", "TIPI", 100),
            kol(g, "BelgeNo", "Belge No", "BELGE_NO", 100),
            kol(g, "Tarih", "Tarih", "TARIH", 100, B::Tarih),
            kol(g, "Vade", "Vade", "VADE_TARIHI", 100, B::Tarih),
            kol(g, "CariKod", "Cari Kod", "CARI_KOD", 100),
            kol(g, "CariIsim", "Cari İsim", "CARI_ISIM", 250),
            kol(g, "Aciklama", "Açıklama", "ACIKLAMA", 150),
            kol(g, "Tutar", "Tutar", "TUTAR", 100, B::Tutar),
            kol(g, "Prim", "Prim", "PRIM", 100, B::Tutar)};
}

// The columns of both shipping lists up to "Kod 3".
QList<RaporKolonu> sevkKolonlari(const QString& g)
{
    // The order matters: tabSevkEdilemeyen renames the caption at index 4 (SiparisNo) and appends
    // its own columns after index 13.
    return {kol(g, "Bolge", "Bölge", "kod1", 90),           kol(g, "PlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", 80),
            kol(g, "CariKod", "Cari Kod", "CARI_KOD", 80),   kol(g, "CariIsim", "Cari İsim", "cari_isim", 200),
            kol(g, "SiparisNo", "Siparis No", "fisno", 110), kol(g, "Tarih", "Tarih", "tarih", 80, B::Tarih),
            kol(g, "StokKodu", "Stok Kodu", "stok_kodu", 110), kol(g, "StokAdi", "Stok Adı", "stok_adi", 200),
            kol(g, "UreticiKodu", "Üretici Kodu", "URETICI_KODU", 100), kol(g, "Marka", "Marka", "MARKA", 90),
            kol(g, "GrupKodu", "Grup Kodu", "GRUP_KODU", 70), kol(g, "Kod1", "Kod 1", "KOD_1", 60),
            kol(g, "Kod2", "Kod 2", "KOD_2", 60),             kol(g, "Kod3", "Kod 3", "KOD_3", 60)};
}

// The order of the list is the order raporlar keeps. rapor returns the first entry whose tab
// matches, so a repeated tab name would hide the later entry.
QList<RaporTanimi> tanimlar()
{
    QList<RaporTanimi> l;
    // The returned reference points into l and holds only until the next append, which may
    // reallocate the list. For that reason, each block below finishes with r inside its own braces
    // before the next call to yeni.
    auto yeni = [&l](const char* sekme, const char* baslik, const char* sayfa, const char* izgara, const char* komut) -> RaporTanimi& {
        RaporTanimi r;
        r.sekme = QString::fromLatin1(sekme);
        r.baslik = QString::fromUtf8(baslik);
        r.sayfa = QString::fromLatin1(sayfa);
        r.izgara = QString::fromLatin1(izgara);
        r.komut = QString::fromLatin1(komut);
        l << r;
        return l.last();
    };

    // --- finance page ---
    {
        RaporTanimi& r = yeni("tabBABS", "BA / BS", "tabFinans", "grdBABSView", "EXEC ap_BABS :CARIKOD");
        // The customer code of the session is bound to :CARIKOD.
        r.parametreler = {prm("CARIKOD", K::CariKodu)};
        r.kolonlar = babsKolonlari(r.izgara);
    }
    {
        RaporTanimi& r = yeni("tabBankaHesaplari", "Banka Hesapları", "tabFinans", "grdBankaView", "EXEC ap_BankaBilgileri");
        const QString g = r.izgara;
        r.kolonlar = {kol(g, "BankaAdi", "Banka Adı", "banka_adi", 200), kol(g, "Subesi", "Şubesi", "subesi", 150),
                      kol(g, "HesapNo", "Hesap No", "hesap_no", 120),    kol(g, "IbanNo", "IBAN No", "iban_no", 260),
                      kol(g, "Aciklama", "Açıklama", "aciklama", 200)};
    }
    {
        RaporTanimi& r = yeni("tabPuan", "Kazanılan Puanlar", "tabFinans", "grdPuanView", "EXEC ap_Puan :CARIKOD");
        const QString g = r.izgara;
        r.parametreler = {prm("CARIKOD", K::CariKodu)};
        r.kolonlar = {kol(g, "Tarih", "Tarih", "TARIH", 90, B::Tarih), kol(g, "BelgeNo", "Belge No", "BELGE_NO", 120),
                      kol(g, "Aciklama", "Açıklama", "ACIKLAMA", 300), kol(g, "Puan", "Puan", "PUAN", 100, B::Tutar)};
        // The only subtotal of the points report: the sum of PUAN with two decimals.
        r.altToplamlar = {toplam("PUAN", "###,##0.00")};
    }
    // --- stock page ---
    {
        RaporTanimi& r = yeni("tabMarkaSatis", "Marka Satış Analizi", "tabStok", "grdMarkaSatisView",
                              "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH");
        r.parametreler = {prm("CARIKOD", K::CariKodu), prm("STARTMONTH", K::IlkAy), prm("ENDMONTH", K::SonAy)};
        r.kolonlar = markaKolonlari(r.izgara);
        r.altToplamlar = {toplam("satis_tutari", "#,###.##")};
        r.bekle = true;
        // The detail command uses the same placeholder names as the main command, so the one map
        // from raporParametreleri can be bound to both.
        r.detayKomut = QStringLiteral("EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH");
        r.detayIzgara = QStringLiteral("grdMarkaSatisDetayView");
        r.detayBaslik = QStringLiteral("Ürünler");
        r.anahtar = QStringLiteral("MARKA");
        const QString d = r.detayIzgara;
        r.detayKolonlar = {kol(d, "StokKodu", "Stok Kodu", "STOK_KODU", 120), kol(d, "StokAdi", "Stok Adı", "STOK_ADI", 250),
                           kol(d, "Miktar", "Toplam Miktar", "MIKTAR", 100, B::Adet)};
        r.grafik = GrafikTuru::Cubuk;
        r.grafikEtiket = QStringLiteral("marka");
        r.grafikDeger = QStringLiteral("satis_tutari");
    }
    // --- representative page ---
    {
        RaporTanimi& r = yeni("tabBugunSiparis", "Plasiyer Sipariş Analiz", "tabPlasiyer", "grdPAnalizView",
                              "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS");
        const QString g = r.izgara;
        // PlasiyerNull sends NULL when the session has no representative code, where
        // PlasiyerAtanmamis would send an empty text; plasiyerDegeri makes this choice.
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerNull), prm("BASLANGIC", K::BasTarih), prm("BITIS", K::BitTarih)};
        RaporKolonu sevk = kol(g, "SevkTipi", "Sevk Tipi", "SEVKTIPI", 100);
        // The raw SEVKTIPI values N and A are shown as these texts.
        sevk.degerler = {{QStringLiteral("N"), QStringLiteral("NORMAL SEVK")}, {QStringLiteral("A"), QStringLiteral("ACİL SEVK")}};
        r.kolonlar = {kol(g, "Bolge", "Bölge", "KOD1", 90),
                      kol(g, "SiparisNo", "Siparis No", "siparis_no", 80, B::Adet),
                      kol(g, "CariPlasiyerKodu", "Cari Plasiyer Kodu", "PLSKODU", 90),
                      kol(g, "CariKod", "Cari Kod", "cari_kod", 80),
                      kol(g, "CariIsim", "Cari İsim", "cari_isim", 200),
                      kol(g, "Tarih", "Tarih", "tarih", 120, B::TarihSaat),
                      sevk,
                      kol(g, "SevkFirma", "Sevk Firma", "SEVKFIRMA", 100),
                      kol(g, "EntegreNo", "Entegre No", "entegre_no", 110),
                      kol(g, "Onaylanmis", "Onaylanmışmı?", "onaylanmis", 60),
                      kol(g, "Plasiyermi", "Plasiyermi?", "plasiyermi", 60),
                      kol(g, "PlasiyerKodu", "Plasiyer Kodu", "plasiyer_kodu", 80),
                      kol(g, "GenelToplam", "Genel Toplam", "genel_toplam", 110, B::Tutar),
                      kol(g, "Mesaj", "Mesaj", "siparis_not", 200, B::Not),
                      kol(g, "IsNot", "Not ?", "IS_NOT", 40),
                      kol(g, "Yanit", "Yanıt", "siparis_yanit", 200, B::Not)};
        r.altToplamlar = {toplam("genel_toplam", "#,###.##", ""), adet("siparis_no")};
        r.detayKomut = QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS");
        r.detayIzgara = QStringLiteral("grdPAnalizDetayView");
        r.detayBaslik = QStringLiteral("Stok Bilgileri");
        r.anahtar = QStringLiteral("siparis_no");
        const QString d = r.detayIzgara;
        r.detayKolonlar = {kol(d, "StokKodu", "Stok Kodu", "stok_kodu", 110), kol(d, "StokAdi", "Stok Adı", "stok_adi", 200),
                           kol(d, "CariKodu", "Cari Kodu", "CARI_KODU", 80),  kol(d, "Miktar", "Miktar", "miktar", 60, B::Adet),
                           kol(d, "StokDurum", "Stok Durumu", "STOK_DURUM", 70)};
        // There are six discount columns, ISK1 to ISK6. kol is called with empty names because it
        // takes only literals, and the fields are then overwritten with the numbered texts.
        for (int i = 1; i <= 6; ++i) {
            RaporKolonu k = kol(d, "", "", "", 50, B::Tutar);
            k.ad = d + QStringLiteral("Isk%1").arg(i);
            k.baslik = QStringLiteral("İsk %1").arg(i);
            k.alan = QStringLiteral("ISK%1").arg(i);
            r.detayKolonlar << k;
        }
        r.detayKolonlar << kol(d, "Kaydeden", "Kaydeden", "KAYIT_ID", 80) << kol(d, "Gonderen", "Gönderen", "GONDEREN_ID", 80)
                        << kol(d, "NetFiyat", "Net Fiyat", "net_fiat", 90, B::Tutar)
                        << kol(d, "NetTutar", "Net Tutar", "nettutar", 90, B::Tutar)
                        << kol(d, "KdvNetTutar", "Kdv Dahil Net Tutar ", "kdvnettutar", 110, B::Tutar);
        r.grafik = GrafikTuru::Cubuk;
        r.grafikEtiket = QStringLiteral("cari_isim");
        r.grafikDeger = QStringLiteral("genel_toplam");
    }
    {
        RaporTanimi& r = yeni("tabPlsSanalPOS", "Sanal POS Raporu", "tabPlasiyer", "grdPlsSanalPOSView",
                              "EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS");
        const QString g = r.izgara;
        // With no representative code in the session, this binds an empty text, not NULL.
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerAtanmamis), prm("BASLAMA", K::BasTarih), prm("BITIS", K::BitTarih)};
        r.kolonlar = {kol(g, "CariKod", "Cari Kod", "cari_kod", 100),
                      kol(g, "CariIsim", "Cari İsim", "cari_isim", 300),
                      kol(g, "Plasiyer", "Plasiyer", "PLASIYER_KODU", 100),
                      kol(g, "Tarih", "Tarih", "ISLEMTARIHI", 140, B::TarihSaat),
                      kol(g, "Banka", "Banka", "BANKAADI", 120),
                      kol(g, "Taksit", "Taksit", "TAKSITSAYISI", 40, B::Adet),
                      kol(g, "KartSahibi", "Kart Sahibi", "KARTUZERINDEKIISIM", 100),
                      kol(g, "Is3D", "3D", "IS3D", 40),
                      kol(g, "Tutar", "Tutar", "TUTAR", 80, B::Tutar)};
        r.altToplamlar = {toplam("TUTAR", "#,###.##")};
        // With oturum set, raporParametreleri refuses to build parameters unless a session is
        // open, so the command is not run.
        r.oturum = true;
    }
    {
        RaporTanimi& r = yeni("tabPlasiyerPrim", "Plasiyer Prim Hesabı", "tabPlasiyer", "grdPlsPrimView",
                              "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS");
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerAtanmamis), prm("BASLAMA", K::BasTarih), prm("BITIS", K::BitTarih)};
        r.kolonlar = primKolonlari(r.izgara);
        r.altToplamlar = {toplam("TUTAR", "#,###.##"), toplam("PRIM", "#,###.##")};
        r.oturum = true;
    }
    {
        RaporTanimi& r = yeni("tabMarkaPlasiyerAnaliz", "Marka Satış Analizi", "tabPlasiyer", "grdMarkaPlasiyerView",
                              "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH");
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerNull), prm("STARTMONTH", K::IlkAy), prm("ENDMONTH", K::SonAy)};
        r.kolonlar = markaKolonlari(r.izgara);
        r.altToplamlar = {toplam("satis_tutari", "#,###.##")};
        r.bekle = true;
        r.grafik = GrafikTuru::Cubuk;
        r.grafikEtiket = QStringLiteral("marka");
        r.grafikDeger = QStringLiteral("satis_tutari");
    }
    {
        RaporTanimi& r = yeni("tabTahsilatIadeAnaliz", "Tahsilat ve İade Analizi", "tabPlasiyer", "grdTahsilatAnalizView",
                              "EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT");
        const QString g = r.izgara;
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerNull), prm("BAS", K::IlkAy), prm("BIT", K::SonAy)};
        RaporKolonu islem = kol(g, "Islem", "Tahsilat ve İadenin Toplam satışa Oranı", "ISLEM", 300);
        // islemMetinleri builds its own static on first use, so calling it while the raporlar list
        // is being built is fine.
        islem.degerler = islemMetinleri();
        r.kolonlar = {islem, kol(g, "Miktar", "Yüzde", "MIKTAR", 100, B::Tutar)};
        // A pie chart of MIKTAR per ISLEM. The slice labels are the raw ISLEM values unless the
        // chart uses the column's value texts.
        r.grafik = GrafikTuru::Pasta;
        r.grafikEtiket = QStringLiteral("ISLEM");
        r.grafikDeger = QStringLiteral("MIKTAR");
    }
    {
        RaporTanimi& r = yeni("tabBekleyenIrsaliyeler", "Bekleyen İrsaliyeler", "tabPlasiyer", "grdIrsaliyeView",
                              "EXEC ap_PlsIrsaliye :PLASIYERKODU");
        const QString g = r.izgara;
        r.parametreler = {prm("PLASIYERKODU", K::PlasiyerAtanmamis)};
        r.kolonlar = {kol(g, "Tarih", "Tarih", "TARIH", 100, B::Tarih),
                      kol(g, "BelgeNo", "Belge No", "FATIRS_NO", 100),
                      kol(g, "SevkTipi", "Sevk Tipi", "ACIK4", 200),
                      kol(g, "CariKod", "Cari Kod", "CARI_KODU", 140),
                      kol(g, "CariIsim", "Cari İsim", "CARI_ISIM", 300),
                      kol(g, "SevkNo", "Sevk No", "ACIKLAMA", 60),
                      kol(g, "KalemAdedi", "Kalem Adedi", "FATKALEM_ADEDI", 50, B::Adet),
                      kol(g, "GenelToplam", "Genel toplam", "GENELTOPLAM", 120, B::Tutar)};
        // The "Adet" subtotal counts the rows; the TARIH field only gives it a place.
        r.altToplamlar = {toplam("GENELTOPLAM", "#,###.##"), adet("TARIH", "Adet")};
        r.oturum = true;
    }
    // --- sales-support page ---
    {
        RaporTanimi& r = yeni("tabSevkHazir", "Sevke Hazır", "tabSatisDestek", "grdSHSLView", "EXEC ap_SevkeHazirStok");
        const QString g = r.izgara;
        r.kolonlar = sevkKolonlari(g);
        r.kolonlar << kol(g, "Durumu", "Durumu", "durumu", 80) << kol(g, "Bakiye", "Bakiye", "BAKIYE", 70, B::Adet)
                   << kol(g, "Miktar", "Sipariş Miktarı", "miktar", 80, B::Adet)
                   << kol(g, "TeslimMik", "Sevk Edilen", "TESLIMMIK", 80, B::Adet)
                   << kol(g, "KalanMik", "Kalan Miktar", "KALANMIK", 80, B::Adet)
                   << kol(g, "KalanTutar", "Kalan Tutar", "kalantutar", 100, B::Tutar);
        // With empty captions, altToplamMetni returns the bare number without a "caption : "
        // prefix.
        r.altToplamlar = {toplam("miktar", "###,##0", ""), toplam("TESLIMMIK", "###,##0", ""),
                          toplam("KALANMIK", "###,##0", ""), toplam("kalantutar", "###,##0.00", "")};
        r.oturum = true;
    }
    {
        RaporTanimi& r = yeni("tabSevkEdilemeyen", "Sevk Edilemeyen", "tabSatisDestek", "grdSevkEdilemeyenView",
                              "EXEC ap_SevkEdilemeyenStok");
        const QString g = r.izgara;
        r.kolonlar = sevkKolonlari(g);
        // Index 4 is the SiparisNo column from sevkKolonlari; only its caption changes.
        r.kolonlar[4].baslik = QStringLiteral("Sipariş No");
        r.kolonlar << kol(g, "Miktar", "Sipariş Miktarı", "miktar", 80, B::Adet)
                   << kol(g, "TeslimMik", "Sevk Edilen", "TESLIMMIK", 80, B::Adet)
                   << kol(g, "KalanMik", "Kalan Miktar", "KALANMIK", 80, B::Adet)
                   << kol(g, "SaticiSiparisi", "Satıcı Siparişi", "stok_satsipmik", 80, B::Adet)
                   << kol(g, "KalanTutar", "Kalan Sip. Tutarı", "kalantutar", 100, B::Tutar);
        r.altToplamlar = {toplam("miktar", "###,##0", ""), toplam("TESLIMMIK", "###,##0", ""),
                          toplam("KALANMIK", "###,##0", ""), toplam("stok_satsipmik", "###,##0", ""),
                          toplam("kalantutar", "###,##0.00", "")};
        r.oturum = true;
    }
    {
        RaporTanimi& r = yeni("tabPrim", "Tüm Plasiyer Prim Hesabı", "tabSatisDestek", "grdPrimView",
                              "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS");
        // SecilenPlasiyer makes raporParametreleri refuse the run until a representative has been
        // picked.
        r.parametreler = {prm("PLASIYERKODU", K::SecilenPlasiyer), prm("BASLAMA", K::BasTarih), prm("BITIS", K::BitTarih)};
        r.kolonlar = primKolonlari(r.izgara);
        r.altToplamlar = {toplam("TUTAR", "#,###.##"), toplam("PRIM", "#,###.##")};
        r.oturum = true;
    }
    {
        // It has no parameters and no subtotals; the command runs as it stands.
        RaporTanimi& r = yeni("tabKritikStok", "Kritik Stok Raporu", "tabSatisDestek", "grdKritikStokView", "EXEC ap_KritikStok");
        const QString g = r.izgara;
        r.kolonlar = {kol(g, "StokKodu", "Stok Kodu", "stok_kodu", 110),
                      kol(g, "StokAdi", "Stok Adı", "stok_adi", 200),
                      kol(g, "UreticiKodu", "Üretici Kodu", "URETICI_KODU", 100),
                      kol(g, "Marka", "Marka", "marka", 90),
                      kol(g, "Kod2", "Kod 2", "KOD_2", 60),
                      kol(g, "Kod3", "Kod 3", "KOD_3", 60),
                      kol(g, "GirisMik", "Giriş Mik.", "GIRIS_MIK", 70, B::Adet),
                      kol(g, "CikisMik", "Çıkış Mik.", "CIKIS_MIK", 70, B::Adet),
                      kol(g, "StokBakiye", "Stok Bakiye", "STOK_BAKIYE", 70, B::Adet),
                      kol(g, "AsgariStok", "Asgari Miktar", "asgari_stok", 70, B::Adet),
                      kol(g, "AzamiStok", "Azami Miktar", "AZAMI_STOK", 70, B::Adet),
                      kol(g, "MusteriSiparis", "Müşteri Sipariş", "STOK_MUSSIPMIK", 70, B::Adet),
                      kol(g, "SaticiSiparis", "Satıcı Sipariş", "stok_satsipmik", 70, B::Adet),
                      kol(g, "ListeFiyati", "Liste Fiyatı", "SATIS_FIAT1", 90, B::Tutar),
                      kol(g, "KampanyaFiyat", "Kampanya Fiyat", "SATIS_FIAT2", 90, B::Tutar),
                      kol(g, "AlisFiyati1", "Alış Fiyatı 1", "ALIS_FIAT1", 90, B::Tutar),
                      kol(g, "AlisFiyati2", "Alış Fiyatı 2", "ALIS_FIAT2", 90, B::Tutar)};
    }
    {
        RaporTanimi& r = yeni("tabMarkaSatisAnaliz", "Marka Satiş Analizi", "tabSatisDestek", "grdMarkaAnalizView",
                              "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH");
        r.parametreler = {prm("PLASIYERKODU", K::SecilenPlasiyer), prm("STARTMONTH", K::IlkAy), prm("ENDMONTH", K::SonAy)};
        r.kolonlar = markaKolonlari(r.izgara);
        r.altToplamlar = {toplam("satis_tutari", "#,###.##")};
        r.grafik = GrafikTuru::Cubuk;
        r.grafikEtiket = QStringLiteral("marka");
        r.grafikDeger = QStringLiteral("satis_tutari");
    }
    {
        RaporTanimi& r = yeni("tabBABSFull", "BA - BS", "tabSatisDestek", "grdBABSFullView", "EXEC ap_BABS :CARIKOD");
        // It binds NULL where tabBABS binds the session customer; the procedure decides what NULL
        // covers.
        r.parametreler = {prm("CARIKOD", K::Null)};
        r.kolonlar = babsKolonlari(r.izgara);
    }
    // --- card-payment page ---
    {
        RaporTanimi& r = yeni("tabPosMakbuz", "Pos Makbuzları", "tabSanalPOS", "grdPosMakbuzView", "EXEC ap_BankaMakbuz :KOD");
        const QString g = r.izgara;
        // The placeholder here is :KOD, not :CARIKOD, so the parameter name must match this
        // command.
        r.parametreler = {prm("KOD", K::CariKodu)};
        r.kolonlar = {kol(g, "IslemTarihi", "İşlem Tarihi", "ISLEMTARIHI", 130, B::TarihSaat),
                      kol(g, "BankaAdi", "Banka Adı", "BANKAADI", 160),
                      kol(g, "TaksitSayisi", "Taksit Sayısı", "TAKSITSAYISI", 70, B::Adet),
                      kol(g, "KartSahibi", "Kart Sahibi", "KARTUZERINDEKIISIM", 150),
                      kol(g, "CepTel", "Cep Tel", "CepTelefonu", 110),
                      kol(g, "ProvizyonNo", "Provizyon No", "ONAYKODU", 90),
                      kol(g, "IslemNo", "İşlem No", "ISLEMNO", 80),
                      kol(g, "Tutar", "Tutar", "KOMISYONLUTUTAR", 100, B::Tutar)};
    }
    return l;
}

const QLocale& turkce()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

} // namespace

const QList<RaporTanimi>& raporlar()
{
    // It is built once on the first call, and references to its entries stay valid for the rest of
    // the program.
    static const QList<RaporTanimi> l = tanimlar();
    return l;
}

const RaporTanimi& rapor(const QString& sekme)
{
    for (const RaporTanimi& r : raporlar())
        if (r.sekme == sekme)
            return r;
    // A tab with no definition is a caller error and raises std::out_of_range instead of returning
    // a default.
    throw std::out_of_range(("no report on tab " + sekme).toStdString());
}

const QHash<QString, QString>& islemMetinleri()
{
    // The keys are the ISLEM values of ap_PlsOdemeAnalizi, and the values are the texts shown in
    // their place in the grid.
    static const QHash<QString, QString> h{{QStringLiteral("IADEYUZDE"), QStringLiteral("İADE")},
                                           {QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("ÇEK TAHSİLATI")},
                                           {QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("SENET TAHSİLATI")},
                                           {QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("NAKİT TAHSİLAT")},
                                           {QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("HAVALE TAHSİLATI")},
                                           {QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("K.KARTI TAHSİLATI")}};
    return h;
}

const QStringList& aylar()
{
    // January to December at indexes 0 to 11.
    static const QStringList l{QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                               QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                               QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                               QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return l;
}

// For example, "P01" is returned as it is. An empty code with PlasiyerNull gives a null variant,
// which is bound as SQL NULL. An empty code with any other rule gives an empty, non-null text.
QVariant plasiyerDegeri(const QString& cariPlasiyerKodu, ParametreKaynagi kural)
{
    if (!cariPlasiyerKodu.isEmpty())
        return cariPlasiyerKodu;
    if (kural == ParametreKaynagi::PlasiyerNull)
        return QVariant(QMetaType::fromType<QString>());
    return QString(QLatin1String(""));
}

std::optional<QVariantMap> raporParametreleri(const RaporTanimi& r, const RaporGirdisi& g)
{
    // The session rule is checked before any parameter, so a refused run builds nothing.
    if (r.oturum && !g.oturumAcik)
        return std::nullopt;
    QVariantMap p;
    // Values go into the map by name; a name listed twice keeps only its last value.
    for (const RaporParametresi& x : r.parametreler) {
        switch (x.kaynak) {
        case K::CariKodu: p.insert(x.ad, g.cariKodu); break;
        case K::Null: p.insert(x.ad, QVariant(QMetaType::fromType<QString>())); break;
        case K::PlasiyerNull:
        case K::PlasiyerAtanmamis: p.insert(x.ad, plasiyerDegeri(g.cariPlasiyerKodu, x.kaynak)); break;
        case K::SecilenPlasiyer:
            // Without a chosen representative the whole run is refused, so the command never
            // executes with a blank code.
            if (g.secilenPlasiyer.isEmpty())
                return std::nullopt;
            p.insert(x.ad, g.secilenPlasiyer);
            break;
        case K::BasTarih: p.insert(x.ad, g.bas); break;
        case K::BitTarih: p.insert(x.ad, g.bit); break;
        case K::IlkAy: p.insert(x.ad, g.ilkAy); break;
        case K::SonAy: p.insert(x.ad, g.sonAy); break;
        }
    }
    return p;
}

QStringList plasiyerKodlari(db::Connection& c)
{
    // IFNULL turns NULL into an empty text, so both NULL and blank codes are left out. DISTINCT
    // plus ORDER BY give each code once, in order.
    db::Query q = c.query(QStringLiteral("SELECT DISTINCT PLASIYER_KODU FROM tb_carisabit "
                                         "WHERE IFNULL(PLASIYER_KODU, '') <> '' ORDER BY PLASIYER_KODU"));
    q.exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

db::ResultSet raporCalistir(db::Connection& c, const QString& komut, const QVariantMap& parametreler)
{
    db::Query q = c.query(komut);
    // The keys are bound by name, so the key order of QVariantMap does not matter. Each key has to
    // match a placeholder of the command without its colon.
    for (auto it = parametreler.cbegin(); it != parametreler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.readAll();
}

double kolonToplami(const db::ResultSet& rs, const QString& alan)
{
    // A missing column gives 0, not an error.
    const int i = rs.columnIndex(alan);
    qint64 k = 0;
    if (i >= 0)
        for (const auto& r : rs.rows)
            k += qRound64(db::Value(r.value(i)).toDouble() * 100);
    return k / 100.0;
}

QString sayiBicimle(double v, const QString& bicim)
{
    // A whole number with thousands separators: 1234.6 gives "1.235".
    if (bicim == u"###,##0")
        return turkce().toString(double(qRound64(v)), 'f', 0);
    if (bicim == u"#,###.##") {
        // Up to two decimals, nothing for zero.
        if (qRound64(v * 100) == 0)
            return {};
        QString s = turkce().toString(v, 'f', 2);
        // With precision 2 there is always a comma, so the loop stops at it. For example,
        // "1.234,50" becomes "1.234,5" and "1.234,00" becomes "1.234".
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
        return s;
    }
    // Any other format string gets two fixed decimals.
    return turkce().toString(v, 'f', 2);
}

QString altToplamMetni(const AltToplam& a, const db::ResultSet& rs)
{
    QString deger;
    // Adet counts rows whatever the field is. A sum subtotal with an empty field leaves the value
    // empty.
    if (a.tur == AltToplam::Adet)
        deger = sayiBicimle(rs.rows.size(), a.bicim);
    else if (!a.alan.isEmpty())
        deger = sayiBicimle(kolonToplami(rs, a.alan), a.bicim);
    if (a.metin.isEmpty())
        return deger;
    // For example, "Toplam : 1.234,5".
    return a.metin + QStringLiteral(" : ") + deger;
}

MakbuzFirma makbuzFirmasi(const QString& firmaUnvan, const QStringList& adres)
{
    // The closing sentence names the firm and is appended by makbuzCumlesi after the amount, the
    // instalments and the IP address.
    return {firmaUnvan, adres,
            QStringLiteral("ödeme yapılmıştır. Bu makbuz ") + firmaUnvan + QStringLiteral(" adına düzenlenmiştir.")};
}

QString makbuzCumlesi(double tutar, int taksit, const QString& ipAdres, const QString& kapanis)
{
    // For example, 1500 with 3 instalments gives "Bu işlem ile " + the amount text + " TL lik
    // tutar 3 Taksit ile …" + IP + " Ip Adresinden Bağlanılarak " + closing.
    return QStringLiteral("Bu işlem ile ") + reports::tutarMetni(tutar) + QStringLiteral(" TL lik tutar ")
         + QString::number(taksit) + QStringLiteral(" Taksit ile ilgili cari tarafından ") + ipAdres
         + QStringLiteral(" Ip Adresinden Bağlanılarak ") + kapanis;
}

reports::Rapor kartMakbuzu(const db::ResultSet& rs, int satir, const MakbuzFirma& firma)
{
    // A missing column or a row index outside the set gives an empty value, so that field prints
    // blank or 0 instead of failing.
    auto alan = [&](const char* ad) {
        const int i = rs.columnIndex(QString::fromLatin1(ad));
        return db::Value(i < 0 || satir < 0 || satir >= rs.rows.size() ? QVariant() : rs.rows[satir].value(i));
    };
    reports::Rapor r;
    r.ad = QStringLiteral("Kredi Kartı Makbuzu ") + alan("ISLEMNO").toString();
    r.firmaUnvan = firma.ad;
    r.baslik = QStringLiteral("Kredi Kartı Makbuzu");
    // A custom page of 210 by 148 millimetres. ExactMatch keeps this size instead of snapping it
    // to a standard size.
    r.sayfa = QPageSize(QSizeF(210, 148), QPageSize::Millimeter, QStringLiteral("Makbuz"), QPageSize::ExactMatch);
    for (const QString& a : firma.adres)
        r.bilgiler << reports::BilgiSatiri{a, {}};
    const double tutar = alan("TUTAR").toDouble();
    const int taksit = alan("TAKSITSAYISI").toInt();
    // There are two untitled columns in a 1 to 3 width ratio: the label on the left and its value
    // on the right.
    r.kolonlar = {{QString(), 1, reports::Hiza::Sol}, {QString(), 3, reports::Hiza::Sol}};
    auto satirEkle = [&](const QString& etiket, const QString& deger) { r.detay({etiket, deger}); };
    const QDateTime zaman = alan("ISLEMTARIHI").toDateTime();
    // An invalid or missing date prints as an empty value.
    satirEkle(QStringLiteral("TARİH"), zaman.isValid() ? zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    satirEkle(QStringLiteral("İŞLEM NO"), alan("ISLEMNO").toString());
    satirEkle(QStringLiteral("CARİ KOD"), alan("CARI_KOD").toString());
    satirEkle(QStringLiteral("CARİ ÜNVAN"), alan("CARI_ISIM").toString());
    satirEkle(QStringLiteral("K.KART SAHİBİ"), alan("KARTUZERINDEKIISIM").toString());
    satirEkle(QStringLiteral("K.KART NO"), alan("KARTNO").toString());
    satirEkle(QStringLiteral("TUTAR "), reports::tutarMetni(tutar) + QStringLiteral(" TL"));
    satirEkle(QStringLiteral("PROVİZYON NO"), alan("ONAYKODU").toString());
    satirEkle(QStringLiteral("TAKSİT"), QString::number(taksit));
    // The sentence under the table repeats the amount and the instalments read above.
    r.kapanis << makbuzCumlesi(tutar, taksit, alan("IPADRES").toString(), firma.kapanis);
    return r;
}

} // namespace accounts
