// "Netsis'e Aktar" of the order window opened by the main window over a logged-in office session.

#include "AnaPencereOrtami.h"

#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include "reports/Rapor.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using apptest::modalGelince;
using orders::ui::TFrmSiparisDetay;

namespace {

// Fixture for the order window's transfer: on top of the main-window environment it seeds one
// product FR100 and order 41 for C001 with a single line of 3 × FR100 at 100. Each test builds its
// own instance, so the rows start fresh and no state passes from one case to the next.
struct DetayAktarim : apptest::AnaPencereOrtami {
    DetayAktarim()
    {
        fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT, KDV_ORANI) VALUES "
                               "('FR100', 'FREN BALATASI', 100, 20)"));
        fx.exec(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'H')"));
        // The order starts with muhasebe_onay 'H'. The refusal case that turns MUHASEBEONAY on in
        // the settings depends on this to find the approval missing.
        fx.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, plasiyermi, muhasebe_onay, "
                               "SUBE_KODU) VALUES (41, 'C001', 'C001', 'H', 'H', '0')"));
        fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                               "netfiyat) VALUES (41, 1, 'C001', 'FR100', 3, 100, 100)"));
    }
    // Must be called before the window is opened. It writes the settings before the session opens,
    // then empties the message host so that texts() holds only what the test itself triggers.
    void ac(const QString& ayarlar)
    {
        // The argument is appended raw after SET, so it must be a valid assignment list such as
        // "SERINO = 'B', ISPRINTCHECK = 1".
        fx.exec(QStringLiteral("UPDATE tb_ayarlar SET ") + ayarlar);
        // Any customer prompt is answered with C002. The merge test still expects C001, which
        // shows that the window keeps the order's own customer.
        w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
        oturumAc(0, QStringLiteral("OFIS"), testoturum::kOfisSifre);
        host->clear();
    }
    // Joins onaylanmis, entegre_no, aktaran and siparis_yanit with '/', turning NULLs into empty
    // text. An untouched order gives "H///"; a transferred one gives e.g.
    // "E/B00000000000001/OFIS/Yarın sevk edilir".
    QString durum()
    {
        return testsupport::scalar(session::sirket(), QStringLiteral("SELECT onaylanmis || '/' || IFNULL(entegre_no, '') || '/' || "
                                                                   "IFNULL(aktaran, '') || '/' || IFNULL(siparis_yanit, '') "
                                                                   "FROM tb_siparis WHERE siparis_no = 41"))
            .toString();
    }
};

TEST(DetayAktarimPenceresi, TransferDrawsTheNumberIntoTheWindowPrintsItAndCloses)
{
    // The PDF check at the end reads the printed text back, so the test is skipped when pdftotext
    // cannot be found.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    DetayAktarim o;
    // SERINO 'B' with SERIOTOGELSIN 'E' lets the window draw the number B00000000000001 (series
    // letter plus 14 digits, 15 characters). ISPRINTCHECK 1 is what leaves chkBasim checked.
    o.ac(QStringLiteral("SERINO = 'B', ISPRINTCHECK = 1, SERIOTOGELSIN = 'E'"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("siparis.pdf"));
    // Printing is redirected into a PDF in the temporary directory. The ASSERT inside the lambda
    // aborts only the lambda, not the test.
    o.w->erpYazdir = [&pdf](const reports::Rapor& r) { ASSERT_TRUE(reports::pdfYaz(r, pdf)); };

    QString gosterilen;
    bool acildi = false;
    modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
        acildi = true;
        EXPECT_TRUE(f->btnNetsisAktar->isVisible());
        EXPECT_TRUE(f->actTicari->isEnabled());
        EXPECT_EQ(f->actTicari->text(), QStringLiteral("Netsis'e Aktar"));
        EXPECT_TRUE(f->chkBasim->isChecked());
        // This reply text is what ends up in siparis_yanit.
        f->edtCevap->setText(QStringLiteral("Yarın sevk edilir"));
        // Queues a yes for the "Eminmisiniz" confirmation that the click raises.
        o.host->answer({true});
        f->btnNetsisAktar->click();
        // Read after the click, so it holds the drawn number rather than an empty field.
        gosterilen = f->edtSiparisNo->text();
        // A successful transfer closes the window itself. Kapat is pressed only when it stayed
        // open, so that exec still returns.
        if (f->isVisible())
            f->btnKapat->click();
    });
    EXPECT_EQ(o.w->SiparisDetayAc(41), QDialog::Accepted);
    ASSERT_TRUE(acildi);
    EXPECT_EQ(gosterilen, QStringLiteral("B00000000000001"));
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"),
                                            QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...")}));
    EXPECT_EQ(o.durum(), QStringLiteral("E/B00000000000001/OFIS/Yarın sevk edilir"));
    const QString metin = testsupport::pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("Belge No : B00000000000001"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("FR100"))) << metin.toStdString();
}

