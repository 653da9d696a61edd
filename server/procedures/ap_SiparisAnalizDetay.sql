-- @procedure ap_SiparisAnalizDetay
-- @param PLASIYERKODU text
-- @param BASLANGIC datetime
-- @param BITIS datetime
-- The lines of the orders ap_SiparisAnaliz lists, with the product's stock state now and the
-- net amounts (before and with VAT).
SELECT d.siparis_no,
       d.stok_kodu,
       s.STOK_ADI AS stok_adi,
       d.cari_kodu AS CARI_KODU,
       d.miktar,
       CASE WHEN IFNULL(b.BAKIYE, 0) >= d.miktar THEN '1VAR'
            WHEN IFNULL(b.BAKIYE, 0) > 0 THEN '2KRT'
            ELSE '5YOK' END AS STOK_DURUM,
       d.isk1 AS ISK1, d.isk2 AS ISK2, d.isk3 AS ISK3, d.isk4 AS ISK4, d.isk5 AS ISK5, d.isk6 AS ISK6,
       d.KAYIT_ID,
       d.GONDEREN_ID,
       d.netfiyat AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar
  FROM tb_siparisdetay d
  JOIN tb_siparis o ON o.siparis_no = d.siparis_no
  JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu
  JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
  LEFT JOIN VORTA_VW_STOKBAKIYE b ON b.STOK_KODU = d.stok_kodu
 WHERE date(o.tarih) BETWEEN date(:BASLANGIC) AND date(:BITIS)
   AND o.onaylanmis <> 'S'
   AND (:PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU OR o.plasiyer_kodu = :PLASIYERKODU)
 ORDER BY d.siparis_no, d.SIRA, d.inckeyno
