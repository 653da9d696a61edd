-- The basket view's statements before the basket page read only its own products (kept as the
-- reference the new ones must match row for row).
-- @set
SELECT IFNULL(SUM(v.BRUT_SATIR_K), 0) / 100.0 AS BRUTTUTAR,
       IFNULL(SUM(v.BRUT_SATIR_K - v.NET_SATIR_K), 0) / 100.0 AS SATIRISK,
       IFNULL(SUM(v.BRUT_SATIR_K - v.NET_SATIR_K), 0) / 100.0 AS TOPLAMISK,
       IFNULL(SUM(v.KDV_SATIR_K), 0) / 100.0 AS KDV
  FROM vw_sepet_satir v
 WHERE v.cari_kodu = :CARIKOD
   AND v.sp_onay = 1
   AND (IFNULL(:TUMU, 0) <> 0
        OR (v.plasiyermi = :PLASIYERMI AND IFNULL(v.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
            AND v.terminal_no = :TERMINALNO));

-- @rows
SELECT v.sp_onay,
       v.stok_kodu,
       s.STOK_ADI,
       CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.sp_not,
       v.kayit_id AS sepet_kayit,
       s.URETICI_KODU AS uretici_kodu,
       v.kayit_zamani,
       s.MARKA AS marka,
       CASE WHEN s.MUADILID = 0 THEN 0
            ELSE (SELECT COUNT(*) FROM TB_STOKSABIT q WHERE q.MUADILID = s.MUADILID AND q.STOK_KODU <> s.STOK_KODU)
       END AS muadil,
       s.MUADILID AS muadil_kod,
       v.miktar,
       IFNULL(l.STOK_DURUM, '5YOK') AS stok_durum,
       IFNULL(l.STOK_DURUM1, '5YOK') AS stok_durum1,
       IFNULL(l.STOK_DURUM2, '5YOK') AS stok_durum2,
       IFNULL(l.STOK_DURUM3, '5YOK') AS stok_durum3,
       CASE WHEN IFNULL(t.FABRIKA_STOK, 0) > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       IFNULL(l.STOK_BAKIYE, 0) AS STOK_BAKIYE,
       IFNULL(l.STOK_BAKIYE1, 0) AS STOK_BAKIYE1,
       IFNULL(l.STOK_BAKIYE2, 0) AS STOK_BAKIYE2,
       IFNULL(l.STOK_BAKIYE3, 0) AS STOK_BAKIYE3,
       s.OLCU_BR1 AS olcu_br1,
       s.LISTE_FIAT AS Liste_fiat,
       s.ORAN1, s.ORAN2, s.ORAN3, s.ORAN4, s.ORAN5, s.ORAN6, s.ORAN7,
       v.cep_isk,
       v.OZELFIYAT,
       v.BIRIM_K / 100.0 AS NETMALIYET,
       ROUND(v.BIRIM_K * (10000 + v.KDV_BP) / 1000000.0, 3) AS KDVNETMALIYET,
       v.NET_SATIR_K / 100.0 AS NETTOPLAM,
       (v.NET_SATIR_K + v.KDV_SATIR_K) / 100.0 AS KDVLINETTOPLAM,
       s.RAF_KODU AS raf_kodu,
       CASE WHEN EXISTS (SELECT 1 FROM TB_KAMPANYA m
                          WHERE m.STOK_KODU = v.stok_kodu
                            AND substr(GETDATE(), 1, 10) BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10))
            THEN 1 ELSE 0 END AS KAMPANYA,
       s.RENK_KODU AS RENK1,
       v.INCKEYNO
  FROM vw_sepet_satir v
  JOIN TB_STOKSABIT s ON s.STOK_KODU = v.stok_kodu
  LEFT JOIN VW_LISTE l ON l.STOK_KODU = v.stok_kodu
  LEFT JOIN TB_TEDARIKCISTOK t ON t.STOK_KODU = v.stok_kodu
 WHERE v.cari_kodu = :CARIKOD
   AND (IFNULL(:TUMU, 0) <> 0
        OR (v.plasiyermi = :PLASIYERMI AND IFNULL(v.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
            AND v.terminal_no = :TERMINALNO))
 ORDER BY v.INCKEYNO
