/*
 * Two dialogs that close order lines: TfrmSiparisKapatma selects them by order number or customer,
 * and TfrmMarkaSiparisKapatma by brand. Both take their connection, ERP access, error reporter,
 * closer and multi-branch flag from one SiparisBakiyeBaglami. They build the same grid through
 * kapatmaIzgarasi and share one flow. User typing drops the list, "Stokları Getir" fills the grid
 * and sets m_listeAcik, and "Siparişler Kapat" turns the sorted selected rows into
 * KapatilacakSatir values for siparisleriKapat. The form is cleared only when siparisleriKapat
 * reports Kapatildi. Exceptions from the queries in the handlers are reported through hataBildir
 * instead of leaving them.
 */
#include "TfrmSiparisKapatma.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "products/Rehber.h"
#include "products/ui/TBaseRehberForm.h"
#include "orders/ui/SabitKolon.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orders::ui {

using catalogue::Editor;
using catalogue::KolonTanimi;

namespace {

// View row numbers, sorted ascending, e.g. a selection of 5, 2, 9 gives 2, 5, 9. They are used
// directly as rows of the model's result set. The list is empty when the view has no selection
// model.
QList<int> seciliSatirlar(const accounts::ui::Izgara& g)
{
    QList<int> l;
    if (!g.gorunum->selectionModel())
        return l;
    for (const QModelIndex& i : g.gorunum->selectionModel()->selectedRows())
        l << i.row();
    std::sort(l.begin(), l.end());
    return l;
}

QPushButton* rehberDugmesi(QWidget* p, const char* ad)
{
    auto* b = new QPushButton(QStringLiteral("..."), p);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

void subeleriDoldur(QComboBox* cmb, const SiparisBakiyeBaglami& b)
{
    cmb->clear();
    // cokluSube is a callable tested before use; an empty one counts as single-branch.
    cmb->addItems(subeListesi(b.baglanti(), b.cokluSube && b.cokluSube()));
    if (cmb->count() > 0)
        cmb->setCurrentIndex(0);
}

QList<KapatilacakSatir> kapatilacaklar(const accounts::ui::Izgara& g, const QList<int>& satirlar)
{
    const db::ResultSet& rs = g.model->sonuc();
    QList<KapatilacakSatir> l;
    for (int r : satirlar)
        l << kapatilacakSatir(rs, r);
    return l;
}

// Enter in a field moves to the next one instead of pressing a button.
class EnterIleIlerle : public QObject {
public:
    using QObject::QObject;

protected:
    // Enter in a line edit, combo box or check box moves focus to the next widget in the focus
    // chain and is consumed. Every other event passes through.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) ||
                                                                 qobject_cast<QCheckBox*>(o))) {
                static_cast<QWidget*>(o)->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
};

void enterIleIlerle(QWidget* w)
{
    // The filter is parented to the window, so it lives as long as the window does. It is
    // installed only on children that exist at this call.
    auto* f = new EnterIleIlerle(w);
    for (QWidget* c : w->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c))
            c->installEventFilter(f);
}

// A typed code the database does not know sends the cursor back to its box.
void kodDenetle(QLineEdit* kutu, const SiparisBakiyeBaglami& b, bool (*var)(db::Connection&, const QString&))
{
    // An empty code is not checked. A query error is reported and leaves focus unchanged.
    const QString kod = kutu->text().trimmed();
    if (kod.isEmpty())
        return;
    try {
        if (!var(b.baglanti(), kod))
            kutu->setFocus();
    } catch (const std::exception& e) {
        b.hataBildir(e);
    }
}

// A look-up button fills its field; the list shown belongs to the old value, so it goes.
void rehberDugmesi(QWidget* pencere, const SiparisBakiyeBaglami& b, QPushButton* dugme, products::TRehberListType tur,
                   QLineEdit* alan, std::function<void()> listeyiKapat)
{
    // b is captured by reference, so the context must outlive the button; both dialogs pass their
    // own m_b. An empty pick leaves the field and the list alone.
    QObject::connect(dugme, &QPushButton::clicked, pencere, [=, &b] {
        QString s;
        products::ui::TRehber::RehberCreate(b.baglanti(), tur, false, s, {}, pencere);
        if (!s.isEmpty()) {
            alan->setText(s);
            listeyiKapat();
        }
    });
}

} // namespace

