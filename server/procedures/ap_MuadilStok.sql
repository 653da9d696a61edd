-- @procedure ap_MuadilStok
-- @param CARIKOD text
-- @param MUADILID text
-- @param ISPLASIYER bit = 0
-- The products of an equivalence group, priced for the customer, those in stock first.
-- Representatives and customers get the same columns; the window hides what the user may
-- not see.
SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       v.STOK_KODU, v.STOK_ADI, v.MARKA, v.URETICI_KODU,
       CAST(v.BR1_PAYDA AS INTEGER) AS br1_payda,
       CAST(v.BR2_PAYDA AS INTEGER) AS br2_payda,
       CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h
                          WHERE h.STHAR_ACIKLAMA = :CARIKOD AND h.STOK_KODU = v.STOK_KODU AND h.STHAR_GCKOD = 'C'
                            AND h.STHAR_FTIRSIP IN ('1', '3')
                            AND substr(h.STHAR_TARIH, 1, 4) = substr(GETDATE(), 1, 4)) THEN '1' ELSE '' END
    || CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h
                          WHERE h.STHAR_ACIKLAMA = :CARIKOD AND h.STOK_KODU = v.STOK_KODU AND h.STHAR_GCKOD = 'C'
                            AND h.STHAR_FTIRSIP IN ('1', '3')
                            AND substr(h.STHAR_TARIH, 1, 4) = CAST(CAST(substr(GETDATE(), 1, 4) AS INTEGER) - 1 AS TEXT)) THEN '2' ELSE '' END
    || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = :CARIKOD AND b.stok_kodu = v.STOK_KODU) THEN '3' ELSE '' END
    || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu <> :CARIKOD AND b.stok_kodu = v.STOK_KODU) THEN '4' ELSE '' END
       AS STOKICON,
       v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2,
       v.STOK_BAKIYE, v.STOK_BAKIYE1, v.STOK_BAKIYE2,
       f.NETMALIYET,
       ROUND(f.NETMALIYET * (1 + v.KDV_ORANI / 100.0), 2) AS KDVNETMALIYET
  FROM VW_LISTE v
  JOIN vw_cari_stokfiyat f ON f.STOK_KODU = v.STOK_KODU AND f.cari_kod = :CARIKOD
 WHERE v.MUADIL_GRUP = CAST(:MUADILID AS INTEGER)
   AND v.MUADIL_GRUP <> 0
 ORDER BY CASE WHEN v.STOK_BAKIYE > 0 THEN 0 ELSE 1 END, v.STOK_KODU
