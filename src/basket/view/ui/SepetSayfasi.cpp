/*
 * Builds the basket tab and the online-customers tab in code. The basket tab is wired to a
 * SepetGorunumu, which holds rows, totals, focus and scope, and to a SiparisGonderici, which sends
 * the order. Redraws flow one way: SepetGorunumu emits yenilendi, satirYenilendi or
 * satirCikarildi, and the page redraws all rows, one row, or removes one. During those redraws
 * m_dolduruluyor is set, so the radio and current-row handlers do not write back into the basket.
 * User actions such as ticks, deletes, quantity edits, scope changes and sending go the other way,
 * through SepetGorunumu, SepetBaglami or the sender. Settings and role checks are reapplied on
 * every show, before the basket is reopened.
 */
#include "SepetSayfasi.h"

#include "SepetKolonlari.h"
#include "TfrmSepetCariDegistirme.h"
#include "TfrmSiparisBilgi.h"

#include "catalogue/IpucuSorgulari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/ui/OturumDonusumu.h"
#include "common/DialogHost.h"
#include "common/ui/ExcelExport.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace basketview::ui {

namespace {

const QLocale& turkce()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// The value goes through double and is shown rounded to two places; for example, 12.3456 shows as
// 12,35.
QString tutar(const Ondalik& d)
{
    return turkce().toString(d.toDouble(), 'f', 2);
}

// A read-only, right-aligned total box. It starts from a default-constructed Ondalik, so it shows
// formatted text before the first totals are written.
QLineEdit* toplamAlani(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(tutar({}));
    return e;
}

// Checkable so that hizliCariListele can show the active quick-customer filter by the button's
// pressed state.
QPushButton* isaretliDugme(const QString& metin, const char* ad, QWidget* parent)
{
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setCheckable(true);
    return b;
}

// Enter changes the line, Space ticks it: the grid is used without the mouse.
class IzgaraTuslari : public QObject {
public:
    IzgaraTuslari(SepetSayfasi* s) : QObject(s), m_s(s) {}
    // Only unmodified Enter/Return and unmodified Space are consumed; every other event goes to
    // the default filter. Space is consumed even when there is no current cell or no tick column,
    // so the view never sees it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            m_s->mnMiktarDegistirClick();
            return true;
        }
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            const QModelIndex i = m_s->grdSepetView.gorunum->currentIndex();
            const int kolon = m_s->grdSepetView.uyarlayici->onayKolonu();
            if (i.isValid() && kolon >= 0) {
                // The tick is toggled on the tick column of the current row, whichever column the
                // cursor is in. The current state is read, and the opposite is written through the
                // adapter with CheckStateRole.
                const QModelIndex onay = i.sibling(i.row(), kolon);
                const bool isaretli = onay.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                m_s->grdSepetView.uyarlayici->setData(onay, isaretli ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    SepetSayfasi* m_s;
};

} // namespace

// m_gonderici is built from *m_sepet in the initialiser list, so it needs m_sepet to be
// constructed first.
SepetSayfasi::SepetSayfasi(SepetBaglami& b, QWidget* parent)
    : QWidget(parent), m_b(b), m_sepet(std::make_unique<SepetGorunumu>(b)),
      m_gonderici(std::make_unique<SiparisGonderici>(b, *m_sepet))
{
    setObjectName(QStringLiteral("tabSepet"));
    auto* ana = new QHBoxLayout(this);

    // --- quick customer panel
    pnlCari = new QWidget(this);
    pnlCari->setObjectName(QStringLiteral("pnlCari"));
    pnlCari->setFixedWidth(250);
    auto* pc = new QVBoxLayout(pnlCari);
    pc->setContentsMargins(0, 0, 0, 0);
    auto* filtreler = new QHBoxLayout;
    btnTumCari = new QPushButton(QStringLiteral("Tümü"), pnlCari);
    btnTumCari->setObjectName(QStringLiteral("btnTumCari"));
    btnSepetCari = isaretliDugme(QStringLiteral("Sepet"), "btnSepetCari", pnlCari);
    btnOnlineCari = isaretliDugme(QStringLiteral("Online"), "btnOnlineCari", pnlCari);
    filtreler->addWidget(btnTumCari);
    filtreler->addWidget(btnSepetCari);
    filtreler->addWidget(btnOnlineCari);
    pc->addLayout(filtreler);
    auto* ara = new QHBoxLayout;
    edtSepetCari = new QLineEdit(pnlCari);
    edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    btnAraCari = isaretliDugme(QStringLiteral("Ara"), "btnAraCari", pnlCari);
    ara->addWidget(edtSepetCari);
    ara->addWidget(btnAraCari);
    pc->addLayout(ara);
    cvPersons = new QListWidget(pnlCari);
    cvPersons->setObjectName(QStringLiteral("cvPersons"));
    cvPersons->setAlternatingRowColors(true);
    pc->addWidget(cvPersons, 1);
    ana->addWidget(pnlCari);
    // Hidden at first; ayarlariUygula decides its visibility from the user and the settings on
    // each show.
    pnlCari->setVisible(false);

    // --- the basket
    auto* sag = new QVBoxLayout;
    auto* ust = new QHBoxLayout;
    rdoSepet = new QGroupBox(this);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    auto* rs = new QHBoxLayout(rdoSepet);
    rdoKullaniciSepeti = new QRadioButton(QStringLiteral("Kullanıcı Sepeti"), rdoSepet);
    rdoKullaniciSepeti->setObjectName(QStringLiteral("rdoKullaniciSepeti"));
    rdoTumSepet = new QRadioButton(QStringLiteral("Tüm Sepet"), rdoSepet);
    rdoTumSepet->setObjectName(QStringLiteral("rdoTumSepet"));
    // These start-up states are provisional: izgaraDoldur sets both radios from the basket's real
    // scope and replaces the select-all caption.
    rdoTumSepet->setChecked(true);
    rs->addWidget(rdoKullaniciSepeti);
    rs->addWidget(rdoTumSepet);
    ust->addWidget(rdoSepet);
    chkSepetOnay = new QCheckBox(mesaj::tumunuSec, this);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    chkSepetOnay->setChecked(true);
    ust->addWidget(chkSepetOnay);
    ust->addStretch();
    btnSepetYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnSepetYenile->setObjectName(QStringLiteral("btnSepetYenile"));
    btnSepetYenile->setToolTip(QStringLiteral("Sepeti yenile (F5)"));
    btnSepetSil = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), this);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    btnSiparisGonder = new QPushButton(QStringLiteral("Sipariş Gönder"), this);
    btnSiparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    btnSiparisGonder->setToolTip(QStringLiteral("Sipariş Gönder (Ctrl+Enter)"));
    ust->addWidget(btnSepetYenile);
    ust->addWidget(btnSepetSil);
    ust->addWidget(btnSiparisGonder);
    sag->addLayout(ust);

    grdSepetView = accounts::ui::izgaraKur(this, sepetKolonlari(), QStringLiteral("grdSepetView"));
    // Net and VAT-inclusive net prices show three decimals, unlike the two used for the totals. A
    // null value shows as empty text rather than a formatted zero.
    for (const char* ad : {"Grdv_Spt_NetFiyat", "grdv_Spt_KDVNetFiyat"}) {
        const int i = grdSepetView.kolon(QString::fromLatin1(ad));
        grdSepetView.uyarlayici->setBicim(i, [](const QVariant& v) {
            return db::Value(v).isNull() ? QString() : turkce().toString(db::Value(v).toDouble(), 'f', 3);
        });
    }
    // The callback stores the row's key rather than its index, so the write still finds the line
    // after rows move. Only one tick is kept pending: a second tick before the zero-delay timer
    // fires replaces the first. The first timer then writes the newer tick, and the second finds
    // nothing left to write.
    grdSepetView.uyarlayici->setOnayKolonu(grdSepetView.kolon(QStringLiteral("grdSepetViewOnay")),
                                           [this](int satir, bool onay) {
                                               // Written once the click is over: the grid is rebuilt then.
                                               m_bekleyenOnay = qMakePair(m_sepet->anahtar(satir), onay);
                                               QTimer::singleShot(0, this, [this] { bekleyenOnayiYaz(); });
                                           });
    // The pocket discount and the special price are the representative's: withheld until the
    // session's role gives them.
    for (const char* ad : {"grdSepetViewCepIsk", "grdSepetViewOzelFiyat"})
        grdSepetView.gorunum->kolonIzni(grdSepetView.kolon(QString::fromLatin1(ad)), false);
    // The filter is parented to the page, so it lives as long as the page does.
    grdSepetView.gorunum->installEventFilter(new IzgaraTuslari(this));
    // Tooltips are computed per cell when asked for, through hucreIpucu, which queries the
    // database each time.
    grdSepetView.gorunum->ipucuKaynagi = [this](const QModelIndex& i) { return hucreIpucu(i); };
    sag->addWidget(grdSepetView.gorunum, 1);
    lblSepetAlt = new QLabel(this);
    lblSepetAlt->setObjectName(QStringLiteral("lblSepetAlt"));
    sag->addWidget(lblSepetAlt);

    // --- totals, notes and the delivery branch
    auto* alt = new QHBoxLayout;
    grpNotlar = new QGroupBox(QStringLiteral("Notlar"), this);
    grpNotlar->setObjectName(QStringLiteral("grpNotlar"));
    auto* nl = new QVBoxLayout(grpNotlar);
    edtNot = new QPlainTextEdit(grpNotlar);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setTabChangesFocus(true);
    lblNotUzunluk = new QLabel(grpNotlar);
    lblNotUzunluk->setObjectName(QStringLiteral("lblNotUzunluk"));
    lblNotUzunluk->setAlignment(Qt::AlignRight);
    nl->addWidget(edtNot);
    nl->addWidget(lblNotUzunluk);
    alt->addWidget(grpNotlar, 2);

    rdoSevkiyatYeri = new QGroupBox(QStringLiteral("Sevkiyat Yeri"), this);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    // The layout is not kept in a member; setSevkiyatYerleri reaches it through
    // rdoSevkiyatYeri->layout().
    new QVBoxLayout(rdoSevkiyatYeri);
    m_sevkiyatGrubu = new QButtonGroup(this);
    rdoSevkiyatYeri->setVisible(false);
    alt->addWidget(rdoSevkiyatYeri, 1);

    grpKarsilanabilirToplamlar = new QGroupBox(QStringLiteral("Karşılanabilir Toplamlar"), this);
    grpKarsilanabilirToplamlar->setObjectName(QStringLiteral("grpKarsilanabilirToplamlar"));
    auto* kf = new QFormLayout(grpKarsilanabilirToplamlar);
    numKToplam = toplamAlani(grpKarsilanabilirToplamlar, "numKToplam");
    numKKdv = toplamAlani(grpKarsilanabilirToplamlar, "numKKdv");
    numKGenelToplam = toplamAlani(grpKarsilanabilirToplamlar, "numKGenelToplam");
    kf->addRow(QStringLiteral("Toplam"), numKToplam);
    kf->addRow(QStringLiteral("KDV"), numKKdv);
    kf->addRow(QStringLiteral("Genel Toplam"), numKGenelToplam);
    grpKarsilanabilirToplamlar->setVisible(false);
    alt->addWidget(grpKarsilanabilirToplamlar, 1);

    grpAltToplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    grpAltToplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* tf = new QFormLayout(grpAltToplamlar);
    numBrutTutar = toplamAlani(grpAltToplamlar, "numBrutTutar");
    numIskonto = toplamAlani(grpAltToplamlar, "numIskonto");
    numAraToplam = toplamAlani(grpAltToplamlar, "numAraToplam");
    numKDV = toplamAlani(grpAltToplamlar, "numKDV");
    numGenelToplam = toplamAlani(grpAltToplamlar, "numGenelToplam");
    numSatirIskTutar = toplamAlani(grpAltToplamlar, "numSatirIskTutar");
    // Kept hidden and not placed in the form, though toplamlariGoster still writes its value.
    numSatirIskTutar->setVisible(false);
    tf->addRow(QStringLiteral("Brüt Tutar"), numBrutTutar);
    tf->addRow(QStringLiteral("İskonto"), numIskonto);
    tf->addRow(QStringLiteral("Ara Toplam"), numAraToplam);
    tf->addRow(QStringLiteral("KDV"), numKDV);
    tf->addRow(QStringLiteral("Genel Toplam"), numGenelToplam);
    alt->addWidget(grpAltToplamlar, 1);
    sag->addLayout(alt);
    ana->addLayout(sag, 1);

    // --- the basket menu
    pmSepet = new QMenu(this);
    mnMiktarDegistir = pmSepet->addAction(QStringLiteral("Miktar Değiştir"), this, [this] { mnMiktarDegistirClick(); });
    mnMiktarDegistir->setObjectName(QStringLiteral("mnMiktarDegistir"));
    mnSatirSil = pmSepet->addAction(QStringLiteral("Satır Sil"), this, [this] { mnSatirSilClick(); });
    mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    // Delete works only while focus is in the grid or its children. The action is added to the
    // grid as well as the menu so that the shortcut fires without the menu being open.
    mnSatirSil->setShortcut(QKeySequence::Delete);
    mnSatirSil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdSepetView.gorunum->addAction(mnSatirSil);
    mmSeciliurunleriFarkliCariyeaktar = pmSepet->addAction(QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"), this,
                                                           [this] { mmSeciliurunleriFarkliCariyeaktarClick(); });
    mmSeciliurunleriFarkliCariyeaktar->setObjectName(QStringLiteral("mnSeciliUrunleriFarkliCariyeAktar"));
    QAction* excel = pmSepet->addAction(QStringLiteral("Excel'e Aktar"), this,
                                        [this] { common::ui::SaveToExcel(grdSepetView.gorunum, this); });
    excel->setObjectName(QStringLiteral("mnItemSepet_Excel"));
    excel->setVisible(false);  // the office's, and the customer profile's
    grdSepetView.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdSepetView.gorunum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmSepet->popup(grdSepetView.gorunum->viewport()->mapToGlobal(p)); });

    // Each customer-selection action starts hidden and disabled. ayarlariUygula turns on only
    // those that secimYoluAcik allows, and their shortcuts then work anywhere in the window.
    auto secim = [this](const char* ad, const char* metin, QKeyCombination tus, SecimYolu y) {
        auto* a = new QAction(QString::fromUtf8(metin), this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(QKeySequence(tus));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setVisible(false);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, y] { musteriSec(y); });
        return a;
    };
    ackSepetSecim = secim("ackSepetSecim", "Plasiyer Açık Sepet Rehberi", Qt::CTRL | Qt::Key_M, SecimYolu::PlasiyerAcikSepet);
    ackMusteriSepetSecim =
        secim("ackMusteriSepetSecim", "Müşteri Açık Sepet Rehberi", Qt::CTRL | Qt::Key_B, SecimYolu::MusteriAcikSepet);
    ackTumSepetSecim = secim("ackTumSepetSecim", "Tüm Plasiyer Açık Sepet Rehberi", Qt::CTRL | Qt::Key_N, SecimYolu::TumAcikSepet);

    // F5 and Ctrl+Enter respond only while focus is inside this page, so other tabs keep those
    // keys.
    auto* yenile = new QShortcut(QKeySequence(Qt::Key_F5), this);
    yenile->setContext(Qt::WidgetWithChildrenShortcut);
    connect(yenile, &QShortcut::activated, this, [this] { actSepetOpen(); });
    auto* gonder = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    gonder->setContext(Qt::WidgetWithChildrenShortcut);
    connect(gonder, &QShortcut::activated, this, [this] { actHemenSiparis(); });

    // --- wiring
    connect(m_sepet.get(), &SepetGorunumu::yenilendi, this, [this] { izgaraDoldur(); });
    connect(m_sepet.get(), &SepetGorunumu::satirYenilendi, this, [this](int satir, bool yeni) { satiriGoster(satir, yeni); });
    connect(m_sepet.get(), &SepetGorunumu::satirCikarildi, this, [this](int satir) { satiriCikar(satir); });
    // Guarded because izgaraDoldur sets these radios from the basket's scope. Without the guard,
    // the redraw would call setKapsam back into the basket.
    connect(rdoKullaniciSepeti, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_dolduruluyor)
            m_sepet->setKapsam(on ? SepetKapsami::KullaniciSepeti : SepetKapsami::TumSepet);
    });
    connect(chkSepetOnay, &QCheckBox::clicked, this, [this] { chkSepetOnayClick(); });
    connect(btnSiparisGonder, &QPushButton::clicked, this, [this] { actHemenSiparis(); });
    connect(btnSepetSil, &QPushButton::clicked, this, [this] { actSepetSil(); });
    connect(btnSepetYenile, &QPushButton::clicked, this, [this] { actSepetOpen(); });
    connect(grdSepetView.gorunum, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { grdSepetViewDblClick(i); });
    // Moving the current row records that line's key as the basket's focus, so later redraws
    // return to it. This is skipped during redraws, which move the current index themselves.
    connect(grdSepetView.gorunum->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (!m_dolduruluyor && i.isValid())
                    m_sepet->setOdak(m_sepet->anahtar(i.row()));
            });
    connect(edtNot, &QPlainTextEdit::textChanged, this, [this] { notUzunlugunuGoster(); });
    connect(btnTumCari, &QPushButton::clicked, this, [this] { btnTumCariClick(); });
    connect(btnSepetCari, &QPushButton::clicked, this, [this] { btnSepetCariClick(); });
    connect(btnOnlineCari, &QPushButton::clicked, this, [this] { btnOnlineCariClick(); });
    connect(btnAraCari, &QPushButton::clicked, this, [this] { btnAraCariClick(); });
    connect(edtSepetCari, &QLineEdit::returnPressed, this, [this] { btnAraCariClick(); });
    // Double-click or Enter on a card.
    connect(cvPersons, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { cvPersonsDblClick(i); });

    // Lets the sender write a tick that is still waiting for its zero-delay timer.
    m_gonderici->bekleyenDuzenlemeyiYaz = [this] { bekleyenOnayiYaz(); };
    // A siparisBilgiSor function set on the page replaces the shipping dialog. Otherwise
    // TfrmSiparisBilgi asks, with balance tracking shown according to the BakiyeTakibi setting.
    m_gonderici->siparisBilgiSor = [this]() -> std::optional<SiparisBilgisi> {
        if (siparisBilgiSor)
            return siparisBilgiSor();
        return TfrmSiparisBilgi::sor(m_b.baglanti(), m_b.kullanici(), m_b.ayarlar().BakiyeTakibi, this);
    };
    // Shows the counter (for example, 0 / 280) and the basket's current rows before the page is
    // first displayed.
    notUzunlugunuGoster();
    izgaraDoldur();
}

