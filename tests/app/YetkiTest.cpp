// Customer rights, user roles and the customer profile as the user meets them: which columns,
// tabs, buttons and menu commands the real windows show after a session opens, and that every
// name the main window switches finds its item.
#include "AnaPencereOrtami.h"

#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "products/ui/TfrmMuadilSiparis.h"
#include "ui/AnaSayfalar.h"
#include "ui/OgeHedefleri.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

struct Oturum : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;

    Oturum()
    {
        s = &app::AnaSayfalar::kur(*w);
        // One warehouse; every user has the picture, equivalents and balance columns switched on.
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET STOKBAKIYECOLON = 1"));
        for (const char* t : {"tb_carisabit", "tb_plasiyer"})
            fx.exec(QStringLiteral("UPDATE %1 SET kl_resim = 1, kl_muadil = 1, kl_bakiye = 1, kl_stok_kodu = 1, "
                                   "kl_stok_adi = 1")
                        .arg(QString::fromLatin1(t)));
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1"));
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        for (const char* kod : {"FR100", "FR101"}) {
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, "
                                   "MUADILID, BR1_PAYDA) VALUES ('%1', 'Fren Balatası %1', 'BOSCH', 450, 20, 5, 1)")
                        .arg(QString::fromLatin1(kod)));
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)")
                        .arg(QString::fromLatin1(kod)));
            fx.exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('%1', '%1.jpg')").arg(QString::fromLatin1(kod)));
        }
        // The customer's basket holds a line, so the basket grid has rows to show.
        fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID) "
                               "VALUES ('C001', 'FR100', 1, 1, 'C001')"));
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    }

    void yetkiler(int resim, int muadil, int miktarGizle, int yaslandirma, int evrak, int enCokSatan)
    {
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET RESIM_GOSTER = %1, MUADIL_GOSTER = %2, MIKTAR_GOSTERME = %3, "
                               "YASLANDIRMA_GORME = %4, BEKLEMEVRAK_GORME = %5, ENCOKSATAN_GORME = %6, "
                               "REPXPERT_GORME = %6, POS_KULLANIM = %6 WHERE CARI_KOD = 'C001'")
                    .arg(resim)
                    .arg(muadil)
                    .arg(miktarGizle)
                    .arg(yaslandirma)
                    .arg(evrak)
                    .arg(enCokSatan));
    }

    void ara(const QString& metin)
    {
        auto* hizli = s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
        ASSERT_NE(hizli, nullptr);
        hizli->setText(metin);
        s->arama->actBulExecute();
        ASSERT_GT(s->arama->model()->rowCount(), 0) << host->texts().join(QLatin1Char('|')).toStdString();
        s->arama->grdArama()->setCurrentIndex(s->arama->model()->index(0, 1));
    }
};

// What the user gets of a named item under `kok`: a grid column (shown or not), a tab page (its
// tab shown), a menu action or a widget (visible, enabled). Several items of one name must agree.
// A name that nothing carries fails the test.
struct Oge {
    bool gorunur = false;
    bool etkin = false;
};

std::optional<Oge> oge(const QWidget* kok, const QString& ad)
{
    QList<Oge> bulunan;
    for (const auto* g : kok->findChildren<catalogue::ui::KatalogIzgara*>()) {
        const int k = g->kolonBul(ad);
        if (k >= 0)
            bulunan << Oge{!g->isColumnHidden(k), g->isEnabled()};
    }
    for (const QAction* a : kok->findChildren<QAction*>(ad))
        bulunan << Oge{a->isVisible(), a->isEnabled()};
    for (const QWidget* x : kok->findChildren<QWidget*>(ad)) {
        const auto* sekmeler = x->parentWidget() ? qobject_cast<QTabWidget*>(x->parentWidget()->parentWidget()) : nullptr;
        const int i = sekmeler ? sekmeler->indexOf(x) : -1;
        bulunan << Oge{i >= 0 ? sekmeler->isTabVisible(i) : !x->isHidden(), x->isEnabled()};
    }
    if (bulunan.isEmpty()) {
        ADD_FAILURE() << "nothing in the window is named " << ad.toStdString();
        return std::nullopt;
    }
    for (const Oge& b : bulunan)
        if (b.gorunur != bulunan[0].gorunur || b.etkin != bulunan[0].etkin)
            ADD_FAILURE() << "the items named " << ad.toStdString() << " disagree";
    return bulunan[0];
}

