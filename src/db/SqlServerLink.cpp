/*
 * Talks to SQL Server through wide-character ODBC calls and turns the driver's diagnostics into
 * DbError kinds. Link owns the environment and connection handles, and each statement goes through
 * an Exchange. The Exchange binds parameters into buffers it keeps, executes, then walks the
 * results one by one, remembering the first error instead of stopping at it. run reads every
 * result into an Outcome. open wraps the Exchange in a LinkStream that reads the first result with
 * columns as asked, then at its end reads the rest and takes the outputs from a tail callback. A
 * link holds at most one open stream, weakly, and reads it to its end before any new statement or
 * disconnect.
 */
#include "SqlServerLink.h"

#include <QDateTime>
#include <QTimeZone>
#include <limits>
#include <optional>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace db::mssql {

namespace {

// The casts between SQLWCHAR and char16_t below rely on this size match.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC wide characters are UTF-16");

// The pointer is valid only while s lives unchanged, so it serves just the call it is passed to.
const SQLWCHAR* wide(const QString& s)
{
    return reinterpret_cast<const SQLWCHAR*>(s.utf16());
}

// Reads records numbered from 1 until the driver reports no more; a null handle gives an empty
// list. The state is taken as its five characters, and the message is clipped to the 2047
// characters that fit before the terminator when the driver reports a longer length.
QList<Diagnostic> diagnostics(SQLSMALLINT type, SQLHANDLE h)
{
    QList<Diagnostic> out;
    if (!h)
        return out;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048];
        SQLSMALLINT len = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, h, i, state, &native, text, 2048, &len);
        if (!SQL_SUCCEEDED(rc))
            break;
        Diagnostic d;
        d.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        d.native = native;
        d.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qMin<int>(len, 2047));
        out << d;
    }
    return out;
}

// Texts FreeTDS gives when the link itself is gone; SQLSTATE is not always set for them.
bool linkGoneText(const QString& t)
{
    static const char* const texts[] = {
        "Unexpected EOF from the server",
        "Communication link failure",
        "Write to the server failed",
        "Read from the server failed",
        "Server closed the connection",
        "Adaptive Server connection failed",
        "Adaptive Server is unavailable",
        "Connection reset by peer",
        "Broken pipe",
    };
    for (const char* s : texts)
        if (t.contains(QLatin1String(s)))
            return true;
    return false;
}

// Text, and any type not listed, is sent as wide varchar.
SQLSMALLINT sqlTypeOf(ParamType t)
{
    switch (t) {
    case ParamType::Int:
        return SQL_INTEGER;
    case ParamType::Float:
        return SQL_DOUBLE;
    case ParamType::Bool:
        return SQL_BIT;
    case ParamType::DateTime:
        return SQL_TYPE_TIMESTAMP;
    case ParamType::Blob:
        return SQL_VARBINARY;
    case ParamType::Text:
        break;
    }
    return SQL_WVARCHAR;
}

// The value's own type decides how it is bound, so a string holding digits is bound as text;
// strings and anything unlisted fall to Text.
ParamType typeOfValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return ParamType::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ParamType::Int;
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ParamType::DateTime;
    case QMetaType::QByteArray:
        return ParamType::Blob;
    default:
        return ParamType::Text;
    }
}

// The memory behind one bound parameter; it stays put until the statement is finished.
struct Bound {
    ParamType type = ParamType::Text;
    std::vector<char> buffer;
    SQLLEN indicator = 0;
};

