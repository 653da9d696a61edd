// The main window's ERP steps: they hand the session's connection, company and user to the
// ERP layer, which shows the messages.

#include "ui/TfrmListeMain.h"

#include "common/Utils.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/DataModule.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QDir>

namespace app {

erp::ErpOrtami TfrmListeMain::ErpOrtami()
{
    erp::ErpOrtami o;
    // The implementation setting is read again on every call from the settings file in the program
    // folder, so a change to that file takes effect at the next ERP operation.
    o.uygulama = erp::uygulamaAyari(QDir(common::programFolder()).filePath(QString::fromLatin1(session::TProperties::IniDosyasi)));
    // Without a data module the connection stays null; the ERP layer receives it as it is.
    o.baglanti = m_data ? m_data->dbSirket.get() : nullptr;
    if (Properties)
        o.firmaUnvan = Properties->FirmaUnvan;
    // A target set in erpYazdir wins; otherwise each printout opens the report preview, parented
    // to this window.
    o.yazdir = erpYazdir ? erpYazdir : erp::RaporHedefi([this](const reports::Rapor& r) { reports::ui::RaporGoster(r, this); });
    return o;
}

std::unique_ptr<erp::IKernel> TfrmListeMain::KernelCreate(bool& ARun)
{
    // ARun is passed straight to the ERP layer, which sets it.
    return erp::KernelCreate(ErpOrtami(), ARun);
}

std::unique_ptr<erp::ISirket> TfrmListeMain::SirketCreate(erp::IKernel* AKernel, int ASubeKodu)
{
    // Without Properties or ProgramUser the matching identity fields keep their defaults and are
    // still handed on.
    erp::ErpKimligi kimlik;
    if (Properties)
        kimlik.AktarimSirketi = Properties->AktarimSirketi;
    if (ProgramUser) {
        kimlik.TicarisetUser = ProgramUser->TicarisetUser;
        kimlik.TicarisetPassword = ProgramUser->TicarisetPassword;
    }
    return erp::SirketCreate(AKernel, ASubeKodu, kimlik);
}

void TfrmListeMain::SirketClose(std::unique_ptr<erp::ISirket>& ASirket) { erp::SirketClose(ASirket); }

void TfrmListeMain::KernelClose(std::unique_ptr<erp::IKernel>& AKernel) { erp::KernelClose(AKernel); }

QString TfrmListeMain::GetFaturaNo(erp::IKernel* AKernel, erp::ISirket* ASirket, const QString& sSeri)
{
    return erp::GetFaturaNo(AKernel, ASirket, sSeri);
}

bool TfrmListeMain::KosulKontrol(erp::IKernel* AKernel, erp::ISirket* ASirket, int ASubeKodu)
{
    return erp::KosulKontrol(AKernel, ASirket, ASubeKodu);
}

void TfrmListeMain::SiparisBas(erp::IKernel* AKernel, erp::ISirket* ASirket, const QString& sSiparisNo,
                               const QString& sCariKodu)
{
    erp::SiparisBas(AKernel, ASirket, sSiparisNo, sCariKodu);
}

} // namespace app
