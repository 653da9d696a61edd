// Open order balances, the decisions on them and closing ERP order lines, against the ERP
// tables the ERP stand-in writes.
#include "ErpFixture.h"

#include "orders/SiparisKapatma.h"

#include <gtest/gtest.h>

namespace {

// Tests closing and balance decisions against the ERP tables. The constructor calls the base's
// ac() before any test body runs.
class SiparisKapatma : public ErpFixture {
protected:
    SiparisKapatma() { ac(); }

    // Collects the dialogs for the whole test. The tests queue the answer to the next question
    // with answer() and read back every message shown with texts().
    testsupport::ScopedDialogHost host;

    // Kalan quantities of a customer's balance list, by stock code.
    QMap<QString, double> bakiyeler(const QString& cari)
    {
        // Uses the widest date range, so the order date never filters rows out. Lines with the
        // same stock code in several orders add up under one key.
        const db::ResultSet rs = orders::siparisBakiyeleri(*conn, cari, orders::tumTarihlerIlk(), orders::tumTarihlerSon());
        QMap<QString, double> m;
        for (const auto& r : rs.rows)
            m[r.value(rs.columnIndex(QStringLiteral("stok_kodu"))).toString()] +=
                r.value(rs.columnIndex(QStringLiteral("KALANMIK"))).toDouble();
        return m;
    }
    // Returns one column as strings in the result's row order, so assertions on the list also fix
    // that order.
    static QStringList alanlar(const db::ResultSet& rs, const char* alan)
    {
        QStringList l;
        for (const auto& r : rs.rows)
            l << r.value(rs.columnIndex(QString::fromLatin1(alan))).toString();
        return l;
    }
    void teslimEt(const QString& fisNo, int sira, double miktar)
    {
        // Writes the delivered quantity of one order line; the balance queries read this column as
        // delivered.
        run(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = ? WHERE FISNO = ? AND STRA_SIPKONT = ?"), {miktar, fisNo, sira});
    }
    QString durum(const QString& fisNo, int sira)
    {
        // Returns the line state; the tests expect H for open and K for closed.
        return deger(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"), {fisNo, sira})
            .toString();
    }
    orders::ErpErisimi erisim()
    {
        orders::ErpErisimi e;
        // The callback captures this and calls ortam() each time it runs, so the returned access
        // must not outlive the fixture. Tests replace ortam to make the ERP environment fail.
        e.ortam = [this] { return ortam(); };
        return e;
    }
};

// Every view of the open balances shows what is still to deliver, and nothing else: not the
// delivered lines, not the lines of another representative's customers, not another product's.
TEST_F(SiparisKapatma, BalanceListsShowWhatIsStillToDeliver)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10, 200}, {QStringLiteral("FL-200"), 5, 50}});
    const QString s2 = siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 3, 200}});
    teslimEt(s1, 1, 4);   // partly delivered
    teslimEt(s1, 2, 5);   // delivered

    EXPECT_EQ(bakiyeler(QStringLiteral("C001")), (QMap<QString, double>{{QStringLiteral("FR-100"), 6}}));
    const db::ResultSet rs = orders::siparisBakiyeleri(*conn, QStringLiteral("C001"), orders::tumTarihlerIlk(),
                                                       orders::tumTarihlerSon());
    ASSERT_EQ(rs.rows.size(), 1);
    auto alan = [&](const char* a) { return rs.rows[0].value(rs.columnIndex(QString::fromLatin1(a))); };
    EXPECT_EQ(alan("FISNO").toString(), s1);
    EXPECT_EQ(alan("STHAR_GCMIK").toDouble(), 10);
    EXPECT_EQ(alan("TESLIMMIK").toDouble(), 4);
    const double nf = deger(QStringLiteral("SELECT STHAR_NF FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = 1"), {s1}).toDouble();
    // The net amount is the remaining 6 times the line's net unit price, to within half a cent.
    EXPECT_NEAR(alan("NETTUTAR").toDouble(), 6 * nf, 0.005);
    EXPECT_EQ(alan("MARKA").toString(), QStringLiteral("ARVENA"));

    // The date range: the order day itself is inside, the day after is not.
    EXPECT_EQ(orders::siparisBakiyeleri(*conn, QStringLiteral("C001"), tarih().date(), tarih().date()).rows.size(), 1);
    // Both date bounds are inclusive: the order day as start and end finds the row, while starting
    // the next day finds nothing.
    EXPECT_TRUE(orders::siparisBakiyeleri(*conn, QStringLiteral("C001"), tarih().date().addDays(1), orders::tumTarihlerSon())
                    .rows.isEmpty());

    // The representative sees his customers; no code sees every customer.
    EXPECT_EQ(alanlar(orders::plasiyerSiparisBakiyeleri(*conn, QStringLiteral("P01")), "fisno"), QStringList{s1});
    // An empty representative code returns open lines of every customer: the open line of s1 and
    // the one of s2, while the delivered line stays out.
    EXPECT_EQ(alanlar(orders::plasiyerSiparisBakiyeleri(*conn, QString()), "fisno").size(), 2);
    // One product over every customer.
    QStringList kalanlar = alanlar(orders::stokMusteriSiparisleri(*conn, QStringLiteral("FR-100")), "KALANMIK");
    // Sorting removes the dependence on row order across customers: 3 remains for C002 and 6 for
    // C001. The fully delivered FL-200 has no rows.
    kalanlar.sort();
    EXPECT_EQ(kalanlar, (QStringList{QStringLiteral("3"), QStringLiteral("6")}));
    EXPECT_TRUE(orders::stokMusteriSiparisleri(*conn, QStringLiteral("FL-200")).rows.isEmpty());
    // s2 is needed only for the rows it creates.
    Q_UNUSED(s2);
}

