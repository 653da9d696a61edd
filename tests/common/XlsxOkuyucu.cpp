/*
 * Reads an .xlsx file back for tests. Python3's zipfile module lists and extracts the archive
 * members, and QXmlStreamReader parses the extracted XML. sheet first maps each style index to a
 * number format code from xl/styles.xml. It then collects the shared strings if that part is
 * listed, and walks one worksheet cell by cell, giving each cell its format and each shared-string
 * index its text. A python failure or a worksheet XML error is recorded as a non-fatal gtest
 * failure, not thrown, so the test keeps running with empty or partial results.
 */
#include "XlsxOkuyucu.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace xlsx {

namespace {
// Returns python3's standard output. A run that takes over 30 seconds or exits non-zero adds a
// gtest failure carrying stderr and yields an empty byte array.
QByteArray python(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// testzip checks every member's CRC first, so a damaged archive fails the assert, exits non-zero
// and is reported by python(). Otherwise the named member's raw bytes go to stdout.
const char* kRead = "import sys, zipfile\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "bad = z.testzip()\n"
                    "assert bad is None, bad\n"
                    "sys.stdout.buffer.write(z.read(sys.argv[2]))\n";
const char* kList = "import sys, zipfile\n"
                    "print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))\n";

// Only ids 1 to 4 get their real code here. Id 0 gives an empty string, which Cell treats as
// General, and any other id gives a placeholder such as "builtin:14" that tests can still compare.
QString builtinFormat(int id)
{
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    default: return id == 0 ? QString() : QStringLiteral("builtin:%1").arg(id);
    }
}
} // namespace

QStringList entries(const QString& file)
{
    // print leaves one name per line. SkipEmptyParts drops the trailing empty line, and a failed
    // run gives an empty list.
    return QString::fromUtf8(python({QStringLiteral("-c"), QString::fromLatin1(kList), file})).split(u'\n', Qt::SkipEmptyParts);
}

QByteArray entry(const QString& file, const QString& name)
{
    return python({QStringLiteral("-c"), QString::fromLatin1(kRead), file, name});
}

QMap<QString, Cell> sheet(const QString& file, int sheetNumber)
{
    // Styles: numFmts by id, cellXfs by index.
    QMap<int, QString> formats;
    // The n-th xf inside cellXfs gives the numFmtId of style index n, which is the s attribute of
    // a cell.
    QList<int> xfFormat;
    {
        QXmlStreamReader xml(entry(file, QStringLiteral("xl/styles.xml")));
        // numFmt elements count wherever they appear, but xf elements only inside cellXfs.
        // cellStyleXfs also holds xf elements, and their positions are not cell style indices.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(), xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == u"cellXfs")
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf")
                xfFormat << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    QStringList shared;
    // The listing is checked first so that a workbook without shared strings does not make entry
    // report a failure.
    if (entries(file).contains(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(entry(file, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"t")
                shared << xml.readElementText();
        }
    }

    QMap<QString, Cell> cells;
    QXmlStreamReader xml(entry(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cell = Cell{};
            cell.type = xml.attributes().value(QLatin1String("t")).toString();
            const int s = xml.attributes().value(QLatin1String("s")).toInt();
            // Style index 0 and any index past the parsed list leave format empty (General).
            // Example: s=3 with xfFormat[3]=164 and a numFmt of id 164 gives that custom code;
            // xfFormat[3]=2 with no numFmt 2 gives "0.00".
            if (s > 0 && s < xfFormat.size()) {
                const int id = xfFormat[s];
                cell.format = formats.contains(id) ? formats.value(id) : builtinFormat(id);
            }
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            cell.value = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            // A shared-string cell holds an index at this point. QList::value gives an empty
            // string for an index out of range.
            if (cell.type == u"s")
                cell.value = shared.value(cell.value.toInt());
            cells.insert(ref, cell);
        }
    }
    // A parse error also ends the loop, and the cells read up to that point are still returned.
    if (xml.hasError())
        ADD_FAILURE() << "sheet XML: " << xml.errorString().toStdString();
    return cells;
}

} // namespace xlsx
