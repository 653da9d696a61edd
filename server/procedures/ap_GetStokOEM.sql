-- @procedure ap_GetStokOEM
-- @param STOKKODU text
-- The OEM numbers of a product, one per row. The code may come in the ERP's converted form
-- (Þ, Ý, Ð …), so both spellings are looked up.
SELECT o.OEM_NO || CASE WHEN IFNULL(o.ARAC_MARKA, '') <> '' THEN ' (' || o.ARAC_MARKA || ')' ELSE '' END AS BILGI
  FROM TB_STOKOEM o
 WHERE o.STOK_KODU = :STOKKODU
    OR o.STOK_KODU = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(:STOKKODU,
                         'Þ', 'Ş'), 'þ', 'ş'), 'Ý', 'İ'), 'ý', 'ı'), 'Ð', 'Ğ'), 'ð', 'ğ')
 ORDER BY o.OEM_NO