accounts::ui::Izgara kapatmaIzgarasi(QWidget* parent, bool cariKodGorunsun)
{
    // The last column shows STHAR_ACIKLAMA under the heading "Cari Kod". It uses the Metin editor
    // only when cariKodGorunsun is true; both dialogs here pass false.
    const QList<KolonTanimi> kolonlar{
        kolon("grdStokViewSTHAR_TARIH", QStringLiteral("Belge Tarihi"), "STHAR_TARIH", 80),
        kolon("grdStokViewFISNO", QStringLiteral("Belge No"), "FISNO", 110),
        kolon("grdStokViewSIPDURUM", QStringLiteral("Sipariş Türü"), "SIPDURUM", 70),
        kolon("grdStokViewSTRA_SIPKONT", QStringLiteral("KN"), "STRA_SIPKONT", 35, Editor::Adet),
        kolon("grdStokViewSTHAR_TESTAR", QStringLiteral("Teslim Tarihi"), "STHAR_TESTAR", 80),
        kolon("grdStokViewSTOK_KODU", QStringLiteral("Stok Kodu"), "STOK_KODU", 110),
        kolon("grdStokViewSTOK_ADI", QStringLiteral("Stok Adı"), "STOK_ADI", 200),
        kolon("grdStokViewSTHAR_GCMIK", QStringLiteral("Miktar"), "STHAR_GCMIK", 60, Editor::Adet),
        kolon("grdStokViewTESLIMMIK", QStringLiteral("Teslim Miktar"), "TESLIMMIK", 70, Editor::Adet),
        kolon("grdStokViewKALANMIK", QStringLiteral("Kalan Miktar"), "KALANMIK", 70, Editor::Adet),
        kolon("grdStokViewSTHAR_BF", QStringLiteral("Brüt Fiyat"), "STHAR_BF", 80, Editor::Miktar),
        kolon("grdStokViewINCKEYNO", QStringLiteral("Sıra"), "INCKEYNO", 50),
        kolon("grdStokViewSTHAR_CARIKOD", QStringLiteral("Tes.Cari Kodu"), "STHAR_CARIKOD", 90),
        kolon("grdStokViewKOSULKODU", QStringLiteral("Koşul Kodu"), "KOSULKODU", 70),
        kolon("grdStokViewACIKLAMA", QStringLiteral("Açıklama"), "ACIKLAMA", 90),
        kolon("grdStokViewSTHAR_NF", QStringLiteral("Net Fiyat"), "STHAR_NF", 80, Editor::Gizli),
        kolon("grdStokViewDEPO_KODU", QStringLiteral("Depo Kodu"), "DEPO_KODU", 60, Editor::Gizli),
        kolon("grdStokViewINC_KEY_NO", QString(), "INC_KEY_NO", 50, Editor::Gizli),
        kolon("grdStokViewSTHAR_ACIKLAMA", QStringLiteral("Cari Kod"), "STHAR_ACIKLAMA", 90,
              cariKodGorunsun ? Editor::Metin : Editor::Gizli),
    };
    accounts::ui::Izgara g = accounts::ui::izgaraKur(parent, kolonlar, QStringLiteral("grdStokView"));
    for (const char* t : {"grdStokViewSTHAR_TARIH", "grdStokViewSTHAR_TESTAR"})
        g.uyarlayici->setBicim(g.kolon(QString::fromLatin1(t)), &accounts::ui::tarihMetni);
    g.gorunum->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.gorunum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g.gorunum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.gorunum->setAlternatingRowColors(true);
    // Replaces, rather than extends, any style sheet the view already had.
    g.gorunum->setStyleSheet(QStringLiteral("QTableView { selection-background-color: navy; selection-color: white; }"));
    return g;
}

// ---- TfrmSiparisKapatma --------------------------------------------------------------------