// Owns one statement handle; h stays null if allocation failed, which start() reports as a lost
// connection.
class Statement {
public:
    explicit Statement(SQLHDBC dbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            h = nullptr;
    }
    ~Statement()
    {
        if (h)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
    SQLHSTMT h = nullptr;
};

// Reads one column of the current row with SQLGetData, choosing the C type from the column's SQL
// type; bits and small integers come back as int, decimal and numeric as double. On failure, rc
// keeps the driver's code for the caller and the value is null.
QVariant readColumn(SQLHSTMT h, SQLUSMALLINT col, SQLSMALLINT sqlType, SQLRETURN& rc)
{
    SQLLEN ind = 0;
    switch (sqlType) {
    case SQL_BIT: {
        unsigned char v = 0;
        rc = SQLGetData(h, col, SQL_C_BIT, &v, sizeof v, &ind);
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(int(v));
    }
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER: {
        SQLINTEGER v = 0;
        rc = SQLGetData(h, col, SQL_C_SLONG, &v, sizeof v, &ind);
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(int(v));
    }
    case SQL_BIGINT: {
        qint64 v = 0;
        rc = SQLGetData(h, col, SQL_C_SBIGINT, &v, sizeof v, &ind);
        return ind == SQL_NULL_DATA ? QVariant() : QVariant::fromValue<qlonglong>(v);
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        double v = 0;
        rc = SQLGetData(h, col, SQL_C_DOUBLE, &v, sizeof v, &ind);
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(v);
    }
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME: {
        SQL_TIMESTAMP_STRUCT ts{};
        rc = SQLGetData(h, col, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind);
        if (ind == SQL_NULL_DATA)
            return {};
        // fraction is in nanoseconds: 123000000 becomes 123 ms.
        return QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, ts.fraction / 1000000));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        QByteArray out;
        char buf[8192];
        // Each call returns the next piece, and SQL_SUCCESS_WITH_INFO means the buffer was filled
        // with more to come. For 20000 bytes the indicator reads 20000, 11808, then 3616 with
        // SQL_SUCCESS, appending 8192, 8192 and 3616 bytes.
        for (;;) {
            rc = SQLGetData(h, col, SQL_C_BINARY, buf, sizeof buf, &ind);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                return {};
            if (ind == SQL_NULL_DATA)
                return {};
            const SQLLEN got = (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof buf)) ? SQLLEN(sizeof buf) : ind;
            out.append(buf, int(got));
            if (rc == SQL_SUCCESS)
                break;
        }
        // Reset so the caller does not take the last piece's code as an error.
        rc = SQL_SUCCESS;
        return out;
    }
    default:
        break;
    }
    // Text (and anything else) as UTF-16, in pieces.
    QString out;
    // The driver ends each piece with a terminator, so a full piece holds one character less than
    // the buffer: room is 8190 bytes, or 4095 characters.
    SQLWCHAR buf[4096];
    bool any = false;
    for (;;) {
        rc = SQLGetData(h, col, SQL_C_WCHAR, buf, sizeof buf, &ind);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return {};
        if (ind == SQL_NULL_DATA)
            return {};
        any = true;
        const SQLLEN room = SQLLEN(sizeof buf) - SQLLEN(sizeof(SQLWCHAR));
        const SQLLEN got = (ind == SQL_NO_TOTAL || ind > room) ? room : ind;
        out.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), int(got / 2)));
        if (rc == SQL_SUCCESS)
            break;
    }
    rc = SQL_SUCCESS;
    return any ? QVariant(out) : QVariant(QString());
}

} // namespace

// Every record is scanned before deciding, and while connecting every failure is Open. Otherwise a
// refused login outranks a lost link, which outranks a timeout: records with states 08S01 and
// HYT00 together give ConnectionLost.
DbError::Kind classify(const QList<Diagnostic>& diags, bool connecting)
{
    bool refused = false;
    bool gone = false;
    bool timeout = false;
    for (const Diagnostic& d : diags) {
        // A refused login (wrong user or password) is the server answering, not a lost link.
        if (d.native == 18456 || d.state == u"28000" || d.text.contains(QLatin1String("Login failed")))
            refused = true;
        if (d.state == u"HYT00")
            timeout = true;
        // FreeTDS's own numbers: connection failed, read failed, server gone, write failed, EOF.
        // (20003, its timeout, comes with HYT00 and is a timeout.)
        if (d.state.startsWith(u"08") || d.state == u"HYT01" || linkGoneText(d.text) || d.native == 20002
            || (d.native >= 20004 && d.native <= 20006) || d.native == 20017)
            gone = true;
    }
    if (connecting)
        return DbError::Kind::Open;
    if (refused)
        return DbError::Kind::Sql;
    if (gone)
        return DbError::Kind::ConnectionLost;
    if (timeout)
        return DbError::Kind::Timeout;
    return DbError::Kind::Sql;
}

// A repeated message appears once, in the order first met, joined by spaces.
QString diagnosticText(const QList<Diagnostic>& diags)
{
    QStringList parts;
    for (const Diagnostic& d : diags)
        if (!parts.contains(d.text))
            parts << d.text;
    return parts.join(u' ');
}

Link::Link() = default;

Link::~Link()
{
    disconnect();
}

