-- Settings, reference tables, representatives and customers.
--
-- Conventions of the whole schema: codes are TEXT COLLATE NOCASE (the server compares them
-- without regard to case); money, quantities and discount rates are REAL (never integer
-- division); "E"/"H" flags are TEXT; bit flags the client reads as booleans are INTEGER 0/1;
-- time stamps are local-time text 'yyyy-MM-dd HH:mm:ss' with DEFAULT (GETDATE()).

-- The single settings row. The CHECK keeps it single: a second row cannot be inserted.
CREATE TABLE tb_ayarlar (
    ID                            INTEGER PRIMARY KEY DEFAULT 1 CHECK (ID = 1),
    teccat_adres                  TEXT,
    VTSUNUCU_ADRES                TEXT,
    VTSUNUCU_USER                 TEXT,
    VTSUNUCU_PASSWORD             TEXT,   -- radix-64 form of the program (MetinKodla)
    vtsunucu_dbase                TEXT,
    SERINO                        TEXT,
    VERSIYON                      TEXT,
    ISK1NAME                      TEXT,
    ISK2NAME                      TEXT,
    ISK3NAME                      TEXT,
    ISK4NAME                      TEXT,
    ISK5NAME                      TEXT,
    ISK6NAME                      TEXT,
    ISK7NAME                      TEXT,
    DOVIZ_ISVISIBLE               INTEGER NOT NULL DEFAULT 0,
    HDOKUM_ISPASSWORD             INTEGER NOT NULL DEFAULT 0,
    ISIRSALIYE                    INTEGER NOT NULL DEFAULT 0,
    FATURA_KILIT                  INTEGER NOT NULL DEFAULT 0,
    FATURA_MESAJ                  TEXT,
    TUM_KILIT                     INTEGER NOT NULL DEFAULT 0,
    TUM_MESAJ                     TEXT,
    ISSEPETSORGU                  INTEGER NOT NULL DEFAULT 0,
    ISPRINTCHECK                  INTEGER NOT NULL DEFAULT 0,
    PRG_BASLIK                    TEXT,
    ISMINSIPARIS                  INTEGER NOT NULL DEFAULT 0,
    ISPLSCHANGE                   INTEGER NOT NULL DEFAULT 0,
    IS_SIPARISLIMIT               INTEGER NOT NULL DEFAULT 0,
    SIPARIS_LIMITTUTAR            REAL NOT NULL DEFAULT 0,
    SIPARIS_LIMITMESAJ            TEXT,
    KARGO_LIMITTUTAR              REAL NOT NULL DEFAULT 0,
    KARGO_LIMITMESAJ              TEXT,
    IRSALIYE_OZELDIZAYN           INTEGER NOT NULL DEFAULT 0,
    KDVDAHIL                      INTEGER NOT NULL DEFAULT 0,
    ISSIPARISBAKIYE               INTEGER NOT NULL DEFAULT 0,
    WEBOEM                        INTEGER NOT NULL DEFAULT 0,
    BANNER_SURE                   INTEGER NOT NULL DEFAULT 10,
    BANNER_TEKRAR                 INTEGER NOT NULL DEFAULT 100,
    YAZI_TEKRAR                   INTEGER NOT NULL DEFAULT 3,
    YAZIHIZI                      INTEGER NOT NULL DEFAULT 30,
    VADE_UYARI                    INTEGER NOT NULL DEFAULT 0,
    VADE_ALTLIMIT                 REAL NOT NULL DEFAULT 0,
    VADE_GECMISGUN                INTEGER NOT NULL DEFAULT 0,
    VADE_MESAJ                    TEXT,
    ISBAKIYETAKIBI                INTEGER NOT NULL DEFAULT 0,
    ISKALEMNOT                    INTEGER NOT NULL DEFAULT 0,
    COKLUCARI                     INTEGER NOT NULL DEFAULT 0,
    PROJE_KODU                    TEXT,
    IS_PROJE                      INTEGER NOT NULL DEFAULT 0,
    MUADILVARYOK                  INTEGER NOT NULL DEFAULT 0,
    EKRAN_KARARTMA                INTEGER NOT NULL DEFAULT 0,
    MUADIL_AYRIEKRAN              INTEGER NOT NULL DEFAULT 0,
    IS_COKLUSUBE                  INTEGER NOT NULL DEFAULT 0,
    PUAN_AKTIF                    INTEGER NOT NULL DEFAULT 0,
    PUAN_URUN                     INTEGER NOT NULL DEFAULT 0,
    SIPARIS_DEGISIM               INTEGER NOT NULL DEFAULT 0,
    SIPARIS_ISKONTODEGISTIREMESIN INTEGER NOT NULL DEFAULT 0,
    SANALPOS_EXTERNAL             INTEGER NOT NULL DEFAULT 0,
    CEKSENET_BUGUN_UYARI          INTEGER NOT NULL DEFAULT 0,
    IADEURL                       TEXT,
    SEPET_HIZLICARI               INTEGER NOT NULL DEFAULT 0,
    AYLIKBORC_GOSTER              INTEGER NOT NULL DEFAULT 0,
    STOKBAKIYECOLON               INTEGER NOT NULL DEFAULT 0,
    STOKBAKIYECAPTION1            TEXT,
    STOKBAKIYECAPTION2            TEXT,
    STOKBAKIYECAPTION3            TEXT,
    STOKBAKIYECAPTION4            TEXT,
    ISKAMPANYA                    INTEGER NOT NULL DEFAULT 0,
    KAMPANYA_ADRES                TEXT,
    DUYURU_ADRES                  TEXT,
    SANALPOS_ISACTIVE             INTEGER NOT NULL DEFAULT 0,
    SANALPOS_WEB_ADRESYENI        TEXT,
    SERIOTOGELSIN                 TEXT NOT NULL DEFAULT 'H',
    MUHASEBEONAY                  TEXT NOT NULL DEFAULT 'H',
    YASLANDIRMACIKSIN             TEXT NOT NULL DEFAULT 'H',
    MUADILGELSIN                  TEXT NOT NULL DEFAULT 'H',
    SIPARIS_UYARISI               TEXT NOT NULL DEFAULT 'H',
    ISKATALOG                     INTEGER NOT NULL DEFAULT 0,
    KATALOG_NAME                  TEXT,
    PRG_BILGI                     TEXT,
    SEPET_KARSILANABILIR          INTEGER NOT NULL DEFAULT 0,
    KATALOG_GORUNUM               INTEGER NOT NULL DEFAULT 0,
    RENK1                         INTEGER,
    RENK2                         INTEGER,
    RENK3                         INTEGER,
    IADE_AKTIF                    INTEGER NOT NULL DEFAULT 0,
    POS_IMAGE                     BLOB,
    MUSTERIISIM                   TEXT NOT NULL DEFAULT 'E',
    YURUYENYAZI                   TEXT NOT NULL DEFAULT 'H',
    ALTBANNER                     TEXT NOT NULL DEFAULT 'H',
    FIYATSEKMESI                  TEXT NOT NULL DEFAULT 'H',
    USTBANNER                     TEXT NOT NULL DEFAULT 'H',
    -- Read by name but without effect in this program; they must exist.
    WEBADRESI                     TEXT,
    KMPISKONTOSU                  REAL,
    CEPISKNAME                    TEXT,
    IS_KARGOLIMIT                 INTEGER NOT NULL DEFAULT 0,
    YASLANDIRMA                   TEXT,
    AKTARIM_TIPI                  TEXT,
    DEK_SERINO                    TEXT,
    IS_AKTARIM                    INTEGER NOT NULL DEFAULT 0,
    MUADILCOKLUEKLEME             INTEGER NOT NULL DEFAULT 0,
    -- Passive-program switches: a NULL here would stop every client at start-up.
    PROGRAMMUSTERI_ISPASSIVE      INTEGER NOT NULL DEFAULT 0,
    PROGRAMPLASIYER_ISPASSIVE     INTEGER NOT NULL DEFAULT 0,
    PROGRAMPASSIVE_MESSAGE        TEXT,
    -- The single delivery branch when IS_COKLUSUBE is off.
    SUBE_KODU                     TEXT,
    DEPO_KODU                     INTEGER,
    SUBE_ADI                      TEXT
);

