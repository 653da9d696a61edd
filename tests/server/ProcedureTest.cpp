/*
 * Tests the login, permission, notice and ageing procedures and functions of the company database,
 * plus two statements the client sends as raw SQL. girisFixture sets up customers and
 * representative logins with MD5 passwords. giris, bildirimler and gecikme each wrap one call and
 * return what the cases compare. Notice periods and debt dates are written relative to the real
 * current date through gun. The ageing bucket test calls the native companydb functions directly
 * with a fixed day.
 */
#include "Fixture.h"
#include "TestSupport.h"

#include "db/EmbeddedSchema.h"
#include "native/Yaslandirma.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// The start of the day fark days from today, in the database's date-time text; a negative fark
// lies in the past.
QString gun(int fark)
{
    return db::formatDateTime(QDate::currentDate().addDays(fark).startOfDay());
}

// Customers B0001 (terminals 1 and 2, invoice-locked) and B0002 (passive); a representative,
// an office user and three faulty representative logins.
void girisFixture(db::Connection& c)
{
    // B0003 belongs to P02, so P01's restriction fragment must leave it out.
    musteri(c, QStringLiteral("B0001"));
    musteri(c, QStringLiteral("B0002"));
    musteri(c, QStringLiteral("B0003"), QStringLiteral("P02"));
    // B0001 has separate passwords for terminal 1 (sifre1) and terminal 2 (sifre2); CARI_DURUMU,
    // IS_KARGOLIMIT and IADEYETKI come back in the answer row.
    c.execute(QStringLiteral("UPDATE tb_carisabit SET sifre1 = :S1, sifre2 = :S2, CARI_DURUMU = 'B', IS_KARGOLIMIT = 1, "
                             "IADEYETKI = 'IADE' WHERE cari_kod = 'B0001'"),
              {{"S1", md5("bayi1")}, {"S2", md5("bayi2")}});
    // B2B_AKTIF 'H' makes B0002 passive, which gives result 6.
    c.execute(QStringLiteral("UPDATE tb_carisabit SET sifre1 = :S, B2B_AKTIF = 'H' WHERE cari_kod = 'B0002'"),
              {{"S", md5("pasif")}});
    // PLSKISIT holds an SQL fragment that the client appends to a customer query. ofis is of type
    // 2 with no representative code. eski has AKTIF 'H', kodsuz has no representative code and
    // sifresiz has an empty password.
    c.execute(QStringLiteral(
                  "INSERT INTO tb_plasiyer(plasiyer_giris_kodu, sifre, PLASIYER_KODU, KULLANICITIPI, AKTIF, NETSISADI, "
                  "NETSISFIFRE, PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, ISOZELFIYAT) VALUES "
                  "('plasiyer1', :S1, 'P01', 1, 'E', 'NETSIS1', 'c2lmcmU=', 'AND PLASIYER_KODU = ''P01''', 1, 1, 0, 1), "
                  "('ofis', :S2, NULL, 2, 'E', NULL, NULL, '', 0, 0, 1, 0), "
                  "('eski', :S3, 'P01', 1, 'H', NULL, NULL, '', 0, 0, 0, 0), "
                  "('kodsuz', :S3, NULL, 1, 'E', NULL, NULL, '', 0, 0, 0, 0), "
                  "('sifresiz', '', 'P01', 1, 'E', NULL, NULL, '', 0, 0, 0, 0)"),
              {{"S1", md5("pls1")}, {"S2", md5("ofis1")}, {"S3", md5("x")}});
}

