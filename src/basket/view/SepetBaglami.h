#pragma once

#include "accounts/Hesap.h"
#include "catalogue/KatalogBaglami.h"
#include "products/Rehber.h"
#include "products/ResimListesi.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace session {
class TProperties;
struct TProgramUser;
}

namespace basketview {

// What the basket page and the order sending read of the settings (TProperties and the
// main-window columns of tb_ayarlar).
struct SepetSayfaAyarlari {
    bool SepetKarsilanabilir = false;   // SEPET_KARSILANABILIR
    bool SepetHizliCari = false;        // SEPET_HIZLICARI
    bool CokluCari = false;             // COKLUCARI
    QString KDatabase;                  // the company database's name
    QString FCompanyBr = QStringLiteral("Tervana");
    bool SiparisLimitAktif = false;     // IS_SIPARISLIMIT
    double SiparisLimitTutar = 0;       // SIPARIS_LIMITTUTAR
    QString SiparisLimitMesaj;          // SIPARIS_LIMITMESAJ
    double KargoLimitTutar = 0;         // KARGO_LIMITTUTAR
    QString KargoLimitMesaj;            // KARGO_LIMITMESAJ
    bool IsCokluSube = false;           // IS_COKLUSUBE
    bool FaturaKilit = false;           // FATURA_KILIT
    QString FaturaMesaj;                // FATURA_MESAJ
    bool TumKilit = false;              // TUM_KILIT
    QString TumMesaj;                   // TUM_MESAJ
    bool BakiyeTakibi = false;          // ISBAKIYETAKIBI
    QString SanalPosUrl;                // SANALPOS_WEB_ADRESYENI
    bool PosExternal = false;           // SANALPOS_EXTERNAL
    QString DigerOdemeSistemi = QStringLiteral("Tervana");  // this installation's system name
    accounts::HesapAyarlari hesap;      // overdue and cheque warnings, ageing
};
SepetSayfaAyarlari sepetAyarlari(const session::TProperties& p, bool sepetKarsilanabilir);

// The main window's side of the basket: the session, the settings and the other subsystems the
// basket calls. The defaults work without a main window (tests, tools).
class SepetBaglami {
public:
    virtual ~SepetBaglami() = default;
    virtual db::Connection& baglanti() = 0;
    virtual session::TProgramUser& kullanici() = 0;
    virtual const SepetSayfaAyarlari& ayarlar() const = 0;

    // MusteriYukle: makes the customer the session customer (every customer change goes
    // through it). The default fills the session record only.
    virtual void musteriYukle(const QString& kod, int terminal);
    // The overdue-debt and cheque warnings (the defaults run the account part's logic).
    virtual void vadeKontrol();
    virtual void cekSenetUyari();
    // Brings the special ageing page forward when the setting asks for it.
    virtual void ozelYaslandirma() {}
    // Empties the account-movement view (its grid and totals).
    virtual void hesapHareketleriniBosalt() {}
    // Clears the catalogue search before a customer change.
    virtual void aramaTemizle() {}
    // Checks the database connection; false stops the operation.
    virtual bool baglantiKontrol() { return true; }
    // The customer lookup; the chosen code or empty.
    virtual QString cariSec(products::TRehberListType /*tur*/, bool /*zorunlu*/,
                            const QList<products::RehberKisit>& /*kisit*/) { return {}; }
    // Changing a line goes through the quantity dialog (SiparisEkle with origin "sepet").
    virtual void siparisEkle(const QString& /*stokKodu*/, const QString& /*gonderimYeri*/) {}
    // The equivalents window of a line, with the basket's own column flags (whatever
    // MUADIL_AYRIEKRAN says), and the picture window stepping through the basket.
    virtual void muadilPenceresi(const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& /*bayraklar*/) {}
    virtual void resimGoster(const QString& /*stokKodu*/, const QString& /*stokAdi*/,
                             const products::ResimListesi& /*liste*/) {}
    // The passive-program check run when the basket page is shown; false: the program ends.
    virtual bool programAktifMi() { return true; }
    // The card-payment page: shown (and marked as loaded), then the address opened in it or in
    // the system's browser.
    virtual void odemeSayfasiniGoster() {}
    virtual void odemeAdresiniAc(const QString& /*adres*/, bool /*disTarayici*/) {}
    // Wait window around long work.
    virtual void beklemeGoster() {}
    virtual void beklemeGizle() {}
};

// A context of fixed values: tests and tools.
class SabitSepetBaglami : public SepetBaglami {
public:
    SabitSepetBaglami(db::Connection& c, session::TProgramUser& u) : m_c(c), m_u(u) {}
    db::Connection& baglanti() override { return m_c; }
    session::TProgramUser& kullanici() override { return m_u; }
    const SepetSayfaAyarlari& ayarlar() const override { return a; }
    SepetSayfaAyarlari a;

private:
    db::Connection& m_c;
    session::TProgramUser& m_u;
};

} // namespace basketview
