#pragma once

// The ERP steps the main window offers to every ERP operation: open the kernel and the company,
// draw a number, ask whether a branch applies price conditions, print an order, close again.
// Their messages go through the dialog host.

#include "erp/ErpFabrikasi.h"

namespace erp {

// Who opens the company: the ERP company database and the user of the session.
struct ErpKimligi {
    QString AktarimSirketi;
    QString TicarisetUser;
    QString TicarisetPassword;
};

// ARun is set when the kernel could not be made; the caller closes what it opened and stops.
std::unique_ptr<IKernel> KernelCreate(const ErpOrtami& ortam, bool& ARun);
// Null (after the message) when the company cannot be opened; the next ERP call then fails.
std::unique_ptr<ISirket> SirketCreate(IKernel* AKernel, int ASubeKodu, const ErpKimligi& kimlik);
void SirketClose(std::unique_ptr<ISirket>& ASirket);
void KernelClose(std::unique_ptr<IKernel>& AKernel);
// Raises ErpHatasi "Numara Alınamadı. Hata mesaji: …".
QString GetFaturaNo(IKernel* AKernel, ISirket* ASirket, const QString& sSeri);
bool KosulKontrol(IKernel* AKernel, ISirket* ASirket, int ASubeKodu);
// Print errors are shown, never raised: a transfer goes on without its printout.
void SiparisBas(IKernel* AKernel, ISirket* ASirket, const QString& sSiparisNo, const QString& sCariKodu);

// One ERP session: whatever it opened is closed when it ends, also after an error.
struct ErpOturumu {
    std::unique_ptr<IKernel> kernel;
    std::unique_ptr<ISirket> sirket;
    ErpOturumu() = default;
    ErpOturumu(const ErpOturumu&) = delete;
    ErpOturumu& operator=(const ErpOturumu&) = delete;
    ~ErpOturumu()
    {
        SirketClose(sirket);
        KernelClose(kernel);
    }
};

} // namespace erp
