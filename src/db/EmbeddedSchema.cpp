#include "EmbeddedSchema.h"

#include "Connection.h"
#include "DbError.h"
#include "Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <atomic>
#include <map>
#include <sqlite3.h>

namespace db::embedded {

namespace {

// Seconds that GETDATE adds to the current time; atomic, so a setter and any SQL call reading it
// need no lock.
std::atomic<qint64> g_clockOffset{0};

// Version N of the schema is every NNN_*.sql file with that number, applied in name order.
std::map<int, QStringList> migrations()
{
    // Files sharing a number join one list in name order. For example, 001_a.sql, 001_b.sql and
    // 002_x.sql give {1: [001_a, 001_b], 2: [002_x]}. A .sql name without a three-digit prefix and
    // an underscore is skipped. std::map keeps the versions ascending, so callers walk them in
    // version order.
    std::map<int, QStringList> out;
    const QDir dir(QStringLiteral(":/server/schema"));
    static const QRegularExpression rx(QStringLiteral("^(\\d{3})_.*\\.sql$"));
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = rx.match(f);
        if (m.hasMatch())
            out[m.captured(1).toInt()] << dir.filePath(f);
    }
    return out;
}

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Schema, QStringLiteral("Şema dosyası okunamadı: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString readScripts(const QStringList& files)
{
    QString all;
    for (const QString& f : files)
        all += readResource(f) + QStringLiteral("\n;\n");
    return all;
}

// A function-local static is built on the first call, whenever that call comes, so adding to the
// list never meets an unconstructed vector.
std::vector<std::function<void(Connection&, sqlite3*)>>& initializers()
{
    static std::vector<std::function<void(Connection&, sqlite3*)>> v;
    return v;
}

std::vector<std::function<void(sqlite3*)>>& closers()
{
    static std::vector<std::function<void(sqlite3*)>> v;
    return v;
}

QString textArg(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    // A NULL value gives a null QString.
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray is
    // freed when this returns.
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Local time shifted by the offset. GETDATE is registered without SQLITE_DETERMINISTIC because
    // its result changes between calls.
    const QDateTime now = QDateTime::currentDateTime().addSecs(g_clockOffset.load());
    resultText(ctx, formatDateTime(now));
}

// T-SQL PATINDEX: 1-based position of a %/_ pattern, 0 when absent; case-insensitive.
void fnPatIndex(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString pattern = textArg(argv[0]);
    const QString text = textArg(argv[1]);
    // A leading or trailing % is removed and leaves that end unanchored. The rest is translated
    // character by character: % to .*, _ to any one character, and everything else escaped. For
    // example, PATINDEX('%ab_%', 'xxAbc') builds "ab.", matches without regard to case at index 2
    // and returns 3. PATINDEX('ab%', 'xab') builds "^ab", finds no match and returns 0.
    const bool anchoredStart = !pattern.startsWith(u'%');
    const bool anchoredEnd = !pattern.endsWith(u'%');
    if (!anchoredStart)
        pattern.remove(0, 1);
    // The pattern "%" is already empty after the first removal. It yields an empty expression that
    // matches at position 0, so the result is 1.
    if (!anchoredEnd && !pattern.isEmpty())
        pattern.chop(1);
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'%')
            rx += QStringLiteral(".*");
        else if (c == u'_')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    if (anchoredStart)
        rx.prepend(u'^');
    if (anchoredEnd)
        rx.append(u'$');
    const QRegularExpression re(rx, QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    // capturedStart is 0-based, hence the +1.
    sqlite3_result_int(ctx, m.hasMatch() ? m.capturedStart() + 1 : 0);
}

void fnDbName(sqlite3_context* ctx, int argc, sqlite3_value**)
{
    // The user data is the QString allocated at registration. argc is ignored, so the one-argument
    // and zero-argument forms both return the database name.
    const auto* name = static_cast<const QString*>(sqlite3_user_data(ctx));
    Q_UNUSED(argc);
    resultText(ctx, *name);
}

} // namespace

QString foldTurkish(const QString& s);

namespace {
void fnEngChange(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Registered for one and two arguments, but only the first is read; a NULL first argument
    // gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, foldTurkish(textArg(argv[0])));
}
} // namespace

// Folds Turkish letters (and the Windows-1252 look-alikes the client sends) to plain Latin
// capitals, so that a LIKE with the folded text on both sides ignores case and Turkish letters.
QString foldTurkish(const QString& s)
{
    QString out;
    out.reserve(s.size());
    // Each character maps to exactly one character, so the length is kept. ASCII is upper-cased,
    // the listed letters become their Latin capital, and any other non-ASCII character passes
    // through unchanged. For example, "Şişe" becomes "SISE".
    for (const QChar c : s) {
        switch (c.unicode()) {
        case 0x015E: case 0x015F: case 0x00DE: case 0x00FE: out += u'S'; break;   // Ş ş Þ þ
        case 0x0130: case 0x0131: case 0x00DD: case 0x00FD: out += u'I'; break;   // İ ı Ý ý
        case 0x011E: case 0x011F: case 0x00D0: case 0x00F0: out += u'G'; break;   // Ğ ğ Ð ð
        case 0x00C7: case 0x00E7: out += u'C'; break;                             // Ç ç
        case 0x00D6: case 0x00F6: out += u'O'; break;                             // Ö ö
        case 0x00DC: case 0x00FC: out += u'U'; break;                             // Ü ü
        default:
            out += c.unicode() < 128 ? c.toUpper() : c;
        }
    }
    return out;
}

void setClockOffsetSeconds(qint64 seconds) { g_clockOffset = seconds; }
qint64 clockOffsetSeconds() { return g_clockOffset.load(); }

void registerBuiltinFunctions(sqlite3* h, const QString& databaseName)
{
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "GETDATE", 0, SQLITE_UTF8, nullptr, fnGetDate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "PATINDEX", 2, det, nullptr, fnPatIndex, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "af_EngChange", 2, det, nullptr, fnEngChange, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "af_EngChange", 1, det, nullptr, fnEngChange, nullptr, nullptr, nullptr);
    // Each DB_NAME form gets its own heap copy and destructor callback. SQLite calls that callback
    // when the function is replaced or the handle closes, so the two copies are freed
    // independently.
    auto* name = new QString(databaseName);
    sqlite3_create_function_v2(h, "DB_NAME", 1, det, name, fnDbName, nullptr, nullptr,
                               [](void* p) { delete static_cast<QString*>(p); });
    sqlite3_create_function_v2(h, "DB_NAME", 0, det, new QString(databaseName), fnDbName, nullptr, nullptr,
                               [](void* p) { delete static_cast<QString*>(p); });
}

