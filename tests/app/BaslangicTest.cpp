// The main window's start-up sequence, its early ends, the exit question and the modal backdrop.
#include "AnaPencereOrtami.h"

#include "common/Utils.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "ui/TfrmUserPasswordChange.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;

namespace {

// Expected step trace in the order FormShow must produce it. The numbers make a shift or a swap
// plain in a failure diff. Full runs compare it after adimlar has dropped hook entries; runs that
// end early compare the raw trace or only its last entry.
const QStringList kTumAdimlar = {
    "1 GirisEkrani",  "2 OturumKontrol", "3 SifreDegistir",   "4 AcilisMesaji",    "5 AyarlarYukle",
    "6 CariSecimi",   "7 ProgramAktifMi", "8 EkranHazirla",   "9 PlasiyerListesiYukle", "10 AppUserKontrol",
    "11 KriterListeleriYukle", "12 tmrTakipListesi", "13 GetGridValues", "14 Baslik", "15 ProfilAyarla",
    "16 VadeKontrol", "17 WebCache",     "18 Yetkiler",       "19 OzelYaslandirma", "20 tmrKontrol",
    "21 BildirimSesi", "22 VersiyonKontrol", "23 SiparisBakiye", "24 mmStokHareket", "25 ModalKancalari",
    "26 Zamanlayicilar", "27 OturumAcik"};

// Hooks of other subsystems record themselves in the same trace, so their place in the order shows.
// The criteria lists and the column settings are not among them: the real pages fill those steps,
// and the pages' test looks at what they loaded (AnaSayfalar).
void kancalariIzle(app::TfrmListeMain& w)
{
    // Each of the twelve names gets a hook that appends "kanca <name>" to the same baslangicIzi
    // list the steps write to. Their positions among the numbered steps then show where each
    // subsystem runs.
    for (const char* ad : {"AcilisMesaji", "PlasiyerListesiYukle", "ProfilAyarla",
                           "VadeKontrol", "CekSenetUyari", "DigerSanalPos", "WebCacheTemizle", "SiparisBakiye",
                           "MusteriDegisti", "AyarlarUygulandi", "EkranHazirla", "YetkiYukle"}) {
        // Built once per name and captured by value, so each lambda keeps its own name after the
        // loop moves on to the next literal.
        const QString a = QString::fromLatin1(ad);
        // The "kanca " prefix is what adimlar filters on; changing it here means changing it there
        // too.
        w.kancaEkle(a, [a](app::TfrmListeMain& m) { m.baslangicIzi << QStringLiteral("kanca ") + a; });
    }
}

// Keeps only step entries, in their order. For example {"1 GirisEkrani", "kanca MusteriDegisti",
// "2 OturumKontrol"} becomes {"1 GirisEkrani", "2 OturumKontrol"}, which can be compared with
// kTumAdimlar whether or not hooks were installed.
QStringList adimlar(const QStringList& iz)
{
    QStringList out;
    for (const QString& s : iz)
        if (!s.startsWith(QLatin1String("kanca ")))
            out << s;
    return out;
}

} // namespace

