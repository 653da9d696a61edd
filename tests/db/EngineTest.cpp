#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QDateTime>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace db;

TEST(EmbeddedEngine, DateParametersShareOneTextFormat)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    c->execute(QStringLiteral("CREATE TABLE d(t TEXT)"));
    // The 890 milliseconds are dropped. Both rows are stored as "yyyy-MM-dd HH:mm:ss" text, and
    // the QDate row is stored as midnight.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    c->execute(QStringLiteral("INSERT INTO d VALUES(:T)"), {{"T", when}});
    c->execute(QStringLiteral("INSERT INTO d VALUES(:T)"), {{"T", QDate(2026, 3, 4)}});
    // Sorting the text puts the midnight row first, which holds only because both values share one
    // zero-padded format.
    Query q = c->query(QStringLiteral("SELECT t FROM d ORDER BY t"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-03-04 00:00:00"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_EQ(q.value(0).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // An equality test on a date-only value finds the row stored from a QDate.
    Query eq = c->query(QStringLiteral("SELECT COUNT(*) FROM d WHERE t = :T"));
    // The bound QDate becomes "2026-03-04 00:00:00". That equals the stored midnight row but not
    // the 05:06:07 row, so the count is 1.
    eq.bind(QStringLiteral("T"), QDate(2026, 3, 4)).exec();
    ASSERT_TRUE(eq.next());
    EXPECT_EQ(eq.value(0).toInt(), 1);
}

TEST(EmbeddedEngine, SessionListFollowsConnections)
{
    testsupport::TempCompanyDb tdb;
    // The application name starts with a company code before ".t". The SQL Server catalogue
    // queries below are answered with one session per open connection.
    auto a = tdb.open(QStringLiteral("C001.t2.v3.1.0.0"));
    auto count = [&] {
        Query q = a->query(QStringLiteral(
            "SELECT COUNT(*) FROM master.sys.dm_exec_connections inner join master.sys.sysprocesses on (spid = "
            "session_id) WHERE DB_NAME(dbid)=:DBFILTER AND program_name LIKE '%.t%'"));
        // The count filters on the database name "sirket", under which the temporary company
        // database is expected to appear.
        q.bind(QStringLiteral("DBFILTER"), QStringLiteral("sirket")).exec();
        q.next();
        return q.value(0).toInt();
    };
    EXPECT_EQ(count(), 1);
    {
        auto b = tdb.open(QStringLiteral("C002.t1.v3.1.0.0"));
        EXPECT_EQ(count(), 2);
        Query code = a->query(QStringLiteral(
            "SELECT SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) AS KOD FROM master.sys.sysprocesses "
            "ORDER BY 1"));
        code.exec();
        ASSERT_TRUE(code.next());
        EXPECT_EQ(code.value(QStringLiteral("KOD")).toString(), QStringLiteral("C001"));
        ASSERT_TRUE(code.next());
        EXPECT_EQ(code.value(QStringLiteral("KOD")).toString(), QStringLiteral("C002"));
    }
    // b went out of scope with the block and its connection closed, so only a's session is left.
    EXPECT_EQ(count(), 1);
}

TEST(EmbeddedEngine, UnusableFilesGiveTurkishMessages)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text with no database header makes a file that exists but is not a database.
        f.write("bu bir veritabani degil, yalnizca metin");
    }
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {dir.filePath(QStringLiteral("yok.db")), QStringLiteral("Veritabanı dosyası bulunamadı: ") + dir.filePath(QStringLiteral("yok.db"))},
        {junk, QStringLiteral("Dosya bir şirket veritabanı değil: ") + junk},
    };
    // A missing file and a file that is not a database each fail at open with their own Turkish
    // message ending in the path.
    for (const Case& c : cases) {
        ConnectionSettings s;
        s.filePath = c.path;
        try {
            Connection::open(s);
            FAIL() << c.path.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // The junk file is left as it was.
    QFile f(junk);
    // A rejected file must not be rewritten or initialised, so its bytes are compared after the
    // failed open.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("bu bir veritabani degil, yalnizca metin"));
}

TEST(EmbeddedEngine, ClosedConnectionIsReportedAsLost)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    // Once closed, a query fails as a lost connection. reopen on the same object then makes it
    // usable again.
    c->close();
    try {
        c->query(QStringLiteral("SELECT 1")).exec();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(isConnectionLostMessage(Engine::Embedded, e.message()));
    }
    c->reopen();
    Query q = c->query(QStringLiteral("SELECT 1"));
    q.exec();
    EXPECT_TRUE(q.next());
}

