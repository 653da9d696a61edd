// The web pages of the main window with the real browser engine: each page is served on
// loopback by the test, and the test checks the address the page asked for, the requests
// registered in the database and what the user sees when a page cannot be reached.
#include "AnaPencereOrtami.h"

#include "common/ui/Tarayici.h"
#include "content/WebSayfalari.h"
#include "content/ui/WebSayfalari.h"
#include "content/ui/WebTarayici.h"
#include "basket/view/SiparisGonderimi.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "generator/DemoDataGenerator.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "session/Properties.h"
#include "ui/AnaSayfalar.h"
#include "ui/AnaWeb.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

using apptest::bekle;
using apptest::modalGelince;
using namespace testoturum;

namespace {

// A web server on loopback that answers every page with a small page and remembers the
// paths asked for (path and query, without the browser's icon requests).
class YerelSunucu : public QObject {
public:
    YerelSunucu()
    {
        EXPECT_TRUE(m_s.listen(QHostAddress::LocalHost, 0));
        connect(&m_s, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* k = m_s.nextPendingConnection()) {
                connect(k, &QTcpSocket::readyRead, k, [this, k] {
                    m_tampon[k] += k->readAll();
                    const QByteArray& t = m_tampon[k];
                    if (!t.contains("\r\n\r\n"))
                        return;
                    const QString yol = QString::fromLatin1(t.left(t.indexOf("\r\n")).split(' ').value(1));
                    m_tampon.remove(k);
                    if (!yol.startsWith(QLatin1String("/favicon")))
                        istekler << yol;
                    const QByteArray govde = "<!DOCTYPE html><html><head><title>Sayfa</title></head><body>tamam</body></html>";
                    k->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                             "Connection: close\r\nContent-Length: " +
                             QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
                    k->disconnectFromHost();
                });
                connect(k, &QTcpSocket::disconnected, k, &QObject::deleteLater);
            }
        });
    }
    QString taban() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_s.serverPort()); }
    // Waits until the path has been asked for `kez` times.
    bool istendi(const QString& yol, int kez = 1) { return bekle([&] { return istekler.count(yol) >= kez; }, 20000); }

    QStringList istekler;

private:
    QTcpServer m_s;
    QHash<QTcpSocket*, QByteArray> m_tampon;
};

// Lets the engine work a moment, for checks that something was not asked for.
void biraz()
{
    bekle([] { return false; }, 400);
}

