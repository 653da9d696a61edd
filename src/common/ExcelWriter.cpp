/*
 * Writes a TableData to an .xlsx file through libxlsxwriter. writeXlsx first checks the column
 * count and the target folder, then writes a temporary file beside the target. It spreads the rows
 * over sheets of xlsxRowsPerSheet rows each. Every sheet gets column widths, a bold frozen header
 * row and an autofilter. Each cell is written by its column's type, and a value that does not fit
 * that type falls back to text. On success the temporary file is renamed over the target. On any
 * failure it is deleted, *error gets the message and false is returned.
 */
#include "ExcelWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace common {

namespace {

// Excel's limit on text in one cell; longer captions and values are cut to this length.
constexpr int kMaxCellText = 32767;
constexpr int kMaxColumns = LXW_COL_MAX;

// One row of each sheet is kept for the header, so the header plus the data rows fit in
// LXW_ROW_MAX.
int s_rowsPerSheet = LXW_ROW_MAX - 1;

// Characters Excel forbids become spaces, one leading and one trailing apostrophe are dropped, and
// an empty name becomes "Sayfa". From the second sheet on, or when no name was wanted, the name is
// cut to leave room and index+1 is appended. "Stok" gives "Stok", then "Stok2" and "Stok3"; an
// empty name gives "Sayfa1", "Sayfa2".
QString sheetNameFor(const QString& wanted, int index)
{
    QString name = wanted.trimmed();
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u' ');
    if (name.startsWith(u'\''))
        name.remove(0, 1);
    if (name.endsWith(u'\''))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Sayfa");
    if (index > 0 || wanted.trimmed().isEmpty())
        name = name.left(LXW_SHEETNAME_MAX - 4) + QString::number(index + 1);
    return name.left(LXW_SHEETNAME_MAX);
}

struct Workbook {
    lxw_workbook* wb = nullptr;
    // Closes a workbook still open when writeXlsx returns early, which frees its memory and
    // temporary files.
    ~Workbook()
    {
        // A workbook that was never closed still owns memory and temporary files.
        if (wb)
            workbook_close(wb);
    }
};

QString lxwMessage(lxw_error err)
{
    return QString::fromUtf8(lxw_strerror(err));
}

// Starts from the caption's length and widens it over at most the first 2000 rows. Dates use a
// fixed 10 and date-times 19; numbers add 4 to their text, and other values use their text as it
// is. The result adds 2 and is held within 6..60. A caption "Fiyat" (5) with a value "1234.5"
// (6+4=10) gives 12.
double columnWidth(const TableColumn& column, const QList<QList<QVariant>>& rows, int col)
{
    qsizetype width = column.caption.size();
    const int sample = std::min<qsizetype>(rows.size(), 2000);
    for (int r = 0; r < sample; ++r) {
        const QVariant& v = rows[r][col];
        switch (column.type) {
        case ColumnType::Date: width = std::max<qsizetype>(width, 10); break;
        case ColumnType::DateTime: width = std::max<qsizetype>(width, 19); break;
        case ColumnType::Number: width = std::max<qsizetype>(width, v.toString().size() + 4); break;
        default: width = std::max<qsizetype>(width, v.toString().size()); break;
        }
    }
    return std::clamp<double>(width + 2, 6, 60);
}

// Milliseconds become a fraction of a second: 12:30:05.250 gives sec 5.25.
lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

} // namespace

int xlsxRowsPerSheet()
{
    return s_rowsPerSheet;
}

// Lets tests reach the sheet overflow without a million rows.
void setXlsxRowsPerSheetForTest(int rows)
{
    // A non-positive count restores the default, and a larger one is capped at the sheet's
    // maximum.
    s_rowsPerSheet = rows > 0 ? std::min(rows, LXW_ROW_MAX - 1) : LXW_ROW_MAX - 1;
}

