/*
 * Drives the add-to-basket flow against the seeded database. It covers the product lookup and
 * pricing, the pre-checks with their messages and questions, and the dialog preparation. It also
 * covers the close check with its writes, and edits that meet lines or products changed in the
 * meantime. Each test goes through ac, which runs siparisEkleOnKontrol, builds SiparisEkleMantigi
 * and keeps its hazirla result in hazirlik; the test then calls kapanisKontrolu with user input
 * and reads tb_sepet back. Messages and questions land in the recording dialog host, which answers
 * questions from the list queued with answer, so each exchange is checked in order.
 */
#include "SepetFixture.h"
#include "basket/SiparisEkleMantigi.h"
#include "basket/StokBilgi.h"
#include "db/Connection.h"

#include <gtest/gtest.h>

using namespace basket;
using sepettest::SepetVeritabani;
using testsupport::RecordingDialogHost;
using testsupport::ScopedDialogHost;

namespace {

class SepetKurallariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Net 90 (10 % list discount), VAT 20 %; minimum 5, ten pieces per box.
        v.urunEkle({.kod = QStringLiteral("P100"), .ad = QStringLiteral("Fren Balatası"), .listeFiat = 100, .oran1 = 10,
                    .min = 5, .koli = 10, .birim = QStringLiteral("ADET"), .alis = 60});
        // Both products keep the fixture's default stock of 50 in warehouse 1. P200 has list price
        // 40, minimum 1, twelve per box and the unit TAKIM, which the twelve-per-box cases use.
        v.urunEkle({.kod = QStringLiteral("P200"), .listeFiat = 40, .min = 1, .koli = 12, .birim = QStringLiteral("TAKIM")});
    }

    // SiparisEkle up to the dialog, and the dialog's preparation.
    std::unique_ptr<SiparisEkleMantigi> ac(const SepetKullanicisi& k, const QString& stok, const QString& yer = kGonderimListe)
    {
        // A refused pre-check returns null without touching hazirlik, so it still holds the
        // previous preparation.
        if (!siparisEkleOnKontrol(*v.conn, bilgi, k, ayarlar, stok, yer))
            return nullptr;
        // The logic is given the bilgi the pre-check has just filled, so hazirla works on that
        // product's data.
        auto m = std::make_unique<SiparisEkleMantigi>(*v.conn, k, ayarlar, bilgi);
        hazirlik = m->hazirla();
        return m;
    }

    SepetVeritabani v;
    // Records every message and question while in scope; answer queues the replies to the
    // questions in order.
    ScopedDialogHost host;
    TStokBilgi bilgi;
    SepetAyarlari ayarlar;
    SiparisEkleHazirlik hazirlik;
};

TEST_F(SepetKurallariTest, BilgiGetirReadsThePricedProduct)
{
    bilgi.StokKodu = QStringLiteral("P100");
    ASSERT_TRUE(bilgi.BilgiGetir(*v.conn, QStringLiteral("C001")));
    EXPECT_EQ(bilgi.StokAdi, QStringLiteral("Fren Balatası"));
    EXPECT_DOUBLE_EQ(bilgi.ListeFiat, 100);
    EXPECT_DOUBLE_EQ(bilgi.NetFiat, 90);
    EXPECT_DOUBLE_EQ(bilgi.KdvliNetFiyat, 108);
    EXPECT_EQ(bilgi.MinSiparis, 5);
    EXPECT_EQ(bilgi.KoliAdedi, 10);
    EXPECT_EQ(bilgi.Birim, QStringLiteral("ADET"));
    EXPECT_EQ(bilgi.StokDurum, QStringLiteral("1VAR"));
    // Without a set cap the discount stops where the price would fall under the purchase price.
    EXPECT_EQ(bilgi.IskontoKisit, 33);

    // A product that is gone clears the record instead of keeping the previous product's data.
    bilgi.StokKodu = QStringLiteral("YOK-1");
    // The code was never inserted, so the lookup fails, and the checks below show the earlier
    // fields were reset.
    EXPECT_FALSE(bilgi.BilgiGetir(*v.conn, QStringLiteral("C001")));
    EXPECT_TRUE(bilgi.StokAdi.isEmpty());
    EXPECT_EQ(bilgi.ListeFiat, 0);
    EXPECT_EQ(bilgi.MinSiparis, 0);
}

