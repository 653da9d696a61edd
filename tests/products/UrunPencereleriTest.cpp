/*
 * Tests the product windows opened from the catalogue: the quantity dialog that writes a basket
 * line, equivalents shown either through the main window's search or in a window of their own, the
 * complementary viewer searching through the main window, and a keyboard-only path from the search
 * page into the basket. The fixture fills the windows' resources with callbacks: the test
 * database, a representative user, the fixture's catalogue settings, and recorders for searches
 * and basket changes. modalda scripts whichever modal window opens next.
 */
#include "UrunTestBaglami.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "db/Connection.h"
#include "products/ui/TfrmMuadilSiparis.h"
#include "products/ui/TfrmTamamlayici.h"
#include "products/ui/UrunPencereleri.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"

#include <QLineEdit>

#include <QApplication>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

class UrunPencereleriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // W1 and W2 share equivalence group 4.
        v.urunEkle({.kod = QStringLiteral("W1"), .listeFiat = 10, .min = 2, .muadil = 4});
        v.urunEkle({.kod = QStringLiteral("W2"), .listeFiat = 12, .muadil = 4});
        k.baglanti = [this]() -> db::Connection& { return *v.conn; };
        k.kullanici = [] { return SepetVeritabani::plasiyer(); };
        // Returns the fixture's settings at the time of the call, so changing ayar later in a test
        // takes effect.
        k.katalogAyarlari = [this] { return ayar; };
        k.muadilAra = [this](const QString& m) { aramalar << QStringLiteral("muadil:") + m; };
        k.tamamlayiciAra = [this](const QString& t) { aramalar << QStringLiteral("tamamlayici:") + t; };
        k.sepetDegisti = [this] { ++degisim; };
    }

    // Schedules f on a zero timer, so it runs inside the modal loop started by the next call; it
    // must therefore be called before that call. It fails when the active modal widget is not a
    // Pencere. It closes the window if f left it open, so the blocked call returns.
    template <class Pencere>
    static void modalda(std::function<void(Pencere*)> f)
    {
        QTimer::singleShot(0, [f] {
            auto* w = qobject_cast<Pencere*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            QApplication::setActiveWindow(w);
            f(w);
            if (w->isVisible())
                w->close();
        });
    }

    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    ui::UrunPencereleri::Kaynaklar k;
    catalogue::KatalogAyarlari ayar;
    QStringList aramalar;
    int degisim = 0;
};

TEST_F(UrunPencereleriTest, CatalogueHookOpensTheQuantityDialog)
{
    basket::TStokBilgi programBilgisi;
    ui::UrunPencereleri p(nullptr, k, &programBilgisi);
    modalda<basket::ui::TfrmSiparisEkle>([](basket::ui::TfrmSiparisEkle* d) {
        // Types 4 into the quantity and confirms with Enter.
        QTest::keyClicks(d->numMiktar, QStringLiteral("4"));
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
    });
    p.siparisEkle(QStringLiteral("W1"), basket::kGonderimListe);
    // The basket line of C001 for W1 now holds the 4 typed.
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("W1")).miktar, 4);
    EXPECT_EQ(degisim, 1);
    // The change callback ran once for the single line written.
    EXPECT_EQ(programBilgisi.StokKodu, QStringLiteral("W1"));  // the program-wide record holds the last product
}

TEST_F(UrunPencereleriTest, EquivalentsByTheSetting)
{
    ui::UrunPencereleri p(nullptr, k);
    // Off: the equivalents are searched in the result grid; no group: nothing.
    p.muadilleriGoster(QStringLiteral("W1"), QStringLiteral("4"));
    p.muadilleriGoster(QStringLiteral("W1"), QString());
    EXPECT_EQ(aramalar, QStringList{QStringLiteral("muadil:4")});
    // On: the window of its own.
    ayar.muadilUygulama = true;
    bool acildi = false;
    modalda<ui::TfrmMuadilSiparis>([&](ui::TfrmMuadilSiparis* w) {
        acildi = true;
        // Both W1 and W2 belong to group 4.
        EXPECT_EQ(w->model()->rowCount(), 2);
    });
    p.muadilleriGoster(QStringLiteral("W1"), QStringLiteral("4"));
    EXPECT_TRUE(acildi);
    // The window path adds no search beyond the one recorded earlier.
    EXPECT_EQ(aramalar.size(), 1);
}

