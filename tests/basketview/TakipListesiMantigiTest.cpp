// The follow list and re-ordering without windows: what reaches the basket, what the
// procedures list, and that a failed transfer leaves both tables as they were.

#include "SiparisFixture.h"

#include "basket/TakipListesi.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

using siparistest::SiparisVeritabani;
using Kayit = testsupport::RecordingDialogHost::Message;

namespace {

const int Sorgu = testsupport::RecordingDialogHost::SorguKind;

// The recorded messages as "kind:text".
QStringList kayitlar(const QList<Kayit>& l)
{
    QStringList s;
    for (const Kayit& m : l)
        s << QStringLiteral("%1:%2").arg(m.kind).arg(m.text);
    return s;
}

QStringList kayitlar(std::initializer_list<Kayit> l)
{
    return kayitlar(QList<Kayit>(l));
}

basket::SepetKullanicisi kullanici(const session::TProgramUser& u)
{
    basket::SepetKullanicisi k;
    k.CariKodu = u.CariKodu;
    k.Plasiyermi = u.Plasiyermi;
    k.PlasiyerKodu = u.PlasiyerKodu;
    k.TerninalNo = u.TerninalNo;
    return k;
}

class TakipMantigi : public ::testing::Test {
protected:
    void takip(const QString& cari, const QString& stok, double miktar, bool onay = false)
    {
        v.calistir(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay) VALUES (?, ?, ?, ?)"),
                   {cari, stok, miktar, onay ? 1 : 0});
    }
    // "stok:miktar:writer" of the customer's basket lines.
    QString sepet(const QString& cari = QStringLiteral("C001"))
    {
        return v.deger(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT stok_kodu || ':' || miktar || ':' || plasiyermi "
                                      "|| '/' || IFNULL(plasiyer_kodu, '') || '/' || terminal_no || '/' || kayit_id || ':' || "
                                      "cep_isk AS x FROM tb_sepet WHERE cari_kodu = ? ORDER BY stok_kodu)"),
                       {cari})
            .toString();
    }
    QString takipler(const QString& cari = QStringLiteral("C001"))
    {
        return v.deger(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT STOK_KODU || ':' || MIKTAR AS x FROM "
                                      "tb_stoktakiplistesi WHERE CARI_KODU = ? ORDER BY STOK_KODU)"),
                       {cari})
            .toString();
    }

    SiparisVeritabani v;
    testsupport::ScopedDialogHost host;
};

// An earlier order comes back as basket lines of its customer: one line per product (two
// lines of one product add up), a line already in the basket takes the quantity on top and
// keeps its pocket discount, the writer is the user who asked; the line's old discount and special
// price stay behind, and products no longer on sale are left out.
TEST_F(TakipMantigi, ReorderingPutsTheOrdersLinesIntoTheBasket)
{
    v.calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES "
                              "(7, 'C001', '2026-01-02 10:00:00', 'E'), (8, 'C002', '2026-01-02 11:00:00', 'H')"));
    // Off sale since: D400 taken off the web, E500 without a list price.
    v.urunEkle(QStringLiteral("D400"), 70);
    v.urunEkle(QStringLiteral("E500"), 0);
    v.calistir(QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = 'D400'"));
    v.calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, cep_isk, OZELFIYAT) "
                              "VALUES (7, 1, 'C001', 'A100', 3, 5, 80), (7, 2, 'C001', 'B200', 2, 0, 0), "
                              "(7, 3, 'C001', 'A100', 1, 0, 0), (7, 4, 'C001', 'D400', 1, 0, 0), "
                              "(7, 5, 'C001', 'E500', 1, 0, 0), (8, 1, 'C002', 'C300', 9, 0, 0)"));
    struct Durum {
        const char* ad;
        session::TProgramUser u;
        QString beklenen;
    };
    const QList<Durum> durumlar{
        {"dealer", SiparisVeritabani::musteri(QStringLiteral("C001"), 2),
         QStringLiteral("A100:4.0:H//2/C001:0.0,B200:7.0:H//2/C001:2.0")},
        {"representative", SiparisVeritabani::plasiyer(),
         QStringLiteral("A100:4.0:E/P01/1/P01:0.0,B200:7.0:E/P01/1/P01:2.0")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        v.calistir(QStringLiteral("DELETE FROM tb_sepet"));
        // B200 is in the basket already, with a representative's pocket discount.
        v.calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, cep_isk, plasiyermi, plasiyer_kodu, "
                                  "terminal_no, kayit_id) VALUES ('C001', 'B200', 5, 2, 'E', 'P02', 1, 'P02')"));
        host->clear();
        host->answer({true});
        EXPECT_TRUE(basket::siparisIceriginiSepeteEkle(*v.conn, kullanici(d.u), 7));
        EXPECT_EQ(kayitlar(host->messages), kayitlar({{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"), Sorgu},
                                                 {QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), common::Olumlu}}));
        EXPECT_EQ(sepet(), d.beklenen);
        EXPECT_EQ(v.sepetSayisi(QStringLiteral("C002")), 0);
    }
}

// No: nothing asked further, nothing written. Yes without an order row: the closing message
// all the same, nothing written.
TEST_F(TakipMantigi, ReorderingAsksFirstAndReportsAlsoWithoutARow)
{
    v.calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES (7, 'C001', '2026-01-02', 'E')"));
    v.calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar) VALUES (7, 1, 'C001', 'A100', 3)"));
    const auto k = kullanici(SiparisVeritabani::musteri());
    host->answer({false});
    EXPECT_FALSE(basket::siparisIceriginiSepeteEkle(*v.conn, k, 7));
    EXPECT_EQ(kayitlar(host->messages), kayitlar({{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"), Sorgu}}));
    host->clear();
    host->answer({true});
    EXPECT_FALSE(basket::siparisIceriginiSepeteEkle(*v.conn, k, std::nullopt));
    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"),
                                          QStringLiteral("Siparişin tüm kalemleri sepete eklendi")}));
    EXPECT_EQ(v.sepetSayisi(), 0);
}

