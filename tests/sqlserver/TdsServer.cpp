/*
 * Runs the scripted TDS server as a Python child process for one test and reads back what it
 * received. The constructor writes the JSON script into a temporary folder, starts the process
 * with that path and a log path, and takes the listening port from the first line the process
 * prints. settings() then points a connection at that port. log(), events() and statements()
 * reread the JSON-lines log on each call, so they see whatever the server has written up to then.
 * The free functions only build the JSON pieces of a script.
 */
#include "TdsServer.h"

#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

namespace tdstest {

TdsServer::TdsServer(const QJsonObject& script, const QStringList& extraArgs)
{
    // The folder holds the script and the log, and is removed with the object unless TDS_TEST_KEEP
    // is set.
    if (!m_dir.isValid())
        throw std::runtime_error("temporary folder");
    // TDS_TEST_KEEP=1 keeps each server's script and log for a look afterwards.
    if (qEnvironmentVariableIsSet("TDS_TEST_KEEP")) {
        m_dir.setAutoRemove(false);
        qInfo("TDS test server files: %s", qPrintable(m_dir.path()));
    }
    // The script must be on disk before the process starts, because the server is given only its
    // path.
    const QString scriptPath = m_dir.filePath(QStringLiteral("script.json"));
    QFile f(scriptPath);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("script file");
    f.write(QJsonDocument(script).toJson());
    f.close();
    // The server ends by itself should a test die without stopping it.
    m_proc.setProgram(QStringLiteral(PYTHON3));
    // Any extraArgs come after the fixed arguments.
    m_proc.setArguments(QStringList{QStringLiteral(TDS_SERVER_SCRIPT), QStringLiteral("--script"), scriptPath,
                                    QStringLiteral("--log"), m_dir.filePath(QStringLiteral("log.jsonl")),
                                    QStringLiteral("--lifetime"), QStringLiteral("120")}
                        + extraArgs);
    // Only stderr is forwarded. stdout stays readable here because its first line carries the
    // port.
    m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proc.start();
    if (!m_proc.waitForStarted(5000))
        throw std::runtime_error("TDS test server did not start");
    // Waits until a whole line has arrived, since a read may deliver only part of it. Each wait
    // gives up after 10 s.
    while (!m_proc.canReadLine()) {
        if (!m_proc.waitForReadyRead(10000))
            throw std::runtime_error("TDS test server printed no port");
    }
    const QByteArray first = m_proc.readLine().trimmed();
    // The server could not take the browser port. The constructor returns with the port still 0,
    // so callers check browserBusy() before connecting.
    if (first == "browser-busy") {
        m_browserBusy = true;
        return;
    }
    // A first line that is not a number converts to 0, which is rejected; "51234" would give port
    // 51234.
    m_port = quint16(first.toUInt());
    if (m_port == 0)
        throw std::runtime_error("TDS test server port");
}

TdsServer::~TdsServer()
{
    // Asks the process to end and waits up to 3 s, then kills it and waits another 3 s.
    m_proc.terminate();
    if (!m_proc.waitForFinished(3000)) {
        m_proc.kill();
        m_proc.waitForFinished(3000);
    }
}

QList<QJsonObject> TdsServer::log() const
{
    QList<QJsonObject> out;
    QFile f(m_dir.filePath(QStringLiteral("log.jsonl")));
    // A log that does not exist yet yields an empty list. Blank lines, such as the one after the
    // final newline, are skipped.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

QList<QJsonObject> TdsServer::events(const QString& kind) const
{
    QList<QJsonObject> out;
    for (const QJsonObject& e : log())
        if (e.value(QStringLiteral("event")).toString() == kind)
            out << e;
    return out;
}

QStringList TdsServer::statements() const
{
    QStringList out;
    for (const QJsonObject& e : log()) {
        const QString kind = e.value(QStringLiteral("event")).toString();
        if (kind == u"batch") {
            out << e.value(QStringLiteral("sql")).toString();
        } else if (kind == u"rpc") {
            const QString proc = e.value(QStringLiteral("proc")).toString();
            const QJsonArray params = e.value(QStringLiteral("params")).toArray();
            // For sp_executesql the first parameter holds the statement text; for any other RPC
            // the procedure name is listed instead.
            if (proc == u"sp_executesql" && !params.isEmpty())
                out << params.first().toObject().value(QStringLiteral("value")).toString();
            else
                out << proc;
        }
    }
    return out;
}

db::ConnectionSettings TdsServer::settings() const
{
    db::ConnectionSettings s;
    s.engine = db::Engine::SqlServer;
    s.host = QStringLiteral("127.0.0.1");
    // Login and command limits are both 5 s. Tests shorten the command limit in their own copy of
    // these settings.
    s.port = m_port;
    s.database = QStringLiteral("TERVANA");
    s.user = QStringLiteral("b2b");
    s.password = QStringLiteral("gizli");
    s.applicationName = QStringLiteral("C001.t1.v1.0.0.0");
    s.loginTimeoutSeconds = 5;
    s.commandTimeoutSeconds = 5;
    return s;
}

QJsonObject rule(const QString& match, const QJsonArray& reply, int times)
{
    QJsonObject r{{QStringLiteral("match"), match}, {QStringLiteral("reply"), reply}};
    // A negative count, such as the default -1, leaves "times" out of the rule.
    if (times >= 0)
        r.insert(QStringLiteral("times"), times);
    return r;
}

QJsonObject rows(const QList<QPair<QString, QString>>& columns, const QList<QVariantList>& values)
{
    QJsonArray cols;
    // Each column becomes a [name, type] pair, and each row's values go through QVariant into a
    // JSON array.
    for (const auto& [name, type] : columns)
        cols.append(QJsonArray{name, type});
    QJsonArray rs;
    for (const QVariantList& r : values)
        rs.append(QJsonArray::fromVariantList(r));
    return QJsonObject{{QStringLiteral("rows"), QJsonObject{{QStringLiteral("columns"), cols}, {QStringLiteral("rows"), rs}}}};
}

QJsonObject error(int number, const QString& message, int state, int klass)
{
    // The state 1 and class 16 defaults come from the header.
    return QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("number"), number},
                                                              {QStringLiteral("state"), state},
                                                              {QStringLiteral("class"), klass},
                                                              {QStringLiteral("message"), message}}}};
}

QJsonObject outputs(const QVariantMap& values)
{
    return QJsonObject{{QStringLiteral("outputs"), QJsonObject::fromVariantMap(values)}};
}

QJsonObject action(const QString& key, const QJsonValue& value)
{
    return QJsonObject{{key, value}};
}

QJsonObject rpcParam(const QJsonObject& rpc, const QString& name)
{
    for (const QJsonValue& v : rpc.value(QStringLiteral("params")).toArray())
        if (v.toObject().value(QStringLiteral("name")).toString() == name)
            return v.toObject();
    // An empty object means no parameter had that name.
    return {};
}

} // namespace tdstest
