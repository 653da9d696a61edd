-- @procedure ap_CekSenet_BuGun
-- @param CARIKOD text
-- The customer's unpaid cheques and notes that fall due today.
SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
  FROM TBLCEKSENET
 WHERE CARI_KOD = :CARIKOD
   AND DURUM IN ('P', 'C')
   AND substr(VADETARIH, 1, 10) = substr(GETDATE(), 1, 10)
 ORDER BY INCKEYNO
