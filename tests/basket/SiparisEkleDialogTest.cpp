/*
 * Drives the modal TfrmSiparisEkle dialog that basket::ui::SiparisEkle opens, entirely through
 * keystrokes. A zero-delay timer fires inside the dialog's modal loop, finds the active modal
 * widget, runs the test's steps on it and rejects the dialog if it is still open. The fixture
 * seeds P100 with list price 100, rate 10, minimum 5, box 10 and purchase price 60, and binds the
 * context to the customer user. The tests cover adding with Enter, refusals that keep the input,
 * the box-completion question, field limits and the price/discount recomputation, updating an
 * existing line, and a refusal before any window opens.
 */
#include "SepetFixture.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "db/Connection.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace basket;
using basket::ui::TfrmSiparisEkle;
using sepettest::SepetVeritabani;

namespace {

class SiparisEkleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        v.urunEkle({.kod = QStringLiteral("P100"), .ad = QStringLiteral("Fren Balatası"), .listeFiat = 100, .oran1 = 10,
                    .min = 5, .koli = 10, .alis = 60});
        b.conn = v.conn.get();
        b.kullanici = SepetVeritabani::musteri();
    }

    // Opens the dialog as SiparisEkle does and runs `adimlar` on it while it is modal.
    bool siparisEkle(const QString& stok, std::function<void(TfrmSiparisEkle*)> adimlar,
                     const QString& yer = kGonderimListe)
    {
        // Proves the timer ran inside a modal loop. If SiparisEkle returned without showing the
        // dialog, this stays false and the check after the call fails.
        bool calisti = false;
        // Queued before SiparisEkle starts its modal loop, so the first event processing inside
        // that loop runs it.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfrmSiparisEkle*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            calisti = true;
            // Key clicks reach the widget only when the dialog is the active window.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            adimlar(d);
            if (d->isVisible())
                d->reject();  // never leave a modal loop behind
        });
        // True when SiparisEkle wrote a line, which the tests compare with the basket.
        const bool r = basket::ui::SiparisEkle(nullptr, b, bilgi, stok, yer);
        EXPECT_TRUE(calisti);
        return r;
    }

    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    basket::ui::SiparisEkleBaglami b;
    TStokBilgi bilgi;
};

TEST_F(SiparisEkleDialogTest, QuantityAndEnterAddTheLine)
{
    const bool yazildi = siparisEkle(QStringLiteral("P100"), [](TfrmSiparisEkle* d) {
        EXPECT_TRUE(d->numMiktar->hasFocus());
        EXPECT_EQ(d->edtStokKodu->text(), QStringLiteral("P100"));
        EXPECT_EQ(d->edtStokAdi->text(), QStringLiteral("Fren Balatası"));
        // The list price 100 less rate 10 gives 90. It is shown with a comma decimal separator.
        EXPECT_EQ(d->numNetFiat->text(), QStringLiteral("90,00"));
        EXPECT_EQ(d->cmbDurum->currentText(), QStringLiteral("Var"));
        EXPECT_TRUE(d->pnlKoli->isVisible());
        EXPECT_FALSE(d->edtNot->isVisible());
        EXPECT_FALSE(d->numCepIsk->isVisible());
        // 10 is at least the minimum 5 and a whole box of 10, so it passes both rules.
        QTest::keyClicks(d->numMiktar, QStringLiteral("10"));
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(yazildi);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("P100")).miktar, 10);
}

