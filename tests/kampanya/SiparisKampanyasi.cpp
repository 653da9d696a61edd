// The order fault campaign. Several worker processes fill baskets and send orders on one
// embedded company database while this program kills them at random (SIGKILL) and starts them
// again; at the end it checks what must hold whatever was killed when:
//   - the file passes the integrity and foreign-key checks;
//   - every order has lines, and its totals are the sums of its lines;
//   - per customer and product, what was added equals what was ordered plus what is left in the basket;
//   - no send key is used by two orders;
//   - every order a worker was told was saved is there, under that worker's key.
// It prints its counts and exits 1 when an invariant is broken.
//
//   siparis_kampanyasi [--sure SANIYE] [--surec N]       the campaign (defaults: 5 s, 4 workers)
//   siparis_kampanyasi --isci DOSYA NO TOHUM             one worker (started by the campaign)

#include "SiparisFixture.h"

#include "CompanyDb.h"
#include "basket/SepetYazici.h"
#include "basket/view/SepetGorunumu.h"
#include "basket/view/SiparisGonderimi.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

// Product codes the workers add at random; D400 and E500 get prices in kampanya.
const QStringList kUrunler{QStringLiteral("A100"), QStringLiteral("B200"), QStringLiteral("C300"),
                           QStringLiteral("D400"), QStringLiteral("E500")};

// Worker n's session: two of them share customer C001's basket (the customer and its representative).
session::TProgramUser isciKullanicisi(int n)
{
    // Mapped by n % 4: 0 is C001 on terminal 1, 1 is the representative for C001, 2 is C002, and 3
    // is C003 on terminal 2. Worker 5 therefore runs as the representative, and with more than
    // four workers, several workers share each session.
    switch (n % 4) {
    case 0:
        return siparistest::SiparisVeritabani::musteri(QStringLiteral("C001"), 1);
    case 1:
        return siparistest::SiparisVeritabani::plasiyer(QStringLiteral("C001"));
    case 2:
        return siparistest::SiparisVeritabani::musteri(QStringLiteral("C002"), 1);
    default:
        return siparistest::SiparisVeritabani::musteri(QStringLiteral("C003"), 2);
    }
}

// Questions are answered Yes; the last message is kept for the worker to read.
class IsciHost : public common::DialogHost {
public:
    void uyariGoster(const QString& text, int) override { son = text; }
    bool sorguSor(const QString&) override { return true; }
    // Read after a send to find the order number. It holds the latest message of any kind.
    QString son;
};

// Opens, appends one line and closes on each call, so each line is handed to the file before the
// call returns. A file that cannot be opened drops the line.
void satirEkle(const QString& dosya, const QString& satir)
{
    QFile f(dosya);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((satir + u'\n').toUtf8());
}

