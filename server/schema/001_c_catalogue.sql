-- Search structures of the catalogue.
--
-- Every searchable text of a product is one row of KATALOG_METIN, normalised by
-- af_AramaMetni (upper case, Turkish letters folded, punctuation dropped): TUR 'K' the stock
-- code, 'U' the manufacturer's (supplier's) number, 'O' an OEM number, all three without
-- blanks; 'A' the name with its blanks. A trigram index over these rows answers "contains" questions for words of
-- three or more characters without a scan; the B-tree index answers prefixes of short words.
CREATE TABLE KATALOG_METIN (
    ID        INTEGER PRIMARY KEY,
    STOK_KODU TEXT NOT NULL COLLATE NOCASE,
    TUR       TEXT NOT NULL,
    METIN     TEXT NOT NULL
);
CREATE INDEX ix_katalog_metin_stok ON KATALOG_METIN(STOK_KODU);
CREATE INDEX ix_katalog_metin_metin ON KATALOG_METIN(METIN, STOK_KODU);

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

-- Products keep their search rows up to date.
CREATE TRIGGER tr_stoksabit_arama_ekle AFTER INSERT ON TB_STOKSABIT
BEGIN
    INSERT INTO KATALOG_METIN(STOK_KODU, TUR, METIN)
    SELECT NEW.STOK_KODU, t.TUR, t.METIN
      FROM (SELECT 'K' AS TUR, REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') AS METIN
            UNION ALL SELECT 'U', REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '')
            UNION ALL SELECT 'A', af_AramaMetni(NEW.STOK_ADI)) t
     WHERE t.METIN <> '';
END;

CREATE TRIGGER tr_stoksabit_arama_degis AFTER UPDATE OF STOK_KODU, URETICI_KODU, STOK_ADI ON TB_STOKSABIT
BEGIN
    DELETE FROM KATALOG_METIN WHERE STOK_KODU = OLD.STOK_KODU AND TUR IN ('K', 'U', 'A');
    INSERT INTO KATALOG_METIN(STOK_KODU, TUR, METIN)
    SELECT NEW.STOK_KODU, t.TUR, t.METIN
      FROM (SELECT 'K' AS TUR, REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') AS METIN
            UNION ALL SELECT 'U', REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '')
            UNION ALL SELECT 'A', af_AramaMetni(NEW.STOK_ADI)) t
     WHERE t.METIN <> '';
    UPDATE KATALOG_METIN SET STOK_KODU = NEW.STOK_KODU
     WHERE STOK_KODU = OLD.STOK_KODU AND OLD.STOK_KODU <> NEW.STOK_KODU;
END;

CREATE TRIGGER tr_stoksabit_arama_sil AFTER DELETE ON TB_STOKSABIT
BEGIN
    DELETE FROM KATALOG_METIN WHERE STOK_KODU = OLD.STOK_KODU;
END;

CREATE TRIGGER tr_stokoem_arama_ekle AFTER INSERT ON TB_STOKOEM
BEGIN
    INSERT INTO KATALOG_METIN(STOK_KODU, TUR, METIN)
    SELECT NEW.STOK_KODU, 'O', REPLACE(af_AramaMetni(NEW.OEM_NO), ' ', '') WHERE REPLACE(af_AramaMetni(NEW.OEM_NO), ' ', '') <> '';
END;

CREATE TRIGGER tr_stokoem_arama_sil AFTER DELETE ON TB_STOKOEM
BEGIN
    DELETE FROM KATALOG_METIN
     WHERE ID = (SELECT ID FROM KATALOG_METIN
                  WHERE STOK_KODU = OLD.STOK_KODU AND TUR = 'O' AND METIN = REPLACE(af_AramaMetni(OLD.OEM_NO), ' ', '') LIMIT 1);
END;

-- A customer's purchases of the last two years, read once per search for the purchase icon.
CREATE INDEX ix_sthar_cari_stok ON TBLSTHAR(STHAR_ACIKLAMA, STHAR_GCKOD, STHAR_TARIH, STOK_KODU);
