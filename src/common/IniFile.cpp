/*
 * Keeps an INI file as a list of text lines and edits it in place. load decodes the bytes and
 * remembers the encoding and line ending, and setText splits the text into m_lines. The find
 * helpers scan lines for headers and keys, and setValue rewrites, appends or inserts one line.
 * toBytes joins the lines again, and save writes them through QSaveFile, so comments and blank
 * lines survive every write.
 */
#include "IniFile.h"

#include "Utils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace common {

namespace {

bool isSectionHeader(const QString& trimmed)
{
    // Any trimmed line that begins with '[' and contains a ']' is a header, whatever follows the
    // bracket.
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString sectionName(const QString& trimmed)
{
    // Text between '[' and the first ']', trimmed: "[ Genel ] x" gives "Genel".
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(u';');
}

// Name part of a "key=value" line, or a null string for lines that are not key lines.
QString keyName(const QString& trimmed)
{
    if (trimmed.isEmpty() || isComment(trimmed) || isSectionHeader(trimmed))
        return {};
    const int eq = trimmed.indexOf(u'=');
    return eq < 0 ? trimmed : trimmed.left(eq).trimmed();
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

bool isQuoted(const QString& s)
{
    return s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front();
}

} // namespace

IniFile::LoadStatus IniFile::load(const QString& path)
{
    // State is reset first, so after Missing or ReadError the object is empty and saves as a new
    // UTF-8 file with CRLF.
    m_lines.clear();
    m_ansi = false;
    m_eol = QStringLiteral("\r\n");
    if (!QFileInfo::exists(path))
        return LoadStatus::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadStatus::ReadError;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadStatus::ReadError;

    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    // hasError is the only test: any invalid UTF-8 sequence switches the whole file to
    // Windows-1254.
    if (utf8.hasError()) {
        // Installation tools on Windows write the ANSI code page.
        text = fromWindows1254(body);
        m_ansi = true;
    }
    setText(text);
    // Decided on the raw bytes: LF only when no CRLF appears at all, so a file with mixed endings
    // keeps CRLF.
    if (!bytes.contains("\r\n") && bytes.contains('\n'))
        m_eol = QStringLiteral("\n");
    return LoadStatus::Ok;
}

void IniFile::setText(const QString& text)
{
    QString t = text;
    // CRLF is replaced before lone CR, so "a\r\nb" gives two lines, not three.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    m_lines = t.split(u'\n');
    // The empty piece after a final newline is dropped, because toBytes adds one ending after
    // every line.
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + m_eol;
    if (m_ansi) {
        // Characters outside the code page become '?', so decoding no longer gives the same text
        // and the file is written as UTF-8.
        const QByteArray ansi = toWindows1254(text);
        // Only keep the old encoding while it can hold everything.
        if (fromWindows1254(ansi) == text)
            return ansi;
    }
    return text.toUtf8();
}

bool IniFile::save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    // A short write cancels, leaving the old file untouched; commit replaces it only when every
    // byte was written.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int IniFile::findSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (isSectionHeader(t) && sectionName(t).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i].trimmed()))
        ++i;
    return i;
}

int IniFile::findKey(int sectionLine, const QString& key) const
{
    const QString wanted = key.trimmed();
    const int end = sectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QString t = m_lines[i].trimmed();
        if (!t.contains(u'='))
            continue;
        if (keyName(t).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, bool* found) const
{
    if (found)
        *found = false;
    const int s = findSection(section);
    if (s < 0)
        return {};
    const int k = findKey(s, key);
    if (k < 0)
        return {};
    if (found)
        *found = true;
    const QString& line = m_lines[k];
    // Everything after the first '=': the line 'Ad = "  x "' yields '  x '.
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (isQuoted(v))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (sec.isEmpty() || sec.contains(u']') || hasLineBreak(sec))
        return false;
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || hasLineBreak(k))
        return false;
    if (hasLineBreak(value))
        return false;

    // Blanks at either end and quoted values would be lost on reading: protect them with quotes.
    QString stored = value;
    // A value ' a' is stored as '" a"', and '"x"' as '""x""', so value strips exactly the added
    // pair.
    if (value.trimmed() != value || isQuoted(value))
        stored = u'"' + value + u'"';
    const QString line = k + u'=' + stored;

    int s = findSection(sec);
    if (s < 0) {
        // A new section goes to the end, after one blank line unless the last line is already
        // blank.
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines << QString();
        m_lines << (u'[' + sec + u']') << line;
        return true;
    }
    const int existing = findKey(s, k);
    if (existing >= 0) {
        m_lines[existing] = line;
        return true;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    int insertAt = sectionEnd(s);
    // With lines [S], a=1, blank, [T], sectionEnd points at [T]; backing over the blank inserts
    // the key right after a=1.
    while (insertAt > s + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString& line : m_lines) {
        const QString t = line.trimmed();
        if (isSectionHeader(t))
            out << sectionName(t);
    }
    return out;
}

} // namespace common
