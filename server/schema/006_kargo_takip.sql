-- Version 6: where a shipment can be tracked. The address holds {KARGONO} where the tracking
-- number of the movement goes; without an address no movement offers a tracking page.
ALTER TABLE tb_ayarlar ADD COLUMN KARGO_TAKIP_ADRES TEXT;
