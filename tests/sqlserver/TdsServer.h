#pragma once

#include "db/Connection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

namespace tdstest {

// The scripted TDS server of tds_server.py, on 127.0.0.1 and a free port, for the length of
// one test. The script's format is described in the script itself.
class TdsServer {
public:
    explicit TdsServer(const QJsonObject& script, const QStringList& extraArgs = {});
    ~TdsServer();
    TdsServer(const TdsServer&) = delete;
    TdsServer& operator=(const TdsServer&) = delete;

    quint16 port() const { return m_port; }
    // Started with --browser while UDP port 1434 was taken: the server did not start.
    bool browserBusy() const { return m_browserBusy; }
    // What the server received, one object per request ("event": prelogin, login, batch, rpc,
    // attention, close, stall).
    QList<QJsonObject> log() const;
    QList<QJsonObject> events(const QString& kind) const;
    // The statement texts the client sent: batch texts, the @stmt of sp_executesql, or the
    // name of any other procedure called by RPC.
    QStringList statements() const;

    // Settings of a workstation pointed at this server.
    db::ConnectionSettings settings() const;

private:
    QTemporaryDir m_dir;
    QProcess m_proc;
    quint16 m_port = 0;
    bool m_browserBusy = false;
};

// Helpers to write scripts.
QJsonObject rule(const QString& match, const QJsonArray& reply, int times = -1);
QJsonObject rows(const QList<QPair<QString, QString>>& columns, const QList<QVariantList>& values);
QJsonObject error(int number, const QString& message, int state = 1, int klass = 16);
QJsonObject outputs(const QVariantMap& values);
QJsonObject action(const QString& key, const QJsonValue& value);

// The parameters of an RPC request, by name (as sent, with '@').
QJsonObject rpcParam(const QJsonObject& rpc, const QString& name);

} // namespace tdstest
