// The main window on the most common laptop screen, 1366 × 768, maximised under a window manager
// (a title bar of about 30 pixels leaves 738): in every role and on every page the window keeps
// that size and every command and total of the page lies inside it.
#include "AnaPencereOrtami.h"

#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "common/ui/Icons.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "ui/AnaSayfalar.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

constexpr QSize kEkran(1366, 738);

struct Ortam : AnaPencereOrtami {
    app::AnaSayfalar* s = nullptr;

    Ortam()
    {
        s = &app::AnaSayfalar::kur(*w);
        // Everything the settings can add to the header and the basket page at once, and a long
        // customer name.
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET DOVIZ_ISVISIBLE = 1, SEPET_KARSILANABILIR = 1, IS_COKLUSUBE = 1, "
                               "SEPET_HIZLICARI = 1, STOKBAKIYECOLON = 3, MUSTERIISIM = 'E', "
                               "PRG_BILGI = 'Destek hattı: 0212 000 00 00 — hafta içi 08:30-18:00, Cumartesi 09:00-13:00'"));
        fx.exec(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'Doğan Oto Yedek Parça Otomotiv Sanayi ve Ticaret "
                               "Limited Şirketi Ümraniye Sanayi Sitesi Şubesi' WHERE cari_kod = 'C001'"));
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    }

    // The widget is shown whole inside the window: nothing of it is cut off by the window's edge.
    void penceredeTam(QWidget* x, const char* ne)
    {
        ASSERT_NE(x, nullptr) << ne;
        EXPECT_TRUE(x->isVisible()) << ne;
        const QRect r(x->mapTo(w.get(), QPoint(0, 0)), x->size());
        EXPECT_TRUE(w->rect().contains(r)) << ne << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                           << r.height();
    }
};

} // namespace

TEST(EkranYerlesimi, EveryPageFitsA1366x768ScreenInEveryRole)
{
    struct Rol {
        const char* ad;
        int mod;
        QString kod, sifre;
    };
    const QList<Rol> roller{{"dealer", 1, QStringLiteral("C001"), kBayiSifre},
                            {"representative", 0, QStringLiteral("PLS1"), kTemsilciSifre},
                            {"office", 0, QStringLiteral("OFIS"), kOfisSifre}};
    for (const Rol& rol : roller) {
        SCOPED_TRACE(rol.ad);
        Ortam o;
        o.oturumAc(rol.mod, rol.kod, rol.sifre, kEkran);
        QTabWidget* pc = o.w->pcAna;
        int sayfa = 0;
        for (int i = 0; i < pc->count(); ++i) {
            if (!pc->isTabVisible(i))
                continue;
            ++sayfa;
            SCOPED_TRACE(pc->tabText(i).toStdString());
            pc->setCurrentIndex(i);
            QApplication::processEvents();
            // No page asks for more than the screen.
            const QSize en = o.w->minimumSizeHint();
            EXPECT_LE(en.width(), kEkran.width());
            EXPECT_LE(en.height(), kEkran.height());
            EXPECT_EQ(o.w->width(), kEkran.width());
            EXPECT_EQ(o.w->height(), kEkran.height());
            // The header's exchange rates and every control the page shows.
            o.penceredeTam(o.w->pnlEuro, "pnlEuro");
            o.penceredeTam(o.w->pnlDolar, "pnlDolar");
            QWidget* p = pc->widget(i);
            for (QWidget* x : p->findChildren<QWidget*>()) {
                if (!x->isVisible() || x->objectName().isEmpty()
                    || !(qobject_cast<QAbstractButton*>(x) || qobject_cast<QLineEdit*>(x) || qobject_cast<QComboBox*>(x)))
                    continue;
                o.penceredeTam(x, x->objectName().toUtf8().constData());
            }
        }
        // What the toolbar cannot fit waits behind its overflow arrow, which must then be seen.
        QToolBar* tb = o.w->tbAna;
        int tasan = 0;
        for (QAction* a : tb->actions()) {
            QWidget* x = tb->widgetForAction(a);
            if (a->isVisible() && x && !x->isVisible())
                ++tasan;
        }
        auto* diger = tb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(diger, nullptr);
        if (tasan > 0) {
            // Qt lays the arrow out one pixel past the toolbar's right edge.
            EXPECT_TRUE(diger->isVisible());
            const QRect r(diger->mapTo(o.w.get(), QPoint(0, 0)), diger->size());
            EXPECT_GE(o.w->rect().intersected(r).width(), r.width() - 1);
            EXPECT_GE(r.width(), 24);
            EXPECT_FALSE(diger->icon().isNull());
            EXPECT_EQ(diger->toolTip(), QStringLiteral("Diğer düğmeler"));
        }
        if (rol.ad == std::string("office"))
            EXPECT_GT(tasan, 0) << "the office's toolbar was expected not to fit; drop this line if it now does";
        EXPECT_GE(sayfa, 4);
        // The basket's commands and totals by name, so a page that lost them cannot pass.
        o.s->btnSepet->trigger();
        QApplication::processEvents();
        basketview::ui::SepetSayfasi* b = o.s->sepet;
        ASSERT_NE(b, nullptr);
        if (!b->btnSepetSil->isHidden())
            o.penceredeTam(b->btnSepetSil, "btnSepetSil");
        o.penceredeTam(b->btnSiparisGonder, "btnSiparisGonder");
        for (QLineEdit* t : {b->numBrutTutar, b->numIskonto, b->numAraToplam, b->numKDV, b->numGenelToplam})
            o.penceredeTam(t, t->objectName().toUtf8().constData());
        for (QLineEdit* t : {b->numKToplam, b->numKKdv, b->numKGenelToplam})
            o.penceredeTam(t, t->objectName().toUtf8().constData());
    }
}

