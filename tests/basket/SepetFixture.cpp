/*
 * Builds the basket test database on a temporary company database and gives the tests small
 * helpers. These seed products and warnings, read back a basket line, count lines and build the
 * two user profiles. The constructor seeds two warehouses, two brands, representative P01, and
 * customers C001 and C002 served by P01 with empty condition codes, which the tests then extend.
 * Every helper runs its SQL through the one connection, so data seeded by one helper is visible to
 * the next query.
 */
#include "SepetFixture.h"

#include "db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace sepettest {

// conn is initialised from db.open(); this works because db is declared before conn and so is
// already constructed.
SepetVeritabani::SepetVeritabani() : conn(db.open())
{
    calistir(QStringLiteral("INSERT INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (1, 'Merkez', 1), (2, 'Ankara', 2)"));
    calistir(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH'), ('VALEO')"));
    calistir(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Plasiyer Bir')"));
    // Both customers start with an empty KOSUL_KODU, so no customer condition applies until a test
    // sets one.
    calistir(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU) "
                            "VALUES ('C001', 'ŞİŞLİ OTO', 'P01', ''), ('C002', 'SISLI YEDEK', 'P01', '')"));
}

void SepetVeritabani::calistir(const QString& sql, const QVariantList& degerler)
{
    testsupport::runSql(*conn, sql, degerler);
}

QVariant SepetVeritabani::deger(const QString& sql, const QVariantList& degerler)
{
    return testsupport::scalar(*conn, sql, degerler);
}

void SepetVeritabani::urunEkle(const Urun& u)
{
    // KDV_ORANI is fixed at 20 for every product. The other columns follow the placeholders in
    // order, with min going into BR1_PAYDA and koli into BR2_PAYDA.
    calistir(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, ORAN1, BR1_PAYDA, BR2_PAYDA, "
                            "OLCU_BR1, alis_fiat1, MUADILID, KDV_ORANI) VALUES (?,?,?,?,?,?,?,?,?,?,20)"),
             {u.kod, u.ad, u.marka, u.listeFiat, u.oran1, u.min, u.koli, u.birim, u.alis, u.muadil});
    // A zero stock inserts no TBLSTOKPH row, so the product has no warehouse record at all; any
    // other quantity goes to warehouse 1 as DEVIR_MIK.
    if (u.stok != 0)
        calistir(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES (?, 1, ?)"), {u.kod, u.stok});
}

void SepetVeritabani::uyariVer(const QString& stokKodu, const QString& uyari, std::optional<int> kisit)
{
    // An absent cap is bound as a null QVariant, leaving ISKONTO_KISIT null.
    calistir(QStringLiteral("INSERT INTO tb_stoksiparisbilgi (STOK_KODU, UYARI, ISKONTO_KISIT) VALUES (?,?,?)"),
             {stokKodu, uyari, kisit ? QVariant(*kisit) : QVariant()});
}

SepetVeritabani::Satir SepetVeritabani::satir(const QString& cari, const QString& stok)
{
    Satir s;
    QSqlQuery q(conn->qt());
    q.prepare(QStringLiteral("SELECT inckeyno, miktar, cep_isk, sp_not, OZELFIYAT, plasiyermi, plasiyer_kodu, kayit_id, "
                             "terminal_no FROM tb_sepet WHERE cari_kodu = ? AND stok_kodu = ?"));
    q.addBindValue(cari);
    q.addBindValue(stok);
    // Only the first matching row is read. When none exists the defaults stay, including miktar
    // −1, which the tests use to tell a missing line.
    if (q.exec() && q.next()) {
        s.inckeyno = q.value(0).toLongLong();
        s.miktar = q.value(1).toDouble();
        s.cepIsk = q.value(2).toDouble();
        s.spNot = q.value(3).toString();
        s.ozelFiyat = q.value(4).toDouble();
        s.plasiyermi = q.value(5).toString();
        s.plasiyerKodu = q.value(6).toString();
        s.kayitId = q.value(7).toString();
        s.terminalNo = q.value(8).toInt();
    }
    return s;
}

int SepetVeritabani::satirSayisi(const QString& cari)
{
    // An empty customer code counts every basket line of every customer.
    return cari.isEmpty() ? deger(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).toInt()
                          : deger(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = ?"), {cari}).toInt();
}

basket::SepetKullanicisi SepetVeritabani::musteri(int terminal)
{
    // A plain customer: C001 with Plasiyermi H on the given terminal, with the other fields at
    // their defaults.
    basket::SepetKullanicisi k;
    k.CariKodu = QStringLiteral("C001");
    k.Plasiyermi = QStringLiteral("H");
    k.TerninalNo = terminal;
    return k;
}

basket::SepetKullanicisi SepetVeritabani::plasiyer()
{
    // Representative P01 acting for C001 on terminal 1, marked E and allowed the pocket discount.
    basket::SepetKullanicisi k;
    k.CariKodu = QStringLiteral("C001");
    k.Plasiyermi = QStringLiteral("E");
    k.PlasiyerKodu = QStringLiteral("P01");
    k.TerninalNo = 1;
    k.CepIsk = true;
    return k;
}

} // namespace sepettest
