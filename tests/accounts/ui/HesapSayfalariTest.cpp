// The account pages and the report preview, driven offscreen.

#include "AppTestYardim.h"
#include "TestSupport.h"

#include "accounts/ui/HesapSayfalari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using apptest::modalGelince;

namespace {

// Path without an extension that pdfSor returns; the preview writes the file at this path with
// ".pdf" appended, which is where the test looks for it.
QString pdfHedefi;
// Installed as the PDF file asker. It ignores its parent widget and its text and always returns
// pdfHedefi, so no file dialog opens.
QString pdfSor(QWidget*, const QString&)
{
    return pdfHedefi;
}

// Each test gets a fresh company database seeded with one settings row, one representative, two
// customers and two invoices for C001. The page context b reaches the fixture's members through
// lambdas that capture this, so the fixture must outlive every page built from it.
class HesapSayfalariTest : public ::testing::Test {
protected:
    // tdb is declared before conn, so it is built first and the database exists when open() is
    // called.
    HesapSayfalariTest() : conn(tdb.open())
    {
        run(QStringLiteral("INSERT INTO tb_ayarlar (ID, VADE_GECMISGUN) VALUES (1, 0)"));
        run(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege')"));
        // C002 gets no debit rows, which lets the tests reach the paths for a customer without
        // debt.
        run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, IL, ILCE, KULL6S) "
                           "VALUES ('C001', 'ŞİŞLİ OTO', 'P01', 'K-15', 'İSTANBUL', 'ŞİŞLİ', 'MKÖ-1'), "
                           "('C002', 'IŞIK OTO', 'P01', '', 'İZMİR', 'BORNOVA', '')"));
        // Day offsets from today: FTR-1 dates from 60 days ago and fell due 45 days ago (1200);
        // FTR-2 dates from 5 days ago and falls due in 25 days (300). Their total of 1500 is the
        // amount the ageing page shows.
        borc(QStringLiteral("C001"), QStringLiteral("FTR-1"), -60, -45, 1200);
        borc(QStringLiteral("C001"), QStringLiteral("FTR-2"), -5, 25, 300);
        u.CariKodu = QStringLiteral("C001");
        u.Plasiyermi = QStringLiteral("E");
        u.CariPlasiyerKodu = QStringLiteral("P01");
        a.CekSenetBugunUyari = true;
        a.FirmaUnvan = QStringLiteral("Tervana Otomotiv");
        // The connection and user callbacks return references, while ayarlar returns a copy of a
        // on each call.
        b.baglanti = [this]() -> db::Connection& { return *conn; };
        b.kullanici = [this]() -> const session::TProgramUser& { return u; };
        b.ayarlar = [this] { return a; };
        // Records every customer code the page asks to show movements for, instead of opening a
        // window.
        b.cariHareketGoster = [this](const QString& k) { hareket << k; };
    }
    // The asker is set through a static call, so it is reset here to keep later tests from calling
    // pdfSor after this fixture is gone.
    ~HesapSayfalariTest() override { reports::ui::RaporOnizleme::setPdfDosyasiSorucu(nullptr); }

    void run(const QString& sql, const QVariantList& v = {})
    {
        testsupport::runSql(*conn, sql, v);
    }
    // Today shifted by d days, written as a midnight timestamp text.
    static QString gun(int d) { return QDate::currentDate().addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }
    // Inserts one debit row for customer c; tarih and vade are day offsets from today, passed
    // through gun.
    void borc(const QString& c, const QString& belge, int tarih, int vade, double t)
    {
        run(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC) VALUES (?,?,?,?,?)"),
            {c, gun(tarih), gun(vade), belge, t});
    }

    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
    // Stands in for message boxes: it records the texts shown and plays back queued answers.
    testsupport::ScopedDialogHost host;
    session::TProgramUser u;
    accounts::HesapAyarlari a;
    accounts::ui::HesapSayfaBaglami b;
    QStringList hareket;
};

