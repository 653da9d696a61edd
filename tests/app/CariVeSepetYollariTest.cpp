// Ways the main window reaches the basket's work: the customer choice through the customer lookup,
// loading a customer while the user stays on his page, the start-up steps that fill the search
// page, and the equivalents and pictures opened from the basket.
#include "AnaPencereOrtami.h"

#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TfrmSiparisBilgi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/ui/TfrmResim.h"
#include "db/Connection.h"
#include "products/ui/TBaseRehberForm.h"
#include "products/ui/TfrmMuadilSiparis.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace apptest;
using namespace testoturum;
using products::ui::TBaseRehberForm;

namespace {

// Test fixture that adds, on top of the shared main-window environment, seed products, a shipment
// type and a customer of another representative, plus helpers for lookups, basket rows, searches,
// shortcuts and counts. Each test builds its own Ortam before logging in, so every scenario starts
// from this same data.
struct Ortam : AnaPencereOrtami {
    // The main window's pages; set in the constructor and used by every helper that reaches the
    // search, basket or finance pages.
    app::AnaSayfalar* s = nullptr;

    Ortam()
    {
        // The pages are built before any login, so the lookups and step signals fired during
        // oturumAc already find the search and basket pages in place.
        s = &app::AnaSayfalar::kur(*w);
        // Without a WHERE clause this sets the two flags on every row of tb_cariyetki.
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1, MIKTAR_GOSTERME = 0"));
        // The single brand that all three stock rows below refer to.
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        // FR100 and FR101 are equivalents (group 5); FR100 and YF200 have a stored file each.
        for (const auto& [kod, ad, fiyat, grup] : {std::tuple{"FR100", "Fren Balatası Ön", 450.0, 5},
                                                   std::tuple{"FR101", "Fren Balatası Ön Muadil", 430.0, 5},
                                                   std::tuple{"YF200", "Yağ Filtresi", 120.5, 0}}) {
            // The first arg fills %1 and %2, the next two fill %3 and %4; for FR100 this gives
            // VALUES ('FR100', 'Fren Balatası Ön', 'BOSCH', 450, 20, 5), since arg(double) writes
            // 450.0 as 450 and 120.5 as 120.5. The names pass through fromUtf8 because they hold
            // non-Latin-1 letters.
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, MUADILID) "
                                   "VALUES ('%1', '%2', 'BOSCH', %3, 20, %4)")
                        .arg(QString::fromLatin1(kod), QString::fromUtf8(ad))
                        .arg(fiyat)
                        .arg(grup));
            // Each product gets 50 units in depot 10, so all three have stock to show.
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)")
                        .arg(QString::fromLatin1(kod)));
        }
        // Files the picture window cannot show: empty pages, nothing to decode.
        fx.exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES ('FR100', 'fr100.pdf'), ('YF200', 'yf200.pdf')"));
        // One shipment type with an empty customer code and order 1, so the order dialog in the
        // loading test has a choice to pick.
        fx.exec(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
                               "('KARGO', '', 'Anlaşmalı kargo', '16:00', 1)"));
        // A customer of another representative: outside PLS1's restriction.
        fx.exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P02', 'Başka Temsilci')"));
        // C009 belongs to P02, which is why the representative lookup in the first test lists C001
        // to C005 but not C009.
        fx.exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, IL, PLASIYER_KODU, CARI_DURUMU, B2B_AKTIF) "
                               "VALUES ('C009', 'Başka Temsilcinin Carisi', 'Adana', 'P02', '', 'E')"));
    }

    // Keyboard shortcuts reach only the active window, so tusla calls this before every key press;
    // the fatal assertion ends only this helper when activation fails.
    void etkin()
    {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Chooses `kod` in the next lookup: typed into the box of `alan`, "Bul", "Tamam".
    void rehberdeSec(const QString& alan, const QString& kod, std::function<void(TBaseRehberForm*)> once = {})
    {
        // The lambda runs later, when the lookup opens, after rehberdeSec has returned; alan, kod
        // and once are therefore captured by value. once runs first, so a caller can read the
        // form's unfiltered state before the box is filled and "Bul" is pressed again.
        modalGelince<TBaseRehberForm>([alan, kod, once](TBaseRehberForm* f) {
            if (once)
                once(f);
            QLineEdit* kutu = f->filtre(alan);
            // Without the box the failure is recorded and the lookup is cancelled, so the modal
            // loop ends instead of waiting for input.
            if (!kutu) {
                ADD_FAILURE() << "no filter box " << alan.toStdString();
                f->btnHayir->click();
                return;
            }
            kutu->setText(kod);
            f->btnBul->click();
            // A count other than one is only a non-fatal failure; row 0 is still selected and
            // confirmed, so the test continues with whatever the filter found first.
            if (f->model()->rowCount() != 1)
                ADD_FAILURE() << kod.toStdString() << " rows: " << f->model()->rowCount();
            f->grdRehber->setCurrentIndex(f->model()->index(0, 0));
            f->btnEvet->click();
        });
    }

    // Writes the basket row straight into the table, with %1 used twice: sepeteKoy("C005",
    // "YF200", 2) inserts ('C005', 'YF200', 2, 1, 'C005').
    void sepeteKoy(const QString& cari, const QString& stok, int miktar)
    {
        fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID) "
                               "VALUES ('%1', '%2', %3, 1, '%1')")
                    .arg(cari, stok)
                    .arg(miktar));
    }

    // Looked up by object name on every call; it returns null when the search page has no such
    // box, which ara checks before using it.
    QLineEdit* hizli() { return s->arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama")); }

    // Runs the find action directly instead of pressing Return, and requires exactly one result
    // row; the fatal assertions end only this helper, not the calling test.
    void ara(const QString& metin)
    {
        ASSERT_NE(hizli(), nullptr);
        hizli()->setText(metin);
        s->arama->actBulExecute();
        ASSERT_EQ(s->arama->model()->rowCount(), 1);
    }

    // Sends Ctrl plus the key to the focused widget, or to the main window when nothing has focus,
    // after making the window active.
    void tusla(Qt::Key k)
    {
        etkin();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), k, Qt::ControlModifier);
    }

    // Returns the first column of the first row as an int on the company connection, or -1 when
    // the query yields no row.
    int sayi(const QString& sql)
    {
        QSqlQuery q(session::sirket().qt());
        q.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The page currently shown in the main tab widget, compared against the page pointers in s.
    QWidget* sayfa() const { return w->pcAna->currentWidget(); }
};

