/*
 * Tests the transfer of orders into the ERP through the detail window (detaydanAktar) and the list
 * (listedenAktar), using AktarimFixture's watched ERP. Each test inserts waiting orders with
 * siparisEkle and queues the dialog host's answers with host->answer. It then runs a transfer and
 * checks the result, the messages in the order they were shown, the summaries the watcher
 * recorded, the ERP's own tables and the state written back to tb_siparis. Failures are injected
 * through izleyici, through hooks in the input or environment, or through an unknown application
 * name. The last test runs two threads on separate connections against the plain embedded ERP.
 */
#include "AktarimFixture.h"

#include "db/Connection.h"
#include "erp/GomuluErp.h"
#include "session/Bekleme.h"

#include <QSet>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

using orders::DetaySonucu;
using testsupport::RecordingDialogHost;

namespace {

// Messages as "kind|text", questions as "?|text".
QStringList mesajlar(const RecordingDialogHost& h)
{
    // A question gets "?" and any other kind its number, so one list keeps questions and messages
    // in the order they were shown.
    QStringList l;
    for (const auto& m : h.messages)
        l << (m.kind == RecordingDialogHost::SorguKind ? QStringLiteral("?") : QString::number(m.kind)) + QLatin1Char('|') + m.text;
    return l;
}

// Returns the ErpHatasi text or a marker when nothing was thrown; any other exception type passes
// through to the test.
QString hataMetni(const std::function<void()>& f)
{
    try {
        f();
    } catch (const erp::ErpHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(hata yok)");
}

const QString kSoru = QStringLiteral("?|Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString kTamam = QStringLiteral("0|Sipariş hatasız bir şekilde Netsis'e aktarıldı...");

// --- mapping ---------------------------------------------------------------------------------

using AktarimEslemeTest = AktarimFixture;

TEST_F(AktarimEslemeTest, HeaderAndLinesAreMappedAndTheStateIsWrittenBack)
{
    // VAT-included, a project code and a customer factor of 1.1 are set so each can be seen in the
    // header and in the line prices.
    ayarlar.KDVDAHIL = true;
    ayarlar.IS_PROJE = true;
    ayarlar.PROJE_KODU = QStringLiteral("PRJ7");
    run(QStringLiteral("UPDATE tb_carisabit SET CARICARPAN = 1.1 WHERE cari_kod = 'C002'"));
    Siparis s;
    s.plasiyermi = QStringLiteral("E");
    s.plasiyer = QStringLiteral("P01");
    s.nakliye = true;
    s.nakliyeTutari = 35;
    // The first line uses the _K code, all six discounts, a note and warehouse 2, while the second
    // keeps the defaults. This way both mapped and default values get checked.
    s.kalemler = {{QStringLiteral("XY123_K"), 4, 36, {10, 5, 0, 0, 0, 2}, QStringLiteral("raf 3"), 2},
                  {QStringLiteral("FL-200"), 3, 50}};
    const int no = siparisEkle(s);

    host->answer({true});
    auto g = detayGirdisi(no);
    // A typed 15-character number is used as the document number unchanged.
    g.belgeNo = QStringLiteral("S00000000000077");
    g.cevap = QStringLiteral("Yarın sevk edilir");
    EXPECT_EQ(orders::detaydanAktar(aktarimOrtami(), g), DetaySonucu::Aktarildi);
    EXPECT_EQ(mesajlar(*host), (QStringList{kSoru, kTamam}));

    ASSERT_EQ(izleyici.kaydedilenler.size(), 1);
    const ErpIzleyici::Belge& b = izleyici.kaydedilenler.first();
    EXPECT_EQ(b.no, QStringLiteral("S00000000000077"));
    EXPECT_EQ(b.cari, QStringLiteral("C002"));
    EXPECT_EQ(b.kaynak, QString::number(no));
    EXPECT_EQ(b.plasiyer, QStringLiteral("P02"));  // the card's representative
    EXPECT_EQ(b.acik[3], QStringLiteral("N"));
    EXPECT_EQ(b.acik[4], QStringLiteral("ARAS"));
    EXPECT_EQ(b.acik[11], QStringLiteral("P01"));  // the order's representative
    EXPECT_EQ(b.acik[14], QStringLiteral("NAKLİYE YAZILACAK"));
    EXPECT_DOUBLE_EQ(b.nakliye, 35);
    EXPECT_TRUE(b.kdvDahil);
    EXPECT_EQ(b.proje, QStringLiteral("PRJ7"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(b.tarih[i].date(), QDate(2026, 3, 10)) << i;
    // With no price condition, the document is put into unconditioned mode once, and then each
    // line is read by its index.
    EXPECT_EQ(b.cagrilar, (QStringList{QStringLiteral("NoCondition 1"), QStringLiteral("LineAt 0"), QStringLiteral("LineAt 1")}));

    ASSERT_EQ(b.kalemler.size(), 2);
    const ErpIzleyici::Kalem& k = b.kalemler.first();
    EXPECT_EQ(k.stok, QStringLiteral("XY123"));
    EXPECT_DOUBLE_EQ(k.miktar, 4);
    EXPECT_EQ(k.depo, 2);
    EXPECT_DOUBLE_EQ(k.erpFiyati, 44);  // the card's 40, 10 % above
    EXPECT_DOUBLE_EQ(k.brut, 36);
    EXPECT_EQ(k.isk, (std::array<double, 6>{10, 5, 0, 0, 0, 2}));
    EXPECT_DOUBLE_EQ(k.kdv, 20);
    EXPECT_EQ(k.not_, QStringLiteral("raf 3"));
    EXPECT_EQ(k.proje, QStringLiteral("PRJ7"));
    EXPECT_EQ(k.odemeGunu, 0);  // no price condition: no payment days
    // The second line's ERP price is checked too, with the same customer factor in effect.
    EXPECT_DOUBLE_EQ(b.kalemler.at(1).erpFiyati, 55);

    // What the ERP keeps.
    EXPECT_EQ(deger(QStringLiteral("SELECT CARI_KODU || '/' || ACIKLAMA || '/' || PLA_KODU || '/' || PROJE_KODU FROM TBLSIPAMAS "
                                   "WHERE FATIRS_NO = 'S00000000000077' AND FTIRSIP = '6'"))
                  .toString(),
              QStringLiteral("C002/%1/P02/PRJ7").arg(no));
    // Lines come back in insertion order, and the _K code is stored in its cut form.
    EXPECT_EQ(deger(QStringLiteral("SELECT group_concat(STOK_KODU, ',') FROM (SELECT STOK_KODU FROM TBLSIPATRA "
                                   "WHERE FISNO = 'S00000000000077' ORDER BY STRA_SIPKONT)"))
                  .toString(),
              QStringLiteral("XY123,FL-200"));
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIK14 FROM TBLFATUEK WHERE FATIRSNO = 'S00000000000077'")).toString(),
              QStringLiteral("NAKLİYE YAZILACAK"));

    // The state written back.
    EXPECT_EQ(durum(no, QStringLiteral("onaylanmis")), QStringLiteral("E"));
    EXPECT_EQ(durum(no, QStringLiteral("entegre")), QStringLiteral("E"));
    EXPECT_EQ(durum(no, QStringLiteral("entegre_no")), QStringLiteral("S00000000000077"));
    EXPECT_EQ(durum(no, QStringLiteral("aktaran")), QStringLiteral("OFIS1"));
    EXPECT_EQ(durum(no, QStringLiteral("siparis_yanit")), QStringLiteral("Yarın sevk edilir"));
    EXPECT_FALSE(durum(no, QStringLiteral("onay_tarih")).isEmpty());
    EXPECT_TRUE(basilanlar.isEmpty());  // "Basım" not ticked
}

TEST_F(AktarimEslemeTest, OrderNoteIsSplitIntoThreeHundredCharacterTexts)
{
    QString uzun;
    // The 250 letters cycle through a to z, so a wrong cut point changes the compared text.
    for (int i = 0; i < 250; ++i)
        uzun += QChar(u'a' + i % 26);
    // Each text holds up to 100 characters, so 250 splits into 100/100/50. Both 80 and exactly 100
    // leave ACIK9 and ACIK10 empty.
    const struct {
        const char* ad;
        QString not_;
        QString acik8, acik9, acik10;
    } durumlar[] = {
        {"250 characters", uzun, uzun.left(100), uzun.mid(100, 100), uzun.mid(200)},
        {"80 characters", uzun.left(80), uzun.left(80), {}, {}},
        {"exactly 100", uzun.left(100), uzun.left(100), {}, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Siparis s;
        s.not_ = d.not_;
        // Each case uses a new order, so the last recorded summary is the one just saved.
        const int no = siparisEkle(s);
        host->answer({true});
        ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)), DetaySonucu::Aktarildi);
        const ErpIzleyici::Belge& b = izleyici.kaydedilenler.last();
        EXPECT_EQ(b.acik[8], d.acik8);
        EXPECT_EQ(b.acik[9], d.acik9);
        EXPECT_EQ(b.acik[10], d.acik10);
        // The ERP's header-text table must hold the same split.
        EXPECT_EQ(deger(QStringLiteral("SELECT ACIK8 || '|' || ACIK9 || '|' || ACIK10 FROM TBLFATUEK WHERE FATIRSNO = ?"), {b.no})
                      .toString(),
                  d.acik8 + QLatin1Char('|') + d.acik9 + QLatin1Char('|') + d.acik10);
    }
}

TEST_F(AktarimEslemeTest, StockCodesAreCutBeforeTheFirstKSuffix)
{
    // The code is cut at the first _K even when more follows, as A_KB_K becoming A shows. A
    // lower-case _k is left alone.
    EXPECT_EQ(orders::erpStokKodu(QStringLiteral("XY123_K")), QStringLiteral("XY123"));
    EXPECT_EQ(orders::erpStokKodu(QStringLiteral("ABC_K2")), QStringLiteral("ABC"));
    EXPECT_EQ(orders::erpStokKodu(QStringLiteral("A_KB_K")), QStringLiteral("A"));
    EXPECT_EQ(orders::erpStokKodu(QStringLiteral("FR-100")), QStringLiteral("FR-100"));
    EXPECT_EQ(orders::erpStokKodu(QStringLiteral("AB_k1")), QStringLiteral("AB_k1"));  // only the capital suffix
}

// A price-condition order is one whose customer has a condition while the branch applies them.
TEST_F(AktarimEslemeTest, PriceConditionOnlyWhereTheCustomerHasOneAndTheBranchAppliesThem)
{
    // Branch 0 applies conditions, 1 does not and 2 gives no answer. Only C001 has a condition, so
    // only the first case takes the condition path.
    const struct {
        const char* ad;
        QString cari, sube;
        bool kosullu;
    } durumlar[] = {
        {"condition customer, branch applies", QStringLiteral("C001"), QStringLiteral("0"), true},
        {"condition customer, branch does not", QStringLiteral("C001"), QStringLiteral("1"), false},
        {"condition customer, branch without answer", QStringLiteral("C001"), QStringLiteral("2"), false},
        {"customer without condition, branch applies", QStringLiteral("C002"), QStringLiteral("0"), false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Siparis s;
        s.cari = d.cari;
        s.sube = d.sube;
        // Two lines, so the condition can be seen giving different rates and payment days per
        // line.
        s.kalemler = {{QStringLiteral("FR-100"), 2, 200}, {QStringLiteral("FL-200"), 1, 50}};
        const int no = siparisEkle(s);
        host->answer({true});
        ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)), DetaySonucu::Aktarildi);
        const ErpIzleyici::Belge& b = izleyici.kaydedilenler.last();
        const ErpIzleyici::Kalem& arvena = b.kalemler.at(0);
        const ErpIzleyici::Kalem& brema = b.kalemler.at(1);
        if (d.kosullu) {
            // On the condition path, both condition calls come first and lines are read through
            // ConditionLineAt instead of LineAt.
            EXPECT_EQ(b.cagrilar, (QStringList{QStringLiteral("UseCondition1"), QStringLiteral("UseCondition2"),
                                              QStringLiteral("ConditionLineAt 0"), QStringLiteral("ConditionLineAt 1")}));
            // K2: 5 % and 60 days on ARVENA, 2 % with the card's 30 days on the rest.
            EXPECT_EQ(arvena.erpKodu, QStringLiteral("K2"));
            EXPECT_EQ(arvena.erpKodu2, QStringLiteral("K2"));
            // 190 is 200 less 5 %, and the due date is the transfer date plus the 60 days.
            EXPECT_DOUBLE_EQ(arvena.erpFiyati, 190);
            EXPECT_EQ(arvena.odemeGunu, 60);
            EXPECT_EQ(arvena.vade, QDate(2026, 5, 9));
            // 49 is 50 less 2 %.
            EXPECT_DOUBLE_EQ(brema.erpFiyati, 49);
            EXPECT_EQ(brema.odemeGunu, 30);
        } else {
            EXPECT_EQ(b.cagrilar, (QStringList{QStringLiteral("NoCondition 1"), QStringLiteral("LineAt 0"),
                                              QStringLiteral("LineAt 1")}));
            EXPECT_EQ(arvena.erpKodu, QString());
            // Without a condition the price stays at 200, with no condition code, payment days or
            // due date.
            EXPECT_DOUBLE_EQ(arvena.erpFiyati, 200);
            EXPECT_EQ(arvena.odemeGunu, 0);
            EXPECT_FALSE(arvena.vade.isValid());
        }
    }
}

