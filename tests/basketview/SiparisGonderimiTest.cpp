#include "SiparisFixture.h"

#include "basket/view/SiparisGonderimi.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "native/SiparisHesap.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using basketview::GonderimSonucu;
using basketview::SepetGorunumu;
using basketview::SiparisBilgisi;
using basketview::SiparisGonderici;
using siparistest::SiparisVeritabani;
using testsupport::RecordingDialogHost;
using testsupport::ScopedDialogHost;
using Durum = basketview::GonderimSonucu::Durum;

namespace {

const QString kBasari = QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : ");
const QString kStokIsaretle = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");

class SiparisTest : public ::testing::Test {
protected:
    SiparisTest()
    {
        gonderici.siparisBilgiSor = [this]() -> std::optional<SiparisBilgisi> {
            ++bilgiSoruldu;
            return bilgi;
        };
    }
    ~SiparisTest() override { companydb::siparis::setKayitKancasi({}); }

    // A customer C001 with three lines, two of them ticked.
    void ucSatir()
    {
        a100 = v.sepeteEkle(u, QStringLiteral("A100"), 2);
        b200 = v.sepeteEkle(u, QStringLiteral("B200"), 1);
        c300 = v.sepeteEkle(u, QStringLiteral("C300"), 4, false);
    }
    GonderimSonucu gonder(const QString& not_ = QStringLiteral("Acil"))
    {
        return gonderici.actHemenSiparis(not_, session::Sube{QStringLiteral("Merkez"), QStringLiteral("01"), 1});
    }

