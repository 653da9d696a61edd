// The order balances through the real windows: the dealer decides on his open lines, the office
// carries the decisions out and closes lines by customer, order and brand, the representative
// and the catalogue menu show the balances.
#include "AnaPencereOrtami.h"
#include "SiparisTestYardim.h"

#include "basket/view/ui/TakipListesiPencereleri.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/SonucModeli.h"
#include "orders/SiparisKapatma.h"
#include "orders/ui/SiparisBakiyeSayfalari.h"
#include "orders/ui/TfrmSiparisKapatma.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace apptest;
using namespace testoturum;
using siparistest::ciftTikla;
using siparistest::gorunenBasliklar;
using siparistest::satirBul;

namespace {

// ERP orders: C001 has SP-1 (FR100 x10 of which 4 delivered, FR101 x4) and SP-2 (FR102 x3);
// C002 has SP-3 (FR100 x5). FR100 and FR101 are BOSCH, FR102 is VALEO.
struct BakiyeOrtami : AnaPencereOrtami {
    // Page set built on the main window by the constructor. The tests reach every page and button
    // through it.
    app::AnaSayfalar* s = nullptr;

    BakiyeOrtami()
    {
        // The pages are built before any session opens. The tests then log in with different user
        // types against the same pages.
        s = &app::AnaSayfalar::kur(*w);
        // Branch 0 with multi-branch off. The closing window's branch combo is expected to show
        // "0" because of this.
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SUBE_KODU = '0', IS_COKLUSUBE = 0"));
        fx.exec(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'H')"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH'), ('VALEO')"));
        // Each entry is "code|brand", split into the product code and its brand.
        for (const char* u : {"FR100|BOSCH", "FR101|BOSCH", "FR102|VALEO"}) {
            const QStringList p = QString::fromLatin1(u).split(QLatin1Char('|'));
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, BR1_PAYDA) "
                                   "VALUES ('%1', 'Parça %1', '%2', 100, 20, 1)")
                        .arg(p[0], p[1]));
            // An opening quantity of 50 in depot 10 gives every product stock.
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)").arg(p[0]));
        }
        siparis(QStringLiteral("SP-1"), QStringLiteral("C001"), {{"FR100", 10, 4}, {"FR101", 4, 0}});
        siparis(QStringLiteral("SP-2"), QStringLiteral("C001"), {{"FR102", 3, 0}});
        siparis(QStringLiteral("SP-3"), QStringLiteral("C002"), {{"FR100", 5, 0}});
        // Any customer prompt is answered with C001, the dealer who owns SP-1 and SP-2.
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    }

    // One order line: product code, ordered quantity and delivered quantity. Remaining is ordered
    // minus delivered, e.g. 10 − 4 = 6 for SP-1's FR100.
    struct Satir {
        const char* stok;
        double miktar, teslim;
    };
    // Writes one order header with FTIRSIP '6', then its lines numbered from 1 in STRA_SIPKONT.
    // Every line carries net price 12.5 and gross 20, the ordered quantity in STHAR_GCMIK and the
    // delivered quantity in FIRMA_DOVTUT. The customer code also goes into STHAR_ACIKLAMA.
    void siparis(const QString& no, const QString& cari, const QList<Satir>& satirlar)
    {
        fx.exec(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES ('%1', '6', '%2', "
                               "'2026-03-10 09:00:00')")
                    .arg(no, cari));
        int sira = 0;
        for (const Satir& r : satirlar)
            fx.exec(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STOK_KODU, "
                                   "STRA_SIPKONT, STHAR_TARIH, STHAR_GCMIK, STHAR_NF, STHAR_BF, FIRMA_DOVTUT, DEPO_KODU) "
                                   "VALUES ('%1', '6', '%2', '%2', '%3', %4, '2026-03-10 09:00:00', %5, 12.5, 20, %6, 10)")
                        .arg(no, cari, QString::fromLatin1(r.stok))
                        .arg(++sira)
                        .arg(r.miktar)
                        .arg(r.teslim));
    }
    // Returns STHAR_HTUR of one line, picked by order number and line number. In these tests 'K'
    // marks a closed line and 'H' an open one.
    QString durum(const QString& no, int sira)
    {
        auto c = fx.ac();
        return testsupport::scalar(*c, QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = ? AND STRA_SIPKONT = ?"),
                                   {no, sira})
            .toString();
    }
    // Lists the customer's balances over all dates as "FISNO/stok_kodu". They are sorted so that
    // comparisons do not depend on the query's row order.
    QStringList bakiyeSatirlari(const QString& cari)
    {
        auto c = fx.ac();
        const db::ResultSet rs = orders::siparisBakiyeleri(*c, cari, orders::tumTarihlerIlk(), orders::tumTarihlerSon());
        QStringList l;
        for (const auto& r : rs.rows)
            l << r.value(rs.columnIndex(QStringLiteral("FISNO"))).toString() + QLatin1Char('/') +
                     r.value(rs.columnIndex(QStringLiteral("stok_kodu"))).toString();
        l.sort();
        return l;
    }
    // Lists the decision rows in insertion order (inc_key_no) as
    // "order/product:action:state:closer", joined by ';', with an empty closer when none is set.
    // An empty table yields an empty string.
    QString islemler()
    {
        auto c = fx.ac();
        return testsupport::scalar(*c, QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT siparis_no || '/' || stok_kodu "
                                                      "|| ':' || islem || ':' || durum || ':' || IFNULL(kapatan_kullanici, '') "
                                                      "AS x FROM tb_siparisbakiyeislem ORDER BY inc_key_no)"))
            .toString();
    }
};

