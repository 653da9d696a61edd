#include "KatalogFixture.h"

#include "catalogue/Arama.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "native/catalogue_arama.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// The search texts numbered in code order, then written to as the program writes products:
// after every write the text search must give what the engine's own ORDER BY gives.
class AramaSirasiTest : public ::testing::Test {
protected:
    KatalogFixture f;

    void SetUp() override
    {
        // 300 products whose codes come in no order; every name holds "TAKOZ".
        f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) "
               "SELECT CASE i % 4 WHEN 0 THEN 'tk-' WHEN 1 THEN 'TK_' WHEN 2 THEN 'Tk' ELSE 'ZK.' END "
               "|| ((i * 7919) % 1009), 'MOTOR TAKOZU ' || i, 'MANN', 1 FROM n");
        f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) VALUES "
               "('ÇTK', 'MOTOR TAKOZU', 'MANN', 1), ('[TK]', 'MOTOR TAKOZU', 'MANN', 1), ('TK1', 'MOTOR TAKOZU', 'MANN', 1)");
        companydb::katalog::aramaSirasiniYenile(h());
    }

    sqlite3* h() { return db::embedded::handleOf(f.c()); }

    db::Value tek(const QString& sql)
    {
        db::Query q = f.c().query(sql);
        q.exec();
        return q.next() ? q.value(0) : db::Value();
    }

    QStringList ara(const QString& metin)
    {
        AramaParametreleri p;
        p.cariKod = QStringLiteral("C001");
        p.metin = metin;
        QStringList l;
        const db::ResultSet r = aramaCalistir(f.c(), QStringLiteral("ap_Liste"), p);
        const int i = r.columnIndex(QStringLiteral("stok_kodu"));
        for (const auto& row : r.rows)
            l << row[i].toString();
        return l;
    }

    // The result worked out from scratch: the texts that hold the word, in the engine's code
    // order, the codes equal to the typed text (letters and digits only) first.
    QStringList beklenen(const QString& kelime)
    {
        db::Query q = f.c().query(QStringLiteral("SELECT STOK_KODU FROM KATALOG_METIN WHERE METIN LIKE :K "
                                                 "ORDER BY STOK_KODU"));
        q.bind(QStringLiteral(":K"), QStringLiteral("%%1%").arg(kelime));
        q.exec();
        static const QRegularExpression isaret(QStringLiteral("[^A-Za-z0-9]"));
        QStringList onde, geri;
        for (const auto& r : q.readAll().rows) {
            const QString kod = r[0].toString();
            (QString(kod).remove(isaret).toUpper() == kelime ? onde : geri) << kod;
        }
        return onde + geri;
    }
};

} // namespace

