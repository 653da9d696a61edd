#pragma once

#include <QString>
#include <QStringList>

namespace common {

// A Windows-style INI file kept as its lines, so that writing one value leaves every other
// section, key, comment and their order exactly as they were. Section and key names compare
// case-insensitively; the first occurrence wins, as with the Windows profile functions.
class IniFile {
public:
    enum class LoadStatus { Ok, Missing, ReadError };

    // Reads the file (UTF-8, or Windows-1254 when the bytes are not valid UTF-8).
    LoadStatus load(const QString& path);
    // Writes atomically in the encoding the file was read in (UTF-8 for new files).
    bool save(const QString& path) const;

    // Stored value with surrounding blanks and one pair of quotes removed.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;
    // False when the names or the value cannot be stored in an INI line.
    bool setValue(const QString& section, const QString& key, const QString& value);

    QStringList sections() const;
    QByteArray toBytes() const;
    void setText(const QString& text);

private:
    int findSection(const QString& section) const;             // line index of the header, -1
    int findKey(int sectionLine, const QString& key) const;     // line index, -1
    int sectionEnd(int sectionLine) const;                      // first line after the section

    QStringList m_lines;
    QString m_eol = QStringLiteral("\r\n");
    bool m_ansi = false;
};

} // namespace common
