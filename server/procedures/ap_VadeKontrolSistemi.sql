-- @procedure ap_VadeKontrolSistemi
-- @param CARIKOD text
-- @param VADE int
-- The customer's overdue, unpaid debt: the open part of the debts (payments close the oldest
-- first) whose due date lies more than VADE days back.
SELECT af_YaslandirmaToplami(:CARIKOD, NULL, IFNULL(:VADE, 0), 0) AS S1
