/*
 * Runs the catalogue search procedures ap_Liste and ap_ListeNew and the lookup helpers against the
 * fixture catalogue, and checks the rows they return. Most tests use aramaCalistir, which builds a
 * whole ResultSet at once. Others take the row source from aramaBaslat, fetch it in blocks or row
 * by row, and compare both routes. Several tests change tables between searches with exec, to show
 * that the kept search text and stock state follow each change. The rest cover the criteria lists,
 * hint lookups, the search log and the per-user column flags.
 */
#include "KatalogFixture.h"

#include "catalogue/Arama.h"
#include "catalogue/IpucuSorgulari.h"
#include "db/Connection.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// Lists each row's stok_kodu in result order, which is what most checks compare against.
QStringList kodlar(const db::ResultSet& r)
{
    QStringList l;
    const int i = r.columnIndex(QStringLiteral("stok_kodu"));
    for (const auto& row : r.rows)
        l << row[i].toString();
    return l;
}

// Looks up one product's value in a kept result by code and column name. A missing column records
// a failure and yields a null value. A missing code records a failure naming the code and yields
// an empty value, so one bad case does not stop the loops that call it.
struct Bulunan {
    const db::ResultSet r;
    QVariant operator()(const QString& kod, const char* kolon) const
    {
        const int ki = r.columnIndex(QStringLiteral("stok_kodu"));
        const int i = r.columnIndex(QString::fromLatin1(kolon));
        EXPECT_GE(i, 0) << kolon;
        for (const auto& row : r.rows)
            if (row[ki].toString() == kod)
                return i >= 0 ? row[i] : QVariant();
        ADD_FAILURE() << "yok: " << kod.toStdString();
        return {};
    }
};

// Asks a row source only for its column names, used to rebuild a ResultSet around rows fetched
// separately.
QStringList butunKolonlar(db::Connection& c, const AramaParametreleri& p)
{
    return aramaBaslat(c, QStringLiteral("ap_Liste"), p)->columns();
}

// Search parameters for a customer session; C001 by default, the customer with condition K1 and
// the multipliers 2 and 0.5.
AramaParametreleri musteri(const QString& cari = QStringLiteral("C001"))
{
    AramaParametreleri p;
    p.cariKod = cari;
    return p;
}

// gtest builds a new fixture object for each test, so every TEST_F starts from the untouched
// catalogue, however much the one before changed it.
class ProsedurTest : public ::testing::Test {
protected:
    KatalogFixture f;
    // Runs ap_Liste and keeps only the codes, in the order the procedure returns them.
    QStringList ara(const AramaParametreleri& p) { return kodlar(aramaCalistir(f.c(), QStringLiteral("ap_Liste"), p)); }
};

} // namespace

TEST_F(ProsedurTest, FreeTextMatchesCodesNamesOemAndSupplierNumbers)
{
    struct V {
        const char* metin;
        QStringList beklenen;
    };
    const QStringList balatalar{"BOS-0986.452", "BOS-0986.453"};
    // Traced on the data: '0986452' matches both BOSCH pads through their supplier numbers with
    // blanks dropped, and BOS-0986.452 also through its code. 'ön fren' finds one, because only
    // that name has a word beginning ÖN. 'fren 2' fails because no word beginning with 2 sits
    // beside FREN. GIZLI-1 has WEB_GORUNSUN 'H' and never appears.
    const V vakalar[] = {
        {"0986452", balatalar},                         // supplier numbers of both, code of one
        {"bos-0986.452", {"BOS-0986.452"}},             // punctuation and case ignored
        {"BOS0986452", {"BOS-0986.452"}},
        {"bos 0986", balatalar},                        // every word must match
        {"balatası", balatalar},                        // Turkish letters in any case
        {"BALATASI", balatalar},
        {"BALATE", balatalar},                          // corrected through tb_robot
        {"ön fren", {"BOS-0986.452"}},                  // a short word must start a word
        {"1K0698151", {"BOS-0986.452"}},                // OEM number without its punctuation
        {"1k0 698 151", {"BOS-0986.452"}},
        {"5Q0-698", {"BOS-0986.452"}},
        {"w712/75", {"MAN-W712"}},                      // supplier number with a slash
        {"şanzıman", {"VAL-826"}},
        {"DEBRİAJ", {"VAL-826"}},                       // wrong form written with a Turkish letter
        {"AB", {"AB"}},                                 // short word alone: the beginning of a code
        {"0986 on", {"BOS-0986.452"}},                  // a short word must begin a word
        {"fren 2", {}},
        {"GIZLI", {}},                                  // hidden from the list
        {"yok böyle bir parça", {}},
    };
    // Each case starts from the C001 parameters, so only the text differs between cases.
    for (const V& v : vakalar) {
        AramaParametreleri p = musteri();
        p.metin = QString::fromUtf8(v.metin);
        EXPECT_EQ(ara(p), v.beklenen) << v.metin;
    }
}

TEST_F(ProsedurTest, ExactCodeComesFirst)
{
    // Two more codes containing 0986452: the one equal to the text leads, and the others follow in
    // code order.
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) VALUES ('A-0986452', 'KOD ARTIK', 'BOSCH'), "
           "('0986452', 'TAM KOD', 'BOSCH')");
    AramaParametreleri p = musteri();
    p.metin = QStringLiteral("0986452");
    const QStringList l = ara(p);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l.first(), QStringLiteral("0986452"));
    EXPECT_EQ(l.mid(1), (QStringList{"A-0986452", "BOS-0986.452", "BOS-0986.453"}));
}

TEST_F(ProsedurTest, BadTextNeverFailsAndMatchesNothing)
{
    // Quotes, LIKE wildcards, brackets, double quotes and over-long input must neither throw nor
    // match. 'ZZ9 ' repeated 125 times gives 500 characters of one repeated word.
    const QString vakalar[] = {QStringLiteral("'; DROP TABLE TB_STOKSABIT; --"),
                               QStringLiteral("%"),
                               QStringLiteral("_"),
                               QStringLiteral("[A-Z]%"),
                               QStringLiteral("\"\""),
                               QString(500, QLatin1Char('A')),
                               QStringLiteral("ZZ9 ").repeated(125)};
    for (const QString& m : vakalar) {
        AramaParametreleri p = musteri();
        p.metin = m;
        QStringList l;
        // The first 40 characters of the text name the failing case.
        EXPECT_NO_THROW(l = ara(p)) << m.left(40).toStdString();
        EXPECT_TRUE(l.isEmpty()) << m.left(40).toStdString() << " " << l.join(u',').toStdString();
    }
    // Still six products after every case, so none of the texts ran as SQL against TB_STOKSABIT.
    db::Query q = f.c().query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT"));
    q.exec();
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 6);
    // Blanks are no criterion: the supplier alone decides.
    AramaParametreleri p = musteri();
    // Three blanks are no text at all, so only the supplier MANN narrows the list, to MAN-W712.
    p.metin = QStringLiteral("   ");
    p.marka = QStringLiteral("MANN");
    EXPECT_EQ(ara(p), QStringList{"MAN-W712"});
    // A word repeated counts once; a short word alone is the beginning of a code.
    p = musteri();
    // 'A' repeated 250 times collapses to one short word, which matches only the code that starts
    // with A.
    p.metin = QStringLiteral("A ").repeated(250);
    EXPECT_EQ(ara(p), QStringList{"AB"});
    // A quote inside a word is dropped, the rest still searches.
    p = musteri();
    // With the quote dropped the word is BALATASI, which matches both pads.
    p.metin = QStringLiteral("BALA'TASI");
    EXPECT_EQ(ara(p), (QStringList{"BOS-0986.452", "BOS-0986.453"}));
}

