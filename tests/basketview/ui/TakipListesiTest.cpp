// The follow list through the real main window: the hourly check offers what came in, ticked
// rows go to the basket, the list on the orders page, the add dialog from the result grid, the
// representative's control list and putting an earlier order back into the basket.

#include "AnaPencereOrtami.h"

#include "basket/TakipListesi.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TakipListesiPencereleri.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "session/DataModule.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using apptest::AnaPencereOrtami;
using apptest::bekle;
using apptest::modalGelince;
using basketview::ui::TfrmTakipListesi;
using Kayit = testsupport::RecordingDialogHost::Message;

namespace {

const int Sorgu = testsupport::RecordingDialogHost::SorguKind;

// The recorded messages as "kind:text".
QStringList kayitlar(const QList<Kayit>& l)
{
    QStringList s;
    for (const Kayit& m : l)
        s << QStringLiteral("%1:%2").arg(m.kind).arg(m.text);
    return s;
}

QStringList kayitlar(std::initializer_list<Kayit> l)
{
    return kayitlar(QList<Kayit>(l));
}

struct TakipOrtami : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;

    TakipOrtami()
    {
        s = &app::AnaSayfalar::kur(*w);
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH'), ('MANN')"));
        // FR100 and YF200 in stock, AM300 on its way from the supplier, SB400 out of stock.
        urun("FR100", "Fren Balatası Ön", "BOSCH", 450, 50);
        urun("YF200", "Yağ Filtresi", "MANN", 120.5, 2);
        urun("AM300", "Amortisör Arka", "BOSCH", 900, 0);
        urun("SB400", "Silecek Süpürgesi", "BOSCH", 89.9, 0);
        fx.exec(QStringLiteral("UPDATE TB_STOKSABIT SET ASGARI_STOK = 5, URETICI_KODU = 'U-' || STOK_KODU"));
        fx.exec(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, "
                               "STHAR_GCKOD, STHAR_HTUR, FIRMA_DOVTUT) "
                               "VALUES ('T00000000000001', '7', 'AM300', '2026-01-05 00:00:00', 20, 'G', 'H', 0)"));
    }

    void urun(const char* kod, const char* ad, const char* marka, double fiyat, double stok)
    {
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, BR1_PAYDA) "
                               "VALUES ('%1', '%2', '%3', %4, 20, 1)")
                    .arg(QString::fromLatin1(kod), QString::fromUtf8(ad), QString::fromLatin1(marka))
                    .arg(fiyat));
        if (stok > 0)
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, %2)")
                        .arg(QString::fromLatin1(kod))
                        .arg(stok));
    }

    void takip(const char* cari, const char* stok, double miktar, const char* zaman)
    {
        fx.exec(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI) "
                               "VALUES ('%1', '%2', %3, '%4')")
                    .arg(QString::fromLatin1(cari), QString::fromLatin1(stok))
                    .arg(miktar)
                    .arg(QString::fromLatin1(zaman)));
    }

    QVariant deger(const QString& sql) { return testsupport::scalar(session::sirket(), sql); }
    int sayi(const QString& sql) { return deger(sql).toInt(); }

    // Lets the real timer run one check with a short period; `f` gets the arrival dialog. The
    // hourly period is set back before the check ends, so the timer restarts with it.
    bool zamanlayiciIleDenetle(const std::function<void(TfrmTakipListesi*)>& f)
    {
        auto acildi = std::make_shared<bool>(false);
        modalGelince<TfrmTakipListesi>([this, acildi, f](TfrmTakipListesi* d) {
            *acildi = true;
            w->tmrTakipListesi.setInterval(basket::kTakipKontrolAraligi);
            f(d);
        });
        w->tmrTakipListesi.setInterval(10);
        w->tmrTakipListesi.start();
        return bekle([&] { return *acildi && !QApplication::activeModalWidget(); });
    }

    static QStringList stoklar(const accounts::ui::Izgara& g)
    {
        QStringList l;
        for (int r = 0; r < g.model->rowCount(); ++r)
            l << g.alan(r, QStringLiteral("stok_kodu")).toString();
        return l;
    }

    static int satir(const accounts::ui::Izgara& g, const QString& stok) { return int(stoklar(g).indexOf(stok)); }

    // A click on the check box drawn in the "Onay" cell of a row.
    static void onayTikla(TfrmTakipListesi* d, int r)
    {
        auto* g = d->grdTakipView.gorunum;
        const QModelIndex i = g->model()->index(r, d->grdTakipView.kolon(QStringLiteral("grdTakipViewOnay")));
        ASSERT_TRUE(i.isValid());
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = g->visualRect(i);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect kutu = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, kutu.center());
    }
};

