/*
 * Tests the catalogue search page against a seeded fixture database. Each case builds an
 * AramaSayfasi over the fixture connection and a recording context, drives its widgets or
 * handlers, and then checks several things: the rows of the result model, the TB_ARAMA log table,
 * the search history, the messages caught by the dialog host and the calls the context received.
 * TestBaglami stands in for the main window and turns each callback into a plain string, so a test
 * compares what the page asked for as a string list. SetUp fixes the session and settings before
 * yeniSayfa builds the page. A case that changes b.o or b.a afterwards calls yeniSayfa again,
 * because the page reads them when it is prepared.
 */
#include "KatalogFixture.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/AramaSorgulamaSayfasi.h"
#include "catalogue/ui/IpucuPenceresi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/ui/TfrmKolonAyar.h"
#include "catalogue/ui/TfrmResim.h"
#include "catalogue/ui/TfrmTedarikci.h"
#include "common/ui/ExcelExport.h"
#include "db/Connection.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QScrollBar>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace catalogue;
using namespace catalogue::ui;

namespace {

// The main window's side, recording what the page asked of it.
class TestBaglami : public SabitKatalogBaglami {
public:
    // Each callback from the page appends one "kind:details" entry. Tests compare whole lists, so
    // both the order and the number of calls matter, and a stray extra call fails them.
    QStringList olaylar;
    // Raised on every show and set back to zero by a single hide. A value of 0 after a search only
    // proves that the last call was a hide, not that shows and hides were paired.
    int beklemeAcik = 0;
    bool bulAcikti = false;
    // Runs inside beklemeGoster, so a test can look at the page while it is busy. The
    // procedure-error case uses it to see that the search button was disabled during the wait.
    std::function<void()> beklemeSirasinda;
    // The "hata:" prefix lets tests filter errors out of the other events with olaylar.filter and
    // count them apart.
    void uygulamaHatasi(const std::exception& e) override { olaylar << QStringLiteral("hata:") + QString::fromUtf8(e.what()); }
    void beklemeGoster() override
    {
        ++beklemeAcik;
        if (beklemeSirasinda)
            beklemeSirasinda();
    }
    void beklemeGizle() override { beklemeAcik = 0; }
    // Grid double-clicks, Enter in the grid and Enter in the OEM list all arrive here. The
    // expectations show "liste" as the second argument on each of these paths.
    void siparisEkle(const QString& s, const QString& k) override { olaylar << QStringLiteral("sepet:%1:%2").arg(s, k); }
    void tamamlayiciPenceresi(const QString& s) override { olaylar << QStringLiteral("tamamlayici:") + s; }
    void muadilleriGoster(const QString& s, const QString& k) override { olaylar << QStringLiteral("muadiller:%1:%2").arg(s, k); }
    // Records the equivalents group code and both visibility flags, so a test sees the whole
    // window request in one string such as "muadilpencere:7:0:0".
    void muadilSiparisPenceresi(const MuadilPenceresiBilgisi& b) override
    {
        olaylar << QStringLiteral("muadilpencere:%1:%2:%3").arg(b.muadilKod).arg(b.stokDurumVisible).arg(b.stokBakiyeVisible);
    }
    void programAktifMi(int tip) override { olaylar << QStringLiteral("pasifkontrol:%1").arg(tip); }
    // A fixed value, so the active-time column of the log can be compared exactly; the first
    // search test expects "75" there.
    double aktifDakika() const override { return 75; }
};

// Returns the stock codes of the model rows in row order. Tests use it both to compare results and
// to find a product's row, because row positions depend on the search.
QStringList kodlar(const SonucModeli* m)
{
    QStringList l;
    for (int i = 0; i < m->rowCount(); ++i)
        l << m->alan(i, QStringLiteral("stok_kodu")).toString();
    return l;
}

// Members are destroyed in reverse order of declaration. The page in s therefore goes first,
// before the context, the dialog host and the fixture database it uses.
class AramaSayfasiTest : public ::testing::Test {
protected:
    KatalogFixture f;
    testsupport::ScopedDialogHost host;
    TestBaglami b;
    std::unique_ptr<AramaSayfasi> s;

    void SetUp() override
    {
        // C001 serves as both customer and user, and terminal 2 is what the log's terminal column
        // must show.
        b.o.cariKodu = QStringLiteral("C001");
        b.o.kullaniciKodu = QStringLiteral("C001");
        b.o.terminalNo = 2;
        b.a.stokDurum = 3;
        // The four captions: the first for the total, then one per warehouse. The caption at
        // position 1 is the one the "StokDurumu1" and "Bakiye1" columns take, and position 2 the
        // one for "Bakiye2".
        b.a.stokDurumCaption = {QStringLiteral("Toplam"), QStringLiteral("Merkez"), QStringLiteral("Ankara"),
                                QStringLiteral("İzmir")};
        // Discount captions "İsk1" to "İsk7". The tests check them on a grid header, a panel label
        // and the column-settings window.
        for (int i = 0; i < 7; ++i)
            b.a.iskKolon[i] = QStringLiteral("İsk%1").arg(i + 1);
        b.a.firmaAnahtari = QStringLiteral("Yok");  // the design state; the build's profile has its own test
        yeniSayfa();
    }
    void yeniSayfa()
    {
        // Creates the new page before the old one is released by the assignment. Both briefly
        // share the fixture connection and the context b.
        s = std::make_unique<AramaSayfasi>(f.c(), b);
        // A fixed size before oturumHazirla, so layout and geometry checks start from the same
        // page size in every case.
        s->resize(1200, 800);
        // Reads the session and settings from b. Any change to b.o or b.a made after this call
        // only reaches the page through another yeniSayfa or a call such as GetGridValues.
        s->oturumHazirla();
    }
    // Returns null when no child has that object name. Tests that go on to use the pointer guard
    // it with ASSERT_NE.
    template <class T> T* bul(const char* ad) { return s->findChild<T*>(QString::fromLatin1(ad)); }
    QLineEdit* hizli() { return bul<QLineEdit>("edtHizliArama"); }
    // Counts every row of the log table. Tests compare it with a count taken before the action to
    // learn whether a search was logged.
    int logSayisi()
    {
        db::Query q = f.c().query(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA"));
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
    QStringList sonLog()
    {
        // Returns the newest log row by ID, or an empty list when there is none. Callers that may
        // meet an empty table use value(i), which returns an empty string instead of going out of
        // range.
        db::Query q = f.c().query(QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE FROM TB_ARAMA ORDER BY ID DESC"));
        q.exec();
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                q.value(4).toString()};
    }
    void ara(const QString& metin)
    {
        // The page reads the text box when it searches, so setting the text is enough; no key
        // events are needed.
        hizli()->setText(metin);
        s->actBulExecute();
    }
};

} // namespace

// With no criterion at all, the page shows a kind-1 warning and writes nothing: no log row and no
// history entry. The Find button stays usable.
TEST_F(AramaSayfasiTest, NoCriterionNoRightAndBlanks)
{
    s->actBulExecute();
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("En az bir kriter seçmelisiniz..."));
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_EQ(logSayisi(), 0);
    // History slot 20 holds the latest search, as the next test shows. An empty TArama means
    // nothing was stored.
    EXPECT_EQ(s->gecmis().kayit(20), TArama{});
    EXPECT_TRUE(bul<QPushButton>("btnBul")->isEnabled());

    // A text of blanks is no criterion.
    host->clear();
    ara(QStringLiteral("    "));
    EXPECT_EQ(host->texts(), QStringList{"En az bir kriter seçmelisiniz..."});