TEST_F(ProsedurTest, CriteriaOtherThanText)
{
    // A hidden product fits a vehicle too: no vehicle search may list it.
    f.exec("INSERT INTO TB_STOKARAC(STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES ('GIZLI-1', 'VOLKSWAGEN', 'GOLF')");
    // Each case names its change to the C001 parameters and the codes expected in code order;
    // hepsi is the five visible products, with GIZLI-1 left out everywhere.
    struct V {
        const char* ad;
        std::function<void(AramaParametreleri&)> ayar;
        QStringList beklenen;
    };
    const QStringList hepsi{"AB", "BOS-0986.452", "BOS-0986.453", "MAN-W712", "VAL-826"};
    // Traced on the data: S1 lists the two products with warehouse stock. S3 lists BOS-0986.453,
    // which has supplier stock and an order on the way. S4 lists VAL-826 through OZEL_DURUM '4SU',
    // and S5 leaves AB, which has nothing. The campaign filter keeps running campaigns only, so
    // BOS-0986.453's ended one leaves it out. An equivalent that is not a number and malformed
    // complementary lists match nothing.
    const V vakalar[] = {
        {"supplier", [](auto& p) { p.marka = "bosch"; }, {"BOS-0986.452", "BOS-0986.453"}},
        {"supplier and text", [](auto& p) { p.marka = "BOSCH"; p.metin = "ARKA"; }, {"BOS-0986.453"}},
        {"main group prefix", [](auto& p) { p.anaGrup = "01%"; }, {"AB", "BOS-0986.452", "BOS-0986.453", "VAL-826"}},
        {"sub-group", [](auto& p) { p.anaGrup = "01%"; p.altGrup1 = "01.01"; }, {"BOS-0986.452", "BOS-0986.453"}},
        {"sub-group 2", [](auto& p) { p.altGrup2 = "01.01.01"; }, {"BOS-0986.452"}},
        {"vehicle make", [](auto& p) { p.aracMarka = "VOLKSWAGEN"; }, {"BOS-0986.452", "BOS-0986.453", "MAN-W712"}},
        {"make and model", [](auto& p) { p.aracMarka = "VOLKSWAGEN"; p.aracModel = "GOLF"; }, {"BOS-0986.452", "MAN-W712"}},
        {"make and model in lower case", [](auto& p) { p.aracMarka = "volkswagen"; p.aracModel = "golf"; },
         {"BOS-0986.452", "MAN-W712"}},
        {"model with a supplier", [](auto& p) { p.aracMarka = "VOLKSWAGEN"; p.aracModel = "GOLF"; p.marka = "MANN"; },
         {"MAN-W712"}},
        {"in stock", [](auto& p) { p.stokDurum = "S1"; }, {"BOS-0986.452", "MAN-W712"}},
        {"in supply", [](auto& p) { p.stokDurum = "S3"; }, {"BOS-0986.453"}},
        {"on order only", [](auto& p) { p.stokDurum = "S4"; }, {"VAL-826"}},
        {"none in stock", [](auto& p) { p.stokDurum = "S5"; }, {"AB"}},
        {"blank state", [](auto& p) { p.stokDurum = " "; }, hepsi},
        {"campaign", [](auto& p) { p.kmp = true; }, {"MAN-W712", "VAL-826"}},
        {"new", [](auto& p) { p.yeni = true; }, {"BOS-0986.453", "VAL-826"}},
        {"equivalents", [](auto& p) { p.muadil = "7"; }, {"BOS-0986.452", "BOS-0986.453"}},
        {"equivalents not a number", [](auto& p) { p.muadil = "x'"; }, {}},
        {"complementary list", [](auto& p) { p.tamamlayici = " ('BOS-0986.452','VAL-826')"; }, {"BOS-0986.452", "VAL-826"}},
        {"complementary group", [](auto& p) { p.tamamlayici = "3"; }, {"BOS-0986.452", "VAL-826"}},
        {"complementary quote", [](auto& p) { p.tamamlayici = " ('X''Y')"; }, {}},
        {"complementary junk", [](auto& p) { p.tamamlayici = "('A'"; }, {}},
    };
    for (const V& v : vakalar) {
        AramaParametreleri p = musteri();
        v.ayar(p);
        EXPECT_EQ(ara(p), v.beklenen) << v.ad;
    }
}

TEST_F(ProsedurTest, RowsCarryPricesStatesAndIconsForTheCustomer)
{
    // A single blank stock state lists all five visible products with every column, which the
    // cases below read one by one.
    AramaParametreleri p = musteri();
    p.stokDurum = QStringLiteral(" ");
    const Bulunan b{aramaCalistir(f.c(), QStringLiteral("ap_Liste"), p)};
    const QString b452 = QStringLiteral("BOS-0986.452"), b453 = QStringLiteral("BOS-0986.453"),
                  man = QStringLiteral("MAN-W712"), val = QStringLiteral("VAL-826"), ab = QStringLiteral("AB");

    struct V {
        QString kod;
        const char* kolon;
        QVariant beklenen;
    };
    // Prices traced for C001: BOS-0986.452 at 100 with list discounts 10, 5 and 3 and condition 10
    // gives 100 × 0.90 × 0.95 × 0.97 × 0.90 ≈ 74.64. With 20% tax that is 89.57, times multiplier
    // 2 it is 179.14, and ISKFIAT is 179.14 × 0.5. VAL-826 at 1000 with its 20% campaign and the
    // 5% condition gives 760, then 912 with tax. MAN-W712's net campaign price 30 with 10% tax
    // gives 33.
    const V vakalar[] = {
        // stock of three warehouses and the states
        {b452, "stok_bakiye", 13.0}, {b452, "stok_bakiye1", 12.0}, {b452, "stok_bakiye2", 1.0},
        {b452, "stok_bakiye3", 0.0}, {b452, "stok_durum", "1VAR"}, {b452, "stok_durum1", "1VAR"},
        {b452, "stok_durum2", "2KRT"}, {b453, "stok_durum", "3YOL"}, {val, "stok_durum", "4SU"},
        {ab, "stok_durum", "5YOK"}, {man, "stok_durum", "1VAR"},
        {b453, "TSTOKDURUM", "1"}, {man, "TSTOKDURUM", "0"},
        // prices: list discounts, the customer's condition (BOSCH 10, others 5), campaigns, multipliers 2 and 0.5
        {b452, "LISTE_FIAT", 100.0}, {b452, "oran1", 10.0}, {b452, "oran2", 5.0}, {b452, "oran4", 3.0},
        {b452, "netmaliyet", 74.64}, {b452, "KDVNETMALIYET", 89.57}, {b452, "sizin_fiat", 179.14},
        {b452, "ISKFIAT", 89.57},
        {b453, "netmaliyet", 180.0}, {b453, "KAMPANYA", 0},  // its campaign has ended
        {man, "KAMPANYA", 1}, {man, "netmaliyet", 30.0}, {man, "KDVNETMALIYET", 33.0}, {man, "KMP_ACIKLAMA", 1},
        {val, "KAMPANYA", 2}, {val, "netmaliyet", 760.0}, {val, "KDVNETMALIYET", 912.0}, {val, "KMP_ACIKLAMA", 0},
        {b453, "DOV_FIAT", 5.0}, {b453, "DOVIZ_ACIKLAMA", "USD"}, {b452, "DOVIZ_ACIKLAMA", ""},
        // purchases this year (1), last year (2), this basket (3), other baskets (4)
        {b452, "STOKICON", "1234"}, {b453, "STOKICON", "4"}, {man, "STOKICON", "2"}, {val, "STOKICON", ""},
        // equivalents: the other one in stock (1) or not (2)
        {b452, "muadil", 2}, {b453, "muadil", 1}, {man, "muadil", 0}, {b452, "muadil_kod", "7"},
        {b452, "tamamlayici", 1}, {val, "tamamlayici", 1}, {man, "tamamlayici", 0},
        {b452, "STOKNOT", 1}, {b453, "STOKNOT", 0}, {b452, "IMG", "1"}, {man, "IMG", "0"},
        {b453, "RENK1", 2}, {b452, "raf_kodu", "A-1"}, {b452, "arac_marka", "VOLKSWAGEN"},
        {b452, "uretici_kodu", "0 986 452 041"}, {b452, "Marka", "BOSCH"}, {b452, "br2_payda", 10.0},
    };
    // BOS-0986.452 shows 1VAR in warehouse 10, with 12 above its minimum 2, and 2KRT in warehouse
    // 20, with 1. Its icons 1234 combine this year's and last year's purchases, C001's basket and
    // C002's basket. Its equivalent BOS-0986.453 has no stock, giving muadil 2, while the reverse
    // gives 1. Doubles are compared within a tolerance, everything else as text.
    for (const V& v : vakalar) {
        const QVariant g = b(v.kod, v.kolon);
        if (v.beklenen.typeId() == QMetaType::Double)
            EXPECT_NEAR(g.toDouble(), v.beklenen.toDouble(), 1e-9) << v.kod.toStdString() << " " << v.kolon;
        else
            EXPECT_EQ(g.toString(), v.beklenen.toString()) << v.kod.toStdString() << " " << v.kolon;
    }
    // Another customer: no condition discount, no multipliers, other icons.
    const Bulunan c2{aramaCalistir(f.c(), QStringLiteral("ap_Liste"), [&] {
        AramaParametreleri q = musteri(QStringLiteral("C002"));
        q.marka = QStringLiteral("BOSCH");
        return q;
    }())};
    // C002 has no condition, so 100 × 0.90 × 0.95 × 0.97 ≈ 82.94, and no multiplier, so sizin_fiat
    // is only the 20% tax on it, 99.53. Both pads are in C002's own basket and in another
    // customer's, giving 34.
    EXPECT_NEAR(c2(b452, "netmaliyet").toDouble(), 82.94, 1e-9);
    EXPECT_NEAR(c2(b452, "sizin_fiat").toDouble(), 99.53, 1e-9);
    EXPECT_EQ(c2(b452, "STOKICON").toString(), QStringLiteral("34"));
    EXPECT_EQ(c2(b453, "STOKICON").toString(), QStringLiteral("34"));
}

