/*
 * Tests the ERP layer against the fixture database in four groups. The first covers document
 * number drawing: format, counters per kind and series, continuation after saved orders, and
 * exclusion between two connections. The others cover price conditions on order lines, the main
 * window's free functions (KernelCreate, SirketCreate, KosulKontrol, SiparisBas, GetFaturaNo), and
 * choosing the implementation through the factory registry and the workstation settings file.
 * Errors are observed either as ErpHatasi messages caught by hataMetni or as dialog messages
 * recorded by ScopedDialogHost.
 */
#include "ErpFixture.h"

#include "common/IniFile.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "erp/GomuluErp.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <latch>
#include <sqlite3.h>
#include <thread>

using erp::ErpHatasi;
using testsupport::RecordingDialogHost;
using testsupport::ScopedDialogHost;

namespace {

// Returns the message of an ErpHatasi thrown by f, or the fixed text "(hata yok)" when f returns
// normally; other exception types propagate to the test.
QString hataMetni(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ErpHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(hata yok)");
}

// --- numbers -----------------------------------------------------------------------------------

using NumaraTest = ErpFixture;

// GetFaturaNo draws from the same counter as order documents, so the order's next "S" is 2.
// Lowercase "s" counts as "S", and a waybill document starts its own "S" at 1. Series plus
// zero-padded counter always make 15 characters, so "SIP" leaves 12 digits.
TEST_F(NumaraTest, NumbersAreFifteenCharactersCountedPerKindAndSeries)
{
    ac();
    auto siparisBelgesi = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    auto irsaliyeBelgesi = kernel->NewDocument(*sirket, erp::btIrsaliye);
    EXPECT_EQ(erp::GetFaturaNo(kernel.get(), sirket.get(), QStringLiteral("S")), QStringLiteral("S00000000000001"));
    EXPECT_EQ(siparisBelgesi->NewNumber(QStringLiteral("s")), QStringLiteral("S00000000000002"));
    EXPECT_EQ(siparisBelgesi->NewNumber(QStringLiteral("B")), QStringLiteral("B00000000000001"));
    EXPECT_EQ(irsaliyeBelgesi->NewNumber(QStringLiteral("S")), QStringLiteral("S00000000000001"));
    EXPECT_EQ(siparisBelgesi->NewNumber(QStringLiteral("SIP")), QStringLiteral("SIP000000000001"));
    // A series of only a space counts as empty, and a 15-character series leaves no room for
    // digits; both are refused.
    EXPECT_EQ(hataMetni([&] { siparisBelgesi->NewNumber(QStringLiteral(" ")); }), QStringLiteral("Belge serisi boş olamaz"));
    EXPECT_EQ(hataMetni([&] { siparisBelgesi->NewNumber(QStringLiteral("ABCDEFGHIJKLMNO")); }),
              QStringLiteral("Belge serisi çok uzun: ABCDEFGHIJKLMNO"));
}

// A series' counter continues from the highest saved number. With K…41 and K…7 typed by hand, the
// next draw is 42. Orders saved by hand as 43 and 44 then push the next draw to 45.
TEST_F(NumaraTest, NewSeriesContinuesAfterExistingDocumentsAndSkipsNumbersTypedByHand)
{
    // No ac call precedes this, so siparis opens the kernel and the company itself.
    siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("K00000000000041"));
    siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("K00000000000007"));
    EXPECT_EQ(erp::GetFaturaNo(kernel.get(), sirket.get(), QStringLiteral("K")), QStringLiteral("K00000000000042"));
    siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("K00000000000043"));
    siparis(QStringLiteral("C002"), {{QStringLiteral("FR-100"), 1}}, QStringLiteral("K00000000000044"));
    EXPECT_EQ(erp::GetFaturaNo(kernel.get(), sirket.get(), QStringLiteral("K")), QStringLiteral("K00000000000045"));
}