// Any earlier connection is closed first. The handles become the link's only after the driver
// connects, so a failure frees them and leaves the link disconnected.
void Link::connect(const QString& connectionString, int loginTimeoutSeconds)
{
    disconnect();
    SQLHENV env = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw DbError(DbError::Kind::Open, QStringLiteral("ODBC ortamı açılamadı"));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        throw DbError(DbError::Kind::Open, QStringLiteral("ODBC bağlantısı açılamadı"));
    }
    // Without a login timeout FreeTDS waits forever on a server that accepts and never answers.
    const SQLULEN login = SQLULEN(qMax(1, loginTimeoutSeconds));
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(login), 0);
    // The same bound, at least one second, also applies to requests on the connection other than
    // queries.
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(login), 0);
    SQLWCHAR outText[1024];
    SQLSMALLINT outLen = 0;
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(connectionString)), SQL_NTS,
                                           outText, 1024, &outLen, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics must be read before the handle holding them is freed.
        const QList<Diagnostic> d = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        QString text = diagnosticText(d);
        if (text.isEmpty())
            text = QStringLiteral("Sunucuya bağlanılamadı");
        throw DbError(DbError::Kind::Open, text);
    }
    m_env = env;
    m_dbc = dbc;
    // A new connection clears the broken flag, so run and open accept statements again.
    m_broken = false;
}

void Link::disconnect()
{
    // An open stream lets go of its statement while the connection still exists.
    if (const std::shared_ptr<RowStream> s = m_open.lock()) {
        try {
            s->readRest();
        } catch (const DbError&) {
        }
    }
    m_open.reset();
    // SQLDisconnect is skipped over a link known to be broken; the handles are freed either way,
    // the connection before the environment.
    if (m_dbc) {
        if (!m_broken)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = nullptr;
    }
    if (m_env) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_env = nullptr;
    }
}

// One statement sent to the server and its results, read as far as asked.
struct Link::Exchange {
    Link& link;
    QString sql;
    Statement st;
    std::vector<Bound> bound;
    // The error to report; reading goes on past it unless it stops the exchange.
    std::optional<DbError> firstError;
    int errorResults = 0;
    // Return code of the last execute or move to the next result, which nextSet decides from.
    SQLRETURN rc = SQL_SUCCESS;
    bool needMore = false;  // the current result is used up: ask for the next
    bool ended = false;
    SQLSMALLINT cols = 0;
    // SQL types of the current result's columns, passed to readColumn.
    QList<SQLSMALLINT> types;
    // Rows changed by results without columns; finish adds them to the Outcome.
    qint64 affected = 0;

    // The statement handle is allocated from the link's connection here; a failed allocation
    // surfaces in start().
    Exchange(Link& l, const QString& text) : link(l), sql(text), st(static_cast<SQLHDBC>(l.m_dbc)) {}

    // Builds the error from the handle's diagnostics. A lost link also marks the link broken,
    // which stops this exchange and refuses later statements on the link.
    DbError fail(SQLSMALLINT type, SQLHANDLE h)
    {
        QList<Diagnostic> d = diagnostics(type, h);
        const DbError::Kind kind = classify(d, false);
        if (kind == DbError::Kind::ConnectionLost)
            link.m_broken = true;
        QString text = diagnosticText(d);
        if (text.isEmpty())
            text = QStringLiteral("Sunucu hatası");
        return DbError(kind, text, sql);
    }
    // FreeTDS reports a link that broke between two results as a mere warning ("Unexpected EOF
    // from the server", 01000) and then says no more results follow: the partial answer must
    // not pass for a whole one.
    void warned(SQLRETURN r)
    {
        if (r != SQL_SUCCESS_WITH_INFO)
            return;
        const QList<Diagnostic> d = diagnostics(SQL_HANDLE_STMT, st.h);
        if (classify(d, false) == DbError::Kind::ConnectionLost) {
            link.m_broken = true;
            throw DbError(DbError::Kind::ConnectionLost, diagnosticText(d), sql);
        }
    }
    // Keeps the first error, except that a later error of another kind replaces a first plain SQL
    // error: an SQL error followed by a timeout reports the timeout.
    void noteError()
    {
        DbError e = fail(SQL_HANDLE_STMT, st.h);
        if (!firstError || (e.kind() != DbError::Kind::Sql && firstError->kind() == DbError::Kind::Sql))
            firstError = e;
    }
    // Reading further stops once the link is broken or the query timed out.
    bool stopped() const
    {
        return link.m_broken || (firstError && firstError->kind() == DbError::Kind::Timeout);
    }

