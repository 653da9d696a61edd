// The order window opened over a logged-in office session: the session's connection, the
// server settings of tb_ayarlar and the accounts' ageing report.

#include "AnaPencereOrtami.h"

#include "orders/ui/TFrmSiparisDetay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>

using apptest::modalGelince;
using orders::ui::TFrmSiparisDetay;

TEST(SiparisDetayOturum, OfficeOpensAnOrderWithTheSessionsSettings)
{
    apptest::AnaPencereOrtami o;
    auto gun = [](int d) { return QDate::currentDate().addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); };
    // The stock cards' list and purchase prices, set against order 41's lines (FR100 ×1 at 100,
    // FL200 ×2 at 50), give sales of 100 + 2×50 = 200 and a cost of 97 + 2×30 = 157. These are the
    // figures behind the grade checked at edtPuan.
    o.fx.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT, alis_fiat1) VALUES "
                             "('FR100', 'FREN BALATASI', 100, 97), ('FL200', 'YAĞ FİLTRESİ', 50, 30)"));
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, plasiyermi) "
                             "VALUES (41, 'C001', 'C001', 'H')"));
    o.fx.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                             "netfiyat) VALUES (41, 1, 'C001', 'FR100', 1, 100, 100), (41, 2, 'C001', 'FL200', 2, 50, 50)"));
    // One open invoice of 1200 for C001, dated 60 days back and due 45 days back. It is what
    // edtBorc must show as 1.200,00, and the customer the ageing report is asked for.
    o.fx.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC) VALUES "
                             "('C001', '%1', '%2', 'FTR-1', 1200)")
                      .arg(gun(-60), gun(-45)));
    // Server settings the window must take from the session: series B for edtSeriNo, the print
    // switch for chkBasim, and the two switches that show the approval button and the
    // representative combo.
    o.fx.exec(QStringLiteral("UPDATE tb_ayarlar SET SERINO = 'B', ISPRINTCHECK = 1, MUHASEBEONAY = 'E', ISPLSCHANGE = 1"));
    // The session's customer choice answers C002, yet the window must still show the order's own
    // customer C001.
    o.w->cariSecimi = [](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return QStringLiteral("C002"); };
    o.oturumAc(0, QStringLiteral("OFIS"), testoturum::kOfisSifre);
    // Messages left by the login are dropped, so the last check sees only what the order window
    // said.
    o.host->clear();

    bool acildi = false, rapor = false;
    modalGelince<TFrmSiparisDetay>([&](TFrmSiparisDetay* f) {
        acildi = true;
        EXPECT_EQ(f->edtCariKodu->text(), QStringLiteral("C001"));
        EXPECT_EQ(f->edtSeriNo->text(), QStringLiteral("B"));
        EXPECT_TRUE(f->chkBasim->isChecked());
        EXPECT_TRUE(f->btnMuhasebeOnay->isVisible());
        EXPECT_TRUE(f->cmbPlasiyerKodu->isVisible());
        EXPECT_EQ(f->cmbPlasiyerKodu->currentText(), QStringLiteral("P01"));
        EXPECT_EQ(f->edtBorc->text(), QStringLiteral("1.200,00"));
        EXPECT_EQ(f->edtPuan->text(), QStringLiteral("C"));  // (200 − 157) / 200 = 21.5 %
        // Armed inside the order's handler, so it catches the print preview that the ageing button
        // opens over the order window. Rejecting it hands control back to that window before
        // btnKapat is clicked.
        modalGelince<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            rapor = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Yaşlandırma Raporu C001"));
            d->reject();
        });
        f->btnYaslandirma->click();
        f->btnKapat->click();
    });
    // ac blocks until the modal window closes and returns its dialog result; btnKapat ends it as
    // Rejected.
    const int sonuc = TFrmSiparisDetay::ac(41, o.w.get());
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(rapor);
    EXPECT_EQ(sonuc, QDialog::Rejected);
    EXPECT_TRUE(o.host->messages.isEmpty()) << o.host->texts().join(QLatin1Char('|')).toStdString();
}
