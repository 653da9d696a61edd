-- @procedure ap_SiparisDetayKalem
-- @param siparis_no int
--
-- The lines of one order for review and transfer. Net price and amounts are worked out from
-- the line's current discounts (an office edit changes them), and the general discounts of
-- the header come after the line discounts, as the header totals take them:
--   tutar                  gross amount of the line
--   nettoplam              after the line's own discounts
--   iskonto_yapilmis_tutar after the general discounts too
--   kdv_tutar              VAT on that
-- so the footer sums of tutar, iskonto_yapilmis_tutar and kdv_tutar are the header's gross
-- total, subtotal and VAT.
SELECT l.inckeyno, l.SIRA, l.stok_kodu, l.stok_adi, l.sp_not, l.marka, l.URETICI_KODU, l.RAF_KODU,
       l.brutfiyat, l.miktar, l.genel_isk1, l.genel_isk2, l.genel_isk3,
       l.isk1, l.isk2, l.isk3, l.isk4, l.isk5, l.isk6, l.kdv_orani,
       l.netfiyat,
       l.miktar * l.netfiyat AS nettoplam,
       l.stok_bakiye, l.br1_payda, l.DEPO_KODU,
       l.miktar * l.brutfiyat AS tutar,
       l.miktar * l.netfiyat * l.F AS iskonto_yapilmis_tutar,
       l.miktar * l.netfiyat * l.F * l.kdv_orani / 100.0 AS kdv_tutar
  FROM (SELECT d.inckeyno, d.SIRA, d.stok_kodu, s.STOK_ADI AS stok_adi, IFNULL(d.sp_not, '') AS sp_not,
               s.MARKA AS marka, s.URETICI_KODU, s.RAF_KODU, d.brutfiyat, d.miktar,
               o.genel_isk1o AS genel_isk1, o.genel_isk2o AS genel_isk2, o.genel_isk3o AS genel_isk3,
               d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6, d.kdv_orani,
               d.brutfiyat * (1 - d.isk1 / 100.0) * (1 - d.isk2 / 100.0) * (1 - d.isk3 / 100.0)
                           * (1 - d.isk4 / 100.0) * (1 - d.isk5 / 100.0) * (1 - d.isk6 / 100.0) AS netfiyat,
               (1 - o.genel_isk1o / 100.0) * (1 - o.genel_isk2o / 100.0) * (1 - o.genel_isk3o / 100.0) AS F,
               (SELECT IFNULL(SUM(p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK), 0)
                  FROM TBLSTOKPH p WHERE p.STOK_KODU = d.stok_kodu) AS stok_bakiye,
               IFNULL(s.BR1_PAYDA, 1) AS br1_payda,
               IFNULL(d.DEPO_KODU, o.DEPO_KODU) AS DEPO_KODU
          FROM tb_siparisdetay d
          JOIN tb_siparis o ON o.siparis_no = d.siparis_no
          LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
         WHERE d.siparis_no = :siparis_no) l
 ORDER BY l.SIRA, l.inckeyno