TEST_F(SepetKurallariTest, CustomerConditionAndCampaignPriceTheProduct)
{
    v.calistir(QStringLiteral("INSERT INTO TB_KOSUL (KOSUL_KODU, MARKA, ISK_ORANI) VALUES ('K1', '', 5), ('K1', 'BOSCH', 20)"));
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET KOSUL_KODU = 'K1' WHERE cari_kod = 'C002'"));
    bilgi.StokKodu = QStringLiteral("P100");
    ASSERT_TRUE(bilgi.BilgiGetir(*v.conn, QStringLiteral("C002")));
    EXPECT_DOUBLE_EQ(bilgi.NetFiat, 72);  // 100 × 0.9 × 0.8: the brand's own row wins

    // The dates are relative to today, so the campaign is active whenever the test runs. Its net
    // price replaces the condition price of 72, and with VAT 20 % it gives 66.6.
    v.calistir(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, TIPI, NET_FIYAT, BASLANGIC, BITIS) "
                              "VALUES ('P100', 1, 55.5, date(GETDATE(), '-1 day'), date(GETDATE(), '+1 day'))"));
    ASSERT_TRUE(bilgi.BilgiGetir(*v.conn, QStringLiteral("C002")));
    EXPECT_DOUBLE_EQ(bilgi.NetFiat, 55.5);
    EXPECT_DOUBLE_EQ(bilgi.KdvliNetFiyat, 66.6);
}

TEST_F(SepetKurallariTest, PreChecksRefuseWithTheirMessages)
{
    // Each of the three products fails one rule: list price 0, net 0 because ORAN1 takes the whole
    // 50, or a minimum of 0.4. SILINMIS is never inserted.
    v.urunEkle({.kod = QStringLiteral("SIFIR"), .listeFiat = 0});
    v.urunEkle({.kod = QStringLiteral("NETSIFIR"), .listeFiat = 50, .oran1 = 100});
    v.urunEkle({.kod = QStringLiteral("MINSIFIR"), .listeFiat = 50, .min = 0.4});
    struct Case {
        const char* stok;
        QString mesaj;
    } cases[] = {
        // The list price alone decides, whatever the net price is.
        {"SIFIR", mesaj::fiyatSifir},
        {"NETSIFIR", mesaj::netFiyatSifir},
        {"MINSIFIR", mesaj::minSiparisYok},
        {"SILINMIS", mesaj::urunBulunamadi},
    };
    for (const auto& c : cases) {
        // Cleared each round, so only this product's single message is counted; every refusal here
        // has kind 1.
        host->clear();
        EXPECT_FALSE(ac(SepetVeritabani::musteri(), QString::fromLatin1(c.stok))) << c.stok;
        ASSERT_EQ(host->messages.size(), 1) << c.stok;
        EXPECT_EQ(host->messages[0].text, c.mesaj);
        EXPECT_EQ(host->messages[0].kind, 1);
    }
    EXPECT_EQ(v.satirSayisi(), 0);
}

TEST_F(SepetKurallariTest, ProductWarningIsAskedFirst)
{
    v.uyariVer(QStringLiteral("P200"), QStringLiteral("Bu ürün yalnız takım halinde satılır. Devam edilsin mi?"));
    // The scripted No refuses the open, and the warning text is the only exchange.
    host->answer({false});
    EXPECT_FALSE(ac(SepetVeritabani::musteri(), QStringLiteral("P200")));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bu ürün yalnız takım halinde satılır. Devam edilsin mi?")});

    host->clear();
    host->answer({true});
    EXPECT_TRUE(ac(SepetVeritabani::musteri(), QStringLiteral("P200")));
}

TEST_F(SepetKurallariTest, PendingOrderQuestionOnlyWithTheSetting)
{
    v.calistir(QStringLiteral("INSERT INTO tb_siparis (cari_kodu) VALUES ('C001')"));
    v.calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar) VALUES (1, 'C001', 'P200', 2.5)"));
    v.calistir(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES ('S01', '6', 'C001', '2024-01-02 00:00:00')"));
    v.calistir(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT) "
                              "VALUES ('S01', '6', 'C001', 'P200', '2024-01-02 00:00:00', 10, 4)"));
    bilgi.StokKodu = QStringLiteral("P200");
    // 8.5 is the balance the order tables hold for C001 and P200; C002 has no orders and gets 0.
    EXPECT_DOUBLE_EQ(bilgi.SiparisKontrol(*v.conn, QStringLiteral("C001")), 8.5);
    EXPECT_DOUBLE_EQ(bilgi.SiparisKontrol(*v.conn, QStringLiteral("C002")), 0);

    // Without SiparisUyarisi the pending balance raises no question, and the dialog opens.
    EXPECT_TRUE(ac(SepetVeritabani::musteri(), QStringLiteral("P200")));
    EXPECT_TRUE(host->messages.isEmpty());

    ayarlar.SiparisUyarisi = true;
    host->answer({false});
    EXPECT_FALSE(ac(SepetVeritabani::musteri(), QStringLiteral("P200")));
    // The balance appears in the question with a comma, as 8,5.
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral(
                                 "Bu stok daha önce sipariş geçilmiş ve bakiyede 8,5 adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")});
}