SepetSayfasi::~SepetSayfasi() = default;

// The settings and the user are read again on every call, which happens on every show, so role or
// setting changes made since the last show take effect. Each selection action is both enabled and
// shown, or neither.
void SepetSayfasi::ayarlariUygula()
{
    const SepetSayfaAyarlari& a = m_b.ayarlar();
    const session::TProgramUser& u = m_b.kullanici();
    grpKarsilanabilirToplamlar->setVisible(a.SepetKarsilanabilir);
    pnlCari->setVisible(hizliCariPaneliGorunur(u, a));
    rdoSevkiyatYeri->setVisible(a.IsCokluSube);
    mmSeciliurunleriFarkliCariyeaktar->setVisible(u.plasiyerOturumu());
    for (const auto& [eylem, yol] : {std::pair{ackSepetSecim, SecimYolu::PlasiyerAcikSepet},
                                     std::pair{ackMusteriSepetSecim, SecimYolu::MusteriAcikSepet},
                                     std::pair{ackTumSepetSecim, SecimYolu::TumAcikSepet}}) {
        const bool acik = secimYoluAcik(yol, u, a, false);
        eylem->setEnabled(acik);
        eylem->setVisible(acik);
    }
}

// Replaces all branch buttons: the old ones are removed from the group and deleted. Each new
// button takes its list index as the group id, so seciliSevkiyatYeri can map back to m_subeler.
// The first button is checked. An empty list leaves no buttons and no selection.
void SepetSayfasi::setSevkiyatYerleri(const QList<session::Sube>& subeler)
{
    m_subeler = subeler;
    for (QAbstractButton* b : m_sevkiyatGrubu->buttons()) {
        m_sevkiyatGrubu->removeButton(b);
        delete b;
    }
    for (int i = 0; i < subeler.size(); ++i) {
        auto* r = new QRadioButton(subeler[i].caption, rdoSevkiyatYeri);
        r->setObjectName(QStringLiteral("rdoSevkiyatYeri%1").arg(i));
        rdoSevkiyatYeri->layout()->addWidget(r);
        m_sevkiyatGrubu->addButton(r, i);
        r->setChecked(i == 0);
    }
}