    SiparisVeritabani v;
    session::TProgramUser u = SiparisVeritabani::musteri();
    siparistest::TestBaglami b{*v.conn, u};
    SepetGorunumu g{b};
    SiparisGonderici gonderici{b, g};
    std::optional<SiparisBilgisi> bilgi = SiparisBilgisi{QStringLiteral("KARGO"), QString()};
    int bilgiSoruldu = 0;
    qint64 a100 = 0, b200 = 0, c300 = 0;
    ScopedDialogHost host;
};

TEST_F(SiparisTest, TickedLinesBecomeOneOrderAndTheRestStays)
{
    ucSatir();
    g.ac();
    const GonderimSonucu s = gonder(QStringLiteral("Öğleden önce teslim"));
    ASSERT_EQ(s.durum, Durum::Kaydedildi);
    EXPECT_TRUE(s.notuTemizle);
    ASSERT_EQ(v.siparisSayisi(), 1);
    const qint64 no = v.deger(QStringLiteral("SELECT siparis_no FROM tb_siparis")).toLongLong();
    EXPECT_EQ(host->texts(), QStringList{kBasari + QString::number(no)});
    EXPECT_EQ(host->messages[0].kind, 0);

    QSqlQuery q(v.conn->qt());
    q.exec(QStringLiteral("SELECT cari_kodu, plasiyermi, GONDERENID, siparis_not, SEVKFIRMA, SEVKTIPI, SUBE_KODU, DEPO_KODU, "
                          "ISNAKLIYE, brut_toplam, iskonto, kdv, genel_toplam, onaylanmis, plasiyer_kodu FROM tb_siparis"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("C001"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("H"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("C001"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Öğleden önce teslim"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("KARGO"));
    EXPECT_EQ(q.value(5).toString(), QString());
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 450);
    EXPECT_DOUBLE_EQ(q.value(10).toDouble(), 25);
    EXPECT_DOUBLE_EQ(q.value(11).toDouble(), 85);
    EXPECT_DOUBLE_EQ(q.value(12).toDouble(), 510);
    EXPECT_EQ(q.value(13).toString(), QStringLiteral("H"));
    EXPECT_EQ(q.value(14).toString(), QStringLiteral("P01"));  // the customer's representative

    q.exec(QStringLiteral("SELECT stok_kodu, miktar, brutfiyat, isk1, isk6, netfiyat, SIRA FROM tb_siparisdetay ORDER BY SIRA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A100"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 100);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("B200"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 250);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 10);
    EXPECT_NEAR(q.value(4).toDouble(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 225);
    EXPECT_FALSE(q.next());

    // Exactly the ordered lines left the basket; the view was reopened.
    EXPECT_EQ(v.sepetSayisi(), 1);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT inckeyno FROM tb_sepet")), c300);
    EXPECT_EQ(g.satirSayisi(), 1);
    EXPECT_TRUE(g.toplamlar().numGenelToplam.sifirMi());
}

TEST_F(SiparisTest, RepresentativeOrdersForTheCustomer)
{
    u = SiparisVeritabani::plasiyer();
    ucSatir();
    b.a.BakiyeTakibi = true;
    bilgi = SiparisBilgisi{QStringLiteral("SERVIS"), QStringLiteral("BYOK")};
    g.ac();
    ASSERT_EQ(gonder().durum, Durum::Kaydedildi);
    QSqlQuery q(v.conn->qt());
    q.exec(QStringLiteral("SELECT plasiyermi, plasiyer_kodu, GONDERENID, SEVKTIPI, SEVKFIRMA FROM tb_siparis"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("P01"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("P01"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("BYOK"));    // balance follow-up
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("SERVIS"));  // the shipping type, not swapped
    EXPECT_EQ(v.detaySayisi(), 2);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE KAYIT_ID='P01' AND GONDEREN_ID='P01'")), 2);
}

// Steps 3 to 9: each refusal with its exact text, nothing sent, the basket as it was.
struct Ret {
    const char* ad;
    std::function<void(session::TProgramUser&, basketview::SepetSayfaAyarlari&, SiparisVeritabani&)> kur;
    QStringList beklenen;
    QList<bool> cevaplar;
};

class Refusals : public SiparisTest, public ::testing::WithParamInterface<int> {};

const QList<Ret>& retler()
{
    static const QList<Ret> r{
        {"3-yetki", [](auto& u, auto&, auto&) { u.SiparisGecebilme = false; },
         {QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..")}, {}},
        {"4-limit-bir-kurus-eksik",
         [](auto&, auto& a, auto&) {
             a.SiparisLimitAktif = true;
             a.SiparisLimitTutar = 510.01;
             a.SiparisLimitMesaj = QStringLiteral("En az 510,01 TL sipariş verebilirsiniz.");
         },
         {QStringLiteral("En az 510,01 TL sipariş verebilirsiniz.")}, {}},
        {"5-kargo-hayir",
         [](auto& u, auto& a, auto& v) {
             v.calistir(QStringLiteral("UPDATE tb_carisabit SET IS_KARGOLIMIT = 1 WHERE cari_kod = 'C001'"));
             u.KargoLimitAktif = false;  // MusteriYukle reads it again
             a.KargoLimitTutar = 1000;
             a.KargoLimitMesaj = QStringLiteral("1000 TL altı siparişlerde kargo ücreti alınır. Devam edilsin mi?");
         },
         {QStringLiteral("1000 TL altı siparişlerde kargo ücreti alınır. Devam edilsin mi?")}, {false}},
        {"6-sube-hayir", [](auto&, auto& a, auto&) { a.IsCokluSube = true; },
         {QStringLiteral("Sipariş Merkez geçilecek eminmisiniz?")}, {false}},
        {"8-fatura-kilit",
         [](auto&, auto& a, auto& v) {
             v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'B' WHERE cari_kod = 'C001'"));
             a.FaturaKilit = true;
             a.FaturaMesaj = QStringLiteral("Faturaya kilitli müşteriler sipariş veremez.");
         },
         {QStringLiteral("Faturaya kilitli müşteriler sipariş veremez.")}, {}},
        {"8-tum-kilit",
         [](auto&, auto& a, auto& v) {
             v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'C' WHERE cari_kod = 'C001'"));
             a.TumKilit = true;
             a.TumMesaj = QStringLiteral("Hesabınız tüm işlemlere kapalıdır.");
         },
         {QStringLiteral("Hesabınız tüm işlemlere kapalıdır.")}, {}},
        {"9-isaretli-yok",
         [](auto&, auto&, auto& v) { v.calistir(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0")); },
         {QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...")}, {}},
        {"7-vade-bilgi-sonra-9",
         [](auto&, auto& a, auto& v) {
             // The overdue warning informs and the checks go on to the next refusal.
             v.calistir(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0"));
             v.calistir(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC) "
                                       "VALUES ('C001', date('now','-90 day') || ' 00:00:00', date('now','-60 day') || ' 00:00:00', 'F1', 1500)"));
             a.hesap.Vade_UyariSistemi = true;
             a.hesap.Vade_Mesaj = QStringLiteral(" Lütfen ödeme yapınız.");
         },
         {QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.500,00 TL Dir. Lütfen ödeme yapınız."),
          QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...")},
         {}},
    };
    return r;
}

TEST_P(Refusals, StopWithTheExactTextAndSendNothing)
{
    const Ret& r = retler()[GetParam()];
    ucSatir();
    r.kur(u, b.a, v);
    g.ac();
    for (bool c : r.cevaplar)
        host->answers << c;
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::Durdu) << r.ad;
    EXPECT_EQ(host->texts(), r.beklenen) << r.ad;
    for (const auto& m : host->messages)
        if (m.kind != RecordingDialogHost::SorguKind)
            EXPECT_EQ(m.kind, 1) << r.ad;
    EXPECT_EQ(bilgiSoruldu, 0) << r.ad;
    EXPECT_EQ(v.siparisSayisi(), 0) << r.ad;
    EXPECT_EQ(v.sepetSayisi(), 3) << r.ad;
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistek")), 0) << r.ad;
}

INSTANTIATE_TEST_SUITE_P(Steps3To9, Refusals, ::testing::Range(0, 8), [](const auto& info) {
    return QString::fromLatin1(retler()[info.param].ad).remove(u'-').toStdString();
});

TEST_F(SiparisTest, OrderMinimumLetsAnEqualTotalAndRepresentativesPass)
{
    ucSatir();
    b.a.SiparisLimitAktif = true;
    b.a.SiparisLimitTutar = 510;
    b.a.SiparisLimitMesaj = QStringLiteral("Limit");
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedildi);

    // A representative is not held to the minimum.
    u = SiparisVeritabani::plasiyer();
    v.sepeteEkle(u, QStringLiteral("A100"), 1);
    b.a.SiparisLimitTutar = 100000;
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedildi);
    EXPECT_EQ(v.siparisSayisi(), 2);
}

TEST_F(SiparisTest, CargoLimitYesOrdersWithTheFreightFlag)
{
    ucSatir();
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET IS_KARGOLIMIT = 1 WHERE cari_kod = 'C001'"));
    b.a.KargoLimitTutar = 1000;
    b.a.KargoLimitMesaj = QStringLiteral("Kargo ücreti eklenecek.");
    host->answer({true});
    g.ac();
    ASSERT_EQ(gonder().durum, Durum::Kaydedildi);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("Kargo ücreti eklenecek."));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT ISNAKLIYE FROM tb_siparis")), 1);
}

TEST_F(SiparisTest, ShippingPlaceQuestionAndItsCodes)
{
    ucSatir();
    b.a.IsCokluSube = true;
    host->answer({true});
    g.ac();
    ASSERT_EQ(gonderici.actHemenSiparis({}, session::Sube{QStringLiteral("Ankara"), QStringLiteral("25"), 5}).durum,
              Durum::Kaydedildi);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("Sipariş Ankara geçilecek eminmisiniz?"));
    EXPECT_EQ(v.deger(QStringLiteral("SELECT SUBE_KODU FROM tb_siparis")).toString(), QStringLiteral("2"));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT DEPO_KODU FROM tb_siparis")), 5);
}

TEST_F(SiparisTest, CustomerLockedAfterTheBasketWasOpenedIsRefused)
{
    ucSatir();
    b.a.TumKilit = true;
    b.a.TumMesaj = QStringLiteral("Hesabınız kilitlendi.");
    g.ac();  // the basket was opened while the customer was free
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'C' WHERE cari_kod = 'C001'"));
    EXPECT_EQ(gonder().durum, Durum::Durdu);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Hesabınız kilitlendi.")});
    EXPECT_EQ(u.Durumu, QStringLiteral("C"));
    EXPECT_EQ(v.siparisSayisi(), 0);
}

TEST_F(SiparisTest, LockSetOnTheServerStopsTheProcedureToo)
{
    // The lock comes between the client's checks and the call: the procedure refuses.
    ucSatir();
    v.calistir(QStringLiteral("UPDATE tb_ayarlar SET TUM_KILIT = 1, TUM_MESAJ = 'Kilitli hesap.'"));
    g.ac();
    gonderici.siparisBilgiSor = [this]() -> std::optional<SiparisBilgisi> {
        v.calistir(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = 'C' WHERE cari_kod = 'C001'"));
        return bilgi;
    };
    EXPECT_EQ(gonder().durum, Durum::Kaydedilemedi);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Sipariş Kaydedilemedi Kilitli hesap.")});
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
}

TEST_F(SiparisTest, LastLineDeletedElsewhereBeforeSendingOrdersNothing)
{
    const qint64 a = v.sepeteEkle(u, QStringLiteral("A100"), 1);
    g.ac();
    EXPECT_FALSE(g.toplamlar().numGenelToplam.sifirMi());
    v.calistir(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {a});
    EXPECT_EQ(gonder().durum, Durum::Durdu);
    EXPECT_EQ(host->texts(), QStringList{kStokIsaretle});
    EXPECT_EQ(v.siparisSayisi(), 0);
}

TEST_F(SiparisTest, NoteOfMoreThan280CharactersIsRefusedAndKept)
{
    ucSatir();
    g.ac();
    const GonderimSonucu s = gonder(QString(281, u'ş'));
    EXPECT_EQ(s.durum, Durum::Durdu);
    EXPECT_FALSE(s.notuTemizle);
    EXPECT_EQ(host->texts(),
              QStringList{QStringLiteral("Sipariş notu en fazla 280 karakter olabilir. Lütfen notu kısaltınız.")});
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);

    host->clear();
    ASSERT_EQ(gonder(QString(280, u'ş')).durum, Durum::Kaydedildi);
    EXPECT_EQ(v.deger(QStringLiteral("SELECT length(siparis_not) FROM tb_siparis")).toInt(), 280);
}

TEST_F(SiparisTest, ShippingDialogNotConfirmedSendsNothing)
{
    ucSatir();
    bilgi.reset();
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Durdu);
    EXPECT_EQ(bilgiSoruldu, 1);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(v.siparisSayisi(), 0);
}

TEST_F(SiparisTest, FailureInsideTheProcedureChangesNothing)
{
    ucSatir();
    // The second line cannot be written: the header and the first line are already in.
    v.calistir(QStringLiteral("CREATE TRIGGER tr_test_hata BEFORE INSERT ON tb_siparisdetay WHEN NEW.stok_kodu = 'B200' "
                              "BEGIN SELECT RAISE(ABORT, 'Satır yazılamadı'); END"));
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedilemedi);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_TRUE(host->messages[0].text.startsWith(QStringLiteral("Sipariş Kaydedilemedi ")));
    EXPECT_TRUE(host->messages[0].text.contains(QStringLiteral("Satır yazılamadı")));
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.detaySayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT SUM(sp_onay) FROM tb_sepet")), 2);
    EXPECT_EQ(b.bekleme, 0);  // the wait window is hidden after a failure too
}

TEST_F(SiparisTest, FailureJustBeforeCommitChangesNothing)
{
    ucSatir();
    companydb::siparis::setKayitKancasi([](db::Connection&, companydb::siparis::Asama a) {
        if (a == companydb::siparis::Asama::OnayOncesi)
            throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("Disk dolu"));
    });
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedilemedi);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Sipariş Kaydedilemedi Disk dolu")});
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
}

TEST_F(SiparisTest, TwoPressesMakeOneOrder)
{
    ucSatir();
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedildi);
    EXPECT_EQ(gonder().durum, Durum::Durdu);
    EXPECT_EQ(v.siparisSayisi(), 1);
    EXPECT_EQ(v.detaySayisi(), 2);
    ASSERT_EQ(host->messages.size(), 2);
    EXPECT_EQ(host->messages[1].text, kStokIsaretle);
}

// A press that arrives while the first one waits in its own dialogs.
class IcIceBasis : public RecordingDialogHost {
public:
    std::function<void()> basis;
    void uyariGoster(const QString& text, int kind) override
    {
        RecordingDialogHost::uyariGoster(text, kind);
        if (basis) {
            auto b = std::move(basis);
            b();
        }
    }
};

TEST_F(SiparisTest, APressDuringTheFirstSendingIsIgnored)
{
    ucSatir();
    auto h = std::make_shared<IcIceBasis>();
    common::setDialogHost(h);
    GonderimSonucu ikinci;
    // The second press comes while the shipping dialog of the first is open, and again while its
    // success message is shown.
    gonderici.siparisBilgiSor = [&]() -> std::optional<SiparisBilgisi> {
        ikinci = gonder();
        return bilgi;
    };
    h->basis = [&] { EXPECT_EQ(gonder().durum, Durum::ZatenGonderiliyor); };
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedildi);
    EXPECT_EQ(ikinci.durum, Durum::ZatenGonderiliyor);
    EXPECT_FALSE(gonderici.gonderiliyor());
    EXPECT_EQ(v.siparisSayisi(), 1);
    common::setDialogHost(nullptr);
}

TEST_F(SiparisTest, TheSameAttemptKeyNeverMakesASecondOrder)
{
    ucSatir();
    gonderici.anahtarUret = [] { return QStringLiteral("deneme-1"); };
    g.ac();
    ASSERT_EQ(gonder().durum, Durum::Kaydedildi);
    // A retry of the same attempt with new lines ticked: the procedure answers with the order
    // it made and touches nothing.
    v.calistir(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1"));
    db::Query q = v.conn->procedure(QStringLiteral("ap_SiparisKaydetDepo"));
    q.bind(QStringLiteral("@CARIKOD"), QStringLiteral("C001")).bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"))
        .bind(QStringLiteral("@PLASIYERKODU"), QString(QLatin1String(""))).bind(QStringLiteral("@TERMINALNO"), 1)
        .bind(QStringLiteral("@TUMU"), true).bind(QStringLiteral("@SIPARISNOT"), QString())
        .bind(QStringLiteral("@SEVKTIPI"), QString()).bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral("KARGO"))
        .bind(QStringLiteral("@NAKLIYE"), false).bind(QStringLiteral("@SUBEKODU"), QStringLiteral("0"))
        .bind(QStringLiteral("@DEPOKODU"), QStringLiteral("1")).bind(QStringLiteral("@GONDERENID"), QStringLiteral("C001"))
        .bind(QStringLiteral("@SIPARISANAHTARI"), QStringLiteral("deneme-1"))
        .bindOut(QStringLiteral("@MESAJ"), db::ParamType::Text, QString())
        .exec();
    const qint64 no = v.deger(QStringLiteral("SELECT siparis_no FROM tb_siparis")).toLongLong();
    EXPECT_EQ(q.output(QStringLiteral("@MESAJ")).toString(), QStringLiteral(" Sipariş No : %1").arg(no));
    EXPECT_EQ(v.siparisSayisi(), 1);
    EXPECT_EQ(v.detaySayisi(), 2);
    EXPECT_EQ(v.sepetSayisi(), 1);
}

TEST_F(SiparisTest, ConnectionLostBeforeTheCommitTellsNotSavedAndKeepsTheBasket)
{
    ucSatir();
    companydb::siparis::setKayitKancasi([](db::Connection& c, companydb::siparis::Asama a) {
        if (a == companydb::siparis::Asama::OnayOncesi) {
            c.close();
            throw db::DbError(db::DbError::Kind::ConnectionLost, QString::fromUtf8(db::kEmbeddedClosedText));
        }
    });
    g.ac();
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuKaydedilmedi);
    EXPECT_FALSE(s.notuTemizle);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bağlantı kesildi ve sipariş kaydedilmedi. Sepetiniz olduğu gibi "
                                                        "duruyor; siparişi yeniden gönderebilirsiniz.")});
    EXPECT_TRUE(v.conn->isOpen());
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
    EXPECT_EQ(g.satirSayisi(), 3);

    // Sending again once the line is back makes exactly one order.
    companydb::siparis::setKayitKancasi({});
    host->clear();
    EXPECT_EQ(gonder().durum, Durum::Kaydedildi);
    EXPECT_EQ(v.siparisSayisi(), 1);
    EXPECT_EQ(v.sepetSayisi(), 1);
}

