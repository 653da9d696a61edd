// What the result grid puts on the screen: icons at the size of their set, rows that grow for
// long product names. The grid is painted offscreen and its pixels are measured.
#include "catalogue/KolonTanimlari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace catalogue;
using namespace catalogue::ui;

namespace {

// The smallest rectangle inside `hucre` holding every pixel that differs from the cell's own
// background (taken at its top-left corner, which the icon never reaches).
QRect boyaliAlan(const QImage& im, const QRect& hucre)
{
    // The last pixel row and column belong to the grid lines.
    const QRect r = hucre.adjusted(0, 0, -2, -2);
    const QRgb zemin = im.pixel(r.topLeft() + QPoint(1, 1));
    QRect alan;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (im.pixel(x, y) != zemin)
                alan |= QRect(x, y, 1, 1);
    return alan;
}

struct IzgaraOrtami {
    SonucModeli model{aramaKolonlari()};
    KatalogIzgara izgara;

    explicit IzgaraOrtami(const QList<QList<QVariant>>& satirlar)
    {
        db::ResultSet rs;
        rs.columns = {QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("STOKICON"),
                      QStringLiteral("muadil"),    QStringLiteral("stok_durum"), QStringLiteral("STOKNOT")};
        rs.rows = satirlar;
        izgara.setModel(&model);
        model.setSonuc(rs);
        for (int i = 0; i < model.columnCount(); ++i) {
            const QString& ad = model.kolonlar()[i].ad;
            const bool goster = ad == QLatin1String("grdAramaViewstokkodu") || ad == QLatin1String("grdAramaViewStokAdi")
                                || ad == QLatin1String("grdAramaViewStokIcon") || ad == QLatin1String("grdAramaViewmuadil")
                                || ad == QLatin1String("grdAramaViewStokDurumu") || ad == QLatin1String("grdAramaViewStokNot");
            izgara.setColumnHidden(i, !goster);
            if (goster)
                izgara.setColumnWidth(i, model.kolonlar()[i].genislik);
        }
        izgara.resize(1000, 300);
        izgara.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&izgara));
        QTest::qWait(20);
    }
    int kolon(const char* ad) const
    {
        const int k = model.kolon(QString::fromLatin1(ad));
        EXPECT_GE(k, 0) << "no column " << ad;
        return k;
    }
};

} // namespace

TEST(IzgaraCizim, EveryIconIsDrawnAtTheSizeOfItsSet)
{
    IzgaraOrtami o({{QStringLiteral("K1"), QStringLiteral("FREN BALATASI"), QStringLiteral("1234"), 1,
                     QStringLiteral("1VAR"), 1}});
    const QImage resim = o.izgara.viewport()->grab().toImage();
    struct Durum {
        const char* kolon;
        Ikon ikon;
    };
    const QList<Durum> durumlar{
        {"grdAramaViewStokIcon", alimSepetIkonu(QStringLiteral("1234"))},    // "Alım / Sepet", 64x16
        {"grdAramaViewmuadil", muadilRozeti(1, true)},                       // "MUADİL" badge, 60x18
        {"grdAramaViewStokDurumu", stokDurumIkonu(QStringLiteral("1VAR"))},  // 16x16
        {"grdAramaViewStokNot", stokNotIkonu(1)},                            // 24x24
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.kolon);
        const QRect hucre = o.izgara.visualRect(o.model.index(0, o.kolon(d.kolon)));
        ASSERT_TRUE(hucre.isValid());
        // The icon painted alone at the size of its set, on the cell's background.
        const QSize boyut = ikonBoyutu(d.ikon.set);
        QImage tek(boyut + QSize(8, 8), QImage::Format_ARGB32);
        tek.fill(resim.pixel(hucre.topLeft() + QPoint(1, 1)));
        {
            QPainter p(&tek);
            SonucModeli::ikon(d.ikon).paint(&p, QRect(QPoint(4, 4), boyut));
        }
        const QRect beklenen = boyaliAlan(tek, tek.rect().adjusted(0, 0, 2, 2));
        ASSERT_FALSE(beklenen.isEmpty());
        const QRect alan = boyaliAlan(resim, hucre);
        EXPECT_NEAR(alan.width(), beklenen.width(), 1);
        EXPECT_NEAR(alan.height(), beklenen.height(), 1);
    }
}

TEST(IzgaraCizim, RowsGrowForLongNamesAndOthersKeepTheirHeight)
{
    const QString uzun = QStringLiteral("ÖN FREN BALATASI TAKIMI DİSK FRENLİ SENSÖRLÜ VOLKSWAGEN GOLF VII "
                                        "PASSAT B8 AUDI A3 SKODA OCTAVIA SEAT LEON UYUMLU ORİJİNAL KALİTE");
    IzgaraOrtami o({{QStringLiteral("K1"), uzun, QString(), 0, QString(), 0},
                    {QStringLiteral("K2"), QStringLiteral("YAĞ FİLTRESİ"), QString(), 0, QString(), 0}});
    const int taban = o.izgara.verticalHeader()->defaultSectionSize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.izgara.rowHeight(0) > taban; }, 2000));
    // The whole name fits the grown row.
    const int ad = o.kolon("grdAramaViewStokAdi");
    const QFontMetrics fm(o.izgara.font());
    const QRect metin = fm.boundingRect(QRect(0, 0, o.izgara.columnWidth(ad) - 8, 10000), Qt::TextWordWrap, uzun);
    EXPECT_GE(o.izgara.rowHeight(0), metin.height());
    EXPECT_EQ(o.izgara.rowHeight(1), taban);
    // A narrower column wraps the name into more lines: the row grows again.
    const int once = o.izgara.rowHeight(0);
    o.izgara.setColumnWidth(ad, 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.izgara.rowHeight(0) > once; }, 2000));
    EXPECT_EQ(o.izgara.rowHeight(1), taban);
}
