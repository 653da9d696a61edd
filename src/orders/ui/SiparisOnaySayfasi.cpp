/*
 * Builds the waiting-orders page: a row of buttons and check boxes, a grid over a
 * catalogue::SonucModeli wrapped by SiparisOnayUyarlayici, which draws padlocks, and count and
 * total labels. Every refresh goes through goster, which keeps the current and selected orders by
 * order number, then through bildir, which alerts only when the page is not both in front and in
 * the active program. yenilendi is emitted at the end, even after a failure. yenile queries on the
 * window thread; tmrSiparisOnayTimer queries through ArkaPlanSorgu and skips a tick while a run is
 * still pending. Locked rows (kilitli other than "H") cannot be opened and are left out of
 * seciliSiparisler.
 */
#include "SiparisOnaySayfasi.h"

#include "orders/ui/SabitKolon.h"

#include "TfrmHataAciklama.h"
#include "TfrmSiparisKilit.h"
#include "SiparisKaynaklari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/Bildirim.h"
#include "common/DialogHost.h"
#include "orders/ArkaPlanSorgu.h"
#include "orders/SiparisOnay.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace orders::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;

// The list order is the grid's column order. The constructor finds the "Kilit" and "IslemDurumu"
// columns by their prefixed names, so renaming one here silently turns off its padlock or its
// status text.
QList<KolonTanimi> kolonlar()
{
    // Every column's name carries the grid's, as the rights and the layout store know them.
    auto k = [](const char* ad, const QString& baslik, const char* alan, int genislik, Editor e = Editor::Metin) {
        // For example, "Kilit" becomes "grdSiparisOnayViewKilit" once the grid prefix is added.
        KolonTanimi t = kolon(ad, baslik, alan, genislik, e);
        t.ad.prepend(QStringLiteral("grdSiparisOnayView"));
        return t;
    };
    return {
        k("SiparisNo", QStringLiteral("Sipariş No"), "siparis_no", 70),
        k("SevkiyatYeri", QStringLiteral("Sevkiyat Yeri"), "SUBEADI", 110),
        k("Tarih", QStringLiteral("Sipariş Tarihi"), "tarih", 122, Editor::TarihSaat),
        k("BakiyeTakip", QStringLiteral("Bakiye Takip"), "SEVKTIPI", 70),
        k("SevkFirma", QStringLiteral("Sevk Firma"), "SEVKFIRMA", 90),
        k("Kilit", QStringLiteral("Kilit"), "kilitli", 36),
        k("CariKodu", QStringLiteral("Cari Kodu"), "cari_kodu", 80),
        k("KosulKodu", QStringLiteral("Koşul Kodu"), "KOSUL_KODU", 70),
        k("KalemAdedi", QStringLiteral("Kalem Adedi"), "KALEMADEDI", 60, Editor::Adet),
        k("PlasiyerKodu", QStringLiteral("Plasiyer Kodu"), "PLASIYER_KODU", 70),
        k("MuhasebeOnay", QStringLiteral("Muhasebe Onay"), "muhasebe_onay", 70),
        k("CariIsim", QStringLiteral("Cari İsim"), "cari_isim", 200),
        k("Ilce", QStringLiteral("İlçe"), "ILCE", 90),
        k("Il", QStringLiteral("İl"), "IL", 90),
        k("Tutar", QStringLiteral("Tutar"), "genel_toplam", 90, Editor::Miktar),
        k("SiparisNot", QStringLiteral("Siparis Not"), "siparis_not", 160),
        k("IsNot", QStringLiteral("Not ?"), "IS_NOT", 40),
        k("IslemDurumu", QStringLiteral("İşlem Durumu"), "ONAYLANMIS", 110),
        k("Bilgi", QStringLiteral("Bilgi"), "YETKILI", 110),
    };
}

// Used both for the decoration icon and for the icon-path role. kaynaklariYukle must have
// registered the resources before the first paint, and the constructor calls it first.
const QString kKilitIkonu = QStringLiteral(":/orders/kilit.svg");

// The "Kilit" column shows a padlock for a locked order instead of its letter, with the lock's
// reason as the hint.
class SiparisOnayUyarlayici : public accounts::ui::IzgaraUyarlayici {
public:
    using IzgaraUyarlayici::IzgaraUyarlayici;
    // kilitli dereferences this pointer, so it must be set before the view asks for any data.
    // kilitKolonu stays -1 when no column matched, and then no column gets a padlock.
    catalogue::SonucModeli* model = nullptr;
    int kilitKolonu = -1;