TEST_F(ProsedurTest, CatalogueViewCarriesThePicture)
{
    // ap_ListeNew adds STOK_IMG: here the bytes of the on.jpg row rather than the png or the pdf,
    // and null for a product without pictures.
    AramaParametreleri p = musteri();
    p.metin = QStringLiteral("0986452");
    const Bulunan b{aramaCalistir(f.c(), QStringLiteral("ap_ListeNew"), p)};
    EXPECT_EQ(b(QStringLiteral("BOS-0986.452"), "STOK_IMG").toByteArray(), QByteArray::fromHex("FFD8FF"));
    EXPECT_TRUE(b(QStringLiteral("BOS-0986.453"), "STOK_IMG").isNull());
    EXPECT_GE(b.r.columnIndex(QStringLiteral("RENK1")), 0);
}

TEST_F(ProsedurTest, IndexFollowsProductChanges)
{
    // The kept search text must follow edits. Renaming AB makes SUPABI findable and drops KUCUK.
    // Adding or removing an OEM row adds or removes its number, and deleting a product drops its
    // words.
    AramaParametreleri p = musteri();
    p.metin = QStringLiteral("SUPAP");
    EXPECT_TRUE(ara(p).isEmpty());
    f.exec("UPDATE TB_STOKSABIT SET STOK_ADI = 'EMME SUPABI' WHERE STOK_KODU = 'AB'");
    p.metin = QStringLiteral("SUPABI");
    EXPECT_EQ(ara(p), QStringList{"AB"});
    p.metin = QStringLiteral("KUCUK");
    EXPECT_TRUE(ara(p).isEmpty());
    f.exec("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO) VALUES ('AB', 'XY-99.77')");
    p.metin = QStringLiteral("xy9977");
    EXPECT_EQ(ara(p), QStringList{"AB"});
    f.exec("DELETE FROM TB_STOKOEM WHERE STOK_KODU = 'AB'");
    EXPECT_TRUE(ara(p).isEmpty());
    f.exec("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'VAL-826'");
    p.metin = QStringLiteral("SANZIMAN");
    EXPECT_TRUE(ara(p).isEmpty());
    // A product goes with its OEM numbers.
    f.exec("DELETE FROM TBLEVRAK");
    f.exec("DELETE FROM tb_sepet");
    f.exec("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'BOS-0986.452'");
    p.metin = QStringLiteral("1K0698151");
    EXPECT_TRUE(ara(p).isEmpty());
    p.metin = QStringLiteral("0986452");
    EXPECT_EQ(ara(p), QStringList{"BOS-0986.453"});
}

// The search keeps its statements prepared on the connection; closing the connection must
// still close the file (the last one to close removes the write-ahead log).
TEST_F(ProsedurTest, KeptStatementsLetTheConnectionClose)
{
    // A separate company database with none of the fixture's rows, so every search returns nothing
    // and closing its connection ends the last use of that file.
    testsupport::TempCompanyDb d;
    const QString wal = d.path() + QStringLiteral("-wal");
    {
        auto c = d.open();
        AramaParametreleri p = musteri();
        // FREN runs twice so that a kept statement is used again before the connection closes.
        for (const char* metin : {"FREN", "AB", "FREN"}) {
            p.metin = QString::fromLatin1(metin);
            EXPECT_TRUE(aramaCalistir(*c, QStringLiteral("ap_Liste"), p).rows.isEmpty());
        }
        ASSERT_TRUE(QFile::exists(wal));
    }
    EXPECT_FALSE(QFile::exists(wal));
}

// A text search puts its codes in order itself: the order must be the engine's ORDER BY on the
// code (letters of any case together, punctuation by its byte, a code before its extensions).
TEST_F(ProsedurTest, TextResultsInTheCodeOrderOfTheDatabase)
{
    // Ten codes mixing case, punctuation, a Turkish letter and brackets. The expected order is
    // read back from ORDER BY STOK_KODU rather than written into the test.
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) VALUES "
           "('tk-2', 'MOTOR TAKOZU', 'MANN', 1), ('TK-10', 'MOTOR TAKOZU', 'MANN', 1), ('TK_1', 'MOTOR TAKOZU', 'MANN', 1), "
           "('TK1', 'MOTOR TAKOZU', 'MANN', 1), ('TK', 'MOTOR TAKOZU', 'MANN', 1), ('Tk-1', 'MOTOR TAKOZU', 'MANN', 1), "
           "('ÇTK', 'MOTOR TAKOZU', 'MANN', 1), ('ZTK', 'MOTOR TAKOZU', 'MANN', 1), ('[TK]', 'MOTOR TAKOZU', 'MANN', 1), "
           "('tk 3', 'MOTOR TAKOZU', 'MANN', 1)");
    QStringList sirali;
    {
        db::Query q = f.c().query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE STOK_ADI = 'MOTOR TAKOZU' "
                                                 "ORDER BY STOK_KODU"));
        q.exec();
        for (const auto& r : q.readAll().rows)
            sirali << r[0].toString();
    }
    ASSERT_EQ(sirali.size(), 10);
    AramaParametreleri p = musteri();
    p.metin = QStringLiteral("TAKOZ");
    EXPECT_EQ(ara(p), sirali);
    // Codes typed without their punctuation lead, in that same order; the rest follow.
    p.metin = QStringLiteral("tk1");
    // tk1 matches the three codes whose letters and digits are exactly TK1, then TK-10, whose
    // letters and digits begin with them. The other codes do not match, and both groups keep the
    // database order.
    QStringList onde, geri;
    for (const QString& k : sirali) {
        if (k == QStringLiteral("Tk-1") || k == QStringLiteral("TK1") || k == QStringLiteral("TK_1"))
            onde << k;
        else if (k == QStringLiteral("TK-10"))
            geri << k;
    }
    EXPECT_EQ(ara(p), onde + geri);
}

