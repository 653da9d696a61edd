/*
 * Wraps kernel and company creation, number drawing, the branch condition check and order
 * printing. Depending on what its caller needs, each step turns an ERP failure into a dialog
 * message, a single ErpHatasi with a fixed lead, or lets it propagate.
 */
#include "erp/ErpIslemleri.h"

#include "common/DialogHost.h"

namespace erp {

namespace {

void oturumAcik(IKernel* k, ISirket* s)
{
    if (!k)
        throw ErpHatasi(QStringLiteral("ERP çekirdeği açık değil"));
    if (!s)
        throw ErpHatasi(QStringLiteral("Şirket açık değil"));
}

QString hataMetni(const std::exception& e)
{
    // An ErpHatasi gives back its stored QString; any other exception's text is read as UTF-8.
    if (const auto* h = dynamic_cast<const ErpHatasi*>(&e))
        return h->mesaj();
    return QString::fromUtf8(e.what());
}

} // namespace

std::unique_ptr<IKernel> KernelCreate(const ErpOrtami& ortam, bool& ARun)
{
    try {
        return ErpFabrikasi::olustur(ortam);
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("NetopenX ayarları bulunamıyor...") + hataMetni(e), common::Dikkat);
        // ARun is only ever set here; on success the caller's flag is left as it was.
        ARun = true;
        return nullptr;
    }
}

std::unique_ptr<ISirket> SirketCreate(IKernel* AKernel, int ASubeKodu, const ErpKimligi& kimlik)
{
    try {
        if (!AKernel)
            throw ErpHatasi(QStringLiteral("ERP çekirdeği açık değil"));
        // Only the company name, user, password and branch come from the caller; the type, base
        // set name and first password are fixed.
        return AKernel->OpenCompany(0, kimlik.AktarimSirketi, QStringLiteral("TEMELSET"), QString(),
                                    kimlik.TicarisetUser, kimlik.TicarisetPassword, ASubeKodu);
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("Netsis Hata : ") + hataMetni(e), common::Dikkat);
        return nullptr;
    }
}

void SirketClose(std::unique_ptr<ISirket>& ASirket)
{
    if (ASirket)
        ASirket->Close();
    // Reset after Close, so a second call finds null and does nothing.
    ASirket.reset();
}

void KernelClose(std::unique_ptr<IKernel>& AKernel)
{
    if (AKernel)
        AKernel->Release();
    AKernel.reset();
}

QString GetFaturaNo(IKernel* AKernel, ISirket* ASirket, const QString& sSeri)
{
    try {
        oturumAcik(AKernel, ASirket);
        // A customer-order document is made only to draw a number and is dropped on return, so the
        // number always comes from that kind's counter.
        auto belge = AKernel->NewDocument(*ASirket, btMusteriSiparisi);
        return belge->NewNumber(sSeri);
    } catch (const std::exception& e) {
        throw ErpHatasi(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(hataMetni(e)));
    }
}

bool KosulKontrol(IKernel* AKernel, ISirket* ASirket, int ASubeKodu)
{
    oturumAcik(AKernel, ASirket);
    auto sorgu = AKernel->NewQuery(*ASirket);
    // The branch is bound, not appended to the text.
    sorgu->Open(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =:SUBE_KODU"),
                {{QStringLiteral("SUBE_KODU"), ASubeKodu}});
    // No row, or any value other than an exact "E", means no conditions; errors from the query are
    // not caught here.
    return !sorgu->Eof() && sorgu->FieldByName(QStringLiteral("C_YEDEK16")).AsText() == QLatin1String("E");
}

void SiparisBas(IKernel* AKernel, ISirket* ASirket, const QString& sSiparisNo, const QString& sCariKodu)
{
    try {
        oturumAcik(AKernel, ASirket);
        AKernel->NewPrinter(*ASirket)->Print(btMusteriSiparisi, sSiparisNo, sCariKodu);
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("Hata: ") + hataMetni(e), common::Dikkat);
    }
}

} // namespace erp
