/*
 * Tests complementary-product groups: the quoted search criterion built from a group's member
 * codes, the viewer that hands that criterion to the main window, the editor's save and delete
 * rules, and the editor window driven through a stubbed lookup. Every test starts from a fixture
 * database holding products A, B, O'1 and C, plus two groups: 1 with members A and B, and 2 with
 * none. A scoped dialog host records the messages shown and plays back scripted yes/no answers.
 */
#include "UrunTestBaglami.h"
#include "catalogue/SonucModeli.h"
#include "db/Connection.h"
#include "products/Tamamlayici.h"
#include "products/ui/TfrmTamamlayici.h"

#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

class TamamlayiciTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The code O'1 carries a single quote, so quoting in the criterion is exercised; C belongs
        // to no group and is used by later tests.
        for (const char* k : {"A", "B", "O'1", "C"})
            v.urunEkle({.kod = QString::fromLatin1(k), .ad = QStringLiteral("Ürün ") + QString::fromLatin1(k)});
        v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (1, 'Fren seti'), (2, 'Boş grup')"));
        v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (1, 'A'), (1, 'B')"));
    }
    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
};

TEST_F(TamamlayiciTest, SearchCriterionOfAGroup)
{
    EXPECT_EQ(tamamlayiciKriteri(grupUyeleri(*v.conn, 1)), QStringLiteral(" ('A','B')"));
    // The embedded quote is doubled, so O'1 becomes 'O''1'. The result has the same leading space
    // and parentheses as a list of several members.
    EXPECT_EQ(tamamlayiciKriteri({QStringLiteral("O'1")}), QStringLiteral(" ('O''1')"));
    // The ERP's character form: Ş → Þ before quoting.
    EXPECT_EQ(tamamlayiciKriteri({QStringLiteral("ŞAFT")}), QStringLiteral(" ('ÞAFT')"));
    // An empty member list gives an empty criterion rather than " ()".
    EXPECT_TRUE(tamamlayiciKriteri({}).isEmpty());
}

