#pragma once

#include "SqlText.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace db {

class Connection;

enum class ParamType { Text, Int, Float, Bool, DateTime, Blob };
enum class ParamDirection { In, Out, InOut };

struct ProcParam {
    QString name;  // without '@'
    ParamType type = ParamType::Text;
    ParamDirection direction = ParamDirection::In;
    QVariant defaultValue;  // used when a call leaves the parameter out
    bool hasDefault = false;
};

struct ProcSignature {
    QString name;
    QList<ProcParam> params;
    const ProcParam* find(const QString& name) const;
};

// Rows materialised from an embedded procedure (or anything else that is read whole).
struct ResultSet {
    QStringList columns;
    QList<QList<QVariant>> rows;
    int columnIndex(const QString& name) const;  // case-insensitive, -1 if absent
};

// Rows built as they are asked for: the order and the number of rows are known at once, each
// row is made when it is first read. A search over a large catalogue shows its first rows
// without building the tens of thousands behind them.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    // Builds rows [first, first + count) and appends them to `out`.
    virtual void fetch(int first, int count, QList<QList<QVariant>>& out) = 0;
};

// A result read whole, offered as a source.
class ResultSetSource : public RowSource {
public:
    explicit ResultSetSource(ResultSet rs) : m_rs(std::move(rs)) {}
    QStringList columns() const override { return m_rs.columns; }
    int rowCount() const override { return int(m_rs.rows.size()); }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override;
    // The rows themselves, for a reader that keeps them all anyway; the source is empty after.
    ResultSet take() { return std::exchange(m_rs, ResultSet{}); }

private:
    ResultSet m_rs;
};

// Rows read from the engine a chunk at a time: how many there are is known once the last one
// has been read. The connection that made it reads the rest into memory before anything that
// would disturb an open read (a transaction, a write, another statement on SQL Server, closing).
class RowStream {
public:
    virtual ~RowStream() = default;
    QStringList columns() const { return m_columns; }
    // Appends up to `count` more rows to `out` and returns how many; fewer than asked means
    // the end. A failure of the engine is thrown (DbError).
    int read(int count, QList<QList<QVariant>>& out);
    bool atEnd() const { return m_done && m_pos >= m_buffer.size(); }
    // Reads what the engine still holds into memory; read() then serves it from there.
    void readRest();
    // Output parameters (upper-case names). On SQL Server they follow the rows: ready only at
    // the end.
    bool outputsReady() const { return m_outputsReady; }
    QHash<QString, QVariant> outputs() const { return m_outputs; }

protected:
    // Reads up to `count` rows from the engine; false once the engine has no more (it then
    // lets go of what it held, and sets the outputs).
    virtual bool pull(int count, QList<QList<QVariant>>& out) = 0;
    QStringList m_columns;
    QHash<QString, QVariant> m_outputs;
    bool m_outputsReady = true;

private:
    bool pullSafely(int count, QList<QList<QVariant>>& out);
    QList<QList<QVariant>> m_buffer;  // read by readRest(), not yet handed out
    qsizetype m_pos = 0;
    bool m_done = false;
};

// A result already in memory, handed out as a stream.
class ResultSetStream : public RowStream {
public:
    explicit ResultSetStream(ResultSet rs, QHash<QString, QVariant> outputs = {});

protected:
    bool pull(int count, QList<QList<QVariant>>& out) override;

private:
    QList<QList<QVariant>> m_rows;
    qsizetype m_next = 0;
};

// What a procedure body sees and fills.
class ProcContext {
public:
    ProcContext(Connection& c, const ProcSignature& sig, QHash<QString, QVariant> vars)
        : m_conn(c), m_sig(sig), m_vars(std::move(vars)) {}

    Connection& connection() { return m_conn; }
    const ProcSignature& signature() const { return m_sig; }
    Value param(const QString& name) const;
    void set(const QString& name, const QVariant& v);  // an output parameter or a local
    const QHash<QString, QVariant>& variables() const { return m_vars; }

    ResultSet rows;
    // A native procedure may answer with a source instead of rows: a caller that takes one
    // gets it unbuilt, an ordinary call reads it whole.
    std::shared_ptr<RowSource> rowSource;

private:
    Connection& m_conn;
    const ProcSignature& m_sig;
    QHash<QString, QVariant> m_vars;  // keys upper-case
};

using NativeBody = std::function<void(ProcContext&)>;

// The embedded database's procedures: SQL-bodied ones read from the procedure files, and
// native ones registered in code where SQL does not suffice.
class ProcedureCatalog {
public:
    static ProcedureCatalog& instance();

    // Parses one procedure file; throws DbError(Procedure) on a malformed header.
    void addSqlProcedure(const QString& fileText, const QString& fileName = {});
    void addNative(ProcSignature sig, NativeBody body, bool writes);
    // Loads every ap_*.sql of a folder (a resource folder by default).
    void loadFolder(const QString& folder);

    bool contains(const QString& name) const;
    // Whether it changes anything (it then runs in a transaction).
    bool writes(const QString& name) const;
    const ProcSignature* signature(const QString& name) const;
    QStringList names() const;

    // Runs a procedure with the given (upper-case keyed) argument values.
    // With `onDemand`, a procedure that builds its rows on demand hands its source there and
    // leaves `rows` empty.
    // With `stream`, a read-only procedure whose rows come from its last statement leaves that
    // statement open there (outputs set before it are in the stream); any other is read whole
    // into it. `rows` stays empty then.
    void run(Connection& c, const QString& name, QHash<QString, QVariant> args, ResultSet& rows,
             QHash<QString, QVariant>& outputs, std::shared_ptr<RowSource>* onDemand = nullptr,
             std::shared_ptr<RowStream>* stream = nullptr) const;

private:
    void runNow(Connection& c, const QString& name, QHash<QString, QVariant> args, ResultSet& rows,
                QHash<QString, QVariant>& outputs, std::shared_ptr<RowSource>* onDemand,
                std::shared_ptr<RowStream>* stream) const;
    struct Statement {
        QString sql;
        PositionalStatement positional;  // parsed once, when the procedure is loaded
        enum Kind { Plain, Set, Rows } kind = Plain;
    };
    struct Entry {
        ProcSignature sig;
        QList<Statement> statements;
        NativeBody native;
        bool writes = false;
    };
    QHash<QString, std::shared_ptr<Entry>> m_entries;  // key: lower-case name
    bool m_loaded = false;
    friend void ensureProceduresLoaded();
};

// Loads the procedure files and native procedures linked into the program (idempotent).
void ensureProceduresLoaded();
// Called once by the embedded database library to register its native procedures.
void setNativeProcedureInstaller(std::function<void(ProcedureCatalog&)> installer);

ParamType parseParamType(const QString& text, bool* ok = nullptr);

} // namespace db
