-- @procedure ap_OdemeIstekKaydet
-- @param CARIKOD text
-- @param PLASIYERMI text
-- @param PLASIYERKODU text
-- @param TERMINALNO int
-- @param TUMU bit
-- @param SIPARISNOT text
-- @param SEVKTIPI text
-- @param SEVKFIRMA text
-- @param GONDERENID text
-- @param NAKLIYE float
-- @param SUBEKODU text
-- @param DEPOKODU text
-- @param TUTAR float
-- @param ODEMENO int out
-- Registers a card-payment request with a copy of the ticked basket lines in scope. The basket
-- itself stays: the order comes from the payment side once the card is charged.
INSERT INTO tb_snlps_odemeistek (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, SIPARISNOT, SEVKTIPI, SEVKFIRMA,
                                 GONDERENID, NAKLIYE, SUBEKODU, DEPOKODU, TUTAR)
VALUES (:CARIKOD, IFNULL(:PLASIYERMI, 'H'), :PLASIYERKODU, :TERMINALNO, :SIPARISNOT, :SEVKTIPI, :SEVKFIRMA,
        :GONDERENID, IFNULL(:NAKLIYE, 0), :SUBEKODU, :DEPOKODU, IFNULL(:TUTAR, 0));

-- @set
SELECT last_insert_rowid() AS ODEMENO;

INSERT INTO tb_snlps_odemeistekdetay (ODEMENO, stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not)
SELECT :ODEMENO, sp.stok_kodu, sp.miktar, sp.cep_isk, sp.OZELFIYAT, sp.sp_not
  FROM tb_sepet sp
 WHERE sp.cari_kodu = :CARIKOD
   AND sp.sp_onay = 1
   AND (IFNULL(:TUMU, 0) <> 0
        OR (sp.plasiyermi = :PLASIYERMI AND IFNULL(sp.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
            AND sp.terminal_no = :TERMINALNO))
