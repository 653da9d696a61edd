// The office's waiting-orders page as the office user meets it in the main window: the list,
// its notices on the timer's tick, locking, the failed transfer's explanation; and the dealer's
// and representative's own orders with their lines.
#include "AnaPencereOrtami.h"
#include "BildirimKaydi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/GizliKod.h"
#include "orders/ui/KendiSiparislerSayfasi.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmHataAciklama.h"
#include "orders/ui/TfrmSiparisKilit.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>

using namespace apptest;
using namespace testoturum;

namespace {

// The main-window environment with the pages built on it, plus a recorder for sounds and alerts.
struct SiparisOrtami : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;
    testsupport::ScopedBildirimKaydi bildirim;

    SiparisOrtami()
    {
        // The pages are built onto the main window before any login.
        s = &app::AnaSayfalar::kur(*w);
        // Representatives and the office choose their customer after the login.
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, LISTE_FIAT, KDV_ORANI) VALUES "
                               "('FR100', 'Fren Balatası Ön', 'BR-1', 100, 20), ('FR101', 'Fren Diski', 'BD-2', 250, 20)"));
        // Waiting (1001), locked with a code set here (1002), failed (1003), locked elsewhere with
        // a plain code (1004), transferred (1005); oldest first.
        fx.exec(QStringLiteral(
                    "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis, kilitli, kilit_sifre, "
                    "kilit_aciklama, genel_toplam, siparis_not, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, HATAACK, "
                    "genel_isk1o) VALUES "
                    "(1001, 'C001', 'C001', '2026-12-01 09:00:00', 'H', 'H', NULL, NULL, 1200.5, 'Acil gönderin', 'BVAR', "
                    "'ARAS', '1', 10, NULL, 0),"
                    "(1002, 'C002', 'C002', '2026-12-02 10:00:00', 'H', 'E', '%1', 'Fiyat teyidi bekleniyor', 300, NULL, "
                    "'BYOK', NULL, '1', 10, NULL, 0),"
                    "(1003, 'C001', 'C001', '2026-12-03 11:00:00', 'X', 'H', NULL, NULL, 99.25, NULL, 'BYOK', NULL, '1', 10, "
                    "'Netsis Uyari Mesajı: Cari hesap kilitli, belge kaydedilemedi.', 0),"
                    "(1004, 'C002', 'C002', '2026-12-04 12:00:00', 'H', 'E', 'eski', 'Eski programda kilitlendi', 50, NULL, "
                    "'BYOK', NULL, '1', 10, NULL, 0),"
                    "(1005, 'C001', 'C001', '2026-11-20 08:00:00', 'E', 'H', NULL, NULL, 240, 'Geçen ay', 'BYOK', NULL, '1', "
                    "10, NULL, 0)")
                    .arg(common::gizliKodOzeti(QStringLiteral("Gizli1"))));
        // Order 1004 has no lines; 1001 has two, which the list's line count shows as 2.
        fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                               "isk1, kdv_orani) VALUES "
                               "(1001, 1, 'C001', 'FR100', 2, 100, 10, 20), (1001, 2, 'C001', 'FR101', 4, 250, 0, 20),"
                               "(1003, 1, 'C001', 'FR101', 1, 250, 0, 20), (1005, 1, 'C001', 'FR100', 3, 100, 0, 20),"
                               "(1002, 1, 'C002', 'FR100', 3, 100, 0, 20)"));
    }

    void ofisGirisi()
    {
        // Mode 0 with the office code and password.
        oturumAc(0, QStringLiteral("OFIS"), kOfisSifre);
    }

    orders::ui::SiparisOnaySayfasi& sayfa() { return *s->siparisOnay; }
    catalogue::ui::KatalogIzgara* izgara() { return sayfa().grdSiparisOnayView.gorunum; }
    catalogue::SonucModeli* model() { return sayfa().grdSiparisOnayView.model; }

    // The row of an order in the list, -1 when it is not there.
    int satir(int siparisNo)
    {
        // Reads the order number from the model by field name, so hidden columns do not matter.
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                return r;
        return -1;
    }
    QList<int> listedekiler()
    {
        QList<int> l;
        for (int r = 0; r < model()->rowCount(); ++r)
            l << model()->alan(r, QStringLiteral("siparis_no")).toInt();
        return l;
    }
    void sec(int siparisNo)
    {
        const int r = satir(siparisNo);
        // A fatal assertion here only returns from sec; the test goes on with the old current row.
        ASSERT_GE(r, 0) << siparisNo;
        izgara()->setCurrentIndex(izgara()->model()->index(r, 0));
    }
    QString hucre(int siparisNo, const QString& kolon)
    {
        // Columns are found by object name; a missing order gives row -1 and so an invalid index,
        // which reads as an empty string.
        const int k = izgara()->kolonBul(kolon);
        EXPECT_GE(k, 0) << kolon.toStdString();
        return izgara()->model()->index(satir(siparisNo), k).data().toString();
    }
    // Opens the sales-support page with its order list in front, as the user does.
    void onayListesiniAc()
    {
        // The button is expected to bring the sales-support tab forward; the order page inside it
        // is then made current and read.
        s->btnSatisDestek->trigger();
        ASSERT_EQ(w->pcAna->currentWidget(), s->tabSatisDestek.data());
        s->pgcSatisDestek->setCurrentWidget(s->siparisOnay);
        sayfa().yenile();
    }
    QString db(const QString& sql) { return testsupport::scalar(*fx.ac(), sql).toString(); }
    // Runs the order timer's work once and waits until its refresh is shown.
    void tik(const char* kanca = "tmrSiparisOnayTimer")
    {
        // The spy is made before the hook runs, so a refresh signalled while the hook is still
        // working is not missed; up to 5 seconds are allowed.
        QSignalSpy spy(&sayfa(), &orders::ui::SiparisOnaySayfasi::yenilendi);
        w->kancaCalistir(QString::fromLatin1(kanca));
        ASSERT_TRUE(spy.wait(5000));
    }
};

