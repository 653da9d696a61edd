/*
 * Checks on a temporary embedded company database that named binds are matched against the
 * statement's placeholders, and that row values are found by column name in any case, with NULL
 * reading as empty, 0 or false.
 */
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace db;

TEST(EmbeddedConnection, BindsAreChecked)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    c->execute(QStringLiteral("CREATE TABLE t(k TEXT COLLATE NOCASE, v REAL)"));
    // A name missing from the statement throws at bind, before exec runs. KODU does not match KOD
    // even though it starts with it.
    EXPECT_THROW(c->query(QStringLiteral("SELECT * FROM t WHERE k=:KOD")).bind(QStringLiteral("KODU"), 1), DbError);
    try {
        // An unbound placeholder is caught only at exec. The catch block then checks that it
        // carries the Bind kind.
        c->query(QStringLiteral("SELECT * FROM t WHERE k=:KOD")).exec();
        FAIL() << "unbound parameter accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Bind);
    }
}

TEST(EmbeddedConnection, RowsReadByNameIgnoringCaseAndNullAsEmpty)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    c->execute(QStringLiteral("CREATE TABLE t(k TEXT, v REAL, f TEXT)"));
    c->execute(QStringLiteral("INSERT INTO t VALUES(:K, :V, NULL)"), {{"K", "a1"}, {"V", 0.1}});
    auto q = c->query(QStringLiteral("SELECT k AS CARI_KOD, v, f FROM t"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("cari_kod").toString(), QStringLiteral("a1"));
    EXPECT_DOUBLE_EQ(q.value("V").toDouble(), 0.1);
    EXPECT_EQ(q.value("F").toString(), QString());
    EXPECT_EQ(q.value("F").toInt(), 0);
    EXPECT_FALSE(q.value("F").toBool());
    EXPECT_THROW(q.value("YOK"), DbError);
}
