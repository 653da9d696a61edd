-- @procedure ap_OncekiSeneCariHareket
-- @param CARIKOD text
-- Last year's statement: the balance carried into last year as one line, then every movement
-- of last year with the balance after it. The customer's card comes from the session.
WITH yil(bas) AS (SELECT date(GETDATE(), 'start of year', '-1 year')),
devir(k) AS (
    SELECT IFNULL(SUM(CAST(ROUND(h.BORC * 100) AS INTEGER) - CAST(ROUND(h.ALACAK * 100) AS INTEGER)), 0)
      FROM TBLCAHAR h, yil
     WHERE h.CARI_KOD = :CARIKOD AND h.TARIH < yil.bas
),
satir(sira, TARIH, BELGE_NO, ACIKLAMA, VADE_TARIHI, b, a) AS (
    SELECT 0, yil.bas || ' 00:00:00', 'DEVIR', 'Önceki yıldan devreden bakiye', yil.bas || ' 00:00:00',
           CASE WHEN k > 0 THEN k ELSE 0 END, CASE WHEN k < 0 THEN -k ELSE 0 END
      FROM devir, yil
     WHERE k <> 0
       AND EXISTS (SELECT 1 FROM TBLCAHAR h WHERE h.CARI_KOD = :CARIKOD AND h.TARIH >= yil.bas
                                              AND h.TARIH < date(yil.bas, '+1 year'))
     UNION ALL
    SELECT h.INCKEYNO, h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.VADE_TARIHI,
           CAST(ROUND(h.BORC * 100) AS INTEGER), CAST(ROUND(h.ALACAK * 100) AS INTEGER)
      FROM TBLCAHAR h, yil
     WHERE h.CARI_KOD = :CARIKOD AND h.TARIH >= yil.bas AND h.TARIH < date(yil.bas, '+1 year')
)
SELECT TARIH, BELGE_NO, ACIKLAMA, VADE_TARIHI, b / 100.0 AS BORC, a / 100.0 AS ALACAK,
       SUM(b - a) OVER (ORDER BY TARIH, sira ROWS UNBOUNDED PRECEDING) / 100.0 AS BAKIYE
  FROM satir
 ORDER BY TARIH, sira
