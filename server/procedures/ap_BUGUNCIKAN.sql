-- @procedure ap_BUGUNCIKAN
-- @param CARIKOD text
-- @param ILK datetime
-- @param SON datetime
-- Products that went out (sales invoices and dispatch notes) between two days, both
-- included: one row per product and day with the quantity sold.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       g.GUN || ' 00:00:00' AS STHAR_TARIH,
       v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU AS uretici_kodu,
       g.MIKTAR AS STHAR_GCMIK,
       CASE
           WHEN v.MUADIL_GRUP = 0 THEN 0
           WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e
                         WHERE e.MUADILID = v.MUADIL_GRUP AND e.MUADILID <> 0 AND e.STOK_KODU <> v.STOK_KODU
                           AND (SELECT SUM(p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK) FROM TBLSTOKPH p WHERE p.STOK_KODU = e.STOK_KODU) > 0) THEN 1
           WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e WHERE e.MUADILID = v.MUADIL_GRUP AND e.MUADILID <> 0 AND e.STOK_KODU <> v.STOK_KODU) THEN 2
           ELSE 0
       END AS muadil,
       CASE WHEN v.MUADIL_GRUP = 0 THEN '' ELSE CAST(v.MUADIL_GRUP AS TEXT) END AS muadil_kod,
       v.STOK_DURUM AS stok_durum, v.MARKA AS marka,
       (SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka,
       v.LISTE_FIAT
  FROM (SELECT h.STOK_KODU, substr(h.STHAR_TARIH, 1, 10) AS GUN, SUM(h.STHAR_GCMIK) AS MIKTAR
          FROM TBLSTHAR h
         WHERE h.STHAR_TARIH >= substr(:ILK, 1, 10)
           AND h.STHAR_TARIH < date(substr(:SON, 1, 10), '+1 day')
           AND h.STHAR_GCKOD = 'C'
           AND h.STHAR_FTIRSIP IN ('1', '3')
         GROUP BY h.STOK_KODU, substr(h.STHAR_TARIH, 1, 10)) g
  JOIN VW_LISTE v ON v.STOK_KODU = g.STOK_KODU
 ORDER BY g.GUN DESC, v.STOK_KODU