// A search inside the caller's transaction sees its writes and neither commits nor ends it.
TEST_F(ProsedurTest, SearchInsideATransactionLeavesItOpen)
{
    // KAMPANA matches only a product written inside the transaction, so finding YN-1 shows the
    // search sees uncommitted writes on the same connection; after the rollback it is gone.
    AramaParametreleri p = musteri();
    p.metin = QStringLiteral("KAMPANA");
    {
        db::Transaction t(f.c());
        f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) VALUES ('YN-1', 'FREN KAMPANASI', 'MANN', 10)");
        EXPECT_EQ(ara(p), QStringList{"YN-1"});
        EXPECT_TRUE(f.c().inTransaction());
        t.rollback();
    }
    EXPECT_FALSE(f.c().inTransaction());
    EXPECT_TRUE(ara(p).isEmpty());
}

TEST_F(ProsedurTest, HiddenProductsLeaveTheSearchAndComeBackWithTheirOemNumbers)
{
    AramaParametreleri p = musteri();
    // True when a search for the text lists MAN-W712, whose OEM number in the fixture is 030 115
    // 561 AN.
    auto gorunur = [&](const QString& metin) {
        p.metin = metin;
        return ara(p).contains(QStringLiteral("MAN-W712"));
    };
    // ASSERT so the later checks start from a product that is found.
    ASSERT_TRUE(gorunur(QStringLiteral("030115561AN")));
    f.exec("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = 'MAN-W712'");
    EXPECT_FALSE(gorunur(QStringLiteral("030115561AN")));
    EXPECT_FALSE(gorunur(QStringLiteral("FILTRESI")));
    // An OEM number added while hidden is found once the product is shown again.
    f.exec("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO) VALUES ('MAN-W712', 'QQ-4711')");
    f.exec("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = 'MAN-W712'");
    EXPECT_TRUE(gorunur(QStringLiteral("030115561AN")));
    EXPECT_TRUE(gorunur(QStringLiteral("QQ4711")));
    EXPECT_TRUE(gorunur(QStringLiteral("FILTRESI")));
    // A product stored hidden has no search text until it is shown.
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, WEB_GORUNSUN) VALUES ('YENI-1', 'ZAMAN KAYISI', 'MANN', 'H')");
    p.metin = QStringLiteral("KAYISI");
    EXPECT_TRUE(ara(p).isEmpty());
    f.exec("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = 'YENI-1'");
    EXPECT_EQ(ara(p), QStringList{"YENI-1"});
}

// The stock state a search filters on is kept with each product; every change that moves a
// product's state in VW_LISTE must move the kept one too.
TEST_F(ProsedurTest, StockStateSearchFollowsEveryChangeOfTheState)
{
    // Lists, as code=kept/view pairs, every product whose kept ARAMA_DURUM differs from the
    // STOK_DURUM in VW_LISTE. A missing view row counts as empty, and IS NOT compares NULLs
    // safely. An empty string means the two agree for every product.
    auto farklar = [this] {
        db::Query q = f.c().query(QStringLiteral(
            "SELECT group_concat(s.STOK_KODU || '=' || s.ARAMA_DURUM || '/' || IFNULL(v.STOK_DURUM, '')) "
            "FROM TB_STOKSABIT s LEFT JOIN VW_LISTE v ON v.STOK_KODU = s.STOK_KODU "
            "WHERE s.ARAMA_DURUM IS NOT IFNULL(v.STOK_DURUM, '')"));
        q.exec();
        q.next();
        return q.value(0).toString();
    };
    // Codes a C001 search lists for one stock state code.
    auto durumda = [this](const char* durum) {
        AramaParametreleri p = musteri();
        p.stokDurum = QString::fromLatin1(durum);
        return ara(p);
    };
    struct Adim {
        const char* ne;
        const char* sql;
        const char* durum;
        QStringList beklenen;
    };
    // Steps run in order, each on the state the previous one left. 5 in then 5 out of AB returns
    // it to S5. An order of 8 with FIRMA_DOVTUT 8 leaves S3, and deleting A1 drops BOS-0986.453 to
    // S5. A minimum of 20 makes 12 in warehouse 10 critical. Deleting warehouse 10 takes
    // MAN-W712's remaining counted stock, and a product inserted with '4SU' is in S4 at once.
    const Adim adimlar[] = {
        {"başlangıç", "SELECT 1", "S5", {"AB"}},
        {"mal girişi", "INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, "
                       "STHAR_GCMIK) VALUES ('AB', 'G1', '2026-01-01 00:00:00', '2', 'G', 20, 5)",
         "S1", {"AB", "BOS-0986.452", "MAN-W712"}},
        {"mal çıkışı", "INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, "
                       "STHAR_GCMIK) VALUES ('AB', 'C1', '2026-01-02 00:00:00', '1', 'C', 20, 5)",
         "S5", {"AB"}},
        {"yoldaki sipariş", "INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, "
                            "STHAR_GCKOD, STHAR_HTUR, FIRMA_DOVTUT) VALUES ('A2', '7', 'AB', '2026-01-03 00:00:00', 8, 'G', 'H', 0)",
         "S3", {"AB", "BOS-0986.453"}},
        {"sipariş teslim", "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 8 WHERE FISNO = 'A2'", "S3", {"BOS-0986.453"}},
        {"tedarikçi siparişi silindi", "DELETE FROM TBLSIPATRA WHERE FISNO = 'A1'", "S5", {"AB", "BOS-0986.453"}},
        {"asgari stok", "UPDATE TB_STOKSABIT SET ASGARI_STOK = 20 WHERE STOK_KODU = 'BOS-0986.452'", "S2",
         {"BOS-0986.452"}},
        {"özel durum", "UPDATE TB_STOKSABIT SET OZEL_DURUM = '4SU' WHERE STOK_KODU = 'AB'", "S4", {"AB", "VAL-826"}},
        {"gizli ürün gösterildi", "UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = 'GIZLI-1'", "S5",
         {"BOS-0986.453", "GIZLI-1"}},
        {"depo bakiyesi silindi", "DELETE FROM TBLSTOKPH WHERE STOK_KODU = 'MAN-W712' AND DEPO_KODU = 30", "S1",
         {"MAN-W712"}},
        {"depo sırası", "DELETE FROM TB_DEPOLAR WHERE DEPO_KODU = 10", "S5", {"BOS-0986.453", "GIZLI-1", "MAN-W712"}},
        {"yeni ürün", "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, OZEL_DURUM) VALUES ('YENI-2', 'X', 'MANN', '4SU')",
         "S4", {"AB", "VAL-826", "YENI-2"}},
    };
    // After each step the kept state must match the view, and the search must list exactly the
    // expected codes.
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ne);
        f.exec(QString::fromUtf8(a.sql));
        EXPECT_EQ(farklar(), QString());
        EXPECT_EQ(durumda(a.durum), a.beklenen);
    }
}

