-- @procedure ap_GetMessage
-- @param PLAKODU text
-- @param CARIKOD text
-- @param TERMINALNO int
-- @param YERI text
--
-- The pop-up notices of the first channel for a user: the representative's code when one is
-- given, else the customer's. Start-up notices (YERI 'A') come at every start while they are
-- active; periodic ones (YERI 'P') only until the workstation has recorded them in
-- tb_reklamdetay. Notices addressed to the user come before general ones, older first.

-- @set
SELECT CASE WHEN IFNULL(:PLAKODU, '') <> '' THEN :PLAKODU ELSE IFNULL(:CARIKOD, '') END AS KULLANICI,
       CASE WHEN IFNULL(:PLAKODU, '') <> '' THEN 'P' ELSE 'C' END AS KULLANICI_TIPI,
       datetime(date(GETDATE())) AS BUGUN;

-- @rows
SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM
  FROM tb_reklam r
 WHERE r.KANAL = 1
   AND r.YERI = :YERI
   AND r.AKTIF = 'E'
   AND r.BASLAMA_ZAMANI <= GETDATE()
   AND r.BITIS_ZAMANI >= :BUGUN
   AND :KULLANICI <> ''
   AND (r.HEDEF_TIPI = 'T' OR r.HEDEF_TIPI = :KULLANICI_TIPI)
   AND (r.HEDEF_KOD = '' OR r.HEDEF_KOD = :KULLANICI)
   AND (r.YERI <> 'P' OR NOT EXISTS (SELECT 1 FROM tb_reklamdetay d
                                      WHERE d.musteri_id = :KULLANICI
                                        AND d.terminal_no = :TERMINALNO
                                        AND d.reklam_id = r.INCKEYNO))
 ORDER BY (r.HEDEF_KOD <> '') DESC, r.INCKEYNO
