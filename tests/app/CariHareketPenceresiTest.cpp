// A dealer's account through the main window: the password gate of "Cari Hareket", the
// movements with their totals, the invoice behind a movement, and the statement as a PDF.
#include "AnaPencereOrtami.h"
#include "TestSupport.h"

#include "accounts/ui/CariHareketSayfasi.h"
#include "accounts/ui/HesapSayfalari.h"
#include "accounts/ui/RaporSekmesi.h"
#include "accounts/ui/StokHareket.h"
#include "accounts/ui/TFrmFaturaDetay.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/Tarayici.h"
#include "reports/ui/RaporOnizleme.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsEffect>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

using namespace apptest;
using namespace testoturum;
using accounts::ui::CariHareketSayfasi;
using accounts::ui::TFrmFaturaDetay;
using accounts::ui::TfrmNetsisSifre;

namespace {

QString pdfHedefi;
QString pdfSor(QWidget*, const QString&)
{
    return pdfHedefi;
}

QString buYil(int ay, int gun)
{
    return QDate(QDate::currentDate().year(), ay, gun).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

struct HesapOrtami : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;
    QList<QUrl> acilan;

    HesapOrtami()
    {
        s = &app::AnaSayfalar::kur(*w);
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET HDOKUM_ISPASSWORD = 1, AYLIKBORC_GOSTER = 1"));
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET HAREKET_GORME = 1"));
        fx.exec(QStringLiteral("INSERT OR IGNORE INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, LISTE_FIAT, KDV_ORANI) "
                               "VALUES ('FR100', 'Fren Balatası Ön', '0986 494 001', 'BOSCH', 500, 20), "
                               "('FL200', 'Yağ Filtresi', 'F 026 407', 'BOSCH', 100.25, 20)"));
        // One invoice of two lines: 2 × 400.00 + 3 × 83.50 = 1,050.50 net, 210.10 VAT, 1,260.60 in all.
        fx.exec(QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KDV, BRUTTUTAR, SAT_ISKT, "
                               "GENELTOPLAM, FATKALEM_ADEDI, KOSULKODU) VALUES ('F0000000000101', '1', 'C001', '%1', 2, "
                               "210.10, 1300.75, 250.25, 1260.60, 2, 'K1')")
                    .arg(buYil(1, 10)));
        fx.exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                               "STHAR_ACIKLAMA, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SATISK, STHAR_SATISK2) "
                               "VALUES ('FR100', 'F0000000000101', '%1', '1', 'C', 'F', 'C001', 10, 1, 2, 500, 400, 0.0002, 0), "
                               "('FL200', 'F0000000000101', '%1', '1', 'C', 'F', 'C001', 10, 2, 3, 100.25, 83.50, 0.00016702, 0)")
                    .arg(buYil(1, 10)));
        fx.exec(QStringLiteral("INSERT INTO TBLEBELGE (BELGE_NO, CARI_KOD, TIP, UUID) VALUES ('F0000000000101', 'C001', 'EFATURA', "
                               "'1b2c3d4e-0000-4000-8000-000000000101')"));
        hareket(buYil(1, 10), "F0000000000101", "Satış faturası", 1260.60, 0, "B");
        hareket(buYil(1, 20), "T00000001", "Nakit tahsilat", 0, 1000.10, "D");
        hareket(buYil(2, 3), "F0000000000102", "Satış faturası", 0.05, 0, "B");
        common::ui::setTarayiciAcici([this](const QUrl& u) {
            acilan << u;
            return true;
        });
        reports::ui::RaporOnizleme::setPdfDosyasiSorucu(pdfSor);
    }
    ~HesapOrtami()
    {
        common::ui::setTarayiciAcici({});
        reports::ui::RaporOnizleme::setPdfDosyasiSorucu(nullptr);
    }

    void hareket(const QString& tarih, const char* belge, const char* aciklama, double borc, double alacak, const char* tur)
    {
        fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, "
                               "HAREKET_TURU, PLASIYER_KODU) VALUES ('C001', '%1', '%1', '%2', '%3', %4, %5, '%6', 'P01')")
                    .arg(tarih, QString::fromLatin1(belge), QString::fromUtf8(aciklama))
                    .arg(borc, 0, 'f', 2)
                    .arg(alacak, 0, 'f', 2)
                    .arg(QString::fromLatin1(tur)));
    }

    CariHareketSayfasi* sayfa()
    {
        auto* p = w->findChild<CariHareketSayfasi*>(QStringLiteral("tabCariHareket"));
        EXPECT_NE(p, nullptr) << "no tabCariHareket";
        return p;
    }
    QAction* eylem(const char* ad)
    {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(ad));
        EXPECT_NE(a, nullptr) << ad;
        return a;
    }
    // Presses "Finans" and answers the password window with the given passwords in turn
    // (an empty list: close it without OK). Returns how often the window came.
    int finansaGir(QStringList sifreler, bool sonundaKapat = false)
    {
        int gelen = 0;
        modalGelince<TfrmNetsisSifre>([&gelen, sifreler, sonundaKapat](TfrmNetsisSifre* d) {
            ++gelen;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Şifrenizi giriniz.."));
            EXPECT_EQ(d->edtKullaniciAdi->text(), QStringLiteral("C001"));
            EXPECT_EQ(d->edtSifre->echoMode(), QLineEdit::Password);
            for (const QString& s : sifreler) {
                d->edtSifre->setText(s);
                d->btnTamam->click();
                if (!d->isVisible())
                    return;
            }
            if (sonundaKapat)
                d->btnIptal->click();
        });
        eylem("btnFinans")->trigger();
        QApplication::processEvents();
        return gelen;
    }
};

} // namespace

