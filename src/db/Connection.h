#pragma once

#include "DbError.h"
#include "Procedures.h"
#include "TsqlTranslator.h"
#include "Value.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

namespace mssql {
class Link;
}

struct ConnectionSettings {
    Engine engine = Engine::Embedded;

    // SQL Server (ODBC through FreeTDS)
    // A named instance is written HOST\INSTANCE; its port is then asked from the server's
    // browser service and `port` is not sent.
    QString host;
    int port = 1433;
    QString database;
    QString user;
    QString password;
    QString odbcDriver = QStringLiteral("FreeTDS");
    int loginTimeoutSeconds = 5;
    int commandTimeoutSeconds = 5;
    // FreeTDS's Encryption value (off, request, require); empty leaves the driver's default.
    QString encryption;
    // The TDS protocol version: 7.4 needs SQL Server 2012 or later; "auto" lets the driver try.
    QString tdsVersion = QStringLiteral("7.4");
    // A full ODBC connection string that replaces the one built from the fields above
    // (tests drive the ODBC path through other drivers with it).
    QString odbcConnectionStringOverride;

    // Both: the application name the server's session list shows ("<code>.t<terminal>.v<version>").
    QString applicationName;

    // Embedded
    QString filePath;
};

// The ODBC connection string carrying the same user, database, host, port and application name.
QString odbcConnectionString(const ConnectionSettings& s);

// What the user reads when a statement ran past its time limit.
QString timeoutMessage(int seconds);

class Query;

class Connection {
public:
    // Opens a connection; throws DbError(Open/Schema) with a Turkish message or the driver's text.
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }
    bool isOpen() const;
    void close();
    // Closes and opens again with the same settings; throws DbError on failure.
    void reopen();

    // A statement in the text the client sends, with :NAME parameters.
    Query query(const QString& sql);
    Query query(const QStringList& lines);
    // A procedure called with named @ parameters (input and output).
    Query procedure(const QString& name);
    // The declared parameters of a procedure, in order (the server is asked on SQL Server).
    QList<ProcParam> procedureParameters(const QString& name);

    // Runs a statement that returns nothing; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantMap& params = {});

    bool inTransaction() const { return m_txDepth > 0; }

    // Reads the rest of the open row stream into memory: done before anything that would
    // disturb its open read (a transaction, a write, any other statement on SQL Server, closing).
    void settleStream();
    // The open row stream, if any; and a stream read on the side that becomes it (the one there
    // was is settled first).
    std::shared_ptr<RowStream> openStream() const { return m_stream.lock(); }
    void keepStream(std::shared_ptr<RowStream> s);

    // Embedded: is the file at the configured path still the one this connection opened, and
    // not shorter than it was? Every commit asks; a write into a file that is gone is rolled back.
    bool fileInPlace();
    // Embedded: the error of a failed statement, by what happened to the file: gone (lost
    // connection; the connection is closed), disk full, damaged, or the driver's own words.
    DbError embeddedError(const QString& driverText, const QString& statement);

    // Embedded: statements kept prepared on this connection (preparing the basket's or a
    // procedure's statements over the views costs more than running them). A statement is
    // taken out while in use and given back reset, so an open row stream, which owns its
    // statement, is never handed out twice. Null when none is kept for the text.
    std::unique_ptr<QSqlQuery> takePrepared(const QString& text);
    void keepPrepared(const QString& text, std::unique_ptr<QSqlQuery> q);

    QSqlDatabase& qt() { return m_db; }
    mssql::Link* sqlServer() { return m_link.get(); }
    TsqlTranslator& translator() { return m_translator; }
    QString connectionName() const { return m_name; }

private:
    explicit Connection(const ConnectionSettings& s);
    void openNow();
    void openEmbedded();
    void openSqlServer();
    void registerSession();
    void unregisterSession();
    void rememberFile();
    static int commitHook(void* self);

    friend class Transaction;
    friend class Query;

    ConnectionSettings m_settings;
    QSqlDatabase m_db;
    QString m_name;
    TsqlTranslator m_translator;
    int m_txDepth = 0;
    qint64 m_sessionId = 0;
    // The identity of the opened file and the largest size seen (the file never shrinks).
    QByteArray m_fileName;  // absolute: the working folder may change after the open
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    qint64 m_fileSize = 0;
    bool m_commitRefused = false;
    std::unique_ptr<mssql::Link> m_link;
    std::weak_ptr<RowStream> m_stream;
    std::unordered_map<QString, std::vector<std::unique_ptr<QSqlQuery>>> m_prepared;
};

// Every write is inside one of these; it rolls back unless committed. Nested guards
// become savepoints of the open transaction.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();
    void rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_conn;
    int m_level;
    bool m_done = false;
};

class Query {
public:
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    ~Query();

    // Binds a value to :NAME (or @NAME for procedures); an unknown name throws DbError(Bind).
    Query& bind(const QString& name, const QVariant& value);
    // An output (or input/output) parameter of a procedure call.
    Query& bindOut(const QString& name, ParamType type = ParamType::Text, const QVariant& initial = {});
    // A time limit of its own for this statement (seconds); the connection's command timeout
    // otherwise (on the embedded engine, no limit). Running past it throws DbError(Timeout).
    Query& setTimeout(int seconds);
    // Runs it; a parameter left unbound throws DbError(Bind).
    Query& exec();

    bool next();
    bool first();
    bool isActive() const;
    int columnCount() const;
    QStringList columns() const;
    bool hasColumn(const QString& name) const;
    // The current row's field; a missing column throws DbError(Column).
    Value value(const QString& column) const;
    Value value(int index) const;
    Value operator[](const QString& column) const { return value(column); }
    // Output parameters of a procedure, readable once the rows have been read.
    Value output(const QString& name) const;
    int numRowsAffected() const;
    QVariant lastInsertId() const;
    // Reads the remaining rows whole.
    ResultSet readAll();
    // Runs it and returns its rows as a source: an embedded procedure that builds its rows on
    // demand hands them over unbuilt, anything else is read whole.
    std::shared_ptr<RowSource> execRows();
    // Runs it and hands its rows over as they are read: a plain SELECT or a read-only
    // procedure of the embedded engine and anything on SQL Server keep their read open;
    // anything else is read whole into the stream. Output parameters are in the stream.
    std::shared_ptr<RowStream> execStream();
    const QString& statement() const;

private:
    friend class Connection;
    struct Impl;
    explicit Query(std::unique_ptr<Impl> impl);
    Query& execLocal();
    // Cannot disturb an open read of the embedded engine.
    static bool readsOnly(const Impl& x);
    std::unique_ptr<Impl> d;
};

} // namespace db
