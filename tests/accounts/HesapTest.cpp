/*
 * Checks the overdue-debt warnings, the pending cheque and note lists and the customer ageing
 * reports against a temporary company database. The HesapTest fixture seeds settings, two
 * representatives and three customers. Its helpers insert debts, payments and documents whose
 * dates are day offsets from today, so results do not depend on the run date. YaslandirmaTest adds
 * C001's invoices and payment for the ageing tests. Each test calls an accounts or reports
 * function, then checks its return value and the messages captured by host; the PDF tests read
 * their output through pdftotext and skip when it is missing.
 */
#include "TestSupport.h"

#include "accounts/Hesap.h"
#include "db/Connection.h"
#include "native/SiparisHesap.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ScopedDialogHost;

namespace {

// Customers of two representatives with account movements dated relative to today.
class HesapTest : public ::testing::Test {
protected:
    // Members initialize in declaration order, so tdb exists before tdb.open() runs here; every
    // test starts from these rows.
    HesapTest() : conn(tdb.open())
    {
        // VADE_GECMISGUN 10 is the tolerance the ageing tests rely on: it gives −24 + 10 for the
        // payment date and 100 − 10 for telafi.
        run(QStringLiteral("INSERT INTO tb_ayarlar (ID, VADE_GECMISGUN) VALUES (1, 10)"));
        run(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege'), ('P02', 'Marmara')"));
        // C001 fills every optional column for the report headers; C002 has state B and no group,
        // and C003 has no movements until a test adds them.
        run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, IL, ILCE, TEL1, ADRES1, "
                           "GRUBU, VADE_GUNU, CARI_DURUMU, KULL2S, KULL6S, KULL8S, KULL8N) VALUES "
                           "('C001', 'ŞİŞLİ OTO', 'P01', 'K-15', 'İSTANBUL', 'ŞİŞLİ', '0212 111 22 33', 'Halaskargazi 1', "
                           " 'İstanbul Avrupa', 60, '', 'Ops notu', 'MKÖ-1', 'Kontrol', 1250.5),"
                           "('C002', 'IŞIK OTOMOTİV', 'P01', '', 'İZMİR', 'BORNOVA', '', '', '', 30, 'B', '', '', '', 0),"
                           "('C003', 'BURSA PARÇA', 'P02', '', 'BURSA', 'NİLÜFER', '', '', '', 0, '', '', '', '', 0)"));
    }

    void run(const QString& sql, const QVariantList& v = {})
    {
        testsupport::runSql(*conn, sql, v);
    }
    // Turns a day offset into a midnight timestamp string, e.g. -30 is thirty days ago at
    // 00:00:00.
    static QString gun(int fark) { return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }
    // A debit dated `tarih` days from today and due `vade` days from today.
    void borc(const QString& cari, const QString& belge, int tarih, int vade, double tutar, const QString& aciklama = {})
    {
        run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC) VALUES (?,?,?,?,?,?)"),
            {cari, gun(tarih), gun(vade), belge, aciklama, tutar});
    }
    // A payment is a credit row dated and due on the same day and is not linked to any debt, so
    // the code under test decides which debts it closes.
    void odeme(const QString& cari, int tarih, double tutar)
    {
        run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ALACAK, HAREKET_TURU) "
                           "VALUES (?,?,?,'TAH',?,'D')"),
            {cari, gun(tarih), gun(tarih), tutar});
    }
    // Every document belongs to C001; the state defaults to P, while T marks a collected document
    // that the pending lists leave out.
    void evrak(const QString& tip, const QString& no, int vade, double tutar, const QString& durum = QStringLiteral("P"))
    {
        run(QStringLiteral("INSERT INTO TBLCEKSENET (EVRAK_TIPI, EVRAKNO, CARI_KOD, VADETARIH, ASIL_BORCLU, TUTAR, DURUM) "
                           "VALUES (?,?,'C001',?,'Ahmet Yılmaz',?,?)"),
            {tip, no, gun(vade), tutar, durum});
    }

    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
    ScopedDialogHost host;
    // Each test sets the switches and limits it needs; left untouched, both warnings stay off.
    accounts::HesapAyarlari a;
};

// --- overdue debt -----------------------------------------------------------------------------

