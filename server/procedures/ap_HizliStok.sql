-- @procedure ap_HizliStok
-- @param METIN text = ''
-- @param MARKA text = ''
-- @param MUADILID text = ''
-- Quick product search of the equivalents maintenance: the text in the code, name or OEM
-- code (Turkish letters folded), the brand and the equivalence group, each only when given.
-- The window lists at most 1000 products; a narrower search finds the rest.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU,
       (SELECT IFNULL(SUM(p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK), 0) FROM TBLSTOKPH p WHERE p.STOK_KODU = s.STOK_KODU) AS STOK_BAKIYE,
       s.LISTE_FIAT AS SATIS1,
       s.MUADILID AS MUADIL_KOD,
       s.MARKA, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5,
       s.KULL1S, s.KULL2S, s.KULL3S, s.KULL4S, s.KULL5S, s.KULL6S, s.KULL7S, s.KULL8S
  FROM TB_STOKSABIT s
 WHERE (IFNULL(:METIN, '') = ''
        OR s.STOK_KODU LIKE :METIN || '%'
        OR af_EngChange(s.STOK_ADI, '') LIKE '%' || af_EngChange(:METIN, '') || '%'
        OR af_EngChange(s.URETICI_KODU, '') LIKE '%' || af_EngChange(:METIN, '') || '%')
   AND (IFNULL(:MARKA, '') = '' OR s.MARKA = :MARKA)
   AND (IFNULL(:MUADILID, '') = '' OR s.MUADILID = CAST(:MUADILID AS INTEGER))
 ORDER BY s.STOK_KODU
 LIMIT 1000
