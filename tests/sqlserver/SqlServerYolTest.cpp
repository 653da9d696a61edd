// The callers' own logic over the SQL Server path: the basket, the ageing report and the
// order's sending, against the scripted TDS server.
#include "TdsServer.h"

#include "TestSupport.h"
#include "accounts/Hesap.h"
#include "basket/view/SepetBaglami.h"
#include "basket/view/SepetGorunumu.h"
#include "basket/view/SiparisGonderimi.h"
#include "session/DataModule.h"
#include "session/ProgramUser.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using basketview::GonderimSonucu;
using basketview::Ondalik;
using tdstest::TdsServer;
using testsupport::ScopedDialogHost;
using Durum = GonderimSonucu::Durum;

namespace {

// Wraps the rules in the top-level object the scripted server reads, with the rules kept in array
// order.
QJsonObject script(const QJsonArray& rules)
{
    return QJsonObject{{QStringLiteral("rules"), rules}};
}

// Parses a decimal literal into an Ondalik, so totals are compared as exact decimals and not as
// doubles.
Ondalik d(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}

// A customer user with C001 as both user and account code, terminal 1, allowed to send orders.
// Each fixture starts from this value.
session::TProgramUser musteri()
{
    session::TProgramUser u;
    u.KullaniciTipi = session::Musteri;
    u.KullaniciKodu = QStringLiteral("C001");
    u.CariKodu = QStringLiteral("C001");
    u.Plasiyermi = QStringLiteral("H");
    u.TerninalNo = 1;
    u.SiparisGecebilme = true;
    return u;
}

// The other subsystems the basket calls stay out of these tests.
class Baglam : public basketview::SabitSepetBaglami {
public:
    using SabitSepetBaglami::SabitSepetBaglami;
    // Both overrides do nothing, so loading the customer and the due-date check send nothing to
    // the scripted server.
    void musteriYukle(const QString&, int) override {}
    void vadeKontrol() override {}
    // Holds the address last passed to odemeAdresiniAc, so the redirect test can read it back.
    QString acilanAdres;
    void odemeAdresiniAc(const QString& adres, bool) override { acilanAdres = adres; }
};

// ap_Sepet: two lines, then the totals as outputs after them.
QJsonObject sepetKurali()
{
    // From this reply the tests expect a gross of 450, a discount of 25, a subtotal of 450 − 25 =
    // 425, VAT of 85 and a grand total of 425 + 85 = 510.
    return tdstest::rule(
        QStringLiteral("EXEC ap_Sepet @"),
        {tdstest::rows({{"INCKEYNO", "int"}, {"stok_kodu", "nvarchar"}, {"miktar", "decimal"}, {"sp_onay", "int"}},
                       {{11, "ŞAFT-1", 2, 1}, {12, "İĞNE-2", 1, 1}}),
         tdstest::outputs({{"BRUTTUTAR", 450.0}, {"SATIRISK", 25.0}, {"TOPLAMISK", 25.0}, {"KDV", 85.0}})});
}

// Of the five parameters only @Mesaj is INOUT, which is why the sent statement declares exactly
// one output variable, @o1.
QJsonObject parametreKurali()
{
    // The order procedure's parameters as the server declares them (mixed case).
    return tdstest::rule(
        QStringLiteral("INFORMATION_SCHEMA.PARAMETERS"),
        {tdstest::rows({{"PARAMETER_NAME", "nvarchar"}, {"DATA_TYPE", "nvarchar"}, {"PARAMETER_MODE", "nvarchar"}},
                       {{"@CariKod", "nvarchar", "IN"},
                        {"@SiparisNot", "nvarchar", "IN"},
                        {"@Tumu", "bit", "IN"},
                        {"@SiparisAnahtari", "nvarchar", "IN"},
                        {"@Mesaj", "nvarchar", "INOUT"}})});
}

// Members are destroyed in reverse order, so the view goes before the context, the context before
// the connection, and the connection before the server.
struct Gonderim : ::testing::Test {
    std::unique_ptr<TdsServer> srv;
    std::unique_ptr<db::Connection> conn;
    session::TProgramUser u = musteri();
    std::unique_ptr<Baglam> b;
    std::unique_ptr<basketview::SepetGorunumu> g;
    ScopedDialogHost host;

