-- @procedure ap_SanalPOSOdeme
-- @param PLASIYERKODU text
-- @param BASLAMA datetime
-- @param BITIS datetime
-- Card payments of the representative's customers between two days, both included. NULL
-- lists every representative's; an empty code matches no one.
SELECT o.CARI_KOD AS cari_kod,
       c.CARI_ISIM AS cari_isim,
       c.PLASIYER_KODU,
       o.ISLEMTARIHI,
       o.BANKAADI,
       o.TAKSITSAYISI,
       o.KARTUZERINDEKIISIM,
       o.IS3D,
       o.TUTAR
  FROM tb_snlps_odeme o
  JOIN tb_carisabit c ON c.cari_kod = o.CARI_KOD
 WHERE date(o.ISLEMTARIHI) BETWEEN date(:BASLAMA) AND date(:BITIS)
   AND (:PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU)
 ORDER BY o.ISLEMTARIHI, o.ISLEMNO
