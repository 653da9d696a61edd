#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Procedures of this test only; the catalogue is per process.
// Rows built by a native procedure only when read: the number of rows built so far.
int g_kurulan = 0;

class SayiKaynagi : public RowSource {
public:
    explicit SayiKaynagi(int n) : m_n(n) {}
    QStringList columns() const override { return {QStringLiteral("N")}; }
    int rowCount() const override { return m_n; }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override
    {
        for (int i = first; i < std::min(m_n, first + count); ++i, ++g_kurulan)
            out << QList<QVariant>{i};
    }

private:
    int m_n;
};

void addTestProcedures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& cat = ProcedureCatalog::instance();
    ensureProceduresLoaded();
    cat.addSqlProcedure(QStringLiteral(R"(-- @procedure ap_TestToplam
-- @param CARIKOD text
-- @param CARPAN float = 1
-- @param TOPLAM float out
-- @param ADET int out
-- @set
SELECT SUM(v) * :CARPAN AS TOPLAM, COUNT(*) AS ADET FROM t WHERE k = :CARIKOD;
SELECT k, v FROM t WHERE k = :CARIKOD ORDER BY v;
)"));
    ProcSignature sig;
    sig.name = QStringLiteral("ap_TestKaynak");
    ProcParam adet;
    adet.name = QStringLiteral("ADET");
    adet.type = ParamType::Int;
    sig.params << adet;
    cat.addNative(sig, [](ProcContext& c) { c.rowSource = std::make_shared<SayiKaynagi>(c.param(QStringLiteral("ADET")).toInt()); },
                  false);
    cat.addSqlProcedure(QStringLiteral(R"(-- @procedure ap_TestYaz
-- @param K text
-- @param V float
INSERT INTO t(k, v) VALUES(:K, :V);
-- a failing second statement must undo the first
INSERT INTO u(x) VALUES(CASE WHEN :V < 0 THEN NULL ELSE 1 END);
SELECT COUNT(*) AS N FROM t;
)"));
}

class ProcedureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addTestProcedures();
        conn = tdb.open();
        conn->execute(QStringLiteral("CREATE TABLE t(k TEXT COLLATE NOCASE, v REAL)"));
        conn->execute(QStringLiteral("CREATE TABLE u(x INTEGER NOT NULL)"));
        for (const auto& [k, v] : {std::pair{"A", 1.5}, {"a", 2.0}, {"B", 7.0}})
            conn->execute(QStringLiteral("INSERT INTO t VALUES(:K,:V)"), {{"K", k}, {"V", v}});
    }
    testsupport::TempCompanyDb tdb;
    std::unique_ptr<Connection> conn;
};

} // namespace

TEST_F(ProcedureTest, EveryTextualCallFormReachesTheProcedure)
{
    const char* forms[] = {
        "EXEC ap_TestToplam :CARIKOD",
        "exec ap_TestToplam :CARIKOD",
        "ap_TestToplam :CARIKOD",
        "EXEC ap_TestToplam @CARIKOD = :CARIKOD",
    };
    for (const char* f : forms) {
        Query q = conn->query(QString::fromUtf8(f));
        q.bind(QStringLiteral("CARIKOD"), QStringLiteral("a")).exec();
        int rows = 0;
        while (q.next())
            ++rows;
        EXPECT_EQ(rows, 2) << f;  // keys compare without regard to case
        EXPECT_DOUBLE_EQ(q.output(QStringLiteral("TOPLAM")).toDouble(), 3.5) << f;
    }
    // The spliced form: the name comes from a variable, the dispatcher only knows catalogued ones.
    const QString proc = QStringLiteral("ap_Yok");
    Query bad = conn->query(QStringLiteral("EXEC ") + proc + QStringLiteral(" :CARIKOD"));
    bad.bind(QStringLiteral("CARIKOD"), 1);
    try {
        bad.exec();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Procedure);
        EXPECT_EQ(e.message(), QStringLiteral("Could not find stored procedure 'ap_Yok'."));
    }
}

TEST_F(ProcedureTest, NamedParametersWithOutputsAndDefaults)
{
    Query q = conn->procedure(QStringLiteral("ap_TestToplam"));
    q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("B")).bind(QStringLiteral("@CARPAN"), 2)
        .bindOut(QStringLiteral("@TOPLAM"), ParamType::Float).bindOut(QStringLiteral("@ADET"), ParamType::Int).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("K")).toString(), QStringLiteral("B"));
    EXPECT_FALSE(q.next());
    EXPECT_DOUBLE_EQ(q.output(QStringLiteral("TOPLAM")).toDouble(), 14.0);
    EXPECT_EQ(q.output(QStringLiteral("@ADET")).toInt(), 1);

    EXPECT_THROW(conn->procedure(QStringLiteral("ap_TestToplam")).bind(QStringLiteral("@YOK"), 1), DbError);
    EXPECT_THROW(conn->procedure(QStringLiteral("ap_TestToplam")).exec(), DbError);  // CARIKOD unbound
    const auto params = conn->procedureParameters(QStringLiteral("ap_TestToplam"));
    ASSERT_EQ(params.size(), 4);
    EXPECT_EQ(params[2].name, QStringLiteral("TOPLAM"));
    EXPECT_EQ(params[2].direction, ParamDirection::Out);
}

