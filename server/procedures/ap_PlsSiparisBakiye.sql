-- @procedure ap_PlsSiparisBakiye
-- @param PLASIYERKODU text
-- @param SUBEKODU int
-- Open ERP order lines of a representative's customers (every customer when no code is
-- given), optionally of one branch. The open rule is that of the customer's own list.
SELECT c.PLASIYER_KODU,
       c.CARI_ISIM AS cari_isim,
       c.IL,
       c.ILCE,
       t.FISNO AS fisno,
       t.STHAR_TARIH AS tarih,
       t.STOK_KODU,
       v.STOK_ADI AS stok_adi,
       v.URETICI_KODU,
       v.MARKA,
       v.STOK_BAKIYE,
       t.STHAR_GCMIK AS miktar,
       t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
  FROM TBLSIPATRA t
  JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
  JOIN tb_carisabit c ON c.cari_kod = t.STHAR_ACIKLAMA
  JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU
 WHERE (IFNULL(:PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = :PLASIYERKODU)
   AND (:SUBEKODU IS NULL OR t.SUBE_KODU = :SUBEKODU)
   AND t.STHAR_FTIRSIP = '6'
   AND t.STHAR_HTUR = 'H'
   AND t.STHAR_GCKOD = 'C'
   AND IFNULL(m.UPDATE_KODU, '') <> 'Y'
   AND m.TIPI NOT IN (1, 3)
   AND IFNULL(t.C_YEDEK6, '') <> 'P'
   AND (((t.STHAR_GCMIK > t.FIRMA_DOVTUT OR t.STHAR_MALFISK <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 <> -1)
        OR ((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT OR t.KKMALF <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 = -1))
 ORDER BY c.CARI_ISIM, t.FISNO, t.STRA_SIPKONT