void gorunurOlmali(const QWidget* kok, const QString& ad, bool beklenen)
{
    const auto o = oge(kok, ad);
    if (o)
        EXPECT_EQ(o->gorunur, beklenen) << ad.toStdString();
}

// A command is offered when it is both visible and enabled; one whose window does not exist
// is neither.
void komutOlmali(const QWidget* kok, const QString& ad, bool beklenen)
{
    const auto o = oge(kok, ad);
    if (!o)
        return;
    EXPECT_EQ(o->gorunur, beklenen) << ad.toStdString();
    EXPECT_EQ(o->etkin, beklenen) << ad.toStdString();
}

// Every customer right × every item it switches, both ways, in the result grid, the basket,
// the product lists and the finance and stock pages.
TEST(YetkiVeRoller, CustomerRightsReachEveryWindowThatShowsTheirItems)
{
    struct Durum {
        const char* ad;
        int resim, muadil, miktarGizle, yaslandirma, evrak, enCokSatan;
    };
    for (const Durum& d : {Durum{"everything withheld", 0, 0, 1, 0, 0, 0}, Durum{"everything granted", 1, 1, 0, 1, 1, 1}}) {
        SCOPED_TRACE(d.ad);
        Oturum o;
        o.yetkiler(d.resim, d.muadil, d.miktarGizle, d.yaslandirma, d.evrak, d.enCokSatan);
        o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
        if (::testing::Test::HasFatalFailure())
            return;
        const QWidget* w = o.w.get();
        const struct {
            const char* ad;
            bool beklenen;
        } kolonlar[] = {
            {"grdAramaViewResim", d.resim == 1},
            {"grdSepetViewResim", d.resim == 1},
            {"grdBugunViewResim", d.resim == 1},
            {"grdEnCokSatanViewResim", d.resim == 1},
            {"cxGridDBTableView8Resim", d.resim == 1},
            {"grdAramaViewmuadil", d.muadil == 1},
            {"grdSepetViewMuadil", d.muadil == 1},
            {"grdBugunViewMuadil", d.muadil == 1},
            {"grdAramaViewBakiye", d.miktarGizle == 0},
            {"Grdv_Spt_Bakiye", d.miktarGizle == 0},
            {"btnYaslandirma", d.yaslandirma == 1},
            {"tabEvrakListesi", d.evrak == 1},
            {"tabEnCokSatan", d.enCokSatan == 1},
            {"tabMarkaSatis", d.enCokSatan == 1},
            {"btnSanalPos", d.enCokSatan == 1},
            {"tabPos", d.enCokSatan == 1},
        };
        for (const auto& k : kolonlar)
            gorunurOlmali(w, QString::fromLatin1(k.ad), k.beklenen);
        komutOlmali(w, QStringLiteral("mmMuadilleriGoster"), d.muadil == 1);
        komutOlmali(w, QStringLiteral("ackResim"), d.resim == 1);

        // Saving the column settings reads the flags again; the rights still hold.
        o.s->arama->GetGridValues();
        gorunurOlmali(w, QStringLiteral("grdAramaViewResim"), d.resim == 1);
        gorunurOlmali(w, QStringLiteral("grdAramaViewBakiye"), d.miktarGizle == 0);
        gorunurOlmali(w, QStringLiteral("grdAramaViewmuadil"), d.muadil == 1);
    }
}

