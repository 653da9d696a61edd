/*
 * Builds the order-balance screens: the customer's open order lines in a date range, a dialog that
 * gives those lines a dispatch or cancel decision and saves them, the saved decisions that can be
 * closed, the representative's balance list, and two modal read-only lists by stock or by
 * customer. Each screen keeps a copy of SiparisBakiyeBaglami and calls its accessors only when an
 * action runs. Query results (db::ResultSet) feed toplamMetni for the footer sums and
 * Izgara::doldur for the grid. The decision dialog reads the balance tab's loaded result set, and
 * kararlar() turns its edited rows back into BakiyeKarari. Errors are caught per action and sent
 * to hataBildir.
 */
#include "SiparisBakiyeSayfalari.h"

#include "TfrmSiparisKapatma.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/SunumKurallari.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/ui/ExcelExport.h"
#include "session/ProgramUser.h"
#include "orders/ui/SabitKolon.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orders::ui {

using catalogue::Editor;
using catalogue::KolonTanimi;

namespace {

// Formats with the Turkish locale and a fixed number of decimals, so 1234.5 with 2 decimals gives
// "1.234,50" and 7 with 0 gives "7". The locale is built once, on first use.
QString sayi(double v, int ondalik)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(v, 'f', ondalik);
}

// One footer entry: the label shown, the result-set column summed, and the decimals used to print
// the sum.
struct Toplam {
    QString baslik;
    const char* alan;
    int ondalik;
};

// The footer of a list: the sums of its amount columns.
QString toplamMetni(const db::ResultSet& rs, const QList<Toplam>& toplamlar)
{
    // Each entry becomes "label: sum", and the entries are joined with four spaces, e.g. "Kalan
    // Miktar: 12    Kalan Tutar: 1.234,50". An empty list gives an empty text.
    QStringList l;
    for (const Toplam& t : toplamlar)
        l << t.baslik + QStringLiteral(": ") + sayi(accounts::ui::kolonToplami(rs, QString::fromLatin1(t.alan)), t.ondalik);
    return l.join(QStringLiteral("    "));
}

// A bold, right-aligned label under a grid; the object name lets it be found by name, and the
// parent owns it.
QLabel* altBilgi(QWidget* p, const char* ad)
{
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(ad));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Puts a list grid into read-only browsing: whole-row selection, one row at a time, no editing.
void okunur(accounts::ui::Izgara& g)
{
    g.gorunum->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.gorunum->setSelectionMode(QAbstractItemView::SingleSelection);
    g.gorunum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.gorunum->setAlternatingRowColors(true);
}

// The export runs on the view as it is at the moment of the click. sahip is both the dialog parent
// and the connection context, so the command stops working once sahip is destroyed.
QAction* excelKomutu(QMenu* m, const char* ad, QAbstractItemView* v, QWidget* sahip)
{
    QAction* a = m->addAction(QStringLiteral("Excel'e Aktar"));
    a->setObjectName(QString::fromLatin1(ad));
    QObject::connect(a, &QAction::triggered, sahip, [v, sahip] { common::ui::SaveToExcel(v, sahip); });
    return a;
}

// The requested point is in viewport coordinates, so it is mapped from the viewport, not from the
// view itself. The menu is the connection context, so the link ends when the menu is destroyed.
void menuBagla(accounts::ui::Izgara& g, QMenu* m)
{
    g.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g.gorunum, &QWidget::customContextMenuRequested, m,
                     [v = g.gorunum, m](const QPoint& p) { m->popup(v->viewport()->mapToGlobal(p)); });
}

// The decision column offers the two operations (and none).
class IslemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The empty first entry means "no decision". The other two entries are the display names of
    // kSevk and kIptal, not their codes.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->addItems({QString(), islemAdi(kSevk), islemAdi(kIptal)});
        return c;
    }
    void setEditorData(QWidget* e, const QModelIndex& i) const override
    {
        // Selects the entry whose text matches the cell. A text not in the list leaves the combo
        // on its current entry, which is the empty one for a new editor.
        static_cast<QComboBox*>(e)->setCurrentText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        // Stores the display name in the cell. kararlar() maps it back to a code with islemKodu.
        m->setData(i, static_cast<QComboBox*>(e)->currentText(), Qt::EditRole);
    }
};

// Note editor: caps typing at 200 characters when the default editor is a line edit, and leaves
// any other editor as it is.
class AciklamaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(200);
        return w;
    }
};

} // namespace

// ---- SiparisBakiyeSayfasi ------------------------------------------------------------------

