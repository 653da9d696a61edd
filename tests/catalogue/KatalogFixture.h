#pragma once

#include "TestSupport.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A small catalogue written by hand: every row is there to make one rule visible.
class KatalogFixture {
public:
    KatalogFixture();
    db::Connection& c() { return *m_conn; }
    const testsupport::TempCompanyDb& db() const { return m_db; }
    void exec(const QString& sql, const QVariantMap& p = {});

private:
    testsupport::TempCompanyDb m_db;
    std::unique_ptr<db::Connection> m_conn;
};
