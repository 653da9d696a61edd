-- @procedure ap_CekSenet
-- @param CARIKOD text
-- The customer's cheques and promissory notes not yet paid: in portfolio or endorsed on,
-- by due date.
SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
  FROM TBLCEKSENET
 WHERE CARI_KOD = :CARIKOD
   AND DURUM IN ('P', 'C')
 ORDER BY VADETARIH, INCKEYNO
