-- @procedure ap_GetPlasiyer
--
-- The ERP's representatives an order can be given to in the office's order window.
SELECT KOD AS PLASIYER_KODU, ACIKLAMA AS PLASIYER_ACIKLAMA
  FROM TB_PLSKAYIT
 ORDER BY KOD