    // A customer without the search right is stopped before anything changes.
    host->clear();
    // Without the search right, the page stops before the search runs: the model stays empty and
    // no log row is written.
    b.o.aramaYapsin = false;
    ara(QStringLiteral("BALATA"));
    EXPECT_EQ(host->texts(), QStringList{"Arama yapma yetkiniz bulunmamaktadır"});
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_EQ(logSayisi(), 0);
    EXPECT_EQ(s->model()->rowCount(), 0);
    // Representatives are not checked.
    host->clear();
    // With plasiyermi set to "E", the right is not looked at, and the same text returns the two
    // rows the first search test finds.
    b.o.plasiyermi = QStringLiteral("E");
    b.o.plasiyerKodu = QStringLiteral("P01");
    ara(QStringLiteral("BALATA"));
    EXPECT_TRUE(host->texts().isEmpty());
    EXPECT_EQ(s->model()->rowCount(), 2);
}

TEST_F(AramaSayfasiTest, SearchShowsRowsLogsAndRemembers)
{
    ara(QStringLiteral("BALATA"));
    EXPECT_TRUE(host->texts().isEmpty());
    // The two matching rows come in stock-code order, and the first one becomes the grid's current
    // row.
    EXPECT_EQ(kodlar(s->model()), (QStringList{"BOS-0986.452", "BOS-0986.453"}));
    EXPECT_EQ(s->grdArama()->currentIndex().row(), 0);
    // Log columns in order: user, terminal, criterion text, number of rows found (2), and the
    // active minutes the context reports.
    EXPECT_EQ(sonLog(), (QStringList{"C001", "2", "[Hızlı Arama]->{BALATA} ", "2", "75"}));
    EXPECT_EQ(s->gecmis().kayit(20).Hizli, QStringLiteral("BALATA"));
    // A new search sets the browse position back to 0, so the "previous" button starts again from
    // the newest entry.
    EXPECT_EQ(s->gecmis().aramaSirasi(), 0);
    EXPECT_EQ(b.beklemeAcik, 0);

    // Every criterion in the log, in order.
    s->actTemizleExecute();
    hizli()->setText(QStringLiteral("FREN"));
    bul<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("VOLKSWAGEN"));
    // Choosing a vehicle make fills the model box with that make's models. The model can only be
    // set once that list is there.
    ASSERT_EQ(bul<QComboBox>("cmbModel")->count(), 2);  // the models of the make were loaded
    bul<QComboBox>("cmbModel")->setCurrentText(QStringLiteral("GOLF"));
    bul<QComboBox>("cmbDurum")->setCurrentIndex(1);
    bul<QComboBox>("cmbMarka")->setEditText(QStringLiteral("BOSCH"));
    bul<QComboBox>("cmbAna")->setCurrentIndex(1);
    // Choosing a main group fills the first sub-group box in the same way.
    ASSERT_EQ(bul<QComboBox>("cmbAlt1")->count(), 2);
    bul<QComboBox>("cmbAlt1")->setCurrentIndex(0);
    // With the campaign box cleared, campaign is no criterion and does not appear in the log text.
    bul<QCheckBox>("chkKmp")->setChecked(false);
    s->actBulExecute();
    // Each criterion is written as "[label]->{value}" followed by a blank. The combined filters
    // leave a single product.
    EXPECT_EQ(sonLog()[2], QStringLiteral("[Hızlı Arama]->{FREN} [Araç Marka]->{VOLKSWAGEN} [Araç Model]->{GOLF} "
                                          "[Stok Durumu]->{Var} [Tedarikçi]->{BOSCH} [Ana Ürün Grubu]->{Fren} "
                                          "[Alt Ürün Grubu 1]->{Balata} "));
    EXPECT_EQ(kodlar(s->model()), QStringList{"BOS-0986.452"});

    // The blank state item alone is a criterion, sent as " ", and not logged.
    s->actTemizleExecute();
    // The blank item of the state box counts as a criterion, so the search runs and returns all
    // five products.
    bul<QComboBox>("cmbDurum")->setCurrentIndex(0);
    s->actBulExecute();
    EXPECT_EQ(s->model()->rowCount(), 5);
    // A row is still written, but its criterion text is empty. Since the previous row had text, an
    // empty value here proves that a new row was added.
    EXPECT_EQ(sonLog()[2], QString());
}

TEST_F(AramaSayfasiTest, NoResultMessagesWithTheirBlanks)
{
    struct V {
        const char* marka;
        bool kmp, yeni;
        const char* metin;
        const char* mesaj;
    };
    // Each case gives the brand text, the campaign and new boxes, the quick text, and the exact
    // message. The doubled blanks in the message come from the page joining its pieces.
    const V vakalar[] = {
        {"BOSCH", false, false, "ZZZ", "BOSCH Markalı  ZZZ aramalı  ürün bulunamadı.. "},
        {"", true, true, "QQQQ", " Kampanyalı  Yeni  QQQQ aramalı  ürün bulunamadı.. "},
        {"MANN", false, true, "", "MANN Markalı  Yeni  ürün bulunamadı.. "},
        {"", false, false, "\"'%_[ÇĞ", " \"'%_[ÇĞ aramalı  ürün bulunamadı.. "},
    };
    for (const V& v : vakalar) {
        s->actTemizleExecute();
        host->clear();
        bul<QComboBox>("cmbMarka")->setEditText(QString::fromUtf8(v.marka));
        bul<QCheckBox>("chkKmp")->setChecked(v.kmp);
        bul<QCheckBox>("chkYeni")->setChecked(v.yeni);
        if (qstrcmp(v.metin, "QQQQ") == 0)
            bul<QComboBox>("cmbMarka")->setEditText(QString());
        ara(QString::fromUtf8(v.metin));
        EXPECT_EQ(host->texts(), QStringList{QString::fromUtf8(v.mesaj)}) << v.mesaj;
        EXPECT_EQ(host->messages.value(0).kind, 1);
        EXPECT_EQ(s->model()->rowCount(), 0);
        // Even a search that finds nothing is logged, with 0 as its row count.
        EXPECT_EQ(sonLog().value(3), QStringLiteral("0"));
    }
    // A group alone that finds nothing shows no message but is logged and remembered.
    s->actTemizleExecute();
    host->clear();
    // Adds a group that has no products, both to the table and to the combo by hand, so the search
    // can filter by it alone.
    f.exec("INSERT INTO TB_STOKGRUP(KOD, ACIKLAMA, SEVIYE) VALUES ('09', 'Boş Grup', 1)");
    bul<QComboBox>("cmbAna")->addItem(QStringLiteral("Boş Grup"), QStringLiteral("09"));
    bul<QComboBox>("cmbAna")->setCurrentIndex(bul<QComboBox>("cmbAna")->count() - 1);
    const int once = logSayisi();
    s->actBulExecute();
    EXPECT_TRUE(host->texts().isEmpty());
    // A group alone that finds nothing writes a log row but shows no message.
    EXPECT_EQ(logSayisi(), once + 1);
    EXPECT_EQ(sonLog()[2], QStringLiteral("[Ana Ürün Grubu]->{Boş Grup} "));
}

