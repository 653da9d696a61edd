// The generated demo database is consistent, serves every demo login and is the same for a seed.
#include "Fixture.h"
#include "TestSupport.h"

#include "common/GizliKod.h"
#include "common/Utils.h"
#include "db/EmbeddedSchema.h"
#include "generator/DemoDataGenerator.h"
#include "native/Yaslandirma.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every generation and every date comparison in these tests uses this fixed day. kUrun is the
// product count that uret passes to the generator by default.
const QDate kGun(2025, 6, 30);
constexpr qint64 kUrun = 1500;

// GETDATE() and the ageing functions see the day the data was built around.
struct GunuSabitle {
    // Sets the embedded engine's clock offset to the seconds from now until noon of kGun, so the
    // database clock reads that day at noon. For example, at 10:00 on 30 June 2025 the offset is
    // 7200; on an earlier day it is larger, and on a later day it is negative.
    GunuSabitle()
    {
        db::embedded::setClockOffsetSeconds(QDateTime::currentDateTime().secsTo(QDateTime(kGun, QTime(12, 0))));
    }
    // Puts the offset back to zero, so the next test and the non-fixture tests below start from
    // the real clock.
    ~GunuSabitle() { db::embedded::setClockOffsetSeconds(0); }
};

// Builds a demo database at yol with the given seed and product count, with today pinned to kGun.
// The defaults are seed 7 and kUrun products. Anything the generator throws reaches the caller.
void uret(const QString& yol, quint64 tohum = 7, qint64 urun = kUrun)
{
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = urun;
    o.tohum = tohum;
    o.bugun = kGun;
    companydb::DemoDataGenerator(o).uret(yol);
}

