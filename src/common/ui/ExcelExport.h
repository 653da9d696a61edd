#pragma once

#include "common/TableData.h"

#include <QString>

class QAbstractItemView;
class QWidget;

namespace common::ui {

// The grid as the user sees it: shown columns in their on-screen order, every row (fetched to
// the end, child rows after their parent, rows the view hides left out).
TableData tableDataFromView(QAbstractItemView* view);
// Property of a view (QVariantMap, column caption → value): the footer row its export ends with.
inline constexpr const char* kExcelAltSatiri = "excelAltSatiri";

// "Excel'e Aktar" of every grid: asks for a file name with the save dialog and writes the grid
// as an .xlsx workbook; Cancel does nothing. Returns the file written, or empty. A grid with a
// footer gives it as one more row, a value per shown column.
QString SaveToExcel(QAbstractItemView* view, QWidget* parent = nullptr, const QList<QVariant>& altSatir = {});

// Every field of the view's data, whatever the view shows, written to the given file.
// A failure is reported to the user; returns whether the file was written.
bool ExportViewToExcel(QAbstractItemView* view, const QString& fileName);

// The name a chosen file is written under: an .xlsx workbook gets the "xlsx" extension.
QString excelDosyaAdi(const QString& chosen);

} // namespace common::ui
