-- @procedure ap_StokBilgiGetir
-- @param STOK_KODU text
-- @param CARIKOD text
-- The ordering data of one product for one customer: prices, stock states, quantities, the
-- pocket-discount cap and the product warning. No row when the product is gone (or hidden).
SELECT s.LISTE_FIAT,
       f.NETMALIYET,
       ROUND(f.NETMALIYET * (1 + s.KDV_ORANI / 100.0), 2) AS KDVNETMALIYET,
       v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2,
       CASE WHEN IFNULL(t.FABRIKA_STOK, 0) > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       s.STOK_ADI,
       s.BR1_PAYDA,
       CASE
           WHEN b.ISKONTO_KISIT IS NOT NULL THEN b.ISKONTO_KISIT
           -- Without a set cap: as far as the price stays above the purchase price.
           WHEN f.NETMALIYET > 0 AND s.alis_fiat1 > 0 AND s.alis_fiat1 < f.NETMALIYET
               THEN CAST((f.NETMALIYET - s.alis_fiat1) * 100 / f.NETMALIYET AS INTEGER)
           ELSE 0
       END AS KISIT,
       s.OLCU_BR1,
       s.BR2_PAYDA,
       CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       IFNULL(b.UYARI, '') AS UYARI
  FROM TB_STOKSABIT s
  JOIN VW_LISTE v ON v.STOK_KODU = s.STOK_KODU
  JOIN vw_cari_stokfiyat f ON f.STOK_KODU = s.STOK_KODU AND f.cari_kod = :CARIKOD
  LEFT JOIN TB_TEDARIKCISTOK t ON t.STOK_KODU = s.STOK_KODU
  LEFT JOIN tb_stoksiparisbilgi b ON b.STOK_KODU = s.STOK_KODU
 WHERE s.STOK_KODU = :STOK_KODU
