/*
 * Drives the main window's order-transfer entry points against a company database that holds one
 * stock item, one branch row and two approved orders of one customer. Each test sets up prompt
 * answers through the dialog host and hooks the window's print or dispatch callbacks to record
 * what happens and when. It then runs a transfer and reads each order's status back through
 * durum(). Together the tests pin the order of side effects: the wait window and the approval
 * timer around printing, the refresh callback, and the stored transfer number and user.
 */
#include "AnaPencereOrtami.h"

#include "db/Connection.h"
#include "reports/Rapor.h"
#include "session/Bekleme.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "ui/TfrmPreloader.h"

namespace {

// The main window with its company connection open, two waiting orders of C001 and a branch
// that applies no price conditions.
struct AktarimPenceresi : apptest::AnaPencereOrtami {
    AktarimPenceresi()
    {
        // The connection must be open before any sql() call, since every helper runs on
        // data->dbSirket.
        data->dbSirket = fx.ac();
        sql(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, LISTE_FIAT, KDV_ORANI) VALUES "
                           "('FR-100', 'FREN BALATASI', 120, 20)"));
        sql(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'H')"));
        for (int i = 0; i < 2; ++i) {
            sql(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, muhasebe_onay, SUBE_KODU) "
                               "VALUES ('C001', 'C001', 'E', '1')"));
            // Reads back the number just assigned by taking the maximum. This works because the
            // orders are inserted one at a time. Each order gets one detail line of 2 × FR-100 at
            // 120.
            const int no = testsupport::scalar(*data->dbSirket, QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).toInt();
            sql(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat) "
                               "VALUES (?, 'C001', 'FR-100', 2, 120)"),
                {no});
            siparisler << no;
        }
        // With series L and user OFIS, the first transferred order is expected to carry
        // L00000000000001 and OFIS, and the second L00000000000002.
        w->Properties->SeriNo = QStringLiteral("L");
        w->ProgramUser->KullaniciKodu = QStringLiteral("OFIS");
    }
    void sql(const QString& s, const QVariantList& v = {}) { testsupport::runSql(*data->dbSirket, s, v); }
    QString durum(int no)
    {
        // Joins approval flag, transfer number and transferring user with slashes, turning NULLs
        // into empty text. An order with no number or user therefore reads like X//, and a
        // transferred one like E/L00000000000001/OFIS.
        return testsupport::scalar(*data->dbSirket,
                                   QStringLiteral("SELECT onaylanmis || '/' || IFNULL(entegre_no, '') || '/' || IFNULL(aktaran, '') "
                                                  "FROM tb_siparis WHERE siparis_no = ?"),
                                   {no})
            .toString();
    }
    QList<int> siparisler;
};

TEST(AnaPencereAktarim, ListRunStopsTheTimerShowsTheWaitWindowThenRefreshesAndRestarts)
{
    AktarimPenceresi e;
    auto preloader = std::make_shared<app::TfrmPreloader>(e.w.get());
    // Makes the preloader the wait window. Geri's destructor clears it again on every exit from
    // the test, including a failed ASSERT.
    session::setBeklemeHost(preloader);
    struct Geri {
        ~Geri() { session::setBeklemeHost(nullptr); }
    } geri;

    QStringList olaylar;
    // At each print, records the report name, whether the wait window is up and whether the
    // approval timer runs. The refresh callback below records the same two flags.
    e.w->erpYazdir = [&](const reports::Rapor& r) {
        olaylar << QStringLiteral("%1 bekleme:%2 zamanlayici:%3")
                       .arg(r.ad)
                       .arg(preloader->isVisible() ? 1 : 0)
                       .arg(e.w->tmrSiparisOnay.isActive() ? 1 : 0);
    };
    e.w->tmrSiparisOnay.start();
    // One yes is enough: a single confirmation is asked for the whole list, as the last
    // expectation shows.
    e.host->answer({true});
    const auto r = e.w->SiparisleriAktar(e.siparisler, [&] {
        olaylar << QStringLiteral("yenile bekleme:%1 zamanlayici:%2")
                       .arg(preloader->isVisible() ? 1 : 0)
                       .arg(e.w->tmrSiparisOnay.isActive() ? 1 : 0);
    });
    EXPECT_EQ(r.aktarilanlar, e.siparisler);
    // Both prints happen with the wait window shown and the timer stopped. The refresh runs after
    // the wait window is hidden but before the timer restarts.
    EXPECT_EQ(olaylar, (QStringList{QStringLiteral("Sipariş L00000000000001 bekleme:1 zamanlayici:0"),
                                    QStringLiteral("Sipariş L00000000000002 bekleme:1 zamanlayici:0"),
                                    QStringLiteral("yenile bekleme:0 zamanlayici:0")}));
    EXPECT_TRUE(e.w->tmrSiparisOnay.isActive());
    EXPECT_FALSE(preloader->isVisible());
    EXPECT_EQ(e.durum(e.siparisler.at(0)), QStringLiteral("E/L00000000000001/OFIS"));
    EXPECT_EQ(e.durum(e.siparisler.at(1)), QStringLiteral("E/L00000000000002/OFIS"));
    EXPECT_EQ(e.host->texts(), QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")});
}

TEST(AnaPencereAktarim, FailedListRunStillRefreshesAndRestartsTheTimer)
{
    AktarimPenceresi e;
    // The company's branch is gone: the first order fails.
    e.sql(QStringLiteral("DELETE FROM TBLSFATUPRM"));
    e.w->tmrSiparisOnay.start();
    int yenilendi = 0;
    e.host->answer({true});
    try {
        e.w->SiparisleriAktar(e.siparisler, [&] { ++yenilendi; });
        ADD_FAILURE() << "no error";
    } catch (const erp::ErpHatasi& h) {
        EXPECT_EQ(h.mesaj(), QStringLiteral("Netsis Uyari Mesajı: Şirket açık değil"));
    }
    // Even though the run throws on the first order, the refresh is expected exactly once and the
    // timer is expected to run again.
    EXPECT_EQ(yenilendi, 1);
    EXPECT_TRUE(e.w->tmrSiparisOnay.isActive());
    // The failed order is left marked X with no number or user. The second shows H and nothing
    // else, so no transfer was recorded for it.
    EXPECT_EQ(e.durum(e.siparisler.at(0)), QStringLiteral("X//"));
    EXPECT_EQ(e.durum(e.siparisler.at(1)), QStringLiteral("H//"));
}

TEST(AnaPencereAktarim, DetailTransferHandsAnAcceptedDispatchOfferToTheMainWindow)
{
    AktarimPenceresi e;
    // Dispatch mode makes the second yes below accept the offer, which reaches irsaliyeyeCevir
    // with the order's customer code.
    e.w->Properties->IsIrsaliye = true;
    QStringList acilan;
    e.w->irsaliyeyeCevir = [&](app::TfrmListeMain&, const QString& cari) { acilan << cari; };
    orders::DetayAktarimGirdisi g;
    g.siparisNo = e.siparisler.first();
    g.belgeNo = QStringLiteral("L00000000000042");
    g.tarih = QDate::currentDate();
    e.host->answer({true, true});
    EXPECT_EQ(e.w->SiparisiAktar(g), orders::DetaySonucu::Aktarildi);
    EXPECT_EQ(acilan, QStringList{QStringLiteral("C001")});
    // The given document number is stored instead of one drawn from series L.
    EXPECT_EQ(e.durum(g.siparisNo), QStringLiteral("E/L00000000000042/OFIS"));
}

} // namespace
