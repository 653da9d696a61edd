-- Version 20: two more search paths read indexes only.
--
-- Hidden products have an index of their own: a search by vehicle make and model takes its
-- codes, already in order, from the vehicle index and asks this small one whether each is hidden.
CREATE INDEX ix_stoksabit_gizli ON TB_STOKSABIT(STOK_KODU, WEB_GORUNSUN) WHERE WEB_GORUNSUN <> 'E';

-- The members of an equivalence group with their codes, so that the result's equivalents are
-- counted without reading each member's row.
DROP INDEX ix_stoksabit_muadil;
CREATE INDEX ix_stoksabit_muadil ON TB_STOKSABIT(MUADILID, STOK_KODU) WHERE MUADILID <> 0;

-- Ids and codes of the search texts side by side: a text search reads the codes of what the
-- trigram index found from this narrow index instead of from the texts themselves.
CREATE INDEX ix_katalog_metin_kod ON KATALOG_METIN(ID, STOK_KODU);
