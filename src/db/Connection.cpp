#include "Connection.h"

#include "EmbeddedRows.h"
#include "EmbeddedSchema.h"
#include "SqlServerLink.h"
#include "SqlText.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <optional>
#include <utility>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Shared by every connection in the process, so each one gets its own Qt connection name (b2b_1,
// b2b_2, ...); Qt needs distinct names for databases that are open at the same time.
QAtomicInt g_connectionCounter;

QString errorText(const QSqlError& e)
{
    // Keep both the driver's and the database's words; lost-connection checks read them.
    QString t = e.databaseText();
    // The driver text is added in front only when it brings something new: driver "X" and database
    // "Y" give "X: Y", and a driver text alone gives "X".
    if (!e.driverText().isEmpty() && !t.contains(e.driverText()))
        t = t.isEmpty() ? e.driverText() : e.driverText() + QStringLiteral(": ") + t;
    return t;
}

DbError sqlError(Engine engine, const QSqlError& e, const QString& statement)
{
    const QString text = errorText(e);
    return DbError(isConnectionLostMessage(engine, text) ? DbError::Kind::ConnectionLost : DbError::Kind::Sql, text,
                   statement);
}

DbError sqlError(Connection& c, const QSqlError& e, const QString& statement)
{
    // Embedded errors go through the connection, so it can check that the file is still in place
    // and sort out damage; SQL Server errors are judged by their message alone.
    if (c.engine() == Engine::Embedded)
        return c.embeddedError(errorText(e), statement);
    return sqlError(c.engine(), e, statement);
}

QVariant bindableValue(Engine engine, const QVariant& v)
{
    // SQL Server takes typed values as they are. For the other engines, date-times become
    // formatted text, a plain date becomes its midnight and booleans become 1 or 0, because SQLite
    // has no date or boolean type.
    if (engine == Engine::SqlServer)
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return formatDateTime(v.toDateTime());
    case QMetaType::QDate:
        return formatDateTime(v.toDate().startOfDay());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QString odbcEscape(const QString& v)
{
    // FreeTDS ends a braced value at the first "}" followed by ";" and does not undo "}}":
    // the value goes inside the braces as it is.
    if (v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'=') || v.startsWith(u' ')
        || v.endsWith(u' '))
        return u'{' + v + u'}';
    return v;
}

// A time limit on the embedded connection for the length of one statement.
struct EmbeddedLimit {
    // Seconds are turned into milliseconds. With no handle nothing is installed, and the
    // destructor does nothing.
    EmbeddedLimit(sqlite3* handle, int seconds) : h(handle), ms(qint64(seconds) * 1000)
    {
        if (!h)
            return;
        timer.start();
        // SQLite calls check about every 1000 virtual machine steps; a non-zero return interrupts
        // the running statement, which then fails with an error.
        sqlite3_progress_handler(h, 1000, &check, this);
    }
    ~EmbeddedLimit()
    {
        // The handler is removed at the end of the scope, so it cannot fire on a later statement
        // that has no limit.
        if (h)
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
    }
    static int check(void* p)
    {
        auto* l = static_cast<EmbeddedLimit*>(p);
        if (l->timer.elapsed() <= l->ms)
            return 0;
        // fired tells exec that the failure came from the limit and not from the statement, so
        // exec can report a timeout instead.
        l->fired = true;
        return 1;
    }
    sqlite3* h;
    qint64 ms;
    QElapsedTimer timer;
    bool fired = false;
};

bool processAlive(qint64 pid)
{
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user, so it still counts as alive; a pid of 0 or below never does.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString odbcConnectionString(const ConnectionSettings& s)
{
    // An override string, when set, is used exactly as given and every field below is skipped.
    if (!s.odbcConnectionStringOverride.isEmpty())
        return s.odbcConnectionStringOverride;
    QStringList parts;
    parts << QStringLiteral("DRIVER={%1}").arg(s.odbcDriver) << QStringLiteral("SERVER=%1").arg(odbcEscape(s.host));
    // The driver looks up a named instance's port only when none is given.
    if (!s.host.contains(u'\\'))
        parts << QStringLiteral("PORT=%1").arg(s.port);
    parts << QStringLiteral("DATABASE=%1").arg(odbcEscape(s.database)) << QStringLiteral("UID=%1").arg(odbcEscape(s.user))
          << QStringLiteral("PWD=%1").arg(odbcEscape(s.password))
          << QStringLiteral("APP=%1").arg(odbcEscape(s.applicationName));
    // An empty or blank TDS version falls back to 7.4.
    const QString tds = s.tdsVersion.trimmed().isEmpty() ? QStringLiteral("7.4") : s.tdsVersion.trimmed();
    parts << QStringLiteral("TDS_Version=%1").arg(tds) << QStringLiteral("ClientCharset=UTF-8");
    if (!s.encryption.trimmed().isEmpty())
        parts << QStringLiteral("Encryption=%1").arg(s.encryption.trimmed().toLower());
    // The parts are joined with ';' and end with one, e.g.
    // "DRIVER={d};SERVER=h;PORT=1433;...;ClientCharset=UTF-8;".
    return parts.join(u';') + u';';
}

QString timeoutMessage(int seconds)
{
    return QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi; işlem zaman aşımına uğradı. "
                          "Daha sonra tekrar deneyiniz.")
        .arg(seconds);
}

