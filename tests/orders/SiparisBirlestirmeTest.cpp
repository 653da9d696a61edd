/*
 * Exercises turning open order lines into a delivery note through orders::irsaliyeOlustur, against
 * the fixture's embedded ERP database. The fixture seeds one warehouse. Its helpers set stock,
 * load a customer's lines with satirlariGetir, pick rows by "FISNO/KN" keys, fill an
 * IrsaliyeGirdisi and IrsaliyeOrtami, and read the ERP tables back. Each test sets up rows with
 * run, queues a yes answer for the confirmation question, converts, and then checks three things:
 * the result status, the dialog host's messages and the tables. Failure paths compare a dump of
 * every touched table taken before and after the conversion, to show that nothing was written.
 */
#include "ErpFixture.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "erp/GomuluErp.h"
#include "orders/SiparisBirlestirme.h"

#include <sqlite3.h>

using orders::IrsaliyeSonucu;

namespace {

// Every table the conversion may touch, row by row, for "nothing changed" checks.
QStringList dokum(db::Connection& c)
{
    // Each row becomes "TABLE:v1|v2|...", with tables in the fixed order below and rows in
    // whatever order SELECT * returns. Two dumps therefore match only when the same rows come back
    // in the same order.
    QStringList out;
    for (const char* t : {"TBLSIPATRA", "TBLFATUIRS", "TBLSTHAR", "TBLFATUEK", "TBLSTOKPH", "TBLBELGENO", "tb_siparis_temp",
                          "tb_siparisbakiyeislem"}) {
        // The table name is spliced into the text because it comes from the literal list above.
        db::Query q = c.query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)));
        q.exec();
        while (q.next()) {
            QStringList hucreler;
            for (int i = 0; i < q.columnCount(); ++i)
                hucreler << q.value(i).toString();
            out << QString::fromLatin1(t) + QLatin1Char(':') + hucreler.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace

class SiparisBirlestirmeTest : public ErpFixture {
protected:
    SiparisBirlestirmeTest()
    {
        // Warehouse 1 must exist because stokKoy always writes its stock row there.
        run(QStringLiteral("INSERT INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (1, 'MERKEZ', 1)"));
    }

    // The product's stock becomes exactly this, whatever moved before.
    void stokKoy(const QString& stok, double miktar)
    {
        // Deleting first makes repeated calls replace the stock rather than add to it. stokKoy(X,
        // 4) followed by stokKoy(X, 6) leaves one row with DEVIR_MIK 6, not 10.
        run(QStringLiteral("DELETE FROM TBLSTOKPH WHERE STOK_KODU = ?"), {stok});
        run(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES (?, 1, ?)"), {stok, miktar});
    }

    db::ResultSet liste(const QString& cari, db::Connection* c = nullptr, bool bakiyeIslem = false)
    {
        // Uses the given connection, or the fixture's own when none is given. bakiyeIslem switches
        // the source from the customer's lines to the released balance operations; the empty
        // argument and branch 0 are passed through unchanged.
        return orders::satirlariGetir(c ? *c : *conn,
                                      bakiyeIslem ? orders::SatirKaynagi::BakiyeIslem : orders::SatirKaynagi::Cari, {},
                                      cari, 0);
    }

    // Rows of a list that belong to these order lines ("FISNO/KN").
    static QList<int> bul(const db::ResultSet& rs, const QStringList& kalemler)
    {
        QList<int> l;
        // Matching compares text, so a key must spell the counter the way toString prints it, e.g.
        // "S00000000000001/1". Results follow the order of kalemler, not the list. A key with no
        // match adds nothing, and a key matching several rows adds each of them.
        const int fis = rs.columnIndex(QStringLiteral("FISNO")), kn = rs.columnIndex(QStringLiteral("STRA_SIPKONT"));
        for (const QString& k : kalemler)
            for (int i = 0; i < rs.rows.size(); ++i)
                if (rs.rows[i].value(fis).toString() + QLatin1Char('/') + rs.rows[i].value(kn).toString() == k)
                    l << i;
        return l;
    }

    orders::IrsaliyeOrtami irsOrtam(db::Connection* c = nullptr)
    {
        // Every conversion here uses this environment. Later tests check its values: for example,
        // OFIS1 reappears as the closing user of a balance operation.
        orders::IrsaliyeOrtami o;
        o.ana = c ? c : conn.get();
        o.erp = ortam(o.ana);
        o.kimlik.TicarisetUser = QStringLiteral("NETSIS");
        o.plasiyerKodu = QStringLiteral("OFIS1");
        o.kullaniciKodu = QStringLiteral("ofis");
        o.firmaUnvan = QStringLiteral("Tervana Otomotiv");
        // The lambda captures o by value after ana is set, so it keeps returning that connection
        // even after o is copied out.
        o.netsis = [o] { return o.ana; };
        return o;
    }

    IrsaliyeSonucu donustur(const QString& cari, const db::ResultSet& rs, const QList<int>& secili,
                            const orders::IrsaliyeOrtami& o, bool bakiyeIslem = false)
    {
        // Series "I", a fixed date and branch 0 apply to every conversion made through this
        // helper.
        orders::IrsaliyeGirdisi g;
        g.listeAcik = true;
        g.satirlar = rs;
        g.secili = secili;
        g.cariKodu = cari;
        g.seri = QStringLiteral("I");
        g.tarih = QDate(2026, 3, 12);
        g.sube = 0;
        g.bakiyeIslem = bakiyeIslem;
        // The customer is read from the environment's own connection, so a conversion on the
        // second workstation reads through that workstation's connection.
        g.cari = orders::cariOku(*o.ana, cari);
        // Queues one yes for the confirmation question the conversion asks before it writes
        // anything.
        host->answer({true});
        return orders::irsaliyeOlustur(g, o);
    }
    IrsaliyeSonucu donustur(const QString& cari, const QStringList& kalemler, bool bakiyeIslem = false)
    {
        // Reads a fresh list and selects rows by key, for callers that have no stale list to test
        // with.
        const db::ResultSet rs = liste(cari, nullptr, bakiyeIslem);
        return donustur(cari, rs, bul(rs, kalemler), irsOrtam(), bakiyeIslem);
    }

    // An order line as the ERP tables see it.
    QString kalem(const QString& fis, int kn)
    {
        // Delivered is FIRMA_DOVTUT, and open is the ordered quantity minus delivered: a line of
        // 10 with 4 delivered reads "teslim 4, açık 6". Whole numbers print without decimals
        // through toString, which the expected texts rely on.
        const QVariant teslim = deger(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"), {fis, kn});
        const QVariant acik = deger(QStringLiteral("SELECT STHAR_GCMIK - FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"), {fis, kn});
        return QStringLiteral("teslim %1, açık %2").arg(teslim.toString(), acik.toString());
    }
    bool listede(const QString& cari, const QString& fis, int kn)
    {
        return !bul(liste(cari), {fis + QLatin1Char('/') + QString::number(kn)}).isEmpty();
    }
    // The lines of a saved note: "stock:quantity:order/counter".
    QStringList notSatirlari(const QString& no)
    {
        // Only rows with STHAR_FTIRSIP '3' are note lines. Sorting by SIRA gives them in written
        // order, each as e.g. "FR-100:4:S00000000000001/1".
        db::Query q = conn->query(QStringLiteral(
            "SELECT STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND FISNO = :NO ORDER BY SIRA"));
        q.bind(QStringLiteral("NO"), no).exec();
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1:%2:%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                   q.value(3).toString());
        return l;
    }

    // Records the messages shown and hands out the queued answers. Tests clear it between
    // conversions, so texts() and last() reflect only the latest one.
    testsupport::ScopedDialogHost host;
};

// The quantities of one order line through a run of notes, closings and decisions; the ERP
// tables are read after every step.
TEST_F(SiparisBirlestirmeTest, QuantitiesAddUpAfterEveryStep)
{
    // Two orders for the same customer share FL-200. Both lines of each order stay listed until a
    // step ships them in full.
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}, {QStringLiteral("FL-200"), 5}},
                               QStringLiteral("S00000000000001"));
    const QString s2 = siparis(QStringLiteral("C001"), {{QStringLiteral("YG-300"), 3}, {QStringLiteral("FL-200"), 2}},
                               QStringLiteral("S00000000000002"));
    const QString s1k1 = s1 + QStringLiteral("/1"), s1k2 = s1 + QStringLiteral("/2");
    const QString s2k1 = s2 + QStringLiteral("/1"), s2k2 = s2 + QStringLiteral("/2");

    // One step: prepare the data, convert the selected lines, then check the message, the note,
    // the line quantities and what is still listed.
    struct Adim {
        const char* ad;
        std::function<void()> hazirla;
        QStringList secilen;
        QString mesaj;             // the message the step ends with
        QStringList notSatirlari;  // lines of the note it saves (none: no note)
        QList<QPair<QString, QString>> kalemler;  // order line → "teslim x, açık y"
        QStringList listedekiler;  // the customer's lines still listed afterwards
        bool eskiListe = false;    // converts from the list read before the step's change
    };
    const QString basari = QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...");
    // Steps run in sequence on the same database, so each expectation builds on what earlier steps
    // delivered. FR-100 (10 ordered) ships 4 with stock 4, then ships the remaining 6 and leaves
    // the list. YG-300 (3 ordered) ships 1, then 2 more.
    const QList<Adim> adimlar{
        {"open 10, stock 4: ships 4 and stays listed",
         [&] { stokKoy(QStringLiteral("FR-100"), 4); },
         {s1k1},
         basari,
         {QStringLiteral("FR-100:4:%1/1").arg(s1)},
         {{s1k1, QStringLiteral("teslim 4, açık 6")}},
         {s1k1, s1k2, s2k1, s2k2}},
        {"same line with stock 6: ships the rest and leaves the list",
         [&] { stokKoy(QStringLiteral("FR-100"), 6); },
         {s1k1},
         basari,
         {QStringLiteral("FR-100:6:%1/1").arg(s1)},
         {{s1k1, QStringLiteral("teslim 10, açık 0")}},
         {s1k2, s2k1, s2k2}},
        {"stock 0: listed, but nothing to ship",
         [&] { stokKoy(QStringLiteral("FL-200"), 0); },
         {s1k2},
         QStringLiteral("Teslim edilecek stok bulunamadı......"),
         {},
         {{s1k2, QStringLiteral("teslim 0, açık 5")}},
         {s1k2, s2k1, s2k2}},
        {"negative stock is skipped beside a line that ships",
         [&] {
             // Stock -3 is treated like no stock, so only YG-300 goes into this note.
             stokKoy(QStringLiteral("FL-200"), -3);
             stokKoy(QStringLiteral("YG-300"), 1);
         },
         {s1k2, s2k1},
         basari,
         {QStringLiteral("YG-300:1:%1/1").arg(s2)},
         {{s1k2, QStringLiteral("teslim 0, açık 5")}, {s2k1, QStringLiteral("teslim 1, açık 2")}},
         {s1k2, s2k1, s2k2}},
        {"two lines of two orders go into one note, each with its own order line",
         [&] {
             // Stock is set high enough that each line ships its full open quantity: 5 of FL-200
             // and 2 of YG-300.
             stokKoy(QStringLiteral("FL-200"), 20);
             stokKoy(QStringLiteral("YG-300"), 20);
         },
         {s1k2, s2k1},
         basari,
         {QStringLiteral("FL-200:5:%1/2").arg(s1), QStringLiteral("YG-300:2:%1/1").arg(s2)},
         {{s1k2, QStringLiteral("teslim 5, açık 0")}, {s2k1, QStringLiteral("teslim 3, açık 0")}},
         {s2k2}},
        {"a line closed by the closing window is never listed nor shipped, even from a list read before",
         [&] {
             // Closes the line by setting STHAR_HTUR to 'K'. Because eskiListe is true, the step
             // converts a list read before this update, so only the conversion's own check can
             // refuse the line.
             run(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = ? AND STRA_SIPKONT = 2"), {s2});
         },
         {s2k2},
         QStringLiteral("Netsis Uyari Mesajı: Sipariş kalemi kapatılmış, sevk edilemez: %1 / 2").arg(s2),
         {},
         {{s2k2, QStringLiteral("teslim 0, açık 2")}},
         {},
         true},
    };

    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ad);
        // Read before hazirla runs, so the last step can convert a list that still shows the line
        // it then closes.
        const db::ResultSet once = liste(QStringLiteral("C001"));
        a.hazirla();
        // Counting headers beforehand lets the step check for exactly one new note, or none.
        const int notlar = adet(QStringLiteral("TBLFATUIRS"));
        host->clear();
        const db::ResultSet rs = a.eskiListe ? once : liste(QStringLiteral("C001"));
        const IrsaliyeSonucu r = donustur(QStringLiteral("C001"), rs, bul(rs, a.secilen), irsOrtam());
        // A failed conversion carries its message in r.hata, while the other outcomes end with a
        // dialog message. The expected text is checked wherever the status says it lives.
        if (r.durum == IrsaliyeSonucu::Durum::Hata) {
            EXPECT_EQ(r.hata, a.mesaj);
        } else {
            ASSERT_FALSE(host->messages.isEmpty());
            EXPECT_EQ(host->messages.last().text, a.mesaj);
        }
        if (a.notSatirlari.isEmpty()) {
            // Covers both the no-stock message and the refusal: neither may add a header row.
            EXPECT_EQ(adet(QStringLiteral("TBLFATUIRS")), notlar);
        } else {
            ASSERT_EQ(r.durum, IrsaliyeSonucu::Durum::Tamam) << r.hata.toStdString();
            EXPECT_EQ(adet(QStringLiteral("TBLFATUIRS")), notlar + 1);
            EXPECT_EQ(notSatirlari(r.irsaliyeNo), a.notSatirlari);
        }
        for (const auto& [k, beklenen] : a.kalemler) {
            // Splits the key at '/', which works because the order numbers here contain no slash.
            const QStringList p = k.split(QLatin1Char('/'));
            EXPECT_EQ(kalem(p[0], p[1].toInt()), beklenen) << k.toStdString();
        }
        const db::ResultSet sonra = liste(QStringLiteral("C001"));
        QStringList listedekiler;
        for (int i = 0; i < sonra.rows.size(); ++i)
            listedekiler << sonra.rows[i].value(sonra.columnIndex(QStringLiteral("FISNO"))).toString() + QLatin1Char('/') +
                                sonra.rows[i].value(sonra.columnIndex(QStringLiteral("STRA_SIPKONT"))).toString();
        // Sorted because the list's order is not part of the expectation; the expected lists are
        // written in sorted order.
        listedekiler.sort();
        EXPECT_EQ(listedekiler, a.listedekiler);
    }
}

