/*
 * Drives the ERP document layer through its kernel. A document is created with NewDocument,
 * prepared, filled through its header and lines, and saved, and the tests then read the written
 * tables back with plain SQL. Customer orders write a header, a header-text row and one row per
 * line. Dispatch notes also write stock movements and raise the delivered quantity of the order
 * lines they name. Every failure surfaces as an ErpHatasi with a Turkish message and leaves the
 * tables as they were, and inside a caller's transaction it undoes only itself.
 */
#include "ErpFixture.h"

#include "db/Connection.h"

#include <QRegularExpression>
#include <functional>

using erp::ErpHatasi;

namespace {

// One row of a table as column → text.
QVariantMap satir(db::Connection& c, const QString& sql, const QVariantMap& p = {})
{
    // Only the first row is read. With no row the map stays empty, and value() of any key converts
    // to empty text or zero.
    db::Query q = c.query(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QVariantMap m;
    if (q.next())
        for (const QString& k : q.columns())
            m.insert(k.toUpper(), q.value(k).variant());
    return m;
}

QString hataMetni(const std::function<void()>& f)
{
    // Returns the message of an ErpHatasi, or "(hata yok)" when f throws nothing. Any other
    // exception passes through to the test.
    try {
        f();
    } catch (const ErpHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(hata yok)");
}

// The statement with which the dispatch-note window lists an order's open lines.
const char* kAcikKalemler =
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
    "STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) "
    "AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
    "TBLSIPAMAS,VORTA_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND "
    "(ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND "
    "(TBLSIPATRA.STOK_KODU = VORTA_VW_STOKSABIT.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
    "(STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
    "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( "
    "ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.STHAR_TARIH "
    "DESC,TBLSIPATRA.INCKEYNO DESC";

using BelgeTest = ErpFixture;

TEST_F(BelgeTest, CustomerOrderWritesHeaderTextsAndLinesWithTheirAmounts)
{
    ac();
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    // Prepare must come before Save, which refuses an unprepared document.
    belge->Prepare(0);
    erp::IBelgeUst& ust = belge->Header();
    ust.DocumentNumber(QStringLiteral("S00000000000007"));
    ust.CustomerCode(QStringLiteral("c001"));
    for (int i = 1; i <= 5; ++i)
        ust.HeaderDate(i, tarih());
    ust.VatIncluded(false);
    belge->NoCondition(true);
    ust.RepCode(QStringLiteral("P01"));
    ust.SourceOrderNo(QStringLiteral("1234"));
    // Each ACIK(n) text lands in column ACIKn of TBLFATUEK. Numbers never set, such as 9, stay
    // empty.
    ust.ACIK(3, QStringLiteral("N"));
    ust.ACIK(4, QStringLiteral("ARAS"));
    ust.ACIK(8, QStringLiteral("ilk yüz"));
    ust.ACIK(11, QStringLiteral("P01"));
    ust.ACIK(14, QStringLiteral("NAKLİYE YAZILACAK"));
    ust.FreightAmount(25);

    erp::IFatKalem& k1 = belge->NewLine(QStringLiteral("FR-100"));
    k1.Quantity(2);
    k1.GrossPrice(200);
    k1.Discount(1, 10);
    k1.Discount(2, 5);
    k1.WarehouseCode(3);
    k1.Note(QStringLiteral("acil"));
    erp::IFatKalem& k2 = belge->NewLine(QStringLiteral("FL-200"));
    k2.Quantity(3);
    k2.ErpPrice(belge->LineAt(1).ErpPrice);  // no gross price: the ERP's price is charged
    k2.VatRate(10);
    k2.WarehouseCode(1);
    belge->Save();
    EXPECT_EQ(ust.DocumentNumber(), QStringLiteral("S00000000000007"));

    // 2 × 200 less 10 % and 5 % = 2 × 171; 3 × 50; VAT 20 % of 342 and 10 % of 150; freight 25.
    const QVariantMap h = satir(*conn, QStringLiteral("SELECT * FROM TBLSIPAMAS"));
    EXPECT_EQ(h.value("FATIRS_NO").toString(), QStringLiteral("S00000000000007"));
    EXPECT_EQ(h.value("FTIRSIP").toString(), QStringLiteral("6"));
    EXPECT_EQ(h.value("CARI_KODU").toString(), QStringLiteral("C001"));  // the card's spelling
    EXPECT_EQ(h.value("ACIKLAMA").toString(), QStringLiteral("1234"));
    EXPECT_EQ(h.value("PLA_KODU").toString(), QStringLiteral("P01"));
    EXPECT_EQ(h.value("TARIH").toString(), QStringLiteral("2026-03-10 09:30:00"));
    EXPECT_EQ(h.value("TIPI").toInt(), 2);
    EXPECT_EQ(h.value("KAYITYAPANKUL").toString(), QStringLiteral("NETSIS"));
    // BRUTTUTAR is 400 + 150 = 550 and SAT_ISKT is 2 × (200 − 171) = 58. KDV is 68.4 + 15 = 83.4,
    // and GENELTOPLAM is 550 − 58 + 83.4 + 25 = 600.4, so the freight is added after VAT, untaxed.
    EXPECT_DOUBLE_EQ(h.value("BRUTTUTAR").toDouble(), 550);
    EXPECT_DOUBLE_EQ(h.value("SAT_ISKT").toDouble(), 58);
    EXPECT_DOUBLE_EQ(h.value("KDV").toDouble(), 83.4);
    EXPECT_DOUBLE_EQ(h.value("GENELTOPLAM").toDouble(), 600.4);

    const QVariantMap ek = satir(*conn, QStringLiteral("SELECT * FROM TBLFATUEK"));
    EXPECT_EQ(ek.value("FKOD").toString(), QStringLiteral("6"));
    EXPECT_EQ(ek.value("FATIRSNO").toString(), QStringLiteral("S00000000000007"));
    EXPECT_EQ(ek.value("CKOD").toString(), QStringLiteral("C001"));
    EXPECT_EQ(ek.value("ACIK3").toString(), QStringLiteral("N"));
    EXPECT_EQ(ek.value("ACIK4").toString(), QStringLiteral("ARAS"));
    EXPECT_EQ(ek.value("ACIK8").toString(), QStringLiteral("ilk yüz"));
    EXPECT_EQ(ek.value("ACIK9").toString(), QString());
    EXPECT_EQ(ek.value("ACIK14").toString(), QStringLiteral("NAKLİYE YAZILACAK"));

    const QVariantMap l1 = satir(*conn, QStringLiteral("SELECT * FROM TBLSIPATRA WHERE STRA_SIPKONT = 1"));
    EXPECT_EQ(l1.value("FISNO").toString(), QStringLiteral("S00000000000007"));
    EXPECT_EQ(l1.value("STHAR_FTIRSIP").toString(), QStringLiteral("6"));
    EXPECT_EQ(l1.value("STHAR_ACIKLAMA").toString(), QStringLiteral("C001"));
    EXPECT_EQ(l1.value("STOK_KODU").toString(), QStringLiteral("FR-100"));
    EXPECT_EQ(l1.value("STHAR_GCKOD").toString(), QStringLiteral("C"));
    EXPECT_EQ(l1.value("STHAR_HTUR").toString(), QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(l1.value("STHAR_GCMIK").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l1.value("STHAR_BF").toDouble(), 200);
    EXPECT_DOUBLE_EQ(l1.value("STHAR_NF").toDouble(), 171);
    // The first discount rate is stored scaled down, with 10 % kept as 10/100000. The listing
    // statement multiplies it back as STHAR_SATISK1.
    EXPECT_DOUBLE_EQ(l1.value("STHAR_SATISK").toDouble() * 100000, 10);
    EXPECT_DOUBLE_EQ(l1.value("STHAR_SATISK2").toDouble(), 5);
    // FIRMA_DOVTUT is the quantity already delivered. It is zero for a new order, and the
    // listing's KALANMIK is STHAR_GCMIK minus it.
    EXPECT_DOUBLE_EQ(l1.value("FIRMA_DOVTUT").toDouble(), 0);
    EXPECT_EQ(l1.value("DEPO_KODU").toInt(), 3);
    EXPECT_EQ(l1.value("EKALAN1").toString(), QStringLiteral("acil"));
    const QVariantMap l2 = satir(*conn, QStringLiteral("SELECT * FROM TBLSIPATRA WHERE STRA_SIPKONT = 2"));
    EXPECT_EQ(l2.value("STOK_KODU").toString(), QStringLiteral("FL-200"));
    EXPECT_DOUBLE_EQ(l2.value("STHAR_BF").toDouble(), 50);
    EXPECT_DOUBLE_EQ(l2.value("STHAR_NF").toDouble(), 50);
    EXPECT_DOUBLE_EQ(l2.value("STHAR_KDV").toDouble(), 10);

    // The order is open for dispatch in the window that lists open lines.
    db::Query q = conn->query(QString::fromLatin1(kAcikKalemler));
    // The listing sorts by STHAR_TARIH and then INCKEYNO, both descending, and the expected result
    // has the second line first. Both lines show their full quantity as remaining.
    q.bind(QStringLiteral("SUBE_KODU"), 0).bind(QStringLiteral("FISNO"), QStringLiteral("S00000000000007")).exec();
    QStringList acik;
    while (q.next())
        acik << q.value("STOK_KODU").toString() + QLatin1Char('=') + q.value("KALANMIK").toString();
    EXPECT_EQ(acik, (QStringList{QStringLiteral("FL-200=3"), QStringLiteral("FR-100=2")}));
}

// Each case is a document that must not be saved; nothing of it may stay in the tables.
TEST_F(BelgeTest, FailedOrderRaisesATurkishTextAndLeavesNothingBehind)
{
    // This order occupies S00000000000001, which the "number taken" case then reuses.
    siparis(QStringLiteral("C002"), {{QStringLiteral("YG-300"), 1}}, QStringLiteral("S00000000000001"));
    const int mas = adet(QStringLiteral("TBLSIPAMAS")), tra = adet(QStringLiteral("TBLSIPATRA")),
              ek = adet(QStringLiteral("TBLFATUEK"));
    // A database failure in the middle of the lines.
    run(QStringLiteral("CREATE TRIGGER t_bozuk BEFORE INSERT ON TBLSIPATRA WHEN NEW.STOK_KODU = 'YG-300' AND NEW.FISNO = "
                       "'S00000000000099' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));

    struct Durum {
        const char* ad;
        QString cari;
        QList<Kalem> kalemler;
        QString no;
        QString beklenen;
    };
    // A short number has 14 characters against the 15 required. A zero quantity on the second line
    // must reject the whole document, including the valid first line.
    const QList<Durum> durumlar{
        {"unknown customer", QStringLiteral("C999"), {{QStringLiteral("FR-100"), 1}}, {},
         QStringLiteral("Cari kartı bulunamadı: C999")},
        {"no customer", QString(), {{QStringLiteral("FR-100"), 1}}, {}, QStringLiteral("Cari kodu boş olamaz")},
        {"no lines", QStringLiteral("C001"), {}, {}, QStringLiteral("Belgede kalem bulunmuyor")},
        {"zero quantity", QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}, {QStringLiteral("FL-200"), 0}}, {},
         QStringLiteral("Miktar sıfırdan büyük olmalı: FL-200")},
        {"short number", QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("S0000000000001"),
         QStringLiteral("Belge numarası 15 karakter olmalı: S0000000000001")},
        {"number taken", QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("S00000000000001"),
         QStringLiteral("S00000000000001 numaralı belge zaten kayıtlı")},
        {"unknown product", QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}, {QStringLiteral("XX-1"), 1}}, {},
         QStringLiteral("Stok kartı bulunamadı: XX-1")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(hataMetni([&] { siparis(d.cari, d.kalemler, d.no); }), d.beklenen);
    }
    // The trigger aborts only on the YG-300 line of S00000000000099, after the header and the
    // FR-100 line have already been written. The save must therefore undo rows it has already
    // written, and it reports the engine's message behind "Veritabanı hatası: ".
    const QString dbHatasi = hataMetni([&] {
        siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}, {QStringLiteral("YG-300"), 2}},
                QStringLiteral("S00000000000099"));
    });
    EXPECT_TRUE(dbHatasi.startsWith(QStringLiteral("Veritabanı hatası: "))) << dbHatasi.toStdString();
    EXPECT_TRUE(dbHatasi.contains(QStringLiteral("disk dolu"))) << dbHatasi.toStdString();

    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), mas);
    EXPECT_EQ(adet(QStringLiteral("TBLSIPATRA")), tra);
    EXPECT_EQ(adet(QStringLiteral("TBLFATUEK")), ek);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = 'S00000000000099'")).toInt(), 0);
    // The connection is usable afterwards and not left inside a transaction.
    EXPECT_FALSE(conn->inTransaction());
    // The next order saves normally and returns the number it was given.
    EXPECT_EQ(siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("S00000000000002")),
              QStringLiteral("S00000000000002"));
}

