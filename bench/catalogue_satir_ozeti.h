/*
 * Builds a fixed list of a few hundred catalogue searches from the database's own rows and hashes
 * every row each search answers, so two builds of the search procedure can be compared result by
 * result. ozetAramalari picks criteria only through ordered queries (rowid spacing, sorted counts,
 * sorted distinct values), and each criterion carries the first customer code. satirOzetiCalistir
 * runs each criterion through aramaCalistir with "ap_Liste" and hashes the columns and every value
 * through degerEkle. It writes one "name, count, hash" line per search, or compares with the lines
 * already saved. Lines are compared by position, so the order in which searches are added matters
 * as much as their content.
 */
#pragma once

// A few hundred searches over the generated catalogue, each with a hash of every row of its
// whole result: kept in a file before a change of the search and compared after it, so that a
// faster search is shown to answer the very same rows. The searches are chosen from the data
// itself (evenly spaced codes, names, OEM numbers, suppliers, vehicles, groups and mixes).

#include "catalogue/Arama.h"
#include "db/Connection.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace katalogbench {

// One value as the grid shows it: numbers compare by value whatever their integer or real type.
inline void degerEkle(QCryptographicHash& h, const QVariant& v)
{
    // A null or invalid value hashes as "N|", unlike an empty string, which hashes as "T|".
    if (v.isNull() || !v.isValid()) {
        h.addData("N|");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        h.addData("S");
        h.addData(QByteArray::number(v.toDouble(), 'g', 17));
        break;
    // Byte arrays add only their SHA-256 in hex, tagged "B".
    case QMetaType::QByteArray:
        h.addData("B");
        h.addData(QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha256).toHex());
        break;
    // Anything else adds its text in UTF-8. The tag keeps the text "5" apart from the number 5.
    default:
        h.addData("T");
        h.addData(v.toString().toUtf8());
    }
    // The closing "|" keeps neighbouring values apart, so "ab","c" and "a","bc" hash differently.
    h.addData("|");
}

struct OzetArama {
    QString ad;  // the criteria, readable
    catalogue::AramaParametreleri p;
};