// Collects the headers of the columns that are not hidden, in model order.
QStringList gorunenBasliklar(const QTableView* g)
{
    QStringList l;
    for (int i = 0; i < g->model()->columnCount(); ++i)
        if (!g->isColumnHidden(i))
            l << g->model()->headerData(i, Qt::Horizontal).toString();
    return l;
}

TEST(SiparisOnay, ListShowsTheWaitingOrdersWithEveryColumnStateTextAndFooter)
{
    SiparisOrtami o;
    o.ofisGirisi();
    // A fatal failure inside the login helper only returns from the helper, so each test checks
    // for one and stops.
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    ASSERT_EQ(o.s->pgcSatisDestek->tabText(o.s->pgcSatisDestek->indexOf(o.s->siparisOnay)), QStringLiteral("Sipariş Onay"));
    EXPECT_EQ(gorunenBasliklar(o.izgara()),
              (QStringList{"Sipariş No", "Sevkiyat Yeri", "Sipariş Tarihi", "Bakiye Takip", "Sevk Firma", "Kilit",
                           "Cari Kodu", "Koşul Kodu", "Kalem Adedi", "Plasiyer Kodu", "Muhasebe Onay", "Cari İsim", "İlçe",
                           "İl", "Tutar", "Siparis Not", "Not ?", "İşlem Durumu", "Bilgi"}));
    for (auto* c : {o.sayfa().chkKilitliler, o.sayfa().chkSes, o.sayfa().chkMesaj})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_EQ(o.sayfa().chkKilitliler->text(), QStringLiteral("Kilitliler Gelmesin"));

    // Locked orders stay out while the box is ticked; transferred ones never come.
    EXPECT_EQ(o.listedekiler(), (QList<int>{1001, 1003}));
    EXPECT_EQ(o.hucre(1001, QStringLiteral("grdSiparisOnayViewIslemDurumu")), QStringLiteral("Beklemede"));
    EXPECT_EQ(o.hucre(1003, QStringLiteral("grdSiparisOnayViewIslemDurumu")), QStringLiteral("Hata Aktarılamadı"));
    EXPECT_EQ(o.hucre(1001, QStringLiteral("grdSiparisOnayViewCariIsim")), QStringLiteral("Doğan Oto Yedek Parça"));
    EXPECT_EQ(o.hucre(1001, QStringLiteral("grdSiparisOnayViewKalemAdedi")), QStringLiteral("2"));
    EXPECT_EQ(o.hucre(1001, QStringLiteral("grdSiparisOnayViewIsNot")), QStringLiteral("E"));
    EXPECT_EQ(o.hucre(1001, QStringLiteral("grdSiparisOnayViewSevkiyatYeri")), QStringLiteral("Merkez"));
    EXPECT_EQ(o.sayfa().lblAdet->text(), QStringLiteral("Kayıt Sayısı : 2"));
    // 1200,5 + 99,25 = 1299,75 for the two listed orders.
    EXPECT_EQ(o.sayfa().lblToplam->text(), QStringLiteral("Toplam Tutar : 1.299,75"));

    o.sayfa().chkKilitliler->setChecked(false);
    EXPECT_EQ(o.listedekiler(), (QList<int>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(o.sayfa().lblAdet->text(), QStringLiteral("Kayıt Sayısı : 4"));
    // With locked orders included, 300 (1002) and 50 (1004) are added: 1649,75.
    EXPECT_EQ(o.sayfa().lblToplam->text(), QStringLiteral("Toplam Tutar : 1.649,75"));
    // Nothing of the stored lock code reaches a cell.
    for (int r = 0; r < o.model()->rowCount(); ++r)
        for (int k = 0; k < o.model()->columnCount(); ++k)
            EXPECT_FALSE(o.izgara()->model()->index(r, k).data().toString().contains(QStringLiteral("$s1$")));
}

TEST(SiparisOnay, ALockedOrderShowsItsReasonAndCannotBeOpened)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sayfa().chkKilitliler->setChecked(false);
    const int kilit = o.izgara()->kolonBul(QStringLiteral("grdSiparisOnayViewKilit"));
    ASSERT_GE(kilit, 0);
    const QModelIndex kilitli = o.izgara()->model()->index(o.satir(1002), kilit);
    const QModelIndex acik = o.izgara()->model()->index(o.satir(1001), kilit);
    // The lock column's tooltip is the order's lock reason; an open order has none.
    EXPECT_EQ(o.izgara()->ipucuKaynagi(kilitli), QStringLiteral("Fiyat teyidi bekleniyor"));
    EXPECT_EQ(o.izgara()->ipucuKaynagi(acik), QString());
    // A locked cell shows an icon and no text.
    EXPECT_FALSE(kilitli.data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(acik.data(Qt::DecorationRole).isNull());
    EXPECT_EQ(kilitli.data().toString(), QString());

    QSignalSpy ac(&o.sayfa(), &orders::ui::SiparisOnaySayfasi::siparisAcIstendi);
    o.sec(1002);
    o.sayfa().btnSiparisAc->click();
    // The refusal is an error message (kind 1), and no open request is sent.
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});
    EXPECT_EQ(o.host->messages.value(0).kind, 1);
    EXPECT_EQ(ac.count(), 0);

    // An open order asks its window to open, by the button and by a double-click.
    o.host->clear();
    QList<int> acilan;
    // A fresh handler is armed before each of the three openings below, and each records the order
    // number shown, then closes the window.
    auto pencereKapat = [&] {
        modalGelince<orders::ui::TFrmSiparisDetay>([&](orders::ui::TFrmSiparisDetay* d) {
            acilan << d->edtSipNo->text().toInt();
            d->reject();
        });
    };
    pencereKapat();
    o.sec(1001);
    o.sayfa().btnSiparisAc->click();
    pencereKapat();
    const QRect hucre = o.izgara()->visualRect(o.izgara()->model()->index(o.satir(1003), 0));
    // A double-click is a press, a release and the second press.
    QTest::mouseClick(o.izgara()->viewport(), Qt::LeftButton, {}, hucre.center());
    QTest::mouseDClick(o.izgara()->viewport(), Qt::LeftButton, {}, hucre.center());
    // And from the keyboard.
    pencereKapat();
    o.sec(1001);
    o.izgara()->setFocus();
    QTest::keyClick(o.izgara(), Qt::Key_Return);
    EXPECT_EQ(acilan, (QList<int>{1001, 1003, 1001}));
    ASSERT_EQ(ac.count(), 3);
    // The second request came from the double click on 1003.
    EXPECT_EQ(ac[1][0].toInt(), 1003);
    EXPECT_TRUE(o.host->texts().isEmpty());

    // A locked order is refused from the keyboard too.
    o.sec(1002);
    QTest::keyClick(o.izgara(), Qt::Key_Return);
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});
    EXPECT_EQ(ac.count(), 3);
}