    // Any value other than exactly "H" counts as locked, including an empty one. btnSiparisAcClick
    // and seciliSiparisler use the same test.
    bool kilitli(int satir) const
    {
        return model->alan(satir, QStringLiteral("kilitli")).toString() != QLatin1String("H");
    }

    QVariant data(const QModelIndex& i, int role) const override
    {
        // Invalid indexes and every other column go to the base adapter unchanged.
        if (!i.isValid() || i.column() != kilitKolonu)
            return IzgaraUyarlayici::data(i, role);
        const bool k = kilitli(i.row());
        switch (role) {
        case Qt::DisplayRole:
            // The letter itself is never shown, whether the order is locked or not.
            return QString();
        case Qt::DecorationRole: {
            // Built once on the first request and shared by every page instance.
            static const QIcon ikon(kKilitIkonu);
            return k ? QVariant(ikon) : QVariant();
        }
        // The same padlock is also offered through SonucModeli's own icon roles as a path and a
        // 16×16 size. Both are empty for an unlocked row.
        case catalogue::SonucModeli::IkonRole:
            return k ? kKilitIkonu : QString();
        case catalogue::SonucModeli::IkonBoyutuRole:
            return k ? QVariant(QSize(16, 16)) : QVariant();
        case Qt::ToolTipRole:
            // hucreIpucu returns this text as the cell hint.
            return k ? model->alan(i.row(), QStringLiteral("KILIT_SEBEP")).toString() : QString();
        default:
            return IzgaraUyarlayici::data(i, role);
        }
    }
};

} // namespace