// Only the first row with a decision must carry a note; nothing is written without a decision,
// without the note or on No; on Yes every decided row is written with its writer.
TEST_F(SiparisKapatma, DecisionsAreCheckedThenWrittenWithTheirWriter)
{
    using orders::BakiyeKarari;
    // Fields are order, stock, remaining quantity, amount, decision and note; bos carries no
    // decision, so it is skipped by the checks and the writes.
    const BakiyeKarari bos{QStringLiteral("S1"), QStringLiteral("FR-100"), 6, 600, QString(), QString()};
    const BakiyeKarari sevkNotlu{QStringLiteral("S1"), QStringLiteral("FL-200"), 2, 100, orders::kSevk, QStringLiteral("acil")};
    const BakiyeKarari iptalNotsuz{QStringLiteral("S2"), QStringLiteral("YG-300"), 3, 240, orders::kIptal, QString()};
    // The customer, writer and terminal are written into every decision row, as the stored row
    // below shows.
    const orders::KararVeren k{QStringLiteral("C001"), QStringLiteral("P01"), 1};
    struct Durum {
        const char* ad;
        QList<BakiyeKarari> satirlar;
        bool cevap;
        QStringList mesajlar;
        int yazilan;
    };
    const QString soru = orders::mesaj::islemlerKaydedilsinMi;
    // The note check looks only at the first row with a decision. In the second case that row is
    // iptalNotsuz, so nothing is written. In the last case it is sevkNotlu, so the later
    // iptalNotsuz is written without a note, giving two rows, while bos is skipped.
    const QList<Durum> durumlar{
        {"no decision", {bos, bos}, true, {orders::mesaj::islemSecilmeli}, 0},
        {"first decision without note", {bos, iptalNotsuz, sevkNotlu}, true, {orders::mesaj::aciklamaDoldurulmali}, 0},
        {"answered No", {sevkNotlu}, false, {soru}, 0},
        {"a later row without note passes", {sevkNotlu, bos, iptalNotsuz}, true, {soru}, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The table, the messages and any unused answer from the previous case are cleared, so
        // counts and texts belong to this case alone.
        run(QStringLiteral("DELETE FROM tb_siparisbakiyeislem"));
        host->clear();
        host->answers.clear();
        host->answer({d.cevap});
        // The call returns true exactly when at least one row was written.
        EXPECT_EQ(orders::bakiyeKararlariniKaydet(*conn, k, d.satirlar, QDate(2026, 3, 12)), d.yazilan > 0);
        EXPECT_EQ(host->texts(), d.mesajlar);
        EXPECT_EQ(adet(QStringLiteral("tb_siparisbakiyeislem")), d.yazilan);
    }
    // The stored row takes its date from the QDate passed in and status A. Its quantity column is
    // real-valued, hence "2.0".
    EXPECT_EQ(deger(QStringLiteral("SELECT cari_kod || '|' || substr(islem_tarih, 1, 10) || '|' || stok_kodu || '|' || siparis_no || '|' || "
                                   "kalan_miktar || '|' || islem || '|' || durum || '|' || ACIKLAMA || '|' || KAYITID || '|' || TERMINALNO "
                                   "FROM tb_siparisbakiyeislem WHERE islem = 'SEVK'"))
                  .toString(),
              QStringLiteral("C001|2026-03-12|FL-200|S1|2.0|SEVK|A|acil|P01|1"));
    // IFNULL makes an empty note and a NULL note compare the same.
    EXPECT_EQ(deger(QStringLiteral("SELECT IFNULL(ACIKLAMA, '') FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL'")).toString(),
              QString());
}

TEST_F(SiparisKapatma, SelectionTotalCountsOnlyRowsToShip)
{
    using orders::BakiyeKarari;
    QList<BakiyeKarari> l{{QStringLiteral("S1"), QStringLiteral("A"), 1, 1234.5, orders::kSevk, {}},
                          {QStringLiteral("S1"), QStringLiteral("B"), 1, 99.99, orders::kIptal, {}},
                          {QStringLiteral("S1"), QStringLiteral("C"), 1, 0.25, QString(), {}},
                          {QStringLiteral("S1"), QStringLiteral("D"), 1, 10.01, orders::kSevk, {}}};
    // Only kSevk rows count: 1234.5 + 10.01 = 1244.51. The total uses a comma separator and two
    // decimals, and an empty list gives 0,00.
    EXPECT_EQ(orders::secilenlerinTutari(l), QStringLiteral("Seçilenlerin Tutarı : 1244,51"));
    EXPECT_EQ(orders::secilenlerinTutari({}), QStringLiteral("Seçilenlerin Tutarı : 0,00"));
}

// Codes with quotes reach the ERP as values: the closing takes exactly the line named, its
// movements lose their order link, and no other customer's, order's or line's.
TEST_F(SiparisKapatma, ClosingTakesExactlyTheNamedLinesAndTheyLeaveEveryBalanceList)
{
    // Stock and customer codes contain a single quote. Customer O matches O'NEIL up to the quote,
    // so a match cut at the quote would also pick up its rows.
    run(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) VALUES "
                       "('FR''100', 'BALATA TIRNAKLI', 'ARVENA', 100, 20)"));
    run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES "
                       "('O''NEIL', 'O''NEIL OTO', 'P01'), ('O', 'O OTO', 'P01')"));
    const QString a = siparis(QStringLiteral("O'NEIL"), {{QStringLiteral("FR'100"), 4, 100}, {QStringLiteral("FR-100"), 2, 200}});
    const QString b = siparis(QStringLiteral("O"), {{QStringLiteral("FR'100"), 5, 100}});
    // A dispatch movement of each order's first line.
    for (const QString& no : {a, b})
        run(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, "
                           "STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT) VALUES ('FR''100', 'IRS-' || ?, '2026-03-11', '3', 'C', 1, 1, ?, 1)"),
            {no, no});

    db::ResultSet rs = orders::kapatmaSatirlari(*conn, QString(), QStringLiteral("O'NEIL"), false, 0);
    ASSERT_EQ(alanlar(rs, "STOK_KODU"), (QStringList{QStringLiteral("FR'100"), QStringLiteral("FR-100")}));
    EXPECT_EQ(alanlar(rs, "SIPDURUM"), (QStringList{QStringLiteral("Açık"), QStringLiteral("Açık")}));

    host->answer({true});
    // Only row 0, the FR'100 line of a, is closed, after the confirmation question is answered
    // yes.
    EXPECT_EQ(orders::siparisleriKapat(*conn, erisim(), 0, {orders::kapatilacakSatir(rs, 0)}, false, QStringLiteral("P09")),
              orders::KapatmaSonucu::Kapatildi);
    EXPECT_EQ(host->texts(), (QStringList{orders::mesaj::siparislerKapatilsinMi, orders::mesaj::siparislerKapatildi}));

    // The closed line gets K and a non-null YEDEK17. The other line of a and the same stock code
    // in b stay H.
    EXPECT_EQ(durum(a, 1), QStringLiteral("K"));
    EXPECT_FALSE(deger(QStringLiteral("SELECT YEDEK17 FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = 1"), {a}).isNull());
    EXPECT_EQ(durum(a, 2), QStringLiteral("H"));
    EXPECT_EQ(durum(b, 1), QStringLiteral("H"));
    // Only a's movement loses its order link and gets type K; b's movement keeps NULL, shown as
    // "-". The expected text requires a's number to sort before b's.
    EXPECT_EQ(deger(QStringLiteral("SELECT group_concat(STHAR_SIPNUM || ':' || IFNULL(STHAR_SIP_TURU, '-')) FROM "
                                   "(SELECT * FROM TBLSTHAR ORDER BY STHAR_SIPNUM)"))
                  .toString(),
              QStringLiteral("%1:K,%2:-").arg(a, b));

    // Gone from every list that shows open balances, by customer, order, product and representative.
    EXPECT_EQ(bakiyeler(QStringLiteral("O'NEIL")), (QMap<QString, double>{{QStringLiteral("FR-100"), 2}}));
    // After closing, the FR'100 line of a is gone from the lists by customer, order, product,
    // brand and representative.
    EXPECT_EQ(alanlar(orders::kapatmaSatirlari(*conn, QString(), QStringLiteral("O'NEIL"), false, 0), "STOK_KODU"),
              QStringList{QStringLiteral("FR-100")});
    EXPECT_EQ(alanlar(orders::kapatmaSatirlari(*conn, a, QString(), false, 0), "STOK_KODU"), QStringList{QStringLiteral("FR-100")});
    EXPECT_EQ(alanlar(orders::stokMusteriSiparisleri(*conn, QStringLiteral("FR'100")), "FISNO"), QStringList{b});
    // Both stock codes carry the same brand, so the brand list still shows a, for its FR-100 line,
    // and b.
    EXPECT_EQ(alanlar(orders::markaSatirlari(*conn, QStringLiteral("ARVENA"), 0), "FISNO"), (QStringList{a, b}));
    const db::ResultSet pls = orders::plasiyerSiparisBakiyeleri(*conn, QStringLiteral("P01"));
    QStringList satirlar;
    // Pairs order and stock per row, then sorts, so the check ignores row order.
    for (int r = 0; r < pls.rows.size(); ++r)
        satirlar << alanlar(pls, "fisno")[r] + QLatin1Char('/') + alanlar(pls, "STOK_KODU")[r];
    satirlar.sort();
    EXPECT_EQ(satirlar, (QStringList{a + QStringLiteral("/FR-100"), b + QStringLiteral("/FR'100")}));
}

