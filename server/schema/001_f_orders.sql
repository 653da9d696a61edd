-- Sending the basket as an order, the payment redirect and the customer's further fields.

-- Every send attempt of the client carries a key of its own. The order keeps it, so a repeated
-- call with the same key (a second press, a retry after a lost connection) finds the order it
-- already created instead of making a second one, and the client can ask whether it was saved.
ALTER TABLE tb_siparis ADD COLUMN SIPARIS_ANAHTARI TEXT;
CREATE UNIQUE INDEX ux_siparis_anahtar ON tb_siparis(SIPARIS_ANAHTARI) WHERE SIPARIS_ANAHTARI IS NOT NULL;

-- Further fields of the customer card shown on the special ageing page as they come.
ALTER TABLE tb_carisabit ADD COLUMN KULL2S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL3S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL4S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL6S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL8S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL8N REAL NOT NULL DEFAULT 0;

-- One basket line priced for its customer, with every amount in whole kuruş so that totals
-- add up exactly. The unit price is the special price when one is set, else the customer's
-- net price less the pocket discount; unit price and VAT are rounded to the kuruş with exact
-- halves going to the even neighbour (as the quantity dialog rounds). The basket view, the
-- coverable totals, the order and the payment request all read their amounts from here.
CREATE VIEW vw_sepet_satir AS
SELECT b.*,
       CAST(ROUND(b.miktar * b.LISTE_K) AS INTEGER) AS BRUT_SATIR_K,
       CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) AS NET_SATIR_K,
       (CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) * b.KDV_BP) / 10000
     + CASE WHEN (CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) * b.KDV_BP) % 10000 * 2 > 10000
              OR ((CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) * b.KDV_BP) % 10000 * 2 = 10000
                  AND ((CAST(ROUND(b.miktar * b.BIRIM_K) AS INTEGER) * b.KDV_BP) / 10000) % 2 = 1)
            THEN 1 ELSE 0 END AS KDV_SATIR_K
  FROM (SELECT a.*,
               CASE WHEN a.OZEL_K > 0 THEN a.OZEL_K
                    ELSE (a.NET_K * (10000 - a.CEP_BP)) / 10000
                       + CASE WHEN (a.NET_K * (10000 - a.CEP_BP)) % 10000 * 2 > 10000
                                OR ((a.NET_K * (10000 - a.CEP_BP)) % 10000 * 2 = 10000
                                    AND ((a.NET_K * (10000 - a.CEP_BP)) / 10000) % 2 = 1)
                              THEN 1 ELSE 0 END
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
