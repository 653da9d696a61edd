/*
 * Checks rules that the company database schema enforces by itself, through constraints, defaults
 * and views, without help from application code. Each test opens a fresh temporary company
 * database and seeds it with the shared fixture helpers. It then writes rows with plain SQL and
 * reads back counts, defaults or view columns. A broken rule shows up as a db::DbError from
 * execute, which the constraint tests expect. The two local helpers are a one-value query wrapper
 * and a scoped shift of the database clock used for timestamp defaults.
 */
#include "Fixture.h"
#include "TestSupport.h"

#include "db/EmbeddedSchema.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// Binds each named parameter, runs the statement and returns the first column of the first row. A
// statement that yields no rows returns an invalid QVariant, which reads as 0 through toInt.
QVariant scalar(db::Connection& c, const QString& sql, const QVariantMap& params = {})
{
    db::Query q = c.query(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.next() ? q.value(0).variant() : QVariant();
}

// Shifts the clock that the embedded database uses for its time stamps, for the lifetime of the
// object. The destructor sets the offset to 0 rather than to any earlier value, so an inner
// instance inside an outer one would cancel the outer shift when it ends.
struct ClockOffset {
    explicit ClockOffset(qint64 s) { db::embedded::setClockOffsetSeconds(s); }
    ~ClockOffset() { db::embedded::setClockOffsetSeconds(0); }
};

} // namespace

TEST(Schema, BasketHoldsOneLinePerCustomerAndProductWhateverTheCase)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    urun(*c, QStringLiteral("ARV-1001"));
    // The client's own insert statement, once as the customer and once as a representative.
    const QString insert = QStringLiteral(
        "insert into tb_sepet\n(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
        "OZELFIYAT)\nvalues\n(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
        ":sp_not,:OZELFIYAT)");
    QVariantMap p{{"cari_kodu", "B0001"}, {"stok_kodu", "ARV-1001"}, {"miktar", 2}, {"plasiyermi", "H"},
                  {"plasiyer_kodu", ""}, {"terminal_no", 1}, {"cep_isk", 0}, {"kayit_id", "B0001"},
                  {"sp_not", ""}, {"OZELFIYAT", 0}};
    // The second insert differs only in the letter case of both codes and in plasiyermi. It must
    // still be refused, so the uniqueness rule compares codes case-insensitively and ignores who
    // placed the line.
    c->execute(insert, p);
    p["cari_kodu"] = QStringLiteral("b0001");
    p["stok_kodu"] = QStringLiteral("arv-1001");
    p["plasiyermi"] = QStringLiteral("E");
    EXPECT_THROW(c->execute(insert, p), db::DbError);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).toInt(), 1);
    // New lines are selected for ordering and stamped with the local time.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT sp_onay FROM tb_sepet")).toInt(), 1);
}

