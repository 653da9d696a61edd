/*
 * Reads and writes the workstation identity INI file; an empty folder means the program folder.
 * IstasyonOku returns nothing unless the file exists, is readable, parses, and holds all three
 * values in the expected form. IstasyonYaz writes all three keys and reports success from the
 * settings status after the flush.
 */
#include "Istasyon.h"

#include "common/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace session {

namespace {
QString pathIn(const QString& folder)
{
    return QDir(folder.isEmpty() ? common::programFolder() : folder).filePath(QString::fromLatin1(kIstasyonDosyasi));
}
} // namespace

std::optional<IstasyonKimligi> IstasyonOku(const QString& folder)
{
    const QString path = pathIn(folder);
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isReadable())
        return std::nullopt;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return std::nullopt;
    s.beginGroup(QStringLiteral("Istasyon"));
    bool okMode = false;
    bool okTerminal = false;
    IstasyonKimligi k;
    // Values are trimmed before parsing, so " 1 " gives 1. A missing key gives empty text, which
    // fails toInt and rejects the record.
    k.girisModu = s.value(QStringLiteral("GirisModu")).toString().trimmed().toInt(&okMode);
    k.terminalNo = s.value(QStringLiteral("TerminalNo")).toString().trimmed().toInt(&okTerminal);
    k.kullaniciKodu = s.value(QStringLiteral("KullaniciKodu")).toString().trimmed();
    // GirisModu=2 is rejected. TerminalNo has no range check, so 0 or a negative number passes.
    if (!okMode || (k.girisModu != 0 && k.girisModu != 1) || !okTerminal || k.kullaniciKodu.isEmpty())
        return std::nullopt;
    return k;
}

bool IstasyonYaz(const IstasyonKimligi& k, const QString& folder)
{
    QSettings s(pathIn(folder), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Istasyon"));
    s.setValue(QStringLiteral("GirisModu"), k.girisModu);
    s.setValue(QStringLiteral("TerminalNo"), k.terminalNo);
    s.setValue(QStringLiteral("KullaniciKodu"), k.kullaniciKodu);
    s.endGroup();
    s.sync();
    // The status is read after sync so that a failed write to the file shows as false.
    return s.status() == QSettings::NoError;
}

} // namespace session
