// The road of two dealer orders through the real windows until nothing of them is open: the
// office transfers them into the ERP and ships what the stock covers, the dealer decides on the
// rest, the office ships one line after a goods-in and closes the other.

#include "AnaPencereOrtami.h"
#include "SiparisTestYardim.h"

#include "orders/SiparisKapatma.h"
#include "orders/ui/SiparisBakiyeSayfalari.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include "orders/ui/TfrmSiparisKapatma.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <memory>

using apptest::modalGelince;
using orders::ui::TfrmSiparisBirlestirme;
using namespace siparistest;

namespace {

// Two waiting orders of dealer C001 over four products of warehouse 10:
//   41: FR-100 ×10 (stock 4, shelf C-01), AM-400 ×3 (no stock, shelf A-01)
//   42: FL-200 ×2 (stock 50, shelf A-05), YG-300 ×5 (stock 9, shelf B-02)
struct Zincir : apptest::AnaPencereOrtami {
    // Refers to the pages of the current workstation's window and is taken again at every login.
    app::AnaSayfalar* s = nullptr;
    // Lives as long as the fixture, so every printed PDF is still there when kontrolFisi reads it.
    QTemporaryDir dir;
    // One entry per print in the order they were printed; the list's size names the next file.
    QList<QPair<QString, QString>> basilanlar;  // title, PDF