TEST_F(NumaraTest, TwoConnectionsDrawingAtOnceNeverGetTheSameNumber)
{
    // Two threads draw 150 numbers each from series E, so all 300 must be distinct and E…300 must
    // be among them.
    constexpr int kHerBiri = 150;
    QStringList numaralar[2];
    QString hatalar[2];
    std::latch hazir(2);
    auto cek = [this, &numaralar, &hatalar, &hazir](int i) {
        bool geldi = false;
        try {
            // Each thread opens its own connection under its own name, so the draws really compete
            // through separate database handles.
            auto c = tdb.open(QStringLiteral("test.t%1.v1").arg(i + 1));
            auto k = erp::ErpFabrikasi::olustur(ortam(c.get()));
            auto s = k->OpenCompany(0, {}, QStringLiteral("TEMELSET"), {}, {}, {}, 0);
            // Both connections are open before either draws.
            geldi = true;
            hazir.arrive_and_wait();
            for (int n = 0; n < kHerBiri; ++n) {
                // A document per number, as the windows draw them.
                auto b = k->NewDocument(*s, erp::btMusteriSiparisi);
                numaralar[i] << b->NewNumber(QStringLiteral("E"));
            }
        } catch (const ErpHatasi& e) {
            hatalar[i] = e.mesaj();
        } catch (const std::exception& e) {
            hatalar[i] = QString::fromUtf8(e.what());
        }
        // A thread that failed before reaching the latch still counts it down, otherwise the other
        // thread would wait forever in arrive_and_wait.
        if (!geldi)
            hazir.count_down();
    };
    std::thread a(cek, 0), b(cek, 1);
    a.join();
    b.join();
    EXPECT_EQ(hatalar[0], QString());
    EXPECT_EQ(hatalar[1], QString());
    ASSERT_EQ(numaralar[0].size(), kHerBiri);
    ASSERT_EQ(numaralar[1].size(), kHerBiri);
    // A set removes duplicates, so a size of 300 proves that no number was handed out twice.
    QSet<QString> hepsi;
    for (const QStringList& l : numaralar)
        for (const QString& n : l) {
            EXPECT_EQ(n.size(), 15) << n.toStdString();
            hepsi.insert(n);
        }
    EXPECT_EQ(hepsi.size(), 2 * kHerBiri);
    EXPECT_TRUE(hepsi.contains(QStringLiteral("E00000000000300")));
}