// checkedId is -1 when no button is checked. That case, and any id past the stored list, gives no
// branch.
std::optional<session::Sube> SepetSayfasi::seciliSevkiyatYeri() const
{
    const int i = m_sevkiyatGrubu->checkedId();
    if (i < 0 || i >= m_subeler.size())
        return std::nullopt;
    return m_subeler[i];
}

// Only columns named in the map change; columns with the Gizli editor stay hidden even if the map
// asks to show them. The index i is a column's position in sepetKolonlari, which is also its
// position in the grid.
void SepetSayfasi::kolonGorunurlukleri(const QHash<QString, bool>& g)
{
    const auto& kolonlar = sepetKolonlari();
    for (int i = 0; i < kolonlar.size(); ++i) {
        const auto it = g.constFind(kolonlar[i].ad);
        if (it != g.constEnd() && kolonlar[i].editor != catalogue::Editor::Gizli)
            grdSepetView.gorunum->kolonGoster(i, *it);
    }
}

void SepetSayfasi::setKatalogAyarlari(const catalogue::KatalogAyarlari& a)
{
    grdSepetView.model->setAyarlar(a);
}

// Each tooltip opens a query helper on the current connection and maps the view index to the
// source model first. A thrown error shows a warning and gives an empty tooltip.
QString SepetSayfasi::hucreIpucu(const QModelIndex& i)
{
    catalogue::IpucuSorgulari sorgular(m_b.baglanti());
    try {
        return grdSepetView.model->hucreIpucu(grdSepetView.uyarlayici->mapToSource(i), sorgular,
                                              catalogue::ui::oturumBilgisi(m_b.kullanici()));
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
        return {};
    }
}