struct WebOturum : apptest::AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;
    app::AnaWeb* web = nullptr;
    YerelSunucu sunucu;
    QList<QUrl> disAcilan;  // what went to the system's browser

    WebOturum()
    {
        s = &app::AnaSayfalar::kur(*w);
        web = &app::AnaWeb::kur(*w);
        common::ui::setTarayiciAcici([this](const QUrl& u) {
            disAcilan << u;
            return true;
        });
        const QString t = sunucu.taban();
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1, SANALPOS_WEB_ADRESYENI = '%1odeme/', "
                               "ISKAMPANYA = 1, KAMPANYA_ADRES = '%1kampanya', DUYURU_ADRES = '%1duyuru', "
                               "ISKATALOG = 1, KATALOG_NAME = 'e-Katalog', teccat_adres = '%1teccat', "
                               "IADE_AKTIF = 1, IADEURL = '%1iade', KARGONEREDE_ADRES = '%1kargo', "
                               "KARGO_MUSTERINO = '104578'")
                    .arg(t));
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1, POS_KULLANIM = 1"));
        fx.exec(QStringLiteral("UPDATE tb_carisabit SET IADEYETKI = 'IADE1'"));
        fx.exec(QStringLiteral("UPDATE tb_plasiyer SET IADEYETKI = 'IADE2'"));
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    }
    ~WebOturum() { common::ui::setTarayiciAcici({}); }

    void bayi() { oturumAc(1, QStringLiteral("C001"), kBayiSifre); }
    void temsilci() { oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre); }

    int sayi(const QString& sql)
    {
        QSqlQuery q(session::sirket().qt());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QAction* eylem(const char* ad)
    {
        auto* a = w->findChild<QAction*>(QString::fromLatin1(ad));
        EXPECT_NE(a, nullptr) << ad;
        return a;
    }
    QTabWidget* pgcSanalPOS() { return w->findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS")); }
    // The payment tab brought forward by the user: the toolbar button, then the tab.
    void posSekmesineGel()
    {
        eylem("btnSanalPos")->trigger();
        pgcSanalPOS()->setCurrentWidget(web->pos.tabPos);
    }
    void aramayaDon() { s->sayfaGoster(s->arama); }
    int sonOdemeNo() { return sayi(QStringLiteral("SELECT MAX(ODEMENO) FROM tb_snlps_odemeistek")); }
};

// Each showing of "Sanal Pos İşlem" and each "Sayfayı Yenile" registers a direct payment request
// and loads its number; the sender is the representative in his session.
TEST(WebSayfalari, PaymentTabRegistersARequestOnEveryShowingAndLoadsItsNumber)
{
    for (const bool plasiyer : {false, true}) {
        SCOPED_TRACE(plasiyer ? "representative" : "dealer");
        WebOturum o;
        plasiyer ? o.temsilci() : o.bayi();
        if (::testing::Test::HasFatalFailure())
            return;
        o.posSekmesineGel();
        ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), 1);
        const int no = o.sonOdemeNo();
        ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(no)))
            << o.sunucu.istekler.join(QLatin1Char(' ')).toStdString();
        QSqlQuery q(session::sirket().qt());
        q.exec(QStringLiteral("SELECT CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, SIPARISNOT, GONDERENID, TUTAR, "
                              "NAKLIYE, SUBEKODU, DEPOKODU FROM tb_snlps_odemeistek"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("C001"));
        EXPECT_EQ(q.value(1).toString(), plasiyer ? QStringLiteral("E") : QStringLiteral("H"));
        EXPECT_EQ(q.value(2).toString(), QString());
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("DIREK POS"));
        EXPECT_EQ(q.value(5).toString(), plasiyer ? QStringLiteral("PLS1") : QStringLiteral("C001"));
        EXPECT_EQ(q.value(6).toDouble(), 0.0);
        EXPECT_EQ(q.value(7).toDouble(), 0.0);
        EXPECT_EQ(q.value(8).toString(), QString());
        EXPECT_EQ(q.value(9).toString(), QString());
        EXPECT_TRUE(o.web->pos.WebBrowserPos->isVisible());
        EXPECT_FALSE(o.web->pos.WebBrowserPos->hataGosteriliyor());

        o.web->pos.btnPos->click();
        EXPECT_EQ(o.sonOdemeNo(), no + 1);
        EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(no + 1)));
        // Passing by the tab again is a new request too.
        o.aramayaDon();
        o.posSekmesineGel();
        EXPECT_EQ(o.sonOdemeNo(), no + 2);
        EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(no + 2)));
        EXPECT_TRUE(o.disAcilan.isEmpty());
        EXPECT_TRUE(o.host->messages.isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();
    }
}