TEST_F(BelgeTest, FailedDocumentInsideTheCallersTransactionUndoesOnlyItself)
{
    ac();
    {
        db::Transaction tx(*conn);
        // This row belongs to the caller's transaction and must survive both failed saves below.
        run(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P09', 'Yeni')"));
        siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("S00000000000010"));
        // A failed save inside the caller's transaction undoes only its own rows. The transaction
        // stays open, as the check after the next case confirms.
        EXPECT_EQ(hataMetni([&] {
                      siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}, {QStringLiteral("YOK-1"), 1}},
                              QStringLiteral("S00000000000011"));
                  }),
                  QStringLiteral("Stok kartı bulunamadı: YOK-1"));
        EXPECT_EQ(hataMetni([&] {
                      siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("S00000000000010"));
                  }),
                  QStringLiteral("S00000000000010 numaralı belge zaten kayıtlı"));
        EXPECT_TRUE(conn->inTransaction());
        tx.commit();
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TB_PLSKAYIT WHERE KOD = 'P09'")).toInt(), 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT group_concat(FATIRS_NO) FROM TBLSIPAMAS")).toString(),
              QStringLiteral("S00000000000010"));
    // Only the FR-100 line of S00000000000010 remains, since nothing from the two failed documents
    // is left.
    EXPECT_EQ(adet(QStringLiteral("TBLSIPATRA")), 1);

    // A caller that rolls back takes the saved document with it.
    {
        // The Transaction goes out of scope without commit, so the order saved inside it is rolled
        // back with it.
        db::Transaction tx(*conn);
        siparis(QStringLiteral("C002"), {{QStringLiteral("YG-300"), 1}}, QStringLiteral("S00000000000012"));
    }
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);
}

