/*
 * Drives the database layer against a scripted TDS test server. Each script rule matches a pattern
 * against an incoming statement and answers it with result rows, output values, an error or an
 * action such as stall, close or count. Each test then compares what the client returned with what
 * the server recorded: statement texts, RPC parameters, and prelogin, login, browser and attention
 * events. The tests cover procedure outputs, Unicode parameters, one statement at a time, time
 * limits, lost and refused connections, connection settings, transactions and row streaming. One
 * test runs the embedded engine through TempCompanyDb instead.
 */
#include "TdsServer.h"

#include "TestSupport.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "session/AyarAraci.h"
#include "session/Properties.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::Connection;
using db::DbError;
using db::ParamType;
using tdstest::TdsServer;
using testsupport::ScopedDialogHost;

namespace {

// Wraps the rules and the collation into the JSON object TdsServer starts from; the collation
// defaults to "turkish".
QJsonObject script(const QJsonArray& rules, const QString& collation = QStringLiteral("turkish"))
{
    return QJsonObject{{QStringLiteral("rules"), rules}, {QStringLiteral("collation"), collation}};
}

// Reads a string field of a recorded event; a missing key yields an empty string.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

} // namespace

// --- outputs after rows, Unicode both ways, names as declared -----------------------------------

TEST(SqlServerProcedure, OutputsArriveAfterTheRowsTypedAndInTurkish)
{
    // The rule answers with a two-row result followed by output values, which are named without
    // the '@'.
    TdsServer srv(script({tdstest::rule(
        QStringLiteral("EXEC ap_Deneme "),
        {tdstest::rows({{"STOK_KODU", "nvarchar"}, {"MIKTAR", "decimal"}}, {{"ŞAFT-1", 2.5}, {"İĞNE-2", 4}}),
         tdstest::outputs({{"TOPLAM", 1234.56}, {"ADET", 42}, {"MESAJ", QStringLiteral("Sipariş No : 17 kaydedildi ğüşıöçİ")},
                           {"VADE", "2026-03-15T00:00:00"}})})}));
    auto c = Connection::open(srv.settings());
    // bindOut takes a type and an optional starting value; @VADE is given none.
    db::Query q = c->procedure(QStringLiteral("ap_Deneme"));
    q.bind(QStringLiteral("@CariKod"), QStringLiteral("C001"))
        .bindOut(QStringLiteral("@TOPLAM"), ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@ADET"), ParamType::Int, 0)
        .bindOut(QStringLiteral("@MESAJ"), ParamType::Text, QString(QLatin1String("")))
        .bindOut(QStringLiteral("@VADE"), ParamType::DateTime)
        .exec();
    ASSERT_TRUE(q.next());
    // Column lookup by name ignores case: "stok_kodu" finds STOK_KODU.
    EXPECT_EQ(q.value(QStringLiteral("stok_kodu")).toString(), QStringLiteral("ŞAFT-1"));
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("MIKTAR")).toDouble(), 2.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("İĞNE-2"));
    EXPECT_FALSE(q.next());
    // Outputs are read only after next() has run past the last row, and are looked up with the '@'
    // the server's names lack.
    EXPECT_DOUBLE_EQ(q.output(QStringLiteral("@TOPLAM")).toDouble(), 1234.56);
    EXPECT_EQ(q.output(QStringLiteral("@ADET")).toInt(), 42);
    EXPECT_EQ(q.output(QStringLiteral("@MESAJ")).toString(), QStringLiteral("Sipariş No : 17 kaydedildi ğüşıöçİ"));
    EXPECT_EQ(q.output(QStringLiteral("@VADE")).toDate(), QDate(2026, 3, 15));

    // One call: the outputs held in typed variables, starting values set, selected at the end.
    EXPECT_EQ(srv.statements(),
              QStringList{QStringLiteral(
                  "DECLARE @o1 float, @o2 int, @o3 nvarchar(4000), @o4 datetime; SET @o1=@P1; SET @o2=@P2; SET @o3=@P3; "
                  "EXEC ap_Deneme @CariKod=@P4, @TOPLAM=@o1 OUTPUT, @ADET=@o2 OUTPUT, @MESAJ=@o3 OUTPUT, @VADE=@o4 OUTPUT; "
                  "SELECT @o1 AS [TOPLAM], @o2 AS [ADET], @o3 AS [MESAJ], @o4 AS [VADE]")});
    // The three outputs with starting values take @P1 to @P3 in bind order. @VADE, which has no
    // starting value, gets no SET. So the input @CariKod becomes @P4.
    const QJsonObject cari = tdstest::rpcParam(srv.events(QStringLiteral("rpc")).first(), QStringLiteral("@P4"));
    EXPECT_EQ(str(cari, "type"), QStringLiteral("nvarchar"));
    EXPECT_EQ(str(cari, "value"), QStringLiteral("C001"));
}