// The order payment shows the payment tab with the order's request and registers no second
// one; the first showing after the hand-over only clears the mark, later ones register again.
TEST(WebSayfalari, OrderPaymentLoadsTheOrdersNumberAndTheNextShowingRegistersNothing)
{
    for (const bool sekmedeydi : {false, true}) {
        SCOPED_TRACE(sekmedeydi ? "payment tab already on show" : "from the basket");
        WebOturum o;
        // The customer is over his limit: the order must be paid first.
        o.fx.exec(QStringLiteral("UPDATE tb_carisabit SET RISK_LIMITI = 100 WHERE cari_kod = 'C001'"));
        o.fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        o.fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) "
                                 "VALUES ('FR100', 'Fren Balatası', 'BOSCH', 450, 20)"));
        o.fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID, SP_ONAY) "
                                 "VALUES ('C001', 'FR100', 2, 1, 'C001', 1)"));
        o.bayi();
        if (::testing::Test::HasFatalFailure())
            return;
        o.s->sayfaGoster(o.s->sepet);
        o.s->sepet->actSepetOpen();
        int oncekiler = 0;
        if (sekmedeydi) {
            o.posSekmesineGel();
            oncekiler = 1;
            ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(o.sonOdemeNo())));
        }
        o.host->clear();
        o.host->answer({true, true, true});
        if (!sekmedeydi)
            o.s->sepet->btnSiparisGonder->click();
        else
            o.s->sepet->actHemenSiparis();  // the payment tab stays in front: no new showing
        ASSERT_TRUE(o.host->texts().contains(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")))
            << o.host->texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), oncekiler + 1);
        const int no = o.sonOdemeNo();
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek WHERE ODEMENO = %1 AND "
                                        "SIPARISNOT <> 'DIREK POS' AND TUTAR > 0").arg(no)),
                  1);
        EXPECT_EQ(o.w->pcAna->currentWidget()->objectName(), QStringLiteral("tabSanalPOS"));
        EXPECT_EQ(o.pgcSanalPOS()->currentWidget(), o.web->pos.tabPos);
        EXPECT_TRUE(o.eylem("btnSanalPos")->isChecked());
        EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(no)));
        EXPECT_EQ(o.web->pos.WebBrowserPos->istenenAdres(),
                  o.sunucu.taban() + QStringLiteral("odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(no));
        // The basket stays: the order comes from the payment side.
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")), 1);
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 0);

        // Leaving and coming back: the first showing after the hand-over registers nothing
        // when the hand-over did not already pass through a showing.
        o.aramayaDon();
        o.posSekmesineGel();
        const int sonra = sekmedeydi ? oncekiler + 1 : oncekiler + 2;
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), sonra);
        o.aramayaDon();
        o.posSekmesineGel();
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), sonra + 1);
        EXPECT_EQ(o.web->posBayragi.tag(), 0);
    }
}

// With the payment in the system's browser only the waiting text shows, and the address goes out.
TEST(WebSayfalari, ExternalPaymentShowsTheWaitingTextAndOpensTheSystemBrowser)
{
    WebOturum o;
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_EXTERNAL = 1"));
    {
        QImage resim(30, 20, QImage::Format_RGB32);
        resim.fill(Qt::blue);
        QByteArray png;
        QBuffer b(&png);
        resim.save(&b, "PNG");
        auto c = o.fx.ac();
        testsupport::runSql(*c, QStringLiteral("UPDATE tb_ayarlar SET POS_IMAGE = ?"), {png});
    }
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.posSekmesineGel();
    // The announcement tab carries the settings' picture.
    const int duyuru = o.pgcSanalPOS()->indexOf(o.web->pos.tabPosDuyuru);
    EXPECT_EQ(o.pgcSanalPOS()->tabText(duyuru), QStringLiteral("Sanal Pos Duyuru"));
    EXPECT_EQ(o.web->pos.imgPOS->pixmap().size(), QSize(30, 20));
    EXPECT_FALSE(o.web->pos.WebBrowserPos->isVisible());
    EXPECT_FALSE(o.web->pos.btnPos->isVisible());
    EXPECT_TRUE(o.web->pos.lblPosTarayicida->isVisible());
    EXPECT_EQ(o.web->pos.lblPosTarayicida->text(),
              QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."));
    ASSERT_EQ(o.disAcilan.size(), 1);
    EXPECT_EQ(o.disAcilan[0].toString(),
              o.sunucu.taban() + QStringLiteral("odeme/Home/IndexNewLite?SiparisOnNo=%1").arg(o.sonOdemeNo()));
    // The engine never started for it.
    EXPECT_EQ(o.web->pos.WebBrowserPos->gorunum(), nullptr);
}

// The second payment site: the representative's code as user, the customer's as account.
TEST(WebSayfalari, SecondPaymentSiteGetsTheUserAndTheCustomer)
{
    for (const bool plasiyer : {false, true}) {
        SCOPED_TRACE(plasiyer ? "representative" : "dealer");
        WebOturum o;
        o.fx.exec(QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (ISAKTIF, SISTEM_ADI, URL) VALUES (1, 'Tervana', '%1pos2/')")
                      .arg(o.sunucu.taban()));
        plasiyer ? o.temsilci() : o.bayi();
        if (::testing::Test::HasFatalFailure())
            return;
        o.eylem("btnSanalPos")->trigger();
        const int i = o.pgcSanalPOS()->indexOf(o.web->pos.tabPos2);
        ASSERT_TRUE(o.pgcSanalPOS()->isTabVisible(i));
        EXPECT_EQ(o.pgcSanalPOS()->tabText(i), QStringLiteral("Sanal Pos 2"));
        o.pgcSanalPOS()->setCurrentIndex(i);
        const QString yol = QStringLiteral("/pos2/sanalpos3?Tutar=0&SabitTutar=false&KullId=%1&CariKod=C001&SiparisNo=0")
                                .arg(plasiyer ? QStringLiteral("PLS1") : QStringLiteral("C001"));
        EXPECT_TRUE(o.sunucu.istendi(yol)) << o.sunucu.istekler.join(QLatin1Char(' ')).toStdString();
        o.web->pos.btnPos2->click();
        EXPECT_TRUE(o.sunucu.istendi(yol, 2));
        // Neither registers a payment request.
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), 0);
    }
}