// A result of several hundred rows: the rows built block by block, as the grid reads them,
// must be the rows an ordinary call builds at once, in the same order.
TEST_F(ProsedurTest, RowsBuiltOnDemandAreTheWholeResultsRows)
{
    // 700 more products in group 03; every seventh shares an equivalence group across block
    // borders, every fifth has stock, every eleventh a running campaign, every thirteenth a
    // vehicle; names alternate so that a word matches half of them.
    f.exec("INSERT INTO TB_STOKGRUP(KOD, ACIKLAMA, SEVIYE, UST_KOD) VALUES ('03', 'Motor', 1, NULL)");
    // Codes are TOP- followed by (i × 389) mod 701. Since 701 is prime and i runs 1 to 700, each
    // value from 1 to 700 comes exactly once, in scrambled order, so insertion order differs from
    // code order. Every seventh product gets MUADILID 900, 901 or 902 by i mod 3.
    f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
           "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, LISTE_FIAT, KDV_ORANI, MUADILID) "
           "SELECT printf('TOP-%04d', (i * 389) % 701), CASE WHEN i % 2 = 0 THEN 'SEGMAN TAKIMI' ELSE 'PISTON' END, "
           "CASE WHEN i % 3 = 0 THEN 'BOSCH' ELSE 'MANN' END, '03', i, 20, CASE WHEN i % 7 = 0 THEN 900 + i % 3 ELSE 0 END "
           "FROM n");
    // Stock, campaigns and vehicles pick products by rowid rather than i, so they fall on codes
    // spread across the whole order; rowid % 4 leaves some of the stock rows at zero.
    f.exec("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) "
           "SELECT STOK_KODU, 10, rowid % 4, 0, 0 FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'TOP-%' AND rowid % 5 = 0");
    f.exec("INSERT INTO TB_KAMPANYA(STOK_KODU, TIPI, NET_FIYAT, ISK_ORANI, BASLANGIC, BITIS, ACIKLAMA) "
           "SELECT STOK_KODU, 2, 0, 15, '2020-01-01 00:00:00', '2099-12-31 00:00:00', 'Motor haftası' "
           "FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'TOP-%' AND rowid % 11 = 0");
    f.exec("INSERT INTO TB_STOKARAC(STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
           "SELECT STOK_KODU, 'FIAT', 'DOBLO' FROM TB_STOKSABIT WHERE STOK_KODU LIKE 'TOP-%' AND rowid % 13 = 0");

    struct Vaka {
        const char* ad;
        AramaParametreleri p;
    };
    // Each case copies the C001 parameters after its change: group, text, exact code, a one-letter
    // word, text with a supplier, and vehicle.
    std::vector<Vaka> vakalar;
    auto vaka = [&](const char* ad, auto ayar) {
        AramaParametreleri p = musteri();
        ayar(p);
        vakalar.push_back({ad, p});
    };
    vaka("grup", [](AramaParametreleri& p) { p.anaGrup = QStringLiteral("03%"); });
    vaka("metin", [](AramaParametreleri& p) { p.metin = QStringLiteral("segman"); });
    vaka("tam kod önde", [](AramaParametreleri& p) { p.metin = QStringLiteral("TOP-0350"); });
    vaka("kısa kelime", [](AramaParametreleri& p) { p.metin = QStringLiteral("T"); });
    vaka("metin ve tedarikçi", [](AramaParametreleri& p) {
        p.metin = QStringLiteral("PISTON");
        p.marka = QStringLiteral("MANN");
    });
    vaka("araç", [](AramaParametreleri& p) { p.aracMarka = QStringLiteral("FIAT"); });
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        // Both procedures are checked: before any row is fetched, the row source must report the
        // same columns and row count as the whole result.
        for (const char* prosedur : {"ap_Liste", "ap_ListeNew"}) {
            const db::ResultSet tamami = aramaCalistir(f.c(), QString::fromLatin1(prosedur), v.p);
            const std::shared_ptr<db::RowSource> kaynak = aramaBaslat(f.c(), QString::fromLatin1(prosedur), v.p);
            ASSERT_TRUE(kaynak);
            EXPECT_EQ(kaynak->columns(), tamami.columns);
            ASSERT_EQ(kaynak->rowCount(), tamami.rows.size());
            // Pieces are appended into parca, starting at 0, 13, 40, 95, 206 and 429 with sizes
            // 13, 27, 55, 111, 223 and 447. With 700 rows the last asks up to row 875, past the
            // end, and only existing rows may come back.
            QList<QList<QVariant>> parca;
            // Uneven pieces, small ones read row by row, the last asking past the end.
            for (int bas = 0, adim = 13; bas < kaynak->rowCount(); bas += adim, adim = adim * 2 + 1)
                kaynak->fetch(bas, adim, parca);
            EXPECT_EQ(parca, tamami.rows);
        }
    }
    // The group search is the large one, and its exact code leads the text search.
    EXPECT_EQ(ara(vakalar[0].p).size(), 700);
    EXPECT_EQ(ara(vakalar[2].p).value(0), QStringLiteral("TOP-0350"));
}