TEST_F(AramaSirasiTest, TextResultsStayInCodeOrderAfterEveryWrite)
{
    const qint64 toplam = tek(QStringLiteral("SELECT COUNT(*) FROM KATALOG_METIN")).toLongLong();
    ASSERT_EQ(tek(QStringLiteral("SELECT SINIR FROM KATALOG_SIRA")).toLongLong(), toplam);
    const QString sonKod = tek(QStringLiteral("SELECT STOK_KODU FROM KATALOG_METIN ORDER BY ID DESC LIMIT 1")).toString();
    struct Yazma {
        const char* ad;
        QString sql;
    };
    const Yazma yazmalar[] = {
        {"numaralanmış son ürün silinir, numarası yeni ürüne verilir",
         QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = '%1'; "
                        "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES ('AA-1', 'TAKOZ', 'MANN')")
             .arg(sonKod)},
        {"yeni ürün", QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES ('TK-05', 'ÖN TAKOZ', 'MANN')")},
        {"en başa düşen yeni ürün",
         QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES ('!TK', 'TAKOZ', 'MANN')")},
        {"kod değişir", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'ZZ-9' WHERE STOK_KODU = 'TK_13'")},
        {"yalnızca harf büyüklüğü değişir", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'TK-17' WHERE STOK_KODU = 'tk-17'")},
        {"gizlenir", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = 'Tk9'")},
        {"yeniden gösterilir", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = 'Tk9'")},
        {"adı değişir", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'MOTOR TAKOZU ARKA' WHERE STOK_KODU = 'ZK.5'")},
        {"adından kelime çıkar", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'MOTOR KULAGI' WHERE STOK_KODU = 'TK1'")},
        {"OEM eklenir",
         QStringLiteral("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO, ARAC_MARKA) VALUES ('TK1', 'TAKOZ-55', ''), "
                        "('MAN-W712', 'TK 1', '')")},
        {"OEM silinir", QStringLiteral("DELETE FROM TB_STOKOEM WHERE OEM_NO = 'TAKOZ-55'")},
        {"ürün silinir", QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'Tk25'")},
        {"üretici kodu tam kod olur",
         QStringLiteral("UPDATE TB_STOKSABIT SET URETICI_KODU = 'TK-1' WHERE STOK_KODU = 'ZK.21'")},
    };
    const QString kelimeler[] = {QStringLiteral("TAKOZ"), QStringLiteral("TK1"), QStringLiteral("TK17")};
    for (const Yazma& y : yazmalar) {
        for (const QString& s : y.sql.split(u';', Qt::SkipEmptyParts))
            f.exec(s);
        for (const QString& k : kelimeler)
            EXPECT_EQ(ara(k), beklenen(k)) << y.ad << " / " << k.toStdString();
        // The kept texts equal texts written from scratch, and the ids up to the boundary
        // are in code order.
        EXPECT_EQ(tek(QStringLiteral(
                      "SELECT COUNT(*) FROM TB_STOKSABIT s LEFT JOIN KATALOG_METIN m ON m.STOK_KODU = s.STOK_KODU "
                      "WHERE (s.WEB_GORUNSUN = 'E') <> (m.ID IS NOT NULL) OR m.ID IS NOT NULL AND m.METIN IS NOT "
                      "TRIM(REPLACE(af_AramaMetni(s.STOK_KODU), ' ', '') || ' ' || "
                      "REPLACE(af_AramaMetni(s.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(s.STOK_ADI) || "
                      "IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ') "
                      "FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU), ''))"))
                      .toInt(),
                  0)
            << y.ad;
        EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM (SELECT STOK_KODU, LAG(STOK_KODU) OVER (ORDER BY ID) AS o "
                                     "FROM KATALOG_METIN WHERE ID <= (SELECT SINIR FROM KATALOG_SIRA)) "
                                     "WHERE o >= STOK_KODU COLLATE NOCASE"))
                      .toInt(),
                  0)
            << y.ad;
    }
    // The boundary moved below the one id given out again; later texts were merged by code.
    EXPECT_EQ(tek(QStringLiteral("SELECT SINIR FROM KATALOG_SIRA")).toLongLong(), toplam - 1);
    // Numbered again from scratch, the search gives the same rows and the trigram index holds.
    const QStringList once = ara(QStringLiteral("TAKOZ"));
    companydb::katalog::aramaSirasiniYenile(h());
    EXPECT_EQ(tek(QStringLiteral("SELECT SINIR FROM KATALOG_SIRA")).toLongLong(),
              tek(QStringLiteral("SELECT COUNT(*) FROM KATALOG_METIN")).toLongLong());
    EXPECT_NO_THROW(f.exec(QStringLiteral("INSERT INTO KATALOG_FTS(KATALOG_FTS, rank) VALUES ('integrity-check', 1)")));
    EXPECT_EQ(ara(QStringLiteral("TAKOZ")), once);
    EXPECT_EQ(once, beklenen(QStringLiteral("TAKOZ")));
}

// A product changed under its own code keeps its text's id: edits to names and supplier
// numbers do not push the catalogue out of its numbered order.
TEST_F(AramaSirasiTest, AChangeUnderTheSameCodeKeepsTheTextsId)
{
    const qint64 id = tek(QStringLiteral("SELECT ID FROM KATALOG_METIN WHERE STOK_KODU = 'TK1'")).toLongLong();
    const qint64 sinir = tek(QStringLiteral("SELECT SINIR FROM KATALOG_SIRA")).toLongLong();
    f.exec(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'ARKA TAKOZ', URETICI_KODU = 'X 1' WHERE STOK_KODU = 'TK1'"));
    f.exec(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'tk1' WHERE STOK_KODU = 'TK1'"));
    EXPECT_EQ(tek(QStringLiteral("SELECT ID FROM KATALOG_METIN WHERE STOK_KODU = 'tk1'")).toLongLong(), id);
    EXPECT_EQ(tek(QStringLiteral("SELECT METIN FROM KATALOG_METIN WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("TK1 X1 ARKA TAKOZ"));
    EXPECT_EQ(tek(QStringLiteral("SELECT SINIR FROM KATALOG_SIRA")).toLongLong(), sinir);
    EXPECT_EQ(ara(QStringLiteral("ARKA TAKOZ")), QStringList{QStringLiteral("tk1")});
}

// A code or OEM number is looked up by a few of its trigrams and the texts found are checked
// for the whole number: texts holding the pieces apart are not found, whether few (checked one
// by one) or many (asked again as a phrase).
TEST_F(AramaSirasiTest, ANumberIsFoundWholeNotAsItsPieces)
{
    for (const int parca : {2, 1100}) {
        f.exec(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'PR-%'"));
        f.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, URETICI_KODU, MARKA) "
                              "SELECT 'PR-' || i, 'PARCA', '123Q' || i || 'Q456', 'MANN' FROM n")
                   .arg(parca));
        f.exec(QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES ('PR-TAM', 'PARCA', 'MANN')"));
        f.exec(QStringLiteral("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO, ARAC_MARKA) VALUES ('PR-TAM', 'x12-345 6', '')"));
        EXPECT_EQ(ara(QStringLiteral("123456")), QStringList{QStringLiteral("PR-TAM")}) << parca;
        EXPECT_EQ(ara(QStringLiteral("x123456")), QStringList{QStringLiteral("PR-TAM")}) << parca;
        EXPECT_EQ(ara(QStringLiteral("1234567")), QStringList()) << parca;
    }
}
