// A whole result read at once, as exports and every caller of readAll() read it:
//  - ap_CariHareket of a customer with 100,000 movements and a plain SELECT of the same rows,
//    read now against the same statements read value by value through Qt's driver (the way
//    they were read before), per row and as a ratio;
//  - ap_Liste searches on the generated catalogue (B2B_BENCH_URUN products, 20,000 unless
//    given, or B2B_BENCH_DB): the whole result built at once against the same result built
//    block by block as the grid reads it (128 rows each, every code looked up in every table),
//    in wall-clock and in the processor time of the thread (the machine may be busy), with the
//    goal line: the whole read at least 3x cheaper than the blocks.
// Medians of five runs; the rows of both ways are compared before anything is printed.
//
//   build/bench/hesap_tum_sonuc_bench        (B2B_BENCH_BUYUK=... changes the movement count,
//                                             B2B_BENCH_TEKRAR=... the runs of each catalogue way)

#include "catalogue_bench_ortak.h"

#include "catalogue/Arama.h"
#include "catalogue/SonucModeli.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "db/SqlText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <sqlite3.h>

namespace {

double medyanMs(int kez, const std::function<void()>& f)
{
    std::vector<double> l;
    for (int i = 0; i < kez; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        l.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

// The rows read value by value through Qt's driver.
QList<QList<QVariant>> surucuIle(db::Connection& c, const QString& sql, const QVariantList& b)
{
    QSqlQuery q(c.qt());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : b)
        q.addBindValue(v);
    q.exec();
    const int n = q.record().count();
    QList<QList<QVariant>> rows;
    while (q.next()) {
        QList<QVariant> r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        rows << std::move(r);
    }
    return rows;
}

double islemciMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Sure {
    double duvar = 0, islemci = 0;  // medians, ms
};

Sure medyan(int kez, const std::function<void()>& f)
{
    std::vector<double> d, c;
    for (int i = 0; i < kez; ++i) {
        QElapsedTimer t;
        t.start();
        const double c0 = islemciMs();
        f();
        c.push_back(islemciMs() - c0);
        d.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(d.begin(), d.end());
    std::sort(c.begin(), c.end());
    return {d[d.size() / 2], c[c.size() / 2]};
}

bool ayni(const QList<QList<QVariant>>& a, const QList<QList<QVariant>>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype k = 0; k < a[i].size(); ++k)
            if (a[i][k].metaType() != b[i].value(k).metaType() || a[i][k] != b[i].value(k))
                return false;
    return true;
}

void satirYaz(const char* ad, qsizetype satir, double yeni, double eski)
{
    std::printf("%-34s %8lld satır   şimdi %9.1f ms (%6.2f µs/satır)   önceki yol %9.1f ms (%6.2f µs/satır)   oran %.1fx\n",
                ad, static_cast<long long>(satir), yeni, yeni * 1000 / double(std::max<qsizetype>(1, satir)), eski,
                eski * 1000 / double(std::max<qsizetype>(1, satir)), eski / yeni);
}

void hareketler(const QString& klasor, int n)
{
    const QString yol = klasor + QStringLiteral("/tum.db");
    db::embedded::createDatabase(yol);
    auto c = katalogbench::baglan(yol);
    sqlite3* h = db::embedded::handleOf(*c);
    const QString ekle = QStringLiteral(
        "INSERT INTO TBLCAHAR(CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU, PLASIYER_KODU) "
        "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
        "SELECT 'B0001', printf('2026-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28), '2026-12-31 00:00:00', "
        "printf('F%014d', i), CASE WHEN i % 3 = 2 THEN 'Havale' ELSE 'Satış faturası' END, "
        "CASE WHEN i % 3 = 2 THEN 0 ELSE (i * 7919 % 500000) / 100.0 END, "
        "CASE WHEN i % 3 = 2 THEN (i * 104729 % 500000) / 100.0 ELSE 0 END, "
        "CASE WHEN i % 3 = 2 THEN 'H' ELSE 'B' END, 'P01' FROM s").arg(n - 1);
    sqlite3_exec(h, ekle.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "ANALYZE", nullptr, nullptr, nullptr);

    // The procedure: now through readAll(); before, its statements read by the driver.
    QFile f(QStringLiteral(":/server/procedures/ap_CariHareket.sql"));
    f.open(QIODevice::ReadOnly);
    QStringList cumleler;
    for (const QString& p : QString::fromUtf8(f.readAll()).split(u';'))
        if (p.contains(QLatin1String("SELECT")))
            cumleler << db::sqltext::toPositional(p).text;
    QList<QList<QVariant>> yeniSatirlar, eskiSatirlar;
    auto yeni = [&] {
        db::Query q = c->procedure(QStringLiteral("ap_CariHareket"));
        q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("B0001"))
            .bindOut(QStringLiteral("@TBORC"), db::ParamType::Float, 0.0)
            .bindOut(QStringLiteral("@TALACAK"), db::ParamType::Float, 0.0)
            .exec();
        yeniSatirlar = q.readAll().rows;
    };
    auto eski = [&] {
        for (const QString& sql : cumleler)
            eskiSatirlar = surucuIle(*c, sql, QVariantList(sql.count(u'?'), QStringLiteral("B0001")));
    };
    yeni();
    eski();
    if (!ayni(yeniSatirlar, eskiSatirlar)) {
        std::fprintf(stderr, "ap_CariHareket: satırlar iki yolda farklı\n");
        std::exit(1);
    }
    satirYaz("ap_CariHareket", yeniSatirlar.size(), medyanMs(5, yeni), medyanMs(5, eski));

    const QString duz = QStringLiteral("SELECT * FROM TBLCAHAR WHERE CARI_KOD = :K ORDER BY TARIH, INCKEYNO");
    auto yeniDuz = [&] {
        db::Query q = c->query(duz);
        q.bind(QStringLiteral("K"), QStringLiteral("B0001")).exec();
        yeniSatirlar = q.readAll().rows;
    };
    auto eskiDuz = [&] {
        eskiSatirlar = surucuIle(*c, db::sqltext::toPositional(duz).text, {QStringLiteral("B0001")});
    };
    yeniDuz();
    eskiDuz();
    if (!ayni(yeniSatirlar, eskiSatirlar)) {
        std::fprintf(stderr, "SELECT: satırlar iki yolda farklı\n");
        std::exit(1);
    }
    satirYaz("SELECT * FROM TBLCAHAR", yeniSatirlar.size(), medyanMs(5, yeniDuz), medyanMs(5, eskiDuz));
}

void katalog()
{
    auto c = katalogbench::baglan(katalogbench::veritabani());
    sqlite3* h = db::embedded::handleOf(*c);
    QString cari;
    {
        db::Query q = c->query(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 1"));
        q.exec();
        if (q.next())
            cari = q.value(0).toString();
    }
    struct Vaka {
        const char* ad;
        catalogue::AramaParametreleri p;
    };
    std::vector<Vaka> vakalar;
    for (const char* kelime : {"FREN", "FILTRE", "AMORTISOR"}) {
        catalogue::AramaParametreleri p;
        p.cariKod = cari;
        p.metin = QString::fromLatin1(kelime);
        vakalar.push_back({kelime, p});
    }
    {
        catalogue::AramaParametreleri p;
        p.cariKod = cari;
        p.stokDurum = QStringLiteral(" ");  // the whole catalogue, up to the search's limit
        vakalar.push_back({"tum katalog", p});
    }
    std::printf("\nap_Liste tüm sonuç, %s (önceki yol: aynı sonuç %d satırlık bloklarla, her kod her tabloda ayrı aranarak)\n",
                qPrintable(katalogbench::veritabani()), catalogue::SonucModeli::kBlok);
    bool hepsiTuttu = true;
    // B2B_BENCH_TEKRAR: fewer or more runs of each way, e.g. at 1,000,000 products.
    const int kez = std::max(1, qEnvironmentVariableIsSet("B2B_BENCH_TEKRAR") ? qEnvironmentVariableIntValue("B2B_BENCH_TEKRAR") : 5);
    for (const Vaka& v : vakalar) {
        db::ResultSet sonuc;
        QList<QList<QVariant>> bloklar;
        auto butun = [&] { sonuc = catalogue::aramaCalistir(*c, QStringLiteral("ap_Liste"), v.p); };
        auto blokBlok = [&] {
            bloklar.clear();
            const auto kaynak = catalogue::aramaBaslat(*c, QStringLiteral("ap_Liste"), v.p);
            for (int bas = 0; bas < kaynak->rowCount(); bas += catalogue::SonucModeli::kBlok)
                kaynak->fetch(bas, catalogue::SonucModeli::kBlok, bloklar);
        };
        butun();
        blokBlok();
        if (!ayni(sonuc.rows, bloklar)) {
            std::fprintf(stderr, "ap_Liste %s: satırlar iki yolda farklı\n", v.ad);
            std::exit(1);
        }
        const Sure yeni = medyan(kez, butun);
        const Sure eski = medyan(kez, blokBlok);
        const double satir = double(std::max<qsizetype>(1, sonuc.rows.size()));
        const double oran = eski.islemci / yeni.islemci;
        hepsiTuttu = hepsiTuttu && oran >= 3;
        std::printf("ap_Liste %-12s %7lld satır   şimdi %8.1f ms (%5.2f µs/satır, işlemci %5.2f)   "
                    "bloklarla %8.1f ms (%5.2f µs/satır, işlemci %5.2f)   oran %.1fx (işlemci %.1fx)\n",
                    v.ad, static_cast<long long>(sonuc.rows.size()), yeni.duvar, yeni.duvar * 1000 / satir,
                    yeni.islemci * 1000 / satir, eski.duvar, eski.duvar * 1000 / satir, eski.islemci * 1000 / satir,
                    eski.duvar / yeni.duvar, oran);
    }
    std::printf("Hedef (tüm sonuç, işlemci zamanında bloklardan en az 3x ucuz): %s\n", hepsiTuttu ? "tuttu" : "TUTMADI");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    QTemporaryDir dir;
    const int n = qEnvironmentVariableIsSet("B2B_BENCH_BUYUK") ? qEnvironmentVariableIntValue("B2B_BENCH_BUYUK") : 100000;
    std::printf("Tüm sonuç bir kerede okunduğunda (medyan, 5 kez)\n");
    hareketler(dir.path(), n);
    katalog();
    return 0;
}
