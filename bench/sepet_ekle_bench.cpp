// Adding a product to the basket on the generated database: from pressing "Sepete Ekle" in the
// quantity dialog (the close check, the line written) to the basket page showing the line and
// its totals, through the real dialog and the real basket page, offscreen, the way the main
// window wires them: the page is told of the written line, reads the basket again and shows
// what changed in place.
// Cases, with a basket of 200 lines (the goal: under 10 ms median):
//   sepete_ekle      a new product from a product list
//   miktar_degistir  "Miktar Değiştir" on a line of the basket page
//   tam_acilis       the way before: the line written, then the basket opened whole and the
//                    grid built again
// and as the baseline of the same run, a new product into an empty basket.
//
//   B2B_BENCH_URUN=1000000 build/bench/sepet_ekle_bench
//   B2B_BENCH_DB=FILE build/bench/sepet_ekle_bench     (a database of your own)
//   B2B_BENCH_TEKRAR=N                                  measurements per case (40)
//
// The bench writes into a customer without a basket and deletes its lines again at the end.

#include "catalogue_bench_ortak.h"

#include "basket/StokBilgi.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/SepetBaglami.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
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
QStringList g_sepetUrunleri;  // the basket's lines
QStringList g_urunler;        // products to add, one per measurement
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

// A basket of n lines, written as the dialog writes them (one transaction: set-up only).
void sepetiDoldur(int n)
{
    db::Transaction tx(*g_conn);
    sepetiBosalt();
    for (int i = 0; i < n; ++i)
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
                                "cep_isk,kayit_id,sp_not,OZELFIYAT) values (:c,:s,:m,'H','',1,0,:c,'',0)"),
                 {{QStringLiteral("c"), g_kullanici.CariKodu}, {QStringLiteral("s"), g_sepetUrunleri[i]},
                  {QStringLiteral("m"), 100}});
    tx.commit();
}

