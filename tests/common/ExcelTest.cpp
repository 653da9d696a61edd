/*
 * Tests the workbook writer and the conversion of item models into TableData. writeXlsx is fed a
 * hand-built TableData, and its file is read back cell by cell to check cell types, number formats
 * and date serials. Further tests cover splitting rows over several sheets, failures that must
 * leave no file behind, column types inferred from values, and how tableDataFromModel pages
 * through a model, picks and orders columns, filters rows and flattens child rows.
 */
#include "XlsxOkuyucu.h"
#include "common/ExcelWriter.h"
#include "common/TableData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace common;

namespace {

// Excel's day number of a date (1899-12-30 is day 0), computed apart from the writer.
double excelSerial(const QDateTime& dt)
{
    // Whole days from the base date plus the fraction of the day, e.g. 10:30 adds 37800000 /
    // 86400000 = 0.4375.
    return QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// One column per column type; the second row holds empty values, a non-number in the number column
// and a date text in the date-time column.
TableData ornekTablo()
{
    TableData t;
    t.sheetName = QStringLiteral("Sipariş Listesi");
    t.columns = {
        {QStringLiteral("Stok Kodu"), ColumnType::Text, {}},
        {QStringLiteral("Miktar"), ColumnType::Integer, {}},
        {QStringLiteral("Fiyat"), ColumnType::Number, QStringLiteral("#,##0.00 \"TL\"")},
        {QStringLiteral("Tarih"), ColumnType::Date, {}},
        {QStringLiteral("Kayıt"), ColumnType::DateTime, {}},
        {QStringLiteral("Aktif"), ColumnType::Boolean, {}},
    };
    t.rows = {
        {QStringLiteral("0012"), qlonglong(5), 1250.5, QStringLiteral("2024-03-15 00:00:00"),
         QDateTime(QDate(2024, 3, 15), QTime(10, 30)), true},
        {QStringLiteral("ŞAFT-İĞ"), QVariant(), QStringLiteral("yok"), QVariant(), QStringLiteral("2024-03-16 08:15:00"), false},
    };
    return t;
}

} // namespace

TEST(ExcelWriter, NumbersAndDatesAreWrittenNatively)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(ornekTablo(), file, &error)) << error.toStdString();

    EXPECT_TRUE(xlsx::entries(file).contains(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(xlsx::entry(file, QStringLiteral("xl/workbook.xml")).contains("name=\"Sipariş Listesi\""));
    const auto cells = xlsx::sheet(file);

    // Header row: the captions as text.
    const char* headers[] = {"Stok Kodu", "Miktar", "Fiyat", "Tarih", "Kayıt", "Aktif"};
    for (int c = 0; c < 6; ++c) {
        // Builds the reference from the column index ('A' + c and row 1), which is enough for
        // these six columns.
        const QString ref = QString(QChar(u'A' + c)) + u'1';
        ASSERT_TRUE(cells.contains(ref)) << ref.toStdString();
        // Header cells always carry a type attribute, i.e. they are text cells.
        EXPECT_NE(cells[ref].type, QString());
        EXPECT_EQ(cells[ref].value, QString::fromUtf8(headers[c]));
    }

    // A code made of digits stays text.
    EXPECT_NE(cells[QStringLiteral("A2")].type, QString());
    EXPECT_EQ(cells[QStringLiteral("A2")].value, QStringLiteral("0012"));
    EXPECT_EQ(cells[QStringLiteral("A3")].value, QStringLiteral("ŞAFT-İĞ"));

    // Numbers: no type attribute (a number cell), with the column's format.
    EXPECT_EQ(cells[QStringLiteral("B2")].type, QString());
    EXPECT_EQ(cells[QStringLiteral("B2")].value.toDouble(), 5.0);
    // An integer column with no declared format gets "0".
    EXPECT_EQ(cells[QStringLiteral("B2")].format, QStringLiteral("0"));
    EXPECT_EQ(cells[QStringLiteral("C2")].type, QString());
    EXPECT_EQ(cells[QStringLiteral("C2")].value.toDouble(), 1250.5);
    EXPECT_EQ(cells[QStringLiteral("C2")].format, QStringLiteral("#,##0.00 \"TL\""));

    // Dates: day numbers with a date format; database date texts are dates too.
    EXPECT_EQ(cells[QStringLiteral("D2")].type, QString());
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("D2")].value.toDouble(), excelSerial(QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
    EXPECT_EQ(cells[QStringLiteral("D2")].format, QStringLiteral("dd.mm.yyyy"));
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("E2")].value.toDouble(), excelSerial(QDateTime(QDate(2024, 3, 15), QTime(10, 30))));
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("E3")].value.toDouble(), excelSerial(QDateTime(QDate(2024, 3, 16), QTime(8, 15))));
    EXPECT_EQ(cells[QStringLiteral("E2")].format, QStringLiteral("dd.mm.yyyy hh:mm:ss"));

    // Boolean cells have type "b" and hold 1 or 0.
    EXPECT_EQ(cells[QStringLiteral("F2")].type, QStringLiteral("b"));
    EXPECT_EQ(cells[QStringLiteral("F2")].value, QStringLiteral("1"));
    EXPECT_EQ(cells[QStringLiteral("F3")].value, QStringLiteral("0"));

    // Empty values leave empty cells; a value that is not a number is kept as text.
    EXPECT_FALSE(cells.contains(QStringLiteral("B3")));
    EXPECT_FALSE(cells.contains(QStringLiteral("D3")));
    EXPECT_NE(cells[QStringLiteral("C3")].type, QString());
    EXPECT_EQ(cells[QStringLiteral("C3")].value, QStringLiteral("yok"));
}

