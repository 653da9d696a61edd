// The basket page and its dialogs on their own, driven offscreen.

#include "AppTestYardim.h"
#include "SiparisFixture.h"

#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TfrmSepetCariDegistirme.h"
#include "basket/view/ui/TfrmSiparisBilgi.h"
#include "basket/view/ui/TfrmTusBilgi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/IpucuPenceresi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using apptest::bekle;
using apptest::modalGelince;
using siparistest::SiparisVeritabani;

namespace {

// Each test gets a fresh database, a representative user and a context built over both, but no
// page until sayfaAc runs, so a test can first seed the basket or set context flags. The members
// are declared in the order they must be built: C++ initializes them in declaration order, and b's
// initializer reads v and u.
class SepetSayfasiTest : public ::testing::Test {
protected:
    // Builds the page over the fixture's context, shows it at a size wide enough for the balance
    // columns, and makes it the active window as a shown top-level would be on a desktop. It
    // replaces any page made before.
    void sayfaAc()
    {
        s = std::make_unique<basketview::ui::SepetSayfasi>(b);
        s->resize(1300, 800);
        s->show();
        QApplication::setActiveWindow(s.get());
    }
    // Finds a row by stock code with a linear scan over the grid's model, because the tests never
    // assume a row order. It returns the first match, or -1 when no row has that code.
    int satir(const QString& stok) const
    {
        for (int r = 0; r < s->grdSepetView.model->rowCount(); ++r)
            if (s->grdSepetView.alan(r, QStringLiteral("stok_kodu")).toString() == stok)
                return r;
        return -1;
    }

    SiparisVeritabani v;
    session::TProgramUser u = SiparisVeritabani::plasiyer();
    siparistest::TestBaglami b{*v.conn, u};
    // Holds the texts of the message boxes shown during a test, and answers the boxes from what
    // answer() queued.
    testsupport::ScopedDialogHost host;
    // Stays null until sayfaAc, so only tests that call it may touch s.
    std::unique_ptr<basketview::ui::SepetSayfasi> s;
};

// Only the ticked A100 line counts in the totals: 2 × 100 gives 200,00, KDV 40,00 and 240,00. The
// footer counts every line, ticked or not: quantity 2 + 1 = 3 over 2 lines.
TEST_F(SepetSayfasiTest, ShowingThePageOpensTheBasketWithItsTotalsAndFooter)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    v.sepeteEkle(u, QStringLiteral("B200"), 1, false);
    // With this flag on, the group of fulfillable totals is shown and mirrors the general total,
    // 240,00.
    b.a.SepetKarsilanabilir = true;
    sayfaAc();
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 2);
    EXPECT_EQ(s->numBrutTutar->text(), QStringLiteral("200,00"));
    EXPECT_EQ(s->numKDV->text(), QStringLiteral("40,00"));
    EXPECT_EQ(s->numGenelToplam->text(), QStringLiteral("240,00"));
    EXPECT_EQ(s->numKGenelToplam->text(), QStringLiteral("240,00"));
    EXPECT_TRUE(s->grpKarsilanabilirToplamlar->isVisible());
    EXPECT_EQ(s->lblSepetAlt->text(), QStringLiteral("T.Miktar : 3     Kalem : 2"));
    // The tick column shows the stored state; net prices with three decimals.
    const int onay = s->grdSepetView.kolon(QStringLiteral("grdSepetViewOnay"));
    EXPECT_EQ(s->grdSepetView.uyarlayici->index(satir("B200"), onay).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const int net = s->grdSepetView.kolon(QStringLiteral("Grdv_Spt_NetFiyat"));
    EXPECT_EQ(s->grdSepetView.uyarlayici->index(satir("B200"), net).data().toString(), QStringLiteral("225,000"));
    EXPECT_TRUE(s->mmSeciliurunleriFarkliCariyeaktar->isVisible());
}

