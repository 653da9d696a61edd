/*
 * Builds SQLite company files by hand and opens them through db::Connection::open to check how the
 * embedded schema is upgraded or refused. createVersion1 writes a file holding only the 001
 * scripts, a few sample rows and user_version 1. The tests then read the result back either
 * through the opened connection (takipSatirlari) or through separate raw sqlite3 handles
 * (userVersion). One test checks that every later schema step ran and kept the rows. Another
 * forces a step to fail and checks that the file was rolled back, and the last checks the exact
 * error text for unusable files and that their bytes did not change.
 */
#include "Fixture.h"
#include "TestSupport.h"

#include "CompanyDb.h"
#include "db/EmbeddedSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A company database as version 1 of the program wrote it: only the 001 scripts applied.
void createVersion1(const QString& path)
{
    sqlite3* h = nullptr;
    // sqlite3_open creates the file when it is missing, so the path only needs a writable folder.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    // Both function sets are registered on this raw handle before the script runs, so any SQL in
    // the 001 scripts that calls them can execute outside the program's own connection code.
    db::embedded::registerBuiltinFunctions(h, QStringLiteral("sirket"));
    companydb::registerFunctions(h);
    // The application id is stamped ahead of the transaction, as a file the program created would
    // carry it.
    QString script = QStringLiteral("PRAGMA application_id=%1;\nBEGIN;\n").arg(db::embedded::kApplicationId);
    const QDir dir(QStringLiteral(":/server/schema"));
    // QDir::Name sorts the matching scripts by name, so they run in a fixed order.
    for (const QString& f : dir.entryList({QStringLiteral("001_*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A lone ';' after each script keeps a final statement that has no terminator from merging
        // with the first statement of the next script.
        script += QString::fromUtf8(file.readAll()) + QStringLiteral("\n;\n");
    }
    // Row 3 of the follow list repeats row 1 with lowercase codes; the first test expects only
    // rows 1 and 2 after the upgrade. ARV-3 is the hidden product, and user_version=1 is set
    // inside the same transaction.
    script += QStringLiteral(
        "INSERT INTO TB_PLSKAYIT(KOD, ACIKLAMA) VALUES('P01', 'Temsilci');\n"
        "INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES('B0001', 'Bir Oto', 'P01');\n"
        "INSERT INTO TB_MARKA(MARKA) VALUES('ARVENA');\n"
        "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES('ARV-1', 'BALATA', 'ARVENA'), "
        "('ARV-2', 'DİSK', 'ARVENA');\n"
        "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, WEB_GORUNSUN) VALUES('ARV-3', 'GİZLİ', 'ARVENA', 'H');\n"
        "INSERT INTO tb_stoktakiplistesi(INCKEYNO, CARI_KODU, STOK_KODU, MIKTAR) VALUES "
        "(1, 'B0001', 'ARV-1', 2), (2, 'B0001', 'ARV-2', 1), (3, 'b0001', 'arv-1', 5);\n"
        "INSERT INTO TB_KOSUL(KOSUL_KODU, MARKA, ISK_ORANI) VALUES('K1', '', 3);\n"
        "PRAGMA user_version=1;\nCOMMIT;");
    char* err = nullptr;
    // The whole script runs as one sqlite3_exec call, so the BEGIN/COMMIT inside it makes the file
    // all-or-nothing.
    const int rc = sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &err);
    // The error text is copied before sqlite3_free, and the handle is closed before the assertion,
    // because ASSERT_EQ returns from the function on failure.
    const QString msg = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << msg.toStdString();
}

int userVersion(const QString& path)
{
    sqlite3* h = nullptr;
    // The file is opened read-only, so reading the version can neither create nor change it.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr);
    const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

QList<int> takipSatirlari(db::Connection& c)
{
    QList<int> out;
    // ORDER BY makes the returned list comparable with a fixed QList.
    db::Query q = c.query(QStringLiteral("SELECT INCKEYNO FROM tb_stoktakiplistesi ORDER BY INCKEYNO"));
    q.exec();
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file hashes to an empty array, so two missing files compare equal.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

db::ConnectionSettings embedded(const QString& path)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = path;
    s.applicationName = QStringLiteral("test.t1.v1");
    return s;
}

QString openError(const QString& path)
{
    try {
        // The connection returned on success is discarded at once and closed with it.
        db::Connection::open(embedded(path));
    } catch (const db::DbError& e) {
        return e.message();
    }
    // This sentinel is returned when the open succeeds, so a comparison with an expected error
    // message fails visibly.
    return QStringLiteral("(açıldı)");
}

// Marks a file immutable so that even the superuser cannot write it; false where that is
// not allowed (then a plain read-only mode is what a normal user sees).
bool makeReadOnly(const QString& path, bool on)
{
    QFile::setPermissions(path, on ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Writability is checked rather than assumed, because mode bits alone do not stop the
    // superuser from writing.
    if (QFileInfo(path).isWritable() == !on)
        return true;
    // chattr needs privileges; true is returned only when the attribute change succeeded and
    // writability then matches the requested state.
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0
        && QFileInfo(path).isWritable() == !on;
}

} // namespace

TEST(SchemaUpgrade, VersionOneFileIsUpgradedInPlaceKeepingItsRows)
{
    // The test needs at least one schema step past version 1 to upgrade through.
    ASSERT_GE(db::embedded::latestSchemaVersion(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.db"));
    createVersion1(path);
    ASSERT_EQ(userVersion(path), 1);

    // Opening the file runs every pending upgrade step in place.
    auto c = db::Connection::open(embedded(path));
    EXPECT_EQ(db::embedded::schemaVersion(*c), db::embedded::latestSchemaVersion());
    // Customers and products stay; of the two follow entries for one product the first stays.
    EXPECT_EQ(takipSatirlari(*c), (QList<int>{1, 2}));
    db::Query q = c->query(QStringLiteral("SELECT CARI_ISIM FROM tb_carisabit WHERE cari_kod = 'B0001'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Bir Oto"));
    // Version 4 keeps search texts for the products shown only.
    db::Query m = c->query(QStringLiteral("SELECT group_concat(STOK_KODU) FROM (SELECT STOK_KODU FROM KATALOG_METIN "
                                          "ORDER BY STOK_KODU)"));
    m.exec();
    ASSERT_TRUE(m.next());
    // ARV-3 is missing because its WEB_GORUNSUN is 'H'; the ordered subquery fixes the
    // group_concat order.
    EXPECT_EQ(m.value(0).toString(), QStringLiteral("ARV-1,ARV-2"));
    // Version 3 wrote every product's stock state; a hidden product has none.
    db::Query d = c->query(QStringLiteral("SELECT group_concat(STOK_KODU || ':' || ARAMA_DURUM) FROM (SELECT * FROM "
                                          "TB_STOKSABIT ORDER BY STOK_KODU)"));
    d.exec();
    ASSERT_TRUE(d.next());
    // "ARV-3:" means ARAMA_DURUM is an empty string, not NULL: a NULL would make the whole
    // concatenation NULL, and group_concat would drop it.
    EXPECT_EQ(d.value(0).toString(), QStringLiteral("ARV-1:5YOK,ARV-2:5YOK,ARV-3:"));
    // Version 5 gives conditions a payment term (none for the old ones) and the ERP its number counters.
    db::Query k = c->query(QStringLiteral("SELECT KOSUL_KODU || ':' || ISK_ORANI || ':' || VADE_GUNU FROM TB_KOSUL"));
    k.exec();
    ASSERT_TRUE(k.next());
    // The 3 inserted at version 1 reads back as 3.0, and the added VADE_GUNU is 0 for this old
    // row.
    EXPECT_EQ(k.value(0).toString(), QStringLiteral("K1:3.0:0"));
    // A result of 1 affected row shows that TBLBELGENO now exists.
    EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO TBLBELGENO(BELGE_TIPI, SERI, SON_NO) VALUES(7, 'S', 1)")), 1);
    // Version 2 keeps the follow list unique from now on.
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO tb_stoktakiplistesi(CARI_KODU,STOK_KODU,MIKTAR) "
                                           "VALUES('B0001','ARV-2',3)")),
                 db::DbError);
}

TEST(SchemaUpgrade, FailedUpgradeLeavesVersionOneIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.db"));
    createVersion1(path);
    {
        // Someone made an index of the name version 2 needs: the upgrade cannot finish.
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &h);
        // The index uses the name version 2 creates, but on another column, so the upgrade fails
        // at its CREATE INDEX step.
        sqlite3_exec(h, "CREATE INDEX ux_takip_cari_stok ON tb_stoktakiplistesi(MIKTAR)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const QString message = openError(path);
    // The message names the target version (2) and appends SQLite's own error text.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Veritabanı yeni sürüme (2) yükseltilemedi, değişiklik yapılmadı: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ux_takip_cari_stok already exists"))) << message.toStdString();
    EXPECT_EQ(userVersion(path), 1);
    // The duplicate removal of version 2 ran before the failure and was rolled back with it.
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM tb_stoktakiplistesi", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // All 3 rows remain, including the lowercase duplicate that version 2 deletes before it fails.
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

TEST(SchemaUpgrade, UnusableFilesGetATurkishMessageAndStayAsTheyWere)
{
    QTemporaryDir dir;
    const QString newer = dir.filePath(QStringLiteral("yeni.db"));
    const QString foreign = dir.filePath(QStringLiteral("baska.db"));
    const QString broken = dir.filePath(QStringLiteral("bozuk.db"));
    const QString readOnly = dir.filePath(QStringLiteral("salt.db"));
    db::embedded::createDatabase(newer);
    {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(newer).constData(), &h);
        // A known file pushed past the program's latest version stands in for a file from a newer
        // release.
        sqlite3_exec(h, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        sqlite3_open(QFile::encodeName(foreign).constData(), &h);
        // A valid SQLite file with no company schema in it.
        sqlite3_exec(h, "CREATE TABLE notlar(metin TEXT); INSERT INTO notlar VALUES('başka program')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(h);
    }
    {
        // The right header, then garbage: a file cut short or overwritten.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The explicit length 16 keeps the header's terminating NUL byte, which a plain C-string
        // constructor would stop at; 16 + 4080 gives 4096 bytes.
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a'));
    }
    createVersion1(readOnly);
    // Without root or chattr the file cannot be made read-only, and the whole test is skipped.
    if (!makeReadOnly(readOnly, true))
        GTEST_SKIP() << "a read-only file cannot be made here";

    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {newer, QStringLiteral("Veritabanı bu programdan daha yeni bir sürüme ait (veritabanı sürümü 99, program en çok %1). "
                               "Programı güncelleyiniz.")
                    .arg(db::embedded::latestSchemaVersion())},
        {foreign, QStringLiteral("Dosya bir şirket veritabanı değil: ") + foreign},
        {broken, QStringLiteral("Veritabanı dosyası bozuk ya da bir şirket veritabanı değil: ") + broken},
        {readOnly, QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur): ") + readOnly},
    };
    for (const Case& c : cases) {
        // Each file is hashed before and after the open, so even a header rewrite or a partial
        // upgrade would show as a change.
        const QByteArray before = fileHash(c.path);
        EXPECT_EQ(openError(c.path), c.message);
        EXPECT_EQ(fileHash(c.path), before) << c.path.toStdString();
        // A leftover non-empty -wal file would mean the open wrote something, even when the main
        // file is unchanged.
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral("-wal")) && QFileInfo(c.path + QStringLiteral("-wal")).size() > 0)
            << c.path.toStdString();
    }
    // The read-only version-1 file was not half-upgraded either.
    EXPECT_EQ(userVersion(readOnly), 1);
    // The immutable flag is cleared again so that QTemporaryDir can delete the file.
    makeReadOnly(readOnly, false);
}