// The dealer's way: the account password, the movements and totals, the invoice with its
// amount in words, and the statement's PDF holding the name, each movement and the totals.
TEST(CariHareketPenceresi, DealerSeesHisAccountBehindThePasswordOpensAnInvoiceAndPrintsTheStatement)
{
    HesapOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    CariHareketSayfasi* p = o.sayfa();
    ASSERT_NE(p, nullptr);

    // A wrong password keeps the window open with the message; closing it returns to search.
    o.host->clear();
    EXPECT_EQ(o.finansaGir({QStringLiteral("yanlis")}, true), 1);
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..")});
    EXPECT_EQ(o.host->messages.value(0).kind, 1);
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.s->arama.data());
    EXPECT_TRUE(o.eylem("btnArama")->isChecked());

    // The right one opens the tab; moving between the finance tabs does not ask again.
    o.host->clear();
    EXPECT_EQ(o.finansaGir({QStringLiteral("yanlis"), kBayiSifre}), 1);
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->tabFinans.data());
    ASSERT_EQ(o.s->pgcFinans->currentWidget(), p);
    EXPECT_EQ(p->tag(), 1);
    o.s->pgcFinans->setCurrentWidget(o.s->evrak);
    o.s->pgcFinans->setCurrentWidget(p);
    EXPECT_EQ(o.host->texts().size(), 1);

    // Movements and totals.
    p->btnCariHesap->click();
    ASSERT_EQ(p->grdCarihareketView.model->rowCount(), 3);
    EXPECT_EQ(p->numBorcToplami->text(), QStringLiteral("1.260,65"));
    EXPECT_EQ(p->numAlacakToplami->text(), QStringLiteral("1.000,10"));
    EXPECT_EQ(p->numBakiye->text(), QStringLiteral("260,55"));
    EXPECT_EQ(p->grpBakiye->title(), QStringLiteral("Borç Bakiye"));
    auto* v = p->grdCarihareketView.gorunum;
    const int bakiye = p->grdCarihareketView.kolon(QStringLiteral("grdCarihareketViewBakiye"));
    EXPECT_EQ(v->model()->index(2, bakiye).data().toString(), QStringLiteral("260,55"));
    EXPECT_FALSE(v->isColumnHidden(bakiye));
    const int eb = p->grdCarihareketView.kolon(QStringLiteral("grdCarihareketViewEBelge"));
    EXPECT_FALSE(v->model()->index(0, eb).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(v->model()->index(1, eb).data(Qt::DecorationRole).isNull());
    // The export ends with the footer: the totals under their columns.
    const common::TableData xlsx = common::ui::tableDataFromView(v);
    ASSERT_EQ(xlsx.rows.size(), 4);
    QStringList basliklar;
    for (const common::TableColumn& k : xlsx.columns)
        basliklar << k.caption;
    EXPECT_DOUBLE_EQ(xlsx.rows.last().value(basliklar.indexOf(QStringLiteral("Borç"))).toDouble(), 1260.65);
    EXPECT_DOUBLE_EQ(xlsx.rows.last().value(basliklar.indexOf(QStringLiteral("Alacak"))).toDouble(), 1000.10);
    EXPECT_DOUBLE_EQ(xlsx.rows.last().value(basliklar.indexOf(QStringLiteral("Bakiye"))).toDouble(), 260.55);
    // The monthly debt beside it, with its chart drawn from the same rows.
    EXPECT_TRUE(p->pnlAylikCari->isVisible());
    EXPECT_EQ(p->grdAylikBorcView.model->rowCount(), 6);
    ASSERT_NE(p->chrAylikBorc->chart(), nullptr);
    EXPECT_EQ(p->chrAylikBorc->chart()->series().size(), 1);

    // The e-document of the invoice opens in the browser; a payment row opens nothing.
    p->grdCarihareketViewCellDblClick(0, eb);
    ASSERT_EQ(o.acilan.size(), 1);
    EXPECT_EQ(o.acilan[0].toString(),
              QStringLiteral("https://ebelge.tervana.example/home/index?MusteriId=41&uuid=1b2c3d4e-0000-4000-8000-000000000101&Tip=EFATURA"));
    p->grdCarihareketViewCellDblClick(1, 0);
    p->grdCarihareketViewCellDblClick(1, eb);
    EXPECT_EQ(o.acilan.size(), 1);

    // The invoice from its movement: header, lines adding up, the amount in words.
    bool acildi = false;
    modalGelince<TFrmFaturaDetay>([&](TFrmFaturaDetay* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Fatura Detay"));
        EXPECT_EQ(f->edtNumara->text(), QStringLiteral("F0000000000101"));
        EXPECT_EQ(f->edtCariIsim->text(), o.w->pnlMusteriAdi->text());
        EXPECT_EQ(f->edtTipi->text(), QStringLiteral("Açık"));
        EXPECT_EQ(f->grdFaturaSatirView.model->rowCount(), 2);
        EXPECT_EQ(f->fatura().satirToplami(), 105050);
        EXPECT_EQ(f->numAraToplam->text(), QStringLiteral("1.050,50"));
        EXPECT_EQ(f->lblGenelToplam->text(), QStringLiteral("1.260,60"));
        EXPECT_EQ(f->lblYaziIle->text(), QStringLiteral("YALNIZ : BİNİKİYÜZALTMIŞ.TL / ALTMIŞ.KR "));
        const int isk = f->grdFaturaSatirView.kolon(QStringLiteral("grdFaturaSatirViewIsk1"));
        EXPECT_EQ(f->grdFaturaSatirView.gorunum->model()->index(0, isk).data().toString(), QStringLiteral("20,00"));
        EXPECT_TRUE(f->btnEBelge->isVisible());
        EXPECT_FALSE(f->btnKargoNerede->isVisible());
        f->btnEBelge->click();
        f->btnTamam->click();
    });
    p->grdCarihareketViewCellDblClick(0, 1);
    EXPECT_TRUE(acildi);
    EXPECT_EQ(o.acilan.size(), 2);

    // The statement of this year as a PDF.
    QTemporaryDir dir;
    pdfHedefi = dir.filePath(QStringLiteral("ekstre.pdf"));
    bool onizleme = false;
    modalGelince<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        onizleme = true;
        QAction* pdf = d->findChild<QAction*>(QStringLiteral("actPdfAktar"));
        ASSERT_NE(pdf, nullptr);
        pdf->trigger();
        d->reject();
    });
    p->btnCariPrint->click();
    ASSERT_TRUE(onizleme);
    const QString metin = testsupport::pdfMetni(pdfHedefi);
    ASSERT_FALSE(metin.isEmpty());
    EXPECT_TRUE(metin.contains(QStringLiteral("Doğan Oto Yedek Parça"))) << metin.toStdString();
    for (int r = 0; r < v->model()->rowCount(); ++r)
        EXPECT_TRUE(metin.contains(p->grdCarihareketView.alan(r, QStringLiteral("BELGE_NO")).toString())) << r;
    for (QLineEdit* e : {p->numBorcToplami, p->numAlacakToplami})
        EXPECT_TRUE(metin.contains(e->text())) << e->objectName().toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Sayfa 1 / 1")));

    // "Finans" again asks once more.
    o.host->clear();
    EXPECT_EQ(o.finansaGir({kBayiSifre}), 1);
    EXPECT_EQ(p->tag(), 1);
    EXPECT_TRUE(o.host->texts().isEmpty());
}