// While one workstation has raised a series' counter and not yet read it back, a second one
// draws from the same series. It must be kept out until the first is done; were the counter
// not held, both would leave with the same number.
TEST_F(NumaraTest, SecondWorkstationCannotDrawWhileTheCounterIsRaised)
{
    ac();
    auto ikinci = tdb.open(QStringLiteral("test.t2.v1"));
    // Fail at once instead of waiting out the lock.
    sqlite3_busy_timeout(db::embedded::handleOf(*ikinci), 0);
    auto ikinciKernel = erp::ErpFabrikasi::olustur(ortam(ikinci.get()));
    auto ikinciSirket = ikinciKernel->OpenCompany(0, {}, QStringLiteral("TEMELSET"), {}, {}, {}, 0);
    auto ikinciBelge = ikinciKernel->NewDocument(*ikinciSirket, erp::btMusteriSiparisi);
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);

    // Clears the global hook on every exit, including an ASSERT failure inside the loop, so later
    // draws never call into this test's destroyed lambda.
    struct KancaTemizle {
        ~KancaTemizle() { erp::numaraCekilirken = nullptr; }
    } temizle;
    // The counter row is new (first draw of the series) or already there.
    struct Durum {
        const char* ad;
        QString seri;
        int oncekiler;
        QString ilkBeklenen, sonrakiBeklenen;
    };
    // For F, three earlier draws bring the counter to 3, so the intercepted draw expects 4 and the
    // second workstation's later draw expects 5.
    const QList<Durum> durumlar{
        {"new series", QStringLiteral("E"), 0, QStringLiteral("E00000000000001"), QStringLiteral("E00000000000002")},
        {"existing series", QStringLiteral("F"), 3, QStringLiteral("F00000000000004"), QStringLiteral("F00000000000005")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        for (int i = 0; i < d.oncekiler; ++i)
            belge->NewNumber(d.seri);
        bool araya = true;
        QString arayaGirenNo, arayaGirenHata;
        // The hook runs inside the first draw while the counter is held. araya is cleared before
        // the second workstation draws, because that draw goes through the same global hook and
        // would otherwise recurse.
        erp::numaraCekilirken = [&](const QString& seri) {
            if (!araya)
                return;
            araya = false;
            EXPECT_EQ(seri, d.seri);
            try {
                arayaGirenNo = ikinciBelge->NewNumber(d.seri);
            } catch (const ErpHatasi& e) {
                arayaGirenHata = e.mesaj();
            }
        };
        const QString ilk = belge->NewNumber(d.seri);
        erp::numaraCekilirken = nullptr;
        // If araya is still true, the hook never ran and the test would prove nothing about
        // locking.
        ASSERT_FALSE(araya) << "the counter was not raised through the drawing path";
        EXPECT_NE(ilk, arayaGirenNo) << "both workstations got " << ilk.toStdString();
        EXPECT_EQ(arayaGirenNo, QString()) << arayaGirenNo.toStdString();
        // The hook runs on the thread that holds the lock, so a waiting second connection could
        // never succeed; the zero busy timeout turns that wait into this immediate error.
        EXPECT_EQ(arayaGirenHata, QStringLiteral("Veritabanı hatası: Unable to fetch row: database is locked"));
        EXPECT_EQ(ilk, d.ilkBeklenen);
        // Once the first is done the second gets the next number.
        EXPECT_EQ(ikinciBelge->NewNumber(d.seri), d.sonrakiBeklenen);
    }
}

// --- conditions ---------------------------------------------------------------------------------

using KosulTest = ErpFixture;

