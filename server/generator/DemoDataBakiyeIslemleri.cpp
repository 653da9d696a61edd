// Open order-balance decisions of the demo dealer: one line to ship and one to cancel, on
// lines that are really still open, so that the office's list has one of each to carry out.

#include "DemoDataGenerator.h"

#include <sqlite3.h>

namespace companydb {

void demoBakiyeIslemleri(sqlite3* h, const QDate& bugun)
{
    const QString gun = bugun.toString(Qt::ISODate);
    for (const char* islem : {"SEVK", "IPTAL"}) {
        const QString sql = QStringLiteral(
            "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
            "ACIKLAMA, KAYITID, TERMINALNO) "
            "SELECT t.STHAR_ACIKLAMA, '%1', t.STOK_KODU, t.FISNO, t.STHAR_GCMIK - t.FIRMA_DOVTUT, '%2', 'A', '%3', "
            "t.STHAR_ACIKLAMA, 1 "
            "  FROM TBLSIPATRA t "
            " WHERE t.STHAR_ACIKLAMA = 'B0001' AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCKOD = 'C' "
            "   AND t.STHAR_GCMIK > t.FIRMA_DOVTUT "
            "   AND NOT EXISTS (SELECT 1 FROM tb_siparisbakiyeislem i WHERE i.cari_kod = t.STHAR_ACIKLAMA "
            "                      AND i.siparis_no = t.FISNO AND i.stok_kodu = t.STOK_KODU AND i.durum = 'A') "
            " ORDER BY t.STHAR_TARIH DESC, t.INCKEYNO LIMIT 1")
                                .arg(gun, QString::fromLatin1(islem),
                                     QString::fromLatin1(islem) == QLatin1String("SEVK") ? QStringLiteral("Stok gelince gönderilsin.")
                                                                                          : QStringLiteral("Bakiye iptal edilsin."));
        char* hata = nullptr;
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
            const QString m = QString::fromUtf8(hata ? hata : "?");
            sqlite3_free(hata);
            throw DemoVeriHatasi(m);
        }
    }
}

} // namespace companydb
