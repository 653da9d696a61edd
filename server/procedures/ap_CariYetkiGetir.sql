-- @procedure ap_CariYetkiGetir
-- @param CARIKOD text
-- @param TERMINALNO int
--
-- The customer's rights on one terminal: the terminal's own row, else the customer's
-- default row (terminal 0); no row when neither exists (the client keeps its defaults).

SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM,
       BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER,
       MIKTAR_GOSTERME
  FROM tb_cariyetki
 WHERE CARI_KOD = :CARIKOD
   AND TERMINAL_NO IN (:TERMINALNO, 0)
 ORDER BY TERMINAL_NO DESC
 LIMIT 1