TEST_F(SiparisBirlestirmeTest, CancelledBalanceLeavesNothingForALaterShipment)
{
    // Stock of 50 is plenty, so any later refusal cannot be blamed on stock.
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 8}}, QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 50);
    // The dealer cancels the balance; the office carries the decision out.
    run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                       "VALUES ('C001', '2026-03-11', 'FR-100', ?, 8, 'IPTAL', 'A')"),
        {s1});
    // Closing the line and marking the cancel operation 'K' together play out the office's
    // decision.
    run(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = ?"), {s1});
    run(QStringLiteral("UPDATE tb_siparisbakiyeislem SET durum = 'K' WHERE islem = 'IPTAL'"));
    // A later release for shipping finds nothing.
    run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                       "VALUES ('C001', '2026-03-12', 'FR-100', ?, 8, 'SEVK', 'A')"),
        {s1});
    // Neither the release source nor the customer source lists the closed line, even though a new
    // open SEVK operation names it.
    EXPECT_EQ(liste(QStringLiteral("C001"), nullptr, true).rows.size(), 0);
    EXPECT_EQ(liste(QStringLiteral("C001")).rows.size(), 0);

    // And a note that names the closed line anyway is refused by the ERP.
    const db::ResultSet eski = [&] {
        // Reopens the line with 'H' just long enough to list it, then closes it again. eski holds
        // a row the database no longer treats as open.
        run(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'H' WHERE FISNO = ?"), {s1});
        db::ResultSet rs = liste(QStringLiteral("C001"));
        run(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = ?"), {s1});
        return rs;
    }();
    ASSERT_EQ(eski.rows.size(), 1);
    // The dump taken before the refused conversion must equal the one taken after it.
    const QStringList once = dokum(*conn);
    const IrsaliyeSonucu r = donustur(QStringLiteral("C001"), eski, {0}, irsOrtam());
    EXPECT_EQ(r.durum, IrsaliyeSonucu::Durum::Hata);
    EXPECT_EQ(r.hata, QStringLiteral("Netsis Uyari Mesajı: Sipariş kalemi kapatılmış, sevk edilemez: %1 / 1").arg(s1));
    EXPECT_EQ(dokum(*conn), once);
}

TEST_F(SiparisBirlestirmeTest, ReleasedLinesCloseExactlyTheirOperationsWithTheUsersCode)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 4}, {QStringLiteral("FL-200"), 6}},
                               QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 10);
    stokKoy(QStringLiteral("FL-200"), 10);
    // One open SEVK operation per product, each for 1 unit of the same order.
    for (const char* stok : {"FR-100", "FL-200"})
        run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                           "VALUES ('C001', '2026-03-11', ?, ?, 1, 'SEVK', 'A')"),
            {QString::fromLatin1(stok), s1});
    // Only the first line's operation is converted.
    const db::ResultSet rs = liste(QStringLiteral("C001"), nullptr, true);
    ASSERT_EQ(rs.rows.size(), 2);
    // Only FR-100's row is selected; FL-200's operation has to remain untouched.
    const QList<int> secili = bul(rs, {s1 + QStringLiteral("/1")});
    const IrsaliyeSonucu r = donustur(QStringLiteral("C001"), rs, secili, irsOrtam(), true);
    ASSERT_EQ(r.durum, IrsaliyeSonucu::Durum::Tamam) << r.hata.toStdString();
    // The closing user recorded is OFIS1, the value irsOrtam sets as plasiyerKodu, not the
    // kullaniciKodu "ofis".
    EXPECT_EQ(deger(QStringLiteral("SELECT durum || '|' || IFNULL(kapatan_kullanici, '') FROM tb_siparisbakiyeislem WHERE stok_kodu = 'FR-100'")).toString(),
              QStringLiteral("K|OFIS1"));
    EXPECT_EQ(deger(QStringLiteral("SELECT durum || '|' || IFNULL(kapatan_kullanici, '') FROM tb_siparisbakiyeislem WHERE stok_kodu = 'FL-200'")).toString(),
              QStringLiteral("A|"));
    // Closing also stamps a closing date on the converted operation.
    EXPECT_FALSE(deger(QStringLiteral("SELECT kapatma_tarihi FROM tb_siparisbakiyeislem WHERE stok_kodu = 'FR-100'")).isNull());
}

