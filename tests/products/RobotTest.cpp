/*
 * Tests `robotKelimesi` folding, the `RobotKelimeleri` store (save, look up by the correct word,
 * list, delete with confirmation) and the `TfrmRobot` window, which edits those records from the
 * keyboard. Words are stored folded, so lookups use the folded form.
 */
#include "UrunTestBaglami.h"
#include "catalogue/SonucModeli.h"
#include "db/Connection.h"
#include "products/RobotKelime.h"
#include "products/ui/TfrmRobot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

TEST(RobotKelime, FoldsTheTurkishCapitalsAndTheDotlessI)
{
    // Upper-case Ç, İ, Ğ, Ş, Ö, Ü and the lower-case dotless ı become plain ASCII capitals.
    struct Case { const char* in; const char* out; } cases[] = {
        {"ÇİĞ", "CIG"}, {"ŞÖFÖR", "SOFOR"}, {"ÜNİTE", "UNITE"}, {"ıSLAK", "ISLAK"},
        // Lower-case ğ, ş, ç, ö, ü are left as they are.
        {"dağ", "dağ"}, {"şoför", "şoför"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(robotKelimesi(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RobotKelime, StoreSavesFoldedAndRefusesEmptyWords)
{
    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    RobotKelimeleri r(*v.conn);
    // A record with either word empty is refused and nothing is written.
    RobotKaydi bos{0, QStringLiteral("ÇİĞ"), QString()};
    EXPECT_FALSE(r.kaydet(bos));
    RobotKaydi bos2{0, QString(), QStringLiteral("X")};
    EXPECT_FALSE(r.kaydet(bos2));
    EXPECT_TRUE(r.liste().rows.isEmpty());

    // `kaydet` fills in the new `inckeyno` on the passed record. Both fields are stored folded,
    // including each comma-separated wrong spelling, so "ÇİG,CİĞ" becomes "CIG,CIG".
    RobotKaydi k{0, QStringLiteral("ÇİĞ"), QStringLiteral("ÇİG,CİĞ")};
    ASSERT_TRUE(r.kaydet(k));
    EXPECT_GT(k.inckeyno, 0);
    const RobotKaydi okunan = r.dogruKelimeyleBul(QStringLiteral("ÇİĞ"));
    EXPECT_EQ(okunan.inckeyno, k.inckeyno);
    EXPECT_EQ(okunan.d_kelime, QStringLiteral("CIG"));
    EXPECT_EQ(okunan.y_kelime, QStringLiteral("CIG,CIG"));

    // Deleting asks first; No keeps the record.
    host->answer({false});
    EXPECT_FALSE(r.sil(okunan));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Kayıt Silinecek eminmisiniz")});
    host->answer({true});
    EXPECT_TRUE(r.sil(okunan));
    EXPECT_TRUE(r.liste().rows.isEmpty());
}

TEST(RobotKelime, WindowEditsWithTheKeyboard)
{
    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
    {
        RobotKelimeleri r(*v.conn);
        RobotKaydi k{0, QStringLiteral("FREN"), QStringLiteral("FIREN")};
        r.kaydet(k);
    }
    // The window opens in add state with the one saved record listed, the add button disabled and
    // the save button enabled.
    ui::TfrmRobot f(*v.conn);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Robot Kelime Kayıtları"));
    EXPECT_EQ(f.liste()->rowCount(), 1);
    EXPECT_EQ(f.durum(), ui::TBaseForm::KayitDurumu::Ekleme);
    EXPECT_FALSE(f.btnKayitEkle->isEnabled());
    EXPECT_TRUE(f.btnKaydet->isEnabled());

    // A new word, typed in lower case, stored with the Turkish capitals folded.
    f.edtDogru->setFocus();
    // The box shows typed lower case as upper case, so "çiğ" appears as "ÇİĞ" and "çığ" is saved
    // as "CIG". After saving, the list grows and the fields clear.
    uruntest::yaz(f.edtDogru, QStringLiteral("çiğ"));
    EXPECT_EQ(f.edtDogru->text(), QStringLiteral("ÇİĞ"));
    QTest::keyClick(f.edtDogru, Qt::Key_Return);  // Enter moves on
    EXPECT_TRUE(f.edtYanlis->hasFocus());
    uruntest::yaz(f.edtYanlis, QStringLiteral("çığ"));
    f.btnKaydet->click();
    EXPECT_EQ(f.liste()->rowCount(), 2);
    EXPECT_TRUE(f.edtDogru->text().isEmpty());
    const RobotKaydi yeni = RobotKelimeleri(*v.conn).dogruKelimeyleBul(QStringLiteral("CIG"));
    EXPECT_EQ(yeni.d_kelime, QStringLiteral("CIG"));
    EXPECT_EQ(yeni.y_kelime, QStringLiteral("CIG"));

    // An existing word becomes the record being edited.
    f.edtDogru->setFocus();
    // Entering an existing correct word loads its record. Editing switches the state to
    // `Duzenleme`, so saving updates that record and the row count stays 2, with no message shown.
    QTest::keyClicks(f.edtDogru, QStringLiteral("fren"));
    QTest::keyClick(f.edtDogru, Qt::Key_Return);
    EXPECT_EQ(f.edtYanlis->text(), QStringLiteral("FIREN"));
    EXPECT_EQ(f.kayit().d_kelime, QStringLiteral("FREN"));
    QTest::keyClick(f.edtYanlis, Qt::Key_End);  // tabbing in selects the text
    QTest::keyClicks(f.edtYanlis, QStringLiteral(",FRENN"));
    EXPECT_EQ(f.durum(), ui::TBaseForm::KayitDurumu::Duzenleme);
    f.btnKaydet->click();
    EXPECT_EQ(f.liste()->rowCount(), 2);
    EXPECT_EQ(RobotKelimeleri(*v.conn).dogruKelimeyleBul(QStringLiteral("FREN")).y_kelime, QStringLiteral("FIREN,FRENN"));
    EXPECT_TRUE(host->messages.isEmpty());
}

} // namespace
