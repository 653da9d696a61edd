#pragma once

#include "TestSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace db {
class Connection;
}

namespace testoturum {

// Passwords of the fixture's accounts (stored as MD5 in the database).
inline const QString kBayiSifre = QStringLiteral("bayi1");
inline const QString kTemsilciSifre = QStringLiteral("temsil");
inline const QString kOfisSifre = QStringLiteral("ofis1");
inline const QString kIlkSifre = QStringLiteral("ilk");  // the build's initial password

// A small company database with the rows the session reads, and a workstation folder whose
// Ayarlar.ini names it. The program folder points at the workstation while the object lives.
//   C001  dealer, terminals 1 (bayi1) and 3 (ilk), representative P01, group GRP1, rights row
//   C002  second account of group GRP1
//   C003  fully locked ("C"), C004 passive (may not log in), C005 invoice-locked ("B")
//   PLS1  representative (code P01, KULLANICITIPI 1), OFIS office user (KULLANICITIPI 2)
class OturumFixture {
public:
    OturumFixture();
    ~OturumFixture();

    testsupport::TempCompanyDb db;
    QTemporaryDir istasyon;

    std::unique_ptr<db::Connection> ac();
    void exec(const QString& sql);
    // The workstation identity: 1 customer (bound to kod), 0 representative.
    void istasyonYaz(int mod, int terminal, const QString& kod);
    QString iniYolu() const;
    QString iniOku(const QString& section, const QString& key) const;
    // Makes tb_ayarlar accept NULL in every column (a server whose row has NULL flags).
    void ayarlarNullKabulEtsin();
};

} // namespace testoturum
