-- @procedure ap_CokSatan
-- @param CARIKOD text
-- The hundred products sold most (in pieces, to all customers) in the last 90 days.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU,
       v.STOK_DURUM AS stok_durum, v.MARKA AS marka,
       (SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka,
       v.LISTE_FIAT
  FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR
          FROM TBLSTHAR h
         WHERE h.STHAR_TARIH >= datetime(GETDATE(), '-90 days')
           AND h.STHAR_GCKOD = 'C'
           AND h.STHAR_FTIRSIP IN ('1', '3')
         GROUP BY h.STOK_KODU
         ORDER BY MIKTAR DESC, h.STOK_KODU
         LIMIT 100) g
  JOIN VW_LISTE v ON v.STOK_KODU = g.STOK_KODU
 ORDER BY g.MIKTAR DESC, v.STOK_KODU