// Headers of the columns the grid shows, in order.
QStringList gorunenBasliklar(const accounts::ui::Izgara& g)
{
    QStringList l;
    for (int k = 0; k < g.model->columnCount(); ++k)
        if (!g.gorunum->isColumnHidden(k))
            l << g.model->headerData(k, Qt::Horizontal).toString();
    return l;
}

// A product on its way ("3YOL") is not offered; after a goods-in the next tick of the timer
// offers it. Pressing "Sepete Ekle" without a tick keeps the dialog open; the ticked rows go to
// the basket and leave the follow list, the unticked row stays. The timer keeps its hour.
TEST(TakipListesi, TheHourlyCheckOffersWhatCameInAndMovesTheTickedRowsToTheBasket)
{
    TakipOrtami o;
    o.takip("C001", "FR100", 3, "2026-01-02 09:00:00");
    o.takip("C001", "YF200", 7, "2026-01-03 09:00:00");
    o.takip("C001", "AM300", 4, "2026-01-04 09:00:00");
    o.takip("C001", "SB400", 1, "2026-01-05 09:00:00");
    o.takip("C002", "FR100", 9, "2026-01-05 09:00:00");
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(o.w->tmrTakipListesi.isActive());
    EXPECT_EQ(o.w->tmrTakipListesi.interval(), 3600000);
    o.host->clear();

    // First tick: only what is in stock now ("1VAR", "2KRT"), none of another customer's.
    ASSERT_TRUE(o.zamanlayiciIleDenetle([&](TfrmTakipListesi* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Takip Listesi Gelenler"));
        QStringList gelen = TakipOrtami::stoklar(d->grdTakipView);
        gelen.sort();
        EXPECT_EQ(gelen, (QStringList{QStringLiteral("FR100"), QStringLiteral("YF200")}));
        EXPECT_EQ(gorunenBasliklar(d->grdTakipView),
                  (QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Marka"),
                               QStringLiteral("Üretici Kodu"), QStringLiteral("Miktar"), QStringLiteral("Stok Durumu"),
                               QStringLiteral("Onay")}));
        EXPECT_EQ(d->btnVazgec->text(), QStringLiteral("Vazgeç"));
        d->btnVazgec->click();
    }));
    EXPECT_TRUE(o.w->tmrTakipListesi.isActive());
    EXPECT_EQ(o.w->tmrTakipListesi.interval(), 3600000);
    EXPECT_TRUE(o.host->messages.isEmpty());

    // Goods-in of AM300: the next tick offers it with the others.
    o.fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK) VALUES ('AM300', 10, 0, 20)"));
    bool kapandi = false;
    ASSERT_TRUE(o.zamanlayiciIleDenetle([&](TfrmTakipListesi* d) {
        const auto& g = d->grdTakipView;
        QStringList gelen = TakipOrtami::stoklar(g);
        gelen.sort();
        ASSERT_EQ(gelen, (QStringList{QStringLiteral("AM300"), QStringLiteral("FR100"), QStringLiteral("YF200")}));
        // Nothing ticked: refused, the dialog stays.
        d->btnSepeteEkle->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(kayitlar(o.host->messages),
                  kayitlar({{QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), common::Dikkat}}));
        // A click on FR100's box, Space on AM300's cell: each tick is in the follow list at once.
        TakipOrtami::onayTikla(d, TakipOrtami::satir(g, QStringLiteral("FR100")));
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT onay FROM tb_stoktakiplistesi WHERE CARI_KODU='C001' AND STOK_KODU='FR100'")), 1);
        ASSERT_TRUE(bekle([&] {
            return g.uyarlayici->index(TakipOrtami::satir(g, QStringLiteral("FR100")), g.kolon(QStringLiteral("grdTakipViewOnay")))
                       .data(Qt::CheckStateRole)
                       .toInt() == Qt::Checked;
        }));
        g.gorunum->setFocus();
        g.gorunum->setCurrentIndex(
            g.uyarlayici->index(TakipOrtami::satir(g, QStringLiteral("AM300")), g.kolon(QStringLiteral("grdTakipViewOnay"))));
        QTest::keyClick(g.gorunum, Qt::Key_Space);
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT onay FROM tb_stoktakiplistesi WHERE CARI_KODU='C001' AND STOK_KODU='AM300'")), 1);
        o.host->clear();
        d->btnSepeteEkle->click();
        kapandi = !d->isVisible();
    }));
    EXPECT_TRUE(kapandi);
    EXPECT_EQ(kayitlar(o.host->messages), kayitlar({{QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), common::Olumlu}}));

    // The ticked rows are basket lines of the customer with the followed quantity, the writer of
    // the session and no discount, price or note of their own; they left the follow list.
    const QString sepet = QStringLiteral("SELECT miktar || '|' || plasiyermi || '|' || IFNULL(plasiyer_kodu,'') || '|' || "
                                         "terminal_no || '|' || kayit_id || '|' || cep_isk || '|' || IFNULL(sp_not,'') || '|' || "
                                         "OZELFIYAT FROM tb_sepet WHERE cari_kodu='C001' AND stok_kodu='%1'");
    EXPECT_EQ(o.deger(sepet.arg(QStringLiteral("FR100"))).toString(), QStringLiteral("3.0|H||1|C001|0.0||0.0"));
    EXPECT_EQ(o.deger(sepet.arg(QStringLiteral("AM300"))).toString(), QStringLiteral("4.0|H||1|C001|0.0||0.0"));
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C001' AND stok_kodu='YF200'")), 0);
    EXPECT_EQ(o.deger(QStringLiteral("SELECT group_concat(STOK_KODU || ':' || onay, ',') FROM (SELECT STOK_KODU, onay FROM "
                                     "tb_stoktakiplistesi WHERE CARI_KODU='C001' ORDER BY STOK_KODU)"))
                  .toString(),
              QStringLiteral("SB400:0,YF200:0"));
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU='C002'")), 1);

    // The basket page shows them.
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->sepet.data());
    QStringList sepettekiler = TakipOrtami::stoklar(o.s->sepet->grdSepetView);
    sepettekiler.sort();
    EXPECT_EQ(sepettekiler.join(u','), QStringLiteral("AM300,FR100"));
}