// The basket grid draws like the result grid: warehouse captions of the settings on its balance
// columns, balance colours, and the hints of its stock-state, equivalents and factory columns.
TEST_F(SepetSayfasiTest, BalanceColumnsCarryTheWarehouseCaptionsColoursAndHints)
{
    v.urunEkle(QStringLiteral("Z900"), 10, 0);
    // Both products get the same equivalent group, so each has an equivalent for the equivalents
    // hint.
    v.calistir(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = 7 WHERE STOK_KODU IN ('A100', 'Z900')"));
    // Z900 gets stock at the factory and A100 none, with the representative texts that the factory
    // hint reads.
    v.calistir(QStringLiteral("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, FABRIKA_STOK, ACIKLAMA, PLASIYER_ACIKLAMA) "
                              "VALUES ('Z900', 5, 'Fabrikada var', 'Hafta sonu gelir'), ('A100', 0, '', 'Yakında')"));
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    v.sepeteEkle(u, QStringLiteral("Z900"), 1);
    sayfaAc();
    // The first caption names both the total balance column and the stock-state column; the next
    // three go to balance columns 1 to 3 in order.
    catalogue::KatalogAyarlari a;
    a.stokDurumCaption = {QStringLiteral("Toplam"), QStringLiteral("Merkez"), QStringLiteral("Ankara"),
                          QStringLiteral("İzmir")};
    // The settings are applied after the page has opened, so the captions must reach columns that
    // already exist.
    s->setKatalogAyarlari(a);
    auto* g = s->grdSepetView.gorunum;
    // A missing column gives -1 and a failed expectation, but the test goes on, so later lookups
    // still report their own column.
    auto kolon = [&](const char* ad) {
        const int k = s->grdSepetView.kolon(QString::fromLatin1(ad));
        EXPECT_GE(k, 0) << "no column " << ad;
        EXPECT_FALSE(g->isColumnHidden(k)) << ad;
        return k;
    };
    const QList<QPair<const char*, QString>> basliklar{{"Grdv_Spt_Bakiye", QStringLiteral("Toplam")},
                                                       {"Grdv_Spt_Bakiye1", QStringLiteral("Merkez")},
                                                       {"Grdv_Spt_Bakiye2", QStringLiteral("Ankara")},
                                                       {"Grdv_Spt_Bakiye3", QStringLiteral("İzmir")},
                                                       {"grdv_Spt_stokdurum", QStringLiteral("Toplam")}};
    for (const auto& [ad, baslik] : basliklar)
        EXPECT_EQ(g->model()->headerData(kolon(ad), Qt::Horizontal).toString(), baslik) << ad;

    // Balance colours, read off the painted grid: stock green, factory stock blue, none red.
    g->clearSelection();
    // Scrolls the cell into view and lets the repaint run before grabbing the viewport. It then
    // reads a pixel 2 px inside the cell's corner, away from the grid lines. The containment check
    // stops a cell that is still off-screen from yielding a wrong colour.
    auto zemin = [&](int satir, const char* ad) {
        const QModelIndex i = g->model()->index(satir, kolon(ad));
        g->scrollTo(i);
        QApplication::processEvents();
        const QRect r = g->visualRect(i);
        EXPECT_TRUE(g->viewport()->rect().contains(r)) << ad;
        return QColor(g->viewport()->grab().toImage().pixel(r.topLeft() + QPoint(2, 2)));
    };
    const int a100 = satir(QStringLiteral("A100")), z900 = satir(QStringLiteral("Z900"));
    // A100 has stock, so its total balance is green.
    EXPECT_EQ(zemin(a100, "Grdv_Spt_Bakiye"), QColor(121, 255, 121));
    // Z900 has no stock but has factory stock 5, so it is blue.
    EXPECT_EQ(zemin(z900, "Grdv_Spt_Bakiye"), QColor(9, 154, 233));
    // Z900's first warehouse has nothing, so it is red.
    EXPECT_EQ(zemin(z900, "Grdv_Spt_Bakiye1"), QColor(255, 91, 91));

    // Hints, as the call-out window shows them when the mouse rests on a cell.
    auto ipucu = [&](int satir, const char* ad) {
        const QModelIndex i = g->model()->index(satir, kolon(ad));
        g->scrollTo(i);
        QApplication::processEvents();
        const QRect r = g->visualRect(i);
        QHelpEvent e(QEvent::ToolTip, r.center(), g->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(g->viewport(), &e);
        auto* p = catalogue::ui::IpucuPenceresi::ornek();
        const QString metin = p->isVisible() ? p->metin() : QString();
        p->gizle();
        return metin;
    };
    EXPECT_EQ(ipucu(z900, "grdv_Spt_stokdurum"), QStringLiteral("Stok Yok"));
    EXPECT_EQ(ipucu(z900, "grdSepetViewMuadil"), QStringLiteral("Muadili var, stokta mevcut"));
    // The factory text is asked for on every row, also where the factory flag is off.
    EXPECT_EQ(ipucu(z900, "grdSepetViewFabrikaStok"), QStringLiteral("Hafta sonu gelir (Fabrika stok: 5 Adet)"));
    EXPECT_EQ(ipucu(a100, "grdSepetViewFabrikaStok"), QStringLiteral("Yakında (Fabrika stok: 0 Adet)"));
    // A column without hints leaves the call-out window hidden, so the text read is empty.
    EXPECT_EQ(ipucu(a100, "grdSepetViewStokKodu"), QString());
    // None of the painting or hint lookups above may raise a message box.
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(SepetSayfasiTest, ClickingTheTickWritesTheLine)
{
    const qint64 a = v.sepeteEkle(u, QStringLiteral("A100"), 2, false);
    sayfaAc();
    auto* g = s->grdSepetView.gorunum;
    // Works from the stored unticked state of the only line, row 0 of the tick column.
    const QModelIndex i = s->grdSepetView.uyarlayici->index(0, s->grdSepetView.kolon(QStringLiteral("grdSepetViewOnay")));
    // Rebuilds the style option the delegate draws with, so that the style yields the same
    // check-box rectangle and the click lands on the box rather than elsewhere in the cell.
    QStyleOptionViewItem o;
    o.initFrom(g->viewport());
    o.rect = g->visualRect(i);
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect kutu = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, kutu.center());
    // Polls rather than checks once, so a write or refresh finished after the click's event
    // returns is still seen.
    ASSERT_TRUE(bekle([&] { return v.sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE inckeyno = ?"), {a}) == 1; }));
    // Once ticked, the line enters the totals: 2 × 100 = 200,00.
    ASSERT_TRUE(bekle([&] { return s->numBrutTutar->text() == QStringLiteral("200,00"); }));
}

TEST_F(SepetSayfasiTest, SelectAllBoxTicksEveryLineAndChangesItsCaption)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    v.sepeteEkle(u, QStringLiteral("B200"), 1);
    sayfaAc();
    // Both lines start ticked, so the first click clears every tick and zeroes the totals. The
    // caption that follows is the one asserted on the next line.
    s->chkSepetOnay->click();  // off
    EXPECT_EQ(s->chkSepetOnay->text(), QStringLiteral("Tümünü Boşalt"));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT SUM(sp_onay) FROM tb_sepet")), 0);
    EXPECT_EQ(s->numGenelToplam->text(), QStringLiteral("0,00"));
    s->chkSepetOnay->click();  // on
    EXPECT_EQ(s->chkSepetOnay->text(), QStringLiteral("Tümünü Seç"));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT SUM(sp_onay) FROM tb_sepet")), 2);
}

TEST_F(SepetSayfasiTest, DeleteKeyAsksAndRemovesTheFocusedLine)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    v.sepeteEkle(u, QStringLiteral("B200"), 1);
    sayfaAc();
    auto* g = s->grdSepetView.gorunum;
    g->setFocus();
    // Any column of the row will do, because the delete acts on the focused line.
    g->setCurrentIndex(s->grdSepetView.uyarlayici->index(satir("A100"), 1));
    // Queues one Yes, which the delete confirmation takes. The later whole-basket question finds
    // no answer left.
    host->answer({true});
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    EXPECT_EQ(v.sepetSayisi(), 1);
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 1);
    // "Tüm Sepeti Sil" answered No leaves the basket.
    s->btnSepetSil->click();
    EXPECT_EQ(host->texts().last(), QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    EXPECT_EQ(v.sepetSayisi(), 1);
}

// A delete the database refuses still shows the basket as it is now (here with a line another
// user added meanwhile); the error goes on to the central handler.
TEST_F(SepetSayfasiTest, FailedLineDeleteStillReopensTheBasket)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    sayfaAc();
    ASSERT_EQ(s->grdSepetView.model->rowCount(), 1);
    // This line is added after the page opened, so the page does not show it yet.
    v.sepeteEkle(u, QStringLiteral("B200"), 2);
    // The trigger makes every delete on the basket table fail inside the database.
    v.calistir(QStringLiteral("CREATE TRIGGER sepet_silinmez BEFORE DELETE ON tb_sepet "
                              "BEGIN SELECT RAISE(ABORT, 'satır kilitli'); END"));
    auto* g = s->grdSepetView.gorunum;
    g->setCurrentIndex(s->grdSepetView.uyarlayici->index(satir("A100"), 1));
    ASSERT_TRUE(s->mnSatirSil->isEnabled());
    host->answer({true});
    // The database error leaves trigger() as an exception, after the confirmation was answered.
    EXPECT_THROW(s->mnSatirSil->trigger(), std::exception);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    // Both lines remain in the database, and the grid and footer show both, including the one the
    // page never loaded before: 1 + 2 = 3 over 2 lines.
    EXPECT_EQ(v.sepetSayisi(), 2);
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 2);
    EXPECT_EQ(s->lblSepetAlt->text(), QStringLiteral("T.Miktar : 3     Kalem : 2"));
}

TEST_F(SepetSayfasiTest, EnterChangesTheLineThroughTheQuantityDialogAndReopens)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    // Overrides the add so that no quantity dialog opens. It records each call as "code/place" and
    // writes quantity 7 to that product's line itself.
    struct Baglam : siparistest::TestBaglami {
        using TestBaglami::TestBaglami;
        SiparisVeritabani* v = nullptr;
        void siparisEkle(const QString& stok, const QString& yer) override
        {
            cagrilar << stok + u'/' + yer;
            v->calistir(QStringLiteral("UPDATE tb_sepet SET miktar = 7 WHERE stok_kodu = ?"), {stok});
        }
    } bb(*v.conn, u);
    // Must be set before Return is pressed, because the override writes through it.
    bb.v = &v;
    basketview::ui::SepetSayfasi sayfa(bb);
    sayfa.show();
    auto* g = sayfa.grdSepetView.gorunum;
    g->setFocus();
    g->setCurrentIndex(sayfa.grdSepetView.uyarlayici->index(0, 1));
    // Return on a line runs the change with the place "sepet", as the recorded call shows. The
    // page then shows the new total: 7 × 100 = 700,00.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(bb.cagrilar, QStringList{QStringLiteral("A100/sepet")});
    EXPECT_EQ(sayfa.numBrutTutar->text(), QStringLiteral("700,00"));
}

