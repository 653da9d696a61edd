-- @procedure ap_BekleyenSiparis
-- @param KILIT text
--
-- The office's list of orders still to be transferred: waiting ones and those whose transfer
-- failed (HATAACK says why). KILIT 'H' leaves out locked orders; NULL brings every order.
-- Oldest first, so the last row is the newest order (the notice shows it).
SELECT o.siparis_no,
       -- The branch's name for the order's warehouse, else its first one.
       IFNULL(sd.SUBE_ADI, (SELECT s.SUBE_ADI FROM TB_SUBELER s
                             WHERE s.SUBE_KODU = o.SUBE_KODU ORDER BY s.DEPO_KODU LIMIT 1)) AS SUBEADI,
       o.tarih,
       o.SEVKTIPI,
       o.SEVKFIRMA,
       o.kilitli,
       IFNULL(o.kilit_aciklama, '') AS KILIT_SEBEP,
       o.cari_kodu,
       c.CARI_ISIM AS cari_isim,
       CASE WHEN IFNULL(o.kosul_kodu, '') <> '' THEN o.kosul_kodu ELSE IFNULL(c.KOSUL_KODU, '') END AS KOSUL_KODU,
       (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = o.siparis_no) AS KALEMADEDI,
       CASE WHEN IFNULL(o.plasiyer_kodu, '') <> '' THEN o.plasiyer_kodu ELSE c.PLASIYER_KODU END AS PLASIYER_KODU,
       o.muhasebe_onay,
       c.ILCE,
       c.IL,
       o.genel_toplam,
       o.siparis_not,
       -- A note is what the customer wrote: the flag is worked out from it, not stored apart.
       CASE WHEN TRIM(IFNULL(o.siparis_not, '')) <> '' THEN 'E' ELSE 'H' END AS IS_NOT,
       o.onaylanmis AS ONAYLANMIS,
       IFNULL(o.YETKILI, '') AS YETKILI,
       CASE WHEN o.onaylanmis = 'X' THEN IFNULL(o.HATAACK, '') ELSE '' END AS HATAACK,
       -- The stored lock code (a salted hash for codes set here); the lock window compares
       -- through it and never shows it.
       IFNULL(o.kilit_sifre, '') AS kilit_sifre,
       IFNULL(o.kilit_aciklama, '') AS KILIT_ACIKLAMA
  FROM tb_siparis o
  LEFT JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
  LEFT JOIN TB_SUBELER sd ON sd.SUBE_KODU = o.SUBE_KODU AND sd.DEPO_KODU = o.DEPO_KODU
 WHERE o.onaylanmis IN ('H', 'X')
   AND (:KILIT IS NULL OR o.kilitli = :KILIT)
 ORDER BY o.tarih, o.siparis_no
