/*
 * Builds one page per product list kind, with filter inputs that depend on the kind, a Getir
 * button and a read-only grid whose columns come from the kind's definition. Getir fetches the
 * rows with the user's CariKodu and whether a session is open, then turns the dates into day
 * strings. A double-click or Enter on the grid runs the action that the definition gives for that
 * column or key on the chosen row. gorunumAyarla shows columns and the export entry according to
 * the user and the settings. TStokSayfasi and TPlasiyerUrunSayfasi put these pages in tabs, and
 * the stock tab refetches its BugunGiren page when the program shows it.
 */
#include "UrunListesiSayfasi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/Icons.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace products::ui {

namespace {

// Tarih columns use the text editor, because tarihleriBicimle has already turned their values into
// text. The return after the switch covers values outside the listed cases.
catalogue::Editor editorOf(ListeKolonTuru t)
{
    using catalogue::Editor;
    switch (t) {
    case ListeKolonTuru::ResimIsaret: return Editor::ResimIsaret;
    case ListeKolonTuru::Muadil: return Editor::MuadilRozet;
    case ListeKolonTuru::StokDurum: return Editor::StokDurum;
    case ListeKolonTuru::Para: return Editor::Miktar;
    case ListeKolonTuru::Adet: return Editor::Adet;
    case ListeKolonTuru::Tarih:
    case ListeKolonTuru::Metin: return Editor::Metin;
    }
    return Editor::Metin;
}

// Component names of the list columns; the settings and the rights switch them by these.
QString kolonAdi(const UrunListesiTanimi& t, const ListeKolonu& k)
{
    // The field is matched case-insensitively but appended as written. E.g. izgaraAdi grdAbcView
    // with the field arac_marka gives grdAbcAracMarka, while grdBugunView keeps its suffix and
    // gives grdBugunViewAracMarka.
    const QString alan = k.alan.toLower();
    if (alan == QLatin1String("img"))
        return t.izgaraAdi + QStringLiteral("Resim");
    if (alan == QLatin1String("muadil"))
        return t.izgaraAdi + QStringLiteral("Muadil");
    if (alan == QLatin1String("arac_marka")) {
        QString on = t.izgaraAdi;
        if (on != QLatin1String("grdBugunView") && on.endsWith(QLatin1String("View")))
            on.chop(4);
        return on + QStringLiteral("AracMarka");
    }
    if (alan == QLatin1String("sthar_gcmik") && t.izgaraAdi == QLatin1String("grdBugunView"))
        return QStringLiteral("grdBugunViewBugunMiktar");
    return t.izgaraAdi + k.alan;
}

QList<catalogue::KolonTanimi> kolonlarOf(const UrunListesiTanimi& t)
{
    QList<catalogue::KolonTanimi> l;
    for (const ListeKolonu& k : t.kolonlar) {
        catalogue::KolonTanimi d;
        d.ad = kolonAdi(t, k);
        d.baslik = k.baslik;
        d.alan = k.alan;
        d.genislik = k.genislik;
        d.editor = editorOf(k.tur);
        // Only columns marked Her are always shown; gorunumAyarla switches the others.
        d.herZaman = k.gorunum == ListeKolonGorunum::Her;
        l << d;
    }
    return l;
}

// Dates of the lists are shown as days.
db::ResultSet tarihleriBicimle(db::ResultSet rs, const UrunListesiTanimi& t)
{
    for (const ListeKolonu& k : t.kolonlar) {
        if (k.tur != ListeKolonTuru::Tarih)
            continue;
        const int i = rs.columnIndex(k.alan);
        if (i < 0)
            continue;
        for (auto& r : rs.rows) {
            const QDateTime d = db::Value(r.value(i)).toDateTime();
            if (d.isValid())
                r[i] = d.date().toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    return rs;
}

// Adds a titled box with a calendar date edit that starts at today, plus a Bugün button that
// resets it to today, and returns the date edit.
QDateEdit* tarihKutusu(QWidget* parent, const QString& ad, const QString& grup, QHBoxLayout* yer)
{
    auto* g = new QGroupBox(grup, parent);
    auto* h = new QHBoxLayout(g);
    auto* d = new QDateEdit(QDate::currentDate(), g);
    d->setObjectName(ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto* bugun = new QToolButton(g);
    bugun->setText(QStringLiteral("Bugün"));
    QObject::connect(bugun, &QToolButton::clicked, d, [d] { d->setDate(QDate::currentDate()); });
    h->addWidget(d);
    h->addWidget(bugun);
    yer->addWidget(g);
    return d;
}

} // namespace

UrunListesiSayfasi::UrunListesiSayfasi(UrunBaglami& baglam, UrunListesi tur, QWidget* parent)
    : QWidget(parent), m_baglam(baglam), m_tur(tur)
{
    const UrunListesiTanimi& t = tanim();
    // The best sellers' page carries the name the user right switches.
    setObjectName(tur == UrunListesi::CokSatan ? QStringLiteral("tabEnCokSatan") : QStringLiteral("tab") + t.sorguAdi.mid(3));
    auto* kok = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    QString getirAdi;
    // Only BugunGiren and BugunCikan get dtIlk and dtSon, and only HareketsizStok and
    // FiyatiDegisen get numGun. On other pages they stay null, which getir checks.
    switch (tur) {
    case UrunListesi::BugunGiren:
        dtIlk = tarihKutusu(this, QStringLiteral("dtBaslangic"), QStringLiteral("Başlangıç Tarihi"), ust);
        dtSon = tarihKutusu(this, QStringLiteral("dtBitis"), QStringLiteral("Bitiş Tarihi"), ust);
        getirAdi = QStringLiteral("btnGetir");
        break;
    case UrunListesi::BugunCikan:
        dtIlk = tarihKutusu(this, QStringLiteral("dtCikBaslama"), QStringLiteral("Başlangıç Tarihi"), ust);
        dtSon = tarihKutusu(this, QStringLiteral("dtCikBitis"), QStringLiteral("Bitiş Tarihi"), ust);
        getirAdi = QStringLiteral("btnCikanGetir");
        break;
    case UrunListesi::CokSatan: getirAdi = QStringLiteral("btnEnCokSatan"); break;
    case UrunListesi::AlinanUrunler: getirAdi = QStringLiteral("btnAlinanUrunler"); break;
    case UrunListesi::HareketsizStok:
    case UrunListesi::FiyatiDegisen: {
        const bool h = tur == UrunListesi::HareketsizStok;
        auto* g = new QGroupBox(h ? QStringLiteral("Belirtilen gün içinde hareketsiz stok")
                                  : QStringLiteral("Belirtilen Gün içinde Fiyatı değişenler"), this);
        auto* gl = new QHBoxLayout(g);
        numGun = new QSpinBox(g);
        numGun->setObjectName(h ? QStringLiteral("numGun") : QStringLiteral("spnGUN"));
        // Accepts 0 to 3650 days and starts at the definition's varsayilanGun.
        numGun->setRange(0, 3650);
        numGun->setValue(t.varsayilanGun);
        gl->addWidget(numGun);
        ust->addWidget(g);
        getirAdi = h ? QStringLiteral("btnHareketsiz") : QStringLiteral("btnDegisenGetir");
        break;
    }
    }
    btnGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnGetir->setObjectName(getirAdi);
    btnGetir->setIcon(common::ui::ikon(QStringLiteral("refresh")));
    ust->addWidget(btnGetir);
    ust->addStretch();
    kok->addLayout(ust);

    const auto kl = kolonlarOf(t);
    m_model = new catalogue::SonucModeli(kl, this);
    m_model->setAyarlar(baglam.ayarlar());
    izgara = new catalogue::ui::KatalogIzgara(this);
    izgara->setObjectName(t.izgaraAdi);
    izgara->setModel(m_model);
    izgara->setItemDelegate(new catalogue::ui::KatalogDelegate(izgara));
    izgara->setSelectionBehavior(QAbstractItemView::SelectRows);
    izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    izgara->horizontalHeader()->setFixedHeight(24);
    // Every column stretches to share the grid's width.
    izgara->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Lets eventFilter take Enter and Return on the grid.
    izgara->installEventFilter(this);
    kok->addWidget(izgara, 1);

    // Export where the list has it; the representative-only ones are shown by gorunumAyarla.
    if (tur != UrunListesi::AlinanUrunler && tur != UrunListesi::FiyatiDegisen) {
        mmExcel = new QAction(QStringLiteral("Excel'e Aktar"), this);
        mmExcel->setObjectName(tur == UrunListesi::CokSatan         ? QStringLiteral("mmEnCokSatan")
                               : tur == UrunListesi::HareketsizStok ? QStringLiteral("mmHareketsizStok")
                                                                    : QStringLiteral("mmBugungiren"));
        mmExcel->setIcon(common::ui::ikon(QStringLiteral("excel")));
        // HareketsizStok keeps the entry visible for every user; on the other pages it starts
        // hidden.
        mmExcel->setVisible(tur == UrunListesi::HareketsizStok);
        connect(mmExcel, &QAction::triggered, this, [this] { common::ui::SaveToExcel(izgara, this); });
        izgara->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(izgara, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            // While the export entry is hidden, no menu opens at all.
            if (!mmExcel->isVisible())
                return;
            QMenu m(this);
            m.addAction(mmExcel);
            m.exec(izgara->viewport()->mapToGlobal(p));
        });
    }

    connect(btnGetir, &QPushButton::clicked, this, [this] { getir(); });
    connect(izgara, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // The picture window steps through this list and moves its current row.
        auto satiraGit = [this, kolon = i.column()](int satir) {
            if (satir >= 0 && satir < m_model->rowCount())
                izgara->setCurrentIndex(m_model->index(satir, kolon));
        };
        // ciftTiklamaEylemi picks the action by the clicked column. satiraGit keeps that column
        // and ignores rows outside the model.
        urunEylemiUygula(m_baglam, tanim(), ciftTiklamaEylemi(tanim(), i.column()), m_model->sonuc(), i.row(),
                         satiraGit);
    });
    gorunumAyarla(baglam.kullanici().plasiyer(), baglam.ayarlar().aracMarka);
}

void UrunListesiSayfasi::gorunumAyarla(bool plasiyer, bool aracMarka)
{
    const UrunListesiTanimi& t = tanim();
    // The indexes match the grid's columns because kolonlarOf built them in the definition's
    // order. Plasiyer columns follow plasiyer, AracMarka columns follow aracMarka, and the rest
    // are shown.
    for (int i = 0; i < t.kolonlar.size(); ++i) {
        bool gorunur = true;
        if (t.kolonlar[i].gorunum == ListeKolonGorunum::Plasiyer)
            gorunur = plasiyer;
        else if (t.kolonlar[i].gorunum == ListeKolonGorunum::AracMarka)
            gorunur = aracMarka;
        izgara->kolonGoster(i, gorunur);
    }
    // There is no action on AlinanUrunler and FiyatiDegisen, and HareketsizStok keeps its own
    // visibility.
    if (mmExcel && m_tur != UrunListesi::HareketsizStok)
        mmExcel->setVisible(plasiyer);
}

bool UrunListesiSayfasi::getir()
{
    ListeGirdisi g;
    // Only the inputs this page built are read; dtSon exists whenever dtIlk does.
    if (dtIlk) {
        g.ilk = dtIlk->date();
        g.son = dtSon->date();
    }
    if (numGun)
        g.gun = numGun->value();
    auto rs = urunListesiGetir(m_baglam.baglanti(), m_tur, m_baglam.kullanici().CariKodu, g, m_baglam.oturumAcik());
    // A failed fetch returns false and leaves the old rows on the grid.
    if (!rs)
        return false;
    m_model->setSonuc(tarihleriBicimle(std::move(*rs), tanim()));
    // After a fetch with rows, column 1 of the first row becomes current.
    if (m_model->rowCount() > 0)
        izgara->setCurrentIndex(m_model->index(0, 1));
    return true;
}

bool UrunListesiSayfasi::eventFilter(QObject* o, QEvent* e)
{
    // Only Return and Enter on the grid are handled here; every other event goes on to QWidget.
    if (o == izgara && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter is swallowed whether or not the list adds on it.
            const QModelIndex i = izgara->currentIndex();
            if (i.isValid())
                urunEylemiUygula(m_baglam, tanim(), enterEylemi(tanim()), m_model->sonuc(), i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

TStokSayfasi::TStokSayfasi(UrunBaglami& baglam, bool enCokSatanGorme, bool bugunCikanGoster, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabStok"));
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    pgcStok = new QTabWidget(this);
    pgcStok->setObjectName(QStringLiteral("pgcStok"));
    kok->addWidget(pgcStok);
    bugunGiren = new UrunListesiSayfasi(baglam, UrunListesi::BugunGiren, pgcStok);
    pgcStok->addTab(bugunGiren, bugunGiren->tanim().sayfaBasligi);
    bugunCikan = new UrunListesiSayfasi(baglam, UrunListesi::BugunCikan, pgcStok);
    // bugunCikan is always built; without the flag it gets no tab and stays a hidden child of
    // pgcStok.
    if (bugunCikanGoster)
        pgcStok->addTab(bugunCikan, bugunCikan->tanim().sayfaBasligi);
    else
        bugunCikan->hide();
    enCokSatan = new UrunListesiSayfasi(baglam, UrunListesi::CokSatan, pgcStok);
    // addTab returns the new tab's index, and setTabVisible uses it to hide the tab when
    // enCokSatanGorme is false.
    pgcStok->setTabVisible(pgcStok->addTab(enCokSatan, enCokSatan->tanim().sayfaBasligi), enCokSatanGorme);
    alinanUrunler = new UrunListesiSayfasi(baglam, UrunListesi::AlinanUrunler, pgcStok);
    pgcStok->addTab(alinanUrunler, alinanUrunler->tanim().sayfaBasligi);
    pgcStok->setCurrentIndex(0);
}

void TStokSayfasi::tabStokShow()
{
    bugunGiren->getir();
}

void TStokSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only
    // shows caused by the program refetch the BugunGiren page.
    if (!e->spontaneous())
        tabStokShow();
}

TPlasiyerUrunSayfasi::TPlasiyerUrunSayfasi(UrunBaglami& baglam, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabPlasiyerListeleri"));
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    pgcPlasiyer = new QTabWidget(this);
    kok->addWidget(pgcPlasiyer);
    // Unlike TStokSayfasi, this container fetches no rows when it is shown.
    hareketsizStok = new UrunListesiSayfasi(baglam, UrunListesi::HareketsizStok, pgcPlasiyer);
    pgcPlasiyer->addTab(hareketsizStok, hareketsizStok->tanim().sayfaBasligi);
    fiyatDegisen = new UrunListesiSayfasi(baglam, UrunListesi::FiyatiDegisen, pgcPlasiyer);
    pgcPlasiyer->addTab(fiyatDegisen, fiyatDegisen->tanim().sayfaBasligi);
}

} // namespace products::ui
