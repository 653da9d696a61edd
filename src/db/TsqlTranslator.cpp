#include "TsqlTranslator.h"

#include "SqlText.h"

#include <QRegularExpression>

namespace db {

namespace {

using RX = QRegularExpression;
constexpr auto CI = QRegularExpression::CaseInsensitiveOption;

// Finds the closing parenthesis for the '(' at `open`; returns -1 when unbalanced.
int matchParen(const QString& s, int open)
{
    int depth = 0;
    for (int i = open; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++depth;
        else if (s[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

QStringList splitTopLevel(const QString& s)
{
    QStringList parts;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++depth;
        else if (s[i] == u')')
            --depth;
        else if (s[i] == u',' && depth == 0) {
            parts << s.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << s.mid(start);
    return parts;
}

// Rewrites every call NAME(args…) through `fn`, innermost calls included.
QString rewriteCalls(QString s, const QString& name, const std::function<QString(const QStringList&)>& fn)
{
    const RX rx(QStringLiteral("(?<![\\w.])%1\\s*\\(").arg(name), CI);
    int from = 0;
    for (;;) {
        const auto m = rx.match(s, from);
        if (!m.hasMatch())
            return s;
        const int open = m.capturedEnd() - 1;
        const int close = matchParen(s, open);
        if (close < 0)
            return s;
        const QStringList args = splitTopLevel(s.mid(open + 1, close - open - 1));
        const QString repl = fn(args);
        s.replace(m.capturedStart(), close + 1 - m.capturedStart(), repl);
        from = m.capturedStart() + 1;
    }
}

QVariant parseLiteral(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (t.startsWith(u'\'') || t.startsWith(QLatin1String("N'"))) {
        QString inner = t.mid(t.indexOf(u'\'') + 1);
        inner.chop(1);
        return inner.replace(QLatin1String("''"), QLatin1String("'"));
    }
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok)
        return i;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return t;
}

// "a, b" or "(a)" → the bare column names, upper case; empty when an item is anything else.
QStringList bareColumns(QString list)
{
    list.remove(u'(').remove(u')');
    QStringList out;
    static const RX ident(QStringLiteral("^\\s*(\\w+)\\s*$"));
    for (const QString& part : list.split(u',')) {
        const auto m = ident.match(part);
        if (!m.hasMatch())
            return {};
        out << m.captured(1).toUpper();
    }
    return out;
}

// A GROUP BY with no aggregate over exactly the selected columns of one table or view is a
// DISTINCT. SQLite keeps every join of a view under a GROUP BY but leaves out those that add
// no column under a DISTINCT, and skips ahead through an index to the next value; the
// supplier window's list of brands over VW_LISTE reads a few hundred index entries instead
// of the whole catalogue. The ORDER BY goes outside, or SQLite turns the DISTINCT back.
QString groupByAsDistinct(const QString& s)
{
    static const RX shape(QStringLiteral("^\\s*SELECT\\s+([\\w\\s,]+?)\\s+FROM\\s+(\\w+)"
                                         "(\\s+WHERE\\s.*?)?\\s+GROUP\\s+BY\\s+([\\w\\s,()]+?)"
                                         "\\s+ORDER\\s+BY\\s+([\\w\\s,()]+?)\\s*;?\\s*$"),
                          CI | QRegularExpression::DotMatchesEverythingOption);
    const auto m = shape.match(s);
    if (!m.hasMatch())
        return s;
    const QStringList secilen = bareColumns(m.captured(1));
    const QStringList grup = bareColumns(m.captured(4));
    if (secilen.isEmpty() || secilen.size() != grup.size()
        || QSet<QString>(secilen.begin(), secilen.end()) != QSet<QString>(grup.begin(), grup.end()))
        return s;
    // Each ORDER BY item: a selected column, optionally ASC or DESC.
    static const RX orderItem(QStringLiteral("^\\s*\\(?\\s*(\\w+)\\s*\\)?(?:\\s+(?:ASC|DESC))?\\s*$"), CI);
    for (const QString& item : m.captured(5).split(u',')) {
        const auto o = orderItem.match(item);
        if (!o.hasMatch() || !secilen.contains(o.captured(1).toUpper()))
            return s;
    }
    return QStringLiteral("SELECT %1 FROM (SELECT DISTINCT %1 FROM %2%3) ORDER BY %4")
        .arg(m.captured(1).trimmed(), m.captured(2), m.captured(3), m.captured(5).trimmed());
}

} // namespace

void TsqlTranslator::setTextColumns(QSet<QString> upperCaseNames)
{
    QMutexLocker lock(&m_mutex);
    m_textColumns = std::move(upperCaseNames);
    m_cache.clear();
}

TsqlTranslator::Result TsqlTranslator::translate(const QString& tsql)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_cache.constFind(tsql);
    if (it != m_cache.constEnd())
        return *it;
    Result r;
    r.call = parseProcedureCall(tsql);
    if (!r.call) {
        r.sql = rewrite(tsql);
        r.positional = sqltext::toPositional(r.sql);
    }
    m_cache.insert(tsql, r);
    return r;
}

std::optional<ProcCallText> TsqlTranslator::parseProcedureCall(const QString& tsql)
{
    static const RX head(QStringLiteral("^\\s*(?:exec(?:ute)?\\s+)?(?:dbo\\.)?(ap_\\w+)\\b(.*)$"),
                         CI | QRegularExpression::DotMatchesEverythingOption);
    const auto m = head.match(tsql);
    if (!m.hasMatch())
        return std::nullopt;
    ProcCallText call;
    call.procedure = m.captured(1);
    QString rest = m.captured(2).trimmed();
    if (rest.endsWith(u';'))
        rest.chop(1);
    if (rest.isEmpty())
        return call;
    QStringList literals;
    const QString masked = sqltext::maskLiterals(rest, literals);
    for (QString part : splitTopLevel(masked)) {
        part = sqltext::restoreLiterals(part, literals).trimmed();
        ProcArgument arg;
        static const RX named(QStringLiteral("^(@\\w+)\\s*=\\s*(.*)$"), QRegularExpression::DotMatchesEverythingOption);
        if (const auto nm = named.match(part); nm.hasMatch()) {
            arg.target = nm.captured(1);
            part = nm.captured(2).trimmed();
        }
        static const RX outputWord(QStringLiteral("\\s+OUT(PUT)?$"), CI);
        part.remove(outputWord);
        if (part.startsWith(u':')) {
            arg.isPlaceholder = true;
            arg.name = part.mid(1);
        } else {
            arg.literal = parseLiteral(part);
        }
        call.arguments << arg;
    }
    return call;
}

QString TsqlTranslator::rewrite(const QString& tsql) const
{
    QStringList literals;
    QString s = sqltext::maskLiterals(tsql, literals);

    // Locking hints mean nothing to SQLite.
    static const RX nolock(QStringLiteral("\\bWITH\\s*\\(\\s*NOLOCK\\s*\\)"), CI);
    s.remove(nolock);

    // The server's session views live in the embedded database as plain views.
    static const RX master(QStringLiteral("\\bmaster\\.sys\\."), CI);
    s.replace(master, QStringLiteral("sys_"));

    // Schema prefix on functions and three-part column names.
    static const RX dbo(QStringLiteral("\\bdbo\\."), CI);
    s.remove(dbo);

    // Today at midnight.
    static const RX today(QStringLiteral(
        "\\bDATEADD\\s*\\(\\s*dd\\s*,\\s*0\\s*,\\s*DATEDIFF\\s*\\(\\s*dd\\s*,\\s*0\\s*,\\s*GETDATE\\s*\\(\\s*\\)\\s*\\)\\s*\\)"), CI);
    s.replace(today, QStringLiteral("datetime(date(GETDATE()))"));

    // ISNULL is a postfix operator in SQLite; the function is IFNULL.
    static const RX isnull(QStringLiteral("(?<![\\w.])ISNULL\\s*\\("), CI);
    s.replace(isnull, QStringLiteral("IFNULL("));

    // RIGHT and LEFT are join keywords in SQLite.
    s = rewriteCalls(s, QStringLiteral("RIGHT"), [](const QStringList& a) {
        return a.size() == 2 ? QStringLiteral("substr(%1,-(%2))").arg(a[0].trimmed(), a[1].trimmed())
                             : QStringLiteral("RIGHT(%1)").arg(a.join(u','));
    });
    s = rewriteCalls(s, QStringLiteral("LEFT"), [](const QStringList& a) {
        return a.size() == 2 ? QStringLiteral("substr(%1,1,%2)").arg(a[0].trimmed(), a[1].trimmed())
                             : QStringLiteral("LEFT(%1)").arg(a.join(u','));
    });
    static const RX len(QStringLiteral("(?<![\\w.])LEN\\s*\\("), CI);
    s.replace(len, QStringLiteral("length("));

    // N'…' Unicode literals.
    static const RX nlit(QStringLiteral("(?<![\\w])N(?=\\x01)"));
    s.remove(nlit);

    // String concatenation: '+' between text operands.
    static const RX plus(QStringLiteral(
        "((?:\\w+\\.)?\\w+|\\x01\\d+\\x01)(\\s*)\\+(\\s*)((?:\\w+\\.)?\\w+|\\x01\\d+\\x01)"));
    int from = 0;
    for (;;) {
        const auto m = plus.match(s, from);
        if (!m.hasMatch())
            break;
        auto isText = [&](const QString& operand) {
            if (operand.startsWith(QChar(1))) {
                const QString lit = literals.value(operand.mid(1, operand.size() - 2).toInt());
                return lit.startsWith(u'\'');
            }
            const QString col = operand.section(u'.', -1).toUpper();
            return m_textColumns.contains(col);
        };
        if (isText(m.captured(1)) || isText(m.captured(4))) {
            s.replace(m.capturedStart(), m.capturedLength(),
                      m.captured(1) + m.captured(2) + QStringLiteral("||") + m.captured(3) + m.captured(4));
            from = m.capturedStart() + m.captured(1).size();
        } else {
            from = m.capturedStart(4);
        }
    }

    s = groupByAsDistinct(s);

    return sqltext::restoreLiterals(s, literals);
}

} // namespace db