TEST_F(SiparisTest, ConnectionLostAfterTheCommitTellsSavedAndNeverDoubles)
{
    ucSatir();
    companydb::siparis::setKayitKancasi([](db::Connection& c, companydb::siparis::Asama a) {
        if (a == companydb::siparis::Asama::OnaySonrasi) {
            c.close();
            throw db::DbError(db::DbError::Kind::ConnectionLost, QString::fromUtf8(db::kEmbeddedClosedText));
        }
    });
    g.ac();
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuKaydedildi);
    EXPECT_TRUE(s.notuTemizle);
    ASSERT_EQ(v.siparisSayisi(), 1);
    const qint64 no = v.deger(QStringLiteral("SELECT siparis_no FROM tb_siparis")).toLongLong();
    EXPECT_EQ(host->texts(),
              QStringList{QStringLiteral("Bağlantı kesildi, ancak siparişiniz kaydedildi. Sipariş No : %1").arg(no)});
    EXPECT_EQ(host->messages[0].kind, 0);
    EXPECT_EQ(v.detaySayisi(), 2);
    EXPECT_EQ(v.sepetSayisi(), 1);
    EXPECT_EQ(g.satirSayisi(), 1);

    // Pressing again finds nothing ticked: still one order.
    companydb::siparis::setKayitKancasi({});
    host->clear();
    EXPECT_EQ(gonder().durum, Durum::Durdu);
    EXPECT_EQ(host->texts(), QStringList{kStokIsaretle});
    EXPECT_EQ(v.siparisSayisi(), 1);
}