// Runs until killed. The outer loop rebuilds the basket objects after each DbError, and the inner
// loop never ends, so there is no normal return. The seed makes a worker's choices repeatable for
// that seed.
int isci(const QString& yol, int no, quint32 tohum)
{
    QRandomGenerator rnd(tohum);
    auto host = std::make_shared<IsciHost>();
    common::setDialogHost(host);
    const QString iddialar = yol + QStringLiteral(".iddialar");
    const QString hatalar = yol + QStringLiteral(".hatalar");

    db::ConnectionSettings ayar;
    ayar.filePath = yol;
    // The worker number goes into the connection's application name.
    ayar.applicationName = QStringLiteral("kampanya.t%1.v1").arg(no);
    session::TProgramUser u = isciKullanicisi(no);
    basket::SepetKullanicisi k;
    k.CariKodu = u.CariKodu;
    k.Plasiyermi = u.Plasiyermi;
    k.PlasiyerKodu = u.PlasiyerKodu;
    k.TerninalNo = u.TerninalNo;

    std::unique_ptr<db::Connection> c;
    // Counts send attempts across reconnections, so keys stay distinct for the life of this
    // process.
    int deneme = 0;
    for (;;) {
        try {
            // Reopens only when there is no connection, or when the catch below closed it after a
            // lost connection.
            if (!c || !c->isOpen())
                c = db::Connection::open(ayar);
            // The basket context, view and sender are rebuilt after each error.
            basketview::SabitSepetBaglami b(*c, u);
            basketview::SepetGorunumu g(b);
            basketview::SiparisGonderici gonderici(b, g);
            // Every send gets the same shipping answer without asking.
            gonderici.siparisBilgiSor = [] {
                return std::optional<basketview::SiparisBilgisi>(basketview::SiparisBilgisi{QStringLiteral("KARGO"), {}});
            };
            QString anahtar;
            gonderici.anahtarUret = [&] {
                // The key is worker number, process id and attempt, for example 2-4711-3. It is
                // kept in anahtar so the saved claim can name it. A restarted worker has a new
                // pid, so its keys differ from its earlier run.
                anahtar = QStringLiteral("%1-%2-%3").arg(no).arg(QCoreApplication::applicationPid()).arg(++deneme);
                return anahtar;
            };
            for (;;) {
                // Three steps in four add a basket line; one in four sends the order.
                if (rnd.bounded(4) != 0) {
                    // An add, and its entry in the campaign's book, in one transaction.
                    basket::SepetSatiri s;
                    s.stokKodu = kUrunler[rnd.bounded(kUrunler.size())];
                    // Quantity from 1 to 5.
                    s.miktar = 1 + rnd.bounded(5);
                    // If the process dies or throws before commit, neither the basket line nor the
                    // book row is committed. That keeps added = ordered + basket exact.
                    db::Transaction tx(*c);
                    basket::sepetSatiriEkle(*c, k, s);
                    c->execute(QStringLiteral("INSERT INTO kampanya_defteri (cari_kodu, stok_kodu, miktar) "
                                              "VALUES (:CARI, :STOK, :MIKTAR)"),
                               {{"CARI", u.CariKodu}, {"STOK", s.stokKodu}, {"MIKTAR", s.miktar}});
                    tx.commit();
                } else {
                    const basketview::GonderimSonucu r = gonderici.actHemenSiparis(QStringLiteral("kampanya"),
                                                                                  session::Sube{QStringLiteral("Merkez"), QStringLiteral("01"), 1});
                    using D = basketview::GonderimSonucu::Durum;
                    // Both saved outcomes become claims, including the one where the connection
                    // dropped after the save. A claim line is number, key, then the message. A
                    // message without an order number writes "?", which denetle reads as order 0.
                    if (r.durum == D::Kaydedildi || r.durum == D::BaglantiKoptuKaydedildi) {
                        const auto m = QRegularExpression(QStringLiteral("Sipariş No : (\\d+)")).match(host->son);
                        satirEkle(iddialar, QStringLiteral("%1 %2 %3").arg(m.hasMatch() ? m.captured(1) : QStringLiteral("?"),
                                                                            anahtar, host->son));
                    } else if (r.durum == D::Kaydedilemedi) {
                        satirEkle(hatalar, host->son);
                    }
                }
            }
        } catch (const db::DbError& e) {
            // A busy file or a lost connection: the work of that step was rolled back; go on.
            satirEkle(hatalar, e.message());
            // Closing after a lost connection makes the next round open a new one.
            if (e.connectionLost() && c)
                c->close();
            // A short pause before retrying, for example on a busy file.
            QThread::msleep(5);
        }
    }
}

// Counts gathered by kampanya and denetle, printed at the end.
struct Sayac {
    int olduruldu = 0;
    int baslatildi = 0;
    int eklenen = 0;
    int siparis = 0;
    int satir = 0;
    int iddia = 0;
    int isciHatasi = 0;
};

