#pragma once

#include "TableData.h"

#include <QString>

namespace common {

// Writes the table as an .xlsx workbook: a bold header row, every row, numbers as numbers and
// dates as dates with their number formats, text as text. Rows beyond one sheet's capacity go
// on to further sheets. The file is replaced only once the whole workbook has been written.
// On failure returns false and, when error is given, a Turkish explanation.
bool writeXlsx(const TableData& table, const QString& fileName, QString* error = nullptr);

// Largest number of data rows on one sheet (the header takes one row).
int xlsxRowsPerSheet();
// Lowers that number so tests reach the overflow without a million rows; 0 restores it.
void setXlsxRowsPerSheetForTest(int rows);

} // namespace common
