-- @procedure ap_GetMessage2
-- @param PLAKODU text
-- @param CARIKOD text
-- @param TERMINALNO int
--
-- The second channel: notices queued for one user and terminal as tb_reklamdetay rows that
-- have not been shown yet (GOSTERIM_ZAMANI empty). Closing the notice stamps the row.

-- @set
SELECT CASE WHEN IFNULL(:PLAKODU, '') <> '' THEN :PLAKODU ELSE IFNULL(:CARIKOD, '') END AS KULLANICI,
       datetime(date(GETDATE())) AS BUGUN;

-- @rows
SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM
  FROM tb_reklamdetay d
  JOIN tb_reklam r ON r.INCKEYNO = d.reklam_id
 WHERE d.musteri_id = :KULLANICI
   AND d.terminal_no = :TERMINALNO
   AND d.GOSTERIM_ZAMANI IS NULL
   AND r.KANAL = 2
   AND r.AKTIF = 'E'
   AND r.BASLAMA_ZAMANI <= GETDATE()
   AND r.BITIS_ZAMANI >= :BUGUN
 ORDER BY r.INCKEYNO
