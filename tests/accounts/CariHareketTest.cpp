// The rules of the account views without a window: the password gate, the balance box, what a
// double-click opens, the statement's footer, the invoice behind a movement and its amount in words.
#include "TestSupport.h"

#include "accounts/CariHareket.h"
#include "common/Utils.h"
#include "db/Connection.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace accounts;

namespace {

// Each test gets a fresh temporary company database, a connection to it, and a dialog host that
// records messages instead of showing them. The members are built in the order they are declared,
// so c opens only after tdb exists.
struct CariHareketVerisi : ::testing::Test {
    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> c = tdb.open();
    testsupport::ScopedDialogHost host;

    // Runs one statement, binding the values to its ? placeholders in order.
    void run(const QString& sql, const QVariantList& v = {}) { testsupport::runSql(*c, sql, v); }
};

} // namespace

// The texts are written by hand. A zero part leaves nothing before its ".TL" or ".KR", and one
// thousand reads "BİN" while one million reads "BİRMİLYON".
TEST(CariHareketKurallari, AmountsInWordsAgainstHandWrittenTexts)
{
    struct Ornek {
        double tutar;
        const char* metin;
    } ornekler[] = {
        {1250.50, "YALNIZ : BİNİKİYÜZELLİ.TL / ELLİ.KR "},
        {0.05, "YALNIZ : .TL / BEŞ.KR "},
        {1000000, "YALNIZ : BİRMİLYON.TL / .KR "},
        {101000, "YALNIZ : YÜZBİRBİN.TL / .KR "},
    };
    for (const Ornek& o : ornekler)
        EXPECT_EQ(yaziIle(o.tutar), QString::fromUtf8(o.metin)) << o.tutar;
}