// A dealer login that runs all 27 steps. It checks the hook placement, the window contents read
// from the fixture database, the rights, and which timers end up running.
TEST(Baslangic, BayiOturumuYirmiYediAdimSirayla)
{
    AnaPencereOrtami o;
    // The workstation record must exist before FormShow; without it the start-up ends after step 2
    // (see IstasyonKaydiYoksaProgramBiter).
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE=1"));
    // Hooks go in before FormShow so entries are recorded from the first step on.
    kancalariIzle(*o.w);
    // This only arms a polling timer. The login window is filled and confirmed later, from inside
    // the modal loop that FormShow opens, so this call has to come first.
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();

    // The hooks are removed from the comparison here; their placement is checked separately below.
    EXPECT_EQ(adimlar(o.w->baslangicIzi), kTumAdimlar);
    // The hooks of other subsystems run inside their own steps.
    const QStringList iz = o.w->baslangicIzi;
    // This requires a to be present. If b is missing, indexOf(b) is -1 and the comparison fails,
    // so a missing later entry also fails the check.
    auto once = [&](const QString& a, const QString& b) { return iz.indexOf(a) >= 0 && iz.indexOf(a) < iz.indexOf(b); };
    // The MusteriDegisti hook must fall between login and the session check.
    EXPECT_TRUE(once("1 GirisEkrani", "kanca MusteriDegisti"));
    EXPECT_TRUE(once("kanca MusteriDegisti", "2 OturumKontrol"));
    EXPECT_TRUE(once("4 AcilisMesaji", "kanca AcilisMesaji"));
    EXPECT_TRUE(once("kanca AcilisMesaji", "5 AyarlarYukle"));
    // Settings are applied (hook) before the customer choice step.
    EXPECT_TRUE(once("kanca AyarlarUygulandi", "6 CariSecimi"));
    EXPECT_TRUE(once("kanca VadeKontrol", "kanca CekSenetUyari"));
    EXPECT_TRUE(once("kanca DigerSanalPos", "17 WebCache"));
    EXPECT_TRUE(once("kanca YetkiYukle", "19 OzelYaslandirma"));
    // The SiparisBakiye hook comes after its step, unlike AcilisMesaji, which comes after step 4.
    EXPECT_TRUE(once("23 SiparisBakiye", "kanca SiparisBakiye"));

    app::TfrmListeMain& w = *o.w;
    EXPECT_TRUE(session::oturum().OturumAcik);
    // These texts and values come from the fixture database rows for C001 and the settings table.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tervana Test"));
    EXPECT_EQ(w.pnlMusteriAdi->text(), QStringLiteral("Doğan Oto Yedek Parça"));
    EXPECT_EQ(w.durumPanelleri[0]->text(), QStringLiteral("Kodu : C001"));
    EXPECT_EQ(w.durumPanelleri[2]->text(), QStringLiteral("Terminal No: 1"));
    EXPECT_EQ(w.durumPanelleri[5]->text(), QStringLiteral("Destek: 0212 000 00 00"));
    EXPECT_TRUE(w.grpTemsilci->isVisibleTo(&w));
    EXPECT_EQ(w.lblTemsilciAdi->text(), QStringLiteral("Ayşe Temsilci"));
    EXPECT_TRUE(w.pnlDoviz->isVisibleTo(&w));
    EXPECT_EQ(w.pnlEuro->text(), QStringLiteral("35,1234"));
    // Rights of terminal 1 (the customer's default row).
    EXPECT_EQ(w.ogeGorunurMu(QStringLiteral("tabCariHareket")), std::optional<bool>(true));
    // ogeGorunurMu distinguishes three cases. An empty optional means no such item. true or false
    // means the item exists and says whether it is shown.
    EXPECT_EQ(w.ogeGorunurMu(QStringLiteral("btnYaslandirma")), std::optional<bool>(false));
    EXPECT_FALSE(w.ProgramUser->SiparisGecebilme);
    // A single-account customer does not switch accounts; no representative items.
    EXPECT_FALSE(w.ackCariSecim->isVisible());
    // For a dealer the item does not exist at all, while the representative case expects it to
    // exist and be visible.
    EXPECT_FALSE(w.ogeGorunurMu(QStringLiteral("btnPlasiyer")).has_value());
    // Timers of the sequence; the service keep-alive stays off in this build.
    EXPECT_TRUE(w.tmrTakipListesi.isActive());
    EXPECT_TRUE(w.tmrReklam.isActive());
    EXPECT_TRUE(w.tmrReklam2.isActive());
    EXPECT_TRUE(w.TimerVersiyonKontrol.isActive());
    // tmrKontrol lives on the data module, not on the window.
    EXPECT_FALSE(o.data->tmrKontrol.isActive());
    EXPECT_FALSE(w.tmrSiparisOnay.isActive());
    EXPECT_TRUE(w.bildirimSesi.isEmpty());
    // A clean dealer start raises no dialog at all.
    EXPECT_TRUE(o.host->messages.isEmpty());
}

