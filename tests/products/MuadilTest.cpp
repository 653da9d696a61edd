/*
 * Tests the equivalent-parts feature against the test database from `SepetVeritabani`. It checks
 * the group stock listing `muadilStoklari`, the basket add `muadilSepeteEkle`, grouping and
 * ungrouping through `MuadilYonetimi`, and the modal order window opened by `ui::EsdegerGoster`.
 * The dialog host records each shown message text and hands out queued yes/no answers, so
 * confirmations can be scripted and checked.
 */
#include "UrunTestBaglami.h"
#include "basket/SiparisEkleMantigi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "products/Muadil.h"
#include "products/ui/TfrmMuadilSiparis.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

// Every test gets a freshly seeded database and its own dialog host, so basket rows and messages
// never carry over between tests.
class MuadilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Group 7: three brands of the same part, one without stock; M9 stands alone.
        v.urunEkle({.kod = QStringLiteral("M1"), .ad = QStringLiteral("Yağ Filtresi A"), .listeFiat = 50, .min = 5,
                    .koli = 20, .stok = 0, .muadil = 7});
        // M2's list price 40 with `oran1` 25 gives the net cost 30 checked in the listing test (40
        // × 0.75).
        v.urunEkle({.kod = QStringLiteral("M2"), .ad = QStringLiteral("Yağ Filtresi B"), .listeFiat = 40, .oran1 = 25,
                    .min = 1, .stok = 12, .muadil = 7, .marka = QStringLiteral("VALEO")});
        v.urunEkle({.kod = QStringLiteral("M3"), .listeFiat = 45, .min = 2, .stok = 3, .muadil = 7});
        v.urunEkle({.kod = QStringLiteral("M9"), .listeFiat = 10, .stok = 1});
    }
    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
};

TEST_F(MuadilTest, GroupIsListedPricedAndInStockFirst)
{
    // The expected order puts M2 (stock 12) and M3 (stock 3) before M1, which has no stock; M9 is
    // excluded because it has no group.
    const db::ResultSet rs = muadilStoklari(*v.conn, QStringLiteral("C001"), QStringLiteral("7"), false);
    const int kod = rs.columnIndex(QStringLiteral("STOK_KODU"));
    const int net = rs.columnIndex(QStringLiteral("NETMALIYET"));
    // The `br1_payda` column carries the product's minimum order, so M1 reads back as 5.
    const int min = rs.columnIndex(QStringLiteral("br1_payda"));
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[0].value(kod).toString(), QStringLiteral("M2"));
    EXPECT_EQ(rs.rows[1].value(kod).toString(), QStringLiteral("M3"));
    EXPECT_EQ(rs.rows[2].value(kod).toString(), QStringLiteral("M1"));
    EXPECT_DOUBLE_EQ(rs.rows[0].value(net).toDouble(), 30);
    EXPECT_EQ(rs.rows[2].value(min).toInt(), 5);
    // These are the extra columns the window reads; each must exist, even though their values are
    // not checked here.
    for (const char* c : {"IMG", "STOK_ADI", "MARKA", "URETICI_KODU", "br2_payda", "STOKICON", "STOK_DURUM", "STOK_DURUM1",
                          "STOK_DURUM2", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "KDVNETMALIYET"})
        EXPECT_GE(rs.columnIndex(QString::fromLatin1(c)), 0) << c;
    // No group, no rows.
    EXPECT_TRUE(muadilStoklari(*v.conn, QStringLiteral("C001"), QStringLiteral("0"), false).rows.isEmpty());
    // A group of "0" or an empty group string yields no rows.
    EXPECT_TRUE(muadilStoklari(*v.conn, QStringLiteral("C001"), QString(), true).rows.isEmpty());
}