// The dealer sees his open lines on the orders page and records a cancel and a ship decision;
// the total counts only the line to ship.
TEST(SiparisBakiye, DealerRecordsCancelAndShipDecisionsFromTheBalanceList)
{
    BakiyeOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    // oturumAc's assertions return only from the helper, so the test stops here itself when the
    // login failed.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.s->btnSiparis->isVisible() && o.s->btnSiparis->isEnabled());
    o.s->btnSiparis->trigger();
    // The orders button must switch the main tab to the orders page before the balance page can be
    // selected.
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->tabSiparis.data());
    o.s->pgcSiparis->setCurrentWidget(o.s->siparisBakiye);
    orders::ui::SiparisBakiyeSayfasi& p = *o.s->siparisBakiye;
    ASSERT_TRUE(p.isVisible());
    // Shown: the list is read at once.
    ASSERT_EQ(p.grdSipBakiyeView.model->rowCount(), 3);
    EXPECT_EQ(gorunenBasliklar(p.grdSipBakiyeView),
              (QStringList{QStringLiteral("Sipariş No"), QStringLiteral("Tarihi"), QStringLiteral("Stok Kodu"),
                           QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                           QStringLiteral("Muadil"), QStringLiteral("Stok Durumu"), QStringLiteral("Sipariş Miktarı"),
                           QStringLiteral("Gönderilen Miktar"), QStringLiteral("Kalan Miktar")}));
    // Totals over the three rows: ordered 10 + 4 + 3 = 17, delivered 4, remaining 17 − 4 = 13.
    EXPECT_EQ(p.lblToplam->text(), QStringLiteral("Sipariş Miktarı: 17    Gönderilen Miktar: 4    Kalan Miktar: 13"));
    // The list's menu.
    EXPECT_TRUE(p.mnSepeteEkle->isVisible());
    EXPECT_EQ(p.mnSepeteEkle->text(), QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    EXPECT_TRUE(p.mnExcel->isVisible());

    ASSERT_FALSE(p.btnSiparisIslem->isHidden());
    bool acildi = false;
    // The callback runs while the decision dialog is modal, and btnSiparisIslem is clicked after
    // it is registered.
    modalGelince<orders::ui::TfrmSiparisBakiyeIslem>([&](orders::ui::TfrmSiparisBakiyeIslem* d) {
        acildi = true;
        // Whatever fails below, the dialog does not stay open.
        const std::unique_ptr<QDialog, void (*)(QDialog*)> kapat(d, [](QDialog* x) {
            if (x->isVisible())
                x->reject();
        });
        using F = orders::ui::TfrmSiparisBakiyeIslem;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sipariş Bakiye İşlemleri"));
        ASSERT_EQ(d->model->rowCount(), 3);
        // Finds the model row holding the given product, or −1, so that the checks do not depend
        // on the list order.
        auto satir = [&](const QString& stok) {
            for (int r = 0; r < d->model->rowCount(); ++r)
                if (d->model->item(r, F::kStokKodu)->text() == stok)
                    return r;
            return -1;
        };
        const int iptal = satir(QStringLiteral("FR101")), sevk = satir(QStringLiteral("FR100"));
        ASSERT_GE(iptal, 0);
        ASSERT_GE(sevk, 0);
        // Nothing decided: refused.
        d->btnKaydet->click();
        EXPECT_EQ(o.host->texts().value(0), orders::mesaj::islemSecilmeli);
        // The rows are edited in the grid's own cells.
        QAbstractItemModel* m = d->grdIslemView->model();
        // Edits go through the view's model, the same path as typing into the cell.
        m->setData(m->index(iptal, F::kIslem), QStringLiteral("İptal Et"));
        // A cancel decision adds nothing to the selected amount.
        EXPECT_EQ(d->lblSonuc->text(), QStringLiteral("Seçilenlerin Tutarı : 0,00"));
        m->setData(m->index(sevk, F::kIslem), QStringLiteral("Sevk Et"));
        EXPECT_EQ(d->lblSonuc->text(), QStringLiteral("Seçilenlerin Tutarı : 75,00"));  // 6 × 12.50
        d->btnKaydet->click();
        EXPECT_EQ(o.host->texts().value(1), orders::mesaj::aciklamaDoldurulmali);
        // Only the first decided row (the list runs newest order first, then by line) needs a note.
        m->setData(m->index(sevk, F::kAciklama), QStringLiteral("Stok gelince gönderin"));
        // A yes for the save confirmation, which is asked only after the note check passes.
        o.host->answer({true});
        d->btnKaydet->click();
    });
    p.btnSiparisIslem->click();
    EXPECT_TRUE(acildi);
    // The first two messages were the two refusals, so the confirmation comes third.
    EXPECT_EQ(o.host->texts().value(2), orders::mesaj::islemlerKaydedilsinMi);
    // Both decisions are saved open ('A') with no closer, in the order they were written: FR100's
    // ship decision before FR101's cancel.
    EXPECT_EQ(o.islemler(), QStringLiteral("SP-1/FR100:SEVK:A:;SP-1/FR101:IPTAL:A:"));
}