// m_arkaPlan is a child of the page, so it is destroyed together with it.
SiparisOnaySayfasi::SiparisOnaySayfasi(SiparisOnayBaglami b, QWidget* parent)
    : QWidget(parent), m_b(std::move(b)), m_arkaPlan(new orders::ArkaPlanSorgu(this))
{
    // This runs before the grid exists, so the padlock path resolves on the first paint.
    kaynaklariYukle();
    setObjectName(QStringLiteral("tabSiparisOnay"));
    auto* v = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    auto dugme = [&](const char* ad, const QString& metin) {
        auto* d = new QPushButton(metin, this);
        d->setObjectName(QString::fromLatin1(ad));
        ust->addWidget(d);
        return d;
    };
    btnSiparisAc = dugme("btnSiparisAc", QStringLiteral("Sipariş Aç"));
    btnYenile = dugme("btnYenile", QStringLiteral("Yenile"));
    btnKilit = dugme("btnKilit", QStringLiteral("Kilitle / Aç"));
    auto kutu = [&](const char* ad, const QString& metin) {
        auto* c = new QCheckBox(metin, this);
        c->setObjectName(QString::fromLatin1(ad));
        // All three boxes start checked: locked orders are hidden, and both the sound and the
        // popup are on.
        c->setChecked(true);
        ust->addWidget(c);
        return c;
    };
    ust->addSpacing(16);
    chkKilitliler = kutu("chkKilitliler", QStringLiteral("Kilitliler Gelmesin"));
    chkSes = kutu("chkSes", QStringLiteral("Ses"));
    chkMesaj = kutu("chkMesaj", QStringLiteral("Mesaj"));
    ust->addStretch(1);
    v->addLayout(ust);

    // The grid, over the shared result model, with the padlock column of its own.
    const QList<KolonTanimi> k = kolonlar();
    auto& g = grdSiparisOnayView;
    // The view is the parent of the model and the adapter, so both are deleted with it.
    g.gorunum = new catalogue::ui::KatalogIzgara(this);
    g.gorunum->setObjectName(QStringLiteral("grdSiparisOnayView"));
    g.model = new catalogue::SonucModeli(k, g.gorunum);
    auto* u = new SiparisOnayUyarlayici(g.gorunum);
    u->model = g.model;
    u->kilitKolonu = catalogue::kolonIndeksi(k, QStringLiteral("grdSiparisOnayViewKilit"));
    u->setSourceModel(g.model);
    // The "İşlem Durumu" column shows islemDurumuMetni's text for the raw ONAYLANMIS code instead
    // of the code itself.
    u->setBicim(catalogue::kolonIndeksi(k, QStringLiteral("grdSiparisOnayViewIslemDurumu")),
                [](const QVariant& d) { return islemDurumuMetni(db::Value(d).toString()); });
    g.uyarlayici = u;
    g.gorunum->setModel(u);
    // Widths are applied by list position, so they depend on kolonlar() keeping its order.
    for (int i = 0; i < k.size(); ++i)
        g.gorunum->setColumnWidth(i, k[i].genislik);
    // Several orders can be selected; seciliSiparisler collects them for the transfer action.
    g.gorunum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g.gorunum->setWordWrap(false);
    // The hint comes from the adapter's ToolTipRole, which carries the lock reason on the "Kilit"
    // column.
    g.gorunum->ipucuKaynagi = [this](const QModelIndex& i) { return hucreIpucu(i); };
    v->addWidget(g.gorunum, 1);

    // Its menu: the failed transfer's explanation above the transfer itself.
    mmHataGoster = new QAction(QStringLiteral("Hata  Göster"), this);
    mmHataGoster->setObjectName(QStringLiteral("mmHataGoster"));
    mmNetsisAktar = new QAction(QStringLiteral("Netsis'e Aktar ve Yazdır"), this);
    mmNetsisAktar->setObjectName(QStringLiteral("mmNetsisAktar"));
    // A right-click shows the two actions in the order they are added. mmNetsisAktar is not
    // connected here.
    g.gorunum->setContextMenuPolicy(Qt::ActionsContextMenu);
    g.gorunum->addAction(mmHataGoster);
    g.gorunum->addAction(mmNetsisAktar);

    auto* alt = new QHBoxLayout;
    lblAdet = new QLabel(this);
    lblAdet->setObjectName(QStringLiteral("lblAdet"));
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));
    alt->addWidget(lblAdet);
    alt->addStretch(1);
    alt->addWidget(lblToplam);
    v->addLayout(alt);
    // An empty result clears the grid and shows a count of 0 and a zero total before the first
    // refresh.
    goster({});

    // From the keyboard: Enter opens the current order, F5 reads the list again.
    g.gorunum->installEventFilter(this);
    // WidgetWithChildrenShortcut limits F5 to moments when focus is inside this page, so F5 on
    // another tab does not refresh it.
    auto* yenileTusu = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(yenileTusu, &QShortcut::activated, this, &SiparisOnaySayfasi::yenile);
    btnYenile->setToolTip(QStringLiteral("Yenile (F5)"));
    connect(btnSiparisAc, &QPushButton::clicked, this, &SiparisOnaySayfasi::btnSiparisAcClick);
    // Any cell of a double-clicked row opens the current row's order.
    connect(g.gorunum, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { btnSiparisAcClick(); });
    connect(btnYenile, &QPushButton::clicked, this, &SiparisOnaySayfasi::yenile);
    connect(btnKilit, &QPushButton::clicked, this, &SiparisOnaySayfasi::btnKilitClick);
    // The filter is part of the query, so toggling the box queries again at once.
    connect(chkKilitliler, &QCheckBox::toggled, this, &SiparisOnaySayfasi::yenile);
    connect(mmHataGoster, &QAction::triggered, this, &SiparisOnaySayfasi::mmHataGosterClick);
}

SiparisOnaySayfasi::~SiparisOnaySayfasi() = default;

// Only Return and keypad Enter on the grid are consumed; every other key and object goes to the
// default handling.
bool SiparisOnaySayfasi::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdSiparisOnayView.gorunum && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            btnSiparisAcClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

int SiparisOnaySayfasi::siparisNo(int satir) const
{
    return grdSiparisOnayView.alan(satir, QStringLiteral("siparis_no")).toInt();
}

QString SiparisOnaySayfasi::hucreIpucu(const QModelIndex& i) const
{
    return i.isValid() ? i.data(Qt::ToolTipRole).toString() : QString();
}

