-- @procedure ap_CariMarkaAnalizDetay
-- @param CARIKOD text
-- @param STARTMONTH int
-- @param ENDMONTH int
-- The products behind ap_CariMarkaAnaliz: per brand and product the quantity bought.
SELECT s.MARKA,
       s.STOK_KODU,
       s.STOK_ADI,
       SUM(h.STHAR_GCMIK) AS MIKTAR
  FROM TBLSTHAR h
  JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU
 WHERE h.STHAR_ACIKLAMA = :CARIKOD
   AND h.STHAR_FTIRSIP = '1'
   AND strftime('%Y', h.STHAR_TARIH) = strftime('%Y', GETDATE())
   AND CAST(strftime('%m', h.STHAR_TARIH) AS INTEGER) BETWEEN :STARTMONTH AND :ENDMONTH
 GROUP BY s.MARKA, s.STOK_KODU
 ORDER BY s.MARKA, MIKTAR DESC, s.STOK_KODU