// An open cancel decision lists its line for closing; closing it with the box carries the
// decision out: the line is closed and the decision too, with the closer.
TEST_F(SiparisKapatma, CarryingOutACancelDecisionClosesLineAndDecision)
{
    const QString s = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10, 200}, {QStringLiteral("FL-200"), 5, 50}});
    run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                       "VALUES ('C001', '2026-03-12', 'FR-100', ?, 10, 'IPTAL', 'A'), ('C001', '2026-03-12', 'FL-200', ?, 5, 'SEVK', 'A')"),
        {s, s});
    // With the flag true, the list holds only lines with an open cancel decision, so only FR-100
    // appears. Both open decisions are listed, cancel before dispatch.
    const db::ResultSet rs = orders::kapatmaSatirlari(*conn, QString(), QStringLiteral("C001"), true, 0);
    ASSERT_EQ(alanlar(rs, "STOK_KODU"), QStringList{QStringLiteral("FR-100")});
    EXPECT_EQ(alanlar(orders::bakiyeIslemleri(*conn), "islem"), (QStringList{orders::kIptal, orders::kSevk}));

    host->answer({true});
    // Carrying out the decision closes the line and sets the cancel decision to K with closer P09.
    // Afterwards only the dispatch decision stays open and only FL-200's 5 remains in the balance.
    orders::siparisleriKapat(*conn, erisim(), 0, {orders::kapatilacakSatir(rs, 0)}, true, QStringLiteral("P09"));
    EXPECT_EQ(durum(s, 1), QStringLiteral("K"));
    EXPECT_EQ(deger(QStringLiteral("SELECT durum || kapatan_kullanici FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL'")).toString(),
              QStringLiteral("KP09"));
    EXPECT_EQ(alanlar(orders::bakiyeIslemleri(*conn), "islem"), QStringList{orders::kSevk});
    EXPECT_TRUE(orders::kapatmaSatirlari(*conn, QString(), QStringLiteral("C001"), true, 0).rows.isEmpty());
    EXPECT_EQ(bakiyeler(QStringLiteral("C001")), (QMap<QString, double>{{QStringLiteral("FL-200"), 5}}));

    // "İşlemleri Kapat": No leaves them, Yes closes every listed one.
    QList<QVariant> anahtarlar;
    // These are the keys of the decisions still listed, which here is only the dispatch one.
    for (const QString& k : alanlar(orders::bakiyeIslemleri(*conn), "inc_key_no"))
        anahtarlar << k.toInt();
    // Messages are cleared once, not between the No and the Yes, so texts() gathers both questions
    // and then the completion message.
    host->clear();
    host->answer({false});
    EXPECT_FALSE(orders::bakiyeIslemleriniKapat(*conn, anahtarlar, QStringLiteral("P09")));
    EXPECT_EQ(orders::bakiyeIslemleri(*conn).rows.size(), 1);
    host->answer({true});
    EXPECT_TRUE(orders::bakiyeIslemleriniKapat(*conn, anahtarlar, QStringLiteral("P09")));
    EXPECT_TRUE(orders::bakiyeIslemleri(*conn).rows.isEmpty());
    EXPECT_EQ(host->texts(), (QStringList{orders::mesaj::islemlerKapatilsinMi, orders::mesaj::islemlerKapatilsinMi,
                                          orders::mesaj::islemlerTamamlandi}));
}