// The current and selected order numbers must be read from the old rows before doldur replaces
// them. For example, if order 1042 was current at row 3 and is at row 5 after the refresh, row 5
// becomes current. Selected orders that are no longer in the list simply drop out of the
// selection.
void SiparisOnaySayfasi::goster(db::ResultSet rs)
{
    auto& g = grdSiparisOnayView;
    // The user's place survives the refresh: the current order and the selected ones.
    const int guncel = g.seciliSatir() >= 0 ? siparisNo(g.seciliSatir()) : 0;
    QSet<int> secili;
    if (g.gorunum->selectionModel())
        for (const QModelIndex& i : g.gorunum->selectionModel()->selectedRows())
            secili.insert(siparisNo(i.row()));

    // Both indexes are -1 when the result lacks the column, as with the empty result from the
    // constructor. The guards below then skip the loops.
    const int noKolonu = rs.columnIndex(QStringLiteral("siparis_no"));
    const int tutarKolonu = rs.columnIndex(QStringLiteral("genel_toplam"));
    qint64 kurus = 0;
    if (tutarKolonu >= 0)
        for (const auto& r : rs.rows)
            kurus += qRound64(db::Value(r.value(tutarKolonu)).toDouble() * 100);
    lblAdet->setText(QStringLiteral("Kayıt Sayısı : %1").arg(rs.rows.size()));
    lblToplam->setText(QStringLiteral("Toplam Tutar : ") + tutarBicimle(kurus / 100.0));

    QList<int> yeniSecim;
    int yeniGuncel = -1;
    if (noKolonu >= 0)
        for (int r = 0; r < rs.rows.size(); ++r) {
            const int no = db::Value(rs.rows[r].value(noKolonu)).toInt();
            if (secili.contains(no))
                yeniSecim << r;
            if (no == guncel)
                yeniGuncel = r;
        }
    g.doldur(std::move(rs));
    QItemSelectionModel* sm = g.gorunum->selectionModel();
    if (yeniGuncel >= 0)
        sm->setCurrentIndex(g.uyarlayici->index(yeniGuncel, 0), QItemSelectionModel::NoUpdate);
    for (int r : yeniSecim)
        sm->select(g.uyarlayici->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SiparisOnaySayfasi::bildir()
{
    // An unset hook counts as false, so a missing hook never suppresses the alert.
    const bool onde = m_b.sayfaEkranda && m_b.sayfaEkranda();
    const bool aktif = m_b.programAktif && m_b.programAktif();
    if (onde && aktif)
        return;
    auto& g = grdSiparisOnayView;
    const int n = g.model->rowCount();
    // An empty list gives no sound and no popup.
    if (n == 0)
        return;
    const QModelIndex son = g.uyarlayici->index(n - 1, 0);
    // ClearAndSelect replaces the selection that goster just restored with the last row alone, and
    // scrollTo brings that row into view.
    g.gorunum->selectionModel()->setCurrentIndex(son, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g.gorunum->scrollTo(son);
    // The sound plays on every such refresh with a non-empty list, whether or not a popup follows.
    if (chkSes->isChecked())
        common::BildirimSesiCal();
    if (chkMesaj->isChecked())
        if (const auto b = siparisBildirimi(g.model->sonuc()))
            common::PopupMessage(b->mesaj, b->sayi, m_b.sayfayiGoster);
}

// Runs the query synchronously on the window thread.
void SiparisOnaySayfasi::yenile()
{
    try {
        goster(bekleyenSiparisler(m_b.baglanti(), chkKilitliler->isChecked()));
    } catch (const std::exception& e) {
        // A refresh that fails leaves the list as it was; the next one tries again.
        qWarning().noquote() << "Sipariş listesi yenilenemedi:" << e.what();
        // After a failure goster is not reached, so the grid and labels keep their earlier
        // contents. Listeners are still told the refresh ended.
        emit yenilendi();
        return;
    }
    // bildir runs only after a successful read.
    bildir();
    emit yenilendi();
}

// The same flow as yenile, but the statement runs through ArkaPlanSorgu and the result comes back
// in the completion callback.
void SiparisOnaySayfasi::tmrSiparisOnayTimer()
{
    // A refresh still on its way is not overtaken by the next tick.
    if (m_arkaPlan->bekleyen() > 0)
        return;
    // The timers' errors are swallowed: the next tick tries again.
    const auto ayarlar = baglantiAyarlari();
    // Without connection settings the tick does nothing; baglantiAyarlari has already logged the
    // reason.
    if (!ayarlar)
        return;
    // The worker writes into this shared result and the completion callback reads it afterwards,
    // so the object must outlive both callbacks.
    auto sonuc = std::make_shared<db::ResultSet>();
    // The check box is read here on the window thread and captured by value, so the worker never
    // touches the widget.
    const bool kilitlilerGelmesin = chkKilitliler->isChecked();
    m_arkaPlan->calistir(
        *ayarlar,
        [sonuc, kilitlilerGelmesin](db::Connection& c) { *sonuc = bekleyenSiparisler(c, kilitlilerGelmesin); },
        [this, sonuc](std::exception_ptr hata) {
            if (hata) {
                try {
                    std::rethrow_exception(hata);
                } catch (const std::exception& e) {
                    qWarning().noquote() << "Sipariş listesi yenilenemedi:" << e.what();
                } catch (...) {
                }
                emit yenilendi();
                return;
            }
            goster(std::move(*sonuc));
            bildir();
            emit yenilendi();
        });
}

// This tick has no pending-run check. An error or an empty result gives nothing. A notice plays
// the sound and opens the popup whatever the check boxes say and wherever the page is.
void SiparisOnaySayfasi::TimerPosTimer()
{
    const auto ayarlar = baglantiAyarlari();
    if (!ayarlar)
        return;
    // The worker fills the optional. It stays empty when posBildirimi reports nothing to show.
    auto sonuc = std::make_shared<std::optional<PosBildirimi>>();
    m_arkaPlan->calistir(
        *ayarlar, [sonuc](db::Connection& c) { *sonuc = posBildirimi(c); },
        [this, sonuc](std::exception_ptr hata) {
            if (hata || !*sonuc)
                return;
            common::BildirimSesiCal();
            common::PopupMessage((*sonuc)->mesaj, (*sonuc)->sayi, m_b.sayfayiGoster);
        });
}

// Returns nullopt when baglanti() or settings() throws, for example when no company connection is
// open. Both timers then skip their tick.
std::optional<db::ConnectionSettings> SiparisOnaySayfasi::baglantiAyarlari() const
{
    try {
        return m_b.baglanti().settings();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Sipariş takibi: şirket bağlantısı yok:" << e.what();
        return std::nullopt;
    }
}

// Rows are sorted so the result follows the grid's order, not the order of clicking. For example,
// with rows 4, 1 and 2 selected and row 2 locked, the result holds the order numbers of rows 1 and
// 4.
QList<int> SiparisOnaySayfasi::seciliSiparisler() const
{
    const auto& g = grdSiparisOnayView;
    QList<int> satirlar;
    if (g.gorunum->selectionModel())
        for (const QModelIndex& i : g.gorunum->selectionModel()->selectedRows())
            satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<int> l;
    for (int r : satirlar)
        if (g.alan(r, QStringLiteral("kilitli")).toString() == QLatin1String("H"))
            l << siparisNo(r);
    return l;
}

// The page does not open the order itself; the owner of the siparisAcIstendi signal does.
void SiparisOnaySayfasi::btnSiparisAcClick()
{
    const int r = grdSiparisOnayView.seciliSatir();
    if (r < 0)
        return;
    if (grdSiparisOnayView.alan(r, QStringLiteral("kilitli")).toString() != QLatin1String("H")) {
        common::UyariGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), common::Dikkat);
        return;
    }
    emit siparisAcIstendi(siparisNo(r));
}

// The lock dialog gets the row's current state, password and explanation. The list is read again
// only when the dialog is accepted.
void SiparisOnaySayfasi::btnKilitClick()
{
    const auto& g = grdSiparisOnayView;
    const int r = g.seciliSatir();
    if (r < 0)
        return;
    // The dialog receives the connection getter itself, not a connection. A missing user-code hook
    // passes an empty code.
    TfrmSiparisKilit frm(m_b.baglanti, m_b.kullaniciKodu ? m_b.kullaniciKodu() : QString(), this);
    frm.SiparisNo = siparisNo(r);
    frm.Kilitli = g.alan(r, QStringLiteral("kilitli")).toString();
    frm.KilitSifre = g.alan(r, QStringLiteral("kilit_sifre")).toString();
    frm.KilitAciklama = g.alan(r, QStringLiteral("KILIT_ACIKLAMA")).toString();
    if (frm.exec() == QDialog::Accepted)
        yenile();
}

// Only rows whose ONAYLANMIS is "X" have an error to show, and the stored HATAACK text is passed
// in. Accepting the dialog reads the list again.
void SiparisOnaySayfasi::mmHataGosterClick()
{
    const auto& g = grdSiparisOnayView;
    const int r = g.seciliSatir();
    if (r < 0 || g.alan(r, QStringLiteral("ONAYLANMIS")).toString() != QLatin1String("X"))
        return;
    TfrmHataAciklama frm(m_b.baglanti, siparisNo(r), g.alan(r, QStringLiteral("HATAACK")).toString(), this);
    if (frm.exec() == QDialog::Accepted)
        yenile();
}

} // namespace orders::ui
