#include "DemoDataGenerator.h"

#include <sqlite3.h>

namespace companydb {

namespace {

void calistir(sqlite3* h, const QString& sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString m = QString::fromUtf8(hata ? hata : "?");
        sqlite3_free(hata);
        throw DemoVeriHatasi(QStringLiteral("%1\n%2").arg(m, sql.left(300)));
    }
}

// `adet` products of the given states that the demo dealer neither follows nor has in the basket.
void ekle(sqlite3* h, const QString& durumlar, int adet, double miktar, const QString& zaman)
{
    calistir(h, QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI) "
                               "SELECT 'B0001', l.STOK_KODU, %1, 0, '%2' FROM VW_LISTE l "
                               "WHERE l.STOK_DURUM IN (%3) "
                               "AND NOT EXISTS (SELECT 1 FROM tb_stoktakiplistesi t "
                               "WHERE t.CARI_KODU = 'B0001' AND t.STOK_KODU = l.STOK_KODU) "
                               "AND NOT EXISTS (SELECT 1 FROM tb_sepet s WHERE s.cari_kodu = 'B0001' AND s.stok_kodu = l.STOK_KODU) "
                               "ORDER BY l.STOK_KODU LIMIT %4")
                    .arg(miktar)
                    .arg(zaman, durumlar)
                    .arg(adet));
}

} // namespace

// Products the demo dealer followed that have come in since, so the first check after login
// (the toolbar's "Takip Listesi Denetle") offers them; one followed product is still on its
// way ("3YOL") and is not offered. Runs once the stock states can be read.
void takipListesiOrnekleri(sqlite3* h, const QDate& bugun)
{
    const QString zaman = bugun.addDays(-12).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:30:00");
    ekle(h, QStringLiteral("'1VAR'"), 2, 4, zaman);
    ekle(h, QStringLiteral("'2KRT'"), 1, 2, zaman);
    ekle(h, QStringLiteral("'3YOL'"), 1, 6, zaman);
}

} // namespace companydb
