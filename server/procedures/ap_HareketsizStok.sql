-- @procedure ap_HareketsizStok
-- @param CARIKOD text
-- @param DAY int = 30
-- Products in stock that had no stock movement in the last DAY days, the largest stock
-- first (at most 1000 rows: the list is for finding what to sell, not an inventory).
-- The candidates come from the kept summary TB_STOK_OZET in the list's order; a product
-- counts as moved when its last movement is on or after the limit, as when its movements
-- are searched one by one.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU,
       v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka,
       (SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka,
       v.LISTE_FIAT
  FROM (SELECT o.STOK_KODU
          FROM TB_STOK_OZET o
         WHERE o.STOK_BAKIYE > 0
           AND NOT IFNULL(o.SON_HAREKET >= (SELECT datetime(GETDATE(), '-' || IFNULL(:DAY, 0) || ' days')), 0)
         ORDER BY o.STOK_BAKIYE DESC, o.STOK_KODU
         LIMIT 1000) k
  JOIN VW_LISTE v ON v.STOK_KODU = k.STOK_KODU
 ORDER BY v.STOK_BAKIYE DESC, v.STOK_KODU