// -1: no answer row.
int giris(db::Connection& c, const QString& kod, const QString& sifreMd5, int terminal, bool plasiyer,
          QVariantMap* satir = nullptr)
{
    // ISKONTROL is bound false on every call. When satir is given, the whole answer row is copied
    // into it under upper-case column names before SONUC is read, and a second row fails the test.
    db::Query q = c.query(QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
    q.bind("GIRISKODU", kod).bind("PASS", sifreMd5).bind("TERMINALNO", terminal).bind("ISPLASIYER", plasiyer);
    q.bind("ISKONTROL", false).exec();
    if (!q.next())
        return -1;
    if (satir)
        for (const QString& col : q.columns())
            satir->insert(col.toUpper(), q.value(col).variant());
    const int sonuc = q.value("SONUC").toInt();
    EXPECT_FALSE(q.next()) << "one answer row";
    return sonuc;
}

// An empty yer calls ap_GetMessage2, which takes no place, for the second channel; otherwise
// ap_GetMessage is called with YERI. Each row must carry TIP, ACIKLAMA and RESIM, and only the
// INCKEYNO values are returned, in row order.
QList<int> bildirimler(db::Connection& c, const QString& pla, const QString& cari, int terminal, const QString& yer)
{
    db::Query q = yer.isEmpty()
        ? c.query(QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"))
        : c.query(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
    q.bind("PLAKODU", pla).bind("CARIKOD", cari).bind("TERMINALNO", terminal);
    if (!yer.isEmpty())
        q.bind("YERI", yer);
    q.exec();
    QList<int> out;
    while (q.next()) {
        EXPECT_TRUE(q.hasColumn("TIP") && q.hasColumn("ACIKLAMA") && q.hasColumn("RESIM"));
        out << q.value("INCKEYNO").toInt();
    }
    return out;
}

// Calls the scalar function inside a SELECT; -1 stands for no row coming back.
double gecikme(db::Connection& c, const QString& cari, const QVariant& bakiye, int vade, int ufuk)
{
    db::Query q = c.query(QStringLiteral("SELECT dbo.af_YaslandirmaToplami(:C, :B, :V, :U) AS GECIKME"));
    q.bind("C", cari).bind("B", bakiye).bind("V", vade).bind("U", ufuk).exec();
    return q.next() ? q.value(0).toDouble() : -1;
}

} // namespace

// In these cases, 0 goes with a good login, 7 with a wrong password, 6 with a passive account or
// the wrong kind of workstation, and 2 with a code that cannot log in. A terminal with no password
// of its own, or outside 1..12, gets no row at all.
TEST(LoginKontrol, ResultCodesForCustomersAndRepresentatives)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    girisFixture(*c);
    struct Case {
        const char* kod;
        QString sifre;
        int terminal;
        bool plasiyer;
        int sonuc;
        const char* neden;
    } cases[] = {
        {"B0001", md5("bayi1"), 1, false, 0, "customer, terminal 1"},
        {"B0001", md5("bayi2"), 2, false, 0, "customer, terminal 2"},
        {"b0001", md5("bayi1").toLower(), 1, false, 0, "codes and hex digits ignore case"},
        {"B0001", md5("bayi1"), 2, false, 7, "the password of another terminal"},
        {"B0001", md5("yanlis"), 1, false, 7, "wrong password"},
        {"B0001", md5("bayi1"), 3, false, -1, "terminal without a password: no row"},
        {"B0001", md5("bayi1"), 13, false, -1, "terminal outside 1..12: no row"},
        {"B0002", md5("pasif"), 1, false, 6, "passive customer"},
        {"YOK01", md5("x"), 1, false, 2, "unknown code"},
        {"plasiyer1", md5("pls1"), 1, false, 6, "representative on a customer workstation"},
        {"plasiyer1", md5("pls1"), 5, true, 0, "representative, any terminal"},
        {"plasiyer1", md5("pls2"), 1, true, 7, "representative, wrong password"},
        {"B0001", md5("bayi1"), 1, true, 6, "customer on a representative workstation"},
        {"ofis", md5("ofis1"), 1, true, 0, "office user without a representative code"},
        {"eski", md5("x"), 1, true, 6, "passive representative"},
        {"kodsuz", md5("x"), 1, true, 2, "representative without an ERP code"},
        {"sifresiz", md5(""), 1, true, 2, "representative without a password"},
        {"YOK01", md5("x"), 1, true, 2, "unknown representative"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(giris(*c, QString::fromLatin1(k.kod), k.sifre, k.terminal, k.plasiyer), k.sonuc) << k.neden;
}

// Even with a wrong password (result 7), the row carries B0001's settings.
TEST(LoginKontrol, AnswerRowFillsTheSessionEvenOnAWrongPassword)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    girisFixture(*c);
    QVariantMap r;
    ASSERT_EQ(giris(*c, "B0001", md5("yanlis"), 1, false, &r), 7);
    EXPECT_EQ(r["CARIDURUM"].toString(), QStringLiteral("B"));
    EXPECT_EQ(r["PLSKODU"].toString(), QStringLiteral("P01"));
    EXPECT_EQ(r["IS_KARGOLIMIT"].toInt(), 1);
    EXPECT_EQ(r["IADEYETKI"].toString(), QStringLiteral("IADE"));

    r.clear();
    ASSERT_EQ(giris(*c, "plasiyer1", md5("pls1"), 1, true, &r), 0);
    EXPECT_EQ(r["KULLANICITIPI"].toInt(), 1);
    EXPECT_EQ(r["PLSKODU"].toString(), QStringLiteral("P01"));
    EXPECT_EQ(r["NETSISADI"].toString(), QStringLiteral("NETSIS1"));
    EXPECT_EQ(r["NETSISFIFRE"].toString(), QStringLiteral("c2lmcmU="));
    EXPECT_EQ(r["ISK_ISACTIVE"].toInt(), 1);
    EXPECT_EQ(r["ISKKISIT_ISACTIVE"].toInt(), 1);
    EXPECT_EQ(r["ISOZELFIYAT"].toInt(), 1);
    EXPECT_EQ(r["SIPARIS_MESSAGE"].toInt(), 0);

    // The restriction fragment, appended to the customer lookup as the client does, keeps
    // the representative to his own customers.
    db::Query q = c->query(QStringLiteral("select cari_kod from VW_CARIBAKIYE where 1=1\n") + r["PLSKISIT"].toString()
                           + QStringLiteral("\n ORDER BY cari_kod"));
    // The fragment is AND PLASIYER_KODU = 'P01', so of B0001 to B0003 only P02's B0003 drops out.
    q.exec();
    QStringList kodlar;
    while (q.next())
        kodlar << q.value(0).toString();
    EXPECT_EQ(kodlar, (QStringList{"B0001", "B0002"}));

    r.clear();
    ASSERT_EQ(giris(*c, "ofis", md5("ofis1"), 1, true, &r), 0);
    EXPECT_EQ(r["KULLANICITIPI"].toInt(), 2);
    EXPECT_EQ(r["PLSKODU"].toString(), QString());
    EXPECT_EQ(r["SIPARIS_MESSAGE"].toInt(), 1);
}

// Terminal 2 has its own row and is answered from it alone; it does not take MIKTAR_GOSTERME 1
// from the terminal 0 row. Terminal 1 has no row and falls back to terminal 0. B0002 has neither,
// so no row comes back. The expected lists rely on the table's defaults for the columns these
// inserts leave unset.
TEST(CariYetkiGetir, TerminalRowElseTheCustomersDefaultElseNothing)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    girisFixture(*c);
    c->execute(QStringLiteral("INSERT INTO tb_cariyetki(CARI_KOD, TERMINAL_NO, MIKTAR_GOSTERME) VALUES('B0001', 0, 1)"));
    c->execute(QStringLiteral("INSERT INTO tb_cariyetki(CARI_KOD, TERMINAL_NO, POS_KULLANIM, HAREKET_GORME) "
                              "VALUES('B0001', 2, 0, 0)"));
    auto yetki = [&](const QString& cari, int terminal) {
        db::Query q = c->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"));
        q.bind("CARIKOD", cari).bind("TERMINALNO", terminal).exec();
        QStringList out;
        if (q.next())
            for (const char* col : {"SIPARIS_GECME", "HAREKET_GORME", "POS_KULLANIM", "MIKTAR_GOSTERME"})
                out << QString::number(q.value(QString::fromLatin1(col)).toBool());
        return out;
    };
    EXPECT_EQ(yetki("B0001", 1), (QStringList{"1", "1", "1", "1"}));
    EXPECT_EQ(yetki("B0001", 2), (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(yetki("B0002", 1), QStringList());
}

// Start and end are whole days around today through gun, so notice 7, which ends at the start of
// today, must still be shown today.
TEST(GetMessage, NoticesByPlaceTargetPeriodAndWhatWasSeen)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    girisFixture(*c);
    struct Notice {
        int id;
        int kanal;
        const char* yer;
        const char* hedef;
        const char* kod;
        int bas;
        int bit;
        const char* aktif;
    } notices[] = {
        {1, 1, "A", "T", "", -5, 5, "E"},        // start-up notice for everyone
        {2, 1, "P", "C", "", -5, 5, "E"},        // periodic, customers
        {3, 1, "P", "C", "B0001", -5, 5, "E"},   // periodic, one customer
        {4, 1, "P", "P", "", -5, 5, "E"},        // periodic, representatives
        {5, 1, "P", "T", "", -9, -1, "E"},       // ended yesterday
        {6, 1, "P", "T", "", 1, 9, "E"},         // starts tomorrow
        {7, 1, "P", "T", "", -5, 0, "E"},        // ends today: shown all day
        {8, 2, "P", "C", "B0001", -5, 5, "E"},   // queued for one terminal
        {9, 1, "P", "T", "", -5, 5, "H"},        // switched off
    };
    for (const Notice& n : notices)
        c->execute(QStringLiteral("INSERT INTO tb_reklam(INCKEYNO, KANAL, YERI, TIP, ACIKLAMA, HEDEF_TIPI, HEDEF_KOD, "
                                  "BASLAMA_ZAMANI, BITIS_ZAMANI, AKTIF) VALUES(:I, :K, :Y, 'M', 'Duyuru', :H, :KOD, :B, "
                                  ":BT, :A)"),
                   {{"I", n.id}, {"K", n.kanal}, {"Y", n.yer}, {"H", n.hedef}, {"KOD", n.kod}, {"B", gun(n.bas)},
                    {"BT", gun(n.bit)}, {"A", n.aktif}});
    // Queues notice 8 on channel 2 for B0001's terminal 2, with no show time yet.
    c->execute(QStringLiteral("INSERT INTO tb_reklamdetay(reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI) "
                              "VALUES(8, 2, 'B0001', NULL)"));

    // Place A gives only the start-up notice.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 1, "A"), (QList<int>{1}));
    // B0001 sees its own notice 3, the all-customers notice 2 and notice 7 for everyone, in the
    // order the test fixes. Notices 4, 5, 6, 8 and 9 stay out: representatives only, ended, not
    // yet started, channel 2 and switched off.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 1, "P"), (QList<int>{3, 2, 7}));
    // B0003 has no notice of its own.
    EXPECT_EQ(bildirimler(*c, "", "B0003", 1, "P"), (QList<int>{2, 7}));
    // A representative with no customer sees the representatives' notice and the one for everyone.
    EXPECT_EQ(bildirimler(*c, "plasiyer1", "", 1, "P"), (QList<int>{4, 7}));
    // With neither code given, even the notice for everyone stays out.
    EXPECT_EQ(bildirimler(*c, "", "", 1, "P"), QList<int>());

    // Closing a periodic notice records it (the client's insert): it does not come again on
    // that terminal, but still on another one.
    c->execute(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\n"
                              "values(:reklam_id,:terminal_no,:musteri_id)"),
               {{"reklam_id", 3}, {"terminal_no", 1}, {"musteri_id", "B0001"}});
    // On channel 1, a detail row without a show time is enough to hide the notice on that
    // terminal.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 1, "P"), (QList<int>{2, 7}));
    EXPECT_EQ(bildirimler(*c, "", "B0001", 2, "P"), (QList<int>{3, 2, 7}));
    // Start-up notices are not recorded and come at every start.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 1, "A"), (QList<int>{1}));

    // The second channel: the queued notice until the client stamps it.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 2, QString()), (QList<int>{8}));
    // Notice 8 is queued only for terminal 2.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 1, QString()), QList<int>());
    c->execute(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                              "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"),
               {{"REKLAM_ID", 8}, {"TERMINAL_NO", 2}, {"MUSTERI_ID", "B0001"}});
    // Once the show time is set, the queued notice stops coming.
    EXPECT_EQ(bildirimler(*c, "", "B0001", 2, QString()), QList<int>());
}

