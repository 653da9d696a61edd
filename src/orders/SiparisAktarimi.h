#pragma once

// Turning a waiting order into an ERP customer order: from the detail window (one order, with
// the window's number, series, date and answer) or from the waiting-orders list (the selected
// orders in one run). Both build the document the same way; messages go through the dialog
// host, progress through a callback.
//
// One transfer gives one ERP document: the order is claimed with a conditional update inside
// the transaction that also holds the ERP document and the state write-back, so two
// workstations (or a double press) cannot both transfer it.

#include "erp/ErpIslemleri.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class TProperties;
}

namespace orders {

// Server settings the transfer reads.
struct AktarimAyarlari {
    bool KDVDAHIL = false;
    bool IS_PROJE = false;
    QString PROJE_KODU;
    QString SERINO;
    bool SERIOTOGELSIN = false;
    bool MUHASEBEONAY = false;
    bool ISPLSCHANGE = false;
    bool ISIRSALIYE = false;
};
AktarimAyarlari aktarimAyarlari(const session::TProperties& p);

// Everything a transfer works with: the company connection, the ERP it writes into and who
// transfers.
struct AktarimOrtami {
    db::Connection* baglanti = nullptr;
    erp::ErpOrtami erp;
    erp::ErpKimligi kimlik;
    AktarimAyarlari ayarlar;
    QString kullaniciKodu;
};

// The order header as the transfer reads it (the detail window's header query).
struct SiparisUst {
    int siparis_no = 0;
    bool ISKOSUL = false;
    QString cari_kodu;
    QString kayit_carikodu;
    QString plasiyermi;
    QString plasiyer_kodu;
    QString kart_plasiyer_kodu;
    QString siparis_not;
    bool ISNAKLIYE = false;
    double NAKLIYE_TUTAR = 0;
    double CARICARPAN = 1;
    QString SUBE_KODU;
    QString SEVKTIPI;
    QString SEVKFIRMA;
    QString muhasebe_onay;
};

struct SiparisKalemi {
    QString STOK_KODU;
    double MIKTAR = 0;
    int DEPO_KODU = 0;
    double KDV_ORANI = 0;
    std::array<double, 6> isk{};
    double brutfiyat = 0;
    QString sp_not;
};

// Empty when the order or its customer card is missing.
std::optional<SiparisUst> siparisUstOku(db::Connection& c, int siparisNo);
QList<SiparisKalemi> siparisKalemleriOku(db::Connection& c, int siparisNo);

// Stock codes with a "_K" suffix go to the ERP without it (ABC_K2 becomes ABC).
QString erpStokKodu(const QString& stokKodu);
// The order note in the three 100-character header texts ACIK8, ACIK9, ACIK10.
std::array<QString, 3> notParcalari(const QString& siparisNot);

// ---------------------------------------------------------------------------------------------
// The detail window's "Netsis'e Aktar".

struct DetayAktarimGirdisi {
    int siparisNo = 0;
    QString belgeNo;     // the typed number (edtSiparisNo)
    QString seri;        // the window's series (edtSeriNo)
    QDate tarih;         // dtSipTarih
    bool basim = false;  // chkBasim
    QString plasiyer;    // cmbPlasiyerKodu, used with ISPLSCHANGE
    QString cevap;       // edtCevap
    QString cariKodu;    // the customer code the window shows (printing)
    // An unsaved header edit of the window is saved first.
    std::function<void()> ustKaydet;
    // Shows a number in the window's number field (a drawn one, or the one the ERP header held
    // when the transfer failed).
    std::function<void(const QString&)> numaraGoster;
    // Opens the dispatch-note window for the customer after the offer is accepted. Unset until
    // that window exists: then a Yes does nothing.
    std::function<void(const QString& cariKodu)> irsaliyeyeCevir;
};

enum class DetaySonucu {
    Durdu,          // refused before the question; the window stays open
    NumaraHatali,   // the typed number is not 15 characters: focus it, window stays open
    Vazgecildi,     // answered No: the window closes
    AktarilmisTi,   // no longer waiting (refused with the message): the window closes
    ErpAcilamadi,   // the ERP kernel could not be made: the window closes
    Aktarildi,      // the window closes
};

// Raises erp::ErpHatasi "Netsis Uyari Mesajı: …" (nothing written, the order still waiting) or
// "Sipariş Basılamadı. Hata mesaji: …" (transferred, not printed).
DetaySonucu detaydanAktar(const AktarimOrtami& ortam, const DetayAktarimGirdisi& girdi);

// ---------------------------------------------------------------------------------------------
// The waiting-orders list's "Netsis'e Aktar ve Yazdır".

struct ListeAktarimSonucu {
    bool basladi = false;       // the question was answered Yes
    QList<int> aktarilanlar;    // transferred, in order
    QList<int> atlananlar;      // locked, no longer waiting or without a header: skipped silently
};

// Called before each selected order (index from 0, count, order number); the host shows it
// and keeps the window painted.
using AktarimIlerlemesi = std::function<void(int sira, int adet, int siparisNo)>;

// The selected orders in turn, each in its own transaction. At a failing order the run stops:
// that order is left "X" with the error text in HATAACK, the ones before it stay "E", and
// erp::ErpHatasi "Netsis Uyari Mesajı: …" is raised.
ListeAktarimSonucu listedenAktar(const AktarimOrtami& ortam, const QList<int>& seciliSiparisler,
                                 const AktarimIlerlemesi& ilerleme = {});

} // namespace orders
