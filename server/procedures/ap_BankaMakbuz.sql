-- @procedure ap_BankaMakbuz
-- @param KOD text
-- The customer's card payments, oldest first, with what the receipt prints. The card number
-- leaves the database masked: the first six and the last four digits only.
SELECT o.ISLEMTARIHI,
       o.BANKAADI,
       o.TAKSITSAYISI,
       o.KARTUZERINDEKIISIM,
       o.CepTelefonu,
       o.ONAYKODU,
       o.ISLEMNO,
       o.KOMISYONLUTUTAR,
       o.CARI_KOD,
       c.CARI_ISIM,
       CASE WHEN length(REPLACE(IFNULL(o.KARTNO, ''), ' ', '')) > 10
            THEN substr(REPLACE(o.KARTNO, ' ', ''), 1, 6)
                 || substr('**********', 1, length(REPLACE(o.KARTNO, ' ', '')) - 10)
                 || substr(REPLACE(o.KARTNO, ' ', ''), -4)
            ELSE IFNULL(o.KARTNO, '') END AS KARTNO,
       o.TUTAR,
       o.IPADRES
  FROM tb_snlps_odeme o
  LEFT JOIN tb_carisabit c ON c.cari_kod = o.CARI_KOD
 WHERE o.CARI_KOD = :KOD
 ORDER BY o.ISLEMTARIHI, o.ISLEMNO
