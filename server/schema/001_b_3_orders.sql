-- Basket, orders, order-balance decisions, follow list, payment and return requests.

-- The basket: at most one line per customer and product; whoever adds the product again
-- edits that line.
CREATE TABLE tb_sepet (
    inckeyno      INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu     TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE,
    stok_kodu     TEXT NOT NULL COLLATE NOCASE REFERENCES TB_STOKSABIT(STOK_KODU) ON DELETE CASCADE,
    miktar        REAL NOT NULL DEFAULT 0,
    cep_isk       REAL NOT NULL DEFAULT 0,
    sp_not        TEXT,
    OZELFIYAT     REAL NOT NULL DEFAULT 0,
    plasiyermi    TEXT NOT NULL DEFAULT 'H',
    plasiyer_kodu TEXT COLLATE NOCASE,
    terminal_no   INTEGER NOT NULL DEFAULT 1,
    kayit_id      TEXT COLLATE NOCASE,
    sp_onay       INTEGER NOT NULL DEFAULT 1,
    kayit_zamani  TEXT NOT NULL DEFAULT (GETDATE()),
    UNIQUE (cari_kodu, stok_kodu)
);
CREATE INDEX ix_sepet_stok ON tb_sepet(stok_kodu, cari_kodu);
CREATE INDEX ix_sepet_yazan ON tb_sepet(cari_kodu, plasiyermi, plasiyer_kodu, terminal_no);

-- Order headers. onaylanmis: 'H' waiting, 'E' transferred, 'X' failed (HATAACK says why),
-- 'S' deleted. No cari_isim here: the review joins it from the customer card unqualified.
CREATE TABLE tb_siparis (
    siparis_no      INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu       TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod),
    kayit_carikodu  TEXT COLLATE NOCASE,
    tarih           TEXT NOT NULL DEFAULT (GETDATE()),
    plasiyermi      TEXT NOT NULL DEFAULT 'H',
    plasiyer_kodu   TEXT COLLATE NOCASE,
    GONDERENID      TEXT COLLATE NOCASE,
    TERMINALNO      INTEGER,
    kosul_kodu      TEXT COLLATE NOCASE,
    muhasebe_onay   TEXT NOT NULL DEFAULT 'H',
    onaylanmis      TEXT NOT NULL DEFAULT 'H' CHECK (onaylanmis IN ('H', 'E', 'X', 'S')),
    onaylayan       TEXT,
    onay_tarih      TEXT,
    ISNAKLIYE       INTEGER NOT NULL DEFAULT 0,
    NAKLIYE_TUTAR   REAL NOT NULL DEFAULT 0,
    siparis_not     TEXT,
    IS_NOT          TEXT,
    YETKILI         TEXT,
    brut_toplam     REAL NOT NULL DEFAULT 0,
    iskonto         REAL NOT NULL DEFAULT 0,
    kdv             REAL NOT NULL DEFAULT 0,
    genel_toplam    REAL NOT NULL DEFAULT 0,
    vade            INTEGER NOT NULL DEFAULT 0,
    genel_isk1o     REAL NOT NULL DEFAULT 0,
    genel_isk2o     REAL NOT NULL DEFAULT 0,
    genel_isk3o     REAL NOT NULL DEFAULT 0,
    genel_isk1t     REAL NOT NULL DEFAULT 0,
    genel_isk2t     REAL NOT NULL DEFAULT 0,
    genel_isk3t     REAL NOT NULL DEFAULT 0,
    SUBE_KODU       TEXT,
    DEPO_KODU       INTEGER,
    SEVKTIPI        TEXT,
    SEVKFIRMA       TEXT,
    kilitli         TEXT NOT NULL DEFAULT 'H',
    kilit_sifre     TEXT,
    kilit_aciklama  TEXT,
    kilit_kullanici TEXT,
    siparis_yanit   TEXT,
    aktaran         TEXT,
    entegre         TEXT NOT NULL DEFAULT 'H',
    entegre_no      TEXT COLLATE NOCASE,
    HATAACK         TEXT
);
CREATE INDEX ix_siparis_cari ON tb_siparis(cari_kodu, onaylanmis, tarih);
CREATE INDEX ix_siparis_durum ON tb_siparis(onaylanmis, tarih);
CREATE INDEX ix_siparis_plasiyer ON tb_siparis(plasiyer_kodu, tarih);
CREATE INDEX ix_siparis_tarih ON tb_siparis(tarih);
CREATE INDEX ix_siparis_entegre ON tb_siparis(entegre_no) WHERE entegre_no IS NOT NULL;

