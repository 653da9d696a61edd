-- @procedure ap_SiparisBakiyeIslemleri
-- The order-balance decisions still to be carried out by the office, oldest first. A
-- decision whose ERP line has been closed or fully delivered meanwhile is still listed: the
-- office closes it with the others.
SELECT i.inc_key_no,
       i.cari_kod,
       c.CARI_ISIM AS cari_isim,
       i.islem_tarih,
       i.stok_kodu,
       s.STOK_ADI AS stok_adi,
       i.siparis_no,
       i.kalan_miktar,
       i.islem,
       i.ACIKLAMA
  FROM tb_siparisbakiyeislem i
  LEFT JOIN tb_carisabit c ON c.cari_kod = i.cari_kod
  LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = i.stok_kodu
 WHERE i.durum = 'A'
 ORDER BY i.islem_tarih, i.inc_key_no