TEST_F(BelgeTest, DocumentIsSavedOnceAndOnlyAfterPrepare)
{
    ac();
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    belge->Header().CustomerCode(QStringLiteral("C001"));
    belge->NewLine(QStringLiteral("FR-100")).Quantity(1);
    // Saving before Prepare is refused, and nothing is written.
    EXPECT_EQ(hataMetni([&] { belge->Save(); }), QStringLiteral("Belge hazırlanmadan kaydedilemez"));
    belge->Prepare(0);
    belge->Save();
    const QString no = belge->Header().DocumentNumber();
    EXPECT_EQ(no, QStringLiteral("A00000000000001"));  // no number given: the ERP's own series
    // A second Save of the same document is refused, so the header count stays at 1.
    EXPECT_EQ(hataMetni([&] { belge->Save(); }), QStringLiteral("Belge zaten kaydedildi: A00000000000001"));
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);
    EXPECT_EQ(hataMetni([&] { kernel->NewDocument(*sirket, 5); }), QStringLiteral("Desteklenmeyen belge tipi: 5"));
    sirket->Close();
    // Once the company is closed, even adding a line to an existing document fails.
    EXPECT_EQ(hataMetni([&] { belge->NewLine(QStringLiteral("FR-100")); }), QStringLiteral("Şirket kapalı"));
}

