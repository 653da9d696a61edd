#pragma once

#include "common/DialogHost.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A dialog host that records every message and answers questions from a script.
class RecordingDialogHost : public common::DialogHost {
public:
    static constexpr int SorguKind = -1;  // kind recorded for SorguSor
    static constexpr int HataKind = -2;   // kind recorded for the system error box (HataGoster)
    struct Message {
        QString text;
        int kind;  // 0..2 (or any other) for UyariGoster, SorguKind, HataKind
        QString title = {};  // caption of an error box
    };
    void uyariGoster(const QString& text, int kind) override;
    bool sorguSor(const QString& text) override;
    void hataGoster(const QString& text, const QString& title) override;

    // Answers for the next questions, in order; with none left, questions are answered No.
    void answer(std::initializer_list<bool> answers);

    QList<Message> messages;
    QList<bool> answers;

    QStringList texts() const;
    void clear() { messages.clear(); }
};

// Installs a fresh recording host for the lifetime of the object.
class ScopedDialogHost {
public:
    ScopedDialogHost();
    ~ScopedDialogHost();
    RecordingDialogHost& operator*() { return *m_host; }
    RecordingDialogHost* operator->() { return m_host.get(); }

private:
    std::shared_ptr<RecordingDialogHost> m_host;
};

// Set-up data for fixtures: a statement with positional values on the raw connection; a failure
// fails the test with the driver's message.
void runSql(db::Connection& c, const QString& sql, const QVariantList& values = {});
// The first column of the first row, or an invalid value when there is none.
QVariant scalar(db::Connection& c, const QString& sql, const QVariantList& values = {});

// A new empty company database (latest schema) in a temporary folder.
class TempCompanyDb {
public:
    TempCompanyDb();
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    db::ConnectionSettings settings(const QString& appName = QStringLiteral("test.t1.v1")) const;
    std::unique_ptr<db::Connection> open(const QString& appName = QStringLiteral("test.t1.v1")) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The text of a PDF as pdftotext reads it, runs of blanks folded into one (spacing is the
// reader's guess); empty when pdftotext is missing or fails.
QString pdfMetni(const QString& dosya);

} // namespace testsupport
