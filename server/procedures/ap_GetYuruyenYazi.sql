-- @procedure ap_GetYuruyenYazi
-- @param PLAKODU text
-- @param CARIKOD text
--
-- The active running texts for a representative (PLAKODU) or a customer (CARIKOD): those for
-- everyone, for the user's kind, or addressed to the user's code; in their order.

-- @set
SELECT CASE WHEN IFNULL(:PLAKODU, '') <> '' THEN :PLAKODU ELSE IFNULL(:CARIKOD, '') END AS KULLANICI,
       CASE WHEN IFNULL(:PLAKODU, '') <> '' THEN 'P' ELSE 'C' END AS KULLANICI_TIPI;

-- @rows
SELECT y.yazi, y.sure
  FROM tb_yuruyenyazi y
 WHERE y.BASLAMA_ZAMANI <= GETDATE()
   AND y.BITIS_ZAMANI >= datetime(date(GETDATE()))
   AND (y.HEDEF_TIPI = 'T' OR y.HEDEF_TIPI = :KULLANICI_TIPI)
   AND (y.HEDEF_KOD = '' OR y.HEDEF_KOD = :KULLANICI)
 ORDER BY y.SIRA, y.INCKEYNO
