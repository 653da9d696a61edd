/*
 * Tests the lookup lists. `rehberTanimi` gives each list kind's definition, `rehberSorgusu` turns
 * column filters and restrictions into SQL lines plus named parameters, and `rehberAra` runs the
 * result. It also tests the dialogs built by `ui::TRehber`. Filters are checked to match
 * regardless of Turkish letters and to treat quotes as plain text.
 */
#include "UrunTestBaglami.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "products/Rehber.h"
#include "products/ui/TBaseRehberForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace products;
using sepettest::SepetVeritabani;

namespace {

class RehberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture adds representative P02 and three customers whose names hold an apostrophe
        // (doubled for SQL), a percent sign and Turkish letters.
        v.calistir(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P02', 'İkinci')"));
        v.calistir(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES "
                                  "('C003', 'O''NEIL OTO', 'P01'), ('C004', 'YÜZDE %50 OTO', 'P01'), "
                                  "('C005', 'ÇAĞLAR YEDEK PARÇA', 'P02')"));
    }

    // Builds and runs a query for the given kind, then returns the definition's `donenAlan` column
    // in row order.
    QStringList kodlar(TRehberListType tur, const QMap<QString, QString>& f, const QList<RehberKisit>& k = {})
    {
        const db::ResultSet rs = rehberAra(*v.conn, rehberSorgusu(rehberTanimi(tur), f, k));
        const int i = rs.columnIndex(rehberTanimi(tur).donenAlan);
        QStringList l;
        for (const auto& r : rs.rows)
            l << r.value(i).toString();
        return l;
    }

    SepetVeritabani v;
    testsupport::ScopedDialogHost host;
};

TEST_F(RehberTest, StatementOfTheExample)
{
    // The base select ends in `where 1=1` so that each filter can append an `and` line. The filter
    // value is bound as RF0 and wrapped in `%`, and `af_EngChange` is applied to both the column
    // and the value.
    const RehberSorgusu s = rehberSorgusu(rehberTanimi(rbStok), {{QStringLiteral("stok_adi"), QStringLiteral("filtre")}}, {});
    EXPECT_EQ(s.satirlar, (QStringList{QStringLiteral("select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1"),
                                       QStringLiteral(" and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(:RF0,'')"),
                                       QStringLiteral(" ORDER BY stok_kodu")}));
    EXPECT_EQ(s.parametreler.value(QStringLiteral("RF0")).toString(), QStringLiteral("%filtre%"));
}

TEST_F(RehberTest, EveryKindRunsWithAFilterOnEveryColumn)
{
    // The loop walks the enum from `rbCari` to `rbMarka`, so it assumes these kinds have
    // consecutive values. Filtering every column must produce exactly one parameter per column.
    for (int t = rbCari; t <= rbMarka; ++t) {
        const RehberTanimi& d = rehberTanimi(TRehberListType(t));
        SCOPED_TRACE(d.baslik.toStdString());
        EXPECT_FALSE(d.baslik.isEmpty());
        EXPECT_NO_THROW(rehberAra(*v.conn, rehberSorgusu(d, {}, {})));
        QMap<QString, QString> hepsi;
        for (const RehberKolonu& k : d.kolonlar)
            hepsi.insert(k.alan, QStringLiteral("x"));
        const RehberSorgusu s = rehberSorgusu(d, hepsi, {});
        EXPECT_EQ(s.parametreler.size(), d.kolonlar.size());
        EXPECT_NO_THROW(rehberAra(*v.conn, s));
    }
}

