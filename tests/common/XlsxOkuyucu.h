#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads back what the Excel export wrote, independently of the writer: the zip through
// Debian's python3, the sheet and style XML with QXmlStreamReader.
namespace xlsx {

struct Cell {
    QString type;    // the "t" attribute: "" for numbers, "s"/"inlineStr"/"str" for text, "b" boolean
    QString value;   // the <v> or inline <t> text
    QString format;  // number format code of the cell's style, "" for General
};

QStringList entries(const QString& file);
QByteArray entry(const QString& file, const QString& name);
// Cells of one sheet by reference ("A1" …); shared strings resolved.
QMap<QString, Cell> sheet(const QString& file, int sheetNumber = 1);

} // namespace xlsx