// "Takip Listesi Denetle" runs the same check at once; an error of the check is swallowed and
// the timer stays stopped.
TEST(TakipListesi, TheToolbarButtonChecksAtOnceAndAFailedCheckStopsTheTimerSilently)
{
    TakipOrtami o;
    o.takip("C001", "YF200", 2, "2026-01-03 09:00:00");
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    QAction* b = o.s->btnTakipListesiDenetle;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QStringLiteral("Takip Listesi Denetle"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(o.w->tbAna->actions().contains(b));
    o.host->clear();
    bool acildi = false;
    modalGelince<TfrmTakipListesi>([&](TfrmTakipListesi* d) {
        acildi = true;
        EXPECT_EQ(TakipOrtami::stoklar(d->grdTakipView), QStringList{QStringLiteral("YF200")});
        d->reject();
    });
    b->trigger();
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(o.w->tmrTakipListesi.isActive());

    // A check that cannot read the list: no message, no dialog, the timer stopped.
    o.fx.exec(QStringLiteral("ALTER TABLE tb_stoktakiplistesi RENAME TO tb_stoktakiplistesi_eski"));
    b->trigger();
    EXPECT_FALSE(o.w->tmrTakipListesi.isActive());
    EXPECT_TRUE(o.host->messages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The list on the orders page: read when shown, "Satır Sil" asks, a double-click opens the
// quantity dialog for the product.
TEST(TakipListesi, TheFollowListTabShowsDeletesAndOpensTheQuantityDialog)
{
    TakipOrtami o;
    o.takip("C001", "AM300", 4, "2026-01-04 09:00:00");
    o.takip("C001", "FR100", 3, "2026-01-02 09:00:00");
    o.takip("C002", "YF200", 3, "2026-01-02 09:00:00");
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    o.host->clear();
    ASSERT_NE(o.s->btnSiparis, nullptr);
    EXPECT_EQ(o.s->btnSiparis->text(), QStringLiteral("Sipariş"));
    o.s->btnSiparis->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->tabSiparis.data());
    auto* sayfa = o.s->takipListesi.data();
    ASSERT_NE(sayfa, nullptr);
    o.s->pgcSiparis->setCurrentWidget(sayfa);
    EXPECT_EQ(o.s->pgcSiparis->tabText(o.s->pgcSiparis->indexOf(sayfa)), QStringLiteral("Takip Edilecek Stok Listesi"));
    ASSERT_TRUE(sayfa->isVisible());
    const auto& g = sayfa->grdTakipListesiView;
    EXPECT_EQ(TakipOrtami::stoklar(g), (QStringList{QStringLiteral("FR100"), QStringLiteral("AM300")}));
    EXPECT_EQ(gorunenBasliklar(g), (QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                                 QStringLiteral("Marka"), QStringLiteral("Üretici Kodu"),
                                                 QStringLiteral("Miktar"), QStringLiteral("Stok Durumu")}));
    EXPECT_EQ(g.alan(1, QStringLiteral("stok_Adi")).toString(), QStringLiteral("Amortisör Arka"));
    EXPECT_EQ(g.alan(1, QStringLiteral("URETICI_KODU")).toString(), QStringLiteral("U-AM300"));
    EXPECT_EQ(g.alan(1, QStringLiteral("stok_durum")).toString(), QStringLiteral("3YOL"));
    EXPECT_EQ(g.alan(0, QStringLiteral("stok_durum")).toString(), QStringLiteral("1VAR"));
    EXPECT_EQ(g.uyarlayici->index(1, g.kolon(QStringLiteral("grdTakipListesiViewMiktar"))).data().toString(),
              QStringLiteral("4"));

    // Double-click: the quantity dialog of the product, from a list.
    bool miktar = false;
    modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
        miktar = true;
        EXPECT_EQ(d->edtStokKodu->text(), QStringLiteral("FR100"));
        d->reject();
    });
    const QRect r = g.gorunum->visualRect(g.uyarlayici->index(0, 1));
    QTest::mouseClick(g.gorunum->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g.gorunum->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(miktar) << o.host->texts().join(u'|').toStdString();
    // Enter on a row does the same.
    QString enter;
    modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
        enter = d->edtStokKodu->text();
        d->reject();
    });
    QApplication::setActiveWindow(o.w.get());
    g.gorunum->setFocus();
    g.gorunum->setCurrentIndex(g.uyarlayici->index(1, 0));
    QTest::keyClick(g.gorunum, Qt::Key_Return);
    EXPECT_EQ(enter, QStringLiteral("AM300"));

    // "Satır Sil" on AM300: No keeps it, Yes deletes it and reads the list again.
    QAction* sil = sayfa->mnTakipSatirSil;
    ASSERT_NE(sil, nullptr);
    EXPECT_EQ(sil->text(), QStringLiteral("Satır Sil"));
    EXPECT_TRUE(sayfa->pmTakipListesi->actions().contains(sil));
    g.gorunum->setCurrentIndex(g.uyarlayici->index(1, 0));
    o.host->clear();
    o.host->answer({false});
    sil->trigger();
    EXPECT_EQ(TakipOrtami::stoklar(g).size(), 2);
    o.host->answer({true});
    sil->trigger();
    EXPECT_EQ(kayitlar(o.host->messages), kayitlar({{QStringLiteral("Satır silinecek eminmisiniz..."), Sorgu},
                                               {QStringLiteral("Satır silinecek eminmisiniz..."), Sorgu}}));
    EXPECT_EQ(TakipOrtami::stoklar(g), QStringList{QStringLiteral("FR100")});
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE STOK_KODU='AM300'")), 0);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU='C002'")), 1);

    // With the list empty the command asks nothing.
    o.host->answer({true});
    sil->trigger();
    o.host->clear();
    sil->trigger();
    EXPECT_TRUE(o.host->messages.isEmpty());
    EXPECT_EQ(g.model->rowCount(), 0);
}