// The balances and states a row shows are worked out as the catalogue view works them out,
// whether the rows are built all at once or one by one.
TEST_F(ProsedurTest, StockColumnsAreTheCatalogueViewsInBothWaysOfBuilding)
{
    // A fourth warehouse by SIRA and eight products built to hit edge cases of balance and state.
    f.exec("INSERT INTO TB_DEPOLAR(DEPO_KODU, DEPO_ADI, SIRA) VALUES (40, 'Bursa', 4)");
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, ASGARI_STOK, OZEL_DURUM) VALUES "
           "('S-YOK', 'HİÇ STOK YOK', 'MANN', 1, 0, ''), ('S-ESIT', 'ASGARİ KADAR', 'MANN', 1, 2, ''), "
           "('S-EKSI', 'BİR DEPO EKSİDE', 'MANN', 1, 1, ''), ('S-DORT', 'DÖRDÜNCÜ DEPODA', 'MANN', 1, 0, ''), "
           "('S-OZEL', 'ÖZEL DURUMLU', 'MANN', 1, 0, '3ARA'), ('S-GELDI', 'SİPARİŞİ GELMİŞ', 'MANN', 1, 0, ''), "
           "('S-KESIR', 'KESİRLİ', 'MANN', 1, 0, ''), ('s-kucuk', 'KÜÇÜK HARFLİ', 'MANN', 1, 0, '')");
    // S-KESIR's balances 0.1, 0.2 and −0.3 do not cancel to exactly zero in double arithmetic, so
    // its results depend on the summing order. Stock rows under S-KUCUK count for s-kucuk, so
    // codes are matched without regard to case.
    f.exec("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES "
           "('S-ESIT', 10, 2, 0, 0), ('S-EKSI', 10, 0, 0, 3), ('S-EKSI', 20, 5, 1, 1), ('S-DORT', 40, 9, 0, 0), "
           "('S-KESIR', 10, 0.1, 0, 0), ('S-KESIR', 20, 0.2, 0, 0), ('S-KESIR', 30, 0, 0, 0.3), "
           "('S-KUCUK', 30, 1, 2, 0.5)");
    // S-OZEL keeps its OZEL_DURUM 3ARA despite an open order. S-GELDI's order of 5 has
    // FIRMA_DOVTUT 5, so nothing counts as on the way.
    f.exec("INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, "
           "STHAR_GCKOD, STHAR_HTUR, FIRMA_DOVTUT, SUBE_KODU) VALUES "
           "('A2', '7', 'TED01', 'S-OZEL', '2026-03-01 00:00:00', 5, 'G', 'H', 0, 0), "
           "('A3', '7', 'TED01', 'S-GELDI', '2026-03-01 00:00:00', 5, 'G', 'H', 5, 0)");
    const QStringList kolonlar{"stok_bakiye", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3", "GIRISMIK",
                               "CIKISMIK", "stok_durum", "stok_durum1", "stok_durum2", "stok_adi", "Marka"};
    // The same columns read straight from VW_LISTE for one code, to compare with each search row.
    const QString gorunum = QStringLiteral("SELECT STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3, GIRISMIK, "
                                           "CIKISMIK, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, STOK_ADI, MARKA "
                                           "FROM VW_LISTE WHERE STOK_KODU = :K");
    AramaParametreleri p = musteri();
    p.stokDurum = QStringLiteral(" ");
    const db::ResultSet butun = aramaCalistir(f.c(), QStringLiteral("ap_Liste"), p);
    const auto kaynak = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    ASSERT_EQ(kaynak->rowCount(), butun.rows.size());
    // The same search fetched one row at a time, as a second set to check against the view.
    QList<QList<QVariant>> tekTek;
    for (int i = 0; i < kaynak->rowCount(); ++i)
        kaynak->fetch(i, 1, tekTek);
    const int ki = butun.columnIndex(QStringLiteral("stok_kodu"));
    int bakilan = 0;
    const QList<QList<QVariant>>* const ikiYol[] = {&butun.rows, &tekTek};
    for (const auto* satirlar : ikiYol) {
        for (const auto& r : *satirlar) {
            db::Query q = f.c().query(gorunum);
            q.bind(QStringLiteral("K"), r[ki]).exec();
            ASSERT_TRUE(q.next()) << r[ki].toString().toStdString();
            for (int k = 0; k < kolonlar.size(); ++k) {
                const QVariant g = r[butun.columnIndex(kolonlar[k])];
                const QVariant v = q.value(k).variant();
                SCOPED_TRACE(r[ki].toString().toStdString() + " " + kolonlar[k].toStdString());
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
                    EXPECT_EQ(g.toDouble(), v.toDouble());  // exactly: the sums in the view's order
                else
                    EXPECT_EQ(g.toString(), v.toString());
            }
            ++bakilan;
        }
    }
    // Thirteen visible products, the fixture's five and the eight added, checked once for each way
    // of building.
    EXPECT_EQ(bakilan, 2 * 13);
    Bulunan b{butun};
    // S-EKSI totals 0 − 3 + 5 + 1 − 1 = 2, above its minimum 1, hence 1VAR, while its first
    // warehouse alone at −3 is 5YOK. S-DORT's 9 lie only in the fourth warehouse and still read
    // 5YOK. S-ESIT, at exactly its minimum, reads 2KRT.
    const std::pair<const char*, const char*> durumlar[] = {
        {"S-YOK", "5YOK"}, {"S-ESIT", "2KRT"}, {"S-EKSI", "1VAR"}, {"S-DORT", "5YOK"},
        {"S-OZEL", "3ARA"}, {"S-GELDI", "5YOK"}, {"S-KESIR", "1VAR"}, {"s-kucuk", "1VAR"},
    };
    for (const auto& [kod, durum] : durumlar)
        EXPECT_EQ(b(QString::fromLatin1(kod), "stok_durum").toString(), QString::fromLatin1(durum)) << kod;
    EXPECT_EQ(b(QStringLiteral("S-EKSI"), "stok_durum1").toString(), QStringLiteral("5YOK"));
}

