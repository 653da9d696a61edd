-- @procedure ap_CariHareketDokumu
-- @param CARIKOD text
-- @param TBORC float out
-- @param TALACAK float out
-- @param CARIISIM text out
-- @param CARIADRES text out
-- @param CARIL text out
-- @param CARIILCE text out
-- @param CARITEL text out
-- The statement of the current year: what the customer owed on the first day of the year as
-- one carried-over line, then every movement of the year with the balance after it. A year
-- without movements has no statement. The totals
-- are the sums of the lines printed, in whole kuruş, so the footer adds up to the cent.

-- @set
SELECT c.CARI_ISIM AS CARIISIM, IFNULL(c.ADRES1, '') AS CARIADRES, IFNULL(c.IL, '') AS CARIL,
       IFNULL(c.ILCE, '') AS CARIILCE, IFNULL(c.TEL1, '') AS CARITEL
  FROM tb_carisabit c
 WHERE c.cari_kod = :CARIKOD;

-- @set
WITH yil(bas) AS (SELECT date(GETDATE(), 'start of year')),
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
SELECT IFNULL(SUM(b), 0) / 100.0 AS TBORC, IFNULL(SUM(a), 0) / 100.0 AS TALACAK FROM hareket;

-- @rows
WITH yil(bas) AS (SELECT date(GETDATE(), 'start of year')),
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