TEST_F(SiparisBirlestirmeTest, NoteCarriesTheOrderTextsAndRemovesTheOrdersTemporaryEntry)
{
    const QString s1 = siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 2}, {QStringLiteral("FL-200"), 1}},
                               QStringLiteral("S00000000000001"));
    // ACIKLAMA '77' ties this order to the tb_siparis_temp rows whose siparis_no is 77.
    run(QStringLiteral("UPDATE TBLSIPAMAS SET ACIKLAMA = '77' WHERE FATIRS_NO = ?"), {s1});
    run(QStringLiteral("UPDATE TBLFATUEK SET ACIK4 = 'ARAS KARGO', ACIK8 = 'kapıya teslim' WHERE FATIRSNO = ?"), {s1});
    // Only FR-100 of order 77 ships here, so its row is removed. The FL-200 row of 77 and the
    // FR-100 row of 78 remain, giving "77FL-200,78FR-100".
    run(QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu) VALUES (77, 'FR-100'), (77, 'FL-200'), (78, 'FR-100')"));
    stokKoy(QStringLiteral("FR-100"), 5);

    const db::ResultSet rs = liste(QStringLiteral("C002"));
    orders::IrsaliyeGirdisi g;
    g.listeAcik = true;
    g.satirlar = rs;
    g.secili = bul(rs, {s1 + QStringLiteral("/1")});
    g.cariKodu = QStringLiteral("C002");
    g.tarih = QDate(2026, 3, 12);
    g.cari = orders::cariOku(*conn, QStringLiteral("C002"));
    // faturaEkOku reads the order's extra texts so the note can carry them. The ASSERT makes sure
    // they were found.
    g.faturaEk = orders::faturaEkOku(*conn, s1, QStringLiteral("C002"));
    ASSERT_TRUE(g.faturaEk);
    host->answer({true});
    const IrsaliyeSonucu r = orders::irsaliyeOlustur(g, irsOrtam());
    ASSERT_EQ(r.durum, IrsaliyeSonucu::Durum::Tamam) << r.hata.toStdString();
    // The ERP chose the number; the header has the order's texts and the customer's representative.
    EXPECT_EQ(r.irsaliyeNo, QStringLiteral("A00000000000001"));
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIK4 || '|' || ACIK8 FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = ?"), {r.irsaliyeNo}).toString(),
              QStringLiteral("ARAS KARGO|kapıya teslim"));
    // C002 has no price condition, so the customer's representative P02 goes on the header.
    EXPECT_EQ(deger(QStringLiteral("SELECT PLA_KODU FROM TBLFATUIRS WHERE FATIRS_NO = ?"), {r.irsaliyeNo}).toString(), QStringLiteral("P02"));
    EXPECT_EQ(deger(QStringLiteral("SELECT group_concat(siparis_no || stok_kodu) FROM tb_siparis_temp")).toString(),
              QStringLiteral("77FL-200,78FR-100"));
}

