// The analyses against the demo database through their real tabs, and the visit and collection
// window with the collection list, driven offscreen.

#include "TestSupport.h"
#include "../../common/XlsxOkuyucu.h"

#include "accounts/Raporlar.h"
#include "accounts/Tahsilat.h"
#include "accounts/ui/RaporSekmesi.h"
#include "accounts/ui/TahsilatListesiSayfasi.h"
#include "accounts/ui/TfrmTahsilat.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "generator/DemoDataGenerator.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Walks the header in visual order and maps each position to its logical column, so moved columns
// are listed where they are shown; hidden columns are skipped.
QStringList gorunenBasliklar(const accounts::ui::Izgara& g)
{
    QStringList l;
    auto* h = g.gorunum->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int k = h->logicalIndex(v);
        if (!g.gorunum->isColumnHidden(k))
            l << g.gorunum->model()->headerData(k, Qt::Horizontal).toString();
    }
    return l;
}

// One demo database for the whole program: building it takes a few seconds.
class DemoVeri : public ::testing::Test {
protected:
    // The database is built once per suite into a temporary directory and shared by every test of
    // this fixture and of Tahsilat.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        companydb::DemoDataGenerator::Options o;
        o.urunSayisi = 600;
        o.tohum = 3;
        companydb::DemoDataGenerator(o).uret(dir->filePath(QStringLiteral("demo.db")));
    }
    // Deleting the directory removes the database file with it.
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    // Each test opens its own connection to the shared file, so anything a test commits stays
    // there for the tests that run after it; this is why Tahsilat::sil clears its customer first
    // and why one test deletes rows only inside a transaction.
    DemoVeri()
    {
        db::ConnectionSettings s;
        s.engine = db::Engine::Embedded;
        s.filePath = dir->filePath(QStringLiteral("demo.db"));
        s.applicationName = QStringLiteral("P01.t1.v1");
        conn = db::Connection::open(s);
        // The demo representative working for his first customer.
        u.KullaniciTipi = 1;
        u.CariKodu = QStringLiteral("B0001");
        u.Plasiyermi = QStringLiteral("E");
        u.PlasiyerKodu = QStringLiteral("P01");
        u.CariPlasiyerKodu = QStringLiteral("P01");
        b.baglanti = [this]() -> db::Connection& { return *conn; };
        b.kullanici = [this]() -> const session::TProgramUser& { return u; };
        // Tests switch oturum to simulate a session that is closed.
        b.oturumAcik = [this] { return oturum; };
        // bekleme goes up when the wait window is shown and down when it is hidden, so 0 after a
        // refresh means every show had a matching hide.
        b.beklemeGoster = [this] { ++bekleme; };
        b.beklemeGizle = [this] { --bekleme; };
        // Representative codes are read from the database on each call.
        b.plasiyerler = [this] { return accounts::plasiyerKodlari(*conn); };
        b.makbuzFirma = [] { return accounts::MakbuzFirma{QStringLiteral("Tervana Otomotiv"), {QStringLiteral("Adres 1")},
                                                           QStringLiteral("Tervana Otomotiv adına tahsil edilmiştir.")}; };
    }

    static QTemporaryDir* dir;
    std::unique_ptr<db::Connection> conn;
    testsupport::ScopedDialogHost host;
    session::TProgramUser u;
    accounts::ui::RaporBaglami b;
    bool oturum = true;
    int bekleme = 0;
};
QTemporaryDir* DemoVeri::dir = nullptr;

// Widest inputs: the whole year, every month, the demo representative chosen.
void genisGirdiler(accounts::ui::RaporSekmesi& s)
{
    // Covers the whole previous year and the current one. A tab without a date, month or
    // representative input leaves that pointer null and is skipped here.
    const int yil = QDate::currentDate().year();
    if (s.dtBas) {
        s.dtBas->setDate(QDate(yil - 1, 1, 1));
        s.dtBit->setDate(QDate(yil, 12, 31));
    }
    if (s.cmbIlk) {
        // Month indexes 0 and 11 select the first and the last month.
        s.cmbIlk->setCurrentIndex(0);
        s.cmbSon->setCurrentIndex(11);
    }
    if (s.cmbPlasiyer)
        s.cmbPlasiyer->setCurrentText(QStringLiteral("P01"));
}