    // Binds every parameter, then executes. An execute error that does not stop the exchange is
    // only noted, so later results in the batch are still read and finish throws the error.
    void start(const QList<Param>& params, int timeoutSeconds)
    {
        if (!st.h) {
            const QList<Diagnostic> d = diagnostics(SQL_HANDLE_DBC, link.m_dbc);
            throw DbError(DbError::Kind::ConnectionLost, diagnosticText(d), sql);
        }
        // A query timeout of 0 means none; negative seconds become 0.
        SQLSetStmtAttr(st.h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(qMax(0, timeoutSeconds))), 0);
    // Parameters: text always as NVARCHAR, so Turkish letters survive any database collation.
        bound.resize(size_t(params.size()));
        // bound was sized before this loop because SQLBindParameter keeps the address of each
        // buffer and indicator, so the vector must not reallocate once binding starts.
        for (int i = 0; i < params.size(); ++i) {
            const Param& p = params[i];
            Bound& b = bound[i];
            b.type = typeOfValue(p.value);
            const bool null = p.value.isNull() || !p.value.isValid();
            SQLSMALLINT cType = SQL_C_WCHAR;
            SQLSMALLINT sqlType = sqlTypeOf(b.type);
            SQLULEN columnSize = 0;
            SQLSMALLINT digits = 0;
            switch (b.type) {
            case ParamType::Int: {
                const qlonglong v = null ? 0 : p.value.toLongLong();
                // Values outside 32 bits go as BIGINT: 3000000000 binds as SQL_BIGINT, 42 as
                // SQL_INTEGER. A null binds 0 and is sent as NULL through the indicator.
                if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) {
                    cType = SQL_C_SBIGINT;
                    sqlType = SQL_BIGINT;
                    b.buffer.resize(sizeof(qint64));
                    std::memcpy(b.buffer.data(), &v, sizeof v);
                } else {
                    cType = SQL_C_SLONG;
                    sqlType = SQL_INTEGER;
                    const SQLINTEGER v32 = SQLINTEGER(v);
                    b.buffer.resize(sizeof v32);
                    std::memcpy(b.buffer.data(), &v32, sizeof v32);
                }
                break;
            }
            case ParamType::Float: {
                const double v = null ? 0.0 : p.value.toDouble();
                cType = SQL_C_DOUBLE;
                columnSize = 15;
                b.buffer.resize(sizeof v);
                std::memcpy(b.buffer.data(), &v, sizeof v);
                break;
            }
            case ParamType::Bool: {
                unsigned char v = (!null && p.value.toBool()) ? 1 : 0;
                if (!null && p.value.typeId() == QMetaType::QString)
                    v = p.value.toString() == u"E" || p.value.toString() == u"1" || p.value.toString() == u"true";
                cType = SQL_C_BIT;
                columnSize = 1;
                b.buffer.assign(1, char(v));
                break;
            }
            case ParamType::DateTime: {
                SQL_TIMESTAMP_STRUCT ts{};
                if (!null) {
                    const QDateTime dt = p.value.typeId() == QMetaType::QDate ? p.value.toDate().startOfDay()
                                                                              : p.value.toDateTime();
                    ts.year = SQLSMALLINT(dt.date().year());
                    ts.month = SQLUSMALLINT(dt.date().month());
                    ts.day = SQLUSMALLINT(dt.date().day());
                    ts.hour = SQLUSMALLINT(dt.time().hour());
                    ts.minute = SQLUSMALLINT(dt.time().minute());
                    ts.second = SQLUSMALLINT(dt.time().second());
                    // Milliseconds become the nanosecond fraction.
                    ts.fraction = SQLUINTEGER(dt.time().msec()) * 1000000u;
                }
                cType = SQL_C_TYPE_TIMESTAMP;
                // 23 characters with 3 fractional digits declare a date-time to the millisecond.
                columnSize = 23;
                digits = 3;
                b.buffer.resize(sizeof ts);
                std::memcpy(b.buffer.data(), &ts, sizeof ts);
                break;
            }
            case ParamType::Blob: {
                const QByteArray v = null ? QByteArray() : p.value.toByteArray();
                cType = SQL_C_BINARY;
                b.buffer.assign(v.cbegin(), v.cend());
                // An empty value still declares a size of 1.
                columnSize = SQLULEN(qMax<qsizetype>(1, v.size()));
                break;
            }
            case ParamType::Text: {
                const QString v = null ? QString() : p.value.toString();
                const qsizetype chars = v.size();
                // The buffer holds the UTF-16 text plus a zero terminator; the indicator below
                // gives the length in bytes without it, 2 per UTF-16 unit.
                b.buffer.assign(size_t((chars + 1) * 2), 0);
                std::memcpy(b.buffer.data(), v.utf16(), size_t(v.size()) * 2);
                // Up to 4000 characters one declared size keeps the server's plan cache small.
                columnSize = SQLULEN(chars <= 4000 ? 4000 : 0);
                // Longer texts go as long wide text with no declared size.
                if (chars > 4000)
                    sqlType = SQL_WLONGVARCHAR;
                break;
            }
            }
            // A null keeps its buffer but is sent as NULL through the indicator.
            b.indicator = null ? SQL_NULL_DATA
                               : (b.type == ParamType::Text ? SQLLEN(p.value.toString().size() * 2)
                                                            : SQLLEN(b.buffer.size()));
            const SQLRETURN rc = SQLBindParameter(st.h, SQLUSMALLINT(i + 1),
                                                  SQL_PARAM_INPUT, cType, sqlType,
                                                  columnSize, digits, b.buffer.empty() ? nullptr : b.buffer.data(),
                                                  SQLLEN(b.buffer.size()), &b.indicator);
            if (!SQL_SUCCEEDED(rc))
                throw fail(SQL_HANDLE_STMT, st.h);
        }


        rc = SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
        warned(rc);
        if (rc == SQL_ERROR) {
            noteError();
            if (stopped())
                throw *firstError;
        } else if (rc == SQL_NO_DATA) {
            // A first statement that changed no rows says so; the batch may still go on.
            rc = SQLMoreResults(st.h);
            warned(rc);
            if (rc == SQL_ERROR) {
                noteError();
                if (stopped())
                    throw *firstError;
            }
        }
    }

    // Moves to the next result that has columns (counting the changed rows of those without)
    // and gives its column names; false once no more follow.
    bool nextSet(QStringList& columns)
    {
        // needMore is set once a result has been considered, so the next pass first moves to the
        // following result; the first pass uses rc from start().
        for (;;) {
            if (ended)
                return false;
            if (needMore) {
                if (stopped()) {
                    ended = true;
                    return false;
                }
                rc = SQLMoreResults(st.h);
                warned(rc);
                needMore = false;
                if (rc == SQL_ERROR) {
                    noteError();
                    // A driver that repeats its error instead of moving on is not read for ever.
                    if (stopped() || ++errorResults > 1000) {
                        ended = true;
                        return false;
                    }
                }
            }
            // SQL_INVALID_HANDLE also ends the walk.
            if (rc == SQL_NO_DATA || rc == SQL_INVALID_HANDLE) {
                ended = true;
                return false;
            }
            needMore = true;
            // A failed move leaves needMore set, so the loop goes on to the next result.
            if (!SQL_SUCCEEDED(rc))
                continue;
            cols = 0;
            SQLNumResultCols(st.h, &cols);
            if (cols > 0) {
                columns.clear();
                types.clear();
                for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(cols); ++c) {
                    SQLWCHAR name[256];
                    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
                    SQLULEN size = 0;
                    // Names are clipped to the 255 characters the buffer holds.
                    SQLDescribeColW(st.h, c, name, 256, &nameLen, &type, &size, &digits, &nullable);
                    columns << QString::fromUtf16(reinterpret_cast<const char16_t*>(name), qMin<int>(nameLen, 255));
                    types << type;
                }
                return true;
            }
            // A result without columns only adds a positive row count, so an unknown count of -1
            // is ignored.
            SQLLEN n = 0;
            if (SQL_SUCCEEDED(SQLRowCount(st.h, &n)) && n > 0)
                affected += n;
        }
    }

    // Reads up to `limit` rows of the current result (all with -1); false once it has no more.
    bool fetch(int limit, QList<QList<QVariant>>& rows)
    {
        // Returns true after reading limit rows, since more may follow. It returns false at the
        // end of the result, on a fetch error, which is noted, or when the link broke during a
        // row, which is then dropped.
        for (int k = 0; limit < 0 || k < limit; ++k) {
            const SQLRETURN f = SQLFetch(st.h);
            warned(f);
            if (f == SQL_NO_DATA)
                return false;
            if (!SQL_SUCCEEDED(f)) {
                noteError();
                return false;
            }
            QList<QVariant> row;
            row.reserve(cols);
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(cols); ++c) {
                SQLRETURN grc = SQL_SUCCESS;
                row << readColumn(st.h, c, types[c - 1], grc);
                if (!SQL_SUCCEEDED(grc) && grc != SQL_NO_DATA) {
                    noteError();
                    break;
                }
            }
            if (link.m_broken)
                return false;
            rows << std::move(row);
        }
        return true;
    }

    // Reads every result left; throws the first error met on the way.
    void finish(Outcome& out)
    {
        // Each result gets its own ResultSet; rs is reset after the move so the next one starts
        // empty. Every result is read before the first error is thrown, and affected is cleared so
        // a second finish adds nothing.
        ResultSet rs;
        while (nextSet(rs.columns)) {
            rs.rows.clear();
            while (fetch(-1, rs.rows)) {
            }
            out.sets << std::move(rs);
            rs = ResultSet{};
        }
        out.affected += affected;
        affected = 0;
        if (firstError)
            throw *firstError;
    }
};

