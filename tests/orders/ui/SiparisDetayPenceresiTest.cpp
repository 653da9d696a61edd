// The order window and its line editor, driven offscreen through the dialog host.

#include "../SiparisDetayVerisi.h"
#include "AppTestYardim.h"
#include "TestSupport.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "orders/ui/TfrmSepetStokGuncel.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using apptest::modalGelince;
using orders::ui::TFrmSiparisDetay;
using orders::ui::TfrmSepetStokGuncel;
using testsupport::RecordingDialogHost;

namespace {

// The order the shared fixture data loads with lines; the window shows it as number 1.
constexpr int kSiparis = siparisdetayverisi::kSiparis;

class SiparisDetayPenceresiTest : public ::testing::Test {
protected:
    // conn is opened from tdb in the initializer, which only works because tdb is declared before
    // conn.
    SiparisDetayPenceresiTest() : conn(tdb.open())
    {
        // Loads the orders, lines, customers and account movements that every test below reads.
        siparisdetayverisi::yukle(*conn);
        u.KullaniciTipi = 2;
        // The user code is what approval and deletion write as the approver (E/OFIS and S/OFIS
        // below).
        u.KullaniciKodu = QStringLiteral("OFIS");
        a.SeriNo = QStringLiteral("S");
        a.IsPrintCheck = true;
        // The context hands the window lambdas rather than values, so the window reads the
        // fixture's connection, user and settings when it needs them. Tests therefore change `a`
        // or `b` before calling ac().
        b.baglanti = [this]() -> db::Connection& { return *conn; };
        b.kullanici = [this]() -> const session::TProgramUser& { return u; };
        b.ayarlar = [this] { return a; };
        // The ageing report is only recorded in olaylar, so tests can check which customer it was
        // asked for without any window opening.
        b.yaslandirmaRaporu = [this](const QString& cari, QWidget*) {
            olaylar << QStringLiteral("yaslandirma ") + cari;
        };
    }

