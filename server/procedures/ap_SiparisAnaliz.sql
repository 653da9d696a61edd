-- @procedure ap_SiparisAnaliz
-- @param PLASIYERKODU text
-- @param BASLANGIC datetime
-- @param BITIS datetime
-- The program's orders between two days (both included) of the representative's customers or
-- entered by him; every order when PLASIYERKODU is NULL.
SELECT IFNULL(NULLIF(c.GRUBU, ''), IFNULL(p.ACIKLAMA, '')) AS KOD1,
       o.siparis_no,
       c.PLASIYER_KODU AS PLSKODU,
       o.cari_kodu AS cari_kod,
       c.CARI_ISIM AS cari_isim,
       o.tarih,
       o.SEVKTIPI,
       o.SEVKFIRMA,
       o.entegre_no,
       o.onaylanmis,
       o.plasiyermi,
       o.plasiyer_kodu,
       o.genel_toplam,
       o.siparis_not,
       o.IS_NOT,
       o.siparis_yanit
  FROM tb_siparis o
  JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
  LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU
 WHERE date(o.tarih) BETWEEN date(:BASLANGIC) AND date(:BITIS)
   AND o.onaylanmis <> 'S'
   AND (:PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU OR o.plasiyer_kodu = :PLASIYERKODU)
 ORDER BY o.tarih, o.siparis_no
