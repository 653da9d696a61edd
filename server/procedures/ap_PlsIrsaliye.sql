-- @procedure ap_PlsIrsaliye
-- @param PLASIYERKODU text
-- Dispatch notes of the representative's customers that are not invoiced yet, oldest first.
-- NULL lists every representative's; an empty code matches no one.
SELECT f.TARIH,
       f.FATIRS_NO,
       IFNULL((SELECT t.SEVK_ACIKLAMA FROM tb_sevktipi t WHERE t.SEVK_TIPI = f.KOD2 LIMIT 1), IFNULL(f.KOD2, '')) AS ACIK4,
       f.CARI_KODU,
       c.CARI_ISIM,
       f.ACIKLAMA,
       f.FATKALEM_ADEDI,
       f.GENELTOPLAM
  FROM TBLFATUIRS f
  JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU
 WHERE f.FTIRSIP = '3'
   AND IFNULL(f.FATURA_NO, '') = ''
   AND (:PLASIYERKODU IS NULL OR IFNULL(NULLIF(f.PLA_KODU, ''), c.PLASIYER_KODU) = :PLASIYERKODU)
 ORDER BY f.TARIH, f.FATIRS_NO