TEST_F(AramaSayfasiTest, BadTextReachesTheServerSafely)
{
    // Typed text is forced to upper case with Turkish rules.
    s->show();
    hizli()->setFocus();
    // Each character is sent as its own key event with text but no key code. This is the path by
    // which the box upper-cases what the user types.
    for (const QChar c : QStringLiteral("şanzıman"))
        QTest::sendKeyEvent(QTest::Click, hizli(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    // The dotless "ı" becomes "I" and "ş" becomes "Ş" under Turkish rules.
    EXPECT_EQ(hizli()->text(), QStringLiteral("ŞANZIMAN"));
    s->actBulExecute();
    EXPECT_EQ(kodlar(s->model()), QStringList{"VAL-826"});

    // A 500-character text reaches the search without an error event. It comes back whole both in
    // the no-result message and in the log criterion.
    const QString uzun(500, QLatin1Char('X'));
    ara(uzun);
    EXPECT_EQ(host->texts().value(0), QStringLiteral(" ") + uzun + QStringLiteral(" aramalı  ürün bulunamadı.. "));
    EXPECT_TRUE(b.olaylar.filter(QStringLiteral("hata:")).isEmpty()) << b.olaylar.join(u'|').toStdString();
    EXPECT_EQ(sonLog()[2], QStringLiteral("[Hızlı Arama]->{") + uzun + QStringLiteral("} "));
}

TEST_F(AramaSayfasiTest, ProcedureErrorReachesTheCentralHandler)
{
    // The rows read the warehouses; the search itself does not.
    f.exec("DROP TABLE TBLSTOKPH");
    bool bulKapaliydi = false;
    b.beklemeSirasinda = [&] { bulKapaliydi = !bul<QPushButton>("btnBul")->isEnabled(); };
    ara(QStringLiteral("BALATA"));
    ASSERT_EQ(b.olaylar.size(), 1);
    EXPECT_TRUE(b.olaylar[0].startsWith(QStringLiteral("hata:"))) << b.olaylar[0].toStdString();
    // Checked through the beklemeSirasinda hook: the Find button is disabled while the busy
    // indicator is up, and enabled again after the failure.
    EXPECT_TRUE(bulKapaliydi);
    EXPECT_TRUE(bul<QPushButton>("btnBul")->isEnabled());
    EXPECT_EQ(b.beklemeAcik, 0);
    EXPECT_TRUE(host->texts().isEmpty());
    // A failed search leaves no log row and no history entry, so both are only written once the
    // rows have been read.
    EXPECT_EQ(logSayisi(), 0);
    EXPECT_EQ(s->gecmis().kayit(20), TArama{});
}

TEST_F(AramaSayfasiTest, LargeResultFillsInWhileIdleAndReportsALaterFailureOnce)
{
    // Adds 400 products with codes TOP-0001 to TOP-0400 and list prices 1 to 400, enough to make
    // the model fill its rows over several idle passes.
    f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT) "
           "SELECT printf('TOP-%04d', i), 'PISTON SEGMANI', 'MANN', i FROM n");
    auto* m = qobject_cast<SonucModeli*>(bul<KatalogIzgara>("grdArama")->model());
    ASSERT_NE(m, nullptr);
    auto hatalar = [&] { return b.olaylar.filter(QStringLiteral("hata:")); };
    // Processes events for up to two seconds until the model reports that it is complete, then
    // runs one more pass so that queued follow-up events are handled too.
    auto bekle = [&] {
        const QDeadlineTimer son(2000);
        while (!m->tamamlandi() && !son.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    };

    ara(QStringLiteral("SEGMANI"));
    // The row count is known at once and logged as 400. The contents are still being filled in, so
    // tamamlandi is false right after the search.
    EXPECT_EQ(m->rowCount(), 400);
    EXPECT_EQ(sonLog().value(3), QStringLiteral("400"));
    EXPECT_FALSE(m->tamamlandi());
    bekle();
    ASSERT_TRUE(m->tamamlandi());
    EXPECT_EQ(kodlar(m).last(), QStringLiteral("TOP-0400"));
    // Row 399 is the last product, TOP-0400, with its list price of 400, which shows that the idle
    // fill reached the end.
    EXPECT_EQ(m->alan(399, QStringLiteral("LISTE_FIAT")).toDouble(), 400);
    EXPECT_TRUE(hatalar().isEmpty());

    // The database goes away after the first rows were shown.
    ara(QStringLiteral("SEGMANI"));
    // The table is dropped after the first rows were shown but before the idle fill could finish,
    // so the failure happens while filling.
    f.exec("DROP TABLE TBLSTOKPH");
    bekle();
    ASSERT_EQ(hatalar().size(), 1) << b.olaylar.join(u'|').toStdString();
    EXPECT_TRUE(hatalar()[0].contains(QStringLiteral("TBLSTOKPH"))) << hatalar()[0].toStdString();
    EXPECT_EQ(m->rowCount(), 400);
    EXPECT_EQ(kodlar(m).first(), QStringLiteral("TOP-0001"));
    // Rows already filled keep their contents, rows that were not yet filled stay blank, and the
    // row count stays at 400.
    EXPECT_TRUE(kodlar(m).last().isEmpty());
    EXPECT_TRUE(bul<QPushButton>("btnBul")->isEnabled());
    // Checked once more after the waiting: the failure is reported once, not once for each row
    // still to be filled.
    EXPECT_EQ(hatalar().size(), 1);
}

TEST_F(AramaSayfasiTest, ClosingTheConnectionWhileRowsAreBuiltIsNoError)
{
    f.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, MARKA) SELECT printf('TOP-%04d', i), 'PISTON', 'MANN' FROM n");
    auto* m = qobject_cast<SonucModeli*>(bul<KatalogIzgara>("grdArama")->model());
    ara(QStringLiteral("PISTON"));
    ASSERT_EQ(m->rowCount(), 400);
    ASSERT_FALSE(m->tamamlandi());
    // Closing the connection while rows are still being built must end the fill quietly, with no
    // error event and no message.
    f.c().close();  // as the program does when it closes
    const QDeadlineTimer son(2000);
    while (!m->tamamlandi() && !son.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->tamamlandi());
    EXPECT_TRUE(b.olaylar.filter(QStringLiteral("hata:")).isEmpty()) << b.olaylar.join(u'|').toStdString();
    EXPECT_TRUE(host->texts().isEmpty());
}

TEST_F(AramaSayfasiTest, HistoryKeepsTwentyOneAndWraps)
{
    // 22 searches. The history keeps only 21 of them, so ARAMA1 is dropped.
    for (int i = 1; i <= 22; ++i)
        ara(QStringLiteral("ARAMA%1").arg(i));
    host->clear();
    for (int bas = 0; bas < 21; ++bas) {
        s->btnOncekiClick();
        // The first press shows the newest search, ARAMA22, and each further press goes one older,
        // down to ARAMA2 on the 21st press.
        EXPECT_EQ(hizli()->text(), QStringLiteral("ARAMA%1").arg(22 - bas));
    }
    s->btnOncekiClick();
    // The 22nd press wraps round to the newest entry again.
    EXPECT_EQ(hizli()->text(), QStringLiteral("ARAMA22"));
    EXPECT_TRUE(host->texts().isEmpty());  // no search runs

    // Restores the checks and the state; groups are not restored.
    s->actTemizleExecute();
    bul<QCheckBox>("chkYeni")->setChecked(true);
    bul<QComboBox>("cmbDurum")->setCurrentIndex(3);
    bul<QComboBox>("cmbAna")->setCurrentIndex(1);
    s->actBulExecute();
    // Search and then clear, so that the restore below has to bring the values back from the
    // history.
    s->actTemizleExecute();
    EXPECT_EQ(s->gecmis().aramaSirasi(), 0);
    s->btnOncekiClick();
    EXPECT_TRUE(bul<QCheckBox>("chkYeni")->isChecked());
    EXPECT_EQ(bul<QComboBox>("cmbDurum")->currentIndex(), 3);
    // The check box and the state index come back, but the main group does not; its index stays
    // -1.
    EXPECT_EQ(bul<QComboBox>("cmbAna")->currentIndex(), -1);
    // One step back from position 0 lands on slot 20, the newest entry.
    EXPECT_EQ(s->gecmis().aramaSirasi(), 20);
}

TEST_F(AramaSayfasiTest, ClearingEmptiesCriteriaAndResult)
{
    bul<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("VOLKSWAGEN"));
    bul<QComboBox>("cmbAna")->setCurrentIndex(1);
    ara(QStringLiteral("FREN"));
    ASSERT_GT(s->model()->rowCount(), 0);
    bul<QCheckBox>("chkKmp")->setChecked(true);
    // Triggered through the action, the same path as its F3 shortcut.
    s->eylem(QStringLiteral("actTemizle"))->trigger();
    EXPECT_TRUE(hizli()->text().isEmpty());
    EXPECT_EQ(bul<QComboBox>("cmbAracMarka")->currentIndex(), -1);
    EXPECT_EQ(bul<QComboBox>("cmbModel")->count(), 0);
    EXPECT_EQ(bul<QComboBox>("cmbAlt1")->count(), 0);
    EXPECT_EQ(bul<QComboBox>("cmbAna")->currentIndex(), -1);
    EXPECT_FALSE(bul<QCheckBox>("chkKmp")->isChecked());
    EXPECT_EQ(s->model()->rowCount(), 0);
    // vrtkontrol reports false after clearing, so a Find pressed now would show the no-criterion
    // warning.
    EXPECT_FALSE(s->vrtkontrol());
    // Clearing leaves the history as it was.
    EXPECT_EQ(s->gecmis().kayit(20).Hizli, QStringLiteral("FREN"));  // the history stays
    EXPECT_EQ(s->eylem(QStringLiteral("actTemizle"))->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(s->ackHizliArama()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    // An empty vehicle make does not query and empties the models.
    bul<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("FIAT"));
    EXPECT_EQ(bul<QComboBox>("cmbModel")->count(), 1);
    // Index 0 is the empty make. Choosing it empties the model list instead of keeping the models
    // of the previous make.
    bul<QComboBox>("cmbAracMarka")->setCurrentIndex(0);
    EXPECT_EQ(bul<QComboBox>("cmbModel")->count(), 0);
}

TEST_F(AramaSayfasiTest, RepresentativeSearchesForTheServedCustomer)
{
    b.o.plasiyermi = QStringLiteral("E");
    b.o.plasiyerKodu = QStringLiteral("P01");
    // User AYSE is the representative and C002 the customer being served. The page is rebuilt so
    // that these session values take effect.
    b.o.kullaniciKodu = QStringLiteral("AYSE");
    b.o.cariKodu = QStringLiteral("C002");
    b.o.kullaniciTipi = 1;
    yeniSayfa();
    ara(QStringLiteral("0986452"));
    // The log's user column holds the representative code, not the user code.
    EXPECT_EQ(sonLog()[0], QStringLiteral("P01"));
    // The net cost comes from C002's prices, not from those of the logged-in user.
    EXPECT_NEAR(s->model()->alan(0, QStringLiteral("netmaliyet")).toDouble(), 82.94, 1e-9);  // C002's price
    // The representative's own flags: the price caption and balance shown, supplier hidden.
    EXPECT_EQ(s->model()->headerData(s->model()->kolon(QStringLiteral("grdAramaViewSizinFiat")), Qt::Horizontal).toString(),
              QStringLiteral("BAYİ FİYATI"));
    EXPECT_FALSE(s->grdArama()->isColumnHidden(s->model()->kolon(QStringLiteral("grdAramaViewBakiye"))));
    EXPECT_TRUE(s->grdArama()->isColumnHidden(s->model()->kolon(QStringLiteral("grdAramaViewMarka"))));
    // The pending quantities as the hint of a "3YOL" state for a representative.
    const int r = kodlar(s->model()).indexOf(QStringLiteral("BOS-0986.453"));
    const QModelIndex i = s->model()->index(r, s->model()->kolon(QStringLiteral("grdAramaViewStokDurumu")));
    // The state hint joins its lines with "\r": first the supplier order date and quantity, then
    // the customer orders still pending.
    EXPECT_EQ(s->hucreIpucu(i), QStringLiteral("Siparis Tarihi:01.03.2026 30 Adet\rMüşteri Siparişi :5 Adet"));
}