// What the settings and the build give the window at start: captions, the older toolbar icons,
// the colours of the pressed tool button and of the editor that has the keyboard, the catalogue
// button's name, the card-payment picture, the stock page's start.
TEST(EkranYerlesimi, StartUpCaptionsIconsColoursAndPictures)
{
    Ortam o;
    QImage pos(7, 5, QImage::Format_RGB32);
    pos.fill(Qt::red);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    pos.save(&tampon, "PNG");
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISKATALOG = 1, KATALOG_NAME = 'Parça Kataloğu', POS_IMAGE = X'%1'")
                  .arg(QString::fromLatin1(png.toHex())));
    o.oturumAc(0, QStringLiteral("OFIS"), kOfisSifre, kEkran);
    // The catalogue and payment pages come later: their items take what was decided before them.
    auto* posSayfasi = new QWidget;
    posSayfasi->setObjectName(QStringLiteral("tabSanalPOS"));
    auto* imgPOS = new QLabel(posSayfasi);
    imgPOS->setObjectName(QStringLiteral("imgPOS"));
    auto* taccat = new QToolButton(posSayfasi);
    taccat->setObjectName(QStringLiteral("btnTaccat"));
    taccat->setText(QStringLiteral("Repxpert"));
    o.w->sayfaEkle(posSayfasi, QStringLiteral("Sanal Pos"));

    EXPECT_EQ(taccat->text(), QStringLiteral("Parça Kataloğu"));
    ASSERT_FALSE(imgPOS->pixmap().isNull());
    EXPECT_EQ(imgPOS->pixmap().size(), QSize(7, 5));
    EXPECT_EQ(o.s->btnSatisDestek->text(), QStringLiteral("Satış Destek"));
    EXPECT_EQ(o.w->pcAna->tabText(o.w->pcAna->indexOf(o.s->tabSatisDestek)), QStringLiteral("Satış Destek"));
    auto* yaslandirma = o.s->tabFinans->findChild<QPushButton*>(QStringLiteral("btnYaslandirma"));
    ASSERT_NE(yaslandirma, nullptr);
    EXPECT_EQ(yaslandirma->text(), QStringLiteral("Yaşlandırma Hesapla"));

    // The older icon set of this build on the toolbar's buttons.
    const QList<QPair<QAction*, int>> ikonlar{{o.s->btnArama, 1}, {o.s->btnSepet, 3}, {o.s->btnStok, 21},
                                              {o.s->btnFinans, 17}, {o.s->btnPlasiyer, 18}, {o.s->btnSatisDestek, 19}};
    for (const auto& [a, indeks] : ikonlar)
        EXPECT_EQ(a->icon().pixmap(32, 32).toImage(), common::ui::eskiIkon(indeks).pixmap(32, 32).toImage())
            << a->objectName().toStdString();

    // The stock page opens on today's goods-in, for today.
    o.s->btnStok->trigger();
    EXPECT_EQ(o.s->stok->pgcStok->currentWidget(), o.s->stok->bugunGiren);
    EXPECT_EQ(o.s->stok->bugunGiren->dtIlk->date(), QDate::currentDate());

    // The pressed page button wears the tool-button gradient, light at the top, darker below.
    o.s->btnArama->trigger();
    QApplication::processEvents();
    QWidget* dugme = o.w->tbAna->widgetForAction(o.s->btnArama);
    ASSERT_NE(dugme, nullptr);
    const QImage d = dugme->grab().toImage();
    auto yakin = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16
               && std::abs(a.blue() - b.blue()) <= 16;
    };
    const QColor ust(d.pixel(d.width() / 2, 3)), alt(d.pixel(d.width() / 2, d.height() - 4));
    EXPECT_TRUE(yakin(ust, QColor(255, 237, 191))) << ust.name().toStdString();  // 12578303
    EXPECT_TRUE(yakin(alt, QColor(255, 186, 82))) << alt.name().toStdString();   // 5421823

    // The editor with the keyboard takes the focus colour.
    auto* hizli = o.s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    ASSERT_NE(hizli, nullptr);
    hizli->clear();
    hizli->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hizli->hasFocus(); }, 2000));
    const QImage e = hizli->grab().toImage();
    EXPECT_EQ(QColor(e.pixel(e.width() - 8, e.height() / 2)), QColor(255, 255, 191));  // 12582911
}