TEST(SiparisOnay, OpeningAnOrderShowsItsWindowAndReadsTheListAgainAfterwards)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sec(1001);
    bool acildi = false;
    modalGelince<orders::ui::TFrmSiparisDetay>([&](orders::ui::TFrmSiparisDetay* d) {
        acildi = true;
        // Meanwhile the order was deleted elsewhere.
        o.fx.exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = 1003"));
        d->reject();
    });
    o.sayfa().btnSiparisAc->click();
    EXPECT_TRUE(acildi);
    EXPECT_EQ(o.listedekiler(), QList<int>{1001});
    // After the re-read the current row is still the order that was opened.
    EXPECT_EQ(o.izgara()->currentIndex().row(), o.satir(1001));
}

TEST(SiparisOnay, TransferCommandOffersTheSelectedUnlockedOrdersBelowTheErrorCommand)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sayfa().chkKilitliler->setChecked(false);
    const QList<QAction*> menu = o.izgara()->actions();
    // Exactly two commands are on the grid's context menu: showing the error first, then the
    // transfer.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Hata  Göster"));
    EXPECT_EQ(menu[1], o.sayfa().mmNetsisAktar);
    EXPECT_EQ(menu[1]->objectName(), QStringLiteral("mmNetsisAktar"));
    EXPECT_EQ(menu[1]->text(), QStringLiteral("Netsis'e Aktar ve Yazdır"));
    EXPECT_TRUE(menu[1]->isEnabled());
    EXPECT_EQ(o.izgara()->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Ctrl-clicks pick several rows; the locked one among them is left out.
    for (int no : {1003, 1002, 1001}) {
        const QRect r = o.izgara()->visualRect(o.izgara()->model()->index(o.satir(no), 1));
        QTest::mouseClick(o.izgara()->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    }
    EXPECT_EQ(o.izgara()->selectionModel()->selectedRows().size(), 3);
    // The order follows the list rows, not the click order 1003, 1002, 1001, and the locked 1002
    // is dropped.
    EXPECT_EQ(o.sayfa().seciliSiparisler(), (QList<int>{1001, 1003}));
}

// The list command over the real page: the selected orders go into the ERP one by one, a locked
// one is left out without a word, and the run stops at the order whose ERP save fails.
TEST(SiparisOnay, TransferCommandTransfersTheSelectedSkipsTheLockedAndStopsAtTheFailingOrder)
{
    SiparisOrtami o;
    o.fx.exec(QStringLiteral(
        "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis, kilitli, genel_toplam, "
        "SEVKTIPI, SUBE_KODU, DEPO_KODU, genel_isk1o, muhasebe_onay) VALUES "
        "(1006, 'C001', 'C001', '2026-12-05 09:00:00', 'H', 'H', 100, 'BYOK', '1', 10, 0, 'E'),"
        "(1007, 'C001', 'C001', '2026-12-06 09:00:00', 'H', 'H', 100, 'BYOK', '1', 10, 0, 'E'),"
        "(1008, 'C001', 'C001', '2026-12-07 09:00:00', 'H', 'H', 100, 'BYOK', '1', 10, 0, 'E')"));
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                             "isk1, kdv_orani) VALUES (1006, 1, 'C001', 'FR100', 1, 100, 0, 20),"
                             "(1007, 1, 'C001', 'FR101', 1, 250, 0, 20), (1008, 1, 'C001', 'FR100', 5, 100, 0, 20)"));
    // The ERP knows the orders' branch, draws numbers from series T and refuses order 1007's document.
    o.fx.exec(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'H')"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SERINO = 'T'"));
    // The ERP header insert for order 1007 is aborted, which makes its transfer fail.
    o.fx.exec(QStringLiteral("CREATE TRIGGER erp_ret BEFORE INSERT ON TBLSIPAMAS WHEN NEW.ACIKLAMA = '1007' "
                             "BEGIN SELECT RAISE(ABORT, 'Cari hesap bloke'); END"));
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sayfa().chkKilitliler->setChecked(false);
    o.sayfa().yenile();
    // Printing after a transfer is replaced by a no-op so no report is produced.
    o.w->erpYazdir = [](const reports::Rapor&) {};

    for (int no : {1001, 1002, 1006, 1007, 1008}) {
        const QRect r = o.izgara()->visualRect(o.izgara()->model()->index(o.satir(no), 1));
        QTest::mouseClick(o.izgara()->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    }
    // Five orders are selected: one locked (1002), two that pass (1001, 1006), the failing 1007
    // and 1008 after it.
    ASSERT_EQ(o.izgara()->selectionModel()->selectedRows().size(), 5);
    o.host->clear();
    o.host->answer({true});
    QString hata;
    try {
        // The ERP failure leaves trigger() as an exception, caught here so its text can be
        // checked.
        o.sayfa().mmNetsisAktar->trigger();
    } catch (const std::exception& e) {
        hata = QString::fromStdString(e.what());
    }
    EXPECT_TRUE(hata.startsWith(QStringLiteral("Netsis Uyari Mesajı: "))) << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("Cari hesap bloke"))) << hata.toStdString();
    // One question for the whole run, nothing about the locked order.
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")});

    auto durum = [&](int no) {
        return o.db(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = %1").arg(no));
    };
    EXPECT_EQ(durum(1001), QStringLiteral("E"));
    EXPECT_EQ(durum(1006), QStringLiteral("E"));
    EXPECT_EQ(durum(1002), QStringLiteral("H"));  // locked: left out
    EXPECT_EQ(durum(1007), QStringLiteral("X"));
    EXPECT_TRUE(o.db(QStringLiteral("SELECT HATAACK FROM tb_siparis WHERE siparis_no = 1007")).contains(QStringLiteral("Cari hesap bloke")));
    EXPECT_EQ(durum(1008), QStringLiteral("H"));  // the run stopped before it
    // Two ERP headers, one each for 1001 and 1006; 1007's insert was aborted.
    EXPECT_EQ(o.db(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")), QStringLiteral("2"));
    EXPECT_FALSE(o.db(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = 1001")).isEmpty());
    // The list was read again: the failed order shows its state, its explanation is at hand.
    EXPECT_EQ(o.hucre(1007, QStringLiteral("grdSiparisOnayViewIslemDurumu")), QStringLiteral("Hata Aktarılamadı"));
    // 1001 left the list once it was transferred.
    EXPECT_EQ(o.satir(1001), -1);
}

TEST(SiparisOnay, TimersRunForTheOfficeUserOnly)
{
    struct Rol {
        const char* ad;
        int mod;
        QString kod, sifre;
        bool calisir;
    };
    // Modes 0 and 1 with each role's code; only the office user should start the timers.
    for (const Rol& r : {Rol{"office", 0, QStringLiteral("OFIS"), kOfisSifre, true},
                         Rol{"dealer", 1, QStringLiteral("C001"), kBayiSifre, false},
                         Rol{"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre, false}}) {
        SCOPED_TRACE(r.ad);
        SiparisOrtami o;
        o.oturumAc(r.mod, r.kod, r.sifre);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(o.w->tmrSiparisOnay.isActive(), r.calisir);
        EXPECT_EQ(o.w->TimerPos.isActive(), r.calisir);
        // Intervals of 60 s and 65 s are set whatever the role.
        EXPECT_EQ(o.w->tmrSiparisOnay.interval(), 60000);
        EXPECT_EQ(o.w->TimerPos.interval(), 65000);
    }
}

TEST(SiparisOnay, TickNotifiesWithSoundAndAlertUnlessThePageIsInFrontOfTheUser)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    // The office works on another page: the tick moves to the newest order and tells.
    ASSERT_NE(o.w->pcAna->currentWidget(), o.s->tabSatisDestek.data());
    o.tik();
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(o.listedekiler(), (QList<int>{1001, 1003}));
    // The tick makes the newest waiting order, 1003, current.
    EXPECT_EQ(o.izgara()->currentIndex().row(), o.satir(1003));
    EXPECT_EQ(o.bildirim->sesler, 1);
    ASSERT_EQ(o.bildirim->uyarilar.size(), 1);
    EXPECT_EQ(o.bildirim->uyarilar[0].mesaj, QStringLiteral("C001 Doğan Oto Yedek Parça"));
    // The alert names the newest order's customer and gives the number of waiting orders in the
    // list.
    EXPECT_EQ(o.bildirim->uyarilar[0].sayi, QStringLiteral("2"));

    // A click on the alert brings the list forward.
    ASSERT_TRUE(o.bildirim->uyarilar[0].tiklaninca);
    o.bildirim->uyarilar[0].tiklaninca();
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.s->tabSatisDestek.data());
    EXPECT_EQ(o.s->pgcSatisDestek->currentWidget(), o.s->siparisOnay.data());

    // In front of the user in the active program: the list is refreshed and nothing more.
    QApplication::setActiveWindow(o.w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.w.get()));
    o.bildirim->temizle();
    // A new order for C002 raises the count and changes the customer in the next alert.
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih) VALUES (1006, 'C002', '2026-12-05 09:00:00')"));
    o.tik();
    EXPECT_EQ(o.listedekiler(), (QList<int>{1001, 1003, 1006}));
    EXPECT_EQ(o.bildirim->sesler, 0);
    EXPECT_TRUE(o.bildirim->uyarilar.isEmpty());

    // Elsewhere again, with "Ses" off: the alert alone; with "Mesaj" off too: nothing.
    o.s->btnArama->trigger();
    o.sayfa().chkSes->setChecked(false);
    o.tik();
    EXPECT_EQ(o.bildirim->sesler, 0);
    ASSERT_EQ(o.bildirim->uyarilar.size(), 1);
    EXPECT_EQ(o.bildirim->uyarilar[0].mesaj, QStringLiteral("C002 Doğan Oto Şube"));
    // Three orders are now listed and the newest belongs to C002.
    EXPECT_EQ(o.bildirim->uyarilar[0].sayi, QStringLiteral("3"));
    o.sayfa().chkMesaj->setChecked(false);
    o.tik();
    // With Mesaj off too, no alert is added; the earlier one is not cleared.
    EXPECT_EQ(o.bildirim->uyarilar.size(), 1);
}

TEST(SiparisOnay, TickWithNoWaitingOrderTellsNothing)
{
    SiparisOrtami o;
    // Every order counts as transferred, so nothing waits.
    o.fx.exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E'"));
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.tik();
    EXPECT_EQ(o.model()->rowCount(), 0);
    EXPECT_EQ(o.bildirim->sesler, 0);
    EXPECT_TRUE(o.bildirim->uyarilar.isEmpty());
}

TEST(SiparisOnay, AFailingRefreshKeepsTheListAndSaysNothing)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    ASSERT_EQ(o.listedekiler(), (QList<int>{1001, 1003}));
    o.bildirim->temizle();
    o.host->clear();
    // Renaming the table makes every later list read fail.
    o.fx.exec(QStringLiteral("ALTER TABLE tb_siparis RENAME TO tb_siparis_yok"));
    o.s->btnArama->trigger();
    o.tik();
    o.sayfa().btnYenile->click();
    // Both the timer's refresh and the button's refresh fail, and the list keeps its last rows
    // without any message or notice.
    EXPECT_EQ(o.listedekiler(), (QList<int>{1001, 1003}));
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o.bildirim->sesler, 0);
    EXPECT_TRUE(o.bildirim->uyarilar.isEmpty());
}

