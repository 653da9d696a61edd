#pragma once

#include "SqlText.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {

// One argument of a textual procedure call: a :NAME placeholder or a literal value.
struct ProcArgument {
    bool isPlaceholder = false;
    QString name;      // placeholder name (without ':'), or the parameter name for "@P = value"
    QString target;    // "@P" in "EXEC ap_X @P = :A"; empty for positional
    QVariant literal;  // literal value when not a placeholder
};

struct ProcCallText {
    QString procedure;
    QList<ProcArgument> arguments;
};

// T-SQL as the client sends it → what SQLite runs. Statements that are procedure calls
// (EXEC ap_X …, exec ap_X …, a bare ap_X …) are recognised instead of rewritten.
class TsqlTranslator {
public:
    struct Result {
        std::optional<ProcCallText> call;  // set for a procedure call
        QString sql;                       // SQLite text otherwise
        PositionalStatement positional;    // sql with '?' marks
    };

    // Columns that hold text: an a + b between them becomes a || b.
    void setTextColumns(QSet<QString> upperCaseNames);

    Result translate(const QString& tsql);

    static std::optional<ProcCallText> parseProcedureCall(const QString& tsql);
    QString rewrite(const QString& tsql) const;

private:
    QSet<QString> m_textColumns;
    QHash<QString, Result> m_cache;
    QMutex m_mutex;
};

} // namespace db
