-- @procedure ap_GetAylikBorc
-- @param CARIKOD text
-- What the customer was debited in each of the last six calendar months, this month first;
-- a month without debit shows 0 so the series has no gaps.
WITH RECURSIVE ay(n, bas) AS (
    SELECT 0, date(GETDATE(), 'start of month')
    UNION ALL
    SELECT n + 1, date(bas, '-1 month') FROM ay WHERE n < 5
)
SELECT strftime('%d.%m.%Y', ay.bas) || ' - ' || strftime('%d.%m.%Y', date(ay.bas, '+1 month', '-1 day')) AS SURE,
       IFNULL((SELECT SUM(CAST(ROUND(h.BORC * 100) AS INTEGER))
                 FROM TBLCAHAR h
                WHERE h.CARI_KOD = :CARIKOD
                  AND h.TARIH >= ay.bas
                  AND h.TARIH < date(ay.bas, '+1 month')), 0) / 100.0 AS BORCT
  FROM ay
 ORDER BY ay.n