// The representative's customer choice, at start-up and by Ctrl+1, Ctrl+F1 and the toolbar's
// "Cari Seçimi": the customer lookup with all its columns within the representative's customers.
TEST(CariVeSepetYollari, RepresentativeChoosesThroughTheCustomerLookup)
{
    // The lookup opens during login, so its handler must be registered before oturumAc.
    Ortam o;
    QString baslik;
    QStringList basliklar, kodlar;
    bool kutularVar = true;
    // The once callback records the title, the nine column headers and the nine filter boxes, then
    // runs an unfiltered search to collect every customer the representative may choose, before
    // the helper narrows the list to C002.
    o.rehberdeSec(QStringLiteral("cari_kod"), QStringLiteral("C002"), [&](TBaseRehberForm* f) {
        baslik = f->windowTitle();
        for (int i = 0; i < f->model()->columnCount(); ++i)
            basliklar << f->model()->headerData(i, Qt::Horizontal).toString();
        for (const char* alan : {"cari_kod", "cari_isim", "tel1", "il", "ilce", "BAKIYE_R", "PLASIYER_KODU", "Kosul_Kodu",
                                 "GRUBU"})
            kutularVar = kutularVar && f->filtre(QString::fromLatin1(alan)) != nullptr;
        f->btnBul->click();
        for (int r = 0; r < f->model()->rowCount(); ++r)
            kodlar << f->model()->alan(r, QStringLiteral("cari_kod")).toString();
    });
    // Logging in opens the customer lookup registered above, which picks C002.
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(baslik, QStringLiteral("Cari Rehber"));
    EXPECT_EQ(basliklar, (QStringList{"Cari Kodu", "Cari İsim", "Telefon", "İl", "İlçe", "Bakiye", "Pls Kodu",
                                      "Koşul Kodu", "Grup Kodu"}));
    EXPECT_TRUE(kutularVar);
    // Exactly the five customers within PLS1's restriction; C009 of representative P02 must not
    // appear.
    EXPECT_EQ(kodlar, (QStringList{"C001", "C002", "C003", "C004", "C005"}));

    // Ctrl+1 on the basket page: the search is cleared, the page stays, the basket follows.
    o.sepeteKoy(QStringLiteral("C005"), QStringLiteral("YF200"), 2);
    o.ara(QStringLiteral("FR100"));
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.sayfa(), o.s->sepet);
    // Old messages are cleared, so only what the switch itself shows is compared below.
    o.host->clear();
    o.rehberdeSec(QStringLiteral("cari_kod"), QStringLiteral("C005"));
    o.tusla(Qt::Key_1);
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C005"));
    EXPECT_EQ(o.w->pnlMusteriAdi->text(), QStringLiteral("Faturası Kilitli Ltd."));
    // Choosing C005 shows exactly this one message.
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")});
    EXPECT_EQ(o.sayfa(), o.s->sepet);
    EXPECT_EQ(o.s->sepet->grdSepetView.model->rowCount(), 1);
    EXPECT_TRUE(o.hizli()->text().isEmpty());
    // The switch empties both the quick search text and the result grid.
    EXPECT_EQ(o.s->arama->model()->rowCount(), 0);

    // The toolbar button opens the same lookup; cancelling changes nothing.
    auto* dugme = qobject_cast<QToolButton*>(o.w->tbAna->widgetForAction(o.w->ackCariSecim));
    ASSERT_NE(dugme, nullptr);
    EXPECT_TRUE(dugme->isVisible());
    EXPECT_TRUE(dugme->isEnabled());
    EXPECT_EQ(dugme->text(), QStringLiteral("Cari Seçimi"));
    bool acildi = false;
    // The handler cancels the lookup, so the checks below show that cancelling keeps C005 and
    // raises no message.
    modalGelince<TBaseRehberForm>([&](TBaseRehberForm* f) {
        acildi = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cari Rehber"));
        f->btnHayir->click();
    });
    o.host->clear();
    dugme->click();
    EXPECT_TRUE(acildi);
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C005"));
    EXPECT_TRUE(o.host->texts().isEmpty());

    // Ctrl+F1 is the same command.
    o.rehberdeSec(QStringLiteral("cari_kod"), QStringLiteral("C001"));
    o.tusla(Qt::Key_F1);
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C001"));
}