// Campaigns and announcements are loaded again on every showing; the campaign tab's refresh
// only repaints, the announcements' reloads.
TEST(WebSayfalari, CampaignsAndAnnouncementsLoadOnEveryShowing)
{
    WebOturum o;
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    auto* k = o.web->tabKampanya.data();
    ASSERT_NE(k, nullptr);
    QAction* btn = o.eylem("btnKampanya");
    ASSERT_TRUE(btn->isVisible() && btn->isEnabled());
    EXPECT_EQ(btn->text(), QStringLiteral("Kampanya ve Duyurular"));
    btn->trigger();
    EXPECT_EQ(o.w->pcAna->currentWidget(), k);
    EXPECT_TRUE(btn->isChecked());
    EXPECT_EQ(k->pgcKampanya->tabText(0), QStringLiteral("   Kampanyalar  "));
    EXPECT_EQ(k->pgcKampanya->tabText(1), QStringLiteral("   Duyurular   "));
    ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/kampanya")));
    ASSERT_TRUE(bekle([&] { return k->WebKampanyalar->gorunum()->title() == QStringLiteral("Sayfa"); }));

    k->btnKampanyaRefresh->click();
    biraz();
    EXPECT_EQ(o.sunucu.istekler.count(QStringLiteral("/kampanya")), 1);

    k->pgcKampanya->setCurrentWidget(k->tabDuyurular);
    ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/duyuru")));
    ASSERT_TRUE(bekle([&] { return k->WebDuyurular->gorunum()->title() == QStringLiteral("Sayfa"); }));
    k->btnDuyuruRefresh->click();
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/duyuru"), 2));

    k->pgcKampanya->setCurrentWidget(k->tabKampanyalar);
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/kampanya"), 2));
    // Through the button again the campaigns come first.
    k->pgcKampanya->setCurrentWidget(k->tabDuyurular);
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/duyuru"), 3));
    o.aramayaDon();
    btn->trigger();
    EXPECT_EQ(k->pgcKampanya->currentWidget(), k->tabKampanyalar);
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/kampanya"), 3));
}