// A long account paints with its first block of rows and its totals; the rest is read as the
// grid scrolls and while the program is idle, and then the newest movement is in view. The
// export holds every row and the footer whenever it is asked for.
TEST(CariHareketPenceresi, LongAccountPaintsItsFirstRowsAndReadsTheRestAsItScrolls)
{
    HesapOrtami o;
    // 1,197 more in January and February: 1.01 debt each, 0.50 credit on every other one.
    o.fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, "
                             "HAREKET_TURU, PLASIYER_KODU) WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s "
                             "WHERE i < 1196) SELECT 'C001', printf('%04d-%02d-%02d 00:00:00', %1, 1 + i % 2, 1 + i % 28), "
                             "printf('%04d-03-01 00:00:00', %1), 'F' || i, 'Satış faturası', 1.01, "
                             "CASE WHEN i % 2 = 1 THEN 0.5 ELSE 0 END, 'B', 'P01' FROM s")
                  .arg(QDate::currentDate().year()));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    CariHareketSayfasi* p = o.sayfa();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(o.finansaGir({kBayiSifre}), 1);
    const int n = 1200;  // with the three movements of the account

    auto* v = p->grdCarihareketView.gorunum;
    auto* m = v->model();
    p->btnCariHesap->click();
    // Painted with the first block; the totals of all rows are there already.
    EXPECT_EQ(m->rowCount(), catalogue::SonucModeli::kBlok);
    EXPECT_TRUE(m->canFetchMore({}));
    const qint64 borc = 126065 + 1197 * 101, alacak = 100010 + 598 * 50;
    EXPECT_EQ(p->numBorcToplami->text(), accounts::kurusMetni(borc));
    EXPECT_EQ(p->numAlacakToplami->text(), accounts::kurusMetni(alacak));
    EXPECT_EQ(p->numBakiye->text(), accounts::kurusMetni(borc - alacak));
    EXPECT_EQ(p->grpBakiye->title(), QStringLiteral("Borç Bakiye"));

    // Scrolling to the end of what is there reads more.
    const int once = m->rowCount();
    v->doItemsLayout();  // without the event loop, which would read the rest while idle
    ASSERT_GT(v->verticalScrollBar()->maximum(), 0);
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    EXPECT_GT(m->rowCount(), once);
    EXPECT_LT(m->rowCount(), n);

    // The export reads what is left: every row, then the footer.
    const common::TableData xlsx = common::ui::tableDataFromView(v);
    ASSERT_EQ(xlsx.rows.size(), n + 1);
    QStringList basliklar;
    for (const common::TableColumn& k : xlsx.columns)
        basliklar << k.caption;
    EXPECT_DOUBLE_EQ(xlsx.rows.last().value(basliklar.indexOf(QStringLiteral("Borç"))).toDouble(), borc / 100.0);
    EXPECT_DOUBLE_EQ(xlsx.rows.last().value(basliklar.indexOf(QStringLiteral("Bakiye"))).toDouble(), (borc - alacak) / 100.0);
    // The running balance of the last movement is the balance of all of them.
    const int bakiye = p->grdCarihareketView.kolon(QStringLiteral("grdCarihareketViewBakiye"));
    EXPECT_EQ(m->index(n - 1, bakiye).data().toString(), accounts::kurusMetni(borc - alacak));

    // Asked again and left idle: all rows come in and the newest is in view.
    p->btnCariHesap->click();
    EXPECT_EQ(m->rowCount(), catalogue::SonucModeli::kBlok);
    QTRY_COMPARE_WITH_TIMEOUT(m->rowCount(), n, 5000);
    QApplication::processEvents();
    EXPECT_FALSE(m->canFetchMore({}));
    EXPECT_EQ(v->rowAt(v->viewport()->height() - 2), n - 1);
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(u'|').toStdString();
}