// A missing file gives an empty list; blank lines are skipped.
QStringList satirlar(const QString& dosya)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The invariants; every broken one is a line of the answer.
QStringList denetle(db::Connection& c, const QString& yol, Sayac& n)
{
    QStringList bozuk;
    auto deger = [&](const QString& sql) { return testsupport::scalar(c, sql); };
    // Each row becomes its columns joined with " | ". A query that fails to run returns one line
    // saying so, and the caller adds it to the broken list, so a failing check is reported rather
    // than passing.
    auto liste = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q(c.qt());
        if (!q.exec(sql)) {
            out << QStringLiteral("sorgu çalışmadı: ") + sql;
            return out;
        }
        while (q.next()) {
            QStringList alanlar;
            for (int i = 0; i < q.record().count(); ++i)
                alanlar << q.value(i).toString();
            out << alanlar.join(QStringLiteral(" | "));
        }
        return out;
    };

    // SQLite returns the single row "ok" when the file is sound.
    const QString butunluk = deger(QStringLiteral("PRAGMA integrity_check")).toString();
    if (butunluk != QLatin1String("ok"))
        bozuk << QStringLiteral("bütünlük: ") + butunluk;
    // One row per foreign-key violation.
    for (const QString& s : liste(QStringLiteral("PRAGMA foreign_key_check")))
        bozuk << QStringLiteral("yabancı anahtar: ") + s;

    for (const QString& s : liste(QStringLiteral(
             "SELECT s.siparis_no FROM tb_siparis s WHERE NOT EXISTS "
             "(SELECT 1 FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no)")))
        bozuk << QStringLiteral("satırsız sipariş: ") + s;
    // An order is flagged when its general total differs from gross minus discount plus tax by
    // more than 0.005. It is also flagged when its lines' net sum differs from gross minus
    // discount by more than 0.005. For gross 100, discount 10 and tax 18, the general total must
    // be 108 and the lines must sum to 90. An order without lines gives NULL here and is not
    // flagged; the check before reports it.
    for (const QString& s : liste(QStringLiteral(
             "SELECT s.siparis_no, s.brut_toplam, s.iskonto, s.kdv, s.genel_toplam, "
             "(SELECT SUM(d.netfiyat * d.miktar) FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no) "
             "FROM tb_siparis s WHERE ABS(s.genel_toplam - (s.brut_toplam - s.iskonto + s.kdv)) > 0.005 "
             "OR ABS((SELECT SUM(d.netfiyat * d.miktar) FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no) "
             "- (s.brut_toplam - s.iskonto)) > 0.005")))
        bozuk << QStringLiteral("toplamı tutmayan sipariş: ") + s;

    // For each booked customer and product, the booked amount must equal what was ordered plus
    // what is still in the basket, with missing sums counting as 0. Booked 7 with 4 ordered and 3
    // in the basket passes; 2 left in the basket is reported.
    for (const QString& s : liste(QStringLiteral(
             "SELECT e.cari_kodu, e.stok_kodu, e.miktar, "
             "IFNULL((SELECT SUM(d.miktar) FROM tb_siparisdetay d WHERE d.cari_kodu = e.cari_kodu "
             "AND d.stok_kodu = e.stok_kodu), 0), "
             "IFNULL((SELECT SUM(b.miktar) FROM tb_sepet b WHERE b.cari_kodu = e.cari_kodu "
             "AND b.stok_kodu = e.stok_kodu), 0) "
             "FROM (SELECT cari_kodu, stok_kodu, SUM(miktar) AS miktar FROM kampanya_defteri "
             "GROUP BY cari_kodu, stok_kodu) e "
             "WHERE e.miktar <> "
             "IFNULL((SELECT SUM(d.miktar) FROM tb_siparisdetay d WHERE d.cari_kodu = e.cari_kodu "
             "AND d.stok_kodu = e.stok_kodu), 0) + "
             "IFNULL((SELECT SUM(b.miktar) FROM tb_sepet b WHERE b.cari_kodu = e.cari_kodu "
             "AND b.stok_kodu = e.stok_kodu), 0)")))
        bozuk << QStringLiteral("eklenen ≠ sipariş + sepet (cari | stok | eklenen | sipariş | sepet): ") + s;
    // Lists order or basket rows whose customer and product pair was never booked. UNION lists
    // each pair once.
    for (const QString& s : liste(QStringLiteral(
             "SELECT d.cari_kodu, d.stok_kodu FROM tb_siparisdetay d WHERE NOT EXISTS "
             "(SELECT 1 FROM kampanya_defteri e WHERE e.cari_kodu = d.cari_kodu AND e.stok_kodu = d.stok_kodu) "
             "UNION SELECT b.cari_kodu, b.stok_kodu FROM tb_sepet b WHERE NOT EXISTS "
             "(SELECT 1 FROM kampanya_defteri e WHERE e.cari_kodu = b.cari_kodu AND e.stok_kodu = b.stok_kodu)")))
        bozuk << QStringLiteral("eklenmeden görünen: ") + s;

    // Rows without a key are left out.
    for (const QString& s : liste(QStringLiteral(
             "SELECT SIPARIS_ANAHTARI, COUNT(*) FROM tb_siparis WHERE SIPARIS_ANAHTARI IS NOT NULL "
             "GROUP BY SIPARIS_ANAHTARI HAVING COUNT(*) > 1")))
        bozuk << QStringLiteral("iki kez kullanılan anahtar: ") + s;

    // Each claim must match exactly one order with that number and key. Only the first two
    // space-separated fields are read, so the message may contain spaces.
    for (const QString& s : satirlar(yol + QStringLiteral(".iddialar"))) {
        ++n.iddia;
        const QStringList p = s.split(u' ');
        QSqlQuery q(c.qt());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE siparis_no = ? AND SIPARIS_ANAHTARI = ?"));
        q.addBindValue(p.value(0).toLongLong());
        q.addBindValue(p.value(1));
        if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
            bozuk << QStringLiteral("kaydedildi denen ama olmayan sipariş: ") + s;
    }

    // Totals for the report, read after all the checks.
    n.eklenen = deger(QStringLiteral("SELECT COUNT(*) FROM kampanya_defteri")).toInt();
    n.siparis = deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")).toInt();
    n.satir = deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay")).toInt();
    n.isciHatasi = int(satirlar(yol + QStringLiteral(".hatalar")).size());
    return bozuk;
}

