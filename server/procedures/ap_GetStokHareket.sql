-- @procedure ap_GetStokHareket
-- @param STOKKODU text
-- @param SUBEKODU int
-- @param YIL text
-- @param PLASIYERKODU text
-- Every movement of a product in the chosen year, oldest first, with the stock after it
-- (YBAKIYE): the carried-over stock of every warehouse, the movements of earlier years and
-- those up to the row. The last row of the newest year therefore shows the stock as it is.
-- Branch 0 is every branch. A representative sees the customer only on his own customers'
-- movements; the quantities stay whole so the balance is never broken.
WITH y AS (SELECT YIL FROM TB_STOKTABLO WHERE SIRKET = :YIL),
devir(m) AS (SELECT IFNULL(SUM(DEVIR_MIK), 0) FROM TBLSTOKPH WHERE STOK_KODU = :STOKKODU),
hareket AS (
    SELECT h.*, CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END AS fark,
           SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)
               OVER (ORDER BY h.STHAR_TARIH, h.INCKEYNO ROWS UNBOUNDED PRECEDING) AS birikim
      FROM TBLSTHAR h
     WHERE h.STOK_KODU = :STOKKODU
       AND (:SUBEKODU = 0 OR h.SUBE_KODU = :SUBEKODU)
)
SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF,
       ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 4) AS KDVLI,
       h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU,
       CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK,
       CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_CIKIS_MIK,
       devir.m + h.birikim AS YBAKIYE,
       h.fark AS BAKIYE,
       CASE WHEN :PLASIYERKODU IS NULL OR h.PLASIYER_KODU = :PLASIYERKODU OR c.PLASIYER_KODU = :PLASIYERKODU
            THEN IFNULL(c.CARI_ISIM, IFNULL(h.STHAR_ACIKLAMA, '')) ELSE '' END AS ACIKLAMA,
       h.STHAR_GCKOD, h.STHAR_BF, h.STHAR_KDV, h.PLASIYER_KODU, h.STHAR_ACIKLAMA,
       h.IRSALIYE_NO, h.IRSALIYE_TARIH,
       ROUND(h.STHAR_SATISK * 100000, 2) AS STHAR_SATISK1, h.STHAR_SATISK2,
       h.STRA_SATISK3, h.STRA_SATISK4, h.STRA_SATISK5, h.STRA_SATISK6,
       h.STHAR_MALFISK, h.STHAR_ODEGUN, h.S_YEDEK2
  FROM hareket h, devir, y
  LEFT JOIN tb_carisabit c ON c.cari_kod = h.STHAR_ACIKLAMA
 WHERE h.STHAR_TARIH >= printf('%04d-01-01', y.YIL)
   AND h.STHAR_TARIH < printf('%04d-01-01', y.YIL + 1)
 ORDER BY h.STHAR_TARIH, h.INCKEYNO
