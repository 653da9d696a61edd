#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace db {

class Connection;

// The embedded company database's schema versions: the numbered migration scripts under
// :/server/schema (NNN_name.sql), applied in order inside one transaction each.
namespace embedded {

// Marks a file as this program's company database (PRAGMA application_id).
inline constexpr int kApplicationId = 0x54425242;

int latestSchemaVersion();
int schemaVersion(Connection& c);

// Creates a new, empty company database at `path` (the file must not exist).
void createDatabase(const QString& path);

// Brings an opened database to the latest version; throws DbError(Schema) with a Turkish
// message for a file of a newer version or one that is not a company database.
void upgrade(Connection& c);

// Runs a script of several statements (triggers included) on the raw handle.
void runScript(sqlite3* handle, const QString& script, const QString& what);

sqlite3* handleOf(Connection& c);

// Work every new embedded connection needs (functions registered by the company database).
void addConnectionInitializer(std::function<void(Connection&, sqlite3*)> init);
void runConnectionInitializers(Connection& c);
// Work before an embedded connection closes: statements kept on the handle must be finalized
// first, or the handle would stay open.
void addConnectionCloser(std::function<void(sqlite3*)> closer);
void runConnectionClosers(sqlite3* handle);

// Application-defined functions the translated statements rely on (GETDATE, PATINDEX, …).
void registerBuiltinFunctions(sqlite3* handle, const QString& databaseName);

// af_EngChange: Turkish letters and their Windows-1252 look-alikes to plain Latin capitals.
QString foldTurkish(const QString& s);

// Test clock: GETDATE() and the "today" helpers add this many seconds (0 in the program).
void setClockOffsetSeconds(qint64 seconds);
qint64 clockOffsetSeconds();

} // namespace embedded
} // namespace db
