-- Version 22: the ids of the search texts follow the codes' order.
--
-- A text search is answered in code order, but the trigram index gives the texts it finds in
-- id order. Numbered in code order, the ids up to KATALOG_SIRA.SINIR are already the result's
-- order: a search reads no codes and sorts nothing for them. Texts written later get higher
-- ids and are put in place by their codes. An id at or below the boundary that is given out
-- again, or whose code changes, moves the boundary below it. The texts are numbered again
-- after bulk loads (the demo-data generator).
CREATE TABLE KATALOG_SIRA (SINIR INTEGER NOT NULL);
INSERT INTO KATALOG_SIRA(SINIR) VALUES (0);

CREATE TRIGGER tr_katalog_sira_ekle AFTER INSERT ON KATALOG_METIN
WHEN NEW.ID <= (SELECT SINIR FROM KATALOG_SIRA)
BEGIN
    UPDATE KATALOG_SIRA SET SINIR = NEW.ID - 1;
END;

CREATE TRIGGER tr_katalog_sira_degis AFTER UPDATE OF ID, STOK_KODU ON KATALOG_METIN
WHEN NEW.ID <= (SELECT SINIR FROM KATALOG_SIRA) AND (NEW.ID <> OLD.ID OR NEW.STOK_KODU <> OLD.STOK_KODU)
BEGIN
    UPDATE KATALOG_SIRA SET SINIR = NEW.ID - 1;
END;

-- A product changed under the same code keeps its text's id, and so its place in the order;
-- before, every change of a name wrote the text anew under a new id.
DROP TRIGGER tr_stoksabit_arama_degis;
CREATE TRIGGER tr_stoksabit_arama_degis AFTER UPDATE OF STOK_KODU, URETICI_KODU, STOK_ADI, WEB_GORUNSUN ON TB_STOKSABIT
BEGIN
    UPDATE KATALOG_METIN
       SET STOK_KODU = NEW.STOK_KODU,
           METIN = TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                        || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)
                        || IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ')
                                     FROM TB_STOKOEM o WHERE o.STOK_KODU = NEW.STOK_KODU), ''))
     WHERE STOK_KODU = OLD.STOK_KODU AND NEW.STOK_KODU = OLD.STOK_KODU COLLATE NOCASE AND NEW.WEB_GORUNSUN = 'E';
    DELETE FROM KATALOG_METIN
     WHERE STOK_KODU = OLD.STOK_KODU
       AND (NEW.STOK_KODU <> OLD.STOK_KODU COLLATE NOCASE OR NEW.WEB_GORUNSUN IS NOT 'E');
    INSERT INTO KATALOG_METIN(STOK_KODU, METIN)
    SELECT NEW.STOK_KODU,
           TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)
                || IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ')
                             FROM TB_STOKOEM o WHERE o.STOK_KODU = NEW.STOK_KODU), ''))
     WHERE NEW.WEB_GORUNSUN = 'E'
       AND (NEW.STOK_KODU <> OLD.STOK_KODU COLLATE NOCASE
            OR NOT EXISTS (SELECT 1 FROM KATALOG_METIN k WHERE k.STOK_KODU = NEW.STOK_KODU));
END;

-- The texts numbered in code order (the same steps as after a bulk load).
UPDATE KATALOG_SIRA SET SINIR = -9223372036854775808;
-- The narrow index is built again afterwards rather than moved row by row.
DROP INDEX IF EXISTS ix_katalog_metin_kod;
CREATE TEMP TABLE katalog_yeni_sira AS
SELECT ID AS ESKI, ROW_NUMBER() OVER (ORDER BY STOK_KODU) AS YENI FROM KATALOG_METIN;
UPDATE KATALOG_METIN SET ID = -t.YENI FROM temp.katalog_yeni_sira t WHERE t.ESKI = KATALOG_METIN.ID;
UPDATE KATALOG_METIN SET ID = -ID WHERE ID < 0;
DROP TABLE temp.katalog_yeni_sira;
UPDATE KATALOG_SIRA SET SINIR = (SELECT IFNULL(MAX(ID), 0) FROM KATALOG_METIN);
INSERT INTO KATALOG_FTS(KATALOG_FTS) VALUES ('rebuild');
-- One segment: a rebuilt index is left in several, and every look-up searches each of them.
INSERT INTO KATALOG_FTS(KATALOG_FTS) VALUES ('optimize');
CREATE INDEX ix_katalog_metin_kod ON KATALOG_METIN(ID, STOK_KODU);

-- A typed code is put first: the code's search form begins its text, and this index finds the
-- texts beginning with a given form without reading the others.
CREATE INDEX ix_katalog_metin_kodara ON KATALOG_METIN(substr(METIN, 1, instr(METIN || ' ', ' ') - 1));
