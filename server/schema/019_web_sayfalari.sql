-- Version 19: the cargo-tracking window opens the carrier's page with the shipment and the
-- distributor's customer number there; both are the installation's.
ALTER TABLE tb_ayarlar ADD COLUMN KARGONEREDE_ADRES TEXT;
ALTER TABLE tb_ayarlar ADD COLUMN KARGO_MUSTERINO TEXT;
