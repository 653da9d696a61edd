// The road of an order through the real windows: login, search, quantity dialog, basket page,
// shipping dialog, saved order.

#include "AnaPencereOrtami.h"

#include "basket/ui/SepetOturumu.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetPencereBaglami.h"
#include "common/ui/Tarayici.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TfrmSiparisBilgi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/ui/OturumDonusumu.h"
#include "db/Connection.h"
#include "products/ui/UrunPencereleri.h"
#include "session/Properties.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using apptest::AnaPencereOrtami;
using apptest::bekle;
using apptest::modalGelince;

namespace {

// The main window with the search page and the basket page hooked in as the program does.
struct SiparisOrtami : AnaPencereOrtami {
    // Answers the search page from the fixture's current session user, properties and main-screen
    // settings on every call, and hands order requests to the product windows. o must point at the
    // fixture, as sayfalariKur sets it, before any method runs, because each one dereferences it.
    struct KatalogBaglam : catalogue::KatalogBaglami {
        SiparisOrtami* o = nullptr;
        catalogue::OturumBilgisi oturum() const override { return catalogue::ui::oturumBilgisi(*o->w->ProgramUser); }
        catalogue::KatalogAyarlari ayarlar() const override
        {
            return catalogue::ui::katalogAyarlari(*o->w->Properties, o->w->anaEkran);
        }
        void siparisEkle(const QString& s, const QString& kaynak) override { o->urun->siparisEkle(s, kaynak); }
    };