// FR-100 is an ARVENA product, so K2's brand row gives 200 less 5 % = 190 with 60 days. FL-200 is
// a BREMA product and falls to the every-brand row: 50 less 2 % = 49, and because that row's term
// is 0 the customer's 30 days apply. Without a condition the card price is 200 with 0 days. C002
// has no condition code and gets 80 with its own 45 days. Due dates are the header date plus the
// days.
TEST_F(KosulTest, LineViewsTakeTheProductCardOrTheCustomersCondition)
{
    ac();
    const QDate gun = tarih().date();
    struct Durum {
        const char* ad;
        QString cari, stok;
        bool kosullu;
        erp::KalemGorunumu beklenen;
    };
    const QList<Durum> durumlar{
        {"brand row of the condition", QStringLiteral("C001"), QStringLiteral("FR-100"), true,
         {QStringLiteral("K2"), 190, 60, gun.addDays(60)}},
        {"condition row for every brand, customer's term", QStringLiteral("C001"), QStringLiteral("FL-200"), true,
         {QStringLiteral("K2"), 49, 30, gun.addDays(30)}},
        {"product card", QStringLiteral("C001"), QStringLiteral("FR-100"), false, {QString(), 200, 0, gun}},
        {"customer without a condition", QStringLiteral("C002"), QStringLiteral("YG-300"), true,
         {QString(), 80, 45, gun.addDays(45)}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
        belge->Prepare(0);
        belge->Header().CustomerCode(d.cari);
        belge->Header().HeaderDate(1, tarih());
        if (d.kosullu) {
            belge->UseCondition1();
            belge->UseCondition2();
        } else {
            belge->NoCondition(true);
        }
        belge->NewLine(d.stok).Quantity(1);
        // ConditionLineAt is refused on a document without a condition, so that case reads the
        // plain line view.
        const erp::KalemGorunumu g = d.kosullu ? belge->ConditionLineAt(0) : belge->LineAt(0);
        EXPECT_EQ(g.ErpCode, d.beklenen.ErpCode);
        EXPECT_DOUBLE_EQ(g.ErpPrice, d.beklenen.ErpPrice);
        EXPECT_EQ(g.PaymentDays, d.beklenen.PaymentDays);
        EXPECT_EQ(g.DueDate, d.beklenen.DueDate);
    }
}

// The line price is set to 190 × 1.1 = 209, saved as STHAR_BF 209.0. The due date is 10 March plus
// 60 days, which is 9 May.
TEST_F(KosulTest, ConditionOrderKeepsTheConditionAndTheDueDateOfItsLines)
{
    ac();
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    belge->Prepare(0);
    belge->Header().DocumentNumber(QStringLiteral("S00000000000001"));
    belge->Header().CustomerCode(QStringLiteral("C001"));
    belge->Header().HeaderDate(1, tarih());
    belge->UseCondition1();
    belge->UseCondition2();
    erp::IFatKalem& k = belge->NewLine(QStringLiteral("FR-100"));
    k.Quantity(1);
    const erp::KalemGorunumu g = belge->ConditionLineAt(0);
    k.ErpCode(g.ErpCode);
    k.ErpCode2(g.ErpCode);
    k.ErpPrice(g.ErpPrice * 1.1);  // the customer's multiplier
    k.PaymentDays(g.PaymentDays);
    k.DueDate(g.DueDate);
    belge->Save();
    // The condition code must reach the order header as well as its line.
    EXPECT_EQ(deger(QStringLiteral("SELECT KOSULKODU FROM TBLSIPAMAS")).toString(), QStringLiteral("K2"));
    EXPECT_EQ(deger(QStringLiteral("SELECT KOSULKODU || '|' || STHAR_ODEGUN || '|' || VADE_TARIHI || '|' || STHAR_BF "
                                   "FROM TBLSIPATRA"))
                  .toString(),
              QStringLiteral("K2|60|2026-05-09 00:00:00|209.0"));
}

// Enforced order: a customer code is needed, the customer must exist, and step 2 needs step 1.
// Conditioned line views exist only while a condition is applied, and NoCondition(true) turns that
// off again.
TEST_F(KosulTest, ConditionStepsOutOfOrderAreRefused)
{
    ac();
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    belge->Prepare(0);
    EXPECT_EQ(hataMetni([&] { belge->UseCondition1(); }), QStringLiteral("Koşul için cari kodu gerekli"));
    belge->Header().CustomerCode(QStringLiteral("C777"));
    EXPECT_EQ(hataMetni([&] { belge->UseCondition1(); }), QStringLiteral("Cari kartı bulunamadı: C777"));
    belge->Header().CustomerCode(QStringLiteral("C001"));
    EXPECT_EQ(hataMetni([&] { belge->UseCondition2(); }),
              QStringLiteral("Koşulun ikinci adımı birinciden önce çağrıldı"));
    belge->NewLine(QStringLiteral("FR-100")).Quantity(1);
    EXPECT_EQ(hataMetni([&] { belge->ConditionLineAt(0); }),
              QStringLiteral("Koşul uygulanmayan belgede koşullu kalem istenemez"));
    belge->UseCondition1();
    belge->UseCondition2();
    EXPECT_EQ(belge->ConditionLineAt(0).ErpCode, QStringLiteral("K2"));
    belge->NoCondition(true);
    EXPECT_EQ(hataMetni([&] { belge->ConditionLineAt(0); }),
              QStringLiteral("Koşul uygulanmayan belgede koşullu kalem istenemez"));
    // The document has one line, so index 1 is out of range.
    EXPECT_EQ(hataMetni([&] { belge->LineAt(1); }), QStringLiteral("Kalem bulunamadı: sıra 1"));
}

// --- the main window's ERP steps -----------------------------------------------------------------

using OturumTest = ErpFixture;

// On success KernelCreate leaves run false and shows nothing. On failure it returns null, sets run
// to true and shows one kind-1 message prefixed with the settings text.
TEST_F(OturumTest, KernelCreateReportsAnUnknownImplementationAndSetsTheStopFlag)
{
    ScopedDialogHost host;
    erp::ErpOrtami o = ortam();
    bool run = false;
    auto k = erp::KernelCreate(o, run);
    EXPECT_TRUE(k);
    EXPECT_FALSE(run);
    EXPECT_TRUE(host->messages.isEmpty());

    o.uygulama = QStringLiteral("WebServis");
    auto yok = erp::KernelCreate(o, run);
    EXPECT_FALSE(yok);
    EXPECT_TRUE(run);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("NetopenX ayarları bulunamıyor...Tanımsız ERP uygulaması: WebServis"));
    EXPECT_EQ(host->messages[0].kind, 1);

    host->clear();
    run = false;
    // Closing the fixture's connection makes ortam hand over a connection that is already closed.
    conn->close();
    EXPECT_FALSE(erp::KernelCreate(ortam(), run));
    EXPECT_TRUE(run);
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("NetopenX ayarları bulunamıyor...Şirket veritabanına bağlantı yok")});
}

