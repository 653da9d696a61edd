/*
 * Tests the product lists (today's arrivals, today's shipments, best sellers, purchased products,
 * stock without movement, changed prices) and the pages that show them. It covers their date-range
 * limits, which lists need a session, the rows worked out from a small movement table, and what
 * double clicks and Enter ask of the main window. The fixture adds four products, a picture for
 * G1, movements dated a given number of days before the database clock, and a price history. The
 * satirlar helper reduces a list to "code=value" strings so that each expectation compares one
 * field.
 */
#include "UrunTestBaglami.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "products/UrunListeleri.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "products/ui/UrunPencereleri.h"
#include "catalogue/ui/TfrmResim.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

class UrunListeleriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // G1 and G2 share equivalence group 7; S1 and H1 have no group.
        v.urunEkle({.kod = QStringLiteral("G1"), .ad = QStringLiteral("Giren bir"), .listeFiat = 11, .stok = 0, .muadil = 7});
        v.urunEkle({.kod = QStringLiteral("G2"), .ad = QStringLiteral("Giren iki"), .listeFiat = 12, .stok = 0, .muadil = 7});
        v.urunEkle({.kod = QStringLiteral("S1"), .ad = QStringLiteral("Satılan"), .listeFiat = 20, .stok = 0});
        v.urunEkle({.kod = QStringLiteral("H1"), .ad = QStringLiteral("Hareketsiz"), .listeFiat = 30, .stok = 5});
        // G1 is the only product with a picture record at the start.
        v.calistir(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('G1', 'g1.jpg')"));
        // G1 has two arrivals today (10 and 5). G2's arrivals are 9 and 20 days old. S1 arrives
        // today (50) and ships to C001 yesterday (7) and to C002 two days ago (2). G1 also ships 3
        // to C001 yesterday. H1's only movement is an arrival 40 days ago.
        hareket(QStringLiteral("G1"), 0, 'G', QStringLiteral("2"), 10);
        hareket(QStringLiteral("G1"), 0, 'G', QStringLiteral("4"), 5);
        hareket(QStringLiteral("G2"), 9, 'G', QStringLiteral("2"), 4);
        hareket(QStringLiteral("G2"), 20, 'G', QStringLiteral("2"), 4);
        hareket(QStringLiteral("S1"), 0, 'G', QStringLiteral("2"), 50);
        hareket(QStringLiteral("S1"), 1, 'C', QStringLiteral("1"), 7, QStringLiteral("C001"));
        hareket(QStringLiteral("S1"), 2, 'C', QStringLiteral("3"), 2, QStringLiteral("C002"));
        hareket(QStringLiteral("G1"), 1, 'C', QStringLiteral("1"), 3, QStringLiteral("C001"));
        hareket(QStringLiteral("H1"), 40, 'G', QStringLiteral("2"), 1);
        // S1's price changed 8 days ago (18 to 19) and 2 days ago (19 to 20). H1's changed 3 days
        // ago (30 to 31) and 1 day ago back to 30.
        v.calistir(QStringLiteral("INSERT INTO TB_FIYATGECMISI (STOK_KODU, TARIH, ESKI_FIAT, YENI_FIAT) VALUES "
                                  "('S1', datetime(GETDATE(), '-8 days'), 18, 19), ('S1', datetime(GETDATE(), '-2 days'), 19, 20), "
                                  "('H1', datetime(GETDATE(), '-3 days'), 30, 31), ('H1', datetime(GETDATE(), '-1 days'), 31, 30)"));
    }

    // Inserts one movement on fiche F1 in warehouse 1, dated gunOnce days before GETDATE(). gc is
    // the direction ('G' in, 'C' out) and tip the movement type; the customer code is empty when
    // not given.
    void hareket(const QString& kod, int gunOnce, char gc, const QString& tip, double miktar, const QString& cari = {})
    {
        v.calistir(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, "
                                  "STHAR_ACIKLAMA, DEPO_KODU, STHAR_GCMIK) VALUES (?, 'F1', datetime(GETDATE(), ?), ?, ?, ?, 1, ?)"),
                   {kod, QStringLiteral("-%1 days").arg(gunOnce), tip, QString(QChar::fromLatin1(gc)), cari, miktar});
    }

    // The list's rows as "code=value of the field".
    QStringList satirlar(UrunListesi l, const ListeGirdisi& g, const char* alan, bool oturum = true)
    {
        // Always asks for customer C001. An empty optional means the list was not loaded; it
        // becomes the single marker row "yüklenmedi", so a failed comparison shows why.
        const auto rs = urunListesiGetir(*v.conn, l, QStringLiteral("C001"), g, oturum);
        if (!rs)
            return {QStringLiteral("yüklenmedi")};
        // The columns are found by name, so the check does not depend on column order.
        const int k = rs->columnIndex(QStringLiteral("stok_kodu"));
        const int a = rs->columnIndex(QString::fromLatin1(alan));
        QStringList out;
        for (const auto& r : rs->rows)
            out << r.value(k).toString() + u'=' + r.value(a).toString();
        return out;
    }

    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    // Today is taken once per test, so every range in a test uses the same date.
    const QDate bugun = QDate::currentDate();
};