// "Kataloglar" reads the list each time; a double-click opens the row's address beside it.
TEST(WebSayfalari, CatalogueListOpensTheChosenCatalogue)
{
    WebOturum o;
    o.fx.exec(QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, SIRA) VALUES "
                             "('Filtre Kataloğu', '%1katalog/filtre', 2), ('Fren Kataloğu', '%1katalog/fren', 1)")
                  .arg(o.sunucu.taban()));
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    auto* k = o.web->tabKatalog.data();
    ASSERT_NE(k, nullptr);
    QAction* btn = o.eylem("btnKatalog");
    ASSERT_TRUE(btn->isVisible() && btn->isEnabled());
    btn->trigger();
    EXPECT_EQ(o.w->pcAna->currentWidget(), k);
    EXPECT_EQ(k->grdKatalog->headerItem()->text(0), QStringLiteral("Katalog Adresleri"));
    EXPECT_EQ(k->grdKatalog->columnCount(), 1);
    ASSERT_EQ(k->grdKatalog->topLevelItemCount(), 2);
    EXPECT_EQ(k->grdKatalog->topLevelItem(0)->text(0), QStringLiteral("Fren Kataloğu"));
    EXPECT_EQ(k->grdKatalog->topLevelItem(1)->text(0), QStringLiteral("Filtre Kataloğu"));
    // Nothing loads before a catalogue is chosen.
    EXPECT_EQ(k->WebBrowserKatalog->gorunum(), nullptr);

    const QRect r = k->grdKatalog->visualItemRect(k->grdKatalog->topLevelItem(1));
    QTest::mouseClick(k->grdKatalog->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(k->grdKatalog->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(k->WebBrowserKatalog->istenenAdres(), o.sunucu.taban() + QStringLiteral("katalog/filtre"));
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/katalog/filtre"))) << o.sunucu.istekler.join(QLatin1Char(' ')).toStdString();

    // A catalogue added meanwhile shows with the next press of the button.
    o.fx.exec(QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, SIRA) VALUES ('Yeni', 'x', 3)"));
    btn->trigger();
    EXPECT_EQ(k->grdKatalog->topLevelItemCount(), 3);
}

// The online catalogue is loaded once per run; only its refresh button loads it again.
TEST(WebSayfalari, OnlineCatalogueLoadsOncePerRun)
{
    WebOturum o;
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    QAction* btn = o.eylem("btnTaccat");
    ASSERT_TRUE(btn->isVisible() && btn->isEnabled());
    EXPECT_EQ(btn->text(), QStringLiteral("e-Katalog"));
    btn->trigger();
    EXPECT_EQ(o.w->pcAna->currentWidget(), o.web->tabTeccat);
    ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/teccat")));
    EXPECT_EQ(o.web->tabTeccat->WebBrowserTeccat->tag, 1);
    ASSERT_TRUE(bekle([&] { return o.web->tabTeccat->WebBrowserTeccat->gorunum()->title() == QStringLiteral("Sayfa"); }));
    o.aramayaDon();
    btn->trigger();
    biraz();
    EXPECT_EQ(o.sunucu.istekler.count(QStringLiteral("/teccat")), 1);
    o.web->tabTeccat->btnTeccatRefresh->click();
    EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/teccat"), 2));
}

// Returns: each showing registers an entry with the session's identity and opens the site in
// the system's browser with its number.
TEST(WebSayfalari, ReturnsRegisterTheVisitAndOpenTheSystemBrowser)
{
    struct Durum {
        bool plasiyer;
        const char *kullId, *kullIsim, *role;
        int plasiyermi;
    };
    for (const Durum& d : {Durum{false, "1", "Doğan Oto Yedek Parça", "IADE1", 0}, Durum{true, "PLS1", "", "IADE2", 1}}) {
        SCOPED_TRACE(d.plasiyer ? "representative" : "dealer");
        WebOturum o;
        d.plasiyer ? o.temsilci() : o.bayi();
        if (::testing::Test::HasFatalFailure())
            return;
        QAction* btn = o.eylem("btnIade");
        ASSERT_TRUE(btn->isVisible() && btn->isEnabled());
        btn->trigger();
        EXPECT_EQ(o.w->pcAna->currentWidget(), o.web->TabIade);
        EXPECT_EQ(o.web->TabIade->lblMetin->text(),
                  QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."));
        QSqlQuery q(session::sirket().qt());
        q.exec(QStringLiteral("SELECT IADENO, CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI FROM tb_iadeistek"));
        ASSERT_TRUE(q.next());
        const int no = q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("C001"));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(d.role));
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(d.kullId));
        EXPECT_EQ(q.value(4).toString(), QString::fromUtf8(d.kullIsim));
        EXPECT_EQ(q.value(5).toInt(), d.plasiyermi);
        ASSERT_EQ(o.disAcilan.size(), 1);
        EXPECT_EQ(o.disAcilan[0].toString(), o.sunucu.taban() + QStringLiteral("iade?iadegirisid=%1").arg(no));
        o.aramayaDon();
        btn->trigger();
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_iadeistek")), 2);
        EXPECT_EQ(o.disAcilan.size(), 2);
    }
}