TEST_F(ProcedureTest, RowsOnDemandAreHandedOverUnbuiltOrReadWhole)
{
    g_kurulan = 0;
    Query q = conn->query(QStringLiteral("EXEC ap_TestKaynak :ADET"));
    q.bind(QStringLiteral("ADET"), 1000);
    const std::shared_ptr<RowSource> kaynak = q.execRows();
    ASSERT_TRUE(kaynak);
    EXPECT_EQ(kaynak->rowCount(), 1000);
    EXPECT_EQ(g_kurulan, 0);
    QList<QList<QVariant>> satirlar;
    kaynak->fetch(990, 50, satirlar);
    ASSERT_EQ(satirlar.size(), 10);
    EXPECT_EQ(satirlar.last().value(0).toInt(), 999);
    EXPECT_EQ(g_kurulan, 10);

    // An ordinary call gets every row, in order.
    q.exec();
    const ResultSet tamami = q.readAll();
    ASSERT_EQ(tamami.rows.size(), 1000);
    EXPECT_EQ(tamami.columns, QStringList{"N"});
    EXPECT_EQ(tamami.rows[500].value(0).toInt(), 500);

    // Anything else is read whole and offered as a source: a SQL procedure, a statement.
    Query sql = conn->query(QStringLiteral("EXEC ap_TestToplam :CARIKOD"));
    sql.bind(QStringLiteral("CARIKOD"), QStringLiteral("a"));
    const auto s1 = sql.execRows();
    EXPECT_EQ(s1->rowCount(), 2);
    EXPECT_EQ(sql.output(QStringLiteral("ADET")).toInt(), 2);
    Query sec = conn->query(QStringLiteral("SELECT k, v FROM t ORDER BY v DESC"));
    const auto s2 = sec.execRows();
    EXPECT_EQ(s2->columns(), (QStringList{"k", "v"}));
    QList<QList<QVariant>> r2;
    s2->fetch(2, 5, r2);
    ASSERT_EQ(r2.size(), 1);
    EXPECT_EQ(r2[0].value(0).toString(), QStringLiteral("A"));
}

TEST_F(ProcedureTest, WritingProcedureIsAllOrNothing)
{
    Query ok = conn->query(QStringLiteral("EXEC ap_TestYaz :K,:V"));
    ok.bind(QStringLiteral("K"), QStringLiteral("C")).bind(QStringLiteral("V"), 1.0).exec();
    ASSERT_TRUE(ok.next());
    EXPECT_EQ(ok.value(QStringLiteral("N")).toInt(), 4);

    Query bad = conn->query(QStringLiteral("EXEC ap_TestYaz :K,:V"));
    bad.bind(QStringLiteral("K"), QStringLiteral("D")).bind(QStringLiteral("V"), -1.0);
    EXPECT_THROW(bad.exec(), DbError);
    Query n = conn->query(QStringLiteral("SELECT COUNT(*) FROM t WHERE k='D'"));
    n.exec();
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toInt(), 0);

    // Inside an open transaction the procedure's work joins it (savepoint) and rolls back with it.
    {
        Transaction tx(*conn);
        conn->query(QStringLiteral("EXEC ap_TestYaz :K,:V")).bind(QStringLiteral("K"), QStringLiteral("E"))
            .bind(QStringLiteral("V"), 2.0).exec();
    }
    Query e = conn->query(QStringLiteral("SELECT COUNT(*) FROM t WHERE k='E'"));
    e.exec();
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toInt(), 0);
}

// Procedure statements stay prepared on the connection between calls. A statement is taken out
// while in use: a stream still reading one is never given to another call, and a kept one holds
// no read open (the next call sees what another connection wrote meanwhile).
TEST_F(ProcedureTest, KeptStatementsAreNeverSharedWithAnOpenStream)
{
    auto satirlar = [this](const QString& kod) {
        Query q = conn->query(QStringLiteral("EXEC ap_TestToplam :CARIKOD"));
        q.bind(QStringLiteral("CARIKOD"), kod).exec();
        QStringList l;
        while (q.next())
            l << q.value(0).toString() + u'=' + q.value(1).toString();
        return l;
    };
    ASSERT_EQ(satirlar(QStringLiteral("a")), (QStringList{"A=1.5", "a=2"}));

    Query akan = conn->query(QStringLiteral("EXEC ap_TestToplam :CARIKOD"));
    akan.bind(QStringLiteral("CARIKOD"), QStringLiteral("a"));
    const std::shared_ptr<RowStream> s = akan.execStream();
    QList<QList<QVariant>> okunan;
    ASSERT_EQ(s->read(1, okunan), 1);
    // The same procedure again, twice, while the stream stands on its first row.
    EXPECT_EQ(satirlar(QStringLiteral("B")), QStringList{"B=7"});
    EXPECT_EQ(satirlar(QStringLiteral("b")), QStringList{"B=7"});
    s->read(10, okunan);
    ASSERT_EQ(okunan.size(), 2);
    EXPECT_EQ(okunan[1].value(1).toDouble(), 2.0);
    EXPECT_TRUE(s->atEnd());

    std::unique_ptr<Connection> baska = tdb.open();
    baska->execute(QStringLiteral("INSERT INTO t VALUES('A', 9)"));
    // No reader is left on this connection: the other one can check the log into the file whole.
    Query denetim = baska->query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    denetim.exec();
    ASSERT_TRUE(denetim.next());
    EXPECT_EQ(denetim.value(0).toInt(), 0) << "busy";
    EXPECT_EQ(satirlar(QStringLiteral("a")), (QStringList{"A=1.5", "a=2", "A=9"}));
    // Closing lets go of the kept statements: the connection opens again and answers.
    conn->reopen();
    EXPECT_EQ(satirlar(QStringLiteral("B")), QStringList{"B=7"});
}