// --- dispatch notes ----------------------------------------------------------------------------

class IrsaliyeTest : public ErpFixture {
protected:
    // One dispatch line, naming the order and that order's line counter (STRA_SIPKONT) that it
    // delivers against.
    struct Sevk {
        QString siparisNo;
        int sira;
        QString stok;
        double miktar;
    };
    // Every line is priced at gross 100, net 90, from warehouse 1. With no number given, the note
    // takes the ERP's own series, and its saved number is returned.
    QString irsaliye(const QString& cari, const QList<Sevk>& satirlar, const QString& no = {})
    {
        auto belge = kernel->NewDocument(*sirket, erp::btIrsaliye);
        belge->Prepare(0);
        erp::IBelgeUst& ust = belge->Header();
        ust.DocumentNumber(no);
        ust.CustomerCode(cari);
        ust.HeaderDate(1, tarih());
        ust.ACIK(8, QStringLiteral("sipariş notu"));
        belge->NoCondition(true);
        for (const Sevk& s : satirlar) {
            erp::IFatKalem& k = belge->NewLine(s.stok);
            k.Quantity(s.miktar);
            k.GrossPrice(100);
            k.NetPrice(90);
            k.WarehouseCode(1);
            k.LineOrderNo(s.siparisNo);
            k.LineOrderCounter(s.sira);
        }
        belge->Save();
        return belge->Header().DocumentNumber();
    }
    // Reads the delivered quantity (FIRMA_DOVTUT) of one order line.
    double teslim(const QString& no, int sira)
    {
        return deger(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"), {no, sira})
            .toDouble();
    }
    // Lists the order's open lines as "counter:remaining", in the listing's own order.
    QStringList acikKalemler(const QString& no)
    {
        db::Query q = conn->query(QString::fromLatin1(kAcikKalemler));
        q.bind(QStringLiteral("SUBE_KODU"), 0).bind(QStringLiteral("FISNO"), no).exec();
        QStringList out;
        while (q.next())
            out << q.value("STRA_SIPKONT").toString() + QLatin1Char(':') + q.value("KALANMIK").toString();
        return out;
    }
};

TEST_F(IrsaliyeTest, DispatchNoteWritesItsLinesAndLowersTheOpenBalanceOfTheOrderLines)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}, {QStringLiteral("FL-200"), 4}},
                               QStringLiteral("S00000000000001"));
    const QString s2 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 5}}, QStringLiteral("S00000000000002"));
    // Before any dispatch, both lines of s1 are open at their full quantity, and the second line
    // comes first.
    EXPECT_EQ(acikKalemler(s1), (QStringList{QStringLiteral("2:4"), QStringLiteral("1:10")}));

    // Lines of two orders go into one note.
    const QString i1 = irsaliye(QStringLiteral("C001"), {{s1, 1, QStringLiteral("FR-100"), 6},
                                                         {s1, 2, QStringLiteral("FL-200"), 4},
                                                         {s2, 1, QStringLiteral("FR-100"), 5}});
    EXPECT_EQ(i1, QStringLiteral("A00000000000001"));
    EXPECT_DOUBLE_EQ(teslim(s1, 1), 6);
    EXPECT_DOUBLE_EQ(teslim(s1, 2), 4);
    EXPECT_DOUBLE_EQ(teslim(s2, 1), 5);
    EXPECT_EQ(acikKalemler(s1), QStringList{QStringLiteral("1:4")});
    EXPECT_TRUE(acikKalemler(s2).isEmpty());

    const QVariantMap h = satir(*conn, QStringLiteral("SELECT * FROM TBLFATUIRS"));
    EXPECT_EQ(h.value("FTIRSIP").toString(), QStringLiteral("3"));
    EXPECT_EQ(h.value("FATIRS_NO").toString(), i1);
    EXPECT_EQ(h.value("CARI_KODU").toString(), QStringLiteral("C001"));
    EXPECT_EQ(h.value("FATKALEM_ADEDI").toInt(), 3);
    // 15 units at a gross price of 100 make 1500, and 15 × (100 − 90) makes the 150 discount.
    EXPECT_DOUBLE_EQ(h.value("BRUTTUTAR").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(h.value("SAT_ISKT").toDouble(), 150);
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIK8 FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = ?"), {i1}).toString(),
              QStringLiteral("sipariş notu"));
    db::Query q = conn->query(QStringLiteral("SELECT SIRA, STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT, STHAR_BGTIP, "
                                             "STHAR_GCKOD, STHAR_NF FROM TBLSTHAR WHERE FISNO = :NO ORDER BY SIRA"));
    q.bind(QStringLiteral("NO"), i1).exec();
    QStringList satirlar;
    while (q.next())
        satirlar << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()}
                        .join(QLatin1Char('|'));
    // SIRA numbers the note's lines in the order they were added. Each line carries the order
    // number and counter it delivered against, and the net price of 90.
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("1|FR-100|6|S00000000000001|1|I|C|90"),
                                     QStringLiteral("2|FL-200|4|S00000000000001|2|I|C|90"),
                                     QStringLiteral("3|FR-100|5|S00000000000002|1|I|C|90")}));
    // The stock follows the movement.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT STOK_BAKIYE FROM VORTA_VW_STOKSABIT WHERE STOK_KODU = 'FR-100'")).toDouble(),
                     -11);

    // The note prints with its own lines.
    kernel->NewPrinter(*sirket)->Print(erp::btIrsaliye, i1, QStringLiteral("C001"));
    ASSERT_EQ(basilanlar.size(), 1);
    EXPECT_EQ(basilanlar[0].baslik, QStringLiteral("SEVK İRSALİYESİ"));
    EXPECT_EQ(basilanlar[0].bilgiler.value(0).sol, QStringLiteral("Belge No : A00000000000001"));
    ASSERT_EQ(basilanlar[0].satirlar.size(), 3);
    EXPECT_EQ(basilanlar[0].satirlar[0].hucreler,
              (QStringList{QStringLiteral("1"), QStringLiteral("FR-100"), QStringLiteral("FREN BALATASI ÖN"), QStringLiteral("6"),
                           QStringLiteral("100,00"), QStringLiteral("90,00"), QStringLiteral("540,00")}));
    // The net lines sum to 15 × 90 = 1350, and 1350 × 1.2 = 1620, which prints as "1.620,00".
    EXPECT_EQ(basilanlar[0].kapanis.value(3), QStringLiteral("Genel Toplam : 1.620,00"));

    // The rest of the first line ships later and the order is closed for dispatch.
    irsaliye(QStringLiteral("C001"), {{s1, 1, QStringLiteral("FR-100"), 4}});
    EXPECT_DOUBLE_EQ(teslim(s1, 1), 10);
    EXPECT_TRUE(acikKalemler(s1).isEmpty());
}

