#pragma once

#include "SepetBaglami.h"

#include "db/Procedures.h"
#include "products/Rehber.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace basketview {

// The ways a customer is chosen for the session.
enum class SecimYolu {
    CariSecim,          // Ctrl+F1 / Ctrl+1 (ackCariSecim)
    PlasiyerAcikSepet,  // Ctrl+M (ackSepetSecim)
    MusteriAcikSepet,   // Ctrl+B (ackMusteriSepetSecim)
    TumAcikSepet,       // Ctrl+N (ackTumSepetSecim)
};

// The lookup a way opens: its kind and the conditions that narrow it.
struct SecimIstegi {
    products::TRehberListType tur = products::rbCari;
    bool zorunlu = true;
    QList<products::RehberKisit> kisit;
};

// Who may use a way (the action is enabled): representatives, an office user for the whole
// list, a customer with several accounts for the customer choice.
bool secimYoluAcik(SecimYolu y, const session::TProgramUser& u, const SepetSayfaAyarlari& a, bool cokluCari);
// The lookup of a way for this user; nothing when the user may not use it.
std::optional<SecimIstegi> secimIstegi(SecimYolu y, const session::TProgramUser& u, const SepetSayfaAyarlari& a);

// The texts that announce a locked customer.
inline const QString kFaturaKilitli = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
inline const QString kTumKilitli = QStringLiteral("Müşteri Tüm işlemlere Kilitli");
// Announces the session customer's lock state (nothing for a free customer).
void durumBildir(const session::TProgramUser& u);

// What follows a representative's choice of a customer once it is loaded: the account
// movements emptied, the lock state announced, the overdue and cheque warnings, the special
// ageing page. A customer switching accounts gets none of it.
void secimSonrasi(SepetBaglami& b);

// Runs a way of choosing: clears the search, checks the connection, opens the lookup and loads
// the chosen customer with MusteriYukle(code, 1). For a representative the account movements
// are emptied, the state announced, the overdue and cheque warnings run and the special ageing
// page is brought forward. An empty choice changes nothing. Returns the code loaded.
QString musteriSec(SepetBaglami& b, SecimYolu y);

// --- quick customer panel pnlCari -------------------------------------------------------------

enum class HizliCariFiltre { Yok, Sepet, Ara, Online };

// Shown beside the basket for representatives when SEPET_HIZLICARI is on.
bool hizliCariPaneliGorunur(const session::TProgramUser& u, const SepetSayfaAyarlari& a);

struct HizliCariSorgusu {
    QStringList satirlar;
    QVariantMap parametreler;
};
// The panel's statement for a filter; the typed text is bound, never pasted.
HizliCariSorgusu hizliCariSorgusu(HizliCariFiltre f, const QString& aramaMetni, const session::TProgramUser& u,
                                  const SepetSayfaAyarlari& a);
db::ResultSet hizliCariListele(db::Connection& c, const HizliCariSorgusu& s);
// Double-click on a card: loads the customer, empties the account movements, announces the state.
void hizliCariSecildi(SepetBaglami& b, const QString& kod);

// --- online customers (tab "Online Müşteri") ----------------------------------------------------
db::ResultSet onlineMusteriler(db::Connection& c, const session::TProgramUser& u, const QString& firmaAnahtari);

} // namespace basketview
