-- Version 24: how many shown products each supplier and group holds, kept as products change.
--
-- A search by supplier or product group shows its row count and its first rows at once and
-- reads the rest of its keys afterwards. Counting tens of thousands of index entries for the
-- row count was most of such a search; this summary answers it from a few hundred rows.
--
-- One row per combination of supplier and groups among the shown products (WEB_GORUNSUN = 'E').
-- The triggers below keep it right after every insert, delete and change of those columns.
-- The demo-data generator drops them for its bulk load and fills the summary once afterwards
-- (triggers named tr_urun_sayim_…).
CREATE TABLE TB_URUN_SAYIM (
    MARKA     TEXT COLLATE NOCASE,
    GRUP_KODU TEXT COLLATE NOCASE,
    KOD_1     TEXT COLLATE NOCASE,
    KOD_2     TEXT COLLATE NOCASE,
    ADET      INTEGER NOT NULL
);

CREATE INDEX ix_urun_sayim_marka ON TB_URUN_SAYIM(MARKA, GRUP_KODU, KOD_1, KOD_2);
CREATE INDEX ix_urun_sayim_grup ON TB_URUN_SAYIM(GRUP_KODU, KOD_1, KOD_2);

INSERT INTO TB_URUN_SAYIM(MARKA, GRUP_KODU, KOD_1, KOD_2, ADET)
SELECT MARKA, GRUP_KODU, KOD_1, KOD_2, COUNT(*)
  FROM TB_STOKSABIT
 WHERE WEB_GORUNSUN = 'E'
 GROUP BY MARKA, GRUP_KODU, KOD_1, KOD_2;

-- A product in and out of its combination's row. The columns may be NULL: rows are matched
-- with IS, and a row is made (empty) before it is counted up.
CREATE TRIGGER tr_urun_sayim_ekle AFTER INSERT ON TB_STOKSABIT WHEN NEW.WEB_GORUNSUN = 'E'
BEGIN
    INSERT INTO TB_URUN_SAYIM(MARKA, GRUP_KODU, KOD_1, KOD_2, ADET)
    SELECT NEW.MARKA, NEW.GRUP_KODU, NEW.KOD_1, NEW.KOD_2, 0
     WHERE NOT EXISTS (SELECT 1 FROM TB_URUN_SAYIM c WHERE c.MARKA IS NEW.MARKA AND c.GRUP_KODU IS NEW.GRUP_KODU
                          AND c.KOD_1 IS NEW.KOD_1 AND c.KOD_2 IS NEW.KOD_2);
    UPDATE TB_URUN_SAYIM SET ADET = ADET + 1
     WHERE MARKA IS NEW.MARKA AND GRUP_KODU IS NEW.GRUP_KODU AND KOD_1 IS NEW.KOD_1 AND KOD_2 IS NEW.KOD_2;
END;

CREATE TRIGGER tr_urun_sayim_sil AFTER DELETE ON TB_STOKSABIT WHEN OLD.WEB_GORUNSUN = 'E'
BEGIN
    UPDATE TB_URUN_SAYIM SET ADET = ADET - 1
     WHERE MARKA IS OLD.MARKA AND GRUP_KODU IS OLD.GRUP_KODU AND KOD_1 IS OLD.KOD_1 AND KOD_2 IS OLD.KOD_2;
    DELETE FROM TB_URUN_SAYIM
     WHERE MARKA IS OLD.MARKA AND GRUP_KODU IS OLD.GRUP_KODU AND KOD_1 IS OLD.KOD_1 AND KOD_2 IS OLD.KOD_2
       AND ADET <= 0;
END;

CREATE TRIGGER tr_urun_sayim_degis AFTER UPDATE OF MARKA, GRUP_KODU, KOD_1, KOD_2, WEB_GORUNSUN ON TB_STOKSABIT
BEGIN
    UPDATE TB_URUN_SAYIM SET ADET = ADET - 1
     WHERE OLD.WEB_GORUNSUN = 'E' AND MARKA IS OLD.MARKA AND GRUP_KODU IS OLD.GRUP_KODU AND KOD_1 IS OLD.KOD_1
       AND KOD_2 IS OLD.KOD_2;
    DELETE FROM TB_URUN_SAYIM
     WHERE OLD.WEB_GORUNSUN = 'E' AND MARKA IS OLD.MARKA AND GRUP_KODU IS OLD.GRUP_KODU AND KOD_1 IS OLD.KOD_1
       AND KOD_2 IS OLD.KOD_2 AND ADET <= 0;
    INSERT INTO TB_URUN_SAYIM(MARKA, GRUP_KODU, KOD_1, KOD_2, ADET)
    SELECT NEW.MARKA, NEW.GRUP_KODU, NEW.KOD_1, NEW.KOD_2, 0
     WHERE NEW.WEB_GORUNSUN = 'E'
       AND NOT EXISTS (SELECT 1 FROM TB_URUN_SAYIM c WHERE c.MARKA IS NEW.MARKA AND c.GRUP_KODU IS NEW.GRUP_KODU
                          AND c.KOD_1 IS NEW.KOD_1 AND c.KOD_2 IS NEW.KOD_2);
    UPDATE TB_URUN_SAYIM SET ADET = ADET + 1
     WHERE NEW.WEB_GORUNSUN = 'E' AND MARKA IS NEW.MARKA AND GRUP_KODU IS NEW.GRUP_KODU AND KOD_1 IS NEW.KOD_1
       AND KOD_2 IS NEW.KOD_2;
END;
