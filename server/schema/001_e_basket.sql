-- Ordering data of products that the add-to-basket rules read besides the product card.

-- Per product: the highest pocket discount (percent) a representative may grant and a
-- warning the user must confirm before ordering it. Products without a row get the cap
-- their margin allows (never below the purchase price) and no warning.
CREATE TABLE tb_stoksiparisbilgi (
    STOK_KODU     TEXT PRIMARY KEY COLLATE NOCASE REFERENCES TB_STOKSABIT(STOK_KODU) ON DELETE CASCADE,
    ISKONTO_KISIT INTEGER CHECK (ISKONTO_KISIT IS NULL OR ISKONTO_KISIT BETWEEN 0 AND 100),
    UYARI         TEXT NOT NULL DEFAULT ''
);

-- A product's price for a customer: the list price less the seven list discounts and the
-- customer's condition discount (the brand's own row before the condition's general row),
-- or the running campaign: a net-price campaign replaces the price, a percentage campaign
-- takes its rate off. Filtered by cari_kod and STOK_KODU it reads two primary-key rows.
CREATE VIEW vw_cari_stokfiyat AS
SELECT c.cari_kod, s.STOK_KODU, s.LISTE_FIAT, s.KDV_ORANI,
       ROUND(CASE
           WHEN (SELECT COUNT(*) FROM TB_KAMPANYA m
                  WHERE m.STOK_KODU = s.STOK_KODU AND m.TIPI = 1
                    AND substr(GETDATE(), 1, 10) BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)) > 0
           THEN (SELECT m.NET_FIYAT FROM TB_KAMPANYA m
                  WHERE m.STOK_KODU = s.STOK_KODU AND m.TIPI = 1
                    AND substr(GETDATE(), 1, 10) BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)
                  ORDER BY m.KAMPANYA_ID DESC LIMIT 1)
           ELSE s.LISTE_FIAT
                * (1 - s.ORAN1 / 100.0) * (1 - s.ORAN2 / 100.0) * (1 - s.ORAN3 / 100.0) * (1 - s.ORAN4 / 100.0)
                * (1 - s.ORAN5 / 100.0) * (1 - s.ORAN6 / 100.0) * (1 - s.ORAN7 / 100.0)
                * (1 - IFNULL((SELECT k.ISK_ORANI FROM TB_KOSUL k
                                WHERE k.KOSUL_KODU = c.KOSUL_KODU AND (k.MARKA = s.MARKA OR k.MARKA = '')
                                ORDER BY k.MARKA = '' LIMIT 1), 0) / 100.0)
                * (1 - IFNULL((SELECT m.ISK_ORANI FROM TB_KAMPANYA m
                                WHERE m.STOK_KODU = s.STOK_KODU AND m.TIPI = 2
                                  AND substr(GETDATE(), 1, 10) BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)
                                ORDER BY m.KAMPANYA_ID DESC LIMIT 1), 0) / 100.0)
       END, 2) AS NETMALIYET
  FROM tb_carisabit c, TB_STOKSABIT s;
