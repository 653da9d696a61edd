-- Version 3: the catalogue search reads the codes of its result from indexes alone. With the
-- visibility flag and the code inside the index, a search by supplier or sub-group gets its
-- codes already in order, and the other criteria check visibility without reading the row.
DROP INDEX ix_stoksabit_marka;
CREATE INDEX ix_stoksabit_marka ON TB_STOKSABIT(MARKA, WEB_GORUNSUN, STOK_KODU);
DROP INDEX ix_stoksabit_kod1;
CREATE INDEX ix_stoksabit_kod1 ON TB_STOKSABIT(KOD_1, WEB_GORUNSUN, STOK_KODU, GRUP_KODU, KOD_2);
DROP INDEX ix_stoksabit_kod2;
CREATE INDEX ix_stoksabit_kod2 ON TB_STOKSABIT(KOD_2, WEB_GORUNSUN, STOK_KODU, GRUP_KODU, KOD_1);
DROP INDEX ix_stoksabit_grup;
CREATE INDEX ix_stoksabit_grup ON TB_STOKSABIT(GRUP_KODU, KOD_1, KOD_2, WEB_GORUNSUN, STOK_KODU);
CREATE INDEX ix_stoksabit_gorunen ON TB_STOKSABIT(STOK_KODU, WEB_GORUNSUN);