// A customer with several accounts switches among the accounts of its group with the same command.
TEST(CariVeSepetYollari, MultiAccountCustomerSwitchesWithinItsGroup)
{
    Ortam o;
    // With COKLUCARI set, the customer choice stays enabled for a dealer.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET COKLUCARI=1"));
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    ASSERT_TRUE(o.w->ackCariSecim->isEnabled());
    QStringList kodlar;
    // For the dealer, the unfiltered lookup lists only C001 and C002, the accounts of its group.
    o.rehberdeSec(QStringLiteral("cari_kod"), QStringLiteral("C002"), [&](TBaseRehberForm* f) {
        f->btnBul->click();
        for (int r = 0; r < f->model()->rowCount(); ++r)
            kodlar << f->model()->alan(r, QStringLiteral("cari_kod")).toString();
    });
    o.tusla(Qt::Key_1);
    EXPECT_EQ(kodlar, (QStringList{"C001", "C002"}));
    EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C002"));
    EXPECT_EQ(o.w->pnlMusteriAdi->text(), QStringLiteral("Doğan Oto Şube"));
}

// Loading a customer refreshes the side on show and leaves the user on his page: the basket page
// when an order is sent or the representative picks a customer there, another page otherwise.
TEST(CariVeSepetYollari, LoadingACustomerKeepsTheUserOnHisPage)
{
    {
        // Each block builds its own environment; the trace labels which scenario a failure came
        // from.
        SCOPED_TRACE("dealer sends an order");
        Ortam o;
        o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
        o.sepeteKoy(QStringLiteral("C001"), QStringLiteral("FR100"), 3);
        o.ara(QStringLiteral("FR100"));
        o.s->btnSepet->trigger();
        ASSERT_EQ(o.sayfa(), o.s->sepet);
        QWidget* dialogdaSayfa = nullptr;
        // The page is read while the order dialog is open, to prove the user stays on the basket
        // during it; index 1 of the shipment list is chosen before confirming.
        modalGelince<basketview::ui::TfrmSiparisBilgi>([&](basketview::ui::TfrmSiparisBilgi* d) {
            dialogdaSayfa = o.sayfa();
            d->cmbSevkSekli->setCurrentIndex(1);
            d->btnTamam->click();
        });
        o.host->clear();
        o.s->sepet->btnSiparisGonder->click();
        // Exactly one order was written; the expected message embeds the order number read back
        // from the table.
        ASSERT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), 1);
        EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : %1")
                                                   .arg(o.sayi(QStringLiteral("SELECT siparis_no FROM tb_siparis")))});
        EXPECT_EQ(dialogdaSayfa, o.s->sepet);
        EXPECT_EQ(o.sayfa(), o.s->sepet);
        // Sending the order empties the basket while the page stays on it.
        EXPECT_EQ(o.s->sepet->grdSepetView.model->rowCount(), 0);
        // The search is as the dealer left it.
        EXPECT_EQ(o.hizli()->text(), QStringLiteral("FR100"));
        EXPECT_EQ(o.s->arama->model()->rowCount(), 1);
    }
    {
        SCOPED_TRACE("representative on the basket page and elsewhere");
        Ortam o;
        // With SEPET_HIZLICARI set, the basket page shows the quick customer panel checked below.
        o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SEPET_HIZLICARI=1"));
        // The start-up customer choice returns C001 without opening a lookup.
        o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
        o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
        // C002 has two basket lines and C003 one, so the basket row counts tell which customer is
        // loaded.
        o.sepeteKoy(QStringLiteral("C002"), QStringLiteral("YF200"), 2);
        o.sepeteKoy(QStringLiteral("C002"), QStringLiteral("FR100"), 1);
        o.sepeteKoy(QStringLiteral("C003"), QStringLiteral("FR100"), 1);
        o.ara(QStringLiteral("FR100"));
        o.s->btnSepet->trigger();
        ASSERT_EQ(o.sayfa(), o.s->sepet);
        basketview::ui::SepetSayfasi& sp = *o.s->sepet;
        ASSERT_TRUE(sp.pnlCari->isVisible());
        // A card of the quick customer panel.
        sp.btnTumCari->click();
        QListWidgetItem* kart = nullptr;
        for (int i = 0; i < sp.cvPersons->count(); ++i)
            if (sp.cvPersons->item(i)->data(Qt::UserRole).toString() == QLatin1String("C002"))
                kart = sp.cvPersons->item(i);
        ASSERT_NE(kart, nullptr);
        // The count of TB_ARAMA rows taken now shows that choosing a card runs no new search,
        // while the lookup switch later adds exactly one row.
        const int aramalar = o.sayi(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA"));
        // Emitting the signal stands in for the user activating the card.
        emit sp.cvPersons->itemActivated(kart);
        EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C002"));
        EXPECT_EQ(o.sayfa(), o.s->sepet);
        EXPECT_EQ(sp.grdSepetView.model->rowCount(), 2);
        EXPECT_EQ(o.hizli()->text(), QStringLiteral("FR100"));
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")), aramalar);

        // Ctrl+M on the finance page: the page stays; the search follows the new customer.
        o.s->btnFinans->trigger();
        ASSERT_EQ(o.sayfa(), o.s->tabFinans);
        // This lookup is filtered through the "cari_kodu" box, not the "cari_kod" box used
        // elsewhere.
        o.rehberdeSec(QStringLiteral("cari_kodu"), QStringLiteral("C003"));
        o.tusla(Qt::Key_M);
        EXPECT_EQ(o.w->ProgramUser->CariKodu, QStringLiteral("C003"));
        EXPECT_EQ(o.sayfa(), o.s->tabFinans);
        // The search ran again for C003, keeping its text FR100 and still finding one row.
        EXPECT_EQ(o.sayi(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")), aramalar + 1);
        EXPECT_EQ(o.hizli()->text(), QStringLiteral("FR100"));
        EXPECT_EQ(o.s->arama->model()->rowCount(), 1);
    }
}

// Steps 11 and 13 fill the search page in their own places: the criteria lists before step 12,
// the user's column settings before step 14.
TEST(CariVeSepetYollari, CriteriaListsAndColumnSettingsLoadInTheirSteps)
{
    Ortam o;
    struct Durum {
        int tedarikci = -1;
        bool kolonlar = false;
    };
    QMap<int, Durum> adimda;
    // At the start of each step, record the item count of cmbMarka in tedarikci and whether the
    // search page already holds column settings; a record at step N therefore shows what the steps
    // before N left behind.
    QObject::connect(o.w.get(), &app::TfrmListeMain::adimBasladi, [&](int no) {
        // Until the search page exists, no record is kept for that step.
        if (!o.s->arama)
            return;
        auto* marka = o.s->arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"));
        // A missing combo box is recorded as -1 items.
        adimda[no] = Durum{marka ? int(marka->count()) : -1, !o.s->arama->kolonGorunurlugu().isEmpty()};
    });
    o.oturumAc(1, QStringLiteral("C001"), kBayiSifre);
    ASSERT_TRUE(adimda.contains(11));
    EXPECT_EQ(adimda[11].tedarikci, 0);
    // operator[] creates a default Durum for a step that never started, so a missing step 12 gives
    // -1 and fails here instead of passing silently.
    EXPECT_GT(adimda[12].tedarikci, 0);
    EXPECT_FALSE(adimda[12].kolonlar);
    EXPECT_FALSE(adimda[13].kolonlar);
    EXPECT_TRUE(adimda[14].kolonlar);
}

// From the basket: the equivalents window with the basket's own columns (also when the setting
// would search in the result grid), and the picture window stepping through the basket.
TEST(CariVeSepetYollari, EquivalentsAndPicturesFromTheBasket)
{
    Ortam o;
    // With MUADIL_AYRIEKRAN at 0, the window must still take the basket's columns and not search
    // in the result grid.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET MUADIL_AYRIEKRAN=0"));
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C001"); };
    o.oturumAc(0, QStringLiteral("PLS1"), kTemsilciSifre);
    o.sepeteKoy(QStringLiteral("C001"), QStringLiteral("FR100"), 1);
    o.sepeteKoy(QStringLiteral("C001"), QStringLiteral("YF200"), 1);
    o.ara(QStringLiteral("FR100"));
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.sayfa(), o.s->sepet);
    basketview::ui::SepetSayfasi& sp = *o.s->sepet;
    ASSERT_EQ(sp.grdSepetView.model->rowCount(), 2);
    // The basket's view; the column hiding and mouse clicks below all act on it.
    auto* g = sp.grdSepetView.gorunum;

    // The basket shows the first state and balance columns and hides the others; the result grid
    // the other way round.
    const QList<std::tuple<const char*, const char*, const char*, bool>> kolonlar{
        {"grdv_Spt_stokdurum", "grdAramaViewStokDurumu", "grdMuadilViewColumnStokDurum", true},
        {"grdv_Spt_stokdurum1", "grdAramaViewStokDurumu1", "grdMuadilViewColumnDurum1", false},
        {"grdv_Spt_stokdurum2", "grdAramaViewStokDurumu2", "grdMuadilViewColumnDurum2", false},
        {"Grdv_Spt_Bakiye", "grdAramaViewBakiye", "grdMuadilViewColumnBakiye", true},
        {"Grdv_Spt_Bakiye1", "grdAramaViewBakiye1", "grdMuadilViewColumnBakiye1", false},
        {"Grdv_Spt_Bakiye2", "grdAramaViewBakiye2", "grdMuadilViewColumnBakiye2", true},
    };
    // Each tuple names the same column in the basket, the result grid and the equivalents window,
    // and whether it is shown in the basket; the loop hides basket columns by !gorunur and result
    // columns by gorunur, so the visibility seen in the window reveals which grid it copied.
    auto* sonuc = o.s->arama->grdArama();
    for (const auto& [sepetKolonu, aramaKolonu, muadilKolonu, gorunur] : kolonlar) {
        const int i = sp.grdSepetView.kolon(QString::fromLatin1(sepetKolonu));
        const int j = o.s->arama->model()->kolon(QString::fromLatin1(aramaKolonu));
        // A column that is missing from either model stops the test before setColumnHidden gets a
        // negative index.
        ASSERT_GE(i, 0) << sepetKolonu;
        ASSERT_GE(j, 0) << aramaKolonu;
        g->setColumnHidden(i, !gorunur);
        sonuc->setColumnHidden(j, gorunur);
    }
    int satir = -1;
    // The FR100 row is found by its code, because the basket's row order is not assumed.
    for (int r = 0; r < 2; ++r)
        if (sp.grdSepetView.alan(r, QStringLiteral("stok_kodu")).toString() == QLatin1String("FR100"))
            satir = r;
    ASSERT_GE(satir, 0);

    QMap<QString, bool> pencerede;
    int muadilSatiri = 0;
    bool acildi = false;
    // For each equivalents column, the handler records whether it exists and is visible, counting
    // a missing column (k < 0) as hidden, then closes the window.
    modalGelince<products::ui::TfrmMuadilSiparis>([&](products::ui::TfrmMuadilSiparis* m) {
        acildi = true;
        muadilSatiri = m->model()->rowCount();
        for (const auto& [a, b, muadilKolonu, gorunur] : kolonlar) {
            const int k = m->model()->kolon(QString::fromLatin1(muadilKolonu));
            pencerede[QString::fromLatin1(muadilKolonu)] = k >= 0 && !m->grdMuadil->isColumnHidden(k);
        }
        m->btnKapat->click();
    });
    // The index of the equivalents cell on FR100's row, taken in the model the view shows.
    const QModelIndex m = sp.grdSepetView.uyarlayici->index(satir, sp.grdSepetView.kolon(QStringLiteral("grdSepetViewMuadil")));
    ASSERT_FALSE(g->isColumnHidden(m.column()));
    // Scrolling first keeps visualRect on screen; a click then a double-click at the cell's centre
    // opens the window as a user would.
    g->scrollTo(m);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m).center());
    ASSERT_TRUE(acildi);
    // FR101 shares equivalents group 5 with FR100, so the window has at least one row.
    EXPECT_GT(muadilSatiri, 0);
    for (const auto& [a, b, muadilKolonu, gorunur] : kolonlar)
        EXPECT_EQ(pencerede.value(QString::fromLatin1(muadilKolonu)), gorunur) << muadilKolonu;
    // No equivalents search ran in the result grid; the user is still on the basket.
    EXPECT_EQ(o.sayfa(), o.s->sepet);
    EXPECT_EQ(o.hizli()->text(), QStringLiteral("FR100"));
    EXPECT_EQ(o.s->arama->model()->rowCount(), 1);

    // Pictures: "İleri" and "Geri" step through the basket and move its current line.
    const QStringList satirKodlari{sp.grdSepetView.alan(0, QStringLiteral("stok_kodu")).toString(),
                                   sp.grdSepetView.alan(1, QStringLiteral("stok_kodu")).toString()};
    QStringList gorulen;
    QList<int> odak;
    acildi = false;
    // When the buttons exist and are visible, the handler records the code and the basket's
    // current row before and after İleri, İleri, Geri; if they are missing, gorulen stays empty
    // and the check at the end fails.
    modalGelince<catalogue::ui::TfrmResim>([&](catalogue::ui::TfrmResim* r) {
        acildi = true;
        auto* ileri = r->findChild<QPushButton*>(QStringLiteral("btnIleri"));
        auto* geri = r->findChild<QPushButton*>(QStringLiteral("btnGeri"));
        auto kaydet = [&] {
            gorulen << r->edtKod()->text();
            odak << g->currentIndex().row();
        };
        if (ileri && geri && ileri->isVisible()) {
            kaydet();
            for (QPushButton* b : {ileri, ileri, geri}) {
                b->click();
                kaydet();
            }
        }
        r->accept();
    });
    // The picture cell of the first basket row, clicked the same way as the equivalents cell.
    const QModelIndex resim = sp.grdSepetView.uyarlayici->index(0, sp.grdSepetView.kolon(QStringLiteral("grdSepetViewResim")));
    ASSERT_FALSE(g->isColumnHidden(resim.column()));
    g->scrollTo(resim);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(resim).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(resim).center());
    ASSERT_TRUE(acildi);
    EXPECT_EQ(gorulen, (QStringList{satirKodlari[0], satirKodlari[1], satirKodlari[1], satirKodlari[0]}));
    // Starting on row 0, the first İleri moves to row 1, the second İleri stays on the last row 1,
    // and Geri returns to row 0.
    EXPECT_EQ(odak, (QList<int>{0, 1, 1, 0}));
}

} // namespace
