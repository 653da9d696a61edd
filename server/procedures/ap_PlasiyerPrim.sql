-- @procedure ap_PlasiyerPrim
-- @param PLASIYERKODU text
-- @param BASLAMA datetime
-- @param BITIS datetime
-- The representative's premiums between two days, both included: sales invoices (B) and
-- return invoices (C, negative) earn the 'Satis Prim' rate, collections the 'Tahsilat Prim'
-- rate of tb_plasiyerprim. NULL lists every representative's; an empty code matches no one.
SELECT x.TIPI, x.BELGE_NO, x.TARIH, x.VADE_TARIHI, x.CARI_KOD, x.CARI_ISIM, x.ACIKLAMA, x.TUTAR,
       ROUND(x.TUTAR * IFNULL(r.ORAN, 0) / 100.0, 2) AS PRIM,
       x.HAREKET_TURU
  FROM (SELECT CASE WHEN h.HAREKET_TURU IN ('B', 'C') THEN 'Satis Prim' ELSE 'Tahsilat Prim' END AS TIPI,
               h.BELGE_NO, h.TARIH, h.VADE_TARIHI, h.CARI_KOD, c.CARI_ISIM, h.ACIKLAMA,
               CASE WHEN h.HAREKET_TURU = 'B' THEN h.BORC
                    WHEN h.HAREKET_TURU = 'C' THEN -h.ALACAK
                    ELSE h.ALACAK END AS TUTAR,
               IFNULL(NULLIF(h.PLASIYER_KODU, ''), c.PLASIYER_KODU) AS PLASIYER_KODU,
               h.HAREKET_TURU, h.INCKEYNO
          FROM TBLCAHAR h
          JOIN tb_carisabit c ON c.cari_kod = h.CARI_KOD
         WHERE h.HAREKET_TURU IN ('B', 'C', 'D', 'E', 'F', 'H', 'K')
           AND date(h.TARIH) BETWEEN date(:BASLAMA) AND date(:BITIS)) x
  LEFT JOIN tb_plasiyerprim r ON r.PLASIYER_KODU = x.PLASIYER_KODU AND r.TIPI = x.TIPI
 WHERE :PLASIYERKODU IS NULL OR x.PLASIYER_KODU = :PLASIYERKODU
 ORDER BY x.TIPI, x.TARIH, x.INCKEYNO
