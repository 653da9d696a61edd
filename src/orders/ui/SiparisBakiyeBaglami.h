#pragma once

#include "orders/SiparisKapatma.h"

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace db {
class Connection;
}
namespace session {
struct TProgramUser;
}

namespace orders::ui {

// What the balance pages and the closing windows read of the main window, at the moment of
// use, and the windows of other subsystems they open.
struct SiparisBakiyeBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<const session::TProgramUser&()> kullanici;
    std::function<bool()> oturumAcik;
    std::function<bool()> cokluSube;             // IS_COKLUSUBE
    std::function<ErpErisimi()> erp;
    // The program-wide error handling; without it the error is shown in an error box.
    std::function<void(const std::exception&)> uygulamaHatasi;

    // Other subsystems' windows; an empty one leaves its command hidden.
    // A "SEVK" decision: the dispatch window for the customer, lines of the shipping
    // decisions loaded.
    std::function<void(const QString& cariKod)> sevkPenceresi;
    std::function<void(const QString& stokKodu, const QString& stokAdi)> takipListesineEkle;
    std::function<void(const QString& stokKodu, const QString& muadilKod)> muadilleriGoster;
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"; true when the basket got the line.
    std::function<bool(const QString& fisNo, const QString& stokKodu, double kalan, bool listeDolu)> sepeteEkle;
    // Whether the stock-balance column of the balance list is shown (the user's flags).
    std::function<bool()> bakiyeKolonuGorunsun;

    void hataBildir(const std::exception& e) const;
    QString kapatan() const;  // the user's representative code
};

} // namespace orders::ui