TEST(SiparisOnay, PaymentNoticeTellsEachPaymentOnceWithItsAmount)
{
    SiparisOrtami o;
    // Two payments not yet told (BILDIRILDI H), an earlier one for C001 and a later one for C002.
    o.fx.exec(QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, TUTAR, BILDIRILDI, ISLEMTARIHI) VALUES "
                             "('C001', 12345.5, 'H', '2026-12-05 10:00:00'), ('C002', 7, 'H', '2026-12-05 11:00:00')"));
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    auto posTik = [&] {
        const int once = o.bildirim->uyarilar.size();
        o.w->kancaCalistir(QStringLiteral("TimerPosTimer"));
        // The payment notice has no refresh to wait for: wait for its alert, or a while for none.
        bekle([&] { return o.bildirim->uyarilar.size() > once; }, 1500);
    };
    posTik();
    ASSERT_EQ(o.bildirim->uyarilar.size(), 1);
    EXPECT_EQ(o.bildirim->uyarilar[0].mesaj, QStringLiteral("C001 Doğan Oto Yedek Parça"));
    // 12345.5 is shown with thousands and decimal separators and the currency: 12.345,50 TL.
    EXPECT_EQ(o.bildirim->uyarilar[0].sayi, QStringLiteral("12.345,50 TL Ödeme"));
    EXPECT_EQ(o.bildirim->sesler, 1);
    posTik();
    ASSERT_EQ(o.bildirim->uyarilar.size(), 2);
    EXPECT_EQ(o.bildirim->uyarilar[1].sayi, QStringLiteral("7,00 TL Ödeme"));
    posTik();
    // Both payments have been told, so the third tick adds no alert and no sound.
    EXPECT_EQ(o.bildirim->uyarilar.size(), 2);
    EXPECT_EQ(o.bildirim->sesler, 2);
}

