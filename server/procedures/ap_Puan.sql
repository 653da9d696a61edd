-- @procedure ap_Puan
-- @param CARIKOD text
-- The points the customer earned, by date.
SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN
  FROM tb_puan
 WHERE CARI_KOD = :CARIKOD
 ORDER BY TARIH, INCKEYNO