// An invoice lock does not stop the start-up. All 27 steps still run and the lock text is the one
// message.
TEST(Baslangic, FaturaKilitliBayiUyarilir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C005"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET FATURA_KILIT=1, FATURA_MESAJ='Faturanız kilitli, lütfen arayın.'"));
    o.girisYap(QStringLiteral("C005"), kBayiSifre);
    o.w->FormShow();
    EXPECT_EQ(adimlar(o.w->baslangicIzi), kTumAdimlar);
    // ASSERT here so that reading messages[0] below is only reached when exactly one message
    // exists.
    ASSERT_EQ(o.host->texts(), QStringList{QStringLiteral("Faturanız kilitli, lütfen arayın.")});
    EXPECT_EQ(o.host->messages[0].kind, 1);
}

// With COKLUCARI set, a dealer gets the account-switch action. The cariSecimi stub only records
// whether start-up called it.
TEST(Baslangic, CokHesapliBayiHesapDegistirebilir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET COKLUCARI=1"));
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    bool soruldu = false;
    o.w->cariSecimi = [&](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) {
        soruldu = true;
        return QString();
    };
    o.w->FormShow();
    // The action is offered; the switch itself runs on the pages (AnaSayfalar's test).
    EXPECT_TRUE(o.w->ackCariSecim->isVisible());
    EXPECT_TRUE(o.w->ackCariSecim->isEnabled());
    // QList equality checks order too: Ctrl+F1 first, then Ctrl+1.
    EXPECT_EQ(o.w->ackCariSecim->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)}));
    // A customer is not asked to choose at start-up.
    EXPECT_FALSE(soruldu);
    // Not asked, so the login account stays the current one.
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C001"));
}

// A representative login. Start-up calls cariSecimi with restrictions built from the
// representative's data, and the returned code C003 becomes the session's customer.
TEST(Baslangic, TemsilciMusteriSecerKilitUyarisiGorur)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(0, 4, QStringLiteral("PLS1"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SEPET_HIZLICARI=1"));
    kancalariIzle(*o.w);
    QStringList kisit;
    // Copies the restriction clauses so the SQL fragment passed in can be compared after FormShow
    // returns.
    o.w->cariSecimi = [&](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti& k) {
        kisit = k.kisitlar;
        return QStringLiteral("C003");
    };
    o.girisYap(QStringLiteral("PLS1"), kTemsilciSifre);
    o.w->FormShow();
    EXPECT_EQ(adimlar(o.w->baslangicIzi), kTumAdimlar);
    // One clause limiting the customer list to the representative code P01.
    EXPECT_EQ(kisit, QStringList{QStringLiteral("AND PLASIYER_KODU IN ('P01')")});
    app::TfrmListeMain& w = *o.w;
    EXPECT_EQ(w.ProgramUser->CariKodu, QStringLiteral("C003"));
    // Expects terminal 1 even though the workstation was written with 4 as the second argument.
    EXPECT_EQ(w.ProgramUser->TerninalNo, 1);
    EXPECT_EQ(w.durumPanelleri[2]->text(), QStringLiteral("Terminal No: 1"));
    EXPECT_TRUE(w.ackCariSecim->isVisible());
    EXPECT_TRUE(w.mmSeciliurunleriFarkliCariyeaktar->isEnabled());
    EXPECT_EQ(w.ogeGorunurMu(QStringLiteral("pnlCari")), std::optional<bool>(true));
    EXPECT_EQ(w.ogeGorunurMu(QStringLiteral("btnPlasiyer")), std::optional<bool>(true));
    EXPECT_EQ(w.ogeGorunurMu(QStringLiteral("grdSepetViewOzelFiyat")), std::optional<bool>(true));
    // Representatives get no customer rights row; the lock of the chosen customer is announced.
    EXPECT_FALSE(w.yetkiler.satirVar);
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Müşteri Tüm işlemlere Kilitli")});
    // The representative card is the representative's own (PLSKODU of the login).
    EXPECT_EQ(w.lblTemsilciAdi->text(), QStringLiteral("Ayşe Temsilci"));
}

// KullaniciTipi 2 after an OFIS login. The order-approval and POS timers start, and a notification
// sound is loaded.
TEST(Baslangic, OfisKullanicisiBildirimZamanlayicilariVeSes)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(0, 1, QStringLiteral("OFIS"));
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C005"); };
    o.girisYap(QStringLiteral("OFIS"), kOfisSifre);
    o.w->FormShow();
    EXPECT_EQ(adimlar(o.w->baslangicIzi), kTumAdimlar);
    EXPECT_EQ(o.w->ProgramUser->KullaniciTipi, 2);
    EXPECT_TRUE(o.w->tmrSiparisOnay.isActive());
    EXPECT_TRUE(o.w->TimerPos.isActive());
    // The loaded sound data begins with the RIFF header of a WAV file.
    EXPECT_TRUE(o.w->bildirimSesi.startsWith("RIFF"));
    EXPECT_EQ(o.w->ogeGorunurMu(QStringLiteral("btnSatisDestek")), std::optional<bool>(true));
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
}