SiparisBakiyeSayfasi::SiparisBakiyeSayfasi(SiparisBakiyeBaglami b, QWidget* parent) : QWidget(parent), m_b(std::move(b))
{
    // The tab reloads itself on each showing (showEvent), using the two dates set here.
    setObjectName(QStringLiteral("tab_SiparisBakiye"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    const QDate bugun = QDate::currentDate();
    // The default range runs from 1 January of last year to 31 December of this year; with the
    // current year Y, that is Y-1-01-01 to Y-12-31.
    dtBaslangic = new QDateEdit(QDate(bugun.year() - 1, 1, 1), this);
    dtBaslangic->setObjectName(QStringLiteral("dtSipBakiyeBaslangic"));
    dtBaslangic->setCalendarPopup(true);
    dtBitis = new QDateEdit(QDate(bugun.year(), 12, 31), this);
    dtBitis->setObjectName(QStringLiteral("dtSipBakiyeBitis"));
    dtBitis->setCalendarPopup(true);
    btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), this);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    // Shown to representatives and by the customer profile.
    btnSiparisIslem->setVisible(false);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    ust->addWidget(dtBaslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    ust->addWidget(dtBitis);
    ust->addWidget(btnSiparisGetir);
    ust->addWidget(btnSiparisIslem);
    ust->addStretch(1);
    v->addLayout(ust);

    // The stock-balance column is the only one here that follows the grid's flags (herZaman
    // false). It also starts hidden, see below, until a load asks bakiyeKolonuGorunsun.
    KolonTanimi bakiye = kolon("grdv_sb_StokBakiye", QStringLiteral("Bakiye"), "STOK_BAKIYE", 70, Editor::Adet);
    bakiye.herZaman = false;
    // muadil_kod and NETTUTAR are hidden carrier columns; muadil_kod is read by the double-click
    // handler.
    grdSipBakiyeView = accounts::ui::izgaraKur(
        this,
        {kolon("grdv_sb_FisNo", QStringLiteral("Sipariş No"), "FISNO", 110),
         kolon("grdv_sb_Tarih", QStringLiteral("Tarihi"), "sthar_tarih", 80),
         kolon("grdv_sb_StokKodu", QStringLiteral("Stok Kodu"), "stok_kodu", 110),
         kolon("grdv_sb_StokAdi", QStringLiteral("Stok Adı"), "stok_Adi", 220),
         kolon("grdv_sb_UreticiKodu", QStringLiteral("Üretici Kodu"), "URETICI_KODU", 100),
         kolon("grdv_sb_Marka", QStringLiteral("Marka"), "MARKA", 90),
         kolon("grdv_sb_Muadil", QStringLiteral("Muadil"), "muadil", 50, Editor::MuadilRozet),
         kolon("grdv_sb_StokDurum", QStringLiteral("Stok Durumu"), "STOK_DURUM", 70, Editor::StokDurum), bakiye,
         kolon("grdv_sb_SiparisMiktari", QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 80, Editor::Adet),
         kolon("grdv_sb_TeslimMiktari", QStringLiteral("Gönderilen Miktar"), "TESLIMMIK", 80, Editor::Adet),
         kolon("grdv_sb_KalanMiktar", QStringLiteral("Kalan Miktar"), "KALANMIK", 80, Editor::Adet),
         kolon("grdv_sb_MuadilKod", QString(), "muadil_kod", 40, Editor::Gizli),
         kolon("grdv_sb_NetTutar", QString(), "NETTUTAR", 40, Editor::Gizli)},
        QStringLiteral("grdSipBakiyeView"));
    okunur(grdSipBakiyeView);
    grdSipBakiyeView.uyarlayici->setBicim(grdSipBakiyeView.kolon(QStringLiteral("grdv_sb_Tarih")), &accounts::ui::tarihMetni);
    // Hidden until btnSiparisGetirClick decides, so the column is not shown even briefly to users
    // who may not see it.
    grdSipBakiyeView.gorunum->setColumnHidden(grdSipBakiyeView.kolon(QStringLiteral("grdv_sb_StokBakiye")), true);
    v->addWidget(grdSipBakiyeView.gorunum, 1);
    lblToplam = altBilgi(this, "lblSipBakiyeToplam");
    v->addWidget(lblToplam);

    pmSipBakiye = new QMenu(this);
    pmSipBakiye->setObjectName(QStringLiteral("pmSipBakiye"));
    // Reads a row's value by its result-set column name, so the grid's column order does not
    // matter.
    auto satir = [this](int r, const char* alan) { return grdSipBakiyeView.alan(r, QString::fromLatin1(alan)); };
    mnTakipListesineEkle = pmSipBakiye->addAction(QStringLiteral("Takip Listesine Ekle"));
    mnTakipListesineEkle->setObjectName(QStringLiteral("mmTakipListesi"));
    // A command is shown only when the context supplies its operation; the handler checks the
    // operation again before calling it.
    mnTakipListesineEkle->setVisible(bool(m_b.takipListesineEkle));
    connect(mnTakipListesineEkle, &QAction::triggered, this, [this, satir] {
        const int r = grdSipBakiyeView.seciliSatir();
        // Needs a selected row and a list from a successful load, so stale rows left after a
        // failed reload are not used.
        if (r >= 0 && listeDolu() && m_b.takipListesineEkle)
            m_b.takipListesineEkle(satir(r, "stok_kodu").toString(), satir(r, "stok_Adi").toString());
    });
    mnSepeteEkle = pmSipBakiye->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    mnSepeteEkle->setObjectName(QStringLiteral("mnSipBakiyeSepet"));
    mnSepeteEkle->setVisible(bool(m_b.sepeteEkle));
    // Unlike the follow-up command, this runs even when the list is not loaded and passes that
    // state along as the last argument. The basket result is not used here.
    connect(mnSepeteEkle, &QAction::triggered, this, [this, satir] {
        const int r = grdSipBakiyeView.seciliSatir();
        if (r < 0 || !m_b.sepeteEkle)
            return;
        try {
            m_b.sepeteEkle(satir(r, "FISNO").toString(), satir(r, "stok_kodu").toString(),
                           satir(r, "KALANMIK").toDouble(), listeDolu());
        } catch (const std::exception& e) {
            // The basket operation may throw, e.g. when creating the cancel record fails; the
            // error is reported and the tab stays as it was.
            m_b.hataBildir(e);
        }
    });
    mnExcel = excelKomutu(pmSipBakiye, "mnSipBakiyeExcel", grdSipBakiyeView.gorunum, this);
    menuBagla(grdSipBakiyeView, pmSipBakiye);

    connect(btnSiparisGetir, &QPushButton::clicked, this, &SiparisBakiyeSayfasi::btnSiparisGetirClick);
    connect(btnSiparisIslem, &QPushButton::clicked, this, &SiparisBakiyeSayfasi::btnSiparisIslemClick);
    connect(grdSipBakiyeView.gorunum, &QAbstractItemView::doubleClicked, this,
            &SiparisBakiyeSayfasi::grdSipBakiyeViewDblClick);
}

// Every time the tab becomes visible the list is re-read with the current dates.
void SiparisBakiyeSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // tab_SiparisBakiyeShow
    btnSiparisGetirClick();
}