TfrmSiparisKapatma::TfrmSiparisKapatma(SiparisBakiyeBaglami b, QWidget* parent) : QDialog(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("frmSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    resize(1100, 600);
    auto* v = new QVBoxLayout(this);
    auto* ust = new QGridLayout;
    auto etiket = [this](const QString& t) { return new QLabel(t, this); };

    edtBelgeNo = new QLineEdit(this);
    edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    edtBelgeNo->setMaxLength(15);
    btnSiparisRehber = rehberDugmesi(this, "btnSiparisRehber");
    edtCariKodu = new QLineEdit(this);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    btnCariRehber = rehberDugmesi(this, "btnCariRehber");
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    btnStokGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStokGetir->setObjectName(QStringLiteral("btnStokGetir"));
    btnStokGetir->setAutoDefault(false);
    btnEvet = new QPushButton(QStringLiteral("Siparişler Kapat"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setAutoDefault(false);

    ust->addWidget(etiket(QStringLiteral("Sipariş No")), 0, 0);
    ust->addWidget(edtBelgeNo, 0, 1);
    ust->addWidget(btnSiparisRehber, 0, 2);
    ust->addWidget(etiket(QStringLiteral("Cari Kodu")), 1, 0);
    ust->addWidget(edtCariKodu, 1, 1);
    ust->addWidget(btnCariRehber, 1, 2);
    ust->addWidget(etiket(QStringLiteral("Şube Kodu")), 2, 0);
    ust->addWidget(cmbSubeKodu, 2, 1);
    ust->addWidget(chkSiparisBakiyeIslem, 3, 1, 1, 2);
    ust->addWidget(btnStokGetir, 0, 3);
    ust->addWidget(btnEvet, 1, 3);
    ust->setColumnStretch(4, 1);
    v->addLayout(ust);
    grdStokView = kapatmaIzgarasi(this, false);
    v->addWidget(grdStokView.gorunum, 1);

    // Called after every field exists, since only existing children get the filter.
    enterIleIlerle(this);
    subeleriDoldur(cmbSubeKodu, m_b);

    // editingFinished fires on Enter or focus loss. textEdited fires only on typing, so the
    // look-up path drops the list through its own callback.
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, &TfrmSiparisKapatma::edtBelgeNoExit);
    connect(edtCariKodu, &QLineEdit::editingFinished, this, &TfrmSiparisKapatma::edtCariKoduExit);
    connect(edtBelgeNo, &QLineEdit::textEdited, this, &TfrmSiparisKapatma::listeyiKapat);
    connect(edtCariKodu, &QLineEdit::textEdited, this, &TfrmSiparisKapatma::listeyiKapat);
    connect(btnStokGetir, &QPushButton::clicked, this, &TfrmSiparisKapatma::btnStokGetirClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisKapatma::btnEvetClick);
    rehberDugmesi(this, m_b, btnCariRehber, products::rbCari, edtCariKodu, [this] { listeyiKapat(); });
    rehberDugmesi(this, m_b, btnSiparisRehber, products::rbMusteriSiparis, edtBelgeNo, [this] { listeyiKapat(); });
}

void TfrmSiparisKapatma::iptalIslemleriniGoster(const SiparisBakiyeBaglami& b, const QString& cariKod, QWidget* parent)
{
    // A stack dialog run modally. The balance-operations source is ticked and the lines are
    // fetched before it shows.
    TfrmSiparisKapatma frm(b, parent);
    frm.chkSiparisBakiyeIslem->setChecked(true);
    frm.edtCariKodu->setText(cariKod);
    frm.btnStokGetirClick();
    frm.exec();
}

int TfrmSiparisKapatma::seciliSube() const
{
    // An empty or non-numeric combo text gives branch 0.
    return cmbSubeKodu->currentText().toInt();
}

// Unlike the merge dialog, there is no total label to refresh here.
void TfrmSiparisKapatma::listeyiKapat()
{
    grdStokView.model->temizle();
    m_listeAcik = false;
}

void TfrmSiparisKapatma::edtBelgeNoExit()
{
    // A known number does not fill in the customer here.
    kodDenetle(edtBelgeNo, m_b, siparisVar);
}

void TfrmSiparisKapatma::edtCariKoduExit()
{
    kodDenetle(edtCariKodu, m_b, cariVar);
}

// The list is cleared first, so an early return or a failed query leaves no stale rows.
// m_listeAcik becomes true only after the grid is filled.
void TfrmSiparisKapatma::btnStokGetirClick()
{
    listeyiKapat();
    const QString no = edtBelgeNo->text().trimmed();
    const QString cari = edtCariKodu->text().trimmed();
    if (no.isEmpty() && cari.isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    try {
        grdStokView.doldur(kapatmaSatirlari(m_b.baglanti(), no, cari, chkSiparisBakiyeIslem->isChecked(), seciliSube()));
        m_listeAcik = true;
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

void TfrmSiparisKapatma::btnEvetClick()
{
    // An empty loaded list sends the cursor to the order number without a warning. With no list or
    // no selection, a warning is shown instead.
    if (m_listeAcik && grdStokView.model->rowCount() == 0) {
        edtBelgeNo->setFocus();
        return;
    }
    const QList<int> secili = m_listeAcik ? seciliSatirlar(grdStokView) : QList<int>();
    if (secili.isEmpty()) {
        common::UyariGoster(mesaj::irsaliyeSatirSecilmeli, common::Dikkat);
        return;
    }
    try {
        const KapatmaSonucu s =
            siparisleriKapat(m_b.baglanti(), m_b.erp(), seciliSube(), kapatilacaklar(grdStokView, secili),
                             chkSiparisBakiyeIslem->isChecked(), m_b.kapatan());
        // Any other result keeps the inputs and the selection.
        if (s == KapatmaSonucu::Kapatildi)
            sifirla();
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

// The branch choice stays; the balance check box goes back to unticked.
void TfrmSiparisKapatma::sifirla()
{
    edtBelgeNo->clear();
    edtCariKodu->clear();
    chkSiparisBakiyeIslem->setChecked(false);
    listeyiKapat();
}

// ---- TfrmMarkaSiparisKapatma ---------------------------------------------------------------

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(SiparisBakiyeBaglami b, QWidget* parent)
    : QDialog(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("frmMarkaSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    resize(1100, 600);
    auto* v = new QVBoxLayout(this);
    auto* ust = new QGridLayout;
    edtMarka = new QLineEdit(this);
    edtMarka->setObjectName(QStringLiteral("edtMarka"));
    btnMarkaRehber = rehberDugmesi(this, "btnMarkaRehber");
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    btnStokGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStokGetir->setObjectName(QStringLiteral("btnStokGetir"));
    btnStokGetir->setAutoDefault(false);
    btnEvet = new QPushButton(QStringLiteral("Siparişler Kapat"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setAutoDefault(false);
    ust->addWidget(new QLabel(QStringLiteral("Marka"), this), 0, 0);
    ust->addWidget(edtMarka, 0, 1);
    ust->addWidget(btnMarkaRehber, 0, 2);
    ust->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this), 1, 0);
    ust->addWidget(cmbSubeKodu, 1, 1);
    ust->addWidget(btnStokGetir, 0, 3);
    ust->addWidget(btnEvet, 1, 3);
    ust->setColumnStretch(4, 1);
    v->addLayout(ust);
    grdStokView = kapatmaIzgarasi(this, false);
    v->addWidget(grdStokView.gorunum, 1);

    enterIleIlerle(this);
    subeleriDoldur(cmbSubeKodu, m_b);

    connect(edtMarka, &QLineEdit::editingFinished, this, &TfrmMarkaSiparisKapatma::edtMarkaExit);
    connect(edtMarka, &QLineEdit::textEdited, this, &TfrmMarkaSiparisKapatma::listeyiKapat);
    connect(btnStokGetir, &QPushButton::clicked, this, &TfrmMarkaSiparisKapatma::btnStokGetirClick);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmMarkaSiparisKapatma::btnEvetClick);
    rehberDugmesi(this, m_b, btnMarkaRehber, products::rbMarka, edtMarka, [this] { listeyiKapat(); });
}

int TfrmMarkaSiparisKapatma::seciliSube() const
{
    return cmbSubeKodu->currentText().toInt();
}

void TfrmMarkaSiparisKapatma::listeyiKapat()
{
    grdStokView.model->temizle();
    m_listeAcik = false;
}

void TfrmMarkaSiparisKapatma::edtMarkaExit()
{
    kodDenetle(edtMarka, m_b, markaVar);
}

void TfrmMarkaSiparisKapatma::btnStokGetirClick()
{
    listeyiKapat();
    const QString marka = edtMarka->text().trimmed();
    // A brand is required; there is no customer or order alternative here.
    if (marka.isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    try {
        grdStokView.doldur(markaSatirlari(m_b.baglanti(), marka, seciliSube()));
        m_listeAcik = true;
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

void TfrmMarkaSiparisKapatma::btnEvetClick()
{
    if (m_listeAcik && grdStokView.model->rowCount() == 0) {
        edtMarka->setFocus();
        return;
    }
    const QList<int> secili = m_listeAcik ? seciliSatirlar(grdStokView) : QList<int>();
    if (secili.isEmpty()) {
        common::UyariGoster(mesaj::kapatilacakSatirSecilmeli, common::Dikkat);
        return;
    }
    try {
        // The balance-operations flag is always false for brand closing.
        const KapatmaSonucu s = siparisleriKapat(m_b.baglanti(), m_b.erp(), seciliSube(),
                                                 kapatilacaklar(grdStokView, secili), false, m_b.kapatan());
        // Only the brand is cleared; the branch stays for the next brand.
        if (s == KapatmaSonucu::Kapatildi) {
            edtMarka->clear();
            listeyiKapat();
        }
    } catch (const std::exception& e) {
        m_b.hataBildir(e);
    }
}

} // namespace orders::ui
