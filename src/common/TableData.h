#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <Qt>

#include <functional>

class QAbstractItemModel;
class QModelIndex;

namespace common {

// How a column is written to a spreadsheet.
enum class ColumnType { Text, Integer, Number, Date, DateTime, Boolean };

// Header roles a grid model may answer (horizontal headerData) to fix the export of a column;
// without them the type is taken from the values.
constexpr int ColumnTypeRole = Qt::UserRole + 0x4E0;    // int(ColumnType)
constexpr int NumberFormatRole = Qt::UserRole + 0x4E1;  // Excel number format, e.g. "#,##0.00"
// Data role for the value to export when the edit value is not it (icons drawn from codes …).
constexpr int ExportValueRole = Qt::UserRole + 0x4E2;

struct TableColumn {
    QString caption;
    ColumnType type = ColumnType::Text;
    QString numberFormat;  // empty: the type's default
};

// A grid's data, detached from any widget: what the spreadsheet export writes.
struct TableData {
    QString sheetName;
    QList<TableColumn> columns;
    QList<QList<QVariant>> rows;  // one value per column; invalid/null = empty cell
};

QString defaultNumberFormat(ColumnType type);

// Values of a column, as the export reads them: text dates ("yyyy-MM-dd HH:mm:ss") become
// dates; anything that does not fit the type stays as it is.
QVariant exportValue(const QVariant& value, ColumnType type);

// Type of a column from its values: numbers, real dates and date texts of the database form;
// anything mixed or unknown is text.
ColumnType inferColumnType(const QList<QVariant>& values);

// Every row of a model (fetching until the model has no more, children after their parent),
// the given columns in the given order (empty: all columns). rowFilter may skip rows.
using RowFilter = std::function<bool(int row, const QModelIndex& parent)>;
TableData tableDataFromModel(QAbstractItemModel* model, const QList<int>& columns = {}, const RowFilter& rowFilter = {});

} // namespace common
