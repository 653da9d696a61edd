-- @procedure ap_BABS
-- @param CARIKOD text
-- The monthly tax-form totals of this year: per customer and month the invoices the
-- distributor issued (BS: sales) and received (BA: returns and purchases), net of VAT, where a
-- month reaches the form's limit of 5 000 TL. CARIKOD NULL lists every customer.
SELECT f.CARI_KODU,
       c.CARI_ISIM,
       c.VERGI_DAIRESI AS vergi_dairesi,
       c.VERGI_NO AS vergi_no,
       CAST(strftime('%m', f.TARIH) AS INTEGER) AS AY,
       COUNT(*) AS BELGE_ADEDI,
       CASE WHEN f.FTIRSIP = '1' THEN 'BS' ELSE 'BA' END AS TIP,
       SUM(CAST(ROUND((f.GENELTOPLAM - f.KDV) * 100) AS INTEGER)) / 100.0 AS NETTOPLAM
  FROM TBLFATUIRS f
  JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU
 WHERE f.FTIRSIP IN ('1', '2')
   AND f.TARIH >= strftime('%Y', GETDATE()) || '-01-01'
   AND strftime('%Y', f.TARIH) = strftime('%Y', GETDATE())
   AND (:CARIKOD IS NULL OR f.CARI_KODU = :CARIKOD)
 GROUP BY f.CARI_KODU, strftime('%m', f.TARIH), CASE WHEN f.FTIRSIP = '1' THEN 'BS' ELSE 'BA' END
HAVING SUM(f.GENELTOPLAM - f.KDV) >= 5000
 ORDER BY f.CARI_KODU, AY, TIP
