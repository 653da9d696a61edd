/*
 * Shows the order-detail dialog: the order header from siparisUstu, its lines from
 * siparisKalemleri, the customer's balance and score, and editable fields for the transfer
 * (document number, series, date, print flag, representative). Nothing is loaded until the first
 * show, when FormShow runs once. A line edit or a line delete reloads the lines, has the server
 * recompute the totals, reloads the header, and then reloads the score. Database, user and
 * settings access all go through the SiparisDetayBaglami functions. oturumBaglami wires these to
 * the current session, and the transfer itself is whatever hook oturumAktarimi holds. Deleting or
 * approving closes the dialog with accept.
 */
#include "TFrmSiparisDetay.h"

#include "TfrmSepetStokGuncel.h"

#include "accounts/Hesap.h"
#include "accounts/ui/HesapSayfalari.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace orders::ui {

using accounts::ui::tutarMetni;
using catalogue::Editor;
using catalogue::KolonTanimi;
using catalogue::kolonTanimi;

namespace {

// Read-only with ClickFocus: the text can be clicked and copied, but Tab skips the box. Numeric
// boxes are right-aligned.
QLineEdit* saltOkunur(QWidget* p, const char* ad, bool sayi = false)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    if (sayi)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// A check box that shows a flag and takes no input.
QCheckBox* gosterge(QWidget* p, const char* ad, const QString& baslik)
{
    // With mouse events passed through and no focus, neither a click nor a key can change the box;
    // only code sets it.
    auto* c = new QCheckBox(baslik, p);
    c->setObjectName(QString::fromLatin1(ad));
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// A db::DbError gives its own message; any other exception gives what() read as UTF-8.
QString hataMetni(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// A null value gives an empty text instead of a formatted invalid date.
QString tarihSaat(const db::Value& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Background colour for lines that carry a fourth discount.
const QColor kIndirimliSatir(255, 199, 206);

} // namespace

// A single process-wide slot that stays empty until something assigns it. oturumBaglami copies it
// when it builds a context, so the hook must be assigned before a dialog is opened through ac(int,
// parent). A later assignment does not reach dialogs that already exist.
std::function<void(TFrmSiparisDetay&)>& oturumAktarimi()
{
    static std::function<void(TFrmSiparisDetay&)> f;
    return f;
}

// Each getter reads the session when it is called, so the dialog sees the company and user current
// at that moment. The user getter expects a signed-in ProgramUser. Missing properties fall back to
// default settings.
SiparisDetayBaglami oturumBaglami()
{
    SiparisDetayBaglami b;
    b.netsiseAktar = oturumAktarimi();
    b.baglanti = []() -> db::Connection& { return session::sirket(); };
    b.kullanici = []() -> const session::TProgramUser& { return *session::oturum().ProgramUser; };
    b.ayarlar = [] {
        const session::TProperties* p = session::oturum().Properties;
        return p ? siparisDetayAyarlari(*p) : SiparisDetayAyarlari{};
    };
    // The aging report gets its own account-page context, built over the same session connection
    // and user.
    b.yaslandirmaRaporu = [](const QString& cariKodu, QWidget* parent) {
        accounts::ui::HesapSayfaBaglami hb;
        hb.baglanti = []() -> db::Connection& { return session::sirket(); };
        hb.kullanici = []() -> const session::TProgramUser& { return *session::oturum().ProgramUser; };
        hb.ayarlar = [] {
            const session::TProperties* p = session::oturum().Properties;
            return p ? accounts::hesapAyarlari(*p) : accounts::HesapAyarlari{};
        };
        accounts::ui::YaslandirmaRaporu(hb, cariKodu, parent);
    };
    return b;
}

// Only builds the layout; nothing is read from the database until the dialog is first shown.
TFrmSiparisDetay::TFrmSiparisDetay(SiparisDetayBaglami b, int siparisNo, QWidget* parent)
    : QDialog(parent), m_b(std::move(b)), m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    resize(1280, 700);

    auto* v = new QVBoxLayout(this);

    // --- header and the ERP fields ----------------------------------------------------------
    auto* ust = new QHBoxLayout;
    auto* grpBilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    grpBilgi->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    {
        auto* g = new QGridLayout(grpBilgi);
        edtSipNo = saltOkunur(grpBilgi, "edtSipNo");
        edtCariKodu = saltOkunur(grpBilgi, "edtCariKodu");
        edtCariIsim = saltOkunur(grpBilgi, "edtCariIsim");
        edtTarih = saltOkunur(grpBilgi, "edtTarih");
        chkPlasiyer = gosterge(grpBilgi, "chkPlasiyer", QStringLiteral("Plasiyer"));
        edtPlasiyerKodu = saltOkunur(grpBilgi, "edtPlasiyerKodu");
        edtSiparisNot = saltOkunur(grpBilgi, "edtSiparisNot");
        cmbSevkiyatTipi = new QComboBox(grpBilgi);
        cmbSevkiyatTipi->setObjectName(QStringLiteral("cmbSevkiyatTipi"));
        // Each item's data is the code stored in SEVKTIPI; ustuGoster matches the code with
        // findData.
        cmbSevkiyatTipi->addItem(QStringLiteral("NORMAL SEVKİYAT"), QStringLiteral("N"));
        cmbSevkiyatTipi->addItem(QStringLiteral("ACİL SEVKİYAT"), QStringLiteral("A"));
        // Starts with no selection and disabled; only ustuGoster sets the value.
        cmbSevkiyatTipi->setCurrentIndex(-1);
        cmbSevkiyatTipi->setEnabled(false);
        edtSevkFirma = saltOkunur(grpBilgi, "edtSevkFirma");
        edtSubeKodu = saltOkunur(grpBilgi, "edtSubeKodu");
        edtDepoKodu = saltOkunur(grpBilgi, "edtDepoKodu");

        auto etiket = [grpBilgi](const QString& t) { return new QLabel(t, grpBilgi); };
        g->addWidget(etiket(QStringLiteral("Sipariş No")), 0, 0);
        g->addWidget(edtSipNo, 0, 1);
        g->addWidget(etiket(QStringLiteral("Tarih")), 0, 2);
        g->addWidget(edtTarih, 0, 3);
        g->addWidget(etiket(QStringLiteral("Cari")), 1, 0);
        g->addWidget(edtCariKodu, 1, 1);
        g->addWidget(edtCariIsim, 1, 2, 1, 3);
        g->addWidget(chkPlasiyer, 2, 0);
        g->addWidget(edtPlasiyerKodu, 2, 1);
        g->addWidget(etiket(QStringLiteral("Sevkiyat Tipi")), 2, 2);
        g->addWidget(cmbSevkiyatTipi, 2, 3);
        g->addWidget(etiket(QStringLiteral("Sevk")), 2, 4);
        g->addWidget(edtSevkFirma, 2, 5);
        g->addWidget(etiket(QStringLiteral("Şube")), 0, 4);
        auto* sd = new QHBoxLayout;
        sd->addWidget(edtSubeKodu);
        sd->addWidget(etiket(QStringLiteral("Depo")));
        sd->addWidget(edtDepoKodu);
        g->addLayout(sd, 0, 5);
        g->addWidget(etiket(QStringLiteral("Not")), 3, 0);
        g->addWidget(edtSiparisNot, 3, 1, 1, 5);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(5, 1);
    }
    ust->addWidget(grpBilgi, 3);

    grpNetsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    grpNetsis->setObjectName(QStringLiteral("grpNetsis"));
    {
        auto* f = new QFormLayout(grpNetsis);
        edtSiparisNo = new QLineEdit(grpNetsis);
        edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
        edtSiparisNo->setMaxLength(15);
        edtSeriNo = new QLineEdit(grpNetsis);
        edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
        edtSeriNo->setMaxLength(1);
        edtSeriNo->setMaximumWidth(40);
        dtSipTarih = new QDateEdit(grpNetsis);
        dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
        dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        dtSipTarih->setCalendarPopup(true);
        chkBasim = new QCheckBox(QStringLiteral("Basım"), grpNetsis);
        chkBasim->setObjectName(QStringLiteral("chkBasim"));
        cmbPlasiyerKodu = new QComboBox(grpNetsis);
        cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
        // The model is a child of the combo. The drop-down tree shows both columns, while the
        // closed combo and secilenPlasiyer use column 0, the code.
        m_plasiyerModeli = new QStandardItemModel(0, 2, cmbPlasiyerKodu);
        m_plasiyerModeli->setHorizontalHeaderLabels({QStringLiteral("Plasiyer Kodu"), QStringLiteral("Açıklama")});
        auto* liste = new QTreeView(cmbPlasiyerKodu);
        liste->setRootIsDecorated(false);
        liste->setAllColumnsShowFocus(true);
        cmbPlasiyerKodu->setModel(m_plasiyerModeli);
        cmbPlasiyerKodu->setView(liste);
        liste->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        cmbPlasiyerKodu->setMinimumWidth(160);
        lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer"), grpNetsis);
        lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
        f->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
        f->addRow(QStringLiteral("Seri"), edtSeriNo);
        f->addRow(QStringLiteral("Tarih"), dtSipTarih);
        f->addRow(QString(), chkBasim);
        f->addRow(lblPlasiyerKodu, cmbPlasiyerKodu);
        // The representative picker stays hidden unless FormShow finds IsPlasiyerChange set.
        lblPlasiyerKodu->setVisible(false);
        cmbPlasiyerKodu->setVisible(false);
    }
    ust->addWidget(grpNetsis, 1);
    v->addLayout(ust);

    // --- lines ------------------------------------------------------------------------------
    grdSiparisDetayView = accounts::ui::izgaraKur(
            this,
            {kolonTanimi("grdSiparisDetayViewSira", "Sıra", "SIRA", 40, Editor::Adet),
             kolonTanimi("grdSiparisDetayViewStokKodu", "Stok Kodu", "stok_kodu", 120),
             kolonTanimi("grdSiparisDetayViewStokAdi", "Stok Adı", "stok_adi", 220),
             kolonTanimi("grdSiparisDetayViewMarka", "Marka", "marka", 90),
             kolonTanimi("grdSiparisDetayViewUreticiKodu", "Üretici Kodu", "URETICI_KODU", 100),
             kolonTanimi("grdSiparisDetayViewRafKodu", "Raf Kodu", "RAF_KODU", 70),
             kolonTanimi("grdSiparisDetayViewBrutFiyat", "Brüt Fiyat", "brutfiyat", 80, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewMiktar", "Miktar", "miktar", 60, Editor::Adet),
             kolonTanimi("grdSiparisDetayViewGenelIsk1", "G.İsk 1", "genel_isk1", 50, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewGenelIsk2", "G.İsk 2", "genel_isk2", 50, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewGenelIsk3", "G.İsk 3", "genel_isk3", 50, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk1", "İsk 1", "isk1", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk2", "İsk 2", "isk2", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk3", "İsk 3", "isk3", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk4", "İsk 4", "isk4", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk5", "İsk 5", "isk5", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewIsk6", "İsk 6", "isk6", 45, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewKdvOrani", "KDV %", "kdv_orani", 45, Editor::Adet),
             kolonTanimi("grdSiparisDetayViewNetFiyat", "Net Fiyat", "netfiyat", 80, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewNetToplam", "Net Toplam", "nettoplam", 90, Editor::Miktar),
             kolonTanimi("grdSiparisDetayViewStokBakiye", "Stok Bakiye", "stok_bakiye", 70, Editor::Adet),
             kolonTanimi("grdSiparisDetayViewNot", "Not", "sp_not", 150),
             kolonTanimi("grdSiparisDetayViewInckeyno", "", "inckeyno", 0, Editor::Gizli)},
            QStringLiteral("grdSiparisDetayView"));
    // Lines with a fourth discount stand out.
    grdSiparisDetayView.uyarlayici->setSatirRengi([this](int satir) -> QVariant {
        // Any line with isk4 above zero gets the pink background; other lines keep the default
        // colour.
        return grdSiparisDetayView.alan(satir, QStringLiteral("isk4")).toDouble() > 0 ? QVariant(kIndirimliSatir)
                                                                                       : QVariant();
    });
    grdSiparisDetayView.gorunum->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSiparisDetayView.gorunum->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSiparisDetayView.gorunum->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnSatirSil = new QAction(QStringLiteral("Satir Sil"), grdSiparisDetayView.gorunum);
    mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    // WidgetShortcut makes Delete act only while the grid itself has focus, so deleting text
    // elsewhere never removes a line.
    mnSatirSil->setShortcut(QKeySequence::Delete);
    mnSatirSil->setShortcutContext(Qt::WidgetShortcut);
    grdSiparisDetayView.gorunum->addAction(mnSatirSil);
    v->addWidget(grdSiparisDetayView.gorunum, 1);
    lblKalemToplam = new QLabel(this);
    lblKalemToplam->setObjectName(QStringLiteral("lblKalemToplam"));
    lblKalemToplam->setAlignment(Qt::AlignRight);
    v->addWidget(lblKalemToplam);

    // --- totals, finance, answer, commands ------------------------------------------------------
    auto* alt = new QHBoxLayout;
    auto* grpToplam = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    grpToplam->setObjectName(QStringLiteral("grpAltToplamlar"));
    {
        auto* f = new QFormLayout(grpToplam);
        edtBrutTutar = saltOkunur(grpToplam, "edtBrutTutar", true);
        edtIskonto = saltOkunur(grpToplam, "edtIskonto", true);
        edtAraToplam = saltOkunur(grpToplam, "edtAraToplam", true);
        edtKdv = saltOkunur(grpToplam, "edtKdv", true);
        edtGenelToplam = saltOkunur(grpToplam, "edtGenelToplam", true);
        f->addRow(QStringLiteral("Brüt Tutar"), edtBrutTutar);
        f->addRow(QStringLiteral("İskonto"), edtIskonto);
        f->addRow(QStringLiteral("Ara Toplam"), edtAraToplam);
        f->addRow(QStringLiteral("KDV"), edtKdv);
        f->addRow(QStringLiteral("Genel Toplam"), edtGenelToplam);
    }
    alt->addWidget(grpToplam);

    auto* grpFinans = new QGroupBox(QStringLiteral("Finans"), this);
    grpFinans->setObjectName(QStringLiteral("grpFinans"));
    {
        auto* f = new QFormLayout(grpFinans);
        edtBorc = saltOkunur(grpFinans, "edtBorc", true);
        edtAlacak = saltOkunur(grpFinans, "edtAlacak", true);
        edtBakiye = saltOkunur(grpFinans, "edtBakiye", true);
        edtPuan = saltOkunur(grpFinans, "edtPuan");
        edtPuan->setAlignment(Qt::AlignCenter);
        edtPuan->setMaximumWidth(60);
        btnYaslandirma = new QPushButton(QStringLiteral("Borç Yaşlandırma Listesi"), grpFinans);
        btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
        f->addRow(QStringLiteral("Borç"), edtBorc);
        f->addRow(QStringLiteral("Alacak"), edtAlacak);
        f->addRow(QStringLiteral("Bakiye"), edtBakiye);
        f->addRow(QStringLiteral("PUAN"), edtPuan);
        f->addRow(btnYaslandirma);
    }
    alt->addWidget(grpFinans);

    auto* sag = new QVBoxLayout;
    auto* grpCevap = new QGroupBox(QStringLiteral("Cevap"), this);
    grpCevap->setObjectName(QStringLiteral("grpCevap"));
    {
        auto* c = new QVBoxLayout(grpCevap);
        edtCevap = new QLineEdit(grpCevap);
        edtCevap->setObjectName(QStringLiteral("edtCevap"));
        edtCevap->setMaxLength(280);
        c->addWidget(edtCevap);
    }
    sag->addWidget(grpCevap);
    sag->addStretch(1);
    auto* butonlar = new QHBoxLayout;
    btnSiparisSil = new QPushButton(QStringLiteral("Siparişi Sil"), this);
    btnSiparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    btnMuhasebeOnay = new QPushButton(QStringLiteral("Muhasebe Onay"), this);
    btnMuhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    // Shown only when the MuhasebeOnay setting is on and the order has lines.
    btnMuhasebeOnay->setVisible(false);
    actTicari = new QAction(QStringLiteral("Netsis'e Aktar"), this);
    actTicari->setObjectName(QStringLiteral("actTicari"));
    btnNetsisAktar = new QToolButton(this);
    btnNetsisAktar->setObjectName(QStringLiteral("btnNetsisAktar"));
    // The tool button mirrors actTicari, so its text and click come from the action.
    btnNetsisAktar->setDefaultAction(actTicari);
    btnNetsisAktar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnNetsisAktar->setMinimumHeight(btnSiparisSil->sizeHint().height());
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    butonlar->addStretch(1);
    butonlar->addWidget(btnSiparisSil);
    butonlar->addWidget(btnMuhasebeOnay);
    butonlar->addWidget(btnNetsisAktar);
    butonlar->addWidget(btnKapat);
    sag->addLayout(butonlar);
    alt->addLayout(sag, 1);
    v->addLayout(alt);

    // Auto-default is turned off so that Enter, for example in the answer box, does not press
    // delete, approve or close.
    for (QPushButton* p : {btnSiparisSil, btnMuhasebeOnay, btnYaslandirma, btnKapat})
        p->setAutoDefault(false);

    connect(grdSiparisDetayView.gorunum, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { grdSiparisDetayViewDblClick(); });
    connect(mnSatirSil, &QAction::triggered, this, [this] { mnSatirSilClick(); });
    connect(btnMuhasebeOnay, &QPushButton::clicked, this, [this] { btnMuhasebeOnayClick(); });
    connect(btnSiparisSil, &QPushButton::clicked, this, [this] { btnSiparisSilClick(); });
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] { btnYaslandirmaClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // With no transfer hook in the context, the command does nothing.
    connect(actTicari, &QAction::triggered, this, [this] {
        if (m_b.netsiseAktar)
            m_b.netsiseAktar(*this);
    });
}

// Opens the dialog with the current session's context.
int TFrmSiparisDetay::ac(int siparisNo, QWidget* parent)
{
    return ac(oturumBaglami(), siparisNo, parent);
}

int TFrmSiparisDetay::ac(const SiparisDetayBaglami& b, int siparisNo, QWidget* parent)
{
    // A modal dialog on the stack. The result is Accepted after a delete or an approval, and
    // Rejected after Kapat.
    TFrmSiparisDetay w(b, siparisNo, parent);
    return w.exec();
}

void TFrmSiparisDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag keeps the loads to the first show only, even if the dialog is hidden and shown
    // again.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TFrmSiparisDetay::FormShow()
{
    // Settings are read once here. A missing getter gives the defaults, which the later checks in
    // this dialog use.
    m_a = m_b.ayarlar ? m_b.ayarlar() : SiparisDetayAyarlari{};
    dtSipTarih->setDate(QDate::currentDate());
    chkBasim->setChecked(m_a.IsPrintCheck);
    edtSeriNo->setText(m_a.SeriNo);
    // Any exception from the loads below shows the "could not open" message with its text. Fields
    // filled before the failure keep their values.
    try {
        siparisAc();
        kalemleriAc();
        // An order without lines stops here. The branch, balance and score stay empty, the
        // approval button stays hidden and the representative picker is never filled.
        if (!kalemVar())
            return;
        edtSubeKodu->setText(ustAlan(QStringLiteral("SUBE_KODU")).toString());
        bakiyeYukle();
        puanYukle();
        btnMuhasebeOnay->setVisible(m_a.MuhasebeOnay);
        if (m_a.IsPlasiyerChange) {
            plasiyerleriDoldur();
            lblPlasiyerKodu->setVisible(true);
            cmbPlasiyerKodu->setVisible(true);
        }
    } catch (const std::exception& e) {
        common::UyariGoster(mesaj::kAcilamadi + hataMetni(e), common::Dikkat);
    }
}

void TFrmSiparisDetay::siparisAc()
{
    m_ust = siparisUstu(baglanti(), m_siparisNo);
    ustuGoster();
}

// The earlier current row is clamped into the new range. For example, with row 7 current and one
// line deleted out of eight, row 6 becomes current; with no earlier row (-1), row 0 does.
void TFrmSiparisDetay::kalemleriAc()
{
    // The current line stays current across a re-read when it is still there.
    const int onceki = grdSiparisDetayView.seciliSatir();
    m_kalemler = siparisKalemleri(baglanti(), m_siparisNo);
    grdSiparisDetayView.doldur(m_kalemler);
    const int n = grdSiparisDetayView.model->rowCount();
    if (n > 0)
        grdSiparisDetayView.gorunum->setCurrentIndex(
                grdSiparisDetayView.gorunum->model()->index(std::clamp(onceki, 0, n - 1), 1));
    kalemToplaminiGoster();
}

void TFrmSiparisDetay::kalemToplaminiGoster()
{
    using accounts::ui::kolonToplami;
    // The three sums come from result columns that the grid does not display.
    lblKalemToplam->setText(QStringLiteral("Kalem: %1    Tutar: %2    İskontolu Tutar: %3    KDV: %4")
                                    .arg(m_kalemler.rows.size())
                                    .arg(tutarMetni(kolonToplami(m_kalemler, QStringLiteral("tutar"))),
                                         tutarMetni(kolonToplami(m_kalemler, QStringLiteral("iskonto_yapilmis_tutar"))),
                                         tutarMetni(kolonToplami(m_kalemler, QStringLiteral("kdv_tutar")))));
}

// Reads from the first header row only. A missing column or an empty header gives an empty
// db::Value.
db::Value TFrmSiparisDetay::ustAlan(const QString& alan) const
{
    const int i = m_ust.columnIndex(alan);
    if (i < 0 || m_ust.rows.isEmpty())
        return {};
    return db::Value(m_ust.rows.first().value(i));
}

void TFrmSiparisDetay::ustuGoster()
{
    auto metin = [this](const char* a) { return ustAlan(QString::fromLatin1(a)).toString(); };
    auto tutar = [this](const char* a) { return tutarMetni(ustAlan(QString::fromLatin1(a)).toDouble()); };
    edtSipNo->setText(ustVar() ? metin("siparis_no") : QString());
    edtCariKodu->setText(metin("cari_kodu"));
    edtCariIsim->setText(metin("cari_isim"));
    edtTarih->setText(tarihSaat(ustAlan(QStringLiteral("tarih"))));
    chkPlasiyer->setChecked(ustAlan(QStringLiteral("plasiyermi")).isE());
    edtPlasiyerKodu->setText(metin("plasiyer_kodu"));
    edtSiparisNot->setText(metin("siparis_not"));
    edtSiparisNot->setToolTip(metin("siparis_not"));
    // A code other than the two known ones is shown as it is rather than as an empty box.
    const QString sevkTipi = metin("SEVKTIPI");
    // Extra items added for an earlier unknown code are removed first, leaving the two fixed ones.
    // For example, "K" adds and selects a "K" item; a later re-read with "A" removes it and
    // selects "A". An empty code matches nothing and leaves the combo blank.
    while (cmbSevkiyatTipi->count() > 2)
        cmbSevkiyatTipi->removeItem(2);
    if (!sevkTipi.isEmpty() && cmbSevkiyatTipi->findData(sevkTipi) < 0)
        cmbSevkiyatTipi->addItem(sevkTipi, sevkTipi);
    cmbSevkiyatTipi->setCurrentIndex(cmbSevkiyatTipi->findData(sevkTipi));
    edtSevkFirma->setText(metin("SEVKFIRMA"));
    edtDepoKodu->setText(metin("DEPO_KODU"));
    // Without a header the total boxes are cleared instead of showing zeros.
    if (!ustVar()) {
        for (QLineEdit* e : {edtBrutTutar, edtIskonto, edtAraToplam, edtKdv, edtGenelToplam})
            e->clear();
        return;
    }
    edtBrutTutar->setText(tutar("brut_toplam"));
    edtIskonto->setText(tutar("iskonto"));
    edtAraToplam->setText(tutar("aratoplam"));
    edtKdv->setText(tutar("kdv"));
    edtGenelToplam->setText(tutar("genel_toplam"));
}

void TFrmSiparisDetay::bakiyeYukle()
{
    // The balance is looked up by kayit_carikodu, not by the cari_kodu shown in the header.
    const CariBakiye b = cariBakiye(baglanti(), ustAlan(QStringLiteral("kayit_carikodu")).toString());
    edtBorc->setText(tutarMetni(b.borc.toDouble()));
    edtAlacak->setText(tutarMetni(b.alacak.toDouble()));
    edtBakiye->setText(tutarMetni(b.bakiye.toDouble()));
}

void TFrmSiparisDetay::puanYukle()
{
    edtPuan->setText(siparisPuani(baglanti(), m_siparisNo));
}

// The server recomputes the stored totals first; re-reading the header then brings the new figures
// into the total boxes.
void TFrmSiparisDetay::toplamlariYenile()
{
    orders::toplamlariYenile(baglanti(), m_siparisNo, ustAlan(QStringLiteral("cari_kodu")).toString());
    siparisAc();
}

void TFrmSiparisDetay::plasiyerleriDoldur()
{
    const db::ResultSet rs = plasiyerler(baglanti());
    const int kod = rs.columnIndex(QStringLiteral("PLASIYER_KODU"));
    const int aciklama = rs.columnIndex(QStringLiteral("PLASIYER_ACIKLAMA"));
    m_plasiyerModeli->removeRows(0, m_plasiyerModeli->rowCount());
    for (const auto& r : rs.rows)
        m_plasiyerModeli->appendRow({new QStandardItem(db::Value(r.value(kod)).toString()),
                                     new QStandardItem(db::Value(r.value(aciklama)).toString())});
    // The card's representative is what the transfer writes unless another is chosen.
    const QString kart = ustAlan(QStringLiteral("kart_plasiyer_kodu")).toString();
    // MatchFixedString compares column 0 case-insensitively. An empty card code, or a code not in
    // the list, leaves the picker with no selection.
    int i = cmbPlasiyerKodu->findText(kart, Qt::MatchFixedString);
    cmbPlasiyerKodu->setCurrentIndex(kart.isEmpty() ? -1 : i);
}

void TFrmSiparisDetay::grdSiparisDetayViewDblClick()
{
    // Lines can be edited only when the SiparisDegisim setting allows it.
    if (!m_a.SiparisDegisim)
        return;
    const int r = grdSiparisDetayView.seciliSatir();
    if (r < 0)
        return;
    auto a = [this, r](const char* ad) { return grdSiparisDetayView.alan(r, QString::fromLatin1(ad)); };
    TfrmSepetStokGuncel::Kalem kalem;
    kalem.inckeyno = a("inckeyno").toLongLong();
    kalem.stokKodu = a("stok_kodu").toString();
    kalem.stokAdi = a("stok_adi").toString();
    kalem.brutfiyat = a("brutfiyat").toDouble();
    kalem.stokBakiye = a("stok_bakiye").toDouble();
    kalem.br1Payda = a("br1_payda").toDouble();
    kalem.miktar = a("miktar").toDouble();
    // The six discounts are read from the ISK1 to ISK6 fields of the row.
    for (int i = 0; i < 6; ++i)
        kalem.isk[i] = grdSiparisDetayView.alan(r, QStringLiteral("ISK%1").arg(i + 1)).toDouble();
    {
        // The edit dialog is destroyed before the reloads below. Its result is ignored, so the
        // lines, totals and score are read again even after a cancel.
        TfrmSepetStokGuncel d(baglanti(), kalem, m_a.SiparisIskontoDegistiremesin, this);
        d.exec();
    }
    kalemleriAc();
    toplamlariYenile();
    puanYukle();
}

void TFrmSiparisDetay::mnSatirSilClick()
{
    const int r = grdSiparisDetayView.seciliSatir();
    if (r < 0)
        return;
    // The line is removed by its inckeyno key, then the lines and totals are read again. The score
    // is reloaded even when the question is declined.
    if (common::SorguSor(mesaj::kSatirSil)) {
        kalemSil(baglanti(), grdSiparisDetayView.alan(r, QStringLiteral("inckeyno")).toLongLong());
        kalemleriAc();
        toplamlariYenile();
    }
    puanYukle();
}

void TFrmSiparisDetay::btnMuhasebeOnayClick()
{
    // Another workstation may have approved it since the window opened.
    siparisAc();
    // Only an order still marked "H" is approved; any other value returns quietly.
    if (ustAlan(QStringLiteral("muhasebe_onay")).toString() != QLatin1String("H"))
        return;
    // When the Yaslandirma setting is on, the aging report is shown before the confirmation
    // question.
    if (m_a.Yaslandirma && m_b.yaslandirmaRaporu)
        m_b.yaslandirmaRaporu(ustAlan(QStringLiteral("cari_kodu")).toString(), this);
    if (!common::SorguSor(mesaj::kMuhasebeOnay))
        return;
    muhasebeOnayla(baglanti(), m_siparisNo, kullanici().KullaniciKodu);
    // accept tells the opener that the order changed and closes the dialog.
    accept();
}

void TFrmSiparisDetay::btnSiparisSilClick()
{
    if (!common::SorguSor(mesaj::kSiparisSil))
        return;
    // The order is deleted under the current user's code, and the dialog closes as Accepted.
    siparisSil(baglanti(), m_siparisNo, kullanici().KullaniciKodu);
    accept();
}

void TFrmSiparisDetay::btnYaslandirmaClick()
{
    const QString cari = ustAlan(QStringLiteral("cari_kodu")).toString();
    // Nothing opens without a customer code or a report hook.
    if (!cari.isEmpty() && m_b.yaslandirmaRaporu)
        m_b.yaslandirmaRaporu(cari, this);
}

QString TFrmSiparisDetay::belgeNo() const
{
    return edtSiparisNo->text();
}

// Lets the transfer hook write a document number back into the box.
void TFrmSiparisDetay::belgeNoYaz(const QString& no)
{
    edtSiparisNo->setText(no);
}

QString TFrmSiparisDetay::seriNo() const
{
    return edtSeriNo->text();
}

QDate TFrmSiparisDetay::belgeTarihi() const
{
    return dtSipTarih->date();
}

bool TFrmSiparisDetay::basim() const
{
    return chkBasim->isChecked();
}

QString TFrmSiparisDetay::secilenPlasiyer() const
{
    // Empty when the picker is turned off or nothing is chosen; otherwise the column-0 code of the
    // chosen row.
    if (!m_a.IsPlasiyerChange || cmbPlasiyerKodu->currentIndex() < 0)
        return {};
    return m_plasiyerModeli->item(cmbPlasiyerKodu->currentIndex(), 0)->text();
}

QString TFrmSiparisDetay::cevap() const
{
    return edtCevap->text();
}

} // namespace orders::ui