int SepetSayfasi::seciliSatir() const
{
    const QModelIndex i = grdSepetView.gorunum->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Full redraw, in this order: rows, the current cell on the focused line (stock code column), the
// scope radios, the select-all caption, the footer and the totals. With no focus (odakIndeksi
// below 0), the current cell is left to the grid.
void SepetSayfasi::izgaraDoldur()
{
    m_dolduruluyor = true;
    grdSepetView.doldur(m_sepet->satirlar());
    const int odak = m_sepet->odakIndeksi();
    if (odak >= 0)
        grdSepetView.gorunum->setCurrentIndex(grdSepetView.uyarlayici->index(odak, grdSepetView.kolon(QStringLiteral("grdSepetViewStokKodu"))));
    rdoKullaniciSepeti->setChecked(m_sepet->kapsam() == SepetKapsami::KullaniciSepeti);
    rdoTumSepet->setChecked(m_sepet->kapsam() == SepetKapsami::TumSepet);
    chkSepetOnay->setText(m_sepet->tumunuSecBasligi());
    altBilgiGoster();
    toplamlariGoster();
    m_dolduruluyor = false;
}

// One line changed: the grid keeps its rows, scroll position and current cell.
void SepetSayfasi::satiriGoster(int satir, bool yeni)
{
    // value() gives an empty row when satir lies past the basket's rows. A new line is inserted at
    // satir; otherwise the row at satir is replaced in place.
    m_dolduruluyor = true;
    QList<QVariant> veri = m_sepet->satirlar().rows.value(satir);
    if (yeni)
        grdSepetView.model->satirEkle(satir, std::move(veri));
    else
        grdSepetView.model->satirDegistir(satir, std::move(veri));
    altBilgiGoster();
    toplamlariGoster();
    m_dolduruluyor = false;
}

// After the model drops the row, the current cell moves to the basket's focused line, which may
// now sit at a different index.
void SepetSayfasi::satiriCikar(int satir)
{
    m_dolduruluyor = true;
    grdSepetView.model->satirCikar(satir);
    const int odak = m_sepet->odakIndeksi();
    if (odak >= 0)
        grdSepetView.gorunum->setCurrentIndex(
            grdSepetView.uyarlayici->index(odak, grdSepetView.kolon(QStringLiteral("grdSepetViewStokKodu"))));
    altBilgiGoster();
    toplamlariGoster();
    m_dolduruluyor = false;
}

void SepetSayfasi::altBilgiGoster()
{
    lblSepetAlt->setText(QStringLiteral("T.Miktar : ") + turkce().toString(m_sepet->toplamMiktar(), 'f', 0)
                         + QStringLiteral("     Kalem : ") + QString::number(m_sepet->satirSayisi()));
}

// Both total groups are written on every call, including the available-totals group while it is
// hidden.
void SepetSayfasi::toplamlariGoster()
{
    const SepetToplamlari& t = m_sepet->toplamlar();
    numBrutTutar->setText(tutar(t.numBrutTutar));
    numIskonto->setText(tutar(t.numIskonto));
    numAraToplam->setText(tutar(t.numAraToplam));
    numKDV->setText(tutar(t.numKDV));
    numGenelToplam->setText(tutar(t.numGenelToplam));
    numSatirIskTutar->setText(tutar(t.numSatirIskTutar));
    numKToplam->setText(tutar(t.numKToplam));
    numKKdv->setText(tutar(t.numKKdv));
    numKGenelToplam->setText(tutar(t.numKGenelToplam));
}

// Counts the note's UTF-16 code units. Past kSiparisNotUzunlugu the counter turns red; for
// example, 281 characters shows 281 / 280 in red. The text is not cut here.
void SepetSayfasi::notUzunlugunuGoster()
{
    const int n = int(edtNot->toPlainText().size());
    lblNotUzunluk->setText(QStringLiteral("%1 / %2").arg(n).arg(kSiparisNotUzunlugu));
    lblNotUzunluk->setStyleSheet(n > kSiparisNotUzunlugu ? QStringLiteral("color: red;") : QString());
}

// The pending tick is taken and cleared before it is written, so of the sender's hook and the
// timer, only the first to run writes it.
void SepetSayfasi::bekleyenOnayiYaz()
{
    if (!m_bekleyenOnay)
        return;
    const auto [anahtar, onay] = *m_bekleyenOnay;
    m_bekleyenOnay.reset();
    m_sepet->satirOnayla(anahtar, onay);
}

void SepetSayfasi::actSepetOpen()
{
    m_sepet->ac();
}

// The boxes are redrawn here directly after the basket's totals are cleared.
void SepetSayfasi::actSepetAltBosalt()
{
    m_sepet->toplamlariTemizle();
    toplamlariGoster();
}

void SepetSayfasi::actSepetSil()
{
    m_sepet->sepetSil();
}

void SepetSayfasi::chkSepetOnayClick()
{
    m_sepet->tumunuSec(chkSepetOnay->isChecked());
    chkSepetOnay->setText(m_sepet->tumunuSecBasligi());
}

void SepetSayfasi::mnSatirSilClick()
{
    const int s = seciliSatir();
    if (s < 0)
        return;
    m_sepet->satirSil(m_sepet->anahtar(s));
}

// Uses the stock code of the current row and sends it to siparisEkle with sepet as the place; with
// no current row, nothing happens.
void SepetSayfasi::mnMiktarDegistirClick()
{
    const int s = seciliSatir();
    if (s < 0)
        return;
    const quint64 once = m_sepet->surum();
    m_b.siparisEkle(m_sepet->alan(s, QStringLiteral("stok_kodu")).toString(), QStringLiteral("sepet"));
    // A written line has been shown already (sepetSatiriYazildi); a cancelled dialog still
    // shows the basket as it is now.
    if (m_sepet->surum() == once)
        actSepetOpen();
}

// Acts by the clicked column's name. The equivalent column opens the equivalents window only when
// muadil is above 0, then reopens the basket. The picture column opens the picture window only
// when IMG is 1. Any column other than these and the tick column edits the quantity.
void SepetSayfasi::grdSepetViewDblClick(const QModelIndex& i)
{
    if (!i.isValid())
        return;
    const QString ad = sepetKolonlari().value(i.column()).ad;
    const int s = i.row();
    if (ad == QLatin1String("grdSepetViewMuadil")) {
        if (m_sepet->alan(s, QStringLiteral("muadil")).toInt() > 0) {
            m_b.muadilPenceresi(muadilBayraklari(m_sepet->alan(s, QStringLiteral("muadil_kod")).toString()));
            actSepetOpen();
        }
        return;
    }
    if (ad == QLatin1String("grdSepetViewResim")) {
        if (m_sepet->alan(s, QStringLiteral("IMG")).toString() == QLatin1String("1")) {
            // The window steps through the basket and moves its current line.
            products::ResimListesi liste;
            for (int r = 0; r < m_sepet->satirSayisi(); ++r)
                liste.satirlar << qMakePair(m_sepet->alan(r, QStringLiteral("stok_kodu")).toString(),
                                            m_sepet->alan(r, QStringLiteral("STOK_ADI")).toString());
            liste.baslangic = s;
            // satiraGit ignores rows outside the adapter's row count and keeps the clicked column
            // as the current column.
            liste.satiraGit = [this, kolon = i.column()](int satir) {
                if (satir >= 0 && satir < grdSepetView.uyarlayici->rowCount())
                    grdSepetView.gorunum->setCurrentIndex(grdSepetView.uyarlayici->index(satir, kolon));
            };
            m_b.resimGoster(liste.satirlar[s].first, liste.satirlar[s].second, liste);
        }
        return;
    }
    if (ad == QLatin1String("grdSepetViewOnay"))
        return;  // the click already ticked it
    mnMiktarDegistirClick();
}

// Passes the visibility of stock status 0 to 2 and balance 0 to 2 exactly as the grid shows them
// now. A column that is not found (index -1) counts as hidden.
catalogue::KatalogBaglami::MuadilPenceresiBilgisi SepetSayfasi::muadilBayraklari(const QString& muadilKod) const
{
    catalogue::KatalogBaglami::MuadilPenceresiBilgisi f;
    f.muadilKod = muadilKod;
    auto gorunur = [this](const char* ad) {
        const int i = grdSepetView.kolon(QString::fromLatin1(ad));
        return i >= 0 && !grdSepetView.gorunum->isColumnHidden(i);
    };
    f.stokDurumVisible = gorunur("grdv_Spt_stokdurum");
    f.stokDurum1Visible = gorunur("grdv_Spt_stokdurum1");
    f.stokDurum2Visible = gorunur("grdv_Spt_stokdurum2");
    f.stokBakiyeVisible = gorunur("Grdv_Spt_Bakiye");
    f.stokBakiye1Visible = gorunur("Grdv_Spt_Bakiye1");
    f.stokBakiye2Visible = gorunur("Grdv_Spt_Bakiye2");
    return f;
}

// Only a representative session with a non-empty basket can move lines. The dialog works on the
// whole basket, and its customer lookup is restricted by the user's PlasiyerCariKisit.
void SepetSayfasi::mmSeciliurunleriFarkliCariyeaktarClick()
{
    if (!m_b.kullanici().plasiyerOturumu() || m_sepet->bos())
        return;
    SepetCariDegistirme mantik(m_b.baglanti(), m_b.kullanici(), m_sepet->tumSepet());
    TfrmSepetCariDegistirme dlg(mantik, this);
    dlg.rehber = [this] {
        return m_b.cariSec(products::rbCari, true, products::kisitlar(m_b.kullanici().PlasiyerCariKisit));
    };
    // The basket is shown again whatever the window did; lines it moved away are no news.
    if (dlg.exec() == QDialog::Accepted)
        m_sepet->setOdak(std::nullopt);
    actSepetOpen();
}

void SepetSayfasi::actHemenSiparis()
{
    // A press while a send is still running is ignored here, before the button is touched.
    if (m_gonderici->gonderiliyor())
        return;
    btnSiparisGonder->setEnabled(false);
    // The guard re-enables the button on every exit from this method, including an exception from
    // the sender. The note is cleared only when the result asks for it.
    struct Etkinlestir {
        QPushButton* b;
        ~Etkinlestir() { b->setEnabled(true); }
    } e{btnSiparisGonder};
    const GonderimSonucu s = m_gonderici->actHemenSiparis(edtNot->toPlainText(), seciliSevkiyatYeri());
    if (s.notuTemizle)
        edtNot->clear();
}

void SepetSayfasi::tabSepetShow()
{
    // When the program is not active, showing the tab does not reopen the basket.
    if (!m_b.programAktifMi())
        return;
    actSepetOpen();
}

void SepetSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Settings are applied before the basket opens, so column groups, panels and actions match the
    // current user before any rows are drawn.
    ayarlariUygula();
    tabSepetShow();
}