// m_acik is true only after the last load succeeded. Rows left in the grid from an earlier load do
// not count after a failure.
bool SiparisBakiyeSayfasi::listeDolu() const
{
    return m_acik && grdSipBakiyeView.model->rowCount() > 0;
}

void SiparisBakiyeSayfasi::btnSiparisGetirClick()
{
    // A missing session check lets the load go ahead; only a check that returns false stops it.
    if (m_b.oturumAcik && !m_b.oturumAcik())
        return;
    try {
        const QString cari = m_b.kullanici().CariKodu;
        // The list is always for the logged-in user's own customer code.
        const db::ResultSet rs = siparisBakiyeleri(m_b.baglanti(), cari, dtBaslangic->date(), dtBitis->date());
        // The footer is set before the grid is filled. If the query throws, both keep their
        // previous content.
        lblToplam->setText(toplamMetni(rs, {{QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 0},
                                            {QStringLiteral("Gönderilen Miktar"), "TESLIMMIK", 0},
                                            {QStringLiteral("Kalan Miktar"), "KALANMIK", 0}}));
        grdSipBakiyeView.doldur(rs);
        // Set only after doldur returns, so an exception while filling leaves the list marked as
        // not loaded.
        m_acik = true;
        // Without the flag callback the column keeps its current visibility, which is hidden
        // unless an earlier load showed it.
        if (m_b.bakiyeKolonuGorunsun)
            grdSipBakiyeView.gorunum->setColumnHidden(grdSipBakiyeView.kolon(QStringLiteral("grdv_sb_StokBakiye")),
                                                      !m_b.bakiyeKolonuGorunsun());
    } catch (const std::exception& e) {
        m_acik = false;
        m_b.hataBildir(e);
    }
}

void SiparisBakiyeSayfasi::btnSiparisIslemClick()
{
    // Nothing opens on an empty list or after a failed load.
    if (!listeDolu())
        return;
    const int bakiye = grdSipBakiyeView.kolon(QStringLiteral("grdv_sb_StokBakiye"));
    // The dialog gets the result set the grid was filled from, not what the grid displays, and
    // shows the balance column only if the tab shows it. After the dialog closes, the list here is
    // not reloaded.
    TfrmSiparisBakiyeIslem frm(m_b, grdSipBakiyeView.model->sonuc(), !grdSipBakiyeView.gorunum->isColumnHidden(bakiye),
                               window());
    frm.exec();
}

void SiparisBakiyeSayfasi::grdSipBakiyeViewDblClick(const QModelIndex& i)
{
    // Reacts only to the equivalents column, and only when the context can open the equivalents
    // window.
    if (!i.isValid() || i.column() != grdSipBakiyeView.kolon(QStringLiteral("grdv_sb_Muadil")) || !m_b.muadilleriGoster)
        return;
    // A count of 0 or less, or a non-numeric value, means the item has no equivalents.
    if (grdSipBakiyeView.alan(i.row(), QStringLiteral("muadil")).toInt() <= 0)
        return;
    m_b.muadilleriGoster(grdSipBakiyeView.alan(i.row(), QStringLiteral("stok_kodu")).toString(),
                         grdSipBakiyeView.alan(i.row(), QStringLiteral("muadil_kod")).toString());
}