TEST_F(SepetSayfasiTest, ScopeChoiceReopensTheBasket)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    // This line belongs to a customer, so only the whole-basket scope shows it.
    v.sepeteEkle(SiparisVeritabani::musteri(), QStringLiteral("B200"), 1);
    sayfaAc();
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 2);
    s->rdoKullaniciSepeti->click();
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 1);
    EXPECT_EQ(s->sepet().kapsam(), basketview::SepetKapsami::KullaniciSepeti);
    s->rdoTumSepet->click();
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 2);
}

TEST_F(SepetSayfasiTest, NoteCounterWarnsAboveTheLimit)
{
    sayfaAc();
    // One character over the limit of 280.
    s->edtNot->setPlainText(QString(281, u'a'));
    EXPECT_EQ(s->lblNotUzunluk->text(), QStringLiteral("281 / 280"));
    EXPECT_TRUE(s->lblNotUzunluk->styleSheet().contains(QStringLiteral("red")));
    // The note check is made on sending, with a line in the basket, and keeps the text as typed.
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    s->btnSiparisGonder->click();
    EXPECT_EQ(host->texts(),
              QStringList{QStringLiteral("Sipariş notu en fazla 280 karakter olabilir. Lütfen notu kısaltınız.")});
    EXPECT_EQ(s->edtNot->toPlainText().size(), 281);  // nothing of it lost
}