TEST(YaslandirmaToplami, PaymentsCloseTheOldestDebtsFirst)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    musteri(*c, QStringLiteral("B0002"));
    musteri(*c, QStringLiteral("B0003"));
    // B0001: debts of 200, 300 and 500, due 100, 50 and 10 days ago; 250 paid. The payment
    // closes the first debt and 50 of the second: 250 and 500 stay open.
    hareket(*c, "B0001", gun(-130), gun(-100), 200, 0);
    hareket(*c, "B0001", gun(-80), gun(-50), 300, 0);
    hareket(*c, "B0001", gun(-40), gun(-10), 500, 0);
    hareket(*c, "B0001", gun(-5), gun(-5), 0, 250);
    // B0002: one old debt, dated more than 720 days ago.
    hareket(*c, "B0002", gun(-800), gun(-770), 1000, 0);
    // B0003: paid more than owed.
    hareket(*c, "B0003", gun(-60), gun(-30), 100, 0);
    hareket(*c, "B0003", gun(-10), gun(-10), 0, 150);

    // bakiye is the balance the caller passes, or null to take it from the movements. vade is the
    // number of days past the due date. ufuk limits the debts by their date in days, and 0 turns
    // the limit off. With 750 open for B0001, the balance covers the 500 due 10 days ago and 250
    // of the 300 due 50 days ago.
    struct Case {
        const char* cari;
        QVariant bakiye;
        int vade;
        int ufuk;
        double beklenen;
        const char* neden;
    } cases[] = {
        {"B0001", 750.0, 0, 720, 750, "everything open is past its due date"},
        {"B0001", 750.0, 30, 720, 250, "only the part due more than 30 days ago"},
        {"B0001", 750.0, 60, 720, 0, "nothing due more than 60 days ago is open"},
        {"B0001", QVariant(), 30, 720, 250, "balance taken from the movements"},
        {"B0001", 100.0, 0, 720, 100, "a smaller balance sits in the newest debt"},
        {"B0001", 100.0, 30, 720, 0, "… which is not 30 days overdue"},
        {"B0002", 1000.0, 0, 720, 0, "debts before the horizon are not looked at"},
        {"B0002", 1000.0, 0, 0, 1000, "no horizon"},
        {"B0003", -50.0, 0, 720, 0, "credit balance"},
        {"YOK", 0.0, 0, 720, 0, "unknown customer"},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(gecikme(*c, QString::fromLatin1(k.cari), k.bakiye, k.vade, k.ufuk), k.beklenen) << k.neden;

    // The quick customer panel's statement, as the client sends it.
    db::Query q = c->query(QStringLiteral(
        "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
        "from VW_CARIBAKIYE WHERE 1=1\nORDER BY CARI_KOD"));
    // VW_CARIBAKIYE gives B0001 a balance of 750, and B0001 is first in code order; with VADE 30
    // the function gives 250, as in the table.
    q.bind("VADE", 30).exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value("BAKIYE").toDouble(), 750);
    EXPECT_DOUBLE_EQ(q.value("GECIKME").toDouble(), 250);
}

