#pragma once

#include "TestSupport.h"

#include "erp/ErpIslemleri.h"
#include "reports/Rapor.h"

#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

// A company database with three products of two brands, a customer with price condition K2
// (5 % on ARVENA with 60 days, 2 % on every other brand), a customer without a condition, and
// three branches: 0 applies conditions, 1 does not, 2 has no answer.
class ErpFixture : public ::testing::Test {
protected:
    ErpFixture();

    void run(const QString& sql, const QVariantList& v = {}) { testsupport::runSql(*conn, sql, v); }
    QVariant deger(const QString& sql, const QVariantList& v = {}) { return testsupport::scalar(*conn, sql, v); }
    int adet(const QString& tablo) { return deger(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toInt(); }

    erp::ErpOrtami ortam(db::Connection* c = nullptr) const;
    // A kernel and the company of a branch, opened without messages.
    void ac(int sube = 0);

    struct Kalem {
        QString stok;
        double miktar;
        double brut = 0;
        QList<double> iskontolar = {};
    };
    // Saves a customer order and returns its number.
    QString siparis(const QString& cari, const QList<Kalem>& kalemler, const QString& no = {});

    static QDateTime tarih() { return QDateTime(QDate(2026, 3, 10), QTime(9, 30)); }

    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<erp::IKernel> kernel;
    std::unique_ptr<erp::ISirket> sirket;
    QList<reports::Rapor> basilanlar;
};
