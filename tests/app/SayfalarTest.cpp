// The work-area pages as the program hosts them: a session through the real main window, the
// search, the quantity dialog, the basket page and the order; which pages each role sees.
#include "AnaPencereOrtami.h"

#include "accounts/ui/HesapSayfalari.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TfrmSiparisBilgi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "orders/ui/KendiSiparislerSayfasi.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "products/ui/TfrmHesapMakinasi.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

struct SayfaOrtami : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;

    SayfaOrtami()
    {
        s = &app::AnaSayfalar::kur(*w);
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1, MIKTAR_GOSTERME = 0"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        for (const auto& [kod, ad, fiyat] : {std::tuple{"FR100", "Fren Balatası Ön", 450.0},
                                             std::tuple{"YF200", "Yağ Filtresi", 120.5}}) {
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) "
                                   "VALUES ('%1', '%2', 'BOSCH', %3, 20)")
                        .arg(QString::fromLatin1(kod), QString::fromUtf8(ad))
                        .arg(fiyat));
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)")
                        .arg(QString::fromLatin1(kod)));
        }
        fx.exec(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
                               "('KARGO', '', 'Anlaşmalı kargo', '16:00', 1)"));
    }

    // A page the user can reach: a visible tab of the work area, brought forward by its button.
    bool ulasilir(QWidget* sayfa, QAction* dugme)
    {
        const int i = w->pcAna->indexOf(sayfa);
        if (i < 0 || !w->pcAna->isTabVisible(i) || !dugme->isVisible() || !dugme->isEnabled())
            return false;
        w->pcAna->setCurrentIndex(0);
        dugme->trigger();
        return w->pcAna->currentWidget() == sayfa;
    }

    bool sekmeGorunur(QTabWidget* t, QWidget* sayfa) { return t->isTabVisible(t->indexOf(sayfa)); }

    int sayi(const QString& sql)
    {
        QSqlQuery q(session::sirket().qt());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The next quantity dialog: it must be for `kod`; `miktar` is typed and Enter closes it.
void miktarYazilinca(const QString& kod, const QString& miktar, bool& acildi)
{
    modalGelince<basket::ui::TfrmSiparisEkle>([kod, miktar, &acildi](basket::ui::TfrmSiparisEkle* d) {
        acildi = true;
        QApplication::setActiveWindow(d);
        EXPECT_EQ(d->edtStokKodu->text(), kod);
        d->numMiktar->setFocus();
        d->numMiktar->selectAll();
        QTest::keyClicks(d->numMiktar, miktar);
        QTest::keyClick(d->numMiktar, Qt::Key_Return);
    });
}

TEST(AnaSayfalar, DealerSearchesAddsWithTheQuantityDialogAndSendsTheOrder)
{
    SayfaOrtami o;
    // The dealer owes an overdue invoice: the start-up warns.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET VADE_UYARI=1, VADE_ALTLIMIT=0, VADE_GECMISGUN=0, "
                             "VADE_MESAJ=' Lütfen muhasebe ile görüşünüz.'"));
    o.fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC) "
                             "VALUES ('C001', '%1', '%2', 'F1', 1250.5)")
                  .arg(gun(-60), gun(-30)));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    EXPECT_TRUE(o.host->texts().contains(
        QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.250,50 TL Dir. Lütfen muhasebe ile görüşünüz.")))
        << o.host->texts().join(QLatin1Char('|')).toStdString();

    // The session opens on the search page.
    ASSERT_NE(o.s->arama, nullptr);
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.s->arama);
    EXPECT_TRUE(o.s->btnArama->isChecked());
    o.host->clear();

    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setFocus();
    QTest::keyClicks(hizli, QStringLiteral("FR100"));
    QTest::keyClick(hizli, Qt::Key_Return);
    catalogue::ui::KatalogIzgara* g = o.s->arama->grdArama();
    ASSERT_EQ(o.s->arama->model()->rowCount(), 1) << o.host->texts().join(QLatin1Char('|')).toStdString();

    // Double-click on the product's name: the quantity dialog; 3 and Enter put it into the basket.
    bool acildi = false;
    miktarYazilinca(QStringLiteral("FR100"), QStringLiteral("3"), acildi);
    // A shown column that adds to the basket (not the picture, equivalents or complementary one).
    QModelIndex hucre;
    const auto& kolonlar = o.s->arama->model()->kolonlar();
    for (int k = 0; k < kolonlar.size() && !hucre.isValid(); ++k) {
        const QString ad = kolonlar[k].ad.toLower();
        if (!g->isColumnHidden(k) && g->columnWidth(k) > 0 && !ad.contains(QLatin1String("resim"))
            && !ad.contains(QLatin1String("muadil")) && !ad.contains(QLatin1String("tamamlayici")))
            hucre = o.s->arama->model()->index(0, k);
    }
    ASSERT_TRUE(hucre.isValid());
    g->scrollTo(hucre);
    const QPoint p = g->visualRect(hucre).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(acildi) << g->visualRect(hucre).x() << "," << g->visualRect(hucre).width() << " " << g->isVisible()
                        << o.host->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C001' AND stok_kodu='FR100' AND miktar=3")), 1);

    // Ctrl+S: the basket page with the line.
    QApplication::setActiveWindow(o.w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.w.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->sepet);
    basketview::ui::SepetSayfasi& sp = *o.s->sepet;
    ASSERT_EQ(sp.grdSepetView.model->rowCount(), 1);
    EXPECT_EQ(sp.numBrutTutar->text(), QStringLiteral("1.350,00"));

    // "Sipariş Gönder", a shipping type, "Tamam": the order is saved and the basket is empty.
    modalGelince<basketview::ui::TfrmSiparisBilgi>([](basketview::ui::TfrmSiparisBilgi* d) {
        d->cmbSevkSekli->setCurrentIndex(1);
        d->btnTamam->click();
    });
    sp.btnSiparisGonder->click();
    ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu='C001'")), 1);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE stok_kodu='FR100'")), 1);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")), 0);
    EXPECT_EQ(o.host->texts().last(), QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : %1")
                                          .arg(o.sayi(QStringLiteral("SELECT siparis_no FROM tb_siparis"))));
    EXPECT_EQ(sp.grdSepetView.model->rowCount(), 0);
}