// Branch 7 is not among the seeded branches 0 to 2. SirketCreate then shows the error and returns
// null, and a null kernel is reported the same way.
TEST_F(OturumTest, SirketCreateOnAnUnknownBranchShowsTheErpTextAndLaterCallsFail)
{
    ScopedDialogHost host;
    bool run = false;
    auto k = erp::KernelCreate(ortam(), run);
    ASSERT_TRUE(k);
    const erp::ErpKimligi kimlik{QStringLiteral("TERVANA2026"), QStringLiteral("NETSIS"), QStringLiteral("gizli")};
    auto s = erp::SirketCreate(k.get(), 7, kimlik);
    EXPECT_FALSE(s);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("Netsis Hata : Şube tanımlı değil: 7"));
    EXPECT_EQ(host->messages[0].kind, 1);
    // GetFaturaNo wraps the underlying error with its own prefix, both for a null company here and
    // for an empty series below.
    EXPECT_EQ(hataMetni([&] { erp::GetFaturaNo(k.get(), s.get(), QStringLiteral("S")); }),
              QStringLiteral("Numara Alınamadı. Hata mesaji: Şirket açık değil"));

    host->clear();
    EXPECT_FALSE(erp::SirketCreate(nullptr, 0, kimlik));
    EXPECT_EQ(host->texts(), QStringList{QStringLiteral("Netsis Hata : ERP çekirdeği açık değil")});

    auto acik = erp::SirketCreate(k.get(), 1, kimlik);
    ASSERT_TRUE(acik);
    EXPECT_EQ(acik->SubeKodu(), 1);
    EXPECT_EQ(hataMetni([&] { erp::GetFaturaNo(k.get(), acik.get(), QString()); }),
              QStringLiteral("Numara Alınamadı. Hata mesaji: Belge serisi boş olamaz"));
    // The close functions take the owning pointers by reference and leave them empty.
    erp::SirketClose(acik);
    erp::KernelClose(k);
    EXPECT_FALSE(acik);
    EXPECT_FALSE(k);
}

