// The basket view, the supplier window's brand list and the list of products without movement
// return the same rows as the plain statements they replace, on generated data and after every
// kind of write that changes what they read.
#include "TestSupport.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "db/TsqlTranslator.h"
#include "generator/DemoDataGenerator.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixed "today" for both the generated data and the test clock.
const QDate kGun(2025, 6, 30);

// The supplier window's statement as the client sends it.
const QString kTedarikci =
    QStringLiteral("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");
// The same, read by SQLite as written (a GROUP BY over every join of the view).
const QString kTedarikciDuz =
    QStringLiteral("SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");

// The list of products without movement searched product by product, without the summary.
const QString kHareketsizDuz = QStringLiteral(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG, "
    "v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU, v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka, "
    "(SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka, "
    "v.LISTE_FIAT FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0 "
    "AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU "
    "AND h.STHAR_TARIH >= datetime(GETDATE(), '-' || IFNULL(:DAY, 0) || ' days')) "
    "ORDER BY v.STOK_BAKIYE DESC, v.STOK_KODU LIMIT 1000");

// What the summary must hold, worked out from scratch.
const QString kOzetDuz = QStringLiteral(
    "SELECT v.STOK_KODU, v.STOK_BAKIYE, (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU) "
    "FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0 ORDER BY 1");

// One generated database per suite, copied afresh for each test, then opened on the embedded
// engine with the clock set to 12:30 on kGun.
class AyniSatirlar : public ::testing::Test {
protected:
    // The data is generated once for the whole suite (3000 products, seed 11, dated kGun), so
    // every test starts from the same rows without paying for generation again.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_yol = s_dir->filePath(QStringLiteral("demo.db"));
        companydb::DemoDataGenerator::Options o;
        o.urunSayisi = 3000;
        o.tohum = 11;
        o.bugun = kGun;
        companydb::DemoDataGenerator(o).uret(s_yol);
    }
    static void TearDownTestSuite()
    {
        // Deleting the directory removes the generated file with it.
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        // Each test writes into a copy of its own.
        m_kopya = m_dir.filePath(QStringLiteral("kopya.db"));
        // QFile::copy fails if the target exists; each test instance has a new m_dir, so the copy
        // starts empty.
        ASSERT_TRUE(QFile::copy(s_yol, m_kopya));
        // Half past: the generated movements fall on whole hours, so a period of 0 days must not
        // start on one of them while the clock ticks between the two lists being compared.
        db::embedded::setClockOffsetSeconds(QDateTime::currentDateTime().secsTo(QDateTime(kGun, QTime(12, 30))));
        db::ConnectionSettings s;
        s.engine = db::Engine::Embedded;
        s.filePath = m_kopya;
        s.applicationName = QStringLiteral("test.t1.v1");
        c = db::Connection::open(s);
    }
    void TearDown() override
    {
        // The connection is closed before the clock goes back to normal.
        c.reset();
        db::embedded::setClockOffsetSeconds(0);
    }

    // Every row through the data layer, columns joined by '|'.
    QStringList satirlar(const QString& sql, const QVariantMap& p = {})
    {
        // Goes through the data layer, so statements such as EXEC are translated before SQLite
        // sees them. Parameters bind by name, and each column becomes text; a null becomes an
        // empty string.
        db::Query q = c->query(sql);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.columnCount(); ++i)
                s << q.value(i).toString();
            out << s.join(u'|');
        }
        return out;
    }
    // Every row on the raw connection, as SQLite reads the text.
    QStringList hamSatirlar(const QString& sql)
    {
        // Runs on the underlying Qt connection with no translation. A failed statement is reported
        // as a test failure and gives an empty list.
        QSqlQuery q(c->qt());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.record().count(); ++i)
                s << q.value(i).toString();
            out << s.join(u'|');
        }
        return out;
    }
    QStringList hareketsiz(const QVariant& gun)
    {
        // Runs the stored procedure for customer B0001 with the given period in days.
        return satirlar(QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"),
                        {{QStringLiteral("CARIKOD"), QStringLiteral("B0001")}, {QStringLiteral("DAY"), gun}});
    }
    QStringList hareketsizDuz(const QVariant& gun) { return satirlar(kHareketsizDuz, {{QStringLiteral("DAY"), gun}}); }
    // The first column of the first row, as text.
    QString ilk(const QString& sql) { return testsupport::scalar(*c, sql).toString(); }

    QTemporaryDir m_dir;
    QString m_kopya;
    std::unique_ptr<db::Connection> c;
    static QTemporaryDir* s_dir;
    static QString s_yol;
};
QTemporaryDir* AyniSatirlar::s_dir = nullptr;
QString AyniSatirlar::s_yol;

} // namespace