// The previous year's statement without movements says so and prints nothing; a
// representative never meets the password and opens the stock movements with the detail.
TEST(CariHareketPenceresi, PreviousYearMessageAndRepresentativesHaveNoPassword)
{
    HesapOrtami o;
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(o.finansaGir({}), 0);
    CariHareketSayfasi* p = o.sayfa();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(o.s->pgcFinans->currentWidget(), p);
    o.host->clear();
    p->btnOncekiSene->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.")});
    EXPECT_EQ(o.host->messages.value(0).kind, 0);

    // The region ageing list offers the statement of its customers.
    ASSERT_NE(o.s->bolgeYaslandirma, nullptr);
    auto* mm = o.s->bolgeYaslandirma->findChild<QAction*>(QStringLiteral("mmCariHareketGoster"));
    ASSERT_NE(mm, nullptr);
    EXPECT_TRUE(mm->isVisible());

    // The customer's card from the representative's toolbar.
    QAction* bilgi = o.eylem("btnMusteriBilgileri");
    ASSERT_TRUE(bilgi->isVisible() && bilgi->isEnabled());
    bool kart = false;
    modalGelince<accounts::ui::TfrmMusteriBilgi>([&](accounts::ui::TfrmMusteriBilgi* m) {
        kart = true;
        EXPECT_EQ(m->memUnvan->toPlainText(), QStringLiteral("Doğan Oto Yedek Parça"));
        EXPECT_EQ(m->memIlIlce->toPlainText(), QStringLiteral("İstanbul / Ümraniye"));
        m->btnTamam->click();
    });
    bilgi->trigger();
    EXPECT_TRUE(kart);
}