// ---- TfrmSiparisBakiyeIslem ----------------------------------------------------------------

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(SiparisBakiyeBaglami b, const db::ResultSet& bakiyeler,
                                               bool bakiyeGorunsun, QWidget* parent)
    : QDialog(parent), m_b(std::move(b))
{
    // Each result row becomes one editable row in the decision grid. The decisions are summed live
    // in lblSonuc and saved with Kaydet.
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1150, 560);
    auto* v = new QVBoxLayout(this);
    model = new QStandardItemModel(0, kKolonSayisi, this);
    // The cells below are appended in this same order, and kararlar() reads them back through the
    // k column constants, so labels, append order and constants must stay aligned.
    model->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"), QStringLiteral("Stok Kodu"),
                                      QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                      QStringLiteral("Durumu"), QStringLiteral("Bakiye"), QStringLiteral("Kalan Miktar"),
                                      QStringLiteral("Net Tutar"), QStringLiteral("İşlem"), QStringLiteral("Açıklama")});
    // Looks the column up by name for each call. A missing column gives an empty value, which
    // shows as an empty text or as 0 once converted, e.g. "0,00" for the net amount.
    auto alan = [&](int r, const char* ad) {
        const int i = bakiyeler.columnIndex(QString::fromLatin1(ad));
        return i >= 0 ? bakiyeler.rows.at(r).value(i) : QVariant();
    };
    for (int r = 0; r < bakiyeler.rows.size(); ++r) {
        QList<QStandardItem*> s;
        // Each cell keeps the raw value under UserRole and the formatted text for display, and
        // cannot be edited. kararlar() reads UserRole, so numbers are saved unformatted.
        auto hucre = [&](const QVariant& deger, const QString& metin) {
            auto* it = new QStandardItem(metin);
            it->setData(deger, Qt::UserRole);
            it->setEditable(false);
            s << it;
        };
        hucre(alan(r, "sthar_tarih"), accounts::ui::tarihMetni(alan(r, "sthar_tarih")));
        for (const char* a : {"FISNO", "stok_kodu", "stok_Adi", "URETICI_KODU", "MARKA"})
            hucre(alan(r, a), alan(r, a).toString());
        // The stock state as the catalogue draws it, its code as the hint.
        const QString durum = alan(r, "STOK_DURUM").toString();
        // The stock-state cell has no text; the icon is chosen from the code, and the raw code is
        // kept in UserRole.
        hucre(durum, QString());
        s.last()->setIcon(catalogue::SonucModeli::ikon(catalogue::stokDurumIkonu(durum)));
        s.last()->setToolTip(durum);
        hucre(alan(r, "STOK_BAKIYE"), sayi(alan(r, "STOK_BAKIYE").toDouble(), 0));
        hucre(alan(r, "KALANMIK"), sayi(alan(r, "KALANMIK").toDouble(), 0));
        hucre(alan(r, "NETTUTAR"), sayi(alan(r, "NETTUTAR").toDouble(), 2));
        // The decision and note cells are the only editable ones and start empty, which means no
        // decision.
        auto* islem = new QStandardItem();
        auto* aciklama = new QStandardItem();
        s << islem << aciklama;
        for (int k : {int(kBakiye), int(kKalan), int(kNetTutar)})
            s[k]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(s);
    }
    grdIslemView = new QTableView(this);
    grdIslemView->setObjectName(QStringLiteral("grdIslemView"));
    grdIslemView->setModel(model);
    grdIslemView->setItemDelegateForColumn(kIslem, new IslemDelegate(grdIslemView));
    grdIslemView->setItemDelegateForColumn(kAciklama, new AciklamaDelegate(grdIslemView));
    // Any click or key opens an editor. Only the last two columns accept one, because every other
    // item is non-editable.
    grdIslemView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdIslemView->setAlternatingRowColors(true);
    // Mirrors the balance tab, so the balance column shows here only if the user sees it there.
    grdIslemView->setColumnHidden(kBakiye, !bakiyeGorunsun);
    grdIslemView->horizontalHeader()->setStretchLastSection(true);
    grdIslemView->setColumnWidth(kStokAdi, 220);
    grdIslemView->setColumnWidth(kIslem, 90);
    v->addWidget(grdIslemView, 1);

    auto* alt = new QHBoxLayout;
    lblSonuc = new QLabel(this);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    lblSonuc->setMinimumWidth(320);
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(lblSonuc);
    alt->addStretch(1);
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    v->addLayout(alt);

    // Each edit re-reads every row and rewrites the summary; the call below fills it once before
    // any edit.
    connect(model, &QStandardItemModel::dataChanged, this, &TfrmSiparisBakiyeIslem::tutariGoster);
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::btnKaydetClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    tutariGoster();
}

// Returns one entry per grid row, including rows left blank. What a blank operation maps to
// depends on islemKodu.
QList<BakiyeKarari> TfrmSiparisBakiyeIslem::kararlar() const
{
    QList<BakiyeKarari> l;
    for (int r = 0; r < model->rowCount(); ++r) {
        // Numbers come from UserRole, the raw query values, not the formatted cell texts.
        auto d = [&](int k) { return model->item(r, k)->data(Qt::UserRole); };
        BakiyeKarari b;
        b.siparisNo = d(kSiparisNo).toString();
        b.stokKodu = d(kStokKodu).toString();
        b.kalanMiktar = d(kKalan).toDouble();
        b.netTutar = d(kNetTutar).toDouble();
        b.islem = islemKodu(model->item(r, kIslem)->text());
        b.aciklama = model->item(r, kAciklama)->text();
        l << b;
    }
    return l;
}