TEST_F(SiparisEkleDialogTest, RefusalKeepsTheDialogOpenWithTheInput)
{
    const bool yazildi = siparisEkle(QStringLiteral("P100"), [this](TfrmSiparisEkle* d) {
        // 7 passes the minimum 5 but is not a multiple of the box 10, so the multiples message is
        // shown.
        QTest::keyClicks(d->numMiktar, QStringLiteral("7"));
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(host->texts(), QStringList{mesaj::katlari});
        EXPECT_TRUE(d->numMiktar->hasFocus());
        EXPECT_EQ(d->numMiktar->value(), 7);
        EXPECT_TRUE(d->btnSepeteEkle->isEnabled());

        // Zero is refused without a word.
        host->clear();
        // Selecting first makes "0" replace the 7 instead of being appended to it.
        d->numMiktar->selectAll();
        QTest::keyClicks(d->numMiktar, QStringLiteral("0"));
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(host->messages.isEmpty());

        // Escape closes without writing.
        QTest::keyClick(d->numMiktar, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // Neither Enter wrote a line, and Escape returns false.
    EXPECT_FALSE(yazildi);
    EXPECT_EQ(v.satirSayisi(), 0);
}

TEST_F(SiparisEkleDialogTest, BoxQuestionFromTheKeyboard)
{
    // Answers "yes" to the box question asked below.
    host->answer({true});
    siparisEkle(QStringLiteral("P100"), [](TfrmSiparisEkle* d) {
        // 15 is not a multiple of 10. Accepting the question rounds it up to the next whole box,
        // 20.
        QTest::keyClicks(d->numMiktar, QStringLiteral("15"));
        QTest::keyClick(d->numMiktar, Qt::Key_Enter);
    });
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz..")});
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("P100")).miktar, 20);
}

TEST_F(SiparisEkleDialogTest, FieldLimitsOfTheDialog)
{
    // A representative with IsOzelFiyat gets the note, special-price and pocket-discount fields
    // that the customer user does not see.
    b.kullanici = SepetVeritabani::plasiyer();
    b.kullanici.IsOzelFiyat = true;
    siparisEkle(QStringLiteral("P100"), [](TfrmSiparisEkle* d) {
        EXPECT_TRUE(d->edtNot->isVisible());
        EXPECT_TRUE(d->numOzelFiyat->isVisible());
        EXPECT_TRUE(d->numCepIsk->isVisible());
        EXPECT_EQ(d->lblStokKodu->text(), QStringLiteral("Stok Kodu  : (33)"));
        // More than a million, a 36th note character and a negative special price cannot be typed.
        d->numMiktar->selectAll();
        QTest::keyClicks(d->numMiktar, QStringLiteral("2000000"));
        // Digits beyond kEnBuyukMiktar are not accepted, so the value stays at or below it.
        EXPECT_LE(d->numMiktar->value(), kEnBuyukMiktar);
        QTest::keyClicks(d->edtNot, QString(36, u'a'));
        // The note field keeps 35 of the 36 typed characters.
        EXPECT_EQ(d->edtNot->text().size(), 35);
        d->numOzelFiyat->setValue(-5);
        // The special price has a floor of 0, so -5 is clamped.
        EXPECT_EQ(d->numOzelFiyat->value(), 0);
        // Leaving the discount recomputes the price, leaving the price the discount.
        d->numCepIsk->setFocus();
        d->numCepIsk->selectAll();
        QTest::keyClicks(d->numCepIsk, QStringLiteral("12,5"));
        QTest::keyClick(d->numCepIsk, Qt::Key_Tab);
        // The net price 90 less 12.5 % gives 90 × 0.875 = 78.75.
        EXPECT_DOUBLE_EQ(d->numFiyat->value(), 78.75);
        d->numFiyat->selectAll();
        QTest::keyClicks(d->numFiyat, QStringLiteral("80"));
        QTest::keyClick(d->numFiyat, Qt::Key_Tab);
        // The price 80 against the net 90 gives (90 − 80) / 90 = 11.11 %.
        EXPECT_DOUBLE_EQ(d->numCepIsk->value(), 11.11);
    });
}

TEST_F(SiparisEkleDialogTest, ExistingLineOpensForUpdate)
{
    // An existing line of 15 units recorded by P01 for the same customer and stock.
    v.calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id, sp_not) VALUES ('C001', 'P100', 15, 'P01', 'eski')"));
    siparisEkle(QStringLiteral("P100"), [this](TfrmSiparisEkle* d) {
        // The warning comes before the dialog is usable.
        EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bu ürün P01 kullanıcı tarafından 15 adet eklenmiş değiştirmek üzeresiniz..")});
        EXPECT_EQ(d->lblSepet->text(), QStringLiteral("Siparişi Güncelle"));
        EXPECT_EQ(d->btnSepeteEkle->text(), QStringLiteral("Sepeti Güncelle"));
        EXPECT_EQ(d->numMiktar->value(), 15);
        // In update mode the quantity field is styled red.
        EXPECT_TRUE(d->numMiktar->styleSheet().contains(QStringLiteral("red")));
        d->numMiktar->selectAll();
        // 30 is a multiple of the box 10, so the update is accepted.
        QTest::keyClicks(d->numMiktar, QStringLiteral("30"));
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
    });
    // The existing row is updated in place, not duplicated.
    EXPECT_EQ(v.satirSayisi(), 1);
    const auto s = v.satir(QStringLiteral("C001"), QStringLiteral("P100"));
    EXPECT_DOUBLE_EQ(s.miktar, 30);
    // The updated line now records the customer user C001, who made the change.
    EXPECT_EQ(s.kayitId, QStringLiteral("C001"));
}

TEST_F(SiparisEkleDialogTest, RefusedBeforeTheDialogNoWindowOpens)
{
    QTimer guard;
    bool pencere = false;
    // If any modal window opened, this closes it so the call cannot hang, and records that it
    // appeared.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            pencere = true;
            w->close();
        }
    });
    // Stock YOK does not exist, so SiparisEkle reports urunBulunamadi and returns false before
    // building the dialog.
    EXPECT_FALSE(basket::ui::SiparisEkle(nullptr, b, bilgi, QStringLiteral("YOK"), kGonderimListe));
    EXPECT_FALSE(pencere);
    EXPECT_EQ(host->texts(), QStringList{mesaj::urunBulunamadi});
}

} // namespace
