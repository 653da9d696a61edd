-- @procedure ap_KritikStok
-- Products whose stock over every warehouse has fallen below their minimum, with the open
-- customer and supplier orders for them and their prices.
SELECT s.STOK_KODU AS stok_kodu,
       s.STOK_ADI AS stok_adi,
       s.URETICI_KODU,
       s.MARKA AS marka,
       s.KOD_2,
       s.KOD_3,
       IFNULL(p.GIRIS, 0) AS GIRIS_MIK,
       IFNULL(p.CIKIS, 0) AS CIKIS_MIK,
       IFNULL(p.BAKIYE, 0) AS STOK_BAKIYE,
       s.ASGARI_STOK AS asgari_stok,
       s.AZAMI_STOK,
       (SELECT IFNULL(SUM(a.STHAR_GCMIK - a.FIRMA_DOVTUT), 0) FROM TBLSIPATRA a
         WHERE a.STOK_KODU = s.STOK_KODU AND a.STHAR_GCKOD = 'C' AND a.STHAR_HTUR = 'H'
           AND a.STHAR_FTIRSIP = '6') AS STOK_MUSSIPMIK,
       (SELECT IFNULL(SUM(a.STHAR_GCMIK - a.FIRMA_DOVTUT), 0) FROM TBLSIPATRA a
         WHERE a.STOK_KODU = s.STOK_KODU AND a.STHAR_GCKOD = 'G' AND a.STHAR_HTUR = 'H'
           AND a.STHAR_FTIRSIP = '7') AS stok_satsipmik,
       s.LISTE_FIAT AS SATIS_FIAT1,
       s.SATIS_FIAT2,
       s.alis_fiat1 AS ALIS_FIAT1,
       s.ALIS_FIAT2
  FROM TB_STOKSABIT s
  LEFT JOIN (SELECT STOK_KODU, SUM(GIRIS_MIK) AS GIRIS, SUM(CIKIS_MIK) AS CIKIS,
                    SUM(DEVIR_MIK + GIRIS_MIK - CIKIS_MIK) AS BAKIYE
               FROM TBLSTOKPH GROUP BY STOK_KODU) p ON p.STOK_KODU = s.STOK_KODU
 WHERE s.ASGARI_STOK > 0
   AND IFNULL(p.BAKIYE, 0) < s.ASGARI_STOK
 ORDER BY s.MARKA, s.STOK_KODU