TEST_F(SiparisTest, ConnectionThatStaysDownLeavesTheOutcomeOpenAndSaysSo)
{
    ucSatir();
    const QString yol = v.db.path();
    companydb::siparis::setKayitKancasi([yol](db::Connection& c, companydb::siparis::Asama a) {
        if (a == companydb::siparis::Asama::OnaySonrasi) {
            c.close();
            // The database cannot be reached again.
            QFile::rename(yol, yol + QStringLiteral(".yok"));
            throw db::DbError(db::DbError::Kind::ConnectionLost, QString::fromUtf8(db::kEmbeddedClosedText));
        }
    });
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::BaglantiKoptuBilinmiyor);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bağlantı kesildi; siparişin kaydedilip kaydedilmediği öğrenilemedi. "
                                                        "Bağlantı düzelince sepetinizi ve siparişlerinizi kontrol ediniz.")});
    QFile::rename(yol + QStringLiteral(".yok"), yol);
}

// The database file goes while the shipping dialog is open: the order's commit is refused,
// nothing is claimed, and the session's own lost-connection handling takes over.
TEST_F(SiparisTest, OrderIntoAFileThatIsGoneIsNotClaimed)
{
    ucSatir();
    const QString yol = v.db.path();
    gonderici.siparisBilgiSor = [&]() -> std::optional<SiparisBilgisi> {
        EXPECT_TRUE(QFile::rename(yol, yol + QStringLiteral(".tasindi")));
        return bilgi;
    };
    g.ac();
    const GonderimSonucu s = gonder();
    EXPECT_EQ(s.durum, Durum::BaglantiKoptuKaydedilmedi);
    EXPECT_FALSE(s.notuTemizle);
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(b.baglantiKontrolu, 1);
    EXPECT_EQ(b.bekleme, 0);

    ASSERT_TRUE(QFile::rename(yol + QStringLiteral(".tasindi"), yol));
    v.conn->reopen();
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.detaySayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
}