    // komutSuresi becomes the connection's command timeout in seconds. The stall tests pass 1 so
    // they end quickly.
    void baslat(QJsonArray rules, int komutSuresi = 5)
    {
        // The test's own rules come first: the first rule that matches answers.
        rules.append(sepetKurali());
        // Default answers for the order procedure's parameter list and for the payment decision.
        // The default decision row has YONLENDIR false, so an order is saved and not redirected.
        rules.append(parametreKurali());
        rules.append(tdstest::rule(QStringLiteral("ap_OdemeyeYonlendir"),
                                   {tdstest::rows({{"YONLENDIR", "bit"}, {"TUTAR", "float"}}, {{false, 0}})}));
        // The server must start before the connection opens, because its port is only known once
        // its constructor has read it.
        srv = std::make_unique<TdsServer>(script(rules));
        db::ConnectionSettings s = srv->settings();
        s.commandTimeoutSeconds = komutSuresi;
        conn = db::Connection::open(s);
        b = std::make_unique<Baglam>(*conn, u);
        // The base address to which the redirect test expects the payment path to be appended.
        b->a.SanalPosUrl = QStringLiteral("https://pos.example/");
        g = std::make_unique<basketview::SepetGorunumu>(*b);
    }
    // Every send uses the fixed attempt key anahtar-1, so the log can be searched for it. The
    // order-info question gets a fixed answer, so no dialog is needed. The note has Turkish
    // letters so that their encoding can be checked.
    GonderimSonucu gonder()
    {
        basketview::SiparisGonderici s(*b, *g);
        s.anahtarUret = [] { return QStringLiteral("anahtar-1"); };
        s.siparisBilgiSor = [] { return basketview::SiparisBilgisi{QStringLiteral("KARGO"), QString()}; };
        return s.actHemenSiparis(QStringLiteral("Öğle teslim, şoför İsmail"), std::nullopt);
    }
};

} // namespace

TEST_F(Gonderim, BasketTotalsAndTheCoverableTotalsComeFromTheOutputs)
{
    // The coverable answer is 300.10 plus VAT 60.02, which the test expects as a coverable grand
    // total of 300.10 + 60.02 = 360.12.
    baslat({tdstest::rule(QStringLiteral("ap_SepetKarsilanabilirTutar"),
                          {tdstest::rows({{"TOPLAMTUTAR", "money"}, {"KDVTUTAR", "money"}}, {{300.10, 60.02}})})});
    b->a.SepetKarsilanabilir = true;
    g->ac();
    ASSERT_EQ(g->satirSayisi(), 2);
    const auto& t = g->toplamlar();
    EXPECT_EQ(t.numBrutTutar, d("450"));
    EXPECT_EQ(t.numIskonto, d("25"));
    EXPECT_EQ(t.numSatirIskTutar, d("25"));
    EXPECT_EQ(t.numAraToplam, d("425"));
    EXPECT_EQ(t.numKDV, d("85"));
    EXPECT_EQ(t.numGenelToplam, d("510"));
    EXPECT_EQ(t.numKToplam, d("300.1"));
    EXPECT_EQ(t.numKGenelToplam, d("360.12"));
    // Any dialog would be recorded by the host. The join prints the recorded texts if the check
    // fails.
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(u'|').toStdString();
}

TEST_F(Gonderim, CoverableTotalsThatStallEndInTheTimeoutMessageAndTheBasketStillShows)
{
    // The stall never answers and the command limit is 1 s, so the expected message names 1
    // second.
    baslat({tdstest::rule(QStringLiteral("ap_SepetKarsilanabilirTutar"), {tdstest::action(QStringLiteral("stall"), true)})}, 1);
    b->a.SepetKarsilanabilir = true;
    g->ac();
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Hata : Sunucu 1 saniye içinde yanıt vermedi; işlem zaman aşımına "
                                                        "uğradı. Daha sonra tekrar deneyiniz.")});
    // The grand total of 510 still comes from the default ap_Sepet answer, so the failed second
    // call leaves the basket's totals in place.
    EXPECT_EQ(g->toplamlar().numGenelToplam, d("510"));
}