QString SepetSayfasi::musteriSec(SecimYolu y)
{
    return basketview::musteriSec(m_b, y);
}

void SepetSayfasi::musteriDegisti()
{
    // Reloads only while visible; a hidden page reloads on its next show through showEvent.
    if (isVisible())
        actSepetOpen();
}

void SepetSayfasi::sepetSatiriYazildi()
{
    // When yenile returns false and the page is visible, the whole basket is reopened.
    if (!m_sepet->yenile() && isVisible())
        actSepetOpen();
}

// --- quick customer panel ------------------------------------------------------------------------

void SepetSayfasi::hizliCariListele(HizliCariFiltre f)
{
    // Records the filter and sets the pressed state of the three checkable buttons (Tümü has
    // none). It then lists customers from the query built for that filter and the trimmed search
    // text.
    m_filtre = f;
    btnSepetCari->setChecked(f == HizliCariFiltre::Sepet);
    btnOnlineCari->setChecked(f == HizliCariFiltre::Online);
    btnAraCari->setChecked(f == HizliCariFiltre::Ara);
    const db::ResultSet rs = basketview::hizliCariListele(
        m_b.baglanti(), hizliCariSorgusu(f, edtSepetCari->text().trimmed(), m_b.kullanici(), m_b.ayarlar()));
    cvPersons->clear();
    // Each field is looked up by column name for each row, so the query's column order does not
    // matter.
    auto alan = [&rs](const QList<QVariant>& r, const char* ad) {
        return db::Value(r.value(rs.columnIndex(QString::fromLatin1(ad))));
    };
    for (const auto& r : rs.rows) {
        const QString kod = alan(r, "CARI_KOD").toString();
        auto* item = new QListWidgetItem(
            QStringLiteral("Cari Kod : %1\nCari İsim : %2\nKoşul Kodu : %3\nBakiye : %4\nVadesi Geçmiş : %5")
                .arg(kod, alan(r, "CARI_ISIM").toString(), alan(r, "KOSUL_KODU").toString(),
                     turkce().toString(alan(r, "BAKIYE").toDouble(), 'f', 2),
                     turkce().toString(alan(r, "GECIKME").toDouble(), 'f', 2)),
            cvPersons);
        // The card text is for display only; the customer code is kept under UserRole so that
        // selection never parses the text.
        item->setData(Qt::UserRole, kod);
    }
}