// The file is replaced by a copy (a restore) while the shipping dialog is open: the connection
// reopens on the copy, the user is told the order was not saved, and sending again works.
TEST_F(SiparisTest, OrderIntoAReplacedFileIsNotSavedAndCanBeSentAgain)
{
    ucSatir();
    const QString yol = v.db.path();
    bool degisti = false;
    gonderici.siparisBilgiSor = [&]() -> std::optional<SiparisBilgisi> {
        if (!degisti) {
            degisti = true;
            testsupport::scalar(*v.conn, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            EXPECT_TRUE(QFile::copy(yol, yol + QStringLiteral(".kopya")));
            EXPECT_TRUE(QFile::remove(yol));
            EXPECT_TRUE(QFile::rename(yol + QStringLiteral(".kopya"), yol));
        }
        return bilgi;
    };
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::BaglantiKoptuKaydedilmedi);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Bağlantı kesildi ve sipariş kaydedilmedi. Sepetiniz olduğu gibi "
                                                        "duruyor; siparişi yeniden gönderebilirsiniz.")});
    EXPECT_EQ(b.baglantiKontrolu, 0);
    ASSERT_TRUE(v.conn->isOpen());
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);

    host->clear();
    const GonderimSonucu s = gonder();
    ASSERT_EQ(s.durum, Durum::Kaydedildi);
    EXPECT_EQ(v.siparisSayisi(), 1);
    EXPECT_EQ(v.detaySayisi(), 2);
    EXPECT_EQ(v.sepetSayisi(), 1);
}

