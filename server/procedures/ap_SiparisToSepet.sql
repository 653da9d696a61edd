-- @procedure ap_SiparisToSepet
-- @param SIPNO int
-- @param PLASIYERMI text
-- @param PLASIYERKODU text
-- @param TERMINALNO int
-- @param KAYITID text
-- Puts the lines of an order back into its customer's basket with the given writer. A
-- product already in the basket gets the order's quantity added to its line (one line per
-- customer and product); products no longer on sale (taken off the web, or without a list
-- price, which the basket refuses) are left out. The basket prices lines anew, so the order's
-- old prices and discounts stay behind.
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT)
SELECT o.cari_kodu, d.stok_kodu, SUM(d.miktar), :PLASIYERMI, :PLASIYERKODU, :TERMINALNO, 0, :KAYITID, '', 0
  FROM tb_siparisdetay d
  JOIN tb_siparis o ON o.siparis_no = d.siparis_no
  JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
 WHERE d.siparis_no = :SIPNO
   AND d.miktar > 0
   AND s.WEB_GORUNSUN = 'E'
   AND s.LISTE_FIAT <> 0
 GROUP BY o.cari_kodu, d.stok_kodu
    ON CONFLICT (cari_kodu, stok_kodu) DO UPDATE SET
       miktar = miktar + excluded.miktar,
       plasiyermi = excluded.plasiyermi,
       plasiyer_kodu = excluded.plasiyer_kodu,
       terminal_no = excluded.terminal_no,
       kayit_id = excluded.kayit_id
