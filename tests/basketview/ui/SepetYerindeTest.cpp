// A line written through the quantity dialog is shown on the basket page in place: the page's
// grid, footer and totals must be what opening the basket afresh shows, cell by cell.

#include "AppTestYardim.h"
#include "SiparisFixture.h"

#include "basket/StokBilgi.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

using apptest::modalGelince;
using siparistest::SiparisVeritabani;

namespace {

// The main window's wiring of an add: the quantity dialog, then the page told of the line.
struct EkleyenBaglam : siparistest::TestBaglami {
    using TestBaglami::TestBaglami;
    basketview::ui::SepetSayfasi* sayfa = nullptr;
    void siparisEkle(const QString& kod, const QString& yer) override
    {
        basket::ui::SiparisEkleBaglami e;
        e.conn = &baglanti();
        e.kullanici = basket::ui::sepetKullanicisi(kullanici());
        basket::TStokBilgi bilgi;
        if (basket::ui::SiparisEkle(sayfa, e, bilgi, kod, yer) && sayfa)
            sayfa->sepetSatiriYazildi();
    }
};

enum class Kapsam { Tum, Kullanici };

struct Durum {
    const char* ad;
    bool plasiyer;
    Kapsam kapsam;
    QString urun;
    QString yer;  // "liste": from a product list; "sepet": "Miktar Değiştir" on the page
    int miktar;
    double cepIsk = 0, ozelFiyat = 0;
    // Written by another user while the dialog is open (before "Sepete Ekle").
    std::function<void(SiparisVeritabani&)> arada = {};
    bool yerinde = true;  // shown in place; false: the page opened the basket whole
};

void PrintTo(const Durum& d, std::ostream* os)
{
    *os << d.ad;
}

class SepetYerinde : public ::testing::TestWithParam<Durum> {
protected:
    SepetYerinde()
    {
        // The customer's condition discount, a net-price and a percentage campaign running today,
        // a price with half kuruş: every line's amount goes through a rounding.
        v.calistir(QStringLiteral("INSERT INTO TB_KOSUL (KOSUL_KODU, MARKA, ISK_ORANI) VALUES ('K1', 'BOSCH', 5)"));
        v.urunEkle(QStringLiteral("K400"), 80);
        v.urunEkle(QStringLiteral("Y500"), 33.335, 0, 2.5);
        v.urunEkle(QStringLiteral("D600"), 19.99);
        const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        v.calistir(QStringLiteral("INSERT INTO TB_KAMPANYA (STOK_KODU, TIPI, NET_FIYAT, ISK_ORANI, BASLANGIC, BITIS) "
                                  "VALUES ('K400', 1, 61.75, 0, ?, ?), ('D600', 2, 0, 7.5, ?, ?)"),
                   {bugun, bugun, bugun, bugun});
        // The basket: a customer's lines (one unticked), a representative's line with a pocket
        // discount and a special price.
        const session::TProgramUser m = SiparisVeritabani::musteri();
        const session::TProgramUser p = SiparisVeritabani::plasiyer();
        v.sepeteEkle(m, QStringLiteral("A100"), 2);
        v.sepeteEkle(m, QStringLiteral("B200"), 3, false);
        v.sepeteEkle(p, QStringLiteral("Y500"), 7);
        v.calistir(QStringLiteral("UPDATE tb_sepet SET cep_isk = 12.5, OZELFIYAT = 29.99 WHERE stok_kodu = 'Y500'"));
    }

    void sayfaAc(const Durum& d)
    {
        u = d.plasiyer ? SiparisVeritabani::plasiyer() : SiparisVeritabani::musteri();
        u.CepIsk = true;
        u.IsOzelFiyat = true;
        b.a.SepetKarsilanabilir = true;
        s = std::make_unique<basketview::ui::SepetSayfasi>(b);
        b.sayfa = s.get();
        s->resize(1300, 800);
        s->show();
        QApplication::setActiveWindow(s.get());
        (d.kapsam == Kapsam::Tum ? s->rdoTumSepet : s->rdoKullaniciSepeti)->click();
        s->actSepetOpen();
    }