// A Latin collation on the server must not change how text parameters are sent; with no rules the
// statement gets the server's default answer.
TEST(SqlServerProcedure, TextParametersTravelAsUnicodeUnderALatinCollation)
{
    TdsServer srv(script({}, QStringLiteral("latin1")));
    auto c = Connection::open(srv.settings());
    const QString turkce = QStringLiteral("Şişli Ğazi İnönü çarşı ı");
    // 300 characters of 'ş', well past 254 bytes in any encoding.
    const QString uzun = QString(300, QChar(u'ş'));
    // The named placeholders :AD and :ACIKLAMA go out as @P1 and @P2, in the order they appear.
    c->query(QStringLiteral("SELECT * FROM tb_stok WHERE stok_adi=:AD AND aciklama=:ACIKLAMA"))
        .bind(QStringLiteral("AD"), turkce)
        .bind(QStringLiteral("ACIKLAMA"), uzun)
        .exec();
    const QList<QJsonObject> rpcs = srv.events(QStringLiteral("rpc"));
    ASSERT_EQ(rpcs.size(), 1);
    const QJsonObject ad = tdstest::rpcParam(rpcs[0], QStringLiteral("@P1"));
    const QJsonObject aciklama = tdstest::rpcParam(rpcs[0], QStringLiteral("@P2"));
    EXPECT_EQ(str(ad, "type"), QStringLiteral("nvarchar"));
    EXPECT_EQ(str(ad, "value"), turkce);
    // A text over 254 bytes stays a comparable NVARCHAR, never TEXT.
    EXPECT_EQ(str(aciklama, "type"), QStringLiteral("nvarchar"));
    EXPECT_EQ(str(aciklama, "value"), uzun);
}

// Parameter names keep the case passed to bind (such as @Mesaj), both in the EXEC and in the alias
// of the final SELECT. Reading the output as "@MESAJ" still finds it, so output lookup ignores
// case.
TEST(SqlServerProcedure, ParameterNamesKeepTheCaseTheProcedureDeclares)
{
    TdsServer srv(script({tdstest::rule(QStringLiteral("EXEC ap_SiparisKaydetDepo"), {tdstest::outputs({{"MESAJ", "tamam"}})})}));
    auto c = Connection::open(srv.settings());
    db::Query q = c->procedure(QStringLiteral("ap_SiparisKaydetDepo"));
    q.bind(QStringLiteral("@SiparisNot"), QStringLiteral("not"))
        .bind(QStringLiteral("@CariKod"), QStringLiteral("C001"))
        .bindOut(QStringLiteral("@Mesaj"), ParamType::Text, QString(QLatin1String("")))
        .exec();
    EXPECT_EQ(q.output(QStringLiteral("@MESAJ")).toString(), QStringLiteral("tamam"));
    // As before, the output's starting value is @P1, and the inputs follow as @P2 and @P3.
    EXPECT_EQ(srv.statements(),
              QStringList{QStringLiteral("DECLARE @o1 nvarchar(4000); SET @o1=@P1; EXEC ap_SiparisKaydetDepo "
                                         "@SiparisNot=@P2, @CariKod=@P3, @Mesaj=@o1 OUTPUT; SELECT @o1 AS [Mesaj]")});
}

// --- one statement at a time, nothing hidden -----------------------------------------------------

TEST(SqlServerStatements, NextStatementRunsAfterAProcedureWithOutputsAndNothingIsAddedBetween)
{
    // ap_Sepet answers with two result sets and then an output. The other rules answer the second
    // procedure, the insert (one row affected) and the identity query.
    TdsServer srv(script({
        tdstest::rule(QStringLiteral("EXEC ap_Sepet @"),
                      {tdstest::rows({{"INCKEYNO", "int"}}, {{1}, {2}}), tdstest::rows({{"IKINCI", "int"}}, {{9}}),
                       tdstest::outputs({{"BRUTTUTAR", 10.5}})}),
        tdstest::rule(QStringLiteral("ap_SepetKarsilanabilirTutar"),
                      {tdstest::rows({{"TOPLAMTUTAR", "money"}, {"KDVTUTAR", "money"}}, {{100.25, 20.05}})}),
        tdstest::rule(QStringLiteral("^insert into tb_robot"), {tdstest::action(QStringLiteral("count"), 1)}),
        tdstest::rule(QStringLiteral("@@IDENTITY"), {tdstest::rows({{"", "decimal"}}, {{77}})}),
    }));
    auto c = Connection::open(srv.settings());
    db::Query q = c->procedure(QStringLiteral("ap_Sepet"));
    q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("C001")).bindOut(QStringLiteral("@BRUTTUTAR"), ParamType::Float, 0.0).exec();
    // Only the first row is read before the next statement goes out.
    ASSERT_TRUE(q.next());
    // The second statement goes out while q still has a row, a further result set and its output
    // pending.
    db::Query k = c->query(QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD"));
    k.bind(QStringLiteral("CARIKOD"), QStringLiteral("C001")).exec();
    ASSERT_TRUE(k.next());
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("TOPLAMTUTAR")).toDouble(), 100.25);
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("KDVTUTAR")).toDouble(), 20.05);
    // q's output and its second row are still there after k ran, so the rest of q's reply was kept
    // when k went out.
    EXPECT_DOUBLE_EQ(q.output(QStringLiteral("@BRUTTUTAR")).toDouble(), 10.5);
    ASSERT_TRUE(q.next());
    // next() ends after the two rows of the first result set; the IKINCI set is not returned
    // through it.
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_FALSE(q.next());

    db::Query ins = c->query(QStringLiteral("insert into tb_robot (d_kelime) values (:d)"));
    ins.bind(QStringLiteral("d"), QStringLiteral("x")).exec();
    EXPECT_EQ(ins.numRowsAffected(), 1);
    const QStringList before = srv.statements();
    // Only three statements so far: the procedure, k and the insert. Nothing else was sent with
    // the insert.
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before[1], QStringLiteral("EXEC ap_SepetKarsilanabilirTutar @P1"));
    EXPECT_EQ(before[2], QStringLiteral("insert into tb_robot (d_kelime) values (@P1)"));
    // The generated key is asked for only when wanted.
    EXPECT_EQ(ins.lastInsertId().toLongLong(), 77);
    // The fourth statement is sent by lastInsertId alone. The rule answers it with an unnamed
    // decimal column holding 77.
    EXPECT_EQ(srv.statements().size(), 4);
    EXPECT_EQ(srv.statements().last(), QStringLiteral("SELECT @@IDENTITY"));
}

// The error comes after a row has already been sent, yet exec still fails with a Sql error
// carrying the server's text.
TEST(SqlServerStatements, ErrorRaisedAfterRowsFailsTheStatementWithItsText)
{
    TdsServer srv(script({tdstest::rule(
        QStringLiteral("EXEC ap_Hatali"),
        {tdstest::rows({{"A", "int"}}, {{1}}), tdstest::error(50000, QStringLiteral("Cari kilitli: ÖZEL DURUM"))})}));
    auto c = Connection::open(srv.settings());
    try {
        c->procedure(QStringLiteral("ap_Hatali")).exec();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Sql);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cari kilitli: ÖZEL DURUM"))) << e.message().toStdString();
    }
    // The connection is still good for the next statement.
    db::Query q = c->query(QStringLiteral("SELECT 1"));
    EXPECT_NO_THROW(q.exec());
}

// --- time limits ---------------------------------------------------------------------------------

TEST(SqlServerTimeout, StatementWaitingOnTheServerIsCancelledAtItsLimit)
{
    // The UPDATE rule never answers, while SELECT 2 answers normally, to show the session still
    // works afterwards.
    TdsServer srv(script({tdstest::rule(QStringLiteral("UPDATE tb_sepet"), {tdstest::action(QStringLiteral("stall"), true)}),
                          tdstest::rule(QStringLiteral("SELECT 2"), {tdstest::rows({{"N", "int"}}, {{2}})})}));
    db::ConnectionSettings s = srv.settings();
    // The connection-wide limit applies to any statement that sets none of its own.
    s.commandTimeoutSeconds = 1;
    auto c = Connection::open(s);
    QElapsedTimer t;
    t.start();
    try {
        c->query(QStringLiteral("UPDATE tb_sepet SET sp_onay=1")).exec();
        FAIL() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Timeout);
        EXPECT_EQ(e.message(), QStringLiteral("Sunucu 1 saniye içinde yanıt vermedi; işlem zaman aşımına uğradı. "
                                              "Daha sonra tekrar deneyiniz."));
    }
    const qint64 ms = t.elapsed();
    // The wait ends near the 1-second limit and not at some later point, so the elapsed time must
    // lie between 900 ms and 4 s.
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 4000);
    // Exactly one attention event, meaning the client sent the cancel to the server once.
    EXPECT_EQ(srv.events(QStringLiteral("attention")).size(), 1);
    // The cancelled statement leaves the session usable.
    db::Query q = c->query(QStringLiteral("SELECT 2"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

// The rule stalls 2 seconds before its row. The statement's own limit of 6 seconds outlasts the
// stall, while the connection's 1 second does not.
TEST(SqlServerTimeout, AStatementWithItsOwnLimitOutlastsTheCommandTimeout)
{
    TdsServer srv(script({tdstest::rule(QStringLiteral("EXEC ap_Yavas"),
                                        {tdstest::action(QStringLiteral("stall"), 2.0), tdstest::rows({{"N", "int"}}, {{5}})})}));
    db::ConnectionSettings s = srv.settings();
    s.commandTimeoutSeconds = 1;
    auto c = Connection::open(s);
    db::Query q = c->procedure(QStringLiteral("ap_Yavas"));
    q.setTimeout(6).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    // The setTimeout limit belonged to q only; a new procedure call falls back to the 1-second
    // limit and fails.
    EXPECT_THROW(c->procedure(QStringLiteral("ap_Yavas")).exec(), DbError);
}

// "dead" makes the server stop answering altogether, even the cancel. The first failure is still
// reported as a timeout with the standard message.
TEST(SqlServerTimeout, ServerThatStopsAnsweringAltogetherEndsTheWaitToo)
{
    TdsServer srv(script({tdstest::rule(QStringLiteral("SELECT 1"), {tdstest::action(QStringLiteral("stall"), QStringLiteral("dead"))})}));
    db::ConnectionSettings s = srv.settings();
    s.commandTimeoutSeconds = 1;
    auto c = Connection::open(s);
    QElapsedTimer t;
    t.start();
    try {
        c->query(QStringLiteral("SELECT 1")).exec();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Timeout) << e.message().toStdString();
        EXPECT_EQ(e.message(), db::timeoutMessage(1));
    }
    // The driver waits once more for the cancel to be acknowledged, then gives the link up.
    EXPECT_LT(t.elapsed(), 4500);
    // Once the link has been given up, the next statement fails as a lost connection, not as
    // another timeout.
    try {
        c->query(QStringLiteral("SELECT 2")).exec();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << e.message().toStdString();
    }
}

// The recursive query has no end, so only the 1-second limit stops it. The embedded engine reports
// the same Timeout kind and message as the server engine.
TEST(EmbeddedTimeout, AStatementPastItsLimitIsInterrupted)
{
    testsupport::TempCompanyDb tmp;
    auto c = tmp.open();
    db::Query q = c->query(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT count(*) FROM n"));
    QElapsedTimer t;
    t.start();
    try {
        q.setTimeout(1).exec();
        FAIL() << "no timeout";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Timeout);
        EXPECT_EQ(e.message(), db::timeoutMessage(1));
    }
    EXPECT_LT(t.elapsed(), 4000);
    // The limit belongs to that statement only.
    db::Query next = c->query(QStringLiteral("SELECT 7"));
    next.exec();
    ASSERT_TRUE(next.next());
    EXPECT_EQ(next.value(0).toInt(), 7);
}

// --- lost connection and refused login -------------------------------------------------------------

TEST(SqlServerLink, ConnectionClosedMidResultIsALostConnection)
{
    // The server sends two rows and then closes the link mid-result.
    TdsServer srv(script({tdstest::rule(QStringLiteral("EXEC ap_Liste"),
                                        {tdstest::rows({{"A", "int"}}, {{1}, {2}}), tdstest::action(QStringLiteral("close"), true)})}));
    auto c = Connection::open(srv.settings());
    try {
        c->query(QStringLiteral("EXEC ap_Liste :A")).bind(QStringLiteral("A"), 1).exec();
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost) << e.message().toStdString();
        // isConnectionLostMessage must recognise the message for the SqlServer engine, so the text
        // itself marks the loss.
        EXPECT_TRUE(db::isConnectionLostMessage(db::Engine::SqlServer, e.message())) << e.message().toStdString();
    }
    // The session knows it is gone, and comes back once the server is there.
    EXPECT_THROW(c->query(QStringLiteral("SELECT 1")).exec(), DbError);
    // reopen restores the session against the same server without a new Connection object.
    c->reopen();
    EXPECT_NO_THROW(c->query(QStringLiteral("SELECT 1")).exec());
}

