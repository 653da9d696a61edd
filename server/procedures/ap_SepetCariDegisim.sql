-- @procedure ap_SepetCariDegisim
-- @param EskiCariKod text
-- @param YeniCariKod text
-- @param PLASIYERKODU text
-- @param TumSepet bit
-- A representative moves the ticked lines of one customer's basket (every ticked line, or only
-- those he wrote last) to another customer. A product the new customer already has in the
-- basket gets the quantity added to its line; the moved lines become the representative's.
-- Moving to the same customer changes nothing; an unknown new customer fails on its key.
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, cep_isk, sp_not, OZELFIYAT, plasiyermi, plasiyer_kodu,
                      terminal_no, kayit_id, sp_onay)
SELECT :YeniCariKod, sp.stok_kodu, sp.miktar, sp.cep_isk, sp.sp_not, sp.OZELFIYAT, 'E', :PLASIYERKODU, 1,
       :PLASIYERKODU, 1
  FROM tb_sepet sp
 WHERE sp.cari_kodu = :EskiCariKod
   AND sp.sp_onay = 1
   AND upper(:YeniCariKod) <> upper(:EskiCariKod)
   AND (IFNULL(:TumSepet, 0) <> 0
        OR (sp.plasiyermi = 'E' AND IFNULL(sp.plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')))
    ON CONFLICT (cari_kodu, stok_kodu) DO UPDATE SET
       miktar = miktar + excluded.miktar,
       plasiyermi = excluded.plasiyermi,
       plasiyer_kodu = excluded.plasiyer_kodu,
       terminal_no = excluded.terminal_no,
       kayit_id = excluded.kayit_id,
       sp_onay = 1;

DELETE FROM tb_sepet
 WHERE cari_kodu = :EskiCariKod
   AND sp_onay = 1
   AND upper(:YeniCariKod) <> upper(:EskiCariKod)
   AND (IFNULL(:TumSepet, 0) <> 0
        OR (plasiyermi = 'E' AND IFNULL(plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')))
