// Demo-data generation rate (products per second) and database size per product, at a small
// size as the baseline and at 100,000 products. The million-product run is timed by hand:
//   b2b-demodata --products 1000000 --out FILE
#include "CompanyDb.h"
#include "generator/DemoDataGenerator.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// One run's generation rate and file size per product, kept so main can compare the two sizes
// after every benchmark has finished.
struct Olcum {
    double urunSaniye = 0;
    double baytUrun = 0;
};
// Keyed by product count; each iteration overwrites its entry, and with Iterations(1) each Arg
// leaves exactly one.
std::map<qint64, Olcum> g_olcumler;

void BM_DemoVeriUretimi(benchmark::State& state)
{
    const qint64 urun = state.range(0);
    QTemporaryDir dir;
    int no = 0;
    for (auto _ : state) {
        // Each iteration writes a new file name, so no run reuses an earlier database; the
        // temporary folder is removed with them when the function returns.
        const QString yol = dir.filePath(QStringLiteral("demo%1.db").arg(no++));
        companydb::DemoDataGenerator::Options o;
        o.urunSayisi = urun;
        o.tohum = 1;
        o.bugun = QDate(2025, 6, 30);
        // Only the uret call is timed, and with UseManualTime the reported time is this span
        // alone.
        const auto bas = std::chrono::steady_clock::now();
        companydb::DemoDataGenerator(o).uret(yol);
        const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
        state.SetIterationTime(sn);
        const double boyut = static_cast<double>(QFileInfo(yol).size());
        // For example, 100,000 products in 20 s give 5,000 urun/sn, and a 50,000,000-byte file
        // gives 500 bayt/urun.
        g_olcumler[urun] = {urun / sn, boyut / urun};
        state.counters["urun/sn"] = urun / sn;
        state.counters["bayt/urun"] = boyut / urun;
    }
}
BENCHMARK(BM_DemoVeriUretimi)->Arg(2000)->Arg(100000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Lets QGuiApplication start without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    companydb::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The summary needs both sizes, so a benchmark filter that skips either one prints nothing
    // here.
    if (g_olcumler.count(2000) && g_olcumler.count(100000)) {
        const Olcum& k = g_olcumler[2000];
        const Olcum& b = g_olcumler[100000];
        std::printf("Uretim hizi: 2.000 urunde %.0f urun/sn, 100.000 urunde %.0f urun/sn; oran (100.000 / 2.000) %.2f\n",
                    k.urunSaniye, b.urunSaniye, b.urunSaniye / k.urunSaniye);
        std::printf("Boyut: 2.000 urunde %.0f bayt/urun, 100.000 urunde %.0f bayt/urun; oran %.2f\n", k.baytUrun,
                    b.baytUrun, b.baytUrun / k.baytUrun);
    }
    return 0;
}
