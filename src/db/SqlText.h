#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// A statement with its :NAME placeholders turned into positional '?' marks.
struct PositionalStatement {
    QString text;          // the statement with '?' in place of every :NAME
    QStringList order;     // placeholder name per '?', in order (a repeated name repeats)
    QStringList names;     // distinct names, in first-seen order
};

namespace sqltext {

// Calls `code` for every stretch outside string literals, quoted identifiers and comments,
// and rebuilds the text from the (possibly rewritten) code stretches and untouched literals.
QString mapCode(const QString& sql, const std::function<QString(const QString&)>& code);

// Replaces literals and comments by \x01<n>\x01 markers so that rewrite rules may span them;
// `restore` puts them back.
QString maskLiterals(const QString& sql, QStringList& literals);
QString restoreLiterals(const QString& masked, const QStringList& literals);

PositionalStatement toPositional(const QString& sql);

// Joins the lines of a multi-line statement the way the client sends them.
QString joinLines(const QStringList& lines);

} // namespace sqltext
} // namespace db