-- Order lines. Discounts and VAT are REAL: the totals divide them by 100.
CREATE TABLE tb_siparisdetay (
    inckeyno     INTEGER PRIMARY KEY AUTOINCREMENT,
    siparis_no   INTEGER NOT NULL REFERENCES tb_siparis(siparis_no) ON DELETE CASCADE,
    SIRA         INTEGER NOT NULL DEFAULT 0,
    cari_kodu    TEXT NOT NULL COLLATE NOCASE,
    stok_kodu    TEXT NOT NULL COLLATE NOCASE REFERENCES TB_STOKSABIT(STOK_KODU),
    miktar       REAL NOT NULL DEFAULT 0,
    brutfiyat    REAL NOT NULL DEFAULT 0,
    isk1         REAL NOT NULL DEFAULT 0,
    isk2         REAL NOT NULL DEFAULT 0,
    isk3         REAL NOT NULL DEFAULT 0,
    isk4         REAL NOT NULL DEFAULT 0,
    isk5         REAL NOT NULL DEFAULT 0,
    isk6         REAL NOT NULL DEFAULT 0,
    cep_isk      REAL NOT NULL DEFAULT 0,
    OZELFIYAT    REAL NOT NULL DEFAULT 0,
    kdv_orani    REAL NOT NULL DEFAULT 20,
    netfiyat     REAL NOT NULL DEFAULT 0,
    sp_not       TEXT,
    DEPO_KODU    INTEGER,
    KAYIT_ID     TEXT COLLATE NOCASE,
    GONDEREN_ID  TEXT COLLATE NOCASE,
    kayit_zamani TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_siparisdetay_siparis ON tb_siparisdetay(siparis_no, SIRA);
CREATE INDEX ix_siparisdetay_stok ON tb_siparisdetay(stok_kodu, cari_kodu);
CREATE INDEX ix_siparisdetay_cari ON tb_siparisdetay(cari_kodu, siparis_no);

-- Order lines waiting for dispatch after the transfer (the program's order number).
CREATE TABLE tb_siparis_temp (
    siparis_no INTEGER NOT NULL,
    stok_kodu  TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (siparis_no, stok_kodu)
);

-- Decisions on open ERP order balances; siparis_no is the ERP order number (FISNO).
CREATE TABLE tb_siparisbakiyeislem (
    inc_key_no        INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kod          TEXT NOT NULL COLLATE NOCASE,
    islem_tarih       TEXT NOT NULL,
    stok_kodu         TEXT NOT NULL COLLATE NOCASE,
    siparis_no        TEXT NOT NULL COLLATE NOCASE,
    kalan_miktar      REAL NOT NULL DEFAULT 0,
    islem             TEXT NOT NULL CHECK (islem IN ('SEVK', 'IPTAL')),
    durum             TEXT NOT NULL DEFAULT 'A' CHECK (durum IN ('A', 'K')),
    ACIKLAMA          TEXT,
    KAYITID           TEXT COLLATE NOCASE,
    TERMINALNO        INTEGER,
    kapatan_kullanici TEXT,
    kapatma_tarihi    TEXT
);
CREATE INDEX ix_bakiyeislem_durum ON tb_siparisbakiyeislem(durum, islem, cari_kod);
CREATE INDEX ix_bakiyeislem_satir ON tb_siparisbakiyeislem(cari_kod, siparis_no, stok_kodu);

-- Products a customer waits for; MIKTAR is the wanted quantity, onay the tick for transfer.
CREATE TABLE tb_stoktakiplistesi (
    INCKEYNO     INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KODU    TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod) ON DELETE CASCADE,
    STOK_KODU    TEXT NOT NULL COLLATE NOCASE REFERENCES TB_STOKSABIT(STOK_KODU) ON DELETE CASCADE,
    MIKTAR       REAL NOT NULL DEFAULT 1,
    onay         INTEGER NOT NULL DEFAULT 0,
    KAYIT_ZAMANI TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_takip_cari ON tb_stoktakiplistesi(CARI_KODU, STOK_KODU);
CREATE INDEX ix_takip_stok ON tb_stoktakiplistesi(STOK_KODU);

-- Card-payment requests (the basket sent to the payment page) and their lines.
-- DURUM: 'B' waiting for payment, 'O' paid, 'I' cancelled.
CREATE TABLE tb_snlps_odemeistek (
    ODEMENO       INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD      TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod),
    PLASIYERMI    TEXT NOT NULL DEFAULT 'H',
    PLASIYER_KODU TEXT COLLATE NOCASE,
    TERMINALNO    INTEGER,
    SIPARISNOT    TEXT,
    SEVKTIPI      TEXT,
    SEVKFIRMA     TEXT,
    GONDERENID    TEXT COLLATE NOCASE,
    NAKLIYE       REAL NOT NULL DEFAULT 0,
    SUBEKODU      TEXT,
    DEPOKODU      TEXT,
    TUTAR         REAL NOT NULL DEFAULT 0,
    DURUM         TEXT NOT NULL DEFAULT 'B' CHECK (DURUM IN ('B', 'O', 'I')),
    SIPARIS_NO    INTEGER,
    KAYIT_ZAMANI  TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_odemeistek_cari ON tb_snlps_odemeistek(CARI_KOD, KAYIT_ZAMANI);

CREATE TABLE tb_snlps_odemeistekdetay (
    ODEMENO   INTEGER NOT NULL REFERENCES tb_snlps_odemeistek(ODEMENO) ON DELETE CASCADE,
    stok_kodu TEXT NOT NULL COLLATE NOCASE,
    miktar    REAL NOT NULL DEFAULT 0,
    cep_isk   REAL NOT NULL DEFAULT 0,
    OZELFIYAT REAL NOT NULL DEFAULT 0,
    sp_not    TEXT,
    PRIMARY KEY (ODEMENO, stok_kodu)
);

-- Card payments made on the payment page. BILDIRILDI 'E' once the office was notified.
CREATE TABLE tb_snlps_odeme (
    ISLEMNO            INTEGER PRIMARY KEY AUTOINCREMENT,
    ODEMENO            INTEGER REFERENCES tb_snlps_odemeistek(ODEMENO),
    CARI_KOD           TEXT NOT NULL COLLATE NOCASE REFERENCES tb_carisabit(cari_kod),
    PLASIYER_KODU      TEXT COLLATE NOCASE,
    ISLEMTARIHI        TEXT NOT NULL DEFAULT (GETDATE()),
    BANKAADI           TEXT,
    TAKSITSAYISI       INTEGER NOT NULL DEFAULT 1,
    KARTUZERINDEKIISIM TEXT,
    KARTNO             TEXT,   -- masked: first six and last four digits only
    CepTelefonu        TEXT,
    IS3D               INTEGER NOT NULL DEFAULT 1,
    TUTAR              REAL NOT NULL DEFAULT 0,
    KOMISYONLUTUTAR    REAL NOT NULL DEFAULT 0,
    ONAYKODU           TEXT,
    IPADRES            TEXT,
    BILDIRILDI         TEXT NOT NULL DEFAULT 'H'
);
CREATE INDEX ix_snlps_odeme_cari ON tb_snlps_odeme(CARI_KOD, ISLEMTARIHI);
CREATE INDEX ix_snlps_odeme_tarih ON tb_snlps_odeme(ISLEMTARIHI);
CREATE INDEX ix_snlps_odeme_bildirim ON tb_snlps_odeme(BILDIRILDI) WHERE BILDIRILDI = 'H';

-- Return requests opened from the returns page.
CREATE TABLE tb_iadeistek (
    IADENO       INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD     TEXT NOT NULL COLLATE NOCASE,
    ROLE         TEXT,
    KULLID       TEXT,
    KULLISIM     TEXT,
    PLASIYERMI   INTEGER NOT NULL DEFAULT 0,
    DURUM        TEXT NOT NULL DEFAULT 'A',
    KAYIT_ZAMANI TEXT NOT NULL DEFAULT (GETDATE())
);
CREATE INDEX ix_iadeistek_cari ON tb_iadeistek(CARI_KOD, KAYIT_ZAMANI);