TEST(ExcelWriter, RowsBeyondOneSheetContinueOnTheNext)
{
    // Two rows per sheet force a split; the limit is reset to 0 before any assertion, so a failure
    // cannot leak it into other tests.
    setXlsxRowsPerSheetForTest(2);
    TableData t;
    t.columns = {{QStringLiteral("No"), ColumnType::Integer, {}}};
    for (int i = 1; i <= 5; ++i)
        t.rows << QList<QVariant>{i};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cok.xlsx"));
    const bool ok = writeXlsx(t, file);
    setXlsxRowsPerSheetForTest(0);
    ASSERT_TRUE(ok);

    // Every sheet repeats the header in A1, so five rows at two per sheet fill three sheets with
    // 2, 2 and 1 rows.
    const QList<QStringList> expected = {{"1", "2"}, {"3", "4"}, {"5"}};
    for (int s = 0; s < 3; ++s) {
        const auto cells = xlsx::sheet(file, s + 1);
        EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("No"));
        QStringList values;
        for (int r = 2; cells.contains(QStringLiteral("A%1").arg(r)); ++r)
            values << cells[QStringLiteral("A%1").arg(r)].value;
        EXPECT_EQ(values, expected[s]) << "sheet " << s + 1;
    }
    EXPECT_FALSE(xlsx::entries(file).contains(QStringLiteral("xl/worksheets/sheet4.xml")));
    // Zero restores the default, one row short of Excel's 1048576 so the header still fits.
    EXPECT_EQ(xlsxRowsPerSheet(), 1048575);
}

TEST(ExcelWriter, AFailureLeavesNoHalfWrittenFile)
{
    QTemporaryDir dir;
    QString error;
    // Target folder missing.
    EXPECT_FALSE(writeXlsx(ornekTablo(), dir.filePath(QStringLiteral("yok/liste.xlsx")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Klasör bulunamadı"))) << error.toStdString();

    // A folder in the target's place cannot be replaced: error, and the temporary file is gone.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("liste.xlsx")));
    error.clear();
    EXPECT_FALSE(writeXlsx(ornekTablo(), dir.filePath(QStringLiteral("liste.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());

    // No columns: nothing to write.
    EXPECT_FALSE(writeXlsx(TableData{}, dir.filePath(QStringLiteral("bos.xlsx")), &error));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bos.xlsx"))));
}

TEST(ExcelWriter, AnExistingFileIsReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski içerik");
    }
    ASSERT_TRUE(writeXlsx(ornekTablo(), file));
    EXPECT_EQ(xlsx::sheet(file).value(QStringLiteral("A2")).value, QStringLiteral("0012"));
    // Only the target remains, so the old content was replaced without leaving a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.xlsx")});
}

TEST(ColumnTypes, InferredFromTheValues)
{
    const QDateTime noon(QDate(2024, 1, 2), QTime(12, 0));
    const QDateTime midnight(QDate(2024, 1, 2), QTime(0, 0));
    struct Case {
        QList<QVariant> values;
        ColumnType expected;
    };
    // Nulls are skipped; mixing ints with a double gives Number; date texts or date values all at
    // midnight give Date, and any time of day gives DateTime; digit strings stay Text to keep
    // leading zeros; one non-matching value, or nothing but empties, gives Text.
    const QList<Case> cases = {
        {{1, qlonglong(2), QVariant()}, ColumnType::Integer},
        {{1, 2.5}, ColumnType::Number},
        {{QStringLiteral("2024-01-02 00:00:00"), QStringLiteral("2024-01-03 00:00:00")}, ColumnType::Date},
        {{QStringLiteral("2024-01-02 00:00:00"), QStringLiteral("2024-01-03 10:00:00")}, ColumnType::DateTime},
        {{midnight, QDate(2024, 1, 5)}, ColumnType::Date},
        {{noon}, ColumnType::DateTime},
        {{QStringLiteral("0012"), QStringLiteral("12")}, ColumnType::Text},
        {{1, QStringLiteral("a")}, ColumnType::Text},
        {{QStringLiteral("2024-01-02 00:00:00"), QStringLiteral("dün")}, ColumnType::Text},
        {{true, false}, ColumnType::Boolean},
        {{QVariant(), QString()}, ColumnType::Text},
    };
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(inferColumnType(cases[i].values), cases[i].expected) << "case " << i;
}

namespace {
// A model that hands out its rows in pages, like a database query model.
class SayfaliModel : public QAbstractTableModel {
public:
    explicit SayfaliModel(int total) : m_total(total) {}
    // Only loaded rows are reported, so a reader must keep calling fetchMore until canFetchMore
    // turns false.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_loaded; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 2 shows nothing but supplies an export value; tableDataFromModel must take that
        // value.
        if (role == ExportValueRole && index.column() == 2)
            return QStringLiteral("1VAR");  // the code behind an icon column
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (index.column()) {
        case 0: return index.row() + 1;
        case 1: return QStringLiteral("2024-02-%1 00:00:00").arg(index.row() % 28 + 1, 2, 10, QLatin1Char('0'));
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return QStringList{QStringLiteral("No"), QStringLiteral("Tarih"), QStringLiteral("Durum")}.value(section);
        // Declares column 0 as Number with its own format, overriding the Integer that its values
        // would infer.
        if (role == ColumnTypeRole && section == 0)
            return int(ColumnType::Number);
        if (role == NumberFormatRole && section == 0)
            return QStringLiteral("#,##0");
        return {};
    }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && m_loaded < m_total; }
    void fetchMore(const QModelIndex&) override
    {
        // Pages hold at most 256 rows: 1000 rows load as 256, 256, 256 and 232.
        const int n = std::min(256, m_total - m_loaded);
        beginInsertRows({}, m_loaded, m_loaded + n - 1);
        m_loaded += n;
        endInsertRows();
    }

private:
    int m_total;
    int m_loaded = 0;
};
} // namespace

TEST(TableDataFromModel, FetchesEveryRowAndHonoursDeclaredColumns)
{
    SayfaliModel model(1000);
    const TableData t = tableDataFromModel(&model);
    ASSERT_EQ(t.rows.size(), 1000);
    EXPECT_EQ(t.rows.last().value(0).toInt(), 1000);
    ASSERT_EQ(t.columns.size(), 3);
    EXPECT_EQ(t.columns[0].caption, QStringLiteral("No"));
    EXPECT_EQ(t.columns[0].type, ColumnType::Number);  // declared, not inferred
    EXPECT_EQ(t.columns[0].numberFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(t.columns[1].type, ColumnType::Date);    // inferred from the date texts
    EXPECT_EQ(t.rows[0].value(2).toString(), QStringLiteral("1VAR"));

    // Chosen columns in the chosen order, filtered rows.
    SayfaliModel again(10);
    // Columns 2 and 0 come out in that order; the filter keeps rows 0, 2, 4, 6 and 8, so the
    // second kept row is model row 2, whose number is 3.
    const TableData part = tableDataFromModel(&again, {2, 0}, [](int row, const QModelIndex&) { return row % 2 == 0; });
    ASSERT_EQ(part.rows.size(), 5);
    EXPECT_EQ(part.columns[0].caption, QStringLiteral("Durum"));
    EXPECT_EQ(part.rows[1], (QList<QVariant>{QStringLiteral("1VAR"), 3}));
}

TEST(TableDataFromModel, ChildRowsFollowTheirParent)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Sipariş"), QStringLiteral("Tutar")});
    for (int g = 1; g <= 2; ++g) {
        QList<QStandardItem*> parent{new QStandardItem(QStringLiteral("S%1").arg(g)), new QStandardItem()};
        for (int l = 1; l <= 2; ++l) {
            auto* amount = new QStandardItem();
            amount->setData(g * 10.0 + l, Qt::EditRole);
            parent[0]->appendRow({new QStandardItem(QStringLiteral("S%1-%2").arg(g).arg(l)), amount});
        }
        model.appendRow(parent);
    }
    // Child rows are placed straight after their parent; the Tutar column is inferred as Number
    // from the children's amounts even though the parents' cells are empty.
    const TableData t = tableDataFromModel(&model);
    QStringList order;
    for (const auto& row : t.rows)
        order << row[0].toString();
    EXPECT_EQ(order, (QStringList{"S1", "S1-1", "S1-2", "S2", "S2-1", "S2-2"}));
    EXPECT_EQ(t.columns[1].type, ColumnType::Number);
}
