// The analysis procedures of the embedded database against small hand-made fixtures: what each
// one counts, sums and leaves out.
#include "TestSupport.h"

#include "accounts/Raporlar.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Formats a day offset from today as midnight through db::formatDateTime, so every fixture date
// moves with the run date.
QString gun(int fark)
{
    return db::formatDateTime(QDate::currentDate().addDays(fark).startOfDay());
}

class AnalizProsedurleri : public ::testing::Test {
protected:
    // Seeds two representatives with premium rates (P01: 1.5 on sales and 0.5 on collections; P02:
    // 2 on sales), one customer for each, and warehouse 10, which the stock test's quantities use.
    AnalizProsedurleri() : conn(tdb.open())
    {
        run(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege'), ('P02', 'Marmara')"));
        run(QStringLiteral("INSERT INTO tb_plasiyerprim (PLASIYER_KODU, TIPI, ORAN) VALUES ('P01', 'Satis Prim', 1.5), "
                           "('P01', 'Tahsilat Prim', 0.5), ('P02', 'Satis Prim', 2)"));
        run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, IL, ILCE, VERGI_DAIRESI, VERGI_NO) "
                           "VALUES ('C1', 'BİRİNCİ OTO', 'P01', 'İZMİR', 'KONAK', 'Konak', '111'), "
                           "('C2', 'İKİNCİ OTO', 'P02', 'BURSA', 'OSMANGAZİ', 'Osmangazi', '222')"));
        run(QStringLiteral("INSERT INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (10, 'Merkez', 1)"));
    }
    void run(const QString& sql, const QVariantList& v = {}) { testsupport::runSql(*conn, sql, v); }
    // Inserts one account movement of the given type; its due date is always 30 days after its
    // date, and the date defaults to yesterday.
    void hareket(const char* cari, const char* tur, double borc, double alacak, int tarih = -1, const char* belge = "F1")
    {
        run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK, HAREKET_TURU) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(cari), gun(tarih), gun(tarih + 30), QString::fromLatin1(belge), borc, alacak,
             QString::fromLatin1(tur)});
    }
    // Runs a procedure call text through accounts::raporCalistir, binding the named placeholders
    // from the map.
    db::ResultSet calistir(const QString& komut, const QVariantMap& p = {})
    {
        return accounts::raporCalistir(*conn, komut, p);
    }
    // A null QVariant typed as QString; the tests pass it where a code should mean every
    // representative or customer, which behaves differently from an empty string.
    static QVariant null() { return QVariant(QMetaType::fromType<QString>()); }
    static QVariant deger(const db::ResultSet& rs, int satir, const char* alan)
    {
        return rs.rows.value(satir).value(rs.columnIndex(QString::fromLatin1(alan)));
    }

    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(AnalizProsedurleri, PremiumsBySalesReturnsAndCollections)
{
    // Within the 30-day window, P01's customer C1 has a sale, a return, a collection and an
    // opening balance; C2 belongs to P02.
    hareket("C1", "B", 1000, 0, -5, "FTR-1");
    hareket("C1", "C", 0, 200, -4, "IAD-1");
    hareket("C1", "D", 0, 300, -3, "TAH-1");
    hareket("C1", "V", 500, 0, -3, "DEVIR");          // an opening balance earns nothing
    hareket("C1", "B", 900, 0, -400, "FTR-ESKI");     // outside the days
    hareket("C2", "B", 700, 0, -5, "FTR-2");
    const QVariantMap p{{"PLASIYERKODU", "P01"}, {"BASLAMA", QDate::currentDate().addDays(-30)},
                        {"BITIS", QDate::currentDate()}};
    // Expected rows: sale 1 000 × 1.5% = 15, return −200 × 1.5% = −3, collection 300 × 0.5% = 1.5;
    // the opening balance and the 400-day-old invoice add no row.
    const db::ResultSet rs = calistir(QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"), p);
    ASSERT_EQ(rs.rows.size(), 3);
    // Sales first (returns negative), then collections.
    EXPECT_EQ(deger(rs, 0, "TIPI").toString(), QStringLiteral("Satis Prim"));
    EXPECT_DOUBLE_EQ(deger(rs, 0, "TUTAR").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(deger(rs, 0, "PRIM").toDouble(), 15);
    EXPECT_EQ(deger(rs, 0, "HAREKET_TURU").toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(deger(rs, 1, "TUTAR").toDouble(), -200);
    EXPECT_DOUBLE_EQ(deger(rs, 1, "PRIM").toDouble(), -3);
    EXPECT_EQ(deger(rs, 2, "TIPI").toString(), QStringLiteral("Tahsilat Prim"));
    EXPECT_DOUBLE_EQ(deger(rs, 2, "PRIM").toDouble(), 1.5);
    EXPECT_EQ(deger(rs, 2, "CARI_ISIM").toString(), QStringLiteral("BİRİNCİ OTO"));

    QVariantMap hepsi = p;
    hepsi.insert(QStringLiteral("PLASIYERKODU"), null());
    // A null code also includes C2's 700 sale, giving a fourth row.
    EXPECT_EQ(calistir(QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"), hepsi).rows.size(), 4);
    QVariantMap bos = p;
    bos.insert(QStringLiteral("PLASIYERKODU"), QString(QLatin1String("")));
    // An empty code matches no representative, so nothing is returned.
    EXPECT_EQ(calistir(QStringLiteral("EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS"), bos).rows.size(), 0);
}

TEST_F(AnalizProsedurleri, CollectionAndReturnRatiosOfTheYearsSales)
{
    // Keep the movements inside this year's current month.
    hareket("C1", "B", 2000, 0, 0);
    // Measured against P01's 2 000 of sales: the return of 100 gives 5%, type E 500 gives 25%, and
    // type K 250,50 gives 12,525, rounded to 12.53.
    hareket("C1", "C", 0, 100, 0);
    hareket("C1", "E", 0, 500, 0);
    hareket("C1", "K", 0, 250.5, 0);
    hareket("C2", "B", 5000, 0, 0);
    const int ay = QDate::currentDate().month();
    auto oranlar = [&](const QVariant& pls) {
        const db::ResultSet rs =
            calistir(QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"), {{"PLASIYERKODU", pls}, {"BAS", ay}, {"BIT", ay}});
        QMap<QString, double> m;
        for (int i = 0; i < rs.rows.size(); ++i)
            m.insert(deger(rs, i, "ISLEM").toString(), deger(rs, i, "MIKTAR").toDouble());
        return m;
    };
    const auto p01 = oranlar(QStringLiteral("P01"));
    // QMap sorts its keys, so this list is alphabetical rather than in the procedure's row order;
    // six ratio rows come back.
    EXPECT_EQ(p01.keys(), (QStringList{"CEKODEMEYUZDE", "HAVALEODEMEYUZDE", "IADEYUZDE", "KKARTIODEMEYUZDE",
                                       "NAKITODEMEYUZDE", "SENETODEMEYUZDE"}));
    EXPECT_DOUBLE_EQ(p01.value("IADEYUZDE"), 5);
    EXPECT_DOUBLE_EQ(p01.value("CEKODEMEYUZDE"), 25);
    EXPECT_DOUBLE_EQ(p01.value("KKARTIODEMEYUZDE"), 12.53);
    EXPECT_DOUBLE_EQ(p01.value("NAKITODEMEYUZDE"), 0);
    // Everyone: 500 over 7 000.
    EXPECT_DOUBLE_EQ(oranlar(null()).value("CEKODEMEYUZDE"), 7.14);
    // A start month after the end month is passed as chosen: nothing sold, every ratio 0.
    const db::ResultSet ters = calistir(QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT"),
                                        {{"PLASIYERKODU", null()}, {"BAS", 12}, {"BIT", 1}});
    ASSERT_EQ(ters.rows.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(deger(ters, i, "MIKTAR").toDouble(), 0);
}

TEST_F(AnalizProsedurleri, OpenOrderLinesSplitByWhatTheStockCovers)
{
    run(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH'), ('MANN'), ('GATES')"));
    run(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, ASGARI_STOK) VALUES "
                       "('S1', 'Balata', 'BOSCH', 0), ('S2', 'Filtre', 'MANN', 40), ('S3', 'Kayış', 'GATES', 5)"));
    // Stock is DEVIR_MIK + GIRIS_MIK − CIKIS_MIK in warehouse 10: S1 has 10, S2 has 0 + 15 − 5 =
    // 10 and S3 has 8.
    run(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES "
                       "('S1', 10, 10, 0, 0), ('S2', 10, 0, 15, 5), ('S3', 10, 8, 0, 0)"));
    // SIP1, type 6, holds the customer order lines; TED1, type 7, is the supplier order whose 30
    // appears as stok_satsipmik.
    run(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, KOD1) VALUES "
                       "('SIP1', '6', 'C1', ?, 'EGE'), ('TED1', '7', 'C2', ?, '')"),
        {gun(-2), gun(-2)});
    // S1: 5 of 8 remain, 10 in stock → ready; S2: 20 remain, 10 in stock → cannot ship, 30 on order
    // from the supplier; a closed line and a fully delivered one are not open.
    run(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STOK_KODU, STRA_SIPKONT, STHAR_TARIH, "
                       "STHAR_GCMIK, FIRMA_DOVTUT, STHAR_GCKOD, STHAR_HTUR, STHAR_NF) VALUES "
                       "('SIP1', '6', 'C1', 'S1', 1, ?, 8, 3, 'C', 'H', 12.5), "
                       "('SIP1', '6', 'C1', 'S2', 2, ?, 20, 0, 'C', 'H', 4), "
                       "('SIP1', '6', 'C1', 'S3', 3, ?, 2, 0, 'C', 'K', 1), "
                       "('SIP1', '6', 'C1', 'S3', 4, ?, 2, 2, 'C', 'H', 1), "
                       "('TED1', '7', 'C2', 'S2', 1, ?, 30, 0, 'G', 'H', 2)"),
        {gun(-2), gun(-2), gun(-2), gun(-2), gun(-2)});
    const db::ResultSet hazir = calistir(QStringLiteral("EXEC ap_SevkeHazirStok"));
    ASSERT_EQ(hazir.rows.size(), 1);
    EXPECT_EQ(deger(hazir, 0, "stok_kodu").toString(), QStringLiteral("S1"));
    EXPECT_EQ(deger(hazir, 0, "kod1").toString(), QStringLiteral("EGE"));
    EXPECT_DOUBLE_EQ(deger(hazir, 0, "KALANMIK").toDouble(), 5);
    // kalantutar is the remaining quantity times STHAR_NF: 5 × 12.5 = 62.5 here and 20 × 4 = 80
    // for S2 below.
    EXPECT_DOUBLE_EQ(deger(hazir, 0, "kalantutar").toDouble(), 62.5);
    EXPECT_DOUBLE_EQ(deger(hazir, 0, "BAKIYE").toDouble(), 10);
    const db::ResultSet edilemeyen = calistir(QStringLiteral("EXEC ap_SevkEdilemeyenStok"));
    ASSERT_EQ(edilemeyen.rows.size(), 1);
    EXPECT_EQ(deger(edilemeyen, 0, "stok_kodu").toString(), QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(deger(edilemeyen, 0, "stok_satsipmik").toDouble(), 30);
    EXPECT_DOUBLE_EQ(deger(edilemeyen, 0, "kalantutar").toDouble(), 80);

    // Critical stock: S2 (10 below 40) with its open orders; S3 (8 above 5) and S1 (no minimum) not.
    const db::ResultSet kritik = calistir(QStringLiteral("EXEC ap_KritikStok"));
    ASSERT_EQ(kritik.rows.size(), 1);
    EXPECT_EQ(deger(kritik, 0, "stok_kodu").toString(), QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(deger(kritik, 0, "STOK_BAKIYE").toDouble(), 10);
    EXPECT_DOUBLE_EQ(deger(kritik, 0, "GIRIS_MIK").toDouble(), 15);
    // STOK_MUSSIPMIK is S2's open customer order quantity of 20, and GIRIS_MIK is the 15 it
    // received.
    EXPECT_DOUBLE_EQ(deger(kritik, 0, "STOK_MUSSIPMIK").toDouble(), 20);
    EXPECT_DOUBLE_EQ(deger(kritik, 0, "stok_satsipmik").toDouble(), 30);
}

TEST_F(AnalizProsedurleri, VisitListSumsTheDaysCollectionsAndListsCollectionsWithoutAVisit)
{
    // There is one visit today, for C1 by P01; the collections are C1's 1 000,10 and 0,20 today,
    // C2's 50 yesterday by P02, and C1's 7 nine days ago.
    run(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, PLASIYER_KODU) VALUES "
                       "('C1', ?, ?, ?, 'P01')"),
        {gun(0), gun(0), gun(0)});
    run(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_KAYDEDEN) "
                       "VALUES ('C1', ?, 'Çek', ?, 1000.10, 'P01'), ('C1', ?, 'Nakit', ?, 0.2, 'P01'), "
                       "('C2', ?, 'Havale', ?, 50, 'P02'), ('C1', ?, 'Nakit', ?, 7, 'P01')"),
        {gun(0), gun(60), gun(0), gun(0), gun(-1), gun(-1), gun(-9), gun(-9)});
    auto liste = [&](const QVariant& pls) {
        // The window runs from two days ago through today, so the 7 collected nine days ago falls
        // outside it.
        return calistir(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"),
                        {{"PLSKODU", pls}, {"BAS", QDate::currentDate().addDays(-2)}, {"BIT", QDate::currentDate()}});
    };
    const db::ResultSet p01 = liste(QStringLiteral("P01"));
    ASSERT_EQ(p01.rows.size(), 1);
    EXPECT_EQ(deger(p01, 0, "CARI_KOD").toString(), QStringLiteral("C1"));
    // Both of today's C1 collections sum into the visit row: 1 000,10 + 0,20 = 1 000,30.
    EXPECT_DOUBLE_EQ(deger(p01, 0, "TAHSILAT").toDouble(), 1000.3);
    EXPECT_EQ(deger(p01, 0, "IL").toString(), QStringLiteral("İZMİR"));
    const db::ResultSet hepsi = liste(null());
    // The null code adds C2's collection, which has no visit, as its own row, listed first.
    ASSERT_EQ(hepsi.rows.size(), 2);
    // The other representative's collection has no visit and is listed on its day.
    EXPECT_EQ(deger(hepsi, 0, "CARI_KOD").toString(), QStringLiteral("C2"));
    EXPECT_EQ(deger(hepsi, 0, "PLASIYER_KODU").toString(), QStringLiteral("P02"));
    EXPECT_DOUBLE_EQ(deger(hepsi, 0, "TAHSILAT").toDouble(), 50);
}

