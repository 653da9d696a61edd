// Adding a product to the basket on the generated database: from pressing "Sepete Ekle" in the
// quantity dialog (the close check, the line written) to the basket page showing its totals
// again (ap_Sepet read, grid and totals filled), through the real dialog and the real basket
// page, offscreen. Measured with a basket of 200 lines (the goal: under 10 ms median) and, as
// the baseline of the same run, with an empty basket.
//
//   B2B_BENCH_URUN=1000000 build/bench/sepet_ekle_bench
//   B2B_BENCH_DB=FILE build/bench/sepet_ekle_bench     (a database of your own)
//
// The bench writes into a customer without a basket and deletes its lines again at the end.

#include "catalogue_bench_ortak.h"

#include "basket/StokBilgi.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/SepetBaglami.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QSqlDriver>
#include <sqlite3.h>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <vector>

namespace {

std::unique_ptr<db::Connection> g_conn;

// B2B_BENCH_IZ=1: every statement the engine runs, with its time, to stderr.
int izle(unsigned, void*, void* p, void* x)
{
    const auto ns = *static_cast<sqlite3_int64*>(x);
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    std::fprintf(stderr, "%8.3f ms  %.160s\n", ns / 1e6, sql ? sql : "?");
    sqlite3_free(sql);
    return 0;
}
session::TProgramUser g_kullanici;
QStringList g_urunler;  // products to add, one per measurement
int g_siradaki = 0;
QStringList g_mesajlar;

// Answers every question with Yes and keeps the messages (none is expected on this path).
struct SessizHost : common::DialogHost {
    void uyariGoster(const QString& text, int) override { g_mesajlar << text; }
    bool sorguSor(const QString&) override { return true; }
};

QVariant tek(const QString& sql)
{
    db::Query q = g_conn->query(sql);
    q.exec();
    return q.next() ? q.value(0).variant() : QVariant();
}

void calistir(const QString& sql, const QVariantMap& p = {})
{
    db::Query q = g_conn->query(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

void sepetiBosalt()
{
    calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), g_kullanici.CariKodu}});
}

// A basket of n lines, written as the dialog writes them.
void sepetiDoldur(int n)
{
    sepetiBosalt();
    for (int i = 0; i < n; ++i) {
        const QString kod = g_urunler[g_siradaki++ % g_urunler.size()];
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                                "cep_isk,kayit_id,sp_not,OZELFIYAT) values (:c,:s,:m,'H','',1,0,:c,'',0)"),
                 {{QStringLiteral("c"), g_kullanici.CariKodu}, {QStringLiteral("s"), kod},
                  {QStringLiteral("m"), 100}});
    }
}

struct Sure {
    double toplam = -1, yazma = 0;  // seconds: the whole add, and up to the line written
    double islemci = 0;             // the thread's processor time of the whole add
    double yazmaIslemci = 0;        // … up to the line written
};

// Processor time of this thread: on a machine shared with other work the wall clock also counts
// the time the thread waited for a core.
double islemciSaati()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
std::map<std::string, std::vector<double>> g_islemci;  // ms per case

// One add: the dialog opens (not measured), "Sepete Ekle" is pressed, the basket page opens again.
Sure ekle(basketview::ui::SepetSayfasi& sayfa)
{
    basket::ui::SiparisEkleBaglami b;
    b.conn = g_conn.get();
    b.kullanici = basket::ui::sepetKullanicisi(g_kullanici);
    basket::TStokBilgi bilgi;
    const QString kod = g_urunler[g_siradaki++ % g_urunler.size()];
    std::chrono::steady_clock::time_point bas;
    double islemciBas = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<basket::ui::TfrmSiparisEkle*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->numMiktar->setValue(int(bilgi.MinSiparis));
        bas = std::chrono::steady_clock::now();
        islemciBas = islemciSaati();
        d->btnSepeteEkle->click();
        if (d->isVisible())
            d->reject();
    });
    const bool yazildi = basket::ui::SiparisEkle(nullptr, b, bilgi, kod, basket::kGonderimListe);
    const auto yazildiAn = std::chrono::steady_clock::now();
    const double yazildiIslemci = islemciSaati() - islemciBas;
    sayfa.actSepetOpen();
    const auto son = std::chrono::steady_clock::now();
    const double islemci = islemciSaati() - islemciBas;
    if (!yazildi)
        return {};
    // Back to the basket's size for the next measurement.
    calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S"),
             {{QStringLiteral("C"), g_kullanici.CariKodu}, {QStringLiteral("S"), kod}});
    return {std::chrono::duration<double>(son - bas).count(), std::chrono::duration<double>(yazildiAn - bas).count(),
            islemci, yazildiIslemci};
}

