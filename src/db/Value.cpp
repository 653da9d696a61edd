/*
 * Converts a stored field to the plain types the program reads, with NULL and unparsable text
 * becoming empty, zero or false. It also writes date-times in the database's single text format
 * and reads them back, with looser fallbacks when reading.
 */
#include "Value.h"

namespace db {

QString Value::toString() const
{
    if (isNull())
        return {};
    // Precision 15 drops binary noise, so a sum of 0.1 and 0.2 prints as 0.3.
    if (m_v.typeId() == QMetaType::Double) {
        // Shortest exact text, decimal point, no exponent for ordinary amounts.
        return QString::number(m_v.toDouble(), 'g', 15);
    }
    return m_v.toString();
}

int Value::toInt() const
{
    return static_cast<int>(toLongLong());
}

qlonglong Value::toLongLong() const
{
    if (isNull())
        return 0;
    bool ok = false;
    qlonglong v = m_v.toLongLong(&ok);
    if (ok)
        return v;
    // Text such as "12.7" fails the integer read, falls back to the double and is truncated toward
    // zero to 12.
    const double d = m_v.toDouble(&ok);
    return ok ? static_cast<qlonglong>(d) : 0;
}

double Value::toDouble() const
{
    if (isNull())
        return 0.0;
    bool ok = false;
    const double d = m_v.toDouble(&ok);
    return ok ? d : 0.0;
}

bool Value::toBool() const
{
    if (isNull())
        return false;
    if (m_v.typeId() == QMetaType::Bool)
        return m_v.toBool();
    const QString s = m_v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
        return false;
    // Numeric text decides last: "1" or "0.5" is true, while "0", "abc" or other unparsable text
    // is false.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0.0;
}

QDateTime Value::toDateTime() const
{
    if (isNull())
        return {};
    if (m_v.typeId() == QMetaType::QDateTime)
        return m_v.toDateTime();
    if (m_v.typeId() == QMetaType::QDate)
        return m_v.toDate().startOfDay();
    return parseDateTime(m_v.toString());
}

QByteArray Value::toByteArray() const
{
    return isNull() ? QByteArray() : m_v.toByteArray();
}

QString formatDateTime(const QDateTime& dt)
{
    return dt.toString(QLatin1String(kDateTimeFormat));
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Only the first 19 characters are tried here, so fractions or zone text after the seconds are
    // ignored. ISO forms with a 'T' come next, and last a bare leading date at the start of the
    // day.
    QDateTime dt = QDateTime::fromString(t.left(19), QLatin1String(kDateTimeFormat));
    if (dt.isValid())
        return dt;
    dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return dt;
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d.startOfDay() : QDateTime();
}

} // namespace db