TEST_F(Gonderim, BasketOutlastsTheCommandTimeoutWithItsOwnLimit)
{
    // ap_Sepet takes 2 s here; every other statement would give up after 1 s.
    baslat({tdstest::rule(QStringLiteral("EXEC ap_Sepet @"),
                          {tdstest::action(QStringLiteral("stall"), 2.0),
                           tdstest::rows({{"INCKEYNO", "int"}, {"miktar", "decimal"}}, {{11, 3}}),
                           tdstest::outputs({{"BRUTTUTAR", 100.0}, {"SATIRISK", 0.0}, {"TOPLAMISK", 0.0}, {"KDV", 20.0}})})},
           1);
    // Returns only after the 2 s answer, even though the command limit is 1 s.
    g->ac();
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(u'|').toStdString();
    ASSERT_EQ(g->satirSayisi(), 1);
    // One line with a gross of 100, no discounts and VAT of 20 gives 100 + 20 = 120.
    EXPECT_EQ(g->toplamlar().numGenelToplam, d("120"));
}

TEST_F(Gonderim, OrderSavedCarriesTheTurkishMessageOfTheProcedure)
{
    // The output message starts with a space, which the shown text keeps right after "Kaydedildi
    // .".
    baslat({tdstest::rule(QStringLiteral("EXEC ap_SiparisKaydetDepo"),
                          {tdstest::rows({{"SIPARIS_NO", "int"}}, {{1234}}),
                           tdstest::outputs({{"MESAJ", QStringLiteral(" Sipariş No : 1234 (İzmir şubesi, ğ)")}})})});
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::Kaydedildi);
    EXPECT_EQ(host->texts().value(0), QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : 1234 (İzmir şubesi, ğ)"));
    // Sent with the declared names, the note as Unicode text.
    QJsonObject cagri;
    // Picks the RPC whose first parameter, the statement text, names the order procedure.
    for (const QJsonObject& r : srv->events(QStringLiteral("rpc")))
        if (r.value(QStringLiteral("params")).toArray().first().toObject().value(QStringLiteral("value")).toString().contains(
                QStringLiteral("ap_SiparisKaydetDepo")))
            cagri = r;
    ASSERT_FALSE(cagri.isEmpty());
    // The names come from the declared parameter list. The INOUT @Mesaj goes through @o1, which is
    // set from @P1 and read back by the SELECT, while @P2 to @P5 carry the four IN parameters in
    // declared order.
    EXPECT_EQ(cagri.value(QStringLiteral("params")).toArray().first().toObject().value(QStringLiteral("value")).toString(),
              QStringLiteral("DECLARE @o1 nvarchar(4000); SET @o1=@P1; EXEC ap_SiparisKaydetDepo @CariKod=@P2, "
                             "@SiparisNot=@P3, @Tumu=@P4, @SiparisAnahtari=@P5, @Mesaj=@o1 OUTPUT; SELECT @o1 AS [Mesaj]"));
    // @P3 is the note, the second name in the call.
    const QJsonObject not_ = tdstest::rpcParam(cagri, QStringLiteral("@P3"));
    EXPECT_EQ(not_.value(QStringLiteral("type")).toString(), QStringLiteral("nvarchar"));
    EXPECT_EQ(not_.value(QStringLiteral("value")).toString(), QStringLiteral("Öğle teslim, şoför İsmail"));
}

