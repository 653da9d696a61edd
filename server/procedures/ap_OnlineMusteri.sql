-- @procedure ap_OnlineMusteri
-- @param PLASIYERKODU text
-- @param COMPANY text
-- Customers working right now: connections to this database whose application name is
-- "<customer>.t<terminal>.v<version>", with the searches made since the connection opened.
-- PLASIYERKODU NULL lists every customer, else the customers of that representative.
-- COMPANY names the build's profile; this database serves one, so it filters nothing.
SELECT o.cari_kod,
       c.CARI_ISIM AS cari_isim,
       o.host_name AS UIP,
       o.UTERM,
       o.UVERSIYON,
       (SELECT COUNT(*) FROM TB_ARAMA a
         WHERE a.KULLID = o.cari_kod AND a.TERMINALNO = o.UTERM AND a.ZAMANI >= o.login_time) AS SORGU_SAYISI,
       o.DAKIKA AS AKTIF_SURE,
       o.login_time AS UTIME,
       printf('%02d:%02d', o.DAKIKA / 60, o.DAKIKA % 60) AS PERIOD
  FROM (SELECT x.*,
               substr(x.program_name, 1, instr(x.program_name, '.t') - 1) AS cari_kod,
               CAST(substr(x.kalan, 1, instr(x.kalan || '.v', '.v') - 1) AS INTEGER) AS UTERM,
               CASE WHEN instr(x.kalan, '.v') > 0 THEN substr(x.kalan, instr(x.kalan, '.v') + 2) ELSE '' END AS UVERSIYON,
               MAX(0, CAST((julianday(GETDATE()) - julianday(x.login_time)) * 1440 AS INTEGER)) AS DAKIKA
          FROM (SELECT s.*, substr(s.program_name, instr(s.program_name, '.t') + 2) AS kalan
                  FROM sys_sessions s
                 WHERE instr(s.program_name, '.t') > 1
                   AND s.dbname = DB_NAME()) x) o
  JOIN tb_carisabit c ON c.cari_kod = o.cari_kod
 WHERE :PLASIYERKODU IS NULL OR c.PLASIYER_KODU = :PLASIYERKODU
 ORDER BY o.cari_kod, o.UTERM