TEST_F(SepetKurallariTest, PreparationFollowsUserAndSettings)
{
    // With MinSiparisGelsin the quantity starts at the minimum of 5; once it is turned off below,
    // the quantity starts at 0.
    ayarlar.MinSiparisGelsin = true;
    auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P100"));
    ASSERT_TRUE(m);
    EXPECT_FALSE(hazirlik.guncelleme);
    EXPECT_DOUBLE_EQ(hazirlik.miktar, 5);
    EXPECT_TRUE(hazirlik.koliGorunur);
    EXPECT_FALSE(hazirlik.notGorunur);     // a customer without ISKALEMNOT
    EXPECT_FALSE(hazirlik.cepIskGorunur);  // only representatives with the right
    EXPECT_FALSE(hazirlik.ozelFiyatGorunur);
    EXPECT_EQ(hazirlik.stokKoduEtiketi, QStringLiteral("Stok Kodu  :"));

    auto p = SepetVeritabani::plasiyer();
    p.IsOzelFiyat = true;
    ayarlar.MinSiparisGelsin = false;
    m = ac(p, QStringLiteral("P100"));
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(hazirlik.miktar, 0);
    EXPECT_TRUE(hazirlik.notGorunur);
    EXPECT_TRUE(hazirlik.cepIskGorunur);
    EXPECT_TRUE(hazirlik.ozelFiyatGorunur);
    // For the representative the label also carries the derived discount cap of 33.
    EXPECT_EQ(hazirlik.stokKoduEtiketi, QStringLiteral("Stok Kodu  : (33)"));
    EXPECT_DOUBLE_EQ(hazirlik.fiyat, 90);

    // The fields' recomputation, both ways.
    EXPECT_DOUBLE_EQ(m->fiyatHesapla(12.5), 78.75);
    EXPECT_DOUBLE_EQ(*m->cepIskHesapla(80), 11.11);

    // A product without stock paints the state red; one picture shows the picture button.
    v.urunEkle({.kod = QStringLiteral("YOK1"), .listeFiat = 10, .stok = 0});
    v.calistir(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('YOK1', 'a.jpg')"));
    ASSERT_TRUE(ac(p, QStringLiteral("YOK1")));
    EXPECT_TRUE(hazirlik.durumKirmizi);
    EXPECT_TRUE(hazirlik.resimGorunur);
    EXPECT_FALSE(hazirlik.koliGorunur);
}

TEST_F(SepetKurallariTest, GridVisibilityCarriesOver)
{
    // depo2Gorunur follows the third warehouse, which is visible only through its balance column;
    // depo1Gorunur follows the second, where both columns are off.
    IzgaraGorunumu g;
    g.listeFiat = false;
    g.kdvNetMaliyet = false;
    g.depoDurum = {true, false, false};
    g.depoBakiye = {false, false, true};  // the third warehouse only by its balance column
    g.depoBaslik = {QStringLiteral("Merkez"), QStringLiteral("Ankara"), QStringLiteral("İzmir")};
    g.fabrika = true;
    g.fabrikaBaslik = QStringLiteral("Fabrika Stok");
    // With a factory stock of 30 for P100, the panel shows with state 1.
    v.calistir(QStringLiteral("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, FABRIKA_STOK) VALUES ('P100', 30)"));
    ASSERT_TRUE(siparisEkleOnKontrol(*v.conn, bilgi, SepetVeritabani::musteri(), ayarlar, QStringLiteral("P100"), kGonderimListe));
    SiparisEkleMantigi m(*v.conn, SepetVeritabani::musteri(), ayarlar, bilgi, g);
    const auto h = m.hazirla();
    EXPECT_FALSE(h.listeFiatGorunur);
    EXPECT_TRUE(h.netFiatGorunur);
    EXPECT_FALSE(h.kdvliGorunur);
    EXPECT_FALSE(h.depo1Gorunur);
    EXPECT_TRUE(h.depo2Gorunur);
    EXPECT_EQ(h.depoBaslik[2], QStringLiteral("İzmir"));
    EXPECT_TRUE(h.fabrikaGorunur);
    EXPECT_EQ(h.fabrikaBaslik, QStringLiteral("Fabrika Stok"));
    EXPECT_EQ(h.fabrikaDurum, QStringLiteral("1"));

    // Without factory stock the factory panel stays hidden whatever the grid shows.
    bilgi.StokKodu = QStringLiteral("P200");
    // P200 has no TB_TEDARIKCISTOK row.
    ASSERT_TRUE(bilgi.BilgiGetir(*v.conn, QStringLiteral("C001")));
    EXPECT_FALSE(SiparisEkleMantigi(*v.conn, SepetVeritabani::musteri(), ayarlar, bilgi, g).hazirla().fabrikaGorunur);
}

// Every rule of the close check, in its order, as one table.
TEST_F(SepetKurallariTest, CloseCheckTable)
{
    // cevaplar answers the questions in order, and mesajlar lists every text shown, questions
    // included. yazilan is the stored quantity, or −1 for a refusal that writes nothing. odak is
    // the field the dialog returns focus to.
    struct Case {
        const char* ad;
        bool plasiyer;
        bool kisitli;      // CepIskKisit
        const char* stok;
        double miktar;
        double cepIsk;
        double ozelFiyat;
        QString not_;
        std::initializer_list<bool> cevaplar;
        QStringList mesajlar;  // in order; questions included
        double yazilan;        // -1: nothing written, dialog stays open
        OdakAlani odak;
    };
    const QString koli10 = mesaj::koliTamamla(10, QStringLiteral("ADET"));
    // Zero and negative quantities refuse without any message but move focus to the quantity. One
    // million passes and 1000005 does not. A discount of 33 equals the cap and passes, while 33.5
    // does not. A 35-character note passes and a 36-character note is too long.
    const Case cases[] = {
        {"sifir", false, false, "P100", 0, 0, 0, {}, {}, {}, -1, OdakAlani::Miktar},
        {"negatif", false, false, "P100", -5, 0, 0, {}, {}, {}, -1, OdakAlani::Miktar},
        {"kesirli", false, false, "P100", 7.5, 0, 0, {}, {}, {mesaj::miktarTamSayi}, -1, OdakAlani::Miktar},
        {"milyon_ustu", false, false, "P100", 1000005, 0, 0, {}, {}, {mesaj::miktarCokBuyuk}, -1, OdakAlani::Miktar},
        {"kat_degil", false, false, "P100", 7, 0, 0, {}, {}, {mesaj::katlari}, -1, OdakAlani::Miktar},
        {"kat", false, false, "P100", 10, 0, 0, {}, {}, {}, 10, OdakAlani::Yok},
        {"milyon", false, false, "P100", 1000000, 0, 0, {}, {}, {}, 1000000, OdakAlani::Yok},
        // Box suggestion (minimum 5, ten per box): 15 asks; Yes stores 20, No stores 15.
        {"koli_evet", false, false, "P100", 15, 0, 0, {}, {true}, {koli10}, 20, OdakAlani::Yok},
        {"koli_hayir", false, false, "P100", 15, 0, 0, {}, {false}, {koli10}, 15, OdakAlani::Yok},
        // Twelve per box, minimum 1: 6 asks, 5 does not.
        {"koli12_6", false, false, "P200", 6, 0, 0, {}, {true}, {mesaj::koliTamamla(12, QStringLiteral("TAKIM"))}, 12, OdakAlani::Yok},
        {"koli12_5", false, false, "P200", 5, 0, 0, {}, {}, {}, 5, OdakAlani::Yok},
        // Discount cap 33 for a capped representative; without the cap anything goes.
        {"isk_sinirda", true, true, "P100", 10, 33, 0, {}, {}, {}, 10, OdakAlani::Yok},
        {"isk_ustu", true, true, "P100", 10, 33.5, 0, {}, {}, {mesaj::iskontoSiniri(33)}, -1, OdakAlani::CepIsk},
        {"isk_serbest", true, false, "P100", 10, 45, 0, {}, {}, {}, 10, OdakAlani::Yok},
        {"isk_yuz_ustu", true, false, "P100", 10, 120, 0, {}, {}, {mesaj::iskontoAraligi}, -1, OdakAlani::CepIsk},
        // The multiple rule comes before the discount cap.
        {"sira", true, true, "P100", 7, 50, 0, {}, {}, {mesaj::katlari}, -1, OdakAlani::Miktar},
        {"ozel_fiyat_negatif", true, false, "P100", 10, 0, -0.01, {}, {}, {mesaj::ozelFiyatNegatif}, -1, OdakAlani::OzelFiyat},
        {"not_35", true, false, "P100", 10, 0, 0, QString(35, u'x'), {}, {}, 10, OdakAlani::Yok},
        {"not_36", true, false, "P100", 10, 0, 0, QString(36, u'x'), {}, {mesaj::notCokUzun}, -1, OdakAlani::Not},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // Each case starts from an empty basket, so an earlier case's write cannot turn this one
        // into an update.
        v.calistir(QStringLiteral("DELETE FROM tb_sepet"));
        auto k = c.plasiyer ? SepetVeritabani::plasiyer() : SepetVeritabani::musteri();
        // Only the cap flag varies per case; the cap itself, 33, comes from P100's purchase price.
        k.CepIskKisit = c.kisitli;
        auto m = ac(k, QString::fromLatin1(c.stok));
        ASSERT_TRUE(m);
        // Cleared after ac so the pre-check's exchanges are not counted, then loaded with this
        // case's answers.
        host->clear();
        host->answer(c.cevaplar);
        SiparisEkleGirdisi g;
        g.miktar = c.miktar;
        g.cepIsk = c.cepIsk;
        g.ozelFiyat = c.ozelFiyat;
        g.satirNot = c.not_;
        // minSiparis comes from the preparation, as the dialog would pass it.
        g.minSiparis = hazirlik.minSiparis;
        // true asks for the confirmed close, which runs the checks and writes; CancelWritesNothing
        // below passes false for the cancel path.
        const KapanisCevabi r = m->kapanisKontrolu(g, true);
        EXPECT_EQ(host->texts(), c.mesajlar);
        EXPECT_EQ(r.odak, c.odak);
        const auto s = v.satir(QStringLiteral("C001"), QString::fromLatin1(c.stok));
        // A refusal must leave the basket empty, and its plain messages must all be of kind 1;
        // questions are skipped by their own kind.
        if (c.yazilan < 0) {
            EXPECT_EQ(r.sonuc, KapanisSonucu::Reddet);
            EXPECT_EQ(v.satirSayisi(), 0);
            for (const auto& msg : host->messages)
                if (msg.kind != RecordingDialogHost::SorguKind)
                    EXPECT_EQ(msg.kind, 1);
        } else {
            EXPECT_EQ(r.sonuc, KapanisSonucu::Kapat);
            // koli_evet must store the filled 20, and koli_hayir the typed 15.
            EXPECT_DOUBLE_EQ(s.miktar, c.yazilan);
            EXPECT_DOUBLE_EQ(s.cepIsk, c.cepIsk);
            EXPECT_EQ(s.spNot, c.not_);
        }
    }
}

TEST_F(SepetKurallariTest, CancelWritesNothing)
{
    auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P100"));
    ASSERT_TRUE(m);
    SiparisEkleGirdisi g;
    g.miktar = 15;  // would ask for the box
    g.minSiparis = 5;
    // Cancel closes at once: the box question is never asked and yazma is false.
    const auto r = m->kapanisKontrolu(g, false);
    EXPECT_EQ(r.sonuc, KapanisSonucu::Kapat);
    EXPECT_FALSE(r.yazma);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(v.satirSayisi(), 0);
}

TEST_F(SepetKurallariTest, InsertWritesTheWriterColumns)
{
    auto p = SepetVeritabani::plasiyer();
    auto m = ac(p, QStringLiteral("P100"));
    ASSERT_TRUE(m);
    // In order: quantity 10, pocket discount 12.5, special price 70.25, the note, and minimum 5.
    SiparisEkleGirdisi g{10, 12.5, 70.25, QStringLiteral("acil"), 5};
    ASSERT_EQ(m->kapanisKontrolu(g, true).yazma, YazmaSonucu::Eklendi);
    const auto s = v.satir(QStringLiteral("C001"), QStringLiteral("P100"));
    EXPECT_DOUBLE_EQ(s.miktar, 10);
    EXPECT_DOUBLE_EQ(s.cepIsk, 12.5);
    EXPECT_DOUBLE_EQ(s.ozelFiyat, 70.25);
    EXPECT_EQ(s.spNot, QStringLiteral("acil"));
    EXPECT_EQ(s.plasiyermi, QStringLiteral("E"));
    EXPECT_EQ(s.plasiyerKodu, QStringLiteral("P01"));
    // The representative writes its own code as kayit_id and E as plasiyermi.
    EXPECT_EQ(s.kayitId, QStringLiteral("P01"));
    EXPECT_EQ(s.terminalNo, 1);
}

TEST_F(SepetKurallariTest, CustomerTakesOverTheRepresentativesLine)
{
    {
        auto m = ac(SepetVeritabani::plasiyer(), QStringLiteral("P100"));
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->kapanisKontrolu({10, 5, 0, QStringLiteral("not"), 5}, true).yazma);
    }
    host->clear();
    // The customer on terminal 2 gets an information message of kind 1 naming the representative
    // and the quantity. The dialog then opens in update mode with the stored values.
    auto m = ac(SepetVeritabani::musteri(2), QStringLiteral("P100"));
    ASSERT_TRUE(m);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bu ürün P01 kullanıcı tarafından 10 adet eklenmiş değiştirmek üzeresiniz..")});
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_TRUE(hazirlik.guncelleme);
    EXPECT_EQ(hazirlik.baslik, QStringLiteral("Siparişi Güncelle"));
    EXPECT_EQ(hazirlik.dugme, QStringLiteral("Sepeti Güncelle"));
    EXPECT_TRUE(hazirlik.miktarKirmizi);
    EXPECT_DOUBLE_EQ(hazirlik.miktar, 10);
    EXPECT_DOUBLE_EQ(hazirlik.cepIsk, 5);
    EXPECT_EQ(hazirlik.satirNot, QStringLiteral("not"));

    // The update replaces the line: one row, quantity 20, and the writer columns switched to the
    // customer on its own terminal.
    ASSERT_EQ(m->kapanisKontrolu({20, hazirlik.cepIsk, 0, hazirlik.satirNot, 5}, true).yazma, YazmaSonucu::Guncellendi);
    EXPECT_EQ(v.satirSayisi(), 1);
    const auto s = v.satir(QStringLiteral("C001"), QStringLiteral("P100"));
    EXPECT_DOUBLE_EQ(s.miktar, 20);  // replaced, not added
    EXPECT_EQ(s.plasiyermi, QStringLiteral("H"));
    EXPECT_EQ(s.plasiyerKodu, QString());
    EXPECT_EQ(s.kayitId, QStringLiteral("C001"));
    EXPECT_EQ(s.terminalNo, 2);
}

