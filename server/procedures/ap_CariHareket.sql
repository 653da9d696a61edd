-- @procedure ap_CariHareket
-- @param CARIKOD text
-- @param TBORC float out
-- @param TALACAK float out
-- The customer's account movements in date order with the balance after each one. Amounts are
-- summed in whole kuruş so that the last balance equals the totals to the cent. Movements of
-- one day keep the order in which the ERP wrote them.

-- @set
SELECT IFNULL(SUM(CAST(ROUND(BORC * 100) AS INTEGER)), 0) / 100.0 AS TBORC,
       IFNULL(SUM(CAST(ROUND(ALACAK * 100) AS INTEGER)), 0) / 100.0 AS TALACAK
  FROM TBLCAHAR
 WHERE CARI_KOD = :CARIKOD;

-- @rows
SELECT h.TARIH,
       h.BELGE_NO,
       h.ACIKLAMA,
       h.PLASIYER_KODU,
       h.VADE_TARIHI,
       h.BORC,
       h.ALACAK,
       SUM(CAST(ROUND(h.BORC * 100) AS INTEGER) - CAST(ROUND(h.ALACAK * 100) AS INTEGER))
           OVER (ORDER BY h.TARIH, h.INCKEYNO ROWS UNBOUNDED PRECEDING) / 100.0 AS BAKIYE,
       CASE WHEN e.UUID IS NOT NULL THEN 'Getir' ELSE '' END AS EBELGE,
       CASE WHEN IFNULL(h.KARGO_NO, '') <> '' AND IFNULL(a.KARGO_TAKIP_ADRES, '') <> '' THEN 'Getir' ELSE '' END AS KARGO,
       e.UUID,
       e.TIP,
       CASE WHEN IFNULL(h.KARGO_NO, '') <> '' AND IFNULL(a.KARGO_TAKIP_ADRES, '') <> ''
            THEN REPLACE(a.KARGO_TAKIP_ADRES, '{KARGONO}', h.KARGO_NO) ELSE '' END AS KARGOHTML,
       h.HAREKET_TURU
  FROM TBLCAHAR h
  LEFT JOIN TBLEBELGE e ON e.BELGE_NO = h.BELGE_NO AND e.CARI_KOD = h.CARI_KOD
  LEFT JOIN tb_ayarlar a ON a.ID = 1
 WHERE h.CARI_KOD = :CARIKOD
 ORDER BY h.TARIH, h.INCKEYNO