sqlite3* handleOf(Connection& c)
{
    // Null when the Qt driver's handle is not a sqlite3 pointer, so callers get null instead of a
    // wrongly cast pointer.
    const QVariant v = c.qt().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

void runScript(sqlite3* h, const QString& script, const QString& what)
{
    char* err = nullptr;
    const QByteArray sql = script.toUtf8();
    // sqlite3_exec runs the script's statements in turn and stops at the first error. The error
    // text it allocated is freed before DbError is thrown, and "?" stands in when it gave none.
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw DbError(DbError::Kind::Schema, QStringLiteral("%1: %2").arg(what, msg));
    }
}

int latestSchemaVersion()
{
    const auto m = migrations();
    return m.empty() ? 0 : m.rbegin()->first;
}

int schemaVersion(Connection& c)
{
    QSqlQuery q(c.qt());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void createDatabase(const QString& path)
{
    // An existing file is never overwritten.
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Open, QStringLiteral("Dosya zaten var, üzerine yazılmaz: %1").arg(path));
    sqlite3* h = nullptr;
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        throw DbError(DbError::Kind::Open, QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)").arg(path, msg));
    }
    try {
        // Defaults and views may call the registered functions (GETDATE() …).
        registerBuiltinFunctions(h, QFileInfo(path).completeBaseName());
        runScript(h, QStringLiteral("PRAGMA journal_mode=WAL"), path);
        runScript(h, QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId), path);
        for (const auto& [version, files] : migrations()) {
            // Each version commits alone together with its user_version, so user_version tells how
            // far a file got.
            runScript(h, QStringLiteral("BEGIN IMMEDIATE;\n%1\n;PRAGMA user_version=%2;\nCOMMIT;")
                             .arg(readScripts(files)).arg(version),
                      QStringLiteral("şema sürüm %1").arg(version));
        }
    } catch (...) {
        // A failing script leaves its BEGIN IMMEDIATE open, because sqlite3_exec stops before
        // COMMIT. ROLLBACK ends it before the close. The partial file and its -wal and -shm side
        // files are then deleted, so a retry does not stop at the existing-file check.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
    sqlite3_close(h);
}

void upgrade(Connection& c)
{
    sqlite3* h = handleOf(c);
    QSqlQuery q(c.qt());
    int appId = 0;
    if (q.exec(QStringLiteral("PRAGMA application_id")) && q.next())
        appId = q.value(0).toInt();
    q.finish();  // an open statement would lock the schema against DROP in a migration
    const int current = schemaVersion(c);
    const int latest = latestSchemaVersion();
    if (appId != kApplicationId)
        throw DbError(DbError::Kind::Schema,
                      QStringLiteral("Dosya bir şirket veritabanı değil: %1").arg(c.settings().filePath));
    if (current > latest)
        throw DbError(DbError::Kind::Schema,
                      QStringLiteral("Veritabanı bu programdan daha yeni bir sürüme ait (veritabanı sürümü %1, "
                                     "program en çok %2). Programı güncelleyiniz.")
                          .arg(current)
                          .arg(latest));
    // For example, current version 3 with migrations 1 to 5 runs 4 and then 5. An error in 5
    // leaves the file at 4, because 4 has already committed.
    for (const auto& [version, files] : migrations()) {
        if (version <= current)
            continue;
        // One transaction per step: a failed step leaves the previous version intact.
        try {
            runScript(h, QStringLiteral("BEGIN IMMEDIATE;\n%1\n;PRAGMA user_version=%2;\nCOMMIT;")
                             .arg(readScripts(files)).arg(version),
                      QStringLiteral("şema sürüm %1").arg(version));
        } catch (const DbError& e) {
            // Ends the transaction the failed step left open. The new error names the version that
            // failed and carries the script's message.
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw DbError(DbError::Kind::Schema,
                          QStringLiteral("Veritabanı yeni sürüme (%1) yükseltilemedi, değişiklik yapılmadı: %2")
                              .arg(version)
                              .arg(e.message()));
        }
    }
}

void addConnectionInitializer(std::function<void(Connection&, sqlite3*)> init)
{
    initializers().push_back(std::move(init));
}

void runConnectionInitializers(Connection& c)
{
    // Every initializer gets the Connection and its raw handle, which is null when the driver is
    // not SQLite.
    sqlite3* h = handleOf(c);
    for (auto& f : initializers())
        f(c, h);
}

void addConnectionCloser(std::function<void(sqlite3*)> closer)
{
    closers().push_back(std::move(closer));
}

void runConnectionClosers(sqlite3* handle)
{
    // A null handle runs no closer.
    if (!handle)
        return;
    for (auto& f : closers())
        f(handle);
}

} // namespace db::embedded
