-- @procedure ap_BekleyenSiparisMiktar
-- @param STOKKODU text
-- @param CARIKODU text
-- What the customer has ordered of a product and not yet received: the open remainder of
-- the ERP's customer-order lines plus the lines of the program's orders still under review.
SELECT IFNULL((SELECT SUM(CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 ELSE t.STHAR_GCMIK END - t.FIRMA_DOVTUT)
                 FROM TBLSIPATRA t
                 JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
                WHERE t.STOK_KODU = :STOKKODU
                  AND t.STHAR_ACIKLAMA = :CARIKODU
                  AND t.STHAR_FTIRSIP = '6'
                  AND t.STHAR_GCKOD = 'C'
                  AND t.STHAR_HTUR = 'H'
                  AND IFNULL(m.UPDATE_KODU, '') <> 'Y'
                  AND m.TIPI NOT IN (1, 3)
                  AND IFNULL(t.C_YEDEK6, '') <> 'P'
                  AND CASE WHEN t.L_YEDEK9 = -1 THEN t.STHAR_GCMIK2 ELSE t.STHAR_GCMIK END > t.FIRMA_DOVTUT), 0)
     + IFNULL((SELECT SUM(d.miktar)
                 FROM tb_siparisdetay d
                 JOIN tb_siparis o ON o.siparis_no = d.siparis_no
                WHERE d.stok_kodu = :STOKKODU
                  AND o.cari_kodu = :CARIKODU
                  AND o.onaylanmis = 'H'), 0) AS BEKLEYEN_MIKTAR
