-- @procedure ap_SevkEdilemeyenStok
-- Open customer-order lines of the ERP that the stock cannot cover now, with what is on order
-- from suppliers for the product.
SELECT IFNULL(NULLIF(m.KOD1, ''), IFNULL(c.GRUBU, '')) AS kod1,
       c.PLASIYER_KODU,
       t.STHAR_ACIKLAMA AS CARI_KOD,
       c.CARI_ISIM AS cari_isim,
       t.FISNO AS fisno,
       t.STHAR_TARIH AS tarih,
       t.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi,
       s.URETICI_KODU,
       s.MARKA,
       s.GRUP_KODU,
       s.KOD_1,
       s.KOD_2,
       s.KOD_3,
       t.STHAR_GCMIK AS miktar,
       t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       (SELECT IFNULL(SUM(a.STHAR_GCMIK - a.FIRMA_DOVTUT), 0)
          FROM TBLSIPATRA a
         WHERE a.STOK_KODU = t.STOK_KODU AND a.STHAR_GCKOD = 'G' AND a.STHAR_HTUR = 'H'
           AND a.STHAR_FTIRSIP = '7') AS stok_satsipmik,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar
  FROM TBLSIPATRA t
  JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
  JOIN tb_carisabit c ON c.cari_kod = t.STHAR_ACIKLAMA
  JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU
  JOIN VORTA_VW_STOKBAKIYE b ON b.STOK_KODU = t.STOK_KODU
 WHERE t.STHAR_FTIRSIP = '6'
   AND t.STHAR_HTUR = 'H'
   AND t.STHAR_GCKOD = 'C'
   AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
   AND b.BAKIYE < t.STHAR_GCMIK - t.FIRMA_DOVTUT
 ORDER BY t.STHAR_ACIKLAMA, t.FISNO, t.INCKEYNO
