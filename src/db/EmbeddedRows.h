#pragma once

#include "Procedures.h"

#include <QList>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace db {

class Connection;

namespace embedded {

// Reads the rows of an executed forward-only statement of the embedded engine straight from
// SQLite, as Qt's driver would have given them (same types and values) without its per-row
// cache. Stops after `limit` rows (all with -1); returns false once the statement has no more.
// A failed step is thrown as the connection's DbError.
bool readRows(Connection& c, QSqlQuery& q, int columnCount, int limit, QList<QList<QVariant>>& out,
              const QString& statement);

// An executed statement whose rows are handed out as they are asked for.
std::shared_ptr<RowStream> openStream(Connection& c, std::unique_ptr<QSqlQuery> q, const QString& statement,
                                      QHash<QString, QVariant> outputs = {});

} // namespace embedded
} // namespace db
