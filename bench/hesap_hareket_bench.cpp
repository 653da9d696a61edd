// A customer's account with 10,000 and with 100,000 movements of this year: the movements page
// from "Cari Hesap Getir" until the grid has painted, and the current-year statement from the
// procedure to the written PDF. Prints the figures and the 100,000 / 10,000 ratio of each.
// The page paints with the first rows read; the same page filled by reading every row first,
// value by value through Qt's driver as it was done before, is measured in the same run.
//
//   build/bench/hesap_hareket_bench            (B2B_BENCH_BUYUK=... changes the large count)

#include "catalogue_bench_ortak.h"
#include "accounts/CariHareket.h"
#include "accounts/ui/CariHareketSayfasi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "db/SqlText.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

struct Olcum {
    int hareket = 0;
    double sayfaMs = 0;
    double eskiSayfaMs = 0;  // every row read first, through the driver
    double tumuMs = 0;       // until the grid holds every row
    double pdfMs = 0;
    double prosedurMs = 0;
    int sayfa = 0;
    qint64 pdfBayt = 0;
};

// The procedure's statements as its runner read them before: Qt's driver, one value at a time.
db::ResultSet eskiOkuma(db::Connection& c, const QString& cari)
{
    QFile f(QStringLiteral(":/server/procedures/ap_CariHareket.sql"));
    f.open(QIODevice::ReadOnly);
    db::ResultSet rs;
    for (const QString& parca : QString::fromUtf8(f.readAll()).split(u';')) {
        if (!parca.contains(QLatin1String("SELECT")))
            continue;
        const db::PositionalStatement p = db::sqltext::toPositional(parca);
        QSqlQuery q(c.qt());
        q.setForwardOnly(true);
        q.prepare(p.text);
        for (int i = 0; i < p.order.size(); ++i)
            q.addBindValue(cari);
        q.exec();
        rs = db::ResultSet{};
        for (int i = 0; i < q.record().count(); ++i)
            rs.columns << q.record().fieldName(i);
        while (q.next()) {
            QList<QVariant> r;
            r.reserve(rs.columns.size());
            for (int i = 0; i < rs.columns.size(); ++i)
                r << q.value(i);
            rs.rows << std::move(r);
        }
    }
    return rs;
}

void calistir(sqlite3* h, const char* sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", hata);
        sqlite3_free(hata);
        std::exit(1);
    }
}