TEST_F(HesapTest, OverdueWarningAboveTheLowerLimitOnly)
{
    // Tolerance 0 lets both debts count once they are past due; the limit needs a strict excess,
    // so exactly 1 000 stays silent.
    a.Vade_UyariSistemi = true;
    a.Vade_GecmisGun = 0;
    a.Vade_AltLimit = 1000;
    a.Vade_Mesaj = QStringLiteral(" Lütfen muhasebe ile görüşünüz.");
    borc(QStringLiteral("C001"), QStringLiteral("F1"), -60, -30, 1000);
    EXPECT_FALSE(accounts::VadeKontrol(*conn, QStringLiteral("C001"), a));  // equal is no
    EXPECT_TRUE(host->messages.isEmpty());

    // 0.01 more makes 1 000.01, just over the limit; the text shows it with dots for thousands and
    // a comma for decimals.
    borc(QStringLiteral("C001"), QStringLiteral("F2"), -40, -20, 0.01);
    EXPECT_TRUE(accounts::VadeKontrol(*conn, QStringLiteral("C001"), a));
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text,
              QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.000,01 TL Dir. Lütfen muhasebe ile görüşünüz."));
    EXPECT_EQ(host->messages[0].kind, 1);

    // An empty VADE_MESAJ ends the text with " TL Dir."; debts within the tolerance do not count.
    host->clear();
    a.Vade_Mesaj.clear();
    a.Vade_AltLimit = 0;
    // With 25 days tolerated, F2 (20 days past due) drops out and F1 (30 days) remains, giving 1
    // 000,00 against a limit of 0.
    a.Vade_GecmisGun = 25;
    EXPECT_TRUE(accounts::VadeKontrol(*conn, QStringLiteral("C001"), a));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.000,00 TL Dir.")});
}

TEST_F(HesapTest, PaymentsCloseTheOldestDebtFirst)
{
    borc(QStringLiteral("C001"), QStringLiteral("F1"), -90, -60, 500);
    borc(QStringLiteral("C001"), QStringLiteral("F2"), -10, 20, 300);
    odeme(QStringLiteral("C001"), -5, 600);
    // Open: 200 of F2 (not due yet); F1 is paid.
    EXPECT_FALSE(accounts::vadeKontrolu(*conn, QStringLiteral("C001"), 0, 0));
    // A debt due earlier takes the payment's rest: 100 of the 600 goes to F3.
    borc(QStringLiteral("C001"), QStringLiteral("F3"), -50, -40, 123456.78);
    // Payments go to the oldest debts first: F1 (−90) takes 500 and F3 (−50) the remaining 100, so
    // 123 456,78 − 100 = 123 356,78 is overdue, while F2 keeps its 300 and is not yet due.
    EXPECT_EQ(accounts::vadeKontrolu(*conn, QStringLiteral("C001"), 0, 0), 123356.78);
    EXPECT_EQ(accounts::tutarBicimle(123356.78), QStringLiteral("123.356,78"));
}

TEST_F(HesapTest, WithTheWarningOffNothingIsAsked)
{
    // Default settings turn both warnings off, so each check must return false without using the
    // connection, which would refuse any query.
    conn->close();  // any statement would fail now
    EXPECT_FALSE(accounts::VadeKontrol(*conn, QStringLiteral("C001"), a));
    EXPECT_FALSE(accounts::CekSenetUyari(*conn, QStringLiteral("C001"), a));
    EXPECT_TRUE(host->messages.isEmpty());
}

// --- cheques and notes -------------------------------------------------------------------------