    // The window is shown because several checks rely on isVisible(), which stays false for a
    // widget that was never shown.
    std::unique_ptr<TFrmSiparisDetay> ac(int siparisNo = kSiparis)
    {
        auto w = std::make_unique<TFrmSiparisDetay>(b, siparisNo);
        w->show();
        return w;
    }
    QVariant deger(const QString& sql, const QVariantList& v = {}) { return testsupport::scalar(*conn, sql, v); }
    // Looks a line's key up by stock code, so it relies on each stock code appearing on only one
    // line of the data.
    qlonglong anahtar(const char* stok)
    {
        return deger(QStringLiteral("SELECT inckeyno FROM tb_siparisdetay WHERE stok_kodu = ?"), {QString::fromLatin1(stok)})
                .toLongLong();
    }
    // The grid row of a product, made current.
    static int satirSec(TFrmSiparisDetay& w, const char* stok)
    {
        // Scans the grid's model rows for the stock code and makes column 1 of that row current.
        // It reports a failure and returns -1 when no row matches.
        auto& g = w.grdSiparisDetayView;
        for (int r = 0; r < g.model->rowCount(); ++r)
            if (g.alan(r, QStringLiteral("stok_kodu")).toString() == QLatin1String(stok)) {
                g.gorunum->setCurrentIndex(g.gorunum->model()->index(r, 1));
                return r;
            }
        ADD_FAILURE() << "no line " << stok;
        return -1;
    }
    static void ciftTikla(TFrmSiparisDetay& w, int satir)
    {
        auto* v = w.grdSiparisDetayView.gorunum;
        // Column 2 is a visible cell; an invalid rect would mean the row is not on screen, and a
        // click there would hit nothing.
        const QRect r = v->visualRect(v->model()->index(satir, 2));
        ASSERT_TRUE(r.isValid());
        // The view takes a double click only on the cell the press went to.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Keeps only the questions from the recorded messages, so information and error texts do not
    // disturb comparisons.
    static QStringList sorular(const RecordingDialogHost& h)
    {
        QStringList l;
        for (const auto& m : h.messages)
            if (m.kind == RecordingDialogHost::SorguKind)
                l << m.text;
        return l;
    }

    // Members are built in this order and destroyed in reverse, so the connection is closed before
    // the temporary database is removed.
    testsupport::TempCompanyDb tdb;
    std::unique_ptr<db::Connection> conn;
    testsupport::ScopedDialogHost host;
    session::TProgramUser u;
    orders::SiparisDetayAyarlari a;
    orders::ui::SiparisDetayBaglami b;
    QStringList olaylar;
};

TEST_F(SiparisDetayPenceresiTest, FieldsFilledFromTheOrder)
{
    auto w = ac();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sipariş Detay"));
    EXPECT_TRUE(host->messages.isEmpty()) << host->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(w->edtSipNo->text(), QStringLiteral("1"));
    EXPECT_EQ(w->edtCariKodu->text(), QStringLiteral("C001"));
    EXPECT_EQ(w->edtCariIsim->text(), QStringLiteral("ŞİŞLİ OTO"));
    EXPECT_EQ(w->edtTarih->text(), QStringLiteral("10.03.2026 09:30"));
    EXPECT_TRUE(w->chkPlasiyer->isChecked());
    EXPECT_EQ(w->edtPlasiyerKodu->text(), QStringLiteral("P02"));
    EXPECT_EQ(w->edtSiparisNot->text(), QStringLiteral("Öğleden önce teslim"));
    EXPECT_EQ(w->cmbSevkiyatTipi->currentText(), QStringLiteral("ACİL SEVKİYAT"));
    EXPECT_EQ(w->edtSevkFirma->text(), QStringLiteral("ARAS"));
    EXPECT_EQ(w->edtSubeKodu->text(), QStringLiteral("1"));
    EXPECT_EQ(w->edtDepoKodu->text(), QStringLiteral("10"));
    // The order number, customer, totals, balance and grade are for display only.
    for (QLineEdit* e : {w->edtSipNo, w->edtCariKodu, w->edtBrutTutar, w->edtGenelToplam, w->edtBakiye, w->edtPuan})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    // Totals as stored, the balance of debit 100 and credit 150, the margin grade.
    EXPECT_EQ(w->edtBrutTutar->text(), QStringLiteral("845,43"));
    EXPECT_EQ(w->edtIskonto->text(), QStringLiteral("100,00"));
    // Net 745,43 is gross 845,43 less the stored discount 100; adding the stored VAT of 120 gives
    // 865,43.
    EXPECT_EQ(w->edtAraToplam->text(), QStringLiteral("745,43"));
    EXPECT_EQ(w->edtKdv->text(), QStringLiteral("120,00"));
    EXPECT_EQ(w->edtGenelToplam->text(), QStringLiteral("865,43"));
    // Balance 50,00 is credit 150 minus debit 100.
    EXPECT_EQ(w->edtBorc->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w->edtAlacak->text(), QStringLiteral("150,00"));
    EXPECT_EQ(w->edtBakiye->text(), QStringLiteral("50,00"));
    EXPECT_EQ(w->edtPuan->text(), QStringLiteral("E"));

    // The ERP fields: today, the server's series and print switch, the length limits.
    EXPECT_EQ(w->dtSipTarih->date(), QDate::currentDate());
    EXPECT_EQ(w->edtSeriNo->text(), QStringLiteral("S"));
    EXPECT_EQ(w->edtSeriNo->maxLength(), 1);
    EXPECT_EQ(w->edtSiparisNo->maxLength(), 15);
    EXPECT_EQ(w->edtCevap->maxLength(), 280);
    EXPECT_TRUE(w->chkBasim->isChecked());
    EXPECT_EQ(w->chkBasim->text(), QStringLiteral("Basım"));
    // Both stay hidden because the fixture leaves IsPlasiyerChange and MuhasebeOnay off.
    EXPECT_FALSE(w->cmbPlasiyerKodu->isVisible());
    EXPECT_FALSE(w->btnMuhasebeOnay->isVisible());
    EXPECT_TRUE(w->btnSiparisSil->isVisible());
    EXPECT_EQ(w->btnSiparisSil->text(), QStringLiteral("Siparişi Sil"));
    EXPECT_EQ(w->btnYaslandirma->text(), QStringLiteral("Borç Yaşlandırma Listesi"));
}

TEST_F(SiparisDetayPenceresiTest, ShipmentTypeShownThroughItsItems)
{
    // Known codes map to their texts, an unknown code (BVAR) is shown as it is, and an empty code
    // gives an empty combo.
    const struct {
        const char* kod;
        const char* metin;
    } durumlar[] = {{"N", "NORMAL SEVKİYAT"}, {"A", "ACİL SEVKİYAT"}, {"BVAR", "BVAR"}, {"", ""}};
    for (const auto& d : durumlar) {
        // The code is updated before each window opens, so every pass reads the order fresh.
        testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparis SET SEVKTIPI = ? WHERE siparis_no = 1"),
                            {QString::fromLatin1(d.kod)});
        auto w = ac();
        EXPECT_EQ(w->cmbSevkiyatTipi->currentText(), QString::fromUtf8(d.metin)) << d.kod;
        // The shipment type is display only in this window.
        EXPECT_FALSE(w->cmbSevkiyatTipi->isEnabled());
    }
}

TEST_F(SiparisDetayPenceresiTest, LineGridShowsLinesAndMarksTheFourthDiscount)
{
    auto w = ac();
    auto& g = w->grdSiparisDetayView;
    // Six lines in the fixture order; hidden columns are left out of the header list below.
    ASSERT_EQ(g.model->rowCount(), 6);
    QStringList basliklar;
    for (int i = 0; i < g.model->columnCount(); ++i)
        if (!g.gorunum->isColumnHidden(i))
            basliklar << g.model->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{"Sıra", "Stok Kodu", "Stok Adı", "Marka", "Üretici Kodu", "Raf Kodu", "Brüt Fiyat",
                                      "Miktar", "G.İsk 1", "G.İsk 2", "G.İsk 3", "İsk 1", "İsk 2", "İsk 3", "İsk 4",
                                      "İsk 5", "İsk 6", "KDV %", "Net Fiyat", "Net Toplam", "Stok Bakiye", "Not"}));
    const QAbstractItemModel* m = g.gorunum->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // Only the DK-400 row may carry the reddish background (red at 255, green below 255) on
        // column 2; every other row must have none.
        const bool isk4 = g.alan(r, QStringLiteral("stok_kodu")).toString() == QLatin1String("DK-400");
        const QVariant renk = m->data(m->index(r, 2), Qt::BackgroundRole);
        EXPECT_EQ(renk.isValid() && renk.value<QColor>().red() == 255 && renk.value<QColor>().green() < 255, isk4)
                << "row " << r;
    }
    // Columns are found by object name, so the check survives a change in column order.
    EXPECT_EQ(m->data(m->index(0, g.kolon(QStringLiteral("grdSiparisDetayViewStokKodu")))).toString(),
              QStringLiteral("FR-100"));
    EXPECT_TRUE(w->lblKalemToplam->text().contains(QStringLiteral("Tutar: 845,43")));
    // The line menu.
    EXPECT_TRUE(g.gorunum->actions().contains(w->mnSatirSil));
    EXPECT_EQ(w->mnSatirSil->text(), QStringLiteral("Satir Sil"));
    EXPECT_TRUE(w->mnSatirSil->isEnabled());
}