// A long statement shows its progress page by page; a progress window the user closes stays
// closed and the statement is still written to its last page.
TEST(CariHareketPenceresi, LongStatementShowsProgressAndSurvivesItsWindowBeingClosed)
{
    HesapOrtami o;
    o.fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, "
                             "HAREKET_TURU, PLASIYER_KODU) "
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                             "SELECT 'C001', '%1', '%1', printf('S%07d', i), 'Satış faturası', 10, 0, 'B', 'P01' FROM n")
                  .arg(buYil(3, 1)));
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(o.finansaGir({}), 0);
    CariHareketSayfasi* p = o.sayfa();
    ASSERT_NE(p, nullptr);

    // Every progress window that comes up, as the user sees it.
    struct Gozlem {
        QPointer<QProgressDialog> d;
        QString metin;
        int enCok = 0, azami = 0;
        bool kapatildi = false;
    };
    QList<Gozlem> gorulen;
    bool kapat = false;
    QTimer izle;
    izle.setInterval(0);
    QObject::connect(&izle, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QProgressDialog*>(w);
            if (!d || d->objectName() != QStringLiteral("frmRaporIlerleme") || !d->isVisible())
                continue;
            auto g = std::find_if(gorulen.begin(), gorulen.end(), [d](const Gozlem& x) { return x.d == d; });
            if (g == gorulen.end())
                g = gorulen.insert(gorulen.end(), Gozlem{d});
            g->metin = d->labelText();
            g->enCok = std::max(g->enCok, d->value());
            g->azami = d->maximum();
            if (kapat && d->value() >= 2) {
                kapat = false;
                g->kapatildi = true;
                d->close();
            }
        }
    });
    izle.start();

    QTemporaryDir dir;
    pdfHedefi = dir.filePath(QStringLiteral("uzun.pdf"));
    // Once the preview is drawn, "PDF'e Aktar"; the user closes its progress window on its way.
    bool onizleme = false;
    QTimer bas;
    bas.setInterval(5);
    QObject::connect(&bas, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (onizleme || !d || gorulen.size() != 1 || gorulen[0].enCok != gorulen[0].azami ||
            (gorulen[0].d && gorulen[0].d->isVisible()))
            return;
        onizleme = true;
        QAction* pdf = d->findChild<QAction*>(QStringLiteral("actPdfAktar"));
        if (pdf) {
            kapat = true;
            pdf->trigger();
        }
        d->reject();
    });
    bas.start();
    p->btnCariPrint->click();
    izle.stop();
    bas.stop();
    ASSERT_TRUE(onizleme);

    // The preview's window ran to its last page; the PDF's was closed and did not come back.
    ASSERT_EQ(gorulen.size(), 2);
    EXPECT_EQ(gorulen[0].metin, QStringLiteral("Cari hareket dökümü hazırlanıyor..."));
    EXPECT_GE(gorulen[0].azami, 20);
    EXPECT_EQ(gorulen[0].enCok, gorulen[0].azami);
    EXPECT_FALSE(gorulen[0].kapatildi);
    EXPECT_TRUE(gorulen[1].kapatildi);
    EXPECT_LT(gorulen[1].enCok, gorulen[1].azami);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QStringLiteral("frmRaporIlerleme") && w->isVisible());

    const QString metin = testsupport::pdfMetni(pdfHedefi);
    const int n = gorulen[1].azami;
    EXPECT_TRUE(metin.contains(QStringLiteral("Sayfa %1 / %1").arg(n))) << n;
    EXPECT_TRUE(metin.contains(QStringLiteral("S0001500")));
}