    SiparisOrtami()
    {
        // Sets ordering on and quantity display off for every row of tb_cariyetki, before any
        // login reads these rights.
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1, MIKTAR_GOSTERME = 0"));
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        // Prices drive the totals checked later: FR100 2×450 = 900 and YF200 4×120.5 = 482 give a
        // gross of 1382; with the 20 percent VAT this is 1658.40, and adding SB300 at 89.9 gives
        // 1471.9 gross and 1766.28 in all.
        for (const auto& [kod, ad, fiyat] : {std::tuple{"FR100", "Fren Balatası Ön", 450.0},
                                             std::tuple{"YF200", "Yağ Filtresi", 120.5},
                                             std::tuple{"SB300", "Silecek Süpürgesi", 89.9}}) {
            // Values are pasted into the SQL text; the names carry Turkish letters, so they are
            // read as UTF-8 while the codes are plain Latin-1.
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) "
                                   "VALUES ('%1', '%2', 'BOSCH', %3, 20)")
                        .arg(QString::fromLatin1(kod), QString::fromUtf8(ad))
                        .arg(fiyat));
            // Each product gets an opening quantity of 50 in depot 10.
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)")
                        .arg(QString::fromLatin1(kod)));
        }
        // Both shipping types have an empty customer code and are ordered by SIRA. The shipping
        // dialog lists them after its "not chosen" row, so index 1 is KARGO with detail 16:00 and
        // index 2 is SERVIS.
        fx.exec(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
                               "('KARGO', '', 'Anlaşmalı kargo', '16:00', 1), ('SERVIS', '', 'Servis aracı', '11:00', 2)"));
    }

    // After the login: the pages of the work area and their hooks.
    void sayfalariKur()
    {
        // The callbacks read w's members only when called, so they see the user and properties of
        // the session that is open then. The search grid getter gives null until arama exists,
        // because the product windows are built first.
        products::ui::UrunPencereleri::Kaynaklar k;
        k.baglanti = []() -> db::Connection& { return session::sirket(); };
        k.kullanici = [this] { return basket::ui::sepetKullanicisi(*w->ProgramUser); };
        k.sepetAyarlari = [this] { return basket::ui::sepetAyarlari(*w->Properties); };
        k.katalogAyarlari = [this] { return catalogue::ui::katalogAyarlari(*w->Properties, w->anaEkran); };
        k.aramaIzgarasi = [this]() -> const QTableView* { return arama ? arama->grdArama() : nullptr; };
        urun = std::make_unique<products::ui::UrunPencereleri>(w.get(), k);
        // Must be set before AramaSayfasi receives katalog, since the page may call back into it.
        katalog.o = this;
        arama = new catalogue::ui::AramaSayfasi(session::sirket(), katalog);
        w->sayfaEkle(arama, QStringLiteral("Arama"));
        arama->oturumHazirla();

        basketview::ui::SepetPencereBaglami::Kaynaklar s;
        s.baglanti = []() -> db::Connection& { return session::sirket(); };
        s.kullanici = [this]() -> session::TProgramUser& { return *w->ProgramUser; };
        // A main-screen SEPET_KARSILANABILIR that was never set counts as false.
        s.ayarlar = [this] {
            return basketview::sepetAyarlari(*w->Properties, w->anaEkran.SEPET_KARSILANABILIR.value_or(false));
        };
        s.musteriYukle = [this](const QString& kod) { w->MusteriYukle(kod); };
        s.siparisEkle = [this](const QString& st, const QString& kaynak) { urun->siparisEkle(st, kaynak); };
        s.baglantiKontrol = [this] { return data->BaglantiKontrol(); };
        sepetBaglami = std::make_unique<basketview::ui::SepetPencereBaglami>(w.get(), s);
        sepet = new basketview::ui::SepetSayfasi(*sepetBaglami);
        sepet->setSevkiyatYerleri(w->sevkiyatYerleri);
        w->sayfaEkle(sepet, QStringLiteral("Sepet"));
        // The window is shown and made active because the tests drive it with real key clicks. An
        // ASSERT in this void helper stops only the helper, not the test that called it.
        w->resize(1400, 900);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Login first, then FormShow, then the check that the session is open. The pages are built
    // only after that, since their callbacks read w->ProgramUser and w->Properties.
    void oturumAc(const QString& kod, const QString& sifre)
    {
        girisYap(kod, sifre);
        w->FormShow();
        ASSERT_TRUE(session::oturum().OturumAcik);
        sayfalariKur();
    }

    // Code in the quick search, Enter, Enter on the result, the quantity, Enter.
    void urunEkle(const QString& kod, int miktar)
    {
        w->pcAna->setCurrentWidget(arama);
        QApplication::setActiveWindow(w.get());
        auto* hizli = arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
        ASSERT_NE(hizli, nullptr);
        hizli->setFocus();
        hizli->clear();
        auto acildi = std::make_shared<bool>(false);
        // The handler is registered before the key clicks, because the Enter that opens the modal
        // quantity dialog does not return until the dialog is closed. The handler checks that the
        // dialog shows the searched code, types the quantity and confirms with Enter.
        modalGelince<basket::ui::TfrmSiparisEkle>([acildi, kod, miktar](basket::ui::TfrmSiparisEkle* d) {
            *acildi = true;
            QApplication::setActiveWindow(d);
            EXPECT_EQ(d->edtStokKodu->text(), kod);
            d->numMiktar->setFocus();
            // Selecting the spin box text first makes the typed digits replace the default
            // quantity instead of being added to it.
            d->numMiktar->selectAll();
            QTest::keyClicks(d->numMiktar, QString::number(miktar));
            QTest::keyClick(d->numMiktar, Qt::Key_Return);
        });
        QTest::keyClicks(hizli, kod);
        // The first Enter runs the quick search and must leave focus on the result grid. The
        // second Enter, sent to the focused grid, opens the quantity dialog.
        QTest::keyClick(hizli, Qt::Key_Return);
        ASSERT_TRUE(arama->grdArama()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Fails with the product code when no quantity dialog ever appeared.
        ASSERT_TRUE(*acildi) << kod.toStdString();
    }

    // Returns the first column of the first row as an int, or -1 when the query fails or yields no
    // row. It is used both for counts and for reading siparis_no.
    int sayi(const QString& sql)
    {
        QSqlQuery q(session::sirket().qt());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // urun and sepetBaglami are owned here; arama and sepet stay null until sayfalariKur runs.
    KatalogBaglam katalog;
    std::unique_ptr<products::ui::UrunPencereleri> urun;
    std::unique_ptr<basketview::ui::SepetPencereBaglami> sepetBaglami;
    catalogue::ui::AramaSayfasi* arama = nullptr;
    basketview::ui::SepetSayfasi* sepet = nullptr;
};

// Three products in, the third unticked, "Sipariş Gönder", a shipping type, "Tamam".
void ikiSatirGonder(SiparisOrtami& o, const QString& cari)
{
    o.urunEkle(QStringLiteral("FR100"), 2);
    o.urunEkle(QStringLiteral("YF200"), 4);
    o.urunEkle(QStringLiteral("SB300"), 1);
    ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='%1'").arg(cari)), 3);

    o.w->pcAna->setCurrentWidget(o.sepet);
    basketview::ui::SepetSayfasi& s = *o.sepet;
    ASSERT_EQ(s.grdSepetView.model->rowCount(), 3);
    // New lines come ticked; Space on the third line clears its tick.
    EXPECT_EQ(s.numGenelToplam->text(), QStringLiteral("1.766,28"));
    auto* g = s.grdSepetView.gorunum;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(2, s.grdSepetView.kolon(QStringLiteral("grdSepetViewStokKodu"))));
    // Space on the SB300 row clears its tick. The gross then updates to 900 + 482 = 1382, and
    // bekle waits for that before the totals are compared.
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_TRUE(bekle([&] { return s.numBrutTutar->text() == QStringLiteral("1.382,00"); }))
        << s.numBrutTutar->text().toStdString();
    EXPECT_EQ(s.numGenelToplam->text(), QStringLiteral("1.658,40"));
    // An unticked line stays in the basket; only the totals leave it out.
    EXPECT_EQ(s.sepet().satirSayisi(), 3);

    s.edtNot->setPlainText(QStringLiteral("Öğlene kadar lütfen"));
    bool bilgi = false;
    modalGelince<basketview::ui::TfrmSiparisBilgi>([&](basketview::ui::TfrmSiparisBilgi* d) {
        bilgi = true;
        // Three entries: the "not chosen" row plus the two seeded shipping types.
        EXPECT_EQ(d->cmbSevkSekli->count(), 3);
        // The first row stands for "not chosen".
        d->btnTamam->click();
        EXPECT_TRUE(d->isVisible());
        d->cmbSevkSekli->setCurrentIndex(1);
        EXPECT_EQ(d->edtSonSiparis->text(), QStringLiteral("16:00"));
        d->btnTamam->click();
    });
    // The click opens the shipping dialog modally and returns once the handler has closed it;
    // bilgi proves that the dialog really appeared.
    s.btnSiparisGonder->click();
    EXPECT_TRUE(bilgi);
}

TEST(SepetPenceresi, DealerOrdersTwoOfThreeLines)
{
    SiparisOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.oturumAc(QStringLiteral("C001"), testoturum::kBayiSifre);
    o.host->clear();
    ikiSatirGonder(o, QStringLiteral("C001"));

    ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 1);
    const int no = o.sayi(QStringLiteral("SELECT siparis_no FROM tb_siparis"));
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz..."),
                                            QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : %1").arg(no)}));
    // Only the two ticked lines become order details.
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no=%1 AND stok_kodu IN ('FR100','YF200')").arg(no)), 2);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay")), 2);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE plasiyermi='H' AND GONDERENID='C001' "
                                    "AND SEVKFIRMA='KARGO' AND siparis_not='Öğlene kadar lütfen'")),
              1);
    // The unticked SB300 line is the only thing left in the basket.
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C001' AND stok_kodu='SB300'")), 1);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")), 1);
    // The page shows what is left and the note is cleared.
    EXPECT_EQ(o.sepet->grdSepetView.model->rowCount(), 1);
    EXPECT_TRUE(o.sepet->edtNot->toPlainText().isEmpty());
    // Zero, because the one remaining line is unticked.
    EXPECT_EQ(o.sepet->numGenelToplam->text(), QStringLiteral("0,00"));
}

