-- @procedure ap_PlsMarkaAnaliz
-- @param PLASIYERKODU text
-- @param STARTMONTH int
-- @param ENDMONTH int
-- Sales by brand to the representative's customers (every customer when PLASIYERKODU is
-- NULL) in this year's months STARTMONTH to ENDMONTH, both included, largest first.
SELECT s.MARKA AS marka,
       SUM(CAST(ROUND(h.STHAR_GCMIK * h.STHAR_NF * 100) AS INTEGER)) / 100.0 AS satis_tutari
  FROM TBLSTHAR h
  JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU
  JOIN tb_carisabit c ON c.cari_kod = h.STHAR_ACIKLAMA
 WHERE h.STHAR_FTIRSIP = '1'
   AND h.STHAR_TARIH >= strftime('%Y', GETDATE()) || '-01-01'
   AND strftime('%Y', h.STHAR_TARIH) = strftime('%Y', GETDATE())
   AND CAST(strftime('%m', h.STHAR_TARIH) AS INTEGER) BETWEEN :STARTMONTH AND :ENDMONTH
   AND (:PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU)
 GROUP BY s.MARKA
 ORDER BY satis_tutari DESC, s.MARKA