// Branch 0 holds 'E' and answers true. Branch 1 holds 'H', 2 holds NULL and 5 has no row, and all
// three answer false.
TEST_F(OturumTest, KosulKontrolAnswersFromTheBranchParameters)
{
    ac();
    const struct {
        int sube;
        bool beklenen;
    } durumlar[] = {{0, true}, {1, false}, {2, false}, {5, false}};
    for (const auto& d : durumlar)
        EXPECT_EQ(erp::KosulKontrol(kernel.get(), sirket.get(), d.sube), d.beklenen) << "branch " << d.sube;
    run(QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'e' WHERE SUBE_KODU = 1"));
    EXPECT_FALSE(erp::KosulKontrol(kernel.get(), sirket.get(), 1));  // the flag is compared exactly
}

TEST_F(OturumTest, SiparisBasPrintsTheSavedOrderWithItsNumber)
{
    // The PDF is turned into text with pdftotext, so the test cannot check anything without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ScopedDialogHost host;
    // FR-100 has gross 200 with a 10 % first discount, 180 each. The expected totals show YG-300
    // at its card price of 80, and 440 plus VAT 80 gives the 520 grand total.
    const QString no = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 2, 200, {10}},
                                                        {QStringLiteral("YG-300"), 1}},
                               QStringLiteral("S00000000000123"));
    erp::SiparisBas(kernel.get(), sirket.get(), no, QStringLiteral("C001"));
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(basilanlar.size(), 1);

    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("siparis.pdf"));
    // The single recorded report is rendered to a PDF file so its text can be searched.
    ASSERT_TRUE(reports::pdfYaz(basilanlar[0], dosya));
    const QString metin = testsupport::pdfMetni(dosya);
    // 2 × 180 + 1 × 80 = 440; VAT 72 + 8.
    for (const QString& parca :
         {QStringLiteral("MÜŞTERİ SİPARİŞİ"), QStringLiteral("Belge No : S00000000000123"), QStringLiteral("Tarih : 10.03.2026"),
          QStringLiteral("Cari : C001 ŞİŞLİ OTO"), QStringLiteral("FR-100"), QStringLiteral("FREN BALATASI ÖN"),
          QStringLiteral("YG-300"), QStringLiteral("180,00"), QStringLiteral("360,00"), QStringLiteral("Genel Toplam : 520,00"),
          QStringLiteral("KDV : 80,00"), QStringLiteral("Sayfa 1 / 1")})
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n--- PDF text ---\n" << metin.toStdString();
}

// SiparisBas catches each failure and shows it as a kind-1 message: a customer code that does not
// match the order, a null company, and an environment without yazdir. Nothing reaches basilanlar.
TEST_F(OturumTest, SiparisBasShowsPrintFailuresInsteadOfRaisingThem)
{
    ScopedDialogHost host;
    const QString no = siparis(QStringLiteral("C001"), {{QStringLiteral("FR-100"), 1}});
    erp::SiparisBas(kernel.get(), sirket.get(), no, QStringLiteral("C002"));
    erp::SiparisBas(kernel.get(), nullptr, no, QStringLiteral("C001"));

    erp::ErpOrtami hedefsiz = ortam();
    hedefsiz.yazdir = nullptr;
    auto k = erp::ErpFabrikasi::olustur(hedefsiz);
    auto s = k->OpenCompany(0, {}, {}, {}, {}, {}, 0);
    erp::SiparisBas(k.get(), s.get(), no, QStringLiteral("C001"));

    EXPECT_EQ(host->texts(), (QStringList{QStringLiteral("Hata: Belge bulunamadı: %1 / C002").arg(no),
                                          QStringLiteral("Hata: Şirket açık değil"),
                                          QStringLiteral("Hata: Yazdırma hedefi tanımlı değil")}));
    for (const auto& m : host->messages)
        EXPECT_EQ(m.kind, 1);
    EXPECT_TRUE(basilanlar.isEmpty());
}

// --- choosing the implementation ------------------------------------------------------------------

// An implementation that only records what is done with it.
struct Kayit {
    // The steps in the order they happened, shared by the kernel and every company it opens.
    QStringList adimlar;
};

class KayitSirketi : public erp::ISirket {
public:
    explicit KayitSirketi(Kayit& k) : m_k(k) {}
    int SubeKodu() const override { return 0; }
    void Close() override { m_k.adimlar << QStringLiteral("Close"); }

private:
    Kayit& m_k;
};

