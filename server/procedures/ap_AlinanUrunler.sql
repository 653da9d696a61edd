-- @procedure ap_AlinanUrunler
-- @param CARIKOD text
-- What the customer bought in the last year: one row per product with the pieces bought
-- and the last purchase day, the most recent first.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU,
       v.STOK_DURUM AS stok_durum, v.MARKA AS marka,
       g.MIKTAR AS STHAR_GCMIK,
       g.SON_TARIH AS STHAR_TARIH,
       v.LISTE_FIAT
  FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR, MAX(h.STHAR_TARIH) AS SON_TARIH
          FROM TBLSTHAR h
         WHERE h.STHAR_ACIKLAMA = :CARIKOD
           AND h.STHAR_TARIH >= datetime(GETDATE(), '-365 days')
           AND h.STHAR_GCKOD = 'C'
           AND h.STHAR_FTIRSIP IN ('1', '3')
         GROUP BY h.STOK_KODU) g
  JOIN VW_LISTE v ON v.STOK_KODU = g.STOK_KODU
 ORDER BY g.SON_TARIH DESC, v.STOK_KODU