void TfrmSiparisBakiyeIslem::tutariGoster()
{
    lblSonuc->setText(secilenlerinTutari(kararlar()));
}

void TfrmSiparisBakiyeIslem::btnKaydetClick()
{
    // An editor still open holds the last value typed.
    if (QWidget* f = grdIslemView->focusWidget(); f && f != grdIslemView)
        grdIslemView->setFocus();
    // The record is filed under the representative code when the user works in a representative
    // session, otherwise under the customer code. The customer code is always the user's own.
    const session::TProgramUser& u = m_b.kullanici();
    KararVeren k;
    k.cariKodu = u.CariKodu;
    k.kayitId = u.plasiyerOturumu() ? u.PlasiyerKodu : u.CariKodu;
    k.terminalNo = u.TerninalNo;
    try {
        // The dialog closes only when the save reports success. A false result or an exception
        // keeps it open with the decisions still entered, so the user can try again.
        if (bakiyeKararlariniKaydet(m_b.baglanti(), k, kararlar()))
            accept();
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

// ---- SiparisBakiyeIslemSayfasi -------------------------------------------------------------

namespace {

// The operation shown with its icon and text.
class IslemUyarlayici : public accounts::ui::IzgaraUyarlayici {
public:
    using IzgaraUyarlayici::IzgaraUyarlayici;
    // Stays -1 until the page sets it. Until then no column matches, and every request goes to the
    // base adapter.
    int islemKolonu = -1;
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (i.isValid() && i.column() == islemKolonu) {
            // Reads the raw code through QIdentityProxyModel, skipping the base adapter's own
            // formatting.
            const QString kod = QIdentityProxyModel::data(i, Qt::EditRole).toString();
            if (role == Qt::DisplayRole)
                return islemAdi(kod).isEmpty() ? kod : islemAdi(kod);
            // Known codes get a theme icon, with a coloured square where the theme has none. For
            // any other code this role returns no icon and does not reach the base adapter.
            if (role == Qt::DecorationRole)
                return kod == kSevk    ? QIcon::fromTheme(QStringLiteral("go-next"), iconFallback(Qt::darkGreen))
                       : kod == kIptal ? QIcon::fromTheme(QStringLiteral("process-stop"), iconFallback(Qt::red))
                                       : QVariant();
        }
        return IzgaraUyarlayici::data(i, role);
    }
    static QIcon iconFallback(QColor c)
    {
        // A 12×12 pixmap filled with the colour, used as the fallback icon.
        QPixmap p(12, 12);
        p.fill(c);
        return QIcon(p);
    }
};

} // namespace

// Lists the recorded dispatch and cancel decisions and lets them be closed together; a
// double-click opens the window for the row's decision.
SiparisBakiyeIslemSayfasi::SiparisBakiyeIslemSayfasi(SiparisBakiyeBaglami b, QWidget* parent)
    : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabSiparisBakiyeIslem"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    btnBakiyeIslem = new QPushButton(QStringLiteral("Yenile"), this);
    btnBakiyeIslem->setObjectName(QStringLiteral("btnBakiyeIslem"));
    btnIslemKapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    btnIslemKapat->setObjectName(QStringLiteral("btnIslemKapat"));
    ust->addWidget(btnBakiyeIslem);
    ust->addWidget(btnIslemKapat);
    ust->addStretch(1);
    v->addLayout(ust);
    grdBakiyeIslemView = accounts::ui::izgaraKur(
        this,
        {kolon("grdBakiyeIslemViewCariKod", QStringLiteral("Cari Kod"), "cari_kod", 90),
         kolon("grdBakiyeIslemViewCariIsim", QStringLiteral("Cari İsim"), "cari_isim", 200),
         kolon("grdBakiyeIslemViewTarih", QStringLiteral("Tarih"), "islem_tarih", 80),
         kolon("grdBakiyeIslemViewStokKodu", QStringLiteral("Stok Kodu"), "stok_kodu", 110),
         kolon("grdBakiyeIslemViewStokAdi", QStringLiteral("Stok Adı"), "stok_adi", 200),
         kolon("grdBakiyeIslemViewSiparisNo", QStringLiteral("Sipariş No"), "siparis_no", 110),
         kolon("grdBakiyeIslemViewKalan", QStringLiteral("Kalan Miktar"), "kalan_miktar", 80, Editor::Adet),
         kolon("grdBakiyeIslemViewIslem", QStringLiteral("İşlem"), "islem", 90),
         kolon("grdBakiyeIslemViewNot", QStringLiteral("Not"), "ACIKLAMA", 250),
         kolon("grdBakiyeIslemViewKey", QString(), "inc_key_no", 40, Editor::Gizli)},
        QStringLiteral("grdBakiyeIslemView"));
    // The operation column draws its icon beside the text.
    auto* u = new IslemUyarlayici(grdBakiyeIslemView.gorunum);
    // Replaces the adapter izgaraKur made with one that draws the operation column. It sits over
    // the same source model, and the view owns it.
    u->islemKolonu = grdBakiyeIslemView.kolon(QStringLiteral("grdBakiyeIslemViewIslem"));
    u->setSourceModel(grdBakiyeIslemView.model);
    grdBakiyeIslemView.gorunum->setModel(u);
    // The old adapter is deleted only after the view has switched to the new one. The Izgara then
    // points at the new one, so later calls such as setBicim act on the adapter actually shown.
    delete grdBakiyeIslemView.uyarlayici;
    grdBakiyeIslemView.uyarlayici = u;
    // Hiding and formatting happen after the model swap, since a view resets its column state when
    // it is given a new model.
    grdBakiyeIslemView.gorunum->setColumnHidden(grdBakiyeIslemView.kolon(QStringLiteral("grdBakiyeIslemViewKey")), true);
    u->setBicim(grdBakiyeIslemView.kolon(QStringLiteral("grdBakiyeIslemViewTarih")), &accounts::ui::tarihMetni);
    okunur(grdBakiyeIslemView);
    v->addWidget(grdBakiyeIslemView.gorunum, 1);

    pmBakiyeIslem = new QMenu(this);
    pmBakiyeIslem->setObjectName(QStringLiteral("pmBakiyeIslem"));
    mnExcel = excelKomutu(pmBakiyeIslem, "mnBakiyeIslemExcel", grdBakiyeIslemView.gorunum, this);
    menuBagla(grdBakiyeIslemView, pmBakiyeIslem);

    connect(btnBakiyeIslem, &QPushButton::clicked, this, &SiparisBakiyeIslemSayfasi::btnBakiyeIslemClick);
    connect(btnIslemKapat, &QPushButton::clicked, this, &SiparisBakiyeIslemSayfasi::btnIslemKapatClick);
    connect(grdBakiyeIslemView.gorunum, &QAbstractItemView::doubleClicked, this,
            &SiparisBakiyeIslemSayfasi::grdBakiyeIslemViewDblClick);
}