// Opens companies that log into the same Kayit, and throws from NewDocument so that a number draw
// fails after the company is already open.
class KayitKerneli : public erp::IKernel {
public:
    explicit KayitKerneli(Kayit& k) : m_k(k) {}
    std::unique_ptr<erp::ISirket> OpenCompany(int, const QString& sirket, const QString&, const QString&,
                                              const QString& kullanici, const QString&, int sube) override
    {
        // Logs company name, user and branch, matching what SirketCreate passes from the identity
        // and branch.
        m_k.adimlar << QStringLiteral("OpenCompany %1 %2 %3").arg(sirket, kullanici).arg(sube);
        return std::make_unique<KayitSirketi>(m_k);
    }
    std::unique_ptr<erp::IBelge> NewDocument(erp::ISirket&, int) override
    {
        throw ErpHatasi(QStringLiteral("servis yanıt vermedi"));
    }
    std::unique_ptr<erp::ISorgu> NewQuery(erp::ISirket&) override { return nullptr; }
    std::unique_ptr<erp::IYazici> NewPrinter(erp::ISirket&) override { return nullptr; }
    void Release() override { m_k.adimlar << QStringLiteral("Release"); }

private:
    Kayit& m_k;
};

// uygulamaAyari reads ERP/Uygulama and falls back to "Gomulu" when there is no file. The lowercase
// "deneme" still reaches the factory registered as "Deneme", as the recorded OpenCompany shows.
TEST_F(OturumTest, TheWorkstationSettingChoosesTheImplementationAndTheSessionClosesAfterAFailure)
{
    Kayit kayit;
    erp::ErpFabrikasi::kaydet(QStringLiteral("Deneme"),
                              [&kayit](const erp::ErpOrtami&) { return std::make_unique<KayitKerneli>(kayit); });
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ayarlar.ini"));
    EXPECT_EQ(erp::uygulamaAyari(ini), QStringLiteral("Gomulu"));  // no file
    common::IniFile f;
    f.setValue(QStringLiteral("ERP"), QStringLiteral("Uygulama"), QStringLiteral("deneme"));
    ASSERT_TRUE(f.save(ini));
    EXPECT_EQ(erp::uygulamaAyari(ini), QStringLiteral("deneme"));

    ScopedDialogHost host;
    erp::ErpOrtami o = ortam();
    o.uygulama = erp::uygulamaAyari(ini);
    const QString hata = hataMetni([&] {
        // When the failed draw throws out of this scope, the session closes the company before
        // releasing the kernel, which the recorded Close then Release confirms.
        erp::ErpOturumu oturum;
        bool run = false;
        oturum.kernel = erp::KernelCreate(o, run);
        ASSERT_FALSE(run);
        oturum.sirket = erp::SirketCreate(oturum.kernel.get(), 3, {QStringLiteral("TERVANA2026"), QStringLiteral("NETSIS"), {}});
        erp::GetFaturaNo(oturum.kernel.get(), oturum.sirket.get(), QStringLiteral("S"));
    });
    EXPECT_EQ(hata, QStringLiteral("Numara Alınamadı. Hata mesaji: servis yanıt vermedi"));
    EXPECT_EQ(kayit.adimlar, (QStringList{QStringLiteral("OpenCompany TERVANA2026 NETSIS 3"), QStringLiteral("Close"),
                                          QStringLiteral("Release")}));
    EXPECT_TRUE(host->messages.isEmpty());
    // Replaces the recording factory with one that throws, so a later use of the name cannot reach
    // a kernel bound to this test's local kayit.
    erp::ErpFabrikasi::kaydet(QStringLiteral("Deneme"), [](const erp::ErpOrtami& o) -> std::unique_ptr<erp::IKernel> {
        throw ErpHatasi(QStringLiteral("kaldırıldı: %1").arg(o.uygulama));
    });
}

} // namespace