// Each expected entry lists the visible grid headers for one tab and, where the tab has one, the
// detail grid's headers.
TEST_F(DemoVeri, EveryAnalysisReturnsTheColumnsItsGridNames)
{
    struct Beklenen {
        const char* sekme;
        QStringList basliklar;
        QStringList detay = {};
    };
    const QList<Beklenen> tablo{
        {"tabBABS", {"Cari Kodu", "Cari İsim", "Veri Dairesi", "Vergi No", "Ay", "Belge Adedi", "Tip", "Toplam"}},
        {"tabBankaHesaplari", {"Banka Adı", "Şubesi", "Hesap No", "IBAN No", "Açıklama"}},
        {"tabPuan", {"Tarih", "Belge No", "Açıklama", "Puan"}},
        {"tabMarkaSatis", {"MARKA", "SATIŞ TUTARI"}, {"Stok Kodu", "Stok Adı", "Toplam Miktar"}},
        {"tabBugunSiparis",
         {"Bölge", "Siparis No", "Cari Plasiyer Kodu", "Cari Kod", "Cari İsim", "Tarih", "Sevk Tipi", "Sevk Firma",
          "Entegre No", "Onaylanmışmı?", "Plasiyermi?", "Plasiyer Kodu", "Genel Toplam", "Mesaj", "Not ?", "Yanıt"},
         {"Stok Kodu", "Stok Adı", "Cari Kodu", "Miktar", "Stok Durumu", "İsk 1", "İsk 2", "İsk 3", "İsk 4", "İsk 5",
          "İsk 6", "Kaydeden", "Gönderen", "Net Fiyat", "Net Tutar", "Kdv Dahil Net Tutar "}},
        {"tabPlsSanalPOS", {"Cari Kod", "Cari İsim", "Plasiyer", "Tarih", "Banka", "Taksit", "Kart Sahibi", "3D", "Tutar"}},
        {"tabPlasiyerPrim", {"Tipi", "Belge No", "Tarih", "Vade", "Cari Kod", "Cari İsim", "Açıklama", "Tutar", "Prim"}},
        {"tabMarkaPlasiyerAnaliz", {"MARKA", "SATIŞ TUTARI"}},
        {"tabTahsilatIadeAnaliz", {"Tahsilat ve İadenin Toplam satışa Oranı", "Yüzde"}},
        {"tabBekleyenIrsaliyeler",
         {"Tarih", "Belge No", "Sevk Tipi", "Cari Kod", "Cari İsim", "Sevk No", "Kalem Adedi", "Genel toplam"}},
        {"tabSevkHazir",
         {"Bölge", "Plasiyer Kodu", "Cari Kod", "Cari İsim", "Siparis No", "Tarih", "Stok Kodu", "Stok Adı",
          "Üretici Kodu", "Marka", "Grup Kodu", "Kod 1", "Kod 2", "Kod 3", "Durumu", "Bakiye", "Sipariş Miktarı",
          "Sevk Edilen", "Kalan Miktar", "Kalan Tutar"}},
        {"tabSevkEdilemeyen",
         {"Bölge", "Plasiyer Kodu", "Cari Kod", "Cari İsim", "Sipariş No", "Tarih", "Stok Kodu", "Stok Adı",
          "Üretici Kodu", "Marka", "Grup Kodu", "Kod 1", "Kod 2", "Kod 3", "Sipariş Miktarı", "Sevk Edilen",
          "Kalan Miktar", "Satıcı Siparişi", "Kalan Sip. Tutarı"}},
        {"tabPrim", {"Tipi", "Belge No", "Tarih", "Vade", "Cari Kod", "Cari İsim", "Açıklama", "Tutar", "Prim"}},
        {"tabKritikStok",
         {"Stok Kodu", "Stok Adı", "Üretici Kodu", "Marka", "Kod 2", "Kod 3", "Giriş Mik.", "Çıkış Mik.", "Stok Bakiye",
          "Asgari Miktar", "Azami Miktar", "Müşteri Sipariş", "Satıcı Sipariş", "Liste Fiyatı", "Kampanya Fiyat",
          "Alış Fiyatı 1", "Alış Fiyatı 2"}},
        {"tabMarkaSatisAnaliz", {"MARKA", "SATIŞ TUTARI"}},
        {"tabBABSFull", {"Cari Kodu", "Cari İsim", "Veri Dairesi", "Vergi No", "Ay", "Belge Adedi", "Tip", "Toplam"}},
        {"tabPosMakbuz",
         {"İşlem Tarihi", "Banka Adı", "Taksit Sayısı", "Kart Sahibi", "Cep Tel", "Provizyon No", "İşlem No", "Tutar"}},
    };
    // One entry per registered report, so no report can be left untested.
    ASSERT_EQ(tablo.size(), accounts::raporlar().size());
    int satirli = 0;
    for (const Beklenen& e : tablo) {
        SCOPED_TRACE(e.sekme);
        // rapor looks the report definition up by its tab name.
        accounts::ui::RaporSekmesi s(accounts::rapor(QString::fromLatin1(e.sekme)), b);
        genisGirdiler(s);
        s.yenile();
        // yuklendi must be true after a refresh with the widest inputs; otherwise the header and
        // field checks below would look at an empty result.
        ASSERT_TRUE(s.yuklendi());
        EXPECT_EQ(gorunenBasliklar(s.izgara), e.basliklar);
        // Every shown column is a field of what the procedure returned.
        const db::ResultSet& rs = s.izgara.model->sonuc();
        for (const auto& k : s.izgara.model->kolonlar())
            EXPECT_GE(rs.columnIndex(k.alan), 0) << k.alan.toStdString();
        // Counts the reports that returned at least one row.
        if (!rs.rows.isEmpty())
            ++satirli;
        if (!e.detay.isEmpty()) {
            ASSERT_NE(s.detay.gorunum, nullptr);
            EXPECT_EQ(gorunenBasliklar(s.detay), e.detay);
        }
        // Checked after each tab, so an unbalanced wait window is traced to the report that caused
        // it.
        EXPECT_EQ(bekleme, 0);
    }
    // The demo data fills most of them.
    EXPECT_GE(satirli, 12);
}

