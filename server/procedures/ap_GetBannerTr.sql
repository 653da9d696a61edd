-- @procedure ap_GetBannerTr
-- @param KONUM text
-- @param IPOS int
--
-- One page of ten active banners of a position, from offset IPOS, in key order. A banner is
-- active from BASLAMA_ZAMANI through the whole day of BITIS_ZAMANI.
SELECT b.INCKEYNO, b.RESIM, b.ARAMATEXT, b.MARKA, b.LINK, b.ISLINK
  FROM TB_BANNER b
 WHERE b.KONUM = :KONUM
   AND b.BASLAMA_ZAMANI <= GETDATE()
   AND b.BITIS_ZAMANI >= datetime(date(GETDATE()))
 ORDER BY b.INCKEYNO
 LIMIT 10 OFFSET :IPOS