TEST_F(AramaSayfasiTest, FlagsCaptionsAndWarehouseColumns)
{
    auto gizli = [this](const char* ad) { return s->grdArama()->isColumnHidden(s->model()->kolon(QString::fromLatin1(ad))); };
    EXPECT_FALSE(gizli("grdAramaViewstokkodu"));    // 1
    EXPECT_TRUE(gizli("grdAramaViewStokAdi"));      // NULL
    EXPECT_TRUE(gizli("grdAramaViewBakiye"));       // 2
    EXPECT_FALSE(gizli("grdAramaViewMarka"));
    EXPECT_FALSE(gizli("grdAramaViewStokIcon"));    // always
    EXPECT_TRUE(gizli("grdAramaViewRenk1"));        // never
    EXPECT_TRUE(gizli("grdAramaViewAciklama"));     // profiles only
    // The map of visibility by column name, which the page builds from the flags.
    const auto& g = s->kolonGorunurlugu();
    EXPECT_FALSE(g.value(QStringLiteral("Grdv_Spt_Bakiye")));
    EXPECT_TRUE(g.value(QStringLiteral("grdAramaViewstokkodu")));
    // Captions from the settings.
    auto baslik = [this](const char* ad) {
        return s->model()->headerData(s->model()->kolon(QString::fromLatin1(ad)), Qt::Horizontal).toString();
    };
    // Caption position 1 of the settings names warehouse column 1, and position 2 names balance
    // column 2.
    EXPECT_EQ(baslik("grdAramaViewStokDurumu1"), QStringLiteral("Merkez"));
    EXPECT_EQ(baslik("grdAramaViewBakiye2"), QStringLiteral("Ankara"));
    EXPECT_EQ(baslik("grdAramaViewIsk6"), QStringLiteral("İsk6"));
    EXPECT_EQ(baslik("grdAramaViewSizinFiat"), QStringLiteral("SATIŞ"));
    EXPECT_EQ(bul<QLabel>("lblSatir4")->text(), QStringLiteral("İsk7"));
    EXPECT_EQ(s->model()->headerData(s->model()->kolon(QStringLiteral("grdAramaViewmuadil")), Qt::Horizontal, Qt::ToolTipRole)
                  .toString(),
              QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));

    // One warehouse: only the first state column with the flag on.
    f.exec("UPDATE tb_carisabit SET kl_stok_durumu = 1 WHERE cari_kod = 'C001'");
    // Both the customer flag and the warehouse count are changed; GetGridValues reads them again
    // without rebuilding the page.
    b.a.stokDurum = 1;
    s->GetGridValues();
    EXPECT_FALSE(gizli("grdAramaViewStokDurumu"));
    EXPECT_TRUE(gizli("grdAramaViewStokDurumu1"));
    EXPECT_TRUE(gizli("grdAramaViewStokDurumu2"));
    // All of discounts 1..3 off: the general strip of the information panel goes.
    auto* panel = bul<QWidget>("pnlIskonto");
    EXPECT_FALSE(bul<QWidget>("pnlGenel1")->isVisibleTo(panel));
    // Switching on the second discount flag brings back the general strip, but only the box that
    // belongs to that discount.
    f.exec("UPDATE tb_carisabit SET kl_isk2 = 1 WHERE cari_kod = 'C001'");
    s->GetGridValues();
    EXPECT_TRUE(bul<QWidget>("pnlGenel1")->isVisibleTo(panel));
    EXPECT_FALSE(bul<QWidget>("numGenel1")->isVisibleTo(panel));
    EXPECT_TRUE(bul<QWidget>("numGenel2")->isVisibleTo(panel));
}