// --- the detail window's way in ----------------------------------------------------------------

using DetayAktarimTest = AktarimFixture;

TEST_F(DetayAktarimTest, RefusalsBeforeTheQuestionLeaveTheOrderWaiting)
{
    const int onaysiz = [&] {
        Siparis s;
        s.muhasebeOnay = QStringLiteral("H");
        return siparisEkle(s);
    }();
    const int kalemsiz = [&] {
        Siparis s;
        s.kalemler = {};
        return siparisEkle(s);
    }();
    const int normal = siparisEkle(Siparis{});
    // Only the last case reaches the question. The others stop before it, with a message or, for a
    // bad typed number, silently. With MUHASEBEONAY off, the unapproved order gets past the
    // approval check and is stopped by the number check instead.
    const struct {
        const char* ad;
        int no;
        bool muhasebeOnayi;
        QString belgeNo;
        DetaySonucu sonuc;
        QStringList mesajlar;
    } durumlar[] = {
        {"accounting approval missing", onaysiz, true, {}, DetaySonucu::Durdu,
         {QStringLiteral("1|Muhasebe Onayından sonra netsise çevirebilirsiniz....")}},
        {"approval not asked for", onaysiz, false, QStringLiteral("S0000000000001"), DetaySonucu::NumaraHatali, {}},
        {"no lines", kalemsiz, false, {}, DetaySonucu::Durdu, {QStringLiteral("1|Siparişte Kalem Bilgileri Bulunamadı")}},
        {"typed number of 14 characters", normal, false, QStringLiteral("S0000000000001"), DetaySonucu::NumaraHatali, {}},
        {"typed number of 16 characters", normal, false, QStringLiteral("S000000000000001"), DetaySonucu::NumaraHatali, {}},
        {"answered No", normal, false, {}, DetaySonucu::Vazgecildi, {kSoru}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Messages are cleared for each case so each expected list stands alone.
        host->clear();
        ayarlar.MUHASEBEONAY = d.muhasebeOnayi;
        auto g = detayGirdisi(d.no);
        g.belgeNo = d.belgeNo;
        EXPECT_EQ(orders::detaydanAktar(aktarimOrtami(), g), d.sonuc);
        EXPECT_EQ(mesajlar(*host), d.mesajlar);
        EXPECT_EQ(durum(d.no, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    }
    // No case left a row in the ERP's order, line, header-text or counter tables.
    EXPECT_EQ(erpSatirlari(), 0);
}

TEST_F(DetayAktarimTest, UnsavedHeaderEditIsSavedFirst)
{
    const int no = siparisEkle(Siparis{});
    auto g = detayGirdisi(no);
    // The hook runs before the order is read, so the edited note is what reaches ACIK8.
    g.ustKaydet = [&] { run(QStringLiteral("UPDATE tb_siparis SET siparis_not = 'düzeltildi' WHERE siparis_no = ?"), {no}); };
    host->answer({true});
    ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), g), DetaySonucu::Aktarildi);
    EXPECT_EQ(izleyici.kaydedilenler.last().acik[8], QStringLiteral("düzeltildi"));
}

