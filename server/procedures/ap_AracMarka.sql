-- @procedure ap_AracMarka
-- Vehicle makes in the office's order.
SELECT ARAC_MARKA
  FROM TB_ARACMARKA
 ORDER BY SIRA, ARAC_MARKA