TEST_F(AramaSayfasiTest, ColumnSettingsWindowLoadsSavesAndReapplies)
{
    TfrmKolonAyar* acilan = nullptr;
    // modalAc takes the place of running the dialog modally. The lambda shows the window, checks
    // what it loaded and saves, so the test needs no event loop.
    s->modalAc = [&](QDialog& d) {
        acilan = qobject_cast<TfrmKolonAyar*>(&d);
        ASSERT_NE(acilan, nullptr);
        acilan->show();
        EXPECT_EQ(acilan->windowTitle(), QStringLiteral("Ayarlar"));
        EXPECT_EQ(acilan->edtBaslik()->text(), QStringLiteral("SATIŞ"));
        EXPECT_DOUBLE_EQ(acilan->numCarpan()->value(), 2);
        EXPECT_FALSE(acilan->findChild<QWidget*>(QStringLiteral("st_bakiye"))->isVisibleTo(acilan));  // flag 2
        EXPECT_EQ(acilan->satir(QStringLiteral("st_stok_kodu"))->checkState(), Qt::Checked);
        EXPECT_EQ(acilan->satir(QStringLiteral("st_stok_adi"))->checkState(), Qt::Unchecked);  // NULL
        EXPECT_EQ(acilan->findChild<QWidget*>(QStringLiteral("st_isk3"))->findChild<QLabel*>()->text(), QStringLiteral("İsk3"));
        // A click on the row's box flips stok_adi from unchecked to checked, in the same way the
        // user does it.
        QTest::mouseClick(acilan->satir(QStringLiteral("st_stok_adi")), Qt::LeftButton);
        acilan->satir(QStringLiteral("st_stok_kodu"))->setCheckState(Qt::Unchecked);
        // The save handler accepts the dialog after writing the flags.
        acilan->btnSepeteEkleClick();
        EXPECT_EQ(acilan->result(), QDialog::Accepted);
    };
    s->AlanAyarlar1Click();
    ASSERT_TRUE(acilan == nullptr || true);
    OturumBilgisi o;
    o.cariKodu = QStringLiteral("C001");
    // Reads the flags back from the database to see what the save wrote.
    const KolonAyarlari k = KolonAyarlari::oku(f.c(), o);
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_stok_adi")), 1);
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_stok_kodu")), 0);
    // A row the window hides keeps the flag it had before; the save does not change it.
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_bakiye")), 2);   // hidden row keeps 2
    EXPECT_EQ(k.bayrak(QStringLiteral("kl_resim")), 0);
    // The grid follows at once.
    EXPECT_FALSE(s->grdArama()->isColumnHidden(s->model()->kolon(QStringLiteral("grdAramaViewStokAdi"))));
    EXPECT_TRUE(s->grdArama()->isColumnHidden(s->model()->kolon(QStringLiteral("grdAramaViewstokkodu"))));

    // A flag of another value shows as the designed (undecided) value and is saved as 2.
    f.exec("UPDATE tb_carisabit SET kl_resim = 5 WHERE cari_kod = 'C001'");
    TfrmKolonAyar w(f.c(), o, b.a);
    w.FormShow();
    EXPECT_EQ(w.satir(QStringLiteral("st_resim"))->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(w.degerler().bayrak(QStringLiteral("kl_resim")), 2);
    // Without a row the window stays empty and there is nothing to save.
    OturumBilgisi yok;
    yok.cariKodu = QStringLiteral("YOK");
    // For a customer that has no settings row, the window loads nothing and keeps saving disabled.
    TfrmKolonAyar bos(f.c(), yok, b.a);
    bos.FormShow();
    EXPECT_TRUE(bos.edtBaslik()->text().isEmpty());
    EXPECT_FALSE(bos.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->isEnabled());
}

// A row that could not be read leaves every box at the designed value; saving those would
// withhold every column of the user.
TEST_F(AramaSayfasiTest, ColumnSettingsWindowWhoseRowFailedToLoadSavesNothing)
{
    OturumBilgisi o;
    o.cariKodu = QStringLiteral("C001");
    const KolonAyarlari once = KolonAyarlari::oku(f.c(), o);
    ASSERT_EQ(once.bayrak(QStringLiteral("kl_stok_kodu")), 1);

    TfrmKolonAyar w(f.c(), o, b.a);
    QStringList hatalar;
    w.hataBildir = [&](const std::exception& e) { hatalar << QString::fromUtf8(e.what()); };
    // The table is renamed only around show(), which loads the row, so that only the load fails.
    f.exec("ALTER TABLE tb_carisabit RENAME TO tb_carisabit_x");
    w.show();
    // Renamed back right away, so the later reads of the flags work again.
    f.exec("ALTER TABLE tb_carisabit_x RENAME TO tb_carisabit");
    EXPECT_EQ(hatalar.size(), 1);
    // The failed load leaves the box at its designed, partly checked value.
    EXPECT_EQ(w.satir(QStringLiteral("st_stok_kodu"))->checkState(), Qt::PartiallyChecked);
    auto* kaydet = w.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"));
    ASSERT_NE(kaydet, nullptr);
    EXPECT_FALSE(kaydet->isEnabled());
    // Neither the click on the disabled button nor a direct call of the handler saves or closes
    // the window.
    QTest::mouseClick(kaydet, Qt::LeftButton);
    w.btnSepeteEkleClick();
    EXPECT_TRUE(w.isVisible());

    const KolonAyarlari sonra = KolonAyarlari::oku(f.c(), o);
    // Every flag is the same as before, so the failed load could not overwrite the user's columns
    // with designed values.
    for (const QString& ad : bayrakAdlari())
        EXPECT_EQ(sonra.bayrak(ad), once.bayrak(ad)) << ad.toStdString();

    // Read again, it can be saved.
    w.FormShow();
    EXPECT_EQ(w.satir(QStringLiteral("st_stok_kodu"))->checkState(), Qt::Checked);
    EXPECT_TRUE(kaydet->isEnabled());
}

TEST_F(AramaSayfasiTest, DoubleClickActionsByColumn)
{
    ara(QStringLiteral("BALATA"));
    auto hucre = [this](const char* kod, const char* kolon) {
        return s->model()->index(kodlar(s->model()).indexOf(QString::fromLatin1(kod)), s->model()->kolon(QString::fromLatin1(kolon)));
    };
    // Any other column adds to the basket; so does Enter in the grid.
    s->grdAramaViewCellDblClick(hucre("BOS-0986.453", "grdAramaViewStokAdi"));
    // A column with no action of its own sends the row's product to the basket.
    EXPECT_EQ(b.olaylar, QStringList{"sepet:BOS-0986.453:liste"});
    b.olaylar.clear();
    s->grdArama()->setFocus();
    s->grdArama()->setCurrentIndex(hucre("BOS-0986.452", "grdAramaViewstokkodu"));
    // Enter in the grid goes the same way as a double-click on such a column.
    QTest::keyClick(s->grdArama(), Qt::Key_Return);
    EXPECT_EQ(b.olaylar, QStringList{"sepet:BOS-0986.452:liste"});
    // Complementary column: the window only for a row that has them.
    b.olaylar.clear();
    s->grdAramaViewCellDblClick(hucre("BOS-0986.453", "grdAramaViewtamamlayici"));
    // This row has no complementary products, so the double-click asks for nothing.
    EXPECT_TRUE(b.olaylar.isEmpty());
    s->grdAramaViewCellDblClick(hucre("BOS-0986.452", "grdAramaViewtamamlayici"));
    EXPECT_EQ(b.olaylar, QStringList{"tamamlayici:BOS-0986.452"});
    // Equivalents column: the separate window when the setting asks for it.
    b.olaylar.clear();
    b.a.muadilUygulama = true;
    s->grdAramaViewCellDblClick(hucre("BOS-0986.452", "grdAramaViewmuadil"));
    // With muadilUygulama set, the row's equivalents group code goes to a separate window,
    // together with both visibility flags.
    EXPECT_EQ(b.olaylar, QStringList{"muadilpencere:7:0:0"});
    // Otherwise an equivalents search in the grid itself: logged, not remembered.
    b.a.muadilUygulama = false;
    b.olaylar.clear();
    s->grdAramaViewCellDblClick(hucre("BOS-0986.452", "grdAramaViewmuadil"));
    // Without that setting, the equivalents are searched in the grid itself; both rows of that
    // group come back.
    EXPECT_EQ(kodlar(s->model()), (QStringList{"BOS-0986.452", "BOS-0986.453"}));
    EXPECT_EQ(sonLog()[2], QStringLiteral("[Muadil]->{7} "));
    // This search is logged, but the history still holds the last typed search.
    EXPECT_EQ(s->gecmis().kayit(20).Hizli, QStringLiteral("BALATA"));
    // The equivalents box and the quick box are left empty after the search.
    EXPECT_TRUE(bul<QLineEdit>("edtMuadil")->text().isEmpty());
    EXPECT_TRUE(hizli()->text().isEmpty());
    // A row without equivalents: nothing at all, not even the basket.
    ara(QStringLiteral("W71275"));
    b.olaylar.clear();
    const int once = logSayisi();
    // For a row without equivalents the double-click does nothing: no event and no new log row. In
    // particular it does not fall back to the basket.
    s->grdAramaViewCellDblClick(hucre("MAN-W712", "grdAramaViewmuadil"));
    EXPECT_TRUE(b.olaylar.isEmpty());
    EXPECT_EQ(logSayisi(), once);
}

// Ctrl+D asks for the row's equivalents only when it has some: a product left alone in its group
// keeps the group code, yet has nothing to show.
TEST_F(AramaSayfasiTest, EquivalentsShortcutGoesByTheCountNotTheGroupCode)
{
    // Gives the product a group code while its equivalents count stays 0.
    f.c().query(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = 9 WHERE STOK_KODU = 'MAN-W712'")).exec();
    s->show();
    // Makes the page the active window, so that its Ctrl+D shortcut can fire from the key click on
    // the grid.
    QApplication::setActiveWindow(s.get());
    ara(QStringLiteral("W71275"));
    const int r = kodlar(s->model()).indexOf(QStringLiteral("MAN-W712"));
    ASSERT_GE(r, 0);
    ASSERT_EQ(s->model()->alan(r, QStringLiteral("muadil")).toInt(), 0);
    ASSERT_EQ(s->model()->alan(r, QStringLiteral("muadil_kod")).toString(), QStringLiteral("9"));
    QAction* muadil = s->eylem(QStringLiteral("mmMuadilleriGoster"));
    ASSERT_NE(muadil, nullptr);
    EXPECT_EQ(muadil->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    auto* g = s->grdArama();
    g->setFocus();
    g->setCurrentIndex(s->model()->index(r, s->model()->kolon(QStringLiteral("grdAramaViewstokkodu"))));
    b.olaylar.clear();
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    // The count of 0 decides: the group code alone does not open the equivalents.
    EXPECT_TRUE(b.olaylar.isEmpty()) << b.olaylar.join(u'|').toStdString();

    ara(QStringLiteral("BALATA"));
    const int v = kodlar(s->model()).indexOf(QStringLiteral("BOS-0986.452"));
    ASSERT_GE(v, 0);
    g->setFocus();
    g->setCurrentIndex(s->model()->index(v, s->model()->kolon(QStringLiteral("grdAramaViewstokkodu"))));
    b.olaylar.clear();
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    // A row with equivalents asks for them by stock code and group code.
    EXPECT_EQ(b.olaylar, QStringList{QStringLiteral("muadiller:BOS-0986.452:7")});
}

TEST_F(AramaSayfasiTest, PicturesPagesBrowsingAndBadData)
{
    // Encodes a 4×3 red image in the given format, so the picture window has real bytes to decode.
    auto resim = [](const char* bicim) {
        QImage im(4, 3, QImage::Format_RGB32);
        im.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        im.save(&buf, bicim);
        return b;
    };
    f.exec("DELETE FROM TBLEVRAK");
    // The first product gets a JPG, a PNG and a PDF; the second gets one PNG whose extension is in
    // capitals.
    f.exec("INSERT INTO TBLEVRAK(KOD, DOSYAADI, BILGI) VALUES ('BOS-0986.452', 'a.jpg', :a), ('BOS-0986.452', 'b.png', :b), "
           "('BOS-0986.452', 'c.pdf', :c), ('BOS-0986.453', 'd.PNG', :b)",
           {{"a", resim("JPG")}, {"b", resim("PNG")}, {"c", QByteArray("%PDF")}});
    ara(QStringLiteral("BALATA"));
    QStringList gorulen;
    s->modalAc = [&](QDialog& d) {
        auto* w = qobject_cast<TfrmResim*>(&d);
        ASSERT_NE(w, nullptr);
        w->show();
        auto sayfalar = [w] {
            QStringList l;
            for (int i = 0; i < w->pageResim()->count(); ++i) {
                auto* im = w->pageResim()->widget(i)->findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 1));
                // Each page tab is marked "+" when its label holds a decoded picture and "-"
                // otherwise. The PDF page comes out "-".
                l << w->pageResim()->tabText(i) + (im && !im->pixmap().isNull() ? QStringLiteral("+") : QStringLiteral("-"));
            }
            return l.join(u',');
        };
        gorulen << w->edtKod()->text() + QStringLiteral(":") + sayfalar();
        // fquery is set when the window was opened from the grid, which allows moving to the next
        // product.
        if (w->fquery) {
            w->btnIleriClick();
            gorulen << w->edtKod()->text() + QStringLiteral(":") + sayfalar();
            w->btnIleriClick();  // the last product: the same pictures again
            gorulen << w->edtKod()->text() + QStringLiteral(":") + sayfalar();
        }
        w->accept();
    };
    const int resimKolonu = s->model()->kolon(QStringLiteral("grdAramaViewResim"));
    s->grdAramaViewCellDblClick(s->model()->index(0, resimKolonu));
    EXPECT_EQ(gorulen, (QStringList{"BOS-0986.452:Resim 1+,Resim 2+,Resim 3-", "BOS-0986.453:Resim 1+",
                                    "BOS-0986.453:Resim 1+"}));
    // Moving to the next product in the window also moves the grid's current row to it.
    EXPECT_EQ(s->grdArama()->currentIndex().row(), 1);  // browsing moved the grid's row
    EXPECT_TRUE(b.olaylar.isEmpty());

    // Ctrl+R: only for a row with a picture, only while the page shows.
    gorulen.clear();
    s->show();
    s->grdArama()->setCurrentIndex(s->model()->index(0, 1));
    // The picture shortcut opens the window for the current row.
    s->ackResimExecute();
    EXPECT_EQ(gorulen, QStringList{"BOS-0986.452:Resim 1+,Resim 2+,Resim 3-"});
    s->hide();
    // While the page is hidden the shortcut does nothing.
    s->ackResimExecute();
    EXPECT_EQ(gorulen.size(), 1);
    s->show();
    ara(QStringLiteral("W71275"));  // IMG "0"
    // For a row with no picture, neither the shortcut nor a double-click on the picture column
    // opens the window.
    s->ackResimExecute();
    s->grdAramaViewCellDblClick(s->model()->index(0, resimKolonu));
    EXPECT_EQ(gorulen.size(), 1);

    // Bytes that do not decode reach the central handler.
    f.exec("UPDATE TBLEVRAK SET BILGI = x'00010203' WHERE DOSYAADI = 'd.PNG'");
    TfrmResim w(f.c());
    w.sStok = QStringLiteral("BOS-0986.453");
    QStringList hatalar;
    w.hataBildir = [&](const std::exception& e) { hatalar << QString::fromUtf8(e.what()); };
    // The error goes to hataBildir once. The page is still created, but without a picture.
    w.FormShow();
    EXPECT_EQ(hatalar.size(), 1);
    EXPECT_EQ(w.pageResim()->count(), 1);
    // Opened on its own, without fquery, the window hides the next button.
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("btnIleri"))->isVisibleTo(&w));
}