TEST_F(DetayAktarimTest, AlreadyTransferredOrderIsRefusedAndAPressTwiceMakesOneDocument)
{
    const int no = siparisEkle(Siparis{});
    // Two yeses are queued: the second run still asks its question before refusing, as the message
    // list shows.
    host->answer({true, true});
    ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)), DetaySonucu::Aktarildi);
    EXPECT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)), DetaySonucu::AktarilmisTi);
    EXPECT_EQ(mesajlar(*host), (QStringList{kSoru, kTamam, kSoru,
                                             QStringLiteral("1|Sipariş sisteme aktarılmış tekrar aktaramazsınız..")}));
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);

    // Deleted and failed orders are not waiting either.
    for (const char* d : {"S", "X"}) {
        const int diger = siparisEkle(Siparis{});
        // The S and X states are set directly; both are refused like a transferred order and add
        // no document.
        run(QStringLiteral("UPDATE tb_siparis SET onaylanmis = ? WHERE siparis_no = ?"), {QString::fromLatin1(d), diger});
        host->answer({true});
        EXPECT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(diger)), DetaySonucu::AktarilmisTi) << d;
    }
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);
}

TEST_F(DetayAktarimTest, DocumentNumberIsTypedDrawnFromTheWindowsSeriesOrLeftToTheErp)
{
    // With SERIOTOGELSIN on, a typed number wins. Without one, a number is drawn from the window's
    // series, or from SERINO when that is empty, and passed to numaraGoster. With the setting off,
    // the ERP numbers the document itself and nothing is shown.
    const struct {
        const char* ad;
        bool otomatik;
        QString yazilan, seri;
        QString beklenen;
        QStringList gosterilen;
    } durumlar[] = {
        {"typed", true, QStringLiteral("K00000000000123"), QStringLiteral("B"), QStringLiteral("K00000000000123"), {}},
        {"drawn from the window's series", true, {}, QStringLiteral("B"), QStringLiteral("B00000000000001"),
         {QStringLiteral("B00000000000001")}},
        {"drawn from SERINO when the series is empty", true, {}, {}, QStringLiteral("S00000000000001"),
         {QStringLiteral("S00000000000001")}},
        {"left to the ERP", false, {}, QStringLiteral("B"), QStringLiteral("A00000000000001"), {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ayarlar.SERIOTOGELSIN = d.otomatik;
        // Each case uses a different series on a new order, so each drawn number ends in 1.
        const int no = siparisEkle(Siparis{});
        auto g = detayGirdisi(no);
        g.belgeNo = d.yazilan;
        g.seri = d.seri;
        QStringList gosterilen;
        g.numaraGoster = [&](const QString& n) { gosterilen << n; };
        host->answer({true});
        ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), g), DetaySonucu::Aktarildi);
        EXPECT_EQ(gosterilen, d.gosterilen);
        EXPECT_EQ(durum(no, QStringLiteral("entegre_no")), d.beklenen);
    }
}

