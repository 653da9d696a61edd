-- @procedure ap_FiyatiDegisen
-- @param CARIKOD text
-- @param DAY int = 10
-- Products whose list price changed in the last DAY days: FIAT1 is the price before the
-- first change of the period. A price changed and changed back is left out.
SELECT IMG, stok_kodu, stok_adi, URETICI_KODU, stok_durum, marka, arac_marka, FIAT1, LISTE_FIAT
  FROM (SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
               v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU,
               v.STOK_DURUM AS stok_durum, v.MARKA AS marka,
               (SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka,
               (SELECT f.ESKI_FIAT FROM TB_FIYATGECMISI f
                 WHERE f.STOK_KODU = v.STOK_KODU
                   AND f.TARIH >= datetime(GETDATE(), '-' || IFNULL(:DAY, 0) || ' days')
                 ORDER BY f.TARIH, f.INCKEYNO LIMIT 1) AS FIAT1,
               v.LISTE_FIAT
          FROM VW_LISTE v
         WHERE v.STOK_KODU IN (SELECT f.STOK_KODU FROM TB_FIYATGECMISI f
                                WHERE f.TARIH >= datetime(GETDATE(), '-' || IFNULL(:DAY, 0) || ' days')))
 WHERE FIAT1 <> LISTE_FIAT
 ORDER BY stok_kodu
