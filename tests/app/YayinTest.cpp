// Banners, footer, running text and notices through the real main window.
#include "AnaPencereOrtami.h"

#include "content/ui/YayinWidgetlari.h"
#include "common/ui/Tarayici.h"
#include "db/Connection.h"
#include "session/Oturum.h"
#include "ui/AnaSayfalar.h"
#include "ui/AnaYayin.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QSqlQuery>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

// Builds an encoded picture in memory: the hue comes from `no`, so neighbouring rows differ (1
// gives hue 37, 10 gives 370 mod 360 = 10), and the centred text carries the number. The bytes are
// returned in the format named by `bicim`.
QByteArray resim(int no, const char* bicim, QSize boyut = QSize(345, 152))
{
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((no * 37) % 360, 200, 200));
    QPainter p(&img);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Afiş %1").arg(no));
    p.end();
    QByteArray b;
    // The buffer writes into `b`, so the encoded bytes land in the returned array; it has to be
    // opened for writing before `save` can use it.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // `afisEkle` passes "PNG" for footer pictures and "JPG" for banners.
    img.save(&buf, bicim);
    return b;
}

// A day at midnight, offset from today, in the text form these tests write into start and end
// columns; `gun(-3)` is three days ago and `gun(0)` is today.
QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// Work-area pages plus the main window's publishing object, with banners, footer and running text
// switched on and product FR100 of brand BOSCH in stock, so a search banner has something to find.
struct YayinOrtami : AnaPencereOrtami {
    app::AnaYayin* y = nullptr;
    app::AnaSayfalar* s = nullptr;

    YayinOrtami()
    {
        s = &app::AnaSayfalar::kur(*w);
        // Stays null when no child has that name; the tests assert on it before use.
        y = w->findChild<app::AnaYayin*>(QStringLiteral("anaYayin"));
        // One-second banner timer, two passes of the running text before it is read again, and a
        // scroll speed that `hiz()` reports back as 20.
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET USTBANNER = 'E', ALTBANNER = 'E', YURUYENYAZI = 'E', "
                               "BANNER_SURE = 1, YAZI_TEKRAR = 2, YAZIHIZI = 20"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) "
                               "VALUES ('FR100', 'Fren Balatası Ön', 'BOSCH', 450, 20)"));
        // Any role that has to choose a customer gets C001 without a dialog.
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    }

    // Banners of a position ("L", "R") or footer pictures (empty); `islink` "A" searches FR100/BOSCH.
    void afisEkle(const QString& konum, int no, const QString& islink = QStringLiteral("A"),
                  const QString& bitis = gun(10), const QString& link = {})
    {
        // All of the row's values go in under one transaction, committed after the insert runs.
        auto c = fx.ac();
        db::Transaction tx(*c);
        // An empty position means the footer table, which has no KONUM column, so `:K` is bound
        // only for banners.
        const bool footer = konum.isEmpty();
        db::Query q = c->query(
            footer ? QStringLiteral("INSERT INTO TB_FOOTER (BASLAMA_ZAMANI, BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, LINK, ISLINK) "
                                    "VALUES (:B, :S, :R, :A, :M, :L, :I)")
                   : QStringLiteral("INSERT INTO TB_BANNER (KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, LINK, "
                                    "ISLINK) VALUES (:K, :B, :S, :R, :A, :M, :L, :I)"));
        if (!footer)
            q.bind(QStringLiteral("K"), konum);
        // Only `islink` "A" fills the search text and brand; any other value leaves both empty and
        // relies on `link`.
        const bool arama = islink == QLatin1String("A");
        // Every row started three days ago, so it is active unless `bitis` is already in the past.
        q.bind(QStringLiteral("B"), gun(-3))
            .bind(QStringLiteral("S"), bitis)
            .bind(QStringLiteral("R"), resim(no, footer ? "PNG" : "JPG", footer ? QSize(900, 54) : QSize(345, 152)))
            .bind(QStringLiteral("A"), arama ? QStringLiteral("FR100") : QString())
            .bind(QStringLiteral("M"), arama ? QStringLiteral("BOSCH") : QString())
            .bind(QStringLiteral("L"), link)
            .bind(QStringLiteral("I"), islink)
            .exec();
        tx.commit();
    }

    // First column of the first row as an int, or -1 when the query gives no row, which is also
    // what a failed query returns.
    int sayi(const QString& sql)
    {
        QSqlQuery q(session::sirket().qt());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The INCKEYNO of each loaded row, in the table's order, so the tests can check both the order
    // and which rows were left out.
    QList<qint64> anahtarlar(const app::AnaYayin::Konum& k)
    {
        QList<qint64> l;
        for (const auto& s : k.tablo.satirlar())
            l << s.INCKEYNO;
        return l;
    }

    // A missing widget is reported but does not stop the test; callers assert on the null
    // themselves.
    template<class T>
    T* bul(const char* ad)
    {
        T* x = w->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << "pencerede yok: " << ad;
        return x;
    }
};