TEST_F(HesapTest, DueTodayWarningNamesTheFirstDocumentsTypeAndFillsTheList)
{
    // S-1 and C-7 are due today and pending; C-8 is due in 15 days and C-9 is collected, so two
    // rows are expected.
    a.CekSenetBugunUyari = true;
    evrak(QStringLiteral("Senet"), QStringLiteral("S-1"), 0, 1500);
    evrak(QStringLiteral("Çek"), QStringLiteral("C-7"), 0, 900);
    evrak(QStringLiteral("Çek"), QStringLiteral("C-8"), 15, 700);
    evrak(QStringLiteral("Çek"), QStringLiteral("C-9"), 0, 100, QStringLiteral("T"));  // collected
    const auto bugun = accounts::CekSenetUyari(*conn, QStringLiteral("C001"), a);
    ASSERT_TRUE(bugun);
    // The message names Senet, the type of S-1, the first matching document; the doubled space is
    // part of the expected text.
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral(
                                 "Ödemesi gelen Senet Bulunmaktadır. Senet-Çek bilgilerinize  Finans \u2013 Beklemedeki "
                                 "evrak listesi bölümünden ulaşabilirsiniz ")});
    EXPECT_EQ(host->messages[0].kind, 1);
    ASSERT_EQ(bugun->rows.size(), 2);
    for (const char* k : {"EVRAK_TIPI", "EVRAKNO", "VADETARIH", "ASIL_BORCLU", "TUTAR", "EVRAK_BILGI", "CIRO_TARIH",
                          "CIRO_ISIM", "SERINO"})
        EXPECT_GE(bugun->columnIndex(QString::fromLatin1(k)), 0) << k;

    // "Getir": every pending document, by due date.
    const db::ResultSet hepsi = accounts::bekleyenEvraklar(*conn, QStringLiteral("C001"));
    QStringList no;
    for (const auto& r : hepsi.rows)
        no << r.value(hepsi.columnIndex(QStringLiteral("EVRAKNO"))).toString();
    // C-8 is included here even though it is not due yet; C-9 stays out because of its state, and
    // the due dates 0, 0, 15 give the order.
    EXPECT_EQ(no, (QStringList{"S-1", "C-7", "C-8"}));

    host->clear();
    // C002 has no documents: a result is still returned, with no rows, and no message is shown.
    EXPECT_TRUE(accounts::CekSenetUyari(*conn, QStringLiteral("C002"), a)->rows.isEmpty());
    EXPECT_TRUE(host->messages.isEmpty());
}

// --- ageing report ----------------------------------------------------------------------------

class YaslandirmaTest : public HesapTest {
protected:
    // After the 400 payment reduces FTR-001, C001's open amounts are 600, 2 500,50 and 750, due
    // 100 days ago, 20 days ago and in 25 days.
    YaslandirmaTest()
    {
        borc(QStringLiteral("C001"), QStringLiteral("FTR-001"), -120, -100, 1000, QStringLiteral("Satış faturası"));
        borc(QStringLiteral("C001"), QStringLiteral("FTR-002"), -50, -20, 2500.5, QStringLiteral("Satış faturası"));
        borc(QStringLiteral("C001"), QStringLiteral("FTR-003"), -5, 25, 750, QStringLiteral("Satış faturası"));
        odeme(QStringLiteral("C001"), -30, 400);
        a.FirmaUnvan = QStringLiteral("Tervana Otomotiv Yedek Parça San. ve Tic. A.Ş.");
    }
};

TEST_F(YaslandirmaTest, ReportDataCarriesTheOpenDocumentsWithARunningTotal)
{
    // Rows carry gun as days past due (negative when not yet due) and toplam as the running sum,
    // e.g. 600 + 2 500,50 = 3 100,50 on the second row.
    const accounts::YaslandirmaVerisi v = accounts::yaslandirmaOku(*conn, QStringLiteral("C001"), true, a.FirmaUnvan);
    ASSERT_EQ(v.satirlar.size(), 3);
    EXPECT_EQ(v.satirlar[0].fisNo, QStringLiteral("FTR-001"));
    EXPECT_DOUBLE_EQ(v.satirlar[0].tutar, 600);   // 400 paid of the oldest
    EXPECT_DOUBLE_EQ(v.satirlar[0].gun, 100);
    EXPECT_DOUBLE_EQ(v.satirlar[1].toplam, 3100.5);
    EXPECT_DOUBLE_EQ(v.satirlar[2].gun, -25);
    EXPECT_DOUBLE_EQ(v.borcToplami, 3850.5);
    EXPECT_EQ(v.satirlar[1].vade, QDate::currentDate().addDays(-20));
    EXPECT_EQ(v.cariIsim, QStringLiteral("ŞİŞLİ OTO"));
    EXPECT_EQ(v.cariIl, QStringLiteral("İSTANBUL"));
    EXPECT_EQ(v.kosul, QStringLiteral("K-15"));
    // Weighted delay: (600·100 + 2500.5·20 − 750·25) / 3850.5 = 23.7 → 24 days; payment date =
    // that average due date plus the 10 days' tolerance.
    EXPECT_EQ(v.cariGun, 24);
    EXPECT_EQ(v.odemeTarihi, QDate::currentDate().addDays(-24 + 10));
    EXPECT_TRUE(host->messages.isEmpty());

    // A customer's own report leaves the condition code out.
    EXPECT_EQ(accounts::yaslandirmaOku(*conn, QStringLiteral("C001"), false, a.FirmaUnvan).kosul, QString());
}