TEST_F(MuadilTest, AddingFromTheWindowsRules)
{
    // `yazilan` is -1 when no basket line may appear; the final check relies on `satir` reporting
    // a quantity of -1 for a missing line.
    struct Case {
        const char* ad;
        const char* stok;
        double miktar;
        double min;
        QStringList mesajlar;
        double yazilan;  // -1: nothing
    } cases[] = {
        {"kat_degil", "M1", 12, 5, {basket::mesaj::katlari}, -1},
        {"sifir", "M1", 0, 5, {}, -1},
        {"negatif", "M1", -5, 5, {}, -1},
        {"kat", "M1", 10, 5, {}, 10},
        {"kutu_yuvarlamasi_yok", "M1", 15, 5, {}, 15},  // 20 per box, but no box rule here
        {"min_sifir", "M2", 3, 0, {basket::mesaj::minSiparisYok}, -1},
        {"milyon_ustu", "M2", 1000001, 1, {basket::mesaj::miktarCokBuyuk}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // The basket and the recorded messages are reset per case so each row of the table is
        // checked alone.
        v.calistir(QStringLiteral("DELETE FROM tb_sepet"));
        host->clear();
        const auto r = muadilSepeteEkle(*v.conn, SepetVeritabani::plasiyer(), QString::fromLatin1(c.stok), c.miktar, c.min);
        EXPECT_EQ(host->texts(), c.mesajlar);
        EXPECT_EQ(r == MuadilEkleSonucu::Yazildi, c.yazilan >= 0);
        EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QString::fromLatin1(c.stok)).miktar, c.yazilan);
    }
}

// An existing line keeps its discount, note and special price, but its quantity is replaced (3
// becomes 10, not 13). `kayit_id` changes from C001 to P01 and `plasiyermi` is set to E.
TEST_F(MuadilTest, ExistingLineKeepsDiscountNoteAndSpecialPrice)
{
    v.calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, cep_isk, sp_not, OZELFIYAT, kayit_id) "
                              "VALUES ('C001', 'M2', 3, 5, 'acil', 28.5, 'C001')"));
    ASSERT_EQ(muadilSepeteEkle(*v.conn, SepetVeritabani::plasiyer(), QStringLiteral("M2"), 10, 1), MuadilEkleSonucu::Yazildi);
    EXPECT_EQ(v.satirSayisi(), 1);
    const auto s = v.satir(QStringLiteral("C001"), QStringLiteral("M2"));
    EXPECT_DOUBLE_EQ(s.miktar, 10);  // replaced
    EXPECT_DOUBLE_EQ(s.cepIsk, 5);
    EXPECT_EQ(s.spNot, QStringLiteral("acil"));
    EXPECT_DOUBLE_EQ(s.ozelFiyat, 28.5);
    EXPECT_EQ(s.kayitId, QStringLiteral("P01"));
    EXPECT_EQ(s.plasiyermi, QStringLiteral("E"));
}