// The analyses' document rows (premiums of a sale, dispatch notes not invoiced yet) open the
// invoice window with a double-click in the grid, in every role that has those analyses.
TEST(CariHareketPenceresi, AnalysisDocumentRowsOpenTheInvoiceWindow)
{
    struct Durum {
        const char* ad;
        QString kod, sifre;
        bool satisDestek;  // the office's sales-support page, else the representative's page
        const char* sekme;
        const char* belgeKolonu;
        QString belge;
        int satirlar;
        QString yaziIle;
    };
    const QString fatura = QStringLiteral("F0000000000101"), irsaliye = QStringLiteral("I0000000000201");
    const QString faturaYazi = QStringLiteral("YALNIZ : BİNİKİYÜZALTMIŞ.TL / ALTMIŞ.KR ");
    const QString irsaliyeYazi = QStringLiteral("YALNIZ : DOKSANALTI.TL / .KR ");
    const QList<Durum> durumlar{
        {"representative, premiums", QStringLiteral("PLS1"), kTemsilciSifre, false, "tabPlasiyerPrim", "BELGE_NO", fatura, 2,
         faturaYazi},
        {"representative, waiting notes", QStringLiteral("PLS1"), kTemsilciSifre, false, "tabBekleyenIrsaliyeler", "FATIRS_NO",
         irsaliye, 1, irsaliyeYazi},
        {"office, all premiums", QStringLiteral("OFIS"), kOfisSifre, true, "tabPrim", "BELGE_NO", fatura, 2, faturaYazi},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        HesapOrtami o;
        // A dispatch note of the afternoon, not invoiced yet: 1 × 80.00 plus 20 % VAT.
        const QString zaman = QStringLiteral("%1-03-05 14:30:00").arg(QDate::currentDate().year());
        o.fx.exec(QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KDV, BRUTTUTAR, SAT_ISKT, "
                                 "GENELTOPLAM, FATKALEM_ADEDI, PLA_KODU) VALUES ('%1', '3', 'C001', '%2', 2, 16, 80, 0, 96, 1, "
                                 "'P01')")
                      .arg(irsaliye, zaman));
        o.fx.exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                                 "STHAR_ACIKLAMA, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF) VALUES "
                                 "('FL200', '%1', '%2', '3', 'C', 'I', 'C001', 10, 1, 1, 80, 80)")
                      .arg(irsaliye, zaman));
        o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        o.oturumAc(0, d.kod, d.sifre);
        if (::testing::Test::HasFatalFailure())
            return;
        QTabWidget* pgc = d.satisDestek ? o.s->pgcSatisDestek.data() : o.s->pgcPlasiyer.data();
        ASSERT_NE(pgc, nullptr);
        (d.satisDestek ? o.eylem("btnSatisDestek") : o.eylem("btnPlasiyer"))->trigger();
        auto* r = pgc->findChild<accounts::ui::RaporSekmesi*>(QString::fromLatin1(d.sekme));
        ASSERT_NE(r, nullptr) << d.sekme;
        ASSERT_TRUE(pgc->isTabVisible(pgc->indexOf(r)));
        pgc->setCurrentWidget(r);
        ASSERT_TRUE(r->isVisible());
        if (r->dtBas) {
            r->dtBas->setDate(QDate(QDate::currentDate().year(), 1, 1));
            r->dtBit->setDate(QDate(QDate::currentDate().year(), 12, 31));
        }
        if (r->cmbPlasiyer)
            r->cmbPlasiyer->setCurrentText(QStringLiteral("P01"));
        r->yenile();
        int satir = -1;
        for (int i = 0; i < r->izgara.model->rowCount(); ++i)
            if (r->izgara.alan(i, QString::fromLatin1(d.belgeKolonu)).toString() == d.belge)
                satir = i;
        ASSERT_GE(satir, 0) << "no row of " << d.belge.toStdString();

        bool acildi = false;
        modalGelince<TFrmFaturaDetay>([&](TFrmFaturaDetay* f) {
            acildi = true;
            EXPECT_EQ(f->edtNumara->text(), d.belge);
            EXPECT_EQ(f->edtCariKod->text(), QStringLiteral("C001"));
            EXPECT_EQ(f->edtCariIsim->text(), QStringLiteral("Doğan Oto Yedek Parça"));
            EXPECT_EQ(f->grdFaturaSatirView.model->rowCount(), d.satirlar);
            EXPECT_EQ(f->lblYaziIle->text(), d.yaziIle);
            f->btnTamam->click();
        });
        auto* v = r->izgara.gorunum;
        const QModelIndex i = v->model()->index(satir, 1);
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        EXPECT_TRUE(acildi);
    }
}