// A right gives a column back; it does not show one the user switched off himself.
TEST(YetkiVeRoller, AGrantedRightKeepsTheUsersOwnColumnSettings)
{
    Oturum o;
    o.yetkiler(1, 1, 0, 1, 1, 1);
    o.fx.exec(QStringLiteral("UPDATE tb_carisabit SET kl_resim = 0, kl_bakiye = 2 WHERE cari_kod = 'C001'"));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    gorunurOlmali(o.w.get(), QStringLiteral("grdAramaViewResim"), false);
    gorunurOlmali(o.w.get(), QStringLiteral("grdAramaViewBakiye"), false);
    gorunurOlmali(o.w.get(), QStringLiteral("Grdv_Spt_Bakiye"), false);
    // The basket's picture column has no flag of its own: the right alone decides.
    gorunurOlmali(o.w.get(), QStringLiteral("grdSepetViewResim"), true);
}

// The roles: the dealer never sees the representative's numbers; the representative and the
// office get their columns; commands without a window behind them are offered to nobody; the
// customer profile's basket part is applied.
TEST(YetkiVeRoller, RolesAndTheProfileReachTheirColumnsAndCommands)
{
    struct Rol {
        const char* ad;
        int mod;
        QString kod, sifre;
    };
    const QList<Rol> roller{{"dealer", 1, QStringLiteral("C001"), kBayiSifre},
                            {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre},
                            {"office", 0, QStringLiteral("OFIS"), kOfisSifre}};
    // name, then expected for dealer, representative, office
    struct Satir {
        const char* ad;
        bool bayi, plasiyer, ofis;
        bool komut;  // also enabled exactly when visible
    };
    const Satir tablo[] = {
        {"grdSepetViewCepIsk", false, true, true, false},
        {"grdSepetViewOzelFiyat", false, true, false, false},  // ISOZELFIYAT of the representative only
        {"grdEvrakViewCiroTarih", false, true, true, false},
        {"grdEvrakViewCiroIsim", false, false, true, false},
        {"grdBugunViewBugunMiktar", false, true, true, false},
        {"mnItemArama_Excel", false, true, true, false},
        {"mmBugungiren", false, true, true, false},
        {"mmEnCokSatan", false, true, true, false},
        {"mmMarkaSatis", false, true, true, false},
        {"btnPlasiyer", false, true, true, false},
        {"btnSatisDestek", false, false, true, false},
        {"tabSatisDestek", false, false, true, false},
        // Order balances: the decisions for everyone by the profile, the catalogue's balance windows
        // for representatives (the office works as one).
        {"btnSiparisIslem", true, true, true, false},
        {"mmStokSiparisBakiye", false, true, true, true},
        {"mmCariSiparisBakiye", false, true, true, true},
        // The own orders are the dealer's and the representative's; the office has the waiting list.
        {"tabOnaylanmamis", true, true, false, false},
        {"tabOnaylanmis", true, true, false, false},
        // The profile of this build: the basket's export shown, "Tüm Sepeti Sil" hidden.
        {"mnItemSepet_Excel", true, true, true, false},
        {"btnSepetSil", false, false, false, false},
        // The follow list: adding from the result grid, the check at once, the list on the
        // orders page for everyone; the control list on the representative's page.
        {"mmTakipListesi", true, true, true, true},
        {"btnTakipListesiDenetle", true, true, true, true},
        {"btnSiparis", true, true, true, true},
        {"tab_stoktakibi", true, true, true, false},
        {"tabTakipListesiKontrol", false, true, true, false},
        // The account views: the stock movements per customer for everyone, all of a product's
        // movements by the profile for representatives and the office, the customer's card for
        // the representative, the account tab by the customer's right.
        {"mmCariStokHareket", true, true, true, true},
        {"mmStokHareket", false, true, true, true},
        {"btnMusteriBilgileri", false, true, true, true},
        {"ackMusteriBilgileri", false, true, true, true},
        {"tabCariHareket", true, true, true, false},
    };
    for (int r = 0; r < roller.size(); ++r) {
        const Rol& rol = roller[r];
        SCOPED_TRACE(rol.ad);
        Oturum o;
        o.yetkiler(1, 1, 0, 1, 1, 1);
        o.oturumAc(rol.mod, rol.kod, rol.sifre);
        if (::testing::Test::HasFatalFailure())
            return;
        for (const Satir& s : tablo) {
            const bool beklenen = r == 0 ? s.bayi : r == 1 ? s.plasiyer : s.ofis;
            if (s.komut)
                komutOlmali(o.w.get(), QString::fromLatin1(s.ad), beklenen);
            else
                gorunurOlmali(o.w.get(), QString::fromLatin1(s.ad), beklenen);
        }
    }
}