TEST(Yayin, BannersAndFooterLoadOnTheirThreadsAndRotate)
{
    YayinOrtami o;
    // Position L: three active banners, one that ends today (counts all day) and one that ended yesterday.
    for (int i = 1; i <= 3; ++i)
        o.afisEkle(QStringLiteral("L"), i);
    o.afisEkle(QStringLiteral("L"), 4, QStringLiteral("A"), gun(0));
    // Ended yesterday: it must not be loaded.
    o.afisEkle(QStringLiteral("L"), 5, QStringLiteral("A"), gun(-1));
    for (int i = 6; i <= 7; ++i)
        o.afisEkle(QStringLiteral("R"), i);
    for (int i = 8; i <= 10; ++i)
        o.afisEkle(QString(), i);
    // The session is opened only after every row is written, so the first load sees all of them.
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    ASSERT_TRUE(o.y);

    auto* sol = o.bul<content::ui::BannerResmi>("imgLeftBanner");
    auto* sag = o.bul<content::ui::BannerResmi>("imgRightBanner");
    auto* alt = o.bul<content::ui::BannerResmi>("imgFooter");
    ASSERT_TRUE(sol && sag && alt);
    EXPECT_TRUE(o.bul<QWidget>("pnlFooter")->isVisible());
    EXPECT_TRUE(sol->isVisible());
    EXPECT_EQ(sol->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));

    // The three tables are read away from the main thread; wait up to five seconds until all of
    // them are open.
    QTRY_VERIFY_WITH_TIMEOUT(o.y->memBannerLeft.tablo.acik() && o.y->memBannerRight.tablo.acik() &&
                                 o.y->memFooterData.tablo.acik(),
                             5000);
    // Banners in key order, the footer newest first; expired rows left out.
    EXPECT_EQ(o.anahtarlar(o.y->memBannerLeft), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(o.anahtarlar(o.y->memBannerRight), (QList<qint64>{6, 7}));
    // Footer rows sit in their own table with keys 1 to 3, so newest first gives 3, 2, 1.
    EXPECT_EQ(o.anahtarlar(o.y->memFooterData), (QList<qint64>{3, 2, 1}));
    EXPECT_TRUE(sol->resimVar());
    EXPECT_TRUE(alt->resimVar());
    // The first picture shown is the lowest key.
    EXPECT_EQ(sol->anahtar, 1);
    // Fewer than five pictures: the position reloads only every 1000 rotations.
    EXPECT_EQ(o.y->memBannerLeft.tekrar, 1000);

    // The timer (one second) shows the next picture; past the last one the position returns to the first.
    QTRY_COMPARE_WITH_TIMEOUT(sol->anahtar, qint64(2), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(alt->anahtar, qint64(2), 3000);
    // With the right timer stopped, only the manual ticks below move it. The loop allows up to
    // four ticks to reach key 6 when it is not at the end, because the timer may already have
    // moved the position.
    o.w->tmrBannerRight.stop();
    for (int i = 0; i < 4 && (sag->anahtar != 6 || o.y->memBannerRight.tablo.sonda()); ++i)
        o.y->tmrBannerRightTimer();
    ASSERT_EQ(sag->anahtar, 6);
    o.y->tmrBannerRightTimer();  // 7
    EXPECT_EQ(sag->anahtar, 7);
    o.y->tmrBannerRightTimer();  // past the end: stays
    EXPECT_EQ(sag->anahtar, 7);
    o.y->tmrBannerRightTimer();  // back to the first
    EXPECT_EQ(sag->anahtar, 6);
    // Loading and rotating put no message in front of the user.
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();
}

TEST(Yayin, ArrowsStepBothBannersAndPriorStopsAtTheFirst)
{
    YayinOrtami o;
    for (int i = 1; i <= 3; ++i)
        o.afisEkle(QStringLiteral("L"), i);
    for (int i = 4; i <= 6; ++i)
        o.afisEkle(QStringLiteral("R"), i);
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    QTRY_VERIFY_WITH_TIMEOUT(o.y->memBannerLeft.tablo.acik() && o.y->memBannerRight.tablo.acik(), 5000);
    // Both timers are stopped, so only the arrow clicks move the pictures.
    o.w->tmrBannerLeft.stop();
    o.w->tmrBannerRight.stop();
    auto* ileri = o.bul<QToolButton>("btnNext");
    auto* geri = o.bul<QToolButton>("btnPrior");
    ASSERT_TRUE(ileri && geri);
    ASSERT_TRUE(ileri->isVisible());
    // One Next moves both positions: left from 1 to 2, right from 4 to 5. Then two Priors go 2 to
    // 1 to 1 and 5 to 4 to 4, because Prior does not wrap.
    ileri->click();
    EXPECT_EQ(o.bul<content::ui::BannerResmi>("imgLeftBanner")->anahtar, 2);
    EXPECT_EQ(o.bul<content::ui::BannerResmi>("imgRightBanner")->anahtar, 5);
    geri->click();
    geri->click();
    EXPECT_EQ(o.bul<content::ui::BannerResmi>("imgLeftBanner")->anahtar, 1);
    EXPECT_EQ(o.bul<content::ui::BannerResmi>("imgRightBanner")->anahtar, 4);
}

TEST(Yayin, DoubleClickOfASearchBannerRunsItsSearchAndALinkBannerOpensTheAddress)
{
    YayinOrtami o;
    o.afisEkle(QStringLiteral("L"), 1);
    // A link of more than 400 characters: the check below expects the opener to receive only a
    // 299-character encoded prefix of it.
    const QString uzun = QStringLiteral("https://www.tervana.example/kampanya?x=") + QString(380, QLatin1Char('a'));
    o.afisEkle(QStringLiteral("R"), 2, QStringLiteral("W"), gun(10), uzun);
    QList<QUrl> acilan;
    // The browser opener is replaced with one that records each address and reports success; it is
    // reset at the end, so other tests get the default.
    common::ui::setTarayiciAcici([&acilan](const QUrl& u) {
        acilan << u;
        return true;
    });
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    QTRY_VERIFY_WITH_TIMEOUT(o.y->memBannerLeft.tablo.acik() && o.y->memBannerRight.tablo.acik(), 5000);

    auto* grid = o.bul<QAbstractItemView>("grdArama");
    ASSERT_TRUE(grid);
    // Before the double-click the search grid is empty, so any row it gains later comes from the
    // banner.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    QTest::mouseDClick(o.bul<content::ui::BannerResmi>("imgLeftBanner"), Qt::LeftButton);
    // The banner's search for FR100 fills the grid within three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(grid->model()->rowCount(), 1, 3000);
    bool bulundu = false;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        bulundu = bulundu || grid->model()->index(0, c).data().toString() == QLatin1String("FR100");
    EXPECT_TRUE(bulundu);
    // The boxes are emptied again and the timer runs on.
    EXPECT_TRUE(o.bul<QLineEdit>("edtHizliArama")->text().isEmpty());
    EXPECT_TRUE(o.w->tmrBannerLeft.isActive());
    EXPECT_TRUE(acilan.isEmpty());

    // A banner with `islink` "W" opens its address at once, with no wait before the check.
    QTest::mouseDClick(o.bul<content::ui::BannerResmi>("imgRightBanner"), Qt::LeftButton);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].toString(QUrl::FullyEncoded).size(), 299);
    EXPECT_TRUE(uzun.startsWith(acilan[0].toString()));
    common::ui::setTarayiciAcici({});
}