    // What a fresh opening of the basket shows against what the page shows now.
    void tazeAcilislaAyni()
    {
        basketview::ui::SepetSayfasi taze(b);
        (s->sepet().tumSepet() ? taze.rdoTumSepet : taze.rdoKullaniciSepeti)->click();
        taze.actSepetOpen();
        EXPECT_EQ(s->sepet().satirlar().columns, taze.sepet().satirlar().columns);
        EXPECT_EQ(s->sepet().satirlar().rows, taze.sepet().satirlar().rows);
        const QAbstractItemModel* m = s->grdSepetView.uyarlayici;
        const QAbstractItemModel* t = taze.grdSepetView.uyarlayici;
        ASSERT_EQ(m->rowCount(), t->rowCount());
        ASSERT_EQ(m->columnCount(), t->columnCount());
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k)
                for (int rol : {int(Qt::DisplayRole), int(Qt::CheckStateRole), int(Qt::BackgroundRole),
                                int(Qt::ForegroundRole), int(catalogue::SonucModeli::HamDegerRole)})
                    EXPECT_EQ(m->index(r, k).data(rol), t->index(r, k).data(rol))
                        << "satır " << r << " kolon " << m->headerData(k, Qt::Horizontal).toString().toStdString()
                        << " rol " << rol;
        for (const auto& [bu, o] : {std::pair{s->numBrutTutar, taze.numBrutTutar}, {s->numIskonto, taze.numIskonto},
                                    {s->numAraToplam, taze.numAraToplam}, {s->numKDV, taze.numKDV},
                                    {s->numGenelToplam, taze.numGenelToplam}, {s->numSatirIskTutar, taze.numSatirIskTutar},
                                    {s->numKToplam, taze.numKToplam}, {s->numKKdv, taze.numKKdv},
                                    {s->numKGenelToplam, taze.numKGenelToplam}})
            EXPECT_EQ(bu->text(), o->text()) << bu->objectName().toStdString();
        EXPECT_EQ(s->lblSepetAlt->text(), taze.lblSepetAlt->text());
    }

    SiparisVeritabani v;
    session::TProgramUser u;
    EkleyenBaglam b{*v.conn, u};
    testsupport::ScopedDialogHost host;
    std::unique_ptr<basketview::ui::SepetSayfasi> s;
};