TEST_F(DetayAktarimTest, RepresentativeChosenInTheWindowOnlyWithTheSetting)
{
    // With ISPLSCHANGE off, the window's P01 is ignored and the customer card's P02 stays in the
    // header.
    for (bool degisir : {false, true}) {
        SCOPED_TRACE(degisir);
        ayarlar.ISPLSCHANGE = degisir;
        const int no = siparisEkle(Siparis{});
        auto g = detayGirdisi(no);
        g.plasiyer = QStringLiteral("P01");
        host->answer({true});
        ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), g), DetaySonucu::Aktarildi);
        EXPECT_EQ(izleyici.kaydedilenler.last().plasiyer, degisir ? QStringLiteral("P01") : QStringLiteral("P02"));
    }
}

// A failure before or after the ERP's own save: the ERP tables, the number counter and the order
// are as they were, and the window gets back the number the header held.
TEST_F(DetayAktarimTest, FailedTransferLeavesTheOrderWaitingAndTheErpUnchanged)
{
    // Numbers are drawn so the test can see whether the counter goes back after each failure.
    ayarlar.SERIOTOGELSIN = true;
    // Both failure moments are tried in turn, each on a fresh order.
    for (auto an : {ErpIzleyici::HataAni::KayittanOnce, ErpIzleyici::HataAni::KayittanSonra}) {
        SCOPED_TRACE(int(an));
        host->clear();
        const int no = siparisEkle(Siparis{});
        izleyici.hataAni = an;
        izleyici.hataliSiparis = QString::number(no);
        auto g = detayGirdisi(no);
        // Printing is requested so the test can check that a failed transfer prints nothing.
        g.basim = true;
        QStringList gosterilen;
        g.numaraGoster = [&](const QString& n) { gosterilen << n; };
        host->answer({true});
        // The ERP's text comes back with a prefix added, and no success message follows the
        // question.
        EXPECT_EQ(hataMetni([&] { orders::detaydanAktar(aktarimOrtami(), g); }),
                  QStringLiteral("Netsis Uyari Mesajı: Cari hesap bloke"));
        // Each pass shows S00000000000001 twice. The second pass drawing that same number again
        // shows the counter went back after the first failure.
        EXPECT_EQ(gosterilen, (QStringList{QStringLiteral("S00000000000001"), QStringLiteral("S00000000000001")}));
        EXPECT_EQ(mesajlar(*host), QStringList{kSoru});
        EXPECT_EQ(durum(no, QStringLiteral("onaylanmis")), QStringLiteral("H"));
        EXPECT_EQ(durum(no, QStringLiteral("entegre_no")), QString());
        EXPECT_EQ(erpSatirlari(), 0);
        EXPECT_TRUE(basilanlar.isEmpty());
        // No transaction is left open on the fixture's connection after the exception.
        EXPECT_FALSE(conn->inTransaction());
    }
    // Once the cause is gone the same order goes through with the same number.
    izleyici.hataAni = ErpIzleyici::HataAni::Yok;
    // hataliSiparis still holds the second pass's order, which now goes through.
    const int no = izleyici.hataliSiparis.toInt();
    host->answer({true});
    EXPECT_EQ(orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)), DetaySonucu::Aktarildi);
    EXPECT_EQ(durum(no, QStringLiteral("entegre_no")), QStringLiteral("S00000000000001"));
}