TEST_F(YaslandirmaTest, NoDebtMeansAMessageInsteadOfAReport)
{
    // C003 has no movements, so no report is built and a kind 0 notice appears instead of the kind
    // 1 warnings.
    EXPECT_FALSE(accounts::YaslandirmaRaporu(*conn, QStringLiteral("C003"), false, a));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Müşterinin borcu bulunmamaktadır.")});
    EXPECT_EQ(host->messages[0].kind, 0);
}

TEST_F(YaslandirmaTest, ReportLayoutFollowsTheDesign)
{
    // The layout holds header pairs, column captions, formatted cells and closing lines; pdfYaz
    // renders this same object in the tests below.
    const auto r = accounts::YaslandirmaRaporu(*conn, QStringLiteral("C001"), true, a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->firmaUnvan, a.FirmaUnvan);
    ASSERT_EQ(r->bilgiler.size(), 4);
    EXPECT_EQ(r->bilgiler[0].sol, QStringLiteral("Kod        : C001"));
    EXPECT_EQ(r->bilgiler[0].sag, QStringLiteral("Tel  : 0212 111 22 33"));
    EXPECT_EQ(r->bilgiler[1].sol, QStringLiteral("Sayın     : ŞİŞLİ OTO"));
    EXPECT_EQ(r->bilgiler[1].sag, QStringLiteral("Koşul : K-15"));
    EXPECT_EQ(r->bilgiler[3].sol, QStringLiteral("ŞİŞLİ / İSTANBUL"));
    QStringList basliklar;
    for (const auto& k : r->kolonlar)
        basliklar << k.baslik;
    // Tutar appears twice: column 4 is the row's open amount and column 6 the running total, which
    // is why cells 4 and 6 differ on row 1.
    EXPECT_EQ(basliklar, (QStringList{"Tarih", "Fiş No", "Açıklama", "Vade Tarihi", "Tutar", "Gün", "Tutar"}));
    ASSERT_EQ(r->satirlar.size(), 4);
    EXPECT_EQ(r->satirlar[1].hucreler[4], QStringLiteral("2.500,50"));
    EXPECT_EQ(r->satirlar[1].hucreler[6], QStringLiteral("3.100,50"));
    // Three document rows plus a total row, whose amount cell is 3 850,50 and whose day cell holds
    // the weighted delay of 24.
    EXPECT_EQ(r->satirlar[3].tur, reports::RaporSatiri::Tur::Toplam);
    EXPECT_EQ(r->satirlar[3].hucreler[4], QStringLiteral("3.850,50"));
    EXPECT_EQ(r->satirlar[3].hucreler[5], QStringLiteral("24"));
    EXPECT_EQ(r->kapanis[0], QStringLiteral("Toplam Gecikme Günü               : 24"));
    EXPECT_TRUE(r->kapanis[1].startsWith(QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : ")));
    // The footer is a template filled with the page number first, then the page count.
    EXPECT_EQ(r->sayfaAltBilgi.arg(1).arg(2), QStringLiteral("Sayfa 1 / 2"));
}

TEST_F(YaslandirmaTest, ReportRendersToAPdfWithTheBucketsAndTotals)
{
    // Without pdftotext the test is skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto r = accounts::YaslandirmaRaporu(*conn, QStringLiteral("C001"), true, a);
    ASSERT_TRUE(r);
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("yaslandirma.pdf"));
    ASSERT_TRUE(reports::pdfYaz(*r, dosya));
    const QString metin = testsupport::pdfMetni(dosya);
    // Expected pieces are whitespace-simplified before the search, so padded labels such as the
    // Kod line are looked for with single spaces.
    for (const QString& parca :
         {QStringLiteral("Tervana Otomotiv Yedek Parça San. ve Tic. A.Ş."), QStringLiteral("Kod        : C001"),
          QStringLiteral("Sayın     : ŞİŞLİ OTO"), QStringLiteral("Koşul : K-15"), QStringLiteral("FTR-002"),
          QStringLiteral("Satış faturası"), QStringLiteral("600,00"), QStringLiteral("3.100,50"),
          QStringLiteral("3.850,50"), QStringLiteral("Toplam Gecikme Günü"), QStringLiteral("Kabul Edilebilir Ödeme Tarihi"),
          // the open debt by age: 600 over 91 days, 2.500,50 in 16..30, 750 not due yet
          QStringLiteral("[91..9999] 600,00"), QStringLiteral("[16..30] 2.500,50"), QStringLiteral("[-60..0] 750,00"),
          QStringLiteral("[1..15] 0,00"), QStringLiteral("Sayfa 1 / 1")})
        EXPECT_TRUE(metin.contains(parca.simplified())) << parca.toStdString() << "\n--- PDF text ---\n"
                                                        << metin.toStdString();
}

TEST_F(YaslandirmaTest, LongReportRepeatsTheColumnCaptionsAndNumbersThePages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // 120 debts of 10 for C002, dated 200 to 81 days ago and numbered F0000 to F0119, run past one
    // page and sum to 1.200,00.
    for (int i = 0; i < 120; ++i)
        borc(QStringLiteral("C002"), QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')), -200 + i, -170 + i, 10);
    const auto r = accounts::YaslandirmaRaporu(*conn, QStringLiteral("C002"), false, a);
    ASSERT_TRUE(r);
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("uzun.pdf"));
    ASSERT_TRUE(reports::pdfYaz(*r, dosya));
    const QString metin = testsupport::pdfMetni(dosya);
    // Footer matches are collected in order; the last one gives the page count, and the page
    // numbers must run from 1 to that count without gaps.
    const QRegularExpression sayfa(QStringLiteral("Sayfa (\\d+) / (\\d+)"));
    QList<int> sayfalar;
    int toplamSayfa = 0;
    for (auto it = sayfa.globalMatch(metin); it.hasNext();) {
        const auto m = it.next();
        sayfalar << m.captured(1).toInt();
        toplamSayfa = m.captured(2).toInt();
    }
    ASSERT_GE(toplamSayfa, 2) << metin.toStdString();
    QList<int> beklenen;
    for (int i = 1; i <= toplamSayfa; ++i)
        beklenen << i;
    EXPECT_EQ(sayfalar, beklenen);
    // One Vade Tarihi caption per page shows that the column captions repeat on every page.
    EXPECT_EQ(metin.count(QStringLiteral("Vade Tarihi")), toplamSayfa) << metin.left(1500).toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("1.200,00")));
    EXPECT_TRUE(metin.contains(QStringLiteral("F0119")));
}

