// Each rewrite rule of the embedded engine, exercised by a statement the client really sends,
// checked on the rows it returns or writes.
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Fixture shared by every test here: gtest builds a new instance per test, so tdb and c belong to
// one test. SetUp seeds two representatives and four customers. The rows are inserted with the
// engine's own SQL, and each test then reads them back through a T-SQL statement that must be
// rewritten first.
class RealStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection name acts as the program name in QuickCustomerPanelOnlineAndSearch, where
        // the text before ".t" is read as a customer code, so this connection makes C1 count as
        // online.
        c = tdb.open(QStringLiteral("C1.t1.v3.1.0.0"));
        run("INSERT INTO TB_PLSKAYIT(KOD, ACIKLAMA) VALUES('P1','Bir'),('P2','Iki')");
        // C3 and C4 have a NULL PLASIYER_KODU, so any filter on the representative must leave them
        // out. Table and column names are written in mixed case on purpose, because the engine
        // must accept them as written.
        run("INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, PLASIYER_KODU, IL, ILCE, ADRES1) VALUES"
            "('C1','Şahin Oto','P2','İzmir','Bornova','Adres 1'),"
            "('C2','Yıldız Parça','P1','Ankara','Çankaya','Adres 2'),"
            "('C3','Kaya Ticaret',NULL,'Bursa','Nilüfer','Adres 3'),"
            "('C4','Boş Plasiyer',NULL, 'Bursa','Osmangazi','Adres 4')");
    }
    // Runs a statement whose result is not needed, such as the seed inserts.
    void run(const char* sql) { c->execute(QString::fromUtf8(sql)); }
    // Reads every remaining row as text, so a whole result compares in one EXPECT_EQ. It drains q,
    // so q.next() is false afterwards.
    QList<QStringList> rows(Query& q)
    {
        QList<QStringList> out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << q.value(i).toString();
            out << r;
        }
        return out;
    }

    testsupport::TempCompanyDb tdb;
    std::unique_ptr<Connection> c;
};

} // namespace

TEST_F(RealStatements, IsNullBecomesIfNull)
{
    // C1 has P2 and C2 has P1, so the expected P1, P2 shows that the parenthesised ORDER BY really
    // sorts rather than keeping insertion order. The NULL codes of C3 and C4 are dropped by the
    // rewritten IFNULL comparison.
    Query q = c->query(QStringLiteral(
        "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' "
        "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    q.exec();
    EXPECT_EQ(rows(q), (QList<QStringList>{{"P1", "P1"}, {"P2", "P2"}}));
}

TEST_F(RealStatements, RightBecomesSubstr)
{
    // Only the two ABC-1 rows should come back. For 'yan.Jpg' the last three characters are "Jpg",
    // which UPPER turns into "JPG", and 'on.png' gives "PNG".
    run("INSERT INTO TBLEVRAK(KOD, DOSYAADI, BILGI) VALUES('ABC-1','on.png',x'89'),('ABC-1','yan.Jpg',x'FF'),"
        "('XYZ','arka.bmp',x'42')");
    Query q = c->query(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), QStringLiteral("abc-1")).exec();  // codes compare without regard to case
    QStringList ext;
    while (q.next())
        ext << q.value(QStringLiteral("UZANTI")).toString();
    // The statement has no ORDER BY, so the order of the rows is not fixed and the list is sorted
    // before it is compared.
    ext.sort();
    EXPECT_EQ(ext, (QStringList{"JPG", "PNG"}));
}

TEST_F(RealStatements, GetDateIsLocalServerTime)
{
    run("INSERT INTO tb_siparis(cari_kodu) VALUES('C1')");
    // The table assigns siparis_no, and it holds only this one order, so MAX gives the number just
    // written.
    const int no = [&] {
        Query q = c->query(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis"));
        q.exec();
        q.next();
        return q.value(0).toInt();
    }();
    // Named parameters can be passed as a map to execute, without building a Query first.
    c->execute(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
                              "where siparis_no=:siparis_no"),
               {{"ONAYLAYAN", "OFIS"}, {"siparis_no", no}});
    Query q = c->query(QStringLiteral("SELECT onaylanmis, onaylayan, onay_tarih FROM tb_siparis WHERE siparis_no=:N"));
    q.bind(QStringLiteral("N"), no).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("onaylanmis")).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value(QStringLiteral("onaylayan")).toString(), QStringLiteral("OFIS"));
    const QDateTime stamped = q.value(QStringLiteral("onay_tarih")).toDateTime();
    EXPECT_LE(qAbs(stamped.secsTo(QDateTime::currentDateTime())), 60);  // local time, not UTC
    // The stamp is stored as "yyyy-MM-dd hh:mm:ss" text, which has 19 characters and no fractions
    // of a second or time zone.
    EXPECT_EQ(q.value(QStringLiteral("onay_tarih")).toString().size(), 19);
}