// Processor time of this thread: on a machine shared with other work the wall clock also counts
// the time the thread waited for a core.
double islemciSaati()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
using Saat = std::chrono::steady_clock;
double ms(Saat::time_point a, Saat::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The main window's wiring of an add: the quantity dialog, then the basket page told of the
// written line (AnaSayfalar: sepetDegisti → SepetSayfasi::sepetSatiriYazildi).
struct BenchBaglami : basketview::SabitSepetBaglami {
    using SabitSepetBaglami::SabitSepetBaglami;
    basketview::ui::SepetSayfasi* sayfa = nullptr;
    Saat::time_point yazildi;  // the dialog closed with the line written
    double yazildiIslemci = 0;
    void siparisEkle(const QString& kod, const QString& yer) override
    {
        basket::ui::SiparisEkleBaglami b;
        b.conn = g_conn.get();
        b.kullanici = basket::ui::sepetKullanicisi(g_kullanici);
        basket::TStokBilgi bilgi;
        const bool yazdi = basket::ui::SiparisEkle(nullptr, b, bilgi, kod, yer);
        yazildi = Saat::now();
        yazildiIslemci = islemciSaati();
        if (yazdi && sayfa)
            sayfa->sepetSatiriYazildi();
    }
};

// The quantity dialog, when it opens, gets a valid quantity and "Sepete Ekle" is pressed;
// the clock starts with the press and stops once the page has painted what changed.
struct Basis {
    Saat::time_point an;
    double islemci = 0;
};
void dugmeyeBas(Basis& b, int kat)
{
    QTimer::singleShot(0, [&b, kat] {
        auto* d = qobject_cast<basket::ui::TfrmSiparisEkle*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->numMiktar->setValue(int(QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(d->numMinSiparis->text())) * kat);
        b.an = Saat::now();
        b.islemci = islemciSaati();
        d->btnSepeteEkle->click();
        if (d->isVisible())
            d->reject();
    });
}

struct Olcum {
    std::vector<double> toplam, yazma, yenileme, islemci, yazmaIslemci;
};
std::map<std::string, Olcum> g_olcum;

enum class Yol {
    YeniUrun,        // a product list's add: the page is told of the line
    MiktarDegistir,  // "Miktar Değiştir" on a line of the basket page
    TamAcilis,       // the way before: the line written, then the basket opened whole
};

struct Ortam {
    std::unique_ptr<BenchBaglami> baglam;
    std::unique_ptr<basketview::ui::SepetSayfasi> sayfa;
};
std::map<int, Ortam> g_ortamlar;  // per basket size, kept across the cases
Ortam& ortam(int satir)
{
    Ortam& o = g_ortamlar[satir];
    if (!o.sayfa) {
        o.baglam = std::make_unique<BenchBaglami>(*g_conn, g_kullanici);
        o.sayfa = std::make_unique<basketview::ui::SepetSayfasi>(*o.baglam);
        o.baglam->sayfa = o.sayfa.get();
        o.sayfa->resize(1366, 700);
        o.sayfa->show();
    }
    sepetiDoldur(satir);
    o.sayfa->actSepetOpen();
    return o;
}

void olc(benchmark::State& st, int satir, Yol yol, const std::string& ad)
{
    Ortam& o = ortam(satir);
    basketview::ui::SepetSayfasi& sayfa = *o.sayfa;
    for (auto _ : st) {
        // What the last (unmeasured) opening left to paint is painted first.
        QApplication::processEvents();
        Basis b;
        QString kod;
        const quint64 once = sayfa.sepet().surum();
        Saat::time_point son;
        if (yol == Yol::MiktarDegistir) {
            const int r = g_siradaki++ % satir;
            kod = sayfa.sepet().alan(r, QStringLiteral("stok_kodu")).toString();
            sayfa.grdSepetView.gorunum->setCurrentIndex(sayfa.grdSepetView.uyarlayici->index(r, 1));
            dugmeyeBas(b, 2 + g_siradaki % 3);
            sayfa.mnMiktarDegistirClick();
            QApplication::processEvents();  // the changed cells and totals painted
            son = Saat::now();
        } else {
            kod = g_urunler[g_siradaki++ % g_urunler.size()];
            dugmeyeBas(b, 1);
            if (yol == Yol::YeniUrun) {
                o.baglam->siparisEkle(kod, basket::kGonderimListe);
            } else {
                basket::ui::SiparisEkleBaglami e;
                e.conn = g_conn.get();
                e.kullanici = basket::ui::sepetKullanicisi(g_kullanici);
                basket::TStokBilgi bilgi;
                if (basket::ui::SiparisEkle(nullptr, e, bilgi, kod, basket::kGonderimListe)) {
                    o.baglam->yazildi = Saat::now();
                    o.baglam->yazildiIslemci = islemciSaati();
                }
                sayfa.actSepetOpen();
            }
            QApplication::processEvents();
            son = Saat::now();
        }
        const double islemci = (islemciSaati() - b.islemci) * 1e3;
        if (sayfa.sepet().surum() == once || b.an == Saat::time_point{}) {
            st.SkipWithError(("satır yazılmadı: " + g_mesajlar.join(u'|').toStdString()).c_str());
            break;
        }
        const double toplam = ms(b.an, son);
        st.SetIterationTime(toplam / 1e3);
        Olcum& m = g_olcum[ad];
        m.toplam.push_back(toplam);
        m.yazma.push_back(ms(b.an, o.baglam->yazildi));
        m.yenileme.push_back(ms(o.baglam->yazildi, son));
        m.islemci.push_back(islemci);
        m.yazmaIslemci.push_back((o.baglam->yazildiIslemci - b.islemci) * 1e3);
        if (yol != Yol::MiktarDegistir) {
            // The page showed the added line; back to the basket's size for the next one
            // (not measured).
            if (sayfa.sepet().satirSayisi() != satir + 1)
                st.SkipWithError("sepet boyu tutmuyor");
            calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S"),
                     {{QStringLiteral("C"), g_kullanici.CariKodu}, {QStringLiteral("S"), kod}});
            sayfa.actSepetOpen();
        }
    }
}

