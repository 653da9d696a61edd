-- @procedure ap_KatalogListesi
-- The distributor's catalogues in the order it chose.
SELECT katalogisim, katalogadres
  FROM tb_katalog
 ORDER BY SIRA, INCKEYNO
