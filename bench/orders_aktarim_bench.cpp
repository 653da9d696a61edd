// The waiting-orders list's "Netsis'e Aktar ve Yazdır" over 500 selected orders on a generated
// company database, against a 50-order run as the baseline: time per order and the ratio.
// Printing goes to a counter, so the figure is the transfer itself.
#include "CompanyDb.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "generator/DemoDataGenerator.h"
#include "orders/SiparisAktarimi.h"
#include "reports/Rapor.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// Answers every question with yes and writes each warning to stderr instead of showing it, so the
// transfer runs with no one at the screen; main installs it before any benchmark starts.
class EvetDiyen : public common::DialogHost {
public:
    void uyariGoster(const QString& text, int) override { std::fprintf(stderr, "uyari: %s\n", qPrintable(text)); }
    bool sorguSor(const QString&) override { return true; }
};

// Created on the first call of kaynakHazirla and deleted at the end of main; it holds the
// generated source database and the copy made for each run.
QTemporaryDir* g_dir = nullptr;
QString g_kaynak;
// Per-order time keyed by the order count; with one iteration per argument there is one entry each
// for 50 and 500, and main prints the ratio only when both exist.
std::map<int, double> g_siparisBasinaMs;

void kaynakHazirla()
{
    // The source database is generated only once and shared by both arguments; each run works on
    // its own copy of it.
    if (!g_kaynak.isEmpty())
        return;
    g_dir = new QTemporaryDir;
    g_kaynak = g_dir->filePath(QStringLiteral("kaynak.db"));
    // A fixed seed and date, so every run generates the same database.
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = 2000;
    o.tohum = 1;
    o.bugun = QDate(2025, 6, 30);
    companydb::DemoDataGenerator(o).uret(g_kaynak);
}

// n waiting orders of five lines each, spread over the customers and products of the database.
QList<int> siparisleriEkle(db::Connection& c, int n)
{
    QStringList cariler, stoklar;
    {
        db::Query q = c.query(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 40"));
        q.exec();
        while (q.next())
            cariler << q.value(0).toString();
        db::Query s = c.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 200"));
        s.exec();
        while (s.next())
            stoklar << s.value(0).toString();
    }
    // The smallest branch code goes on every order; it is read once, before the transaction.
    db::Query sb = c.query(QStringLiteral("SELECT MIN(SUBE_KODU) FROM TBLSFATUPRM"));
    sb.exec();
    sb.next();
    const QString sube = sb.value(0).toString();
    QList<int> nolar;
    // All orders and lines are inserted in one transaction, committed only after the loop.
    db::Transaction tx(c);
    for (int i = 0; i < n; ++i) {
        // Customers are taken in turn: with 40 customers, order 40 goes back to the first.
        const QString cari = cariler.at(i % cariler.size());
        db::Query h = c.query(QStringLiteral(
            "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, muhasebe_onay, siparis_not, SUBE_KODU, DEPO_KODU, "
            "SEVKTIPI, SEVKFIRMA) VALUES (:CARI, :CARI2, 'H', 'E', :NOT, :SUBE, 1, 'N', 'ARAS')"));
        h.bind(QStringLiteral("CARI"), cari)
            .bind(QStringLiteral("CARI2"), cari)
            .bind(QStringLiteral("NOT"), QStringLiteral("Ölçüm siparişi %1").arg(i))
            .bind(QStringLiteral("SUBE"), sube)
            .exec();
        // The new order's number links its five lines and is returned, so the transfer gets
        // exactly these orders.
        const int no = h.lastInsertId().toInt();
        nolar << no;
        // Product (i * 5 + k) % count gives consecutive orders consecutive products, and the
        // quantity is 1 to 4: for i = 3, k = 2 that is product 17 and quantity 1 + 5 % 4 = 2.
        for (int k = 0; k < 5; ++k)
            c.execute(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                                     "isk1, kdv_orani, DEPO_KODU) VALUES (:NO, :SIRA, :CARI, :STOK, :MIKTAR, 100, 10, 20, 1)"),
                      {{QStringLiteral("NO"), no},
                       {QStringLiteral("SIRA"), k + 1},
                       {QStringLiteral("CARI"), cari},
                       {QStringLiteral("STOK"), stoklar.at((i * 5 + k) % stoklar.size())},
                       {QStringLiteral("MIKTAR"), 1 + (i + k) % 4}});
    }
    tx.commit();
    return nolar;
}

void BM_ListedenAktarim(benchmark::State& state)
{
    const int adet = int(state.range(0));
    kaynakHazirla();
    int tur = 0;
    for (auto _ : state) {
        // A fresh copy for each run, named by order count and run number, so no run sees orders an
        // earlier run transferred.
        const QString yol = g_dir->filePath(QStringLiteral("aktarim%1_%2.db").arg(adet).arg(tur++));
        QFile::copy(g_kaynak, yol);
        db::ConnectionSettings ayar;
        ayar.engine = db::Engine::Embedded;
        ayar.filePath = yol;
        ayar.applicationName = QStringLiteral("bench.t1.v1");
        auto c = db::Connection::open(ayar);
        const QList<int> nolar = siparisleriEkle(*c, adet);

        int basilan = 0;
        orders::AktarimOrtami o;
        o.baglanti = c.get();
        o.erp.baglanti = c.get();
        o.erp.yazdir = [&basilan](const reports::Rapor&) { ++basilan; };
        o.ayarlar.SERINO = QStringLiteral("B");
        o.kullaniciKodu = QStringLiteral("ofis");
        int ilerleme = 0;
        // The clock starts after the copy, the connection and the inserts, so only listedenAktar
        // is measured; the time is handed over through SetIterationTime because of UseManualTime.
        const auto bas = std::chrono::steady_clock::now();
        const auto r = orders::listedenAktar(o, nolar, [&](int, int, int) { ++ilerleme; });
        const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
        state.SetIterationTime(sn);
        // Each order must be transferred, printed once and reported once to the progress callback,
        // or the run is marked failed.
        if (r.aktarilanlar.size() != adet || basilan != adet || ilerleme != adet)
            state.SkipWithError("aktarilmayan siparis var");
        g_siparisBasinaMs[adet] = sn * 1000.0 / adet;
        state.counters["ms/siparis"] = sn * 1000.0 / adet;
    }
}
BENCHMARK(BM_ListedenAktarim)->Arg(50)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Without a display the GUI application still starts on the offscreen platform, unless the
    // caller has chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    companydb::install();
    common::setDialogHost(std::make_shared<EvetDiyen>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_siparisBasinaMs.count(50) && g_siparisBasinaMs.count(500))
        std::printf("Listeden aktarim: 50 sipariste %.2f ms/siparis, 500 sipariste %.2f ms/siparis; oran (500 / 50) %.2f\n",
                    g_siparisBasinaMs[50], g_siparisBasinaMs[500], g_siparisBasinaMs[500] / g_siparisBasinaMs[50]);
    delete g_dir;
    return 0;
}