// Every row of every ordinary table, read without the data layer (which would add a session).
QByteArray icerikOzeti(const QString& yol)
{
    // Reads the file straight through SQLite, read-only, so that opening it adds no row that the
    // data layer's session handling would write.
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(yol).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    // The digest takes each table name, then the bytes of every cell followed by a separator. A
    // value that moves from one cell to the next therefore changes the result.
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    QStringList tablolar;
    sqlite3_stmt* st = nullptr;
    // Takes only ordinary tables of the main schema, so views are left out. It also skips SQLite's
    // statistics tables and sys_sessions, so rows that vary between runs stay out of the digest.
    // Sorting by name fixes the order in which tables enter the hash.
    sqlite3_prepare_v2(h, "SELECT name FROM pragma_table_list WHERE schema='main' AND type='table' "
                          "AND name NOT LIKE 'sqlite_stat%' AND name <> 'sys_sessions' ORDER BY name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tablolar << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tablolar) {
        ozet.addData(t.toUtf8());
        // Ordering by rowid gives a fixed row order. A table declared WITHOUT ROWID has no rowid,
        // so that statement fails to prepare and the plain SELECT is used instead.
        const QString sira = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t);
        if (sqlite3_prepare_v2(h, sira.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            sqlite3_prepare_v2(h, QStringLiteral("SELECT * FROM \"%1\"").arg(t).toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Calling sqlite3_column_blob before sqlite3_column_bytes makes the byte count
                // match the returned buffer. Numbers come back in their text form. A NULL yields
                // no bytes, so it hashes the same as an empty text.
                const void* b = sqlite3_column_blob(st, i);
                ozet.addData(QByteArrayView(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
                ozet.addData(QByteArrayView("|", 1));
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return ozet.result();
}

// Builds one demo database per suite, in a temporary directory, with seed 7. Each test then opens
// its own embedded connection to that database while the clock is pinned to kGun.
class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is static and on the heap, so it outlives each test. Deleting it in
        // TearDownTestSuite removes the database with it.
        s_dir = new QTemporaryDir;
        s_yol = s_dir->filePath(QStringLiteral("demo.db"));
        uret(s_yol);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // Opens a fresh connection for every test. The gun member is already constructed when this
    // runs, so the clock is pinned before the first query. The test name appears as the session's
    // application name.
    void SetUp() override
    {
        db::ConnectionSettings s;
        s.engine = db::Engine::Embedded;
        s.filePath = s_yol;
        s.applicationName = QStringLiteral("test.t1.v1");
        c = db::Connection::open(s);
    }

    // Binds each named parameter, runs the query and returns column 0 of the first row. It returns
    // an invalid QVariant when there is no row, so toInt() on the result then gives 0.
    QVariant deger(const QString& sql, const QVariantMap& p = {})
    {
        db::Query q = c->query(sql);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        return q.next() ? q.value(0).variant() : QVariant();
    }
    // The rows a check finds, as text; empty when everything holds.
    QStringList bulunan(const QString& sql)
    {
        // Keeps at most five rows, each with its columns joined by spaces. A failing check
        // therefore prints a sample of the offending rows without flooding the output.
        db::Query q = c->query(sql);
        q.exec();
        QStringList out;
        while (q.next() && out.size() < 5) {
            QStringList satir;
            for (int i = 0; i < q.columnCount(); ++i)
                satir << q.value(i).toString();
            out << satir.join(u' ');
        }
        return out;
    }
    // Returns every value of the first column as text, in the order the query gives.
    QStringList degerler(const QString& sql)
    {
        db::Query q = c->query(sql);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // gun is declared before c, so it is constructed first and destroyed last. The connection is
    // closed before the clock offset goes back to zero.
    GunuSabitle gun;
    std::unique_ptr<db::Connection> c;
    static QTemporaryDir* s_dir;
    static QString s_yol;
};
// These are the definitions of the suite-wide statics, shared by every DemoData test.
QTemporaryDir* DemoData::s_dir = nullptr;
QString DemoData::s_yol;

} // namespace

TEST_F(DemoData, EveryReferenceHolds)
{
    EXPECT_EQ(bulunan(QStringLiteral("SELECT \"table\", rowid, parent FROM pragma_foreign_key_check")), QStringList());
    // Each query returns the rows that break its rule, and neden names that rule on failure. The
    // delivered-quantity check groups ERP order lines of type '6' and compares FIRMA_DOVTUT with
    // the summed STHAR_GCMIK of the dispatch lines that share the order number, line number and
    // product, within 0.001.
    struct Kontrol {
        const char* neden;
        const char* sql;
    } kontroller[] = {
        {"order line without its product",
         "SELECT d.siparis_no, d.stok_kodu FROM tb_siparisdetay d LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu "
         "WHERE s.STOK_KODU IS NULL"},
        {"ERP order line without its product",
         "SELECT t.FISNO, t.STOK_KODU FROM TBLSIPATRA t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU "
         "WHERE s.STOK_KODU IS NULL"},
        {"document line without its product",
         "SELECT t.FISNO, t.STOK_KODU FROM TBLSTHAR t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU "
         "WHERE s.STOK_KODU IS NULL"},
        {"customer whose representative does not exist",
         "SELECT c.cari_kod, c.PLASIYER_KODU FROM tb_carisabit c LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU "
         "WHERE p.KOD IS NULL"},
        {"customer movement of an unknown customer",
         "SELECT h.CARI_KOD FROM TBLCAHAR h LEFT JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD WHERE c.cari_kod IS NULL"},
        {"transferred order without its ERP order",
         "SELECT o.siparis_no FROM tb_siparis o LEFT JOIN TBLSIPAMAS m ON m.FATIRS_NO = o.entegre_no AND m.FTIRSIP = '6' "
         "WHERE o.onaylanmis = 'E' AND (m.FATIRS_NO IS NULL OR m.ACIKLAMA <> CAST(o.siparis_no AS TEXT))"},
        {"delivered quantity that the dispatch notes do not show",
         "SELECT t.FISNO, t.STRA_SIPKONT, t.FIRMA_DOVTUT, IFNULL(SUM(h.STHAR_GCMIK), 0) FROM TBLSIPATRA t "
         "LEFT JOIN TBLSTHAR h ON h.STHAR_SIPNUM = t.FISNO AND h.STRA_SIPKONT = t.STRA_SIPKONT AND h.STOK_KODU = t.STOK_KODU "
         "WHERE t.STHAR_FTIRSIP = '6' GROUP BY t.INCKEYNO HAVING ABS(t.FIRMA_DOVTUT - IFNULL(SUM(h.STHAR_GCMIK), 0)) > 0.001"},
        {"delivery beyond the ordered quantity",
         "SELECT FISNO, STRA_SIPKONT FROM TBLSIPATRA WHERE FIRMA_DOVTUT > STHAR_GCMIK"},
        {"search text left out of the numbering in code order",
         "SELECT ID, STOK_KODU FROM KATALOG_METIN WHERE ID > (SELECT SINIR FROM KATALOG_SIRA)"},
        {"search texts numbered out of code order",
         "SELECT ID, STOK_KODU FROM (SELECT ID, STOK_KODU, LAG(STOK_KODU) OVER (ORDER BY ID) AS o FROM KATALOG_METIN) "
         "WHERE o >= STOK_KODU COLLATE NOCASE"},
    };
    // Every check must find no rows. The KATALOG checks require that no ID lies above
    // KATALOG_SIRA.SINIR, and that IDs rise with the product code compared without case. LAG
    // compares each row with the row before it by ID.
    for (const Kontrol& k : kontroller)
        EXPECT_EQ(bulunan(QString::fromUtf8(k.sql)), QStringList()) << k.neden;
}

TEST_F(DemoData, BalancesAddUpToMovements)
{
    struct Kontrol {
        const char* neden;
        const char* sql;
    } kontroller[] = {
        {"invoice total is not the sum of its lines plus VAT",
         "SELECT f.FATIRS_NO, f.GENELTOPLAM, SUM(h.STHAR_GCMIK * h.STHAR_NF) * 1.2 FROM TBLFATUIRS f "
         "JOIN TBLSTHAR h ON h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = f.FTIRSIP "
         "WHERE f.FTIRSIP = '1' GROUP BY f.FATIRS_NO HAVING ABS(f.GENELTOPLAM - SUM(h.STHAR_GCMIK * h.STHAR_NF) * 1.2) > 0.02 "
         "OR f.FATKALEM_ADEDI <> COUNT(*)"},
        {"invoice without exactly one debit of its total",
         "SELECT f.FATIRS_NO, f.GENELTOPLAM, SUM(h.BORC), COUNT(h.INCKEYNO) FROM TBLFATUIRS f "
         "LEFT JOIN TBLCAHAR h ON h.BELGE_NO = f.FATIRS_NO AND h.CARI_KOD = f.CARI_KODU "
         "WHERE f.FTIRSIP = '1' GROUP BY f.FATIRS_NO HAVING COUNT(h.INCKEYNO) <> 1 OR ABS(SUM(h.BORC) - f.GENELTOPLAM) > 0.001"},
        {"debit of an invoice that does not exist",
         "SELECT h.BELGE_NO FROM TBLCAHAR h LEFT JOIN TBLFATUIRS f ON f.FATIRS_NO = h.BELGE_NO AND f.FTIRSIP = '1' "
         "WHERE h.HAREKET_TURU = 'B' AND f.FATIRS_NO IS NULL"},
        {"customer balance that is not debit minus credit",
         "SELECT b.cari_kod, b.BAKIYE, (SELECT IFNULL(SUM(BORC), 0) - IFNULL(SUM(ALACAK), 0) FROM TBLCAHAR h "
         "WHERE h.CARI_KOD = b.cari_kod) AS H FROM VW_CARIBAKIYE b WHERE ABS(b.BAKIYE - H) > 0.001"},
        {"order header total that is not the sum of its lines",
         "SELECT o.siparis_no, o.brut_toplam, SUM(d.miktar * d.brutfiyat) FROM tb_siparis o JOIN tb_siparisdetay d "
         "ON d.siparis_no = o.siparis_no GROUP BY o.siparis_no HAVING ABS(o.brut_toplam - SUM(d.miktar * d.brutfiyat)) > 0.02 "
         "OR ABS(o.genel_toplam - SUM(d.miktar * d.netfiyat) * 1.2 "
         "* (1 - o.genel_isk1o / 100.0) * (1 - o.genel_isk2o / 100.0) * (1 - o.genel_isk3o / 100.0)) > 0.05"},
        {"stock out of a warehouse that the movements do not show",
         "SELECT p.STOK_KODU, p.DEPO_KODU, p.CIKIS_MIK FROM TBLSTOKPH p WHERE ABS(p.CIKIS_MIK - (SELECT IFNULL(SUM(STHAR_GCMIK), 0) "
         "FROM TBLSTHAR h WHERE h.STOK_KODU = p.STOK_KODU AND h.DEPO_KODU = p.DEPO_KODU AND h.STHAR_GCKOD = 'C')) > 0.001"},
        {"list stock that is not the warehouses' stock",
         "SELECT l.STOK_KODU FROM VW_LISTE l WHERE ABS(l.STOK_BAKIYE - (SELECT IFNULL(SUM(DEVIR_MIK + GIRIS_MIK - CIKIS_MIK), 0) "
         "FROM TBLSTOKPH p WHERE p.STOK_KODU = l.STOK_KODU)) > 0.001"},
        {"stock into a warehouse that the movements do not show",
         "SELECT p.STOK_KODU, p.DEPO_KODU, p.GIRIS_MIK FROM TBLSTOKPH p WHERE ABS(p.GIRIS_MIK - (SELECT IFNULL(SUM(STHAR_GCMIK), 0) "
         "FROM TBLSTHAR h WHERE h.STOK_KODU = p.STOK_KODU AND h.DEPO_KODU = p.DEPO_KODU AND h.STHAR_GCKOD = 'G')) > 0.001"},
        {"negative stock", "SELECT STOK_KODU, DEPO_KODU FROM TBLSTOKPH WHERE DEVIR_MIK + GIRIS_MIK - CIKIS_MIK < 0"},
        {"negative opening stock", "SELECT STOK_KODU, DEPO_KODU FROM TBLSTOKPH WHERE DEVIR_MIK < 0"},
        {"stock state kept for the search differs from the view's",
         "SELECT s.STOK_KODU FROM TB_STOKSABIT s LEFT JOIN VW_LISTE v ON v.STOK_KODU = s.STOK_KODU "
         "WHERE s.ARAMA_DURUM IS NOT IFNULL(v.STOK_DURUM, '')"},
    };
    // Same rule as above: every query must come back empty, and its reason is printed with up to
    // five offending rows.
    for (const Kontrol& k : kontroller)
        EXPECT_EQ(bulunan(QString::fromUtf8(k.sql)), QStringList()) << k.neden;
}

TEST_F(DemoData, EveryAgeingBucketStockStateAndOrderStateHasRows)
{
    // Holds one counter per ageing bucket, starting at zero.
    int dilimler[companydb::kYaslandirmaDilimSayisi] = {};
    // The ageing functions take the raw SQLite handle behind the connection, not a db::Query.
    sqlite3* h = db::embedded::handleOf(*c);
    // Runs through every customer's open debts as of kGun and counts each debt in the bucket given
    // by its due date. Every bucket must be reached at least once.
    for (const QString& cari : degerler(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod")))
        for (const companydb::AcikBorc& b : companydb::acikBorclar(h, cari, std::nullopt, 0, kGun))
            ++dilimler[companydb::yaslandirmaDilimi(b.vade, kGun)];
    for (int i = 0; i < companydb::kYaslandirmaDilimSayisi; ++i)
        EXPECT_GT(dilimler[i], 0) << "ageing bucket " << i;

    // These must be exactly the stock states the view produces, sorted. A state that is added or
    // missing fails the test.
    QStringList durumlar = degerler(QStringLiteral("SELECT DISTINCT STOK_DURUM FROM VW_LISTE ORDER BY 1"));
    EXPECT_EQ(durumlar, (QStringList{"1VAR", "2KRT", "3ARA", "3MAL", "3TOP", "3YOL", "4SU", "5YOK"}));
    // Orders must appear in each of the four approval states and in no other.
    EXPECT_EQ(degerler(QStringLiteral("SELECT DISTINCT onaylanmis FROM tb_siparis ORDER BY 1")),
              (QStringList{"E", "H", "S", "X"}));
    EXPECT_GT(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE kilitli = 'E'")).toInt(), 0);
    // Lock codes are kept as digests only; the demo's code of an order is "kilit" + its number.
    {
        // For each locked order, the stored value must be in digest form and must accept "kilit"
        // followed by the order number, for example "kilit42" for order 42. The same text in upper
        // case must be refused, which shows the check is case-sensitive.
        db::Query q = c->query(QStringLiteral("SELECT siparis_no, kilit_sifre FROM tb_siparis WHERE kilitli = 'E'"));
        q.exec();
        int kilitli = 0;
        while (q.next()) {
            ++kilitli;
            const QString no = q.value(0).toString(), saklanan = q.value(1).toString();
            EXPECT_TRUE(common::gizliKodOzetiMi(saklanan)) << no.toStdString();
            EXPECT_TRUE(common::gizliKodDogru(QStringLiteral("kilit") + no, saklanan)) << no.toStdString();
            EXPECT_FALSE(common::gizliKodDogru(QStringLiteral("KILIT") + no, saklanan)) << no.toStdString();
        }
        EXPECT_GT(kilitli, 0);
    }
    // At least one order in state X must carry text in HATAACK.
    EXPECT_GT(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis = 'X' AND HATAACK <> ''")).toInt(), 0);
    // ERP order lines open, partly delivered, delivered and closed.
    EXPECT_EQ(degerler(QStringLiteral(
                  "SELECT DISTINCT CASE WHEN STHAR_HTUR = 'K' THEN 'kapalı' WHEN FIRMA_DOVTUT = 0 THEN 'açık' "
                  "WHEN FIRMA_DOVTUT < STHAR_GCMIK THEN 'kısmi' ELSE 'teslim' END FROM TBLSIPATRA "
                  "WHERE STHAR_FTIRSIP = '6' ORDER BY 1")),
              (QStringList{"açık", "kapalı", "kısmi", "teslim"}));
    // Cheques and notes, one due today.
    EXPECT_EQ(degerler(QStringLiteral("SELECT DISTINCT EVRAK_TIPI FROM TBLCEKSENET ORDER BY 1")),
              (QStringList{QStringLiteral("Senet"), QStringLiteral("Çek")}));
    // A date is bound as a QDate, and at least one cheque or note must fall due exactly on kGun.
    EXPECT_GT(deger(QStringLiteral("SELECT COUNT(*) FROM TBLCEKSENET WHERE VADETARIH = :G"), {{"G", kGun}}).toInt(), 0);
}

TEST_F(DemoData, GoodsCameInTodayAndOnTheDaysBefore)
{
    // Runs ap_BUGUNGIREN for B0001 over ilk..son, each bound as midnight, and checks that every
    // row has a positive quantity. It returns the number of rows.
    auto gelen = [&](const QDate& ilk, const QDate& son) {
        db::Query q = c->query(QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"));
        q.bind(QStringLiteral("CARIKOD"), QStringLiteral("B0001"))
            .bind(QStringLiteral("ILK"), QDateTime(ilk, QTime(0, 0)))
            .bind(QStringLiteral("SON"), QDateTime(son, QTime(0, 0)));
        q.exec();
        int n = 0;
        while (q.next()) {
            EXPECT_GT(q.value(QStringLiteral("STHAR_GCMIK")).toDouble(), 0);
            ++n;
        }
        return n;
    };
    // The checks below give three findings. Some goods arrived on kGun. More arrived over the
    // three days before it up to kGun. Nothing arrived in the two days after kGun.
    const int bugun = gelen(kGun, kGun);
    EXPECT_GT(bugun, 0);
    EXPECT_GT(gelen(kGun.addDays(-3), kGun), bugun);
    EXPECT_EQ(gelen(kGun.addDays(1), kGun.addDays(2)), 0);
}

// The demo dealer's follow list: products that came in are offered by the arrival check, one
// still on its way is listed but not offered.
TEST_F(DemoData, TheDealersFollowListHasArrivalsAndOneOnItsWay)
{
    // These are the products on B0001's follow list whose state counts as arrived (1VAR or 2KRT).
    // The demo data must hold at least three of them.
    const QStringList gelen = degerler(QStringLiteral(
        "select vw_liste.stok_kodu from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "
        "and cari_kodu='B0001' and stok_durum  IN ('1VAR','2KRT')"));
    EXPECT_GE(gelen.size(), 3);
    // The follow list procedure returns every followed product. A row in state 3YOL must not be
    // one of the arrived products.
    db::Query q = c->query(QStringLiteral("EXEC ap_TakipListesi :CARIKOD"));
    q.bind(QStringLiteral("CARIKOD"), QStringLiteral("B0001")).exec();
    int yolda = 0, satir = 0;
    while (q.next()) {
        ++satir;
        if (q.value(QStringLiteral("stok_durum")).toString() == QLatin1String("3YOL")) {
            ++yolda;
            EXPECT_FALSE(gelen.contains(q.value(QStringLiteral("stok_kodu")).toString()));
        }
    }
    EXPECT_GE(yolda, 1);
    // The list must hold more rows than the arrivals alone, so products in other states are listed
    // as well.
    EXPECT_GT(satir, gelen.size());
}

TEST_F(DemoData, SessionProceduresAnswerForEveryDemoLogin)
{
    // Calls ap_LoginKontrol with the MD5 hex of the password and the login's terminal and
    // representative flag, with ISKONTROL false. It returns -1 when no row comes back, otherwise
    // SONUC. With satir set, it copies every column under an upper-case key, so lookups do not
    // depend on the case the procedure uses.
    auto giris = [&](const companydb::DemoGiris& g, const QString& sifre, QVariantMap* satir = nullptr) {
        db::Query q = c->query(QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
        q.bind("GIRISKODU", g.kod).bind("PASS", common::Md5Hex(sifre)).bind("TERMINALNO", g.terminal);
        q.bind("ISPLASIYER", g.plasiyer).bind("ISKONTROL", false).exec();
        if (!q.next())
            return -1;
        if (satir)
            for (const QString& k : q.columns())
                satir->insert(k.toUpper(), q.value(k).variant());
        return q.value("SONUC").toInt();
    };
    const auto demo = companydb::DemoDataGenerator::demoGirisleri();
    // There must be exactly seven demo logins. The checks below pick entries 0, 2, 3, 5 and 6 by
    // position, so they rely on the generator's order.
    ASSERT_EQ(demo.size(), 7);
    for (const auto& g : demo) {
        SCOPED_TRACE(g.rol.toStdString());
        QVariantMap r;
        // The right password must give SONUC 0, and the same password with an x appended must give
        // 7.
        EXPECT_EQ(giris(g, g.sifre, &r), 0);
        EXPECT_EQ(giris(g, g.sifre + QStringLiteral("x")), 7);
        // Representative logins skip the customer-only checks below.
        if (g.plasiyer)
            continue;
        // The customer's record, rights and start-up notice.
        EXPECT_EQ(deger(QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"), {{"cari_kod", g.kod}}).toString(),
                  g.kod);
        db::Query y = c->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"));
        y.bind("CARIKOD", g.kod).bind("TERMINALNO", g.terminal).exec();
        ASSERT_TRUE(y.next());
        // Movements may be seen only from terminal 1.
        EXPECT_EQ(y.value("HAREKET_GORME").toBool(), g.terminal == 1);
        db::Query m = c->query(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
        m.bind("PLAKODU", "").bind("CARIKOD", g.kod).bind("TERMINALNO", g.terminal).bind("YERI", "A").exec();
        EXPECT_TRUE(m.next());
    }
    QVariantMap r;
    // Login 2 must report customer state B, and login 3 must report C.
    ASSERT_EQ(giris(demo[2], demo[2].sifre, &r), 0);
    EXPECT_EQ(r["CARIDURUM"].toString(), QStringLiteral("B"));
    r.clear();
    ASSERT_EQ(giris(demo[3], demo[3].sifre, &r), 0);
    EXPECT_EQ(r["CARIDURUM"].toString(), QStringLiteral("C"));
    // The dealer has two terminals and no third one.
    EXPECT_EQ(giris({QString(), "B0001", demo[0].sifre, 3, false}, demo[0].sifre), -1);
    // The representative sees his own customers, the office user everyone.
    r.clear();
    // Login 5 must be user type 1 with representative code P01. PLSKISIT is an SQL fragment that
    // is appended after "where 1=1" between newlines. It must keep B0001–B0004 and drop at least
    // one customer.
    ASSERT_EQ(giris(demo[5], demo[5].sifre, &r), 0);
    EXPECT_EQ(r["KULLANICITIPI"].toInt(), 1);
    EXPECT_EQ(r["PLSKODU"].toString(), QStringLiteral("P01"));
    const QStringList kendi = degerler(QStringLiteral("select cari_kod from VW_CARIBAKIYE where 1=1\n")
                                       + r["PLSKISIT"].toString() + QStringLiteral("\n ORDER BY cari_kod"));
    for (const char* kod : {"B0001", "B0002", "B0003", "B0004"})
        EXPECT_TRUE(kendi.contains(QString::fromLatin1(kod))) << kod;
    EXPECT_LT(kendi.size(), deger(QStringLiteral("SELECT COUNT(*) FROM tb_carisabit")).toInt());
    r.clear();
    // Login 6 must be user type 2, with no restriction checked.
    ASSERT_EQ(giris(demo[6], demo[6].sifre, &r), 0);
    EXPECT_EQ(r["KULLANICITIPI"].toInt(), 2);
    // The customer with overdue debt shows it in the representative's quick panel, above the
    // warning threshold of the settings.
    const int vadeGun = deger(QStringLiteral("select VADE_GECMISGUN from tb_ayarlar")).toInt();
    const double altLimit = deger(QStringLiteral("select VADE_ALTLIMIT from tb_ayarlar")).toDouble();
    db::Query panel = c->query(QStringLiteral(
        "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
        "from VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD = 'B0004'\nORDER BY CARI_KOD"));
    panel.bind("VADE", vadeGun).exec();
    ASSERT_TRUE(panel.next());
    EXPECT_GT(panel.value("GECIKME").toDouble(), altLimit);
    // A queued notice waits for the dealer's first terminal.
    db::Query m2 = c->query(QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"));
    // ap_GetMessage2 must return at least one row for B0001 on terminal 1.
    m2.bind("PLAKODU", "").bind("CARIKOD", "B0001").bind("TERMINALNO", 1).exec();
    EXPECT_TRUE(m2.next());
}

TEST(DemoDataRun, SameSeedGivesTheSameContent)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.db"));
    const QString b = dir.filePath(QStringLiteral("b.db"));
    const QString d = dir.filePath(QStringLiteral("d.db"));
    // Databases a and b share seed 11 and 300 products, while d uses seed 12. b is built with the
    // clock two hours ahead. The offset is reset before d, so d differs from a only by its seed.
    uret(a, 11, 300);
    // A later clock: a time stamp left to a database default would differ.
    db::embedded::setClockOffsetSeconds(7200);
    uret(b, 11, 300);
    db::embedded::setClockOffsetSeconds(0);
    uret(d, 12, 300);
    // Equal digests for a and b show that nothing depends on the wall clock. A different digest
    // for d shows that the seed reaches the data.
    EXPECT_EQ(icerikOzeti(a), icerikOzeti(b));
    EXPECT_NE(icerikOzeti(a), icerikOzeti(d));
}

TEST(DemoDataRun, InterruptedOrRefusedRunsLeaveNoFileThatLooksComplete)
{
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("yarim.db"));
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = 300;
    o.bugun = kGun;
    int soruldu = 0;
    // The cancel callback returns true on its first call, so the generator stops at its first
    // check. soruldu counts how often it was asked.
    o.iptal = [&] { return ++soruldu >= 1; };
    try {
        companydb::DemoDataGenerator(o).uret(hedef);
        // This line is reached only if uret returns normally instead of throwing.
        FAIL() << "not interrupted";
    } catch (const companydb::DemoVeriHatasi& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("Üretim durduruldu."));
    }
    EXPECT_GE(soruldu, 1);
    // Neither the target nor any other file may remain, so the stopped run left no partial or
    // temporary file.
    EXPECT_FALSE(QFile::exists(hedef));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // An existing file is not overwritten unless asked to.
    {
        // Writes known bytes, so it can be seen later whether the file was touched.
        QFile f(hedef);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski içerik");
    }
    // Removing cancellation means only the existing file can stop this run.
    o.iptal = nullptr;
    try {
        companydb::DemoDataGenerator(o).uret(hedef);
        FAIL() << "overwritten";
    } catch (const companydb::DemoVeriHatasi& e) {
        EXPECT_EQ(e.mesaj(), QStringLiteral("Dosya zaten var, üzerine yazılmadı: ") + hedef);
    }
    QFile f(hedef);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eski içerik"));
    f.close();
    // The second argument allows overwriting. Afterwards the directory must hold yarim.db alone,
    // so no temporary file is left behind.
    companydb::DemoDataGenerator(o).uret(hedef, true);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("yarim.db")});
}

TEST_F(DemoData, TheOfficeReviewHasDiscountedLockedAndPaidWork)
{
    // A waiting order with general discounts over lines that use all six line discounts: its
    // lines as the office sees them add up to its header.
    const QVariant no = deger(QStringLiteral(
        "SELECT o.siparis_no FROM tb_siparis o WHERE o.onaylanmis = 'H' AND o.kilitli = 'H' AND o.genel_isk1o > 0 "
        "AND o.genel_isk2o > 0 AND (SELECT COUNT(DISTINCT CASE WHEN isk1 > 0 THEN 1 END) + COUNT(DISTINCT CASE WHEN isk2 > 0 "
        "THEN 2 END) + COUNT(DISTINCT CASE WHEN isk3 > 0 THEN 3 END) + COUNT(DISTINCT CASE WHEN isk4 > 0 THEN 4 END) "
        "+ COUNT(DISTINCT CASE WHEN isk5 > 0 THEN 5 END) + COUNT(DISTINCT CASE WHEN isk6 > 0 THEN 6 END) "
        "FROM tb_siparisdetay d WHERE d.siparis_no = o.siparis_no) = 6"));
    // The query counts, for each of isk1..isk6, 1 if any line of the order uses that discount; a
    // total of 6 means every line discount appears. The demo must contain at least one such
    // waiting, unlocked order that also has general discounts 1 and 2.
    ASSERT_TRUE(no.isValid());
    db::Query h = c->query(QStringLiteral("SELECT brut_toplam, iskonto, kdv, genel_toplam, genel_isk1t, genel_isk2t "
                                          "FROM tb_siparis WHERE siparis_no = :N"));
    h.bind(QStringLiteral("N"), no).exec();
    ASSERT_TRUE(h.next());
    db::Query q = c->query(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    q.bind(QStringLiteral("siparis_no"), no).exec();
    double tutar = 0, ara = 0, kdv = 0, satirNet = 0;
    while (q.next()) {
        tutar += q.value(QStringLiteral("tutar")).toDouble();
        ara += q.value(QStringLiteral("iskonto_yapilmis_tutar")).toDouble();
        kdv += q.value(QStringLiteral("kdv_tutar")).toDouble();
        satirNet += q.value(QStringLiteral("nettoplam")).toDouble();
    }
    // The line sums must match the header: tutar gives brut_toplam, ara is tutar minus iskonto,
    // kdv gives kdv, and ara plus kdv gives genel_toplam.
    EXPECT_NEAR(tutar, h.value(QStringLiteral("brut_toplam")).toDouble(), 0.005);
    EXPECT_NEAR(ara, tutar - h.value(QStringLiteral("iskonto")).toDouble(), 0.01);
    EXPECT_NEAR(kdv, h.value(QStringLiteral("kdv")).toDouble(), 0.005);
    EXPECT_NEAR(ara + kdv, h.value(QStringLiteral("genel_toplam")).toDouble(), 0.01);
    // The stored general discount amounts: the second one taken from what the first left.
    const double g1 = h.value(QStringLiteral("genel_isk1t")).toDouble();
    EXPECT_NEAR(g1, satirNet * 0.10, 0.005);
    EXPECT_NEAR(h.value(QStringLiteral("genel_isk2t")).toDouble(), (satirNet - g1) * 0.05, 0.005);

    // A locked waiting order shows its reason in the office list.
    db::Query b = c->query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    // KILIT is bound as NULL. Locked rows give their reasons, and every row in state X must have
    // text in HATAACK.
    b.bind(QStringLiteral("KILIT"), QVariant()).exec();
    QStringList sebepler;
    int durumX = 0;
    while (b.next()) {
        if (b.value(QStringLiteral("kilitli")).toString() == QLatin1String("E"))
            sebepler << b.value(QStringLiteral("KILIT_SEBEP")).toString();
        if (b.value(QStringLiteral("ONAYLANMIS")).toString() == QLatin1String("X")) {
            ++durumX;
            EXPECT_FALSE(b.value(QStringLiteral("HATAACK")).toString().isEmpty());
        }
    }
    EXPECT_TRUE(sebepler.contains(QStringLiteral("Müşteri fiyat teyidi bekleniyor"))) << sebepler.join(u',').toStdString();
    EXPECT_GT(durumX, 0);

    // Card payments of today still to be announced, the first one first.
    const int bekleyen = deger(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odeme WHERE BILDIRILDI = 'H'")).toInt();
    EXPECT_EQ(bekleyen, 2);
    // Runs inside a transaction that is rolled back, so the shared suite database stays as the
    // generator wrote it for later tests. The first row must be B0001, with 1250 in the third
    // column.
    db::Transaction geriAl(*c);
    db::Query p = c->query(QStringLiteral("EXEC ap_PosMessage"));
    p.exec();
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toString(), QStringLiteral("B0001"));
    EXPECT_DOUBLE_EQ(p.value(2).toDouble(), 1250.0);
    geriAl.rollback();
}

TEST_F(DemoData, ADealersAccountRunsToItsBalanceWithDocumentsAndShipments)
{
    // The procedure fills the debit and credit totals as output parameters.
    db::Query q = c->procedure(QStringLiteral("ap_CariHareket"));
    q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("B0001"))
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
        .exec();
    int satir = 0, ebelge = 0, kargo = 0, fatura = 0;
    qint64 yuruyen = 0;
    QString belgeNo, belgeTipUuid;
    while (q.next()) {
        // Amounts are counted in cents, so the running sum is exact. For example, a debit of
        // 120.50 and then a credit of 20.25 give 12050 and then 10025. Each row's BAKIYE must
        // equal the running sum.
        yuruyen += qRound64(q.value("BORC").toDouble() * 100) - qRound64(q.value("ALACAK").toDouble() * 100);
        ASSERT_EQ(qRound64(q.value("BAKIYE").toDouble() * 100), yuruyen) << "row " << satir;
        // Rows offering an e-document must carry a UUID. The last such row's number and TIP/UUID
        // are kept for the ap_eBelgeBilgi check below.
        if (q.value("EBELGE").toString() == QLatin1String("Getir")) {
            ++ebelge;
            EXPECT_FALSE(q.value("UUID").toString().isEmpty());
            belgeNo = q.value("BELGE_NO").toString();
            belgeTipUuid = q.value("TIP").toString() + u'/' + q.value("UUID").toString();
        }
        // Rows offering a shipment must carry a tracking link with the expected prefix.
        if (q.value("KARGO").toString() == QLatin1String("Getir")) {
            ++kargo;
            EXPECT_TRUE(q.value("KARGOHTML").toString().startsWith(
                QLatin1String("https://kargotakip.example.com/sorgu?takipNo=YK")));
        }
        // The comparison adds 1 for each invoice debit row.
        fatura += q.value("HAREKET_TURU").toString() == QLatin1String("B");
        ++satir;
    }
    EXPECT_GT(satir, 5);
    EXPECT_GT(ebelge, 0);
    EXPECT_GT(kargo, 0);
    EXPECT_GT(fatura, 0);
    // The outputs are read after all rows are consumed. Debit minus credit must equal both the
    // running balance and the view's balance.
    const qint64 fark = qRound64(q.output(QStringLiteral("@TBORC")).toDouble() * 100)
                      - qRound64(q.output(QStringLiteral("@TALACAK")).toDouble() * 100);
    EXPECT_EQ(fark, yuruyen);
    EXPECT_EQ(qRound64(deger(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = 'B0001'")).toDouble() * 100),
              yuruyen);

    // The invoice detail's "E-Belge Getir" finds the same document.
    db::Query b = c->query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"));
    b.bind(QStringLiteral("BELGENO"), belgeNo).exec();
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.value("TIP").toString() + u'/' + b.value("UUID").toString(), belgeTipUuid);

    // The monthly debt panel: six months, the recent invoices among them.
    db::Query a = c->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"));
    a.bind(QStringLiteral("CARIKOD"), QStringLiteral("B0001")).exec();
    int ay = 0;
    double toplam = 0;
    while (a.next()) {
        ++ay;
        toplam += a.value("BORCT").toDouble();
    }
    EXPECT_EQ(ay, 6);
    EXPECT_GT(toplam, 0);
}

// The demo dealer has an ERP order to ship: stock covers some lines, part of one, none of another.
TEST_F(DemoData, TheDemoDealersOpenOrderShipsInPart)
{
    // Lists B0001's open lines of this ERP order with the ordered quantity less the delivered
    // quantity, the product's stock, STHAR_MALFISK and KULL1S.
    db::Query q = c->query(QStringLiteral(
        "SELECT t.STRA_SIPKONT, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALAN, s.STOK_BAKIYE, t.STHAR_MALFISK, s.KULL1S "
        "FROM TBLSIPATRA t JOIN VORTA_VW_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU "
        "WHERE t.FISNO = 'S900000000000001' AND t.STHAR_ACIKLAMA = 'B0001' AND t.STHAR_HTUR = 'H' ORDER BY t.STRA_SIPKONT"));
    q.exec();
    QStringList satirlar;
    while (q.next())
        satirlar << QStringLiteral("%1:%2/%3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                         q.value(3).toString(), q.value(4).toString());
    EXPECT_EQ(satirlar, (QStringList{"1:4/40 0 A-03", "2:10/40 0 B-11", "3:8/3 0 A-01", "4:6/0 0 C-07", "5:12/40 2 B-02"}));
}

// The account views over the demo dealer: every invoice behind a movement opens with lines
// that add up to its subtotal, the statement of the year adds up, and the stock movements of
// a product run to the stock on hand.
TEST_F(DemoData, DealersInvoicesStatementAndStockMovementsAddUp)
{
    // Each invoice debit of B0001 must open the invoice detail for its number, customer and date.
    db::Query m = c->query(QStringLiteral("SELECT BELGE_NO, TARIH FROM TBLCAHAR WHERE CARI_KOD = 'B0001' AND HAREKET_TURU = 'B'"));
    m.exec();
    int faturalar = 0;
    while (m.next()) {
        db::Query f = c->query(QStringLiteral(
            "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
            "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \n"
            "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
            "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
            "AND TARIH =:TARIH"));
        f.bind(QStringLiteral("NO"), m.value(0).toString())
            .bind(QStringLiteral("KOD"), QStringLiteral("B0001"))
            .bind(QStringLiteral("TARIH"), m.value(1).toDateTime())
            .exec();
        ASSERT_TRUE(f.next()) << "no invoice behind " << m.value(0).toString().toStdString();
        // The outgoing invoice lines of that document and customer, quantity times price, must
        // equal GENELTOPLAM less KDV, compared in cents.
        db::Query s = c->query(QStringLiteral("SELECT SUM(STHAR_GCMIK*STHAR_NF) FROM TBLSTHAR WHERE STHAR_FTIRSIP = :FT AND "
                                              "FISNO = :NO AND STHAR_ACIKLAMA = :KOD AND STHAR_GCKOD = 'C' AND STHAR_BGTIP = 'F'"));
        s.bind(QStringLiteral("FT"), f.value("FTIRSIP").toString())
            .bind(QStringLiteral("NO"), m.value(0).toString())
            .bind(QStringLiteral("KOD"), QStringLiteral("B0001"))
            .exec();
        ASSERT_TRUE(s.next());
        EXPECT_EQ(qRound64(s.value(0).toDouble() * 100), qRound64(f.value("ARATOPLAM").toDouble() * 100))
            << m.value(0).toString().toStdString();
        ++faturalar;
    }
    EXPECT_GT(faturalar, 0);

    // The statement of the year: each balance the sum before it, the totals the sum of the lines.
    db::Query d = c->procedure(QStringLiteral("ap_CariHareketDokumu"));
    d.bind(QStringLiteral("@CARIKOD"), QStringLiteral("B0001"))
        .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
        .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0);
    // The text outputs are bound as well, though only the two totals are checked.
    for (const char* o : {"@CARIISIM", "@CARIADRES", "@CARIL", "@CARIILCE", "@CARITEL"})
        d.bindOut(QString::fromLatin1(o), db::ParamType::Text, QString());
    d.exec();
    // Tracks the running balance and both totals in cents. Every row's BAKIYE must be the sum so
    // far, and the outputs must equal the column sums.
    qint64 yuruyen = 0, borc = 0, alacak = 0;
    int satir = 0;
    while (d.next()) {
        const qint64 b = qRound64(d.value("BORC").toDouble() * 100), a = qRound64(d.value("ALACAK").toDouble() * 100);
        yuruyen += b - a;
        borc += b;
        alacak += a;
        ASSERT_EQ(qRound64(d.value("BAKIYE").toDouble() * 100), yuruyen) << "row " << satir;
        ++satir;
    }
    EXPECT_GT(satir, 0);
    EXPECT_EQ(qRound64(d.output(QStringLiteral("@TBORC")).toDouble() * 100), borc);
    EXPECT_EQ(qRound64(d.output(QStringLiteral("@TALACAK")).toDouble() * 100), alacak);
    EXPECT_EQ(qRound64(deger(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = 'B0001'")).toDouble() * 100),
              yuruyen);

    // Stock movements of products sold this year end where the stock stands.
    const QString sirket = deger(QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC LIMIT 1")).toString();
    // GETDATE() is pinned to kGun, so this takes up to five products with movements from 1 January
    // 2025 on.
    const QStringList urunler = degerler(QStringLiteral(
        "SELECT DISTINCT STOK_KODU FROM TBLSTHAR WHERE STHAR_TARIH >= date(GETDATE(), 'start of year') ORDER BY STOK_KODU LIMIT 5"));
    ASSERT_FALSE(urunler.isEmpty());
    for (const QString& u : urunler) {
        db::Query q = c->query(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
        // Queries branch 0 with a NULL text representative code.
        q.bind(QStringLiteral("STOKKODU"), u)
            .bind(QStringLiteral("SUBEKODU"), 0)
            .bind(QStringLiteral("YIL"), sirket)
            .bind(QStringLiteral("PLASIYERKODU"), QVariant(QMetaType::fromType<QString>()))
            .exec();
        // The YBAKIYE of the last row is the final running stock. It must equal opening plus
        // incoming minus outgoing, summed over all of the product's warehouses.
        double son = 0;
        int n = 0;
        while (q.next()) {
            son = q.value("YBAKIYE").toDouble();
            ++n;
        }
        ASSERT_GT(n, 0) << u.toStdString();
        const double stok = deger(QStringLiteral("SELECT SUM(DEVIR_MIK + GIRIS_MIK - CIKIS_MIK) FROM TBLSTOKPH "
                                                 "WHERE STOK_KODU = '%1'").arg(u)).toDouble();
        EXPECT_NEAR(son, stok, 1e-6) << u.toStdString();
    }
}