TEST_F(SiparisBirlestirmeTest, ChecksStopInOrderBeforeAnythingIsWritten)
{
    siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}}, QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 3);
    // A single open line: 10 ordered, stock 3. Cases that need selected rows reuse it.
    const db::ResultSet dolu = liste(QStringLiteral("C001"));
    struct Durum {
        const char* ad;
        bool listeAcik;
        db::ResultSet satirlar;
        QList<int> secili;
        QString cari, irsaliyeNo;
        bool cevap;
        orders::Odak odak;
        QStringList mesajlar;
        IrsaliyeSonucu::Durum durum;
    };
    const QString soru = QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");
    // Each case breaks one check. An empty open list stops at BelgeNo and no customer stops at
    // CariKodu, both silently. A note number 14 characters long (others here have 15) stops at
    // IrsaliyeNo. An unloaded list shows the selection message, and answering No shows only the
    // question and ends in Vazgecti.
    const QList<Durum> durumlar{
        {"open empty list", true, {}, {}, QStringLiteral("C001"), {}, true, orders::Odak::BelgeNo, {}, IrsaliyeSonucu::Durum::Durdu},
        {"no customer", true, dolu, {0}, {}, {}, true, orders::Odak::CariKodu, {}, IrsaliyeSonucu::Durum::Durdu},
        {"note number of 14", true, dolu, {0}, QStringLiteral("C001"), QStringLiteral("I0000000000001"), true,
         orders::Odak::IrsaliyeNo, {}, IrsaliyeSonucu::Durum::Durdu},
        {"list not loaded, customer typed", false, {}, {}, QStringLiteral("C001"), {}, true, orders::Odak::Yok,
         {QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")}, IrsaliyeSonucu::Durum::Durdu},
        {"answer No", true, dolu, {0}, QStringLiteral("C001"), {}, false, orders::Odak::Yok, {soru},
         IrsaliyeSonucu::Durum::Vazgecti},
    };
    const QStringList once = dokum(*conn);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Clearing the answers as well means an answer left unused by a case that stopped early
        // cannot leak into the next case.
        host->clear();
        host->answers.clear();
        host->answer({d.cevap});
        orders::IrsaliyeGirdisi g;
        g.listeAcik = d.listeAcik;
        g.satirlar = d.satirlar;
        g.secili = d.secili;
        g.cariKodu = d.cari;
        g.irsaliyeNo = d.irsaliyeNo;
        const IrsaliyeSonucu r = orders::irsaliyeOlustur(g, irsOrtam());
        EXPECT_EQ(r.durum, d.durum);
        EXPECT_EQ(r.odak, d.odak);
        EXPECT_EQ(host->texts(), d.mesajlar);
    }
    // One dump after all five cases shows that none of them wrote anything.
    EXPECT_EQ(dokum(*conn), once);
}

