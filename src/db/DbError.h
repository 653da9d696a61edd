#pragma once

#include <QString>
#include <stdexcept>

namespace db {

enum class Engine { SqlServer, Embedded };

// Keeps the driver's own message text: lost-connection recognition looks at it.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Open,            // connection could not be opened (or database file unusable)
        Sql,             // statement failed on the server
        Bind,            // parameter name unknown to the statement, or left unbound
        Column,          // a column read by name that the row does not have
        Procedure,       // unknown procedure or bad call of a known one
        Schema,          // embedded database of a wrong or newer schema version
        ConnectionLost,  // connection dropped or closed under the caller
        Damaged,         // the embedded database file is damaged or unreadable where it stands
        Timeout,         // statement ran past its time limit and was cancelled
    };

    DbError(Kind kind, const QString& message, const QString& statement = {});

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    bool connectionLost() const { return m_kind == Kind::ConnectionLost; }
    // A write that was rolled back because the database file under it was gone: certainly not saved.
    bool writeRefused() const { return m_writeRefused; }
    DbError& setWriteRefused()
    {
        m_writeRefused = true;
        return *this;
    }

private:
    Kind m_kind;
    QString m_message;
    QString m_statement;
    bool m_writeRefused = false;
};

// Texts the embedded engine uses for its own closed/lost conditions.
inline constexpr const char* kEmbeddedClosedText = "Veritabanı bağlantısı kapalı";
// The file at the configured path is no longer the one the connection opened (moved, deleted,
// replaced or cut short).
inline constexpr const char* kEmbeddedFileGoneText = "Veritabanı dosyası yerinde değil";
inline constexpr const char* kEmbeddedDiskFullText = "Diskte yer kalmadı; veritabanına yazılamadı.";
inline constexpr const char* kEmbeddedDamagedText = "Veritabanı dosyası bozuk ya da okunamıyor: ";

// Does this driver message mean the connection is gone (as opposed to a failed statement)?
bool isConnectionLostMessage(Engine engine, const QString& text);

} // namespace db