namespace {

// The search page with FR100 found and focused, as the stock-movement commands need it.
void fr100Bul(HesapOrtami& o)
{
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET STOKBAKIYECOLON = 1"));
    for (const char* t : {"tb_carisabit", "tb_plasiyer"})
        o.fx.exec(QStringLiteral("UPDATE %1 SET kl_stok_kodu = 1, kl_stok_adi = 1").arg(QString::fromLatin1(t)));
    o.fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1"));
    o.fx.exec(QStringLiteral("UPDATE TB_STOKSABIT SET ONCEKI_KOD = 'FR099', BR1_PAYDA = 1 WHERE STOK_KODU = 'FR100'"));
    o.fx.exec(QStringLiteral("INSERT OR IGNORE INTO TBLSTOKPH (STOK_KODU, DEPO_KODU) VALUES ('FR100', 10)"));
    o.fx.exec(QStringLiteral("UPDATE TBLSTOKPH SET DEVIR_MIK = 50 WHERE STOK_KODU = 'FR100' AND DEPO_KODU = 10"));
    const int yil = QDate::currentDate().year();
    o.fx.exec(QStringLiteral("INSERT INTO TB_STOKTABLO (SIRKET, YIL) VALUES ('TERVANA%1', %1), ('TERVANA%2', %2)")
                  .arg(yil)
                  .arg(yil - 1));
    o.fx.exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                             "STHAR_ACIKLAMA, DEPO_KODU, STHAR_GCMIK, STHAR_BF, STHAR_NF) VALUES "
                             "('FR100', 'G1', '%1', '2', 'G', 'F', 'TED01', 10, 10, 300, 300), "
                             "('FR099', 'ESKI1', '%1', '1', 'C', 'F', 'C001', 10, 1, 450, 400)")
                  .arg(buYil(1, 5)));
}

} // namespace