TEST_F(DemoVeri, RepresentativeRuleNullListsEveryoneUnsetListsNoOne)
{
    // With no representative code on the customer, the two rules below pick different rows.
    u.CariPlasiyerKodu.clear();
    accounts::ui::RaporSekmesi marka(accounts::rapor(QStringLiteral("tabMarkaPlasiyerAnaliz")), b);
    genisGirdiler(marka);
    marka.yenile();
    // The brand analysis still returns rows, while the bonus report loads successfully with none.
    EXPECT_GT(marka.izgara.model->rowCount(), 0);
    accounts::ui::RaporSekmesi prim(accounts::rapor(QStringLiteral("tabPlasiyerPrim")), b);
    genisGirdiler(prim);
    prim.yenile();
    EXPECT_TRUE(prim.yuklendi());
    EXPECT_EQ(prim.izgara.model->rowCount(), 0);

    // The null rule sends NULL; the unset rule an empty code.
    EXPECT_TRUE(accounts::plasiyerDegeri({}, accounts::ParametreKaynagi::PlasiyerNull).isNull());
    // The unset rule gives a value that is not null but holds an empty string, unlike the null
    // rule.
    const QVariant bos = accounts::plasiyerDegeri({}, accounts::ParametreKaynagi::PlasiyerAtanmamis);
    EXPECT_FALSE(bos.isNull());
    EXPECT_EQ(bos.toString(), QString());
    EXPECT_EQ(accounts::plasiyerDegeri(QStringLiteral("P01"), accounts::ParametreKaynagi::PlasiyerAtanmamis).toString(),
              QStringLiteral("P01"));
}

TEST_F(DemoVeri, SessionReportsAndChosenRepresentativeReportsDoNothingWithoutThem)
{
    // No inputs are widened here; the dispatch report loads with its defaults.
    accounts::ui::RaporSekmesi sevk(accounts::rapor(QStringLiteral("tabSevkHazir")), b);
    sevk.yenile();
    const int satir = sevk.izgara.model->rowCount();
    const QString alt = sevk.lblAltToplam->text();
    ASSERT_GT(satir, 0);
    {
        // The open lines are gone, but without a session nothing is read, nor cleared.
        db::Transaction t(*conn);
        testsupport::runSql(*conn, QStringLiteral("DELETE FROM TBLSIPATRA"));
        // With the session closed, Getir leaves both the rows and the footer exactly as they were.
        oturum = false;
        sevk.btnGetir->click();
        EXPECT_EQ(sevk.izgara.model->rowCount(), satir);
        EXPECT_EQ(sevk.lblAltToplam->text(), alt);
        oturum = true;
        // With the session open again, the same click reads the emptied table and shows no rows.
        sevk.btnGetir->click();
        EXPECT_EQ(sevk.izgara.model->rowCount(), 0);
        t.rollback();
    }

    // The brand sales analysis makes the user choose a representative from a list.
    oturum = true;
    accounts::ui::RaporSekmesi tum(accounts::rapor(QStringLiteral("tabMarkaSatisAnaliz")), b);
    ASSERT_NE(tum.cmbPlasiyer, nullptr);
    // The list starts with no choice even though it has entries, and Getir with nothing chosen
    // loads nothing.
    EXPECT_TRUE(tum.cmbPlasiyer->currentText().isEmpty());
    EXPECT_GT(tum.cmbPlasiyer->count(), 0);
    tum.btnGetir->click();
    EXPECT_FALSE(tum.yuklendi());
}