    Zincir()
    {
        // Setting that applies to both office logins; MUHASEBEONAY 'H', with the orders already
        // set to muhasebe_onay 'E'.
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SERINO = 'T', SERIOTOGELSIN = 'E', ISPRINTCHECK = 0, ISIRSALIYE = 1, "
                               "IRSALIYE_OZELDIZAYN = 1, MUHASEBEONAY = 'H'"));
        // Branch 1, matching SUBE_KODU '1' of both orders.
        fx.exec(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'H')"));
        // KULL1S holds the shelf code, and the control sheet lists lines in shelf order.
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, LISTE_FIAT, KDV_ORANI, KULL1S) VALUES "
                               "('FR-100', 'FREN BALATASI ÖN', 'ARVENA', 200, 20, 'C-01'), "
                               "('FL-200', 'YAĞ FİLTRESİ', 'BREMA', 50, 20, 'A-05'), "
                               "('YG-300', 'MOTOR YAĞI 5W30', 'BREMA', 80, 20, 'B-02'), "
                               "('AM-400', 'AMORTİSÖR ARKA', 'ARVENA', 900, 20, 'A-01')"));
        // Stock in warehouse 10; AM-400 has no stock row, so nothing of it can ship.
        fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES "
                               "('FR-100', 10, 4), ('FL-200', 10, 50), ('YG-300', 10, 9)"));
        // The totals match the lines: 41 is 10 × 200 + 3 × 900 = 4,700 and 42 is 2 × 50 + 5 × 80 =
        // 500; both are unapproved and unlocked.
        fx.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis, kilitli, "
                               "genel_toplam, SUBE_KODU, DEPO_KODU, genel_isk1o, muhasebe_onay, plasiyermi) VALUES "
                               "(41, 'C001', 'C001', '2026-12-01 09:00:00', 'H', 'H', 4700, '1', 10, 0, 'E', 'H'), "
                               "(42, 'C001', 'C001', '2026-12-02 09:00:00', 'H', 'H', 500, '1', 10, 0, 'E', 'H')"));
        // Net price equals gross price and there is no discount, so the totals are plain quantity
        // × price.
        fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                               "netfiyat, isk1, kdv_orani) VALUES "
                               "(41, 1, 'C001', 'FR-100', 10, 200, 200, 0, 20), (41, 2, 'C001', 'AM-400', 3, 900, 900, 0, 20), "
                               "(42, 1, 'C001', 'FL-200', 2, 50, 50, 0, 20), (42, 2, 'C001', 'YG-300', 5, 80, 80, 0, 20)"));
    }

    // Each step is the next workstation: a fresh main window with its own login.
    void ofisGirisi()
    {
        // Order matters: new window, its pages, the customer picker hook, the login, then the
        // print hook on this window, and last the message log is cleared.
        yeniPencere();
        s = &app::AnaSayfalar::kur(*w);
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
        oturumAc(0, QStringLiteral("OFIS"), testoturum::kOfisSifre);
        // Prints go to 0.pdf, 1.pdf and so on in print order; the title is recorded before the
        // file is written.
        w->erpYazdir = [this](const reports::Rapor& r) {
            const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(basilanlar.size()));
            basilanlar << qMakePair(r.baslik, pdf);
            ASSERT_TRUE(reports::pdfYaz(r, pdf));
        };
        host->clear();
    }
    void bayiGirisi()
    {
        yeniPencere();
        s = &app::AnaSayfalar::kur(*w);
        oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
        host->clear();
    }

    // Opens its own connection through fx.ac() on each call rather than using the session's.
    QVariant deger(const QString& sql, const QVariantList& v = {})
    {
        auto c = fx.ac();
        return testsupport::scalar(*c, sql, v);
    }
    QString erpNo(int siparisNo)
    {
        return deger(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = ?"), {siparisNo}).toString();
    }
    // Every ERP order line: order/stock:state:delivered.
    QString erpSatirlari()
    {
        // Each ERP order line as order/stock:state:delivered quantity, ordered by order and then
        // by line number.
        return deger(QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT FISNO || '/' || STOK_KODU || ':' || STHAR_HTUR "
                                    "|| ':' || CAST(FIRMA_DOVTUT AS INTEGER) AS x FROM TBLSIPATRA ORDER BY FISNO, STRA_SIPKONT)"))
            .toString();
    }
    QString islemler()
    {
        // Balance operations ordered by stock code; the closer shows as empty while it is NULL.
        return deger(QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT siparis_no || '/' || stok_kodu || ':' || islem "
                                    "|| ':' || durum || ':' || IFNULL(kapatan_kullanici, '') AS x FROM tb_siparisbakiyeislem "
                                    "ORDER BY stok_kodu)"))
            .toString();
    }
    // Returns the first print with the control-sheet title, or an empty string, which the ASSERT
    // on the sheet catches.
    QString kontrolFisi()
    {
        for (const auto& [baslik, pdf] : basilanlar)
            if (baslik == QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"))
                return testsupport::pdfMetni(pdf);
        return {};
    }

    // Shows the approval page with the locked-orders box unchecked and refreshes it, so the rows
    // follow the database.
    orders::ui::SiparisOnaySayfasi& onayListesi()
    {
        s->btnSatisDestek->trigger();
        s->pgcSatisDestek->setCurrentWidget(s->siparisOnay);
        s->siparisOnay->chkKilitliler->setChecked(false);
        s->siparisOnay->yenile();
        return *s->siparisOnay;
    }
    int onaySatiri(int siparisNo)
    {
        const auto& g = s->siparisOnay->grdSiparisOnayView;
        for (int r = 0; r < g.model->rowCount(); ++r)
            if (g.model->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                return r;
        return -1;
    }
    // An ASSERT here returns only from this helper. The current index and then the row selection
    // are set, so the page's selected-order list contains this order.
    void onaySatiriniSec(int siparisNo)
    {
        auto* v = s->siparisOnay->grdSiparisOnayView.gorunum;
        const int r = onaySatiri(siparisNo);
        ASSERT_GE(r, 0) << siparisNo;
        v->setCurrentIndex(v->model()->index(r, 1));
        v->selectRow(r);
    }
};

// The dispatch window's lines as "stock open to-ship", sorted.
QStringList acikSatirlar(TfrmSiparisBirlestirme& f)
{
    // value(i) yields an empty string if a column is shorter than the stock column, instead of
    // reading past its end.
    const QStringList stok = sutun(f, "STOK_KODU"), kalan = sutun(f, "KALANMIK"), kesilecek = sutun(f, "KESILECEKMIK");
    QStringList l;
    for (int i = 0; i < stok.size(); ++i)
        l << stok[i] + QLatin1Char(' ') + kalan.value(i) + QLatin1Char(' ') + kesilecek.value(i);
    // Sorted, so the expected list does not depend on the grid's row order.
    l.sort();
    return l;
}

// Closes a modal window when the checks in its callback stop early.
struct Kapat {
    QDialog* d;
    ~Kapat()
    {
        if (d->isVisible())
            d->reject();
    }
};

TEST(SiparisZinciri, OrdersAreTransferredShippedDecidedAndCarriedOutUntilNothingIsOpen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Zincir o;

    // --- the office transfers order 41 from the list and order 42 from its window ------------------
    o.ofisGirisi();
    // ASSERTs inside ofisGirisi and its print lambda only leave those functions, so the test
    // checks here and stops.
    if (::testing::Test::HasFatalFailure())
        return;
    orders::ui::SiparisOnaySayfasi& liste = o.onayListesi();
    ASSERT_GE(o.onaySatiri(41), 0);
    ASSERT_GE(o.onaySatiri(42), 0);
    o.onaySatiriniSec(41);
    ASSERT_EQ(liste.seciliSiparisler(), QList<int>{41});
    ASSERT_TRUE(liste.mmNetsisAktar->isEnabled());
    o.host->answer({true});
    // The confirmation takes the queued yes; order 41 is transferred from the list's menu.
    liste.mmNetsisAktar->trigger();
    const QString s1 = o.erpNo(41);
    ASSERT_EQ(s1, QStringLiteral("T00000000000001")) << o.host->texts().join(QLatin1Char('|')).toStdString();
    // A transferred order leaves the approval list.
    EXPECT_EQ(o.onaySatiri(41), -1);

    // Order 42: after the transfer the offer to ship is accepted and the dispatch window opens with
    // every open line of the customer; the stock covers part of them.
    o.host->clear();
    bool birlestirmeAcildi = false;
    // The outer handler serves the detail window opened by the list button below; the inner one
    // serves the dispatch window that accepting the offer to ship opens from inside it.
    modalGelince<orders::ui::TFrmSiparisDetay>([&](orders::ui::TFrmSiparisDetay* f) {
        Kapat kapat{f};
        modalGelince<TfrmSiparisBirlestirme>([&](TfrmSiparisBirlestirme* b) {
            birlestirmeAcildi = true;
            Kapat kapat{b};
            EXPECT_EQ(b->edtCariKodu->text(), QStringLiteral("C001"));
            ASSERT_TRUE(b->listeAcik());
            // To ship is the open quantity capped by stock: FR-100 min(10, 4) = 4, AM-400 0 with
            // no stock, FL-200 2 of 50, YG-300 5 of 9. Order 41's lines appear because the window
            // lists every open line of the customer.
            EXPECT_EQ(acikSatirlar(*b), (QStringList{QStringLiteral("AM-400 3 0"), QStringLiteral("FL-200 2 2"),
                                                     QStringLiteral("FR-100 10 4"), QStringLiteral("YG-300 5 5")}));
            b->chkBasim->setChecked(true);
            sec(*b, {0, 1, 2, 3});
            // This yes is queued only after the window opens, and it answers the dispatch
            // confirmation that comes after the two answers queued outside.
            o.host->answer({true});
            bul<QPushButton>(b, "btnEvet")->click();
            EXPECT_FALSE(b->listeAcik());
        });
        // The two yes answers are for the transfer confirmation and the offer to ship, in that
        // order, matching the first and third expected messages.
        o.host->answer({true, true});
        f->btnNetsisAktar->click();
    });
    o.onaySatiriniSec(42);
    liste.btnSiparisAc->click();
    ASSERT_TRUE(birlestirmeAcildi);
    const QString s2 = o.erpNo(42);
    EXPECT_EQ(s2, QStringLiteral("T00000000000002"));
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"),
                                            QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                            QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"),
                                            QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"),
                                            QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
    EXPECT_EQ(o.onaySatiri(42), -1);

    // One note; each line names its own order and line; what the stock did not cover stays open.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(), 1);
    // AM-400 is missing because 0 of it shipped; the other lines carry their own order number and
    // line number.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT STOK_KODU || ':' || STHAR_SIPNUM || ':' || "
                                     "STRA_SIPKONT || ':' || CAST(STHAR_GCMIK AS INTEGER) AS x FROM TBLSTHAR "
                                     "WHERE STHAR_FTIRSIP = '3' ORDER BY STHAR_SIPNUM, STRA_SIPKONT)"))
                  .toString(),
              QStringLiteral("FR-100:%1:1:4 FL-200:%2:1:2 YG-300:%2:2:5").arg(s1, s2));
    // All four lines are still in state H; only delivered quantities changed, e.g. FR-100 has 4 of
    // 10.
    EXPECT_EQ(o.erpSatirlari(), QStringLiteral("%1/FR-100:H:4 %1/AM-400:H:0 %2/FL-200:H:2 %2/YG-300:H:5").arg(s1, s2));

    // The control sheet: both order numbers, the shipped lines by shelf, nothing unshipped.
    const QString metin = o.kontrolFisi();
    ASSERT_FALSE(metin.isEmpty());
    EXPECT_TRUE(metin.contains(QStringLiteral("Sipariş No : %1 %2").arg(s1, s2))) << metin.toStdString();
    const qsizetype a = metin.indexOf(QStringLiteral("FL-200")), b = metin.indexOf(QStringLiteral("YG-300")),
                    c = metin.indexOf(QStringLiteral("FR-100"));
    // Shelf order A-05 < B-02 < C-01 puts FL-200 before YG-300 before FR-100.
    EXPECT_TRUE(a >= 0 && a < b && b < c) << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("AM-400"))) << metin.toStdString();

    // --- the dealer sees the rest and decides ---------------------------------------------------------
    o.bayiGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.s->btnSiparis->trigger();
    o.s->pgcSiparis->setCurrentWidget(o.s->siparisBakiye);
    orders::ui::SiparisBakiyeSayfasi& bakiye = *o.s->siparisBakiye;
    ASSERT_TRUE(bakiye.isVisible());
    auto& bg = bakiye.grdSipBakiyeView;
    // Only lines with a balance are listed: FR-100 10 − 4 = 6 and AM-400 3. Order 42 shipped in
    // full and is gone.
    ASSERT_EQ(bg.model->rowCount(), 2);
    EXPECT_EQ(bg.alan(satirBul(bg, QStringLiteral("stok_kodu"), QStringLiteral("FR-100")), QStringLiteral("KALANMIK")).toInt(), 6);
    EXPECT_EQ(bg.alan(satirBul(bg, QStringLiteral("stok_kodu"), QStringLiteral("AM-400")), QStringLiteral("KALANMIK")).toInt(), 3);
    // 13 = 10 + 3 ordered on the two listed lines, 4 sent and 9 left; order 42's lines are not
    // counted.
    EXPECT_EQ(bakiye.lblToplam->text(), QStringLiteral("Sipariş Miktarı: 13    Gönderilen Miktar: 4    Kalan Miktar: 9"));

    bool kararVerildi = false;
    // The cells are written through the grid's model, the same way an edit in the view would go.
    modalGelince<orders::ui::TfrmSiparisBakiyeIslem>([&](orders::ui::TfrmSiparisBakiyeIslem* d) {
        kararVerildi = true;
        Kapat kapat{d};
        using F = orders::ui::TfrmSiparisBakiyeIslem;
        ASSERT_EQ(d->model->rowCount(), 2);
        QAbstractItemModel* m = d->grdIslemView->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const bool iptal = d->model->item(r, F::kStokKodu)->text() == QStringLiteral("AM-400");
            m->setData(m->index(r, F::kIslem), iptal ? QStringLiteral("İptal Et") : QStringLiteral("Sevk Et"));
            m->setData(m->index(r, F::kAciklama), iptal ? QStringLiteral("Artık gerekmiyor") : QStringLiteral("Stok gelince"));
        }
        o.host->answer({true});
        d->btnKaydet->click();
    });
    bakiye.btnSiparisIslem->click();
    ASSERT_TRUE(kararVerildi);
    EXPECT_EQ(o.host->texts(), QStringList{orders::mesaj::islemlerKaydedilsinMi});
    // Both decisions are saved in state A with no closer yet.
    EXPECT_EQ(o.islemler(), QStringLiteral("%1/AM-400:IPTAL:A: %1/FR-100:SEVK:A:").arg(s1));

    // Six brake pads arrive.
    o.fx.exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, DEPO_KODU, "
                             "STHAR_GCMIK) VALUES ('FR-100', 'A00000000000007', date('now'), '2', 'G', 10, 6)"));

    // --- the office carries the decisions out from its operations list ------------------------------
    o.ofisGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    // The office user's code, which closing records against each carried-out operation.
    const QString kapatan = o.w->ProgramUser->PlasiyerKodu;
    ASSERT_FALSE(kapatan.isEmpty());
    o.s->btnSatisDestek->trigger();
    o.s->pgcSatisDestek->setCurrentWidget(o.s->bakiyeIslem);
    orders::ui::SiparisBakiyeIslemSayfasi& islem = *o.s->bakiyeIslem;
    ASSERT_TRUE(islem.isVisible());
    islem.btnBakiyeIslem->click();
    auto& ig = islem.grdBakiyeIslemView;
    ASSERT_EQ(ig.model->rowCount(), 2);

    // "SEVK": the dispatch window with the released line, which the goods-in now covers.
    bool sevkEdildi = false;
    // FR-100 now has 4 − 4 shipped + 6 received = 6 in stock, which covers its open 6.
    modalGelince<TfrmSiparisBirlestirme>([&](TfrmSiparisBirlestirme* b) {
        sevkEdildi = true;
        Kapat kapat{b};
        EXPECT_TRUE(b->chkSiparisBakiyeIslem->isChecked());
        ASSERT_EQ(acikSatirlar(*b), QStringList{QStringLiteral("FR-100 6 6")});
        // Printing off, so this shipment adds nothing to the list of prints.
        b->chkBasim->setChecked(false);
        sec(*b, {0});
        o.host->answer({true});
        bul<QPushButton>(b, "btnEvet")->click();
    });
    // A double-click on the SEVK row opens the dispatch window with only that released line.
    ciftTikla(ig.gorunum, ig.gorunum->model()->index(satirBul(ig, QStringLiteral("islem"), orders::kSevk), 0));
    ASSERT_TRUE(sevkEdildi);
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"),
                                            QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
    ASSERT_EQ(ig.model->rowCount(), 1);  // refreshed: the carried-out decision has left the list

    // "IPTAL": the closing window with the cancelled line.
    o.host->clear();
    bool kapatildi = false;
    modalGelince<orders::ui::TfrmSiparisKapatma>([&](orders::ui::TfrmSiparisKapatma* d) {
        kapatildi = true;
        Kapat kapat{d};
        EXPECT_TRUE(d->chkSiparisBakiyeIslem->isChecked());
        EXPECT_EQ(d->edtCariKodu->text(), QStringLiteral("C001"));
        ASSERT_EQ(d->grdStokView.model->rowCount(), 1);
        EXPECT_EQ(d->grdStokView.alan(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("AM-400"));
        d->grdStokView.gorunum->selectRow(0);
        o.host->answer({true});
        d->btnEvet->click();
    });
    // A double-click on the IPTAL row opens the closing window with the cancelled line.
    ciftTikla(ig.gorunum, ig.gorunum->model()->index(satirBul(ig, QStringLiteral("islem"), orders::kIptal), 0));
    ASSERT_TRUE(kapatildi);
    EXPECT_EQ(o.host->texts(), (QStringList{orders::mesaj::siparislerKapatilsinMi, orders::mesaj::siparislerKapatildi}));
    EXPECT_EQ(ig.model->rowCount(), 0);
    // Nothing is left for "İşlemleri Kapat": it asks nothing.
    o.host->clear();
    islem.btnIslemKapat->click();
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();

    // --- nothing is open: in the ERP, in the program's tables, on the office's lists -----------------
    EXPECT_EQ(o.erpSatirlari(), QStringLiteral("%1/FR-100:H:10 %1/AM-400:K:0 %2/FL-200:H:2 %2/YG-300:H:5").arg(s1, s2));
    // No line is left open with an ordered quantity above its delivered one.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT"))
                  .toInt(),
              0);
    // The second shipment made a second delivery note.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(), 2);
    EXPECT_EQ(o.islemler(), QStringLiteral("%1/AM-400:IPTAL:K:%2 %1/FR-100:SEVK:K:%2").arg(s1, kapatan));
    // FR-100 stock: 4 + 6 received − 4 − 6 shipped = 0.
    EXPECT_DOUBLE_EQ(o.deger(QStringLiteral("SELECT STOK_BAKIYE FROM VORTA_VW_STOKSABIT WHERE STOK_KODU = 'FR-100'")).toDouble(), 0);

    // Fetching the customer's lines now yields none.
    bool bosAcildi = false;
    modalGelince<TfrmSiparisBirlestirme>([&](TfrmSiparisBirlestirme* b) {
        bosAcildi = true;
        Kapat kapat{b};
        b->edtCariKodu->setText(QStringLiteral("C001"));
        EXPECT_TRUE(b->edtCariKoduExit());
        bul<QPushButton>(b, "btnStokGetir")->click();
        EXPECT_EQ(b->grdStok.uyarlayici->rowCount(), 0);
    });
    o.s->btnSatisDestek->trigger();
    auto* btnSipToIrs = bul<QPushButton>(o.w.get(), "btnSipToIrs");
    ASSERT_TRUE(btnSipToIrs);
    btnSipToIrs->click();
    EXPECT_TRUE(bosAcildi);

    // --- and on the dealer's balance list --------------------------------------------------------------
    o.bayiGirisi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.s->btnSiparis->trigger();
    o.s->pgcSiparis->setCurrentWidget(o.s->siparisBakiye);
    EXPECT_EQ(o.s->siparisBakiye->grdSipBakiyeView.model->rowCount(), 0);
    EXPECT_EQ(o.s->siparisBakiye->lblToplam->text(),
              QStringLiteral("Sipariş Miktarı: 0    Gönderilen Miktar: 0    Kalan Miktar: 0"));
}

} // namespace
