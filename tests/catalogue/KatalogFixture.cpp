/*
 * Builds a small company catalogue in a temporary database for the catalogue tests. The
 * constructor opens a connection on the fixture's own database and runs a fixed list of SQL
 * statements. These fill warehouses, currencies, representatives, customers, conditions, brands,
 * groups, vehicles, products, stock, orders, campaigns, pictures and baskets. Tests then read
 * through c() and add or change rows with exec(), which sends named parameters to that same
 * connection. The tests work out their expected values from these rows, so changing one row can
 * shift results across many tests.
 */
#include "KatalogFixture.h"

#include "db/Connection.h"

// Runs one statement on the fixture's connection with the given named parameters; with the default
// empty map the statement runs with no bindings.
void KatalogFixture::exec(const QString& sql, const QVariantMap& p)
{
    m_conn->execute(sql, p);
}

// m_conn is opened from m_db, which works only because the header declares m_db before m_conn:
// members are built in declaration order, so swapping those two declarations would call open() on
// a database not yet constructed.
KatalogFixture::KatalogFixture() : m_conn(m_db.open())
{
    // Order matters: the UPDATE that hides GIZLI-1 needs the INSERT before it, and the stock,
    // order, campaign and basket rows name product codes inserted above. Numbers the tests rely
    // on: BOS-0986.452 holds 10 + 5 − 3 = 12 in warehouse 10 and 1 in warehouse 20, 13 in all. The
    // supplier order A1 for BOS-0986.453 has 40 with FIRMA_DOVTUT 10, which the hint test reads as
    // 30 pending. The customer order S1 has 6 with 1, read as 5 pending.
    const QStringList script = {
        "INSERT INTO TB_DEPOLAR(DEPO_KODU, DEPO_ADI, SIRA) VALUES (10, 'Merkez', 1), (20, 'Ankara', 2), (30, 'İzmir', 3)",
        "INSERT INTO TB_DOVIZ(DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (1, 'USD', 30), (2, 'EUR', 33)",
        "INSERT INTO TB_PLSKAYIT(KOD, ACIKLAMA) VALUES ('P01', 'Ayşe Temsilci'), ('P02', 'Mehmet Temsilci')",
        "INSERT INTO tb_plasiyer(plasiyer_giris_kodu, PLASIYER_KODU, ADI, kl_baslik, kl_bakiye, kl_marka) "
        "VALUES ('AYSE', 'P01', 'Ayşe', 'BAYİ FİYATI', 1, 0)",
        "INSERT INTO TB_KOSUL(KOSUL_KODU, MARKA, ISK_ORANI) VALUES ('K1', '', 5), ('K1', 'BOSCH', 10)",
        "INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, kl_baslik, kl_carpan, kl_iskcarpan, "
        "kl_stok_kodu, kl_bakiye, kl_marka) VALUES "
        "('C001', 'Yılmaz Oto', 'P01', 'K1', 'SATIŞ', 2, 0.5, 1, 2, 1), "
        "('C002', 'Demir Yedek Parça', 'P02', '', NULL, NULL, NULL, NULL, NULL, NULL), "
        "('C003', 'Kaya Otomotiv', 'P01', '', NULL, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO TB_MARKA(MARKA) VALUES ('BOSCH'), ('MANN'), ('VALEO'), ('BOŞ MARKA')",
        "INSERT INTO TB_STOKGRUP(KOD, ACIKLAMA, SEVIYE, UST_KOD) VALUES ('01', 'Fren', 1, NULL), "
        "('02', 'Filtre', 1, NULL), ('01.01', 'Balata', 2, '01'), ('01.02', 'Disk', 2, '01'), "
        "('02.01', 'Yağ Filtresi', 2, '02'), ('01.01.01', 'Ön Balata', 3, '01.01')",
        "INSERT INTO TB_ARACMARKA(ARAC_MARKA, SIRA) VALUES ('VOLKSWAGEN', 2), ('FIAT', 1)",
        "INSERT INTO TB_ARACMODEL(ARAC_MARKA, ARAC_MODEL) VALUES ('VOLKSWAGEN', 'GOLF'), ('VOLKSWAGEN', 'PASSAT'), "
        "('FIAT', 'DOBLO')",
        // products
        "INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, LISTE_FIAT, "
        "KDV_ORANI, ORAN1, ORAN2, ORAN4, MUADILID, ASGARI_STOK, OZEL_DURUM, RENK_KODU, YENI, RAF_KODU, DOV_FIAT, DOV_TIP, "
        "STOKPUAN, BR1_PAYDA, BR2_PAYDA) VALUES "
        "('BOS-0986.452', 'ÖN FREN BALATASI GOLF', '0 986 452 041', 'BOSCH', '01', '01.01', '01.01.01', 100, 20, 10, 5, 3, 7, 2, '', 0, 'H', 'A-1', 0, 0, 0, 1, 10), "
        "('BOS-0986.453', 'ARKA FREN BALATASI', '0 986 452 042', 'BOSCH', '01', '01.01', NULL, 200, 20, 0, 0, 0, 7, 0, '', 2, 'E', NULL, 5, 1, 4, 2, 20), "
        "('MAN-W712', 'YAĞ FİLTRESİ', 'W 712/75', 'MANN', '02', '02.01', NULL, 50, 10, 0, 0, 0, 0, 0, '', 0, 'H', NULL, 0, 0, 0, 1, 1), "
        "('VAL-826', 'DEBRİYAJ SETİ ŞANZIMAN', NULL, 'VALEO', '01', '01.02', NULL, 1000, 20, 0, 0, 0, 0, 0, '4SU', 0, 'E', NULL, 0, 0, 0, 1, 1), "
        "('AB', 'KÜÇÜK PARÇA', NULL, 'VALEO', '01', NULL, NULL, 10, 20, 0, 0, 0, 0, 0, '', 0, 'H', NULL, 0, 0, 0, 1, 1), "
        "('GIZLI-1', 'GİZLİ BALATA', NULL, 'BOSCH', '01', NULL, NULL, 10, 20, 0, 0, 0, 0, 0, '', 0, 'H', NULL, 0, 0, 0, 1, 1)",
        "UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = 'GIZLI-1'",
        "INSERT INTO TB_STOKARAC(STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES ('BOS-0986.452', 'VOLKSWAGEN', 'GOLF'), "
        "('BOS-0986.453', 'VOLKSWAGEN', 'PASSAT'), ('MAN-W712', 'FIAT', 'DOBLO'), ('MAN-W712', 'VOLKSWAGEN', 'GOLF')",
        "INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO, ARAC_MARKA) VALUES ('BOS-0986.452', '1K0-698-151', 'VOLKSWAGEN'), "
        "('BOS-0986.452', '5Q0 698 151 B', ''), ('MAN-W712', '030 115 561 AN', 'VOLKSWAGEN')",
        // stock: BOS-452 12 in Merkez (above the minimum 2), 1 in Ankara; BOS-453 none but ordered from the supplier;
        // MAN-W712 1 in Merkez with minimum 0 ... see the tests
        "INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK, GIRIS_MIK, CIKIS_MIK) VALUES "
        "('BOS-0986.452', 10, 10, 5, 3), ('BOS-0986.452', 20, 1, 0, 0), ('MAN-W712', 10, 1, 0, 0), ('MAN-W712', 30, 4, 0, 0)",
        "INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, "
        "STHAR_HTUR, FIRMA_DOVTUT, SUBE_KODU) VALUES "
        "('A1', '7', 'TED01', 'BOS-0986.453', '2026-03-01 00:00:00', 40, 'G', 'H', 10, 0), "
        "('S1', '6', 'C002', 'BOS-0986.453', '2026-03-02 00:00:00', 6, 'C', 'H', 1, 0)",
        "INSERT INTO TB_TEDARIKCISTOK(STOK_KODU, FABRIKA_STOK, ACIKLAMA, PLASIYER_ACIKLAMA) VALUES "
        "('BOS-0986.453', 25, 'Fabrikadan 3 günde gelir', 'Tedarikçi deposu Gebze'), ('MAN-W712', 0, '', '')",
        "INSERT INTO TB_STOKNOT(STOK_KODU, NOTU) VALUES ('BOS-0986.452', 'Sensörlü modeller için değildir')",
        "INSERT INTO TBLSTOKBIL(STOK_KODU, BILGI) VALUES ('BOS-0986.452', 'Balata kalınlığı 17,5 mm')",
        "INSERT INTO TB_KAMPANYA(STOK_KODU, TIPI, NET_FIYAT, ISK_ORANI, BASLANGIC, BITIS, ACIKLAMA) VALUES "
        "('MAN-W712', 1, 30, 0, '2020-01-01 00:00:00', '2099-12-31 00:00:00', 'Yaz kampanyası'), "
        "('VAL-826', 2, 0, 20, '2020-01-01 00:00:00', '2099-12-31 00:00:00', NULL), "
        "('BOS-0986.453', 2, 0, 50, '2020-01-01 00:00:00', '2020-12-31 00:00:00', 'Bitti')",
        "INSERT INTO tb_tamamlayici_urun(tamamlayici_id, aciklama) VALUES (3, 'Fren seti')",
        "INSERT INTO tb_tamamlayici_urundetay(tamamlayici_id, stok_kodu) VALUES (3, 'BOS-0986.452'), (3, 'VAL-826')",
        "INSERT INTO TBLEVRAK(KOD, DOSYAADI, BILGI) VALUES ('BOS-0986.452', 'on.jpg', x'FFD8FF'), "
        "('BOS-0986.452', 'yan.png', x'89504E47'), ('BOS-0986.452', 'katalog.pdf', x'25504446')",
        "INSERT INTO tb_robot(d_kelime, y_kelime) VALUES ('BALATA', 'BALATE BALETA'), ('DEBRIYAJ', 'DEBRIAJ,DEBRİYAJ')",
        // purchases of C001: BOS-452 this year and last year, MAN-W712 last year
        "INSERT INTO TBLSTHAR(STOK_KODU, FISNO, STHAR_TARIH, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_ACIKLAMA, DEPO_KODU, STHAR_GCMIK) VALUES "
        "('BOS-0986.452', 'F1', substr(GETDATE(), 1, 4) || '-01-02 00:00:00', '1', 'C', 'C001', 99, 1), "
        "('BOS-0986.452', 'F0', CAST(substr(GETDATE(), 1, 4) - 1 AS TEXT) || '-05-02 00:00:00', '1', 'C', 'C001', 99, 1), "
        "('MAN-W712', 'F0', CAST(substr(GETDATE(), 1, 4) - 1 AS TEXT) || '-05-02 00:00:00', '3', 'C', 'C001', 99, 1), "
        "('VAL-826', 'F9', CAST(substr(GETDATE(), 1, 4) - 3 AS TEXT) || '-05-02 00:00:00', '1', 'C', 'C001', 99, 1)",
        // baskets: C001 has BOS-452; C002 has BOS-452 (4) and BOS-453 (2.5); C003 has BOS-453 (1)
        "INSERT INTO tb_sepet(cari_kodu, stok_kodu, miktar) VALUES ('C001', 'BOS-0986.452', 2), "
        "('C002', 'BOS-0986.452', 4), ('C002', 'BOS-0986.453', 2.5), ('C003', 'BOS-0986.453', 1)",
    };
    // Each statement runs without parameters, in list order. The TBLSTHAR dates take their year
    // from GETDATE(), so C001's purchases stay in this year, last year and three years back
    // whenever the tests run. The campaign rows use fixed bounds instead, one of them already
    // ended.
    for (const QString& s : script)
        m_conn->execute(s);
}