// The office carries the decisions out from its list: a "SEVK" row asks for the dispatch
// window, an "IPTAL" row opens the closing window with its line; closed, the line leaves every
// balance list; "İşlemleri Kapat" closes what is left.
TEST(SiparisBakiye, OfficeCarriesOutTheDecisionsFromItsList)
{
    BakiyeOrtami o;
    // Two open decisions for C001 are inserted directly, as a dealer would have saved them: cancel
    // FR101 first, then ship FR100.
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, "
                             "islem, durum, ACIKLAMA, KAYITID, TERMINALNO) VALUES "
                             "('C001', '2026-03-12', 'FR101', 'SP-1', 4, 'IPTAL', 'A', 'Artık gerekmiyor', 'C001', 1), "
                             "('C001', '2026-03-12', 'FR100', 'SP-1', 6, 'SEVK', 'A', 'Acil', 'C001', 1)"));
    o.oturumAc(0, QStringLiteral("OFIS"), kOfisSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.s->btnSatisDestek->isVisible());
    o.s->btnSatisDestek->trigger();
    o.s->pgcSatisDestek->setCurrentWidget(o.s->bakiyeIslem);
    orders::ui::SiparisBakiyeIslemSayfasi& p = *o.s->bakiyeIslem;
    ASSERT_TRUE(p.isVisible());
    // The list is loaded only when the button is pressed, so the row count is checked after the
    // click.
    p.btnBakiyeIslem->click();
    ASSERT_EQ(p.grdBakiyeIslemView.model->rowCount(), 2);
    EXPECT_EQ(gorunenBasliklar(p.grdBakiyeIslemView),
              (QStringList{QStringLiteral("Cari Kod"), QStringLiteral("Cari İsim"), QStringLiteral("Tarih"),
                           QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Sipariş No"),
                           QStringLiteral("Kalan Miktar"), QStringLiteral("İşlem"), QStringLiteral("Not")}));
    // The column is found by name and the rows by the stored action code. The assertions below
    // then check the text shown for each code.
    const int islemKolonu = p.grdBakiyeIslemView.kolon(QStringLiteral("grdBakiyeIslemViewIslem"));
    const int iptal = satirBul(p.grdBakiyeIslemView, QStringLiteral("islem"), orders::kIptal);
    const int sevk = satirBul(p.grdBakiyeIslemView, QStringLiteral("islem"), orders::kSevk);
    QAbstractItemModel* m = p.grdBakiyeIslemView.gorunum->model();
    EXPECT_EQ(m->index(iptal, islemKolonu).data().toString(), QStringLiteral("İptal Et"));
    EXPECT_EQ(m->index(sevk, islemKolonu).data().toString(), QStringLiteral("Sevk Et"));

    // "SEVK": the dispatch window is asked for the row's customer.
    QSignalSpy sevkSpy(&p, &orders::ui::SiparisBakiyeIslemSayfasi::sevkIstendi);
    QStringList acilan;
    // The hook records the customer instead of opening the dispatch window.
    o.s->sevkPenceresiAc = [&](const QString& cari) { acilan << cari; };
    // Double-clicking the SEVK row must both emit sevkIstendi and call the hook, each with C001.
    ciftTikla(p.grdBakiyeIslemView.gorunum, m->index(sevk, 0));
    ASSERT_EQ(sevkSpy.count(), 1);
    EXPECT_EQ(sevkSpy.at(0).at(0).toString(), QStringLiteral("C001"));
    EXPECT_EQ(acilan, QStringList{QStringLiteral("C001")});

    // "IPTAL": the closing window with the cancel decisions of the customer.
    bool acildi = false;
    // Opened from the IPTAL row: the decision box is already ticked and the customer is filled.
    // Only the cancel-decided line FR101 is listed, shown as open.
    modalGelince<orders::ui::TfrmSiparisKapatma>([&](orders::ui::TfrmSiparisKapatma* d) {
        acildi = true;
        EXPECT_TRUE(d->chkSiparisBakiyeIslem->isChecked());
        EXPECT_EQ(d->edtCariKodu->text(), QStringLiteral("C001"));
        ASSERT_EQ(d->grdStokView.model->rowCount(), 1);
        EXPECT_EQ(d->grdStokView.alan(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("FR101"));
        EXPECT_EQ(d->grdStokView.model->index(0, d->grdStokView.kolon(QStringLiteral("grdStokViewSIPDURUM"))).data().toString(),
                  QStringLiteral("Açık"));
        // Messages are cleared so that the no-selection refusal is the first text.
        o.host->clear();
        d->btnEvet->click();
        EXPECT_EQ(o.host->texts(), QStringList{orders::mesaj::irsaliyeSatirSecilmeli});
        d->grdStokView.gorunum->selectRow(0);
        o.host->answer({true});
        // With row 0 selected and a yes queued, the window asks once and then reports the closing.
        d->btnEvet->click();
        EXPECT_EQ(o.host->texts().mid(1), (QStringList{orders::mesaj::siparislerKapatilsinMi, orders::mesaj::siparislerKapatildi}));
        // The window is empty again for the next customer.
        EXPECT_TRUE(d->edtCariKodu->text().isEmpty());
        EXPECT_FALSE(d->chkSiparisBakiyeIslem->isChecked());
        EXPECT_EQ(d->grdStokView.model->rowCount(), 0);
        // Closed with reject, so the double-click below returns only after the window has been
        // checked.
        d->reject();
    });
    ciftTikla(p.grdBakiyeIslemView.gorunum, m->index(iptal, 0));
    EXPECT_TRUE(acildi);
    EXPECT_EQ(o.durum(QStringLiteral("SP-1"), 2), QStringLiteral("K"));
    EXPECT_EQ(o.durum(QStringLiteral("SP-1"), 1), QStringLiteral("H"));
    // Closed by the office user, under his representative code.
    const QString kapatan = o.w->ProgramUser->PlasiyerKodu;
    ASSERT_FALSE(kapatan.isEmpty());
    EXPECT_EQ(o.islemler(), QStringLiteral("SP-1/FR101:IPTAL:K:%1;SP-1/FR100:SEVK:A:").arg(kapatan));
    // The list was refreshed; the closed line is in no balance list.
    ASSERT_EQ(p.grdBakiyeIslemView.model->rowCount(), 1);
    // FR101 has left the balance list; SP-1 FR100 and SP-2 FR102 remain.
    EXPECT_EQ(o.bakiyeSatirlari(QStringLiteral("C001")), (QStringList{QStringLiteral("SP-1/FR100"), QStringLiteral("SP-2/FR102")}));

    // "İşlemleri Kapat" closes what is listed.
    o.host->clear();
    // A yes for the "İşlemleri Kapat" confirmation.
    o.host->answer({true});
    p.btnIslemKapat->click();
    EXPECT_EQ(o.host->texts(), (QStringList{orders::mesaj::islemlerKapatilsinMi, orders::mesaj::islemlerTamamlandi}));
    EXPECT_EQ(p.grdBakiyeIslemView.model->rowCount(), 0);
    // The remaining SEVK decision is now closed too, under the same closer.
    EXPECT_EQ(o.islemler(), QStringLiteral("SP-1/FR101:IPTAL:K:%1;SP-1/FR100:SEVK:K:%1").arg(kapatan));
}

