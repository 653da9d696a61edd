-- @procedure ap_ZiyaretListesi
-- @param PLSKODU text
-- @param BAS datetime
-- @param BIT datetime
-- Visits and collections of a representative between two days, both included: one row per
-- customer and day that has a visit or a collection, with the day's collected total.
-- Visits and collections carry the recorder's login code; it is listed under the representative
-- code that login stands for. PLSKODU NULL lists every representative's.
SELECT g.PLASIYER_KODU,
       g.TARIH,
       g.CARI_KOD,
       c.CARI_ISIM,
       c.IL,
       c.ILCE,
       (SELECT IFNULL(SUM(CAST(ROUND(t.TL_MIKTAR * 100) AS INTEGER)), 0) / 100.0
          FROM TB_TAHSILATLISTESI t
         WHERE t.TL_CARIKOD = g.CARI_KOD AND date(t.TL_TARIH) = date(g.TARIH)) AS TAHSILAT
  FROM (SELECT z.cari_kod AS CARI_KOD, date(z.tarih) || ' 00:00:00' AS TARIH,
               IFNULL((SELECT NULLIF(p.PLASIYER_KODU, '') FROM tb_plasiyer p
                        WHERE p.plasiyer_giris_kodu = z.PLASIYER_KODU),
                      IFNULL(NULLIF(z.PLASIYER_KODU, ''), k.PLASIYER_KODU)) AS PLASIYER_KODU
          FROM TB_ZIYARET z
          JOIN tb_carisabit k ON k.cari_kod = z.cari_kod
         WHERE date(z.tarih) BETWEEN date(:BAS) AND date(:BIT)
        UNION
        SELECT t.TL_CARIKOD, date(t.TL_TARIH) || ' 00:00:00',
               IFNULL((SELECT NULLIF(p.PLASIYER_KODU, '') FROM tb_plasiyer p
                        WHERE p.plasiyer_giris_kodu = t.TL_KAYDEDEN),
                      IFNULL(NULLIF(t.TL_KAYDEDEN, ''), k.PLASIYER_KODU))
          FROM TB_TAHSILATLISTESI t
          JOIN tb_carisabit k ON k.cari_kod = t.TL_CARIKOD
         WHERE date(t.TL_TARIH) BETWEEN date(:BAS) AND date(:BIT)
           AND NOT EXISTS (SELECT 1 FROM TB_ZIYARET z
                            WHERE z.cari_kod = t.TL_CARIKOD AND date(z.tarih) = date(t.TL_TARIH))) g
  JOIN tb_carisabit c ON c.cari_kod = g.CARI_KOD
 WHERE :PLSKODU IS NULL OR g.PLASIYER_KODU = :PLSKODU
 ORDER BY g.TARIH, g.PLASIYER_KODU, g.CARI_KOD
