-- @procedure ap_Siparis
-- @param CARIKOD text
-- @param ONAY text
--
-- A customer's own orders. ONAY 'H': not yet in the ERP (waiting, or back after a failed
-- transfer); 'E': transferred. Deleted orders are never shown. Newest first.
SELECT o.siparis_no, o.tarih, o.genel_toplam, IFNULL(o.siparis_not, '') AS siparis_not
  FROM tb_siparis o
 WHERE o.cari_kodu = :CARIKOD
   AND CASE WHEN :ONAY = 'E' THEN o.onaylanmis = 'E' ELSE o.onaylanmis IN ('H', 'X') END
 ORDER BY o.tarih DESC, o.siparis_no DESC