// "Sipariş Kapatma" on "İşlemler": by customer, then by order number.
TEST(SiparisBakiye, OfficeClosesLinesByCustomerAndByOrder)
{
    BakiyeOrtami o;
    o.oturumAc(0, QStringLiteral("OFIS"), kOfisSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    o.s->btnSatisDestek->trigger();
    // The button is looked up by object name inside the sales-support tab.
    auto* dugme = o.s->tabSatisDestek->findChild<QPushButton*>(QStringLiteral("btnSiparisKapatma"));
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->text(), QStringLiteral("Sipariş Kapatma"));
    bool acildi = false;
    modalGelince<orders::ui::TfrmSiparisKapatma>([&](orders::ui::TfrmSiparisKapatma* d) {
        acildi = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sipariş Kapatma"));
        EXPECT_EQ(d->cmbSubeKodu->currentText(), QStringLiteral("0"));
        // By customer: both orders' open lines, in order and line order.
        d->edtCariKodu->setText(QStringLiteral("C001"));
        d->btnStokGetir->click();
        // Three open lines for C001 across SP-1 and SP-2. Rows 0 and 2 show the orders sorted SP-1
        // then SP-2.
        ASSERT_EQ(d->grdStokView.model->rowCount(), 3);
        EXPECT_EQ(d->grdStokView.alan(0, QStringLiteral("FISNO")).toString() + d->grdStokView.alan(2, QStringLiteral("FISNO")).toString(),
                  QStringLiteral("SP-1SP-2"));
        d->grdStokView.gorunum->selectRow(2);  // SP-2 / FR102
        o.host->answer({true});
        // Closes only SP-2's single line; SP-1's two lines remain for the order search.
        d->btnEvet->click();
        // By order number: the order's open lines only.
        d->edtBelgeNo->setText(QStringLiteral("SP-1"));
        d->btnStokGetir->click();
        // SP-1 still has two open lines, FR100 and FR101; both are selected and closed.
        ASSERT_EQ(d->grdStokView.model->rowCount(), 2);
        d->grdStokView.gorunum->selectAll();
        o.host->answer({true});
        d->btnEvet->click();
        // An emptied list sends the user back to the order number.
        d->edtBelgeNo->setText(QStringLiteral("SP-1"));
        d->btnStokGetir->click();
        // With SP-1 fully closed, the same search returns nothing.
        EXPECT_EQ(d->grdStokView.model->rowCount(), 0);
        o.host->clear();
        d->btnEvet->click();
        // Pressing Evet on the empty list shows no message at all.
        EXPECT_TRUE(o.host->texts().isEmpty());
        d->reject();
    });
    dugme->click();
    EXPECT_TRUE(acildi);
    // Both searches together closed every C001 line, while C002's SP-3 stays open.
    EXPECT_EQ(o.durum(QStringLiteral("SP-2"), 1), QStringLiteral("K"));
    EXPECT_EQ(o.durum(QStringLiteral("SP-1"), 1), QStringLiteral("K"));
    EXPECT_EQ(o.durum(QStringLiteral("SP-3"), 1), QStringLiteral("H"));
    EXPECT_TRUE(o.bakiyeSatirlari(QStringLiteral("C001")).isEmpty());
    EXPECT_EQ(o.bakiyeSatirlari(QStringLiteral("C002")), QStringList{QStringLiteral("SP-3/FR100")});
}