// Reads all decision records again, with the connection as the only input. m_acik records whether
// this load succeeded.
void SiparisBakiyeIslemSayfasi::btnBakiyeIslemClick()
{
    try {
        grdBakiyeIslemView.doldur(bakiyeIslemleri(m_b.baglanti()));
        m_acik = true;
    } catch (const std::exception& e) {
        m_acik = false;
        m_b.hataBildir(e);
    }
}

void SiparisBakiyeIslemSayfasi::btnIslemKapatClick()
{
    // Does nothing before a successful load or on an empty list.
    if (!m_acik || grdBakiyeIslemView.model->rowCount() == 0)
        return;
    // Collects the key of every row in the grid, not just the selected one; e.g. three rows give
    // three keys, all closed in one call.
    QList<QVariant> anahtarlar;
    for (int r = 0; r < grdBakiyeIslemView.model->rowCount(); ++r)
        anahtarlar << grdBakiyeIslemView.alan(r, QStringLiteral("inc_key_no")).variant();
    try {
        // The closer is the user's representative code, empty when the context has no user
        // accessor. The list is reloaded only when the close reports success; an exception leaves
        // it unchanged.
        if (bakiyeIslemleriniKapat(m_b.baglanti(), anahtarlar, m_b.kapatan()))
            btnBakiyeIslemClick();
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

void SiparisBakiyeIslemSayfasi::grdBakiyeIslemViewDblClick(const QModelIndex& i)
{
    if (!i.isValid())
        return;
    const QString islem = grdBakiyeIslemView.alan(i.row(), QStringLiteral("islem")).toString();
    const QString cari = grdBakiyeIslemView.alan(i.row(), QStringLiteral("cari_kod")).toString();
    // A dispatch row emits the signal and also opens the dispatch window when the context supplies
    // one. A cancel row opens the cancel-record list for the row's customer. Any other value opens
    // nothing.
    if (islem == kSevk) {
        emit sevkIstendi(cari);
        if (m_b.sevkPenceresi)
            m_b.sevkPenceresi(cari);
    } else if (islem == kIptal) {
        TfrmSiparisKapatma::iptalIslemleriniGoster(m_b, cari, window());
    }
    // The list is re-read after the window call returns, whatever the row held.
    btnBakiyeIslemClick();
}

// ---- MusteriSiparisBakiyeSayfasi -----------------------------------------------------------

MusteriSiparisBakiyeSayfasi::MusteriSiparisBakiyeSayfasi(SiparisBakiyeBaglami b, QWidget* parent)
    : QWidget(parent), m_b(std::move(b))
{
    // The representative's open order lines across customers. This tab has no showEvent, so it
    // loads only on its button.
    setObjectName(QStringLiteral("tabMusteriSiparisBakiye"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    btnSiparisBakiye = new QPushButton(QStringLiteral("Yenile"), this);
    btnSiparisBakiye->setObjectName(QStringLiteral("btnSiparisBakiye"));
    ust->addWidget(btnSiparisBakiye);
    ust->addStretch(1);
    v->addLayout(ust);
    grdPlsSiparisBakiyeView = accounts::ui::izgaraKur(
        this,
        {kolon("grdPlsSiparisBakiyeViewPlasiyer", QStringLiteral("Plasiyer Kodu"), "PLASIYER_KODU", 80),
         kolon("grdPlsSiparisBakiyeViewCariIsim", QStringLiteral("Cari İsim"), "cari_isim", 200),
         kolon("grdPlsSiparisBakiyeViewIl", QStringLiteral("İl"), "IL", 80),
         kolon("grdPlsSiparisBakiyeViewIlce", QStringLiteral("İlçe"), "ILCE", 80),
         kolon("grdPlsSiparisBakiyeViewFisNo", QStringLiteral("Siparis No"), "fisno", 110),
         kolon("grdPlsSiparisBakiyeViewTarih", QStringLiteral("Tarih"), "tarih", 80),
         kolon("grdPlsSiparisBakiyeViewStokKodu", QStringLiteral("Stok Kodu"), "STOK_KODU", 110),
         kolon("grdPlsSiparisBakiyeViewStokAdi", QStringLiteral("Stok Adı"), "stok_adi", 200),
         kolon("grdPlsSiparisBakiyeViewUretici", QStringLiteral("Üretici Kodu"), "URETICI_KODU", 100),
         kolon("grdPlsSiparisBakiyeViewMarka", QStringLiteral("Marka"), "MARKA", 90),
         kolon("grdPlsSiparisBakiyeViewStokBakiye", QStringLiteral("Stok Bakiye"), "STOK_BAKIYE", 70, Editor::Adet),
         kolon("grdPlsSiparisBakiyeViewMiktar", QStringLiteral("Sipariş Miktarı"), "miktar", 80, Editor::Adet),
         kolon("grdPlsSiparisBakiyeViewTeslim", QStringLiteral("Sevk Edilen"), "TESLIMMIK", 80, Editor::Adet),
         kolon("grdPlsSiparisBakiyeViewKalan", QStringLiteral("Kalan Miktar"), "KALANMIK", 80, Editor::Adet),
         kolon("grdPlsSiparisBakiyeViewKalanTutar", QStringLiteral("Kalan Tutar"), "kalantutar", 90, Editor::Miktar)},
        QStringLiteral("grdPlsSiparisBakiyeView"));
    grdPlsSiparisBakiyeView.uyarlayici->setBicim(grdPlsSiparisBakiyeView.kolon(QStringLiteral("grdPlsSiparisBakiyeViewTarih")),
                                                 &accounts::ui::tarihMetni);
    okunur(grdPlsSiparisBakiyeView);
    v->addWidget(grdPlsSiparisBakiyeView.gorunum, 1);
    lblToplam = altBilgi(this, "lblPlsSiparisBakiyeToplam");
    v->addWidget(lblToplam);
    pmPlsSiparisBakiye = new QMenu(this);
    mnExcel = excelKomutu(pmPlsSiparisBakiye, "mnPlsSiparisBakiyeExcel", grdPlsSiparisBakiyeView.gorunum, this);
    menuBagla(grdPlsSiparisBakiyeView, pmPlsSiparisBakiye);
    connect(btnSiparisBakiye, &QPushButton::clicked, this, &MusteriSiparisBakiyeSayfasi::btnSiparisBakiyeClick);
}

void MusteriSiparisBakiyeSayfasi::btnSiparisBakiyeClick()
{
    // As on the balance tab, only an explicit false from the session check stops the load.
    if (m_b.oturumAcik && !m_b.oturumAcik())
        return;
    try {
        // Filtered by the user's CariPlasiyerKodu. The remaining amount is summed with two
        // decimals and the quantities with none. There is no loaded flag here, and a failed query
        // leaves the old footer and rows in place.
        const db::ResultSet rs = plasiyerSiparisBakiyeleri(m_b.baglanti(), m_b.kullanici().CariPlasiyerKodu);
        lblToplam->setText(toplamMetni(rs, {{QStringLiteral("Sipariş Miktarı"), "miktar", 0},
                                            {QStringLiteral("Sevk Edilen"), "TESLIMMIK", 0},
                                            {QStringLiteral("Kalan Miktar"), "KALANMIK", 0},
                                            {QStringLiteral("Kalan Tutar"), "kalantutar", 2}}));
        grdPlsSiparisBakiyeView.doldur(rs);
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

// ---- TfrmMusteriSiparis, TfrmMusteriSiparisCari --------------------------------------------

namespace {

// Adds the footer row to v: the total label takes the spare width and Tamam accepts the dialog.
QPushButton* tamamDugmesi(QDialog* d, QVBoxLayout* v, QLabel* toplam)
{
    auto* alt = new QHBoxLayout;
    alt->addWidget(toplam, 1);
    auto* b = new QPushButton(QStringLiteral("Tamam"), d);
    b->setObjectName(QStringLiteral("btnTamam"));
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    alt->addWidget(b);
    v->addLayout(alt);
    return b;
}

} // namespace

// Stock-based list: every customer's order lines for one stock code. The context is used only
// inside the constructor and is not kept.
TfrmMusteriSiparis::TfrmMusteriSiparis(SiparisBakiyeBaglami b, const QString& stokKodu, QWidget* parent)
    : QDialog(parent), fStokKodu(stokKodu)
{
    setObjectName(QStringLiteral("frmMusteriSiparis"));
    setWindowTitle(QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    resize(900, 480);
    auto* v = new QVBoxLayout(this);
    grdMusteriSiparisView = accounts::ui::izgaraKur(
        this,
        {kolon("grdMusteriSiparisViewTarih", QStringLiteral("Tarih"), "STHAR_TARIH", 80),
         kolon("grdMusteriSiparisViewFisNo", QStringLiteral("Fiş No"), "FISNO", 110),
         kolon("grdMusteriSiparisViewStokKodu", QStringLiteral("Stok Kodu"), "STOK_KODU", 110),
         kolon("grdMusteriSiparisViewCariIsim", QStringLiteral("Cari İsim"), "CARI_ISIM", 220),
         kolon("grdMusteriSiparisViewMiktar", QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 90, Editor::Adet),
         kolon("grdMusteriSiparisViewTeslim", QStringLiteral("Teslim Miktarı"), "TESLIMMIK", 90, Editor::Adet),
         kolon("grdMusteriSiparisViewKalan", QStringLiteral("Kalan Miktar"), "KALANMIK", 90, Editor::Adet)},
        QStringLiteral("grdMusteriSiparisView"));
    grdMusteriSiparisView.uyarlayici->setBicim(grdMusteriSiparisView.kolon(QStringLiteral("grdMusteriSiparisViewTarih")),
                                               &accounts::ui::tarihMetni);
    okunur(grdMusteriSiparisView);
    v->addWidget(grdMusteriSiparisView.gorunum, 1);
    lblToplam = altBilgi(this, "lblMusteriSiparisToplam");
    btnTamam = tamamDugmesi(this, v, lblToplam);
    // The data is loaded while the dialog is being built. On an error the message is shown first
    // and the dialog still opens, with an empty grid and footer.
    try {
        const db::ResultSet rs = stokMusteriSiparisleri(b.baglanti(), fStokKodu);
        lblToplam->setText(toplamMetni(rs, {{QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 0},
                                            {QStringLiteral("Teslim Miktarı"), "TESLIMMIK", 0},
                                            {QStringLiteral("Kalan Miktar"), "KALANMIK", 0}}));
        grdMusteriSiparisView.doldur(rs);
    } catch (const std::exception& e) {
        b.hataBildir(e);
    }
}

// Shows the dialog modally; it lives on the stack and is destroyed once it is closed.
void TfrmMusteriSiparis::ac(const SiparisBakiyeBaglami& b, const QString& stokKodu, QWidget* parent)
{
    TfrmMusteriSiparis frm(b, stokKodu, parent);
    frm.exec();
}

// Customer-based list for any customer code passed in, not just the logged-in user's.
TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(SiparisBakiyeBaglami b, const QString& cariKod, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriSiparisCari"));
    setWindowTitle(QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    resize(900, 480);
    auto* v = new QVBoxLayout(this);
    grdMusteriSiparisCariView = accounts::ui::izgaraKur(
        this,
        {kolon("grdMusteriSiparisCariViewTarih", QStringLiteral("Tarihi"), "sthar_tarih", 80),
         kolon("grdMusteriSiparisCariViewStokKodu", QStringLiteral("Stok Kodu"), "stok_kodu", 110),
         kolon("grdMusteriSiparisCariViewStokAdi", QStringLiteral("Stok Adı"), "stok_Adi", 240),
         kolon("grdMusteriSiparisCariViewMiktar", QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 90, Editor::Adet),
         kolon("grdMusteriSiparisCariViewTeslim", QStringLiteral("Gönderilen Miktar"), "TESLIMMIK", 90, Editor::Adet),
         kolon("grdMusteriSiparisCariViewKalan", QStringLiteral("Kalan Miktar"), "KALANMIK", 90, Editor::Adet)},
        QStringLiteral("grdMusteriSiparisCariView"));
    grdMusteriSiparisCariView.uyarlayici->setBicim(
        grdMusteriSiparisCariView.kolon(QStringLiteral("grdMusteriSiparisCariViewTarih")), &accounts::ui::tarihMetni);
    okunur(grdMusteriSiparisCariView);
    v->addWidget(grdMusteriSiparisCariView.gorunum, 1);
    lblToplam = altBilgi(this, "lblMusteriSiparisCariToplam");
    btnTamam = tamamDugmesi(this, v, lblToplam);
    try {
        // Same query as the balance tab, but over the whole date range given by tumTarihlerIlk and
        // tumTarihlerSon instead of the tab's two dates.
        const db::ResultSet rs = siparisBakiyeleri(b.baglanti(), cariKod, tumTarihlerIlk(), tumTarihlerSon());
        lblToplam->setText(toplamMetni(rs, {{QStringLiteral("Sipariş Miktarı"), "STHAR_GCMIK", 0},
                                            {QStringLiteral("Gönderilen Miktar"), "TESLIMMIK", 0},
                                            {QStringLiteral("Kalan Miktar"), "KALANMIK", 0}}));
        grdMusteriSiparisCariView.doldur(rs);
    } catch (const std::exception& e) {
        b.hataBildir(e);
    }
}

// Shows the dialog modally and destroys it once it is closed.
void TfrmMusteriSiparisCari::ac(const SiparisBakiyeBaglami& b, const QString& cariKod, QWidget* parent)
{
    TfrmMusteriSiparisCari frm(b, cariKod, parent);
    frm.exec();
}

} // namespace orders::ui