TEST_F(Gonderim, PaymentRedirectReadsThePaymentNumberAfterTheRows)
{
    // The payment request returns a status row first and then ODEMENO as an output, which is the
    // number the test expects to be read.
    QJsonArray rules{
        tdstest::rule(QStringLiteral("EXEC ap_OdemeIstekKaydet"),
                      {tdstest::rows({{"DURUM", "nvarchar"}}, {{"kayıt"}}), tdstest::outputs({{"ODEMENO", 98765}})})};
    // Placed ahead of the default that baslat appends, so this answer, YONLENDIR true for 510, is
    // the one used.
    rules.prepend(tdstest::rule(QStringLiteral("ap_OdemeyeYonlendir"),
                                {tdstest::rows({{"YONLENDIR", "bit"}, {"TUTAR", "float"}}, {{true, 510.0}})}));
    baslat(rules);
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::OdemeyeYonlendirildi);
    EXPECT_EQ(s.odemeNo, 98765);
    // The expected address is SanalPosUrl followed by the payment path and the number 98765.
    EXPECT_EQ(b->acilanAdres, QStringLiteral("https://pos.example/Home/IndexNewLite?SiparisOnNo=98765"));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")});
}

TEST_F(Gonderim, LinkDroppedDuringTheSendingEndsInUnknownNeverInNotSaved)
{
    // shutdown drops the link while the order call is running.
    baslat({tdstest::rule(QStringLiteral("EXEC ap_SiparisKaydetDepo"),
                          {tdstest::action(QStringLiteral("shutdown"), true)})});
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuBilinmiyor);
    EXPECT_EQ(host->texts(), QStringList{basketview::mesaj::baglantiKoptuBilinmiyor});
    EXPECT_EQ(host->texts().value(0),
              QStringLiteral("Bağlantı kesildi; siparişin kaydedilip kaydedilmediği öğrenilemedi. Bağlantı düzelince "
                             "sepetinizi ve siparişlerinizi kontrol ediniz."));
}

TEST_F(Gonderim, LinkDroppedAfterTheSaveIsFoundByTheAttemptKey)
{
    // The save answers with order 555 and then closes the link. The second rule answers the
    // follow-up check by attempt key with the same 555.
    baslat({tdstest::rule(QStringLiteral("EXEC ap_SiparisKaydetDepo"),
                          {tdstest::rows({{"SIPARIS_NO", "int"}}, {{555}}), tdstest::action(QStringLiteral("close"), true)}),
            tdstest::rule(QStringLiteral("SIPARIS_ANAHTARI=@P1"), {tdstest::rows({{"siparis_no", "int"}}, {{555}})})});
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuKaydedildi);
    EXPECT_EQ(host->texts().value(0), QStringLiteral("Bağlantı kesildi, ancak siparişiniz kaydedildi. Sipariş No : 555"));
    // The check asked for this attempt's key.
    bool sorgulandi = false;
    // True only if some RPC both sent anahtar-1 as @P1 and had statement text that mentions
    // SIPARIS_ANAHTARI.
    for (const QJsonObject& r : srv->events(QStringLiteral("rpc")))
        sorgulandi |= tdstest::rpcParam(r, QStringLiteral("@P1")).value(QStringLiteral("value")).toString() == u"anahtar-1"
                   && r.value(QStringLiteral("params")).toArray().first().toObject().value(QStringLiteral("value")).toString().contains(
                          QStringLiteral("SIPARIS_ANAHTARI"));
    EXPECT_TRUE(sorgulandi);
}

TEST_F(Gonderim, OrderCallPastItsTimeLimitIsCheckedLikeALostLink)
{
    // The order call stalls past the 1 s limit and the key check finds no rows, so the expected
    // outcome is not saved.
    baslat({tdstest::rule(QStringLiteral("EXEC ap_SiparisKaydetDepo"), {tdstest::action(QStringLiteral("stall"), true)}),
            tdstest::rule(QStringLiteral("SIPARIS_ANAHTARI=@P1"), {tdstest::rows({{"siparis_no", "int"}}, {})})},
           1);
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuKaydedilmedi);
    EXPECT_EQ(host->texts(), QStringList{basketview::mesaj::baglantiKoptuKaydedilmedi});
}