void SepetSayfasi::btnTumCariClick()
{
    hizliCariListele(HizliCariFiltre::Yok);
}

void SepetSayfasi::btnSepetCariClick()
{
    hizliCariListele(HizliCariFiltre::Sepet);
}

void SepetSayfasi::btnOnlineCariClick()
{
    hizliCariListele(HizliCariFiltre::Online);
}

void SepetSayfasi::btnAraCariClick()
{
    hizliCariListele(HizliCariFiltre::Ara);
}

void SepetSayfasi::cvPersonsDblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // A null item is ignored; the selection goes by the code stored in UserRole.
    hizliCariSecildi(m_b, item->data(Qt::UserRole).toString());
}

// --- online customers ------------------------------------------------------------------------------

OnlineMusteriSayfasi::OnlineMusteriSayfasi(SepetBaglami& b, QWidget* parent) : QWidget(parent), m_b(b)
{
    setObjectName(QStringLiteral("tabOnlineMusteri"));
    auto* v = new QVBoxLayout(this);
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnOnlineYenile"));
    v->addWidget(btnYenile, 0, Qt::AlignLeft);
    // Same shape as the basket's column helper, but each column keeps KolonTanimi's own default
    // editor, flag and caption source.
    auto k = [](const char* ad, const char* baslik, const char* alan, int genislik) {
        catalogue::KolonTanimi t;
        t.ad = QString::fromLatin1(ad);
        t.baslik = QString::fromUtf8(baslik);
        t.alan = QString::fromLatin1(alan);
        t.genislik = genislik;
        return t;
    };
    grdOnline = accounts::ui::izgaraKur(this,
                                        {k("grdOnlineCariKod", "Cari Kodu", "cari_kod", 90),
                                         k("grdOnlineCariIsim", "Cari Adı", "cari_isim", 220),
                                         k("grdOnlineIp", "İp Adresi", "UIP", 110),
                                         k("grdOnlineTerminal", "Terminal", "UTERM", 60),
                                         k("grdOnlineVersiyon", "Versiyon", "UVERSIYON", 80),
                                         k("grdOnlineSorgu", "Sorgu Adedi", "SORGU_SAYISI", 80),
                                         k("grdOnlineAktif", "Aktif Sure (dk)", "AKTIF_SURE", 90),
                                         k("grdOnlineBaslangic", "Bağlantı Başlangıcı", "UTIME", 130),
                                         k("grdOnlineSure", "Süre", "PERIOD", 60)},
                                        QStringLiteral("grdOnline"));
    v->addWidget(grdOnline.gorunum, 1);
    connect(btnYenile, &QPushButton::clicked, this, [this] { btnYenileClick(); });
}

void OnlineMusteriSayfasi::btnYenileClick()
{
    // The grid is reloaded only when the button is pressed, with the list limited by the
    // FCompanyBr setting.
    grdOnline.doldur(onlineMusteriler(m_b.baglanti(), m_b.kullanici(), m_b.ayarlar().FCompanyBr));
}

} // namespace basketview::ui
