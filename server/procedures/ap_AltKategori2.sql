-- @procedure ap_AltKategori2
-- The third group level (second sub-group), for the profiles that search by it.
SELECT KOD, ACIKLAMA
  FROM TB_STOKGRUP
 WHERE SEVIYE = 3
 ORDER BY KOD
