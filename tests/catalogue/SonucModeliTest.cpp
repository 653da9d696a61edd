/*
 * Tests a table model that shows query results from a paged RowSource or a sequential RowStream.
 * Two fakes produce rows "K0000" and upward, with the row's place as the second field. They record
 * every request they get and throw DbError at chosen points. The tests expect setSonuc to read
 * only the first block at once. The other rows come in when read, while the event loop is idle, or
 * all at once through sonuc(). A failing first block throws and keeps the previous result, while a
 * later failure is reported once through a queued signal and stored in okumaHatasi.
 */
#include "catalogue/KolonTanimlari.h"
#include "catalogue/SonucModeli.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QAbstractItemModelTester>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Rows "K0000".."Knnnn" with the row's place as the second field; records every piece asked
// for and fails on the pieces it is told to.
class SayanKaynak : public db::RowSource {
public:
    explicit SayanKaynak(int n) : m_n(n) {}
    QStringList columns() const override { return {QStringLiteral("stok_kodu"), QStringLiteral("SIRA")}; }
    int rowCount() const override { return m_n; }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override
    {
        // The request is recorded before any throw, so a failed piece still counts as asked; the
        // later test relies on this count staying the same after a failure.
        istenen << qMakePair(first, count);
        if (hataliBas.contains(first))
            throw db::DbError(db::DbError::Kind::ConnectionLost, QStringLiteral("Bağlantı koptu"));
        // The end is clamped to m_n. For example, first=990 and count=20 with n=1000 give rows
        // 990..999 only.
        for (int i = first; i < std::min(m_n, first + count); ++i)
            out << QList<QVariant>{QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), i};
    }
    QList<QPair<int, int>> istenen;
    QList<int> hataliBas;

private:
    int m_n;
};

// The same rows read in order as a stream; fails when the row it is told of is reached.
class SayanAkis : public db::RowStream {
public:
    SayanAkis(int n, int hataliSatir = -1) : m_n(n), m_hatali(hataliSatir)
    {
        m_columns = QStringList{QStringLiteral("stok_kodu"), QStringLiteral("SIRA")};
    }
    QList<int> istenen;

protected:
    bool pull(int count, QList<QList<QVariant>>& out) override
    {
        istenen << count;
        // Stops after count rows or at the end of the stream. If the failing row is reached, the
        // rows before it in the same call are already in out.
        for (int k = 0; k < count && m_next < m_n; ++k, ++m_next) {
            if (m_next == m_hatali)
                throw db::DbError(db::DbError::Kind::ConnectionLost, QStringLiteral("Bağlantı koptu"));
            out << QList<QVariant>{QStringLiteral("K%1").arg(m_next, 4, 10, QLatin1Char('0')), m_next};
        }
        // True means more rows remain. With n=5 and any count of 5 or more, the first pull returns
        // false, so the stream ends at once.
        return m_next < m_n;
    }

private:
    // The default m_hatali of -1 is never reached, because m_next starts at 0.
    int m_n, m_hatali, m_next = 0;
};

QString kod(const SonucModeli& m, int satir)
{
    return m.alan(satir, QStringLiteral("stok_kodu")).toString();
}