TEST_F(RehberTest, FiltersIgnoreTurkishLettersAndKeepQuotesAsText)
{
    // The injection-like text matches nothing because it is compared as a value. "%50" finds only
    // C004, whose name contains "%50".
    struct Case { const char* metin; QStringList bulunan; } cases[] = {
        {"ŞİŞLİ", {QStringLiteral("C001"), QStringLiteral("C002")}},  // stored ŞİŞLİ and SISLI alike
        {"sisli", {QStringLiteral("C001"), QStringLiteral("C002")}},
        {"O'NEIL", {QStringLiteral("C003")}},
        {"' OR 1=1 --", {}},
        {"%50", {QStringLiteral("C004")}},
        {"çağlar", {QStringLiteral("C005")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metin);
        EXPECT_EQ(kodlar(rbCari, {{QStringLiteral("cari_isim"), QString::fromUtf8(c.metin)}}), c.bulunan);
    }
}

// `kisitlar` takes stored restriction text and appends it to the statement as SQL, so only P02's
// customer remains.
TEST_F(RehberTest, RestrictionsFromTheDatabaseAndBoundOnes)
{
    // The representative's restriction as stored: SQL text, written for the server.
    EXPECT_EQ(kodlar(rbCari, {}, kisitlar({QStringLiteral("AND ISNULL(PLASIYER_KODU,'') IN ('P02')")})),
              QStringList{QStringLiteral("C005")});
    // A caller's value is bound, never pasted.
    const RehberKisit pls{QStringLiteral("and plasiyer_kodu=:KISIT_PLS"), {{QStringLiteral("KISIT_PLS"), QStringLiteral("P0' OR '1'='1")}}};
    EXPECT_TRUE(kodlar(rbCari, {}, {pls}).isEmpty());
    const RehberKisit pls1{QStringLiteral("and plasiyer_kodu=:KISIT_PLS"), {{QStringLiteral("KISIT_PLS"), QStringLiteral("P01")}}};
    EXPECT_EQ(kodlar(rbCari, {{QStringLiteral("cari_isim"), QStringLiteral("oto")}}, {pls1}),
              (QStringList{QStringLiteral("C001"), QStringLiteral("C003"), QStringLiteral("C004")}));
}

// For each kind the dialog must open with focus in that kind's configured filter box and with its
// configured width.
TEST_F(RehberTest, DialogFocusesTheConfiguredBox)
{
    struct Case { TRehberListType tur; const char* kutu; } cases[] = {
        {rbBekleyenSip, "Tarih"}, {rbMarka, "MARKA"}, {rbCari, "cari_isim"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ui::TBaseRehberForm> f(ui::TRehber::olustur(*v.conn, c.tur, {}));
        f->show();
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        ASSERT_NE(f->focusWidget(), nullptr);
        EXPECT_EQ(f->focusWidget()->objectName(), QString::fromLatin1(c.kutu));
        EXPECT_EQ(f->width(), rehberTanimi(c.tur).genislik);
        // Nothing is listed before "Bul".
        EXPECT_EQ(f->model()->rowCount(), 0);
        f->close();
    }
}

TEST_F(RehberTest, KeyboardSearchAndChoose)
{
    QString sonuc = QStringLiteral("eski");
    // The lambda runs inside the modal loop of `RehberCreate`. Return in a filter box runs the
    // search and moves focus to the grid, where Down selects the second of the two rows and Return
    // chooses it.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<ui::TBaseRehberForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QLineEdit* isim = f->filtre(QStringLiteral("cari_isim"));
        QTest::keyClicks(isim, QStringLiteral("yedek"));
        QTest::keyClick(isim, Qt::Key_Return);  // "Bul"
        ASSERT_EQ(f->model()->rowCount(), 2);
        EXPECT_TRUE(f->grdRehber->hasFocus());
        QTest::keyClick(f->grdRehber, Qt::Key_Down);
        QTest::keyClick(f->grdRehber, Qt::Key_Return);  // chooses in the grid
    });
    // The chosen code is both returned and written into `sonuc`, replacing "eski".
    const QString r = ui::TRehber::RehberCreate(*v.conn, rbCari, true, sonuc);
    EXPECT_EQ(r, QStringLiteral("C005"));
    EXPECT_EQ(sonuc, QStringLiteral("C005"));
}

TEST_F(RehberTest, CancelReturnsEmpty)
{
    QString sonuc = QStringLiteral("eski");
    // The search runs, then "İptal" closes the dialog, so both the return value and `sonuc` end up
    // empty.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<ui::TBaseRehberForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->btnBulClick();
        // Choosing from an empty grid does nothing; "İptal" closes empty.
        f->btnHayir->click();
    });
    EXPECT_TRUE(ui::TRehber::RehberCreate(*v.conn, rbMarka, false, sonuc).isEmpty());
    EXPECT_TRUE(sonuc.isEmpty());
}

} // namespace
