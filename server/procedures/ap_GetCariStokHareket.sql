-- @procedure ap_GetCariStokHareket
-- @param STOKKODU text
-- @param CARIKOD text
-- @param YIL text
-- @param PLASIYERKODU text
-- What one customer bought of a product (and sent back) in the chosen year's company
-- database, oldest first. A representative sees the movements of his own customers only;
-- NULL is every movement. Amounts of the line: gross, net after discounts, and its VAT.
SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF,
       ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 4) AS KDVLI,
       h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU,
       CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK,
       CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_CIKIS_MIK,
       ROUND(h.STHAR_GCMIK * h.STHAR_BF, 2) AS tutar,
       ROUND(h.STHAR_GCMIK * h.STHAR_NF, 2) AS iskonto_yapilmis_tutar,
       ROUND(h.STHAR_GCMIK * h.STHAR_NF * h.STHAR_KDV / 100.0, 2) AS kdv_tutar,
       h.STHAR_BF, h.STHAR_KDV, h.PLASIYER_KODU, h.STHAR_ACIKLAMA, h.STHAR_GCKOD,
       h.IRSALIYE_NO, h.IRSALIYE_TARIH,
       ROUND(h.STHAR_SATISK * 100000, 2) AS STHAR_SATISK1, h.STHAR_SATISK2,
       h.STRA_SATISK3, h.STRA_SATISK4, h.STRA_SATISK5, h.STRA_SATISK6,
       h.STHAR_MALFISK, h.STHAR_ODEGUN, h.S_YEDEK2
  FROM TBLSTHAR h
  JOIN TB_STOKTABLO y ON y.SIRKET = :YIL
  LEFT JOIN tb_carisabit c ON c.cari_kod = h.STHAR_ACIKLAMA
 WHERE h.STOK_KODU = :STOKKODU
   AND h.STHAR_ACIKLAMA = :CARIKOD
   AND h.STHAR_TARIH >= printf('%04d-01-01', y.YIL)
   AND h.STHAR_TARIH < printf('%04d-01-01', y.YIL + 1)
   AND (:PLASIYERKODU IS NULL OR h.PLASIYER_KODU = :PLASIYERKODU OR c.PLASIYER_KODU = :PLASIYERKODU)
 ORDER BY h.STHAR_TARIH, h.INCKEYNO