// The note fails while it is saved, after the number was drawn and the first line delivered:
// every table is as it was.
TEST_F(SiparisBirlestirmeTest, FailedSaveLeavesEveryTableAsItWas)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 4}, {QStringLiteral("FL-200"), 6}},
                               QStringLiteral("S00000000000001"));
    // Links the order to temporary entries, so a successful save would remove them; the dump shows
    // they survive the failure.
    run(QStringLiteral("UPDATE TBLSIPAMAS SET ACIKLAMA = '77' WHERE FATIRS_NO = ?"), {s1});
    run(QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu) VALUES (77, 'FR-100'), (77, 'FL-200')"));
    for (const char* stok : {"FR-100", "FL-200"}) {
        stokKoy(QString::fromLatin1(stok), 10);
        run(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                           "VALUES ('C001', '2026-03-11', ?, ?, 1, 'SEVK', 'A')"),
            {QString::fromLatin1(stok), s1});
    }
    // SIRA 2 is the second note line, so the save fails only after the first line has been
    // inserted.
    run(QStringLiteral("CREATE TRIGGER zorla_hata BEFORE INSERT ON TBLSTHAR WHEN NEW.SIRA = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    const db::ResultSet rs = liste(QStringLiteral("C001"), nullptr, true);
    ASSERT_EQ(rs.rows.size(), 2);
    const QStringList once = dokum(*conn);

    orders::IrsaliyeOrtami o = irsOrtam();
    // With seriOtomatik set, the number is drawn from series I, which is how TBLBELGENO enters the
    // comparison.
    o.seriOtomatik = true;
    const IrsaliyeSonucu r = donustur(QStringLiteral("C001"), rs, {0, 1}, o, true);
    EXPECT_EQ(r.durum, IrsaliyeSonucu::Durum::Hata);
    EXPECT_TRUE(r.hata.startsWith(QStringLiteral("Netsis Uyari Mesajı: Veritabanı hatası: "))) << r.hata.toStdString();
    EXPECT_TRUE(r.hata.contains(QStringLiteral("disk dolu"))) << r.hata.toStdString();
    // The dump also includes TBLBELGENO, the order lines and the balance operations, so the drawn
    // number and the first line must both be undone.
    EXPECT_EQ(dokum(*conn), once);
    EXPECT_FALSE(host->texts().contains(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")));

    // The same conversion goes through once the fault is gone, with the number the failed one drew.
    run(QStringLiteral("DROP TRIGGER zorla_hata"));
    const IrsaliyeSonucu r2 = donustur(QStringLiteral("C001"), rs, {0, 1}, o, true);
    ASSERT_EQ(r2.durum, IrsaliyeSonucu::Durum::Tamam) << r2.hata.toStdString();
    EXPECT_EQ(r2.irsaliyeNo, QStringLiteral("I00000000000001"));
}

TEST_F(SiparisBirlestirmeTest, NumberThatCannotBeDrawnStopsTheNoteAndChangesNothing)
{
    siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 4}}, QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 10);
    const db::ResultSet rs = liste(QStringLiteral("C001"));
    const QStringList once = dokum(*conn);
    orders::IrsaliyeOrtami o = irsOrtam();
    o.seriOtomatik = true;
    orders::IrsaliyeGirdisi g;
    g.listeAcik = true;
    g.satirlar = rs;
    g.secili = {0};
    g.cariKodu = QStringLiteral("C001");
    // Automatic numbering with no series is expected to fail before anything is written.
    g.seri = QString();  // no series to draw from
    host->answer({true});
    const IrsaliyeSonucu r = orders::irsaliyeOlustur(g, o);
    EXPECT_EQ(r.durum, IrsaliyeSonucu::Durum::Hata);
    EXPECT_EQ(r.hata, QStringLiteral("Netsis Uyari Mesajı: Fatura Kaydedilemedi. Hata mesaji: Belge serisi boş olamaz"));
    EXPECT_EQ(dokum(*conn), once);
}

