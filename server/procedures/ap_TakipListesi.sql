-- @procedure ap_TakipListesi
-- @param CARIKOD text
-- The products a customer follows with the quantity wanted and the stock state now, oldest
-- first. A product taken off the web stays listed (without a state) so that it can be deleted.
SELECT t.INCKEYNO, s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_Adi, s.MARKA, s.URETICI_KODU,
       t.MIKTAR AS miktar, IFNULL(l.STOK_DURUM, '') AS stok_durum, t.onay, t.KAYIT_ZAMANI
  FROM tb_stoktakiplistesi t
  JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU
  LEFT JOIN VW_LISTE l ON l.STOK_KODU = t.STOK_KODU
 WHERE t.CARI_KODU = :CARIKOD
 ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO
