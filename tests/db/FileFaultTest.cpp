// What the embedded engine does when its database file is moved, deleted, replaced, cut short,
// full or damaged under a running connection.
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

const QString kGone = QString::fromUtf8(kEmbeddedFileGoneText);

// A company database with a table of `rows` rows, written through to the main file (no WAL left).
void fill(const testsupport::TempCompanyDb& tdb, int rows)
{
    auto c = tdb.open();
    c->execute(QStringLiteral("CREATE TABLE t(x INTEGER, y TEXT)"));
    Transaction tx(*c);
    for (int i = 0; i < rows; ++i)
        c->execute(QStringLiteral("INSERT INTO t VALUES(:X, :Y)"), {{"X", i}, {"Y", QString(200, QChar(u'a' + i % 26))}});
    tx.commit();
}

int rowsIn(const QString& path)
{
    ConnectionSettings s;
    s.filePath = path;
    auto c = Connection::open(s);
    Query q = c->query(QStringLiteral("SELECT COUNT(*) FROM t"));
    q.exec();
    q.next();
    return q.value(0).toInt();
}

QString integrity(const QString& path)
{
    ConnectionSettings s;
    s.filePath = path;
    auto c = Connection::open(s);
    Query q = c->query(QStringLiteral("PRAGMA integrity_check"));
    q.exec();
    q.next();
    return q.value(0).toString();
}

enum class Fault { Renamed, Deleted, Replaced, Emptied, Halved, Overwritten };

void apply(Fault f, const QString& path)
{
    switch (f) {
    case Fault::Renamed:
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".tasindi")));
        break;
    case Fault::Deleted:
        ASSERT_TRUE(QFile::remove(path));
        break;
    case Fault::Replaced:
        // A copy put in its place, as a restore from a backup does.
        ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".kopya")));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".kopya"), path));
        break;
    case Fault::Emptied:
        ASSERT_TRUE(QFile::resize(path, 0));
        break;
    case Fault::Halved:
        ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
        break;
    case Fault::Overwritten: {
        // Noise of the same length written over it in place.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(f.size(), 'Z'));
        break;
    }
    }
}

const char* name(Fault f)
{
    static const char* n[] = {"renamed", "deleted", "replaced", "emptied", "halved", "overwritten"};
    return n[int(f)];
}

} // namespace

// A write into a file that is no longer the configured one is rolled back and reported as a lost
// connection; nothing of it turns up when the file comes back.
TEST(EmbeddedFileFaults, WriteIntoAFileThatIsGoneIsRolledBack)
{
    for (const bool inTransaction : {false, true}) {
        for (Fault f : {Fault::Renamed, Fault::Deleted, Fault::Replaced, Fault::Emptied, Fault::Halved,
                        Fault::Overwritten}) {
            SCOPED_TRACE(std::string(name(f)) + (inTransaction ? " in a transaction" : " on its own"));
            testsupport::TempCompanyDb tdb;
            fill(tdb, 300);
            auto c = tdb.open();
            // The connection has read the table before the file goes.
            EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 300);
            apply(f, tdb.path());
            try {
                if (inTransaction) {
                    Transaction tx(*c);
                    c->execute(QStringLiteral("INSERT INTO t VALUES(1000, 'yeni')"));
                    c->execute(QStringLiteral("UPDATE t SET y = 'degisti' WHERE x < 10"));
                    tx.commit();
                } else {
                    c->execute(QStringLiteral("INSERT INTO t VALUES(1000, 'yeni')"));
                }
                ADD_FAILURE() << "the write was reported as done";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.connectionLost());
                EXPECT_TRUE(e.writeRefused());
                EXPECT_EQ(e.message(), kGone);
            }
            EXPECT_FALSE(c->isOpen());
            EXPECT_FALSE(c->inTransaction());
            c.reset();
            if (f == Fault::Renamed) {
                ASSERT_TRUE(QFile::rename(tdb.path() + QStringLiteral(".tasindi"), tdb.path()));
                EXPECT_EQ(rowsIn(tdb.path()), 300);
                EXPECT_EQ(integrity(tdb.path()), QStringLiteral("ok"));
            } else if (f == Fault::Replaced) {
                EXPECT_EQ(rowsIn(tdb.path()), 300);
                EXPECT_EQ(integrity(tdb.path()), QStringLiteral("ok"));
            }
        }
    }
}