int kampanya(int saniye, int surecSayisi)
{
    // The fixture database gets two priced products and the campaign's book table.
    siparistest::SiparisVeritabani v;
    v.urunEkle(QStringLiteral("D400"), 12.75);
    v.urunEkle(QStringLiteral("E500"), 999.99, 100, 5);
    // NOCASE on both codes makes the = comparisons in denetle ignore case.
    v.calistir(QStringLiteral("CREATE TABLE kampanya_defteri (cari_kodu TEXT NOT NULL COLLATE NOCASE, "
                              "stok_kodu TEXT NOT NULL COLLATE NOCASE, miktar REAL NOT NULL)"));
    const QString yol = v.db.path();
    // The fixture's connection is dropped before any worker opens the file.
    v.conn.reset();

    Sayac n;
    // Seeded from the clock, so each run kills at different moments and hands the workers
    // different seeds.
    QRandomGenerator rnd(quint32(QDateTime::currentMSecsSinceEpoch()));
    QList<QProcess*> isciler;
    // Each worker is this same program started with --isci, the file, its index and a fresh seed.
    // Its output is discarded.
    auto baslat = [&](int i) {
        auto* p = new QProcess;
        // What a worker could not do is in its error file; the driver's warnings are noise here.
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--isci"), yol, QString::number(i), QString::number(rnd.generate())});
        p->waitForStarted();
        ++n.baslatildi;
        return p;
    };
    for (int i = 0; i < surecSayisi; ++i)
        isciler << baslat(i);

    QElapsedTimer t;
    t.start();
    // Every 20 to 299 ms, one worker chosen at random is killed, waited for up to 5 s, and
    // restarted under the same index. Its session stays the same, while its pid and seed change.
    while (t.elapsed() < qint64(saniye) * 1000) {
        QThread::msleep(20 + rnd.bounded(280));
        const int i = int(rnd.bounded(surecSayisi));
        isciler[i]->kill();
        isciler[i]->waitForFinished(5000);
        ++n.olduruldu;
        delete isciler[i];
        isciler[i] = baslat(i);
    }
    // Workers never stop by themselves, so each one is killed before the check.
    for (QProcess* p : std::as_const(isciler)) {
        p->kill();
        p->waitForFinished(5000);
        ++n.olduruldu;
        delete p;
    }

    db::ConnectionSettings ayar;
    ayar.filePath = yol;
    // A new connection reads the file only after every worker is gone.
    auto c = db::Connection::open(ayar);
    const QStringList bozuk = denetle(*c, yol, n);
    std::printf("süre %d s, süreç %d: başlatılan %d, öldürülen %d, eklenen %d, sipariş %d, sipariş satırı %d, "
                "kaydedildi denen %d, işçi hatası %d, bozulan kural %d\n",
                saniye, surecSayisi, n.baslatildi, n.olduruldu, n.eklenen, n.siparis, n.satir, n.iddia, n.isciHatasi,
                int(bozuk.size()));
    // What the workers were refused, by text: busy files and lost connections are expected.
    QMap<QString, int> hataTurleri;
    // Errors are grouped by their first 100 characters, so repeats of one kind are counted
    // together.
    for (const QString& s : satirlar(yol + QStringLiteral(".hatalar")))
        ++hataTurleri[s.left(100)];
    for (auto it = hataTurleri.cbegin(); it != hataTurleri.cend(); ++it)
        std::printf("  işçi hatası ×%d: %s\n", it.value(), qPrintable(it.key()));
    for (const QString& s : bozuk)
        std::printf("  %s\n", qPrintable(s));
    // A run in which nothing was added or ordered proves nothing.
    if (n.eklenen == 0 || n.siparis == 0) {
        std::printf("  kampanya iş yapmadı\n");
        return 1;
    }
    // Exits 0 only when work was done and no invariant broke.
    return bozuk.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt's standard-path test mode keeps paths away from the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    companydb::install();
    const QStringList a = app.arguments();
    // Worker mode takes the path, number and seed as positional arguments.
    if (a.value(1) == QLatin1String("--isci"))
        return isci(a.value(2), a.value(3).toInt(), a.value(4).toUInt());
    int saniye = 5, surec = 4;
    // Options are read in pairs; an unknown pair is skipped, and a worker count below 1 becomes 1.
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--sure"))
            saniye = a[i + 1].toInt();
        else if (a[i] == QLatin1String("--surec"))
            surec = qMax(1, a[i + 1].toInt());
    }
    return kampanya(saniye, surec);
}
