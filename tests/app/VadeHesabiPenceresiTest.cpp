// The average due-date calculator as the main window's toolbar opens it, driven with the keyboard.
#include "AnaPencereOrtami.h"
#include "TestSupport.h"

#include "accounts/ui/TFrmVade.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;
using accounts::ui::TFrmVade;

namespace {

struct VadeOrtami : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;

    VadeOrtami() { s = &app::AnaSayfalar::kur(*w); }

    // The toolbar's own button for the calculator; fails loudly when it is not there.
    QToolButton* vadeDugmesi()
    {
        auto* a = w->findChild<QAction*>(QStringLiteral("btnVade"));
        if (!a)
            return nullptr;
        return qobject_cast<QToolButton*>(w->tbAna->widgetForAction(a));
    }
};

QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList satir(QTableWidget* g, int r)
{
    QStringList l;
    for (int c = 0; c < g->columnCount(); ++c)
        l << (g->item(r, c) ? g->item(r, c)->text() : QStringLiteral("<boş>"));
    return l;
}

// Types an amount into "Tutar" and leaves the box with the given key.
void tutarGir(TFrmVade* f, const QString& tutar, Qt::Key tus)
{
    f->numTutar->setFocus();
    ASSERT_TRUE(bekle([&] { return f->numTutar->hasFocus(); }));
    f->numTutar->selectAll();
    QTest::keyClicks(f->numTutar, tutar);
    QTest::keyClick(f->numTutar, tus);
}

TEST(VadeHesabiPenceresi, EveryRoleHasTheIconOnlyToolbarButton)
{
    struct Durum {
        const char* ad;
        int mod;
        QString kod, sifre;
    };
    const QList<Durum> durumlar{{"dealer", 1, QStringLiteral("C001"), kBayiSifre},
                                {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre},
                                {"office", 0, QStringLiteral("OFIS"), kOfisSifre}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VadeOrtami o;
        o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        o.oturumAc(d.mod, d.kod, d.sifre);
        QToolButton* b = o.vadeDugmesi();
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->toolTip(), QStringLiteral("Ortalama Vade Hesabı"));

        bool acildi = false;
        modalGelince<TFrmVade>([&](TFrmVade* f) {
            acildi = true;
            f->btnKapat->click();
        });
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(acildi);
    }
}

