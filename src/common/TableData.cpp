/*
 * Turns an item model into TableData for export and decides column types. tableDataFromModel
 * fetches all rows, collectRows walks the tree depth first reading one value per wanted column,
 * and each column then takes its type from the header's ColumnTypeRole or, without it, from
 * inferColumnType over the collected values. exportValue and inferColumnType both rely on
 * parseDateText, so a date text is recognised by the same rule when typing a column and when
 * converting its values.
 */
#include "TableData.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QRegularExpression>

namespace common {

namespace {

// The database keeps dates as 'yyyy-MM-dd HH:mm:ss' text; nothing else is taken for a date.
const QRegularExpression& dateTextPattern()
{
    // Compiled once; accepts a date alone or a date with a time and up to three fraction digits,
    // and nothing before or after.
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2}(\.\d{1,3})?)?$)"));
    return re;
}

QDateTime parseDateText(const QString& s)
{
    if (!dateTextPattern().match(s).hasMatch())
        return {};
    // left(19) drops any fraction. A date-only text fails this 19-character format and becomes
    // that day at 00:00; a text that matches the pattern but names no real day stays invalid.
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

bool isIntegerType(int id)
{
    switch (id) {
    // Character types count as integers too.
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

QString defaultNumberFormat(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QStringLiteral("0");
    case ColumnType::Number: return QStringLiteral("#,##0.00");
    case ColumnType::Date: return QStringLiteral("dd.mm.yyyy");
    case ColumnType::DateTime: return QStringLiteral("dd.mm.yyyy hh:mm:ss");
    case ColumnType::Text:
    // Text and Boolean get an empty format.
    case ColumnType::Boolean: break;
    }
    return {};
}

QVariant exportValue(const QVariant& value, ColumnType type)
{
    // Invalid and null values become an invalid QVariant, written as an empty cell.
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    switch (type) {
    case ColumnType::Date:
    case ColumnType::DateTime:
        if (id == QMetaType::QDateTime || id == QMetaType::QDate)
            return value;
        if (id == QMetaType::QString) {
            const QDateTime dt = parseDateText(value.toString());
            if (dt.isValid())
                return dt;
        }
        return value;
    case ColumnType::Integer:
    case ColumnType::Number:
        if (isIntegerType(id) || isRealType(id))
            return value;
        if (id == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
        }
        return value;
    case ColumnType::Boolean:
    case ColumnType::Text:
        break;
    }
    return value;
}

ColumnType inferColumnType(const QList<QVariant>& values)
{
    enum Seen { None, Int, Real, Date, DateTime, Bool, Other };
    Seen seen = None;
    // seen only widens: Int with Real makes Real, Date with DateTime makes DateTime, and any other
    // pair makes Other; values Int, Real, Bool end as Other.
    auto merge = [&seen](Seen s) {
        if (seen == None || seen == s)
            seen = s;
        else if ((seen == Int && s == Real) || (seen == Real && s == Int))
            seen = Real;
        else if ((seen == Date && s == DateTime) || (seen == DateTime && s == Date))
            seen = DateTime;
        else
            seen = Other;
    };
    for (const QVariant& v : values) {
        if (!v.isValid() || v.isNull())
            continue;
        const int id = v.metaType().id();
        // A QDateTime at exactly midnight counts as a Date, so a column of midnight timestamps
        // becomes Date.
        if (isIntegerType(id))
            merge(Int);
        else if (isRealType(id))
            merge(Real);
        else if (id == QMetaType::Bool)
            merge(Bool);
        else if (id == QMetaType::QDate)
            merge(Date);
        else if (id == QMetaType::QDateTime)
            merge(v.toDateTime().time() == QTime(0, 0) ? Date : DateTime);
        else if (id == QMetaType::QString) {
            const QString s = v.toString();
            // Empty strings are skipped like nulls; a column with nothing left ends as None and so
            // as Text.
            if (s.isEmpty())
                continue;
            const QDateTime dt = parseDateText(s);
            if (!dt.isValid())
                merge(Other);
            else
                merge(dt.time() == QTime(0, 0) ? Date : DateTime);
        } else
            merge(Other);
        // Other absorbs everything after it, so the scan stops early.
        if (seen == Other)
            break;
    }
    switch (seen) {
    case Int: return ColumnType::Integer;
    case Real: return ColumnType::Number;
    case Date: return ColumnType::Date;
    case DateTime: return ColumnType::DateTime;
    case Bool: return ColumnType::Boolean;
    case None:
    case Other: break;
    }
    return ColumnType::Text;
}

namespace {

QVariant cellValue(const QAbstractItemModel* model, const QModelIndex& index)
{
    // ExportValueRole first, then EditRole, then DisplayRole; the first valid answer wins.
    QVariant v = model->data(index, ExportValueRole);
    if (v.isValid())
        return v;
    v = model->data(index, Qt::EditRole);
    if (v.isValid())
        return v;
    return model->data(index, Qt::DisplayRole);
}

void collectRows(QAbstractItemModel* model, const QModelIndex& parent, const QList<int>& columns,
                 const RowFilter& rowFilter, QList<QList<QVariant>>& rows)
{
    // Each parent is fetched to the end before rowCount is read, so a lazily loading model yields
    // all its rows.
    while (model->canFetchMore(parent))
        model->fetchMore(parent);
    const int count = model->rowCount(parent);
    for (int r = 0; r < count; ++r) {
        // A skipped row also skips its children, since the descent comes after this check.
        if (rowFilter && !rowFilter(r, parent))
            continue;
        QList<QVariant> row;
        row.reserve(columns.size());
        for (int c : columns)
            row << cellValue(model, model->index(r, c, parent));
        rows << row;
        // Children hang off column 0 and are appended right after their parent.
        const QModelIndex child = model->index(r, 0, parent);
        if (model->hasChildren(child))
            collectRows(model, child, columns, rowFilter, rows);
    }
}

} // namespace

TableData tableDataFromModel(QAbstractItemModel* model, const QList<int>& columnsWanted, const RowFilter& rowFilter)
{
    TableData data;
    // A null model gives an empty TableData.
    if (!model)
        return data;
    while (model->canFetchMore({}))
        model->fetchMore({});
    QList<int> columns = columnsWanted;
    if (columns.isEmpty())
        for (int c = 0; c < model->columnCount(); ++c)
            columns << c;

    collectRows(model, {}, columns, rowFilter, data.rows);

    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        TableColumn col;
        col.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant declared = model->headerData(c, Qt::Horizontal, ColumnTypeRole);
        if (declared.isValid()) {
            // The declared int is cast straight to ColumnType, and the values are not looked at.
            col.type = static_cast<ColumnType>(declared.toInt());
        } else {
            QList<QVariant> values;
            values.reserve(data.rows.size());
            for (const auto& row : data.rows)
                values << row[i];
            col.type = inferColumnType(values);
        }
        col.numberFormat = model->headerData(c, Qt::Horizontal, NumberFormatRole).toString();
        data.columns << col;
    }
    return data;
}

} // namespace common