TEST(CariHareketKurallari, BalanceBoxIsPositiveWithItsSideInTheCaption)
{
    // The amounts are in kuruş. 126065 minus 100010 gives 26055, shown positive with the debit
    // side named in the caption.
    struct Durum {
        qint64 borc, alacak, tutar;
        const char* baslik;
    } durumlar[] = {
        {126065, 100010, 26055, "Borç Bakiye"},
        {100010, 126065, 26055, "Alacak Bakiye"},
        {5000, 5000, 0, "Alacak Bakiye"},  // a zero balance reads as credit
        {1, 0, 1, "Borç Bakiye"},
    };
    for (const Durum& d : durumlar) {
        const BakiyeKutusu b = bakiyeKutusu(d.borc, d.alacak);
        EXPECT_EQ(b.tutar, d.tutar) << d.borc << " " << d.alacak;
        EXPECT_EQ(b.baslik, QString::fromUtf8(d.baslik)) << d.borc << " " << d.alacak;
    }
    // Thousands are grouped with dots and the decimals follow a comma; the floating sum 0.1 + 0.2
    // still gives exactly 30 kuruş.
    EXPECT_EQ(kurusMetni(123456789), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(kurusMetni(-5), QStringLiteral("-0,05"));
    EXPECT_EQ(kurusMetni(0), QStringLiteral("0,00"));
    EXPECT_EQ(kurusu(0.1 + 0.2), 30);
}

TEST(CariHareketKurallari, DoubleClickOpensByColumnAndValue)
{
    // The three rows differ only in their fields; each expectation below pairs a column name and a
    // flag with the action that row opens.
    const HareketSatiri fatura{QStringLiteral("Getir"), QStringLiteral("Getir"), QStringLiteral("B")};
    const HareketSatiri iade{QString(), QString(), QStringLiteral("C")};
    const HareketSatiri tahsilat{QString(), QString(), QStringLiteral("D")};
    EXPECT_EQ(hareketEylemi(QStringLiteral("EBELGE"), false, fatura), HareketEylemi::EBelge);
    EXPECT_EQ(hareketEylemi(QStringLiteral("EBELGE"), false, iade), HareketEylemi::Yok);
    EXPECT_EQ(hareketEylemi(QStringLiteral("KARGO"), false, fatura), HareketEylemi::Kargo);
    EXPECT_EQ(hareketEylemi(QStringLiteral("KARGO"), false, tahsilat), HareketEylemi::Yok);
    EXPECT_EQ(hareketEylemi(QStringLiteral("BELGE_NO"), true, fatura), HareketEylemi::Fatura);
    EXPECT_EQ(hareketEylemi(QStringLiteral("TARIH"), true, iade), HareketEylemi::Fatura);
    EXPECT_EQ(hareketEylemi(QStringLiteral("TARIH"), true, tahsilat), HareketEylemi::Yok);
    // Right of "E-Belge" (the hidden columns) nothing opens.
    EXPECT_EQ(hareketEylemi(QStringLiteral("UUID"), false, fatura), HareketEylemi::Yok);
    EXPECT_EQ(eBelgeAdresi(QStringLiteral("https://e.test/"), QStringLiteral("41"), QStringLiteral("u-1"), QStringLiteral("EARSIV")),
              QStringLiteral("https://e.test/home/index?MusteriId=41&uuid=u-1&Tip=EARSIV"));
}

TEST(CariHareketKurallari, PasswordIsAskedOfCustomersOnlyOncePerEntry)
{
    // Only the combination false, true, false asks for the password; changing any one argument
    // suppresses the question.
    EXPECT_TRUE(hesapSifresiSorulur(false, true, false));
    EXPECT_FALSE(hesapSifresiSorulur(false, true, true));
    EXPECT_FALSE(hesapSifresiSorulur(false, false, false));
    EXPECT_FALSE(hesapSifresiSorulur(true, true, false));
}

TEST_F(CariHareketVerisi, PasswordOfTheTerminalIsComparedAsItsDigest)
{
    // Both stored passwords are MD5 digests made with common::Md5Hex, one of them of a non-ASCII
    // word, so the check must hash the entry the same way.
    run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, sifre1, sifre3) VALUES ('C001', 'X', ?, ?)"),
        {common::Md5Hex(QStringLiteral("bir")), common::Md5Hex(QStringLiteral("üç"))});
    // The number picks the stored password to compare against: terminal 1 matches "bir" only, and
    // terminal 3 matches "üç".
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C001"), 1, QStringLiteral("bir")), SifreSonucu::Dogru);
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C001"), 1, QStringLiteral("üç")), SifreSonucu::Yanlis);
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C001"), 3, QStringLiteral("üç")), SifreSonucu::Dogru);
    // A terminal without a stored password accepts nothing, not even an empty entry.
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C001"), 2, QString()), SifreSonucu::Yanlis);
    // Terminal 13 has no stored password either, so it rejects even the correct word of terminal
    // 1.
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C001"), 13, QStringLiteral("bir")), SifreSonucu::Yanlis);
    // An unknown customer gives KayitYok, which is kept distinct from a wrong password.
    EXPECT_EQ(hesapSifresiDenetle(*c, QStringLiteral("C999"), 1, QStringLiteral("bir")), SifreSonucu::KayitYok);
}

