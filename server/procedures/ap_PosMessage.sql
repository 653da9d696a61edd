-- @procedure ap_PosMessage
--
-- The office's notice of a card payment: the oldest payment nobody was told of yet, with the
-- customer's code, name and the amount. Answering marks it told, so every payment is
-- announced once, one per call, also with several office workstations asking at once.

-- @set
SELECT ISLEMNO AS BILDIRILEN
  FROM tb_snlps_odeme
 WHERE BILDIRILDI = 'H'
 ORDER BY ISLEMTARIHI, ISLEMNO
 LIMIT 1;

UPDATE tb_snlps_odeme SET BILDIRILDI = 'E' WHERE ISLEMNO = :BILDIRILEN;

-- @rows
SELECT p.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, p.TUTAR
  FROM tb_snlps_odeme p
  LEFT JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD
 WHERE p.ISLEMNO = :BILDIRILEN