// Cancelling login ends the trace after step 2. No exit question is asked and the window is
// hidden.
TEST(Baslangic, GirisIptalindeProgramSorusuzKapanir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    modalGelince<app::TfrmGirisEkrani>([](app::TfrmGirisEkrani* g) { g->btnHayir->click(); });
    o.w->FormShow();
    // No hooks were installed, so the raw trace is compared directly.
    EXPECT_EQ(o.w->baslangicIzi, (QStringList{"1 GirisEkrani", "2 OturumKontrol"}));
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(o.w->isVisible());
    EXPECT_EQ(o.w->Properties, nullptr);  // ProgramClose ran
}

// No istasyonYaz call here, so there is no workstation record. The message is shown and the
// start-up ends after step 2.
TEST(Baslangic, IstasyonKaydiYoksaProgramBiter)
{
    AnaPencereOrtami o;
    o.w->show();
    o.w->FormShow();
    EXPECT_EQ(o.host->texts(),
              QStringList{QStringLiteral("İş istasyonu tanımı (Istasyon.ini) okunamadı. Kurulumu kontrol ediniz.")});
    EXPECT_EQ(o.w->baslangicIzi, (QStringList{"1 GirisEkrani", "2 OturumKontrol"}));
    EXPECT_FALSE(o.w->isVisible());
}

// If cariSecimi returns an empty code for a representative, the session ends at step 6 with no
// exit question.
TEST(Baslangic, TemsilciMusteriSecmezseOturumBiter)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(0, 1, QStringLiteral("PLS1"));
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QString(); };
    o.w->show();
    o.girisYap(QStringLiteral("PLS1"), kTemsilciSifre);
    o.w->FormShow();
    EXPECT_EQ(o.w->baslangicIzi.last(), QStringLiteral("6 CariSecimi"));
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(o.w->isVisible());
}

// First-password login. The password dialog is mandatory: three ways of dismissing it each produce
// the same warning and leave it open. A mismatched confirmation is refused, and only a matching
// pair lets the start-up go on.
TEST(Baslangic, IlkSifreyleGirenSifresiniDegistirmedenGecemez)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 3, QStringLiteral("C001"));
    o.girisYap(QStringLiteral("C001"), kIlkSifre);
    QStringList mesajlarPencereAcikken;
    // All of these actions run in one callback call, inside the exec loop of the password dialog,
    // before FormShow continues.
    modalGelince<app::TfrmUserPasswordChange>([&](app::TfrmUserPasswordChange* d) {
        EXPECT_TRUE(d->Zorunlu);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Şifre Değiştirme"));
        d->close();              // the close box
        d->btnIptal->click();    // "İptal"
        d->reject();             // Escape
        // Records visibility after the three dismiss attempts; the expected "1" means the dialog
        // is still open.
        mesajlarPencereAcikken = QStringList(QStringList() << QString::number(d->isVisible()));
        d->edtOldPassword->setText(kIlkSifre);
        d->edtNewPassword->setText(QStringLiteral("yeni-1"));
        d->edtConfirmPassword->setText(QStringLiteral("yeni-2"));
        d->btnTamam->click();
        d->edtConfirmPassword->setText(QStringLiteral("yeni-1"));
        d->btnTamam->click();
    });
    o.w->FormShow();
    EXPECT_EQ(mesajlarPencereAcikken, QStringList{QStringLiteral("1")});
    const QString zorunlu = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
    EXPECT_EQ(o.host->texts(), (QStringList{zorunlu, zorunlu, zorunlu, QStringLiteral("Şifreler Uyuşmuyor...."),
                                            QStringLiteral("Şifreniz başarıyla değiştirildi....")}));
    // The success message is recorded with kind 0.
    EXPECT_EQ(o.host->messages.last().kind, 0);
    EXPECT_EQ(adimlar(o.w->baslangicIzi), kTumAdimlar);
    // Reads the stored row back through a fresh connection to see what the change wrote.
    auto c = o.fx.ac();
    db::Query q = c->query(QStringLiteral("select sifre3, sifre1 from tb_carisabit where cari_kod='C001'"));
    q.exec();
    ASSERT_TRUE(q.next());
    // sifre3 receives the MD5 hex of the new password, while sifre1 still holds the hash of
    // kBayiSifre.
    EXPECT_EQ(q.value(0).toString(), common::Md5Hex(QStringLiteral("yeni-1")));
    EXPECT_EQ(q.value(1).toString(), common::Md5Hex(kBayiSifre));
}

