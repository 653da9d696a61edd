-- @procedure ap_IadeIstekKaydet
-- @param CARIKOD text
-- @param ROLE text
-- @param KULLID text
-- @param KULLISIM text
-- @param PLASIYERMI bit
-- @param IADENO int out
-- Registers a visit of the returns site; its number goes into the site's address.
INSERT INTO tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI)
VALUES (:CARIKOD, :ROLE, :KULLID, :KULLISIM, IFNULL(:PLASIYERMI, 0));

-- @set
SELECT last_insert_rowid() AS IADENO;