TEST_F(AnalizProsedurleri, TaxFormTotalsReachTheLimitPerCustomerAndMonth)
{
    const QDate bugun = QDate::currentDate();
    // Every invoice is dated the first of the current month, so all of them fall into one month.
    const QString buAy = db::formatDateTime(QDate(bugun.year(), bugun.month(), 1).startOfDay());
    run(QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, KDV, GENELTOPLAM) VALUES "
                       "('F1', '1', 'C1', ?, 600, 3600), ('F2', '1', 'C1', ?, 400, 2400), "
                       "('F3', '1', 'C2', ?, 800, 4800), ('F4', '2', 'C1', ?, 1200, 7200)"),
        {buAy, buAy, buAy, buAy});
    // NETTOPLAM is GENELTOPLAM − KDV per customer, month and type: C1's type 2 invoice gives 7 200
    // − 1 200 = 6 000 (BA), and its two type 1 invoices give 3 000 + 2 000 = 5 000 (BS).
    const db::ResultSet c1 = calistir(QStringLiteral("EXEC ap_BABS :CARIKOD"), {{"CARIKOD", "C1"}});
    ASSERT_EQ(c1.rows.size(), 2);
    EXPECT_EQ(deger(c1, 0, "TIP").toString(), QStringLiteral("BA"));
    EXPECT_DOUBLE_EQ(deger(c1, 0, "NETTOPLAM").toDouble(), 6000);
    EXPECT_EQ(deger(c1, 1, "TIP").toString(), QStringLiteral("BS"));
    EXPECT_EQ(deger(c1, 1, "BELGE_ADEDI").toInt(), 2);
    EXPECT_DOUBLE_EQ(deger(c1, 1, "NETTOPLAM").toDouble(), 5000);
    EXPECT_EQ(deger(c1, 1, "AY").toInt(), bugun.month());
    EXPECT_EQ(deger(c1, 1, "vergi_no").toString(), QStringLiteral("111"));
    // C2's 4 000 stays under the limit.
    EXPECT_EQ(calistir(QStringLiteral("EXEC ap_BABS :CARIKOD"), {{"CARIKOD", null()}}).rows.size(), 2);
}

