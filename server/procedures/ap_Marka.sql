-- @procedure ap_Marka
-- The suppliers (part brands) that have a product in the list.
SELECT m.MARKA
  FROM TB_MARKA m
 WHERE EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.MARKA = m.MARKA AND s.WEB_GORUNSUN = 'E')
 ORDER BY m.MARKA
