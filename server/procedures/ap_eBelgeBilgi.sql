-- @procedure ap_eBelgeBilgi
-- @param BELGENO text
-- The electronic document issued for a document number: its type and universal id. The
-- newest comes first should a number have been issued twice.
SELECT e.TIP, e.UUID, e.CARI_KOD, e.TARIH
  FROM TBLEBELGE e
 WHERE e.BELGE_NO = :BELGENO
 ORDER BY e.TARIH DESC, e.rowid DESC