TEST(ConnectionLost, MessagesOfEachEngine)
{
    struct Case {
        Engine engine;
        const char* text;
        bool lost;
    } cases[] = {
        {Engine::SqlServer, "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist", true},
        {Engine::SqlServer, "[unixODBC][FreeTDS][SQL Server]Communication link failure", true},
        {Engine::SqlServer, "[FreeTDS][SQL Server]Invalid column name 'X'.", false},
        {Engine::Embedded, "Veritabanı bağlantısı kapalı", true},
        {Engine::Embedded, "unable to open database file Unable to fetch row", true},
        {Engine::Embedded, "no such column: X", false},
    };
    // For each engine, messages about reaching or using the connection count as lost, while an
    // ordinary SQL error such as an unknown column does not.
    for (const Case& c : cases)
        EXPECT_EQ(isConnectionLostMessage(c.engine, QString::fromUtf8(c.text)), c.lost) << c.text;
}

TEST(SqlServerEngine, ConnectionStringCarriesIdentityAndTimeout)
{
    ConnectionSettings s;
    s.engine = Engine::SqlServer;
    s.host = QStringLiteral("10.0.0.5");
    s.port = 2500;
    s.database = QStringLiteral("TERVANA");
    s.user = QStringLiteral("b2b");
    // The semicolon and the closing brace in the password force the value into braces in the
    // connection string.
    s.password = QStringLiteral("p;w}");
    s.applicationName = QStringLiteral("C001.t2.v3.1.0.0");
    const QString cs = odbcConnectionString(s);
    // FreeTDS ends a braced value at "};" and keeps "}}" as two braces: nothing is doubled.
    EXPECT_TRUE(cs.contains(QStringLiteral("SERVER=10.0.0.5;PORT=2500;DATABASE=TERVANA;UID=b2b;PWD={p;w}};"))) << cs.toStdString();
    EXPECT_TRUE(cs.contains(QStringLiteral("APP=C001.t2.v3.1.0.0")));
}

TEST(SqlServerEngine, ClosedPortFailsWithTheDriverMessage)
{
    QTcpServer probe;
    // Listening on port 0 lets the system choose a free port. Closing it right away leaves a port
    // that refuses connections.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();  // nothing listens there any more

    ConnectionSettings s;
    s.engine = Engine::SqlServer;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.database = QStringLiteral("x");
    s.user = QStringLiteral("u");
    s.password = QStringLiteral("p");
    s.loginTimeoutSeconds = 2;
    try {
        Connection::open(s);
        FAIL();
    } catch (const DbError& e) {
        // The refusal fails at open with the driver's own text, which the SQL Server classifier
        // also counts as a lost connection.
        EXPECT_EQ(e.kind(), DbError::Kind::Open);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Unable to connect"))) << e.message().toStdString();
        EXPECT_TRUE(isConnectionLostMessage(Engine::SqlServer, e.message()));
    }
}

TEST(SqlServerEngine, SilentServerIsCappedByTheLoginTimeout)
{
    // The kernel completes the handshake while nobody answers: without a login timeout this hangs.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ConnectionSettings s;
    s.engine = Engine::SqlServer;
    s.host = QStringLiteral("127.0.0.1");
    s.port = silent.serverPort();
    s.database = QStringLiteral("x");
    s.user = QStringLiteral("u");
    s.password = QStringLiteral("p");
    s.loginTimeoutSeconds = 1;
    // The test passes when a DbError arrives instead of a hang. The one-second login timeout
    // bounds the wait.
    EXPECT_THROW(Connection::open(s), DbError);
}

TEST(SqlServerEngine, StatementsGoThroughOdbcVerbatim)
{
    // The ODBC path end to end, with the SQLite ODBC driver standing in for the server.
    QTemporaryDir dir;
    ConnectionSettings s;
    s.engine = Engine::SqlServer;
    // The override replaces the string built from host, port and credentials, so the SQLite ODBC
    // driver on a temporary file serves as the server.
    s.odbcConnectionStringOverride = QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(dir.filePath("o.db"));
    auto c = Connection::open(s);
    c->execute(QStringLiteral("CREATE TABLE t(k TEXT, v REAL)"));
    c->execute(QStringLiteral("INSERT INTO t VALUES(:K, :V)"), {{"K", "x"}, {"V", 2.5}});
    // The statement text is given as a list of parts. The named binds then fill :K and :V in the
    // combined statement.
    Query q = c->query(QStringList{QStringLiteral("SELECT k AS KOD, v"), QStringLiteral("FROM t WHERE k=:K AND v=:V")});
    q.bind(QStringLiteral("K"), QStringLiteral("x")).bind(QStringLiteral("V"), 2.5).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("kod")).toString(), QStringLiteral("x"));
    // Through ODBC as well, binding a name the statement lacks throws at bind time.
    EXPECT_THROW(c->query(QStringLiteral("SELECT * FROM t WHERE k=:K")).bind(QStringLiteral("KK"), 1), DbError);
}
