/*
 * Supplies shared test helpers: a dialog host that records each message and plays back queued
 * yes/no answers, a scoped installer for that host, SQL runners on a connection's Qt handle, a
 * temporary embedded company database and a PDF-to-text reader.
 */
#include "TestSupport.h"

#include "db/EmbeddedSchema.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace testsupport {

void RecordingDialogHost::uyariGoster(const QString& text, int kind)
{
    messages << Message{text, kind};
}

bool RecordingDialogHost::sorguSor(const QString& text)
{
    messages << Message{text, SorguKind};
    // Queued answers are used in order; once they run out, every question is answered no.
    return answers.isEmpty() ? false : answers.takeFirst();
}

void RecordingDialogHost::hataGoster(const QString& text, const QString& title)
{
    messages << Message{text, HataKind, title};
}

void RecordingDialogHost::answer(std::initializer_list<bool> a)
{
    for (bool b : a)
        answers << b;
}

QStringList RecordingDialogHost::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

ScopedDialogHost::ScopedDialogHost() : m_host(std::make_shared<RecordingDialogHost>())
{
    common::setDialogHost(m_host);
}

ScopedDialogHost::~ScopedDialogHost()
{
    // Clearing the host on destruction keeps one test's recorder from being used after it.
    common::setDialogHost(nullptr);
}

void runSql(db::Connection& c, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(c.qt());
    // ASSERT in a void function returns from it on failure, so nothing is bound or run after a
    // failed prepare.
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " : " << sql.toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " : " << sql.toStdString();
}

QVariant scalar(db::Connection& c, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(c.qt());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // An invalid QVariant stands for both a failed query and one that returned no rows.
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

TempCompanyDb::TempCompanyDb() : m_path(m_dir.filePath(QStringLiteral("sirket.db")))
{
    db::embedded::createDatabase(m_path);
}

db::ConnectionSettings TempCompanyDb::settings(const QString& appName) const
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = m_path;
    s.applicationName = appName;
    return s;
}

std::unique_ptr<db::Connection> TempCompanyDb::open(const QString& appName) const
{
    return db::Connection::open(settings(appName));
}

QString pdfMetni(const QString& dosya)
{
    QProcess p;
    // "-" sends the text to stdout. The result has its whitespace runs collapsed, and is empty if
    // pdftotext does not finish within 30 s.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dosya, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace testsupport