// The chat picture of the representative box writes to the shown mobile number.
TEST(WebSayfalari, WhatsAppPictureOpensTheRepresentativesChat)
{
    WebOturum o;
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(o.w->grpTemsilci->isVisible());
    ASSERT_TRUE(o.web->imgWhatsApp->isVisible());
    EXPECT_EQ(o.w->lblTemsilciCep->text(), QStringLiteral("0532 000 00 01"));
    o.web->imgWhatsApp->click();
    ASSERT_EQ(o.disAcilan.size(), 1);
    EXPECT_EQ(o.disAcilan[0].toString(), QStringLiteral("https://api.whatsapp.com/send?phone=905320000001"));
}

// A page that cannot be reached shows a Turkish notice with its address in the browser's place,
// without a message window; "Sayfayı Yenile" tries again and shows the page once it answers.
TEST(WebSayfalari, UnreachablePageShowsANoticeInsteadOfABlankWindow)
{
    WebOturum o;
    QTcpServer kapali;
    ASSERT_TRUE(kapali.listen(QHostAddress::LocalHost, 0));
    const QString adres = QStringLiteral("http://127.0.0.1:%1/duyuru").arg(kapali.serverPort());
    kapali.close();
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET DUYURU_ADRES = '%1'").arg(adres));
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    o.host->clear();
    auto* k = o.web->tabKampanya.data();
    o.eylem("btnKampanya")->trigger();
    k->pgcKampanya->setCurrentWidget(k->tabDuyurular);
    ASSERT_TRUE(bekle([&] { return k->WebDuyurular->hataGosteriliyor(); }, 20000));
    EXPECT_TRUE(k->WebDuyurular->lblHata()->isVisible());
    EXPECT_EQ(k->WebDuyurular->lblHata()->text(),
              QStringLiteral("Sayfa açılamadı. İnternet bağlantınızı kontrol edip \"Sayfayı Yenile\" ile tekrar "
                             "deneyiniz.\n\n") +
                  adres);
    EXPECT_TRUE(o.host->messages.isEmpty());

    // An empty address is the same notice, not an empty page.
    o.w->Properties->DuyuruWebAdres.clear();
    k->pgcKampanya->setCurrentWidget(k->tabKampanyalar);
    k->pgcKampanya->setCurrentWidget(k->tabDuyurular);
    EXPECT_TRUE(k->WebDuyurular->hataGosteriliyor());

    // The server comes up: refreshing the last address shows the page.
    o.w->Properties->DuyuruWebAdres = o.sunucu.taban() + QStringLiteral("duyuru");
    k->pgcKampanya->setCurrentWidget(k->tabKampanyalar);
    k->pgcKampanya->setCurrentWidget(k->tabDuyurular);
    ASSERT_TRUE(o.sunucu.istendi(QStringLiteral("/duyuru")));
    EXPECT_TRUE(bekle([&] { return !k->WebDuyurular->hataGosteriliyor() && k->WebDuyurular->gorunum()->isVisible(); }));
}

// The cargo window of the invoice detail asks the carrier's page for the shipment and the
// distributor's customer number.
TEST(WebSayfalari, CargoWindowAsksForTheShipment)
{
    WebOturum o;
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    bool acildi = false;
    modalGelince<content::ui::TfrmKargoNerede>([&](content::ui::TfrmKargoNerede* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kargom Nerede"));
        EXPECT_EQ(f->size(), QSize(792, 573));
        EXPECT_TRUE(o.sunucu.istendi(QStringLiteral("/kargo?txtSiparisNo=A12%2045&musterino=104578")))
            << o.sunucu.istekler.join(QLatin1Char(' ')).toStdString();
        f->accept();
    });
    content::ui::TfrmKargoNerede::ac(content::kargoNeredeAyari(session::sirket()), QStringLiteral("A12 45"), o.w.get());
    EXPECT_TRUE(acildi);
}