namespace {

// The first result with columns, read as asked; the results after it once its last row is in.
class LinkStream : public RowStream {
public:
    // Moves to the first result with columns at once; a batch without one is finished here, so its
    // outputs are ready before any read.
    LinkStream(std::unique_ptr<Link::Exchange> x, std::function<QHash<QString, QVariant>(Outcome&)> tail)
        : m_x(std::move(x)), m_tail(std::move(tail))
    {
        m_outputsReady = false;
        m_hasSet = m_x->nextSet(m_columns);
        if (!m_hasSet)
            finish();
    }

protected:
    // Once the exchange is finished or dropped, pull only reports the end. An exception drops the
    // exchange, freeing its statement, and is passed on.
    bool pull(int count, QList<QList<QVariant>>& out) override
    {
        if (!m_x)
            return false;
        try {
            if (m_hasSet && m_x->fetch(count, out))
                return true;
            finish();
        } catch (...) {
            m_x.reset();
            throw;
        }
        return false;
    }

private:
    // m_x is moved out first, so the exchange and its statement are freed when this returns, even
    // if finish throws. The tail callback sees the remaining results and returns the outputs.
    void finish()
    {
        Outcome rest;
        std::unique_ptr<Link::Exchange> x = std::move(m_x);
        x->finish(rest);
        m_outputs = m_tail ? m_tail(rest) : QHash<QString, QVariant>{};
        m_outputsReady = true;
    }