TEST_F(AyniSatirlar, SupplierWindowListsTheSameBrandsWithoutReadingTheWarehouses)
{
    // The reference is SQLite reading the plain statement as written, with IFNULL in place of
    // ISNULL.
    const QStringList duz = hamSatirlar(kTedarikciDuz);
    ASSERT_GT(duz.size(), 5);
    EXPECT_EQ(satirlar(kTedarikci), duz);

    // A hidden product's brand goes, an empty or missing brand never shows.
    const QString marka = duz.first();
    // Hides every product of the first brand listed.
    testsupport::runSql(*c, QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE MARKA = ?"), {marka});
    // Removes the brand from three shown products.
    testsupport::runSql(*c, QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = NULL WHERE STOK_KODU IN "
                                           "(SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' LIMIT 3)"));
    EXPECT_FALSE(satirlar(kTedarikci).contains(marka));
    EXPECT_EQ(satirlar(kTedarikci), hamSatirlar(kTedarikciDuz));

    // The statement SQLite runs reads the products' index alone.
    const QString plan = hamSatirlar(QStringLiteral("EXPLAIN QUERY PLAN ") + db::TsqlTranslator().rewrite(kTedarikci)).join(u'\n');
    EXPECT_FALSE(plan.contains(QStringLiteral("d1"))) << plan.toStdString();
    EXPECT_TRUE(hamSatirlar(QStringLiteral("EXPLAIN QUERY PLAN ") + kTedarikciDuz).join(u'\n').contains(QStringLiteral("d1")));
}

TEST_F(AyniSatirlar, ProductsWithoutMovementAreTheSameForEveryPeriod)
{
    // At 30 days the plain list reaches its LIMIT of 1000, so the two lists match only if they are
    // also ordered alike.
    ASSERT_EQ(hareketsizDuz(30).size(), 1000);  // the list is cut: its order decides what shows
    // The periods include 0 and a null; the plain statement counts a null as 0 days through
    // IFNULL.
    for (const QVariant& gun : {QVariant(0), QVariant(1), QVariant(7), QVariant(30), QVariant(90), QVariant(365),
                                QVariant(3650), QVariant()}) {
        const QStringList beklenen = hareketsizDuz(gun);
        EXPECT_EQ(hareketsiz(gun), beklenen) << gun.toString().toStdString();
    }
    // The kept summary table must equal the summary worked out from scratch.
    EXPECT_EQ(satirlar(QStringLiteral("SELECT * FROM TB_STOK_OZET ORDER BY 1")), satirlar(kOzetDuz));
}