double medyan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    common::setDialogHost(std::make_shared<SessizHost>());
    g_conn = katalogbench::baglan(katalogbench::veritabani());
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
    // Products with a price, spread over the catalogue: the basket's 200 and those added to it.
    {
        db::Query q = g_conn->query(QStringLiteral(
            "SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' AND LISTE_FIAT > 0 AND BR1_PAYDA >= 1 "
            "AND rowid % :ADIM = 0 LIMIT 400"));
        q.bind(QStringLiteral("ADIM"), std::max<qint64>(1, urun / 500)).exec();
        while (q.next())
            (g_sepetUrunleri.size() < 200 ? g_sepetUrunleri : g_urunler) << q.value(0).toString();
    }
    if (g_kullanici.CariKodu.isEmpty() || g_urunler.size() < 100) {
        std::fprintf(stderr, "Sepeti boş müşteri ya da yeterli ürün yok.\n");
        return 1;
    }

    const int tekrar = qEnvironmentVariableIsSet("B2B_BENCH_TEKRAR") ? qEnvironmentVariable("B2B_BENCH_TEKRAR").toInt() : 40;
    auto kaydet = [tekrar](const char* ad, int satir, Yol yol) {
        katalogbench::ayarla(benchmark::RegisterBenchmark(ad, [=](benchmark::State& st) { olc(st, satir, yol, ad); }), 1)
            ->Iterations(tekrar)
            ->UseManualTime();
    };
    kaydet("sepete_ekle/200_satir", 200, Yol::YeniUrun);
    kaydet("miktar_degistir/200_satir", 200, Yol::MiktarDegistir);
    kaydet("tam_acilis/200_satir", 200, Yol::TamAcilis);
    kaydet("sepete_ekle/bos_sepet", 0, Yol::YeniUrun);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    sepetiBosalt();
    std::printf("\nSepete ekleme, %lld ürün, müşteri %s (medyan, en az–en çok; taban = boş sepet; hedef < 10 ms)\n",
                static_cast<long long>(urun), qPrintable(g_kullanici.CariKodu));
    std::printf("%-34s %9s %9s %9s %9s %9s %9s %9s\n", "medyan, ms", "toplam", "en az", "en çok", "yazma", "yenileme",
                "işlemci", "iş.yazma");
    for (const char* ad : {"sepete_ekle/200_satir", "miktar_degistir/200_satir", "tam_acilis/200_satir", "sepete_ekle/bos_sepet"}) {
        const auto it = g_olcum.find(ad);
        if (it == g_olcum.end() || it->second.toplam.empty())
            continue;
        const Olcum& m = it->second;
        std::printf("%-34s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", ad, medyan(m.toplam),
                    *std::min_element(m.toplam.begin(), m.toplam.end()), *std::max_element(m.toplam.begin(), m.toplam.end()),
                    medyan(m.yazma), medyan(m.yenileme), medyan(m.islemci), medyan(m.yazmaIslemci));
    }
    auto oran = [](const char* baslik, const char* bizim, const char* taban) {
        const auto b = g_olcum.find(bizim), t = g_olcum.find(taban);
        if (b != g_olcum.end() && t != g_olcum.end() && !b->second.toplam.empty() && !t->second.toplam.empty())
            std::printf("%-34s %9.2f ms   taban %9.2f ms   oran %.2fx\n", baslik, medyan(b->second.toplam),
                        medyan(t->second.toplam), medyan(t->second.toplam) / medyan(b->second.toplam));
    };
    oran("200 satıra ekleme / boş sepet", "sepete_ekle/200_satir", "sepete_ekle/bos_sepet");
    oran("200 satıra ekleme / tam açılış", "sepete_ekle/200_satir", "tam_acilis/200_satir");
    for (const char* ad : {"sepete_ekle/200_satir", "miktar_degistir/200_satir"}) {
        const auto it = g_olcum.find(ad);
        if (it == g_olcum.end())
            continue;
        const double m = medyan(it->second.toplam);
        std::printf("hedef < 10 ms (%s): %.2f ms — %s (işlemci süresi %.2f ms)\n", ad, m, m < 10 ? "tuttu" : "TUTMADI",
                    medyan(it->second.islemci));
    }
    std::fflush(stdout);
    g_ortamlar.clear();
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
