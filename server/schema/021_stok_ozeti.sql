-- Version 21: what the basket page, the supplier window and the list of products without
-- movement ("Hareketsiz Stok") read, made to read only what they show.
--
-- A kept summary of every shown product that has stock. The list of products without movement
-- wants the largest stocks that did not move lately. Working the balance out of the three
-- warehouses for every product, and looking for its last movement, read the whole catalogue
-- each time; the summary holds the balance exactly as VW_LISTE computes it and the date of the
-- product's last stock movement, in an index ordered as the list is, so the list reads its
-- first rows and stops.
--
-- Only products VW_LISTE shows with a balance above zero have a row. The triggers below keep it
-- right after every write to the warehouses' balances, the warehouse order, the products and
-- the stock movements. The demo-data generator drops them for its bulk load and fills the
-- summary once afterwards (triggers named tr_stok_ozet_…).
CREATE TABLE TB_STOK_OZET (
    STOK_KODU   TEXT PRIMARY KEY COLLATE NOCASE,
    STOK_BAKIYE REAL NOT NULL,
    SON_HAREKET TEXT
) WITHOUT ROWID;

CREATE INDEX ix_stok_ozet_bakiye ON TB_STOK_OZET(STOK_BAKIYE DESC, STOK_KODU, SON_HAREKET);

INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
SELECT v.STOK_KODU, v.STOK_BAKIYE,
       (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
  FROM VW_LISTE v
 WHERE v.STOK_BAKIYE > 0;

-- One product's row again: gone, or written anew from the view.
CREATE TRIGGER tr_stok_ozet_depo_ekle AFTER INSERT ON TBLSTOKPH
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_KODU = NEW.STOK_KODU AND v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_depo_degis AFTER UPDATE ON TBLSTOKPH
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU) AND v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_depo_sil AFTER DELETE ON TBLSTOKPH
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_KODU = OLD.STOK_KODU AND v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_urun_ekle AFTER INSERT ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_KODU = NEW.STOK_KODU AND v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_urun_degis AFTER UPDATE OF STOK_KODU, WEB_GORUNSUN ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU) AND v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_urun_sil AFTER DELETE ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOK_OZET WHERE STOK_KODU = OLD.STOK_KODU;
END;

-- The warehouse order decides which balances count: every row again.
CREATE TRIGGER tr_stok_ozet_depolar_ekle AFTER INSERT ON TB_DEPOLAR
BEGIN
    DELETE FROM TB_STOK_OZET;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_depolar_degis AFTER UPDATE OF DEPO_KODU, SIRA ON TB_DEPOLAR
BEGIN
    DELETE FROM TB_STOK_OZET;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0;
END;

CREATE TRIGGER tr_stok_ozet_depolar_sil AFTER DELETE ON TB_DEPOLAR
BEGIN
    DELETE FROM TB_STOK_OZET;
    INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET)
    SELECT v.STOK_KODU, v.STOK_BAKIYE,
           (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU)
      FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0;
END;

-- Stock movements move the date of the last one.
CREATE TRIGGER tr_stok_ozet_hareket_ekle AFTER INSERT ON TBLSTHAR
BEGIN
    UPDATE TB_STOK_OZET
       SET SON_HAREKET = (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = TB_STOK_OZET.STOK_KODU)
     WHERE STOK_KODU = NEW.STOK_KODU;
END;

CREATE TRIGGER tr_stok_ozet_hareket_degis AFTER UPDATE OF STOK_KODU, STHAR_TARIH ON TBLSTHAR
BEGIN
    UPDATE TB_STOK_OZET
       SET SON_HAREKET = (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = TB_STOK_OZET.STOK_KODU)
     WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
END;

CREATE TRIGGER tr_stok_ozet_hareket_sil AFTER DELETE ON TBLSTHAR
BEGIN
    UPDATE TB_STOK_OZET
       SET SON_HAREKET = (SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = TB_STOK_OZET.STOK_KODU)
     WHERE STOK_KODU = OLD.STOK_KODU;
END;

-- The basket line priced for its customer, as before, but each rounding reads the amount it
-- rounds once: SQLite writes a view's column into every place that uses it, so the customer's
-- net price (four look-ups of campaigns and conditions) was worked out some thirty times per
-- line. A one-row FROM holds the amount instead; the arithmetic is the same.
DROP VIEW vw_sepet_satir;
CREATE VIEW vw_sepet_satir AS
SELECT b.*,
       CAST(ROUND(b.miktar * b.LISTE_K) AS INTEGER) AS BRUT_SATIR_K,
       CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) AS NET_SATIR_K,
       (SELECT k.n / 10000
             + CASE WHEN k.n % 10000 * 2 > 10000 OR (k.n % 10000 * 2 = 10000 AND (k.n / 10000) % 2 = 1)
                    THEN 1 ELSE 0 END
          FROM (SELECT CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) * b.KDV_BP AS n) k) AS KDV_SATIR_K
  FROM (SELECT a.*,
               CASE WHEN a.OZEL_K > 0 THEN a.OZEL_K
                    ELSE (SELECT k.n / 10000
                                 + CASE WHEN k.n % 10000 * 2 > 10000
                                          OR (k.n % 10000 * 2 = 10000 AND (k.n / 10000) % 2 = 1)
                                        THEN 1 ELSE 0 END
                            FROM (SELECT a.NET_K * (10000 - a.CEP_BP) AS n) k)
               END AS BIRIM_K
          FROM (SELECT sp.inckeyno AS INCKEYNO, sp.cari_kodu, sp.stok_kodu, sp.miktar, sp.cep_isk, sp.sp_not,
                       sp.OZELFIYAT, sp.plasiyermi, sp.plasiyer_kodu, sp.terminal_no, sp.kayit_id, sp.sp_onay,
                       sp.kayit_zamani,
                       s.LISTE_FIAT, s.KDV_ORANI, f.NETMALIYET AS CARI_NETFIYAT,
                       CAST(ROUND(s.LISTE_FIAT * 100) AS INTEGER) AS LISTE_K,
                       CAST(ROUND(f.NETMALIYET * 100) AS INTEGER) AS NET_K,
                       CAST(ROUND(MAX(0, MIN(100, sp.cep_isk)) * 100) AS INTEGER) AS CEP_BP,
                       CAST(ROUND(sp.OZELFIYAT * 100) AS INTEGER) AS OZEL_K,
                       CAST(ROUND(s.KDV_ORANI * 100) AS INTEGER) AS KDV_BP
                  FROM tb_sepet sp
                  JOIN TB_STOKSABIT s ON s.STOK_KODU = sp.stok_kodu
                  JOIN vw_cari_stokfiyat f ON f.cari_kod = sp.cari_kodu AND f.STOK_KODU = sp.stok_kodu) a) b;
