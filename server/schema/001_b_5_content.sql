-- Marketing content, notices, visits, collections and feedback.

-- Banners (KONUM 'L' left, 'R' right) and the footer strip. A row is active from
-- BASLAMA_ZAMANI through the whole day of BITIS_ZAMANI. ISLINK 'A' searches ARAMATEXT/MARKA,
-- 'W' opens LINK.
CREATE TABLE TB_BANNER (
    INCKEYNO       INTEGER PRIMARY KEY AUTOINCREMENT,
    KONUM          TEXT NOT NULL CHECK (KONUM IN ('L', 'R')),
    BASLAMA_ZAMANI TEXT NOT NULL,
    BITIS_ZAMANI   TEXT NOT NULL,
    RESIM          BLOB,
    ARAMATEXT      TEXT,
    MARKA          TEXT,
    LINK           TEXT,
    ISLINK         TEXT NOT NULL DEFAULT 'A' CHECK (ISLINK IN ('A', 'W'))
);
CREATE INDEX ix_banner_aktif ON TB_BANNER(KONUM, BITIS_ZAMANI, BASLAMA_ZAMANI);

CREATE TABLE TB_FOOTER (
    INCKEYNO       INTEGER PRIMARY KEY AUTOINCREMENT,
    BASLAMA_ZAMANI TEXT NOT NULL,
    BITIS_ZAMANI   TEXT NOT NULL,
    RESIM          BLOB,
    ARAMATEXT      TEXT,
    MARKA          TEXT,
    LINK           TEXT,
    ISLINK         TEXT NOT NULL DEFAULT 'A' CHECK (ISLINK IN ('A', 'W'))
);
CREATE INDEX ix_footer_aktif ON TB_FOOTER(BITIS_ZAMANI, BASLAMA_ZAMANI);

-- Pop-up notices. KANAL 1 is read by ap_GetMessage (YERI 'A' at start-up, 'P' periodic,
-- each periodic notice shown once per user and terminal); KANAL 2 by ap_GetMessage2, a queue
-- of notices addressed through tb_reklamdetay rows whose GOSTERIM_ZAMANI is still empty.
-- HEDEF_TIPI 'T' everyone, 'C' customers, 'P' representatives; HEDEF_KOD narrows it to one
-- customer or representative code ('' = all of the type).
CREATE TABLE tb_reklam (
    INCKEYNO       INTEGER PRIMARY KEY AUTOINCREMENT,
    KANAL          INTEGER NOT NULL DEFAULT 1 CHECK (KANAL IN (1, 2)),
    YERI           TEXT NOT NULL DEFAULT 'P' CHECK (YERI IN ('A', 'P')),
    TIP            TEXT NOT NULL DEFAULT 'M' CHECK (TIP IN ('M', 'R')),
    ACIKLAMA       TEXT,
    RESIM          BLOB,
    HEDEF_TIPI     TEXT NOT NULL DEFAULT 'T' CHECK (HEDEF_TIPI IN ('T', 'C', 'P')),
    HEDEF_KOD      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    BASLAMA_ZAMANI TEXT NOT NULL DEFAULT (GETDATE()),
    BITIS_ZAMANI   TEXT NOT NULL,
    AKTIF          TEXT NOT NULL DEFAULT 'E'
);
CREATE INDEX ix_reklam_kanal ON tb_reklam(KANAL, YERI, BITIS_ZAMANI);

-- Which notice a user has seen on which terminal.
CREATE TABLE tb_reklamdetay (
    INCKEYNO        INTEGER PRIMARY KEY AUTOINCREMENT,
    reklam_id       INTEGER NOT NULL REFERENCES tb_reklam(INCKEYNO) ON DELETE CASCADE,
    terminal_no     INTEGER NOT NULL,
    musteri_id      TEXT NOT NULL COLLATE NOCASE,
    GOSTERIM_ZAMANI TEXT DEFAULT (GETDATE())
);
CREATE INDEX ix_reklamdetay_kullanici ON tb_reklamdetay(musteri_id, terminal_no, reklam_id);
CREATE INDEX ix_reklamdetay_reklam ON tb_reklamdetay(reklam_id);

