/*
 * Lays a Rapor out as fixed-height pieces and draws them page by page on a paged device. Dizgi
 * measures fonts on the painter's device and splits the printable width into columns by share. Its
 * yerlestir turns the title, parameters, table lines and closing lines into Parca objects, each
 * with a height and a drawing closure, and then packs them into pages. yap sets the page layout,
 * begins the painter, draws each page's pieces from the top down, adds the footer and reports
 * progress. pdfYaz runs the same drawing on a 300 dpi PDF writer.
 */
#include "Rapor.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

namespace reports {

RaporSatiri& Rapor::detay(const QStringList& hucreler)
{
    // Returns a reference to the appended line so the caller can adjust it straight away.
    satirlar.append(RaporSatiri{RaporSatiri::Tur::Detay, hucreler, {}});
    return satirlar.last();
}

RaporSatiri& Rapor::toplam(const QStringList& hucreler)
{
    satirlar.append(RaporSatiri{RaporSatiri::Tur::Toplam, hucreler, {}});
    return satirlar.last();
}

RaporSatiri& Rapor::grup(const QString& metin)
{
    satirlar.append(RaporSatiri{RaporSatiri::Tur::GrupBaslik, {}, metin});
    return satirlar.last();
}

QString tutarMetni(double v)
{
    // The Turkish locale groups thousands with a dot and uses a decimal comma, so 1234.5 becomes
    // "1.234,50".
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(v, 'f', 2);
}

QString tarihMetni(const QDate& d)
{
    // An invalid or null date gives an empty text.
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

namespace {

// One piece of the laid-out report: its height and how to draw it at a given top.
struct Parca {
    double yukseklik = 0;
    bool tablo = false;  // part of the table: a new page repeats the column captions first
    std::function<void(QPainter&, double)> ciz;
};

struct Yerlesim {
    QList<QList<int>> sayfalar;  // indexes into parcalar per page; -1 = the column captions
    QList<Parca> parcalar;
    Parca kolonBasliklari;
    // genislik and yukseklik are the usable area; yukseklik already has the footer band altBilgi
    // taken off.
    double genislik = 0, yukseklik = 0, altBilgi = 0;
};

class Dizgi {
public:
    Dizgi(const Rapor& r, QPainter& p) : m_r(r), m_p(p)
    {
        // Sizes come from the painter's viewport, so every coordinate and height below is in the
        // device's units.
        const QRect alan = m_p.viewport();
        m_w = alan.width();
        m_h = alan.height();
        m_normal = QFont(QStringLiteral("DejaVu Sans"));
        m_normal.setPointSizeF(r.yaziPuntosu);
        m_kalin = m_normal;
        m_kalin.setBold(true);
        m_unvan = m_kalin;
        m_unvan.setPointSizeF(r.yaziPuntosu + 3);
        m_baslik = m_kalin;
        m_baslik.setPointSizeF(r.yaziPuntosu + 2);
        // Column widths split m_w in proportion to their pay, and a negative share counts as zero.
        // Shares 1, 2, 1 on a width of 2000 give widths 500, 1000, 500 at x 0, 500, 1500; if every
        // share is zero, every column gets width 0.
        double toplamPay = 0;
        for (const RaporKolonu& k : r.kolonlar)
            toplamPay += qMax(0.0, k.pay);
        double x = 0;
        for (const RaporKolonu& k : r.kolonlar) {
            const double w = toplamPay > 0 ? m_w * qMax(0.0, k.pay) / toplamPay : 0;
            m_x << x;
            m_kw << w;
            x += w;
        }
    }

    Yerlesim yerlestir()
    {
        Yerlesim y;
        y.genislik = m_w;
        // The footer band is 1.6 normal lines high and is cut from the bottom of every page.
        y.altBilgi = satir(m_normal) * 1.6;
        y.yukseklik = m_h - y.altBilgi;

        if (!m_r.firmaUnvan.isEmpty())
            y.parcalar << metinParcasi(m_r.firmaUnvan, m_unvan, Qt::AlignHCenter);
        if (!m_r.baslik.isEmpty())
            y.parcalar << metinParcasi(m_r.baslik, m_baslik, Qt::AlignHCenter);
        // A half-line gap follows the heading only when there is a heading.
        if (!m_r.firmaUnvan.isEmpty() || !m_r.baslik.isEmpty())
            y.parcalar << bosluk(satir(m_normal) * 0.5);
        for (const BilgiSatiri& b : m_r.bilgiler)
            y.parcalar << bilgiParcasi(b);
        if (!m_r.bilgiler.isEmpty())
            y.parcalar << bosluk(satir(m_normal) * 0.5);

        // The captions are kept out of parcalar; a page refers to them with -1.
        y.kolonBasliklari = kolonBaslikParcasi();
        for (const RaporSatiri& s : m_r.satirlar)
            y.parcalar << satirParcasi(s);
        if (!m_r.kapanis.isEmpty())
            y.parcalar << bosluk(satir(m_normal) * 0.5);
        for (const QString& k : m_r.kapanis)
            y.parcalar << metinParcasi(k, m_normal, Qt::AlignLeft);

        // Pages: the column captions open the table and every page it continues on.
        QList<int> sayfa;
        double kullanilan = 0;
        bool tabloAcik = false;
        for (int i = 0; i < y.parcalar.size(); ++i) {
            const Parca& p = y.parcalar[i];
            // A table piece that opens the table on a page also needs room for the captions placed
            // before it.
            const double bas = p.tablo && !tabloAcik ? y.kolonBasliklari.yukseklik : 0;
            // Breaks when the piece, plus any captions, would not fit, but never on an empty page,
            // so a piece taller than a page goes alone on its page and overflows it.
            if (kullanilan + bas + p.yukseklik > y.yukseklik && !sayfa.isEmpty()) {
                y.sayfalar << sayfa;
                sayfa.clear();
                kullanilan = 0;
                // Resetting tabloAcik makes the next table piece repeat the captions. With a
                // height of 100, captions of 10 and rows of 20, page one holds the captions and
                // four rows (90); the fifth row would reach 110, so it opens page two behind new
                // captions. Pieces that are not part of the table, such as the closing lines,
                // never bring captions.
                tabloAcik = false;
            }
            if (p.tablo && !tabloAcik) {
                sayfa << -1;
                kullanilan += y.kolonBasliklari.yukseklik;
                tabloAcik = true;
            }
            sayfa << i;
            kullanilan += p.yukseklik;
        }
        // The last, partly filled page is kept, and an empty report still yields one empty page,
        // so the footer is drawn.
        if (!sayfa.isEmpty() || y.sayfalar.isEmpty())
            y.sayfalar << sayfa;
        return y;
    }

    void sayfaAltBilgisi(const Yerlesim& y, int sayfa, int toplam)
    {
        m_p.setFont(m_normal);
        // %1 and %2 take the page number and the page count, e.g. "Sayfa 2 / 5".
        const QString t = m_r.sayfaAltBilgi.arg(sayfa).arg(toplam);
        m_p.drawText(QRectF(0, m_h - y.altBilgi, m_w, y.altBilgi), Qt::AlignRight | Qt::AlignBottom, t);
    }

private:
    // A line is the font's height on the device plus a quarter for spacing.
    double satir(const QFont& f) const { return QFontMetricsF(f, m_p.device()).height() * 1.25; }

    Parca metinParcasi(const QString& metin, const QFont& f, Qt::Alignment hiza)
    {
        Parca p;
        p.yukseklik = satir(f);
        const double w = m_w;
        // Text, font and sizes are copied into the closure, which draws the text vertically
        // centred in a strip as high as the piece and as wide as the page.
        p.ciz = [metin, f, hiza, w, h = p.yukseklik](QPainter& ptr, double y) {
            ptr.setFont(f);
            ptr.drawText(QRectF(0, y, w, h), hiza | Qt::AlignVCenter, metin);
        };
        return p;
    }

    Parca bosluk(double h)
    {
        Parca p;
        p.yukseklik = h;
        p.ciz = [](QPainter&, double) {};
        return p;
    }

    Parca bilgiParcasi(const BilgiSatiri& b)
    {
        Parca p;
        p.yukseklik = satir(m_normal);
        const double w = m_w;
        p.ciz = [b, f = m_normal, w, h = p.yukseklik](QPainter& ptr, double y) {
            ptr.setFont(f);
            // The right text starts at 62% of the width; the left text ends 4 units before that,
            // or takes the whole width when there is no right text.
            const double sagX = w * 0.62;
            ptr.drawText(QRectF(0, y, b.sag.isEmpty() ? w : sagX - 4, h), Qt::AlignLeft | Qt::AlignVCenter, b.sol);
            if (!b.sag.isEmpty())
                ptr.drawText(QRectF(sagX, y, w - sagX, h), Qt::AlignLeft | Qt::AlignVCenter, b.sag);
        };
        return p;
    }

    Qt::Alignment hizasi(int kolon) const
    {
        // Any value other than Orta or Sag falls back to left alignment.
        switch (m_r.kolonlar[kolon].hiza) {
        case Hiza::Orta:
            return Qt::AlignHCenter;
        case Hiza::Sag:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
        }
    }

    // Draws one text per column, elided to its cell.
    void hucreler(QPainter& ptr, const QStringList& metinler, double y, double h, const QFont& f) const
    {
        ptr.setFont(f);
        const QFontMetricsF fm(f, ptr.device());
        // Each cell is inset on both sides by 0.4 of an average character width, and a text too
        // long for it is cut with an ellipsis; empty texts and texts beyond the column count are
        // skipped.
        const double ic = fm.averageCharWidth() * 0.4;
        for (int i = 0; i < m_r.kolonlar.size() && i < metinler.size(); ++i) {
            if (metinler[i].isEmpty())
                continue;
            const QRectF r(m_x[i] + ic, y, qMax(0.0, m_kw[i] - 2 * ic), h);
            ptr.drawText(r, hizasi(i) | Qt::AlignVCenter, fm.elidedText(metinler[i], Qt::ElideRight, r.width()));
        }
    }

    Parca kolonBaslikParcasi()
    {
        Parca p;
        p.yukseklik = satir(m_kalin) * 1.1;
        QStringList basliklar;
        for (const RaporKolonu& k : m_r.kolonlar)
            basliklar << k.baslik;
        // The closure captures this to call hucreler and read m_kalin and m_w, so it can only run
        // while the Dizgi exists, as it does inside yap.
        p.ciz = [this, basliklar, h = p.yukseklik](QPainter& ptr, double y) {
            hucreler(ptr, basliklar, y, h, m_kalin);
            // The rule sits at the bottom of the caption strip and spans the full width.
            ptr.drawLine(QPointF(0, y + h - 1), QPointF(m_w, y + h - 1));
        };
        return p;
    }

    Parca satirParcasi(const RaporSatiri& s)
    {
        Parca p;
        // Every kind of table line is marked tablo, so a page break repeats the captions before
        // it.
        p.tablo = true;
        switch (s.tur) {
        case RaporSatiri::Tur::Detay:
            p.yukseklik = satir(m_normal);
            p.ciz = [this, s, h = p.yukseklik](QPainter& ptr, double y) { hucreler(ptr, s.hucreler, y, h, m_normal); };
            break;
        case RaporSatiri::Tur::GrupBaslik:
            p.yukseklik = satir(m_kalin);
            p.ciz = [this, s, h = p.yukseklik](QPainter& ptr, double y) {
                ptr.setFont(m_kalin);
                ptr.drawText(QRectF(0, y, m_w, h), Qt::AlignLeft | Qt::AlignVCenter, s.metin);
            };
            break;
        case RaporSatiri::Tur::Toplam:
            // A total line is 10% taller than a bold line to make room for its rule, and its cells
            // are drawn 2 units lower.
            p.yukseklik = satir(m_kalin) * 1.1;
            p.ciz = [this, s, h = p.yukseklik](QPainter& ptr, double y) {
                // The rule runs over the totalled columns only.
                for (int i = 0; i < s.hucreler.size() && i < m_x.size(); ++i)
                    if (!s.hucreler[i].isEmpty())
                        ptr.drawLine(QPointF(m_x[i], y + 1), QPointF(m_x[i] + m_kw[i], y + 1));
                hucreler(ptr, s.hucreler, y + 2, h - 2, m_kalin);
            };
            break;
        }
        return p;
    }

    const Rapor& m_r;
    QPainter& m_p;
    double m_w = 0, m_h = 0;
    QFont m_normal, m_kalin, m_unvan, m_baslik;
    QList<double> m_x, m_kw;
};

void sayfaAyarla(const Rapor& r, QPagedPaintDevice& cihaz)
{
    cihaz.setPageLayout(QPageLayout(r.sayfa, r.yon, r.kenarMm, QPageLayout::Millimeter));
}

int yap(const Rapor& r, QPagedPaintDevice& cihaz)
{
    sayfaAyarla(r, cihaz);
    QPainter p;
    // If the painter cannot begin on the device, nothing is drawn and 0 pages are reported, which
    // pdfYaz counts as failure.
    if (!p.begin(&cihaz))
        return 0;
    Dizgi d(r, p);
    const Yerlesim y = d.yerlestir();
    const int toplam = int(y.sayfalar.size());
    for (int s = 0; s < toplam; ++s) {
        // Each page after the first needs newPage, because the painter begins on the first one.
        if (s > 0)
            cihaz.newPage();
        double ust = 0;
        for (int i : y.sayfalar[s]) {
            // Each piece is drawn at the running top, which then moves down by the piece's height.
            const Parca& parca = i < 0 ? y.kolonBasliklari : y.parcalar[i];
            parca.ciz(p, ust);
            ust += parca.yukseklik;
        }
        d.sayfaAltBilgisi(y, s + 1, toplam);
        if (r.ilerleme)
            r.ilerleme(s + 1, toplam);
    }
    p.end();
    return toplam;
}

} // namespace

int ciz(const Rapor& r, QPagedPaintDevice& cihaz)
{
    return yap(r, cihaz);
}

bool pdfYaz(const Rapor& r, const QString& dosya)
{
    {
        // The file is opened for writing and closed at the end of this block, which tells whether
        // it can be written before the QPdfWriter is made from the file name.
        QFile f(dosya);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter w(dosya);
    // The resolution sets the device units, so the viewport and the font measurements scale
    // together.
    w.setResolution(300);
    w.setTitle(!r.ad.isEmpty() ? r.ad : r.baslik);
    w.setCreator(QStringLiteral("Tervana B2B"));
    return ciz(r, w) > 0;
}

} // namespace reports
