-- @procedure ap_AracModel
-- @param MARKA text
-- The models of one vehicle make.
SELECT ARAC_MODEL
  FROM TB_ARACMODEL
 WHERE ARAC_MARKA = :MARKA
 ORDER BY ARAC_MODEL