void olc(benchmark::State& st, int satir, const std::string& ad)
{
    basketview::SabitSepetBaglami baglam(*g_conn, g_kullanici);
    basketview::ui::SepetSayfasi sayfa(baglam);
    sayfa.resize(1366, 700);
    sayfa.show();
    sepetiDoldur(satir);
    sayfa.actSepetOpen();
    for (auto _ : st) {
        const Sure sn = ekle(sayfa);
        if (sn.toplam < 0) {
            st.SkipWithError(("satır yazılmadı: " + g_mesajlar.join(u'|').toStdString()).c_str());
            break;
        }
        st.SetIterationTime(sn.toplam);
        // Where the time goes: up to the line written, and the basket page opening again.
        st.counters["yazma_ms"] = sn.yazma * 1e3;
        st.counters["sepet_ms"] = (sn.toplam - sn.yazma) * 1e3;
        st.counters["islemci_ms"] = sn.islemci * 1e3;
        st.counters["yazma_islemci_ms"] = sn.yazmaIslemci * 1e3;
        g_islemci[ad].push_back(sn.islemci * 1e3);
    }
    // The page last showed the basket with the added line.
    if (sayfa.sepet().satirSayisi() != satir + 1)
        st.SkipWithError("sepet boyu tutmuyor");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    common::setDialogHost(std::make_shared<SessizHost>());
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = katalogbench::veritabani();
    s.applicationName = QStringLiteral("bench.t1.v1");
    g_conn = db::Connection::open(s);
    if (qEnvironmentVariableIsSet("B2B_BENCH_IZ")) {
        const QVariant h = g_conn->qt().driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            sqlite3_trace_v2(*static_cast<sqlite3* const*>(h.data()), SQLITE_TRACE_PROFILE, izle, nullptr);
    }

    const qint64 urun = tek(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).toLongLong();
    g_kullanici.KullaniciTipi = 0;
    g_kullanici.CariKodu = tek(QStringLiteral("SELECT cari_kod FROM tb_carisabit WHERE cari_kod NOT IN "
                                              "(SELECT cari_kodu FROM tb_sepet) ORDER BY cari_kod LIMIT 1"))
                               .toString();
    g_kullanici.KullaniciKodu = g_kullanici.CariKodu;
    g_kullanici.Plasiyermi = QStringLiteral("H");
    g_kullanici.TerninalNo = 1;
    // Products with a price, spread over the catalogue.
    {
        db::Query q = g_conn->query(QStringLiteral(
            "SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' AND LISTE_FIAT > 0 AND BR1_PAYDA >= 1 "
            "AND rowid % :ADIM = 0 LIMIT 400"));
        q.bind(QStringLiteral("ADIM"), std::max<qint64>(1, urun / 500)).exec();
        while (q.next())
            g_urunler << q.value(0).toString();
    }
    if (g_kullanici.CariKodu.isEmpty() || g_urunler.size() < 300) {
        std::fprintf(stderr, "Sepeti boş müşteri ya da yeterli ürün yok.\n");
        return 1;
    }

    katalogbench::ayarla(benchmark::RegisterBenchmark("sepete_ekle/200_satir", [](benchmark::State& st) { olc(st, 200, "200 satır"); }),
                         40)
        ->UseManualTime();
    katalogbench::ayarla(benchmark::RegisterBenchmark("sepete_ekle/bos_sepet", [](benchmark::State& st) { olc(st, 0, "boş sepet"); }),
                         40)
        ->UseManualTime();

    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    sepetiBosalt();
    std::printf("\nSepete ekleme, %lld ürün, müşteri %s (medyan, en az–en çok; taban = boş sepet; hedef < 10 ms)\n",
                static_cast<long long>(urun), qPrintable(g_kullanici.CariKodu));
    rapor.oranYaz("200 satırlı sepete ekleme", "sepete_ekle/200_satir", "sepete_ekle/bos_sepet");
    // The same in processor time, for a machine that is not idle.
    for (auto& [ad, v] : g_islemci) {
        if (v.empty())
            continue;
        std::sort(v.begin(), v.end());
        std::printf("işlemci süresi %-28s %9.2f ms (%.2f–%.2f)\n", ad.c_str(), v[v.size() / 2], v.front(), v.back());
    }
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