inline QList<OzetArama> ozetAramalari(db::Connection& c)
{
    auto oku = [&c](const QString& sql) {
        db::Query q = c.query(sql);
        q.exec();
        return q.readAll().rows;
    };
    // The first customer code in sorted order; it is empty when the table has no rows.
    const QString cari = oku(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 1")).value(0).value(0).toString();
    // The highest rowid, which sets the spacing of the evenly chosen products.
    const qint64 n = oku(QStringLiteral("SELECT MAX(rowid) FROM TB_STOKSABIT")).value(0).value(0).toLongLong();
    QList<OzetArama> l;
    // Each search starts from default parameters plus the customer code, the lambda sets its
    // criteria, and it is appended in order.
    auto ekle = [&](const QString& ad, auto&& doldur) {
        OzetArama a{ad, {}};
        a.p.cariKod = cari;
        doldur(a.p);
        l << a;
    };
    // Evenly spaced products: `adet` of them, the same on every run.
    auto aralikli = [&](const QString& kolonlar, int adet, int kalan) {
        // The step is at least kalan+1, so the remainder kalan can occur. With n=20000 and adet=40
        // the step is 500, giving rowids 7, 507, 1007 and so on; with n=100 it is max(8, 2)=8.
        const qint64 adim = std::max<qint64>(kalan + 1, n / adet);
        return oku(QStringLiteral("SELECT %1 FROM TB_STOKSABIT s WHERE s.rowid % %2 = %3 ORDER BY s.rowid LIMIT %4")
                       .arg(kolonlar)
                       .arg(adim)
                       .arg(kalan)
                       .arg(adet));
    };
    // Codes: as typed, a fragment from the middle without punctuation, the last four digits.
    for (const auto& r : aralikli(QStringLiteral("s.STOK_KODU"), 40, 7)) {
        // Each code adds exactly three searches (typed, fragment, last four), in that order; later
        // mixes rely on this.
        const QString kod = r.value(0).toString();
        QString sade = kod;
        sade.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        ekle(QStringLiteral("kod ") + kod, [&](auto& p) { p.metin = kod; });
        // Six characters starting three before the middle: "AB12345678" has size 10, so mid(2, 6)
        // gives "123456".
        const QString parca = sade.mid(std::max<qsizetype>(0, sade.size() / 2 - 3), 6);
        ekle(QStringLiteral("parça ") + parca, [&](auto& p) { p.metin = parca; });
        ekle(QStringLiteral("son ") + kod.right(4), [&](auto& p) { p.metin = kod.right(4); });
    }
    // Name words of middling frequency, alone and with the name's vehicle model after them.
    {
        QHash<QString, int> sayac;
        QHash<QString, QString> sonraki;
        // Reads the first 3000 names in rowid order. For each word of four or more characters that
        // is not last in its name, it records that name's last word, and a later name overwrites
        // it.
        for (const auto& r : oku(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT ORDER BY rowid LIMIT 3000"))) {
            const QStringList w = r.value(0).toString().split(u' ', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < w.size(); ++i)
                if (w[i].size() >= 4) {
                    ++sayac[w[i]];
                    if (i + 1 < w.size())
                        sonraki.insert(w[i], w.last());
                }
        }
        QList<QPair<int, QString>> s;
        for (auto it = sayac.cbegin(); it != sayac.cend(); ++it)
            s << qMakePair(it.value(), it.key());
        // Pairs sort by count and then by word, so ties fall the same way each run. Starting a
        // quarter in, 400 distinct words give indices 100 to 119.
        std::sort(s.begin(), s.end());
        const qsizetype bas = s.size() / 4;
        for (qsizetype i = bas; i < s.size() && i < bas + 20; ++i) {
            const QString k = s[i].second;
            ekle(QStringLiteral("ad ") + k, [&](auto& p) { p.metin = k; });
            // Every other chosen word is also searched together with the last word recorded for
            // it.
            if (i % 2 == 0 && !sonraki.value(k).isEmpty())
                ekle(QStringLiteral("ad ") + k + u' ' + sonraki.value(k),
                     [&](auto& p) { p.metin = k + u' ' + sonraki.value(k); });
        }
    }
    for (const auto& r : aralikli(QStringLiteral("(SELECT o.OEM_NO FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU "
                                                 "ORDER BY o.OEM_NO LIMIT 1)"),
                                  30, 3))
        ekle(QStringLiteral("oem ") + r.value(0).toString(), [&](auto& p) { p.metin = r.value(0).toString(); });
    // Short words: codes beginning with them.
    for (const char* k : {"A", "B1", "ZZ", "9"})
        ekle(QStringLiteral("kısa ") + QLatin1String(k), [&](auto& p) { p.metin = QLatin1String(k); });
    ekle(QStringLiteral("hiçbiri"), [](auto& p) { p.metin = QStringLiteral("QQQZZZXXX"); });

    const auto markalar = oku(QStringLiteral("SELECT DISTINCT MARKA FROM TB_STOKSABIT WHERE MARKA IS NOT NULL ORDER BY MARKA"));
    for (qsizetype i = 0; i < markalar.size() && i < 5; ++i)
        ekle(QStringLiteral("tedarikçi ") + markalar[i].value(0).toString(),
             [&](auto& p) { p.marka = markalar[i].value(0).toString(); });
    const auto araclar = oku(QStringLiteral("SELECT DISTINCT ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC ORDER BY 1, 2"));
    // About 30 make/model pairs spread over the sorted list, with a step of at least 1.
    for (qsizetype i = 0; i < araclar.size(); i += std::max<qsizetype>(1, araclar.size() / 30))
        ekle(QStringLiteral("araç ") + araclar[i].value(0).toString() + u' ' + araclar[i].value(1).toString(), [&](auto& p) {
            p.aracMarka = araclar[i].value(0).toString();
            p.aracModel = araclar[i].value(1).toString();
        });
    // The makes at the start, a third and two thirds of the list: with 90 pairs, indices 0, 30 and
    // 60.
    for (qsizetype i = 0; i < araclar.size() && i < 3; ++i)
        ekle(QStringLiteral("araç markası ") + araclar[i * araclar.size() / 3].value(0).toString(),
             [&](auto& p) { p.aracMarka = araclar[i * araclar.size() / 3].value(0).toString(); });
    const auto gruplar = oku(QStringLiteral("SELECT DISTINCT KOD_1 FROM TB_STOKSABIT WHERE KOD_1 IS NOT NULL ORDER BY 1"));
    for (qsizetype i = 0; i < gruplar.size(); i += std::max<qsizetype>(1, gruplar.size() / 20)) {
        const QString k1 = gruplar[i].value(0).toString();
        // The main group is the first two characters of KOD_1 followed by '%', and the sub-group
        // is the whole KOD_1.
        ekle(QStringLiteral("grup ") + k1.left(2) + QStringLiteral("% ") + k1, [&](auto& p) {
            p.anaGrup = k1.left(2) + u'%';
            p.altGrup1 = k1;
        });
    }
    // Mixes: text with a supplier, a vehicle with a group, a supplier with each stock state.
    for (qsizetype i = 0; i < markalar.size() && i < 5; ++i) {
        // Indices 0, 3, 6, 9 and 12 are the typed-code searches added first. Only the code's first
        // three characters are kept, together with one of the first five suppliers.
        const OzetArama c = l[i * 3];  // a typed code's search
        ekle(c.ad + QStringLiteral(" + tedarikçi"), [&](auto& p) {
            p.metin = c.p.metin.left(3);
            p.marka = markalar[i].value(0).toString();
        });
    }
    // The check on gruplar keeps i % gruplar.size() from dividing by zero.
    for (qsizetype i = 0; i < 10 && i < araclar.size() && !gruplar.isEmpty(); ++i) {
        const auto& a = araclar[i * araclar.size() / 10];
        const QString k1 = gruplar[i % gruplar.size()].value(0).toString();
        ekle(QStringLiteral("araç + grup ") + a.value(0).toString() + u' ' + k1, [&](auto& p) {
            p.aracMarka = a.value(0).toString();
            p.aracModel = a.value(1).toString();
            p.anaGrup = k1.left(2) + u'%';
        });
    }
    // Stock states S1 to S8, each with the alphabetically last supplier.
    for (int d = 1; d <= 8 && !markalar.isEmpty(); ++d)
        ekle(QStringLiteral("durum S%1 + tedarikçi").arg(d), [&](auto& p) {
            p.stokDurum = QStringLiteral("S%1").arg(d);
            p.marka = markalar.last().value(0).toString();
        });
    ekle(QStringLiteral("yeni + durum S1"), [](auto& p) {
        p.yeni = true;
        p.stokDurum = QStringLiteral("S1");
    });
    ekle(QStringLiteral("kampanya"), [](auto& p) { p.kmp = true; });
    return l;
}

// Runs the searches and writes their hashes to `dosya`, or compares them with it when it
// exists. Returns 0 when every search answered the rows it answered before.
inline int satirOzetiCalistir(db::Connection& c, const QString& dosya)
{
    const QList<OzetArama> aramalar = ozetAramalari(c);
    QStringList satirlar;
    qint64 toplam = 0;
    QElapsedTimer t;
    t.start();
    // A hash of all the per-search hashes, printed as one fingerprint of the whole run.
    QCryptographicHash hepsi(QCryptographicHash::Sha256);
    for (const OzetArama& a : aramalar) {
        const db::ResultSet r = catalogue::aramaCalistir(c, QStringLiteral("ap_Liste"), a.p);
        QCryptographicHash h(QCryptographicHash::Sha256);
        // Column names go in first, so a renamed or reordered column changes the hash even with
        // identical values.
        h.addData(r.columns.join(u',').toUtf8());
        for (const auto& satir : r.rows) {
            for (const QVariant& v : satir)
                degerEkle(h, v);
            // A newline closes each row, so row boundaries count.
            h.addData("\n");
        }
        toplam += r.rows.size();
        const QByteArray ozet = h.result().toHex();
        hepsi.addData(ozet);
        satirlar << QStringLiteral("%1\t%2\t%3").arg(a.ad).arg(r.rows.size()).arg(QString::fromLatin1(ozet));
    }
    std::printf("%lld arama, %lld satır, %.1f s; tüm satırların özeti %s\n", static_cast<long long>(aramalar.size()),
                static_cast<long long>(toplam), t.elapsed() / 1000.0, hepsi.result().toHex().constData());

    QFile f(dosya);
    // With no file yet, the lines are saved as the baseline and the run counts as a match.
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s yazılamadı\n", qPrintable(dosya));
            return 2;
        }
        QTextStream(&f) << satirlar.join(u'\n') << '\n';
        std::printf("Özetler %s dosyasına yazıldı.\n", qPrintable(dosya));
        return 0;
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s okunamadı\n", qPrintable(dosya));
        return 2;
    }
    // SkipEmptyParts drops the empty piece left by the final newline written above.
    const QStringList onceki = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    int farkli = 0;
    // Compares up to the longer list; a missing line reads as an empty string. An added or dropped
    // search therefore shows as different, along with every line after it.
    for (qsizetype i = 0; i < std::max(onceki.size(), satirlar.size()); ++i) {
        if (onceki.value(i) == satirlar.value(i))
            continue;
        ++farkli;
        std::printf("FARKLI  önce: %s\n        şimdi: %s\n", qPrintable(onceki.value(i)), qPrintable(satirlar.value(i)));
    }
    std::printf("%s ile karşılaştırıldı: %lld aramanın %d tanesi farklı%s\n", qPrintable(dosya),
                static_cast<long long>(satirlar.size()), farkli, farkli == 0 ? " (satırlar aynı)" : "");
    // Returns 0 when all lines match, 1 when any differs, and 2 when the file cannot be opened.
    return farkli == 0 ? 0 : 1;
}

} // namespace katalogbench
