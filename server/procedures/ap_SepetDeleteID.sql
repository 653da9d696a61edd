-- @procedure ap_SepetDeleteID
-- @param KEY int
-- Deletes one basket line; a line someone else deleted already is no error.
DELETE FROM tb_sepet WHERE inckeyno = :KEY