TEST_P(SepetYerinde, TheWrittenLineAndTotalsEqualAFreshOpening)
{
    const Durum& d = GetParam();
    sayfaAc(d);
    QSignalSpy sifirlama(s->grdSepetView.model, &QAbstractItemModel::modelReset);

    bool acildi = false;
    modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* dlg) {
        acildi = true;
        dlg->numMiktar->setValue(d.miktar);
        dlg->numCepIsk->setValue(d.cepIsk);
        dlg->numOzelFiyat->setValue(d.ozelFiyat);
        if (d.arada)
            d.arada(v);
        dlg->btnSepeteEkle->click();
    });
    if (d.yer == QLatin1String("sepet")) {
        int r = -1;
        for (int i = 0; i < s->sepet().satirSayisi(); ++i)
            if (s->sepet().alan(i, QStringLiteral("stok_kodu")).toString() == d.urun)
                r = i;
        ASSERT_GE(r, 0) << d.urun.toStdString();
        s->grdSepetView.gorunum->setCurrentIndex(s->grdSepetView.uyarlayici->index(r, 1));
        s->mnMiktarDegistirClick();
    } else {
        b.siparisEkle(d.urun, d.yer);
    }
    ASSERT_TRUE(acildi);
    ASSERT_EQ(v.sayi(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = ? AND miktar >= ?"), {d.urun, d.miktar}), 1)
        << host->texts().join(u'|').toStdString();

    // The page's line of the product holds what was written, by the way the case expects.
    int r = -1;
    for (int i = 0; i < s->sepet().satirSayisi(); ++i)
        if (s->sepet().alan(i, QStringLiteral("stok_kodu")).toString() == d.urun)
            r = i;
    ASSERT_GE(r, 0);
    EXPECT_EQ(s->sepet().alan(r, QStringLiteral("miktar")).toDouble(),
              v.deger(QStringLiteral("SELECT miktar FROM tb_sepet WHERE stok_kodu = ?"), {d.urun}).toDouble());
    EXPECT_EQ(s->grdSepetView.model->rowCount(), s->sepet().satirSayisi());
    EXPECT_EQ(sifirlama.count(), d.yerinde ? 0 : 1);
    tazeAcilislaAyni();
}

INSTANTIATE_TEST_SUITE_P(
    Satirlar, SepetYerinde,
    ::testing::Values(
        Durum{"YeniSatir", false, Kapsam::Tum, QStringLiteral("C300"), QStringLiteral("liste"), 3},
        Durum{"VarOlanSatirArtar", false, Kapsam::Tum, QStringLiteral("A100"), QStringLiteral("sepet"), 5},
        Durum{"OnaysizSatirDegisir", false, Kapsam::Tum, QStringLiteral("B200"), QStringLiteral("sepet"), 9},
        Durum{"NetFiyatKampanyasi", false, Kapsam::Tum, QStringLiteral("K400"), QStringLiteral("liste"), 4},
        Durum{"YuzdeKampanyasi", false, Kapsam::Tum, QStringLiteral("D600"), QStringLiteral("liste"), 11},
        Durum{"PlasiyerCepIskontoVeOzelFiyat", true, Kapsam::Kullanici, QStringLiteral("D600"), QStringLiteral("liste"),
              6, 12.5, 17.45},
        Durum{"PlasiyerKendiSatiriniDegistirir", true, Kapsam::Kullanici, QStringLiteral("Y500"), QStringLiteral("sepet"),
              8, 3.75, 0},
        // Another terminal added the product while the dialog was open: the quantity is added to it.
        Durum{"BaskasininSatirinaEklenir", false, Kapsam::Tum, QStringLiteral("C300"), QStringLiteral("liste"), 3, 0, 0,
              [](SiparisVeritabani& v) { v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C001"), 2),
                                                      QStringLiteral("C300"), 4); }},
        // Another user changed a line the page shows while the dialog was open: nothing of the
        // basket is kept by the page, so that change shows too and the grid is built again.
        Durum{"BaskasiBaskaSatiriDegistirdi", false, Kapsam::Tum, QStringLiteral("C300"), QStringLiteral("liste"), 3, 0,
              0,
              [](SiparisVeritabani& v) {
                  v.calistir(QStringLiteral("UPDATE tb_sepet SET miktar = miktar + 7 WHERE stok_kodu = 'A100'"));
              },
              false},
        // The customer's line becomes the representative's and enters his own basket out of key
        // order: it is put in its place among the others.
        Durum{"BaskasininSatiriKapsamaGirer", true, Kapsam::Kullanici, QStringLiteral("A100"), QStringLiteral("liste"),
              4, 0, 0, {}, true}),
    [](const ::testing::TestParamInfo<Durum>& i) { return std::string(i.param.ad); });

