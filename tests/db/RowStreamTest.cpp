// Rows handed over as they are read, and the whole read straight from SQLite: both must give
// exactly what Qt's driver gives row by row (same values, same types).
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/SqlText.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Every cell with its type: equal texts mean equal rows.
QStringList ozet(const QList<QList<QVariant>>& rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        QString s;
        for (const QVariant& v : r)
            s += QString::fromLatin1(v.metaType().name() ? v.metaType().name() : "-") + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString()) + u'|';
        out << s;
    }
    return out;
}

// The reference: Qt's driver, one value at a time.
QList<QList<QVariant>> eskiYol(Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(c.qt());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(sql));
    for (const QVariant& p : params)
        q.addBindValue(p);
    EXPECT_TRUE(q.exec());
    QList<QList<QVariant>> rows;
    while (q.next()) {
        QList<QVariant> r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        rows << r;
    }
    return rows;
}

QList<QList<QVariant>> hepsiniOku(RowStream& s, int parca)
{
    QList<QList<QVariant>> rows;
    while (!s.atEnd())
        s.read(parca, rows);
    return rows;
}

class RowStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = tdb.open();
        conn->execute(QStringLiteral("CREATE TABLE karma(i INTEGER, r REAL, t TEXT, b BLOB, n TEXT)"));
        Transaction tx(*conn);
        for (int i = 0; i < 1000; ++i)
            conn->execute(QStringLiteral("INSERT INTO karma VALUES(:I, :R, :T, :B, :N)"),
                          {{"I", i % 7 == 0 ? QVariant() : QVariant(qlonglong(i) * 1000003)},
                           {"R", i % 11 == 0 ? QVariant() : QVariant(i / 8.0 - 3.3)},
                           {"T", i % 13 == 0 ? QVariant() : QVariant(QStringLiteral("Şaft İğne çöğüş %1").arg(i))},
                           {"B", i % 2 == 0 ? QVariant() : QVariant(QByteArray("\x00\x01\xff", 3).repeated(i % 5))},
                           {"N", QString()}});
        // A customer whose movements fill several blocks, cents on both sides.
        for (int i = 0; i < 700; ++i)
            conn->execute(QStringLiteral("INSERT INTO TBLCAHAR(CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, "
                                         "HAREKET_TURU) VALUES('C777', :T, :T, :B, 'Satış faturası', :BO, :AL, 'B')"),
                          {{"T", QStringLiteral("2026-%1-%2 00:00:00").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'))},
                           {"B", QStringLiteral("F%1").arg(i, 8, 10, QChar(u'0'))},
                           {"BO", i % 3 ? (i * 37 % 10000) / 100.0 : 0.0},
                           {"AL", i % 3 ? 0.0 : (i * 53 % 10000) / 100.0}});
        tx.commit();
    }
    testsupport::TempCompanyDb tdb;
    std::unique_ptr<Connection> conn;
};

} // namespace

TEST_F(RowStreamTest, WholeReadAndStreamGiveWhatTheDriverGivesRowByRow)
{
    const QString karma = QStringLiteral("SELECT i, r, t, b, n, i * 2 AS iki, NULL AS bos FROM karma ORDER BY rowid");
    const QList<QList<QVariant>> referans = eskiYol(*conn, karma, {});
    ASSERT_EQ(referans.size(), 1000);

    Query q = conn->query(karma);
    q.exec();
    EXPECT_EQ(ozet(q.readAll().rows), ozet(referans));
    EXPECT_FALSE(q.next());  // read to the end, not started again

    for (int parca : {1, 127, 128, 1000, 5000}) {
        std::shared_ptr<RowStream> s = conn->query(karma).execStream();
        EXPECT_EQ(s->columns(), (QStringList{"i", "r", "t", "b", "n", "iki", "bos"}));
        EXPECT_EQ(ozet(hepsiniOku(*s, parca)), ozet(referans)) << parca;
    }

    // A statement without rows: an empty stream with its columns.
    std::shared_ptr<RowStream> bos = conn->query(QStringLiteral("SELECT i FROM karma WHERE i < 0")).execStream();
    QList<QList<QVariant>> hic;
    EXPECT_EQ(bos->read(10, hic), 0);
    EXPECT_TRUE(bos->atEnd());
    EXPECT_EQ(bos->columns(), QStringList{"i"});
}

