#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// A field read from a row. NULL reads as empty text, false or 0.
class Value {
public:
    Value() = default;
    explicit Value(QVariant v) : m_v(std::move(v)) {}

    bool isNull() const { return m_v.isNull() || !m_v.isValid(); }
    QString toString() const;
    int toInt() const;
    qlonglong toLongLong() const;
    double toDouble() const;
    // Bit columns arrive as 0/1 (or "true"/"false" text over ODBC); anything else non-zero is true.
    bool toBool() const;
    // The "E"/"H" text flags of the system's tables, compared case-sensitively with "E".
    bool isE() const { return toString() == QLatin1String("E"); }
    QDateTime toDateTime() const;
    QDate toDate() const { return toDateTime().date(); }
    QByteArray toByteArray() const;
    const QVariant& variant() const { return m_v; }

private:
    QVariant m_v;
};

// The one text form of date-time values in the embedded database.
inline constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
QString formatDateTime(const QDateTime& dt);
QDateTime parseDateTime(const QString& text);

} // namespace db
