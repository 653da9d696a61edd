-- Search structures of the catalogue.
--
-- One search text per product in KATALOG_METIN, made by af_AramaMetni (upper case, Turkish
-- letters folded, punctuation dropped): the stock code, the manufacturer's (supplier's) number
-- and every OEM number without their blanks, and the name with its blanks. A trigram index over
-- these texts answers "contains" questions for words of three or more characters without a
-- scan, every word of a search in one look-up.
CREATE TABLE KATALOG_METIN (
    ID        INTEGER PRIMARY KEY,
    STOK_KODU TEXT NOT NULL UNIQUE COLLATE NOCASE,
    METIN     TEXT NOT NULL
);

CREATE VIRTUAL TABLE KATALOG_FTS USING fts5(
    METIN,
    content = 'KATALOG_METIN',
    content_rowid = 'ID',
    tokenize = 'trigram',
    columnsize = 0
);

CREATE TRIGGER tr_katalog_metin_ekle AFTER INSERT ON KATALOG_METIN
BEGIN
    INSERT INTO KATALOG_FTS(rowid, METIN) VALUES (NEW.ID, NEW.METIN);
END;

CREATE TRIGGER tr_katalog_metin_sil AFTER DELETE ON KATALOG_METIN
BEGIN
    INSERT INTO KATALOG_FTS(KATALOG_FTS, rowid, METIN) VALUES ('delete', OLD.ID, OLD.METIN);
END;

CREATE TRIGGER tr_katalog_metin_degis AFTER UPDATE OF METIN ON KATALOG_METIN
BEGIN
    INSERT INTO KATALOG_FTS(KATALOG_FTS, rowid, METIN) VALUES ('delete', OLD.ID, OLD.METIN);
    INSERT INTO KATALOG_FTS(rowid, METIN) VALUES (NEW.ID, NEW.METIN);
END;

-- Products keep their search text up to date. An OEM number added is appended; any other
-- change writes the text anew from the product and its remaining OEM numbers.
CREATE TRIGGER tr_stoksabit_arama_ekle AFTER INSERT ON TB_STOKSABIT
BEGIN
    INSERT INTO KATALOG_METIN(STOK_KODU, METIN)
    VALUES (NEW.STOK_KODU,
            TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                 || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)));
END;

CREATE TRIGGER tr_stoksabit_arama_degis AFTER UPDATE OF STOK_KODU, URETICI_KODU, STOK_ADI ON TB_STOKSABIT
BEGIN
    DELETE FROM KATALOG_METIN WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO KATALOG_METIN(STOK_KODU, METIN)
    VALUES (NEW.STOK_KODU,
            TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                 || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)
                 || IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ')
                              FROM TB_STOKOEM o WHERE o.STOK_KODU = NEW.STOK_KODU), '')));
END;

CREATE TRIGGER tr_stoksabit_arama_sil AFTER DELETE ON TB_STOKSABIT
BEGIN
    DELETE FROM KATALOG_METIN WHERE STOK_KODU = OLD.STOK_KODU;
END;

CREATE TRIGGER tr_stokoem_arama_ekle AFTER INSERT ON TB_STOKOEM
BEGIN
    UPDATE KATALOG_METIN SET METIN = METIN || ' ' || REPLACE(af_AramaMetni(NEW.OEM_NO), ' ', '')
     WHERE STOK_KODU = NEW.STOK_KODU;
END;

CREATE TRIGGER tr_stokoem_arama_sil AFTER DELETE ON TB_STOKOEM
BEGIN
    UPDATE KATALOG_METIN
       SET METIN = (SELECT TRIM(REPLACE(af_AramaMetni(s.STOK_KODU), ' ', '') || ' '
                                || REPLACE(af_AramaMetni(s.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(s.STOK_ADI)
                                || IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ')
                                             FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU), ''))
                      FROM TB_STOKSABIT s WHERE s.STOK_KODU = OLD.STOK_KODU)
     WHERE STOK_KODU = OLD.STOK_KODU
       AND EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.STOK_KODU = OLD.STOK_KODU);
END;

-- A customer's purchases of the last two years, read once per search for the purchase icon.
CREATE INDEX ix_sthar_cari_stok ON TBLSTHAR(STHAR_ACIKLAMA, STHAR_GCKOD, STHAR_TARIH, STOK_KODU);