// "Takip Listesine Ekle" of the result grid: the dialog with the row's product; a second add of
// the same product is refused; a quantity of 0 writes nothing.
TEST(TakipListesi, TheResultGridAddsToTheFollowListOncePerProduct)
{
    TakipOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setText(QStringLiteral("SB400"));
    o.s->arama->actBulExecute();
    ASSERT_EQ(o.s->arama->model()->rowCount(), 1);
    o.s->arama->grdArama()->setCurrentIndex(o.s->arama->model()->index(0, 1));
    QAction* ekle = o.s->arama->eylem(QStringLiteral("mmTakipListesi"));
    ASSERT_NE(ekle, nullptr);
    ASSERT_TRUE(ekle->isVisible() && ekle->isEnabled());
    o.host->clear();

    struct Durum {
        const char* ad;
        int miktar;
        QList<Kayit> mesajlar;
        double kayitli;  // quantity on the list afterwards, 0: no entry
    };
    const QList<Durum> durumlar{
        {"nothing wanted", 0, {}, 0},
        {"first add", 3, {}, 3},
        {"second add", 8, {{QStringLiteral("Daha önce Takip listesine eklemişsiniz."), common::Dikkat}}, 3},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        o.host->clear();
        bool acildi = false, kapandi = false;
        modalGelince<basketview::ui::TfrmTakipListesiEkle>([&](basketview::ui::TfrmTakipListesiEkle* f) {
            acildi = true;
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Takip Listesine Ekle"));
            EXPECT_EQ(f->edtStokKodu->text(), QStringLiteral("SB400"));
            EXPECT_EQ(f->edtStokAdi->text(), QStringLiteral("Silecek Süpürgesi"));
            EXPECT_EQ(f->btnIptal->text(), QStringLiteral("İptal"));
            f->numMiktar->setFocus();
            f->numMiktar->selectAll();
            QTest::keyClicks(f->numMiktar, QString::number(d.miktar));
            QTest::keyClick(f->numMiktar, Qt::Key_Return);
            kapandi = !f->isVisible();
        });
        ekle->trigger();
        EXPECT_TRUE(acildi);
        EXPECT_TRUE(kapandi);
        EXPECT_EQ(kayitlar(o.host->messages), kayitlar(d.mesajlar));
        EXPECT_EQ(o.deger(QStringLiteral("SELECT IFNULL(SUM(MIKTAR), 0) FROM tb_stoktakiplistesi WHERE CARI_KODU='C001'"))
                      .toDouble(),
                  d.kayitli);
    }
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 1);

    // "İptal" writes nothing either.
    o.fx.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi"));
    modalGelince<basketview::ui::TfrmTakipListesiEkle>([&](basketview::ui::TfrmTakipListesiEkle* f) { f->btnIptal->click(); });
    ekle->trigger();
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")), 0);
}