TEST_F(DemoVeri, FootersChartsAndDoubleClicks)
{
    accounts::ui::RaporSekmesi prim(accounts::rapor(QStringLiteral("tabPlasiyerPrim")), b);
    genisGirdiler(prim);
    prim.yenile();
    const db::ResultSet& rs = prim.izgara.model->sonuc();
    ASSERT_GT(rs.rows.size(), 0);
    // The footer joins the TUTAR and PRIM column sums, each formatted with "#,###.##".
    EXPECT_EQ(prim.lblAltToplam->text(),
              QStringLiteral("Toplam : ") + accounts::sayiBicimle(accounts::kolonToplami(rs, QStringLiteral("TUTAR")), "#,###.##")
                  + QStringLiteral("     Toplam : ")
                  + accounts::sayiBicimle(accounts::kolonToplami(rs, QStringLiteral("PRIM")), "#,###.##"));
    // Sales rows open the document; collection rows open nothing.
    QSignalSpy spy(&prim, &accounts::ui::RaporSekmesi::faturaDetayIstendi);
    int satis = -1, tahsilat = -1;
    for (int i = 0; i < rs.rows.size(); ++i)
        (prim.izgara.alan(i, QStringLiteral("TIPI")).toString() == u"Satis Prim" ? satis : tahsilat) = i;
    ASSERT_GE(satis, 0);
    ASSERT_GE(tahsilat, 0);
    // The signal is emitted directly, without a real mouse event; a collection row emits nothing.
    emit prim.izgara.gorunum->doubleClicked(prim.izgara.uyarlayici->index(tahsilat, 0));
    EXPECT_EQ(spy.count(), 0);
    emit prim.izgara.gorunum->doubleClicked(prim.izgara.uyarlayici->index(satis, 0));
    ASSERT_EQ(spy.count(), 1);
    // The document number sent is the BELGE_NO of the row that was double-clicked.
    EXPECT_EQ(spy.at(0).at(0).toString(), prim.izgara.alan(satis, QStringLiteral("BELGE_NO")).toString());

    // Brand sales: the chart has the grid's rows (up to fifteen), the wait window came and went.
    accounts::ui::RaporSekmesi marka(accounts::rapor(QStringLiteral("tabMarkaPlasiyerAnaliz")), b);
    genisGirdiler(marka);
    marka.yenile();
    // The brand analysis has a chart with exactly one series.
    ASSERT_NE(marka.grafik, nullptr);
    ASSERT_EQ(marka.grafik->chart()->series().size(), 1);
    EXPECT_EQ(bekleme, 0);

    // Sevke Hazır hands the row's customer to the dispatch window.
    accounts::ui::RaporSekmesi sevk(accounts::rapor(QStringLiteral("tabSevkHazir")), b);
    sevk.yenile();
    // Guarded because the demo data is not known to have rows ready for dispatch.
    if (sevk.izgara.model->rowCount() > 0) {
        QSignalSpy s2(&sevk, &accounts::ui::RaporSekmesi::sevkPenceresiIstendi);
        emit sevk.izgara.gorunum->doubleClicked(sevk.izgara.uyarlayici->index(0, 0));
        ASSERT_EQ(s2.count(), 1);
        // The signal carries the row's CARI_KOD.
        EXPECT_EQ(s2.at(0).at(0).toString(), sevk.izgara.alan(0, QStringLiteral("CARI_KOD")).toString());
    }
}

// Answers the save dialog with a file name once it is up.
void dosyaSec(const QString& yol)
{
    // Polls every 20 ms for a modal file dialog, because the export call runs the dialog and
    // blocks until it closes. The timer lives on the heap and is deleted only after it has found a
    // dialog.
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, yol] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks that find no modal file dialog do nothing and wait for the next one.
        if (!d)
            return;
        // Stops before answering, so the dialog is handled only once.
        t->stop();
        t->deleteLater();
        if (QWidget* f = d->focusWidget())
            f->clearFocus();
        d->selectFile(yol);
        // Accepting with a file chosen lets the export go ahead with that path.
        static_cast<QDialog*>(d)->accept();
    });
    t->start();
}

TEST_F(DemoVeri, ExportCarriesTheRowsAndTheFooter)
{
    accounts::ui::RaporSekmesi prim(accounts::rapor(QStringLiteral("tabPlasiyerPrim")), b);
    genisGirdiler(prim);
    prim.yenile();
    const db::ResultSet& rs = prim.izgara.model->sonuc();
    const int n = int(rs.rows.size());
    ASSERT_GT(n, 0);
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("prim.xlsx"));
    // Armed before the trigger, since the trigger opens the modal save dialog.
    dosyaSec(yol);
    prim.mnExcel->trigger();
    // sheet returns the cells keyed by their address, such as "A1".
    const auto sayfa = xlsx::sheet(yol);
    ASSERT_FALSE(sayfa.isEmpty());
    EXPECT_EQ(sayfa.value(QStringLiteral("A1")).value, QStringLiteral("Tipi"));
    EXPECT_EQ(sayfa.value(QStringLiteral("I1")).value, QStringLiteral("Prim"));
    // Header, the rows, then the footer: "Toplam" and the two sums under their columns.
    const QString son = QString::number(n + 2);
    EXPECT_EQ(sayfa.value(QStringLiteral("A") + son).value, QStringLiteral("Toplam"));
    EXPECT_NEAR(sayfa.value(QStringLiteral("H") + son).value.toDouble(), accounts::kolonToplami(rs, QStringLiteral("TUTAR")),
                0.001);
    EXPECT_NEAR(sayfa.value(QStringLiteral("I") + son).value.toDouble(), accounts::kolonToplami(rs, QStringLiteral("PRIM")),
                0.001);
    // Only the label column and the summed columns are filled in the footer row.
    EXPECT_TRUE(sayfa.value(QStringLiteral("B") + son).value.isEmpty());
}

