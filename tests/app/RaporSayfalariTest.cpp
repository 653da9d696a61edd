// The analysis tabs and the collection list where each role reaches them in the main window.
#include "AnaPencereOrtami.h"

#include "accounts/ui/RaporSekmesi.h"
#include "accounts/ui/TahsilatListesiSayfasi.h"
#include "accounts/ui/TfrmTahsilat.h"
#include "catalogue/SonucModeli.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

// Returns the object names of the tabs whose visible flag is set, in tab order. isTabVisible reads
// that flag even when the tab widget itself is not on screen.
QStringList gorunenSekmeler(const QTabWidget* t)
{
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i))
            l << t->widget(i)->objectName();
    return l;
}

TEST(RaporSayfalari, EachRoleReachesItsAnalysesByThePagesButtons)
{
    // mod and kod/sifre go to oturumAc. plasiyer tells whether the representative page is
    // expected, and ofis whether the sales-support button should be visible.
    struct Durum {
        const char* ad;
        int mod;
        QString kod, sifre;
        bool plasiyer, ofis;
    };
    const QList<Durum> durumlar{
        {"dealer", 1, QStringLiteral("C001"), kBayiSifre, false, false},
        {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre, true, false},
        {"office", 0, QStringLiteral("OFIS"), kOfisSifre, true, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        AnaPencereOrtami o;
        // The page set attached to this window. Its buttons and tab widgets are reached through s
        // for the rest of the test.
        app::AnaSayfalar& s = app::AnaSayfalar::kur(*o.w);
        // Turning on the virtual POS and points settings, and the customer's report and POS
        // rights, is what makes the points tab and the Sanal Pos button appear.
        o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1, PUAN_AKTIF = 1"));
        o.fx.exec(QStringLiteral("UPDATE tb_cariyetki SET REPXPERT_GORME = 1, POS_KULLANIM = 1"));
        o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        // A failed ASSERT inside oturumAc only returns from that helper, so the test checks
        // HasFatalFailure itself and stops.
        o.oturumAc(d.mod, d.kod, d.sifre);
        if (::testing::Test::HasFatalFailure())
            return;

        // Finance: the tax forms load when shown; the points tab comes with the points setting.
        const QStringList finans = gorunenSekmeler(s.pgcFinans);
        for (const char* t : {"tabBABS", "tabBankaHesaplari", "tabPuan"})
            EXPECT_TRUE(finans.contains(QString::fromLatin1(t))) << t;
        // The finance page is opened first; making the BA/BS tab current is what triggers its
        // loading.
        s.btnFinans->trigger();
        auto* babs = s.pgcFinans->findChild<accounts::ui::RaporSekmesi*>(QStringLiteral("tabBABS"));
        ASSERT_NE(babs, nullptr);
        s.pgcFinans->setCurrentWidget(babs);
        EXPECT_TRUE(babs->yuklendi());

        // Stock: the customer's brand analysis.
        ASSERT_TRUE(s.stok);
        // The brand sales tab is on the stock page for every role in the list.
        EXPECT_TRUE(gorunenSekmeler(s.stok->pgcStok).contains(QStringLiteral("tabMarkaSatis")));

        // The representative's page opens on the order analysis; the collection list is there.
        if (d.plasiyer) {
            // Opening the representative page makes it current in the main tab widget, with the
            // order analysis as its first tab.
            s.btnPlasiyer->trigger();
            EXPECT_EQ(o.w->pcAna->currentWidget(), s.tabPlasiyer.data());
            EXPECT_EQ(s.pgcPlasiyer->widget(0)->objectName(), QStringLiteral("tabBugunSiparis"));
            const QStringList pls = gorunenSekmeler(s.pgcPlasiyer);
            for (const char* t : {"tabPlsSanalPOS", "tabPlasiyerPrim", "tabMarkaPlasiyerAnaliz", "tabTahsilatIadeAnaliz",
                                  "tabBekleyenIrsaliyeler", "tabTahsil"})
                EXPECT_TRUE(pls.contains(QString::fromLatin1(t))) << t;
            auto* liste = s.pgcPlasiyer->findChild<accounts::ui::TahsilatListesiSayfasi*>(QStringLiteral("tabTahsil"));
            ASSERT_NE(liste, nullptr);
            QStringList acilan;
            // pencereAc is replaced so that the button records the customer and the date instead
            // of opening the collection window.
            liste->pencereAc = [&](const QString& k, const QString&, const QDate& g) {
                acilan << k + QLatin1Char(' ') + g.toString(Qt::ISODate);
            };
            liste->btnTahsilatKayit->click();
            EXPECT_EQ(acilan, QStringList{QStringLiteral("C001 ") + QDate::currentDate().toString(Qt::ISODate)});
        }
        // The office's sales-support page.
        auto* pgc = s.tabSatisDestek->findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
        // All three roles expect the same visible tabs here. Only the button that leads to the
        // page differs, and it is visible for the office alone.
        ASSERT_NE(pgc, nullptr);
        // The waiting orders first, then the analyses and the balance operations.
        EXPECT_EQ(gorunenSekmeler(pgc), (QStringList{"tabSiparisOnay", "tabSevkHazir", "tabSevkEdilemeyen", "tabPrim",
                                                      "tabKritikStok", "tabMarkaSatisAnaliz", "tabBABSFull",
                                                      "tabSiparisBakiyeIslem"}));
        EXPECT_EQ(s.btnSatisDestek->isVisible(), d.ofis);
        if (d.ofis) {
            // The operations tab, when it is there, reloads the bank accounts on being opened.
            auto* banka = s.pgcFinans->findChild<accounts::ui::RaporSekmesi*>(QStringLiteral("tabBankaHesaplari"));
            ASSERT_NE(banka, nullptr);
            // The bank row is inserted after the finance tabs were built. A row count of 1 later
            // shows that the grid read the table again.
            o.fx.exec(QStringLiteral("INSERT INTO tb_banka (banka_adi, subesi, hesap_no, iban_no, aciklama) "
                                     "VALUES ('Vakıf', 'Merkez', '1', 'TR00', 'TL')"));
            s.btnSatisDestek->trigger();
            // Adding an extra tab and making it current is the change of tab that makes the bank
            // accounts reload.
            pgc->setCurrentIndex(pgc->addTab(new QWidget, QStringLiteral("İşlemler")));
            EXPECT_TRUE(banka->yuklendi());
            EXPECT_EQ(banka->izgara.model->rowCount(), 1);
        }

        // "Sanal Pos" brings the card-payment page with the receipts in front.
        auto* btnSanalPos = o.w->findChild<QAction*>(QStringLiteral("btnSanalPos"));
        ASSERT_NE(btnSanalPos, nullptr);
        ASSERT_TRUE(btnSanalPos->isVisible());
        ASSERT_TRUE(btnSanalPos->isEnabled());
        // The action is checked as visible and enabled first, so that trigger really takes the
        // same path as a click.
        btnSanalPos->trigger();
        QWidget* sayfa = o.w->pcAna->currentWidget();
        ASSERT_NE(sayfa, nullptr);
        EXPECT_EQ(sayfa->objectName(), QStringLiteral("tabSanalPOS"));
        auto* pos = sayfa->findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS"));
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(pos->currentWidget()->objectName(), QStringLiteral("tabPosMakbuz"));
    }
}

// A representative records a visit with a cheque and cash from the collection list's button,
// finds both again when he reopens the window, and the list shows the day's total.
TEST(RaporSayfalari, RepresentativeRecordsAVisitWithTwoCollectionsAndFindsThemInTheList)
{
    AnaPencereOrtami o;
    app::AnaSayfalar& s = app::AnaSayfalar::kur(*o.w);
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    s.btnPlasiyer->trigger();
    auto* liste = s.pgcPlasiyer->findChild<accounts::ui::TahsilatListesiSayfasi*>(QStringLiteral("tabTahsil"));
    ASSERT_NE(liste, nullptr);
    // The collection tab is made current so that its record button is on screen before it is
    // clicked.
    s.pgcPlasiyer->setCurrentWidget(liste);
    ASSERT_TRUE(liste->btnTahsilatKayit->isVisible());

    // The cheque falls due 45 days ahead, so its date can be told apart from the cash row's date.
    const QDate bugun = QDate::currentDate(), cekVade = bugun.addDays(45);
    // Picks the payment type, sets the due date only when that field is enabled, sets the amount
    // and saves. Each save adds one row to the window's grid.
    auto gir = [](accounts::ui::TfrmTahsilat* f, const QString& sekil, const QDate& vade, double miktar) {
        f->cmbYapilanTahsilatSekli->setCurrentText(sekil);
        if (f->dtVade->isEnabled())
            f->dtVade->setDate(vade);
        f->numMiktar->setValue(miktar);
        f->btnKaydet->click();
    };
    bool acildi = false;
    // The handler runs when the next TfrmTahsilat opens as a modal dialog, inside the click that
    // opens it.
    modalGelince<accounts::ui::TfrmTahsilat>([&](accounts::ui::TfrmTahsilat* f) {
        acildi = true;
        EXPECT_EQ(f->edtCariKod->text(), QStringLiteral("C001"));
        gir(f, QStringLiteral("Çek"), cekVade, 2000);
        gir(f, QStringLiteral("Nakit"), cekVade, 125.75);
        EXPECT_EQ(f->grdTahsilatView.model->rowCount(), 2);
        f->btnTamam->click();
        // reject is a fallback: if Tamam left the dialog open, the modal loop would never end and
        // the click would not return.
        if (f->isVisible())
            f->reject();
    });
    liste->btnTahsilatKayit->click();
    ASSERT_TRUE(acildi);
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();

    // Reopened: both collections, the cheque with its due date, the cash due today.
    acildi = false;
    modalGelince<accounts::ui::TfrmTahsilat>([&](accounts::ui::TfrmTahsilat* f) {
        acildi = true;
        const auto& g = f->grdTahsilatView;
        QStringList satirlar;
        // Rows are turned into "type date amount" and sorted, so their stored order does not
        // matter. The cash row is due today, even though gir was given the cheque's date for it.
        for (int r = 0; r < g.model->rowCount(); ++r)
            satirlar << g.alan(r, QStringLiteral("TL_TAHSILATSEKLI")).toString() + QLatin1Char(' ') +
                            g.alan(r, QStringLiteral("TL_VADE")).toDate().toString(Qt::ISODate) + QLatin1Char(' ') +
                            QString::number(g.alan(r, QStringLiteral("TL_MIKTAR")).toDouble());
        satirlar.sort();
        EXPECT_EQ(satirlar, (QStringList{QStringLiteral("Nakit %1 125.75").arg(bugun.toString(Qt::ISODate)),
                                         QStringLiteral("Çek %1 2000").arg(cekVade.toString(Qt::ISODate))}));
        f->btnTamam->click();
        if (f->isVisible())
            f->reject();
    });
    liste->btnTahsilatKayit->click();
    ASSERT_TRUE(acildi);

    // Fetches the list again. If C001 occurs more than once, the loop keeps its last row.
    liste->btnTahsilatGetir->click();
    int satir = -1;
    for (int r = 0; r < liste->grdUListesiView.model->rowCount(); ++r)
        if (liste->grdUListesiView.alan(r, QStringLiteral("CARI_KOD")).toString() == QStringLiteral("C001"))
            satir = r;
    ASSERT_GE(satir, 0);
    // The day's collection is the sum of both entries: 2000 + 125.75 = 2125.75.
    EXPECT_DOUBLE_EQ(liste->grdUListesiView.alan(satir, QStringLiteral("TAHSILAT")).toDouble(), 2125.75);
    // Recorded under the login PLS1, listed under the representative code it stands for.
    EXPECT_EQ(liste->grdUListesiView.alan(satir, QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("P01"));
}

} // namespace