// An ERP error stops the run with "Netsis Uyari Mesajı: …": the lines before it stay closed, the
// failing line is untouched, decision included. A kernel that cannot be made ends quietly after
// its message.
TEST_F(SiparisKapatma, AnErpErrorStopsTheRunAndLeavesTheFailingLineWhole)
{
    const QString s = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10, 200}, {QStringLiteral("FL-200"), 5, 50}});
    run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                       "VALUES ('C001', '2026-03-12', 'FL-200', ?, 5, 'IPTAL', 'A')"),
        {s});
    run(QStringLiteral("CREATE TRIGGER kilit BEFORE UPDATE OF STHAR_SIP_TURU ON TBLSTHAR WHEN NEW.STOK_KODU = 'FL-200' "
                       "BEGIN SELECT RAISE(ABORT, 'kayıt kilitli'); END"));
    run(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, STHAR_GCMIK, "
                       "STHAR_SIPNUM, STRA_SIPKONT) VALUES ('FL-200', 'IRS1', '2026-03-11', '3', 'C', 1, 1, ?, 2)"),
        {s});
    const db::ResultSet rs = orders::kapatmaSatirlari(*conn, s, QString(), false, 0);
    ASSERT_EQ(rs.rows.size(), 2);
    QList<orders::KapatilacakSatir> satirlar{orders::kapatilacakSatir(rs, 0), orders::kapatilacakSatir(rs, 1)};
    // The decision key is attached to the second line only; after the failure the decision must
    // still have status A.
    satirlar[1].incKeyNo = deger(QStringLiteral("SELECT inc_key_no FROM tb_siparisbakiyeislem"));
    host->answer({true});
    try {
        // The call must throw; if it returns, ADD_FAILURE marks the test failed.
        orders::siparisleriKapat(*conn, erisim(), 0, satirlar, true, QStringLiteral("P09"));
        ADD_FAILURE() << "no error";
    } catch (const erp::ErpHatasi& e) {
        EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("Netsis Uyari Mesajı: "))) << e.mesaj().toStdString();
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("kayıt kilitli"))) << e.mesaj().toStdString();
    }
    EXPECT_EQ(durum(s, 1), QStringLiteral("K"));
    EXPECT_EQ(durum(s, 2), QStringLiteral("H"));
    EXPECT_EQ(deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem")).toString(), QStringLiteral("A"));
    EXPECT_FALSE(host->texts().contains(orders::mesaj::siparislerKapatildi));

    host->clear();
    host->answer({true});
    orders::ErpErisimi yok = erisim();
    yok.ortam = [this] {
        erp::ErpOrtami o = ortam();
        o.uygulama = QStringLiteral("Uzak");
        return o;
    };
    EXPECT_EQ(orders::siparisleriKapat(*conn, yok, 0, satirlar, false, QStringLiteral("P09")), orders::KapatmaSonucu::Durdu);
    ASSERT_EQ(host->texts().size(), 2);
    EXPECT_TRUE(host->texts()[1].startsWith(QStringLiteral("NetopenX ayarları bulunamıyor...")));
    EXPECT_EQ(durum(s, 2), QStringLiteral("H"));
}

