-- @procedure ap_CariMarkaAnaliz
-- @param CARIKOD text
-- @param STARTMONTH int
-- @param ENDMONTH int
-- The customer's purchases by brand: sales-invoice lines of this year's months STARTMONTH to
-- ENDMONTH (both included) at their net prices, largest first.
SELECT s.MARKA AS marka,
       SUM(CAST(ROUND(h.STHAR_GCMIK * h.STHAR_NF * 100) AS INTEGER)) / 100.0 AS satis_tutari
  FROM TBLSTHAR h
  JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU
 WHERE h.STHAR_ACIKLAMA = :CARIKOD
   AND h.STHAR_FTIRSIP = '1'
   AND strftime('%Y', h.STHAR_TARIH) = strftime('%Y', GETDATE())
   AND CAST(strftime('%m', h.STHAR_TARIH) AS INTEGER) BETWEEN :STARTMONTH AND :ENDMONTH
 GROUP BY s.MARKA
 ORDER BY satis_tutari DESC, s.MARKA