TEST_F(SiparisTest, DiskFullWhileSavingIsTheTurkishFailureAndChangesNothing)
{
    ucSatir();
    v.calistir(QStringLiteral("CREATE TABLE dolgu(x BLOB)"));
    companydb::siparis::setKayitKancasi([](db::Connection& c, companydb::siparis::Asama a) {
        if (a == companydb::siparis::Asama::BaslikYazildi) {
            // No page beyond the ones there: the next growth fails as on a full disk.
            const qint64 sayfa = testsupport::scalar(c, QStringLiteral("PRAGMA page_count")).toLongLong();
            testsupport::scalar(c, QStringLiteral("PRAGMA max_page_count=%1").arg(sayfa));
            c.execute(QStringLiteral("INSERT INTO dolgu VALUES(zeroblob(200000))"));
        }
    });
    g.ac();
    EXPECT_EQ(gonder().durum, Durum::Kaydedilemedi);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Sipariş Kaydedilemedi Diskte yer kalmadı; veritabanına yazılamadı.")});
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_TRUE(v.conn->isOpen());
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
}

TEST_F(SiparisTest, PaymentRedirectRegistersARequestAndLeavesTheBasket)
{
    ucSatir();
    v.calistir(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1"));
    v.calistir(QStringLiteral("UPDATE tb_carisabit SET RISK_LIMITI = 300 WHERE cari_kod = 'C001'"));
    b.a.SanalPosUrl = QStringLiteral("https://odeme.example.com/");
    b.a.PosExternal = true;
    g.ac();
    const GonderimSonucu s = gonder(QStringLiteral("Kartla"));
    ASSERT_EQ(s.durum, Durum::OdemeyeYonlendirildi);
    EXPECT_FALSE(s.notuTemizle);
    EXPECT_EQ(bilgiSoruldu, 0);  // the shipping dialog is not shown on this path
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")});
    EXPECT_EQ(host->messages[0].kind, 0);
    const int odemeNo = v.sayi(QStringLiteral("SELECT ODEMENO FROM tb_snlps_odemeistek"));
    EXPECT_EQ(s.odemeNo, odemeNo);
    EXPECT_EQ(b.acilanAdres, QStringLiteral("https://odeme.example.com/Home/IndexNewLite?SiparisOnNo=%1").arg(odemeNo));
    EXPECT_TRUE(b.disTarayici);
    EXPECT_TRUE(b.cagrilar.contains(QStringLiteral("odemeSayfasi")));
    QSqlQuery q(v.conn->qt());
    q.exec(QStringLiteral("SELECT TUTAR, SIPARISNOT, SEVKTIPI, SEVKFIRMA, SUBEKODU, DEPOKODU, GONDERENID FROM tb_snlps_odemeistek"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 510);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kartla"));
    EXPECT_EQ(q.value(2).toString(), QString());
    EXPECT_EQ(q.value(3).toString(), QString());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("C001"));
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_snlps_odemeistekdetay")), 2);
    EXPECT_EQ(v.siparisSayisi(), 0);
    EXPECT_EQ(v.sepetSayisi(), 3);
}

TEST(OdemeAdresi, JoinsTheBaseAndThePathWithOneSlash)
{
    const QString yol = QStringLiteral("Home/IndexNewLite?SiparisOnNo=42");
    struct Case { const char* taban; const char* adres; } cases[] = {
        {"https://odeme.example.com/", "https://odeme.example.com/"},
        {"https://odeme.example.com", "https://odeme.example.com/"},  // typed without its "/"
        {" https://odeme.example.com/pos/ ", "https://odeme.example.com/pos/"},
        {"https://odeme.example.com/pos", "https://odeme.example.com/pos/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basketview::odemeAdresi(QString::fromLatin1(c.taban), 42), QString::fromLatin1(c.adres) + yol)
            << c.taban;
}

TEST_F(SiparisTest, AlternativePaymentPageIsFoundByTheBoundSystemName)
{
    v.calistir(QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (ISAKTIF, SISTEM_ADI, URL) VALUES "
                              "(1, 'Tervana', 'https://pos2.example.com/'), (0, 'Eski', 'https://eski.example.com/')"));
    EXPECT_EQ(basketview::digerOdemeAdresi(*v.conn, QStringLiteral("Tervana")), QStringLiteral("https://pos2.example.com/"));
    EXPECT_FALSE(basketview::digerOdemeAdresi(*v.conn, QStringLiteral("Eski")));
    EXPECT_FALSE(basketview::digerOdemeAdresi(*v.conn, QStringLiteral("x' OR '1'='1")));
}

// --- TfrmSiparisBilgi ---------------------------------------------------------------------------

TEST_F(SiparisTest, ShippingDialogRefusesTheFirstRowAndAnEmptyText)
{
    basketview::SiparisBilgiMantigi m(*v.conn, u, true);
    m.yukle();
    ASSERT_EQ(m.tipler().size(), 3);
    EXPECT_EQ(m.tipler()[0].tip, QStringLiteral("SEÇİNİZ"));
    EXPECT_EQ(m.tipler()[1].tip, QStringLiteral("KARGO"));
    EXPECT_EQ(m.tipler()[1].detay, QStringLiteral("16:00"));
    EXPECT_FALSE(m.tamam(0, {}, QStringLiteral("BVAR")));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
    const auto s = m.tamam(2, {}, QStringLiteral("BYOK"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sevkSekli, QStringLiteral("SERVIS"));
    EXPECT_EQ(s->bakiyeTakibi, QStringLiteral("BYOK"));

    // Without shipping types the choice is typed; an empty text is no choice.
    v.calistir(QStringLiteral("DELETE FROM tb_sevktipi"));
    host->clear();
    basketview::SiparisBilgiMantigi bos(*v.conn, u, false);
    bos.yukle();
    EXPECT_TRUE(bos.serbestMetin());
    EXPECT_FALSE(bos.tamam(-1, QStringLiteral("   "), {}));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
    const auto y = bos.tamam(-1, QStringLiteral("Müşteri alacak"), {});
    ASSERT_TRUE(y);
    EXPECT_EQ(y->sevkSekli, QStringLiteral("Müşteri alacak"));
    EXPECT_EQ(y->bakiyeTakibi, QString());  // the group is hidden
}

TEST_F(SiparisTest, ShippingTypesForTheCustomerAndForRepresentatives)
{
    v.calistir(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SIRA, PLASIYER_OZEL) VALUES "
                              "('KARGO', 'C001', 'C001 için ücretsiz kargo', 1, 'H'), ('ELDEN', '', 'Plasiyer teslim', 3, 'E')"));
    basketview::SiparisBilgiMantigi m(*v.conn, u, false);
    m.yukle();
    QStringList tipler;
    for (const auto& t : m.tipler())
        tipler << t.tip + u'/' + t.aciklama;
    EXPECT_EQ(tipler, (QStringList{QStringLiteral("SEÇİNİZ/Sevk şeklini seçiniz"),
                                   QStringLiteral("KARGO/C001 için ücretsiz kargo"),
                                   QStringLiteral("SERVIS/Firma servis aracı")}));
    const session::TProgramUser p = SiparisVeritabani::plasiyer();
    basketview::SiparisBilgiMantigi mp(*v.conn, p, false);
    mp.yukle();
    EXPECT_EQ(mp.tipler().size(), 4);
    EXPECT_EQ(mp.tipler().last().tip, QStringLiteral("ELDEN"));
}

} // namespace
