-- @procedure ap_SepetKarsilanabilirTutar
-- @param CARIKOD text
-- @param PLASIYERMI text
-- @param PLASIYERKODU text
-- @param TERMINALNO int
-- @param TUMU bit
-- What the ticked lines come to when only the quantity in stock (all warehouses) can be
-- delivered: the net total and its VAT, summed in whole kuruş. Always one row.
SELECT IFNULL(SUM(k.NET_K), 0) / 100.0 AS TOPLAMTUTAR,
       IFNULL(SUM((k.NET_K * k.KDV_BP) / 10000
                  + CASE WHEN (k.NET_K * k.KDV_BP) % 10000 * 2 > 10000
                           OR ((k.NET_K * k.KDV_BP) % 10000 * 2 = 10000 AND ((k.NET_K * k.KDV_BP) / 10000) % 2 = 1)
                         THEN 1 ELSE 0 END), 0) / 100.0 AS KDVTUTAR
  FROM (SELECT CAST(ROUND(MIN(v.miktar, MAX(IFNULL(l.STOK_BAKIYE, 0), 0)) * v.BIRIM_K) AS INTEGER) AS NET_K,
               v.KDV_BP
          FROM vw_sepet_satir v
          LEFT JOIN VW_LISTE l ON l.STOK_KODU = v.stok_kodu
         WHERE v.cari_kodu = :CARIKOD
           AND v.sp_onay = 1
           AND (IFNULL(:TUMU, 0) <> 0
                OR (v.plasiyermi = :PLASIYERMI AND IFNULL(v.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
                    AND v.terminal_no = :TERMINALNO))) k