// A tick and a deleted line are followed the same way: no reopening, the same cells and totals.
TEST_F(SepetYerinde, TickingAndDeletingALineKeepThePageInStep)
{
    sayfaAc(Durum{"", false, Kapsam::Tum, {}, {}, 0});
    QSignalSpy sifirlama(s->grdSepetView.model, &QAbstractItemModel::modelReset);
    const QString once = s->numGenelToplam->text();
    // The unticked line is ticked by a click on its box.
    int r = -1;
    for (int i = 0; i < s->sepet().satirSayisi(); ++i)
        if (s->sepet().alan(i, QStringLiteral("stok_kodu")).toString() == QLatin1String("B200"))
            r = i;
    ASSERT_GE(r, 0);
    const int onay = s->grdSepetView.kolon(QStringLiteral("grdSepetViewOnay"));
    ASSERT_TRUE(s->grdSepetView.uyarlayici->setData(s->grdSepetView.uyarlayici->index(r, onay), Qt::Checked,
                                                    Qt::CheckStateRole));
    ASSERT_TRUE(apptest::bekle([&] { return v.sayi(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE stok_kodu = 'B200'")) == 1; }));
    ASSERT_TRUE(apptest::bekle([&] { return s->numGenelToplam->text() != once; }));
    EXPECT_EQ(s->grdSepetView.uyarlayici->index(r, onay).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    tazeAcilislaAyni();

    // "Satır Sil" on the first line: gone from the page, the focus on the line after it.
    s->grdSepetView.gorunum->setCurrentIndex(s->grdSepetView.uyarlayici->index(0, 1));
    const qint64 sonraki = s->sepet().anahtar(1);
    host->answer({true});
    s->mnSatirSilClick();
    EXPECT_EQ(host->texts().last(), basketview::mesaj::satirSil);
    EXPECT_EQ(v.sepetSayisi(), 2);
    EXPECT_EQ(s->grdSepetView.model->rowCount(), 2);
    EXPECT_EQ(s->sepet().anahtar(s->grdSepetView.gorunum->currentIndex().row()), sonraki);
    EXPECT_EQ(sifirlama.count(), 0);
    tazeAcilislaAyni();
}

// A page of its own over a basket of its own, for the cases outside the table.
class SepetYerindeBos : public ::testing::Test {
protected:
    SepetYerindeBos() { b.sayfa = &s; }
    SiparisVeritabani v;
    session::TProgramUser u = SiparisVeritabani::musteri();
    EkleyenBaglam b{*v.conn, u};
    testsupport::ScopedDialogHost host;
    basketview::ui::SepetSayfasi s{b};
};

// An empty page has nothing to keep in step: the first line opens the basket whole.
TEST_F(SepetYerindeBos, TheFirstLineOpensTheBasketWhole)
{
    s.show();
    s.actSepetOpen();
    ASSERT_EQ(s.grdSepetView.model->rowCount(), 0);
    modalGelince<basket::ui::TfrmSiparisEkle>([](basket::ui::TfrmSiparisEkle* d) {
        d->numMiktar->setValue(2);
        d->btnSepeteEkle->click();
    });
    b.siparisEkle(QStringLiteral("A100"), QStringLiteral("liste"));
    ASSERT_EQ(s.grdSepetView.model->rowCount(), 1);
    EXPECT_EQ(s.numBrutTutar->text(), QStringLiteral("200,00"));
    EXPECT_EQ(s.numGenelToplam->text(), QStringLiteral("240,00"));
    EXPECT_EQ(s.lblSepetAlt->text(), QStringLiteral("T.Miktar : 2     Kalem : 1"));
}

// A page never opened for this customer reads nothing: it opens the basket when it is shown.
TEST_F(SepetYerindeBos, AHiddenPageNotYetOpenedReadsNothing)
{
    const quint64 surum = s.sepet().surum();
    modalGelince<basket::ui::TfrmSiparisEkle>([](basket::ui::TfrmSiparisEkle* d) {
        d->numMiktar->setValue(2);
        d->btnSepeteEkle->click();
    });
    b.siparisEkle(QStringLiteral("A100"), QStringLiteral("liste"));
    EXPECT_EQ(v.sepetSayisi(), 1);
    EXPECT_EQ(s.sepet().surum(), surum);
    EXPECT_EQ(s.grdSepetView.model->rowCount(), 0);
    s.show();
    EXPECT_EQ(s.grdSepetView.model->rowCount(), 1);
}

// A dialog closed with "İptal" writes nothing; the page still shows the basket as it is now.
TEST_F(SepetYerindeBos, CancellingTheChangeOpensTheBasketAsItIsNow)
{
    v.sepeteEkle(u, QStringLiteral("A100"), 2);
    s.show();
    s.actSepetOpen();
    // Meanwhile another terminal added a line.
    v.sepeteEkle(SiparisVeritabani::musteri(QStringLiteral("C001"), 2), QStringLiteral("C300"), 1);
    modalGelince<basket::ui::TfrmSiparisEkle>([](basket::ui::TfrmSiparisEkle* d) { d->btnIptal->click(); });
    s.grdSepetView.gorunum->setCurrentIndex(s.grdSepetView.uyarlayici->index(0, 1));
    s.mnMiktarDegistirClick();
    EXPECT_EQ(s.grdSepetView.model->rowCount(), 2);
    EXPECT_EQ(v.sayi(QStringLiteral("SELECT miktar FROM tb_sepet WHERE stok_kodu = 'A100'")), 2);
}

} // namespace
