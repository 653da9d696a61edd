// Every analysis of the finance, stock, representative, sales-support and card-payment pages run
// once against a demo database of 20,000 products and against one of 2,000 as the baseline:
// the time of each statement and the ratio, so a procedure that grows faster than its data
// stands out.
//
//   build/bench/accounts_analiz_bench

#include "catalogue_bench_ortak.h"
#include "CompanyDb.h"
#include "accounts/Raporlar.h"
#include "db/Connection.h"
#include "generator/DemoDataGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The result of one report: milliseconds spent on its statements and the row count of its main
// statement. Looking up a report that the larger run lacks yields the zero defaults.
struct Olcum {
    double ms = 0;
    qsizetype satir = 0;
};

// Opens the database as application "P01.t1.v1" and builds one input for customer B0001 and
// representative P01, covering 1 January to 31 December of the current year. It runs every report
// with that input and keys the results by tab name, so a repeated tab name keeps only the last
// report.
QMap<QString, Olcum> olc(const QString& dosya)
{
    auto c = katalogbench::baglan(dosya, QStringLiteral("P01.t1.v1"));
    accounts::RaporGirdisi g;
    g.cariKodu = QStringLiteral("B0001");
    g.cariPlasiyerKodu = QStringLiteral("P01");
    g.secilenPlasiyer = QStringLiteral("P01");
    g.bas = QDate(QDate::currentDate().year(), 1, 1);
    g.bit = QDate(QDate::currentDate().year(), 12, 31);
    QMap<QString, Olcum> m;
    for (const accounts::RaporTanimi& r : accounts::raporlar()) {
        const auto p = accounts::raporParametreleri(r, g);
        QElapsedTimer t;
        t.start();
        // The timer covers both the main and the detail statement, but only the main statement's
        // rows are counted.
        const db::ResultSet rs = accounts::raporCalistir(*c, r.komut, *p);
        if (!r.detayKomut.isEmpty())
            accounts::raporCalistir(*c, r.detayKomut, *p);
        // nsecsElapsed()/1e6 keeps fractions of a millisecond, which elapsed() would round away.
        m.insert(r.sekme, {t.nsecsElapsed() / 1e6, rs.rows.size()});
    }
    return m;
}

// The file is named after its product count (demo2000.db, demo20000.db), so both databases can sit
// in the one temporary folder.
QString uret(const QTemporaryDir& d, qint64 urun)
{
    const QString yol = d.filePath(QStringLiteral("demo%1.db").arg(urun));
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = urun;
    companydb::DemoDataGenerator(o).uret(yol);
    return yol;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    // The temporary folder and both generated databases are removed when main returns.
    QTemporaryDir d;
    const auto kucuk = olc(uret(d, 2000));
    const auto buyuk = olc(uret(d, 20000));
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("rapor"), -24)
               .arg(QStringLiteral("2k ms"), 9)
               .arg(QStringLiteral("satır"), 7)
               .arg(QStringLiteral("20k ms"), 9)
               .arg(QStringLiteral("satır"), 7)
               .arg(QStringLiteral("oran"), 6);
    // Walks the smaller run's reports. The ratio is large over small: 4.0 ms against 40.0 ms
    // prints 10.0, and a zero baseline prints 0 instead of dividing.
    for (auto it = kucuk.cbegin(); it != kucuk.cend(); ++it) {
        const Olcum b = buyuk.value(it.key());
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(it.key(), -24)
                   .arg(it->ms, 9, 'f', 1)
                   .arg(it->satir, 7)
                   .arg(b.ms, 9, 'f', 1)
                   .arg(b.satir, 7)
                   .arg(it->ms > 0 ? b.ms / it->ms : 0, 6, 'f', 1);
    }
    return 0;
}
