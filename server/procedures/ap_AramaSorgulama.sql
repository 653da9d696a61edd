-- @procedure ap_AramaSorgulama
-- @param PLAKODU text
-- @param BASTARIH datetime
-- @param BITTARIH datetime
-- Searches made by customers (of one representative, or of all when PLAKODU is NULL) on the
-- days from BASTARIH to BITTARIH, whatever the time of day.
SELECT a.ID, a.ZAMANI, a.KULLID, c.CARI_ISIM, a.KISIT1, a.SONUC
  FROM TB_ARAMA a
  JOIN tb_carisabit c ON c.cari_kod = a.KULLID
 WHERE a.ZAMANI >= date(:BASTARIH)
   AND a.ZAMANI < date(:BITTARIH, '+1 day')
   AND (:PLAKODU IS NULL OR c.PLASIYER_KODU = :PLAKODU)
 ORDER BY a.ZAMANI, a.ID