// The representative's page lists the follow lists of his customers on "Yenile"; a dealer's
// session has no such page.
TEST(TakipListesi, TheRepresentativesControlListShowsHisCustomersEntries)
{
    TakipOrtami o;
    o.fx.exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P99', 'Başka Bölge')"));
    o.fx.exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES ('X900', 'BAŞKA BÖLGE', 'P99')"));
    o.takip("C001", "FR100", 3, "2026-01-02 09:00:00");
    o.takip("C002", "YF200", 5, "2026-01-03 10:15:00");
    o.takip("X900", "AM300", 1, "2026-01-04 09:00:00");
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), testoturum::kTemsilciSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.s->btnPlasiyer->isVisible());
    o.s->btnPlasiyer->trigger();
    auto* k = o.s->takipKontrol.data();
    ASSERT_NE(k, nullptr);
    const int i = o.s->pgcPlasiyer->indexOf(k);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(o.s->pgcPlasiyer->isTabVisible(i));
    EXPECT_EQ(o.s->pgcPlasiyer->tabText(i), QStringLiteral("Takip Listesi Kontrol"));
    o.s->pgcPlasiyer->setCurrentIndex(i);
    EXPECT_EQ(k->btnTakipYenile->text(), QStringLiteral("Yenile"));
    EXPECT_EQ(k->grdTakipKontrolView.model->rowCount(), 0);
    k->btnTakipYenile->click();

    const auto& g = k->grdTakipKontrolView;
    EXPECT_EQ(gorunenBasliklar(g),
              (QStringList{QStringLiteral("Cari Kod"), QStringLiteral("Cari İsim"), QStringLiteral("Stok Kodu"),
                           QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Plasiyer Kodu"),
                           QStringLiteral("Kayıt Zamanı"), QStringLiteral("Marka"), QStringLiteral("Stok Bakiye"),
                           QStringLiteral("Liste Fiyatı"), QStringLiteral("Miktar")}));
    ASSERT_EQ(g.model->rowCount(), 2) << "the representative's customers only";
    auto hucre = [&](int r, const char* ad) {
        return g.uyarlayici->index(r, g.kolon(QString::fromLatin1(ad))).data().toString();
    };
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewCariKod"), QStringLiteral("C002"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewStokKodu"), QStringLiteral("YF200"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewStokAdi"), QStringLiteral("Yağ Filtresi"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewCariIsim"), QStringLiteral("Doğan Oto Şube"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewPlasiyerKodu"), QStringLiteral("P01"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewKayitZamani"), QStringLiteral("03.01.2026 10:15"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewStokBakiye"), QStringLiteral("2"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewListeFiyati"), QStringLiteral("120,50"));
    EXPECT_EQ(hucre(1, "grdTakipKontrolViewMiktar"), QStringLiteral("5"));
}