TEST_F(IrsaliyeTest, NoteNamingAMissingOrderLineIsRefusedAndChangesNothing)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}}, QStringLiteral("S00000000000001"));
    siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 3}}, QStringLiteral("S00000000000002"));
    const struct {
        const char* ad;
        QString cari, siparisNo;
        int sira;
        QString beklenen;
    } durumlar[] = {
        {"line counter", QStringLiteral("C001"), s1, 9, QStringLiteral("Sipariş kalemi bulunamadı: S00000000000001 / 9")},
        {"order of another customer", QStringLiteral("C001"), QStringLiteral("S00000000000002"), 1,
         QStringLiteral("Sipariş kalemi bulunamadı: S00000000000002 / 1")},
    };
    // Each note has a valid first line (s1, counter 1) and an invalid second one. In the second
    // case, order S00000000000002 belongs to C002, so it is not found for C001.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(hataMetni([&] {
                      irsaliye(d.cari, {{s1, 1, QStringLiteral("FR-100"), 2}, {d.siparisNo, d.sira, QStringLiteral("FR-100"), 1}},
                               QStringLiteral("I00000000000001"));
                  }),
                  d.beklenen);
    }
    // The valid first line's delivery was undone along with the rest, so no header, movement, text
    // row or stock change remains.
    EXPECT_DOUBLE_EQ(teslim(s1, 1), 0);
    EXPECT_EQ(adet(QStringLiteral("TBLFATUIRS")), 0);
    EXPECT_EQ(adet(QStringLiteral("TBLSTHAR")), 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUEK WHERE FKOD = '3'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT STOK_BAKIYE FROM VORTA_VW_STOKSABIT WHERE STOK_KODU = 'FR-100'")).toDouble(), 0);
}