TEST_F(CariHareketVerisi, StatementFooterIsTheSumOfItsLinesToTheCent)
{
    run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, ADRES1, IL, ILCE, TEL1) "
                       "VALUES ('C001', 'Doğan Oto', 'Sanayi Cad. 1', 'İstanbul', 'Ümraniye', '0216')"));
    const int yil = QDate::currentDate().year();
    // Amounts whose float sums drift: 0.10 + 0.20 and a run of thirds of a lira.
    const double tutarlar[] = {0.10, 0.20, 33.33, 33.33, 33.34, 1250.55};
    int gun = 1;
    // There is one movement per day from the 1st, all in January of the current year, the year the
    // statement covers.
    for (double t : tutarlar)
        run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK) VALUES ('C001', ?, ?, ?, ?, 0)"),
            {QStringLiteral("%1-01-%2 00:00:00").arg(yil).arg(gun, 2, 10, QChar(u'0')),
             QStringLiteral("%1-01-%2 00:00:00").arg(yil).arg(gun, 2, 10, QChar(u'0')), QStringLiteral("F%1").arg(gun), t});
    run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK) VALUES ('C001', ?, ?, 'T1', 0, 1350.85)"),
        {QStringLiteral("%1-01-20 00:00:00").arg(yil), QStringLiteral("%1-01-20 00:00:00").arg(yil)});

    const std::optional<Ekstre> e = cariHareketDokumu(*c, QStringLiteral("C001"), QStringLiteral("Tervana"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->cariIsim, QStringLiteral("Doğan Oto"));
    qint64 borc = 0, alacak = 0;
    for (const EkstreSatiri& s : e->satirlar) {
        borc += s.borc;
        alacak += s.alacak;
        // The running balance after each line must equal the debit minus the credit so far, in
        // whole kuruş.
        EXPECT_EQ(s.bakiye, borc - alacak) << s.belgeNo.toStdString();
    }
    EXPECT_EQ(e->toplamBorc, borc);
    EXPECT_EQ(e->toplamAlacak, alacak);
    EXPECT_EQ(e->bakiye(), 0);

    const reports::Rapor r = ekstreRaporu(*e);
    // The report has exactly one more row than the statement: the total footer.
    ASSERT_EQ(r.satirlar.size(), e->satirlar.size() + 1);
    const reports::RaporSatiri& alt = r.satirlar.last();
    EXPECT_EQ(alt.tur, reports::RaporSatiri::Tur::Toplam);
    // The footer has four empty leading cells, then the debit total, the credit total and the
    // balance.
    EXPECT_EQ(alt.hucreler, (QStringList{{}, {}, {}, {}, QStringLiteral("1.350,85"), QStringLiteral("1.350,85"),
                                         QStringLiteral("0,00")}));
    EXPECT_EQ(r.bilgiler.value(1).sol, QStringLiteral("Sayın     : Doğan Oto"));
    EXPECT_EQ(r.bilgiler.value(3).sol, QStringLiteral("Ümraniye / İstanbul"));

    // No movement this year: no statement and no message.
    EXPECT_FALSE(cariHareketDokumu(*c, QStringLiteral("C002"), QString()).has_value());
    // A customer with no movement this year gives no statement and shows no message.
    EXPECT_TRUE(host->messages.isEmpty());
    // Last year had nothing: the message, and nothing to print.
    EXPECT_FALSE(oncekiSeneDokumu(*c, CariKarti{QStringLiteral("C001")}, QString()).has_value());
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.")});
    EXPECT_EQ(host->messages.value(0).kind, 0);
}