// Two office users load the same open line; the one who converts second ships nothing.
TEST_F(SiparisBirlestirmeTest, TwoConvertersNeverShipTheSameOpenLineTwice)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}}, QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 30);
    // A second connection stands in for another workstation on the same database.
    auto ikinci = tdb.open(QStringLiteral("test.t2.v1"));
    const db::ResultSet birinciListe = liste(QStringLiteral("C001"));
    const db::ResultSet ikinciListe = liste(QStringLiteral("C001"), ikinci.get());

    // The first conversion delivers all 10. The second still holds a list showing 10 open, but the
    // ERP sees 0 and refuses.
    const IrsaliyeSonucu r1 = donustur(QStringLiteral("C001"), birinciListe, {0}, irsOrtam());
    ASSERT_EQ(r1.durum, IrsaliyeSonucu::Durum::Tamam) << r1.hata.toStdString();
    const QStringList sonra = dokum(*conn);
    const IrsaliyeSonucu r2 = donustur(QStringLiteral("C001"), ikinciListe, {0}, irsOrtam(ikinci.get()));
    EXPECT_EQ(r2.durum, IrsaliyeSonucu::Durum::Hata);
    EXPECT_EQ(r2.hata, QStringLiteral("Netsis Uyari Mesajı: Sipariş kaleminin açık bakiyesi yetersiz: %1 / 1 (FR-100) açık 0, "
                                      "sevk edilmek istenen 10")
                           .arg(s1));
    // The refused second conversion leaves the tables exactly as the first one left them.
    EXPECT_EQ(dokum(*conn), sonra);
    EXPECT_EQ(kalem(s1, 1), QStringLiteral("teslim 10, açık 0"));

    // While one conversion is being saved, the other workstation cannot write at all.
    run(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_GCMIK = 20 WHERE FISNO = ?"), {s1});
    // A busy timeout of 0 makes the second connection fail immediately with "database is locked"
    // instead of waiting for the lock.
    sqlite3_busy_timeout(db::embedded::handleOf(*ikinci), 0);
    // The destructor clears the global hook when the test leaves scope, even after a failed ASSERT
    // returns early.
    struct KancaTemizle {
        ~KancaTemizle() { erp::numaraCekilirken = nullptr; }
    } temizle;
    const db::ResultSet l1 = liste(QStringLiteral("C001"));
    const db::ResultSet l2 = liste(QStringLiteral("C001"), ikinci.get());
    IrsaliyeSonucu araya;
    bool arayaGirdi = false;
    // Runs while the first conversion draws its number, so the second workstation tries to convert
    // mid-save. The flag lets it act only once, even if the hook fires again.
    erp::numaraCekilirken = [&](const QString&) {
        if (arayaGirdi)
            return;
        arayaGirdi = true;
        araya = donustur(QStringLiteral("C001"), l2, {0}, irsOrtam(ikinci.get()));
    };
    orders::IrsaliyeOrtami o = irsOrtam();
    o.seriOtomatik = true;
    const IrsaliyeSonucu r3 = donustur(QStringLiteral("C001"), l1, {0}, o);
    ASSERT_EQ(r3.durum, IrsaliyeSonucu::Durum::Tamam) << r3.hata.toStdString();
    ASSERT_TRUE(arayaGirdi);
    EXPECT_EQ(araya.durum, IrsaliyeSonucu::Durum::Hata);
    EXPECT_TRUE(araya.hata.contains(QStringLiteral("database is locked"))) << araya.hata.toStdString();
    // Only the first conversion counts: 10 earlier plus 10 now is 20 delivered, across two note
    // headers in total.
    EXPECT_EQ(kalem(s1, 1), QStringLiteral("teslim 20, açık 0"));
    EXPECT_EQ(adet(QStringLiteral("TBLFATUIRS")), 2);
}