// Enter on a basket line changes it through the quantity dialog; the page shows the written line
// and the totals in place, as a fresh opening shows them.
TEST(AnaSayfalar, ChangingABasketLineShowsItInPlace)
{
    SayfaOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    o.fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID) VALUES "
                             "('C001', 'FR100', 2, 1, 'C001'), ('C001', 'YF200', 4, 1, 'C001')"));
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->sepet);
    basketview::ui::SepetSayfasi& sp = *o.s->sepet;
    ASSERT_EQ(sp.grdSepetView.model->rowCount(), 2);
    EXPECT_EQ(sp.numBrutTutar->text(), QStringLiteral("1.382,00"));

    QSignalSpy sifirlama(sp.grdSepetView.model, &QAbstractItemModel::modelReset);
    bool acildi = false;
    miktarYazilinca(QStringLiteral("FR100"), QStringLiteral("5"), acildi);
    auto* g = sp.grdSepetView.gorunum;
    g->setFocus();
    g->setCurrentIndex(sp.grdSepetView.uyarlayici->index(0, sp.grdSepetView.kolon(QStringLiteral("grdSepetViewStokKodu"))));
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(acildi);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT miktar FROM tb_sepet WHERE stok_kodu='FR100'")), 5);
    EXPECT_EQ(sifirlama.count(), 0);
    EXPECT_EQ(sp.grdSepetView.alan(0, QStringLiteral("miktar")).toDouble(), 5.0);
    EXPECT_EQ(sp.numBrutTutar->text(), QStringLiteral("2.732,00"));
    EXPECT_EQ(sp.lblSepetAlt->text(), QStringLiteral("T.Miktar : 9     Kalem : 2"));
    const QStringList yerinde{sp.numBrutTutar->text(), sp.numIskonto->text(), sp.numKDV->text(), sp.numGenelToplam->text()};
    sp.actSepetOpen();
    EXPECT_EQ(yerinde, QStringList({sp.numBrutTutar->text(), sp.numIskonto->text(), sp.numKDV->text(),
                                    sp.numGenelToplam->text()}));
}

TEST(AnaSayfalar, NoDebtWarningWithoutOverdueDebt)
{
    SayfaOrtami o;
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET VADE_UYARI=1, VADE_ALTLIMIT=0, VADE_GECMISGUN=0"));
    // Due next month: not overdue.
    o.fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC) "
                             "VALUES ('C001', '%1', '%2', 'F1', 800)")
                  .arg(gun(-2), gun(30)));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    for (const QString& t : o.host->texts())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Vadesi Geçmiş"))) << t.toStdString();
}