TEST_F(RowStreamTest, AccountMovementsStreamInBlocksWithTheirTotalsAtOnce)
{
    // The procedure's own rows statement read value by value by the driver is the reference.
    QFile f(QStringLiteral(":/server/procedures/ap_CariHareket.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    const PositionalStatement satirCumlesi = sqltext::toPositional(metin.mid(metin.indexOf(QLatin1String("-- @rows"))));
    const QList<QList<QVariant>> referans =
        eskiYol(*conn, satirCumlesi.text, QVariantList(satirCumlesi.order.size(), QStringLiteral("C777")));
    ASSERT_EQ(referans.size(), 700);
    {
        Query q = conn->procedure(QStringLiteral("ap_CariHareket"));
        q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("C777"))
            .bindOut(QStringLiteral("@TBORC"), ParamType::Float, 0.0)
            .bindOut(QStringLiteral("@TALACAK"), ParamType::Float, 0.0)
            .exec();
        EXPECT_EQ(ozet(q.readAll().rows), ozet(referans));
    }

    Query q = conn->procedure(QStringLiteral("ap_CariHareket"));
    q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("C777"))
        .bindOut(QStringLiteral("@TBORC"), ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), ParamType::Float, 0.0);
    std::shared_ptr<RowStream> s = q.execStream();
    QList<QList<QVariant>> rows;
    EXPECT_EQ(s->read(128, rows), 128);
    EXPECT_FALSE(s->atEnd());
    // The totals come before the rows on the embedded engine.
    ASSERT_TRUE(s->outputsReady());
    const double borc = s->outputs().value(QStringLiteral("TBORC")).toDouble();
    const double alacak = s->outputs().value(QStringLiteral("TALACAK")).toDouble();
    rows << hepsiniOku(*s, 300);
    EXPECT_EQ(ozet(rows), ozet(referans));
    // The running balance of the last row is the totals' difference, to the cent.
    const int bakiye = s->columns().indexOf(QStringLiteral("BAKIYE"));
    ASSERT_GE(bakiye, 0);
    EXPECT_EQ(qRound64(rows.last().value(bakiye).toDouble() * 100), qRound64((borc - alacak) * 100));
    EXPECT_GT(borc, 0);
    EXPECT_GT(alacak, 0);
}

TEST_F(RowStreamTest, AWriteOnTheConnectionFirstReadsTheRestOfAnOpenStream)
{
    const QString sql = QStringLiteral("SELECT i, t FROM karma ORDER BY rowid");
    const QList<QList<QVariant>> referans = eskiYol(*conn, sql, {});
    std::shared_ptr<RowStream> s = conn->query(sql).execStream();
    QList<QList<QVariant>> rows;
    s->read(10, rows);
    // A read alongside leaves it open; a write (in a transaction or not) does not change it.
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM karma")).exec().readAll().rows.value(0).value(0).toInt(), 1000);
    {
        Transaction tx(*conn);
        conn->execute(QStringLiteral("DELETE FROM karma WHERE rowid > 500"));
        tx.commit();
    }
    conn->execute(QStringLiteral("UPDATE karma SET t = 'değişti'"));
    rows << hepsiniOku(*s, 64);
    EXPECT_EQ(ozet(rows), ozet(referans));

    // Closing the connection keeps what the stream holds.
    std::shared_ptr<RowStream> s2 = conn->query(sql).execStream();
    QList<QList<QVariant>> ilk;
    s2->read(5, ilk);
    conn->close();
    ilk << hepsiniOku(*s2, 100);
    EXPECT_EQ(ilk.size(), 500);
}
