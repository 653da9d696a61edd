#include "SiparisFixture.h"

#include "db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace siparistest {

SiparisVeritabani::SiparisVeritabani() : conn(db.open())
{
    calistir(QStringLiteral("INSERT INTO tb_ayarlar (ID, SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, '0', 1, 'Merkez')"));
    calistir(QStringLiteral("INSERT INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (1, 'Merkez', 1), (5, 'Ankara', 2)"));
    calistir(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES ('0', 1, 'Merkez'), ('2', 5, 'Ankara')"));
    calistir(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
    calistir(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege Bölgesi'), ('P02', 'Marmara')"));
    calistir(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, IL, ILCE, TEL1, ADRES1) VALUES "
                            "('C001', 'ŞİŞLİ OTO YEDEK PARÇA', 'P01', 'K1', 'İSTANBUL', 'ŞİŞLİ', '0212 111 22 33', 'Halaskargazi Cad. 1'),"
                            "('C002', 'IŞIK OTOMOTİV', 'P01', '', 'İZMİR', 'BORNOVA', '0232 000 00 00', 'Kazım Dirik Mah.'),"
                            "('C003', 'O''BRIEN PARTS', 'P02', '', 'BURSA', 'NİLÜFER', '', '')"));
    calistir(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
                            "('KARGO', '', 'Anlaşmalı kargo ile gönderim', '16:00', 1),"
                            "('SERVIS', '', 'Firma servis aracı', '11:00', 2)"));
    urunEkle(QStringLiteral("A100"), 100);
    urunEkle(QStringLiteral("B200"), 250, 100, 10);
    urunEkle(QStringLiteral("C300"), 40);
}

void SiparisVeritabani::calistir(const QString& sql, const QVariantList& degerler)
{
    testsupport::runSql(*conn, sql, degerler);
}

QVariant SiparisVeritabani::deger(const QString& sql, const QVariantList& degerler)
{
    return testsupport::scalar(*conn, sql, degerler);
}

void SiparisVeritabani::urunEkle(const QString& kod, double listeFiat, double stok, double oran1)
{
    calistir(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, ORAN1, KDV_ORANI) "
                            "VALUES (?, ?, 'BOSCH', ?, ?, 20)"),
             {kod, QStringLiteral("Ürün ") + kod, listeFiat, oran1});
    if (stok != 0)
        calistir(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES (?, 1, ?)"), {kod, stok});
}

qint64 SiparisVeritabani::sepeteEkle(const session::TProgramUser& y, const QString& stok, double miktar, bool onay)
{
    calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                            "kayit_id, sp_onay) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {y.CariKodu, stok, miktar, y.Plasiyermi, y.PlasiyerKodu.isNull() ? QString(QLatin1String("")) : y.PlasiyerKodu,
              y.TerninalNo, y.yazanKodu(), onay ? 1 : 0});
    return deger(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = ? AND stok_kodu = ?"), {y.CariKodu, stok})
        .toLongLong();
}

session::TProgramUser SiparisVeritabani::musteri(const QString& cari, int terminal)
{
    session::TProgramUser u;
    u.KullaniciTipi = session::Musteri;
    u.KullaniciKodu = cari;
    u.CariKodu = cari;
    u.Plasiyermi = QStringLiteral("H");
    u.CariPlasiyerKodu = QStringLiteral("P01");
    u.TerninalNo = terminal;
    u.SiparisGecebilme = true;
    return u;
}

session::TProgramUser SiparisVeritabani::plasiyer(const QString& cari)
{
    session::TProgramUser u;
    u.KullaniciTipi = session::Plasiyer;
    u.KullaniciKodu = QStringLiteral("P01");
    u.PlasiyerKodu = QStringLiteral("P01");
    u.CariPlasiyerKodu = QStringLiteral("P01");
    u.CariKodu = cari;
    u.Plasiyermi = QStringLiteral("E");
    u.TerninalNo = 1;
    u.SiparisGecebilme = true;
    return u;
}

} // namespace siparistest