TEST(SepetPenceresi, RepresentativeOrdersForTheChosenCustomer)
{
    SiparisOrtami o;
    o.fx.istasyonYaz(0, 1, QStringLiteral("PLS1"));
    // The representative's customer choice returns C002 directly instead of opening a picker.
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
    o.oturumAc(QStringLiteral("PLS1"), testoturum::kTemsilciSifre);
    o.host->clear();
    ikiSatirGonder(o, QStringLiteral("C002"));

    ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 1);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu='C002' AND plasiyermi='E' "
                                    "AND plasiyer_kodu='PLS1' AND GONDERENID='PLS1'")),
              1);
    // Order detail lines carry the representative's code as KAYIT_ID.
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE KAYIT_ID='PLS1'")), 2);
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C002'")), 1);
    EXPECT_TRUE(o.host->texts().last().startsWith(QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : ")));
}

TEST(SepetPenceresi, SecondPressWhileTheShippingDialogIsOpenSendsNothingMore)
{
    SiparisOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.oturumAc(QStringLiteral("C001"), testoturum::kBayiSifre);
    o.urunEkle(QStringLiteral("FR100"), 1);
    o.w->pcAna->setCurrentWidget(o.sepet);
    o.host->clear();
    modalGelince<basketview::ui::TfrmSiparisBilgi>([&](basketview::ui::TfrmSiparisBilgi* d) {
        // The button is off while the first sending runs; a click that still arrives is ignored.
        EXPECT_FALSE(o.sepet->btnSiparisGonder->isEnabled());
        // A direct second send while the dialog is open must add no order; index 2 picks SERVIS.
        o.sepet->actHemenSiparis();
        d->cmbSevkSekli->setCurrentIndex(2);
        d->btnTamam->click();
    });
    o.sepet->btnSiparisGonder->click();
    // Once the sending ends the button is enabled again.
    EXPECT_TRUE(o.sepet->btnSiparisGonder->isEnabled());
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 1);
    // FR100 was the only line and left with the order, so a new press only reports that no line is
    // ticked.
    o.sepet->btnSiparisGonder->click();
    EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 1);
    EXPECT_EQ(o.host->texts().last(), QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."));
}