TEST_F(UrunListeleriTest, DateRangeGuards)
{
    // One row per guard case: the list, the start and end dates, whether it loads, and the warning
    // expected when it does not.
    struct Case {
        UrunListesi l;
        QDate ilk, son;
        bool yuklenir;
        QString mesaj;
    } cases[] = {
        {UrunListesi::BugunGiren, QDate(2024, 3, 1), QDate(2024, 3, 11), true, {}},
        {UrunListesi::BugunGiren, QDate(2024, 3, 1), QDate(2024, 3, 12), false, QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz...")},
        {UrunListesi::BugunGiren, QDate(2024, 3, 12), QDate(2024, 3, 1), true, {}},  // start after end runs as entered
        {UrunListesi::BugunCikan, QDate(2024, 3, 1), QDate(2024, 3, 31), true, {}},
        {UrunListesi::BugunCikan, QDate(2024, 3, 1), QDate(2024, 4, 1), false, QStringLiteral("En Fazla 30 Gün aralık sorgulayabilirsiniz...")},
    };
    // Arrivals allow at most 10 days: 1–11 March is 10 days and loads, while 1–12 March is 11 and
    // is refused. Shipments allow 30: 1–31 March loads, 1 March–1 April is refused.
    for (const auto& c : cases) {
        host->clear();
        const auto rs = urunListesiGetir(*v.conn, c.l, QStringLiteral("C001"), {c.ilk, c.son, 0}, true);
        EXPECT_EQ(rs.has_value(), c.yuklenir) << c.ilk.toString().toStdString() << " " << c.son.toString().toStdString();
        EXPECT_EQ(host->texts(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
        // A refused range is shown as a message of kind 1.
        if (!c.mesaj.isEmpty())
            EXPECT_EQ(host->messages[0].kind, 1);
    }
}

TEST_F(UrunListeleriTest, ListsWithoutASessionDoNothing)
{
    // Without a session, the best sellers, purchased products and stock-without-movement lists
    // return empty and show nothing; the changed-prices list still loads.
    for (UrunListesi l : {UrunListesi::CokSatan, UrunListesi::AlinanUrunler, UrunListesi::HareketsizStok})
        EXPECT_FALSE(urunListesiGetir(*v.conn, l, QStringLiteral("C001"), {{}, {}, 30}, false));
    EXPECT_TRUE(urunListesiGetir(*v.conn, UrunListesi::FiyatiDegisen, QStringLiteral("C001"), {{}, {}, 10}, false));
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(UrunListeleriTest, ListsAreComputedFromTheMovements)
{
    // Today's arrivals are summed per product, so G1 shows 10 + 5 = 15 and S1 shows 50. G2's
    // arrivals are 9 and 20 days old and stay out.
    EXPECT_EQ(satirlar(UrunListesi::BugunGiren, {bugun, bugun, 0}, "STHAR_GCMIK"),
              (QStringList{QStringLiteral("G1=15"), QStringLiteral("S1=50")}));
    // Going back 10 days takes in G2's 9-day-old arrival of 4 but not its 20-day-old one.
    EXPECT_EQ(satirlar(UrunListesi::BugunGiren, {bugun.addDays(-10), bugun, 0}, "STHAR_GCMIK"),
              (QStringList{QStringLiteral("G1=15"), QStringLiteral("G2=4"), QStringLiteral("S1=50")}));
    // G1 shows 1 and S1, which has no equivalence group, shows 0.
    EXPECT_EQ(satirlar(UrunListesi::BugunGiren, {bugun, bugun, 0}, "muadil"),
              (QStringList{QStringLiteral("G1=1"), QStringLiteral("S1=0")}));  // G2, its equivalent, is in stock
    // Shipments are not summed: S1's two outgoing lines (7 and 2) appear as separate rows.
    EXPECT_EQ(satirlar(UrunListesi::BugunCikan, {bugun.addDays(-5), bugun, 0}, "STHAR_GCMIK"),
              (QStringList{QStringLiteral("G1=3"), QStringLiteral("S1=7"), QStringLiteral("S1=2")}));
    // Best sellers lists S1 before G1, the only two products that have outgoing movements, each
    // with its list price.
    EXPECT_EQ(satirlar(UrunListesi::CokSatan, {}, "LISTE_FIAT"), (QStringList{QStringLiteral("S1=20"), QStringLiteral("G1=11")}));
    // Purchased products are those shipped to C001, so S1's shipment of 2 to C002 is left out.
    EXPECT_EQ(satirlar(UrunListesi::AlinanUrunler, {}, "STHAR_GCMIK"), (QStringList{QStringLiteral("G1=3"), QStringLiteral("S1=7")}));
    // H1 last moved 40 days ago, so it is on the 30-day list with balance 6; a 60-day period
    // leaves it off.
    EXPECT_EQ(satirlar(UrunListesi::HareketsizStok, {{}, {}, 30}, "stok_bakiye"), QStringList{QStringLiteral("H1=6")});
    EXPECT_EQ(satirlar(UrunListesi::HareketsizStok, {{}, {}, 60}, "stok_bakiye"), QStringList());
    // The price before the first change of the period; a price changed back is left out.
    EXPECT_EQ(satirlar(UrunListesi::FiyatiDegisen, {{}, {}, 10}, "FIAT1"), QStringList{QStringLiteral("S1=18")});
    EXPECT_EQ(satirlar(UrunListesi::FiyatiDegisen, {{}, {}, 5}, "FIAT1"), QStringList{QStringLiteral("S1=19")});
}

TEST_F(UrunListeleriTest, PagesDefaultsAndProductActions)
{
    uruntest::KayitliBaglam b(v);
    ui::TPlasiyerUrunSayfasi p(b);
    // The stock-without-movement page defaults to 30 days and the changed-prices page to 10.
    EXPECT_EQ(p.hareketsizStok->numGun->value(), 30);
    EXPECT_EQ(p.fiyatDegisen->numGun->value(), 10);
    EXPECT_EQ(p.fiyatDegisen->btnGetir->objectName(), QStringLiteral("btnDegisenGetir"));
    // Pressing the fetch button loads S1, the only product with a price change in 10 days.
    p.fiyatDegisen->btnGetir->click();
    EXPECT_EQ(p.fiyatDegisen->model()->rowCount(), 1);

    ui::TStokSayfasi s(b, true);
    EXPECT_EQ(s.pgcStok->count(), 3);  // "Bugün Çıkanlar" only by customer profiles
    EXPECT_EQ(s.pgcStok->tabText(0), QStringLiteral("Bugün Giren Ürünler"));
    s.show();  // the stock page loads today's arrivals without a press
    auto* giren = s.bugunGiren;
    // Today's arrivals are G1 and S1, in that row order.
    ASSERT_EQ(giren->model()->rowCount(), 2);
    // The balance column is the representative's; the export too.
    EXPECT_TRUE(giren->izgara->isColumnHidden(4));
    EXPECT_FALSE(giren->mmExcel->isVisible());

    auto* m = giren->model();
    // Emits the grid's doubleClicked for a cell, which is the signal a real double click would
    // raise.
    auto ciftTikla = [&](int satir, int kolon) {
        emit giren->izgara->doubleClicked(m->index(satir, kolon));
    };
    ciftTikla(0, 0);  // G1 has a picture: with the list
    ciftTikla(1, 0);  // S1 has none
    ciftTikla(0, 5);  // the equivalents column
    ciftTikla(1, 2);
    giren->izgara->setFocus();
    giren->izgara->setCurrentIndex(m->index(0, 1));
    QTest::keyClick(giren->izgara, Qt::Key_Return);
    // Five gestures record four actions, because S1's picture column (row 1, column 0) records
    // nothing. G1's picture goes with a list of the page's 2 rows. Column 5 passes G1's
    // equivalence group 7. Column 2 of S1 and Enter on G1's row both add to the basket with source
    // "liste".
    EXPECT_EQ(b.eylemler, (QStringList{QStringLiteral("resim:G1:2"), QStringLiteral("muadil:1:7"),
                                       QStringLiteral("sepet:S1:liste"), QStringLiteral("sepet:G1:liste")}));

    // Enter does nothing on "Alınan Ürünler"; pictures without the list on "Hareketsiz Stok".
    b.eylemler.clear();
    s.alinanUrunler->btnGetir->click();
    ASSERT_GT(s.alinanUrunler->model()->rowCount(), 0);
    s.alinanUrunler->izgara->setCurrentIndex(s.alinanUrunler->model()->index(0, 1));
    QTest::keyClick(s.alinanUrunler->izgara, Qt::Key_Return);
    EXPECT_TRUE(b.eylemler.isEmpty());
    // H1 gains a picture only now, so the stock-without-movement page opens it with a list size of
    // 0.
    v.calistir(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('H1', 'h1.jpg')"));
    p.hareketsizStok->btnGetir->click();
    emit p.hareketsizStok->izgara->doubleClicked(p.hareketsizStok->model()->index(0, 0));
    EXPECT_EQ(b.eylemler, QStringList{QStringLiteral("resim:H1:0")});
}

// The picture window opened from a list steps through that list and moves the list's current
// row with it; at either end the row stays.
TEST_F(UrunListeleriTest, PictureWindowStepsThroughTheListAndMovesItsRow)
{
    // A stored file the window cannot show: an empty page, no decoding.
    v.calistir(QStringLiteral("UPDATE TBLEVRAK SET DOSYAADI = 'g1.pdf' WHERE KOD = 'G1'"));
    // Uses the real product windows with a customer user in place of the recording context, so a
    // real picture window opens.
    ui::UrunPencereleri::Kaynaklar k;
    k.baglanti = [this]() -> db::Connection& { return *v.conn; };
    k.kullanici = [] { return SepetVeritabani::musteri(); };
    ui::UrunPencereleri p(nullptr, k);
    ui::TStokSayfasi s(p, true);
    s.show();
    auto* giren = s.bugunGiren;
    ASSERT_EQ(giren->model()->rowCount(), 2);
    ASSERT_EQ(giren->model()->alan(0, QStringLiteral("stok_kodu")).toString(), QStringLiteral("G1"));
    QStringList kodlar;
    QList<int> satirlar;
    bool acildi = false;
    // The double click below blocks inside the modal window's event loop; a zero timer runs this
    // script once that loop has started.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<catalogue::ui::TfrmResim*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        acildi = true;
        auto* ileri = w->findChild<QPushButton*>(QStringLiteral("btnIleri"));
        auto* geri = w->findChild<QPushButton*>(QStringLiteral("btnGeri"));
        auto* tamam = w->findChild<QPushButton*>(QStringLiteral("btnTamam"));
        auto kaydet = [&] {
            kodlar << w->edtKod()->text();
            satirlar << giren->izgara->currentIndex().row();
        };
        // The stepping runs only when both arrows are shown; otherwise no codes are recorded and
        // the expectations below fail.
        if (ileri && geri && ileri->isVisible() && geri->isVisible()) {
            kaydet();
            // Forward goes to S1, forward again at the last row stays on S1, and back returns to
            // G1; after each step both the code and the grid's current row are recorded.
            for (QPushButton* b : {ileri, ileri, geri}) {
                b->click();
                kaydet();
            }
        }
        // Closing the window ends the modal loop so the double click returns.
        if (tamam)
            tamam->click();
        else
            w->reject();
    });
    emit giren->izgara->doubleClicked(giren->model()->index(0, 0));
    ASSERT_TRUE(acildi);
    EXPECT_EQ(kodlar, (QStringList{QStringLiteral("G1"), QStringLiteral("S1"), QStringLiteral("S1"), QStringLiteral("G1")}));
    EXPECT_EQ(satirlar, (QList<int>{0, 1, 1, 0}));
}

TEST_F(UrunListeleriTest, TooLongRangeKeepsTheRowsAndWarnsOnEveryShow)
{
    uruntest::KayitliBaglam b(v);
    ui::TStokSayfasi s(b, false);
    s.show();
    ASSERT_EQ(s.bugunGiren->model()->rowCount(), 2);
    // A start 11 days back breaks the 10-day limit for arrivals.
    s.bugunGiren->dtIlk->setDate(bugun.addDays(-11));
    s.hide();
    s.show();
    s.hide();
    s.show();
    // Each later show reloads and is refused with a warning, so two shows give two warnings, while
    // the rows of the first load stay.
    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."),
                                          QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz...")}));
    EXPECT_EQ(s.bugunGiren->model()->rowCount(), 2);
}

} // namespace