// All groups are first reset to 0, so numbering starts from scratch.
TEST_F(MuadilTest, MakingEquivalentsGivesEachBatchItsOwnGroup)
{
    v.calistir(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = 0"));
    MuadilYonetimi y(*v.conn);
    // Each `muadilYap` asks `muadilYapOnay` and, on yes, reports `muadilYapildi`, so two queued
    // yes answers cover the two batches.
    host->answer({true, true});
    const int ilk = y.muadilYap({QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")});
    EXPECT_EQ(ilk, 1);  // no group yet: the first is 1, never 0 ("no group")
    // M1 and M2 move from group 1 into the new group 2 together with M9, while M3 stays in group
    // 1.
    const int ikinci = y.muadilYap({QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M9")});
    EXPECT_EQ(ikinci, 2);
    EXPECT_EQ(host->texts(), (QStringList{mesaj::muadilYapOnay, mesaj::muadilYapildi, mesaj::muadilYapOnay, mesaj::muadilYapildi}));
    EXPECT_EQ(v.deger(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = 'M3'")).toInt(), 1);
    EXPECT_EQ(v.deger(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = 'M9'")).toInt(), 2);

    // No keeps everything; the removal asks and reports.
    host->clear();
    // A No answer makes `muadilYap` return 0 and show only the question.
    host->answer({false});
    EXPECT_EQ(y.muadilYap({QStringLiteral("M3")}), 0);
    host->answer({true});
    EXPECT_TRUE(y.muadildenCikar({QStringLiteral("M9")}));
    EXPECT_EQ(host->texts(), (QStringList{mesaj::muadilYapOnay, mesaj::muadildenCikarOnay, mesaj::muadildenCikarildi}));
    EXPECT_EQ(v.deger(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = 'M9'")).toInt(), 0);

    // The quick search finds by group, brand and text.
    EXPECT_EQ(y.ara(QString(), QString(), QStringLiteral("2")).rows.size(), 2);
    EXPECT_EQ(y.ara(QString(), QStringLiteral("VALEO"), QString()).rows.size(), 1);
    EXPECT_EQ(y.ara(QStringLiteral("yag filtresi"), QString(), QString()).rows.size(), 2);
    EXPECT_EQ(y.markalar(), (QStringList{QString(), QStringLiteral("BOSCH"), QStringLiteral("VALEO")}));
}

// `KayitliBaglam` wraps the database with the representative as the current user, and the flags
// and caption shape the window's columns.
TEST_F(MuadilTest, WindowAddsTheTypedQuantityAndCloses)
{
    uruntest::KayitliBaglam b(v);
    b.k = SepetVeritabani::plasiyer();
    catalogue::KatalogBaglami::MuadilPenceresiBilgisi f;
    f.stokDurumVisible = true;
    f.stokBakiyeVisible = true;
    f.stokBakiyeCaption = QStringLiteral("Merkez");
    // No equivalents: no window.
    EXPECT_FALSE(ui::EsdegerGoster(b, nullptr, 0, QStringLiteral("7"), f));

    bool goruldu = false;
    // The zero-delay timer fires only once `EsdegerGoster` is running its modal loop, so the
    // window is the active modal widget. An `ASSERT` inside the lambda only returns from the
    // lambda, so `goruldu` proves the checks actually ran.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<ui::TfrmMuadilSiparis*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        goruldu = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Muadil"));
        auto* m = w->model();
        ASSERT_EQ(m->rowCount(), 3);
        // The balance column's header takes `stokBakiyeCaption`. The visible balance flag shows
        // that column, while `Durum1` stays hidden.
        EXPECT_EQ(m->headerData(m->kolon(QStringLiteral("grdMuadilViewColumnBakiye")), Qt::Horizontal).toString(),
                  QStringLiteral("Merkez"));
        EXPECT_TRUE(w->grdMuadil->isColumnHidden(m->kolon(QStringLiteral("grdMuadilViewColumnDurum1"))));
        EXPECT_FALSE(w->grdMuadil->isColumnHidden(m->kolon(QStringLiteral("grdMuadilViewColumnBakiye"))));
        // Balances: green above zero, red otherwise (M1 has none, last row).
        const int bk = m->kolon(QStringLiteral("grdMuadilViewColumnBakiye"));
        // Row 0 is M2 (stock 12) and row 2 is M1 (stock 0), matching the listing order.
        EXPECT_EQ(m->data(m->index(0, bk), Qt::BackgroundRole).value<QColor>(), QColor(121, 255, 121));
        EXPECT_EQ(m->data(m->index(2, bk), Qt::BackgroundRole).value<QColor>(), QColor(255, 91, 91));

        // Row M1 (minimum 5): 12 is refused, 10 is written.
        auto* spin = qobject_cast<QSpinBox*>(w->grdMuadil->indexWidget(m->index(2, m->miktarKolonu())));
        ASSERT_NE(spin, nullptr);
        spin->setValue(12);
        // Adding 12 to M1 is refused with the multiples message and leaves the window open.
        // Clicking the row's button with 10 writes the line and closes the window, so
        // `EsdegerGoster` returns true.
        w->ekle(2);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(host->texts(), QStringList{basket::mesaj::katlari});
        spin->setValue(10);
        qobject_cast<QPushButton*>(w->grdMuadil->indexWidget(m->index(2, m->ekleKolonu())))->click();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(ui::EsdegerGoster(b, nullptr, 1, QStringLiteral("7"), f));
    EXPECT_TRUE(goruldu);
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("M1")).miktar, 10);
}

} // namespace