Connection::Connection(const ConnectionSettings& s) : m_settings(s)
{
    // fetchAndAdd returns the previous value, so the first connection is named b2b_1.
    m_name = QStringLiteral("b2b_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
}

Connection::~Connection()
{
    // A stream still open reads its rest (or ends) while the connection it reads exists.
    try {
        settleStream();
    } catch (const DbError&) {
    }
    close();
    // The handle is released before removeDatabase, so no copy of the connection is still held
    // when its name is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& settings)
{
    std::unique_ptr<Connection> c(new Connection(settings));
    // open hands back only a connected object: openNow throws DbError on failure, and the
    // unique_ptr then frees the half-built connection.
    c->openNow();
    return c;
}

void Connection::openNow()
{
    if (m_settings.engine == Engine::Embedded)
        openEmbedded();
    else
        openSqlServer();
}

void Connection::openEmbedded()
{
    const QString path = m_settings.filePath;
    const QFileInfo fi(path);
    // Each check throws an Open error naming the path, before the driver can create an empty
    // database at a missing or wrong path.
    if (path.isEmpty() || !fi.exists())
        throw DbError(DbError::Kind::Open, QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(path));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbError::Kind::Open, QStringLiteral("Veritabanı dosyası okunamadı: %1").arg(path));
        // The first 16 bytes must be SQLite's header string, including its terminating zero byte.
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            throw DbError(DbError::Kind::Open,
                          QStringLiteral("Dosya bir şirket veritabanı değil: %1").arg(path));
    }
    // Both the file and its folder must be writable, because SQLite writes its journal files next
    // to the database.
    if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable())
        throw DbError(DbError::Kind::Open,
                      QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur): %1").arg(path));
    // A version mismatch only logs a warning; the connection still opens.
    if (qstrcmp(sqlite3_libversion(), SQLITE_VERSION) != 0)
        qWarning("SQLite header %s, library %s", SQLITE_VERSION, sqlite3_libversion());

    // A reopen reuses the Qt connection already registered under this name.
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    // A statement waits up to 5 seconds for another process's lock before it fails as busy.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open())
        throw DbError(DbError::Kind::Open, errorText(m_db.lastError()));

    sqlite3* h = embedded::handleOf(*this);
    if (!h) {
        m_db.close();
        throw DbError(DbError::Kind::Open, QStringLiteral("SQLite sürücüsü yüklenemedi"));
    }
    // The file's device, inode and size are recorded before any statement runs, so fileInPlace
    // compares against the file as it was opened.
    rememberFile();
    // Every commit on this handle first asks commitHook whether the file is still the one that was
    // opened.
    sqlite3_commit_hook(h, &Connection::commitHook, this);
    try {
        // Pages are read, never mapped: a file cut short under a mapping kills the process
        // (SIGBUS) instead of failing a statement.
        embedded::runScript(h, QStringLiteral("PRAGMA mmap_size=0;"), path);
        // Read the header before anything writes: a damaged or foreign file stays as it was.
        {
            sqlite3_stmt* probe = nullptr;
            int rc = sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &probe, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_step(probe);
            sqlite3_finalize(probe);
            // An extended result code keeps its primary code in the low byte, so (rc & 0xff)
            // matches NOTADB or CORRUPT whatever extension came with it.
            if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
                throw DbError(DbError::Kind::Open,
                              QStringLiteral("Veritabanı dosyası bozuk ya da bir şirket veritabanı değil: %1").arg(path));
        }
        // Without mapping every page read is a system call: a larger cache (filled only as
        // pages are read) keeps a search's and a list's pages in memory for the next one.
        embedded::runScript(h, QStringLiteral("PRAGMA cache_size=-65536;"), path);
        // SQLite enforces foreign keys only when they are switched on for each connection.
        embedded::runScript(h, QStringLiteral("PRAGMA foreign_keys=ON;"), path);
        // Without a configured database name, the file name without its extension is used:
        // sirket.db gives sirket.
        if (m_settings.database.isEmpty())
            m_settings.database = fi.completeBaseName();
        embedded::registerBuiltinFunctions(h, m_settings.database);
        embedded::upgrade(*this);
        embedded::runScript(h, QStringLiteral("PRAGMA journal_mode=WAL;"), path);
        ensureProceduresLoaded();
        embedded::runConnectionInitializers(*this);

        // Text columns of the schema: '+' between them is concatenation.
        QSet<QString> textColumns;
        QSqlQuery q(m_db);
        // Collects every column whose declared type contains TEXT in any table or view. Names are
        // upper-cased, so the translator treats a name as text in every table where it occurs.
        q.exec(QStringLiteral("SELECT DISTINCT upper(p.name) FROM sqlite_master m, pragma_table_info(m.name) p "
                              "WHERE m.type IN ('table','view') AND upper(p.type) LIKE '%TEXT%'"));
        while (q.next())
            textColumns.insert(q.value(0).toString());
        m_translator.setTextColumns(std::move(textColumns));
        registerSession();
    } catch (...) {
        m_db.close();
        throw;
    }
}

void Connection::rememberFile()
{
    // The absolute path is kept in the file system's encoding, so later stat calls find the same
    // file even if the working directory changes.
    m_fileName = QFile::encodeName(QFileInfo(m_settings.filePath).absoluteFilePath());
    struct stat st {};
    // If stat fails, the identity fields keep whatever they held.
    if (::stat(m_fileName.constData(), &st) == 0) {
        m_fileDevice = st.st_dev;
        m_fileInode = st.st_ino;
        m_fileSize = st.st_size;
    }
    // Each open starts with no refused commit.
    m_commitRefused = false;
}

bool Connection::fileInPlace()
{
    // SQL Server has no local file, so its connection always counts as in place.
    if (m_settings.engine != Engine::Embedded)
        return true;
    struct stat st {};
    if (::stat(m_fileName.constData(), &st) != 0)
        return false;
    // The same path with a different device or inode means the file was moved or replaced by
    // another one.
    if (quint64(st.st_dev) != m_fileDevice || quint64(st.st_ino) != m_fileInode)
        return false;
    // Nothing this program does makes the file smaller (no vacuum), so a shorter one was cut.
    if (st.st_size < m_fileSize)
        return false;
    // Overwritten where it stands: read through the engine's own descriptor (closing one of ours
    // would drop the engine's locks on the file).
    if (isOpen()) {
        sqlite3_file* f = nullptr;
        sqlite3* h = embedded::handleOf(*this);
        if (h && sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods) {
            char head[16];
            if (f->pMethods->xRead(f, head, sizeof head, 0) != SQLITE_OK
                || memcmp(head, "SQLite format 3", sizeof head) != 0)
                return false;
        }
    }
    // The size just seen is remembered, so growth is accepted and only a later shrink counts as a
    // cut.
    m_fileSize = st.st_size;
    return true;
}

int Connection::commitHook(void* self)
{
    // A non-zero answer turns the commit into a rollback: the write went to a file nobody reads.
    auto* c = static_cast<Connection*>(self);
    if (c->fileInPlace())
        return 0;
    // The flag tells embeddedError that the failure it is about to sort out is this refused
    // commit.
    c->m_commitRefused = true;
    return 1;
}