// What a row shows of the other tables is the same whether a table is read whole for a large
// block or asked code by code for a small one: codes in another letter case, repeated makes,
// a first picture without its bytes, campaigns of both kinds, equivalents outside the block.
// A product removed after the search leaves the result; one hidden keeps only its code.
TEST_F(ProsedurTest, RowsShowTheSameFlagsReadWholeOrCodeByCode)
{
    f.exec("INSERT INTO TB_STOKGRUP(KOD, ACIKLAMA, SEVIYE, UST_KOD) VALUES ('09', 'Deneme', 1, NULL)");
    f.exec("INSERT INTO TB_DEPOLAR(DEPO_KODU, DEPO_ADI, SIRA) VALUES (40, 'Bursa', 4)");
    // Sixty products KAT-01 to KAT-60 in group 09 make up the searched set. DIS-1 and DIS-2 sit in
    // group 02, so their equivalence groups reach outside the result.
    f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
           "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, LISTE_FIAT, KDV_ORANI) "
           "SELECT printf('KAT-%02d', i), 'PARÇA ' || i, 'MANN', '09', i, 20 FROM n");
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, GRUP_KODU, LISTE_FIAT, MUADILID) VALUES "
           "('DIS-1', 'DIŞARIDAKİ MUADİL', 'MANN', '02', 5, 77), ('DIS-2', 'STOKSUZ MUADİL', 'MANN', '02', 5, 78)");
    f.exec("UPDATE TB_STOKSABIT SET MUADILID = 77 WHERE STOK_KODU IN ('KAT-05', 'KAT-06')");
    f.exec("UPDATE TB_STOKSABIT SET MUADILID = 78 WHERE STOK_KODU = 'KAT-12'");
    f.exec("INSERT INTO TB_ARACMODEL(ARAC_MARKA, ARAC_MODEL) VALUES ('Fiat', 'PANDA')");
    // Rows written with codes in other letter cases (kat-01, kat-02, Kat-07, kat-09, dis-1) must
    // still count for their products. KAT-02's first picture row has no bytes, and KAT-13 lists a
    // pdf before its picture.
    const QStringList yazilar = {
        "INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES "
        "('dis-1', 40, 3, 0, 0), ('KAT-06', 10, 1, 0, 0)",
        "INSERT INTO TB_STOKNOT(STOK_KODU, NOTU) VALUES ('kat-01', 'küçük harfle yazılmış')",
        "INSERT INTO TBLEVRAK(KOD, DOSYAADI, BILGI) VALUES ('KAT-02', 'bos.jpg', NULL), ('kat-02', 'dolu.png', x'89504E47'), "
        "('KAT-13', 'belge.pdf', x'25'), ('KAT-13', 'resim.JPG', x'FFD8')",
        "INSERT INTO TB_STOKARAC(STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES ('KAT-03', 'FIAT', 'DOBLO'), "
        "('kat-03', 'Fiat', 'PANDA'), ('KAT-03', 'VOLKSWAGEN', 'GOLF')",
        "INSERT INTO TB_KAMPANYA(STOK_KODU, TIPI, NET_FIYAT, ISK_ORANI, BASLANGIC, BITIS, ACIKLAMA) VALUES "
        "('KAT-04', 2, 0, 10, '2020-01-01 00:00:00', '2099-12-31 00:00:00', 'Yüzde'), "
        "('kat-04', 1, 3, 0, '2020-01-01 00:00:00', '2099-12-31 00:00:00', 'Net'), "
        "('KAT-04', 1, 9, 0, '2020-01-01 00:00:00', '2020-12-31 00:00:00', 'Bitmiş')",
        "INSERT INTO tb_tamamlayici_urundetay(tamamlayici_id, stok_kodu) VALUES (3, 'Kat-07')",
        "INSERT INTO TB_TEDARIKCISTOK(STOK_KODU, FABRIKA_STOK) VALUES ('KAT-08', 5)",
        "INSERT INTO tb_sepet(cari_kodu, stok_kodu, miktar) VALUES ('C002', 'kat-09', 1), ('C001', 'KAT-10', 1)",
    };
    for (const QString& y : yazilar)
        f.exec(y);

    AramaParametreleri p = musteri();
    p.anaGrup = QStringLiteral("09%");
    // For each procedure the 60 rows built at once must equal the same rows fetched one at a time.
    for (const char* prosedur : {"ap_Liste", "ap_ListeNew"}) {
        SCOPED_TRACE(prosedur);
        const QString ad = QString::fromLatin1(prosedur);
        const db::ResultSet butun = aramaCalistir(f.c(), ad, p);
        ASSERT_EQ(butun.rows.size(), 60);
        const auto kaynak = aramaBaslat(f.c(), ad, p);
        QList<QList<QVariant>> tekTek;
        for (int i = 0; i < kaynak->rowCount(); ++i)
            kaynak->fetch(i, 1, tekTek);
        EXPECT_EQ(tekTek, butun.rows);

        const Bulunan b{butun};
        const QString k1 = "KAT-01", k2 = "KAT-02", k3 = "KAT-03", k4 = "KAT-04", k5 = "KAT-05", k6 = "KAT-06";
        EXPECT_EQ(b(k1, "STOKNOT").toInt(), 1);
        EXPECT_EQ(b(k2, "IMG").toString(), QStringLiteral("1"));
        EXPECT_EQ(b(k3, "arac_marka").toString(), QStringLiteral("FIAT,VOLKSWAGEN"));
        // KAT-04 has a running percent campaign, a running net campaign of 3 and an ended net one
        // of 9; the row shows the net kind with price 3.
        EXPECT_EQ(b(k4, "KAMPANYA").toInt(), 1);
        EXPECT_EQ(b(k4, "netmaliyet").toDouble(), 3.0);
        EXPECT_EQ(b(k4, "KMP_ACIKLAMA").toInt(), 1);
        EXPECT_EQ(b(k5, "muadil").toInt(), 1);  // KAT-06 and DIS-1 (in the fourth warehouse) have stock
        EXPECT_EQ(b(k6, "muadil").toInt(), 1);
        EXPECT_EQ(b(QStringLiteral("KAT-12"), "muadil").toInt(), 2);  // DIS-2 has none
        EXPECT_EQ(b(QStringLiteral("KAT-07"), "tamamlayici").toInt(), 1);
        EXPECT_EQ(b(QStringLiteral("KAT-08"), "TSTOKDURUM").toString(), QStringLiteral("1"));
        // KAT-09 is only in C002's basket and KAT-10 only in C001's own.
        EXPECT_EQ(b(QStringLiteral("KAT-09"), "STOKICON").toString(), QStringLiteral("4"));
        EXPECT_EQ(b(QStringLiteral("KAT-10"), "STOKICON").toString(), QStringLiteral("3"));
        if (ad == QStringLiteral("ap_ListeNew")) {
            EXPECT_TRUE(b(k2, "STOK_IMG").isNull());  // the first picture has no bytes
            EXPECT_EQ(b(QStringLiteral("KAT-13"), "STOK_IMG").toByteArray(), QByteArray::fromHex("FFD8"));
        }
    }

    // Removed and hidden between the search and the reading of its rows.
    const auto buyuk = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    const auto kucuk = aramaBaslat(f.c(), QStringLiteral("ap_Liste"), p);
    // Both sources were started before the delete and the hide. One is read in a single block, the
    // other row by row, and both must give the same 59 rows. KAT-20 is gone, and KAT-21 keeps only
    // its code.
    f.exec("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'KAT-20'");
    f.exec("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = 'KAT-21'");
    QList<QList<QVariant>> hepsi, parca;
    buyuk->fetch(0, buyuk->rowCount(), hepsi);
    for (int i = 0; i < kucuk->rowCount(); ++i)
        kucuk->fetch(i, 1, parca);
    EXPECT_EQ(parca, hepsi);
    // Column names come from a fresh ap_Liste source, since fetched rows carry none.
    const Bulunan sonra{db::ResultSet{butunKolonlar(f.c(), p), hepsi}};
    EXPECT_EQ(hepsi.size(), 59);
    EXPECT_FALSE(kodlar(sonra.r).contains(QStringLiteral("KAT-20")));
    EXPECT_EQ(sonra(QStringLiteral("KAT-21"), "stok_adi").toString(), QString());
    EXPECT_EQ(sonra(QStringLiteral("KAT-22"), "stok_adi").toString(), QStringLiteral("PARÇA 22"));
}

TEST_F(ProsedurTest, CriteriaLists)
{
    // The supplier and vehicle make lists start with an empty entry for no choice; BOŞ MARKA has
    // no product and is left out.
    EXPECT_EQ(tedarikciListesi(f.c()), (QStringList{"", "BOSCH", "MANN", "VALEO"}));  // a brand without products is left out
    EXPECT_EQ(aracMarkaListesi(f.c()), (QStringList{"", "FIAT", "VOLKSWAGEN"}));
    EXPECT_EQ(aracModelListesi(f.c(), QStringLiteral("VOLKSWAGEN")), (QStringList{"GOLF", "PASSAT"}));
    EXPECT_TRUE(aracModelListesi(f.c(), QString()).isEmpty());
    const auto ana = anaKategoriListesi(f.c());
    ASSERT_EQ(ana.size(), 2);
    EXPECT_EQ(ana[0], (DegerAciklama{"01", "Fren"}));
    const auto alt = altKategoriListesi(f.c(), QStringLiteral("01"));
    ASSERT_EQ(alt.size(), 2);
    EXPECT_EQ(alt[1], (DegerAciklama{"01.02", "Disk"}));
    // Only 01.01.01 is a third-level group.
    EXPECT_EQ(altKategori2Listesi(f.c()).size(), 1);
    EXPECT_EQ(tedarikciPenceresiListesi(f.c()), (QStringList{"BOSCH", "MANN", "VALEO"}));
}

TEST_F(ProsedurTest, HintLookups)
{
    // Pending amounts are the ordered amount minus FIRMA_DOVTUT: 40 − 10 = 30 for A1 and 6 − 1 = 5
    // for S1. Other baskets leave out the given customer's own: 2.5 + 1 = 3.5 for BOS-0986.453,
    // excluding C001.
    IpucuSorgulari s(f.c());
    EXPECT_EQ(s.stokNotGetir(QStringLiteral("BOS-0986.452")), QStringLiteral("Sensörlü modeller için değildir"));
    EXPECT_EQ(s.stokNotGetir(QStringLiteral("AB")), QString());
    EXPECT_EQ(s.tedarikciAciklamaGetir(QStringLiteral("BOS-0986.453"), false), QStringLiteral("Fabrikadan 3 günde gelir"));
    EXPECT_EQ(s.tedarikciAciklamaGetir(QStringLiteral("BOS-0986.453"), true),
              QStringLiteral("Tedarikçi deposu Gebze (Fabrika stok: 25 Adet)"));
    EXPECT_EQ(s.tedarikciAciklamaGetir(QStringLiteral("AB"), false), QString());
    EXPECT_EQ(s.digerSepetMiktariGetir(QStringLiteral("BOS-0986.453"), QStringLiteral("C001")), QStringLiteral("3.5"));
    EXPECT_EQ(s.digerSepetMiktariGetir(QStringLiteral("BOS-0986.452"), QStringLiteral("C001")), QStringLiteral("4"));
    EXPECT_EQ(s.digerSepetMiktariGetir(QStringLiteral("MAN-W712"), QStringLiteral("C001")), QStringLiteral("0"));
    EXPECT_EQ(s.bekleyenAlimGetir(QStringLiteral("BOS-0986.453")), QStringLiteral("Siparis Tarihi:01.03.2026 30 Adet"));
    EXPECT_EQ(s.bekleyenMusteriSiparisiGetir(QStringLiteral("BOS-0986.453"), true), QStringLiteral("Müşteri Siparişi :5 Adet"));
    EXPECT_EQ(s.bekleyenMusteriSiparisiGetir(QStringLiteral("BOS-0986.453"), false), QString());
    EXPECT_EQ(s.bekleyenMiktarlar(QStringLiteral("BOS-0986.453"), true),
              QStringLiteral("Siparis Tarihi:01.03.2026 30 Adet\rMüşteri Siparişi :5 Adet"));
    // With nothing pending, both parts are empty and only their separator remains.
    EXPECT_EQ(s.bekleyenMiktarlar(QStringLiteral("AB"), true), QStringLiteral("\r"));
    EXPECT_EQ(s.sorguSayisi(), 15);
}