TEST_F(DemoVeri, ReceiptPrintsTheFocusedRowAndNothingWithoutRows)
{
    accounts::ui::RaporSekmesi pos(accounts::rapor(QStringLiteral("tabPosMakbuz")), b);
    pos.yenile();
    const int n = pos.izgara.model->rowCount();
    ASSERT_GT(n, 0);
    // The last row is focused after opening.
    EXPECT_EQ(pos.izgara.seciliSatir(), n - 1);
    // makbuz builds a receipt for the focused row and gives no value when there are no rows.
    const auto r = pos.makbuz();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->baslik, QStringLiteral("Kredi Kartı Makbuzu"));
    // The receipt page is expected to be 148 mm tall.
    EXPECT_NEAR(r->sayfa.size(QPageSize::Millimeter).height(), 148, 0.5);
    QStringList etiketler;
    for (const auto& s : r->satirlar)
        etiketler << s.hucreler.value(0);
    EXPECT_EQ(etiketler, (QStringList{"TARİH", "İŞLEM NO", "CARİ KOD", "CARİ ÜNVAN", "K.KART SAHİBİ", "K.KART NO",
                                      "TUTAR ", "PROVİZYON NO", "TAKSİT"}));
    // Row 1 is İŞLEM NO and shows the ISLEMNO of the focused last row.
    EXPECT_EQ(r->satirlar[1].hucreler[1], pos.izgara.alan(n - 1, QStringLiteral("ISLEMNO")).toString());
    // The card number leaves the database masked.
    EXPECT_FALSE(r->satirlar[5].hucreler[1].contains(QRegularExpression(QStringLiteral("^\\d{12,}$"))));
    EXPECT_TRUE(r->kapanis.value(0).startsWith(QStringLiteral("Bu işlem ile ")));
    EXPECT_TRUE(r->kapanis.value(0).endsWith(QStringLiteral(" Ip Adresinden Bağlanılarak Tervana Otomotiv adına tahsil edilmiştir.")));

    // A customer code with no rows leaves the grid empty after the refresh, so no receipt is
    // built.
    u.CariKodu = QStringLiteral("YOK");
    pos.yenile();
    EXPECT_FALSE(pos.makbuz().has_value());
}