TEST(DetayAktarimPenceresi, AcceptedDispatchOfferOpensTheOrderMergeWindowWithTheCustomersLines)
{
    DetayAktarim o;
    // ISPRINTCHECK 0 skips printing. ISIRSALIYE 1 adds the dispatch question after the success
    // message.
    o.ac(QStringLiteral("SERINO = 'B', ISPRINTCHECK = 0, ISIRSALIYE = 1"));
    QString cari;
    bool getirildi = false;
    // The hook replaces actually showing the merge window and captures its customer and whether
    // its list was loaded.
    orders::ui::TfrmSiparisBirlestirme::gosterici() = [&](orders::ui::TfrmSiparisBirlestirme& f) {
        cari = f.edtCariKodu->text();
        getirildi = f.listeAcik();
    };
    // The destructor resets the static hook even when an assertion leaves the test early, so it
    // cannot leak into later tests.
    struct Geri {
        ~Geri() { orders::ui::TfrmSiparisBirlestirme::gosterici() = nullptr; }
    } geri;
    modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
        // A full 15-character number is typed in, so nothing is drawn automatically.
        f->edtSiparisNo->setText(QStringLiteral("B00000000000009"));
        // Two yes answers: one to the transfer confirmation and one to the dispatch offer.
        o.host->answer({true, true});
        f->btnNetsisAktar->click();
        if (f->isVisible())
            f->btnKapat->click();
    });
    EXPECT_EQ(o.w->SiparisDetayAc(41), QDialog::Accepted);
    EXPECT_EQ(o.host->texts(), (QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"),
                                            QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                                            QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")}));
    EXPECT_EQ(cari, QStringLiteral("C001"));
    EXPECT_TRUE(getirildi);  // "Stokları Getir" already pressed
}

// Stops before the question keep the window open, the order waiting.
TEST(DetayAktarimPenceresi, RefusalsKeepTheWindowOpen)
{
    // Each case gives the settings, the typed number, the messages expected and whether the number
    // field must end up focused.
    const struct {
        const char* ad;
        QString ayarlar;
        QString yazilan;
        QStringList mesajlar;
        bool numaraOdakta;
    } durumlar[] = {
        {"typed number of 14 characters", QStringLiteral("MUHASEBEONAY = 'H'"), QStringLiteral("B0000000000001"), {}, true},
        {"accounting approval missing", QStringLiteral("MUHASEBEONAY = 'E'"), {},
         {QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz....")}, false},
    };
    for (const auto& d : durumlar) {
        // SCOPED_TRACE labels failures with the case name, since both cases run in one test.
        SCOPED_TRACE(d.ad);
        // A fresh fixture per case keeps the first case's settings from reaching the second.
        DetayAktarim o;
        o.ac(d.ayarlar);
        bool acikKaldi = false, odakta = false;
        modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
            f->edtSiparisNo->setText(d.yazilan);
            // The window is made active because hasFocus is only true for a widget in the active
            // window.
            QApplication::setActiveWindow(f);
            f->btnNetsisAktar->click();
            acikKaldi = f->isVisible();
            odakta = f->edtSiparisNo->hasFocus();
            f->btnKapat->click();
        });
        // Rejected, because the window is closed with Kapat rather than by a transfer.
        EXPECT_EQ(o.w->SiparisDetayAc(41), QDialog::Rejected);
        EXPECT_TRUE(acikKaldi);
        // Only the length refusal moves focus to the number field; the approval refusal is not
        // checked for focus.
        if (d.numaraOdakta)
            EXPECT_TRUE(odakta);
        EXPECT_EQ(o.host->texts(), d.mesajlar);
        // Neither refusal touches the order: still unapproved, with no number, transferrer or
        // reply.
        EXPECT_EQ(o.durum(), QStringLiteral("H///"));
    }
}

} // namespace