TEST_F(ProsedurTest, OemNumbersProductTextAndPictures)
{
    // A number with a vehicle make carries it in brackets; one with an empty make stands alone.
    EXPECT_EQ(oemNumaralari(f.c(), QStringLiteral("BOS-0986.452")),
              (QStringList{"1K0-698-151 (VOLKSWAGEN)", "5Q0 698 151 B"}));
    // A code with Turkish letters arrives converted and still finds its numbers.
    f.exec("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI) VALUES ('ŞİŞ-1', 'ŞİŞ')");
    f.exec("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO) VALUES ('ŞİŞ-1', '999')");
    EXPECT_EQ(oemNumaralari(f.c(), QStringLiteral("ŞİŞ-1")), QStringList{"999"});
    EXPECT_EQ(stokBilgiMetni(f.c(), QStringLiteral("BOS-0986.452")), QStringLiteral("Balata kalınlığı 17,5 mm"));
    EXPECT_EQ(stokBilgiMetni(f.c(), QStringLiteral("AB")), QString());
}

TEST_F(ProsedurTest, SearchLogAndReview)
{
    // Three log entries: a customer, a representative serving C002, and the customer session
    // switched to C002. The last entry is then moved to a fixed time through its SONUC of 7.
    OturumBilgisi musteriOturumu;
    musteriOturumu.cariKodu = QStringLiteral("C001");
    musteriOturumu.terminalNo = 3;
    aramaLogla(f.c(), musteriOturumu, QStringLiteral("[Hızlı Arama]->{FREN} "), 2, 12);
    OturumBilgisi plasiyer;
    plasiyer.plasiyermi = QStringLiteral("E");
    plasiyer.plasiyerKodu = QStringLiteral("P01");
    plasiyer.cariKodu = QStringLiteral("C002");
    aramaLogla(f.c(), plasiyer, QStringLiteral("[Tedarikçi]->{BOSCH} "), 0, 3.5);
    musteriOturumu.cariKodu = QStringLiteral("C002");
    aramaLogla(f.c(), musteriOturumu, QStringLiteral("[Yeni]->{x} "), 7, 1);
    f.exec("UPDATE TB_ARAMA SET ZAMANI = '2026-02-10 23:59:00' WHERE SONUC = 7");

    // KULLID holds the customer code for a customer and the representative code for a
    // representative.
    db::Query q = f.c().query(QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE FROM TB_ARAMA ORDER BY ID"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C001"));
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("[Hızlı Arama]->{FREN} "));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("P01"));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 3.5);

    const QDate bugun = QDate::currentDate();
    auto kullid = [](const db::ResultSet& r) {
        QStringList l;
        for (const auto& row : r.rows)
            l << row[r.columnIndex(QStringLiteral("KULLID"))].toString();
        return l;
    };
    // Customers' searches only; the representative's own search is not one of them.
    EXPECT_EQ(kullid(aramaSorgula(f.c(), QString(), QDate(bugun.year(), 1, 1), QDate(bugun.year(), 12, 31))),
              (QStringList{"C002", "C001"}).mid(bugun > QDate(2026, 2, 10) && bugun.year() == 2026 ? 0 : 1));
    // P01 represents C001 and sees its search today. P02 represents C002 and sees the moved entry
    // on its day. A range that ends before it starts returns nothing.
    EXPECT_EQ(kullid(aramaSorgula(f.c(), QStringLiteral("P01"), bugun, bugun)), QStringList{"C001"});
    EXPECT_EQ(kullid(aramaSorgula(f.c(), QStringLiteral("P02"), QDate(2026, 2, 10), QDate(2026, 2, 10))),
              QStringList{"C002"});  // the last minute of the day is inside
    EXPECT_TRUE(aramaSorgula(f.c(), QStringLiteral("P02"), QDate(2026, 2, 11), QDate(2026, 2, 9)).rows.isEmpty());
    const auto r = aramaSorgula(f.c(), QStringLiteral("P01"), bugun, bugun);
    for (const char* k : {"ID", "ZAMANI", "KULLID", "CARI_ISIM", "KISIT1", "SONUC"})
        EXPECT_GE(r.columnIndex(QString::fromLatin1(k)), 0) << k;
}

TEST_F(ProsedurTest, ColumnFlagsReadAndSavedByTheRightRow)
{
    // C001's flags come from its tb_carisabit row: kl_bakiye is 2, kl_stok_kodu 1, and columns
    // left NULL read 0.
    OturumBilgisi musteriOturumu;
    musteriOturumu.cariKodu = QStringLiteral("C001");
    KolonAyarlari k = KolonAyarlari::oku(f.c(), musteriOturumu);
    ASSERT_TRUE(k.satirVar);
    EXPECT_EQ(k.baslik, QStringLiteral("SATIŞ"));
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_bakiye")), 2);
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_stok_kodu")), 1);
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_resim")), 0);  // NULL reads 0

    OturumBilgisi yok;
    // A customer code containing quotes matches no row, so the quoted text is not read as SQL.
    yok.cariKodu = QStringLiteral("X' OR '1'='1");
    EXPECT_FALSE(KolonAyarlari::oku(f.c(), yok).satirVar);

    // A representative saves their own row by login code, never the customer served.
    OturumBilgisi plasiyer;
    plasiyer.plasiyermi = QStringLiteral("E");
    plasiyer.kullaniciKodu = QStringLiteral("AYSE");
    plasiyer.cariKodu = QStringLiteral("C001");
    // A representative reads and saves the tb_plasiyer row found by login code AYSE. kaydet
    // reports 1 row written, and C001's own caption stays SATIŞ afterwards.
    KolonAyarlari pk = KolonAyarlari::oku(f.c(), plasiyer);
    EXPECT_EQ(pk.baslik, QStringLiteral("BAYİ FİYATI"));
    pk.setBayrak(QStringLiteral("kl_marka"), 1);
    pk.baslik = QStringLiteral("FİYAT");
    pk.carpan = 1.25;
    EXPECT_EQ(pk.kaydet(f.c(), plasiyer), 1);
    EXPECT_EQ(KolonAyarlari::oku(f.c(), plasiyer).bayrak(QStringLiteral("kl_marka")), 1);
    EXPECT_DOUBLE_EQ(KolonAyarlari::oku(f.c(), plasiyer).carpan, 1.25);
    EXPECT_EQ(KolonAyarlari::oku(f.c(), musteriOturumu).bayrak(QStringLiteral("kl_marka")), 1);
    EXPECT_EQ(KolonAyarlari::oku(f.c(), musteriOturumu).baslik, QStringLiteral("SATIŞ"));
    // Saving for a user without a row changes nothing.
    EXPECT_EQ(KolonAyarlari().kaydet(f.c(), yok), 0);
}
