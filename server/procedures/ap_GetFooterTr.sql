-- @procedure ap_GetFooterTr
-- @param IPOS int
--
-- One page of ten active footer pictures from offset IPOS, newest first.
SELECT f.INCKEYNO, f.RESIM, f.ARAMATEXT, f.MARKA, f.LINK, f.ISLINK
  FROM TB_FOOTER f
 WHERE f.BASLAMA_ZAMANI <= GETDATE()
   AND f.BITIS_ZAMANI >= datetime(date(GETDATE()))
 ORDER BY f.INCKEYNO DESC
 LIMIT 10 OFFSET :IPOS
