-- @procedure ap_CariSepetSevkTipiGetir
-- @param CARIKOD text
-- @param TIP bit
-- Shipping types the customer may choose, its own rows before the general ones of the same
-- type; types kept for representatives only when TIP is set. When there is any, the first row
-- is a placeholder that stands for "not chosen yet"; without any type there is no row at all
-- and the dialog takes a typed text.
SELECT SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY
  FROM (SELECT 'SEÇİNİZ' AS SEVK_TIPI, 'Sevk şeklini seçiniz' AS SEVK_ACIKLAMA, '' AS SEVK_DETAY,
               0 AS GRUP, 0 AS SIRA
         WHERE EXISTS (SELECT 1 FROM tb_sevktipi t
                        WHERE t.AKTIF = 'E' AND t.CARI_KOD IN ('', :CARIKOD)
                          AND (t.PLASIYER_OZEL <> 'E' OR IFNULL(:TIP, 0) <> 0))
        UNION ALL
        SELECT t.SEVK_TIPI, t.SEVK_ACIKLAMA, IFNULL(t.SEVK_DETAY, ''), 1, t.SIRA
          FROM tb_sevktipi t
         WHERE t.AKTIF = 'E'
           AND t.CARI_KOD IN ('', :CARIKOD)
           AND (t.PLASIYER_OZEL <> 'E' OR IFNULL(:TIP, 0) <> 0)
           AND NOT (t.CARI_KOD = '' AND EXISTS (SELECT 1 FROM tb_sevktipi o
                                                 WHERE o.SEVK_TIPI = t.SEVK_TIPI AND o.CARI_KOD = :CARIKOD
                                                   AND o.CARI_KOD <> '')))
 ORDER BY GRUP, SIRA, SEVK_TIPI