TEST(Schema, SettingsTableHoldsOneRow)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    // The first row gets its ID by default. A second row is refused both with a default ID and
    // with an explicit ID of 2, so the table cannot grow by either route.
    c->execute(QStringLiteral("INSERT INTO tb_ayarlar(PRG_BASLIK) VALUES('Tervana')"));
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO tb_ayarlar(PRG_BASLIK) VALUES('İkinci')")), db::DbError);
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO tb_ayarlar(ID, PRG_BASLIK) VALUES(2, 'İkinci')")), db::DbError);
    // The passive switches are never NULL: the start-up check reads them as booleans.
    db::Query q = c->query(QStringLiteral(
        "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    q.exec();
    ASSERT_TRUE(q.next());
    // PROGRAMPASSIVE_MESSAGE is selected but not checked, so it may still be NULL.
    EXPECT_FALSE(q.value(0).isNull());
    EXPECT_FALSE(q.value(1).isNull());
}

TEST(Schema, OrderTotalsDoNotTruncateDiscountsOrVat)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    urun(*c, QStringLiteral("ARV-1001"));
    c->execute(QStringLiteral("INSERT INTO tb_siparis(siparis_no, cari_kodu) VALUES(7, 'B0001')"));
    // Whole-number discounts as the review window writes them (S58 binds integers).
    c->execute(QStringLiteral("INSERT INTO tb_siparisdetay(siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, "
                              "isk2, kdv_orani) VALUES(7, 'B0001', 'ARV-1001', 3, 200, :I1, :I2, :K)"),
              {{"I1", 10}, {"I2", 5}, {"K", 20}});
    // The client's totals statement with the general-discount factor 0.9 written in.
    db::Query q = c->query(QStringLiteral(
        "SELECT sum(brutfiyat*miktar) as Bruttutar,\n"
        "sum(miktar * brutfiyat * (1-(0.9)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) "
        "as iskonto,\n"
        "sum(miktar * brutfiyat * (0.9)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*"
        "(kdv_orani/100)) as kdv,\n"
        "sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) "
        "as satiriskonto\n from tb_siparisdetay\nWHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no"));
    q.bind("cari_kodu", "B0001").bind("siparis_no", 7).exec();
    ASSERT_TRUE(q.next());
    // Worked numbers: gross is 3 × 200 = 600. The line discounts give 600 × 0.9 × 0.95 = 513, and
    // the general 0.9 gives a net of 461.7. So iskonto is 138.3, kdv is 92.34 and satiriskonto is
    // 87. With integer division, isk1/100 would be 0 and every discount would vanish. The unset
    // isk3 to isk6 must also act as 0 for these products to hold.
    const double net = 600 * 0.9 * 0.9 * 0.95;
    EXPECT_DOUBLE_EQ(q.value("Bruttutar").toDouble(), 600);
    EXPECT_NEAR(q.value("iskonto").toDouble(), 600 - net, 1e-9);
    EXPECT_NEAR(q.value("kdv").toDouble(), net * 0.2, 1e-9);
    EXPECT_NEAR(q.value("satiriskonto").toDouble(), 600 - 600 * 0.9 * 0.95, 1e-9);
}

TEST(Schema, TimeStampsTakeTheLocalClockOfTheDatabase)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    // The shift is declared after the connection, so it ends first. Three days back puts a stamp
    // from the unshifted clock far outside the 5-second window.
    const ClockOffset offset(-3 * 86400);
    c->execute(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n"
                              "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
               {{"KULLID", "B0001"}, {"TERMINALNO", 1}, {"KISIT1", "[Hızlı Arama]->{FREN} "}, {"SONUC", 4},
                {"AKTIFSURE", 1.5}});
    const QString zamani = scalar(*c, QStringLiteral("SELECT ZAMANI FROM TB_ARAMA")).toString();
    const QDateTime beklenen = QDateTime::currentDateTime().addDays(-3);
    // ZAMANI must be text in exactly this form; any other form gives an invalid QDateTime, and the
    // assert then prints the raw value.
    const QDateTime okunan = QDateTime::fromString(zamani, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(okunan.isValid()) << zamani.toStdString();
    EXPECT_LE(qAbs(okunan.secsTo(beklenen)), 5);
}