DbError Connection::embeddedError(const QString& driverText, const QString& statement)
{
    // exchange reads the flag and clears it, so a refused commit is reported only once.
    const bool refused = std::exchange(m_commitRefused, false);
    // A refused commit, a closed connection and a moved file all become ConnectionLost. The text
    // says the file is gone when the connection was open or the commit was refused, and says
    // closed otherwise; isOpen is read before close runs.
    if (refused || !isOpen() || !fileInPlace()) {
        DbError e(DbError::Kind::ConnectionLost,
                  QString::fromUtf8(isOpen() || refused ? kEmbeddedFileGoneText : kEmbeddedClosedText), statement);
        if (refused)
            e.setWriteRefused();
        // Nothing more is read from or written to a file that is not the configured one.
        close();
        return e;
    }
    // These driver messages mean the file's contents cannot be relied on, so they become Damaged
    // with the path appended. A full disk is checked first and stays an ordinary Sql error.
    static const char* const damaged[] = {
        "database disk image is malformed",
        "file is not a database",
        "disk I/O error",
    };
    if (driverText.contains(QLatin1String("database or disk is full")))
        return DbError(DbError::Kind::Sql, QString::fromUtf8(kEmbeddedDiskFullText), statement);
    for (const char* t : damaged)
        if (driverText.contains(QLatin1String(t)))
            return DbError(DbError::Kind::Damaged, QString::fromUtf8(kEmbeddedDamagedText) + m_settings.filePath,
                           statement);
    // Any other message becomes ConnectionLost or Sql, as judged by its text.
    return DbError(isConnectionLostMessage(Engine::Embedded, driverText) ? DbError::Kind::ConnectionLost
                                                                         : DbError::Kind::Sql,
                   driverText, statement);
}

void Connection::openSqlServer()
{
    // The driver ends a braced value at the first "};" and knows no escape for it.
    for (const QString* v : {&m_settings.password, &m_settings.user, &m_settings.database})
        if (v->contains(QStringLiteral("};")))
            throw DbError(DbError::Kind::Open,
                          v == &m_settings.password
                              ? QStringLiteral("Veritabanı şifresi \"};\" karakterlerini yan yana içeremez; şifreyi değiştiriniz.")
                              : QStringLiteral("Bağlantı bilgisi \"};\" karakterlerini yan yana içeremez: %1").arg(*v));
    // The link object is kept, so a reopen connects the same link again.
    if (!m_link)
        m_link = std::make_unique<mssql::Link>();
    m_link->connect(odbcConnectionString(m_settings), m_settings.loginTimeoutSeconds);
}

void Connection::registerSession()
{
    QSqlQuery q(m_db);
    // Only a schema with a sys_sessions table keeps sessions. Without one, or if the lookup fails,
    // nothing is recorded and m_sessionId stays 0.
    if (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name='sys_sessions'")) || !q.next())
        return;
    const QString host = QHostInfo::localHostName();
    // Sessions of processes that ended without closing (a crash) leave the list.
    QSqlQuery stale(m_db);
    // Only sessions recorded by this host are checked, since a pid from another machine cannot be
    // tested here.
    stale.prepare(QStringLiteral("SELECT session_id, host_pid FROM sys_sessions WHERE host_name=?"));
    stale.addBindValue(host);
    QList<qint64> dead;
    // If the lookup fails, the cleanup is simply skipped.
    if (stale.exec())
        while (stale.next())
            if (!processAlive(stale.value(1).toLongLong()))
                dead << stale.value(0).toLongLong();
    for (qint64 id : dead) {
        QSqlQuery del(m_db);
        del.prepare(QStringLiteral("DELETE FROM sys_sessions WHERE session_id=?"));
        del.addBindValue(id);
        del.exec();
    }
    QSqlQuery ins(m_db);
    ins.prepare(QStringLiteral("INSERT INTO sys_sessions(program_name, dbname, host_name, host_pid, login_time) "
                               "VALUES(?,?,?,?,GETDATE())"));
    ins.addBindValue(m_settings.applicationName);
    ins.addBindValue(m_settings.database);
    ins.addBindValue(host);
    ins.addBindValue(QCoreApplication::applicationPid());
    // The new row's id is kept, so unregisterSession removes exactly this row; a failed insert
    // leaves it at 0 and nothing is removed later.
    if (ins.exec())
        m_sessionId = ins.lastInsertId().toLongLong();
}

void Connection::unregisterSession()
{
    if (m_sessionId == 0 || !m_db.isOpen())
        return;
    QSqlQuery del(m_db);
    del.prepare(QStringLiteral("DELETE FROM sys_sessions WHERE session_id=?"));
    del.addBindValue(m_sessionId);
    del.exec();
    m_sessionId = 0;
}

bool Connection::isOpen() const
{
    // For SQL Server, only the link's state counts.
    if (m_settings.engine == Engine::SqlServer)
        return m_link && m_link->connected();
    return m_db.isValid() && m_db.isOpen();
}

void Connection::close()
{
    // Kept statements are dropped even when the connection is already closed, because they belong
    // to the handle being closed.
    m_prepared.clear();
    if (!isOpen())
        return;
    try {
        settleStream();
    } catch (const DbError&) {
        // The stream keeps what it read and ends there.
    }
    // For SQL Server, closing is only the depth reset and the disconnect; the session, hook and
    // closer steps below are for the file.
    if (m_settings.engine == Engine::SqlServer) {
        // Closing the session ends an open transaction on the server (rolled back).
        m_txDepth = 0;
        m_link->disconnect();
        return;
    }
    // An embedded transaction that is still open is rolled back before closing, and the depth is
    // reset so the next Transaction starts at level 0.
    if (m_txDepth > 0) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_txDepth = 0;
    }
    if (m_settings.engine == Engine::Embedded) {
        // The session row is removed while the handle is still open; then the closers run, and
        // only then does the driver close.
        unregisterSession();
        embedded::runConnectionClosers(embedded::handleOf(*this));
    }
    m_db.close();
}

std::unique_ptr<QSqlQuery> Connection::takePrepared(const QString& text)
{
    const auto it = m_prepared.find(text);
    // Statements are pooled by their exact SQL text. When none is free the result is null, and the
    // caller prepares a new one.
    if (it == m_prepared.end() || it->second.empty())
        return nullptr;
    std::unique_ptr<QSqlQuery> q = std::move(it->second.back());
    it->second.pop_back();
    return q;
}

void Connection::keepPrepared(const QString& text, std::unique_ptr<QSqlQuery> q)
{
    // Only the embedded engine pools statements; on a closed connection or another engine, the
    // statement is just freed.
    if (!q || !isOpen() || m_settings.engine != Engine::Embedded)
        return;
    // Reset: a kept statement must not hold a read open (nor the file's old snapshot).
    q->finish();
    std::vector<std::unique_ptr<QSqlQuery>>& v = m_prepared[text];
    // Nested calls of one procedure may have several out at once; a few are enough to keep.
    if (v.size() < 4)
        v.push_back(std::move(q));
}

