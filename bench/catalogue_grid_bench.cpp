// Showing a large result in the result grid: rows read as the search procedures deliver them,
// model filled, grid shown and painted once, against Qt's QSqlQueryModel fetched to the end on
// the same rows in a plain QTableView.
// Also prints the memory each holds per row, and checks that painting and scrolling the whole
// grid asks the server nothing. Then the same result as the search page shows it: the search
// run, the grid painted with its first rows built and the rest built while idle.
//
//   B2B_BENCH_URUN=1000000 build/bench/catalogue_grid_bench
//
// The result is the first min(100,000, products) rows of the catalogue for one customer.

#include "catalogue_bench_ortak.h"

#include "catalogue/Arama.h"
#include "catalogue/IpucuSorgulari.h"
#include "catalogue/KolonTanimlari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "native/catalogue_arama.h"

#include <QApplication>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <malloc.h>

namespace {

std::unique_ptr<db::Connection> g_conn;
const QString kSonucTablosu = QStringLiteral("SELECT * FROM temp.bench_sonuc");
int g_satir = 0;
catalogue::AramaParametreleri g_arama;

// Counts the rows a source builds.
class SayanKaynak : public db::RowSource {
public:
    explicit SayanKaynak(std::shared_ptr<db::RowSource> k) : m_k(std::move(k)) {}
    QStringList columns() const override { return m_k->columns(); }
    int rowCount() const override { return m_k->rowCount(); }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override
    {
        const auto once = out.size();
        m_k->fetch(first, count, out);
        kurulan += int(out.size() - once);
    }
    int kurulan = 0;

private:
    std::shared_ptr<db::RowSource> m_k;
};

std::size_t ayrilmis()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // large blocks are mapped apart from the heap
}

// The search result stored once, so both sides read exactly the same rows and columns.
void sonucuHazirla()
{
    catalogue::AramaParametreleri p;
    p.cariKod = [] {
        db::Query q = g_conn->query(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 1"));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }();
    p.stokDurum = QStringLiteral(" ");  // the whole catalogue, up to the search's limit
    g_arama = p;
    QElapsedTimer t;
    t.start();
    const db::ResultSet r = catalogue::aramaCalistir(*g_conn, QStringLiteral("ap_Liste"), p);
    std::printf("Arama (ap_Liste, boş stok durumu): %d satır, %.0f ms\n", int(r.rows.size()), double(t.elapsed()));
    g_satir = int(r.rows.size());
    QStringList kolonlar;
    for (const QString& c : r.columns)
        kolonlar << QStringLiteral("\"%1\"").arg(c);
    g_conn->execute(QStringLiteral("DROP TABLE IF EXISTS temp.bench_sonuc"));
    g_conn->execute(QStringLiteral("CREATE TEMP TABLE bench_sonuc(%1)").arg(kolonlar.join(u',')));
    db::Transaction tx(*g_conn);
    QStringList yer;
    for (int i = 0; i < r.columns.size(); ++i)
        yer << QStringLiteral(":c%1").arg(i);
    const QString ekle = QStringLiteral("INSERT INTO temp.bench_sonuc VALUES(%1)").arg(yer.join(u','));
    QSqlQuery q(g_conn->qt());
    q.prepare(ekle);
    for (const auto& row : r.rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i]);
        q.exec();
    }
    tx.commit();
}

// Shows a model in a grid of the usual size and paints it once.
void goster(QTableView& izgara, QAbstractItemModel* model)
{
    izgara.resize(1280, 800);
    izgara.setModel(model);
    izgara.show();
    benchmark::DoNotOptimize(izgara.grab());
}

// Scrolls from the top to the bottom in fifty steps, painting at each.
void hepsiniKaydir(QTableView& izgara)
{
    QScrollBar* b = izgara.verticalScrollBar();
    for (int y = 0; y <= b->maximum(); y += std::max(1, b->maximum() / 50)) {
        b->setValue(y);
        (void)izgara.grab();
    }
}

void bizimIlkBoyama(benchmark::State& st)
{
    for (auto _ : st) {
        catalogue::SonucModeli model(catalogue::aramaKolonlari());
        model.setSonuc(companydb::katalog::sonucOku(*g_conn, kSonucTablosu));
        catalogue::ui::KatalogIzgara izgara;
        goster(izgara, &model);
    }
}

void aramaIlkBoyama(benchmark::State& st)
{
    for (auto _ : st) {
        catalogue::SonucModeli model(catalogue::aramaKolonlari());
        model.setSonuc(catalogue::aramaBaslat(*g_conn, QStringLiteral("ap_Liste"), g_arama));
        catalogue::ui::KatalogIzgara izgara;
        goster(izgara, &model);
    }
}