// A passive-program setting stops the start-up at step 7. The configured text is shown and
// uygulamayiSonlandir is called once.
TEST(Baslangic, PasifProgramKapatilir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE=1, "
                             "PROGRAMPASSIVE_MESSAGE='Sistem bakımdadır, daha sonra deneyiniz.'"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    EXPECT_EQ(o.w->baslangicIzi.last(), QStringLiteral("7 ProgramAktifMi"));
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sistem bakımdadır, daha sonra deneyiniz.")});
    // sonlandirildi counts calls to the uygulamayiSonlandir callback set up by the fixture.
    EXPECT_EQ(o.sonlandirildi, 1);
    EXPECT_FALSE(o.soruSoruldu());
    EXPECT_FALSE(o.w->isVisible());
}

// After a full start-up, the same ProgramAktifMi check ends the program only once the setting has
// been switched on.
TEST(Baslangic, CalisirkenPasifeAlinanBayiKapatilir)
{
    AnaPencereOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    ASSERT_EQ(o.w->baslangicIzi.last(), QStringLiteral("27 OturumAcik"));
    // The search and basket pages run the same check each time they are shown.
    o.w->ProgramAktifMi(o.w->ProgramUser->KullaniciTipi);
    // With the flag still off the check leaves the program running.
    EXPECT_EQ(o.sonlandirildi, 0);
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE=1, PROGRAMPASSIVE_MESSAGE='Kapatıldı.'"));
    o.w->ProgramAktifMi(o.w->ProgramUser->KullaniciTipi);
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Kapatıldı.")});
    EXPECT_EQ(o.sonlandirildi, 1);
    EXPECT_FALSE(o.soruSoruldu());
}

// For each VERSIYON value, the update wizard is called once. Its false result shows the failure
// text, ends at step 22 and terminates the program.
TEST(Baslangic, SurumFarkliysaGuncellemeDenenirBasarisizsaBiter)
{
    for (const char* surum : {"0.0.1", ""}) {
        SCOPED_TRACE(surum);
        // A fresh fixture and window each round, so the counter, the trace and the dialogs do not
        // carry over between values.
        AnaPencereOrtami o;
        o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
        o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON='%1'").arg(QString::fromLatin1(surum)));
        int sihirbaz = 0;
        o.w->guncellemeSihirbazi = [&](app::TfrmListeMain&) {
            ++sihirbaz;
            return false;
        };
        o.w->show();
        o.girisYap(QStringLiteral("C001"), kBayiSifre);
        o.w->FormShow();
        EXPECT_EQ(sihirbaz, 1);
        EXPECT_EQ(o.w->baslangicIzi.last(), QStringLiteral("22 VersiyonKontrol"));
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Güncelleme başarısız..")});
        EXPECT_EQ(o.sonlandirildi, 1);
        EXPECT_FALSE(o.w->isVisible());
    }
}