// Putting an earlier order back through the main window's entry for the order lists: the lines
// land in the basket page of the session.
TEST(TakipListesi, AnEarlierOrderComesBackIntoTheBasketPage)
{
    TakipOrtami o;
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES "
                             "(41, 'C001', '2026-01-02 10:00:00', 'E')"));
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, netfiyat) "
                             "VALUES (41, 1, 'C001', 'FR100', 2, 400, 380), (41, 2, 'C001', 'YF200', 6, 100, 95)"));
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    if (::testing::Test::HasFatalFailure())
        return;
    o.host->clear();
    o.host->answer({true});
    o.s->siparisIceriginiSepeteEkle(41);
    EXPECT_EQ(kayitlar(o.host->messages), kayitlar({{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"), Sorgu},
                                               {QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), common::Olumlu}}));
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->sepet.data());
    const auto& g = o.s->sepet->grdSepetView;
    ASSERT_EQ(TakipOrtami::stoklar(g), (QStringList{QStringLiteral("FR100"), QStringLiteral("YF200")}));
    EXPECT_EQ(g.alan(TakipOrtami::satir(g, QStringLiteral("YF200")), QStringLiteral("miktar")).toDouble(), 6);
    // Priced as the basket prices today, not at the order's old price.
    EXPECT_EQ(g.alan(TakipOrtami::satir(g, QStringLiteral("FR100")), QStringLiteral("Liste_fiat")).toDouble(), 450);
}

} // namespace