TEST(RaporParametreleri, RulesOfTheRepresentativeAndTheSession)
{
    accounts::RaporGirdisi g;
    g.cariKodu = QStringLiteral("C1");
    g.bas = QDate(2026, 1, 1);
    g.bit = QDate(2026, 12, 31);
    g.ilkAy = 11;
    g.sonAy = 2;
    // Null rule, unset rule, the chosen representative, the customer, months as chosen.
    auto p = accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabMarkaPlasiyerAnaliz")), g);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->value("PLASIYERKODU").isNull());
    EXPECT_EQ(p->value("STARTMONTH").toInt(), 11);
    EXPECT_EQ(p->value("ENDMONTH").toInt(), 2);
    p = accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabPlsSanalPOS")), g);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->value("PLASIYERKODU").isNull());
    EXPECT_EQ(p->value("PLASIYERKODU").toString(), QString());
    EXPECT_EQ(p->value("BASLAMA").toDate(), g.bas);
    // tabPrim needs a chosen representative: with none it yields no parameters at all, and with
    // P02 it passes P02.
    EXPECT_FALSE(accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabPrim")), g).has_value());
    g.secilenPlasiyer = QStringLiteral("P02");
    EXPECT_EQ(accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabPrim")), g)->value("PLASIYERKODU"),
              QVariant(QStringLiteral("P02")));
    EXPECT_TRUE(accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabBABSFull")), g)->value("CARIKOD").isNull());
    // tabPosMakbuz passes the customer code under KOD, while tabBABSFull passes CARIKOD as null.
    EXPECT_EQ(accounts::raporParametreleri(accounts::rapor(QStringLiteral("tabPosMakbuz")), g)->value("KOD").toString(),
              QStringLiteral("C1"));
    // Without a session the session reports do not run; the others do.
    g.oturumAcik = false;
    // Every defined report is checked: those marked oturum give no parameters without a session,
    // and every other report still does.
    for (const accounts::RaporTanimi& r : accounts::raporlar())
        EXPECT_EQ(accounts::raporParametreleri(r, g).has_value(), !r.oturum) << r.sekme.toStdString();
}

} // namespace
