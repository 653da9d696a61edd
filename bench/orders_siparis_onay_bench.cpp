// The office's waiting-orders list as its timer refreshes it, on a demo database with 1,000
// and with 10,000 waiting orders: the statement alone, the whole tick until the list shows its
// rows, and the longest time the window could not answer meanwhile (the tick runs its statement
// on a thread of its own, so only the filling of the grid holds the window).
#include "catalogue_bench_ortak.h"
#include "CompanyDb.h"
#include "common/Bildirim.h"
#include "db/Connection.h"
#include "generator/DemoDataGenerator.h"
#include "orders/SiparisOnay.h"
#include "orders/ui/SiparisOnaySayfasi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

struct Olcum {
    double sorguMs = 0;
    double tikMs = 0;
    double enUzunDurmaMs = 0;
    int satir = 0;
};

// Notices are counted, not played.
struct SessizHost : common::BildirimHost {
    int ses = 0, uyari = 0;
    void sesCal() override { ++ses; }
    void popupGoster(const QString&, const QString&, std::function<void()>) override { ++uyari; }
};

// A demo database whose waiting orders are replaced by `adet` new ones of three lines each,
// spread over the demo customers.
QString veritabani(const QTemporaryDir& dir, int adet)
{
    const QString yol = dir.filePath(QStringLiteral("onay%1.db").arg(adet));
    companydb::DemoDataGenerator::Options o;
    o.urunSayisi = 2000;
    o.tohum = 7;
    o.bugun = QDate(2026, 12, 1);
    companydb::DemoDataGenerator(o).uret(yol);
    auto c = katalogbench::baglan(yol);
    db::Transaction t(*c);
    c->execute(QStringLiteral("DELETE FROM tb_siparisdetay WHERE siparis_no IN "
                              "(SELECT siparis_no FROM tb_siparis WHERE onaylanmis IN ('H', 'X'))"));
    c->execute(QStringLiteral("DELETE FROM tb_siparis WHERE onaylanmis IN ('H', 'X')"));
    c->execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :ADET), "
                   "m AS (SELECT cari_kod, ROW_NUMBER() OVER (ORDER BY cari_kod) - 1 AS k FROM tb_carisabit), "
                   "mc AS (SELECT COUNT(*) AS c FROM m) "
                   "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, onaylanmis, kilitli, "
                   "kilit_aciklama, genel_toplam, siparis_not, SEVKTIPI, SUBE_KODU, DEPO_KODU) "
                   "SELECT 5000000 + i, m.cari_kod, m.cari_kod, datetime('2026-11-01', '+' || (i % 30) || ' days', "
                   "'+' || (i % 600) || ' minutes'), CASE WHEN i % 50 = 0 THEN 'X' ELSE 'H' END, "
                   "CASE WHEN i % 10 = 0 THEN 'E' ELSE 'H' END, CASE WHEN i % 10 = 0 THEN 'Fiyat teyidi' END, "
                   "100 + (i % 997), CASE WHEN i % 3 = 0 THEN 'Acil' END, 'BVAR', '1', 10 "
                   "FROM n, mc JOIN m ON m.k = n.i % mc.c"),
               {{QStringLiteral("ADET"), adet}});
    c->execute(QStringLiteral("WITH u AS (SELECT STOK_KODU, ROW_NUMBER() OVER (ORDER BY STOK_KODU) - 1 AS k "
                              "FROM TB_STOKSABIT), uc AS (SELECT COUNT(*) AS c FROM u) "
                              "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat) "
                              "SELECT o.siparis_no, s.sira, o.cari_kodu, u.STOK_KODU, 2, 50 "
                              "FROM tb_siparis o CROSS JOIN (SELECT 1 AS sira UNION ALL SELECT 2 UNION ALL SELECT 3) s "
                              "CROSS JOIN uc JOIN u ON u.k = (o.siparis_no * 7 + s.sira) % uc.c "
                              "WHERE o.siparis_no >= 5000000"));
    t.commit();
    return yol;
}

Olcum olc(const QString& yol)
{
    auto c = katalogbench::baglan(yol);
    Olcum o;

    // The statement alone, best of three.
    o.sorguMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        o.satir = int(orders::bekleyenSiparisler(*c, true).rows.size());
        o.sorguMs = std::min(o.sorguMs, t.nsecsElapsed() / 1e6);
    }

    // The tick as the timer runs it, off the screen page, so that it also tells.
    orders::ui::SiparisOnayBaglami b;
    b.baglanti = [&c]() -> db::Connection& { return *c; };
    b.kullaniciKodu = [] { return QStringLiteral("ofis"); };
    b.sayfaEkranda = [] { return false; };
    b.programAktif = [] { return true; };
    orders::ui::SiparisOnaySayfasi sayfa(b);
    sayfa.resize(1366, 700);
    sayfa.show();
    o.tikMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        // A 1 ms heartbeat on the window's thread: the longest gap is the longest freeze.
        QElapsedTimer kalp;
        kalp.start();
        qint64 son = 0, enUzun = 0;
        QTimer nabiz;
        nabiz.setInterval(1);
        QObject::connect(&nabiz, &QTimer::timeout, [&] {
            const qint64 simdi = kalp.nsecsElapsed();
            enUzun = std::max(enUzun, simdi - son);
            son = simdi;
        });
        nabiz.start();
        QEventLoop dongu;
        QObject::connect(&sayfa, &orders::ui::SiparisOnaySayfasi::yenilendi, &dongu, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        son = kalp.nsecsElapsed();
        sayfa.tmrSiparisOnayTimer();
        dongu.exec();
        QApplication::processEvents();  // the grid paints its rows
        const double ms = t.nsecsElapsed() / 1e6;
        nabiz.stop();
        enUzun = std::max(enUzun, kalp.nsecsElapsed() - son);
        if (ms < o.tikMs) {
            o.tikMs = ms;
            o.enUzunDurmaMs = enUzun / 1e6;
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    companydb::install();
    auto host = std::make_shared<SessizHost>();
    common::setBildirimHost(host);
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_DOSYA_KALSIN"));
    std::map<int, Olcum> sonuc;
    for (int adet : {1000, 10000}) {
        sonuc[adet] = olc(veritabani(dir, adet));
        const Olcum& o = sonuc[adet];
        std::printf("%6d bekleyen sipariş (%d satır listede): sorgu %.1f ms, zamanlayıcı yenilemesi %.1f ms, "
                    "pencerenin en uzun durması %.1f ms\n",
                    adet, o.satir, o.sorguMs, o.tikMs, o.enUzunDurmaMs);
    }
    const Olcum& k = sonuc[1000];
    const Olcum& b = sonuc[10000];
    std::printf("Oran (10.000 / 1.000): sorgu %.2f, yenileme %.2f, en uzun durma %.2f\n", b.sorguMs / k.sorguMs,
                b.tikMs / k.tikMs, b.enUzunDurmaMs / k.enUzunDurmaMs);
    common::setBildirimHost(nullptr);
    return 0;
}