TEST_F(SiparisDetayPenceresiTest, TransferActionAndWhatItReads)
{
    int cagri = 0;
    // The transfer hook stands in for the ERP: it counts its calls and writes a document number
    // back through belgeNoYaz.
    b.netsiseAktar = [&cagri](TFrmSiparisDetay& w) {
        ++cagri;
        w.belgeNoYaz(QStringLiteral("S00000000000042"));
    };
    auto w = ac();
    ASSERT_NE(w->actTicari, nullptr);
    EXPECT_EQ(w->actTicari->objectName(), QStringLiteral("actTicari"));
    EXPECT_EQ(w->actTicari->text(), QStringLiteral("Netsis'e Aktar"));
    EXPECT_TRUE(w->actTicari->isVisible());
    EXPECT_TRUE(w->actTicari->isEnabled());
    EXPECT_TRUE(w->btnNetsisAktar->isVisible());
    EXPECT_EQ(w->btnNetsisAktar->defaultAction(), w->actTicari);

    // The reply and the print switch are set by hand, to see that the getters read the widgets at
    // transfer time and not their opening values.
    w->edtCevap->setText(QStringLiteral("Yarın sevk edilir"));
    w->chkBasim->setChecked(false);
    w->btnNetsisAktar->click();
    EXPECT_EQ(cagri, 1);
    EXPECT_EQ(w->belgeNo(), QStringLiteral("S00000000000042"));
    // belgeNoYaz also fills the order-number field on screen.
    EXPECT_EQ(w->edtSiparisNo->text(), QStringLiteral("S00000000000042"));
    EXPECT_EQ(w->siparisNo(), kSiparis);
    EXPECT_EQ(w->seriNo(), QStringLiteral("S"));
    EXPECT_EQ(w->belgeTarihi(), QDate::currentDate());
    EXPECT_FALSE(w->basim());
    EXPECT_EQ(w->cevap(), QStringLiteral("Yarın sevk edilir"));
    EXPECT_TRUE(w->kalemVar());
    EXPECT_EQ(w->ustAlan(QStringLiteral("SUBE_KODU")).toString(), QStringLiteral("1"));
    // The card's representative is read even though no choice is offered.
    EXPECT_EQ(w->ustAlan(QStringLiteral("kart_plasiyer_kodu")).toString(), QStringLiteral("P01"));
    EXPECT_TRUE(w->secilenPlasiyer().isEmpty());  // no choice offered
}