// The branch list and the field checks of the closing windows.
TEST_F(SiparisKapatma, BranchListAndFieldChecks)
{
    // OR IGNORE keeps any depot rows already present with these codes. Branch 0 is given two
    // depots, yet the list names it only once.
    run(QStringLiteral("INSERT OR IGNORE INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (1, 'A', 1), (2, 'B', 2), (5, 'C', 3)"));
    run(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES ('0', 1, 'Merkez'), ('0', 2, 'Depo'), ('3', 5, 'Ankara')"));
    EXPECT_EQ(orders::subeListesi(*conn, true), (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
    const QString s = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1, 200}});
    // Existence checks return true for known codes and false for unknown ones, for orders,
    // customers and brands alike.
    EXPECT_TRUE(orders::siparisVar(*conn, s));
    EXPECT_FALSE(orders::siparisVar(*conn, QStringLiteral("YOK")));
    EXPECT_TRUE(orders::cariVar(*conn, QStringLiteral("C002")));
    EXPECT_FALSE(orders::cariVar(*conn, QStringLiteral("C009")));
    EXPECT_TRUE(orders::markaVar(*conn, QStringLiteral("ARVENA")));
    EXPECT_FALSE(orders::markaVar(*conn, QStringLiteral("YOKMARKA")));
}

} // namespace
