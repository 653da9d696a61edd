-- @procedure ap_AnaKategori
-- Main product groups: code and description.
SELECT KOD, ACIKLAMA
  FROM TB_STOKGRUP
 WHERE SEVIYE = 1
 ORDER BY KOD
