/*
 * Writes today's fixed visit of representative P01 to dealer B0001, together with a cheque and a
 * cash collection. `yaz()` prepares, binds, steps and finalizes one statement at a time. Old rows
 * for the same customer and day are deleted first, so a rerun still leaves one visit and two
 * collections.
 */
#include "DemoDataTahsilat.h"

#include "DemoDataGenerator.h"
#include "db/Value.h"

#include <QDateTime>
#include <QVariant>
#include <sqlite3.h>

namespace companydb {

namespace {

void yaz(sqlite3* h, const char* sql, const QList<QVariant>& degerler)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        throw DemoVeriHatasi(QString::fromUtf8(sqlite3_errmsg(h)));
    int i = 1;
    for (const QVariant& d : degerler) {
        // Only Double values are bound as numbers, which is why amounts are written as 12500.0;
        // any other value, an int or a null included, is bound as its text.
        if (d.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i++, d.toDouble());
        else {
            const QByteArray b = d.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since `b` goes away at the end of each
            // pass.
            sqlite3_bind_text(st, i++, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw DemoVeriHatasi(QString::fromUtf8(sqlite3_errmsg(h)));
}

} // namespace

void demoTahsilatlari(sqlite3* h, const QDate& bugun)
{
    // The day's midnight in database format; the deletes and inserts use this exact value, so they
    // match each other.
    const QString gun = db::formatDateTime(bugun.startOfDay());
    const QString cari = QStringLiteral("B0001");
    const QString plasiyer = QStringLiteral("P01");
    // The day is this visit's alone, whatever the random visits put there.
    yaz(h, "DELETE FROM TB_ZIYARET WHERE cari_kod = ? AND tarih = ?", {cari, gun});
    yaz(h, "DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = ? AND TL_TARIH = ?", {cari, gun});
    yaz(h,
        "INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar, PLASIYER_KODU) VALUES (?, ?, ?, ?, ?, ?)",
        {cari, gun, db::formatDateTime(QDateTime(bugun, QTime(9, 30))), db::formatDateTime(QDateTime(bugun, QTime(10, 15))),
         QStringLiteral("Yeni sezon fren ürünleri tanıtıldı, cari mutabakat yapıldı."), plasiyer});
    const char* tahsilat = "INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, "
                           "TL_NOT, TL_KAYDEDEN, TL_KAYITZAMANI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    // The cheque falls due 45 days after the day; the cash entry below falls due on the day
    // itself.
    yaz(h, tahsilat,
        {cari, gun, QStringLiteral("Çek"), db::formatDateTime(bugun.addDays(45).startOfDay()), 12500.0,
         QStringLiteral("Ziraat Bankası çeki"), plasiyer, db::formatDateTime(QDateTime(bugun, QTime(10, 0)))});
    yaz(h, tahsilat,
        {cari, gun, QStringLiteral("Nakit"), gun, 3250.75, QStringLiteral("Elden tahsil edildi"), plasiyer,
         db::formatDateTime(QDateTime(bugun, QTime(10, 5)))});
}

} // namespace companydb
