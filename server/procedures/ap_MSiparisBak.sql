-- @procedure ap_MSiparisBak
-- @param CARKODS text
-- @param ILKTARIH datetime
-- @param SONTARIH datetime
-- The customer's open ERP order lines dated between two days, both included: still open
-- ('H'), outgoing, of an order the ERP has not marked 'Y' nor of type 1 or 3, not set aside
-- ('P'), with quantity or free goods still to deliver. A line closed by the office ('K')
-- never comes back. Newest first.
SELECT t.FISNO,
       t.STHAR_TARIH AS sthar_tarih,
       t.STOK_KODU AS stok_kodu,
       v.STOK_ADI AS stok_Adi,
       v.URETICI_KODU,
       v.MARKA,
       CASE
           WHEN v.MUADIL_GRUP = 0 THEN 0
           ELSE (SELECT COUNT(*) FROM TB_STOKSABIT e
                  WHERE e.MUADILID = v.MUADIL_GRUP AND e.MUADILID <> 0 AND e.STOK_KODU <> v.STOK_KODU)
       END AS muadil,
       CASE WHEN v.MUADIL_GRUP = 0 THEN '' ELSE CAST(v.MUADIL_GRUP AS TEXT) END AS muadil_kod,
       v.STOK_DURUM,
       v.STOK_BAKIYE,
       t.STHAR_GCMIK,
       t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS NETTUTAR
  FROM TBLSIPATRA t
  JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
  JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU
 WHERE t.STHAR_ACIKLAMA = :CARKODS
   AND t.STHAR_FTIRSIP = '6'
   AND t.STHAR_HTUR = 'H'
   AND t.STHAR_GCKOD = 'C'
   AND IFNULL(m.UPDATE_KODU, '') <> 'Y'
   AND m.TIPI NOT IN (1, 3)
   AND IFNULL(t.C_YEDEK6, '') <> 'P'
   AND (((t.STHAR_GCMIK > t.FIRMA_DOVTUT OR t.STHAR_MALFISK <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 <> -1)
        OR ((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT OR t.KKMALF <> t.FIRMA_DOVMAL) AND t.L_YEDEK9 = -1))
   AND t.STHAR_TARIH >= substr(:ILKTARIH, 1, 10)
   AND t.STHAR_TARIH < date(substr(:SONTARIH, 1, 10), '+1 day')
 ORDER BY t.STHAR_TARIH DESC, t.FISNO DESC, t.STRA_SIPKONT