TEST(SqlServerLink, RefusedLoginIsNoLostConnection)
{
    // The server refuses every login. Opening then fails with an Open error carrying the server's
    // text, and that text is not classed as a lost connection.
    TdsServer srv(QJsonObject{{QStringLiteral("login"), QStringLiteral("refuse")}});
    try {
        Connection::open(srv.settings());
        FAIL() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Open);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Login failed for user 'b2b'."))) << e.message().toStdString();
        EXPECT_FALSE(db::isConnectionLostMessage(db::Engine::SqlServer, e.message())) << e.message().toStdString();
    }
}

// --- connection settings ---------------------------------------------------------------------------

TEST(SqlServerSettings, PasswordsWithAnyCharacterArriveIntact)
{
    // The passwords mix ';', '{', '}', '=', spaces and Turkish letters, and the user name holds a
    // ';'. Each must reach the login unchanged, together with the application and database names
    // from the test settings.
    const QStringList passwords{QStringLiteral("p;w}"), QStringLiteral("{a}=b"), QStringLiteral("ş}}ğ;x"),
                                QStringLiteral(" boşluk "), QStringLiteral("düz")};
    for (const QString& pw : passwords) {
        TdsServer srv(script({}));
        db::ConnectionSettings s = srv.settings();
        s.password = pw;
        s.user = QStringLiteral("kullanıcı;1");
        EXPECT_NO_THROW(Connection::open(s)) << pw.toStdString();
        const QList<QJsonObject> logins = srv.events(QStringLiteral("login"));
        ASSERT_EQ(logins.size(), 1) << pw.toStdString();
        EXPECT_EQ(str(logins[0], "password"), pw);
        EXPECT_EQ(str(logins[0], "user"), QStringLiteral("kullanıcı;1"));
        EXPECT_EQ(str(logins[0], "app"), QStringLiteral("C001.t1.v1.0.0.0"));
        EXPECT_EQ(str(logins[0], "database"), QStringLiteral("TERVANA"));
    }
    // The one sequence the driver cannot carry is refused before anything is sent.
    TdsServer srv(script({}));
    db::ConnectionSettings s = srv.settings();
    // "a};b" holds the two characters side by side, so opening fails with an Open error. No
    // prelogin event is recorded, so nothing was sent.
    s.password = QStringLiteral("a};b");
    try {
        Connection::open(s);
        FAIL() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Open);
        EXPECT_EQ(e.message(), QStringLiteral("Veritabanı şifresi \"};\" karakterlerini yan yana içeremez; "
                                              "şifreyi değiştiriniz."));
    }
    EXPECT_TRUE(srv.events(QStringLiteral("prelogin")).isEmpty());
}

