-- @procedure ap_TedarikciStokAciklama
-- @param STOKKODU text
-- @param PLASIYERMI bit = 0
-- The factory-stock text of a product. Customers read the customer text; representatives
-- their own text (or the customer text) and the quantity at the factory.
SELECT CASE
           WHEN :PLASIYERMI = 1 THEN
               TRIM(COALESCE(NULLIF(PLASIYER_ACIKLAMA, ''), ACIKLAMA, '')
                    || ' (Fabrika stok: '
                    || CASE WHEN FABRIKA_STOK = CAST(FABRIKA_STOK AS INTEGER)
                            THEN CAST(CAST(FABRIKA_STOK AS INTEGER) AS TEXT)
                            ELSE CAST(FABRIKA_STOK AS TEXT) END
                    || ' Adet)')
           ELSE COALESCE(NULLIF(ACIKLAMA, ''), CASE WHEN FABRIKA_STOK > 0 THEN 'Fabrikada stok var' ELSE '' END)
       END AS ACIKLAMA
  FROM TB_TEDARIKCISTOK
 WHERE STOK_KODU = :STOKKODU