TEST_F(AyniSatirlar, SummaryFollowsEveryWrite)
{
    // The baseline list at 30 days; the later steps take their products from its top rows.
    const QStringList bas = hareketsizDuz(30);
    ASSERT_GT(bas.size(), 10);
    // Section 1 of a '|'-joined row is stok_kodu, since IMG comes first. These are the four
    // largest balances, in order.
    const QString ust = bas[0].section(u'|', 1, 1);
    const QString ikinci = bas[1].section(u'|', 1, 1);
    const QString ucuncu = bas[2].section(u'|', 1, 1);
    const QString dorduncu = bas[3].section(u'|', 1, 1);
    // A shown product without stock, and one that moved lately.
    const QString bos = ilk(QStringLiteral("SELECT STOK_KODU FROM VW_LISTE WHERE STOK_BAKIYE <= 0 ORDER BY STOK_KODU LIMIT 1"));
    const QString hareketli = ilk(QStringLiteral(
        "SELECT v.STOK_KODU FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0 AND EXISTS (SELECT 1 FROM TBLSTHAR h WHERE "
        "h.STOK_KODU = v.STOK_KODU AND h.STHAR_TARIH >= datetime(GETDATE(), '-30 days')) ORDER BY v.STOK_BAKIYE DESC LIMIT 1"));
    ASSERT_FALSE(bos.isEmpty());
    ASSERT_FALSE(hareketli.isEmpty());

    // One write: its description for failure messages, the statement, and the values it binds.
    struct Adim {
        const char* ne;
        QString sql;
        QVariantList degerler;
    } adimlar[] = {
        {"a movement today takes the largest stock off the list",
         QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, "
                        "STHAR_GCMIK) VALUES (?, 'T1', datetime(GETDATE()), '1', 'C', 10, 1)"),
         {ust}},
        {"the movement moved back a year",
         QStringLiteral("UPDATE TBLSTHAR SET STHAR_TARIH = datetime(GETDATE(), '-365 days') WHERE FISNO = 'T1'"), {}},
        {"the movement moved to another product",
         QStringLiteral("UPDATE TBLSTHAR SET STOK_KODU = ?, STHAR_TARIH = datetime(GETDATE()) WHERE FISNO = 'T1'"),
         {ikinci}},
        {"the movement deleted", QStringLiteral("DELETE FROM TBLSTHAR WHERE FISNO = 'T1'"), {}},
        {"every movement of a product that moved lately deleted",
         QStringLiteral("DELETE FROM TBLSTHAR WHERE STOK_KODU = ?"), {hareketli}},
        {"stock arrives for a product without stock",
         QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES (?, 30, 0, 9999, 0) "
                        "ON CONFLICT (STOK_KODU, DEPO_KODU) DO UPDATE SET GIRIS_MIK = GIRIS_MIK + 9999"),
         {bos}},
        {"a balance sold out",
         QStringLiteral("UPDATE TBLSTOKPH SET CIKIS_MIK = DEVIR_MIK + GIRIS_MIK WHERE STOK_KODU = ?"), {ucuncu}},
        {"a warehouse's row deleted", QStringLiteral("DELETE FROM TBLSTOKPH WHERE STOK_KODU = ?"), {dorduncu}},
        {"a product hidden", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = ?"), {ikinci}},
        {"the product shown again", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = ?"), {ikinci}},
        {"a new product",
         QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT) VALUES ('YENI-URUN-1', 'Yeni', 10)"), {}},
        {"stock for the new product",
         QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) "
                        "VALUES ('YENI-URUN-1', 10, 50000, 0, 0)"),
         {}},
        {"the new product's stock and the product deleted",
         QStringLiteral("DELETE FROM TBLSTOKPH WHERE STOK_KODU = 'YENI-URUN-1'; "
                        "DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'YENI-URUN-1'"),
         {}},
        {"the third warehouse leaves the order", QStringLiteral("UPDATE TB_DEPOLAR SET SIRA = 9 WHERE SIRA = 3"), {}},
        {"the warehouse comes back", QStringLiteral("UPDATE TB_DEPOLAR SET SIRA = 3 WHERE SIRA = 9"), {}},
    };
    // A statement holding "; " is run part by part. Values are bound only when it was not split,
    // so a split step must take no values.
    for (const Adim& a : adimlar) {
        for (const QString& tek : a.sql.split(QStringLiteral("; ")))
            testsupport::runSql(*c, tek, tek == a.sql ? a.degerler : QVariantList{});
        // After every write both the summary and the procedure's list must still match their plain
        // versions.
        EXPECT_EQ(satirlar(QStringLiteral("SELECT * FROM TB_STOK_OZET ORDER BY 1")), satirlar(kOzetDuz)) << a.ne;
        EXPECT_EQ(hareketsiz(30), hareketsizDuz(30)) << a.ne;
    }
    // The writes did reach the list.
    const QStringList son = hareketsiz(30);
    EXPECT_NE(son, bas);
    EXPECT_TRUE(son.first().contains(bos)) << son.first().toStdString();
}