// The maker's window from the toolbar: its caption, the program's logo and "Tamam".
TEST(WebSayfalari, AboutWindowShowsTheLogo)
{
    WebOturum o;
    o.bayi();
    if (::testing::Test::HasFatalFailure())
        return;
    QAction* btn = o.eylem("btnAbout");
    ASSERT_TRUE(btn->isVisible() && btn->isEnabled());
    EXPECT_EQ(btn->toolTip(), QStringLiteral("Vorta Yazılım"));
    bool acildi = false;
    modalGelince<content::ui::TfrmAbout>([&](content::ui::TfrmAbout* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Vorta Yazılım"));
        ASSERT_FALSE(f->imgLogo->pixmap().isNull());
        EXPECT_EQ(f->btnTamam->text(), QStringLiteral("Tamam"));
        f->btnTamam->click();
    });
    btn->trigger();
    EXPECT_TRUE(acildi);
}

// The demo database's addresses point at pages inside the program, which show without a network.
TEST(WebSayfalari, DemoDatabasePagesShowWithoutANetwork)
{
    testsupport::ScopedDialogHost host;
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("demo.db"));
    companydb::DemoDataGenerator::Options secenek;
    secenek.urunSayisi = 300;
    companydb::DemoDataGenerator(secenek).uret(yol);
    QStringList adresler;
    {
        QSqlDatabase v = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-web"));
        v.setDatabaseName(yol);
        ASSERT_TRUE(v.open());
        QSqlQuery q(v);
        q.exec(QStringLiteral("SELECT KAMPANYA_ADRES, DUYURU_ADRES, teccat_adres, SANALPOS_WEB_ADRESYENI, "
                              "KARGONEREDE_ADRES, KARGO_MUSTERINO, ISKAMPANYA, ISKATALOG, SANALPOS_EXTERNAL FROM tb_ayarlar"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(6).toInt(), 1);
        EXPECT_EQ(q.value(7).toInt(), 1);
        // The payment page shows inside the program too.
        EXPECT_EQ(q.value(8).toInt(), 0);
        adresler << q.value(0).toString() << q.value(1).toString() << q.value(2).toString()
                 << basketview::odemeAdresi(q.value(3).toString(), 7)
                 << content::kargoNeredeAdresi({q.value(4).toString(), q.value(5).toString()}, QStringLiteral("123456"));
        q.exec(QStringLiteral("SELECT URL FROM tb_snlps_DigerOdemeSistemleri"));
        while (q.next())
            adresler << q.value(0).toString() + QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=B1&CariKod=B1&SiparisNo=0");
        q.exec(QStringLiteral("SELECT katalogadres FROM tb_katalog"));
        int katalog = 0;
        while (q.next()) {
            adresler << q.value(0).toString();
            ++katalog;
        }
        EXPECT_GE(katalog, 3);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-web"));

    content::ui::WebTarayici t(QStringLiteral("WebDeneme"), content::ui::WebTarayici::Tur::Chromium);
    t.resize(600, 400);
    t.show();
    for (const QString& adres : adresler) {
        SCOPED_TRACE(adres.toStdString());
        EXPECT_TRUE(adres.startsWith(QLatin1String("qrc:/web/demo/")));
        bool bitti = false, basarili = false;
        auto baglanti = QObject::connect(&t, &content::ui::WebTarayici::yuklendi, [&](bool ok) {
            bitti = true;
            basarili = ok;
        });
        t.yukle(adres);
        EXPECT_TRUE(bekle([&] { return bitti; }, 20000));
        QObject::disconnect(baglanti);
        EXPECT_TRUE(basarili);
        EXPECT_FALSE(t.hataGosteriliyor());
        // The page read its own address: the demo shows what it was asked for.
        EXPECT_TRUE(bekle([&] { return !t.gorunum()->title().isEmpty() && t.gorunum()->title() != QStringLiteral("Tervana"); }))
            << t.gorunum()->title().toStdString();
    }
}

} // namespace