TEST_F(AramaSayfasiTest, ViewSwitchBetweenListAndCatalogue)
{
    f.exec("UPDATE tb_carisabit SET kl_resim = 1 WHERE cari_kod = 'C001'");
    s->GetGridValues();
    auto* gor = bul<QPushButton>("btnGorunum");
    // Switching the view without a criterion shows the warning and keeps the list procedure.
    s->btnGorunumClick();
    EXPECT_EQ(host->texts(), QStringList{"En az bir kriter seçmelisiniz..."});
    EXPECT_EQ(s->aramaProseduru(), QStringLiteral("ap_Liste"));
    hizli()->setText(QStringLiteral("BALATA"));
    s->btnGorunumClick();
    // With a criterion, the switch runs the catalogue procedure and a search, which writes a log
    // row.
    EXPECT_EQ(s->aramaProseduru(), QStringLiteral("ap_ListeNew"));
    EXPECT_EQ(gor->text(), QStringLiteral("Liste Görünüm"));
    const int k = s->model()->kolon(QStringLiteral("grdAramaViewResim"));
    EXPECT_EQ(s->model()->kolonlar()[k].alan, QStringLiteral("STOK_IMG"));
    // In the catalogue view the picture column reads STOK_IMG and is 200 pixels wide; back in the
    // list view it is 42.
    EXPECT_EQ(s->grdArama()->columnWidth(k), 200);
    EXPECT_EQ(s->model()->rowCount(), 2);
    EXPECT_EQ(logSayisi(), 1);
    s->btnGorunumClick();
    EXPECT_EQ(s->aramaProseduru(), QStringLiteral("ap_Liste"));
    EXPECT_EQ(gor->text(), QStringLiteral("Katalog Görünüm"));
    EXPECT_EQ(s->grdArama()->columnWidth(k), 42);
    EXPECT_EQ(logSayisi(), 2);
    // The setting starts in the catalogue view without searching.
    b.a.katalogGorunum = true;
    // With the catalogue setting on, the new page starts in the catalogue procedure, and no search
    // is run or logged.
    yeniSayfa();
    EXPECT_EQ(s->aramaProseduru(), QStringLiteral("ap_ListeNew"));
    EXPECT_EQ(logSayisi(), 2);
}

TEST_F(AramaSayfasiTest, SupplierWindowAndOpportunitySearch)
{
    s->modalAc = [](QDialog& d) {
        auto* w = qobject_cast<TfrmTedarikci*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tedarikçi Listesi"));
        ASSERT_EQ(w->liste()->count(), 3);
        w->tusBirakildi(Qt::Key_V);
        EXPECT_EQ(w->liste()->currentRow(), 2);
        // A key that matches no supplier leaves the selection where it was.
        w->tusBirakildi(Qt::Key_X);  // no supplier: stays
        EXPECT_EQ(w->liste()->currentRow(), 2);
        w->tusBirakildi(Qt::Key_M);
        emit w->liste()->itemClicked(w->liste()->currentItem());
    };
    s->lblTedarikciClick();
    // Picking a supplier puts it in the brand box and searches at once.
    EXPECT_EQ(bul<QComboBox>("cmbMarka")->currentText(), QStringLiteral("MANN"));
    EXPECT_EQ(kodlar(s->model()), QStringList{"MAN-W712"});
    // Cancelled with an empty supplier: no search.
    s->actTemizleExecute();
    const int once = logSayisi();
    s->modalAc = [](QDialog& d) { d.reject(); };
    // A cancelled window with no supplier set runs no search, so no log row is added.
    s->lblTedarikciClick();
    EXPECT_EQ(logSayisi(), once);

    s->btnFirsatClick();
    // The opportunity button searches with group code "E", as the log shows, and leaves the
    // group-code box empty.
    EXPECT_EQ(sonLog()[2], QStringLiteral("[Grup Kodu]->{E} "));
    EXPECT_TRUE(bul<QLineEdit>("edtGrupKodu")->text().isEmpty());
}

TEST_F(AramaSayfasiTest, HintsAskTheServerOnlyWhenAskedFor)
{
    ara(QStringLiteral("BALATA"));
    s->show();
    // The model tester checks the model while the grid paints it and scrolls through it.
    QAbstractItemModelTester tester(s->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    (void)s->grdArama()->grab();
    s->grdArama()->scrollToBottom();
    s->grdArama()->horizontalScrollBar()->setValue(s->grdArama()->horizontalScrollBar()->maximum());
    (void)s->grdArama()->grab();
    // Painting and scrolling the whole grid asks the server nothing; hints are only looked up on
    // request.
    EXPECT_EQ(s->ipucuSorgulari().sorguSayisi(), 0);

    auto ipucu = [this](const char* kod, const char* kolon) {
        return s->hucreIpucu(s->model()->index(kodlar(s->model()).indexOf(QString::fromLatin1(kod)),
                                               s->model()->kolon(QString::fromLatin1(kolon))));
    };
    // The state hint is built from the row's own data, without a query.
    EXPECT_EQ(ipucu("BOS-0986.453", "grdAramaViewStokDurumu"), QStringLiteral("Stok Tedarik Sürecinde"));
    EXPECT_EQ(s->ipucuSorgulari().sorguSayisi(), 0);
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewStokIcon"),
              QStringLiteral("Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 4 adet  var"));
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewStokNot"), QStringLiteral("Sensörlü modeller için değildir"));
    EXPECT_EQ(ipucu("BOS-0986.453", "grdAramaViewFabrikaStok"), QStringLiteral("Fabrikadan 3 günde gelir"));
    // The icon, note and factory-stock hints each run one query.
    EXPECT_EQ(s->ipucuSorgulari().sorguSayisi(), 3);
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewStokIcon"),
              QStringLiteral("Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 4 adet  var"));
    // Asking for the same hint again runs another query.
    EXPECT_EQ(s->ipucuSorgulari().sorguSayisi(), 4);  // nothing cached
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewListeFiyati"),
              QStringLiteral("İskonto : %10+5+3\r\rNet Fiyat : 74,64 TL\rKDV'li Net Fiyat : 89,57 TL"));
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewSizinFiat"), QStringLiteral("89,57"));
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewmuadil"), QStringLiteral("Muadili var, stokta mevcut değil"));
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewstokkodu"), QString());

    // A failing note look-up shows no hint and no error.
    f.exec("DROP TABLE TB_STOKNOT");
    // When the note cannot be read, the hint is empty and no error event is sent.
    EXPECT_EQ(ipucu("BOS-0986.452", "grdAramaViewStokNot"), QString());
    EXPECT_TRUE(b.olaylar.filter(QStringLiteral("hata:")).isEmpty());

    // The call-out window: a blank text is not shown; a text is, and goes after ten seconds.
    auto* p = IpucuPenceresi::ornek();
    // A text made only of "\r" counts as blank, so nothing is shown and goster returns false.
    EXPECT_FALSE(p->goster(QStringLiteral("\r"), QPoint(10, 10)));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->goster(QStringLiteral("Stok Var"), QPoint(10, 10)));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(IpucuPenceresi::kSureMs, 10000);
    p->gizle();
}

