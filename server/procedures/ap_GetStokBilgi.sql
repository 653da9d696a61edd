-- @procedure ap_GetStokBilgi
-- @param STOKKODU text
-- The stock note of a product (the "Not" hint); no row without a note.
SELECT NOTU
  FROM TB_STOKNOT
 WHERE STOK_KODU = :STOKKODU
