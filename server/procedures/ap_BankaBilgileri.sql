-- @procedure ap_BankaBilgileri
-- The distributor's bank accounts, in the order they were entered.
SELECT banka_adi, subesi, hesap_no, iban_no, aciklama
  FROM tb_banka
 ORDER BY INCKEYNO