// A quantity above the open balance that reaches the ERP, however it got there.
TEST_F(SiparisBirlestirmeTest, ErpRefusesMoreThanTheOpenBalanceAndWritesNothing)
{
    const QString s1 = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 10}}, QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 30);
    db::ResultSet rs = liste(QStringLiteral("C001"));
    ASSERT_EQ(rs.rows.size(), 1);
    // Raises the quantity to ship past the open 10, bypassing whatever limit the list applied.
    rs.rows[0][rs.columnIndex(QStringLiteral("KESILECEKMIK"))] = 12.5;
    const QStringList once = dokum(*conn);
    const IrsaliyeSonucu r = donustur(QStringLiteral("C001"), rs, {0}, irsOrtam());
    EXPECT_EQ(r.durum, IrsaliyeSonucu::Durum::Hata);
    // The open amount prints as "10" but the requested amount prints with two decimals as "12.50".
    EXPECT_EQ(r.hata, QStringLiteral("Netsis Uyari Mesajı: Sipariş kaleminin açık bakiyesi yetersiz: %1 / 1 (FR-100) açık 10, "
                                     "sevk edilmek istenen 12.50")
                          .arg(s1));
    EXPECT_EQ(dokum(*conn), once);
}

TEST_F(SiparisBirlestirmeTest, SelectionTotalAddsTheOpenAmountOfTheSelectedRows)
{
    db::ResultSet rs;
    rs.columns = {QStringLiteral("NETTUTAR")};
    // A NULL amount counts as 0. Selecting all four rows gives 0.1 + 0.2 + 1234.5 + 0 = 1234.8.
    rs.rows = {{0.1}, {0.2}, {1234.5}, {QVariant()}};
    struct Durum {
        QList<int> secili;
        double toplam;
    };
    for (const Durum& d : {Durum{{}, 0}, Durum{{0, 1}, 0.3}, Durum{{0, 1, 2, 3}, 1234.8}})
        EXPECT_DOUBLE_EQ(orders::secimToplami(rs, d.secili), d.toplam);
    // The default locale decides the decimal separator: a comma in Turkish, a point in C.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(orders::secimToplamiMetni(1234.8), QStringLiteral("Seçilenlerin Tutarı : 1234,80"));
    // Restoring the C locale keeps later tests from inheriting the Turkish separator.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(orders::secimToplamiMetni(0), QStringLiteral("Seçilenlerin Tutarı : 0.00"));
}