// --- queries -----------------------------------------------------------------------------------

TEST_F(BelgeTest, QueryReadsFieldsByNameAndRunsStatementsOnTheErpShortNames)
{
    const QString no = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 2}, {QStringLiteral("FL-200"), 1}});
    auto sorgu = kernel->NewQuery(*sirket);
    // Execute returns the number of rows it changed. SIPATRA is the ERP short name of TBLSIPATRA,
    // as the read that follows confirms.
    EXPECT_EQ(sorgu->Execute(QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K', YEDEK17 = GETDATE() "
                                            "WHERE FISNO = :FISNO AND STRA_SIPKONT = :SIRA"),
                             {{QStringLiteral("FISNO"), no}, {QStringLiteral("SIRA"), 2}}),
              1);
    sorgu->Open(QStringLiteral("SELECT STOK_KODU, ISNULL(STHAR_HTUR,'') AS Durum FROM TBLSIPATRA WHERE FISNO = :FISNO "
                               "ORDER BY STRA_SIPKONT"),
                {{QStringLiteral("FISNO"), no}});
    QStringList okunan;
    // FieldByName ignores case, so "stok_kodu" and "DURUM" find STOK_KODU and the Durum alias.
    for (; !sorgu->Eof(); sorgu->Next())
        okunan << sorgu->FieldByName(QStringLiteral("stok_kodu")).AsText() + QLatin1Char('=')
                      + sorgu->FieldByName(QStringLiteral("DURUM")).AsText();
    EXPECT_EQ(okunan, (QStringList{QStringLiteral("FR-100=H"), QStringLiteral("FL-200=K")}));
    EXPECT_EQ(hataMetni([&] { sorgu->FieldByName(QStringLiteral("YOK")); }), QStringLiteral("Alan bulunamadı: YOK"));
    // Engine errors are wrapped in an ErpHatasi whose text begins with "Veritabanı hatası: ".
    const QString bozuk = hataMetni([&] { sorgu->Open(QStringLiteral("SELECT * FROM TBLYOK")); });
    EXPECT_TRUE(bozuk.startsWith(QStringLiteral("Veritabanı hatası: "))) << bozuk.toStdString();
}

} // namespace