TEST_F(SepetSayfasiTest, ShippingPlacesAreOfferedAndTheFirstIsChosen)
{
    // Multi-branch mode is what makes the shipping-place choice visible.
    b.a.IsCokluSube = true;
    sayfaAc();
    // Each place carries a caption and a tag; the third value is the tag that seciliSevkiyatYeri
    // reports back.
    s->setSevkiyatYerleri({{QStringLiteral("Merkez"), QStringLiteral("01"), 1}, {QStringLiteral("Ankara"), QStringLiteral("25"), 5}});
    EXPECT_TRUE(s->rdoSevkiyatYeri->isVisible());
    ASSERT_TRUE(s->seciliSevkiyatYeri());
    EXPECT_EQ(s->seciliSevkiyatYeri()->caption, QStringLiteral("Merkez"));
    // Each place gets a radio button named after its index, so index 1 is the second place,
    // Ankara, with tag 5.
    s->findChild<QRadioButton*>(QStringLiteral("rdoSevkiyatYeri1"))->click();
    EXPECT_EQ(s->seciliSevkiyatYeri()->tag, 5);
}

TEST_F(SepetSayfasiTest, QuickCustomerPanelListsMarksAndLoadsACustomer)
{
    b.a.SepetHizliCari = true;
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C002")), QStringLiteral("A100"), 1);
    sayfaAc();
    ASSERT_TRUE(s->pnlCari->isVisible());
    // The full list shows all three customers. The basket button then narrows the list to
    // customers with basket lines, here only C002.
    s->btnTumCari->click();
    EXPECT_EQ(s->cvPersons->count(), 3);
    s->btnSepetCari->click();
    EXPECT_TRUE(s->btnSepetCari->isChecked());
    ASSERT_EQ(s->cvPersons->count(), 1);
    EXPECT_TRUE(s->cvPersons->item(0)->text().startsWith(QStringLiteral("Cari Kod : C002\nCari İsim : IŞIK OTOMOTİV")));
    s->edtSepetCari->setText(QStringLiteral("şişli"));
    // The list buttons check one at a time: searching unchecks the basket button, and the full
    // list unchecks the search.
    s->btnAraCari->click();
    EXPECT_TRUE(s->btnAraCari->isChecked());
    EXPECT_FALSE(s->btnSepetCari->isChecked());
    ASSERT_EQ(s->cvPersons->count(), 1);
    EXPECT_EQ(s->cvPersons->item(0)->data(Qt::UserRole).toString(), QStringLiteral("C001"));
    s->btnTumCari->click();
    EXPECT_FALSE(s->btnAraCari->isChecked());
    // Puts C002 into the locked state just before it is chosen, so the choice itself must report
    // the lock.
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'B' WHERE cari_kod = 'C002'"));
    s->cvPersonsDblClick(s->cvPersons->item(1));
    // The page's context writes into the fixture's u, so the choice is read straight off it: the
    // code changes even though the message warns of the lock.
    EXPECT_EQ(u.CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
    // A customer session has no panel.
    u = SiparisVeritabani::musteri();
    // Re-reads the user after the switch to a customer, hiding the panel and the transfer menu.
    s->ayarlariUygula();
    EXPECT_FALSE(s->pnlCari->isVisible());
    EXPECT_FALSE(s->mmSeciliurunleriFarkliCariyeaktar->isVisible());
}

TEST_F(SepetSayfasiTest, MovingLinesThroughTheWindow)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    v.sepeteEkle(u, QStringLiteral("B200"), 1, false);
    sayfaAc();
    // The context answers the customer lookup with this code when the dialog's lookup button is
    // pressed.
    b.secilecekKod = QStringLiteral("C002");
    host->answer({true});
    // Registers the dialog's handling before the menu opens it, since the dialog runs modally and
    // blocks the trigger call until it closes.
    modalGelince<basketview::ui::TfrmSepetCariDegistirme>([](basketview::ui::TfrmSepetCariDegistirme* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));
        EXPECT_EQ(d->edtEskiCariKod->text(), QStringLiteral("C001"));
        // With no new code typed, the first click warns and leaves the dialog open.
        d->btnDegistir->click();  // no code yet
        EXPECT_TRUE(d->isVisible());
        d->btnRehber->click();
        EXPECT_EQ(d->edtYeniCariKod->text(), QStringLiteral("C002"));
        EXPECT_EQ(d->lblYeniCariIsim->text(), QStringLiteral("IŞIK OTOMOTİV"));
        d->btnDegistir->click();
    });
    s->mmSeciliurunleriFarkliCariyeaktar->trigger();
    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("Yeni cari Kod girmelisiniz."),
                                          QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")}));
    EXPECT_EQ(v.sepetSayisi(QStringLiteral("C002")), 1);
    // Only the ticked line moved to C002. The reopened page keeps the unticked B200.
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 1);  // reopened: the unticked line stayed
}

