#pragma once

#include <QString>
#include <QStringList>

namespace session {

// User types of the session.
enum KullaniciTipleri { Musteri = 0, Plasiyer = 1, Ofis = 2, Plasiyer3 = 3, Plasiyer4 = 4 };

// The one session record: who works, for which customer, on which terminal, with which rights.
struct TProgramUser {
    int KullaniciTipi = 0;
    QString KullaniciKodu;
    QString CariKodu;
    QString PlasiyerKodu;
    QString Plasiyermi;  // "E" representative, "H" customer
    QString CariPlasiyerKodu;
    QString Durumu;      // "B" invoice-locked, "C" fully locked
    int TerninalNo = 0;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = false;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool plasiyerOturumu() const { return Plasiyermi == QLatin1String("E"); }
    // Who wrote a record: the representative for a representative session, else the customer.
    QString yazanKodu() const { return plasiyerOturumu() ? PlasiyerKodu : CariKodu; }
};

} // namespace session