-- Running texts; sure is the number of seconds each text stays.
CREATE TABLE tb_yuruyenyazi (
    INCKEYNO       INTEGER PRIMARY KEY AUTOINCREMENT,
    yazi           TEXT NOT NULL,
    sure           INTEGER NOT NULL DEFAULT 15,
    HEDEF_TIPI     TEXT NOT NULL DEFAULT 'T' CHECK (HEDEF_TIPI IN ('T', 'C', 'P')),
    HEDEF_KOD      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SIRA           INTEGER NOT NULL DEFAULT 0,
    BASLAMA_ZAMANI TEXT NOT NULL DEFAULT (GETDATE()),
    BITIS_ZAMANI   TEXT NOT NULL
);
CREATE INDEX ix_yuruyenyazi_aktif ON tb_yuruyenyazi(BITIS_ZAMANI, SIRA);

-- Notices for representatives ("Plasiyer Bildirim Ekranı"); PLASIYER_KODU '' = all.
CREATE TABLE tb_plasiyerbildirim (
    INCKEYNO       INTEGER PRIMARY KEY AUTOINCREMENT,
    BASLIK         TEXT NOT NULL,
    ACIKLAMA       TEXT,
    PLASIYER_KODU  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    BASLAMA_ZAMANI TEXT NOT NULL DEFAULT (GETDATE()),
    BITIS_ZAMANI   TEXT NOT NULL
);

-- Loyalty points earned per document.
CREATE TABLE tb_puan (
    INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE,
    TARIH    TEXT NOT NULL,
    BELGE_NO TEXT,
    ACIKLAMA TEXT,
    PUAN     REAL NOT NULL DEFAULT 0
);
CREATE INDEX ix_puan_cari ON tb_puan(CARI_KOD, TARIH);

-- Collections noted by representatives during visits.
CREATE TABLE TB_TAHSILATLISTESI (
    TL_INCKEYNO      INTEGER PRIMARY KEY AUTOINCREMENT,
    TL_CARIKOD       TEXT NOT NULL COLLATE NOCASE,
    TL_TARIH         TEXT NOT NULL,
    TL_TAHSILATSEKLI TEXT NOT NULL,
    TL_VADE          TEXT,
    TL_MIKTAR        REAL NOT NULL DEFAULT 0,
    TL_NOT           TEXT,
    TL_KAYDEDEN      TEXT COLLATE NOCASE,
    TL_KAYITZAMANI   TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_tahsilat_cari ON TB_TAHSILATLISTESI(TL_CARIKOD, TL_TARIH);
CREATE INDEX ix_tahsilat_tarih ON TB_TAHSILATLISTESI(TL_TARIH, TL_KAYDEDEN);

-- Visits: one per customer and day.
CREATE TABLE TB_ZIYARET (
    cari_kod      TEXT NOT NULL COLLATE NOCASE,
    tarih         TEXT NOT NULL,
    giristarih    TEXT,
    cikistarih    TEXT,
    notlar        TEXT,
    PLASIYER_KODU TEXT COLLATE NOCASE,
    PRIMARY KEY (cari_kod, tarih)
);
CREATE INDEX ix_ziyaret_tarih ON TB_ZIYARET(tarih);

-- Requests and complaints sent from the program.
CREATE TABLE TB_ISTEKSIKAYET (
    INCKEYNO     INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD     TEXT COLLATE NOCASE,
    KAYITID      TEXT COLLATE NOCASE,
    MESSAGE      TEXT NOT NULL,
    KAYIT_ZAMANI TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_isteksikayet_zaman ON TB_ISTEKSIKAYET(KAYIT_ZAMANI);
