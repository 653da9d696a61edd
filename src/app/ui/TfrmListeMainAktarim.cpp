// The main window's side of the order transfer: it hands the session's connection, ERP, settings
// and user to the transfer and looks after the waiting list's timer around a list run.

#include "ui/TfrmListeMain.h"

#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include "session/DataModule.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace app {

orders::AktarimOrtami TfrmListeMain::SiparisAktarimOrtami()
{
    orders::AktarimOrtami o;
    o.baglanti = m_data ? m_data->dbSirket.get() : nullptr;
    o.erp = ErpOrtami();
    if (Properties) {
        o.kimlik.AktarimSirketi = Properties->AktarimSirketi;
        o.ayarlar = orders::aktarimAyarlari(*Properties);
    }
    if (ProgramUser) {
        o.kimlik.TicarisetUser = ProgramUser->TicarisetUser;
        o.kimlik.TicarisetPassword = ProgramUser->TicarisetPassword;
        o.kullaniciKodu = ProgramUser->KullaniciKodu;
    }
    return o;
}

orders::ListeAktarimSonucu TfrmListeMain::SiparisleriAktar(const QList<int>& secili, const std::function<void()>& yenile)
{
    const orders::AktarimOrtami o = SiparisAktarimOrtami();
    if (!o.baglanti)
        return {};
    const bool zamanlayiciCalisiyordu = tmrSiparisOnay.isActive();
    tmrSiparisOnay.stop();
    // Refreshed and restarted however the run ends.
    struct Sonra {
        TfrmListeMain& w;
        const std::function<void()>& yenile;
        bool calisiyordu;
        ~Sonra()
        {
            // A refresh error is not the run's error (the list's own refresh swallows it too).
            try {
                if (yenile)
                    yenile();
            } catch (...) {
            }
            if (calisiyordu)
                w.tmrSiparisOnay.start();
        }
    } sonra{*this, yenile, zamanlayiciCalisiyordu};
    return orders::listedenAktar(o, secili, [](int, int, int) {
        // Keeps the wait window painted; typing and clicks wait for the end of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

orders::DetaySonucu TfrmListeMain::SiparisiAktar(orders::DetayAktarimGirdisi girdi)
{
    const orders::AktarimOrtami o = SiparisAktarimOrtami();
    if (!o.baglanti)
        return orders::DetaySonucu::Durdu;
    girdi.irsaliyeyeCevir = [this](const QString& cari) {
        if (irsaliyeyeCevir)
            irsaliyeyeCevir(*this, cari);
        else
            orders::ui::TfrmSiparisBirlestirme::CariIcinAc(this, cari, false);
    };
    return orders::detaydanAktar(o, girdi);
}

int TfrmListeMain::SiparisDetayAc(int siparisNo)
{
    return orders::ui::TFrmSiparisDetay::ac(siparisNo, this);
}

void TfrmListeMain::actTicariExecute(orders::ui::TFrmSiparisDetay& f)
{
    orders::DetayAktarimGirdisi g;
    g.siparisNo = f.siparisNo();
    g.belgeNo = f.belgeNo();
    g.seri = f.seriNo();
    g.tarih = f.belgeTarihi();
    g.basim = f.basim();
    g.plasiyer = f.secilenPlasiyer();
    g.cevap = f.cevap();
    g.cariKodu = f.edtCariKodu->text();
    g.numaraGoster = [&f](const QString& no) { f.belgeNoYaz(no); };
    switch (SiparisiAktar(g)) {
    case orders::DetaySonucu::Durdu:
        return;
    case orders::DetaySonucu::NumaraHatali:
        f.edtSiparisNo->setFocus();
        f.edtSiparisNo->selectAll();
        return;
    case orders::DetaySonucu::Aktarildi:
        f.accept();
        return;
    default:
        f.reject();
        return;
    }
}

} // namespace app