TEST_F(SepetSayfasiTest, ShippingDialogTakesATypedTextWithoutTypes)
{
    // With the shipping-type table empty, the combo becomes editable for free text.
    v.calistir(QStringLiteral("DELETE FROM tb_sevktipi"));
    // The third argument turns on balance tracking, whose group is shown with BVAR chosen.
    basketview::SiparisBilgiMantigi m(*v.conn, u, true);
    basketview::ui::TfrmSiparisBilgi d(m);
    EXPECT_TRUE(d.cmbSevkSekli->isEditable());
    EXPECT_FALSE(d.grpBakiyeTakibi->isHidden());
    EXPECT_EQ(d.cmbBakiyeTakibi->currentData().toString(), QStringLiteral("BVAR"));
    // An empty shipping text is refused: there is no result and a message is shown, but the dialog
    // does not close.
    d.btnTamamClick();
    EXPECT_FALSE(d.sonuc());
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
    d.cmbSevkSekli->setEditText(QStringLiteral("Müşteri teslim alacak"));
    // Index 1 of the tracking combo carries BYOK.
    d.cmbBakiyeTakibi->setCurrentIndex(1);
    d.btnTamamClick();
    ASSERT_TRUE(d.sonuc());
    EXPECT_EQ(d.sonuc()->sevkSekli, QStringLiteral("Müşteri teslim alacak"));
    EXPECT_EQ(d.sonuc()->bakiyeTakibi, QStringLiteral("BYOK"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(SepetSayfasiTest, CustomerChoiceShortcutsFollowTheUser)
{
    sayfaAc();
    EXPECT_TRUE(s->ackSepetSecim->isEnabled());
    EXPECT_EQ(s->ackSepetSecim->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(s->ackMusteriSepetSecim->isEnabled());
    // A representative user gets the customer and customer-basket choices, but not the
    // whole-basket one.
    EXPECT_FALSE(s->ackTumSepetSecim->isEnabled());  // office users only
    b.secilecekKod = QStringLiteral("C002");
    // Triggers the choice through the context, which records a cariSec call with the open-basket
    // mode and 1, then sets the customer code on u.
    s->ackSepetSecim->trigger();
    EXPECT_EQ(u.CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(b.cagrilar.first(), QStringLiteral("cariSec:%1:1").arg(int(products::rbPlsAcikSepet)));
    // The page on show follows the customer.
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    // After the customer changes, the page reloads that customer's basket, whose line was just
    // added under the new code.
    s->musteriDegisti();
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 1);
    u = SiparisVeritabani::musteri();
    s->ayarlariUygula();
    EXPECT_FALSE(s->ackSepetSecim->isEnabled());
    EXPECT_FALSE(s->ackMusteriSepetSecim->isVisible());
}

TEST_F(SepetSayfasiTest, ShortcutInformationWindow)
{
    // The customer variant is narrow, 235 px, and leaves out representative shortcuts such as Ctrl
    // + M.
    basketview::ui::TfrmTusBilgi musteri(false);
    EXPECT_EQ(musteri.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    EXPECT_EQ(musteri.width(), 235);
    QStringList metinler;
    for (auto* l : musteri.grpKisaYollar->findChildren<QLabel*>())
        metinler << l->text();
    EXPECT_TRUE(metinler.contains(QStringLiteral("İskonto Ekranı")));
    EXPECT_FALSE(metinler.contains(QStringLiteral("Ctrl + M")));
    // The representative variant is 541 px wide and adds the representative shortcuts.
    basketview::ui::TfrmTusBilgi plasiyer(true);
    EXPECT_EQ(plasiyer.width(), 541);
    metinler.clear();
    for (auto* l : plasiyer.grpKisaYollar->findChildren<QLabel*>())
        metinler << l->text();
    EXPECT_TRUE(metinler.contains(QStringLiteral("Tüm Plasiyer Açık Sepet\nRehberi")));
    EXPECT_TRUE(metinler.contains(QStringLiteral("Müşteri Bilgileri")));
}

TEST_F(SepetSayfasiTest, OnlineCustomersPage)
{
    // A second connection opened under this name is what the refresh lists: one row whose cari_kod
    // is C002.
    auto c2 = v.db.open(QStringLiteral("C002.t2.v3.1.0.0"));
    basketview::ui::OnlineMusteriSayfasi sayfa(b);
    sayfa.btnYenile->click();
    ASSERT_EQ(sayfa.grdOnline.model->rowCount(), 1);
    EXPECT_EQ(sayfa.grdOnline.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cari Kodu"));
    EXPECT_EQ(sayfa.grdOnline.alan(0, QStringLiteral("cari_kod")).toString(), QStringLiteral("C002"));
}

} // namespace