TEST(VadeHesabiPenceresi, AmountsBaseDateRowDeletionAndClear)
{
    VadeOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    QToolButton* b = o.vadeDugmesi();
    ASSERT_TRUE(b);
    o.host->clear();
    const QDate bugun = QDate::currentDate();

    QPointer<TFrmVade> pencere;
    bool bitti = false;
    modalGelince<TFrmVade>([&](TFrmVade* f) {
        pencere = f;
        // Closing first, so a failed check below never leaves the modal loop running.
        struct Kapat {
            TFrmVade* f;
            ~Kapat() { f->btnKapat->click(); }
        } kapat{f};
        ASSERT_TRUE(bekle([&] { return QApplication::activeWindow() == f; }));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Vade Tarihi Hesaplama"));
        QStringList basliklar;
        for (int c = 0; c < f->grdVade->columnCount(); ++c)
            basliklar << f->grdVade->horizontalHeaderItem(c)->text();
        EXPECT_EQ(basliklar, (QStringList{QStringLiteral("Vade Tarihi"), QStringLiteral("Tutar"), QStringLiteral("Toplam"),
                                          QStringLiteral("Gün"), QStringLiteral("Adat Tarihi")}));
        EXPECT_EQ(f->dtBAZ->date(), bugun);
        EXPECT_EQ(f->dtVade->date(), bugun);
        EXPECT_EQ(f->numTutar->value(), 0.0);
        EXPECT_FALSE(f->dtBAZ->isReadOnly());

        // 1 000 in 30 days, left with Tab; 3 000 in 60 days, left with Enter.
        f->dtVade->setDate(bugun.addDays(30));
        tutarGir(f, QStringLiteral("1000"), Qt::Key_Tab);
        ASSERT_EQ(f->grdVade->rowCount(), 1);
        EXPECT_EQ(satir(f->grdVade, 0),
                  (QStringList{gun(30), QStringLiteral("1.000,00"), QStringLiteral("1.000,00"), QStringLiteral("30"), gun(30)}));
        EXPECT_TRUE(f->dtBAZ->isReadOnly());
        EXPECT_EQ(f->dtVade->date(), bugun);
        EXPECT_EQ(f->numTutar->value(), 0.0);
        EXPECT_TRUE(f->dtVade->hasFocus());

        f->dtVade->setDate(bugun.addDays(60));
        tutarGir(f, QStringLiteral("3000"), Qt::Key_Return);
        ASSERT_EQ(f->grdVade->rowCount(), 2);
        // 210 000 over 4 000 = 52.5, to the even 52.
        EXPECT_EQ(satir(f->grdVade, 1),
                  (QStringList{gun(60), QStringLiteral("3.000,00"), QStringLiteral("4.000,00"), QStringLiteral("52"), gun(52)}));
        EXPECT_EQ(f->numToplam->text(), QStringLiteral("4.000,00"));
        EXPECT_EQ(f->numOrtGun->text(), QStringLiteral("52"));
        EXPECT_EQ(f->dtOrtVade->date(), bugun.addDays(52));
        EXPECT_TRUE(f->dtVade->hasFocus());

        // An amount of 0 adds nothing.
        tutarGir(f, QStringLiteral("0"), Qt::Key_Tab);
        EXPECT_EQ(f->grdVade->rowCount(), 2);
        EXPECT_EQ(f->numToplam->text(), QStringLiteral("4.000,00"));

        // Leaving the locked base box without the button changes nothing.
        f->dtBAZ->setFocus();
        QTest::keyClick(f->dtBAZ, Qt::Key_Return);
        EXPECT_EQ(f->grdVade->item(0, 3)->text(), QStringLiteral("30"));

        // A base one day later: 29 and 59 days, 206 000 over 4 000 = 51.5 → 52 from tomorrow.
        f->btnBazDegistir->click();
        ASSERT_TRUE(bekle([&] { return f->dtBAZ->hasFocus(); }));
        EXPECT_FALSE(f->dtBAZ->isReadOnly());
        f->dtBAZ->setDate(bugun.addDays(1));
        // Enter leaves a date box as Tab leaves its last part.
        QTest::keyClick(f->dtBAZ, Qt::Key_Return);
        EXPECT_TRUE(f->dtVade->hasFocus());
        EXPECT_TRUE(f->dtBAZ->isReadOnly());
        EXPECT_EQ(satir(f->grdVade, 0),
                  (QStringList{gun(30), QStringLiteral("1.000,00"), QStringLiteral("1.000,00"), QStringLiteral("29"), gun(30)}));
        EXPECT_EQ(satir(f->grdVade, 1),
                  (QStringList{gun(60), QStringLiteral("3.000,00"), QStringLiteral("4.000,00"), QStringLiteral("52"), gun(53)}));
        EXPECT_EQ(f->dtOrtVade->date(), bugun.addDays(53));

        // "Satır Sil" from the grid's pop-up: the first row goes, the second is recomputed alone.
        ASSERT_TRUE(f->grdVade->actions().contains(f->mnSatirSil));
        EXPECT_EQ(f->mnSatirSil->text(), QStringLiteral("Satır Sil"));
        EXPECT_TRUE(f->mnSatirSil->isVisible() && f->mnSatirSil->isEnabled());
        f->grdVade->setCurrentCell(0, 0);
        f->mnSatirSil->trigger();
        ASSERT_EQ(f->grdVade->rowCount(), 1);
        EXPECT_EQ(satir(f->grdVade, 0),
                  (QStringList{gun(60), QStringLiteral("3.000,00"), QStringLiteral("3.000,00"), QStringLiteral("59"), gun(60)}));
        EXPECT_EQ(f->numOrtGun->text(), QStringLiteral("59"));
        // Deleting the only row: the results stay as they were.
        f->grdVade->setCurrentCell(0, 0);
        f->mnSatirSil->trigger();
        EXPECT_EQ(f->grdVade->rowCount(), 0);
        EXPECT_EQ(f->numToplam->text(), QStringLiteral("3.000,00"));
        EXPECT_EQ(f->numOrtGun->text(), QStringLiteral("59"));
        EXPECT_EQ(f->dtOrtVade->date(), bugun.addDays(60));

        // After a new row, "Temizle" empties the table and the results and frees the base date.
        f->dtVade->setDate(bugun.addDays(10));
        tutarGir(f, QStringLiteral("250,50"), Qt::Key_Tab);
        ASSERT_EQ(f->grdVade->rowCount(), 1);
        EXPECT_EQ(satir(f->grdVade, 0),
                  (QStringList{gun(10), QStringLiteral("250,50"), QStringLiteral("250,50"), QStringLiteral("9"), gun(10)}));
        f->btnTemizle->click();
        EXPECT_EQ(f->grdVade->rowCount(), 0);
        EXPECT_EQ(f->numToplam->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f->numOrtGun->text(), QStringLiteral("0"));
        EXPECT_EQ(f->dtOrtVade->date(), bugun);
        EXPECT_EQ(f->dtVade->date(), bugun);
        EXPECT_EQ(f->numTutar->value(), 0.0);
        EXPECT_FALSE(f->dtBAZ->isReadOnly());
        EXPECT_TRUE(bekle([&] { return f->dtBAZ->hasFocus(); }));
        // The entry numbers go on after "Temizle".
        f->dtVade->setDate(bugun.addDays(20));
        tutarGir(f, QStringLiteral("100"), Qt::Key_Tab);
        ASSERT_EQ(f->hesap().satirlar().size(), 1);
        EXPECT_EQ(f->hesap().satirlar()[0].INC_KEYNO, 4);
        // The base is still tomorrow: 19 days.
        EXPECT_EQ(f->grdVade->item(0, 3)->text(), QStringLiteral("19"));
        bitti = true;
    });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(bitti);
    // Kapat closed and freed it; the calculator shows no message of its own.
    EXPECT_TRUE(bekle([&] { return pencere.isNull(); }));
    EXPECT_EQ(o.host->texts(), QStringList{});
}

} // namespace
