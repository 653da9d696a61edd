/*
 * Reports an error through the program-wide handler when one is set, otherwise shows an
 * ErpHatasi's own message or what() in an error box; kapatan gives the user's representative code,
 * or empty without a user accessor.
 */
#include "SiparisBakiyeBaglami.h"

#include "common/DialogHost.h"
#include "session/ProgramUser.h"

namespace orders::ui {

void SiparisBakiyeBaglami::hataBildir(const std::exception& e) const
{
    if (uygulamaHatasi)
        uygulamaHatasi(e);
    else if (const auto* h = dynamic_cast<const erp::ErpHatasi*>(&e))
        common::HataGoster(h->mesaj());
    else
        common::HataGoster(QString::fromUtf8(e.what()));
}

QString SiparisBakiyeBaglami::kapatan() const
{
    return kullanici ? kullanici().PlasiyerKodu : QString();
}

} // namespace orders::ui