TEST_F(SiparisDetayPenceresiTest, RepresentativeChoiceUnderPlasiyerChange)
{
    a.IsPlasiyerChange = true;
    auto w = ac();
    ASSERT_TRUE(w->cmbPlasiyerKodu->isVisible());
    // With the setting on, the combo lists three representatives and shows a two-column drop-down
    // with code and description.
    ASSERT_EQ(w->cmbPlasiyerKodu->count(), 3);
    EXPECT_EQ(w->cmbPlasiyerKodu->itemText(2), QStringLiteral("P03"));
    const auto* m = w->cmbPlasiyerKodu->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Plasiyer Kodu"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("Marmara"));
    // The card's representative is offered first; another can be chosen.
    EXPECT_EQ(w->secilenPlasiyer(), QStringLiteral("P01"));
    w->cmbPlasiyerKodu->setCurrentIndex(2);
    EXPECT_EQ(w->secilenPlasiyer(), QStringLiteral("P03"));
}

TEST_F(SiparisDetayPenceresiTest, ApprovalButtonFollowsTheSetting)
{
    a.MuhasebeOnay = true;
    auto w = ac();
    EXPECT_TRUE(w->btnMuhasebeOnay->isVisible());
    EXPECT_EQ(w->btnMuhasebeOnay->text(), QStringLiteral("Muhasebe Onay"));
    // An order without lines skips the rest of the opening: no button, no choice, no balance.
    a.IsPlasiyerChange = true;
    // The order without lines is opened after IsPlasiyerChange is switched on, and still shows
    // neither the combo nor a balance.
    auto bos = ac(siparisdetayverisi::kBosSiparis);
    EXPECT_FALSE(bos->btnMuhasebeOnay->isVisible());
    EXPECT_FALSE(bos->cmbPlasiyerKodu->isVisible());
    EXPECT_TRUE(bos->edtBakiye->text().isEmpty());
    EXPECT_FALSE(bos->kalemVar());
    // The customer still comes from the order header, so reading stops after the header.
    EXPECT_EQ(bos->edtCariKodu->text(), QStringLiteral("C002"));
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(SiparisDetayPenceresiTest, ApprovalAsksThenApprovesAndCloses)
{
    a.MuhasebeOnay = true;
    auto w = ac();
    // The answer queued on the host decides the next question: No leaves muhasebe_onay at H and
    // the window open.
    host->answer({false});
    w->btnMuhasebeOnay->click();
    EXPECT_EQ(sorular(*host), QStringList{orders::mesaj::kMuhasebeOnay});
    EXPECT_EQ(host->messages.first().text, QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."));
    EXPECT_EQ(deger(QStringLiteral("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = 1")).toString(), QStringLiteral("H"));
    EXPECT_TRUE(w->isVisible());

    host->answer({true});
    w->btnMuhasebeOnay->click();
    // On Yes the flag and the approving user are written together, and the dialog closes as
    // Accepted.
    EXPECT_EQ(deger(QStringLiteral("SELECT muhasebe_onay || '/' || onaylayan FROM tb_siparis WHERE siparis_no = 1")).toString(),
              QStringLiteral("E/OFIS"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(olaylar.isEmpty());  // no ageing without the setting
}

TEST_F(SiparisDetayPenceresiTest, ApprovalShowsTheAgeingFirstWhenAsked)
{
    a.MuhasebeOnay = true;
    a.Yaslandirma = true;
    int oncekiMesaj = -1;
    b.yaslandirmaRaporu = [&](const QString& cari, QWidget*) {
        olaylar << cari;
        // Counts the messages present when the report runs; 0 means the question had not yet been
        // asked.
        oncekiMesaj = int(host->messages.size());
    };
    auto w = ac();
    host->answer({false});
    w->btnMuhasebeOnay->click();
    EXPECT_EQ(olaylar, QStringList{QStringLiteral("C001")});
    EXPECT_EQ(oncekiMesaj, 0);  // the report comes before the question
    EXPECT_EQ(sorular(*host), QStringList{orders::mesaj::kMuhasebeOnay});
}

TEST_F(SiparisDetayPenceresiTest, ApprovingAnApprovedOrderDoesNothing)
{
    a.MuhasebeOnay = true;
    a.Yaslandirma = true;
    // The order is already approved by MUH before the window opens, so the click must neither ask,
    // report nor overwrite the approver.
    testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparis SET muhasebe_onay = 'E', onaylayan = 'MUH' WHERE siparis_no = 1"));
    auto w = ac();
    host->answer({true});
    w->btnMuhasebeOnay->click();
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_TRUE(olaylar.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(deger(QStringLiteral("SELECT onaylayan FROM tb_siparis WHERE siparis_no = 1")).toString(), QStringLiteral("MUH"));
}

// Approved elsewhere while the window was open: the approval is not given twice.
TEST_F(SiparisDetayPenceresiTest, ApprovedMeanwhileDoesNothing)
{
    a.MuhasebeOnay = true;
    auto w = ac();
    // The approval is given after the window has loaded, so this checks that the click reads the
    // database again rather than the state loaded at opening.
    testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparis SET muhasebe_onay = 'E', onaylayan = 'MUH' WHERE siparis_no = 1"));
    host->answer({true});
    w->btnMuhasebeOnay->click();
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_EQ(deger(QStringLiteral("SELECT onaylayan FROM tb_siparis WHERE siparis_no = 1")).toString(), QStringLiteral("MUH"));
}

TEST_F(SiparisDetayPenceresiTest, DeleteAsksThenMarksTheOrderDeleted)
{
    auto w = ac();
    // No leaves onaylanmis at H and the window open.
    host->answer({false});
    w->btnSiparisSil->click();
    EXPECT_EQ(sorular(*host), QStringList{QStringLiteral("Sipariş Silinecek Eminmisiniz")});
    EXPECT_EQ(deger(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1")).toString(), QStringLiteral("H"));
    EXPECT_TRUE(w->isVisible());

    host->answer({true});
    w->btnSiparisSil->click();
    // Deleting only marks the header S with the deleting user; the six lines stay in
    // tb_siparisdetay.
    EXPECT_EQ(deger(QStringLiteral("SELECT onaylanmis || '/' || ONAYLAYAN FROM tb_siparis WHERE siparis_no = 1")).toString(),
              QStringLiteral("S/OFIS"));
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = 1")).toInt(), 6);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(SiparisDetayPenceresiTest, LineDeleteAsksThenRecomputesTotals)
{
    auto w = ac();
    // The menu action works on the current grid row, so the line must be made current first.
    satirSec(*w, "DK-400");
    host->answer({false});
    w->mnSatirSil->trigger();
    EXPECT_EQ(sorular(*host), QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    // On No both the grid and the totals stay as loaded.
    EXPECT_EQ(w->grdSiparisDetayView.model->rowCount(), 6);
    EXPECT_EQ(w->edtBrutTutar->text(), QStringLiteral("845,43"));  // nothing recomputed on No

    host->answer({true});
    w->mnSatirSil->trigger();
    // On Yes the row is removed from the table and the grid, and totals are recomputed from the
    // remaining lines and written to the header.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE stok_kodu = 'DK-400'")).toInt(), 0);
    EXPECT_EQ(w->grdSiparisDetayView.model->rowCount(), 5);
    // 845.43 − 250 gross; the header on screen is the one just written.
    EXPECT_EQ(w->edtBrutTutar->text(), QStringLiteral("595,43"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT brut_toplam FROM tb_siparis WHERE siparis_no = 1")).toDouble(), 595.43);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SiparisDetayPenceresiTest, LineChangeThroughTheEditorRecomputes)
{
    // The line editor opens on a double click only with SiparisDegisim on.
    a.SiparisDegisim = true;
    auto w = ac();
    const int r = satirSec(*w, "FL-200");
    bool goruldu = false;
    // The handler runs when the editor opens modally inside ciftTikla, and its clicks decide what
    // is saved.
    modalGelince<TfrmSepetStokGuncel>([&goruldu](TfrmSepetStokGuncel* d) {
        goruldu = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Stok Güncelleme"));
        EXPECT_EQ(d->edtStokKodu->text(), QStringLiteral("FL-200"));
        EXPECT_EQ(d->edtUrunAdi->text(), QStringLiteral("YAĞ FİLTRESİ"));
        // Brut price 45,50 at quantity 3 makes this line's gross 136,5; at quantity 10 it becomes
        // 455.
        EXPECT_EQ(d->edtBrutFiyat->text(), QStringLiteral("45,50"));
        EXPECT_EQ(d->edtKoliAdedi->text(), QStringLiteral("12"));
        EXPECT_TRUE(d->edtStokKodu->isReadOnly());
        EXPECT_EQ(d->numMiktar->value(), 3);
        EXPECT_EQ(d->numIsk[0]->value(), 5);
        EXPECT_EQ(d->numIsk[1]->value(), 3);
        for (QSpinBox* n : d->numIsk)
            EXPECT_TRUE(n->isEnabled());
        d->numMiktar->setValue(10);
        d->numIsk[1]->setValue(0);
        d->btnGuncelle->click();
    });
    ciftTikla(*w, r);
    ASSERT_TRUE(goruldu);
    // SQLite joins the real columns as text, which is why values read as 10.0 and not 10.
    EXPECT_EQ(deger(QStringLiteral("SELECT miktar || '/' || isk1 || '/' || isk2 FROM tb_siparisdetay WHERE inckeyno = ?"),
                    {anahtar("FL-200")})
                      .toString(),
              QStringLiteral("10.0/5.0/0.0"));
    // Gross 845.43 − 136.5 + 455 = 1163.93, on screen and in the header.
    EXPECT_EQ(w->edtBrutTutar->text(), QStringLiteral("1.163,93"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT brut_toplam FROM tb_siparis WHERE siparis_no = 1")).toDouble(), 1163.93);
    EXPECT_EQ(w->grdSiparisDetayView.alan(r, QStringLiteral("miktar")).toDouble(), 10);
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(SiparisDetayPenceresiTest, CancelledEditorStillRecomputes)
{
    a.SiparisDegisim = true;
    auto w = ac();
    const int r = satirSec(*w, "BJ-500");
    modalGelince<TfrmSepetStokGuncel>([](TfrmSepetStokGuncel* d) {
        d->numMiktar->setValue(99);
        // The changed quantity must not be saved when İptal is pressed.
        d->btnIptal->click();
    });
    ciftTikla(*w, r);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = ?"), {anahtar("BJ-500")}).toDouble(),
                     7);
    // The stored totals were stale (100 discount); the recomputed ones are written anyway.
    EXPECT_EQ(w->edtIskonto->text(), QStringLiteral("192,71"));
    EXPECT_EQ(w->edtGenelToplam->text(), QStringLiteral("760,17"));
}

TEST_F(SiparisDetayPenceresiTest, DiscountsLockedBySetting)
{
    a.SiparisDegisim = true;
    // SiparisIskontoDegistiremesin disables every discount box but leaves quantity editable.
    a.SiparisIskontoDegistiremesin = true;
    auto w = ac();
    const int r = satirSec(*w, "BJ-500");
    bool goruldu = false;
    modalGelince<TfrmSepetStokGuncel>([&goruldu](TfrmSepetStokGuncel* d) {
        goruldu = true;
        for (QSpinBox* n : d->numIsk)
            EXPECT_FALSE(n->isEnabled()) << n->objectName().toStdString();
        EXPECT_TRUE(d->numMiktar->isEnabled());
        d->numMiktar->setValue(8);
        d->btnGuncelle->click();
    });
    ciftTikla(*w, r);
    ASSERT_TRUE(goruldu);
    EXPECT_EQ(deger(QStringLiteral("SELECT miktar || '/' || isk1 || '/' || isk2 || '/' || isk3 FROM tb_siparisdetay "
                                   "WHERE inckeyno = ?"),
                    {anahtar("BJ-500")})
                      .toString(),
              QStringLiteral("8.0/20.0/10.0/5.0"));
}

TEST_F(SiparisDetayPenceresiTest, NoEditorWithoutTheSetting)
{
    auto w = ac();
    const int r = satirSec(*w, "BJ-500");
    // Whatever modal window opens is closed once, so that a wrong editor cannot hang the test.
    auto goruldu = std::make_shared<bool>(false);
    QTimer::singleShot(50, [goruldu] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            *goruldu = true;
            d->reject();
        }
    });
    ciftTikla(*w, r);
    // The predicate never holds, so this just lets events run for 150 ms and gives the timer time
    // to fire.
    apptest::bekle([] { return false; }, 150);
    EXPECT_FALSE(*goruldu);
}

TEST_F(SiparisDetayPenceresiTest, FailedLineChangeIsRolledBackAndTold)
{
    a.SiparisDegisim = true;
    // The trigger makes any change to a line's quantity abort, so the editor's save fails.
    testsupport::runSql(*conn, QStringLiteral("CREATE TRIGGER t_yasak BEFORE UPDATE OF miktar ON tb_siparisdetay "
                                              "BEGIN SELECT RAISE(ABORT, 'kilitli satır'); END"));
    auto w = ac();
    const int r = satirSec(*w, "FR-100");
    TfrmSepetStokGuncel* acilan = nullptr;
    modalGelince<TfrmSepetStokGuncel>([&acilan](TfrmSepetStokGuncel* d) {
        acilan = d;
        d->numMiktar->setValue(5);
        d->btnGuncelle->click();
    });
    ciftTikla(*w, r);
    ASSERT_NE(acilan, nullptr);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("İşlem Tamamlanamadı.."));
    // The failure is told once as kind 1 with a fixed text; the quantity keeps its stored 2.
    EXPECT_EQ(host->messages[0].kind, 1);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE inckeyno = ?"), {anahtar("FR-100")}).toDouble(),
                     2);
    // The failed save must leave no transaction open on the shared connection.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(w->isVisible());
}

// A typed quantity leaves a fractional discount it did not touch as it was.
TEST_F(SiparisDetayPenceresiTest, UntouchedFractionalDiscountKept)
{
    testsupport::runSql(*conn, QStringLiteral("UPDATE tb_siparisdetay SET isk4 = 12.5 WHERE stok_kodu = 'AM-300'"));
    TfrmSepetStokGuncel::Kalem k;
    k.inckeyno = anahtar("AM-300");
    k.miktar = 10;
    // The editor is built straight on the connection with a hand-made line whose fourth discount
    // has a fraction.
    k.isk = {0, 0, 0, 12.5, 0, 0};
    TfrmSepetStokGuncel d(*conn, k, false);
    // The spin box holds whole numbers, so 12.5 is shown as 13.
    EXPECT_EQ(d.numIsk[3]->value(), 13);
    d.numMiktar->setValue(4);
    d.btnGuncelle->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Only the quantity was edited, so the stored 12.5 is kept instead of the 13 shown on screen.
    EXPECT_EQ(deger(QStringLiteral("SELECT miktar || '/' || isk4 FROM tb_siparisdetay WHERE inckeyno = ?"), {k.inckeyno})
                      .toString(),
              QStringLiteral("4.0/12.5"));
}

TEST_F(SiparisDetayPenceresiTest, OpeningErrorIsTold)
{
    // Dropping the account-movements table makes a later read during opening fail.
    testsupport::runSql(*conn, QStringLiteral("DROP TABLE TBLCAHAR"));
    auto w = ac();
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_TRUE(host->messages[0].text.startsWith(QStringLiteral("Sipariş Açılamadı : ")))
            << host->messages[0].text.toStdString();
    // The fixed prefix must be followed by the database's own error text.
    EXPECT_GT(host->messages[0].text.size(), QStringLiteral("Sipariş Açılamadı : ").size());
    EXPECT_EQ(host->messages[0].kind, 1);
    // What was read before the failure is shown.
    EXPECT_EQ(w->grdSiparisDetayView.model->rowCount(), 6);
}

TEST_F(SiparisDetayPenceresiTest, AgeingButtonOpensTheCustomersReport)
{
    auto w = ac();
    // The button asks the context hook for the order's customer, recorded as "yaslandirma C001".
    w->btnYaslandirma->click();
    EXPECT_EQ(olaylar, QStringList{QStringLiteral("yaslandirma C001")});
}

} // namespace