TEST(SqlServerSettings, RequiredEncryptionIsAskedForAndNotGivenUp)
{
    TdsServer srv(script({}));
    db::ConnectionSettings s = srv.settings();
    s.encryption = QStringLiteral("require");
    // The test server offers no encryption: a client that requires it must not log in in the clear.
    EXPECT_THROW(Connection::open(s), DbError);
    const QList<QJsonObject> pre = srv.events(QStringLiteral("prelogin"));
    ASSERT_FALSE(pre.isEmpty());
    EXPECT_NE(pre[0].value(QStringLiteral("encryption")).toInt(), 2);  // not "not supported"
    // No login event: the client stopped after prelogin instead of going on unencrypted.
    EXPECT_TRUE(srv.events(QStringLiteral("login")).isEmpty());

    // With encryption off, the same server accepts the connection, so the earlier failure came
    // only from the requirement.
    s.encryption = QStringLiteral("off");
    EXPECT_NO_THROW(Connection::open(s));
}

// Each setting must reach the login as its own version word, recorded by the server as shown in
// the final check.
TEST(SqlServerSettings, TdsVersionIsASetting)
{
    QStringList seen;
    for (const char* v : {"7.4", "7.2"}) {
        TdsServer srv(script({}));
        db::ConnectionSettings s = srv.settings();
        s.tdsVersion = QString::fromLatin1(v);
        EXPECT_NO_THROW(Connection::open(s)) << v;
        const QList<QJsonObject> logins = srv.events(QStringLiteral("login"));
        ASSERT_EQ(logins.size(), 1);
        seen << str(logins[0], "tds_version");
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("74000004"), QStringLiteral("72090002")}));
}