bool writeXlsx(const TableData& table, const QString& fileName, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (table.columns.isEmpty())
        return fail(QStringLiteral("Aktarılacak sütun yok."));
    if (table.columns.size() > kMaxColumns)
        return fail(QStringLiteral("Excel bir sayfada en fazla %1 sütun alır.").arg(kMaxColumns));

    // Only the folder has to exist; the target file itself may be new.
    const QFileInfo target(fileName);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(target.absolutePath())));

    // Written beside the target and moved over it at the end: an existing file survives a failure.
    const QString tempPath = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.completeBaseName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
    // From here, every failure calls cleanup, which closes the workbook if it is open and removes
    // the temporary file, so no partial file is left behind.
    Workbook book;
    auto cleanup = [&book, &tempPath] {
        if (book.wb) {
            workbook_close(book.wb);
            book.wb = nullptr;
        }
        QFile::remove(tempPath);
    };

    const QByteArray tempName = QFile::encodeName(tempPath);
    const QByteArray tmpDir = QFile::encodeName(QDir::tempPath());
    // constant_memory flushes each row to temporary files under tmpdir, so memory stays flat but
    // cells must be written in row order, which the loop keeps: header first, then ascending rows.
    // zip64 allows files over 4 GB. tmpDir outlives the workbook.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    options.use_zip64 = LXW_TRUE;

    book.wb = workbook_new_opt(tempName.constData(), &options);
    if (!book.wb) {
        cleanup();
        return fail(QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(QDir::toNativeSeparators(fileName)));
    }

    lxw_format* headerFormat = workbook_add_format(book.wb);
    format_set_bold(headerFormat);
    format_set_bg_color(headerFormat, 0xD9E1F2);
    format_set_border(headerFormat, LXW_BORDER_THIN);

    // Formats are shared by their format string, so each distinct string is added to the workbook
    // once; columnFormats[c] is null for a column without a format.
    QHash<QString, lxw_format*> formats;
    QList<lxw_format*> columnFormats;
    for (const TableColumn& c : table.columns) {
        const QString fmt = c.numberFormat.isEmpty() ? defaultNumberFormat(c.type) : c.numberFormat;
        lxw_format* f = nullptr;
        if (!fmt.isEmpty()) {
            f = formats.value(fmt);
            if (!f) {
                f = workbook_add_format(book.wb);
                format_set_num_format(f, fmt.toUtf8().constData());
                formats.insert(fmt, f);
            }
        }
        columnFormats << f;
    }

    const int columnCount = static_cast<int>(table.columns.size());
    const int perSheet = xlsxRowsPerSheet();
    const qsizetype rowCount = table.rows.size();
    // Rounds up and never goes below one sheet: with 1000 rows per sheet, 2500 rows give 3 sheets
    // of 1000, 1000 and 500 rows, and an empty table still gets one sheet with its header.
    const qsizetype sheetCount = std::max<qsizetype>(1, (rowCount + perSheet - 1) / perSheet);

    for (qsizetype sheet = 0; sheet < sheetCount; ++sheet) {
        const QByteArray name = sheetNameFor(table.sheetName, static_cast<int>(sheet)).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book.wb, name.constData());
        if (!ws) {
            cleanup();
            return fail(QStringLiteral("Excel sayfası eklenemedi."));
        }
        // The widths are taken from the same first rows for every sheet.
        for (int c = 0; c < columnCount; ++c)
            worksheet_set_column(ws, c, c, columnWidth(table.columns[c], table.rows, c), nullptr);
        // Freezes the header row.
        worksheet_freeze_panes(ws, 1, 0);

        for (int c = 0; c < columnCount; ++c)
            worksheet_write_string(ws, 0, c, table.columns[c].caption.left(kMaxCellText).toUtf8().constData(), headerFormat);

        const qsizetype first = sheet * perSheet;
        const qsizetype last = std::min(rowCount, first + perSheet);
        for (qsizetype r = first; r < last; ++r) {
            const auto& row = table.rows[r];
            // Row numbers restart after the header on each sheet: with 1000 per sheet, data row
            // 1000 is row 1 of the second sheet.
            const lxw_row_t xr = static_cast<lxw_row_t>(r - first + 1);
            // A short row leaves its missing cells empty, and values past the last column are
            // ignored.
            for (int c = 0; c < columnCount && c < row.size(); ++c) {
                const TableColumn& col = table.columns[c];
                const QVariant v = exportValue(row[c], col.type);
                // Invalid and null values leave the cell blank.
                if (!v.isValid() || v.isNull())
                    continue;
                lxw_error err = LXW_NO_ERROR;
                const int id = v.metaType().id();
                // Only numeric metatypes count as numbers, so a numeric string stays text. NaN and
                // infinities also fall through to text.
                const bool numeric = id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int
                    || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong
                    || id == QMetaType::Short || id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::ULong;
                if ((col.type == ColumnType::Integer || col.type == ColumnType::Number) && numeric && std::isfinite(v.toDouble())) {
                    err = worksheet_write_number(ws, xr, c, v.toDouble(), columnFormats[c]);
                } else if ((col.type == ColumnType::Date || col.type == ColumnType::DateTime)
                           && (id == QMetaType::QDateTime || id == QMetaType::QDate) && v.toDateTime().isValid()
                           && v.toDateTime().date().year() >= 1900 && v.toDateTime().date().year() <= 9999) {
                    lxw_datetime d = toLxw(v.toDateTime());
                    err = worksheet_write_datetime(ws, xr, c, &d, columnFormats[c]);
                } else if (col.type == ColumnType::Boolean && id == QMetaType::Bool) {
                    err = worksheet_write_boolean(ws, xr, c, v.toBool() ? 1 : 0, nullptr);
                } else {
                    // Whatever does not fit the column's type is kept as text, never dropped.
                    const QString s = v.toString();
                    // An empty string leaves the cell blank instead of writing an empty text cell.
                    if (s.isEmpty())
                        continue;
                    err = worksheet_write_string(ws, xr, c, s.left(kMaxCellText).toUtf8().constData(), nullptr);
                }
                if (err != LXW_NO_ERROR) {
                    cleanup();
                    return fail(QStringLiteral("Excel dosyası yazılamadı: %1").arg(lxwMessage(err)));
                }
            }
        }
        // The filter spans the header and this sheet's data rows; a sheet with no data filters the
        // header alone.
        if (last > first)
            worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(last - first), static_cast<lxw_col_t>(columnCount - 1));
        else
            worksheet_autofilter(ws, 0, 0, 0, static_cast<lxw_col_t>(columnCount - 1));
    }

    // Closing is what writes the file. wb is cleared at once, so neither cleanup nor the
    // destructor closes it a second time.
    const lxw_error closeErr = workbook_close(book.wb);
    book.wb = nullptr;
    if (closeErr != LXW_NO_ERROR) {
        cleanup();
        return fail(QStringLiteral("Excel dosyası yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(fileName), lxwMessage(closeErr)));
    }
    // A failed rename removes the temporary file and leaves an existing target untouched.
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        cleanup();
        return fail(QStringLiteral("Dosya yazılamadı: %1\nDosya başka bir programda açık olabilir.")
                        .arg(QDir::toNativeSeparators(fileName)));
    }
    return true;
}

} // namespace common