TEST_F(CariHareketVerisi, InvoiceOfAMovementWithItsLinesAndAnUnknownKindWithout)
{
    run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM) VALUES ('C001', 'Doğan Oto')"));
    run(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
    run(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA) VALUES ('A1', 'Balata', 'BOSCH'), ('A2', 'Filtre', 'BOSCH')"));
    // The invoices are of kinds 1, 3 and 7, all dated on the same day with the same totals.
    for (const char* ft : {"1", "3", "7"})
        run(QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, KDV, GENELTOPLAM, SUBE_KODU) "
                           "VALUES (?, ?, 'C001', '2026-01-10 00:00:00', 20.00, 120.12, 0)"),
            {QStringLiteral("B%1").arg(QString::fromLatin1(ft)), QString::fromLatin1(ft)});
    // The lines are inserted with SIRA 2 before SIRA 1, so reading them in line order must put A1
    // first; kind 3 gets BGTIP "I" and the others get "F".
    for (const char* ft : {"1", "3", "7"})
        run(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                           "STHAR_ACIKLAMA, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_NF, STHAR_SATISK) VALUES "
                           "('A2', ?, '2026-01-10 00:00:00', ?, 'C', ?, 'C001', 10, 2, 1, 0.10, 0), "
                           "('A1', ?, '2026-01-10 00:00:00', ?, 'C', ?, 'C001', 10, 1, 3, 33.34, 0.00015)"),
            {QStringLiteral("B%1").arg(QString::fromLatin1(ft)), QString::fromLatin1(ft),
             QString::fromLatin1(QByteArray(ft) == "3" ? "I" : "F"), QStringLiteral("B%1").arg(QString::fromLatin1(ft)),
             QString::fromLatin1(ft), QString::fromLatin1(QByteArray(ft) == "3" ? "I" : "F")});
    run(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2) VALUES (0, '1', 'B1', 'C001', '3', 'Yurtiçi')"));

    const QDateTime gun(QDate(2026, 1, 10), QTime(0, 0));
    const FaturaBilgisi f = faturaOku(*c, QStringLiteral("B1"), QStringLiteral("C001"), gun);
    ASSERT_TRUE(f.bulundu);
    ASSERT_EQ(f.satirlar.rows.size(), 2);
    // In line order, ISK1 scaled back up, and the lines make the subtotal.
    EXPECT_EQ(db::Value(f.satirlar.rows[0].value(f.satirlar.columnIndex(QStringLiteral("STOK_KODU")))).toString(), QStringLiteral("A1"));
    // The stored STHAR_SATISK of 0.00015 comes back as an ISK1 of 15.
    EXPECT_DOUBLE_EQ(db::Value(f.satirlar.rows[0].value(f.satirlar.columnIndex(QStringLiteral("ISK1")))).toDouble(), 15);
    // The lines' total in kuruş must equal the header's ARATOPLAM.
    EXPECT_EQ(f.satirToplami(), kurusu(f.alan(QStringLiteral("ARATOPLAM")).toDouble()));
    EXPECT_EQ(db::Value(f.ekler.rows.value(0).value(1)).toString(), QStringLiteral("Yurtiçi"));
    const reports::Rapor r = faturaRaporu(f, QStringLiteral("Doğan Oto"), QStringLiteral("Tervana"));
    // GENELTOPLAM 120.12 reads as YÜZYİRMİ lira and ONİKİ kuruş.
    EXPECT_EQ(r.kapanis.last(), QStringLiteral("YALNIZ : YÜZYİRMİ.TL / ONİKİ.KR "));

    // Kind 3 also yields its two lines.
    EXPECT_EQ(faturaOku(*c, QStringLiteral("B3"), QStringLiteral("C001"), gun).satirlar.rows.size(), 2);
    // A kind outside 1..4 leaves the movement codes unset: the header, no lines.
    const FaturaBilgisi x = faturaOku(*c, QStringLiteral("B7"), QStringLiteral("C001"), gun);
    EXPECT_TRUE(x.bulundu);
    EXPECT_TRUE(x.satirlar.rows.isEmpty());
    // Another day is another document.
    EXPECT_FALSE(faturaOku(*c, QStringLiteral("B1"), QStringLiteral("C001"), gun.addDays(1)).bulundu);
    // Only a sales invoice has an e-document to fetch.
    run(QStringLiteral("INSERT INTO TBLEBELGE (BELGE_NO, CARI_KOD, TIP, UUID) VALUES ('B1', 'C001', 'EFATURA', 'u-1'), "
                       "('B3', 'C001', 'EIRSALIYE', 'u-3')"));
    // Kind 1 returns the e-document's type and UUID; kind 3 gives nullopt even though a TBLEBELGE
    // row exists for it.
    EXPECT_EQ(eBelgeBilgisi(*c, QStringLiteral("1"), QStringLiteral("B1")), (QPair<QString, QString>{"EFATURA", "u-1"}));
    EXPECT_FALSE(eBelgeBilgisi(*c, QStringLiteral("3"), QStringLiteral("B3")).has_value());
}