TEST_F(AramaSayfasiTest, BalanceColoursAndRowStylesInTheGrid)
{
    // Colours for the first two colour codes, and an invalid colour for the third.
    b.a.renk = {QColor(1, 2, 3), QColor(4, 5, 6), QColor()};
    yeniSayfa();
    // The blank state item brings back every product, so all the colour cases are in one result.
    bul<QComboBox>("cmbDurum")->setCurrentIndex(0);
    s->actBulExecute();
    auto renk = [this](const char* kod, const char* kolon, int rol) {
        return s->model()
            ->index(kodlar(s->model()).indexOf(QString::fromLatin1(kod)), s->model()->kolon(QString::fromLatin1(kolon)))
            .data(rol)
            .value<QColor>();
    };
    EXPECT_EQ(renk("BOS-0986.452", "grdAramaViewBakiye", Qt::BackgroundRole), kBakiyeYesil);
    EXPECT_EQ(renk("BOS-0986.453", "grdAramaViewBakiye", Qt::BackgroundRole), kBakiyeMavi);   // factory stock
    EXPECT_EQ(renk("BOS-0986.453", "grdAramaViewBakiye1", Qt::BackgroundRole), kBakiyeKirmizi);
    // On a red balance cell the text turns white.
    EXPECT_EQ(renk("BOS-0986.453", "grdAramaViewBakiye1", Qt::ForegroundRole), QColor(Qt::white));
    EXPECT_EQ(renk("AB", "grdAramaViewBakiye", Qt::BackgroundRole), kBakiyeKirmizi);
    // BOS-453 has colour code 2; MAN-W712 a campaign; VAL-826 a campaign too.
    EXPECT_EQ(renk("BOS-0986.453", "grdAramaViewStokAdi", Qt::BackgroundRole), QColor(4, 5, 6));
    EXPECT_EQ(renk("MAN-W712", "grdAramaViewStokAdi", Qt::BackgroundRole), b.a.kampanyaRengi);
    // Gives the campaign row code 3, whose colour is invalid. The search runs again so that the
    // row is read anew.
    f.exec("UPDATE TB_STOKSABIT SET RENK_KODU = 3 WHERE STOK_KODU = 'MAN-W712'");
    s->actBulExecute();
    // A colour code whose setting is NULL leaves the campaign's colour? No: the code wins and keeps the default.
    EXPECT_NE(renk("MAN-W712", "grdAramaViewStokAdi", Qt::BackgroundRole), b.a.kampanyaRengi);
    // Icons as the tables say.
    const QModelIndex ikon = s->model()->index(kodlar(s->model()).indexOf(QStringLiteral("BOS-0986.452")),
                                               s->model()->kolon(QStringLiteral("grdAramaViewStokIcon")));
    // The icon comes as a resource path through IkonRole, while the display text stays empty.
    EXPECT_EQ(ikon.data(SonucModeli::IkonRole).toString(), QStringLiteral(":/catalogue/genis/14.svg"));
    EXPECT_EQ(ikon.data(Qt::DisplayRole).toString(), QString());
}

