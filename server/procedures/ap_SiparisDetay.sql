-- @procedure ap_SiparisDetay
-- @param CARIKOD text
-- @param ONAY text
--
-- The lines of the orders ap_Siparis lists for the same values. The net price carries the
-- line's discounts and the order's general discounts, so a customer's lines add up to the
-- order's total.
SELECT l.siparis_no, l.stok_kodu, l.stok_adi, l.uretici_kodu, l.miktar,
       l.net_fiat,
       l.miktar * l.net_fiat AS nettutar,
       l.miktar * l.net_fiat * (1 + l.kdv_orani / 100.0) AS kdvnettutar
  FROM (SELECT d.siparis_no, d.SIRA, d.inckeyno, d.stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU AS uretici_kodu,
               d.miktar, d.kdv_orani,
               d.brutfiyat * (1 - d.isk1 / 100.0) * (1 - d.isk2 / 100.0) * (1 - d.isk3 / 100.0)
                           * (1 - d.isk4 / 100.0) * (1 - d.isk5 / 100.0) * (1 - d.isk6 / 100.0)
                           * (1 - o.genel_isk1o / 100.0) * (1 - o.genel_isk2o / 100.0)
                           * (1 - o.genel_isk3o / 100.0) AS net_fiat
          FROM tb_siparis o
          JOIN tb_siparisdetay d ON d.siparis_no = o.siparis_no
          LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
         WHERE o.cari_kodu = :CARIKOD
           AND CASE WHEN :ONAY = 'E' THEN o.onaylanmis = 'E' ELSE o.onaylanmis IN ('H', 'X') END) l
 ORDER BY l.siparis_no DESC, l.SIRA, l.inckeyno
