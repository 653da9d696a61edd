#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace reports {

enum class Hiza { Sol, Orta, Sag };

// A column of the report's table. Widths are shares of the printable width.
struct RaporKolonu {
    QString baslik;
    double pay = 1;
    Hiza hiza = Hiza::Sol;
};

// A line of the block under the title: a text on the left, optionally one on the right.
struct BilgiSatiri {
    QString sol;
    QString sag;
};

// One line of the table. Detail lines carry one text per column; a group header spans the
// table; total lines carry texts only in the columns they total, under a rule.
struct RaporSatiri {
    enum class Tur { Detay, GrupBaslik, Toplam };
    Tur tur = Tur::Detay;
    QStringList hucreler;  // Detay/Toplam: per column ("" leaves the cell empty)
    QString metin;         // GrupBaslik
};

// A report laid out like a designed one: the distributor's name and the title on top, the
// parameters, the table with its column captions repeated on every page, total lines, closing
// lines and "Sayfa n / m" at the foot of each page. Every value is text, already formatted.
struct Rapor {
    QString ad;                     // the report's name: preview caption, PDF title, file name
    QString firmaUnvan;             // centred, bold, first line
    QString baslik;                 // title under it (may be empty)
    QList<BilgiSatiri> bilgiler;    // parameters and header fields
    QList<RaporKolonu> kolonlar;
    QList<RaporSatiri> satirlar;
    QStringList kapanis;            // lines after the table (totals in words, dates …)
    QString sayfaAltBilgi = QStringLiteral("Sayfa %1 / %2");

    QPageSize sayfa = QPageSize(QPageSize::A4);
    QPageLayout::Orientation yon = QPageLayout::Portrait;
    QMarginsF kenarMm = QMarginsF(10, 10, 10, 10);
    double yaziPuntosu = 9;
    // Called with (page drawn, pages) while a long report is drawn or written.
    std::function<void(int, int)> ilerleme;

    RaporSatiri& detay(const QStringList& hucreler);
    RaporSatiri& toplam(const QStringList& hucreler);
    RaporSatiri& grup(const QString& metin);
};

// Lays the report out on a device's pages and draws them; the device's page size and margins
// are set from the report. Returns the number of pages drawn.
int ciz(const Rapor& r, QPagedPaintDevice& cihaz);

// Writes the report as a PDF file; false when the file cannot be written.
bool pdfYaz(const Rapor& r, const QString& dosya);

// Number texts of reports: "%2.2n" is 1.234,56 (grouped, two decimals, decimal comma).
QString tutarMetni(double v);
QString tarihMetni(const class QDate& d);  // dd.MM.yyyy

} // namespace reports
