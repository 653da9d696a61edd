-- @procedure ap_OncekiSeneCariToplam
-- @param CARIKOD text
-- Debit and credit totals of last year's statement, carried-over line included, in whole
-- kuruş: the same lines ap_OncekiSeneCariHareket prints.
WITH yil(bas) AS (SELECT date(GETDATE(), 'start of year', '-1 year')),
devir(k) AS (
    SELECT IFNULL(SUM(CAST(ROUND(h.BORC * 100) AS INTEGER) - CAST(ROUND(h.ALACAK * 100) AS INTEGER)), 0)
      FROM TBLCAHAR h, yil
     WHERE h.CARI_KOD = :CARIKOD AND h.TARIH < yil.bas
),
hareket(b, a) AS (
    SELECT CAST(ROUND(h.BORC * 100) AS INTEGER), CAST(ROUND(h.ALACAK * 100) AS INTEGER)
      FROM TBLCAHAR h, yil
     WHERE h.CARI_KOD = :CARIKOD AND h.TARIH >= yil.bas AND h.TARIH < date(yil.bas, '+1 year')
     UNION ALL
    SELECT CASE WHEN k > 0 THEN k ELSE 0 END, CASE WHEN k < 0 THEN -k ELSE 0 END
      FROM devir, yil
     WHERE k <> 0
       AND EXISTS (SELECT 1 FROM TBLCAHAR h WHERE h.CARI_KOD = :CARIKOD AND h.TARIH >= yil.bas
                                              AND h.TARIH < date(yil.bas, '+1 year'))
)
SELECT IFNULL(SUM(b), 0) / 100.0 AS TBORC, IFNULL(SUM(a), 0) / 100.0 AS TALACAK FROM hareket
