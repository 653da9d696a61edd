-- @procedure ap_PlasiyerBildirim
--
-- The active notices for representatives, newest first.
SELECT b.BASLIK, b.ACIKLAMA
  FROM tb_plasiyerbildirim b
 WHERE b.BASLAMA_ZAMANI <= GETDATE()
   AND b.BITIS_ZAMANI >= datetime(date(GETDATE()))
 ORDER BY b.INCKEYNO DESC
