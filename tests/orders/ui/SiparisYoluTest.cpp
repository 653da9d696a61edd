// The road of an order through the real windows: a dealer sends it from the basket, the office
// opens it, corrects a line, approves it and transfers it into the ERP with its printout.

#include "AnaPencereOrtami.h"
#include "BildirimKaydi.h"

#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "basket/view/ui/TfrmSiparisBilgi.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmSiparisKilit.h"
#include "orders/ui/TfrmSepetStokGuncel.h"
#include "reports/Rapor.h"
#include "session/ProgramUser.h"
#include "ui/AnaSayfalar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using apptest::modalGelince;
using orders::ui::TFrmSiparisDetay;
using orders::ui::TfrmSepetStokGuncel;

namespace {

// One company database, the dealer's window first and the office's after it.
struct Yol : apptest::AnaPencereOrtami {
    // Points into the page set that AnaSayfalar::kur builds on the current window w, so it has to
    // be taken again after every yeniPencere or it would still refer to the previous window's
    // pages.
    app::AnaSayfalar* s = nullptr;

    Yol()
    {
        // No WHERE clause, so every row of tb_cariyetki gets these flags, including the row of the
        // dealer C001 who logs in below.
        fx.exec(QStringLiteral("UPDATE tb_cariyetki SET SIPARIS_GECME = 1, MIKTAR_GOSTERME = 0"));
        // The totals asserted after the edit are list price × quantity plus VAT with no 1.1 in
        // them, so they only hold if this factor does not reach the line prices.
        fx.exec(QStringLiteral("UPDATE tb_carisabit SET CARICARPAN = 1.1 WHERE cari_kod = 'C001'"));
        // The brand that all three stock cards below refer to.
        fx.exec(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('BOSCH')"));
        // The campaign code goes to the ERP as the card it belongs to.
        for (const auto& [kod, fiyat] : {std::pair{"FR100_K", 450.0}, std::pair{"FR100", 500.0}, std::pair{"YF200", 120.5}}) {
            // QString::arg(double) formats with a dot and no trailing zeros, so 450.0 becomes 450
            // and 120.5 becomes 120.5, which are both valid SQL numbers; KDV_ORANI 20 is the 20 %
            // VAT in the expected totals.
            fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) "
                                   "VALUES ('%1', 'Parça %1', 'BOSCH', %2, 20)")
                        .arg(QString::fromLatin1(kod))
                        .arg(fiyat));
            // 50 pieces of each code in warehouse 10, which is more than the 2, 4 and later 5 that
            // the order asks for.
            fx.exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES ('%1', 10, 50)")
                        .arg(QString::fromLatin1(kod)));
        }
        // The only shipment type; the order-info dialog later picks index 1 of its combo box.
        fx.exec(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, CARI_KOD, SEVK_ACIKLAMA, SEVK_DETAY, SIRA) VALUES "
                               "('KARGO', '', 'Anlaşmalı kargo', '16:00', 1)"));
        s = &app::AnaSayfalar::kur(*w);
    }

    // Replaces the main window and builds the pages on it again, so that s follows the new window.
    void yeniPencere()
    {
        AnaPencereOrtami::yeniPencere();
        s = &app::AnaSayfalar::kur(*w);
    }

    // Reads one value through the current session's company connection, so after the second login
    // it reads with the office's session.
    QVariant deger(const QString& sql, const QVariantList& v = {}) { return testsupport::scalar(session::sirket(), sql, v); }
};

// Builds a 250-character note: 25 pieces of "Satır NN ." with a two-digit, zero-padded number (00
// to 24), each 10 characters. That is longer than the 100 characters one ERP note field holds, as
// the ACIK8–ACIK10 checks at the end show.
QString uzunNot()
{
    QString n;
    for (int i = 0; i < 25; ++i)
        n += QStringLiteral("Satır %1 .").arg(i, 2, 10, QChar(u'0'));  // 10 characters each
    return n;
}

