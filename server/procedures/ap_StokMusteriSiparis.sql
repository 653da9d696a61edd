-- @procedure ap_StokMusteriSiparis
-- @param STOKKODU text
-- @param SUBEKODU int
-- Open ERP order lines of one product over every customer, newest first. Branch 0 means
-- every branch (the client always sends 0).
SELECT t.STHAR_TARIH,
       t.FISNO,
       t.STOK_KODU,
       c.CARI_ISIM,
       t.STHAR_GCMIK,
       t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK
  FROM TBLSIPATRA t
  JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
  LEFT JOIN tb_carisabit c ON c.cari_kod = t.STHAR_ACIKLAMA
 WHERE t.STOK_KODU = :STOKKODU
   AND (IFNULL(:SUBEKODU, 0) = 0 OR t.SUBE_KODU = :SUBEKODU)
   AND t.STHAR_FTIRSIP = '6'
   AND t.STHAR_HTUR = 'H'
   AND t.STHAR_GCKOD = 'C'
   AND IFNULL(m.UPDATE_KODU, '') <> 'Y'
   AND m.TIPI NOT IN (1, 3)
   AND IFNULL(t.C_YEDEK6, '') <> 'P'
   AND (((t.STHAR_GCMIK > t.FIRMA_DOVTUT OR t.STHAR_MALFISK <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 <> -1)
        OR ((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT OR t.KKMALF <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 = -1))
 ORDER BY t.STHAR_TARIH DESC, t.FISNO DESC