TEST(Schema, StockStatesFollowTheMovements)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    depolar(*c);
    for (const char* kod : {"S-VAR", "S-KRT", "S-YOK", "S-YOL", "S-SU"})
        urun(*c, QString::fromLatin1(kod), 100, 5);
    c->execute(QStringLiteral("UPDATE TB_STOKSABIT SET OZEL_DURUM = '4SU' WHERE STOK_KODU = 'S-SU'"));
    c->execute(QStringLiteral("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES "
                              "('S-VAR', 10, 4), ('S-VAR', 30, 3), ('S-KRT', 20, 2)"));
    // A supplier order still open for S-YOL.
    c->execute(QStringLiteral("INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STOK_KODU, STHAR_TARIH, "
                              "STHAR_GCMIK, STHAR_GCKOD) VALUES('T00000000000001', '7', 'T001', 'S-YOL', "
                              "'2025-01-02 00:00:00', 10, 'G')"));
    // Reads VW_LISTE into a map from stock code to five texts: the overall state, three numbered
    // states and the balance. A code missing from the view gives an empty list, which fails every
    // comparison.
    auto durumlar = [&] {
        QMap<QString, QStringList> out;
        db::Query q = c->query(QStringLiteral("SELECT STOK_KODU, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, STOK_DURUM3, "
                                              "STOK_BAKIYE FROM VW_LISTE ORDER BY STOK_KODU"));
        q.exec();
        while (q.next())
            out[q.value(0).toString()] = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                          q.value(4).toString(), q.value(5).toString()};
        return out;
    };
    auto d = durumlar();
    // The numbered columns follow warehouses 10, 20 and 30. S-VAR holds 4 in warehouse 10 and 3 in
    // warehouse 30, both 2KRT, and nothing in 20, which is 5YOK; its total of 7 reads 1VAR. With
    // these products, 2 to 4 read 2KRT and 0 reads 5YOK.
    EXPECT_EQ(d["S-VAR"], (QStringList{"1VAR", "2KRT", "5YOK", "2KRT", "7"}));
    EXPECT_EQ(d["S-KRT"], (QStringList{"2KRT", "5YOK", "2KRT", "5YOK", "2"}));
    EXPECT_EQ(d["S-YOK"], (QStringList{"5YOK", "5YOK", "5YOK", "5YOK", "0"}));
    // The open supplier order changes only S-YOL's overall state. S-SU takes its overall state
    // from OZEL_DURUM.
    EXPECT_EQ(d["S-YOL"], (QStringList{"3YOL", "5YOK", "5YOK", "5YOK", "0"}));
    EXPECT_EQ(d["S-SU"], (QStringList{"4SU", "5YOK", "5YOK", "5YOK", "0"}));

    // A dispatch note takes stock out of its warehouse; deleting it puts it back.
    c->execute(QStringLiteral("INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, "
                              "STHAR_BGTIP, DEPO_KODU, STHAR_GCMIK) VALUES('S-VAR', 'I00000000000001', "
                              "'2025-01-03 00:00:00', '3', 'C', 'I', 10, 4)"));
    d = durumlar();
    // The outgoing 4 empties warehouse 10 (4 − 4 = 0, 5YOK) and lowers the total to 3, which moves
    // the overall state from 1VAR to 2KRT.
    EXPECT_EQ(d["S-VAR"], (QStringList{"2KRT", "5YOK", "5YOK", "2KRT", "3"}));
    // Goods in to a warehouse that had no row yet.
    c->execute(QStringLiteral("INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, "
                              "STHAR_BGTIP, DEPO_KODU, STHAR_GCMIK) VALUES('S-YOK', 'A00000000000001', "
                              "'2025-01-03 00:00:00', '4', 'G', 'I', 20, 8)"));
    d = durumlar();
    // The incoming 8 creates warehouse 20's entry, which reads 1VAR both in the second column and
    // overall.
    EXPECT_EQ(d["S-YOK"], (QStringList{"1VAR", "5YOK", "1VAR", "5YOK", "8"}));
    c->execute(QStringLiteral("DELETE FROM TBLSTHAR WHERE FISNO = 'I00000000000001'"));
    // After the delete, S-VAR matches its first reading column for column. The following view
    // matches the lower-case 's-var', so it compares stock codes case-insensitively.
    EXPECT_EQ(durumlar()["S-VAR"], (QStringList{"1VAR", "2KRT", "5YOK", "2KRT", "7"}));
    // The ERP's own stock view agrees.
    EXPECT_DOUBLE_EQ(scalar(*c, QStringLiteral("SELECT STOK_BAKIYE FROM VORTA_VW_STOKSABIT WHERE STOK_KODU='s-var'"))
                         .toDouble(),
                     7);
}

TEST(Schema, CustomerBalanceIsTheSumOfItsMovements)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    // The last two numbers are the two sides of a movement, and the balance is the first side less
    // the second: 1000.10 − 400.05 + 250 = 850.05.
    hareket(*c, "B0001", "2025-01-01 00:00:00", "2025-01-31 00:00:00", 1000.10, 0);
    hareket(*c, "B0001", "2025-02-01 00:00:00", "2025-02-01 00:00:00", 0, 400.05);
    hareket(*c, "B0001", "2025-02-05 00:00:00", "2025-03-05 00:00:00", 250, 0);
    db::Query q = c->query(QStringLiteral("SELECT cari_kod, BAKIYE, BAKIYE_R FROM VW_CARIBAKIYE ORDER BY cari_kod"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_NEAR(q.value("BAKIYE").toDouble(), 850.05, 1e-9);
    // BAKIYE is held only to 1e-9, while BAKIYE_R must equal 850.05 exactly as a double.
    EXPECT_DOUBLE_EQ(q.value("BAKIYE_R").toDouble(), 850.05);
    ASSERT_TRUE(q.next());
    // B0002 has no movements yet still gets a row, and its balance reads as 0.
    EXPECT_DOUBLE_EQ(q.value("BAKIYE").toDouble(), 0);
}
