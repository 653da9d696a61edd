#pragma once

#include <QString>

namespace basket {

// What the basket rules read of the session record (the main window fills it from TProgramUser).
struct SepetKullanicisi {
    QString CariKodu;                            // the customer being served
    QString Plasiyermi = QStringLiteral("H");    // "E" sales representative
    QString PlasiyerKodu;
    int TerninalNo = 1;
    bool CepIsk = false;        // may grant a pocket discount
    bool CepIskKisit = false;   // the pocket discount is capped by the product's limit
    bool IsOzelFiyat = false;   // may enter a special price

    bool plasiyer() const { return Plasiyermi == QLatin1String("E"); }
    // Writer identity of every record the user enters.
    QString kayitId() const { return plasiyer() ? PlasiyerKodu : CariKodu; }
};

// Server settings the basket rules read (TProperties).
struct SepetAyarlari {
    bool SiparisUyarisi = false;    // SIPARIS_UYARISI = "E"
    bool MinSiparisGelsin = false;  // ISMINSIPARIS
    bool KalemNot = false;          // ISKALEMNOT
    bool PuanUygulamasi = false;    // PUAN_AKTIF
    bool PuanDeger = false;         // PUAN_URUN
};

// Where an add request came from.
inline const QString kGonderimListe = QStringLiteral("liste");
inline const QString kGonderimSepet = QStringLiteral("sepet");

// The quantity field's range; the basket holds whole pieces.
inline constexpr int kEnBuyukMiktar = 1000000;
// The note column's width.
inline constexpr int kSatirNotUzunlugu = 35;

// The platform's default number text (FloatToStr): shortest form, decimal comma, no grouping.
QString sayiMetni(double v);

} // namespace basket