// Which pages each role reaches: the representative's page only for representatives, the
// sales-support page only for the office, the pending documents by the customer's right.
TEST(AnaSayfalar, PagesFollowTheRole)
{
    struct Durum {
        const char* ad;
        int mod;
        QString kod, sifre;
        bool plasiyer, satisDestek, evrak;
    };
    const QList<Durum> durumlar{
        {"dealer", 1, QStringLiteral("C001"), kBayiSifre, false, false, false},
        {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre, true, false, true},
        {"office", 0, QStringLiteral("OFIS"), kOfisSifre, true, true, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SayfaOrtami o;
        o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        o.oturumAc(d.mod, d.kod, d.sifre);
        app::AnaSayfalar& s = *o.s;
        EXPECT_TRUE(o.ulasilir(s.arama, s.btnArama));
        EXPECT_TRUE(o.ulasilir(s.sepet, s.btnSepet));
        EXPECT_TRUE(o.ulasilir(s.stok, s.btnStok));
        EXPECT_TRUE(o.ulasilir(s.tabFinans, s.btnFinans));
        EXPECT_EQ(o.ulasilir(s.tabPlasiyer, s.btnPlasiyer), d.plasiyer);
        EXPECT_EQ(o.ulasilir(s.tabSatisDestek, s.btnSatisDestek), d.satisDestek);
        // Their own orders are the dealer's and the representative's; the office works the waiting list.
        EXPECT_EQ(o.sekmeGorunur(s.pgcSiparis, s.onaylanmamis), !d.satisDestek);
        EXPECT_EQ(o.sekmeGorunur(s.pgcSiparis, s.onaylanmis), !d.satisDestek);
        EXPECT_EQ(o.sekmeGorunur(s.pgcSatisDestek, s.siparisOnay), true);
        EXPECT_EQ(o.sekmeGorunur(s.pgcFinans, s.evrak), d.evrak);
        // The special ageing tab belongs to builds that have it.
        EXPECT_FALSE(o.sekmeGorunur(s.pgcFinans, s.yaslandirma));
        // The customer's quick-search and the basket's customer-choice shortcuts act in the window.
        EXPECT_TRUE(o.w->actions().contains(s.arama->ackHizliArama()));
        EXPECT_TRUE(o.w->actions().contains(s.sepet->ackSepetSecim));
    }
}

TEST(AnaSayfalar, ExitQuestionAsksAboutAFullBasketAndShowsIt)
{
    SayfaOrtami o;
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSEPETSORGU=1"));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    o.fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID) "
                             "VALUES ('C001', 'FR100', 1, 1, 'C001')"));
    o.host->clear();
    EXPECT_FALSE(o.w->FormCloseQuery());
    EXPECT_EQ(o.host->texts(),
              QStringList{QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")});
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.s->sepet);
}

TEST(AnaSayfalar, AfterAModalWindowTheKeyboardIsBackWhereItWas)
{
    // Offscreen, like a session without a window manager, nothing re-activates the main window
    // by itself when a modal window closes.
    SayfaOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    o.w->pcAna->setCurrentWidget(o.s->arama);
    auto* grid = o.w->findChild<QWidget*>(QStringLiteral("grdArama"));
    ASSERT_TRUE(grid);
    grid->setFocus();
    ASSERT_TRUE(bekle([&] { return QApplication::focusWidget() == grid; }));

    QString ekran;
    modalGelince<products::ui::TfrmHesapMakinasi>([&](products::ui::TfrmHesapMakinasi* h) {
        QTest::keyClicks(h, QStringLiteral("2*3="));
        auto* e = h->findChild<QLineEdit*>(QStringLiteral("edtEkran"));
        ekran = e ? e->text() : QStringLiteral("edtEkran yok");
        QTest::keyClick(h, Qt::Key_Escape);
    });
    QTest::keyClick(grid, Qt::Key_H, Qt::ControlModifier);  // "Hesap Makinası", modal
    EXPECT_EQ(ekran, QStringLiteral("6"));

    ASSERT_TRUE(bekle([&] { return QApplication::activeWindow() == o.w.get(); }));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // The page's Ctrl+F answers again and takes the keyboard to the quick search.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("edtHizliArama"));
}

TEST(AnaSayfalar, SearchLogCountsWholeMinutesOfTheSession)
{
    SayfaOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    // A few seconds into the session: not yet a whole minute.
    ASSERT_TRUE(bekle([&] { return o.w->aktifSaniye() >= 1; }, 3000));
    o.w->pcAna->setCurrentWidget(o.s->arama);
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->setFocus();
    QTest::keyClicks(hizli, QStringLiteral("FR100"));
    QTest::keyClick(hizli, Qt::Key_Return);
    QSqlQuery q(session::sirket().qt());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT AKTIFSURE, KISIT1 FROM TB_ARAMA ORDER BY ID DESC")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("[Hızlı Arama]->{FR100} "));
    EXPECT_EQ(q.value(0).toDouble(), 0.0);
}

} // namespace