// "Marka Bazında Sipariş Kapatma": every customer's open lines of the brand.
TEST(SiparisBakiye, OfficeClosesLinesByBrand)
{
    BakiyeOrtami o;
    o.oturumAc(0, QStringLiteral("OFIS"), kOfisSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* dugme = o.s->tabSatisDestek->findChild<QPushButton*>(QStringLiteral("btnMarkaSiparisKapatma"));
    ASSERT_NE(dugme, nullptr);
    bool acildi = false;
    modalGelince<orders::ui::TfrmMarkaSiparisKapatma>([&](orders::ui::TfrmMarkaSiparisKapatma* d) {
        acildi = true;
        // Evet with nothing loaded is refused with the selection message.
        d->btnEvet->click();
        EXPECT_EQ(o.host->texts(), QStringList{orders::mesaj::kapatilacakSatirSecilmeli});
        d->edtMarka->setText(QStringLiteral("BOSCH"));
        d->btnStokGetir->click();
        // BOSCH covers FR100 and FR101, which gives SP-1's two lines and C002's SP-3. SP-2's FR102
        // is VALEO.
        ASSERT_EQ(d->grdStokView.model->rowCount(), 3);  // SP-1 × 2, SP-3
        d->grdStokView.gorunum->selectAll();
        o.host->answer({true});
        d->btnEvet->click();
        // After the closing the brand field is emptied for the next search.
        EXPECT_TRUE(d->edtMarka->text().isEmpty());
        d->reject();
    });
    dugme->click();
    EXPECT_TRUE(acildi);
    // mid(1) skips the refusal message from the first Evet.
    EXPECT_EQ(o.host->texts().mid(1), (QStringList{orders::mesaj::siparislerKapatilsinMi, orders::mesaj::siparislerKapatildi}));
    // Only the VALEO line SP-2 FR102 is left open, and C002 has no balance left.
    EXPECT_EQ(o.bakiyeSatirlari(QStringLiteral("C001")), QStringList{QStringLiteral("SP-2/FR102")});
    EXPECT_TRUE(o.bakiyeSatirlari(QStringLiteral("C002")).isEmpty());
}

// The representative: his customers' balances, and the catalogue menu's balance windows.
TEST(SiparisBakiye, RepresentativeSeesCustomerAndProductBalances)
{
    BakiyeOrtami o;
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.s->musteriSiparisBakiye);
    o.s->btnPlasiyer->trigger();
    o.s->pgcPlasiyer->setCurrentWidget(o.s->musteriSiparisBakiye);
    orders::ui::MusteriSiparisBakiyeSayfasi& p = *o.s->musteriSiparisBakiye;
    p.btnSiparisBakiye->click();
    // Four rows, the open lines of both customers: C001's three and C002's one.
    EXPECT_EQ(p.grdPlsSiparisBakiyeView.model->rowCount(), 4);
    // Ordered 10 + 4 + 3 + 5 = 22, shipped 4, remaining 18. Remaining amount 18 × 12.50 = 225,00.
    EXPECT_EQ(p.lblToplam->text(),
              QStringLiteral("Sipariş Miktarı: 22    Sevk Edilen: 4    Kalan Miktar: 18    Kalan Tutar: 225,00"));

    // The catalogue's menu: the product over every customer, the customer over all dates.
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setText(QStringLiteral("FR100"));
    o.s->arama->actBulExecute();
    ASSERT_GT(o.s->arama->model()->rowCount(), 0);
    // A product row must be current before the balance actions of the catalogue menu act on it.
    o.s->arama->grdArama()->setCurrentIndex(o.s->arama->model()->index(0, 1));
    QAction* stok = o.s->arama->eylem(QStringLiteral("mmStokSiparisBakiye"));
    QAction* cari = o.s->arama->eylem(QStringLiteral("mmCariSiparisBakiye"));
    ASSERT_TRUE(stok && cari);
    EXPECT_TRUE(stok->isVisible() && stok->isEnabled());
    bool acildi = false;
    modalGelince<orders::ui::TfrmMusteriSiparis>([&](orders::ui::TfrmMusteriSiparis* d) {
        acildi = true;
        EXPECT_EQ(d->fStokKodu, QStringLiteral("FR100"));
        // FR100 appears in SP-1 and SP-3: ordered 10 + 5 = 15, delivered 4, remaining 11.
        EXPECT_EQ(d->grdMusteriSiparisView.model->rowCount(), 2);
        EXPECT_EQ(d->lblToplam->text(), QStringLiteral("Sipariş Miktarı: 15    Teslim Miktarı: 4    Kalan Miktar: 11"));
        d->btnTamam->click();
    });
    stok->trigger();
    EXPECT_TRUE(acildi);
    // Reset so that the second window is checked independently of the first.
    acildi = false;
    modalGelince<orders::ui::TfrmMusteriSiparisCari>([&](orders::ui::TfrmMusteriSiparisCari* d) {
        acildi = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
        EXPECT_EQ(d->grdMusteriSiparisCariView.model->rowCount(), 3);
        d->btnTamam->click();
    });
    cari->trigger();
    EXPECT_TRUE(acildi);
}