TEST_F(RealStatements, TodayPatternCountsBannersActiveToday)
{
    const QDate today = QDate::currentDate();
    // Builds the stored text form of a date, which is midnight unless a time is given.
    auto at = [](const QDate& d, const char* t = "00:00:00") {
        return d.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(t);
    };
    struct B {
        QString from, to;
        const char* konum;
    } banners[] = {
        {at(today.addDays(-5)), at(today.addDays(-1)), "L"},          // ended yesterday
        {at(today.addDays(-5)), at(today), "L"},                      // last day today
        {at(today.addDays(-1)), at(today.addDays(3)), "L"},           // running
        {at(today.addDays(1)), at(today.addDays(3)), "L"},            // not started
        {at(today.addDays(-1)), at(today.addDays(3)), "R"},           // other place
    };
    for (const B& b : banners)
        c->execute(QStringLiteral("INSERT INTO TB_BANNER(KONUM,BASLAMA_ZAMANI,BITIS_ZAMANI) VALUES(:K,:F,:T)"),
                   {{"K", b.konum}, {"F", b.from}, {"T", b.to}});
    // A statement given as a list of lines is run as one text.
    // DATEADD(dd,0,DATEDIFF(dd,0,GETDATE())) is today at midnight.
    Query q = c->query(QStringList{
        QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() "),
        QStringLiteral("AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM")});
    q.bind(QStringLiteral("KONUM"), QStringLiteral("L")).exec();
    ASSERT_TRUE(q.next());
    // Today the banner that ends at today's midnight still counts, because its end is equal to the
    // day start, and the running banner counts too. The one that ended yesterday, the one not
    // started yet and the "R" banner do not count.
    EXPECT_EQ(q.value(0).toInt(), 2);

    // The test clock moves GETDATE and "today" together.
    embedded::setClockOffsetSeconds(2 * 86400);
    // The query runs again with the KONUM bound before. At two days ahead, the one-day-old and
    // last-day banners have ended, while the running one and the one starting tomorrow both cover
    // that day, which gives 2.
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);  // the running one and the one that has started by then
    // Puts the clock back so that later statements see real time.
    embedded::setClockOffsetSeconds(0);
}

TEST_F(RealStatements, NoLockHintIsDropped)
{
    // S4 is type '1' and is filtered out, and SP2 appears twice, so the grouping must fold it into
    // a single row.
    run("INSERT INTO TBLSTHAR(STOK_KODU,FISNO,STHAR_TARIH,STHAR_FTIRSIP,STHAR_GCKOD,DEPO_KODU,STHAR_CARIKOD,STHAR_SIPNUM) VALUES"
        "('S1','IR1','2026-01-02 00:00:00','3','C',1,'C1','SP2'),"
        "('S2','IR1','2026-01-02 00:00:00','3','C',1,'C1','SP1'),"
        "('S3','IR1','2026-01-02 00:00:00','3','C',1,'C1','SP2'),"
        "('S4','IR1','2026-01-02 00:00:00','1','C',1,'C1','SP9')");
    // The WITH(NOLOCK) hint has no meaning on the embedded engine and must vanish from the text.
    // Without that, the statement would not parse.
    Query q = c->query(QStringLiteral(
        "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
        "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM "));
    q.bind(QStringLiteral("FISNO"), QStringLiteral("IR1")).bind(QStringLiteral("STHAR_CARIKOD"), QStringLiteral("C1")).exec();
    EXPECT_EQ(rows(q), (QList<QStringList>{{"SP1"}, {"SP2"}}));
}

