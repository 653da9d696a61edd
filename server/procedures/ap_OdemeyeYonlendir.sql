-- @procedure ap_OdemeyeYonlendir
-- @param CARIKOD text
-- @param TUTAR float
-- @param NAKLIYE bit
-- @param PLASIYERMI bit
-- Must the customer pay by card before the order is taken? Yes when card payment is offered,
-- the customer orders for himself and the order would take his balance over his risk limit
-- (a limit of 0 means none). The second column is the amount to pay: the order's total.
SELECT CASE
           WHEN IFNULL(:PLASIYERMI, 0) = 0
            AND IFNULL((SELECT SANALPOS_ISACTIVE FROM tb_ayarlar), 0) <> 0
            AND c.RISK_LIMITI > 0
            AND (SELECT IFNULL(SUM(h.BORC - h.ALACAK), 0) FROM TBLCAHAR h WHERE h.CARI_KOD = c.cari_kod)
                + IFNULL(:TUTAR, 0) > c.RISK_LIMITI
           THEN 1 ELSE 0
       END AS ODEMEYE_YONLENDIR,
       IFNULL(:TUTAR, 0) AS ODENECEK_TUTAR
  FROM (SELECT :CARIKOD AS kod) k
  LEFT JOIN tb_carisabit c ON c.cari_kod = k.kod
