-- Views the client reads. They are plain joins so that SQLite flattens them into the
-- statement that uses them: a filter on STOK_KODU or CARI_KOD reaches the base tables' keys.

-- Stock of the three warehouses (TB_DEPOLAR.SIRA 1..3) per product.
CREATE VIEW VORTA_VW_STOKBAKIYE AS
SELECT s.STOK_KODU,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) AS DEPO1,
       IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) AS DEPO2,
       IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS DEPO3,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0)
     + IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0)
     + IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS BAKIYE
  FROM TB_STOKSABIT s
  LEFT JOIN TBLSTOKPH d1 ON d1.STOK_KODU = s.STOK_KODU AND d1.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 1)
  LEFT JOIN TBLSTOKPH d2 ON d2.STOK_KODU = s.STOK_KODU AND d2.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 2)
  LEFT JOIN TBLSTOKPH d3 ON d3.STOK_KODU = s.STOK_KODU AND d3.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 3);

-- The ERP's view of a product with its stock over every warehouse.
CREATE VIEW VORTA_VW_STOKSABIT AS
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.GRUP_KODU, s.RAF_KODU, s.KULL1S,
       (SELECT IFNULL(SUM(p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK), 0)
          FROM TBLSTOKPH p WHERE p.STOK_KODU = s.STOK_KODU) AS STOK_BAKIYE
  FROM TB_STOKSABIT s;

-- The ERP's names for the product and customer cards.
CREATE VIEW TBLSTSABIT AS
SELECT STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5,
       OLCU_BR1, BR1_PAYDA AS PAY_1, BR2_PAYDA AS PAYDA_1, LISTE_FIAT AS SATIS_FIAT1, SATIS_FIAT2,
       alis_fiat1 AS ALIS_FIAT1, ALIS_FIAT2, DOV_FIAT, DOV_TIP, KDV_ORANI, ASGARI_STOK, AZAMI_STOK,
       KULL1S, KULL2S, KULL3S, KULL4S, KULL5S, KULL6S, KULL7S, KULL8S
  FROM TB_STOKSABIT;

CREATE VIEW TBLCASABIT AS
SELECT cari_kod AS CARI_KOD, CARI_ISIM, TRIM(IFNULL(ADRES1, '') || ' ' || IFNULL(ADRES2, '')) AS CARI_ADRES,
       IL AS CARI_IL, ILCE AS CARI_ILCE, TEL1 AS CARI_TEL, PLASIYER_KODU, VERGI_DAIRESI,
       VERGI_NO AS VERGI_NUMARASI, KOSUL_KODU AS KOSULKODU, VADE_GUNU, RISK_LIMITI
  FROM tb_carisabit;

-- Catalogue list: one row per product with its stock and stock-state codes. The codes:
-- above the minimum stock '1VAR', some stock '2KRT', none: the forced state, an open supplier
-- order '3YOL', else '5YOK'. STOK_DURUM covers all warehouses, STOK_DURUM1..3 one each.
CREATE VIEW VW_LISTE AS
SELECT s.STOK_KODU, s.STOK_ADI, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3,
       s.MUADILID AS MUADIL_GRUP, s.MARKA, s.URETICI_KODU, s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA,
       s.LISTE_FIAT, s.KDV_ORANI, s.RAF_KODU, s.YENI, s.ONCEKI_KOD,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0)
     + IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0)
     + IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS STOK_BAKIYE,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) AS STOK_BAKIYE1,
       IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) AS STOK_BAKIYE2,
       IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS STOK_BAKIYE3,
       IFNULL(d1.GIRIS_MIK, 0) + IFNULL(d2.GIRIS_MIK, 0) + IFNULL(d3.GIRIS_MIK, 0) AS GIRISMIK,
       IFNULL(d1.CIKIS_MIK, 0) + IFNULL(d2.CIKIS_MIK, 0) + IFNULL(d3.CIKIS_MIK, 0) AS CIKISMIK,
       CASE
           WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0)
              + IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0)
              + IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
           WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0)
              + IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0)
              + IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > 0 THEN '2KRT'
           WHEN s.OZEL_DURUM <> '' THEN s.OZEL_DURUM
           WHEN EXISTS (SELECT 1 FROM TBLSIPATRA y
                         WHERE y.STOK_KODU = s.STOK_KODU AND y.STHAR_GCKOD = 'G' AND y.STHAR_HTUR = 'H'
                           AND y.STHAR_GCMIK > y.FIRMA_DOVTUT) THEN '3YOL'
           ELSE '5YOK'
       END AS STOK_DURUM,
       CASE
           WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
           WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) > 0 THEN '2KRT'
           ELSE '5YOK'
       END AS STOK_DURUM1,
       CASE
           WHEN IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
           WHEN IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) > 0 THEN '2KRT'
           ELSE '5YOK'
       END AS STOK_DURUM2,
       CASE
           WHEN IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
           WHEN IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > 0 THEN '2KRT'
           ELSE '5YOK'
       END AS STOK_DURUM3
  FROM TB_STOKSABIT s
  LEFT JOIN TBLSTOKPH d1 ON d1.STOK_KODU = s.STOK_KODU AND d1.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 1)
  LEFT JOIN TBLSTOKPH d2 ON d2.STOK_KODU = s.STOK_KODU AND d2.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 2)
  LEFT JOIN TBLSTOKPH d3 ON d3.STOK_KODU = s.STOK_KODU AND d3.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 3)
 WHERE s.WEB_GORUNSUN = 'E';

