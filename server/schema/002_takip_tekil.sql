-- Version 2: one follow-list entry per customer and product. The add dialog looks for an
-- existing entry first, but two workstations adding the same product at once could store it
-- twice; older databases keep the earliest entry of each pair.
DELETE FROM tb_stoktakiplistesi
 WHERE INCKEYNO NOT IN (SELECT MIN(INCKEYNO) FROM tb_stoktakiplistesi GROUP BY CARI_KODU, STOK_KODU);
DROP INDEX ix_takip_cari;
CREATE UNIQUE INDEX ux_takip_cari_stok ON tb_stoktakiplistesi(CARI_KODU, STOK_KODU);
