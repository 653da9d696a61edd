/*
 * Keeps a process-wide catalogue of the embedded database's procedures and runs them. SQL-bodied
 * procedures are parsed from annotated files into a signature and a list of statements, each
 * tagged as plain, as setting variables, or as giving rows; native ones are stored as callables
 * with a signature. A call matches arguments to parameters and opens a transaction for procedures
 * that write. It then either calls the native body or executes each statement with its named
 * variables bound by position, and hands back rows, output parameters and, when asked, a source or
 * a stream. The row stream classes share a protocol: rows buffered by readRest are served first,
 * then subclasses supply more through pull.
 */
#include "Procedures.h"

#include "Connection.h"
#include "DbError.h"
#include "EmbeddedRows.h"
#include "SqlText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace db {

namespace {

// A function-local static, built on first use, so it exists whenever setNativeProcedureInstaller
// is called, even from another file's static initialisation; it stays empty until an installer is
// set.
std::function<void(ProcedureCatalog&)>& nativeInstaller()
{
    static std::function<void(ProcedureCatalog&)> f;
    return f;
}

// Converts a value to the form it is bound with on the embedded engine. Date-times go through
// formatDateTime, a date becomes its midnight, and a bool becomes 1 or 0; other values pass
// unchanged.
QVariant bindable(const QVariant& v)
{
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

// Splits a file body into statements. The split runs on the masked text and each piece is restored
// afterwards, so only semicolons outside the masked parts divide statements. A piece of only
// markers and whitespace, such as a comment after the last ';', is dropped.
QStringList splitStatements(const QString& body)
{
    QStringList lits;
    const QString masked = sqltext::maskLiterals(body, lits);
    QStringList result;
    for (const QString& piece : masked.split(u';')) {
        // Keep pieces that hold more than comments and blanks (comments are masked).
        QString code = piece;
        // Masked parts appear as \x01 digits \x01; removing them leaves only the code that was
        // never masked.
        code.remove(QRegularExpression(QStringLiteral("\\x01\\d+\\x01")));
        if (!code.trimmed().isEmpty())
            result << sqltext::restoreLiterals(piece, lits).trimmed();
    }
    return result;
}

// Looks only at the first line that is neither blank nor a '--' comment, so marker comments above
// a query don't hide it; a text of comments only counts as not a query.
bool isSelect(const QString& sql)
{
    for (const QString& line : sql.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("--")))
            continue;
        return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
            || t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive)
            || t.startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive);
    }
    return false;
}

} // namespace

// Maps a declared type name, ignoring case, to a ParamType; varchar, nvarchar, char and decimal
// also match as prefixes. An unknown name returns Text with *ok false, so a caller that passes ok
// can reject it, as addSqlProcedure does.
ParamType parseParamType(const QString& text, bool* ok)
{
    const QString t = text.toLower();
    if (ok)
        *ok = true;
    if (t == u"text" || t.startsWith(u"varchar") || t.startsWith(u"nvarchar") || t.startsWith(u"char"))
        return ParamType::Text;
    if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint")
        return ParamType::Int;
    if (t == u"float" || t == u"real" || t == u"money" || t.startsWith(u"decimal"))
        return ParamType::Float;
    if (t == u"bit" || t == u"bool" || t == u"boolean")
        return ParamType::Bool;
    if (t == u"datetime" || t == u"date")
        return ParamType::DateTime;
    if (t == u"blob" || t == u"image" || t == u"varbinary")
        return ParamType::Blob;
    if (ok)
        *ok = false;
    return ParamType::Text;
}