CREATE VIEW VW_MARKA AS
SELECT MARKA FROM TB_MARKA;

-- Customers as the session and the lookups see them.
CREATE VIEW VW_CARI AS
SELECT c.cari_kod, c.CARI_ISIM AS cari_isim, c.ADRES1 AS adres1, c.ADRES2 AS adres2, c.IL AS il,
       c.ILCE AS ilce, c.TEL1 AS tel1, c.TEL2 AS tel2, c.EMAIL, c.CARI_DURUMU AS cari_durumu,
       c.AYNICARI, c.IS_KARGOLIMIT, c.KOSUL_KODU AS kosul_kodu, c.PLASIYER_KODU, c.GRUBU,
       c.VERGI_DAIRESI, c.VERGI_NO, c.VADE_GUNU, c.RISK_LIMITI
  FROM tb_carisabit c;

-- Customers with their account balance (debit minus credit of all movements).
CREATE VIEW VW_CARIBAKIYE AS
SELECT c.cari_kod, c.CARI_ISIM AS cari_isim, c.TEL1 AS tel1, c.IL AS il, c.ILCE AS ilce,
       ROUND((SELECT IFNULL(SUM(h.BORC - h.ALACAK), 0) FROM TBLCAHAR h WHERE h.CARI_KOD = c.cari_kod), 2) AS BAKIYE_R,
       (SELECT IFNULL(SUM(h.BORC - h.ALACAK), 0) FROM TBLCAHAR h WHERE h.CARI_KOD = c.cari_kod) AS BAKIYE,
       c.PLASIYER_KODU, c.KOSUL_KODU AS Kosul_Kodu, c.GRUBU, c.AYNICARI,
       c.CARI_DURUMU AS cari_durumu, c.RISK_LIMITI
  FROM tb_carisabit c;

-- Open baskets: lines and their value at list price less the list discounts (or the
-- special price where one is set).
CREATE VIEW vw_pls_aciksepet AS
SELECT sp.cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il, c.PLASIYER_KODU,
       COUNT(*) AS KALEMADET,
       ROUND(SUM(sp.miktar * CASE WHEN sp.OZELFIYAT > 0 THEN sp.OZELFIYAT
                                  ELSE s.LISTE_FIAT * (1 - s.ORAN1 / 100.0) * (1 - s.ORAN2 / 100.0)
                                     * (1 - s.ORAN3 / 100.0) * (1 - s.ORAN4 / 100.0) * (1 - s.ORAN5 / 100.0)
                                     * (1 - s.ORAN6 / 100.0) * (1 - s.ORAN7 / 100.0) END), 2) AS TUTAR
  FROM tb_sepet sp
  JOIN tb_carisabit c ON c.cari_kod = sp.cari_kodu
  JOIN TB_STOKSABIT s ON s.STOK_KODU = sp.stok_kodu
 GROUP BY sp.cari_kodu;

CREATE VIEW vw_musteri_aciksepet AS
SELECT sp.cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il, c.PLASIYER_KODU, c.GRUBU,
       MAX(sp.kayit_zamani) AS KAYITTARIH, COUNT(*) AS KALEMADET,
       ROUND(SUM(sp.miktar * CASE WHEN sp.OZELFIYAT > 0 THEN sp.OZELFIYAT
                                  ELSE s.LISTE_FIAT * (1 - s.ORAN1 / 100.0) * (1 - s.ORAN2 / 100.0)
                                     * (1 - s.ORAN3 / 100.0) * (1 - s.ORAN4 / 100.0) * (1 - s.ORAN5 / 100.0)
                                     * (1 - s.ORAN6 / 100.0) * (1 - s.ORAN7 / 100.0) END), 2) AS TUTAR
  FROM tb_sepet sp
  JOIN tb_carisabit c ON c.cari_kod = sp.cari_kodu
  JOIN TB_STOKSABIT s ON s.STOK_KODU = sp.stok_kodu
 GROUP BY sp.cari_kodu;

-- The program's orders still waiting for review.
CREATE VIEW VW_SIPARIS_TESLIM AS
SELECT o.siparis_no AS sipno, o.cari_kodu AS cari_kod, c.CARI_ISIM AS cari_isim, o.tarih AS Tarih
  FROM tb_siparis o
  JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
 WHERE o.onaylanmis = 'H';

-- ERP customer orders that still have an open line.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, c.CARI_ISIM, m.TARIH
  FROM TBLSIPAMAS m
  JOIN tb_carisabit c ON c.cari_kod = m.CARI_KODU
 WHERE m.FTIRSIP = '6'
   AND EXISTS (SELECT 1 FROM TBLSIPATRA t
                WHERE t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = m.FTIRSIP AND t.STHAR_HTUR = 'H'
                  AND t.STHAR_GCKOD = 'C' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT);

CREATE VIEW vw_tamamlayici_grupstok AS
SELECT d.stok_kodu, d.tamamlayici_id, u.aciklama
  FROM tb_tamamlayici_urundetay d
  JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;
