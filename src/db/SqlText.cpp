#include "SqlText.h"

namespace db::sqltext {

namespace {

// Length of the literal/comment starting at i, or 0 if none starts there.
int literalLength(const QString& s, int i)
{
    const int n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        int j = i + 1;
        while (j < n) {
            if (s[j] == close) {
                // A doubled closing quote escapes only ' and ", so 'it''s' is measured as one
                // 7-character literal; a ] always closes.
                if (close != u']' && j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        // A literal with no closing mark runs to the end of the text.
        return n - i;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        int j = s.indexOf(u'\n', i);
        // The comment stops before the newline, which stays part of the code.
        return (j < 0 ? n : j) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        int j = s.indexOf(QLatin1String("*/"), i + 2);
        return (j < 0 ? n : j + 2) - i;
    }
    return 0;
}

} // namespace

QString mapCode(const QString& sql, const std::function<QString(const QString&)>& code)
{
    QString out;
    out.reserve(sql.size());
    QString pending;
    for (int i = 0; i < sql.size();) {
        const int len = literalLength(sql, i);
        if (len > 0) {
            // Called even when pending is empty: text that starts with a literal calls code("")
            // first.
            out += code(pending);
            pending.clear();
            out += QStringView(sql).mid(i, len);
            i += len;
        } else {
            pending += sql[i];
            ++i;
        }
    }
    out += code(pending);
    return out;
}

QString maskLiterals(const QString& sql, QStringList& literals)
{
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < sql.size();) {
        const int len = literalLength(sql, i);
        if (len > 0) {
            // For example, the third literal found becomes \x01 2 \x01.
            out += QChar(1) + QString::number(literals.size()) + QChar(1);
            literals << sql.mid(i, len);
            i += len;
        } else {
            out += sql[i];
            ++i;
        }
    }
    return out;
}

QString restoreLiterals(const QString& masked, const QStringList& literals)
{
    QString out;
    out.reserve(masked.size() + 16);
    for (int i = 0; i < masked.size(); ++i) {
        if (masked[i] == QChar(1)) {
            const int j = masked.indexOf(QChar(1), i + 1);
            // literals.value returns an empty string for an index the list does not hold.
            const int idx = masked.mid(i + 1, j - i - 1).toInt();
            out += literals.value(idx);
            i = j;
        } else {
            out += masked[i];
        }
    }
    return out;
}

PositionalStatement toPositional(const QString& sql)
{
    PositionalStatement st;
    st.text = mapCode(sql, [&](const QString& code) {
        QString out;
        out.reserve(code.size());
        for (int i = 0; i < code.size(); ++i) {
            const QChar c = code[i];
            const bool startsName = c == u':' && i + 1 < code.size()
                && (code[i + 1].isLetter() || code[i + 1] == u'_')
                && (i == 0 || code[i - 1] != u':');
            if (!startsName) {
                out += c;
                continue;
            }
            int j = i + 1;
            while (j < code.size() && (code[j].isLetterOrNumber() || code[j] == u'_'))
                ++j;
            const QString name = code.mid(i + 1, j - i - 1);
            st.order << name;
            bool seen = false;
            // Names are compared without case: :Id and :ID share one entry in names but each
            // appears in order.
            for (const QString& n : std::as_const(st.names))
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    seen = true;
            if (!seen)
                st.names << name;
            out += u'?';
            // Set to j-1 because the loop's ++i moves to j.
            i = j - 1;
        }
        return out;
    });
    return st;
}

QString joinLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace db::sqltext