TEST_F(RealStatements, DboPrefixesAndExactDateEquality)
{
    // ARATOPLAM is GENELTOPLAM minus KDV: 120 − 20 = 100 for F001 and 12 − 2 = 10 for F002. Only
    // F001 has an e-document row.
    run("INSERT INTO TBLFATUIRS(FATIRS_NO,FTIRSIP,CARI_KODU,TARIH,KDV,GENELTOPLAM) VALUES"
        "('F001','1','C1','2026-02-03 00:00:00',20,120),('F002','1','C1','2026-02-04 00:00:00',2,12)");
    run("INSERT INTO TBLEBELGE(BELGE_NO,CARI_KOD,TIP,UUID) VALUES('F001','C1','EFATURA','u-1')");
    // The lines are joined with line breaks, so every rewrite must also work across lines.
    const QString s91 = QStringList{
        QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
                       "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,"),
        QStringLiteral("TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                       "FROM TBLFATUIRS,TB_CARISABIT "),
        QStringLiteral("WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"),
        QStringLiteral("AND FATIRS_NO=:NO AND CARI_KODU=:KOD"),
        QStringLiteral("AND TARIH =:TARIH")}.join(u'\n');
    struct Case {
        const char* no;
        QDate date;
        double araToplam;
        bool ebelge;
    } cases[] = {{"F001", QDate(2026, 2, 3), 100, true}, {"F002", QDate(2026, 2, 4), 10, false}};
    for (const Case& k : cases) {
        Query q = c->query(s91);
        // TARIH is bound as a midnight QDateTime and must equal the stored "2026-02-03 00:00:00"
        // text exactly, or no row comes back.
        q.bind(QStringLiteral("NO"), QString::fromUtf8(k.no)).bind(QStringLiteral("KOD"), QStringLiteral("C1"))
            .bind(QStringLiteral("TARIH"), QDateTime(k.date, QTime(0, 0))).exec();
        ASSERT_TRUE(q.next()) << k.no;
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("ARATOPLAM")).toDouble(), k.araToplam);
        // EBELGEMI is positive only for F001, the invoice that has a TBLEBELGE row.
        EXPECT_EQ(q.value(QStringLiteral("EBELGEMI")).toInt() > 0, k.ebelge) << k.no;
        EXPECT_EQ(q.value(QStringLiteral("CARI_ISIM")).toString(), QStringLiteral("Şahin Oto"));
        // The number, customer and exact date together select exactly one joined row.
        EXPECT_FALSE(q.next());
    }
}

TEST_F(RealStatements, LookupFoldsTurkishLettersOnBothSides)
{
    // A1 is in upper case with Ş and İ, A2 uses a lower-case ş, and A3 has a plain S. All three
    // must match once folded, while A4 must not.
    run("INSERT INTO TB_STOKSABIT(STOK_KODU,STOK_ADI) VALUES('A1','ŞAFT KEÇESİ'),('A2','şaft rulmanı'),"
        "('A3','Saft Kapağı'),('A4','Fren Balatası')");
    // The typed text after TurkceKarakterCevir ("şaft" → "þaft"), matched through af_EngChange.
    Query q = c->query(QStringList{
        QStringLiteral("select stok_kodu,stok_adi from vw_liste where 1=1"),
        QStringLiteral(" and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(:FILTRE1,'')"),
        QStringLiteral(" ORDER BY stok_kodu")});
    q.bind(QStringLiteral("FILTRE1"), QStringLiteral("%\u00FEaft%")).exec();
    QStringList codes;
    while (q.next())
        codes << q.value(QStringLiteral("STOK_KODU")).toString();
    // The folding applies to both the column and the bound pattern, so the typed þ meets Ş, ş and
    // S alike.
    EXPECT_EQ(codes, (QStringList{"A1", "A2", "A3"}));
}

TEST_F(RealStatements, QuickCustomerPanelOnlineAndSearch)
{
    // Two other workstations are online: C2 (a customer) and a representative.
    auto other1 = tdb.open(QStringLiteral("C2.t3.v3.1.0.0"));
    // "banner" has no ".t", so the LIKE '%.t%' filter keeps it out of the online list.
    auto other2 = tdb.open(QStringLiteral("banner"));
    const QString head = QStringLiteral(
        "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
        "from VW_CARIBAKIYE WHERE 1=1");
    const QString online = QStringList{
        QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections"),
        QStringLiteral("inner join master.sys.sysprocesses on (spid = session_id)"),
        QStringLiteral("INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = "
                       "TB_CARISABIT.CARI_KOD)"),
        QStringLiteral("AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')")}
                               .join(u'\n');
    Query q = c->query(QStringList{head, online, QStringLiteral("ORDER BY CARI_KOD")});
    q.bind(QStringLiteral("VADE"), 0).bind(QStringLiteral("DBFILTER"), QStringLiteral("sirket")).exec();
    QStringList codes;
    while (q.next())
        codes << q.value(QStringLiteral("CARI_KOD")).toString();
    // C3 and C4 have no open connection, and the "banner" connection has no customer code, so only
    // C1 and C2 remain.
    EXPECT_EQ(codes, (QStringList{"C1", "C2"}));

    // "Ara": string concatenation, with the typed text bound instead of pasted.
    Query ara = c->query(QStringList{head, QStringLiteral("AND CARI_KOD + CARI_ISIM LIKE :ARA"),
                                     QStringLiteral("ORDER BY CARI_KOD")});
    // With the two text columns concatenated, C3 reads "C3Kaya Ticaret", so "%3kaya%" matches
    // across the boundary between code and name, regardless of case. No other customer contains
    // "3kaya".
    ara.bind(QStringLiteral("VADE"), 0).bind(QStringLiteral("ARA"), QStringLiteral("%3kaya%")).exec();
    ASSERT_TRUE(ara.next());
    EXPECT_EQ(ara.value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("C3"));
    EXPECT_FALSE(ara.next());
}