// --- special ageing page ----------------------------------------------------------------------

TEST_F(YaslandirmaTest, SpecialPageMarksPastDueInvoices)
{
    // kirmizi reflects the first row, here FTR-001, which is 100 days past due; the KULL fields
    // come from C001's fixture row.
    const accounts::OzelYaslandirma o = accounts::yaslandirmaRaporu2Oku(*conn, QStringLiteral("C001"));
    ASSERT_TRUE(o.satirVar);
    EXPECT_TRUE(o.kirmizi);
    EXPECT_EQ(o.cariIsim, QStringLiteral("ŞİŞLİ OTO"));
    EXPECT_EQ(o.kull2s, QStringLiteral("Ops notu"));
    EXPECT_EQ(o.kull6s, QStringLiteral("MKÖ-1"));
    EXPECT_EQ(o.kull8s, QStringLiteral("Kontrol"));
    EXPECT_DOUBLE_EQ(o.kull8n, 1250.5);
    EXPECT_EQ(o.gecikmeGun, 24);
    const auto& s = o.satirlar;
    ASSERT_EQ(s.rows.size(), 3);
    auto alan = [&](int r, const char* k) { return s.rows[r].value(s.columnIndex(QString::fromLatin1(k))); };
    for (const char* k : {"tarih", "fisno", "aciklama", "vade", "tutar", "gun", "TOPLAM", "ORTALAMA", "telafi", "Kirmizimi"})
        EXPECT_GE(s.columnIndex(QString::fromLatin1(k)), 0) << k;
    // Row 0 is flagged; row 2, due in 25 days, is not, and its telafi stays 0.
    EXPECT_EQ(alan(0, "Kirmizimi").toInt(), 1);
    EXPECT_EQ(alan(2, "Kirmizimi").toInt(), 0);
    EXPECT_EQ(alan(0, "telafi").toInt(), 90);  // 100 days past due less the 10 tolerated
    EXPECT_EQ(alan(2, "telafi").toInt(), 0);
    // TOPLAM is the running sum, so the last row carries the whole open balance.
    EXPECT_DOUBLE_EQ(alan(2, "TOPLAM").toDouble(), 3850.5);

    // Nothing due yet: the first row is not red.
    borc(QStringLiteral("C003"), QStringLiteral("X1"), -1, 30, 50);
    EXPECT_FALSE(accounts::yaslandirmaRaporu2Oku(*conn, QStringLiteral("C003")).kirmizi);
    // No debt: no row, nothing to bring forward.
    EXPECT_FALSE(accounts::yaslandirmaRaporu2Oku(*conn, QStringLiteral("C002")).satirVar);
}