// With ISSIPARISBAKIYE the balances come forward at start-up when there are any; the list's
// menu puts a balance into the basket and records its cancellation.
TEST(SiparisBakiye, BalancesAtStartUpAndIntoTheBasketFromTheMenu)
{
    BakiyeOrtami o;
    // The setting is written before login because the start-up step decides whether to show the
    // balances.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = 1"));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    // Since C001 has open balances, start-up lands on the orders tab's balance page with the
    // orders button checked.
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.s->tabSiparis.data());
    EXPECT_EQ(o.s->pgcSiparis->currentWidget(), o.s->siparisBakiye.data());
    EXPECT_TRUE(o.s->btnSiparis->isChecked());
    orders::ui::SiparisBakiyeSayfasi& p = *o.s->siparisBakiye;
    const int r = satirBul(p.grdSipBakiyeView, QStringLiteral("stok_kodu"), QStringLiteral("FR100"));
    ASSERT_GE(r, 0);
    // The menu acts on the current row, so FR100's row is made current first.
    p.grdSipBakiyeView.gorunum->setCurrentIndex(p.grdSipBakiyeView.gorunum->model()->index(r, 0));
    o.host->clear();
    o.host->answer({true});
    p.mnSepeteEkle->trigger();
    // The quantity added is the line's remaining 10 − 4 = 6.
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"),
                                            QStringLiteral("Sipariş Bakiyesi FR100 Kodlu stok 6 adet olarak eklendi")}));
    // Adding to the basket also records an open cancel decision for the line.
    EXPECT_EQ(o.islemler(), QStringLiteral("SP-1/FR100:IPTAL:A:"));

    // "Takip Listesine Ekle" opens the follow list's dialog with the row's product.
    ASSERT_TRUE(p.mnTakipListesineEkle->isVisible() && p.mnTakipListesineEkle->isEnabled());
    bool acildi = false;
    // The follow-list dialog is expected to open filled with the current row's product code and
    // name.
    modalGelince<basketview::ui::TfrmTakipListesiEkle>([&](basketview::ui::TfrmTakipListesiEkle* d) {
        acildi = true;
        EXPECT_EQ(d->edtStokKodu->text(), QStringLiteral("FR100"));
        EXPECT_EQ(d->edtStokAdi->text(), QStringLiteral("Parça FR100"));
        d->reject();
    });
    p.mnTakipListesineEkle->trigger();
    EXPECT_TRUE(acildi);
}

} // namespace