// Accepts the name with or without a leading '@' and ignores case, so '@CustId' and 'custid' find
// the same parameter; the pointer refers into params and stays valid while this signature is
// unchanged.
const ProcParam* ProcSignature::find(const QString& n) const
{
    QString key = n.startsWith(u'@') ? n.mid(1) : n;
    for (const ProcParam& p : params)
        if (p.name.compare(key, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Clamps the range to the rows held: with 10 rows, fetch(8, 5) appends rows 8 and 9, and a
// negative first starts at 0. Rows are copied, so the same range can be fetched again.
void ResultSetSource::fetch(int first, int count, QList<QList<QVariant>>& out)
{
    const int end = std::min(int(m_rs.rows.size()), first + count);
    for (int i = std::max(0, first); i < end; ++i)
        out << m_rs.rows[i];
}

// With 10 rows buffered, m_pos at 8 and count 5, two rows come from the buffer, the buffer is
// emptied, and pull is asked for the remaining 3.
int RowStream::read(int count, QList<QList<QVariant>>& out)
{
    int n = 0;
    while (n < count && m_pos < m_buffer.size()) {
        out << std::move(m_buffer[m_pos++]);
        ++n;
    }
    // Emptying the drained buffer frees its rows and lets readRest fill it again from position 0.
    if (m_pos >= m_buffer.size() && !m_buffer.isEmpty()) {
        m_buffer.clear();
        m_pos = 0;
    }
    if (n < count && !m_done) {
        const qsizetype before = out.size();
        pullSafely(count - n, out);
        n += int(out.size() - before);
    }
    return n;
}

// Pulls 4096-row chunks into the buffer until the engine reports the end; an engine failure
// escapes, and the rows read so far stay in the buffer.
void RowStream::readRest()
{
    while (!m_done)
        pullSafely(4096, m_buffer);
}

// Returns whether more rows may follow.
bool RowStream::pullSafely(int count, QList<QList<QVariant>>& out)
{
    try {
        if (!pull(count, out))
            m_done = true;
    } catch (...) {
        // A failed read ends the stream; what was read stays.
        m_done = true;
        throw;
    }
    return !m_done;
}

// Takes the rows and columns out of rs; the outputs are given up front, so they are ready at once.
ResultSetStream::ResultSetStream(ResultSet rs, QHash<QString, QVariant> outputs) : m_rows(std::move(rs.rows))
{
    m_columns = std::move(rs.columns);
    m_outputs = std::move(outputs);
}

// Moves rows out instead of copying them; once all are handed out, the emptied list is dropped and
// false ends the stream.
bool ResultSetStream::pull(int count, QList<QList<QVariant>>& out)
{
    while (count-- > 0 && m_next < m_rows.size())
        out << std::move(m_rows[m_next++]);
    if (m_next < m_rows.size())
        return true;
    m_rows.clear();
    return false;
}

namespace {

// Rows built on demand, handed out in order.
class SourceStream : public RowStream {
public:
    SourceStream(std::shared_ptr<RowSource> src, QHash<QString, QVariant> outputs) : m_src(std::move(src))
    {
        m_columns = m_src->columns();
        m_outputs = std::move(outputs);
    }

protected:
    // Fetches up to count rows from the next unread index, and releases the source once past
    // rowCount. n is negative only if rowCount has fallen below m_next; max keeps m_next from
    // moving back then.
    bool pull(int count, QList<QList<QVariant>>& out) override
    {
        const int n = std::min(count, m_src->rowCount() - m_next);
        if (n > 0)
            m_src->fetch(m_next, n, out);
        m_next += std::max(0, n);
        if (m_next < m_src->rowCount())
            return true;
        m_src.reset();
        return false;
    }

private:
    std::shared_ptr<RowSource> m_src;
    int m_next = 0;
};

} // namespace

// Names are upper-cased on lookup and on store, so 'qty' and 'QTY' are the same variable; an
// unknown name yields a Value built from a null QVariant.
Value ProcContext::param(const QString& name) const
{
    return Value(m_vars.value(name.toUpper()));
}

void ProcContext::set(const QString& name, const QVariant& v)
{
    m_vars.insert(name.toUpper(), v);
}

// One catalogue for the process, created on first use.
ProcedureCatalog& ProcedureCatalog::instance()
{
    static ProcedureCatalog catalog;
    return catalog;
}

// Reads the header lines, then the statements. For '-- @param @Qty int out = 5' the parameter is
// Qty, of type Int, direction Out, default 5 as a long long. A default of 1.5 becomes a double, a
// quoted 'abc' the text abc without its quotes, and NULL a null value. A name missing from the
// header comes from the file name, and either way it must begin with ap_. A later procedure with
// the same lower-case name replaces the earlier one.
void ProcedureCatalog::addSqlProcedure(const QString& fileText, const QString& fileName)
{
    auto e = std::make_shared<Entry>();
    static const QRegularExpression paramRx(
        QStringLiteral("^--\\s*@param\\s+@?(\\w+)\\s+(\\w+)(?:\\s+(out|output|inout))?(?:\\s*=\\s*(.+))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression procRx(QStringLiteral("^--\\s*@procedure\\s+(\\w+)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    bool explicitWrites = false;
    for (const QString& raw : fileText.split(u'\n')) {
        const QString line = raw.trimmed();
        if (const auto m = procRx.match(line); m.hasMatch())
            e->sig.name = m.captured(1);
        else if (const auto m2 = paramRx.match(line); m2.hasMatch()) {
            ProcParam p;
            p.name = m2.captured(1);
            bool ok = false;
            p.type = parseParamType(m2.captured(2), &ok);
            if (!ok)
                throw DbError(DbError::Kind::Procedure,
                              QStringLiteral("%1: bilinmeyen parametre tipi '%2'").arg(fileName, m2.captured(2)));
            const QString dir = m2.captured(3).toLower();
            p.direction = dir.isEmpty() ? ParamDirection::In
                        : dir == u"inout" ? ParamDirection::InOut
                                           : ParamDirection::Out;
            if (!m2.captured(4).isEmpty()) {
                p.hasDefault = true;
                const QString dv = m2.captured(4).trimmed();
                if (dv.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                    p.defaultValue = QVariant();
                else if (dv.startsWith(u'\''))
                    p.defaultValue = dv.mid(1, dv.size() - 2);
                else
                    p.defaultValue = dv.contains(u'.') ? QVariant(dv.toDouble()) : QVariant(dv.toLongLong());
            }
            e->sig.params << p;
        } else if (line.compare(QLatin1String("-- @writes"), Qt::CaseInsensitive) == 0) {
            explicitWrites = true;
        }
    }
    if (e->sig.name.isEmpty()) {
        const QString base = QFileInfo(fileName).completeBaseName();
        e->sig.name = base;
    }
    if (!e->sig.name.startsWith(QLatin1String("ap_"), Qt::CaseInsensitive))
        throw DbError(DbError::Kind::Procedure, QStringLiteral("%1: prosedür adı yok").arg(fileName));

    int lastSelect = -1;
    bool marked = false;
    bool writes = explicitWrites;
    // A statement marked @set stores its first row into variables, and one marked @rows gives the
    // result. An unmarked statement that starts as a query is a candidate result, and any other
    // unmarked one makes the procedure a writer, which then runs in a transaction.
    for (const QString& st : splitStatements(fileText)) {
        Statement s;
        s.sql = st;
        s.positional = sqltext::toPositional(st);
        if (st.contains(QRegularExpression(QStringLiteral("^--\\s*@set\\b"), QRegularExpression::MultilineOption)))
            s.kind = Statement::Set;
        else if (st.contains(QRegularExpression(QStringLiteral("^--\\s*@rows\\b"), QRegularExpression::MultilineOption))) {
            s.kind = Statement::Rows;
            marked = true;
        }
        if (s.kind == Statement::Plain) {
            if (isSelect(st))
                lastSelect = e->statements.size();
            else
                writes = true;
        }
        e->statements << s;
    }
    // Without any @rows marker, the last plain query gives the rows; with markers, unmarked
    // queries still run but their rows are not read.
    if (!marked && lastSelect >= 0)
        e->statements[lastSelect].kind = Statement::Rows;
    e->writes = writes;
    m_entries.insert(e->sig.name.toLower(), e);
}

void ProcedureCatalog::addNative(ProcSignature sig, NativeBody body, bool writes)
{
    auto e = std::make_shared<Entry>();
    e->sig = std::move(sig);
    e->native = std::move(body);
    e->writes = writes;
    m_entries.insert(e->sig.name.toLower(), e);
}

// Files are taken in name order. A file that cannot be opened or fails to parse throws and stops
// the load, with the earlier files already registered.
void ProcedureCatalog::loadFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("ap_*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbError::Kind::Procedure, QStringLiteral("Prosedür dosyası okunamadı: %1").arg(fi.filePath()));
        addSqlProcedure(QString::fromUtf8(f.readAll()), fi.fileName());
    }
}

bool ProcedureCatalog::contains(const QString& name) const
{
    return m_entries.contains(name.toLower());
}

// An unknown name counts as not writing.
bool ProcedureCatalog::writes(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it != m_entries.constEnd() && (*it)->writes;
}

const ProcSignature* ProcedureCatalog::signature(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it == m_entries.constEnd() ? nullptr : &(*it)->sig;
}

// Names as written in the header or signature, sorted ignoring case.
QStringList ProcedureCatalog::names() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e->sig.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

void ProcedureCatalog::run(Connection& c, const QString& name, QHash<QString, QVariant> args, ResultSet& rows,
                           QHash<QString, QVariant>& outputs, std::shared_ptr<RowSource>* onDemand,
                           std::shared_ptr<RowStream>* stream) const
{
    try {
        runNow(c, name, std::move(args), rows, outputs, onDemand, stream);
    } catch (const DbError& e) {
        // Statements of native procedures carry the engine's words: the file's state decides.
        if (e.kind() == DbError::Kind::Sql && c.engine() == Engine::Embedded)
            throw c.embeddedError(e.message(), e.statement());
        throw;
    }
}

// Looks the procedure up by lower-case name and throws if it is absent. Every path below fills
// outputs for Out and InOut parameters, and leaves rows empty whenever a stream or source is
// handed out.
void ProcedureCatalog::runNow(Connection& c, const QString& name, QHash<QString, QVariant> args, ResultSet& rows,
                              QHash<QString, QVariant>& outputs, std::shared_ptr<RowSource>* onDemand,
                              std::shared_ptr<RowStream>* stream) const
{
    auto it = m_entries.constFind(name.toLower());
    if (it == m_entries.constEnd())
        throw DbError(DbError::Kind::Procedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    const Entry& e = **it;

    QHash<QString, QVariant> vars;
    // Arguments are looked up by upper-case name, so callers must key them that way. A missing In
    // parameter without a default throws; an Out or InOut one left out starts from its default,
    // which is null when none was declared.
    for (const ProcParam& p : e.sig.params) {
        const QString key = p.name.toUpper();
        if (args.contains(key))
            vars.insert(key, args.value(key));
        else if (p.hasDefault || p.direction != ParamDirection::In)
            vars.insert(key, p.defaultValue);
        else
            throw DbError(DbError::Kind::Procedure,
                          QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                              .arg(e.sig.name, p.name));
    }
    // Each argument must name a parameter, matched with or without '@' and ignoring case.
    for (auto a = args.cbegin(); a != args.cend(); ++a)
        if (!e.sig.find(a.key()))
            throw DbError(DbError::Kind::Procedure,
                          QStringLiteral("@%1 is not a parameter for procedure %2.").arg(a.key(), e.sig.name));

    // The commit below is reached only after every statement has succeeded; an exception leaves
    // this function before it.
    std::optional<Transaction> tx;
    if (e.writes)
        tx.emplace(c);

    // Collects the current values of the Out and InOut parameters, keyed upper-case.
    auto outputsOf = [&e](const ProcContext& ctx) {
        QHash<QString, QVariant> o;
        for (const ProcParam& p : e.sig.params)
            if (p.direction != ParamDirection::In)
                o.insert(p.name.toUpper(), ctx.variables().value(p.name.toUpper()));
        return o;
    };
    // Only the last statement may stay open: anything after it would run before its rows.
    const bool streamed = stream && !e.native && !e.writes && !e.statements.isEmpty()
                       && e.statements.last().kind == Statement::Rows;

    // ctx holds the working variables: the parameters first, then whatever Set statements or the
    // native body add.
    ProcContext ctx(c, e.sig, vars);
    if (e.native) {
        e.native(ctx);
        // A native body's source becomes a stream only when no transaction was opened; otherwise
        // it is handed out or read whole below, and a requested stream is then served from memory.
        if (ctx.rowSource && stream && !tx) {
            outputs = outputsOf(ctx);
            *stream = std::make_shared<SourceStream>(std::move(ctx.rowSource), outputs);
            rows = ResultSet{};
            return;
        }
        if (ctx.rowSource && onDemand) {
            *onDemand = std::move(ctx.rowSource);
            rows = ResultSet{};
        } else if (ctx.rowSource) {
            rows.columns = ctx.rowSource->columns();
            rows.rows.clear();
            // An ordinary call builds every row of the source at once.
            ctx.rowSource->fetch(0, ctx.rowSource->rowCount(), rows.rows);
        } else {
            rows = std::move(ctx.rows);
        }
    } else {
        for (const Statement& st : e.statements) {
            const PositionalStatement& pos = st.positional;
            // A prepared query cached on the connection for this text is reused; otherwise a
            // forward-only one is prepared. A prepare failure is classed from its message as a
            // lost connection or an SQL error.
            std::unique_ptr<QSqlQuery> owned = c.takePrepared(pos.text);
            if (!owned) {
                owned = std::make_unique<QSqlQuery>(c.qt());
                owned->setForwardOnly(true);
                if (!owned->prepare(pos.text))
                    throw DbError(isConnectionLostMessage(Engine::Embedded, owned->lastError().text())
                                      ? DbError::Kind::ConnectionLost : DbError::Kind::Sql,
                                  owned->lastError().text(), st.sql);
            }
            QSqlQuery& q = *owned;
            int bindIndex = 0;
            // Binds by position in the order pos.order gives. Each name must already be a
            // variable, from a parameter or an earlier Set statement, or the call fails before
            // executing.
            for (const QString& n : pos.order) {
                const QString key = n.toUpper();
                if (!ctx.variables().contains(key))
                    throw DbError(DbError::Kind::Procedure,
                                  QStringLiteral("%1: tanımsız değişken :%2").arg(e.sig.name, n), st.sql);
                q.bindValue(bindIndex++, bindable(ctx.variables().value(key)));
            }
            if (!q.exec())
                throw DbError(isConnectionLostMessage(Engine::Embedded, q.lastError().text())
                                  ? DbError::Kind::ConnectionLost : DbError::Kind::Sql,
                              q.lastError().text(), st.sql);
            // Each column of the first row becomes a variable named after the column, upper-cased:
            // 'SELECT COUNT(*) AS Total' sets TOTAL. With no row, each column's variable becomes
            // null.
            if (st.kind == Statement::Set) {
                const QSqlRecord rec = q.record();
                const bool has = q.next();
                for (int i = 0; i < rec.count(); ++i)
                    ctx.set(rec.fieldName(i), has ? q.value(i) : QVariant());
            } else if (st.kind == Statement::Rows && streamed && &st == &e.statements.last()) {
                *stream = embedded::openStream(c, std::move(owned), st.sql, outputsOf(ctx));
                // The query moved into the stream stays open and is not returned to the cache. The
                // outputs are those set by earlier statements.
                outputs = outputsOf(ctx);
                rows = ResultSet{};
                return;
            } else if (st.kind == Statement::Rows) {
                ResultSet rs;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    rs.columns << rec.fieldName(i);
                embedded::readRows(c, q, int(rec.count()), -1, rs.rows, st.sql);
                rows = std::move(rs);
            }
            // Statements that failed are dropped with the exception; a streamed one went to its stream.
            c.keepPrepared(pos.text, std::move(owned));
        }
    }
    if (tx)
        tx->commit();
    // Outputs are inserted into the caller's map, so keys it already held that are not outputs
    // remain.
    for (const ProcParam& p : e.sig.params)
        if (p.direction != ParamDirection::In)
            outputs.insert(p.name.toUpper(), ctx.variables().value(p.name.toUpper()));
    // A caller that asked for a stream but whose rows were read whole gets them as an in-memory
    // stream, and rows is left empty.
    if (stream)
        *stream = std::make_shared<ResultSetStream>(std::exchange(rows, ResultSet{}), outputs);
}

void setNativeProcedureInstaller(std::function<void(ProcedureCatalog&)> installer)
{
    nativeInstaller() = std::move(installer);
}

// A mutex serialises the calls, so concurrent first calls load only once. If loading throws,
// m_loaded stays false and the next call tries again; entries loaded before the failure are
// replaced as they are read again.
void ensureProceduresLoaded()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    ProcedureCatalog& c = ProcedureCatalog::instance();
    if (c.m_loaded)
        return;
    c.loadFolder(QStringLiteral(":/server/procedures"));
    if (nativeInstaller())
        nativeInstaller()(c);
    c.m_loaded = true;
}

} // namespace db