TEST_F(UrunPencereleriTest, ComplementaryViewerSearchesThroughTheMainWindow)
{
    v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (1, 'Set')"));
    v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (1, 'W1'), (1, 'W2')"));
    ui::UrunPencereleri p(nullptr, k);
    // A double click on the only group passes the quoted criterion of W1 and W2 to the
    // tamamlayiciAra callback.
    modalda<ui::TfrmTamamlayiciUrun>([](ui::TfrmTamamlayiciUrun* w) { w->grdCiftTiklama(0); });
    p.tamamlayiciPenceresi(QStringLiteral("W1"));
    EXPECT_EQ(aramalar, QStringList{QStringLiteral("tamamlayici: ('W1','W2')")});
}

// Code typed, Enter, quantity, Enter: from the search page to a basket line without the mouse.
TEST_F(UrunPencereleriTest, KeyboardAloneFromTheSearchPage)
{
    catalogue::ui::AramaSayfasi* sayfa = nullptr;
    // Gives the search page's grid once the page exists, and nullptr before then.
    k.aramaIzgarasi = [&sayfa]() -> const QTableView* { return sayfa ? sayfa->grdArama() : nullptr; };
    ui::UrunPencereleri p(nullptr, k);
    // Forwards the search page's add-to-basket request to the product windows, which open the
    // quantity dialog.
    struct Baglam : catalogue::SabitKatalogBaglami {
        ui::UrunPencereleri* p = nullptr;
        void siparisEkle(const QString& s, const QString& kaynak) override { p->siparisEkle(s, kaynak); }
    } b;
    b.p = &p;
    // The session is representative P01 working for customer C001.
    b.o.cariKodu = QStringLiteral("C001");
    b.o.kullaniciKodu = QStringLiteral("P01");
    b.o.plasiyerKodu = QStringLiteral("P01");
    b.o.plasiyermi = QStringLiteral("E");
    b.o.kullaniciTipi = 1;
    catalogue::ui::AramaSayfasi s(*v.conn, b);
    sayfa = &s;
    s.resize(1200, 800);
    s.oturumHazirla();
    // The dialog shows the prices the grid shows.
    auto* model = qobject_cast<catalogue::SonucModeli*>(s.grdArama()->model());
    ASSERT_NE(model, nullptr);
    // The list price is hidden and the net cost shown, so the dialog is expected to show the same:
    // list price hidden, net price visible.
    s.grdArama()->setColumnHidden(model->kolon(QStringLiteral("grdAramaViewListeFiyati")), true);
    s.grdArama()->setColumnHidden(model->kolon(QStringLiteral("grdAramaViewNetMaliyet")), false);
    s.show();
    QApplication::setActiveWindow(&s);
    // Key clicks reach the widgets only once the page is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    auto* hizli = s.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setFocus();

    bool dialog = false;
    modalda<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
        dialog = true;
        EXPECT_EQ(d->edtStokKodu->text(), QStringLiteral("W1"));
        EXPECT_FALSE(d->numListeFiat->isVisible());
        EXPECT_TRUE(d->numNetFiat->isVisible());
        // The keys go to whichever widget has focus, so this also checks that the dialog opens
        // with its quantity focused.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClicks(hizli, QStringLiteral("W1"));
    QTest::keyClick(hizli, Qt::Key_Return);  // search; the grid takes the focus
    ASSERT_TRUE(s.grdArama()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the quantity dialog
    EXPECT_TRUE(dialog);
    // The quantity 6 typed in the dialog is what the basket line holds.
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("W1")).miktar, 6);
}

} // namespace
