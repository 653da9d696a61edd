/*
 * Drives the order-dispatch window TfrmSiparisBirlestirme from an office session whose company has
 * stock cards and two open customer orders written through the ERP document interface. Every test
 * puts a callback into the static TfrmSiparisBirlestirme::gosterici(), opens the window by a
 * button, a list double-click or CariIcinAc, and that callback receives the window and works it
 * while it is open; the database and the printout are checked once it returns. The covered cases
 * are shipping what the stock covers with a control sheet in shelf order, the field checks with
 * their messages or focus, released balance-operation lines with a forced failure in the note
 * insert, and opening from the ready-to-ship list. The fixture's destructor clears gosterici(),
 * and a local guard clears the error-window hook.
 */
#include "AnaPencereOrtami.h"
#include "SiparisTestYardim.h"
#include "ui/AnaSayfalar.h"

#include "accounts/ui/RaporSekmesi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "content/ui/TfrmHata.h"
#include "content/ui/UygulamaHatasi.h"
#include "db/Connection.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

using orders::ui::TfrmSiparisBirlestirme;
using testoturum::kOfisSifre;
using siparistest::bul;

namespace {

// An office session over a company whose ERP holds two open orders of C001:
//   S…1: FR-100 10 (stock 4, shelf C-01), FL-200 2 (stock 50, shelf A-05), AM-400 3 (no stock)
//   S…2: YG-300 5 (stock 9, shelf B-02)
struct SevkOrtami : apptest::AnaPencereOrtami {
    // ERP document numbers of the two orders, as returned by siparis.
    QString s1, s2;
    QTemporaryDir dir;
    // A single path, so each print overwrites the previous PDF; basilanlar keeps every title.
    QString pdf;
    QStringList basilanlar;

    app::AnaSayfalar* s = nullptr;

