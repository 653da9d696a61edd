// The order balances in the main window: the balance list on the orders page, the office's
// decisions and closing windows on the sales-support page, the representative's list of his
// customers' balances and the catalogue menu's balance windows.

#include "AnaSayfalar.h"

#include "TfrmListeMain.h"
#include "basket/SiparisBakiyeSepet.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TakipListesiPencereleri.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "content/ui/UygulamaHatasi.h"
#include "orders/ui/SiparisBakiyeSayfalari.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include "orders/ui/TfrmSiparisKapatma.h"
#include "products/ui/UrunPencereleri.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

// Builds the context shared by every order-balance page and window as a set of callbacks. Each
// callback reads the window or session when it is called, not when it is built, so a context made
// early still sees the user and settings loaded later. The lambdas capture the window and this by
// reference, so a context must not outlive this object or the window.
orders::ui::SiparisBakiyeBaglami AnaSayfalar::siparisBaglami()
{
    TfrmListeMain& w = m_w;
    orders::ui::SiparisBakiyeBaglami b;
    // The company connection is looked up again on every call rather than stored in the context.
    b.baglanti = []() -> db::Connection& { return session::sirket(); };
    b.kullanici = [&w]() -> const session::TProgramUser& { return *w.ProgramUser; };
    b.oturumAcik = [] { return session::oturum().OturumAcik; };
    // While the settings are not loaded, the installation counts as single-branch.
    b.cokluSube = [&w] { return w.Properties && w.Properties->IsCokluSube; };
    // Each call builds a fresh ERP access. The company and user credentials are filled in only
    // when the settings and the user exist, and are otherwise left at their defaults. The
    // environment is asked of the window at each use.
    b.erp = [&w] {
        orders::ErpErisimi e;
        e.ortam = [&w] { return w.ErpOrtami(); };
        if (w.Properties)
            e.kimlik.AktarimSirketi = w.Properties->AktarimSirketi;
        if (w.ProgramUser) {
            e.kimlik.TicarisetUser = w.ProgramUser->TicarisetUser;
            e.kimlik.TicarisetPassword = w.ProgramUser->TicarisetPassword;
        }
        return e;
    };
    b.uygulamaHatasi = [&w](const std::exception& e) { content::ui::UygulamaHatasi(&w, e); };
    // A set sevkPenceresiAc hook replaces the built-in window. Without it, the order-merge window
    // opens for the customer.
    b.sevkPenceresi = [this, &w](const QString& cariKod) {
        if (sevkPenceresiAc)
            sevkPenceresiAc(cariKod);
        else
            orders::ui::TfrmSiparisBirlestirme::CariIcinAc(&w, cariKod, true);
    };
    b.takipListesineEkle = [&w](const QString& stokKodu, const QString& stokAdi) {
        // Reads the user's customer code directly, so it needs a logged-in user.
        basketview::ui::TfrmTakipListesiEkle::ac(session::sirket(), w.ProgramUser->CariKodu, stokKodu, stokAdi, &w);
    };
    b.muadilleriGoster = [this](const QString& stokKodu, const QString& muadilKod) {
        // Forwards to the product windows owned by this object.
        m_urun->muadilleriGoster(stokKodu, muadilKod);
    };
    b.sepeteEkle = [&w](const QString& fisNo, const QString& stokKodu, double kalan, bool listeDolu) {
        return basket::siparisBakiyesiniSepeteEkle(session::sirket(), basket::ui::sepetKullanicisi(*w.ProgramUser),
                                                   basket::SiparisBakiyeSatiri{fisNo, stokKodu, kalan}, listeDolu);
    };
    // True only when the search page exists and its column-visibility map marks the stock-balance
    // column as visible; a column missing from the map counts as hidden.
    b.bakiyeKolonuGorunsun = [this] {
        return arama && arama->kolonGorunurlugu().value(QStringLiteral("grdv_sb_StokBakiye"), false);
    };
    return b;
}

// Adds the balance tabs to whichever host pages exist. The orders page is created here if it is
// missing, but the sales-support and representative tabs get a page only if their tab widgets were
// built before this runs. Each call creates new page objects and adds their tabs again.
void AnaSayfalar::siparisBakiyeSayfalariniKur()
{
    TfrmListeMain& w = m_w;
    // The same context is given to all three pages.
    const orders::ui::SiparisBakiyeBaglami b = siparisBaglami();

    // The orders page: its other tabs are the own-order lists.
    if (!tabSiparis) {
        tabSiparis = new QWidget;
        tabSiparis->setObjectName(QStringLiteral("tabSiparis"));
        auto* v = new QVBoxLayout(tabSiparis);
        v->setContentsMargins(0, 0, 0, 0);
        pgcSiparis = new QTabWidget(tabSiparis);
        pgcSiparis->setObjectName(QStringLiteral("pgcSiparis"));
        v->addWidget(pgcSiparis);
    }
    siparisBakiye = new orders::ui::SiparisBakiyeSayfasi(b);
    pgcSiparis->addTab(siparisBakiye, QStringLiteral("Sipariş Bakiyeleri"));
    // The orders page enters the main tab bar only once and is moved just after the basket page.
    // If the basket page is not in the tab bar, indexOf gives -1, so the target becomes 0 and the
    // orders page goes first.
    if (w.pcAna->indexOf(tabSiparis) < 0) {
        const int i = w.sayfaEkle(tabSiparis, QStringLiteral("Sipariş"));
        w.pcAna->tabBar()->moveTab(i, w.pcAna->indexOf(sepet) + 1);
    }

    // The office's decisions, and its closing windows on "İşlemler".
    if (pgcSatisDestek) {
        bakiyeIslem = new orders::ui::SiparisBakiyeIslemSayfasi(b);
        pgcSatisDestek->addTab(bakiyeIslem, QStringLiteral("Sipariş Bakiye İşlemleri"));
    }

    // The representative's customers.
    if (pgcPlasiyer) {
        musteriSiparisBakiye = new orders::ui::MusteriSiparisBakiyeSayfasi(b);
        pgcPlasiyer->addTab(musteriSiparisBakiye, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    }

    // Start-up step 23: the balances come forward when there are any.
    w.kancaEkle(QStringLiteral("SiparisBakiye"), [this](TfrmListeMain&) {
        if (!siparisBakiye)
            return;
        // The fetch runs before listeDolu is read, so the check sees this start's result.
        siparisBakiye->btnSiparisGetirClick();
        if (siparisBakiye->listeDolu()) {
            m_bakiyeOnde = true;
            pgcSiparis->setCurrentWidget(siparisBakiye);
            sayfaGoster(tabSiparis);
            btnSiparis->setChecked(true);
        }
    });
}

void AnaSayfalar::stokSiparisBakiyesi(const QString& stokKodu)
{
    // Each window gets a newly built context.
    orders::ui::TfrmMusteriSiparis::ac(siparisBaglami(), stokKodu, &m_w);
}

void AnaSayfalar::cariSiparisBakiyesi()
{
    // Without a loaded user no window opens.
    if (m_w.ProgramUser)
        orders::ui::TfrmMusteriSiparisCari::ac(siparisBaglami(), m_w.ProgramUser->CariKodu, &m_w);
}

void AnaSayfalar::siparisKapatma()
{
    // exec blocks until the closing window is closed; the window lives on the stack only for that
    // time.
    orders::ui::TfrmSiparisKapatma frm(siparisBaglami(), &m_w);
    frm.exec();
}

void AnaSayfalar::markaSiparisKapatma()
{
    orders::ui::TfrmMarkaSiparisKapatma frm(siparisBaglami(), &m_w);
    frm.exec();
}

} // namespace app
