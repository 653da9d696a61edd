// Opening an order in the office's order window: the window created, shown, filled (header,
// lines, balance, margin grade, representatives) and painted once, for an order of 200 lines
// against one of 20 lines as the baseline.
//
//   build/bench/orders_detay_bench
//
// The customer has 2,000 account movements, so the balance reads a realistic history.

#include "catalogue_bench_ortak.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Opened in main before the data is written and reset before benchmark::Shutdown.
std::unique_ptr<db::Connection> g_conn;
session::TProgramUser g_kullanici;
// Order numbers: order 1 gets 20 lines and order 2 gets 200.
constexpr int kKucuk = 1, kBuyuk = 2;

// Values bind by position; any failing statement stops the program through qFatal, so nothing is
// timed on half-written data.
void calistir(const QString& sql, const QVariantList& v = {})
{
    QSqlQuery q(g_conn->qt());
    q.prepare(sql);
    for (const QVariant& x : v)
        q.addBindValue(x);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void veriHazirla()
{
    calistir(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege'), ('P02', 'Marmara')"));
    calistir(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('ARVENA')"));
    calistir(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU) "
                            "VALUES ('C001', 'ŞİŞLİ OTO', 'P01', 'K2')"));
    // The bulk inserts run inside one explicit BEGIN and COMMIT.
    calistir(QStringLiteral("BEGIN"));
    for (int i = 0; i < 200; ++i)
        calistir(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, alis_fiat1) "
                                "VALUES (?, ?, 'ARVENA', ?, 20, ?)"),
                 {QStringLiteral("ST-%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("ÜRÜN %1").arg(i), 10.0 + i,
                  8.0 + i * 0.9});
    // Movements alternate: even i is a debit of 100 + i, odd i a credit of 90 + i, so i = 0 debits
    // 100 and i = 1 credits 91.
    for (int i = 0; i < 2000; ++i)
        calistir(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) "
                                "VALUES ('C001', '2026-01-01 00:00:00', '2026-02-01 00:00:00', ?, ?)"),
                 {i % 2 ? 0.0 : 100.0 + i, i % 2 ? 90.0 + i : 0.0});
    for (int s : {kKucuk, kBuyuk}) {
        calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, genel_isk1o, genel_isk2o) "
                                "VALUES (?, 'C001', 'C001', 10, 5)"),
                 {s});
        const int n = s == kKucuk ? 20 : 200;
        for (int i = 0; i < n; ++i)
            calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                                    "isk1, isk4, kdv_orani, netfiyat) VALUES (?, ?, 'C001', ?, ?, ?, 10, ?, 20, ?)"),
                     {s, i + 1, QStringLiteral("ST-%1").arg(i, 4, 10, QChar(u'0')), 1 + i % 7, 10.0 + i,
                      i % 5 ? 0 : 2.5, (10.0 + i) * 0.9});
    }
    calistir(QStringLiteral("COMMIT"));
}

// The window receives callables rather than values; the settings callable builds a new settings
// object on each call.
orders::ui::SiparisDetayBaglami baglam()
{
    orders::ui::SiparisDetayBaglami b;
    b.baglanti = []() -> db::Connection& { return *g_conn; };
    b.kullanici = []() -> const session::TProgramUser& { return g_kullanici; };
    b.ayarlar = [] {
        orders::SiparisDetayAyarlari a;
        a.MuhasebeOnay = true;
        a.IsPlasiyerChange = true;
        a.SeriNo = QStringLiteral("S");
        return a;
    };
    return b;
}

void pencereAc(benchmark::State& st, int siparisNo)
{
    for (auto _ : st) {
        // The window is built inside the loop, so each iteration times construction, show, event
        // processing and one grab.
        orders::ui::TFrmSiparisDetay w(baglam(), siparisNo);
        w.show();
        // Pending events run before the grab, so the grab paints the window as it stands after
        // show.
        QApplication::processEvents();
        const QPixmap p = w.grab();  // painted once, with the grid's visible rows
        benchmark::DoNotOptimize(p.cacheKey());
        // An order that opens with no lines means nothing was filled, so the run is marked failed.
        if (!w.kalemVar())
            st.SkipWithError("order without lines");
        w.close();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    QTemporaryDir dir;
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = dir.filePath(QStringLiteral("sirket.db"));
    s.applicationName = QStringLiteral("bench.t1.v1");
    db::embedded::createDatabase(s.filePath);
    g_conn = db::Connection::open(s);
    veriHazirla();

    katalogbench::ayarla(benchmark::RegisterBenchmark("siparis_ac/200_kalem", pencereAc, kBuyuk), 15);
    katalogbench::ayarla(benchmark::RegisterBenchmark("siparis_ac/20_kalem", pencereAc, kKucuk), 15);
    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    // Both results are needed for the line; a 20-line median of zero prints a ratio of 0 instead
    // of dividing.
    const auto b = rapor.olcumler.find("siparis_ac/200_kalem");
    const auto t = rapor.olcumler.find("siparis_ac/20_kalem");
    if (b != rapor.olcumler.end() && t != rapor.olcumler.end())
        std::printf("\nSipariş Detay açılışı, gösterilip doldurulana kadar (medyan, en az–en çok)\n"
                    "200 kalem %8.2f ms (%.2f–%.2f)   20 kalem (taban) %8.2f ms (%.2f–%.2f)   oran %.1fx\n",
                    b->second.medyan, b->second.enAz, b->second.enCok, t->second.medyan, t->second.enAz,
                    t->second.enCok, t->second.medyan > 0 ? b->second.medyan / t->second.medyan : 0.0);
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