    SevkOrtami()
    {
        // Pages are built before the login, the same order the other tests use.
        s = &app::AnaSayfalar::kur(*w);
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
        oturumAc(0, QStringLiteral("OFIS"), kOfisSifre);
        sql(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, LISTE_FIAT, KDV_ORANI, KULL1S) VALUES "
                           "('FR-100', 'FREN BALATASI ÖN', 'ARVENA', 200, 20, 'C-01'), "
                           "('FL-200', 'YAĞ FİLTRESİ', 'BREMA', 50, 20, 'A-05'), "
                           "('YG-300', 'MOTOR YAĞI 5W30', 'BREMA', 80, 20, 'B-02'), "
                           "('AM-400', 'AMORTİSÖR ARKA', 'ARVENA', 900, 20, 'A-01')"));
        sql(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'H')"));
        sql(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES "
                           "('FR-100', 10, 4), ('FL-200', 10, 50), ('YG-300', 10, 9)"));
        w->Properties->AktarimSirketi = QStringLiteral("TERVANA2026");
        w->ProgramUser->TicarisetUser = QStringLiteral("NETSIS");
        s1 = siparis(QStringLiteral("501"), {{QStringLiteral("FR-100"), 10}, {QStringLiteral("FL-200"), 2}, {QStringLiteral("AM-400"), 3}});
        s2 = siparis(QStringLiteral("502"), {{QStringLiteral("YG-300"), 5}});
        // After shipping, only AM-400 is left here: its line did not ship, while FR-100's did in
        // part.
        sql(QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu) VALUES (501, 'FR-100'), (501, 'AM-400')"));
        pdf = dir.filePath(QStringLiteral("fis.pdf"));
        w->erpYazdir = [this](const reports::Rapor& r) {
            basilanlar << r.baslik;
            ASSERT_TRUE(reports::pdfYaz(r, pdf));
        };
        host->clear();
    }
    // Clears the static hook, so a later window does not call a lambda that captures this
    // fixture's dead locals.
    ~SevkOrtami() { TfrmSiparisBirlestirme::gosterici() = nullptr; }

    void sql(const QString& s) { testsupport::runSql(*data->dbSirket, s); }
    QVariant deger(const QString& s, const QVariantList& v = {}) { return testsupport::scalar(*data->dbSirket, s, v); }

    // Writes a customer order for C001 through the ERP document interface with no conditions,
    // taking its number from the S series. Each line's price is the one the ERP put on the line
    // just added, the last line, and each line is set to warehouse 10.
    QString siparis(const QString& programNo, const QList<QPair<QString, double>>& kalemler)
    {
        erp::ErpOturumu o;
        bool run = false;
        o.kernel = w->KernelCreate(run);
        o.sirket = w->SirketCreate(o.kernel.get(), 1);
        auto b = o.kernel->NewDocument(*o.sirket, erp::btMusteriSiparisi);
        b->Prepare(0);
        b->Header().CustomerCode(QStringLiteral("C001"));
        b->Header().SourceOrderNo(programNo);
        b->Header().DocumentNumber(w->GetFaturaNo(o.kernel.get(), o.sirket.get(), QStringLiteral("S")));
        b->NoCondition(true);
        for (const auto& [stok, miktar] : kalemler) {
            erp::IFatKalem& k = b->NewLine(stok);
            k.Quantity(miktar);
            k.ErpPrice(b->LineAt(b->LineCount() - 1).ErpPrice);
            k.WarehouseCode(10);
        }
        b->Save();
        return b->Header().DocumentNumber();
    }

    // Presses the sales-support page's button and hands the window that opens to `f`.
    void pencereyiAc(std::function<void(TfrmSiparisBirlestirme&)> f)
    {
        bool acildi = false;
        // Installed before the click, because the window is handed to the hook while the click is
        // still in progress; acildi shows that it came.
        TfrmSiparisBirlestirme::gosterici() = [&](TfrmSiparisBirlestirme& frm) {
            acildi = true;
            f(frm);
        };
        ASSERT_TRUE(s->btnSatisDestek->isVisible());
        s->btnSatisDestek->trigger();
        ASSERT_EQ(w->pcAna->currentWidget(), s->tabSatisDestek);
        auto* btn = bul<QPushButton>(w.get(), "btnSipToIrs");
        ASSERT_TRUE(btn);
        EXPECT_TRUE(btn->isVisible());
        EXPECT_EQ(btn->text(), QStringLiteral("Sipariş İrsaliyeleştirme"));
        btn->click();
        EXPECT_TRUE(acildi);
    }

    static QStringList sutun(TfrmSiparisBirlestirme& f, const char* alan) { return siparistest::sutun(f, alan); }
    static void sec(TfrmSiparisBirlestirme& f, const QList<int>& satirlar) { siparistest::sec(f, satirlar); }
    static int satirBul(TfrmSiparisBirlestirme& f, const QString& stok) { return siparistest::satirBul(f, stok); }
};

} // namespace