TEST_F(TamamlayiciTest, ViewerSearchesTheMembersOrStaysOpen)
{
    // Group 3 starts without members; C is added later so that the viewer opened for C finds
    // exactly this group.
    v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (3, 'Üyesiz')"));
    uruntest::KayitliBaglam b(v);
    {
        ui::TfrmTamamlayiciUrun w(b, QStringLiteral("A"));
        w.show();
        // Only group 1 contains A, so the viewer shows one row.
        ASSERT_EQ(w.model()->rowCount(), 1);
        EXPECT_EQ(w.model()->alan(0, QStringLiteral("aciklama")).toString(), QStringLiteral("Fren seti"));
        // A double click passes the row's group criterion to the main window's search, where it is
        // recorded as a "tamamlayici:" action, and then closes the viewer.
        w.grdCiftTiklama(0);
        EXPECT_EQ(b.eylemler, QStringList{QStringLiteral("tamamlayici: ('A','B')")});
        EXPECT_FALSE(w.isVisible());
    }
    // A group whose members were all removed: nothing happens, the viewer stays.
    v.calistir(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (3, 'C')"));
    b.eylemler.clear();
    ui::TfrmTamamlayiciUrun w(b, QStringLiteral("C"));
    w.show();
    ASSERT_EQ(w.model()->rowCount(), 1);
    // The members go after the viewer has loaded its row, so the double click reads an empty
    // member list.
    v.calistir(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 3"));
    w.grdCiftTiklama(0);
    EXPECT_TRUE(b.eylemler.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(TamamlayiciTest, EditorRules)
{
    TamamlayiciDuzenleyici d(*v.conn);
    // A group needs a description.
    EXPECT_EQ(d.grupKaydet(0, QStringLiteral("  ")), 0);
    const qint64 yeni = d.grupKaydet(0, QStringLiteral("Debriyaj"));
    // Ids 1 and 2 are already taken by the fixture, so the new group's id must be larger.
    EXPECT_GT(yeni, 2);
    // A member needs a group and an existing product; anything else is refused.
    EXPECT_EQ(d.uyeKaydet(0, QStringLiteral("A")), TamamlayiciDuzenleyici::UyeSonucu::GrupYok);
    EXPECT_EQ(host->texts(), QStringList{mesaj::grupTanimla});
    EXPECT_EQ(d.uyeKaydet(yeni, QString()), TamamlayiciDuzenleyici::UyeSonucu::Reddedildi);
    EXPECT_EQ(d.uyeKaydet(yeni, QStringLiteral("YOK")), TamamlayiciDuzenleyici::UyeSonucu::Reddedildi);
    // The lowercase code is accepted, and the stored member is found again under the product name
    // for "C".
    EXPECT_EQ(d.uyeKaydet(yeni, QStringLiteral("c")), TamamlayiciDuzenleyici::UyeSonucu::Kaydedildi);
    EXPECT_EQ(TamamlayiciDuzenleyici::uyeAdi(d.uyeAdlari(yeni), QStringLiteral("C")), QStringLiteral("Ürün C"));
    // Deleting asks; deleting a group takes its members along.
    host->clear();
    // Scripted answers: the first delete confirmation is answered no, the second yes.
    host->answer({false, true});
    EXPECT_FALSE(d.grupSil(1));
    EXPECT_TRUE(d.grupSil(1));
    EXPECT_EQ(host->texts(), (QStringList{mesaj::kayitSil, mesaj::kayitSil}));
    // After the confirmed delete, no detail row of group 1 is left.
    EXPECT_EQ(v.deger(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 1")).toInt(), 0);
}

TEST_F(TamamlayiciTest, EditorWindowWithLookups)
{
    ui::TfrmTamamlayici w(*v.conn);
    QList<TRehberListType> istenen;
    // The lookup stub records which kind of lookup was asked for. The product lookup returns C,
    // and any other lookup returns group id 1.
    w.rehber = [&](TRehberListType t) {
        istenen << t;
        return t == rbStok ? QStringLiteral("C") : QStringLiteral("1");
    };
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    ASSERT_EQ(w.grdGrup->rowCount(), 2);
    // "Boş grup" sorts before "Fren seti", which shows the groups are ordered by description, not
    // by id.
    EXPECT_EQ(w.grdGrup->item(0, 0)->text(), QStringLiteral("Boş grup"));  // by description
    w.grdGrup->setCurrentCell(0, 0);
    EXPECT_EQ(w.grdUye->rowCount(), 0);
    // The group lookup moves to the chosen group.
    w.grupRehber();
    // The group lookup returned "1", so group 1 becomes current and its two members load.
    EXPECT_EQ(w.seciliGrup(), 1);
    ASSERT_EQ(w.grdUye->rowCount(), 2);
    EXPECT_EQ(w.grdUye->item(1, 2)->text(), QStringLiteral("Ürün B"));
    // A new member from the product lookup is saved and named.
    w.uyeEkle();
    // The lookup on the new empty last row picks C, so group 1 grows from 2 members to 3, both in
    // the grid and in the table.
    w.uyeRehber(w.grdUye->rowCount() - 1);
    EXPECT_EQ(istenen, (QList<TRehberListType>{rbTamamlayici, rbStok}));
    ASSERT_EQ(w.grdUye->rowCount(), 3);
    EXPECT_EQ(v.deger(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 1")).toInt(), 3);
    // A typed unknown code is refused silently.
    w.uyeEkle();
    // An unknown code typed into the new row drops that row; the grid stays at 3 and nothing is
    // stored.
    w.grdUye->item(w.grdUye->rowCount() - 1, 0)->setText(QStringLiteral("YOK"));
    EXPECT_EQ(w.grdUye->rowCount(), 3);
    // A new group without a description is dropped.
    w.grupEkle();
    w.grdGrup->item(w.grdGrup->rowCount() - 1, 0)->setText(QStringLiteral("  "));
    EXPECT_EQ(w.grdGrup->rowCount(), 2);
    // Neither refusal above shows a message.
    EXPECT_TRUE(host->messages.isEmpty());
}

} // namespace
