-- @procedure ap_LoginKontrol
-- @param GIRISKODU text
-- @param PASS text
-- @param TERMINALNO int
-- @param ISPLASIYER bit
-- @param ISKONTROL bit = 0
--
-- Decides a login. SONUC: 0 accepted, 2 the account's definitions are faulty (unknown code,
-- representative without an ERP code or password), 6 the code may not log in here (a passive
-- account, or a customer code on a representative workstation and the other way round),
-- 7 wrong password. A customer terminal without a password of its own (or outside 1..12)
-- gives no row at all: the client reports missing terminal settings. The password is always
-- checked, ISKONTROL included. PASS is the upper-case hex MD5 the client computed.

-- @set
SELECT c.cari_kod      AS C_KOD,
       c.B2B_AKTIF     AS C_AKTIF,
       CASE :TERMINALNO WHEN 1 THEN c.sifre1 WHEN 2 THEN c.sifre2 WHEN 3 THEN c.sifre3
                        WHEN 4 THEN c.sifre4 WHEN 5 THEN c.sifre5 WHEN 6 THEN c.sifre6
                        WHEN 7 THEN c.sifre7 WHEN 8 THEN c.sifre8 WHEN 9 THEN c.sifre9
                        WHEN 10 THEN c.sifre10 WHEN 11 THEN c.sifre11 WHEN 12 THEN c.sifre12
       END             AS C_SIFRE,
       c.CARI_DURUMU   AS C_DURUM,
       c.PLASIYER_KODU AS C_PLS,
       c.IS_KARGOLIMIT AS C_KARGO,
       c.BYEDEK        AS C_YEDEK,
       c.IADEYETKI     AS C_IADE
  FROM tb_carisabit c
 WHERE c.cari_kod = :GIRISKODU;

-- @set
SELECT p.plasiyer_giris_kodu AS P_KOD,
       p.sifre               AS P_SIFRE,
       p.AKTIF               AS P_AKTIF,
       p.KULLANICITIPI       AS P_TIP,
       p.PLASIYER_KODU       AS P_PLS,
       p.NETSISADI           AS P_NETSISADI,
       p.NETSISFIFRE         AS P_NETSISFIFRE,
       p.PLSKISIT            AS P_KISIT,
       p.ISK_ISACTIVE        AS P_ISK,
       p.ISKKISIT_ISACTIVE   AS P_ISKKISIT,
       p.BYEDEK              AS P_YEDEK,
       p.SIPARIS_MESSAGE     AS P_SIPMSG,
       p.POS_MESSAGE         AS P_POSMSG,
       p.ISOZELFIYAT         AS P_OZELFIYAT,
       p.IADEYETKI           AS P_IADE
  FROM tb_plasiyer p
 WHERE p.plasiyer_giris_kodu = :GIRISKODU;

-- @rows
SELECT CASE
           WHEN :C_KOD IS NULL THEN CASE WHEN :P_KOD IS NOT NULL THEN 6 ELSE 2 END
           WHEN :C_AKTIF <> 'E' THEN 6
           WHEN upper(:C_SIFRE) <> upper(IFNULL(:PASS, '')) THEN 7
           ELSE 0
       END AS SONUC,
       :C_DURUM AS CARIDURUM,
       :C_PLS AS PLSKODU,
       IFNULL(:C_KARGO, 0) AS IS_KARGOLIMIT,
       IFNULL(:C_YEDEK, 0) AS BYEDEK,
       :C_IADE AS IADEYETKI,
       NULL AS NETSISADI, NULL AS NETSISFIFRE, 0 AS KULLANICITIPI, '' AS PLSKISIT,
       0 AS ISK_ISACTIVE, 0 AS ISKKISIT_ISACTIVE, 0 AS SIPARIS_MESSAGE, 0 AS POS_MESSAGE,
       0 AS ISOZELFIYAT
 WHERE IFNULL(:ISPLASIYER, 0) = 0
   AND (:C_KOD IS NULL OR IFNULL(:C_SIFRE, '') <> '')
UNION ALL
SELECT CASE
           WHEN :P_KOD IS NULL THEN CASE WHEN :C_KOD IS NOT NULL THEN 6 ELSE 2 END
           WHEN :P_AKTIF <> 'E' THEN 6
           WHEN IFNULL(:P_SIFRE, '') = '' THEN 2
           WHEN :P_TIP <> 2 AND IFNULL(:P_PLS, '') = '' THEN 2
           WHEN upper(:P_SIFRE) <> upper(IFNULL(:PASS, '')) THEN 7
           ELSE 0
       END AS SONUC,
       NULL AS CARIDURUM,
       IFNULL(:P_PLS, '') AS PLSKODU,
       0 AS IS_KARGOLIMIT,
       IFNULL(:P_YEDEK, 0) AS BYEDEK,
       :P_IADE AS IADEYETKI,
       :P_NETSISADI AS NETSISADI,
       :P_NETSISFIFRE AS NETSISFIFRE,
       IFNULL(:P_TIP, 0) AS KULLANICITIPI,
       IFNULL(:P_KISIT, '') AS PLSKISIT,
       IFNULL(:P_ISK, 0) AS ISK_ISACTIVE,
       IFNULL(:P_ISKKISIT, 0) AS ISKKISIT_ISACTIVE,
       IFNULL(:P_SIPMSG, 0) AS SIPARIS_MESSAGE,
       IFNULL(:P_POSMSG, 0) AS POS_MESSAGE,
       IFNULL(:P_OZELFIYAT, 0) AS ISOZELFIYAT
 WHERE IFNULL(:ISPLASIYER, 0) <> 0
