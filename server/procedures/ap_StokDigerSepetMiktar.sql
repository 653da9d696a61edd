-- @procedure ap_StokDigerSepetMiktar
-- @param STOKKODU text
-- @param CARIKODU text
-- The quantity of a product in the baskets of other customers; no row when there is none.
SELECT CASE WHEN SUM(miktar) = CAST(SUM(miktar) AS INTEGER)
            THEN CAST(CAST(SUM(miktar) AS INTEGER) AS TEXT)
            ELSE CAST(SUM(miktar) AS TEXT) END AS MIKTAR
  FROM tb_sepet
 WHERE stok_kodu = :STOKKODU
   AND cari_kodu <> :CARIKODU
HAVING COUNT(*) > 0