    std::unique_ptr<Link::Exchange> m_x;
    std::function<QHash<QString, QVariant>(Outcome&)> m_tail;
    bool m_hasSet = false;
};

} // namespace

// m_open is cleared before reading, so even if readRest throws the link no longer holds the
// stream; the error reaches the caller of run or open.
void Link::settleOpen()
{
    const std::shared_ptr<RowStream> s = m_open.lock();
    m_open.reset();
    if (s)
        s->readRest();
}

// The Exchange lives on the stack, so its statement handle is freed once the results are read or
// an error escapes.
Outcome Link::run(const QString& sql, const QList<Param>& params, int timeoutSeconds)
{
    settleOpen();
    if (!m_dbc || m_broken)
        throw DbError(DbError::Kind::ConnectionLost, QStringLiteral("Communication link failure"), sql);
    Exchange x(*this, sql);
    x.start(params, timeoutSeconds);
    Outcome out;
    x.finish(out);
    return out;
}

// The stream is held weakly: a caller that drops it frees the exchange, and settleOpen then finds
// nothing to read. A closed or broken link refuses before any handle is allocated.
std::shared_ptr<RowStream> Link::open(const QString& sql, const QList<Param>& params, int timeoutSeconds,
                                      std::function<QHash<QString, QVariant>(Outcome&)> tail)
{
    settleOpen();
    if (!m_dbc || m_broken)
        throw DbError(DbError::Kind::ConnectionLost, QStringLiteral("Communication link failure"), sql);
    auto x = std::make_unique<Exchange>(*this, sql);
    x->start(params, timeoutSeconds);
    auto s = std::make_shared<LinkStream>(std::move(x), std::move(tail));
    m_open = s;
    return s;
}

} // namespace db::mssql
