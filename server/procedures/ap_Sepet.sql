-- @procedure ap_Sepet
-- @param CARIKOD text
-- @param PLASIYERMI text
-- @param PLASIYERKODU text
-- @param TERMINALNO int
-- @param TUMU bit
-- @param BRUTTUTAR float out
-- @param SATIRISK float out
-- @param TOPLAMISK float out
-- @param KDV float out
-- The customer's basket: every line (TUMU) or only the lines this user wrote last, priced for
-- the customer. The totals cover the lines ticked for ordering only and are summed in whole
-- kuruş; a basket without a ticked line totals 0. The basket has no general discount, so the
-- total discount equals the line discounts.
-- A line's stock states and balances are VW_LISTE's for its product (a product not shown has
-- none), read from the warehouses of that product alone: joining the whole view would work
-- the states out for every product of the catalogue. The overall state is the one the
-- catalogue keeps per product (ARAMA_DURUM). The lines' amounts are read from the line view once
-- each (MATERIALIZED): every use of a view's column works out the customer's price again.

-- @set
WITH t AS MATERIALIZED (
    SELECT v.BRUT_SATIR_K, v.NET_SATIR_K, v.KDV_SATIR_K
      FROM vw_sepet_satir v
     WHERE v.cari_kodu = :CARIKOD
       AND v.sp_onay = 1
       AND (IFNULL(:TUMU, 0) <> 0
            OR (v.plasiyermi = :PLASIYERMI AND IFNULL(v.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
                AND v.terminal_no = :TERMINALNO)))
SELECT IFNULL(SUM(t.BRUT_SATIR_K), 0) / 100.0 AS BRUTTUTAR,
       IFNULL(SUM(t.BRUT_SATIR_K - t.NET_SATIR_K), 0) / 100.0 AS SATIRISK,
       IFNULL(SUM(t.BRUT_SATIR_K - t.NET_SATIR_K), 0) / 100.0 AS TOPLAMISK,
       IFNULL(SUM(t.KDV_SATIR_K), 0) / 100.0 AS KDV
  FROM t;

-- @rows
WITH v AS MATERIALIZED (
    SELECT x.INCKEYNO, x.sp_onay, x.stok_kodu, x.sp_not, x.kayit_id, x.kayit_zamani, x.miktar, x.cep_isk,
           x.OZELFIYAT, x.BIRIM_K, x.KDV_BP, x.NET_SATIR_K, x.KDV_SATIR_K
      FROM vw_sepet_satir x
     WHERE x.cari_kodu = :CARIKOD
       AND (IFNULL(:TUMU, 0) <> 0
            OR (x.plasiyermi = :PLASIYERMI AND IFNULL(x.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
                AND x.terminal_no = :TERMINALNO)))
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
            ELSE (SELECT COUNT(*) FROM TB_STOKSABIT q
                   WHERE q.MUADILID = s.MUADILID AND q.MUADILID <> 0 AND q.STOK_KODU <> s.STOK_KODU)
       END AS muadil,
       s.MUADILID AS muadil_kod,
       v.miktar,
       CASE WHEN s.WEB_GORUNSUN = 'E' THEN s.ARAMA_DURUM ELSE '5YOK' END AS stok_durum,
       CASE WHEN s.WEB_GORUNSUN <> 'E' THEN '5YOK'
            WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
            WHEN IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) > 0 THEN '2KRT'
            ELSE '5YOK' END AS stok_durum1,
       CASE WHEN s.WEB_GORUNSUN <> 'E' THEN '5YOK'
            WHEN IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
            WHEN IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) > 0 THEN '2KRT'
            ELSE '5YOK' END AS stok_durum2,
       CASE WHEN s.WEB_GORUNSUN <> 'E' THEN '5YOK'
            WHEN IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > s.ASGARI_STOK THEN '1VAR'
            WHEN IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) > 0 THEN '2KRT'
            ELSE '5YOK' END AS stok_durum3,
       CASE WHEN IFNULL(t.FABRIKA_STOK, 0) > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0)
     + IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0)
     + IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS STOK_BAKIYE,
       IFNULL(d1.DEVIR_MIK + d1.GIRIS_MIK - d1.CIKIS_MIK, 0) AS STOK_BAKIYE1,
       IFNULL(d2.DEVIR_MIK + d2.GIRIS_MIK - d2.CIKIS_MIK, 0) AS STOK_BAKIYE2,
       IFNULL(d3.DEVIR_MIK + d3.GIRIS_MIK - d3.CIKIS_MIK, 0) AS STOK_BAKIYE3,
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
  FROM v
  JOIN TB_STOKSABIT s ON s.STOK_KODU = v.stok_kodu
  LEFT JOIN TBLSTOKPH d1 ON d1.STOK_KODU = s.STOK_KODU AND s.WEB_GORUNSUN = 'E'
                        AND d1.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 1)
  LEFT JOIN TBLSTOKPH d2 ON d2.STOK_KODU = s.STOK_KODU AND s.WEB_GORUNSUN = 'E'
                        AND d2.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 2)
  LEFT JOIN TBLSTOKPH d3 ON d3.STOK_KODU = s.STOK_KODU AND s.WEB_GORUNSUN = 'E'
                        AND d3.DEPO_KODU = (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 3)
  LEFT JOIN TB_TEDARIKCISTOK t ON t.STOK_KODU = v.stok_kodu
 ORDER BY v.INCKEYNO