TEST_F(DemoVeri, DemoRepresentativeFindsTodaysVisitInHisCollectionList)
{
    // The page is given the connection and the user; the empty third member leaves its last
    // callback unset.
    accounts::ui::TahsilatListesiSayfasi liste({[this]() -> db::Connection& { return *conn; },
                                               [this]() -> const session::TProgramUser& { return u; }, {}});
    // The start date defaults to today.
    EXPECT_EQ(liste.dtTahsilatBas->date(), QDate::currentDate());
    liste.btnTahsilatGetir->click();
    int satir = -1;
    for (int i = 0; i < liste.grdUListesiView.model->rowCount(); ++i) {
        // Every row belongs to the logged-in representative P01.
        EXPECT_EQ(liste.grdUListesiView.alan(i, QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("P01"));
        if (liste.grdUListesiView.alan(i, QStringLiteral("CARI_KOD")).toString() == u"B0001")
            satir = i;
    }
    ASSERT_GE(satir, 0);
    // The demo data holds this collection amount for B0001 on today's visit.
    EXPECT_DOUBLE_EQ(liste.grdUListesiView.alan(satir, QStringLiteral("TAHSILAT")).toDouble(), 15750.75);
}

TEST(RaporMetinleri, FooterFormatsAndReceiptSentence)
{
    // "#,###.##" drops trailing decimal zeros and turns 0 into an empty string, while "###,##0.00"
    // always keeps two decimals, so 0 becomes "0,00".
    EXPECT_EQ(accounts::sayiBicimle(1234.5, QStringLiteral("#,###.##")), QStringLiteral("1.234,5"));
    EXPECT_EQ(accounts::sayiBicimle(0, QStringLiteral("#,###.##")), QString());
    EXPECT_EQ(accounts::sayiBicimle(1234.5, QStringLiteral("###,##0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(accounts::sayiBicimle(0, QStringLiteral("###,##0.00")), QStringLiteral("0,00"));
    EXPECT_EQ(accounts::sayiBicimle(12345, QStringLiteral("###,##0")), QStringLiteral("12.345"));
    // The sentence puts together the amount in the "###,##0.00" style, the instalment count, the
    // address given and the closing text.
    EXPECT_EQ(accounts::makbuzCumlesi(1250.5, 3, QStringLiteral("10.0.0.7"), QStringLiteral("Son.")),
              QStringLiteral("Bu işlem ile 1.250,50 TL lik tutar 3 Taksit ile ilgili cari tarafından 10.0.0.7 Ip Adresinden "
                             "Bağlanılarak Son."));
}

// --- collections ---------------------------------------------------------------------------------

class Tahsilat : public DemoVeri {
protected:
    // A form context that writes to the fixture's connection as representative P01 and records
    // ageing requests in yaslandirma.
    accounts::ui::TfrmTahsilat::Baglam pb()
    {
        accounts::ui::TfrmTahsilat::Baglam x;
        x.baglanti = [this]() -> db::Connection& { return *conn; };
        x.plasiyerKodu = QStringLiteral("P01");
        x.yaslandirma = [this](const QString& k) { yaslandirma << k; };
        return x;
    }
    // Clears B0002's visits and collections, since the database is shared and earlier tests may
    // have saved some for it.
    void sil()
    {
        testsupport::runSql(*conn, QStringLiteral("DELETE FROM TB_ZIYARET WHERE cari_kod = 'B0002'"));
        testsupport::runSql(*conn, QStringLiteral("DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = 'B0002'"));
    }
    // Enters one collection and saves it. The due date is set only when the chosen method leaves
    // it enabled, which otherwise keeps today.
    void gir(accounts::ui::TfrmTahsilat& f, const QString& sekil, const QDate& vade, double miktar, const QString& n)
    {
        f.cmbYapilanTahsilatSekli->setCurrentText(sekil);
        if (f.dtVade->isEnabled())
            f.dtVade->setDate(vade);
        f.numMiktar->setValue(miktar);
        f.edtNot->setText(n);
        f.btnKaydet->click();
    }
    QStringList yaslandirma;
};

TEST_F(Tahsilat, VisitWithTwoCollectionsIsFoundAgainAndInTheList)
{
    sil();
    const QDate bugun = QDate::currentDate();
    const QDate cekVade = bugun.addDays(60);
    {
        // B0002 has no visit today after sil, so the form opens a new one.
        accounts::ui::TfrmTahsilat f(pb(), QStringLiteral("B0002"), QStringLiteral("İKİNCİ BAYİ"), bugun);
        f.show();
        EXPECT_TRUE(f.yeniZiyaretMi());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ziyaret / Tahsilat Formu"));
        EXPECT_EQ(f.edtCariKod->text(), QStringLiteral("B0002"));
        EXPECT_EQ(f.cmbYapilanTahsilatSekli->currentText(), QStringLiteral("Nakit"));
        gir(f, QStringLiteral("Çek"), cekVade, 1500, QStringLiteral("Akbank çeki"));
        // Nakit disables the due date, so this entry is saved as due today even though cekVade is
        // passed.
        gir(f, QStringLiteral("Nakit"), cekVade, 250.5, QString());
        EXPECT_EQ(f.grdTahsilatView.model->rowCount(), 2);
        // A successful save clears the amount input.
        EXPECT_EQ(f.numMiktar->value(), 0);
        EXPECT_EQ(f.lblBelgeAdedi->text(), QStringLiteral("2"));
        // The total is shown with a decimal comma and no trailing zero.
        EXPECT_EQ(f.lblToplam->text(), QStringLiteral("1750,5"));
        // 60 × 1 500 / 1 750.5 = 51.41 → 51 days from today.
        EXPECT_EQ(f.lblOrtalamaVade->text(), bugun.addDays(51).toString(QStringLiteral("dd.MM.yyyy")));
        f.mmNotlar->setPlainText(QStringLiteral("Sipariş konuşuldu"));
        // Tamam saves the visit with its notes; because it has entries, no question is asked.
        f.btnTamam->click();
        // With entries the visit is saved without a question.
        EXPECT_EQ(host->messages.size(), 0);
    }
    {
        // Opening the same customer and day again finds the saved visit and its two entries.
        accounts::ui::TfrmTahsilat f(pb(), QStringLiteral("B0002"), QStringLiteral("İKİNCİ BAYİ"), bugun);
        EXPECT_FALSE(f.yeniZiyaretMi());
        EXPECT_EQ(f.mmNotlar->toPlainText(), QStringLiteral("Sipariş konuşuldu"));
        ASSERT_EQ(f.grdTahsilatView.model->rowCount(), 2);
        EXPECT_EQ(gorunenBasliklar(f.grdTahsilatView),
                  (QStringList{"Tahsilat Şekli", "Vadesi", "Tahsilat Miktari", "Notlar"}));
        EXPECT_EQ(f.grdTahsilatView.alan(0, QStringLiteral("TL_TAHSILATSEKLI")).toString(), QStringLiteral("Çek"));
        EXPECT_EQ(f.grdTahsilatView.alan(0, QStringLiteral("TL_VADE")).toDate(), cekVade);
        EXPECT_EQ(f.grdTahsilatView.alan(1, QStringLiteral("TL_VADE")).toDate(), bugun);
        // Entries record P01, the representative from the context, as the one who saved them.
        EXPECT_EQ(f.grdTahsilatView.alan(0, QStringLiteral("TL_KAYDEDEN")).toString(), QStringLiteral("P01"));
        f.btnYaslandirma->click();
        EXPECT_EQ(yaslandirma, QStringList{QStringLiteral("B0002")});
        f.btnTamam->click();
    }
    accounts::ui::TahsilatListesiSayfasi liste({[this]() -> db::Connection& { return *conn; },
                                               [this]() -> const session::TProgramUser& { return u; }, {}});
    QStringList acilan;
    // pencereAc records the customer code and date the list asks to open.
    liste.pencereAc = [&](const QString& k, const QString&, const QDate& g) { acilan << k + g.toString(Qt::ISODate); };
    liste.btnTahsilatGetir->click();
    EXPECT_EQ(gorunenBasliklar(liste.grdUListesiView),
              (QStringList{"Plasiyer Kodu", "Tarih", "Cari Kod", "Cari İsim", "İl", "İlçe", "Tahsilat Miktarı"}));
    int bizim = -1;
    for (int i = 0; i < liste.grdUListesiView.model->rowCount(); ++i)
        if (liste.grdUListesiView.alan(i, QStringLiteral("CARI_KOD")).toString() == u"B0002")
            bizim = i;
    ASSERT_GE(bizim, 0);
    EXPECT_EQ(liste.grdUListesiView.alan(bizim, QStringLiteral("TAHSILAT")).toDouble(), 1750.5);
    EXPECT_EQ(liste.grdUListesiView.alan(bizim, QStringLiteral("PLASIYER_KODU")).toString(), QStringLiteral("P01"));
    const double toplam = accounts::kolonToplami(liste.grdUListesiView.model->sonuc(), QStringLiteral("TAHSILAT"));
    // The footer starts with the TAHSILAT column sum in the "#,###.##" format.
    EXPECT_TRUE(liste.lblAltToplam->text().startsWith(
        QStringLiteral("Toplam : ") + accounts::sayiBicimle(toplam, QStringLiteral("#,###.##"))));
    // The row is made current before the double click, and the opened window is expected to get
    // B0002 with today's date.
    liste.grdUListesiView.gorunum->setCurrentIndex(liste.grdUListesiView.uyarlayici->index(bizim, 0));
    emit liste.grdUListesiView.gorunum->doubleClicked(liste.grdUListesiView.uyarlayici->index(bizim, 0));
    EXPECT_EQ(acilan, QStringList{QStringLiteral("B0002") + bugun.toString(Qt::ISODate)});
}

TEST_F(Tahsilat, MethodsAmountsDeleteAndClosingRules)
{
    sil();
    const QDate bugun = QDate::currentDate();
    {
        accounts::ui::TfrmTahsilat f(pb(), QStringLiteral("B0002"), QStringLiteral("İKİNCİ BAYİ"), bugun);
        // Çek and Senet allow a due date; Havale disables it and puts it back to today, so Senet
        // afterwards also starts from today.
        f.cmbYapilanTahsilatSekli->setCurrentText(QStringLiteral("Çek"));
        EXPECT_TRUE(f.dtVade->isEnabled());
        f.dtVade->setDate(bugun.addDays(30));
        f.cmbYapilanTahsilatSekli->setCurrentText(QStringLiteral("Havale"));
        EXPECT_FALSE(f.dtVade->isEnabled());
        EXPECT_EQ(f.dtVade->date(), bugun);
        f.cmbYapilanTahsilatSekli->setCurrentText(QStringLiteral("Senet"));
        EXPECT_TRUE(f.dtVade->isEnabled());
        EXPECT_EQ(f.dtVade->date(), bugun);
        // Exactly 0 is refused silently and keeps the input; −100 is saved.
        f.edtNot->setText(QStringLiteral("boş"));
        // An amount of exactly 0 is refused with no message, and the note stays in the input.
        f.numMiktar->setValue(0);
        f.btnKaydet->click();
        EXPECT_EQ(f.grdTahsilatView.model->rowCount(), 0);
        EXPECT_EQ(f.edtNot->text(), QStringLiteral("boş"));
        EXPECT_TRUE(host->messages.isEmpty());
        // A negative amount is saved as an entry.
        gir(f, QStringLiteral("Nakit"), bugun, -100, QStringLiteral("iade"));
        ASSERT_EQ(f.grdTahsilatView.model->rowCount(), 1);
        // Deleting asks; No keeps the entry, Yes removes it.
        f.grdTahsilatView.gorunum->setCurrentIndex(f.grdTahsilatView.uyarlayici->index(0, 0));
        // answer queues the replies for the next questions; the first delete is refused and the
        // second confirmed, each one asking the same question.
        host->answer({false});
        f.mnKayitSil->trigger();
        EXPECT_EQ(f.grdTahsilatView.model->rowCount(), 1);
        host->answer({true});
        f.mnKayitSil->trigger();
        EXPECT_EQ(f.grdTahsilatView.model->rowCount(), 0);
        EXPECT_EQ(host->texts(), (QStringList{"Kayıt silinecek eminmisiniz..", "Kayıt silinecek eminmisiniz.."}));
        host->clear();
        // A new visit without entries asks; No drops it.
        host->answer({false});
        f.btnTamam->click();
        EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Ziyaret kaydı oluşturulsun mu?")});
    }
    EXPECT_FALSE(accounts::ziyaretOku(*conn, QStringLiteral("B0002"), bugun).has_value());
    host->clear();
    {
        // A typed but unsaved collection is offered for saving on close, then the visit follows it.
        accounts::ui::TfrmTahsilat f(pb(), QStringLiteral("B0002"), QStringLiteral("İKİNCİ BAYİ"), bugun);
        // 75 is typed but never saved; on closing, the form offers to save it, and Yes saves both
        // the collection and the visit.
        f.numMiktar->setValue(75);
        host->answer({true});
        f.reject();
        EXPECT_EQ(host->texts(), QStringList{accounts::kKaydedilmemisTahsilat});
    }
    EXPECT_TRUE(accounts::ziyaretOku(*conn, QStringLiteral("B0002"), bugun).has_value());
    EXPECT_EQ(accounts::gunTahsilatlari(*conn, QStringLiteral("B0002"), bugun).rows.size(), 1);
}

TEST_F(Tahsilat, AnEarlierDayShowsThatDayButNewEntriesAreDatedToday)
{
    sil();
    const QDate bugun = QDate::currentDate();
    const QDate once = bugun.addDays(-3);
    // A visit three days ago with entry and exit times and a note.
    testsupport::runSql(*conn,
                        QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                                       "VALUES ('B0002', ?, ?, ?, 'eski')"),
                        {db::formatDateTime(once.startOfDay()), db::formatDateTime(QDateTime(once, QTime(10, 0))),
                         db::formatDateTime(QDateTime(once, QTime(11, 0)))});
    accounts::ui::TfrmTahsilat f(pb(), QStringLiteral("B0002"), QStringLiteral("İKİNCİ BAYİ"), once);
    EXPECT_FALSE(f.yeniZiyaretMi());
    EXPECT_EQ(f.mmNotlar->toPlainText(), QStringLiteral("eski"));
    EXPECT_EQ(f.dtGiris->dateTime(), QDateTime(once, QTime(10, 0)));
    // The form shows the earlier day, but the new entry is dated today, so it is missing from this
    // grid while it is stored under today.
    gir(f, QStringLiteral("Nakit"), bugun, 10, QString());
    EXPECT_EQ(f.grdTahsilatView.model->rowCount(), 0);
    EXPECT_EQ(accounts::gunTahsilatlari(*conn, QStringLiteral("B0002"), bugun).rows.size(), 1);
    // The earlier visit already exists, so closing asks nothing.
    f.btnTamam->click();
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST(TahsilatOzeti, AverageDueDateFromTodayRoundsHalfToEven)
{
    const QDate bugun(2026, 3, 1);
    // Builds a result set with due dates at day offsets from bugun and their amounts, the two
    // columns tahsilatOzeti reads.
    auto rs = [&](QList<QPair<int, double>> l) {
        db::ResultSet r;
        r.columns = {QStringLiteral("TL_VADE"), QStringLiteral("TL_MIKTAR")};
        for (const auto& [g, m] : l)
            r.rows << QList<QVariant>{db::formatDateTime(bugun.addDays(g).startOfDay()), m};
        return r;
    };
    // No rows gives no summary at all.
    EXPECT_FALSE(accounts::tahsilatOzeti(rs({}), bugun).has_value());
    struct Durum {
        QList<QPair<int, double>> satirlar;
        int adet;
        const char* toplam;
        std::optional<int> gun;
    };
    // When the amounts add up to 0 a summary is still returned, but without a due date; the total
    // is written with a decimal comma, as in "0,3".
    const QList<Durum> durumlar{
        {{{30, 1000}, {60, 3000}}, 2, "4000", 52},   // 52.5 → 52
        {{{53, 100}, {54, 100}}, 2, "200", 54},       // 53.5 → 54
        {{{-10, 100}}, 1, "100", -10},                 // before today
        {{{30, 100}, {0, -100}}, 2, "0", std::nullopt},  // amounts cancel out: no date
        {{{10, 0.1}, {20, 0.2}}, 2, "0,3", 17},        // 5 / 0.3 = 16.67
    };
    for (const Durum& d : durumlar) {
        const auto o = accounts::tahsilatOzeti(rs(d.satirlar), bugun);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->adet, d.adet);
        EXPECT_EQ(o->toplam, QString::fromLatin1(d.toplam));
        if (d.gun)
            EXPECT_EQ(o->ortalamaVade, bugun.addDays(*d.gun));
        else
            EXPECT_FALSE(o->ortalamaVade.has_value());
    }
}

TEST(TahsilatKurallari, MethodsAndClosing)
{
    // Only Çek, Senet and an empty method allow the due date to be changed.
    for (const char* s : {"Çek", "Senet", ""})
        EXPECT_TRUE(accounts::vadeDegistirilebilir(QString::fromUtf8(s))) << s;
    for (const char* s : {"Nakit", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"})
        EXPECT_FALSE(accounts::vadeDegistirilebilir(QString::fromUtf8(s))) << s;
    using K = accounts::ZiyaretKapanisi;
    // Pins ziyaretKapanisi for these five argument combinations: the same middle pair of true
    // values gives Kaydet with two entries and Sor with none, and the results for the other
    // combinations are fixed as shown.
    EXPECT_EQ(accounts::ziyaretKapanisi(true, true, 2, false), K::Kaydet);
    EXPECT_EQ(accounts::ziyaretKapanisi(true, true, 0, false), K::Sor);
    EXPECT_EQ(accounts::ziyaretKapanisi(true, false, 0, true), K::Birak);
    EXPECT_EQ(accounts::ziyaretKapanisi(false, true, 0, true), K::Kaydet);
    EXPECT_EQ(accounts::ziyaretKapanisi(false, true, 3, false), K::Birak);
}

} // namespace