// A followed product the customer already has in the basket: its line takes the followed
// quantity on top instead of a second line or a failed transfer.
TEST_F(TakipMantigi, TransferAddsToALineAlreadyInTheBasket)
{
    v.sepeteEkle(SiparisVeritabani::plasiyer(), QStringLiteral("A100"), 2);
    takip(QStringLiteral("C001"), QStringLiteral("A100"), 5, true);
    takip(QStringLiteral("C001"), QStringLiteral("C300"), 1, true);
    const auto satirlar = basket::takipSatirlari(basket::gelenTakipler(*v.conn, QStringLiteral("C001")));
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_TRUE(basket::takipleriSepeteAktar(*v.conn, kullanici(SiparisVeritabani::musteri()), satirlar));
    EXPECT_EQ(sepet(), QStringLiteral("A100:7.0:H//1/C001:0.0,C300:1.0:H//1/C001:0.0"));
    EXPECT_EQ(takipler(), QString());
}

// Two workstations of the customer transfer the same arrivals: the second finds them gone and
// adds nothing, so the basket does not get the quantity twice.
TEST_F(TakipMantigi, ASecondTransferOfTheSameRowsAddsNothing)
{
    takip(QStringLiteral("C001"), QStringLiteral("A100"), 5, true);
    const auto satirlar = basket::takipSatirlari(basket::gelenTakipler(*v.conn, QStringLiteral("C001")));
    const auto k = kullanici(SiparisVeritabani::musteri());
    EXPECT_TRUE(basket::takipleriSepeteAktar(*v.conn, k, satirlar));
    EXPECT_TRUE(basket::takipleriSepeteAktar(*v.conn, k, satirlar));
    EXPECT_EQ(sepet(), QStringLiteral("A100:5.0:H//1/C001:0.0"));
    EXPECT_EQ(takipler(), QString());
}

// A basket write that fails half-way: the rows already moved come back, nothing is lost from
// the follow list and nothing half-written stays in the basket.
TEST_F(TakipMantigi, AFailedTransferLeavesBasketAndFollowListAsTheyWere)
{
    takip(QStringLiteral("C001"), QStringLiteral("A100"), 5, true);
    takip(QStringLiteral("C001"), QStringLiteral("C300"), 1, true);
    v.calistir(QStringLiteral("CREATE TRIGGER tr_test_sepet BEFORE INSERT ON tb_sepet WHEN NEW.stok_kodu = 'C300' "
                              "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    const auto satirlar = basket::takipSatirlari(basket::gelenTakipler(*v.conn, QStringLiteral("C001")));
    EXPECT_THROW(basket::takipleriSepeteAktar(*v.conn, kullanici(SiparisVeritabani::musteri()), satirlar), db::DbError);
    EXPECT_EQ(v.sepetSayisi(), 0);
    EXPECT_EQ(takipler(), QStringLiteral("A100:5.0,C300:1.0"));
    EXPECT_TRUE(host->messages.isEmpty());
}

// Adding: once per customer and product (another customer may follow the same product); the
// first quantity stays.
TEST_F(TakipMantigi, AddingIsOncePerCustomerAndProduct)
{
    using basket::TakipEklemeSonucu;
    EXPECT_EQ(basket::takipListesineEkle(*v.conn, QStringLiteral("C001"), QStringLiteral("A100"), 0),
              TakipEklemeSonucu::MiktarYok);
    EXPECT_EQ(basket::takipListesineEkle(*v.conn, QStringLiteral("C001"), QStringLiteral("A100"), 4),
              TakipEklemeSonucu::Eklendi);
    EXPECT_EQ(basket::takipListesineEkle(*v.conn, QStringLiteral("C002"), QStringLiteral("A100"), 2),
              TakipEklemeSonucu::Eklendi);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(basket::takipListesineEkle(*v.conn, QStringLiteral("C001"), QStringLiteral("A100"), 9),
              TakipEklemeSonucu::ZatenVar);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Daha önce Takip listesine eklemişsiniz.")});
    EXPECT_EQ(takipler(), QStringLiteral("A100:4.0"));
    EXPECT_EQ(takipler(QStringLiteral("C002")), QStringLiteral("A100:2.0"));
}

// The representative's control list: his customers' entries, or every customer's without a code.
TEST_F(TakipMantigi, ControlListFollowsTheRepresentativeCode)
{
    takip(QStringLiteral("C001"), QStringLiteral("A100"), 5);
    takip(QStringLiteral("C002"), QStringLiteral("B200"), 2);
    takip(QStringLiteral("C003"), QStringLiteral("C300"), 1);
    auto musteriler = [&](const QString& plasiyer) {
        QStringList l;
        const db::ResultSet rs = basket::takipListesiTum(*v.conn, plasiyer);
        for (const auto& r : rs.rows)
            l << r.value(rs.columnIndex(QStringLiteral("cari_kod"))).toString();
        return l;
    };
    EXPECT_EQ(musteriler(QStringLiteral("P01")), (QStringList{QStringLiteral("C001"), QStringLiteral("C002")}));
    EXPECT_EQ(musteriler(QStringLiteral("P02")), QStringList{QStringLiteral("C003")});
    EXPECT_EQ(musteriler(QString()),
              (QStringList{QStringLiteral("C001"), QStringLiteral("C002"), QStringLiteral("C003")}));
}

} // namespace