// --- region ageing list -----------------------------------------------------------------------

TEST_F(YaslandirmaTest, RegionListSpreadsEachBalanceOverTheBuckets)
{
    borc(QStringLiteral("C002"), QStringLiteral("G1"), -40, -10, 200);
    borc(QStringLiteral("C003"), QStringLiteral("H1"), -40, -40, 80);
    odeme(QStringLiteral("C003"), -1, 100);  // a credit of 20
    // P01 lists C001 and C002; C003 belongs to P02.
    const db::ResultSet p01 = accounts::bolgeYaslandirmaListesi(*conn, QStringLiteral("P01"));
    ASSERT_EQ(p01.rows.size(), 2);
    auto alan = [&](const db::ResultSet& rs, int r, const char* k) {
        return rs.rows[r].value(rs.columnIndex(QString::fromLatin1(k)));
    };
    for (const char* k : {"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM", "KOSUL_KODU", "VADE",
                          "BAKIYE", "KILIT", "S1", "S2", "S3", "S4", "S5", "S6"})
        EXPECT_GE(p01.columnIndex(QString::fromLatin1(k)), 0) << k;
    EXPECT_EQ(alan(p01, 0, "CARI_KOD").toString(), QStringLiteral("C001"));
    EXPECT_EQ(alan(p01, 0, "KOD_ACIKLAMA").toString(), QStringLiteral("İstanbul Avrupa"));
    EXPECT_EQ(alan(p01, 1, "KOD_ACIKLAMA").toString(), QStringLiteral("Ege"));  // no group: the representative's region
    // KILIT carries CARI_DURUMU and VADE carries VADE_GUNU.
    EXPECT_EQ(alan(p01, 1, "KILIT").toString(), QStringLiteral("B"));
    EXPECT_EQ(alan(p01, 0, "VADE").toInt(), 60);
    // C001's buckets: 750 due in 25 days falls in S1, 2 500,50 at 20 days past due in S3 and 600
    // at 100 days in S6; BAKIYE must equal their sum.
    const QList<double> c001{750, 0, 2500.5, 0, 0, 600};
    double toplam = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(alan(p01, 0, QStringLiteral("S%1").arg(i + 1).toLatin1().constData()).toDouble(), c001[i]) << i;
        toplam += c001[i];
    }
    EXPECT_DOUBLE_EQ(alan(p01, 0, "BAKIYE").toDouble(), toplam);
    EXPECT_DOUBLE_EQ(alan(p01, 1, "S1").toDouble(), 0);
    // C002's 200 is 10 days past due, so it lands in S2.
    EXPECT_DOUBLE_EQ(alan(p01, 1, "S2").toDouble(), 200);

    // Without a representative code: NULL, every customer; a credit stays in the first bucket.
    const db::ResultSet hepsi = accounts::bolgeYaslandirmaListesi(*conn, QString());
    ASSERT_EQ(hepsi.rows.size(), 3);
    EXPECT_DOUBLE_EQ(alan(hepsi, 2, "BAKIYE").toDouble(), -20);
    EXPECT_DOUBLE_EQ(alan(hepsi, 2, "S1").toDouble(), -20);
    // An unknown code gives an empty set, unlike the null code, which lists every customer.
    EXPECT_TRUE(accounts::bolgeYaslandirmaListesi(*conn, QStringLiteral("P99")).rows.isEmpty());
}

TEST(BolgeDilimi, BoundariesOfTheSixBuckets)
{
    const QStringList b = accounts::dilimBasliklari(QStringLiteral("Tervana"));
    EXPECT_EQ(b, (QStringList{"[-60..0]", "[1..15]", "[16..30]", "[31..45]", "[46..90]", "[91..9999]"}));
    // Each pair is days past due and the expected bucket at a boundary; −100 lies below the first
    // range yet maps to 0, and 5000 maps to 5.
    const QList<QPair<int, int>> durumlar{{-100, 0}, {0, 0}, {1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3},
                                          {45, 3},   {46, 4}, {90, 4}, {91, 5}, {5000, 5}};
    for (const auto& [gun, dilim] : durumlar) {
        EXPECT_EQ(accounts::dilimi(gun), dilim) << gun;
        EXPECT_EQ(companydb::bolgeDilimi(gun), dilim) << gun;  // the server's list uses the same buckets
    }
}

} // namespace