// Buckets by days past due, from the cases: 0 for not yet due or due today, 1 for 1 to 30 days, 2
// for 31 to 60, 3 for 61 to 90, 4 for 91 to 120 and 5 beyond that.
TEST(YaslandirmaToplami, OpenDebtsAndTheirAgeingBuckets)
{
    const QDate bugun(2025, 6, 30);
    struct Case {
        int gecen;
        int dilim;
    } cases[] = {{-10, 0}, {0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3}, {91, 4}, {120, 4}, {121, 5}, {900, 5}};
    for (const Case& k : cases)
        EXPECT_EQ(companydb::yaslandirmaDilimi(bugun.addDays(-k.gecen), bugun), k.dilim) << k.gecen;

    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    hareket(*c, "B0001", "2025-01-01 00:00:00", "2025-02-01 00:00:00", 200, 0, "F1");
    hareket(*c, "B0001", "2025-03-01 00:00:00", "2025-04-01 00:00:00", 300, 0, "F2");
    hareket(*c, "B0001", "2025-05-01 00:00:00", "2025-06-01 00:00:00", 100, 0, "F3");
    hareket(*c, "B0001", "2025-05-10 00:00:00", "2025-05-10 00:00:00", 0, 350);
    // The 350 payment closes F1's 200 and 150 of F2's 300, leaving F3 with 100 and F2 with 150
    // open; they come back newest first, each with its own due date.
    const auto acik = companydb::acikBorclar(db::embedded::handleOf(*c), QStringLiteral("B0001"), std::nullopt, 0, bugun);
    ASSERT_EQ(acik.size(), 2);
    EXPECT_EQ(acik[0].belgeNo, QStringLiteral("F3"));
    EXPECT_DOUBLE_EQ(acik[0].acik, 100);
    EXPECT_EQ(acik[1].belgeNo, QStringLiteral("F2"));
    EXPECT_DOUBLE_EQ(acik[1].acik, 150);
    EXPECT_EQ(acik[1].vade, QDate(2025, 4, 1));
}