TEST(SiparisYolu, DealersOrderIsReviewedApprovedAndTransferredIntoTheErp)
{
    // The test is skipped rather than failed when no pdftotext executable is found on PATH,
    // because its last checks read the printed PDF back as text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Yol o;
    const QString not_ = uzunNot();
    // Guards the length that the ACIK9 == mid(100, 100) check at the end relies on.
    ASSERT_EQ(not_.size(), 250);

    // --- the dealer sends the order -------------------------------------------------------------
    o.oturumAc(1, QStringLiteral("C001"), testoturum::kBayiSifre);
    // Fills the basket directly on terminal 1 instead of going through the catalogue: the campaign
    // code FR100_K at 450 ×2 and YF200 at 120.50 ×4.
    o.fx.exec(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, TERMINAL_NO, KAYIT_ID) VALUES "
                             "('C001', 'FR100_K', 2, 1, 'C001'), ('C001', 'YF200', 4, 1, 'C001')"));
    o.s->btnSepet->trigger();
    ASSERT_EQ(o.w->pcAna->currentWidget(), o.s->sepet);
    // The handler is registered before the send button is clicked, because the order-info dialog
    // is modal and the click only returns once the dialog has closed.
    modalGelince<basketview::ui::TfrmSiparisBilgi>([&](basketview::ui::TfrmSiparisBilgi* d) {
        d->cmbSevkSekli->setCurrentIndex(1);
        d->btnTamam->click();
    });
    o.s->sepet->edtNot->setPlainText(not_);
    o.s->sepet->btnSiparisGonder->click();
    // The database is new and this is its only order, so the largest number is the order just
    // sent; if the send failed, the message texts shown to the user are printed with the failure.
    const int no = o.deger(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).toInt();
    ASSERT_GT(no, 0) << o.host->texts().join(QLatin1Char('|')).toStdString();
    // The note is stored in full, all 250 characters, with nothing cut off.
    ASSERT_EQ(o.deger(QStringLiteral("SELECT siparis_not FROM tb_siparis WHERE siparis_no = ?"), {no}).toString(), not_);
    // The ERP of this company knows the order's branch and applies no price conditions there.
    o.fx.exec(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) SELECT IFNULL(SUBE_KODU, 0), 'H' "
                             "FROM tb_siparis WHERE siparis_no = %1")
                  .arg(no));

    // --- the office ---------------------------------------------------------------------------------
    o.yeniPencere();
    // SERINO 'T' matches the leading T of the ERP number expected after the transfer.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SERINO = 'T', ISPRINTCHECK = 1, SERIOTOGELSIN = 'E', "
                             "SIPARIS_DEGISIM = 1, MUHASEBEONAY = 'E'"));
    // Any customer picker that opens during the office login is answered with C002 instead of
    // being shown, so the login does not stop and wait.
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
    o.oturumAc(0, QStringLiteral("OFIS"), testoturum::kOfisSifre);
    // Drops the dealer's messages, so every later check of texts() sees only what the office was
    // shown.
    o.host->clear();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("siparis.pdf"));
    // Printing writes the report to the PDF instead. An ASSERT inside this lambda only returns
    // from the lambda and records a failure; it does not end the test.
    o.w->erpYazdir = [&pdf](const reports::Rapor& r) { ASSERT_TRUE(reports::pdfYaz(r, pdf)); };

    // The office works elsewhere; the list's next tick brings the order with the sound and the alert.
    testsupport::ScopedBildirimKaydi bildirim;
    ASSERT_TRUE(o.s->siparisOnay);
    orders::ui::SiparisOnaySayfasi& liste = *o.s->siparisOnay;
    {
        // The spy is connected before the timer hook runs, so the refresh signal cannot be missed;
        // wait runs the event loop for up to 5 s while the refresh finishes.
        QSignalSpy yenilendi(&liste, &orders::ui::SiparisOnaySayfasi::yenilendi);
        o.w->kancaCalistir(QStringLiteral("tmrSiparisOnayTimer"));
        ASSERT_TRUE(yenilendi.wait(5000));
    }
    // Exactly one sound and one alert for the single new order, and the alert text begins with the
    // dealer's code.
    EXPECT_EQ(bildirim->sesler, 1);
    ASSERT_EQ(bildirim->uyarilar.size(), 1);
    EXPECT_TRUE(bildirim->uyarilar[0].mesaj.startsWith(QStringLiteral("C001 "))) << bildirim->uyarilar[0].mesaj.toStdString();
    // Scans the live model, so the same lambda still finds the row after later refreshes; it
    // returns -1 when the order is not in the list.
    auto satir = [&liste](int siparisNo) {
        for (int r = 0; r < liste.grdSiparisOnayView.model->rowCount(); ++r)
            if (liste.grdSiparisOnayView.model->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                return r;
        return -1;
    };
    ASSERT_GE(satir(no), 0);

    // Open it, change the line of YF200 to 5 pieces: the totals follow; approve (the window closes).
    QString oncekiToplam, sonrakiToplam;
    // Handles the detail window that SiparisDetayAc opens below; the modal call returns only once
    // this lambda has closed it or approval has.
    modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
        oncekiToplam = f->edtGenelToplam->text();
        auto& g = f->grdSiparisDetayView;
        // If there were several YF200 lines the last one would win; the basket holds only one.
        int satir = -1;
        for (int r = 0; r < g.model->rowCount(); ++r)
            if (g.alan(r, QStringLiteral("stok_kodu")).toString() == QLatin1String("YF200"))
                satir = r;
        // Closing before returning keeps SiparisDetayAc from waiting forever when the line is
        // missing.
        if (satir < 0) {
            ADD_FAILURE() << "no YF200 line";
            f->btnKapat->click();
            return;
        }
        // Handles the quantity dialog that the double-click below opens, setting 5 in place of 4.
        modalGelince<TfrmSepetStokGuncel>([](TfrmSepetStokGuncel* d) {
            d->numMiktar->setValue(5);
            d->btnGuncelle->click();
        });
        auto* v = g.gorunum;
        // Clicks and then double-clicks the centre of column 2 in the YF200 row; the double-click
        // is what opens the quantity dialog.
        const QRect r = v->visualRect(v->model()->index(satir, 2));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        sonrakiToplam = f->edtGenelToplam->text();
        // Queues a yes for the question that approval asks.
        o.host->answer({true});
        f->btnMuhasebeOnay->click();
        // Closes the window only if approval left it open, so the modal call returns in either
        // case.
        if (f->isVisible())
            f->btnKapat->click();
    });
    o.w->SiparisDetayAc(no);
    // 2 × 450 + 4 × 120.50 = 1,382 plus 20 % VAT; with 5 filters 1,502.50 plus VAT.
    EXPECT_EQ(oncekiToplam, QStringLiteral("1.658,40"));
    EXPECT_EQ(sonrakiToplam, QStringLiteral("1.803,00"));
    EXPECT_EQ(o.deger(QStringLiteral("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = ?"), {no}).toString(),
              QStringLiteral("E"));

    // Lock it with a reason: the padlock's hint tells it, and the order cannot be opened.
    o.s->btnSatisDestek->trigger();
    // With the box unchecked, the list still holds the order after it is locked, which satir(no)
    // at the padlock check depends on.
    o.s->pgcSatisDestek->setCurrentWidget(&liste);
    liste.chkKilitliler->setChecked(false);
    liste.yenile();
    auto* izgara = liste.grdSiparisOnayView.gorunum;
    // Looks the row up again on every call, because a refresh can move the order to another row.
    auto sec = [&] { izgara->setCurrentIndex(izgara->model()->index(satir(no), 0)); };
    // Registers the lock-dialog handler, clicks the padlock button and checks that the dialog came
    // up; if the callback leaves the dialog open it is rejected, so the click can return.
    auto kilitPenceresi = [&](std::function<void(orders::ui::TfrmSiparisKilit*)> f) {
        bool acildi = false;
        modalGelince<orders::ui::TfrmSiparisKilit>([&](orders::ui::TfrmSiparisKilit* d) {
            acildi = true;
            f(d);
            if (d->isVisible())
                d->reject();
        });
        liste.btnKilit->click();
        EXPECT_TRUE(acildi);
    };
    o.host->clear();
    sec();
    kilitPenceresi([](orders::ui::TfrmSiparisKilit* d) {
        d->edtKilitSebebi->setText(QStringLiteral("Fiyat teyidi bekleniyor"));
        d->edtSifre->setText(QStringLiteral("Ofis.7"));
        d->btnTamam->click();
    });
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş İşleme Kilitlenmiştir..")});
    // The padlock column is found by its name, and its tooltip source carries the lock reason.
    const QModelIndex kilit =
        izgara->model()->index(satir(no), izgara->kolonBul(QStringLiteral("grdSiparisOnayViewKilit")));
    EXPECT_EQ(izgara->ipucuKaynagi(kilit), QStringLiteral("Fiyat teyidi bekleniyor"));
    o.host->clear();
    sec();
    liste.btnSiparisAc->click();
    EXPECT_EQ(o.host->texts(), QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});

    // A wrong code keeps it locked; the right one opens it.
    o.host->clear();
    sec();
    // The code check is case-sensitive: "ofis.7" is refused and the dialog stays open, then
    // "Ofis.7" unlocks.
    kilitPenceresi([](orders::ui::TfrmSiparisKilit* d) {
        d->edtSifre->setText(QStringLiteral("ofis.7"));
        d->btnTamam->click();
        EXPECT_TRUE(d->isVisible());
        d->edtSifre->setText(QStringLiteral("Ofis.7"));
        d->btnTamam->click();
    });
    EXPECT_EQ(o.host->texts(),
              (QStringList{QStringLiteral("Girdiğiniz şifre hatalı"), QStringLiteral("Sipariş Kilidi Açılmıştır..")}));
    EXPECT_EQ(o.deger(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = ?"), {no}).toString(),
              QStringLiteral("H"));
    o.host->clear();

    // Open it again and transfer it.
    QString erpNo;
    // Handles the second opening of the detail window, in which the now unlocked order is
    // transferred.
    modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
        EXPECT_TRUE(f->btnNetsisAktar->isVisible());
        o.host->answer({true});
        f->btnNetsisAktar->click();
        // After the transfer the order-number field shows the ERP document number, which is read
        // here before the window closes.
        erpNo = f->edtSiparisNo->text();
        if (f->isVisible())
            f->btnKapat->click();
    });
    EXPECT_EQ(o.w->SiparisDetayAc(no), QDialog::Accepted);
    // The first number of the T series; on failure the messages shown are printed.
    ASSERT_EQ(erpNo, QStringLiteral("T00000000000001")) << o.host->texts().join(QLatin1Char('|')).toStdString();

    // The ERP holds the mapped document.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT CARI_KODU || '/' || ACIKLAMA FROM TBLSIPAMAS WHERE FATIRS_NO = ? AND FTIRSIP = '6'"),
                      {erpNo})
                  .toString(),
              QStringLiteral("C001/%1").arg(no));
    // Lines in ERP line order. The campaign code FR100_K arrives as the card FR100, and YF200
    // carries the corrected 5.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT group_concat(STOK_KODU || ':' || CAST(STHAR_GCMIK AS INTEGER), ',') FROM "
                                     "(SELECT STOK_KODU, STHAR_GCMIK FROM TBLSIPATRA WHERE FISNO = ? ORDER BY STRA_SIPKONT)"),
                      {erpNo})
                  .toString(),
              QStringLiteral("FR100:2,YF200:5"));
    // The note is split over three ERP fields that join back into the full 250 characters.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT ACIK8 || ACIK9 || ACIK10 FROM TBLFATUEK WHERE FATIRSNO = ?"), {erpNo}).toString(),
              not_);
    // The middle field holds characters 100 to 199, so each field takes 100 characters.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT ACIK9 FROM TBLFATUEK WHERE FATIRSNO = ?"), {erpNo}).toString(),
              not_.mid(100, 100));
    // The order: transferred, with the ERP's number.
    EXPECT_EQ(o.deger(QStringLiteral("SELECT onaylanmis || '/' || entegre_no || '/' || aktaran FROM tb_siparis "
                                     "WHERE siparis_no = ?"),
                      {no})
                  .toString(),
              QStringLiteral("E/T00000000000001/OFIS"));
    // Its printout carries the number.
    const QString metin = testsupport::pdfMetni(pdf);
    // The printout carries the ERP number and the edited line.
    EXPECT_TRUE(metin.contains(QStringLiteral("Belge No : T00000000000001"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("YF200"))) << metin.toStdString();
}

} // namespace