TEST(EmbeddedFileFaults, WritesGoOnWhileTheFileStaysAndGrows)
{
    testsupport::TempCompanyDb tdb;
    fill(tdb, 10);
    auto a = tdb.open();
    auto b = tdb.open();
    // Another connection makes the file longer (checkpoint): the first one's writes still count.
    for (int i = 0; i < 200; ++i)
        b->execute(QStringLiteral("INSERT INTO t VALUES(:X, :Y)"), {{"X", i}, {"Y", QString(500, u'b')}});
    testsupport::scalar(*b, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    a->execute(QStringLiteral("INSERT INTO t VALUES(-1, 'a')"));
    EXPECT_TRUE(a->isOpen());
    EXPECT_EQ(testsupport::scalar(*b, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 211);
}

// A file cut short or overwritten under a running session ends as a lost connection, never as a
// crash of the process: pages are read, not mapped.
TEST(EmbeddedFileFaults, ReadsOfAFileCutShortOrOverwrittenAreALostConnection)
{
    for (Fault f : {Fault::Emptied, Fault::Halved, Fault::Overwritten}) {
        SCOPED_TRACE(name(f));
        testsupport::TempCompanyDb tdb;
        fill(tdb, 2000);
        auto c = tdb.open();
        EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("PRAGMA mmap_size")).toLongLong(), 0);
        EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2000);
        apply(f, tdb.path());
        // Forget the cached pages so that the next read goes to the file.
        sqlite3_db_release_memory(embedded::handleOf(*c));
        try {
            c->query(QStringLiteral("SELECT SUM(LENGTH(y)) FROM t")).exec().readAll();
            ADD_FAILURE() << "read a file cut short";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.connectionLost());
            EXPECT_FALSE(e.writeRefused());
            EXPECT_EQ(e.message(), kGone);
        }
        EXPECT_FALSE(c->isOpen());
    }
}

TEST(EmbeddedFileFaults, DiskFullIsATurkishFailureOfTheStatement)
{
    testsupport::TempCompanyDb tdb;
    fill(tdb, 10);
    auto c = tdb.open();
    // No page beyond the ones there: the next growth fails as on a full disk.
    const qint64 pages = testsupport::scalar(*c, QStringLiteral("PRAGMA page_count")).toLongLong();
    testsupport::scalar(*c, QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
    try {
        Transaction tx(*c);
        for (int i = 0; i < 100; ++i)
            c->execute(QStringLiteral("INSERT INTO t VALUES(:X, :Y)"), {{"X", i}, {"Y", QString(1000, u'z')}});
        tx.commit();
        ADD_FAILURE() << "the disk never filled";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Sql);
        EXPECT_EQ(e.message(), QStringLiteral("Diskte yer kalmadı; veritabanına yazılamadı."));
        EXPECT_FALSE(isConnectionLostMessage(Engine::Embedded, e.message()));
    }
    // The session goes on; nothing of the failed transaction is there.
    EXPECT_TRUE(c->isOpen());
    EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 10);
}

TEST(EmbeddedFileFaults, DamagedPageIsReportedAsDamagedNotLost)
{
    testsupport::TempCompanyDb tdb;
    fill(tdb, 2000);
    int rootPage = 0, pageSize = 0;
    {
        auto c = tdb.open();
        rootPage = testsupport::scalar(*c, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='t'")).toInt();
        pageSize = testsupport::scalar(*c, QStringLiteral("PRAGMA page_size")).toInt();
    }
    ASSERT_GT(rootPage, 1);
    // The table's root page is overwritten with noise; the file keeps its size.
    {
        QFile f(tdb.path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(rootPage - 1) * pageSize));
        f.write(QByteArray(pageSize, '\x5a'));
    }
    auto c = tdb.open();
    try {
        c->query(QStringLiteral("SELECT SUM(LENGTH(y)) FROM t")).exec().readAll();
        ADD_FAILURE() << "read a damaged page";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Damaged);
        EXPECT_EQ(e.message(), QStringLiteral("Veritabanı dosyası bozuk ya da okunamıyor: ") + tdb.path());
        EXPECT_FALSE(e.connectionLost());
        EXPECT_FALSE(isConnectionLostMessage(Engine::Embedded, e.message()));
    }
    // The file is in place: the connection stays, other tables are read.
    EXPECT_TRUE(c->isOpen());
    c->execute(QStringLiteral("CREATE TABLE u(a INTEGER)"));
    c->execute(QStringLiteral("INSERT INTO u VALUES(7)"));
    EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT a FROM u")).toInt(), 7);
}