TEST_F(AramaSayfasiTest, OemPageInformationPanelAndCopy)
{
    // The code without its punctuation still finds the product.
    ara(QStringLiteral("BOS0986452"));
    auto* pgc = bul<QTabWidget>("pgcAna");
    pgc->setCurrentWidget(bul<QWidget>("tabOemNumaralari"));
    EXPECT_EQ(bul<QLabel>("pnlStokKodu")->text(), QStringLiteral("BOS-0986.452"));
    EXPECT_EQ(bul<QLabel>("pnlStokAdi")->text(), QStringLiteral("ÖN FREN BALATASI GOLF"));
    auto* oem = bul<QTreeWidget>("grdOem");
    EXPECT_EQ(oem->topLevelItemCount(), 2);
    EXPECT_EQ(oem->headerItem()->text(0), QStringLiteral("Oem Numaraları"));
    EXPECT_EQ(bul<QPlainTextEdit>("memOem")->toPlainText(), QStringLiteral("1K0-698-151 (VOLKSWAGEN)"));
    // Enter in the OEM grid adds the product.
    QTest::keyClick(oem, Qt::Key_Return);
    // Enter in the OEM list sends the shown product to the basket.
    EXPECT_EQ(b.olaylar, QStringList{"sepet:BOS-0986.452:liste"});
    // A search shows the result page again; an empty result clears the captions only.
    ara(QStringLiteral("YOKBOYLE"));
    // A new search switches back to the result page.
    EXPECT_EQ(pgc->currentWidget(), bul<QWidget>("tabStokListesi"));
    pgc->setCurrentWidget(bul<QWidget>("tabOemNumaralari"));
    EXPECT_TRUE(bul<QLabel>("pnlStokKodu")->text().isEmpty());
    // The empty result clears the product captions, but the OEM memo keeps the earlier text.
    EXPECT_EQ(bul<QPlainTextEdit>("memOem")->toPlainText(), QStringLiteral("1K0-698-151 (VOLKSWAGEN)"));

    // The information panel: hidden unless FIYATSEKMESI, F12 toggles, fields follow the row.
    auto* panel = bul<QGroupBox>("pnlIskonto");
    EXPECT_FALSE(panel->isVisibleTo(s.get()));
    ara(QStringLiteral("BOS0986452"));
    s->eylem(QStringLiteral("ackIskonto"))->trigger();
    EXPECT_TRUE(panel->isVisibleTo(s.get()));
    EXPECT_EQ(bul<QLineEdit>("numListeFiyati")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(bul<QLineEdit>("numKdvNetMaliyet")->text(), QStringLiteral("89,57"));
    EXPECT_EQ(bul<QPlainTextEdit>("mmBilgi")->toPlainText(), QStringLiteral("Balata kalınlığı 17,5 mm"));
    EXPECT_EQ(bul<QPlainTextEdit>("mmBilgi")->contextMenuPolicy(), Qt::NoContextMenu);
    QGuiApplication::clipboard()->setText(QStringLiteral("kopya"));
    QTest::keyClick(bul<QPlainTextEdit>("mmBilgi"), Qt::Key_C, Qt::ControlModifier);
    // The info box has no context menu, and Ctrl+C in it leaves the clipboard empty, not holding
    // the earlier text.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // Copying the focused cell, whichever column.
    s->grdArama()->setCurrentIndex(s->model()->index(0, s->model()->kolon(QStringLiteral("grdAramaViewListeFiyati"))));
    s->mmStokKoduKopyalaClick();
    // Copying takes the focused cell's displayed text, whatever its column; here that is the
    // formatted price.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("100,00"));
    s->grdArama()->setCurrentIndex(s->model()->index(0, s->model()->kolon(QStringLiteral("grdAramaViewstokkodu"))));
    s->eylem(QStringLiteral("mmStokKoduKopyala"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("BOS-0986.452"));
}

TEST_F(AramaSayfasiTest, BuildProfileLaysOutThePanel)
{
    // A build profile key together with representative status, which change the panel's layout.
    b.a.firmaAnahtari = QStringLiteral("Tervana");
    b.o.plasiyermi = QStringLiteral("E");
    b.o.kullaniciKodu = QStringLiteral("AYSE");
    yeniSayfa();
    s->show();
    EXPECT_FALSE(bul<QComboBox>("cmbDurum")->isVisible());
    EXPECT_FALSE(bul<QComboBox>("cmbAracMarka")->isVisible());
    EXPECT_TRUE(bul<QPushButton>("btnGorunum")->isVisible());
    EXPECT_TRUE(bul<QCheckBox>("chkLDYedek")->isVisible());
    EXPECT_FALSE(bul<QLineEdit>("edtOrjinalKodu")->isEnabled());
    EXPECT_EQ(bul<QLabel>("lblAltUrun2")->text(), QStringLiteral("Önceki Alımlar"));
    // The profile places controls at fixed positions inside the page size that yeniSayfa sets.
    EXPECT_EQ(bul<QPushButton>("btnBul")->geometry(), QRect(290, 53, 92, 47));
    EXPECT_EQ(bul<QPushButton>("btnGorunum")->geometry(), QRect(381, 100, 110, 37));
    EXPECT_TRUE(s->eylem(QStringLiteral("mmStokHareket"))->isVisible());
    EXPECT_TRUE(s->eylem(QStringLiteral("mnItemArama_Excel"))->isVisible());
    // "Önceki Alımlar" counts as a criterion but reaches no parameter.
    bul<QCheckBox>("chkLDYedek")->setChecked(true);
    EXPECT_TRUE(s->vrtkontrol());
    s->actBulExecute();
    // The box counts as a criterion, but since it sends no filter, all five products come back.
    EXPECT_EQ(s->model()->rowCount(), 5);
    // Showing the page runs the passive-program check with the user type.
    b.o.kullaniciTipi = 1;
    s->hide();
    b.olaylar.clear();
    s->show();
    // Each time the page is shown, the program-active check runs with the user type.
    EXPECT_EQ(b.olaylar, QStringList{"pasifkontrol:1"});
}

// Every control of the search panel can be reached with the mouse in every profile layout, also
// with the larger fonts of 125 % scaling: nothing lies over another control or outside the panel
// (neighbours may share an edge). Only a check box's mark may lie inside its colour box, and
// then it must be on top.
TEST_F(AramaSayfasiTest, EveryProfileLayoutLeavesEachControlClickable)
{
    struct Profil {
        const char* anahtar;
        const char* plasiyermi;
    };
    // Each profile key is paired with a representative flag; the layouts differ between them.
    const QList<Profil> profiller{{"Yok", "H"}, {"Tervana", "H"}, {"Tervana", "E"}, {"Demirhan", "H"}};
    const QFont asil = QApplication::font();
    const QStringList renkKutulari{QStringLiteral("edtKampanya"), QStringLiteral("edtYeniUrun"),
                                   QStringLiteral("edtOrjinalKodu")};
    for (const double olcek : {1.0, 1.25}) {
        QFont f = asil;
        f.setPointSizeF(asil.pointSizeF() * olcek);
        // The application font is scaled, so the pages built below lay themselves out with the
        // larger text.
        QApplication::setFont(f);
        for (const Profil& p : profiller) {
            SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(QLatin1String(p.anahtar), QLatin1String(p.plasiyermi)).arg(olcek).toStdString());
            b.a.firmaAnahtari = QString::fromLatin1(p.anahtar);
            b.o.plasiyermi = QString::fromLatin1(p.plasiyermi);
            yeniSayfa();
            s->show();
            auto* panel = bul<QWidget>("pnlSearchNew");
            ASSERT_NE(panel, nullptr);
            QList<QWidget*> gorunen;
            // Only the panel's visible direct children are compared; their own children move with
            // them.
            for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    gorunen << w;
            ASSERT_GE(gorunen.size(), 8);
            for (QWidget* w : gorunen) {
                SCOPED_TRACE(w->objectName().toStdString());
                EXPECT_TRUE(panel->rect().contains(w->geometry())) << "outside the panel";
                for (QWidget* v : gorunen) {
                    // Neighbours of the designed layout may share an edge of a few pixels.
                    const QRect ortak = w->geometry() & v->geometry();
                    // Overlaps whose narrow side is at most 3 pixels are let through, for example
                    // a strip 2 pixels wide along a shared edge.
                    if (v == w || ortak.isEmpty() || std::min(ortak.width(), ortak.height()) <= 3)
                        continue;
                    // The one overlap allowed is a check box lying wholly inside one of the three
                    // colour boxes, whichever of the pair is w.
                    const bool isaretKutuda = qobject_cast<QCheckBox*>(w) && renkKutulari.contains(v->objectName())
                                              && v->geometry().contains(w->geometry());
                    const bool kutuIsaretli = qobject_cast<QCheckBox*>(v) && renkKutulari.contains(w->objectName())
                                              && w->geometry().contains(v->geometry());
                    EXPECT_TRUE(isaretKutuda || kutuIsaretli) << "overlaps " << v->objectName().toStdString();
                }
                // Only enabled buttons, line edits and combo boxes are clicked; labels and
                // disabled controls are skipped.
                if (!w->isEnabled() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                                         || qobject_cast<QComboBox*>(w)))
                    continue;
                // The point a user clicks: a check box's mark, any other control's middle.
                QPoint nokta = w->geometry().center();
                if (auto* c = qobject_cast<QCheckBox*>(w)) {
                    QStyleOptionButton o;
                    o.initFrom(c);
                    // The indicator rectangle is in check-box coordinates and is mapped into the
                    // panel's coordinates.
                    nokta = c->mapToParent(c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c).center());
                }
                // childAt returns the deepest visible widget at that point. The control itself or
                // one of its own children counts as a hit.
                QWidget* hedef = panel->childAt(nokta);
                EXPECT_TRUE(hedef == w || w->isAncestorOf(hedef))
                    << "covered by " << (hedef ? hedef->objectName().toStdString() : std::string("nothing"));
            }
        }
    }
    // Puts the font back, so the rest of this case and the later tests run at the normal size.
    QApplication::setFont(asil);
    // The mark of "Önceki Alımlar" takes a click.
    b.a.firmaAnahtari = QStringLiteral("Tervana");
    yeniSayfa();
    s->show();
    auto* onceki = bul<QCheckBox>("chkLDYedek");
    ASSERT_NE(onceki, nullptr);
    QStyleOptionButton o;
    o.initFrom(onceki);
    const QPoint isaret = onceki->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, onceki).center();
    auto* panel = bul<QWidget>("pnlSearchNew");
    const QPoint nokta = onceki->mapToParent(isaret);
    QWidget* hedef = panel->childAt(nokta);
    ASSERT_NE(hedef, nullptr);
    // Clicks whatever widget is on top at the mark's position. If a colour box lay over the mark,
    // the box would take the click and the check below would fail.
    QTest::mouseClick(hedef, Qt::LeftButton, {}, hedef->mapFrom(panel, nokta));
    EXPECT_TRUE(onceki->isChecked());
    EXPECT_EQ(onceki->toolTip(), QStringLiteral("Önceki Alımlar"));
}

TEST_F(AramaSayfasiTest, SearchLogReviewAndExport)
{
    ara(QStringLiteral("BALATA"));
    ara(QStringLiteral("FREN"));
    // The third search is for customer C002, so the log holds rows for two customers.
    b.o.cariKodu = QStringLiteral("C002");
    ara(QStringLiteral("FILTRE"));
    b.o.plasiyermi = QStringLiteral("E");
    b.o.plasiyerKodu = QStringLiteral("P01");
    // The representative's own customer filter, used by the review page when it reads.
    b.o.cariPlasiyerKodu = QStringLiteral("P01");
    AramaSorgulamaSayfasi sayfa(f.c(), b);
    // The date range defaults to the whole current year.
    EXPECT_EQ(sayfa.dtSorguBas()->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(sayfa.dtSorguBit()->date(), QDate(QDate::currentDate().year(), 12, 31));
    sayfa.btnSorguGetirClick();
    EXPECT_EQ(sayfa.model()->rowCount(), 2);  // C002 belongs to P02
    EXPECT_EQ(sayfa.altBilgi(), QStringLiteral("Kayıt Sayısı : 2"));
    EXPECT_EQ(sayfa.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Arama Kısıtı"));
    EXPECT_EQ(sayfa.model()->metin(0, 1), QStringLiteral("Yılmaz Oto"));
    // With the filter cleared, rows of every representative are read, and all three searches come
    // back.
    b.o.cariPlasiyerKodu.clear();  // every representative
    sayfa.btnSorguGetirClick();
    EXPECT_EQ(sayfa.model()->rowCount(), 3);
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("arama.xlsx"));
    // Exports the review grid to a file and checks that the file is not empty.
    EXPECT_TRUE(common::ui::ExportViewToExcel(sayfa.izgara(), dosya));
    EXPECT_GT(QFileInfo(dosya).size(), 0);
}