void Connection::reopen()
{
    // close settles any stream and rolls back an open transaction first, so the reopened
    // connection starts clean.
    close();
    openNow();
}

Query Connection::query(const QStringList& lines)
{
    return query(sqltext::joinLines(lines));
}

int Connection::execute(const QString& sql, const QVariantMap& params)
{
    Query q = query(sql);
    // Each entry is bound by name: a name the statement lacks throws Bind now, and a name the
    // statement needs but the map lacks throws at exec.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.numRowsAffected();
}

QList<ProcParam> Connection::procedureParameters(const QString& name)
{
    // The embedded engine answers from its procedure catalogue; SQL Server is asked through
    // INFORMATION_SCHEMA.
    if (engine() == Engine::Embedded) {
        ensureProceduresLoaded();
        const ProcSignature* sig = ProcedureCatalog::instance().signature(name);
        if (!sig)
            throw DbError(DbError::Kind::Procedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        return sig->params;
    }
    Query q = query(QStringLiteral(
        "SELECT PARAMETER_NAME, DATA_TYPE, PARAMETER_MODE FROM INFORMATION_SCHEMA.PARAMETERS "
        "WHERE SPECIFIC_NAME = :NAME ORDER BY ORDINAL_POSITION"));
    q.bind(QStringLiteral("NAME"), name).exec();
    QList<ProcParam> out;
    while (q.next()) {
        ProcParam p;
        // mid(1) drops the leading '@' the server reports, so @Kod becomes Kod.
        p.name = q.value(0).toString().mid(1);
        p.type = parseParamType(q.value(1).toString());
        const QString mode = q.value(2).toString();
        // Any mode other than INOUT or OUT counts as an input.
        p.direction = mode == u"INOUT" ? ParamDirection::InOut : mode == u"OUT" ? ParamDirection::Out : ParamDirection::In;
        out << p;
    }
    if (out.isEmpty() && !q.isActive())
        throw DbError(DbError::Kind::Procedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Transaction

namespace {

// Transaction control on SQL Server: plain statements on the session, within the command timeout.
void serverControl(Connection& c, mssql::Link& link, const QString& text)
{
    // A zero or negative command timeout is raised to 1 second for these statements.
    const int limit = qMax(1, c.settings().commandTimeoutSeconds);
    try {
        link.run(text, {}, limit);
    } catch (const DbError& e) {
        // A timeout is raised again with the user message naming the limit; other errors pass on
        // unchanged.
        if (e.kind() == DbError::Kind::Timeout)
            throw DbError(DbError::Kind::Timeout, timeoutMessage(limit), text);
        throw;
    }
}

} // namespace

void Connection::settleStream()
{
    // The weak pointer is cleared before reading, so readRest cannot come back here and read the
    // same stream twice; a stream already freed is just forgotten.
    const std::shared_ptr<RowStream> s = m_stream.lock();
    m_stream.reset();
    if (s)
        s->readRest();
}

void Connection::keepStream(std::shared_ptr<RowStream> s)
{
    // Only one stream is kept per connection: the previous one is read to its end before the new
    // one is stored.
    settleStream();
    m_stream = std::move(s);
}

// m_level is the depth at creation: 0 starts a real transaction, and any deeper level a savepoint
// named tx_<level>, so a Transaction inside another one uses tx_1.
Transaction::Transaction(Connection& c) : m_conn(c), m_level(c.m_txDepth)
{
    // Any stream is settled first, and isOpen is checked after settling.
    if (c.isOpen())
        c.settleStream();
    if (!c.isOpen())
        throw DbError(DbError::Kind::ConnectionLost, c.engine() == Engine::Embedded
                                                         ? QString::fromUtf8(kEmbeddedClosedText)
                                                         : QStringLiteral("Communication link failure"));
    if (c.engine() == Engine::SqlServer) {
        serverControl(c, *c.m_link,
                      m_level == 0 ? QStringLiteral("BEGIN TRANSACTION") : QStringLiteral("SAVE TRANSACTION tx_%1").arg(m_level));
        // The depth is raised only after the begin statement succeeds, so a failed begin leaves it
        // unchanged.
        ++c.m_txDepth;
        return;
    }
    QSqlQuery q(c.m_db);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so a conflicting writer shows up here,
    // after the busy wait, rather than at the first write.
    if (!q.exec(m_level == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT tx_%1").arg(m_level)))
        throw sqlError(c, q.lastError(), QStringLiteral("BEGIN"));
    ++c.m_txDepth;
}

Transaction::~Transaction()
{
    // An unfinished transaction is rolled back when it is destroyed; errors are swallowed because
    // a destructor must not throw.
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    // The transaction is marked done and the depth lowered before the statement runs, so a failed
    // commit is not rolled back a second time by the destructor.
    m_done = true;
    --m_conn.m_txDepth;
    if (m_conn.engine() == Engine::SqlServer) {
        // On SQL Server only the outermost commit sends anything; an inner savepoint needs no
        // release and ends with its outer transaction.
        if (m_level == 0) {
            try {
                serverControl(m_conn, *m_conn.m_link, QStringLiteral("COMMIT TRANSACTION"));
            } catch (const DbError& e) {
                // If the commit failed but the session is still alive, whatever is still open is
                // rolled back, and then the original error is rethrown.
                if (!e.connectionLost() && m_conn.isOpen()) {
                    try {
                        serverControl(m_conn, *m_conn.m_link, QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
                    } catch (...) {
                    }
                }
                throw;
            }
        }
        return;
    }
    QSqlQuery q(m_conn.m_db);
    if (!q.exec(m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tx_%1").arg(m_level))) {
        DbError e = sqlError(m_conn, q.lastError(), QStringLiteral("COMMIT"));
        // A failed outer commit is rolled back, so the file is not left inside a transaction; a
        // failed RELEASE of an inner level leaves the outer transaction to its owner.
        if (m_level == 0 && m_conn.isOpen())
            QSqlQuery(m_conn.m_db).exec(QStringLiteral("ROLLBACK"));
        throw e;
    }
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    // The depth never goes below zero, e.g. after close has already reset it.
    if (m_conn.m_txDepth > 0)
        --m_conn.m_txDepth;
    // On a closed connection the transaction has already ended, so nothing is sent.
    if (!m_conn.isOpen())
        return;
    if (m_conn.engine() == Engine::SqlServer) {
        serverControl(m_conn, *m_conn.m_link,
                      m_level == 0 ? QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION")
                                   : QStringLiteral("ROLLBACK TRANSACTION tx_%1").arg(m_level));
        return;
    }
    QSqlQuery q(m_conn.m_db);
    if (m_level == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the savepoint's work but leaves the savepoint open, so RELEASE
        // follows to remove it while the outer transaction goes on.
        q.exec(QStringLiteral("ROLLBACK TO tx_%1").arg(m_level));
        q.exec(QStringLiteral("RELEASE tx_%1").arg(m_level));
    }
}

// ---------------------------------------------------------------------------------------------
// Query

struct Query::Impl {
    Connection* conn = nullptr;
    QString original;
    bool namedProcedure = false;  // Connection::procedure
    QString procName;
    std::optional<ProcCallText> call;  // embedded textual EXEC
    PositionalStatement pos;
    QStringList expected;  // names the statement needs (as written)
    QHash<QString, QVariant> binds;  // upper-case name → value
    QStringList bindNames;           // names as the caller wrote them, in the order first bound
    int timeout = -1;                // seconds; -1: the connection's default
    struct Out {
        QString name;
        ParamType type;
    };
    QList<Out> outs;

    bool executed = false;
    // When live, rows are read from q one by one; otherwise they come from rs, held in memory.
    bool live = false;
    std::unique_ptr<QSqlQuery> q;
    QHash<QString, int> colIndex;  // upper-case → index
    QStringList cols;
    ResultSet rs;
    bool wantSource = false;
    std::shared_ptr<RowSource> source;
    bool wantStream = false;
    std::shared_ptr<RowStream> stream;
    bool drained = false;  // the live statement was read to its end by readAll()
    // Index into rs.rows: -1 before the first next(), and rows.size() once past the end.
    int row = -1;
    QHash<QString, QVariant> outputs;
    int affected = 0;
    QVariant lastId;
    // Set once @@IDENTITY has been asked for after this execution.
    bool lastIdAsked = false;

    // Keeps the first spelling of each name; a later bind that differs only in case is not added
    // again.
    void remember(const QString& name)
    {
        for (const QString& n : std::as_const(bindNames))
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return;
        bindNames << name;
    }
    void execSqlServer();

    bool knows(const QString& upperName) const
    {
        // expected keeps the names as written, so each is upper-cased for the comparison.
        for (const QString& n : expected)
            if (n.toUpper() == upperName)
                return true;
        return false;
    }
    void indexColumns(const QStringList& names)
    {
        cols = names;
        colIndex.clear();
        for (int i = 0; i < names.size(); ++i)
            if (!colIndex.contains(names[i].toUpper()))
                colIndex.insert(names[i].toUpper(), i);
    }
    [[noreturn]] void lost() const
    {
        throw DbError(DbError::Kind::ConnectionLost,
                      conn->engine() == Engine::Embedded ? QString::fromUtf8(kEmbeddedClosedText)
                                                         : QStringLiteral("[FreeTDS] Communication link failure"),
                      original);
    }
};

Query::Query(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::~Query() = default;

Query Connection::query(const QString& sql)
{
    auto d = std::make_unique<Query::Impl>();
    d->conn = this;
    d->original = sql;
    if (engine() == Engine::Embedded) {
        // The embedded engine translates the T-SQL. A textual EXEC becomes a call into the
        // procedure catalogue, and only its placeholder arguments need binding.
        TsqlTranslator::Result tr = m_translator.translate(sql);
        if (tr.call) {
            d->call = tr.call;
            for (const ProcArgument& a : tr.call->arguments)
                if (a.isPlaceholder)
                    d->expected << a.name;
            return Query(std::move(d));
        }
        d->pos = std::move(tr.positional);
    } else {
        // SQL Server keeps the text, but its named parameters become positional ones.
        d->pos = sqltext::toPositional(sql);
    }
    // The names the positional text needs become the names that exec checks for.
    d->expected = d->pos.names;
    return Query(std::move(d));
}

Query Connection::procedure(const QString& name)
{
    auto d = std::make_unique<Query::Impl>();
    d->conn = this;
    d->original = name;
    d->namedProcedure = true;
    d->procName = name;
    if (engine() == Engine::Embedded) {
        ensureProceduresLoaded();
        const ProcSignature* sig = ProcedureCatalog::instance().signature(name);
        if (!sig)
            throw DbError(DbError::Kind::Procedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        // On the embedded engine only inputs without a default must be bound; for SQL Server,
        // expected stays empty and the server does the checking.
        for (const ProcParam& p : sig->params)
            if (p.direction == ParamDirection::In && !p.hasDefault)
                d->expected << p.name;
    }
    return Query(std::move(d));
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    QString n = name;
    // A leading ':' or '@' is dropped and the key is upper-cased, so :KOD, @kod and KOD all bind
    // the same value.
    if (n.startsWith(u':') || n.startsWith(u'@'))
        n.remove(0, 1);
    const QString key = n.toUpper();
    // A procedure call checks the name against the catalogue signature (embedded only), and a
    // statement against the names it contains; an unknown name throws Bind.
    if (d->namedProcedure) {
        if (d->conn->engine() == Engine::Embedded
            && !ProcedureCatalog::instance().signature(d->procName)->find(n))
            throw DbError(DbError::Kind::Bind,
                          QStringLiteral("@%1 is not a parameter for procedure %2.").arg(n, d->procName), d->original);
    } else if (!d->knows(key)) {
        throw DbError(DbError::Kind::Bind, QStringLiteral("Parametre bulunamadı: :%1").arg(n), d->original);
    }
    // Binding a name again replaces its value.
    d->binds.insert(key, value);
    d->remember(n);
    return *this;
}

Query& Query::setTimeout(int seconds)
{
    // A negative value becomes 0. On the embedded engine 0 means no limit; on SQL Server 0 is
    // passed to the link as given, instead of the connection's default.
    d->timeout = qMax(0, seconds);
    return *this;
}

Query& Query::bindOut(const QString& name, ParamType type, const QVariant& initial)
{
    QString n = name;
    if (n.startsWith(u'@') || n.startsWith(u':'))
        n.remove(0, 1);
    // Outputs exist only for calls made through Connection::procedure.
    if (!d->namedProcedure)
        throw DbError(DbError::Kind::Bind, QStringLiteral("Çıkış parametresi yalnız prosedür çağrısında: @%1").arg(n));
    if (d->conn->engine() == Engine::Embedded) {
        const ProcParam* p = ProcedureCatalog::instance().signature(d->procName)->find(n);
        if (!p || p->direction == ParamDirection::In)
            throw DbError(DbError::Kind::Bind,
                          QStringLiteral("@%1 is not an output parameter of procedure %2.").arg(n, d->procName));
    }
    d->outs << Impl::Out{n, type};
    // An initial value also binds the output as an input; without one it is not given an input
    // value.
    if (initial.isValid())
        d->binds.insert(n.toUpper(), initial);
    d->remember(n);
    return *this;
}

namespace {

bool startsWithSelect(const QString& sql)
{
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

} // namespace

bool Query::readsOnly(const Impl& x)
{
    // A procedure counts as reading when the catalogue says it does not write.
    if (x.call || x.namedProcedure) {
        const QString proc = x.call ? x.call->procedure : x.procName;
        return !ProcedureCatalog::instance().writes(proc);
    }
    // A plain statement counts as reading only when it starts with SELECT, so a WITH ... SELECT
    // counts as writing.
    return startsWithSelect(x.pos.text);
}

Query& Query::exec()
{
    Impl& x = *d;
    if (!x.conn->isOpen())
        x.lost();
    // Every expected name must be bound: a statement with :A and :B where only A is bound throws
    // for B before anything runs.
    for (const QString& n : std::as_const(x.expected))
        if (!x.binds.contains(n.toUpper()))
            throw DbError(DbError::Kind::Bind, QStringLiteral("Parametreye değer verilmedi: :%1").arg(n), x.original);

    // An open stream is left reading only alongside another embedded read. A new stream, any SQL
    // Server statement or a write first reads the old stream to its end.
    if (x.wantStream || x.conn->engine() == Engine::SqlServer || !readsOnly(x))
        x.conn->settleStream();

    // The state of each run is reset, so the same query can be executed again.
    x.executed = true;
    x.drained = false;
    x.row = -1;
    x.outputs.clear();
    x.lastId.clear();
    x.lastIdAsked = false;
    if (x.conn->engine() == Engine::SqlServer) {
        x.execSqlServer();
        return *this;
    }
    if (x.timeout <= 0)
        return execLocal();
    // The limit covers only this execution; its destructor removes the handler on return and on
    // throw alike.
    EmbeddedLimit limit(embedded::handleOf(*x.conn), x.timeout);
    try {
        return execLocal();
    } catch (const DbError&) {
        // An error raised after the limit fired is reported as a timeout with the user message, in
        // place of the driver's text.
        if (limit.fired)
            throw DbError(DbError::Kind::Timeout, timeoutMessage(x.timeout), x.original);
        throw;
    }
}

Query& Query::execLocal()
{
    Impl& x = *d;
    const Engine engine = x.conn->engine();
    // Procedure calls are run by the catalogue and buffered into rs; plain statements run live on
    // a forward-only QSqlQuery.
    if (x.call || x.namedProcedure) {
        QHash<QString, QVariant> args;
        QString proc;
        if (x.call) {
            proc = x.call->procedure;
            const ProcSignature* sig = ProcedureCatalog::instance().signature(proc);
            if (!sig)
                throw DbError(DbError::Kind::Procedure,
                              QStringLiteral("Could not find stored procedure '%1'.").arg(proc), x.original);
            int i = 0;
            for (const ProcArgument& a : std::as_const(x.call->arguments)) {
                QString target;
                // A named argument goes to the parameter it names, and a positional one to the
                // next position. The counter moves on for both, so in EXEC P 1, @C=3, 4 the 4 goes
                // to the third parameter.
                if (!a.target.isEmpty()) {
                    const ProcParam* p = sig->find(a.target);
                    if (!p)
                        throw DbError(DbError::Kind::Procedure,
                                      QStringLiteral("%1 is not a parameter for procedure %2.").arg(a.target, proc));
                    target = p->name;
                } else {
                    if (i >= sig->params.size())
                        throw DbError(DbError::Kind::Procedure,
                                      QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(proc),
                                      x.original);
                    target = sig->params[i].name;
                }
                ++i;
                // Placeholders take their bound value and literals their written value; keys are
                // the parameter names in upper case.
                args.insert(target.toUpper(), a.isPlaceholder ? x.binds.value(a.name.toUpper()) : a.literal);
            }
        } else {
            proc = x.procName;
            // Calls made through Connection::procedure pass the bound values as they are, keyed by
            // upper-case name.
            args = x.binds;
        }
        for (auto it = args.begin(); it != args.end(); ++it)
            it.value() = bindableValue(engine, it.value());
        x.source.reset();
        x.stream.reset();
        // The source and stream pointers are filled only when execRows or execStream asked for
        // them.
        ProcedureCatalog::instance().run(*x.conn, proc, args, x.rs, x.outputs, x.wantSource ? &x.source : nullptr,
                                         x.wantStream ? &x.stream : nullptr);
        // Procedure results are always buffered, so live stays false.
        x.live = false;
        x.indexColumns(x.rs.columns);
        return *this;
    }

    x.q = std::make_unique<QSqlQuery>(x.conn->qt());
    // Forward-only lets the driver step without keeping earlier rows, which is why first() cannot
    // go back.
    x.q->setForwardOnly(true);
    x.live = true;
    if (!x.q->prepare(x.pos.text))
        throw sqlError(*x.conn, x.q->lastError(), x.original);
    // Values are added in pos.order's order, one for each placeholder in the positional text.
    for (const QString& n : std::as_const(x.pos.order))
        x.q->addBindValue(bindableValue(engine, x.binds.value(n.toUpper())));
    if (!x.q->exec())
        throw sqlError(*x.conn, x.q->lastError(), x.original);
    // The affected count and last id are read right after exec, while the statement's state is
    // fresh.
    x.affected = x.q->numRowsAffected();
    x.lastId = x.q->lastInsertId();
    const QSqlRecord rec = x.q->record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    x.indexColumns(names);
    return *this;
}

namespace {

// The T-SQL type a procedure output is held in while the call runs.
QString serverType(ParamType t)
{
    switch (t) {
    case ParamType::Int:
        return QStringLiteral("int");
    case ParamType::Float:
        return QStringLiteral("float");
    case ParamType::Bool:
        return QStringLiteral("bit");
    case ParamType::DateTime:
        return QStringLiteral("datetime");
    case ParamType::Blob:
        return QStringLiteral("varbinary(8000)");
    case ParamType::Text:
        break;
    }
    // Text falls through to nvarchar(4000).
    return QStringLiteral("nvarchar(4000)");
}

// Parameter and procedure names go into the statement text: identifiers only.
void checkIdentifier(const QString& name, const QString& statement)
{
    // Only letters, digits, underscores and dots are accepted (dots for schema-qualified names);
    // anything else, such as a space or a bracket, throws Bind before it can reach the text.
    static const QRegularExpression re(QStringLiteral("^[\\w.]+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (!re.match(name).hasMatch())
        throw DbError(DbError::Kind::Bind, QStringLiteral("Geçersiz ad: %1").arg(name), statement);
}

} // namespace

void Query::Impl::execSqlServer()
{
    mssql::Link& link = *conn->sqlServer();
    // The query's own timeout wins, 0 included; otherwise the connection's is used, at least 1
    // second.
    const int limit = timeout >= 0 ? timeout : qMax(1, conn->settings().commandTimeoutSeconds);
    QString text;
    QList<mssql::Param> params;
    QList<int> outOrder;  // index into `outs` of each column of the outputs row
    if (namedProcedure) {
        // Names go as the procedure declares them (the server may compare them case-sensitively).
        // Outputs are held in variables of the batch and selected after the call: their values
        // arrive as the last result, whatever the driver does with output parameters.
        checkIdentifier(procName, original);
        QStringList declare, set, args, select;
        QList<mssql::Param> setParams, argParams;
        // Parameters go in the order they were first bound; each is either an input written
        // '@name=?' or an output held in a variable of the batch.
        for (const QString& n : std::as_const(bindNames)) {
            checkIdentifier(n, original);
            int out = -1;
            for (int i = 0; i < outs.size(); ++i)
                if (outs[i].name.compare(n, Qt::CaseInsensitive) == 0)
                    out = i;
            if (out < 0) {
                args << QStringLiteral("@%1=?").arg(n);
                argParams << mssql::Param{binds.value(n.toUpper())};
                continue;
            }
            // Variables are numbered in output order: @o1, @o2 and so on.
            const QString var = QStringLiteral("@o%1").arg(outOrder.size() + 1);
            declare << QStringLiteral("%1 %2").arg(var, serverType(outs[out].type));
            // An output bound with an initial value gets that value through SET before the call.
            if (binds.contains(n.toUpper())) {
                set << QStringLiteral("SET %1=?;").arg(var);
                setParams << mssql::Param{binds.value(n.toUpper())};
            }
            args << QStringLiteral("@%1=%2 OUTPUT").arg(n, var);
            select << QStringLiteral("%1 AS [%2]").arg(var, outs[out].name);
            outOrder << out;
        }
        const QString call = args.isEmpty() ? QStringLiteral("EXEC %1").arg(procName)
                                            : QStringLiteral("EXEC %1 %2").arg(procName, args.join(QStringLiteral(", ")));
        if (outOrder.isEmpty()) {
            text = call;
        } else {
            // One input @A and one Int output @N give "DECLARE @o1 int; EXEC P @A=?, @N=@o1
            // OUTPUT; SELECT @o1 AS [N]".
            text = QStringLiteral("DECLARE %1; %2%3; SELECT %4")
                       .arg(declare.join(QStringLiteral(", ")), set.isEmpty() ? QString() : set.join(u' ') + u' ', call,
                            select.join(QStringLiteral(", ")));
        }
        // The SET statements come first in the text, so their values come first in the parameter
        // list too.
        params = setParams + argParams;
    } else {
        text = pos.text;
        for (const QString& n : std::as_const(pos.order))
            params << mssql::Param{binds.value(n.toUpper())};
    }
    // The outputs row ends the batch; it is taken off before the rows are handed on.
    // Copies: a stream may outlive this query.
    auto takeOutputs = [outOrder, outs = outs, procName = procName, original = original](mssql::Outcome& res) {
        QHash<QString, QVariant> vals;
        if (outOrder.isEmpty())
            return vals;
        // The last result must be a single row with one column per output; anything else reports
        // the call as failed.
        if (res.sets.isEmpty() || res.sets.last().rows.size() != 1 || res.sets.last().columns.size() != outOrder.size())
            throw DbError(DbError::Kind::Procedure,
                          QStringLiteral("%1: çıkış parametreleri okunamadı").arg(procName), original);
        // The outputs row is removed, so the caller sees only the procedure's own results.
        const ResultSet last = res.sets.takeLast();
        for (int i = 0; i < outOrder.size(); ++i)
            vals.insert(outs[outOrder[i]].name.toUpper(), last.rows.first().value(i));
        return vals;
    };
    // Errors from the link are given this statement's text, and timeouts the user message naming
    // the limit.
    auto asOurs = [limit, original = original](const DbError& e) {
        if (e.kind() == DbError::Kind::Timeout)
            return DbError(DbError::Kind::Timeout, timeoutMessage(limit), original);
        return DbError(e.kind(), e.message(), original);
    };
    if (wantStream) {
        try {
            // Without outputs the rows are the batch's first result; with them, the outputs row
            // comes last and the rows first.
            stream = link.open(text, params, limit, [takeOutputs, asOurs](mssql::Outcome& rest) {
                try {
                    return takeOutputs(rest);
                } catch (const DbError& e) {
                    throw asOurs(e);
                }
            });
        } catch (const DbError& e) {
            throw asOurs(e);
        }
        // Streamed rows come from the link; neither q nor rs holds any of them.
        live = false;
        rs = ResultSet{};
        indexColumns(stream->columns());
        return;
    }
    mssql::Outcome res;
    try {
        res = link.run(text, params, limit);
    } catch (const DbError& e) {
        throw asOurs(e);
    }
    live = false;
    // The outputs are taken off before the first set is chosen, so a call with outputs and no
    // other result leaves rs empty.
    outputs = takeOutputs(res);
    // Only the first remaining result is kept as the rows.
    rs = res.sets.isEmpty() ? ResultSet{} : res.sets.takeFirst();
    indexColumns(rs.columns);
    affected = int(res.affected);
}

bool Query::next()
{
    Impl& x = *d;
    if (!x.executed)
        return false;
    // A live statement steps the driver; once readAll has drained it, next reports the end.
    if (x.live)
        return !x.drained && x.q->next();
    // Past the end, row is clamped at the size, so value() returns nothing after the last row.
    if (x.row + 1 >= x.rs.rows.size()) {
        x.row = x.rs.rows.size();
        return false;
    }
    ++x.row;
    return true;
}

bool Query::first()
{
    Impl& x = *d;
    // Buffered results start again from row 0.
    if (!x.live) {
        x.row = -1;
        return next();
    }
    // A live statement stays on its current row, or steps to the first row if none has been read
    // yet.
    return x.q->isValid() ? true : x.q->next();
}

bool Query::isActive() const
{
    // Buffered results are active as soon as they have been executed.
    return d->executed && (d->live ? d->q->isActive() : true);
}

int Query::columnCount() const
{
    return d->cols.size();
}

QStringList Query::columns() const
{
    return d->cols;
}

bool Query::hasColumn(const QString& name) const
{
    return d->colIndex.contains(name.toUpper());
}

Value Query::value(const QString& column) const
{
    const auto it = d->colIndex.constFind(column.toUpper());
    if (it == d->colIndex.constEnd())
        throw DbError(DbError::Kind::Column, QStringLiteral("Alan bulunamadı: %1").arg(column), d->original);
    return value(*it);
}

Value Query::value(int index) const
{
    const Impl& x = *d;
    // The index must lie within the current columns, or a Column error is thrown.
    if (index < 0 || index >= x.cols.size())
        throw DbError(DbError::Kind::Column, QStringLiteral("Alan sırası geçersiz: %1").arg(index), x.original);
    // A live statement that is not on a row gives a null Value, as does a buffered one before its
    // first row or past its last.
    if (x.live)
        return x.q->isValid() ? Value(x.q->value(index)) : Value();
    if (x.row < 0 || x.row >= x.rs.rows.size())
        return Value();
    return Value(x.rs.rows[x.row].value(index));
}

Value Query::output(const QString& name) const
{
    QString n = name;
    if (n.startsWith(u'@') || n.startsWith(u':'))
        n.remove(0, 1);
    const Impl& x = *d;
    // Buffered results answer from the outputs taken when the call ran; an unknown name throws
    // Bind.
    if (!x.live) {
        if (!x.outputs.contains(n.toUpper()))
            throw DbError(DbError::Kind::Bind, QStringLiteral("Çıkış parametresi yok: @%1").arg(n), x.original);
        return Value(x.outputs.value(n.toUpper()));
    }
    // ODBC hands out output values only after the rows have been read.
    while (x.q->isActive() && x.q->next()) {
    }
    const int nonOut = x.binds.size() - [&] {
        int c = 0;
        for (const auto& o : x.outs)
            c += x.binds.contains(o.name.toUpper()) ? 1 : 0;
        return c;
    }();
    for (int i = 0; i < x.outs.size(); ++i)
        if (x.outs[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return Value(x.q->boundValue(nonOut + i));
    throw DbError(DbError::Kind::Bind, QStringLiteral("Çıkış parametresi yok: @%1").arg(n), x.original);
}

int Query::numRowsAffected() const
{
    return d->affected;
}

QVariant Query::lastInsertId() const
{
    Impl& x = *d;
    // SQL Server says it only when asked; asked once, right after the statement.
    if (x.executed && !x.lastIdAsked && x.conn->engine() == Engine::SqlServer && x.conn->isOpen()) {
        x.lastIdAsked = true;
        try {
            const mssql::Outcome r = x.conn->sqlServer()->run(QStringLiteral("SELECT @@IDENTITY"), {},
                                                              qMax(1, x.conn->settings().commandTimeoutSeconds));
            // A missing or null identity leaves lastId as exec left it. A failed query is ignored,
            // and exec clears lastIdAsked, so each execution asks at most once.
            if (!r.sets.isEmpty() && !r.sets.first().rows.isEmpty() && !r.sets.first().rows.first().isEmpty()
                && !r.sets.first().rows.first().first().isNull())
                x.lastId = r.sets.first().rows.first().first().toLongLong();
        } catch (const DbError&) {
        }
    }
    return x.lastId;
}

ResultSet Query::readAll()
{
    Impl& x = *d;
    ResultSet out;
    out.columns = x.cols;
    if (!x.executed)
        return out;
    if (!x.live) {
        // Buffered results return the rows after the current one and leave the cursor at the end,
        // so a second call returns no rows.
        for (int r = x.row + 1; r < x.rs.rows.size(); ++r)
            out.rows << x.rs.rows[r];
        x.row = x.rs.rows.size();
        return out;
    }
    if (x.drained)
        return out;
    if (x.conn->engine() == Engine::Embedded) {
        // Embedded live rows are read in one go by the shared row reader; drained then stops
        // next() from touching q again.
        x.drained = true;
        embedded::readRows(*x.conn, *x.q, int(x.cols.size()), -1, out.rows, x.original);
        return out;
    }
    while (x.q->next()) {
        QList<QVariant> row;
        row.reserve(x.cols.size());
        for (int i = 0; i < x.cols.size(); ++i)
            row << x.q->value(i);
        out.rows << std::move(row);
    }
    return out;
}

std::shared_ptr<RowStream> Query::execStream()
{
    Impl& x = *d;
    x.wantStream = true;
    struct Geri {
        Impl& x;
        // Geri clears wantStream on every exit, thrown or not, so a later exec of this query is
        // not streamed.
        ~Geri() { x.wantStream = false; }
    } geri{x};
    exec();
    std::shared_ptr<RowStream> s;
    // SQL Server and procedure streams arrive ready-made. A live embedded statement hands its
    // QSqlQuery to the stream; anything else is buffered and then wrapped.
    if (x.stream) {
        s = std::exchange(x.stream, nullptr);
    } else if (x.live && x.conn->engine() == Engine::Embedded) {
        x.live = false;
        x.rs = ResultSet{};
        s = embedded::openStream(*x.conn, std::move(x.q), x.original);
    } else {
        s = std::make_shared<ResultSetStream>(readAll(), x.outputs);
    }
    // The stream is stored directly rather than through keepStream, because exec has already
    // settled any earlier stream.
    x.conn->m_stream = s;
    return s;
}

std::shared_ptr<RowSource> Query::execRows()
{
    d->wantSource = true;
    struct Geri {
        Impl& x;
        ~Geri() { x.wantSource = false; }
    } geri{*d};
    exec();
    // A procedure may supply its own row source; otherwise every row is read into memory.
    if (d->source)
        return std::exchange(d->source, nullptr);
    return std::make_shared<ResultSetSource>(readAll());
}

const QString& Query::statement() const
{
    return d->original;
}

} // namespace db
