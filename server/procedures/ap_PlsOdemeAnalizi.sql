-- @procedure ap_PlsOdemeAnalizi
-- @param PLASIYERKODU text
-- @param BAS int
-- @param BIT int
-- Returns and collections of this year's months BAS to BIT as a percentage of the sales to the
-- representative's customers (every customer when NULL); 0 when nothing was sold.
WITH h AS (
    SELECT h.HAREKET_TURU, h.BORC, h.ALACAK
      FROM TBLCAHAR h
      JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD
     WHERE h.TARIH >= strftime('%Y', GETDATE()) || '-01-01'
       AND strftime('%Y', h.TARIH) = strftime('%Y', GETDATE())
       AND CAST(strftime('%m', h.TARIH) AS INTEGER) BETWEEN :BAS AND :BIT
       AND (:PLASIYERKODU IS NULL OR IFNULL(NULLIF(h.PLASIYER_KODU, ''), c.PLASIYER_KODU) = :PLASIYERKODU)),
s AS (SELECT IFNULL(SUM(BORC), 0) AS SATIS FROM h WHERE HAREKET_TURU = 'B'),
t AS (SELECT 1 AS SIRA, 'IADEYUZDE' AS ISLEM, 'C' AS TUR UNION ALL
      SELECT 2, 'CEKODEMEYUZDE', 'E' UNION ALL
      SELECT 3, 'SENETODEMEYUZDE', 'F' UNION ALL
      SELECT 4, 'NAKITODEMEYUZDE', 'D' UNION ALL
      SELECT 5, 'HAVALEODEMEYUZDE', 'H' UNION ALL
      SELECT 6, 'KKARTIODEMEYUZDE', 'K')
SELECT t.ISLEM,
       CASE WHEN s.SATIS = 0 THEN 0
            ELSE ROUND(100.0 * (SELECT IFNULL(SUM(ALACAK), 0) FROM h WHERE h.HAREKET_TURU = t.TUR) / s.SATIS, 2)
       END AS MIKTAR
  FROM t, s
 ORDER BY t.SIRA