namespace {

// The reference: the basket view's statements and line view as they were, under names of their own.
struct OncekiSepet {
    QString toplamlar, satirlar;
    explicit OncekiSepet(db::Connection& c)
    {
        QFile sema(QStringLiteral(":/server/schema/001_f_orders.sql"));
        EXPECT_TRUE(sema.open(QIODevice::ReadOnly));
        const QString s = QString::fromUtf8(sema.readAll());
        const int bas = s.indexOf(QStringLiteral("CREATE VIEW vw_sepet_satir"));
        // The view's text is taken from its CREATE up to the first semicolon after it.
        QString gorunum = s.mid(bas, s.indexOf(u';', bas) - bas);
        gorunum.replace(QStringLiteral("CREATE VIEW vw_sepet_satir"), QStringLiteral("CREATE TEMP VIEW vw_sepet_satir_onceki"));
        testsupport::runSql(c, gorunum);
        QFile f(QStringLiteral(B2B_SERVER_TEST_DIR "/veri/ap_Sepet_onceki.sql"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString p = QString::fromUtf8(f.readAll());
        p.replace(QStringLiteral("vw_sepet_satir"), QStringLiteral("vw_sepet_satir_onceki"));
        // The totals run from "-- @set" to "-- @rows" and the rows from "-- @rows" to the end, so
        // the markers must appear in that order.
        const int set = p.indexOf(QStringLiteral("-- @set")), rows = p.indexOf(QStringLiteral("-- @rows"));
        toplamlar = p.mid(set, rows - set);
        satirlar = p.mid(rows);
    }
};

} // namespace

TEST_F(AyniSatirlar, BasketViewShowsTheSameLinesAndTotals)
{
    OncekiSepet onceki(*c);
    // Lines of every kind: a hidden product, one without warehouse rows, a negative minimum,
    // a special price, a pocket discount, lines of a representative and of a second terminal.
    const QStringList urunler = [this] {
        QStringList l;
        for (const QString& s : satirlar(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE LISTE_FIAT > 0 "
                                                        "AND MUADILID <> 0 ORDER BY rowid LIMIT 12")))
            l << s;
        return l;
    }();
    ASSERT_EQ(urunler.size(), 12);
    // The first customer with no basket yet, so its basket holds only the lines inserted here.
    const QString cari = ilk(QStringLiteral("SELECT cari_kod FROM tb_carisabit WHERE cari_kod NOT IN "
                                            "(SELECT cari_kodu FROM tb_sepet) ORDER BY cari_kod LIMIT 1"));
    for (int i = 0; i < urunler.size(); ++i) {
        const bool temsilci = i % 3 == 0;
        testsupport::runSql(*c,
                            QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
                                           "terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)"),
                            {cari, urunler[i], 3 + i, temsilci ? QStringLiteral("E") : QStringLiteral("H"),
                             temsilci ? QStringLiteral("P01") : QString(), i % 4 == 1 ? 2 : 1, i == 5 ? 12.5 : 0.0,
                             temsilci ? QStringLiteral("P01") : cari, i == 7 ? 99.99 : 0.0, i == 9 ? 0 : 1});
    }
    // Product 2 is hidden, product 4 loses its warehouse rows, and product 6 gets a minimum of -1.
    testsupport::runSql(*c, QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = ?"), {urunler[2]});
    testsupport::runSql(*c, QStringLiteral("DELETE FROM TBLSTOKPH WHERE STOK_KODU = ?"), {urunler[4]});
    testsupport::runSql(*c, QStringLiteral("UPDATE TB_STOKSABIT SET ASGARI_STOK = -1 WHERE STOK_KODU = ?"), {urunler[6]});

    // One call of the basket: customer, representative flag and code, terminal, and whether every
    // line is included.
    struct Kapsam {
        QString cari, plasiyermi, plasiyerKodu;
        int terminal;
        bool tumu;
    };
    // For the new customer: all lines, terminal 1 only, terminal 2 only, and representative P01 on
    // terminal 1.
    QList<Kapsam> kapsamlar{{cari, QStringLiteral("H"), QString(), 1, true},
                            {cari, QStringLiteral("H"), QString(), 1, false},
                            {cari, QStringLiteral("H"), QString(), 2, false},
                            {cari, QStringLiteral("E"), QStringLiteral("P01"), 1, false}};
    // And every basket the generated data holds.
    for (const QString& k : satirlar(QStringLiteral("SELECT DISTINCT cari_kodu FROM tb_sepet WHERE cari_kodu <> '%1'").arg(cari)))
        kapsamlar.append({k, QStringLiteral("H"), QString(), 1, true});
    ASSERT_GT(kapsamlar.size(), 5);

    for (const Kapsam& k : kapsamlar) {
        const QVariantMap p{{QStringLiteral("CARIKOD"), k.cari},
                            {QStringLiteral("PLASIYERMI"), k.plasiyermi},
                            {QStringLiteral("PLASIYERKODU"), k.plasiyerKodu.isEmpty() ? QVariant() : QVariant(k.plasiyerKodu)},
                            {QStringLiteral("TERMINALNO"), k.terminal},
                            {QStringLiteral("TUMU"), k.tumu}};
        // The procedure takes '@'-prefixed parameters and four float outputs, while the old
        // statements bind the same map without '@'.
        db::Query q = c->procedure(QStringLiteral("ap_Sepet"));
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.bind(QLatin1Char('@') + it.key(), it.value());
        for (const char* cikis : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            q.bindOut(QString::fromLatin1(cikis), db::ParamType::Float, 0.0);
        q.exec();
        QStringList yeni;
        while (q.next()) {
            QStringList s;
            for (int i = 0; i < q.columnCount(); ++i)
                s << q.value(i).toString();
            yeni << s.join(u'|');
        }
        // A short label for failure messages, such as the customer followed by "/H1T".
        const QString ad = k.cari + u'/' + k.plasiyermi + QString::number(k.terminal) + (k.tumu ? u'T' : u'K');
        EXPECT_EQ(yeni, satirlar(onceki.satirlar, p)) << ad.toStdString();
        const QStringList toplam = satirlar(onceki.toplamlar, p);
        // The old totals statement yields exactly one row to compare with the four outputs.
        ASSERT_EQ(toplam.size(), 1);
        EXPECT_EQ(QStringList({q.output(QStringLiteral("@BRUTTUTAR")).toString(), q.output(QStringLiteral("@SATIRISK")).toString(),
                               q.output(QStringLiteral("@TOPLAMISK")).toString(), q.output(QStringLiteral("@KDV")).toString()})
                      .join(u'|'),
                  toplam.first())
            << ad.toStdString();
    }
    // The line view itself, every column of every line.
    EXPECT_EQ(satirlar(QStringLiteral("SELECT * FROM vw_sepet_satir ORDER BY INCKEYNO")),
              satirlar(QStringLiteral("SELECT * FROM vw_sepet_satir_onceki ORDER BY INCKEYNO")));
}

// The kept counts of shown products by supplier and groups equal a count from scratch after
// the generator's load and after every write that moves a product in or out of a combination;
// a search by those criteria counts the same rows it lists.
TEST_F(AyniSatirlar, KeptProductCountsFollowEveryWrite)
{
    // Counts the shown products per combination of brand, group and the two sub-codes, with '-'
    // standing for a null.
    const QString kDuz = QStringLiteral(
        "SELECT IFNULL(MARKA, '-'), IFNULL(GRUP_KODU, '-'), IFNULL(KOD_1, '-'), IFNULL(KOD_2, '-'), COUNT(*) "
        "FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' GROUP BY MARKA, GRUP_KODU, KOD_1, KOD_2 ORDER BY 1, 2, 3, 4");
    // Sums the kept counts per combination and drops sums of 0, so the two results can be compared
    // row for row.
    const QString kTutulan = QStringLiteral(
        "SELECT IFNULL(MARKA, '-'), IFNULL(GRUP_KODU, '-'), IFNULL(KOD_1, '-'), IFNULL(KOD_2, '-'), SUM(ADET) "
        "FROM TB_URUN_SAYIM GROUP BY MARKA, GRUP_KODU, KOD_1, KOD_2 HAVING SUM(ADET) > 0 ORDER BY 1, 2, 3, 4");
    ASSERT_GT(satirlar(kDuz).size(), 20);
    // The brand with the most products that carry a KOD_2, another brand to move a product to,
    // that brand's first KOD_1, and one shown product with both.
    const QString marka = ilk(QStringLiteral("SELECT MARKA FROM TB_STOKSABIT WHERE KOD_2 IS NOT NULL GROUP BY MARKA "
                                             "ORDER BY COUNT(*) DESC LIMIT 1"));
    const QString diger = ilk(QStringLiteral("SELECT MARKA FROM TB_MARKA WHERE MARKA <> '%1' ORDER BY MARKA LIMIT 1").arg(marka));
    const QString kod1 = ilk(QStringLiteral("SELECT KOD_1 FROM TB_STOKSABIT WHERE MARKA = '%1' AND KOD_1 IS NOT NULL "
                                            "ORDER BY STOK_KODU LIMIT 1").arg(marka));
    const QString urun = ilk(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = '%1' AND KOD_1 = '%2' "
                                            "AND WEB_GORUNSUN = 'E' ORDER BY STOK_KODU LIMIT 1").arg(marka, kod1));
    ASSERT_FALSE(urun.isEmpty());

    // The searches whose count comes from the summary, and one that counts index entries; each
    // with the plain condition its codes must meet.
    struct Arama {
        QString marka, anaGrup, alt1, alt2, durum, duz;
    };
    // The main group is taken as the first two characters of the chosen KOD_1.
    const QString ana = kod1.left(2);
    const QString alt2 = ilk(QStringLiteral("SELECT KOD_2 FROM TB_STOKSABIT WHERE KOD_2 IS NOT NULL LIMIT 1"));
    // The searches use a brand; a group prefix with '%' plus KOD_1; a brand with an exact group; a
    // group of any one character after the first through '_'; a KOD_2 alone; and a brand with
    // stock status S1, checked against ARAMA_DURUM '1VAR'.
    const Arama aramalar[] = {
        {marka, {}, {}, {}, {}, QStringLiteral("MARKA = '%1'").arg(marka)},
        {{}, ana + QStringLiteral("%"), kod1, {}, {}, QStringLiteral("GRUP_KODU LIKE '%1%' AND KOD_1 = '%2'").arg(ana, kod1)},
        {marka, ana, {}, {}, {}, QStringLiteral("MARKA = '%1' AND GRUP_KODU = '%2'").arg(marka, ana)},
        {{}, ana.left(1) + QStringLiteral("_"), {}, {}, {}, QStringLiteral("GRUP_KODU LIKE '%1_'").arg(ana.left(1))},
        {{}, {}, {}, alt2, {}, QStringLiteral("KOD_2 = '%1'").arg(alt2)},
        {marka, {}, {}, {}, QStringLiteral("S1"), QStringLiteral("MARKA = '%1' AND ARAMA_DURUM = '1VAR'").arg(marka)},
    };
    // Runs each search with the unused parameters empty or false. The count the row source reports
    // must equal the plain count, and every fetched code must equal the plain list in STOK_KODU
    // order.
    auto aramalarTutar = [&](const char* ne) {
        for (const Arama& a : aramalar) {
            SCOPED_TRACE(a.duz.toStdString());
            db::Query q = c->query(QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                                                  ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                                                  ":ISPLASIYER"));
            for (const char* ad : {"METIN", "CARIKOD", "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI"})
                q.bind(QString::fromLatin1(ad), QString());
            q.bind(QStringLiteral("MARKA"), a.marka);
            q.bind(QStringLiteral("ANAGRUP"), a.anaGrup);
            q.bind(QStringLiteral("ALTGRUP1"), a.alt1);
            q.bind(QStringLiteral("ALTGRUP2"), a.alt2);
            q.bind(QStringLiteral("STOKDURUM"), a.durum);
            for (const char* ad : {"KMP", "YENI", "ISPLASIYER"})
                q.bind(QString::fromLatin1(ad), false);
            const std::shared_ptr<db::RowSource> kaynak = q.execRows();
            const QStringList beklenen = satirlar(
                QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' AND %1 ORDER BY STOK_KODU").arg(a.duz));
            // An ASSERT here leaves only the lambda, so the loop over the steps goes on.
            ASSERT_FALSE(beklenen.isEmpty()) << ne;
            EXPECT_EQ(kaynak->rowCount(), beklenen.size()) << ne;
            QList<QList<QVariant>> hepsi;
            // Fetches exactly as many rows as the plain statement gives, starting at row 0.
            kaynak->fetch(0, int(beklenen.size()), hepsi);
            QStringList bulunan;
            for (const auto& r : hepsi)
                bulunan << r[0].toString();
            EXPECT_EQ(bulunan, beklenen) << ne;
        }
    };
    aramalarTutar("after the load");

    struct Adim {
        const char* ne;
        QString sql;
    } const adimlar[] = {
        {"a product hidden", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = '%1'").arg(urun)},
        {"shown again", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = '%1'").arg(urun)},
        {"to another supplier", QStringLiteral("UPDATE TB_STOKSABIT SET MARKA = '%1' WHERE STOK_KODU = '%2'").arg(diger, urun)},
        {"groups emptied", QStringLiteral("UPDATE TB_STOKSABIT SET GRUP_KODU = NULL, KOD_1 = NULL, KOD_2 = NULL "
                                          "WHERE STOK_KODU = '%1'").arg(urun)},
        {"groups back", QStringLiteral("UPDATE TB_STOKSABIT SET GRUP_KODU = '%1', KOD_1 = '%2', MARKA = '%3' "
                                       "WHERE STOK_KODU = '%4'").arg(ana, kod1, marka, urun)},
        {"a name changed only", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'X' WHERE STOK_KODU = '%1'").arg(urun)},
        {"a whole supplier's sub-group changed",
         QStringLiteral("UPDATE TB_STOKSABIT SET KOD_2 = 'YENI' WHERE MARKA = '%1'").arg(marka)},
        {"a new shown product", QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, KOD_1) "
                                               "VALUES ('SAYIM-1', 'Yeni', '%1', '%2', '%3')").arg(marka, ana, kod1)},
        {"a new hidden product without groups",
         QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, WEB_GORUNSUN) VALUES ('SAYIM-2', 'Yeni', 'H')")},
        {"the hidden one shown", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = 'SAYIM-2'")},
        {"both deleted", QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'SAYIM-%'")},
        {"a supplier's products deleted",
         QStringLiteral("DELETE FROM TB_STOKSABIT WHERE MARKA = '%1' AND STOK_KODU NOT IN (SELECT STOK_KODU FROM TBLSTHAR) "
                        "AND STOK_KODU NOT IN (SELECT STOK_KODU FROM TBLSTOKPH) AND STOK_KODU NOT IN "
                        "(SELECT STOK_KODU FROM tb_sepet)").arg(diger)},
    };
    // The kept counts must match straight after the generator's load, before any write.
    EXPECT_EQ(satirlar(kTutulan), satirlar(kDuz)) << "after the load";
    // Every write must keep both the kept counts and each search's count and rows in step.
    for (const Adim& a : adimlar) {
        testsupport::runSql(*c, a.sql);
        EXPECT_EQ(satirlar(kTutulan), satirlar(kDuz)) << a.ne;
        aramalarTutar(a.ne);
    }
    // No combination is kept empty.
    EXPECT_EQ(ilk(QStringLiteral("SELECT COUNT(*) FROM TB_URUN_SAYIM WHERE ADET <= 0")), QStringLiteral("0"));
}
