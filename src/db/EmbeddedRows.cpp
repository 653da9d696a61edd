#include "EmbeddedRows.h"

#include "Connection.h"
#include "DbError.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace db::embedded {

namespace {

sqlite3_stmt* statementOf(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// The value as Qt's SQLite driver makes it: NULL is a null text, integers are 64-bit.
QVariant cell(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    }
}

class EmbeddedStream : public RowStream {
public:
    EmbeddedStream(Connection& c, std::unique_ptr<QSqlQuery> q, QString statement, QHash<QString, QVariant> outputs)
        : m_c(c), m_q(std::move(q)), m_statement(std::move(statement))
    {
        const QSqlRecord rec = m_q->record();
        for (int i = 0; i < rec.count(); ++i)
            m_columns << rec.fieldName(i);
        m_outputs = std::move(outputs);
    }

protected:
    bool pull(int count, QList<QList<QVariant>>& out) override
    {
        if (!m_q)
            return false;
        // A connection closed under the stream ends it with an error, never with fewer rows.
        if (!m_c.isOpen()) {
            m_q.reset();
            throw DbError(DbError::Kind::ConnectionLost, QString::fromUtf8(kEmbeddedClosedText), m_statement);
        }
        bool more = false;
        try {
            more = readRows(m_c, *m_q, int(m_columns.size()), count, out, m_statement);
        } catch (...) {
            m_q.reset();
            throw;
        }
        if (!more)
            m_q.reset();  // lets go of the read snapshot at once
        return more;
    }

private:
    Connection& m_c;
    std::unique_ptr<QSqlQuery> m_q;
    QString m_statement;
};

} // namespace

namespace {

// The row the driver stands on, through its own value conversion.
QList<QVariant> driverRow(const QSqlQuery& q, int columnCount)
{
    QList<QVariant> row;
    row.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        row << q.value(i);
    return row;
}

} // namespace

bool readRows(Connection& c, QSqlQuery& q, int columnCount, int limit, QList<QList<QVariant>>& out,
              const QString& statement)
{
    sqlite3_stmt* st = statementOf(q);
    if (!st) {
        // Not Qt's SQLite driver: the slow way.
        for (int n = 0; limit < 0 || n < limit; ++n) {
            if (!q.next())
                return false;
            out << driverRow(q, columnCount);
        }
        return true;
    }
    // The driver has stepped to the first row when it executed: that one is taken from it,
    // every later one straight from SQLite.
    if (q.at() == QSql::BeforeFirstRow) {
        if (limit == 0)
            return true;
        if (!q.next())
            return false;
        out << driverRow(q, columnCount);
        if (limit > 0)
            --limit;
    }
    if (q.at() == QSql::AfterLastRow)
        return false;
    for (int n = 0; limit < 0 || n < limit; ++n) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) {
            q.finish();
            return false;
        }
        if (rc != SQLITE_ROW) {
            const QString text = QStringLiteral("Unable to fetch row: ") + QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
            q.finish();
            throw c.embeddedError(text, statement);
        }
        QList<QVariant> row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row.append(cell(st, i));
        out.append(std::move(row));
    }
    return true;
}

std::shared_ptr<RowStream> openStream(Connection& c, std::unique_ptr<QSqlQuery> q, const QString& statement,
                                      QHash<QString, QVariant> outputs)
{
    return std::make_shared<EmbeddedStream>(c, std::move(q), statement, std::move(outputs));
}

} // namespace db::embedded