// The running text, the footer strip and the banners are there for every role when the
// server settings switch them on, and the first two go away when they are off.
TEST(YetkiVeRoller, ContentPanelsFollowTheServerSettingsInEveryRole)
{
    struct Rol {
        const char* ad;
        int mod;
        QString kod, sifre;
    };
    const QList<Rol> roller{{"dealer", 1, QStringLiteral("C001"), kBayiSifre},
                            {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre},
                            {"office", 0, QStringLiteral("OFIS"), kOfisSifre}};
    for (const Rol& rol : roller) {
        for (const bool acik : {true, false}) {
            SCOPED_TRACE(std::string(rol.ad) + (acik ? " on" : " off"));
            Oturum o;
            o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET USTBANNER = '%1', ALTBANNER = '%1', YURUYENYAZI = '%1', "
                                     "ISKAMPANYA = %2, ISKATALOG = %2, KATALOG_NAME = 'e-Katalog', IADE_AKTIF = %2")
                          .arg(acik ? QLatin1Char('E') : QLatin1Char('H'))
                          .arg(acik ? 1 : 0));
            o.oturumAc(rol.mod, rol.kod, rol.sifre);
            if (::testing::Test::HasFatalFailure())
                return;
            gorunurOlmali(o.w.get(), QStringLiteral("ledHaber"), acik);
            gorunurOlmali(o.w.get(), QStringLiteral("pnlFooter"), acik);
            gorunurOlmali(o.w.get(), QStringLiteral("imgLeftBanner"), true);
            gorunurOlmali(o.w.get(), QStringLiteral("imgRightBanner"), true);
            EXPECT_EQ(o.w->tmrYuruyenYazi.isActive(), acik);
            // The web pages' buttons and the pages behind them.
            for (const char* ad : {"btnKampanya", "btnTaccat", "btnIade"})
                komutOlmali(o.w.get(), QString::fromLatin1(ad), acik);
            gorunurOlmali(o.w.get(), QStringLiteral("tabKampanya"), acik);
            for (const char* ad : {"btnKatalog", "btnAbout"})
                komutOlmali(o.w.get(), QString::fromLatin1(ad), true);
            if (acik)
                EXPECT_EQ(o.w->findChild<QAction*>(QStringLiteral("btnTaccat"))->text(), QStringLiteral("e-Katalog"));
            // No alternative payment system in the fixture: its tab stays away.
            gorunurOlmali(o.w.get(), QStringLiteral("tabPos2"), false);
        }
    }
}