// Two documents: a cheque due today and a bill due in 20 days.
TEST_F(HesapSayfalariTest, PendingDocumentsShowTodaysUntilGetir)
{
    run(QStringLiteral("INSERT INTO TBLCEKSENET (EVRAK_TIPI, EVRAKNO, CARI_KOD, VADETARIH, TUTAR, EVRAK_BILGI, CIRO_ISIM) VALUES "
                       "('Çek', 'Ç-1', 'C001', ?, 1000, 'Ziraat / Şişli', 'Aslı Ltd.'), "
                       "('Senet', 'S-2', 'C001', ?, 250.5, '', '')"),
        {gun(0), gun(20)});
    accounts::ui::EvrakListesiSayfasi p(b);
    // The warning shows one message and lists only the cheque due today, so the total is 1.000,00
    // with '.' for thousands and ',' for decimals.
    p.CekSenetUyari();
    EXPECT_EQ(host->messages.size(), 1);
    EXPECT_EQ(p.grdEvrakView.model->rowCount(), 1);
    EXPECT_EQ(p.lblToplam->text(), QStringLiteral("Tutar : 1.000,00"));
    // Getir lists both documents: 1000 + 250.5 gives 1.250,50.
    p.btnEvrakGetir->click();
    EXPECT_EQ(p.grdEvrakView.model->rowCount(), 2);
    EXPECT_EQ(p.lblToplam->text(), QStringLiteral("Tutar : 1.250,50"));
    const auto& m = *p.grdEvrakView.model;
    QStringList basliklar;
    // Only the columns that are not hidden are collected, so the list matches what the user sees.
    for (int i = 0; i < m.columnCount(); ++i)
        if (!p.grdEvrakView.gorunum->isColumnHidden(i))
            basliklar << m.headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{"Evrak Tipi", "Evrak No", "Vade Tarihi", "Asıl Borçlu", "Tutar",
                                      "Bankası / Düzenlendiği Yer", "Seri No"}));
    // kolon finds a column by its name; the due date cell is shown as dd.MM.yyyy.
    const int vade = p.grdEvrakView.kolon(QStringLiteral("grdEvrakViewVadeTarih"));
    EXPECT_EQ(p.grdEvrakView.uyarlayici->index(0, vade).data().toString(),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

TEST_F(HesapSayfalariTest, SpecialAgeingPagePaintsPastDueRowsRed)
{
    accounts::ui::OzelYaslandirmaSayfasi p(b);
    // Loads C001, whose two debts give the two rows checked below.
    EXPECT_TRUE(p.YaslandirmaRaporu2(QStringLiteral("C001")));
    EXPECT_EQ(p.edtYCariisim->text(), QStringLiteral("ŞİŞLİ OTO"));
    EXPECT_EQ(p.edtYKull6s->text(), QStringLiteral("MKÖ-1"));
    EXPECT_EQ(p.lblKirmizi->text(),
              QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."));
    auto* px = p.grdYaslandirmaHesapView.uyarlayici;
    ASSERT_EQ(px->rowCount(), 2);
    // Row 0 is expected red and row 1 not: only FTR-1's due date lies before today.
    EXPECT_EQ(px->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 119, 119));
    EXPECT_NE(px->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 119, 119));
    EXPECT_EQ(p.lblToplam->text(), QStringLiteral("Tutar : 1.500     Gün : 45"));
    // A customer without debt leaves the page as it was.
    EXPECT_FALSE(p.YaslandirmaRaporu2(QStringLiteral("C002")));
    EXPECT_EQ(p.edtYCariKod->text(), QStringLiteral("C001"));
}

// Adds an 80 debt for C002 so the region list has two customers: 1200 + 300 + 80 gives the balance
// 1.580,00, and FTR-1, due 45 days ago, puts 1.200,00 in the [31..45] bucket.
TEST_F(HesapSayfalariTest, RegionListRefreshesSumsAndOpensTheReport)
{
    borc(QStringLiteral("C002"), QStringLiteral("G-1"), -10, -5, 80);
    accounts::ui::BolgeYaslandirmaSayfasi p(b);
    p.btnYaslandirmaYenile->click();
    ASSERT_EQ(p.grdYaslandirmaView.model->rowCount(), 2);
    EXPECT_EQ(p.grdYaslandirmaView.model->headerData(p.grdYaslandirmaView.kolon(QStringLiteral("grdYaslandirmaViewS6")),
                                                      Qt::Horizontal).toString(),
              QStringLiteral("[91..9999]"));
    EXPECT_TRUE(p.lblToplam->text().startsWith(QStringLiteral("Bakiye : 1.580,00")));
    EXPECT_TRUE(p.lblToplam->text().contains(QStringLiteral("[31..45] : 1.200,00")));

    // Acts on the current row, which is expected to be C001.
    p.mmCariHareketGosterClick();
    EXPECT_EQ(hareket, QStringList{QStringLiteral("C001")});

    // "Yaşlandırma Göster": the report preview, from which the PDF is written.
    QTemporaryDir dir;
    // The asker must be in place before the PDF action fires, or the preview would ask for a file
    // in some other way.
    pdfHedefi = dir.filePath(QStringLiteral("rapor"));
    reports::ui::RaporOnizleme::setPdfDosyasiSorucu(pdfSor);
    bool goruldu = false;
    // The preview is modal and blocks inside the call below, so the handler is registered first.
    // It runs once the dialog appears, fires the PDF export and then rejects the dialog so that
    // the call returns.
    modalGelince<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        goruldu = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Yaşlandırma Raporu C001"));
        auto* pdf = d->findChild<QAction*>(QStringLiteral("actPdfAktar"));
        ASSERT_NE(pdf, nullptr);
        pdf->trigger();
        d->reject();
    });
    p.mmYalandrmaGsterClick();
    EXPECT_TRUE(goruldu);
    EXPECT_TRUE(QFile::exists(pdfHedefi + QStringLiteral(".pdf")));
    // A size above 1000 bytes shows that something was actually drawn into the file, not just
    // written as an empty one.
    EXPECT_GT(QFile(pdfHedefi + QStringLiteral(".pdf")).size(), 1000);
}

TEST_F(HesapSayfalariTest, PrintingGoesThroughTheSameLayout)
{
    // Builds the report model straight from the database; the result is checked for truth, then
    // dereferenced for the preview.
    const auto r = accounts::YaslandirmaRaporu(*conn, QStringLiteral("C001"), true, a);
    ASSERT_TRUE(r);
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("yazici.pdf"));
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(dosya);
    reports::ui::RaporOnizleme o(*r);
    // yazdir applies the report's page layout to the printer it is given, so A4 with 10 mm margins
    // is read back from the printer afterwards.
    o.yazdir(yazici);
    EXPECT_EQ(yazici.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(yazici.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    EXPECT_GT(QFile(dosya).size(), 1000);
}

TEST_F(HesapSayfalariTest, ReportOfACustomerWithoutDebtIsAMessage)
{
    // For a customer with no debit rows the report call only shows a message.
    accounts::ui::YaslandirmaRaporu(b, QStringLiteral("C002"));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Müşterinin borcu bulunmamaktadır.")});
}

} // namespace
