#pragma once

#include "ProgramUser.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace session {

class TProperties;
class TDataListeModul;

// Result codes of the login test.
enum GirisSonucu {
    GirisKabul = 0,
    GirisBaglantiHatasi = 1,
    GirisTanimHatasi = 2,
    GirisSunucuYok = 3,
    GirisYasak = 6,
    GirisSifreYanlis = 7,
    GirisSatirYok = 8,
};

// What the login window does with a result: the message (empty for none) and whether the
// window stays open for another try.
struct GirisCevabi {
    QString mesaj;
    bool pencereKalsin = false;
};
GirisCevabi GirisSonucCevabi(int sonuc);

// The login test: checks the code against the workstation, opens the company connection and
// asks ap_LoginKontrol; fills the session record from the answer row (also when it refuses).
// kullaniciTipi is the workstation's login mode (0 representative, 1 customer).
int KullaniciGirisTest(TProperties& props, TProgramUser& user, TDataListeModul& data, const QString& kullaniciKodu,
                       const QString& kullaniciSifre, bool kontrol, int kullaniciTipi);

// A user code as the database holds it (codes compare without case); the typed one when none.
QString KayitliKod(db::Connection& c, const QString& kod, bool plasiyer);

// What the main window shows for the session customer.
struct MusteriGorunumu {
    QString cariIsim;          // name bar
    QStringList durumPanelleri;  // status bar panels 0..4
};
// Makes the customer the session customer (fills the record; a missing customer leaves the
// fields empty) and returns what to show.
MusteriGorunumu MusteriYukle(db::Connection& c, TProgramUser& user, const QString& cariKod);

// The customer's rights on a terminal (ap_CariYetkiGetir). Without a row nothing but the two
// defaults changes.
struct CariYetkileri {
    bool satirVar = false;
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = false;
    bool YASLANDIRMA_GORME = false;
    bool POS_KULLANIM = false;
    bool BEKLEMEVRAK_GORME = false;
    bool ENCOKSATAN_GORME = false;
    bool REPXPERT_GORME = false;
    bool RESIM_GOSTER = false;
    bool MUADIL_GOSTER = false;
    bool MIKTAR_GOSTERME = false;
};
CariYetkileri YetkiYukle(db::Connection& c, TProgramUser& user, const QString& aCariKod, int aTerminalNo);

// Does the customer group hold more than one account?
bool CokluCariMi(db::Connection& c, const QString& ayniCari);

// The password change of the session user.
struct SifreDegisimSonucu {
    enum Alan { Yok, Eski, Yeni, Tekrar };
    bool basarili = false;
    QString mesaj;
    int tur = 1;
    Alan odak = Yok;
};
SifreDegisimSonucu SifreDegistir(db::Connection& c, const TProgramUser& user, const QString& eski, const QString& yeni,
                                 const QString& tekrar);

// The password column of a terminal: "sifre1" … "sifre12"; empty for any other number.
QString TerminalSifreKolonu(int terminalNo);

} // namespace session
