/*
 * Gives each test its own station folder and seeded database. The constructor points the program
 * folder there, switches the password memory off the keychain and into a veri subfolder, and
 * writes Ayarlar.ini naming the embedded database. It then fills depots, settings, branches,
 * currencies, one representative record, five customers, one rights row and two representative
 * logins. The other methods open connections, rewrite station settings or loosen tb_ayarlar, and
 * the destructor clears both global folders.
 */
#include "OturumFixture.h"

#include "common/Utils.h"
#include "db/Connection.h"
#include "session/SifreHafizasi.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace testoturum {

namespace {
QString md5(const QString& s)
{
    return common::Md5Hex(s);
}
} // namespace

OturumFixture::OturumFixture()
{
    // The program folder is set first, so ini files named relatively, as in iniOku, resolve inside
    // this station folder.
    common::setProgramFolder(istasyon.path());
    session::SifreHafizasi::setAnahtarlikKullan(false);
    session::SifreHafizasi::setDosyaKlasoru(istasyon.filePath(QStringLiteral("veri")));
    {
        // The inner scope destroys the QFile, and so closes it, before ac() opens the database
        // named in the file.
        QFile f(istasyon.filePath(QStringLiteral("Ayarlar.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(("[Connect]\r\nEmbedded=" + db.path().toUtf8() + "\r\n"));
    }
    auto c = ac();
    const QString v = common::DosyaVersiyonu();
    auto run = [&](const QString& sql) { c->execute(sql); };
    run(QStringLiteral("INSERT INTO TB_DEPOLAR(DEPO_KODU, DEPO_ADI, SIRA) VALUES (10, 'Merkez', 1), (20, 'Ankara', 2)"));
    // Secrets in tb_ayarlar are stored encoded with MetinKodla, while login passwords elsewhere
    // are stored as MD5 hex.
    run(QStringLiteral(
            "INSERT INTO tb_ayarlar(ID, PRG_BASLIK, VERSIYON, PRG_BILGI, SUBE_KODU, DEPO_KODU, SUBE_ADI, ISK1NAME, "
            "STOKBAKIYECAPTION1, DOVIZ_ISVISIBLE, BANNER_SURE, BANNER_TEKRAR, VTSUNUCU_PASSWORD, MUSTERIISIM) "
            "VALUES (1, 'Tervana Test', '%1', 'Destek: 0212 000 00 00', '1', 10, 'Merkez', 'İsk.1', 'Merkez', 1, 12, 5, "
            "'%2', 'E')")
            .arg(v, common::MetinKodla(QStringLiteral("erp-sifre"))));
    run(QStringLiteral("INSERT INTO TB_SUBELER(SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES ('1', 10, 'Merkez'), ('2', 20, 'Ankara')"));
    run(QStringLiteral("INSERT INTO TB_DOVIZ(DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (1, 'USD', 32.5), (2, 'EUR', 35.1234)"));
    run(QStringLiteral("INSERT INTO TB_PLSKAYIT(KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES "
                       "('P01', 'Ayşe Temsilci', '0532 000 00 01', 'ayse@tervana.example')"));
    // C001 alone has sifre3 besides sifre1, and C001 and C002 share group GRP1. C003 has status
    // 'C', C005 has 'B' and C004 has B2B_AKTIF 'H'. C003, C004 and C005 have an empty group.
    run(QStringLiteral(
            "INSERT INTO tb_carisabit(cari_kod, CARI_ISIM, ADRES1, IL, ILCE, TEL1, PLASIYER_KODU, KOSUL_KODU, AYNICARI, "
            "CARI_DURUMU, B2B_AKTIF, IS_KARGOLIMIT, sifre1, sifre3) VALUES "
            "('C001', 'Doğan Oto Yedek Parça', 'Sanayi Cad. 1', 'İstanbul', 'Ümraniye', '0216 111 11 11', 'P01', 'K1', "
            "'GRP1', '', 'E', 1, '%1', '%2'),"
            "('C002', 'Doğan Oto Şube', '', 'İstanbul', 'Kartal', '', 'P01', '', 'GRP1', '', 'E', 0, '%1', NULL),"
            "('C003', 'Kilitli Otomotiv', '', 'Ankara', '', '', 'P01', '', '', 'C', 'E', 0, '%1', NULL),"
            "('C004', 'Pasif Ticaret', '', 'İzmir', '', '', 'P01', '', '', '', 'H', 0, '%1', NULL),"
            "('C005', 'Faturası Kilitli Ltd.', '', 'Bursa', '', '', 'P01', '', '', 'B', 'E', 0, '%1', NULL)")
            .arg(md5(kBayiSifre), md5(kIlkSifre)));
    run(QStringLiteral("INSERT INTO tb_cariyetki(CARI_KOD, TERMINAL_NO, SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, "
                       "YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, "
                       "RESIM_GOSTER, MUADIL_GOSTER, MIKTAR_GOSTERME) VALUES ('C001', 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1)"));
    // Doubled quotes inside the literal leave PLSKISIT holding AND PLASIYER_KODU IN ('P01').
    run(QStringLiteral(
            "INSERT INTO tb_plasiyer(plasiyer_giris_kodu, sifre, PLASIYER_KODU, ADI, KULLANICITIPI, NETSISADI, NETSISFIFRE, "
            "PLSKISIT, ISK_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT) VALUES "
            "('PLS1', '%1', 'P01', 'Ayşe Temsilci', 1, 'NETSIS01', '%2', 'AND PLASIYER_KODU IN (''P01'')', 1, 0, 0, 1),"
            "('OFIS', '%3', NULL, 'Ofis Kullanıcısı', 2, 'NETSIS02', '', '', 0, 1, 1, 0)")
            .arg(md5(kTemsilciSifre), common::MetinKodla(QStringLiteral("netsis-sifre")), md5(kOfisSifre)));
}

OturumFixture::~OturumFixture()
{
    // Clearing the globals keeps later code from using this fixture's folder after it is gone.
    common::setProgramFolder({});
    session::SifreHafizasi::setDosyaKlasoru({});
}

std::unique_ptr<db::Connection> OturumFixture::ac()
{
    // Each call returns a new connection that the caller owns.
    return db.open();
}

void OturumFixture::exec(const QString& sql)
{
    // The connection lives only for this statement, so the SQL runs on its own short-lived
    // connection.
    ac()->execute(sql);
}

void OturumFixture::istasyonYaz(int mod, int terminal, const QString& kod)
{
    QFile f(istasyon.filePath(QStringLiteral("Istasyon.ini")));
    f.open(QIODevice::WriteOnly);
    // Istasyon.ini is overwritten whole, with LF line endings and the three values formatted in
    // order.
    f.write(QStringLiteral("[Istasyon]\nGirisModu=%1\nTerminalNo=%2\nKullaniciKodu=%3\n").arg(mod).arg(terminal).arg(kod).toUtf8());
}

QString OturumFixture::iniYolu() const
{
    return istasyon.filePath(QStringLiteral("Ayarlar.ini"));
}

QString OturumFixture::iniOku(const QString& section, const QString& key) const
{
    return common::IniOku(QStringLiteral("Ayarlar.ini"), section, key);
}

void OturumFixture::ayarlarNullKabulEtsin()
{
    auto c = ac();
    QStringList cols;
    db::Query q = c->query(QStringLiteral("SELECT name FROM pragma_table_info('tb_ayarlar')"));
    q.exec();
    while (q.next())
        cols << q.value(0).toString();
    c->execute(QStringLiteral("CREATE TABLE ayar_yedek AS SELECT * FROM tb_ayarlar"));
    c->execute(QStringLiteral("DROP TABLE tb_ayarlar"));
    c->execute(QStringLiteral("CREATE TABLE tb_ayarlar (%1)").arg(cols.join(QStringLiteral(", "))));
    c->execute(QStringLiteral("INSERT INTO tb_ayarlar SELECT * FROM ayar_yedek"));
    c->execute(QStringLiteral("DROP TABLE ayar_yedek"));
}

} // namespace testoturum