// The equivalents window follows the rights and the result grid: pictures and quantities
// withheld there are withheld here, and its stock-movement commands follow the profile.
TEST(YetkiVeRoller, EquivalentsWindowFollowsTheRightsAndOffersNoEmptyCommands)
{
    struct Durum {
        const char* ad;
        int mod;
        QString kod, sifre;
        int resim, miktarGizle;
    };
    const QList<Durum> durumlar{
        {"dealer without pictures and quantities", 1, QStringLiteral("C001"), kBayiSifre, 0, 1},
        {"dealer with everything", 1, QStringLiteral("C001"), kBayiSifre, 1, 0},
        // The profile offers "Stok Hareket" to representatives.
        {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre, 1, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Oturum o;
        o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET MUADIL_AYRIEKRAN = 1"));
        o.yetkiler(d.resim, 1, d.miktarGizle, 1, 1, 1);
        o.oturumAc(d.mod, d.kod, d.sifre);
        if (::testing::Test::HasFatalFailure())
            return;
        o.ara(QStringLiteral("FR100"));
        if (::testing::Test::HasFatalFailure())
            return;
        bool acildi = false;
        modalGelince<products::ui::TfrmMuadilSiparis>([&](products::ui::TfrmMuadilSiparis* m) {
            acildi = true;
            EXPECT_GT(m->model()->rowCount(), 0);
            gorunurOlmali(m, QStringLiteral("grdMuadilViewResim"), d.resim == 1);
            gorunurOlmali(m, QStringLiteral("grdMuadilViewColumnBakiye"), d.miktarGizle == 0);
            komutOlmali(m, QStringLiteral("mmStokHareket"), d.mod == 0);
            komutOlmali(m, QStringLiteral("mmCariStokHareket"), true);
            m->reject();
        });
        QAction* muadil = o.s->arama->eylem(QStringLiteral("mmMuadilleriGoster"));
        ASSERT_NE(muadil, nullptr);
        muadil->trigger();
        EXPECT_TRUE(acildi);
    }
}

// The quantity dialog's picture button follows the picture right as well.
TEST(YetkiVeRoller, QuantityDialogOffersThePictureOnlyWithTheRight)
{
    for (int resim : {0, 1}) {
        SCOPED_TRACE(resim);
        Oturum o;
        o.yetkiler(resim, 1, 0, 1, 1, 1);
        o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
        if (::testing::Test::HasFatalFailure())
            return;
        o.ara(QStringLiteral("FR100"));
        if (::testing::Test::HasFatalFailure())
            return;
        bool acildi = false;
        modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
            acildi = true;
            komutOlmali(d, QStringLiteral("pnlResim"), resim == 1);
            d->reject();
        });
        o.s->arama->grdAramaViewEnter();
        EXPECT_TRUE(acildi);
    }
}

// Every name the settings, rights, roles and profile switch finds its item: the pages carry
// the names of ogeHedefleri(), the waiting parts carry none yet, and a name that does not match
// the window is reported.
TEST(YetkiVeRoller, EverySwitchedNameFindsItsItemAndAMissingOneIsReported)
{
    Oturum o;
    QStringList bildirilen;
    o.w->hedefBulunamadi = [&](const QString& ad) { bildirilen << ad; };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(bildirilen, QStringList());
    EXPECT_EQ(o.w->uyumsuzOgeler(), QStringList());

    // The rights' names are all in the table, and the window's own ones are all there.
    for (const app::YetkiOgesi& y : app::yetkiOgeleri())
        for (const QString& ad : y.adlar) {
            ASSERT_TRUE(app::ogeYeri(ad).has_value()) << ad.toStdString();
            if (*app::ogeYeri(ad) == app::OgeYeri::Pencere)
                EXPECT_GT(o.w->ogeSayisi(ad), 0) << ad.toStdString();
        }

    // A switch aimed at a name nothing knows is reported at once.
    o.w->ogeGorunur(QStringLiteral("colResim"), false);
    EXPECT_EQ(bildirilen, QStringList{QStringLiteral("colResim")});

    // Page items that lose their names no longer match.
    o.s->sepet->btnSepetSil->setObjectName(QStringLiteral("btnSepetiSil"));
    auto* pos = o.w->findChild<QWidget*>(QStringLiteral("tabPos"));
    ASSERT_NE(pos, nullptr);
    pos->setObjectName(QStringLiteral("tabPosX"));
    EXPECT_EQ(o.w->uyumsuzOgeler(), (QStringList{QStringLiteral("btnSepetSil"), QStringLiteral("tabPos")}));
}

} // namespace
