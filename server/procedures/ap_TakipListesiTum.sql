-- @procedure ap_TakipListesiTum
-- @param PLASIYERKODU text
-- Every follow-list entry of the customers of one representative (all customers when NULL),
-- with the stock now and the list price, so the representative sees what can be offered.
SELECT c.cari_kod, c.CARI_ISIM AS cari_isim, s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU,
       c.PLASIYER_KODU, t.KAYIT_ZAMANI, s.MARKA AS marka, IFNULL(l.STOK_BAKIYE, 0) AS STOK_BAKIYE,
       s.LISTE_FIAT, t.MIKTAR AS miktar
  FROM tb_stoktakiplistesi t
  JOIN tb_carisabit c ON c.cari_kod = t.CARI_KODU
  JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU
  LEFT JOIN VW_LISTE l ON l.STOK_KODU = t.STOK_KODU
 WHERE :PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU
 ORDER BY c.cari_kod, t.KAYIT_ZAMANI, t.INCKEYNO
