/*
 * Turns a grid into TableData and writes it as an .xlsx workbook. tableDataFromView fetches every
 * row, keeps the header's visible columns in on-screen order, leaves out hidden rows and ends with
 * the footer named in the view property. SaveToExcel asks for a name with a save dialog, remembers
 * its folder for the next call and passes the data to yaz. ExportViewToExcel has no dialog and
 * ignores what the view hides, exporting the whole model. Write failures reach the user through
 * UyariGoster.
 */
#include "ExcelExport.h"

#include "AnaPencere.h"
#include "common/DialogHost.h"
#include "common/ExcelWriter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>

namespace common::ui {

namespace {

QString& sonKlasor()
{
    // Folder of the last saved file, shared by every SaveToExcel call of the run; empty until the
    // first save.
    static QString folder;
    return folder;
}

// Wait cursor for a scope: the destructor restores the cursor even when the scope is left by an
// exception.
class MesgulImlec {
public:
    MesgulImlec() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MesgulImlec() { QApplication::restoreOverrideCursor(); }
};

QList<int> gorunenSutunlar(QAbstractItemView* view, QAbstractItemModel* model)
{
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    QList<int> columns;
    // A view with no header exports every model column in model order.
    if (!header) {
        for (int c = 0; c < model->columnCount(); ++c)
            columns << c;
        return columns;
    }
    // Walking visual positions and mapping each to its logical column keeps the order the user
    // dragged the columns into.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !header->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

QString sayfaAdi(QAbstractItemView* view)
{
    // A grid's window title names the sheet, e.g. "Sipariş Listesi".
    const QString title = view->window() ? view->window()->windowTitle() : QString();
    return title.isEmpty() ? QStringLiteral("Sayfa1") : title;
}

bool yaz(const TableData& data, const QString& fileName)
{
    QString error;
    bool ok = false;
    {
        // The braces end the wait cursor before the warning dialog appears.
        MesgulImlec imlec;
        ok = writeXlsx(data, fileName, &error);
    }
    if (!ok)
        UyariGoster(QStringLiteral("Excel dosyası oluşturulamadı.\n%1").arg(error), Dikkat);
    return ok;
}

} // namespace

TableData tableDataFromView(QAbstractItemView* view)
{
    if (!view || !view->model())
        return {};
    QAbstractItemModel* model = view->model();
    // A grid that reads its rows as it scrolls exports all of them, not the ones read so far.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    RowFilter filter;
    if (auto* table = qobject_cast<QTableView*>(view))
        filter = [table](int row, const QModelIndex& parent) { return parent.isValid() || !table->isRowHidden(row); };
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        filter = [tree](int row, const QModelIndex& parent) { return !tree->isRowHidden(row, parent); };
    TableData data = tableDataFromModel(model, gorunenSutunlar(view, model), filter);
    data.sheetName = sayfaAdi(view);
    // A grid with a footer names its sums by column caption; they close the sheet.
    const QVariantMap alt = view->property(kExcelAltSatiri).toMap();
    // The footer is added only under real data rows; a caption missing from the map gives an empty
    // QVariant for that column.
    if (!alt.isEmpty() && !data.rows.isEmpty()) {
        QList<QVariant> satir;
        for (const TableColumn& c : data.columns)
            satir << alt.value(c.caption);
        data.rows << satir;
    }
    return data;
}

QString excelDosyaAdi(const QString& chosen)
{
    QString name = chosen.trimmed();
    if (name.isEmpty())
        return {};
    const QFileInfo fi(name);
    const QString suffix = fi.suffix().toLower();
    // The suffix is compared in lower case: "rapor.xlsx" stays, "RAPOR.XLS" becomes "RAPOR.xlsx"
    // (left keeps the dot and drops the three letters), and "rapor" becomes "rapor.xlsx".
    if (suffix == u"xlsx")
        return name;
    if (suffix == u"xls")
        return name.left(name.size() - 3) + QStringLiteral("xlsx");
    return name + QStringLiteral(".xlsx");
}

QString SaveToExcel(QAbstractItemView* view, QWidget* parent, const QList<QVariant>& altSatir)
{
    if (!view || !view->model())
        return {};
    // Owner order: the given parent, then the main window, then the grid's own window.
    QWidget* owner = parent ? parent : anaPencere();
    if (!owner)
        owner = view->window();

    // The last folder may be gone (a removed stick, a deleted folder): start from Documents
    // then, or from home. The dialog would take a missing folder for a file name.
    if (sonKlasor().isEmpty() || !QFileInfo(sonKlasor()).isDir())
        sonKlasor() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Checked again because the Documents folder may not exist either.
    if (!QFileInfo(sonKlasor()).isDir())
        sonKlasor() = QDir::homePath();

    QFileDialog dialog(owner, QStringLiteral("Excel'e Aktar"), sonKlasor(), QStringLiteral("Excel  (*.xls)"));
    dialog.setObjectName(QStringLiteral("dlgExcelKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString fileName = excelDosyaAdi(chosen);
    if (fileName.isEmpty())
        return {};
    // Remembered before the overwrite question, so a refusal still keeps the folder for next time.
    sonKlasor() = QFileInfo(fileName).absolutePath();

    // The dialog only confirmed overwriting the name it showed.
    if (QFileInfo(fileName).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath() && QFileInfo::exists(fileName)
        && !SorguSor(QStringLiteral("%1 zaten var.\nDeğiştirmek istiyor musunuz?").arg(QDir::toNativeSeparators(fileName))))
        return {};

    TableData data;
    {
        MesgulImlec imlec;
        data = tableDataFromView(view);
        // A footer passed by the caller comes after any footer from the view property.
        if (!altSatir.isEmpty())
            data.rows << altSatir;
    }
    return yaz(data, fileName) ? fileName : QString();
}

bool ExportViewToExcel(QAbstractItemView* view, const QString& fileName)
{
    if (!view || !view->model() || fileName.isEmpty())
        return false;
    TableData data;
    {
        MesgulImlec imlec;
        // Takes the whole model, with no column or row filtering and without the fetchMore loop
        // tableDataFromView runs first.
        data = tableDataFromModel(view->model());
    }
    data.sheetName = sayfaAdi(view);
    return yaz(data, fileName);
}

} // namespace common::ui
