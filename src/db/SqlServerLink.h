#pragma once

#include "DbError.h"
#include "Procedures.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db::mssql {

// One input parameter of a statement sent to SQL Server, in the order of its '?' marks; its
// SQL type follows the value's type (text always as NVARCHAR).
struct Param {
    QVariant value;
};

// What one statement gave back, read to the end: every result set that had columns, in order,
// and the rows changed by the statements without.
struct Outcome {
    QList<ResultSet> sets;
    qint64 affected = 0;
};

// A diagnostic record of the driver.
struct Diagnostic {
    QString state;  // SQLSTATE
    int native = 0;
    QString text;
};

// The SQL Server connection over the ODBC C API (unixODBC and FreeTDS in production), with
// Unicode in both directions, a time limit on every statement and every result drained before
// the next statement is sent.
class Link {
public:
    Link();
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Throws DbError(Open) with the driver's words.
    void connect(const QString& connectionString, int loginTimeoutSeconds);
    void disconnect();
    bool connected() const { return m_dbc != nullptr; }

    // Runs one statement with '?' parameters; a limit of 0 waits without end.
    // Throws DbError: Timeout, ConnectionLost or Sql.
    Outcome run(const QString& sql, const QList<Param>& params, int timeoutSeconds);
    // Runs one statement and leaves its first result with columns open: its rows are read as
    // the stream is asked, the results after it (handed to `tail`, which gives the outputs)
    // once its last row is in. Any later statement on this link first reads the rest of it.
    std::shared_ptr<RowStream> open(const QString& sql, const QList<Param>& params, int timeoutSeconds,
                                    std::function<QHash<QString, QVariant>(Outcome&)> tail = {});
    // Reads the rest of the open stream, if any, into memory.
    void settleOpen();

    struct Exchange;

private:
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_broken = false;
    std::weak_ptr<RowStream> m_open;
};

// How a driver's diagnostics read to the caller: the kind of failure and one text.
DbError::Kind classify(const QList<Diagnostic>& diags, bool connecting);
QString diagnosticText(const QList<Diagnostic>& diags);

} // namespace db::mssql