TEST(Yayin, AFailingLoaderChangesNothingAndExitWhileLoadingDoesNotCrash)
{
    YayinOrtami o;
    for (int i = 1; i <= 3; ++i)
        o.afisEkle(QStringLiteral("L"), i);
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    QTRY_VERIFY_WITH_TIMEOUT(o.y->memBannerLeft.tablo.acik(), 5000);
    o.w->tmrBannerLeft.stop();
    // A manual tick moves the left banner from key 1 to 2, so later checks can tell that the
    // failed load did not reset it.
    o.y->tmrBannerLeftTimer();
    auto* sol = o.bul<content::ui::BannerResmi>("imgLeftBanner");
    ASSERT_EQ(sol->anahtar, 2);

    // The table disappears from under the loader: its load fails quietly, the position stays.
    o.fx.exec(QStringLiteral("ALTER TABLE TB_BANNER RENAME TO TB_BANNER_ESKI"));
    // The spy is attached before the reload, so the finished signal cannot be missed; a failing
    // load still sends it.
    QSignalSpy bitti(o.y, &app::AnaYayin::yuklemeBitti);
    o.y->BannerYukle(QStringLiteral("L"), o.y->memBannerLeft);
    ASSERT_TRUE(bitti.wait(5000));
    EXPECT_EQ(o.anahtarlar(o.y->memBannerLeft), (QList<qint64>{1, 2, 3}));
    // Position 1 is the second row, key 2, the one shown before the reload.
    EXPECT_EQ(o.y->memBannerLeft.tablo.konum(), 1);
    EXPECT_EQ(sol->anahtar, 2);
    EXPECT_TRUE(o.host->texts().isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();
    // The real table name comes back, so the second half reads real rows.
    o.fx.exec(QStringLiteral("ALTER TABLE TB_BANNER_ESKI RENAME TO TB_BANNER"));

    // Many large pictures; the window goes while the loader still reads them.
    for (int i = 0; i < 60; ++i)
        o.afisEkle(QStringLiteral("R"), 100 + i);
    o.y->BannerYukle(QStringLiteral("R"), o.y->memBannerRight);
    o.y->FooterYukle();
    // Both loads are still running when the window is reset; the test only requires that this ends
    // without a crash.
    EXPECT_TRUE(o.y->memBannerRight.yukleniyor());
    o.w.reset();
    SUCCEED();
}

TEST(Yayin, RunningTextShowsOnlyTheActiveRowsAndReloadsAfterItsPasses)
{
    YayinOrtami o;
    // Four texts: one for everyone (T), one for dealers (C), one for representatives (P), and one
    // for everyone that ended ten days ago.
    o.fx.exec(QStringLiteral("INSERT INTO tb_yuruyenyazi (yazi, sure, HEDEF_TIPI, SIRA, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES "
                             "('Birinci duyuru', 5, 'T', 1, '%1', '%2'), ('Bayilere duyuru', 7, 'C', 2, '%1', '%2'), "
                             "('Temsilcilere duyuru', 5, 'P', 3, '%1', '%2'), ('Eski duyuru', 5, 'T', 4, '%3', '%4')")
                  .arg(gun(-2), gun(5), gun(-30), gun(-10)));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    auto* led = o.bul<QWidget>("ledHaber");
    auto* yazi = o.bul<content::ui::MarqueeEtiketi>("MarqueeStatus");
    ASSERT_TRUE(led && yazi);
    EXPECT_TRUE(led->isVisible());
    EXPECT_TRUE(o.w->tmrYuruyenYazi.isActive());
    // The timer is stopped, so each manual tick advances exactly one text.
    o.w->tmrYuruyenYazi.stop();

    QStringList gosterilen;
    QList<int> sureler;
    for (int i = 0; i < 5; ++i) {
        o.y->tmrYuruyenYaziTimer();
        gosterilen << yazi->metin();
        sureler << o.w->tmrYuruyenYazi.interval();
    }
    // Only the texts for everyone and for dealers; the last one stays two turns.
    EXPECT_EQ(gosterilen, (QStringList{QStringLiteral("Birinci duyuru"), QStringLiteral("Bayilere duyuru"),
                                       QStringLiteral("Bayilere duyuru"), QStringLiteral("Birinci duyuru"),
                                       QStringLiteral("Bayilere duyuru")}));
    // Each interval is the row's `sure` in seconds times 1000: 5 gives 5000 and 7 gives 7000.
    EXPECT_EQ(sureler, (QList<int>{5000, 7000, 7000, 5000, 7000}));
    EXPECT_EQ(yazi->hiz(), 20);
    EXPECT_TRUE(yazi->kayiyor());
    EXPECT_EQ(yazi->toolTip(), QStringLiteral("Bayilere duyuru"));

    // The end of the second pass (YAZI_TEKRAR) fetches the list again and starts at its first text.
    o.fx.exec(QStringLiteral("UPDATE tb_yuruyenyazi SET yazi = 'Yeni duyuru' WHERE SIRA = 1"));
    o.y->tmrYuruyenYaziTimer();
    EXPECT_EQ(yazi->metin(), QStringLiteral("Yeni duyuru"));
    EXPECT_TRUE(o.w->tmrYuruyenYazi.isActive());
}

TEST(Yayin, StartUpNoticeIsShownAndNeverRecordedAPeriodicOneIsRecordedOnce)
{
    YayinOrtami o;
    // Notice 1 is for start-up and everyone; notice 2 is periodic, on channel 1, for dealers;
    // notice 3 is on channel 2 and already has a detail row for this terminal and customer with no
    // shown time.
    o.fx.exec(QStringLiteral("INSERT INTO tb_reklam (INCKEYNO, KANAL, YERI, TIP, ACIKLAMA, HEDEF_TIPI, BASLAMA_ZAMANI, "
                             "BITIS_ZAMANI) VALUES (1, 1, 'A', 'M', 'Hoş geldiniz', 'T', '%1', '%2'), "
                             "(2, 1, 'P', 'M', 'Filtre kampanyası', 'C', '%1', '%2'), "
                             "(3, 2, 'P', 'M', 'Mutabakat', 'C', '%1', '%2')")
                  .arg(gun(-2), gun(5)));
    o.fx.exec(QStringLiteral("INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI) "
                             "VALUES (3, 1, 'C001', NULL)"));
    QStringList gorulen;
    // Records each notice's place, operation and message, then closes it by clicking the message.
    auto kapat = [&gorulen](content::ui::TfrmBildirim* d) {
        gorulen << d->fYeri + QLatin1Char(' ') + d->fIslem + QLatin1Char(' ') + d->lblMesaj->text();
        EXPECT_TRUE(d->lblMesaj->isVisible());
        QTest::mouseClick(d->lblMesaj, Qt::LeftButton);
    };
    // The watcher has to be waiting before the session opens, because the start-up notice is shown
    // while the session opens.
    modalGelince<content::ui::TfrmBildirim>(kapat);
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    EXPECT_EQ(gorulen, QStringList{QStringLiteral("A INSERT Hoş geldiniz")});
    // The start-up notice leaves no detail row behind.
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = 1")), 0);
    EXPECT_TRUE(o.w->tmrReklam.isActive());
    EXPECT_TRUE(o.w->tmrReklam2.isActive());

    // Two ticks, each with its own watcher; only the first tick shows notice 2 and writes its
    // detail row.
    for (int i = 0; i < 2; ++i) {
        modalGelince<content::ui::TfrmBildirim>(kapat);
        o.y->tmrReklamTimer();
    }
    EXPECT_EQ(gorulen.size(), 2);  // the second tick finds it seen and shows nothing
    EXPECT_EQ(gorulen.last(), QStringLiteral("P INSERT Filtre kampanyası"));
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = 2 AND terminal_no = 1 "
                                    "AND musteri_id = 'C001'")),
              1);
    EXPECT_TRUE(o.w->tmrReklam.isActive());

    modalGelince<content::ui::TfrmBildirim>(kapat);
    // The second timer handles channel 2: it shows notice 3 and fills the time of the existing
    // detail row instead of adding a new one.
    o.y->tmrReklam2Timer();
    EXPECT_EQ(gorulen.last(), QStringLiteral("P UPDATE Mutabakat"));
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = 3 AND GOSTERIM_ZAMANI IS NULL")),
              0);
    // A stale pending modal watcher would click the next window; none is left.
    QApplication::processEvents();
}

} // namespace

