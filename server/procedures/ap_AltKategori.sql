-- @procedure ap_AltKategori
-- @param KOD text
-- Sub-groups under a main group; KOD is the main group's code followed by "%".
SELECT KOD, ACIKLAMA
  FROM TB_STOKGRUP
 WHERE SEVIYE = 2
   AND KOD LIKE :KOD
 ORDER BY KOD