// A customer with `n` movements spread over this year: invoices and payments with cents.
void hesapKur(const QString& yol, int n)
{
    db::embedded::createDatabase(yol);
    auto conn = katalogbench::baglan(yol, QStringLiteral("bench-kur"));
    sqlite3* h = db::embedded::handleOf(*conn);
    calistir(h, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    calistir(h, "INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, ADRES1, IL, ILCE, TEL1) VALUES "
                "('B0001', 'Doğan Oto Yedek Parça', 'Sanayi Cad. 1', 'İstanbul', 'Ümraniye', '0216 111 11 11')");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO TBLCAHAR(CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU) "
                       "VALUES('B0001', ?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &st, nullptr);
    const QDate bas(QDate::currentDate().year(), 1, 1);
    const int gunler = qMax(1, int(bas.daysTo(QDate::currentDate())) + 1);
    quint64 x = 88172645463325252ULL;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const QDate g = bas.addDays(int(qint64(i) * gunler / n));
        const QByteArray t = g.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
        const QByteArray v = g.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
        const bool fatura = i % 3 != 2;
        const double tutar = double(x % 500000 + 1) / 100.0;
        const QByteArray no = (fatura ? QStringLiteral("F%1") : QStringLiteral("T%1")).arg(i, 14, 10, QChar(u'0')).toLatin1();
        const QByteArray ac = fatura ? QByteArray("Satış faturası") : QByteArray("Havale");
        sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, v.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, ac.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, fatura ? tutar : 0);
        sqlite3_bind_double(st, 6, fatura ? 0 : tutar);
        sqlite3_bind_text(st, 7, fatura ? "B" : "H", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    calistir(h, "COMMIT; ANALYZE");
    conn->close();
}

Olcum olc(const QString& klasor, int n)
{
    Olcum o;
    o.hareket = n;
    const QString yol = klasor + QStringLiteral("/hesap%1.db").arg(n);
    hesapKur(yol, n);
    auto c = katalogbench::baglan(yol);

    session::TProgramUser u;
    u.CariKodu = QStringLiteral("B0001");
    u.KullaniciKodu = QStringLiteral("B0001");
    u.Plasiyermi = QStringLiteral("H");
    accounts::ui::CariHareketBaglami b;
    b.hesap.baglanti = [&]() -> db::Connection& { return *c; };
    b.hesap.kullanici = [&]() -> const session::TProgramUser& { return u; };
    b.ayarlar = [] {
        accounts::ui::CariHareketAyarlari a;
        a.AylikBorcGoster = true;
        a.FirmaUnvan = QStringLiteral("Tervana Otomotiv");
        return a;
    };

    // The procedure alone, for the share of the page's time it takes.
    {
        QElapsedTimer p;
        p.start();
        const accounts::CariHareketler h = accounts::cariHareketleri(*c, u.CariKodu);
        o.prosedurMs = double(p.nsecsElapsed()) / 1e6;
    }
    // The movements page: from the button until the grid has painted its rows.
    accounts::ui::CariHareketSayfasi sayfa(b);
    sayfa.resize(1366, 700);
    sayfa.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    sayfa.btnCariHesapClick();
    sayfa.grdCarihareketView.gorunum->viewport()->repaint();
    QApplication::processEvents();
    o.sayfaMs = double(t.nsecsElapsed()) / 1e6;
    // The rest comes in while the program is idle.
    while (!sayfa.grdCarihareketView.model->tamamlandi())
        QApplication::processEvents();
    o.tumuMs = double(t.nsecsElapsed()) / 1e6;
    if (sayfa.grdCarihareketView.model->rowCount() != n)
        std::fprintf(stderr, "beklenmeyen satır sayısı %d\n", sayfa.grdCarihareketView.model->rowCount());

    // The same grid filled the old way: every row read before the first paint.
    {
        accounts::ui::CariHareketSayfasi eski(b);
        eski.resize(1366, 700);
        eski.show();
        QApplication::processEvents();
        t.restart();
        db::ResultSet rs = eskiOkuma(*c, u.CariKodu);
        eski.grdCarihareketView.doldur(std::move(rs));
        eski.grdCarihareketView.gorunum->scrollToBottom();
        eski.grdCarihareketView.gorunum->viewport()->repaint();
        QApplication::processEvents();
        o.eskiSayfaMs = double(t.nsecsElapsed()) / 1e6;
        if (eski.grdCarihareketView.model->rowCount() != n)
            std::fprintf(stderr, "eski yol: beklenmeyen satır sayısı %d\n", eski.grdCarihareketView.model->rowCount());
    }

    // The statement of this year, from the procedure to the PDF file.
    const QString pdf = klasor + QStringLiteral("/ekstre%1.pdf").arg(n);
    t.restart();
    const auto e = accounts::cariHareketDokumu(*c, u.CariKodu, QStringLiteral("Tervana Otomotiv"));
    if (!e) {
        std::fprintf(stderr, "döküm boş\n");
        std::exit(1);
    }
    reports::Rapor r = accounts::ekstreRaporu(*e);
    r.ilerleme = [&o](int sayfaNo, int) { o.sayfa = sayfaNo; };
    reports::pdfYaz(r, pdf);
    o.pdfMs = double(t.nsecsElapsed()) / 1e6;
    o.pdfBayt = QFileInfo(pdf).size();
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const int buyuk = qEnvironmentVariableIsSet("B2B_BENCH_BUYUK") ? qEnvironmentVariableIntValue("B2B_BENCH_BUYUK") : 100000;
    const int kucuk = qMax(1, buyuk / 10);
    const Olcum a = olc(dir.path(), kucuk);
    const Olcum b = olc(dir.path(), buyuk);
    for (const Olcum& o : {a, b}) {
        std::printf("%7d hareket: sayfa boyanana kadar %9.1f ms (prosedür tümü %.1f ms, tüm satırlar ızgarada %.1f ms)   "
                    "ekstre PDF %9.1f ms (%d sayfa, %lld KB)\n",
                    o.hareket, o.sayfaMs, o.prosedurMs, o.tumuMs, o.pdfMs, o.sayfa, o.pdfBayt / 1024);
        std::printf("%7d hareket: ilk boyama %9.1f ms   önce hepsini okuyan eski yol %9.1f ms   oran %.1fx\n", o.hareket,
                    o.sayfaMs, o.eskiSayfaMs, o.eskiSayfaMs / o.sayfaMs);
    }
    std::printf("oran %d/%d: sayfa %.2f (eski yol %.2f)   ekstre PDF %.2f\n", b.hareket, a.hareket, b.sayfaMs / a.sayfaMs,
                b.eskiSayfaMs / a.eskiSayfaMs, b.pdfMs / a.pdfMs);
    return 0;
}