// Opens the lock window on the current row and lets `f` work in it.
void kilitPenceresi(SiparisOrtami& o, std::function<void(orders::ui::TfrmSiparisKilit*)> f)
{
    bool acildi = false;
    modalGelince<orders::ui::TfrmSiparisKilit>([&](orders::ui::TfrmSiparisKilit* d) {
        acildi = true;
        f(d);
        // Closes the window if `f` left it open, so the modal call returns and the test cannot
        // hang.
        if (d->isVisible())
            d->reject();
    });
    o.sayfa().btnKilit->click();
    EXPECT_TRUE(acildi);
}

TEST(SiparisOnay, LockingStoresADigestAndOnlyTheExactCodeOpensIt)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sayfa().chkKilitliler->setChecked(false);
    o.sec(1001);
    kilitPenceresi(o, [&](orders::ui::TfrmSiparisKilit* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sipariş Kilitle"));
        EXPECT_EQ(d->edtSiparisNo->text(), QStringLiteral("1001"));
        EXPECT_TRUE(d->edtSiparisNo->isReadOnly());
        EXPECT_EQ(d->edtSifre->echoMode(), QLineEdit::Password);
        // Without a code the window stays and nothing is said.
        d->edtKilitSebebi->setText(QStringLiteral("Stok sayımı bekleniyor"));
        d->btnTamam->click();
        // Without a code the window stays and no message is given.
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(o.host->texts().isEmpty());
        d->edtSifre->setText(QStringLiteral("Kapı42"));
        d->btnTamam->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş İşleme Kilitlenmiştir..")});
    // Kind 0 is an information message, unlike the kind 1 of the refusals.
    EXPECT_EQ(o.host->messages.value(0).kind, 0);
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = 1001")), QStringLiteral("E"));
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilit_aciklama FROM tb_siparis WHERE siparis_no = 1001")),
              QStringLiteral("Stok sayımı bekleniyor"));
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilit_kullanici FROM tb_siparis WHERE siparis_no = 1001")), QStringLiteral("OFIS"));
    const QString saklanan = o.db(QStringLiteral("SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = 1001"));
    EXPECT_NE(saklanan, QStringLiteral("Kapı42"));
    EXPECT_FALSE(saklanan.contains(QStringLiteral("Kapı42")));
    // Only a digest with the $s1$ prefix is stored, never the code itself.
    EXPECT_TRUE(saklanan.startsWith(QStringLiteral("$s1$"))) << saklanan.toStdString();
    // The list was opened again: the order shows its padlock and reason.
    const QModelIndex kilit =
        o.izgara()->model()->index(o.satir(1001), o.izgara()->kolonBul(QStringLiteral("grdSiparisOnayViewKilit")));
    EXPECT_EQ(o.izgara()->ipucuKaynagi(kilit), QStringLiteral("Stok sayımı bekleniyor"));

    // Opening: a code differing only in case is refused and the window stays; the right one opens.
    o.host->clear();
    o.sec(1001);
    kilitPenceresi(o, [&](orders::ui::TfrmSiparisKilit* d) {
        // The same button opens the unlock form for an order that is already locked.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sipariş Kilit Aç"));
        EXPECT_EQ(d->edtSifre->text(), QString());
        d->edtSifre->setText(QStringLiteral("kapı42"));
        d->btnTamam->click();
        // The match is case-sensitive: kapı42 is refused and the lock stays.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Girdiğiniz şifre hatalı")});
        EXPECT_EQ(o.host->messages.value(0).kind, 1);
        EXPECT_EQ(o.db(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = 1001")), QStringLiteral("E"));
        d->edtSifre->setText(QStringLiteral("Kapı42"));
        d->btnTamam->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(o.host->texts(),
              (QStringList{QStringLiteral("Girdiğiniz şifre hatalı"), QStringLiteral("Sipariş Kilidi Açılmıştır..")}));
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = 1001")), QStringLiteral("H"));
    // Opening clears the stored code.
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = 1001")), QString());
}

TEST(SiparisOnay, AnOrderLockedElsewhereWithAPlainCodeOpensWithThatCode)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();
    o.sayfa().chkKilitliler->setChecked(false);
    o.sec(1004);
    kilitPenceresi(o, [&](orders::ui::TfrmSiparisKilit* d) {
        EXPECT_EQ(d->edtKilitSebebi->text(), QStringLiteral("Eski programda kilitlendi"));
        // Upper case, a trailing space and the digest prefix alone are all refused; only the exact
        // plain code opens.
        for (const char* yanlis : {"ESKI", "eski ", "$s1$"}) {
            d->edtSifre->setText(QString::fromLatin1(yanlis));
            d->btnTamam->click();
            EXPECT_TRUE(d->isVisible()) << yanlis;
        }
        d->edtSifre->setText(QStringLiteral("eski"));
        d->btnTamam->click();
        EXPECT_FALSE(d->isVisible());
    });
    // One refusal for each of the three wrong codes.
    EXPECT_EQ(o.host->texts().count(QStringLiteral("Girdiğiniz şifre hatalı")), 3);
    EXPECT_EQ(o.host->texts().last(), QStringLiteral("Sipariş Kilidi Açılmıştır.."));
    EXPECT_EQ(o.db(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = 1004")), QStringLiteral("H"));
}

TEST(SiparisOnay, ErrorWindowShowsTheFailureAndRetryPutsTheOrderBackToWaiting)
{
    SiparisOrtami o;
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.onayListesiniAc();

    // On a waiting order the command does nothing.
    o.sec(1001);
    bool acildi = false;
    modalGelince<orders::ui::TfrmHataAciklama>([&](orders::ui::TfrmHataAciklama* d) {
        acildi = true;
        d->reject();
    });
    o.sayfa().mmHataGoster->trigger();
    // A short wait gives a wrongly opened window time to appear.
    QTest::qWait(50);
    EXPECT_FALSE(acildi);

    // "İptal" leaves the order as it is; "Tekrar Dene" (the default) puts it back to waiting.
    o.sec(1003);
    // İptal leaves the order failed (X); Tekrar Dene puts it back to waiting (H).
    for (bool tekrar : {false, true}) {
        acildi = false;
        modalGelince<orders::ui::TfrmHataAciklama>([&](orders::ui::TfrmHataAciklama* d) {
            acildi = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
            EXPECT_EQ(d->memHata->toPlainText(), QStringLiteral("Netsis Uyari Mesajı: Cari hesap kilitli, belge kaydedilemedi."));
            EXPECT_TRUE(d->memHata->isReadOnly());
            EXPECT_EQ(d->btnTekrarDene->text(), QStringLiteral("Tekrar Dene"));
            EXPECT_EQ(d->btnIptal->text(), QStringLiteral("İptal"));
            EXPECT_TRUE(d->btnTekrarDene->isDefault());
            (tekrar ? d->btnTekrarDene : d->btnIptal)->click();
        });
        o.sayfa().mmHataGoster->trigger();
        EXPECT_TRUE(acildi);
        EXPECT_EQ(o.db(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1003")),
                  QString::fromLatin1(tekrar ? "H" : "X"));
    }
    // After the retry the list shows 1003 as waiting.
    EXPECT_EQ(o.hucre(1003, QStringLiteral("grdSiparisOnayViewIslemDurumu")), QStringLiteral("Beklemede"));
}

// ---------------------------------------------------------------------------------------------
// Own orders

TEST(KendiSiparisleri, DealerSeesEachOrderWithItsOwnLinesUnderIt)
{
    SiparisOrtami o;
    // Mode 1 logs in the dealer C001.
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.s->btnSiparis->isVisible());
    ASSERT_TRUE(o.s->btnSiparis->isEnabled());
    EXPECT_EQ(o.s->btnSiparis->text(), QStringLiteral("Sipariş"));
    o.s->btnSiparis->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->tabSiparis.data());
    QTabWidget& pgc = *o.s->pgcSiparis;
    orders::ui::KendiSiparisListesi& h = *o.s->onaylanmamis;
    orders::ui::KendiSiparisListesi& e = *o.s->onaylanmis;
    EXPECT_EQ(pgc.tabText(pgc.indexOf(&h)), QStringLiteral("Onaylanmamış Siparişler"));
    EXPECT_EQ(pgc.tabText(pgc.indexOf(&e)), QStringLiteral("Onaylanmış Siparişler"));
    EXPECT_TRUE(pgc.isTabVisible(pgc.indexOf(&h)));
    EXPECT_TRUE(pgc.isTabVisible(pgc.indexOf(&e)));
    // The orders page opens on the waiting orders.
    ASSERT_EQ(pgc.currentWidget(), &h);
    EXPECT_EQ(gorunenBasliklar(h.grdSiparisView.gorunum), (QStringList{"Siparis No", "Tarih", "Genel Toplam", "Mesaj"}));
    EXPECT_EQ(gorunenBasliklar(h.grdSiparisDetayView.gorunum),
              (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Miktar", "Net Fiyat", "Net Tutar",
                           "Kdv Dahil Net Tutar "}));
    auto siparisler = [](orders::ui::KendiSiparisListesi& l) {
        QList<int> s;
        for (int r = 0; r < l.grdSiparisView.model->rowCount(); ++r)
            s << l.grdSiparisView.alan(r, QStringLiteral("siparis_no")).toInt();
        return s;
    };
    auto satirlar = [](orders::ui::KendiSiparisListesi& l) {
        QStringList s;
        const QAbstractItemModel* m = l.grdSiparisDetayView.gorunum->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList hucreler;
            for (int k = 0; k < m->columnCount(); ++k)
                hucreler << m->index(r, k).data().toString();
            s << hucreler.join(QLatin1Char('|'));
        }
        return s;
    };
    // Only the customer's own waiting and failed orders, newest first, the first one current.
    EXPECT_EQ(siparisler(h), (QList<int>{1003, 1001}));
    // The newest order 1003 is current: 1 × 250 = 250, and 300 with 20 % VAT.
    EXPECT_EQ(satirlar(h), QStringList{QStringLiteral("FR101|Fren Diski|BD-2|1|250,00|250,00|300,00")});
    h.grdSiparisView.gorunum->setCurrentIndex(h.grdSiparisView.gorunum->model()->index(1, 0));
    // Order 1001: 100 less 10 % is 90, twice that is 180, and 216 with VAT; 4 × 250 = 1000, and
    // 1200 with VAT.
    EXPECT_EQ(satirlar(h), (QStringList{QStringLiteral("FR100|Fren Balatası Ön|BR-1|2|90,00|180,00|216,00"),
                                        QStringLiteral("FR101|Fren Diski|BD-2|4|250,00|1.000,00|1.200,00")}));

    pgc.setCurrentWidget(&e);
    EXPECT_EQ(siparisler(e), (QList<int>{1005}));
    // Order 1005: 3 × 100 = 300, and 360 with VAT.
    EXPECT_EQ(satirlar(e), QStringList{QStringLiteral("FR100|Fren Balatası Ön|BR-1|3|100,00|300,00|360,00")});

    // Re-ordering puts the current order's lines into the basket.
    for (auto* l : {&h, &e}) {
        ASSERT_TRUE(l->grdSiparisView.gorunum->actions().contains(l->mmSepeteEkle));
        EXPECT_EQ(l->mmSepeteEkle->text(), QStringLiteral("Sipariş içeriğini sepete ekle"));
        EXPECT_TRUE(l->mmSepeteEkle->isVisible());
        EXPECT_TRUE(l->mmSepeteEkle->isEnabled());
    }
    // The basket is emptied first, so the check reads only what the re-order put there.
    o.fx.exec(QStringLiteral("DELETE FROM tb_sepet"));
    // The queued Yes answers the re-order's question.
    o.host->answer({true});
    e.mmSepeteEkle->trigger();
    EXPECT_EQ(o.db(QStringLiteral("SELECT stok_kodu || ':' || miktar FROM tb_sepet WHERE cari_kodu = 'C001'")),
              QStringLiteral("FR100:3.0"))
        << o.host->texts().join(QLatin1Char('|')).toStdString();
}

TEST(KendiSiparisleri, ACustomerWithoutOrdersGetsEmptyLists)
{
    SiparisOrtami o;
    o.fx.exec(QStringLiteral("DELETE FROM tb_siparisdetay"));
    o.fx.exec(QStringLiteral("DELETE FROM tb_siparis"));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    o.s->btnSiparis->trigger();
    EXPECT_EQ(o.s->onaylanmamis->grdSiparisView.model->rowCount(), 0);
    // With no orders there is no current order, so the line grid is empty too.
    EXPECT_EQ(o.s->onaylanmamis->grdSiparisDetayView.model->rowCount(), 0);
}

} // namespace
