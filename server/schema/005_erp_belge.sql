-- Version 5: the ERP's document numbers and the payment term of price conditions.
-- One counter per document kind and series; the number handed out is the series followed by
-- the counter, fifteen characters in all.
CREATE TABLE TBLBELGENO (
    BELGE_TIPI INTEGER NOT NULL,
    SERI       TEXT NOT NULL COLLATE NOCASE,
    SON_NO     INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (BELGE_TIPI, SERI)
);

-- Days until a condition order falls due; 0 keeps the customer's own term.
ALTER TABLE TB_KOSUL ADD COLUMN VADE_GUNU INTEGER NOT NULL DEFAULT 0;