// "Cari Bazda Stok Hareket" from the search grid: the customer's movements of the product,
// the year list, the previous code; a customer never opens the detail of a movement.
TEST(CariHareketPenceresi, StockMovementsOfTheFocusedProductFromTheSearchGrid)
{
    HesapOrtami o;
    fr100Bul(o);
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setText(QStringLiteral("FR100"));
    o.s->arama->actBulExecute();
    ASSERT_GT(o.s->arama->model()->rowCount(), 0) << o.host->texts().join(u'|').toStdString();
    o.s->arama->grdArama()->setCurrentIndex(o.s->arama->model()->index(0, 1));
    QAction* komut = o.s->arama->eylem(QStringLiteral("mmCariStokHareket"));
    ASSERT_NE(komut, nullptr);
    ASSERT_TRUE(komut->isVisible() && komut->isEnabled());
    EXPECT_EQ(komut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    bool acildi = false;
    modalGelince<accounts::ui::TfrmStokHareket>([&](accounts::ui::TfrmStokHareket* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cari Bazda Stok Hareket"));
        EXPECT_EQ(f->edtStokKodu->text(), QStringLiteral("FR100"));
        EXPECT_EQ(f->edtStokAdi->text(), QStringLiteral("Fren Balatası Ön"));
        EXPECT_EQ(f->edtOncekiKod->text(), QStringLiteral("FR099"));
        EXPECT_EQ(f->cmbCari->currentText(), QStringLiteral("C001"));
        ASSERT_EQ(f->cmbYil->count(), 2);
        EXPECT_EQ(f->cmbYil->itemText(0), QString::number(QDate::currentDate().year()));
        // This year the customer bought FR100 once on the invoice of the fixture.
        EXPECT_EQ(f->grdStokView.model->rowCount(), 1);
        EXPECT_TRUE(f->grdStokView.gorunum->isColumnHidden(f->grdStokView.kolon(QStringLiteral("grdStokViewKdvli"))));
        EXPECT_EQ(f->lblToplam->text(), QStringLiteral("Tutar : 1.000,00   İskontolu Tutar : 800,00   KDV Tutar : 160,00"));
        // Under the previous code: the old product's movement.
        f->btnOnceki->click();
        ASSERT_EQ(f->grdStokView.model->rowCount(), 1);
        EXPECT_EQ(f->grdStokView.alan(0, QStringLiteral("FISNO")).toString(), QStringLiteral("ESKI1"));
        EXPECT_NE(f->edtOncekiKod->graphicsEffect(), nullptr);
        EXPECT_EQ(f->edtStokKodu->graphicsEffect(), nullptr);
        f->grdStokView.gorunum->setCurrentIndex(f->grdStokView.uyarlayici->index(0, 0));
        f->grdStokViewDblClick();
        EXPECT_EQ(QApplication::activeModalWidget(), f);
        f->btnKapat->click();
    });
    komut->trigger();
    EXPECT_TRUE(acildi);
}

// "Stok Hareket" for a representative: rows coloured by direction, the running stock, and the
// detail of a movement on a double-click.
TEST(CariHareketPenceresi, RepresentativeSeesAllMovementsColouredAndTheDetail)
{
    HesapOrtami o;
    fr100Bul(o);
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setText(QStringLiteral("FR100"));
    o.s->arama->actBulExecute();
    ASSERT_GT(o.s->arama->model()->rowCount(), 0) << o.host->texts().join(u'|').toStdString();
    o.s->arama->grdArama()->setCurrentIndex(o.s->arama->model()->index(0, 1));
    QAction* komut = o.s->arama->eylem(QStringLiteral("mmStokHareket"));
    ASSERT_NE(komut, nullptr);
    ASSERT_TRUE(komut->isVisible() && komut->isEnabled());

    bool acildi = false, detay = false;
    modalGelince<accounts::ui::TfrmTumStokHareket>([&](accounts::ui::TfrmTumStokHareket* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Stok Hareket"));
        auto& g = f->grdStokView;
        ASSERT_EQ(g.model->rowCount(), 2);
        const int fis = g.kolon(QStringLiteral("grdTumStokViewFisNo"));
        const int yb = g.kolon(QStringLiteral("grdTumStokViewYBakiye"));
        // Goods in first (10 on top of 50), then the invoice's 2 out.
        EXPECT_EQ(g.gorunum->model()->index(0, fis).data().toString(), QStringLiteral("G1"));
        EXPECT_EQ(g.gorunum->model()->index(0, fis).data(Qt::BackgroundRole).value<QColor>(),
                  accounts::ui::TfrmTumStokHareket::StyleStokGiris());
        EXPECT_EQ(g.gorunum->model()->index(1, fis).data(Qt::BackgroundRole).value<QColor>(),
                  accounts::ui::TfrmTumStokHareket::StyleStokCikis());
        EXPECT_EQ(g.gorunum->model()->index(1, yb).data().toString(), QStringLiteral("58"));
        const int fiyat = g.kolon(QStringLiteral("grdTumStokViewFiyat"));
        EXPECT_EQ(g.gorunum->model()->index(1, fiyat).data().toString(), QStringLiteral("400,0000"));
        modalGelince<accounts::ui::TFrmStokHareketDetay>([&](accounts::ui::TFrmStokHareketDetay* d) {
            detay = true;
            EXPECT_EQ(d->alan(QStringLiteral("FISNO"))->text(), QStringLiteral("F0000000000101"));
            EXPECT_EQ(d->alan(QStringLiteral("STHAR_BF"))->text(), QStringLiteral("500,00"));
            EXPECT_EQ(d->alan(QStringLiteral("STHAR_SATISK1"))->text(), QStringLiteral("20,00"));
            d->accept();
        });
        g.gorunum->setCurrentIndex(g.uyarlayici->index(1, 0));
        f->grdStokViewDblClick();
        f->btnKapat->click();
    });
    komut->trigger();
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(detay);
}