-- Warehouses; SIRA 1..3 are the three stock columns of the lists.
CREATE TABLE TB_DEPOLAR (
    DEPO_KODU INTEGER PRIMARY KEY,
    DEPO_ADI  TEXT NOT NULL,
    SIRA      INTEGER NOT NULL UNIQUE CHECK (SIRA BETWEEN 1 AND 9)
);

CREATE TABLE TB_SUBELER (
    SUBE_KODU TEXT NOT NULL COLLATE NOCASE,
    DEPO_KODU INTEGER NOT NULL REFERENCES TB_DEPOLAR(DEPO_KODU),
    SUBE_ADI  TEXT NOT NULL,
    PRIMARY KEY (SUBE_KODU, DEPO_KODU)
);

-- Currency rates; DOVIZ_ID 1 dollar, 2 euro (ids fixed by the client's build constants).
CREATE TABLE TB_DOVIZ (
    DOVIZ_ID    INTEGER PRIMARY KEY,
    DOVIZ_ADI   TEXT NOT NULL COLLATE NOCASE,
    DOVIZ_DEGER REAL NOT NULL DEFAULT 0,
    TARIH       TEXT NOT NULL DEFAULT (GETDATE())
);

-- One company database per year (stock-movement windows choose the year).
CREATE TABLE TB_STOKTABLO (
    SIRKET TEXT PRIMARY KEY COLLATE NOCASE,
    YIL    INTEGER NOT NULL UNIQUE
);

CREATE TABLE tb_snlps_DigerOdemeSistemleri (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ISAKTIF    INTEGER NOT NULL DEFAULT 1,
    SISTEM_ADI TEXT NOT NULL COLLATE NOCASE,
    URL        TEXT
);
CREATE INDEX ix_snlps_diger_sistem ON tb_snlps_DigerOdemeSistemleri(SISTEM_ADI, ISAKTIF);

-- Representative cards (the customer's representative, shown in the main window).
CREATE TABLE TB_PLSKAYIT (
    KOD      TEXT PRIMARY KEY COLLATE NOCASE,
    ACIKLAMA TEXT NOT NULL,
    CEPTEL   TEXT,
    EMAIL    TEXT
);

-- Logins of representatives and office users (KULLANICITIPI 1 representative, 2 office
-- user, 3 and 4 further representative types). PLASIYER_KODU is the ERP representative
-- code (empty for an office user who sees every customer). PLSKISIT is a condition
-- fragment ("AND PLASIYER_KODU IN (…)") that the customer lookups append.
CREATE TABLE tb_plasiyer (
    plasiyer_giris_kodu       TEXT PRIMARY KEY COLLATE NOCASE,
    sifre                     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,   -- MD5, upper-case hex
    PLASIYER_KODU             TEXT COLLATE NOCASE REFERENCES TB_PLSKAYIT(KOD),
    ADI                       TEXT,
    KULLANICITIPI             INTEGER NOT NULL DEFAULT 1 CHECK (KULLANICITIPI BETWEEN 1 AND 4),
    AKTIF                     TEXT NOT NULL DEFAULT 'E',
    NETSISADI                 TEXT,
    NETSISFIFRE               TEXT,                      -- radix-64 form (MetinKodla)
    PLSKISIT                  TEXT NOT NULL DEFAULT '',
    ISK_ISACTIVE              INTEGER NOT NULL DEFAULT 0,
    ISKKISIT_ISACTIVE         INTEGER NOT NULL DEFAULT 0,
    CEPISK_LIMIT              REAL NOT NULL DEFAULT 0,   -- cap of the pocket discount in percent
    BYEDEK                    INTEGER NOT NULL DEFAULT 0,
    SIPARIS_MESSAGE           INTEGER NOT NULL DEFAULT 0,
    POS_MESSAGE               INTEGER NOT NULL DEFAULT 0,
    ISOZELFIYAT               INTEGER NOT NULL DEFAULT 0,
    IADEYETKI                 TEXT NOT NULL DEFAULT '',
    kl_baslik                 TEXT,
    kl_carpan                 REAL,
    kl_iskcarpan              REAL,
    kl_resim                  INTEGER,
    kl_stok_kodu              INTEGER,
    kl_stok_adi               INTEGER,
    kl_marka                  INTEGER,
    kl_arac                   INTEGER,
    kl_TedarikciDurum         INTEGER,
    kl_birim                  INTEGER,
    kl_min_siparisadet        INTEGER,
    KL_KOLIADEDI              INTEGER,
    kl_stok_durumu            INTEGER,
    kl_bakiye                 INTEGER,
    kl_liste_fiyati           INTEGER,
    kl_ureticikodu            INTEGER,
    kl_stoknot                INTEGER,
    kl_isk1                   INTEGER,
    kl_isk2                   INTEGER,
    kl_isk3                   INTEGER,
    kl_isk4                   INTEGER,
    kl_isk5                   INTEGER,
    kl_isk6                   INTEGER,
    kl_isk7                   INTEGER,
    kl_net_maliyet            INTEGER,
    kl_kdv_dahil_net_maliyet  INTEGER,
    kl_sizin_fiyatiniz        INTEGER,
    kl_isk_fiat               INTEGER,
    kl_muadil                 INTEGER,
    kl_tamamlayici            INTEGER,
    kl_kampanya_fiyati        INTEGER,
    kl_rafkodu                INTEGER,
    kl_kampanya               INTEGER,
    kl_dovizfiat              INTEGER,
    kl_doviztipi              INTEGER
);
CREATE INDEX ix_plasiyer_kodu ON tb_plasiyer(PLASIYER_KODU);

-- Price-condition codes: an extra discount per supplier brand ('' = every brand).
CREATE TABLE TB_KOSUL (
    KOSUL_KODU TEXT NOT NULL COLLATE NOCASE,
    MARKA      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ISK_ORANI  REAL NOT NULL DEFAULT 0,
    ACIKLAMA   TEXT,
    PRIMARY KEY (KOSUL_KODU, MARKA)
);

-- Customer card. Column names avoid those of tb_siparis and TBLFATUIRS that the client's
-- joins use unqualified (no TARIH, VADE, KDV, SUBE_KODU, DEPO_KODU, CARI_KODU here); the
-- payment term is VADE_GUNU for that reason.
CREATE TABLE tb_carisabit (
    cari_kod                  TEXT PRIMARY KEY COLLATE NOCASE,
    CARI_ISIM                 TEXT NOT NULL,
    ADRES1                    TEXT,
    ADRES2                    TEXT,
    IL                        TEXT COLLATE NOCASE,
    ILCE                      TEXT COLLATE NOCASE,
    TEL1                      TEXT,
    TEL2                      TEXT,
    EMAIL                     TEXT,
    VERGI_DAIRESI             TEXT,
    VERGI_NO                  TEXT,
    PLASIYER_KODU             TEXT COLLATE NOCASE REFERENCES TB_PLSKAYIT(KOD),
    KOSUL_KODU                TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    GRUBU                     TEXT COLLATE NOCASE,
    AYNICARI                  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,   -- accounts of one firm share it
    CARI_DURUMU               TEXT NOT NULL DEFAULT '',                  -- 'B' invoice-locked, 'C' fully locked
    B2B_AKTIF                 TEXT NOT NULL DEFAULT 'E',                 -- 'H': may not log in
    CARICARPAN                REAL NOT NULL DEFAULT 1,
    VADE_GUNU                 INTEGER NOT NULL DEFAULT 0,
    RISK_LIMITI               REAL NOT NULL DEFAULT 0,
    IS_KARGOLIMIT             INTEGER NOT NULL DEFAULT 0,
    BYEDEK                    INTEGER NOT NULL DEFAULT 0,
    IADEYETKI                 TEXT NOT NULL DEFAULT '',
    KAYIT_TARIHI              TEXT NOT NULL DEFAULT (GETDATE()),
    sifre1                    TEXT COLLATE NOCASE,
    sifre2                    TEXT COLLATE NOCASE,
    sifre3                    TEXT COLLATE NOCASE,
    sifre4                    TEXT COLLATE NOCASE,
    sifre5                    TEXT COLLATE NOCASE,
    sifre6                    TEXT COLLATE NOCASE,
    sifre7                    TEXT COLLATE NOCASE,
    sifre8                    TEXT COLLATE NOCASE,
    sifre9                    TEXT COLLATE NOCASE,
    sifre10                   TEXT COLLATE NOCASE,
    sifre11                   TEXT COLLATE NOCASE,
    sifre12                   TEXT COLLATE NOCASE,
    kl_baslik                 TEXT,
    kl_carpan                 REAL,
    kl_iskcarpan              REAL,
    kl_resim                  INTEGER,
    kl_stok_kodu              INTEGER,
    kl_stok_adi               INTEGER,
    kl_marka                  INTEGER,
    kl_arac                   INTEGER,
    kl_TedarikciDurum         INTEGER,
    kl_birim                  INTEGER,
    kl_min_siparisadet        INTEGER,
    KL_KOLIADEDI              INTEGER,
    kl_stok_durumu            INTEGER,
    kl_bakiye                 INTEGER,
    kl_liste_fiyati           INTEGER,
    kl_ureticikodu            INTEGER,
    kl_stoknot                INTEGER,
    kl_isk1                   INTEGER,
    kl_isk2                   INTEGER,
    kl_isk3                   INTEGER,
    kl_isk4                   INTEGER,
    kl_isk5                   INTEGER,
    kl_isk6                   INTEGER,
    kl_isk7                   INTEGER,
    kl_net_maliyet            INTEGER,
    kl_kdv_dahil_net_maliyet  INTEGER,
    kl_sizin_fiyatiniz        INTEGER,
    kl_isk_fiat               INTEGER,
    kl_muadil                 INTEGER,
    kl_tamamlayici            INTEGER,
    kl_kampanya_fiyati        INTEGER,
    kl_rafkodu                INTEGER,
    kl_kampanya               INTEGER,
    kl_dovizfiat              INTEGER,
    kl_doviztipi              INTEGER
);
CREATE INDEX ix_carisabit_plasiyer ON tb_carisabit(PLASIYER_KODU, cari_kod);
CREATE INDEX ix_carisabit_aynicari ON tb_carisabit(AYNICARI) WHERE AYNICARI <> '';
CREATE INDEX ix_carisabit_isim ON tb_carisabit(CARI_ISIM COLLATE NOCASE);

-- Rights per customer and terminal; TERMINAL_NO 0 is the customer's default for terminals
-- without a row of their own.
CREATE TABLE tb_cariyetki (
    CARI_KOD          TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE,
    TERMINAL_NO       INTEGER NOT NULL CHECK (TERMINAL_NO BETWEEN 0 AND 12),
    SIPARIS_GECME     INTEGER NOT NULL DEFAULT 1,
    ARAMA_YAPSIN      INTEGER NOT NULL DEFAULT 1,
    HAREKET_GORME     INTEGER NOT NULL DEFAULT 1,
    YASLANDIRMA_GORME INTEGER NOT NULL DEFAULT 1,
    POS_KULLANIM      INTEGER NOT NULL DEFAULT 1,
    BEKLEMEVRAK_GORME INTEGER NOT NULL DEFAULT 1,
    ENCOKSATAN_GORME  INTEGER NOT NULL DEFAULT 1,
    REPXPERT_GORME    INTEGER NOT NULL DEFAULT 1,
    RESIM_GOSTER      INTEGER NOT NULL DEFAULT 1,
    MUADIL_GOSTER     INTEGER NOT NULL DEFAULT 1,
    MIKTAR_GOSTERME   INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (CARI_KOD, TERMINAL_NO)
);

-- Bank accounts of the distributor, catalogue links, representative notices.
CREATE TABLE tb_banka (
    INCKEYNO  INTEGER PRIMARY KEY AUTOINCREMENT,
    banka_adi TEXT NOT NULL,
    subesi    TEXT,
    hesap_no  TEXT,
    iban_no   TEXT,
    aciklama  TEXT
);

CREATE TABLE tb_katalog (
    INCKEYNO     INTEGER PRIMARY KEY AUTOINCREMENT,
    katalogisim  TEXT NOT NULL,
    katalogadres TEXT NOT NULL,
    SIRA         INTEGER NOT NULL DEFAULT 0
);

-- Shipping types offered in the order dialog; CARI_KOD '' = offered to everyone.
CREATE TABLE tb_sevktipi (
    SEVK_TIPI      TEXT NOT NULL COLLATE NOCASE,
    CARI_KOD       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SEVK_ACIKLAMA  TEXT NOT NULL,
    SEVK_DETAY     TEXT,
    SIRA           INTEGER NOT NULL DEFAULT 0,
    PLASIYER_OZEL  TEXT NOT NULL DEFAULT 'H',   -- 'E': offered to representatives only
    AKTIF          TEXT NOT NULL DEFAULT 'E',
    PRIMARY KEY (SEVK_TIPI, CARI_KOD)
);

-- Representative premium rates (TIPI 'Satis Prim', 'Tahsilat Prim').
CREATE TABLE tb_plasiyerprim (
    PLASIYER_KODU TEXT NOT NULL COLLATE NOCASE REFERENCES TB_PLSKAYIT(KOD) ON DELETE CASCADE,
    TIPI          TEXT NOT NULL,
    ORAN          REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (PLASIYER_KODU, TIPI)
);
