-- @procedure ap_SepetDelete
-- @param CARIKOD text
-- @param PLASIYERMI text
-- @param PLASIYERKODU text
-- @param TERMINALNO int
-- @param TUMU bit
-- Empties the customer's basket: every line (TUMU) or only the lines this user wrote last.
DELETE FROM tb_sepet
 WHERE cari_kodu = :CARIKOD
   AND (IFNULL(:TUMU, 0) <> 0
        OR (plasiyermi = :PLASIYERMI AND IFNULL(plasiyer_kodu, '') = IFNULL(:PLASIYERKODU, '')
            AND terminal_no = :TERMINALNO))