// The branch and the customer decide between the price condition and the representative.
TEST_F(SiparisBirlestirmeTest, ConditionOrRepresentativeByBranchAndCustomer)
{
    struct Durum {
        const char* ad;
        QString cari;
        int sube;
        QString kosul, plasiyer;
    };
    // C001 gets condition K2 on branch 0 but representative P01 on branch 1. C002 always gets P02.
    const QList<Durum> durumlar{
        {"condition customer, branch with conditions", QStringLiteral("C001"), 0, QStringLiteral("K2"), QString()},
        {"condition customer, branch without", QStringLiteral("C001"), 1, QString(), QStringLiteral("P01")},
        {"customer without a condition", QStringLiteral("C002"), 0, QString(), QStringLiteral("P02")},
    };
    // Gives every stock card a list price of 100, so the single line carries a value.
    run(QStringLiteral("UPDATE TB_STOKSABIT SET LISTE_FIAT = 100"));
    stokKoy(QStringLiteral("FR-100"), 100);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ac(d.sube);
        const QString no = siparis(d.cari, {{QStringLiteral("FR-100"), 1}});
        const db::ResultSet rs =
            orders::satirlariGetir(*conn, orders::SatirKaynagi::Siparis, no, {}, d.sube);
        ASSERT_EQ(rs.rows.size(), 1);
        orders::IrsaliyeGirdisi g;
        g.listeAcik = true;
        g.satirlar = rs;
        g.secili = {0};
        g.cariKodu = d.cari;
        g.sube = d.sube;
        g.cari = orders::cariOku(*conn, d.cari);
        host->answer({true});
        const IrsaliyeSonucu r = orders::irsaliyeOlustur(g, irsOrtam());
        ASSERT_EQ(r.durum, IrsaliyeSonucu::Durum::Tamam) << r.hata.toStdString();
        EXPECT_EQ(deger(QStringLiteral("SELECT IFNULL(KOSULKODU, '') FROM TBLFATUIRS WHERE FATIRS_NO = ?"), {r.irsaliyeNo}).toString(), d.kosul);
        EXPECT_EQ(deger(QStringLiteral("SELECT IFNULL(PLA_KODU, '') FROM TBLFATUIRS WHERE FATIRS_NO = ?"), {r.irsaliyeNo}).toString(), d.plasiyer);
    }
}

// "Basım" prints through the ERP unless the program's own sheet is asked for; a printer that
// fails leaves the saved note as it is.
TEST_F(SiparisBirlestirmeTest, PrintsThroughTheErpAndAPrintFailureKeepsTheNote)
{
    const QString s1 = siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 2}, {QStringLiteral("FL-200"), 2}},
                               QStringLiteral("S00000000000001"));
    stokKoy(QStringLiteral("FR-100"), 5);
    stokKoy(QStringLiteral("FL-200"), 5);
    // Selects the row holding the given stock code. If none matches, secili stays empty.
    auto tekSatir = [&](const QString& stok, bool basim, const orders::IrsaliyeOrtami& o) {
        const db::ResultSet rs = liste(QStringLiteral("C002"));
        orders::IrsaliyeGirdisi g;
        g.listeAcik = true;
        g.satirlar = rs;
        for (int i = 0; i < rs.rows.size(); ++i)
            if (rs.rows[i].value(rs.columnIndex(QStringLiteral("STOK_KODU"))).toString() == stok)
                g.secili = {i};
        g.cariKodu = QStringLiteral("C002");
        g.basim = basim;
        g.cari = orders::cariOku(*conn, QStringLiteral("C002"));
        host->answer({true});
        return orders::irsaliyeOlustur(g, o);
    };
    const IrsaliyeSonucu r = tekSatir(QStringLiteral("FR-100"), true, irsOrtam());
    ASSERT_EQ(r.durum, IrsaliyeSonucu::Durum::Tamam) << r.hata.toStdString();
    // basilanlar records what went to the ERP printer; the first note prints once, with the ERP
    // heading and its number.
    ASSERT_EQ(basilanlar.size(), 1);
    EXPECT_EQ(basilanlar[0].baslik, QStringLiteral("SEVK İRSALİYESİ"));
    EXPECT_EQ(basilanlar[0].bilgiler.value(0).sol, QStringLiteral("Belge No : %1").arg(r.irsaliyeNo));

    orders::IrsaliyeOrtami bozuk = irsOrtam();
    // A printer that throws ErpHatasi stands in for a printing failure after the save.
    bozuk.erp.yazdir = [](const reports::Rapor&) { throw erp::ErpHatasi(QStringLiteral("Yazıcı hazır değil")); };
    host->clear();
    const IrsaliyeSonucu r2 = tekSatir(QStringLiteral("FL-200"), true, bozuk);
    // A print failure gets its own status. The success message has already been shown, the line is
    // fully delivered, and the note exists exactly once.
    EXPECT_EQ(r2.durum, IrsaliyeSonucu::Durum::BaskiHatasi);
    EXPECT_EQ(r2.hata, QStringLiteral("Irsaliye Basılamadı. Hata mesaji: Yazıcı hazır değil"));
    EXPECT_EQ(host->texts().last(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    EXPECT_EQ(kalem(s1, 2), QStringLiteral("teslim 2, açık 0"));
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = ?"), {r2.irsaliyeNo}).toInt(), 1);
}