TEST_F(SepetKurallariTest, NoWarningWhenChangedFromTheBasket)
{
    {
        auto m = ac(SepetVeritabani::plasiyer(), QStringLiteral("P100"));
        ASSERT_TRUE(m->kapanisKontrolu({10, 0, 0, {}, 5}, true).yazma);
    }
    host->clear();
    // Opening from the basket source skips the takeover message but still prepares an update.
    auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P100"), kGonderimSepet);
    ASSERT_TRUE(m);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_TRUE(hazirlik.guncelleme);
}

TEST_F(SepetKurallariTest, LineDeletedWhileTheDialogWasOpenIsWrittenAgain)
{
    {
        auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P100"));
        ASSERT_TRUE(m->kapanisKontrolu({10, 0, 0, {}, 5}, true).yazma);
    }
    auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P100"), kGonderimSepet);
    ASSERT_TRUE(hazirlik.guncelleme);
    // With the row gone, the update path inserts a new line instead of failing.
    v.calistir(QStringLiteral("DELETE FROM tb_sepet"));  // emptied at another terminal
    EXPECT_EQ(m->kapanisKontrolu({25, 0, 0, {}, 5}, true).yazma, YazmaSonucu::Eklendi);
    EXPECT_DOUBLE_EQ(v.satir(QStringLiteral("C001"), QStringLiteral("P100")).miktar, 25);
}

TEST_F(SepetKurallariTest, ProductDeletedWhileTheDialogWasOpen)
{
    auto m = ac(SepetVeritabani::musteri(), QStringLiteral("P200"));
    ASSERT_TRUE(m);
    // The product row is deleted between preparation and close; the close then shows the not-found
    // message and closes without writing.
    v.calistir(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'P200'"));
    host->clear();
    const auto r = m->kapanisKontrolu({3, 0, 0, {}, 1}, true);
    EXPECT_EQ(r.sonuc, KapanisSonucu::Kapat);
    EXPECT_FALSE(r.yazma);
    EXPECT_EQ(host->texts(), QStringList{mesaj::urunBulunamadi});
    EXPECT_EQ(v.satirSayisi(), 0);
}

} // namespace