TEST_F(DetayAktarimTest, PrintsWhenTickedAndOffersTheDispatchNote)
{
    // With ISIRSALIYE on, every successful transfer here ends with the dispatch-note question,
    // whether or not it prints.
    ayarlar.ISIRSALIYE = true;
    const struct {
        const char* ad;
        bool basim;
        bool evet;
        bool kanca;
        QStringList acilanlar;
    } durumlar[] = {
        {"printed, offer declined", true, false, true, {}},
        {"not printed, offer accepted", false, true, true, {QStringLiteral("C002")}},
        {"accepted before the dispatch window exists", true, true, false, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        host->clear();
        basilanlar.clear();
        const int no = siparisEkle(Siparis{});
        auto g = detayGirdisi(no);
        g.basim = d.basim;
        g.cariKodu = QStringLiteral("C002");
        QStringList acilanlar;
        // The third case leaves irsaliyeyeCevir unset, so a yes opens nothing and the transfer
        // still succeeds.
        if (d.kanca)
            g.irsaliyeyeCevir = [&](const QString& cari) { acilanlar << cari; };
        // The first answer is yes to the transfer; the second is d.evet for the dispatch-note
        // offer.
        host->answer({true, d.evet});
        ASSERT_EQ(orders::detaydanAktar(aktarimOrtami(), g), DetaySonucu::Aktarildi);
        EXPECT_EQ(mesajlar(*host),
                  (QStringList{kSoru, kTamam, QStringLiteral("?|Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")}));
        EXPECT_EQ(acilanlar, d.acilanlar);
        ASSERT_EQ(basilanlar.size(), d.basim ? 1 : 0);
        if (d.basim)
            EXPECT_EQ(basilanlar.first().ad, QStringLiteral("Sipariş %1").arg(durum(no, QStringLiteral("entegre_no"))));
    }
}

TEST_F(DetayAktarimTest, CompanyThatCannotBeOpenedFailsTheTransferAfterItsMessage)
{
    Siparis s;
    s.sube = QStringLiteral("9");  // no such branch in the ERP
    const int no = siparisEkle(s);
    host->answer({true});
    // The branch error is shown after the question, and then the transfer throws its own text.
    EXPECT_EQ(hataMetni([&] { orders::detaydanAktar(aktarimOrtami(), detayGirdisi(no)); }),
              QStringLiteral("Netsis Uyari Mesajı: Şirket açık değil"));
    EXPECT_EQ(mesajlar(*host), (QStringList{kSoru, QStringLiteral("1|Netsis Hata : Şube tanımlı değil: 9")}));
    EXPECT_EQ(durum(no, QStringLiteral("onaylanmis")), QStringLiteral("H"));
}

TEST_F(DetayAktarimTest, KernelThatCannotBeMadeStopsSilentlyAfterItsMessage)
{
    const int no = siparisEkle(Siparis{});
    auto o = aktarimOrtami();
    // An unregistered name makes the kernel impossible to build. Unlike a company error, this
    // returns ErpAcilamadi without throwing.
    o.erp.uygulama = QStringLiteral("YokBoyle");
    host->answer({true});
    EXPECT_EQ(orders::detaydanAktar(o, detayGirdisi(no)), DetaySonucu::ErpAcilamadi);
    EXPECT_EQ(mesajlar(*host),
              (QStringList{kSoru, QStringLiteral("1|NetopenX ayarları bulunamıyor...Tanımsız ERP uygulaması: YokBoyle")}));
    EXPECT_EQ(durum(no, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    EXPECT_FALSE(conn->inTransaction());
}

// --- the list's way in ---------------------------------------------------------------------------

// Counts the wait indicator's showings.
struct SayanBekleme : session::BeklemeHost {
    // gosterilen counts every showing, while derinlik tracks nesting. acikMi stays true until each
    // goster is matched by a gizle.
    int gosterilen = 0, derinlik = 0;
    void goster() override
    {
        ++gosterilen;
        ++derinlik;
    }
    void gizle() override { --derinlik; }
    bool acikMi() const override { return derinlik > 0; }
};

using ListeAktarimTest = AktarimFixture;

TEST_F(ListeAktarimTest, TransfersTheSelectedSkipsLockedAndStopsAtTheFailingOrder)
{
    auto bekleme = std::make_shared<SayanBekleme>();
    session::setBeklemeHost(bekleme);
    // Resets the global wait host when the test leaves scope, even after a failed assertion.
    struct Geri {
        ~Geri() { session::setBeklemeHost(nullptr); }
    } geri;

    const int a = siparisEkle(Siparis{});
    const int kilitli = [&] {
        Siparis s;
        s.kilitli = QStringLiteral("E");
        return siparisEkle(s);
    }();
    const int b = siparisEkle(Siparis{});
    const int hatali = siparisEkle(Siparis{});
    const int sonraki = siparisEkle(Siparis{});
    // The fourth selected order fails after its ERP save, with its own message.
    izleyici.hataAni = ErpIzleyici::HataAni::KayittanSonra;
    izleyici.hataliSiparis = QString::number(hatali);
    izleyici.hataMetni = QStringLiteral("Stok kartı kilitli: FL-200");

    QStringList ilerleme;
    host->answer({true});
    EXPECT_EQ(hataMetni([&] {
                  orders::listedenAktar(aktarimOrtami(), {a, kilitli, b, hatali, sonraki},
                                        [&](int i, int n, int no) {
                                            EXPECT_TRUE(bekleme->acikMi());
                                            ilerleme << QStringLiteral("%1/%2:%3").arg(i + 1).arg(n).arg(no);
                                        });
              }),
              QStringLiteral("Netsis Uyari Mesajı: Stok kartı kilitli: FL-200"));

    EXPECT_EQ(mesajlar(*host), QStringList{kSoru});  // the locked one is skipped without a word
    // The locked order still counts in the progress list, but sonraki never appears: the run stops
    // at the failing order.
    EXPECT_EQ(ilerleme, (QStringList{QStringLiteral("1/5:%1").arg(a), QStringLiteral("2/5:%1").arg(kilitli),
                                     QStringLiteral("3/5:%1").arg(b), QStringLiteral("4/5:%1").arg(hatali)}));
    // The indicator is shown once for the whole run and is closed again after the exception.
    EXPECT_EQ(bekleme->gosterilen, 1);
    EXPECT_FALSE(bekleme->acikMi());

    EXPECT_EQ(durum(a, QStringLiteral("onaylanmis")), QStringLiteral("E"));
    EXPECT_EQ(durum(b, QStringLiteral("onaylanmis")), QStringLiteral("E"));
    // The two transferred orders draw consecutive numbers, and the list path writes no answer
    // text.
    EXPECT_EQ(durum(a, QStringLiteral("entegre_no")), QStringLiteral("S00000000000001"));
    EXPECT_EQ(durum(b, QStringLiteral("entegre_no")), QStringLiteral("S00000000000002"));
    EXPECT_EQ(durum(a, QStringLiteral("siparis_yanit")), QString());
    EXPECT_EQ(durum(kilitli, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    // The failed order is marked X, with the ERP's message in HATAACK and no number.
    EXPECT_EQ(durum(hatali, QStringLiteral("onaylanmis")), QStringLiteral("X"));
    EXPECT_EQ(durum(hatali, QStringLiteral("HATAACK")), QStringLiteral("Stok kartı kilitli: FL-200"));
    EXPECT_EQ(durum(hatali, QStringLiteral("entegre_no")), QString());
    EXPECT_EQ(durum(sonraki, QStringLiteral("onaylanmis")), QStringLiteral("H"));

    // Two documents, both printed with the order's customer; nothing of the failed one.
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 2);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = ?"), {QString::number(hatali)}).toInt(), 0);
    ASSERT_EQ(basilanlar.size(), 2);
    EXPECT_EQ(basilanlar.at(0).ad, QStringLiteral("Sipariş S00000000000001"));
    EXPECT_EQ(basilanlar.at(1).ad, QStringLiteral("Sipariş S00000000000002"));
    // The failed order's number went back with it.
    EXPECT_EQ(deger(QStringLiteral("SELECT SON_NO FROM TBLBELGENO WHERE SERI = 'S'")).toInt(), 2);

    // "Hata  Göster" reads the text through the list.
    db::Query q = conn->query(QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    // KILIT is bound as NULL, and the failed order's text is read from the procedure's rows.
    q.bind(QStringLiteral("KILIT"), QVariant()).exec();
    QString listedekiHata;
    while (q.next())
        if (q.value(QStringLiteral("siparis_no")).toInt() == hatali)
            listedekiHata = q.value(QStringLiteral("HATAACK")).toString();
    EXPECT_EQ(listedekiHata, QStringLiteral("Stok kartı kilitli: FL-200"));
}

TEST_F(ListeAktarimTest, NothingSelectedOrNoMeansNothingHappens)
{
    const int no = siparisEkle(Siparis{});
    // An empty selection shows a message and asks nothing. A No to the question also returns
    // basladi false and writes nothing.
    EXPECT_FALSE(orders::listedenAktar(aktarimOrtami(), {}).basladi);
    EXPECT_EQ(mesajlar(*host), QStringList{QStringLiteral("1|İrsaliye'ye çevirilecek satırları seçmelisiniz...")});
    host->clear();
    host->answer({false});
    EXPECT_FALSE(orders::listedenAktar(aktarimOrtami(), {no}).basladi);
    EXPECT_EQ(mesajlar(*host), QStringList{kSoru});
    EXPECT_EQ(durum(no, QStringLiteral("onaylanmis")), QStringLiteral("H"));
    EXPECT_EQ(erpSatirlari(), 0);
}

TEST_F(ListeAktarimTest, OrdersNoLongerWaitingOrWithoutHeaderAreSkippedSilently)
{
    const int aktarilmis = siparisEkle(Siparis{});
    run(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E', entegre_no = 'ESKI' WHERE siparis_no = ?"), {aktarilmis});
    const int silinmis = siparisEkle(Siparis{});
    run(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = ?"), {silinmis});
    const int bekleyen = siparisEkle(Siparis{});
    host->answer({true});
    // 987654 does not exist and is skipped like the transferred and deleted orders, in selection
    // order. Only one question is asked for the whole run.
    const auto r = orders::listedenAktar(aktarimOrtami(), {aktarilmis, silinmis, 987654, bekleyen});
    EXPECT_EQ(r.aktarilanlar, QList<int>{bekleyen});
    EXPECT_EQ(r.atlananlar, (QList<int>{aktarilmis, silinmis, 987654}));
    EXPECT_EQ(mesajlar(*host), QStringList{kSoru});
    // The already transferred order keeps its old number.
    EXPECT_EQ(durum(aktarilmis, QStringLiteral("entegre_no")), QStringLiteral("ESKI"));
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);
}

TEST_F(ListeAktarimTest, PrintErrorIsShownAndTheRunGoesOn)
{
    const int a = siparisEkle(Siparis{});
    const int b = siparisEkle(Siparis{});
    auto o = aktarimOrtami();
    // Every print throws, so each order's print error is shown as its own message while both
    // transfers stand.
    o.erp.yazdir = [](const reports::Rapor&) { throw erp::ErpHatasi(QStringLiteral("Yazıcı hazır değil")); };
    host->answer({true});
    const auto r = orders::listedenAktar(o, {a, b});
    EXPECT_EQ(r.aktarilanlar, (QList<int>{a, b}));
    EXPECT_EQ(mesajlar(*host), (QStringList{kSoru, QStringLiteral("1|Hata: Yazıcı hazır değil"),
                                             QStringLiteral("1|Hata: Yazıcı hazır değil")}));
    EXPECT_EQ(durum(a, QStringLiteral("onaylanmis")), QStringLiteral("E"));
    EXPECT_EQ(durum(b, QStringLiteral("onaylanmis")), QStringLiteral("E"));
}

// --- two workstations at once -------------------------------------------------------------------

// Records messages from two threads.
class KilitliHost : public testsupport::RecordingDialogHost {
public:
    // Both overrides lock m before touching messages, because the two threads report at the same
    // time. sorguSor records the question and always answers yes.
    void uyariGoster(const QString& text, int kind) override
    {
        std::lock_guard<std::mutex> k(m);
        RecordingDialogHost::uyariGoster(text, kind);
    }
    bool sorguSor(const QString& text) override
    {
        std::lock_guard<std::mutex> k(m);
        messages << Message{text, SorguKind};
        return true;
    }
    std::mutex m;
};

TEST_F(AktarimFixture, TwoWorkstationsTransferringOneOrderAtOnceMakeOneDocument)
{
    // Numbers are drawn so that the hook on number drawing fires inside the first transfer.
    ayarlar.SERIOTOGELSIN = true;
    const int no = siparisEkle(Siparis{});
    auto kayitci = std::make_shared<KilitliHost>();
    common::setDialogHost(kayitci);

    // The second workstation starts while the first is inside its transfer (drawing the number)
    // and must wait for it, then find the order transferred.
    std::latch birinciIcerde(1), ikinciBasliyor(1);
    std::atomic<bool> ilkCekis{true}, ikinciSaymadi{true};
    // Only the first call blocks. It lets the main thread start the second workstation, waits for
    // that one to begin, then sleeps so the second transfer reaches the point where it must wait
    // for the first.
    erp::numaraCekilirken = [&](const QString&) {
        if (!ilkCekis.exchange(false))
            return;
        birinciIcerde.count_down();
        ikinciBasliyor.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    };
    // Clears the global hook at scope exit so other tests never see it.
    struct Temizle {
        ~Temizle() { erp::numaraCekilirken = nullptr; }
    } temizle;

    DetaySonucu sonuc[2] = {DetaySonucu::Durdu, DetaySonucu::Durdu};
    QString hata[2];
    // Each thread opens its own connection and uses the plain embedded ERP. sonuc and hata are
    // each written by one thread and read only after join.
    auto aktar = [&](int i) {
        try {
            auto c = tdb.open(QStringLiteral("test.t%1.v1").arg(i + 1));
            auto o = aktarimOrtami(c.get());
            o.erp.uygulama = QStringLiteral("Gomulu");
            // The second thread releases the first just before starting its transfer. The exchange
            // makes sure each latch is counted down only once, since counting a latch below zero
            // is undefined.
            if (i == 1 && ikinciSaymadi.exchange(false))
                ikinciBasliyor.count_down();
            sonuc[i] = orders::detaydanAktar(o, detayGirdisi(no));
        } catch (const erp::ErpHatasi& e) {
            hata[i] = e.mesaj();
        } catch (const std::exception& e) {
            hata[i] = QString::fromUtf8(e.what());
        }
        // Whoever failed early must not leave the other waiting.
        if (i == 0 && ilkCekis.exchange(false))
            birinciIcerde.count_down();
        if (i == 1 && ikinciSaymadi.exchange(false))
            ikinciBasliyor.count_down();
    };
    std::thread birinci(aktar, 0);
    // The second thread is started only once the first is inside number drawing.
    birinciIcerde.wait();
    std::thread ikinci(aktar, 1);
    birinci.join();
    ikinci.join();
    common::setDialogHost(nullptr);

    EXPECT_EQ(hata[0], QString());
    EXPECT_EQ(hata[1], QString());
    EXPECT_EQ(sonuc[0], DetaySonucu::Aktarildi);
    EXPECT_EQ(sonuc[1], DetaySonucu::AktarilmisTi);
    // There is one document and one drawn number: the second transfer found the order already
    // transferred.
    EXPECT_EQ(adet(QStringLiteral("TBLSIPAMAS")), 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT SON_NO FROM TBLBELGENO WHERE SERI = 'S'")).toInt(), 1);
    EXPECT_EQ(durum(no, QStringLiteral("entegre_no")), QStringLiteral("S00000000000001"));
    QStringList uyarilar;
    for (const auto& m : kayitci->messages)
        if (m.kind != RecordingDialogHost::SorguKind)
            uyarilar << m.text;
    // The list is sorted because the two threads' messages can arrive in either order.
    uyarilar.sort();
    EXPECT_EQ(uyarilar, (QStringList{QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                     QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..")}));
}

} // namespace
