-- Version 4: search texts are kept for the products the catalogue shows. A search by text
-- alone then takes its codes from the search texts without visiting each product it finds;
-- a product hidden or shown again loses or gets its text.
DELETE FROM KATALOG_METIN WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN <> 'E');

DROP TRIGGER tr_stoksabit_arama_ekle;
CREATE TRIGGER tr_stoksabit_arama_ekle AFTER INSERT ON TB_STOKSABIT WHEN NEW.WEB_GORUNSUN = 'E'
BEGIN
    INSERT INTO KATALOG_METIN(STOK_KODU, METIN)
    VALUES (NEW.STOK_KODU,
            TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                 || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)));
END;

DROP TRIGGER tr_stoksabit_arama_degis;
CREATE TRIGGER tr_stoksabit_arama_degis AFTER UPDATE OF STOK_KODU, URETICI_KODU, STOK_ADI, WEB_GORUNSUN ON TB_STOKSABIT
BEGIN
    DELETE FROM KATALOG_METIN WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO KATALOG_METIN(STOK_KODU, METIN)
    SELECT NEW.STOK_KODU,
           TRIM(REPLACE(af_AramaMetni(NEW.STOK_KODU), ' ', '') || ' '
                || REPLACE(af_AramaMetni(NEW.URETICI_KODU), ' ', '') || ' ' || af_AramaMetni(NEW.STOK_ADI)
                || IFNULL((SELECT ' ' || group_concat(REPLACE(af_AramaMetni(o.OEM_NO), ' ', ''), ' ')
                             FROM TB_STOKOEM o WHERE o.STOK_KODU = NEW.STOK_KODU), ''))
     WHERE NEW.WEB_GORUNSUN = 'E';
END;