// ---------------------------------------------------------------------------------------------
// Closing

namespace {
// Runs a full dealer start-up, then clears the recorded dialogs so each closing test sees only
// what its own close produces.
void oturumAc(AnaPencereOrtami& o)
{
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.w->show();
    o.girisYap(QStringLiteral("C001"), kBayiSifre);
    o.w->FormShow();
    ASSERT_EQ(o.w->baslangicIzi.last(), QStringLiteral("27 OturumAcik"));
    o.host->clear();
}
} // namespace

// A "no" to the exit question makes close() return false and leaves the window open. A "yes"
// closes it, drops Properties on the window and the global session, stops the timers and closes
// the company database.
TEST(Kapanis, CikisSorusuHayirsaAcikKalir)
{
    AnaPencereOrtami o;
    oturumAc(o);
    // Queues the reply the next question receives.
    o.host->answer({false});
    EXPECT_FALSE(o.w->close());
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
    EXPECT_TRUE(o.w->isVisible());
    o.host->answer({true});
    EXPECT_TRUE(o.w->close());
    EXPECT_EQ(o.w->Properties, nullptr);
    EXPECT_FALSE(o.w->tmrReklam.isActive());
    EXPECT_FALSE(o.w->tmrTakipListesi.isActive());
    EXPECT_FALSE(o.data->dbSirket->isOpen());
    EXPECT_EQ(session::oturum().Properties, nullptr);
}

// With ISSEPETSORGU set and a full basket, close asks the basket question instead of the general
// one. On "no" the basket is shown through the SepetGoster hook.
TEST(Kapanis, SepetDoluysaSepetSorusu)
{
    AnaPencereOrtami o;
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSEPETSORGU=1"));
    oturumAc(o);
    int sepetGosterildi = 0;
    o.w->kancaEkle(QStringLiteral("SepetGoster"), [&](app::TfrmListeMain&) { ++sepetGosterildi; });
    o.w->sepetDoluMu = [](app::TfrmListeMain&) { return true; };
    const QString soru = QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    o.host->answer({false});
    EXPECT_FALSE(o.w->close());
    EXPECT_EQ(o.host->texts(), QStringList{soru});
    EXPECT_EQ(sepetGosterildi, 1);
    // Cleared so that the second close is judged only by its own questions.
    o.host->clear();
    o.host->answer({true});
    EXPECT_TRUE(o.w->close());
    EXPECT_EQ(o.host->texts(), QStringList{soru});  // the basket answer is the only question
}

// If sepetDoluMu throws a DbError, close treats the basket as empty and falls back to the general
// exit question.
TEST(Kapanis, SepetOkunamazsaBosSayilir)
{
    AnaPencereOrtami o;
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ISSEPETSORGU=1"));
    oturumAc(o);
    o.w->sepetDoluMu = [](app::TfrmListeMain&) -> bool { throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("x")); };
    o.host->answer({false});
    EXPECT_FALSE(o.w->close());
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
}

// With EKRAN_KARARTMA on, the backdrop is visible while any modal dialog is open; with it off, it
// stays hidden. Either way it is hidden again once the dialog closes.
TEST(ModalArkaplan, KarartmaAcikkenModalPencereninArkasinda)
{
    for (bool karartma : {true, false}) {
        SCOPED_TRACE(karartma);
        AnaPencereOrtami o;
        o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET EKRAN_KARARTMA=%1").arg(karartma ? 1 : 0));
        oturumAc(o);
        // Starts at the opposite of the expected value, so a callback that never runs still fails
        // the check.
        bool acikkenGorunur = !karartma;
        modalGelince<QDialog>([&](QDialog* d) {
            acikkenGorunur = o.arkaplan.isVisible();
            d->accept();
        });
        // Parented to the main window. exec() blocks in the dialog's own loop, where the armed
        // callback samples the backdrop and then accepts.
        QDialog d(o.w.get());
        d.exec();
        EXPECT_EQ(acikkenGorunur, karartma);
        EXPECT_FALSE(o.arkaplan.isVisible());
    }
}