namespace {

TEST(Yayin, RepresentativesSeeTheirNoticeListWhichIsReadAgainWhenShown)
{
    YayinOrtami o;
    o.fx.exec(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES "
                             "('Fiyat güncellemesi', 'Liste fiyatları değişiyor', '%1', '%2'), "
                             "('Eski', 'Bitti', '%3', '%4')")
                  .arg(gun(-2), gun(5), gun(-30), gun(-10)));
    // Mode 0 with the representative's code opens a representative session.
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    auto* pgc = o.bul<QTabWidget>("pgcPlasiyer");
    auto* sayfa = o.bul<content::ui::PlasiyerBildirimSayfasi>("tabPlasiyerBildirim");
    ASSERT_TRUE(pgc && sayfa);
    const int i = pgc->indexOf(sayfa);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(pgc->isTabVisible(i));
    EXPECT_EQ(pgc->tabText(i), QStringLiteral("Plasiyer Bildirim Ekranı"));
    // The representative's tab is brought forward first; then choosing the notice page reads its
    // list, which gives one row, because the other row has ended.
    o.s->sayfaGoster(o.s->tabPlasiyer);
    pgc->setCurrentIndex(i);
    QTableWidget* g = sayfa->grdPlasiyerBildirim;
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("Başlık"));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Fiyat güncellemesi"));
    EXPECT_EQ(sayfa->lblKayitSayisi->text(), QStringLiteral("1"));

    // A new active row; leaving the page and coming back reads the list again and shows two rows.
    o.fx.exec(QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES "
                             "('Bölge toplantısı', 'Cuma', '%1', '%2')")
                  .arg(gun(-1), gun(5)));
    pgc->setCurrentIndex(0);
    pgc->setCurrentIndex(i);
    EXPECT_EQ(g->rowCount(), 2);
    // The filter narrows the count to the one title that contains "toplantı".
    sayfa->edtFiltre->setText(QStringLiteral("toplantı"));
    EXPECT_EQ(sayfa->lblKayitSayisi->text(), QStringLiteral("1"));
}

TEST(Yayin, DealersDoNotSeeTheRepresentativesNoticeList)
{
    YayinOrtami o;
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    auto* pgc = o.bul<QTabWidget>("pgcPlasiyer");
    auto* sayfa = o.bul<content::ui::PlasiyerBildirimSayfasi>("tabPlasiyerBildirim");
    ASSERT_TRUE(pgc && sayfa);
    // For a dealer the notice page exists in the window, but its tab is hidden.
    EXPECT_FALSE(pgc->isTabVisible(pgc->indexOf(sayfa)));
}

} // namespace