// Lets the idle-time building run until the result is complete (or a second has passed).
void bosluguBekle(const SonucModeli& m)
{
    // The one-second cap makes a model that never completes fail the following assertion instead
    // of hanging the test.
    const QDeadlineTimer son(1000);
    while (!m.tamamlandi() && !son.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(SonucModeli, LargeResultShowsAtOnceAndBuildsItsRowsOnceEach)
{
    SonucModeli m(aramaKolonlari());
    auto k = std::make_shared<SayanKaynak>(1000);
    m.setSonuc(std::shared_ptr<db::RowSource>(k));
    // The count at once, the first block only.
    EXPECT_EQ(m.rowCount(), 1000);
    EXPECT_FALSE(m.tamamlandi());
    // Exactly one request, covering only the first block, is made before setSonuc returns.
    EXPECT_EQ(k->istenen, (QList<QPair<int, int>>{{0, SonucModeli::kBlok}}));
    // A row far down is built with its block when read.
    EXPECT_EQ(kod(m, 700), QStringLiteral("K0700"));
    // Rounds down to the start of the block. If kBlok were 128, 700/128 = 5 and 5*128 = 640.
    const int blok = 700 / SonucModeli::kBlok * SonucModeli::kBlok;
    EXPECT_EQ(k->istenen.last(), qMakePair(blok, SonucModeli::kBlok));
    // The rest while idle: the pieces asked for cover every row exactly once.
    bosluguBekle(m);
    ASSERT_TRUE(m.tamamlandi());
    // Sorting by start makes gaps or overlaps show. Each start must equal the previous end and be
    // a multiple of kBlok, and the last end must be 1000.
    auto parcalar = k->istenen;
    std::sort(parcalar.begin(), parcalar.end());
    int sonraki = 0;
    for (const auto& [bas, adet] : std::as_const(parcalar)) {
        EXPECT_EQ(bas, sonraki);
        EXPECT_EQ(bas % SonucModeli::kBlok, 0);
        sonraki = bas + adet;
    }
    EXPECT_EQ(sonraki, 1000);
    // Reading every row and then sonuc() must not cause any new requests.
    const int once = int(k->istenen.size());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(m.alan(i, QStringLiteral("SIRA")).toInt(), i);
    EXPECT_EQ(m.sonuc().rows.size(), 1000);
    EXPECT_EQ(k->istenen.size(), once);
}

TEST(SonucModeli, WholeResultIsBuiltForWhatNeedsEveryRow)
{
    SonucModeli m(aramaKolonlari());
    // Three full blocks plus 5 rows, so the last piece is partial.
    auto k = std::make_shared<SayanKaynak>(3 * SonucModeli::kBlok + 5);
    m.setSonuc(std::shared_ptr<db::RowSource>(k));
    const db::ResultSet& r = m.sonuc();  // e.g. the picture window's list, the export
    ASSERT_EQ(r.rows.size(), 3 * SonucModeli::kBlok + 5);
    EXPECT_EQ(r.rows.last().value(1).toInt(), 3 * SonucModeli::kBlok + 4);
    EXPECT_TRUE(m.tamamlandi());
}

TEST(SonucModeli, SmallResultIsCompleteAtOnce)
{
    SonucModeli m(aramaKolonlari());
    auto k = std::make_shared<SayanKaynak>(5);
    m.setSonuc(std::shared_ptr<db::RowSource>(k));
    EXPECT_TRUE(m.tamamlandi());
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(kod(m, 4), QStringLiteral("K0004"));
    // An empty source leaves the model empty.
    m.setSonuc(std::shared_ptr<db::RowSource>(std::make_shared<SayanKaynak>(0)));
    EXPECT_TRUE(m.bos());
}

TEST(SonucModeli, ResultReadWholeIsTakenAsItIs)
{
    db::ResultSet rs;
    rs.columns = QStringList{QStringLiteral("stok_kodu")};
    for (int i = 0; i < 3 * SonucModeli::kBlok; ++i)
        rs.rows << QList<QVariant>{QStringLiteral("S%1").arg(i)};
    auto kaynak = std::make_shared<db::ResultSetSource>(rs);
    SonucModeli m(aramaKolonlari());
    m.setSonuc(std::shared_ptr<db::RowSource>(kaynak));
    EXPECT_TRUE(m.tamamlandi());
    EXPECT_EQ(m.rowCount(), 3 * SonucModeli::kBlok);
    EXPECT_EQ(kod(m, 3 * SonucModeli::kBlok - 1), QStringLiteral("S%1").arg(3 * SonucModeli::kBlok - 1));
    // The rows are moved out of ResultSetSource, so the source reports zero rows afterwards.
    EXPECT_EQ(kaynak->rowCount(), 0);  // moved, not copied
}

TEST(SonucModeli, FailureOfTheFirstBlockLeavesThePreviousResult)
{
    SonucModeli m(aramaKolonlari());
    m.setSonuc(std::shared_ptr<db::RowSource>(std::make_shared<SayanKaynak>(3)));
    auto k = std::make_shared<SayanKaynak>(1000);
    // The very first request, for row 0, fails.
    k->hataliBas << 0;
    EXPECT_THROW(m.setSonuc(std::shared_ptr<db::RowSource>(k)), db::DbError);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(kod(m, 2), QStringLiteral("K0002"));
}

TEST(SonucModeli, FailureOfALaterBlockIsReportedOnceAndLeavesItsRowsEmpty)
{
    SonucModeli m(aramaKolonlari());
    QSignalSpy hata(&m, &SonucModeli::satirOkumaHatasi);
    auto k = std::make_shared<SayanKaynak>(1000);
    // The third block fails.
    k->hataliBas << 2 * SonucModeli::kBlok;
    m.setSonuc(std::shared_ptr<db::RowSource>(k));
    // Painting a row of the failing block must not throw.
    EXPECT_TRUE(kod(m, 2 * SonucModeli::kBlok + 1).isEmpty());
    // This row lies in the block after the failing one and is also empty, since reading stops
    // after a failure.
    EXPECT_TRUE(kod(m, 3 * SonucModeli::kBlok).isEmpty());
    bosluguBekle(m);
    EXPECT_TRUE(m.tamamlandi());
    // The signal is queued, so events must be processed before it can be counted.
    QCoreApplication::processEvents();  // the report is queued: it never interrupts a paint
    ASSERT_EQ(hata.count(), 1);
    try {
        // okumaHatasi gives an exception_ptr, which is rethrown to check its kind and message.
        std::rethrow_exception(m.okumaHatasi());
        ADD_FAILURE() << "hata yok";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::ConnectionLost);
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Bağlantı koptu"));
    }
    // What was built before the failure stays; nothing is asked again.
    EXPECT_EQ(kod(m, 5), QStringLiteral("K0005"));
    const auto istenen = k->istenen.size();
    EXPECT_EQ(m.rowCount(), 1000);
    // The rows after the failure stay empty, and reading them makes no new requests.
    EXPECT_TRUE(kod(m, 999).isEmpty());
    EXPECT_EQ(k->istenen.size(), istenen);
    // A new result starts clean.
    m.setSonuc(std::shared_ptr<db::RowSource>(std::make_shared<SayanKaynak>(2)));
    // A new result clears the stored error, so the exception_ptr tests false.
    EXPECT_FALSE(m.okumaHatasi());
}

TEST(SonucModeli, StreamShowsItsFirstBlockAndGrowsAsTheViewAsksAndWhileIdle)
{
    SonucModeli m(aramaKolonlari());
    // The fatal tester checks that the model signals its row insertions consistently while the
    // stream grows.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy bitti(&m, &SonucModeli::akisBitti);
    auto a = std::make_shared<SayanAkis>(1000);
    m.setSonuc(std::shared_ptr<db::RowStream>(a));
    // For a stream, rowCount counts only the rows read so far, unlike a RowSource, whose full
    // count is known at once.
    EXPECT_EQ(m.rowCount(), SonucModeli::kBlok);
    EXPECT_FALSE(m.tamamlandi());
    EXPECT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    const int sonra = m.rowCount();
    EXPECT_GT(sonra, SonucModeli::kBlok);
    EXPECT_EQ(kod(m, sonra - 1), QStringLiteral("K%1").arg(sonra - 1, 4, 10, QLatin1Char('0')));
    bosluguBekle(m);
    ASSERT_TRUE(m.tamamlandi());
    EXPECT_FALSE(m.canFetchMore({}));
    // akisBitti fires once, when the stream runs out.
    EXPECT_EQ(bitti.count(), 1);
    ASSERT_EQ(m.rowCount(), 1000);
    for (int i : {0, 127, 128, 999})
        EXPECT_EQ(m.alan(i, QStringLiteral("SIRA")).toInt(), i);

    // What needs every row reads the rest at once; a short stream is complete at once.
    auto b = std::make_shared<SayanAkis>(700);
    m.setSonuc(std::shared_ptr<db::RowStream>(b));
    // sonuc() drains the rest of the 700-row stream, and this counts as the end of that stream.
    EXPECT_EQ(m.sonuc().rows.size(), 700);
    EXPECT_EQ(bitti.count(), 2);
    // A 5-row stream ends on its first pull, so it is complete at once.
    m.setSonuc(std::shared_ptr<db::RowStream>(std::make_shared<SayanAkis>(5)));
    EXPECT_TRUE(m.tamamlandi());
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(bitti.count(), 3);
}

TEST(SonucModeli, StreamFailingLaterKeepsItsRowsAndReportsOnce)
{
    SonucModeli m(aramaKolonlari());
    QSignalSpy hata(&m, &SonucModeli::satirOkumaHatasi);
    QSignalSpy bitti(&m, &SonucModeli::akisBitti);
    // A first block that fails leaves the previous result.
    m.setSonuc(std::shared_ptr<db::RowStream>(std::make_shared<SayanAkis>(10)));
    // The failure at row 3 is inside the first block, so setSonuc throws and the 10-row result
    // stays.
    EXPECT_THROW(m.setSonuc(std::shared_ptr<db::RowStream>(std::make_shared<SayanAkis>(1000, 3))), db::DbError);
    EXPECT_EQ(m.rowCount(), 10);

    m.setSonuc(std::shared_ptr<db::RowStream>(std::make_shared<SayanAkis>(1000, 600)));
    bosluguBekle(m);
    EXPECT_TRUE(m.tamamlandi());
    QCoreApplication::processEvents();
    ASSERT_EQ(hata.count(), 1);
    // The rows read before row 600 are kept. The failed stream counts as complete but does not
    // emit akisBitti; the single count comes from the 10-row stream.
    EXPECT_EQ(m.rowCount(), 600);
    EXPECT_EQ(kod(m, 599), QStringLiteral("K0599"));
    EXPECT_EQ(bitti.count(), 1);  // only the short one ended
    try {
        std::rethrow_exception(m.okumaHatasi());
        ADD_FAILURE() << "hata yok";
    } catch (const db::DbError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Bağlantı koptu"));
    }
}
