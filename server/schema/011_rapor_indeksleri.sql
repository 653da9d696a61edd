-- Version 11: indexes of the analyses. Products with a minimum stock are few; account and
-- stock movements are read by day across customers; collections by the one who noted them.
CREATE INDEX ix_stoksabit_asgari ON TB_STOKSABIT(ASGARI_STOK) WHERE ASGARI_STOK > 0;
CREATE INDEX ix_cahar_tarih ON TBLCAHAR(TARIH, HAREKET_TURU);
CREATE INDEX ix_sthar_ftirsip_tarih ON TBLSTHAR(STHAR_FTIRSIP, STHAR_TARIH);
CREATE INDEX ix_tahsilat_kaydeden ON TB_TAHSILATLISTESI(TL_KAYDEDEN, TL_TARIH);