TEST(SiparisBirlestirmePenceresi, OfficeShipsWhatTheStockCoversAndPrintsTheControlSheetInShelfOrder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    SevkOrtami o;
    // Needed so the control sheet is printed through erpYazdir.
    o.w->Properties->IrsaliyeOzelBasim = true;
    o.pencereyiAc([&](TfrmSiparisBirlestirme& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Sipariş Birleştirme"));
        EXPECT_EQ(bul<QComboBox>(&f, "cmbSubeKodu")->currentText(), QStringLiteral("1"));
        EXPECT_EQ(bul<QDateEdit>(&f, "dtIrsTarih")->date(), QDate::currentDate());
        // The designed columns, the hidden ones hidden.
        auto* g = bul<QTableView>(&f, "grdStokView");
        ASSERT_TRUE(g);
        QStringList gorunen;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                gorunen << g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(gorunen.mid(0, 13),
                  (QStringList{"Belge Tarihi", "Belge No", "KN", "Teslim Tarihi", "Stok Kodu", "Stok Adı", "Miktar",
                               "Teslim Miktar", "Kalan Miktar", "Stok Bakiye", "Kesilecek Miktar", "Brüt Fiyat", "Sıra"}));
        EXPECT_FALSE(gorunen.contains(QStringLiteral("Net Fiyat")));
        EXPECT_FALSE(gorunen.contains(QStringLiteral("Depo Kodu")));

        // A customer that does not exist keeps the cursor; the real one loads its lines.
        f.edtCariKodu->setText(QStringLiteral("YOK01"));
        // An unknown customer is refused, and the cursor stays in the field.
        EXPECT_FALSE(f.edtCariKoduExit());
        f.edtCariKodu->setText(QStringLiteral("C001"));
        EXPECT_TRUE(f.edtCariKoduExit());
        bul<QPushButton>(&f, "btnStokGetir")->click();
        // Four lines: three of the first order and one of the second.
        ASSERT_EQ(g->model()->rowCount(), 4);
        const int fr = o.satirBul(f, QStringLiteral("FR-100"));
        const int am = o.satirBul(f, QStringLiteral("AM-400"));
        EXPECT_EQ(o.sutun(f, "KALANMIK").at(fr), QStringLiteral("10"));
        EXPECT_EQ(o.sutun(f, "KESILECEKMIK").at(fr), QStringLiteral("4"));
        EXPECT_EQ(o.sutun(f, "KESILECEKMIK").at(am), QStringLiteral("0"));

        // The total follows the selection: the open amounts, not what ships.
        o.sec(f, {fr});
        // 10 × 200 = 2000 is FR-100's open amount, not the 4 × 200 = 800 that will ship; the
        // decimal separator follows the locale.
        EXPECT_EQ(bul<QLabel>(&f, "lblSonuc")->text(),
                  QStringLiteral("Seçilenlerin Tutarı : 2000") + QLocale().decimalPoint() + QStringLiteral("00"));
        f.chkBasim->setChecked(true);
        o.sec(f, {0, 1, 2, 3});
        o.host->answer({true});
        bul<QPushButton>(&f, "btnEvet")->click();
        EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"),
                                                 QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
        // Ready for the next customer: fields emptied, list closed; branch, series and boxes kept.
        EXPECT_TRUE(f.edtCariKodu->text().isEmpty());
        EXPECT_TRUE(f.edtIrsaliyeNo->text().isEmpty());
        EXPECT_FALSE(f.listeAcik());
        EXPECT_EQ(g->model()->rowCount(), 0);
        EXPECT_TRUE(f.chkBasim->isChecked());
        EXPECT_EQ(f.cmbSubeKodu->currentText(), QStringLiteral("1"));
        EXPECT_EQ(f.focusWidget(), f.edtCariKodu);
    });

    // What stock covered shipped; the rest stays open.
    auto teslim = [&](const QString& no, int kn) {
        return o.deger(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"), {no, kn}).toDouble();
    };
    // Delivered quantities: FR-100 4, FL-200 2, AM-400 0, YG-300 5.
    EXPECT_DOUBLE_EQ(teslim(o.s1, 1), 4);
    EXPECT_DOUBLE_EQ(teslim(o.s1, 2), 2);
    EXPECT_DOUBLE_EQ(teslim(o.s1, 3), 0);
    EXPECT_DOUBLE_EQ(teslim(o.s2, 1), 5);
    EXPECT_EQ(o.deger(QStringLiteral("SELECT group_concat(stok_kodu) FROM tb_siparis_temp")).toString(), QStringLiteral("AM-400"));

    // The control sheet: lines by shelf, with the order numbers and the page count.
    ASSERT_EQ(o.basilanlar, QStringList{QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ")});
    const QString metin = testsupport::pdfMetni(o.pdf);
    ASSERT_FALSE(metin.isEmpty());
    EXPECT_TRUE(metin.contains(QStringLiteral("Sipariş No : %1 %2").arg(o.s1, o.s2))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("PLASİYER : P01"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Doğan Oto Yedek Parça"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Ümraniye / İstanbul"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Sayfa 1 / 1"))) << metin.toStdString();
    const qsizetype a = metin.indexOf(QStringLiteral("FL-200")), b = metin.indexOf(QStringLiteral("YG-300")),
                    c = metin.indexOf(QStringLiteral("FR-100"));
    EXPECT_TRUE(a >= 0 && a < b && b < c) << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("AM-400")));
    // Stock beside each line is what the warehouse had before it left.
    EXPECT_TRUE(metin.contains(QStringLiteral("FR-100 4 FREN BALATASI ÖN ARVENA 4 C-01"))) << metin.toStdString();
}

TEST(SiparisBirlestirmePenceresi, ChecksAnswerWithTheirMessagesOrTheCursor)
{
    SevkOrtami o;
    o.pencereyiAc([&](TfrmSiparisBirlestirme& f) {
        f.show();
        // Enter moves on from field to field and never closes the window.
        f.edtBelgeNo->setFocus();
        // Enter moves the focus on and does not close the window.
        QTest::keyClick(f.edtBelgeNo, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_NE(f.focusWidget(), f.edtBelgeNo);
        // No list yet, a customer typed: the selection check answers.
        f.edtCariKodu->setText(QStringLiteral("C001"));
        bul<QPushButton>(&f, "btnEvet")->click();
        // Without a fetched list there is nothing selected, even though a customer is typed.
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")});

        bul<QPushButton>(&f, "btnStokGetir")->click();
        ASSERT_EQ(f.satirlar().rows.size(), 4);
        // Only a line without stock.
        o.host->clear();
        // A selection that holds only a line without stock is refused with the no-stock message.
        o.sec(f, {o.satirBul(f, QStringLiteral("AM-400"))});
        bul<QPushButton>(&f, "btnEvet")->click();
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Teslim edilecek stok bulunamadı......")});

        // A note number of 14 characters: back to the field without a word.
        o.host->clear();
        o.sec(f, {0});
        // A 14-character note number is refused without any message, and focus goes back to the
        // note field.
        f.edtIrsaliyeNo->setText(QStringLiteral("I0000000000001"));
        f.edtBelgeNo->setFocus();
        bul<QPushButton>(&f, "btnEvet")->click();
        EXPECT_TRUE(o.host->texts().isEmpty());
        EXPECT_EQ(f.focusWidget(), f.edtIrsaliyeNo);

        // Editing the customer closes the list; the order number finds its customer.
        QTest::keyClick(f.edtCariKodu, Qt::Key_1);
        EXPECT_FALSE(f.listeAcik());
        f.edtCariKodu->clear();
        // The order number fills in its customer, and the fetch then brings only that order's
        // line.
        f.edtBelgeNo->setText(o.s2);
        EXPECT_TRUE(f.edtBelgeNoExit());
        EXPECT_EQ(f.edtCariKodu->text(), QStringLiteral("C001"));
        bul<QPushButton>(&f, "btnStokGetir")->click();
        EXPECT_EQ(o.sutun(f, "STOK_KODU"), QStringList{QStringLiteral("YG-300")});
        f.hide();
    });
    // None of these checks wrote a delivery note.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(), 0);
}

// Opened for a customer with the released lines of the balance operations; a failing note is
// reported through the central handler and leaves everything open.
TEST(SiparisBirlestirmePenceresi, ReleasedLinesOpenFetchedAndAFailedNoteLeavesThemOpen)
{
    SevkOrtami o;
    o.sql(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum) "
                         "VALUES ('C001', '2026-03-11', 'YG-300', '%1', 5, 'SEVK', 'A')")
              .arg(o.s2));
    // Any insert into the note table aborts with this text, so the shipment fails in the middle.
    o.sql(QStringLiteral("CREATE TRIGGER zorla_hata BEFORE INSERT ON TBLFATUIRS BEGIN SELECT RAISE(ABORT, 'kayıt reddedildi'); END"));
    QString hata;
    // Records the error window's text instead of showing it.
    content::ui::setHataPenceresiGosterici([&](content::ui::TfrmHata& h) { hata = h.memHATA->toPlainText(); });
    // Removes the hook on every way out of the test.
    struct Temizle {
        ~Temizle() { content::ui::setHataPenceresiGosterici(nullptr); }
    } temizle;
    TfrmSiparisBirlestirme::gosterici() = [&](TfrmSiparisBirlestirme& f) {
        EXPECT_TRUE(f.chkSiparisBakiyeIslem->isChecked());
        EXPECT_TRUE(f.listeAcik());
        ASSERT_EQ(o.sutun(f, "STOK_KODU"), QStringList{QStringLiteral("YG-300")});
        o.sec(f, {0});
        o.host->answer({true});
        bul<QPushButton>(&f, "btnEvet")->click();
        EXPECT_FALSE(f.listeAcik());
    };
    // The true argument opens the window in balance-operation mode with the released lines already
    // fetched.
    TfrmSiparisBirlestirme::CariIcinAc(o.w.get(), QStringLiteral("C001"), true);
    EXPECT_TRUE(hata.contains(QStringLiteral("Netsis Uyari Mesajı: Veritabanı hatası: "))) << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("kayıt reddedildi"))) << hata.toStdString();
    // After the failure the operation stays A and nothing is delivered.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem")).toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(o.deger(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = ?"), {o.s2}).toDouble(), 0);

    // Without the fault the same way in ships it and closes the operation.
    o.sql(QStringLiteral("DROP TRIGGER zorla_hata"));
    o.host->clear();
    TfrmSiparisBirlestirme::CariIcinAc(o.w.get(), QStringLiteral("C001"), true);
    // The first message is the confirmation and the second reports success.
    EXPECT_EQ(o.host->texts().value(1), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    // The operation is closed as K, followed by the office user's code.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT durum || IFNULL(kapatan_kullanici, '') FROM tb_siparisbakiyeislem")).toString(), QStringLiteral("K") + o.w->ProgramUser->PlasiyerKodu);
}

TEST(SiparisBirlestirmePenceresi, ReadyToShipListOpensTheWindowForTheRowsCustomer)
{
    SevkOrtami o;
    // Stops if building the fixture already recorded a fatal failure.
    if (::testing::Test::HasFatalFailure())
        return;
    o.s->btnSatisDestek->trigger();
    auto* pgc = o.s->tabSatisDestek->findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    ASSERT_NE(pgc, nullptr);
    auto* sevk = pgc->findChild<accounts::ui::RaporSekmesi*>(QStringLiteral("tabSevkHazir"));
    ASSERT_NE(sevk, nullptr);
    pgc->setCurrentWidget(sevk);
    sevk->yenile();
    ASSERT_GT(sevk->izgara.model->rowCount(), 0);

    QString cari;
    int satir = -1;
    TfrmSiparisBirlestirme::gosterici() = [&](TfrmSiparisBirlestirme& frm) {
        cari = frm.edtCariKodu->text();
        satir = frm.grdStok.uyarlayici->rowCount();
    };
    // Emits the grid's double-click on the first row directly instead of simulating a mouse click.
    emit sevk->izgara.gorunum->doubleClicked(sevk->izgara.uyarlayici->index(0, 0));
    EXPECT_EQ(cari, QStringLiteral("C001"));
    // The window opens for the customer of the clicked row.
    EXPECT_EQ(cari, sevk->izgara.alan(0, QStringLiteral("CARI_KOD")).toString());
    EXPECT_GT(satir, 0);  // opened with the customer's lines already fetched
}