TEST(SepetPenceresi, PaymentPageWithoutABrowserIsReportedWithItsAddress)
{
    testsupport::ScopedDialogHost host;
    // The context is built with no parent and empty resources, which is enough for opening the
    // payment address.
    basketview::ui::SepetPencereBaglami b(nullptr, {});
    const QString adres = QStringLiteral("https://odeme.example.com/Home/IndexNewLite?SiparisOnNo=7");
    for (bool basladi : {true, false}) {
        SCOPED_TRACE(basladi);
        host->clear();
        QList<QUrl> istenen;
        // Replaces the browser opener so the test can record the requested address and decide
        // whether the start succeeds.
        common::ui::setTarayiciAcici([&](const QUrl& u) {
            istenen << u;
            return basladi;
        });
        b.odemeAdresiniAc(adres, true);
        EXPECT_EQ(istenen, QList<QUrl>{QUrl(adres)});
        EXPECT_EQ(host->texts(), basladi ? QStringList{}
                                         : QStringList{QStringLiteral("İnternet tarayıcısı açılamadı. Lütfen adresi "
                                                                      "tarayıcınızda kendiniz açınız: ") + adres});
        // A failed start is reported as a kind-1 message that contains the address.
        if (!basladi)
            EXPECT_EQ(host->messages[0].kind, 1);
    }
    // Puts back the default opener so the replacement does not reach later tests.
    common::ui::setTarayiciAcici({});
}

// The database file is moved away while the shipping dialog is open: no success is claimed, the
// user gets the lost-connection message and the session ends; the file holds no order.
TEST(SepetPenceresi, OrderIntoAFileThatIsGoneEndsTheSessionAndClaimsNothing)
{
    SiparisOrtami o;
    o.fx.istasyonYaz(1, 1, QStringLiteral("C001"));
    o.oturumAc(QStringLiteral("C001"), testoturum::kBayiSifre);
    o.urunEkle(QStringLiteral("FR100"), 2);
    o.w->pcAna->setCurrentWidget(o.sepet);
    o.host->clear();
    // The path is taken before the rename so the file can be put back afterwards.
    const QString yol = o.fx.db.path();
    o.sepet->edtNot->setPlainText(QStringLiteral("Acil"));
    modalGelince<basketview::ui::TfrmSiparisBilgi>([&](basketview::ui::TfrmSiparisBilgi* d) {
        // The file disappears after the shipping dialog is open and before Tamam, so the order
        // write fails while the page still believes it is connected.
        EXPECT_TRUE(QFile::rename(yol, yol + QStringLiteral(".tasindi")));
        d->cmbSevkSekli->setCurrentIndex(1);
        d->btnTamam->click();
    });
    o.sepet->btnSiparisGonder->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_EQ(o.host->messages[0].kind, 1);
    // The failed write ends the session and hides the main window instead of claiming success.
    EXPECT_FALSE(session::oturum().OturumAcik);
    EXPECT_FALSE(o.w->isVisible());
    // Nothing was saved: the note stays.
    EXPECT_EQ(o.sepet->edtNot->toPlainText(), QStringLiteral("Acil"));

    ASSERT_TRUE(QFile::rename(yol + QStringLiteral(".tasindi"), yol));
    // A separate new connection checks the file itself, apart from the ended session: no order was
    // written and the basket line is still there.
    db::ConnectionSettings ayar;
    ayar.filePath = yol;
    auto c = db::Connection::open(ayar);
    EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM tb_siparis")).toInt(), 0);
    EXPECT_EQ(testsupport::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu='C001'")).toInt(), 1);
}

} // namespace