TEST(SqlServerYaslandirma, AgeingRowsAndTheCustomerFieldsFromTheOutputs)
{
    // Two rows with a running TOPLAM of 100.5, then 150.5, plus the customer fields as outputs.
    TdsServer srv(script({tdstest::rule(
        QStringLiteral("EXEC ap_GetYaslandirma @"),
        {tdstest::rows({{"FISNO", "nvarchar"}, {"ACIKLAMA", "nvarchar"}, {"TARIH", "datetime"}, {"VADE", "datetime"},
                        {"TUTAR", "money"}, {"ADAT", "float"}, {"GUN", "int"}, {"TOPLAM", "money"}},
                       {{"F-1", "Fatura ğ", "2026-01-05T00:00:00", "2026-02-04T00:00:00", 100.5, 10, 30, 100.5},
                        {"F-2", "Fatura ş", "2026-01-20T00:00:00", "2026-02-19T00:00:00", 50, 5, 15, 150.5}}),
         tdstest::outputs({{"GECIKMEGUN", 17},
                           {"ODEMEVADE", "2026-02-21T00:00:00"},
                           {"CARIISIM", QStringLiteral("Öztürk Oto Yedek Parça Ltd. Şti.")},
                           {"CARIADRES", QStringLiteral("Gazi Bulvarı No: 12")},
                           {"CARIL", QStringLiteral("İZMİR")},
                           {"CARIILCE", QStringLiteral("Çiğli")},
                           {"CARITEL", QStringLiteral("0232 000 00 00")},
                           {"CARIKOSULKOD", QStringLiteral("K-ĞÜ")}})})}));
    auto c = db::Connection::open(srv.settings());
    ScopedDialogHost host;
    const accounts::YaslandirmaVerisi v = accounts::yaslandirmaOku(*c, QStringLiteral("C001"), true, QStringLiteral("Firma"));
    ASSERT_EQ(v.satirlar.size(), 2);
    EXPECT_EQ(v.satirlar[1].aciklama, QStringLiteral("Fatura ş"));
    EXPECT_EQ(v.satirlar[0].vade, QDate(2026, 2, 4));
    // 150.5 equals both the last row's TOPLAM and 100.5 + 50 from the two TUTAR values.
    EXPECT_DOUBLE_EQ(v.borcToplami, 150.5);
    EXPECT_EQ(v.cariIsim, QStringLiteral("Öztürk Oto Yedek Parça Ltd. Şti."));
    EXPECT_EQ(v.cariAdres, QStringLiteral("Gazi Bulvarı No: 12"));
    EXPECT_EQ(v.cariIl, QStringLiteral("İZMİR"));
    EXPECT_EQ(v.cariIlce, QStringLiteral("Çiğli"));
    EXPECT_EQ(v.cariTel, QStringLiteral("0232 000 00 00"));
    EXPECT_EQ(v.kosul, QStringLiteral("K-ĞÜ"));
    // cariGun and odemeTarihi are expected from the GECIKMEGUN and ODEMEVADE outputs.
    EXPECT_EQ(v.cariGun, 17);
    EXPECT_EQ(v.odemeTarihi, QDate(2026, 2, 21));
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(u'|').toStdString();
}

TEST(SqlServerHataKontrol, LostLinkTriggersReconnectionAndARefusedLoginDoesNot)
{
    // The close action drops the link on the first SELECT 1, so exec throws a DbError.
    TdsServer srv(script({tdstest::rule(QStringLiteral("SELECT 1"), {tdstest::action(QStringLiteral("close"), true)})}));
    auto c = db::Connection::open(srv.settings());
    try {
        c->query(QStringLiteral("SELECT 1")).exec();
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        // HataKontrol must accept both the error object and its text alone as a lost link.
        EXPECT_TRUE(session::HataKontrol(e)) << e.message().toStdString();
        EXPECT_TRUE(session::HataKontrol(e.message())) << e.message().toStdString();
    }
    // This server refuses the login, so opening throws, and HataKontrol must return false for that
    // text.
    TdsServer refuse(QJsonObject{{QStringLiteral("login"), QStringLiteral("refuse")}});
    try {
        db::Connection::open(refuse.settings());
        FAIL() << "opened";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(session::HataKontrol(e.message())) << e.message().toStdString();
    }
}
