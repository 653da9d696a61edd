// A search without text shows its row count and first block at once and reads the rest of its
// codes afterwards. The result must be the one the search saw: right count from the start, any
// row reachable, and no write in between (on this connection or another) may change or tear it.
#include "KatalogFixture.h"

#include "catalogue/Arama.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/KolonTanimlari.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

using namespace catalogue;

namespace {

QStringList kodlar(const QList<QList<QVariant>>& satirlar)
{
    QStringList l;
    for (const auto& r : satirlar)
        l << r[0].toString();
    return l;
}

class ErtelenenKodlar : public ::testing::Test {
protected:
    ErtelenenKodlar()
    {
        // 600 products of one supplier in group 05 (sub-groups 05.01 and 05.02), every ninth
        // hidden: several grid blocks.
        f.exec("INSERT INTO TB_MARKA(MARKA) VALUES ('SKF'), ('FAG')");
        f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
               "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, KOD_1, LISTE_FIAT, WEB_GORUNSUN) "
               "SELECT printf('ER-%04d', (i * 383) % 601), 'YATAK', 'SKF', '05', "
               "CASE WHEN i % 2 = 0 THEN '05.01' ELSE '05.02' END, i, CASE WHEN i % 9 = 0 THEN 'H' ELSE 'E' END FROM n");
        p.cariKod = QStringLiteral("C001");
        p.marka = QStringLiteral("SKF");
    }
    // The codes of the shown products of the supplier, in order, as the database has them now.
    QStringList beklenen()
    {
        db::Query q = f.c().query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'SKF' AND "
                                                 "WEB_GORUNSUN = 'E' ORDER BY STOK_KODU"));
        q.exec();
        QStringList l;
        for (const auto& r : q.readAll().rows)
            l << r[0].toString();
        return l;
    }
    QStringList hepsi(db::RowSource& k)
    {
        QList<QList<QVariant>> satirlar;
        k.fetch(0, k.rowCount(), satirlar);
        return kodlar(satirlar);
    }

    KatalogFixture f;
    AramaParametreleri p;
};

} // namespace

// The last block first, then the rest in pieces: what the grid does when the user jumps to the
// end before the idle reading got there.
TEST_F(ErtelenenKodlar, CountIsRightFromTheStartAndAnyRowCanBeReadFirst)
{
    const QStringList tum = beklenen();
    ASSERT_EQ(tum.size(), 534);
    const auto kaynak = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    ASSERT_EQ(kaynak->rowCount(), tum.size());
    QList<QList<QVariant>> son;
    kaynak->fetch(500, 100, son);
    EXPECT_EQ(kodlar(son), tum.mid(500));
    EXPECT_EQ(hepsi(*kaynak), tum);
}

// A write between the first block and the rest: on the search's own connection it waits until
// the codes are read; from another connection it is not seen. Either way the result stays the
// one counted, and the next search sees the write.
TEST_F(ErtelenenKodlar, WriteBetweenFirstBlockAndTheRestLeavesTheResultWhole)
{
    const QStringList once = beklenen();
    struct Yazan {
        const char* ne;
        bool baskaBaglanti;
    } const yazanlar[] = {{"this connection", false}, {"another connection", true}};
    int yeni = 0;
    for (const Yazan& y : yazanlar) {
        SCOPED_TRACE(y.ne);
        const QStringList bas = beklenen();
        SonucModeli model(aramaKolonlari());
        model.setSonuc(aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p));
        ASSERT_EQ(model.rowCount(), bas.size());

        // All but the first 201 products move to another supplier; a new one comes.
        const QString sil = QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = 'FAG' WHERE MARKA = 'SKF' AND "
                                           "STOK_KODU > '%1'").arg(bas[200]);
        const QString ekle = QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) "
                                            "VALUES ('ER-Y%1', 'YATAK', 'SKF', 1)").arg(yeni++);
        if (y.baskaBaglanti) {
            auto diger = f.db().open();
            testsupport::runSql(*diger, sil);
            testsupport::runSql(*diger, ekle);
        } else {
            db::Transaction t(f.c());
            testsupport::runSql(f.c(), sil);
            testsupport::runSql(f.c(), ekle);
            t.commit();
        }

        EXPECT_EQ(model.rowCount(), bas.size());
        EXPECT_EQ(kodlar(model.sonuc().rows), bas);
        const QStringList sonra = beklenen();
        ASSERT_EQ(sonra.size(), 202);
        const auto yeniden = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
        EXPECT_EQ(yeniden->rowCount(), sonra.size());
        EXPECT_EQ(hepsi(*yeniden), sonra);
        testsupport::runSql(f.c(), QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = 'SKF' WHERE MARKA = 'FAG'"));
    }
    EXPECT_EQ(beklenen().size(), once.size() + 2);
}

// A search while the last one's codes are still open sees the database as it is now.
TEST_F(ErtelenenKodlar, NextSearchSeesWritesOfOtherConnections)
{
    const auto ilk = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    auto diger = f.db().open();
    testsupport::runSql(*diger, QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = 'FAG' WHERE MARKA = 'SKF' AND "
                                               "STOK_KODU < 'ER-0300'"));
    const auto ikinci = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    EXPECT_EQ(hepsi(*ikinci), beklenen());
    EXPECT_LT(ikinci->rowCount(), ilk->rowCount());
    // The first result is still whole, as it was counted.
    EXPECT_EQ(hepsi(*ilk).size(), ilk->rowCount());
}

// Inside a caller's transaction the search sees its writes, and what the caller writes next or
// rolls back does not change the result.
TEST_F(ErtelenenKodlar, SearchInsideATransactionKeepsItsResult)
{
    QStringList gorulen;
    std::shared_ptr<db::RowSource> kaynak;
    {
        db::Transaction t(f.c());
        f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) VALUES ('ER-Z1', 'YATAK', 'SKF', 1)");
        gorulen = beklenen();
        kaynak = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
        f.exec("UPDATE TB_STOKSABIT SET MARKA = 'FAG' WHERE MARKA = 'SKF' AND STOK_KODU < 'ER-0300'");
        EXPECT_TRUE(f.c().inTransaction());
        t.rollback();
    }
    ASSERT_EQ(gorulen.size(), 535);
    ASSERT_EQ(kaynak->rowCount(), gorulen.size());
    QList<QList<QVariant>> satirlar;
    kaynak->fetch(0, 5, satirlar);
    kaynak->fetch(400, 200, satirlar);
    EXPECT_EQ(kodlar(satirlar), gorulen.mid(0, 5) + gorulen.mid(400, 134));  // the rolled-back product is left out
    EXPECT_EQ(hepsi(*aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p)), beklenen());
}