// A host with an instance name after the backslash leaves PORT out of the ODBC string; a plain
// address keeps the configured port.
TEST(SqlServerSettings, NamedInstanceLeavesThePortToTheBrowserService)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::SqlServer;
    s.host = QStringLiteral("SUNUCU\\NETSIS");
    s.port = 2500;
    s.database = QStringLiteral("TERVANA");
    s.user = QStringLiteral("b2b");
    s.password = QStringLiteral("x");
    const QString cs = db::odbcConnectionString(s);
    EXPECT_TRUE(cs.contains(QStringLiteral(";SERVER=SUNUCU\\NETSIS;DATABASE=TERVANA;"))) << cs.toStdString();
    EXPECT_FALSE(cs.contains(QStringLiteral("PORT="))) << cs.toStdString();
    s.host = QStringLiteral("10.0.0.5");
    EXPECT_TRUE(db::odbcConnectionString(s).contains(QStringLiteral(";SERVER=10.0.0.5;PORT=2500;")));

    // End to end where the browser's UDP port is free on this machine.
    TdsServer srv(script({}), {QStringLiteral("--browser")});
    if (srv.browserBusy())
        GTEST_SKIP() << "UDP 1434 is in use here";
    db::ConnectionSettings n = srv.settings();
    n.host = QStringLiteral("127.0.0.1\\NETSIS");
    n.port = 1;  // would fail if it were sent
    EXPECT_NO_THROW(Connection::open(n));
    // One browser query naming the instance, then one login on the port it returned.
    const QList<QJsonObject> asked = srv.events(QStringLiteral("browser"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(str(asked[0], "instance"), QStringLiteral("NETSIS"));
    EXPECT_EQ(srv.events(QStringLiteral("login")).size(), 1);
}

// The workstation folder is a temporary directory. Geri's destructor clears it on any exit from
// the test, failed checks included.
TEST(SqlServerSettings, WorkstationOptionsGoFromTheToolToTheConnection)
{
    QTemporaryDir dir;
    common::setProgramFolder(dir.path());
    struct Geri {
        ~Geri() { common::setProgramFolder({}); }
    } geri;
    {
        session::TProperties p;
        // Before the tool has run, the connection has no encryption, TDS 7.4, and no Encryption
        // key in its ODBC string.
        const db::ConnectionSettings s = p.SirketBaglantisi(QStringLiteral("C001.t1.v1"));
        EXPECT_EQ(s.encryption, QString());
        EXPECT_EQ(s.tdsVersion, QStringLiteral("7.4"));
        const QString cs = db::odbcConnectionString(s);
        EXPECT_TRUE(cs.contains(QStringLiteral(";TDS_Version=7.4;"))) << cs.toStdString();
        EXPECT_FALSE(cs.contains(QStringLiteral("Encryption"))) << cs.toStdString();
    }
    // Calistir returns 2 for a value it rejects, such as "zorunlu" for encryption or "8.0" for the
    // TDS version. It returns 0 when host, encryption and TDS version are all accepted.
    EXPECT_EQ(session::kurulum::Calistir({QStringLiteral("b2b-ayar"), QStringLiteral("--klasor"), dir.path(),
                                          QStringLiteral("--sifreleme"), QStringLiteral("zorunlu")}),
              2);
    EXPECT_EQ(session::kurulum::Calistir({QStringLiteral("b2b-ayar"), QStringLiteral("--klasor"), dir.path(),
                                          QStringLiteral("--tds-surumu"), QStringLiteral("8.0")}),
              2);
    ASSERT_EQ(session::kurulum::Calistir({QStringLiteral("b2b-ayar"), QStringLiteral("--klasor"), dir.path(),
                                          QStringLiteral("--host"), QStringLiteral("SUNUCU\\NETSIS"),
                                          QStringLiteral("--sifreleme"), QStringLiteral("require"),
                                          QStringLiteral("--tds-surumu"), QStringLiteral("7.3")}),
              0);
    // Ozet lists the stored settings as "Key: value" lines.
    const QStringList ozet = session::kurulum::Ozet(dir.path());
    EXPECT_TRUE(ozet.contains(QStringLiteral("Encryption: require"))) << ozet.join(u'|').toStdString();
    EXPECT_TRUE(ozet.contains(QStringLiteral("TDS_Version: 7.3"))) << ozet.join(u'|').toStdString();
    common::setProgramFolder(dir.path());
    session::TProperties p;
    const db::ConnectionSettings s = p.SirketBaglantisi(QStringLiteral("C001.t1.v1"));
    EXPECT_EQ(s.host, QStringLiteral("SUNUCU\\NETSIS"));
    const QString cs = db::odbcConnectionString(s);
    EXPECT_TRUE(cs.contains(QStringLiteral(";SERVER=SUNUCU\\NETSIS;DATABASE="))) << cs.toStdString();
    EXPECT_TRUE(cs.contains(QStringLiteral(";TDS_Version=7.3;"))) << cs.toStdString();
    // The Encryption key comes last in the ODBC string.
    EXPECT_TRUE(cs.endsWith(QStringLiteral(";Encryption=require;"))) << cs.toStdString();
}

// Every UPDATE is answered with 3 rows affected. The recorded statements show how each Transaction
// object turns into plain statements of the session.
TEST(SqlServerStatements, TransactionsAreStatementsOfTheSession)
{
    TdsServer srv(script({tdstest::rule(QStringLiteral("^UPDATE"), {tdstest::action(QStringLiteral("count"), 3)})}));
    auto c = Connection::open(srv.settings());
    {
        db::Transaction tx(*c);
        // execute takes a parameter map and returns the affected row count.
        EXPECT_EQ(c->execute(QStringLiteral("UPDATE tb_sepet SET sp_onay=:ONAY"), {{QStringLiteral("ONAY"), 1}}), 3);
        {
            // A Transaction opened inside another one begins no new transaction. It becomes SAVE
            // TRANSACTION tx_1, and its rollback returns only to that point, leaving the outer
            // work to be committed.
            db::Transaction ic(*c);
            ic.rollback();
        }
        tx.commit();
    }
    {
        db::Transaction tx(*c);
        c->execute(QStringLiteral("UPDATE tb_sepet SET sp_onay=0"));
    }  // left without commit
    EXPECT_EQ(srv.statements(),
              (QStringList{QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("UPDATE tb_sepet SET sp_onay=@P1"),
                           QStringLiteral("SAVE TRANSACTION tx_1"), QStringLiteral("ROLLBACK TRANSACTION tx_1"),
                           QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("BEGIN TRANSACTION"),
                           QStringLiteral("UPDATE tb_sepet SET sp_onay=0"),
                           QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION")}));
}

// --- rows handed over as they are read ------------------------------------------------------------

TEST(SqlServerStream, RowsComeAsAskedTheOutputsAfterTheLastAndAnotherStatementReadsTheRestFirst)
{
    // 300 rows of a number, a text and a quarter of the number, enough to span several reads.
    QList<QVariantList> satirlar;
    for (int i = 0; i < 300; ++i)
        satirlar << QVariantList{i, QStringLiteral("Ödeme %1").arg(i), i / 4.0};
    TdsServer srv(script({
        tdstest::rule(QStringLiteral("EXEC ap_CariHareket @"),
                      {tdstest::rows({{"SIRA", "int"}, {"ACIKLAMA", "nvarchar"}, {"BORC", "float"}}, satirlar),
                       tdstest::outputs({{"TBORC", 11212.5}, {"TALACAK", 0.05}})}),
        tdstest::rule(QStringLiteral("ap_GetAylikBorc"), {tdstest::rows({{"SURE", "nvarchar"}, {"BORCT", "money"}}, {{"Ocak", 5.5}})}),
        tdstest::rule(QStringLiteral("EXEC ap_Hatali"),
                      {tdstest::rows({{"A", "int"}}, {{1}, {2}, {3}}), tdstest::error(50000, QStringLiteral("Cari kilitli"))}),
    }));
    auto c = Connection::open(srv.settings());
    auto cagir = [&c] {
        db::Query q = c->procedure(QStringLiteral("ap_CariHareket"));
        q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("C001"))
            .bindOut(QStringLiteral("@TBORC"), ParamType::Float, 0.0)
            .bindOut(QStringLiteral("@TALACAK"), ParamType::Float, 0.0);
        return q.execStream();
    };

    // execStream returns before any row is read; the column names are known at once.
    std::shared_ptr<db::RowStream> s = cagir();
    EXPECT_EQ(s->columns(), (QStringList{"SIRA", "ACIKLAMA", "BORC"}));
    QList<QList<QVariant>> rows;
    // read appends up to the given count to the list and returns how many it added.
    EXPECT_EQ(s->read(100, rows), 100);
    EXPECT_FALSE(s->atEnd());
    EXPECT_FALSE(s->outputsReady());  // they follow the rows

    // The link cannot run another statement while rows are pending: the rest is read first.
    db::Query k = c->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    k.bind(QStringLiteral("CARIKOD"), QStringLiteral("C001")).exec();
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.value(QStringLiteral("SURE")).toString(), QStringLiteral("Ocak"));
    // Running k drained the rest of the stream, outputs included, so they are ready before the
    // remaining rows are handed over.
    EXPECT_TRUE(s->outputsReady());
    // The remaining 200 rows now come from what was read in, and rows ends up holding all 300 in
    // order.
    while (!s->atEnd())
        s->read(64, rows);
    ASSERT_EQ(rows.size(), 300);
    // 0 and 99 end the first read, 100 starts the drained part, and 299 is the last row.
    for (int i : {0, 99, 100, 299}) {
        EXPECT_EQ(rows[i].value(0).toInt(), i);
        EXPECT_EQ(rows[i].value(1).toString(), QStringLiteral("Ödeme %1").arg(i));
    }
    EXPECT_DOUBLE_EQ(s->outputs().value(QStringLiteral("TBORC")).toDouble(), 11212.5);
    EXPECT_DOUBLE_EQ(s->outputs().value(QStringLiteral("TALACAK")).toDouble(), 0.05);

    // Read to its end without anything between: the outputs arrive with the last row.
    std::shared_ptr<db::RowStream> s2 = cagir();
    QList<QList<QVariant>> hepsi;
    // The loop stops at the first short read: 300 = 128 + 128 + 44, so the third call returns 44.
    while (s2->read(128, hepsi) == 128) {
    }
    EXPECT_TRUE(s2->atEnd());
    EXPECT_EQ(hepsi.size(), 300);
    EXPECT_DOUBLE_EQ(s2->outputs().value(QStringLiteral("TBORC")).toDouble(), 11212.5);

    // An error raised after the rows fails the read that meets it; the rows before it stay.
    std::shared_ptr<db::RowStream> h = c->procedure(QStringLiteral("ap_Hatali")).execStream();
    QList<QList<QVariant>> oncesi;
    EXPECT_EQ(h->read(2, oncesi), 2);
    try {
        h->read(10, oncesi);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Sql);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cari kilitli"))) << e.message().toStdString();
    }
    EXPECT_EQ(oncesi.size(), 3);
    // The stream counts as ended after the error, and the connection goes on to run the next
    // statement.
    EXPECT_TRUE(h->atEnd());
    db::Query sonra = c->query(QStringLiteral("SELECT 1"));
    EXPECT_NO_THROW(sonra.exec());
}
