/*
 * Builds database errors that keep their message twice, once as the std::runtime_error text behind
 * what() and once as a QString. It also sorts driver texts into lost connections and ordinary
 * failures by finding any of one engine's known fragments inside the text.
 */
#include "DbError.h"

namespace db {

DbError::DbError(Kind kind, const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_statement(statement)
{
}

bool isConnectionLostMessage(Engine engine, const QString& text)
{
    static const char* const odbcTexts[] = {
        "Communication link failure",
        "08S01",
        "08001",
        "Adaptive Server connection failed",
        "Adaptive Server is unavailable",
        "Unexpected EOF from the server",
        "Write to the server failed",
        "Read from the server failed",
        "Server closed the connection",
        "[DBNETLIB][Connection",
        "Socket Error # 10053",
        "Socket Error # 10054",
    };
    static const char* const embeddedTexts[] = {
        kEmbeddedClosedText,
        kEmbeddedFileGoneText,
        "unable to open database file",
        "Driver not loaded",
        "database connection is closed",
    };
    if (engine == Engine::SqlServer) {
        // A refused login is the server answering: the link is there, the credentials are not.
        if (text.contains(QLatin1String("Login failed")))
            return false;
        // One fragment anywhere in the text is enough. The login check above runs first, so a
        // refused login whose text also carries a listed fragment is still not treated as a lost
        // connection.
        for (const char* t : odbcTexts)
            if (text.contains(QLatin1String(t)))
                return true;
    } else {
        for (const char* t : embeddedTexts)
            if (text.contains(QString::fromUtf8(t)))
                return true;
    }
    return false;
}

} // namespace db
