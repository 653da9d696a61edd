-- @procedure ap_KritikStok
-- Products whose stock over every warehouse has fallen below their minimum, with the open
-- customer and supplier orders for them and their prices. Only products with a minimum are
-- looked at, so the stock is summed for a few products, not for the catalogue.
SELECT k.*
  FROM (SELECT s.STOK_KODU AS stok_kodu,
               s.STOK_ADI AS stok_adi,
               s.URETICI_KODU,
               s.MARKA AS marka,
               s.KOD_2,
               s.KOD_3,
               (SELECT IFNULL(SUM(p.GIRIS_MIK), 0) FROM TBLSTOKPH p WHERE p.STOK_KODU = s.STOK_KODU) AS GIRIS_MIK,
               (SELECT IFNULL(SUM(p.CIKIS_MIK), 0) FROM TBLSTOKPH p WHERE p.STOK_KODU = s.STOK_KODU) AS CIKIS_MIK,
               (SELECT IFNULL(SUM(p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK), 0)
                  FROM TBLSTOKPH p WHERE p.STOK_KODU = s.STOK_KODU) AS STOK_BAKIYE,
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
         WHERE s.ASGARI_STOK > 0) k
 WHERE k.STOK_BAKIYE < k.asgari_stok
 ORDER BY k.marka, k.stok_kodu