// The search's own result: how many rows the first paint built, how long building the rest
// while idle took, and what scrolling builds before and after that.
void aramaRaporu()
{
    QElapsedTimer t;
    t.start();
    auto kaynak = std::make_shared<SayanKaynak>(catalogue::aramaBaslat(*g_conn, QStringLiteral("ap_Liste"), g_arama));
    catalogue::SonucModeli model(catalogue::aramaKolonlari());
    model.setSonuc(std::shared_ptr<db::RowSource>(kaynak));
    catalogue::ui::KatalogIzgara izgara;
    goster(izgara, &model);
    const qint64 ilk = t.restart();
    const int ilkKurulan = kaynak->kurulan;
    hepsiniKaydir(izgara);
    const int kaydirmaKurulan = kaynak->kurulan - ilkKurulan;
    t.restart();
    while (!model.tamamlandi())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 bosluk = t.elapsed();
    const int once = kaynak->kurulan;
    hepsiniKaydir(izgara);
    std::printf("Arama sonucu (%d satır): ilk boyama %lld ms, %d satır kuruldu; tamamlanmadan kaydırma %d satır "
                "kurdu; geri kalanı boşta %lld ms'de kuruldu; sonra kaydırma %d satır kurdu\n",
                model.rowCount(), ilk, ilkKurulan, kaydirmaKurulan, bosluk, kaynak->kurulan - once);
}

void qtIlkBoyama(benchmark::State& st)
{
    for (auto _ : st) {
        QSqlQueryModel model;
        model.setQuery(kSonucTablosu, g_conn->qt());
        while (model.canFetchMore())
            model.fetchMore();
        QTableView izgara;
        goster(izgara, &model);
    }
}

// Where the time of one first paint goes, for each side.
void ayrinti()
{
    QElapsedTimer t;
    t.start();
    db::ResultSet rs = companydb::katalog::sonucOku(*g_conn, kSonucTablosu);
    const qint64 okuma = t.restart();
    catalogue::SonucModeli model(catalogue::aramaKolonlari());
    model.setSonuc(std::move(rs));
    const qint64 modelS = t.restart();
    catalogue::ui::KatalogIzgara izgara;
    izgara.resize(1280, 800);
    izgara.setModel(&model);
    izgara.show();
    const qint64 gorunum = t.restart();
    (void)izgara.grab();
    const qint64 boyama = t.restart();
    QSqlQueryModel qm;
    qm.setQuery(kSonucTablosu, g_conn->qt());
    while (qm.canFetchMore())
        qm.fetchMore();
    const qint64 qOkuma = t.restart();
    QTableView v;
    v.resize(1280, 800);
    v.setModel(&qm);
    v.show();
    const qint64 qGorunum = t.restart();
    (void)v.grab();
    const qint64 qBoyama = t.restart();
    std::printf("Ayrıntı (ms): bizim okuma %lld, model %lld, görünüm %lld, boyama %lld | QSqlQueryModel okuma %lld, "
                "görünüm %lld, boyama %lld\n",
                okuma, modelS, gorunum, boyama, qOkuma, qGorunum, qBoyama);
}

void bellekRaporu()
{
    const std::size_t once = ayrilmis();
    {
        catalogue::SonucModeli model(catalogue::aramaKolonlari());
        model.setSonuc(companydb::katalog::sonucOku(*g_conn, kSonucTablosu));
        const std::size_t sonra = ayrilmis();
        std::printf("Bellek, bizim model:      %8.0f bayt/satır (%d satır, %.1f MiB)\n",
                    double(sonra - once) / std::max(1, g_satir), model.rowCount(), (sonra - once) / 1048576.0);

        // Painting and scrolling through every row asks the server nothing.
        catalogue::IpucuSorgulari sorgular(*g_conn);
        catalogue::ui::KatalogIzgara izgara;
        izgara.ipucuKaynagi = [&](const QModelIndex&) { return QString(); };
        goster(izgara, &model);
        hepsiniKaydir(izgara);
        std::printf("Kaydırma ve boyama sırasında sunucu sorgusu: %d\n", sorgular.sorguSayisi());
    }
    const std::size_t once2 = ayrilmis();
    {
        QSqlQueryModel model;
        model.setQuery(kSonucTablosu, g_conn->qt());
        while (model.canFetchMore())
            model.fetchMore();
        const std::size_t sonra = ayrilmis();
        std::printf("Bellek, QSqlQueryModel:   %8.0f bayt/satır (%d satır, %.1f MiB)\n",
                    double(sonra - once2) / std::max(1, g_satir), model.rowCount(), (sonra - once2) / 1048576.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    g_conn = katalogbench::baglan(katalogbench::veritabani());
    sonucuHazirla();
    bellekRaporu();
    ayrinti();
    ayrinti();
    aramaRaporu();

    katalogbench::ayarla(benchmark::RegisterBenchmark("ilk_boyama/katalog_modeli", bizimIlkBoyama), 9);
    katalogbench::ayarla(benchmark::RegisterBenchmark("ilk_boyama/QSqlQueryModel", qtIlkBoyama), 9);
    katalogbench::ayarla(benchmark::RegisterBenchmark("ilk_boyama/arama_sonucu", aramaIlkBoyama), 9);
    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    std::printf("\n%d satırlık sonuç, ilk boyamaya kadar (medyan, en az–en çok; oran = QSqlQueryModel / bizim)\n", g_satir);
    rapor.oranYaz("ilk boyama", "ilk_boyama/katalog_modeli", "ilk_boyama/QSqlQueryModel");
    rapor.oranYaz("arama + ilk boyama", "ilk_boyama/arama_sonucu", "ilk_boyama/QSqlQueryModel");
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