// af_EBelge is positive only for the invoice that has a TBLEBELGE row for the same customer;
// ARATOPLAM is 240 - 40 = 200 for both.
TEST(EBelge, DocumentsThatExistAsElectronicDocuments)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    musteri(*c, QStringLiteral("B0001"));
    for (const char* no : {"F00000000000001", "F00000000000002"})
        c->execute(QStringLiteral("INSERT INTO TBLFATUIRS(FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, KDV, GENELTOPLAM) "
                                  "VALUES(:N, '1', 'B0001', '2025-01-03 00:00:00', 40, 240)"),
                   {{"N", QString::fromLatin1(no)}});
    c->execute(QStringLiteral("INSERT INTO TBLEBELGE(BELGE_NO, CARI_KOD, TIP, UUID) "
                              "VALUES('F00000000000001', 'B0001', 'EFATURA', 'a3f1c2d4-0000-4000-8000-000000000001')"));
    // The invoice header statement of the account views, as the client sends it.
    db::Query q = c->query(QStringLiteral(
        "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
        "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\nTB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - "
        "dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \nWHERE TB_CARISABIT.CARI_KOD =  "
        "TBLFATUIRS.CARI_KODU\nAND FATIRS_NO=:NO AND CARI_KODU=:KOD\nAND TARIH =:TARIH"));
    for (const auto& [no, ebelge] : {std::pair{"F00000000000001", true}, std::pair{"F00000000000002", false}}) {
        // The one query is re-bound and re-run for each invoice; TARIH is bound as a QDateTime and
        // must match the stored '2025-01-03 00:00:00'.
        q.bind("NO", QString::fromLatin1(no)).bind("KOD", "B0001").bind("TARIH", QDateTime(QDate(2025, 1, 3), QTime(0, 0)));
        q.exec();
        ASSERT_TRUE(q.next()) << no;
        EXPECT_EQ(q.value("EBELGEMI").toInt() > 0, ebelge) << no;
        EXPECT_DOUBLE_EQ(q.value("ARATOPLAM").toDouble(), 200);
    }
}
