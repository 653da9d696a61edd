/*
 * The catalogue's search page. It builds the criteria panel, the legend, the product-details
 * panel, a result grid over SonucModeli and an OEM-numbers tab, then runs the search procedure and
 * handles the grid's actions. On session start, oturumHazirla fills the combos, reads the column
 * settings, then applies the settings and the profile in that order. actBulExecute collects
 * criteria from the widgets, including hidden line edits that callers fill just before and clear
 * just after. It then loads the result into the model and refreshes the details panel. Widgets and
 * actions are found by object name through the profile and visibility maps, so those names must
 * stay stable. While m_yerindeKal is set, a search neither brings the page forward nor moves the
 * focus.
 */
#include "AramaSayfasi.h"

#include "IpucuPenceresi.h"
#include "KatalogIzgara.h"
#include "TfrmKolonAyar.h"
#include "TfrmResim.h"
#include "TfrmTedarikci.h"
#include "catalogue/SonucModeli.h"
#include "common/DialogHost.h"
#include "common/ui/AkisDuzeni.h"
#include "common/ui/ExcelExport.h"
#include "db/Connection.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogue::ui {

// The product text must not be copied: the clipboard is emptied on every key and Ctrl+C is swallowed.
class UrunBilgisiMetni : public QPlainTextEdit {
public:
    explicit UrunBilgisiMetni(QWidget* parent) : QPlainTextEdit(parent)
    {
        // Read-only, and with no context menu, so there is no Copy item to reach the text through.
        setReadOnly(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Both the platform's copy sequence and a plain Ctrl+C are accepted here, so neither
        // reaches the base class.
        if (e->matches(QKeySequence::Copy) || ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C)) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // mmBilgiKeyUp
        if (!QGuiApplication::clipboard()->text().isEmpty())
            QGuiApplication::clipboard()->clear();
        // The release of Ctrl+C is swallowed too. The clipboard was already emptied above, on the
        // release of any key, which also discards text copied elsewhere in the program.
        if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyReleaseEvent(e);
    }
};

namespace {

QLocale turkce()
{
    // Used for upper-casing, so the Turkish mapping applies: i becomes İ and ı becomes I.
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

void yerlestir(QWidget* w, int x, int y, int gen, int yuk)
{
    w->setGeometry(x, y, gen, yuk);
}

QLineEdit* bilgiAlani(QWidget* parent, const QString& ad)
{
    auto* e = new QLineEdit(parent);
    // The object name is what the visibility map and the profile use to find the field.
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

} // namespace

AramaSayfasi::AramaSayfasi(db::Connection& c, KatalogBaglami& baglam, QWidget* parent)
    : QWidget(parent), m_c(c), m_baglam(baglam), m_ipucu(c), m_prosedur(QString::fromLatin1(kListeProseduru))
{
    setObjectName(QStringLiteral("tabArama"));
    arayuzKur();
    menuKur();
    const KatalogAyarlari a = m_baglam.ayarlar();
    m_model->setAyarlar(a);
    m_pnlIskonto->setVisible(a.fiyatSekmesi);
    // The model is switched to the catalogue view before kolonlariUygula, which picks the
    // 120-pixel row height from it; that is why the columns are applied a second time here.
    if (a.katalogGorunum) {
        // Start in the catalogue view without searching.
        m_model->setKatalogGorunumu(true);
        m_btnGorunum->setText(QStringLiteral("Liste Görünüm"));
        m_btnGorunum->setProperty("tag", 1);
        m_prosedur = QString::fromLatin1(kKatalogProseduru);
        kolonlariUygula();
    }
    // Registers a getter and setter pair for the grid's column widths under "grdArama", so the
    // context can save and restore them.
    m_baglam.gorunumKaydi(QStringLiteral("grdArama"), [this] { return grdAramaGorunum(); },
                          [this](const QVariant& v) { setGrdAramaGorunum(v); });
}

AramaSayfasi::~AramaSayfasi()
{
    // The hint window is shared, and it may still show a hint from this grid.
    IpucuPenceresi::ornek()->gizle();
}

void AramaSayfasi::arayuzKur()
{
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);
    auto* ust = new QHBoxLayout;
    m_pnlSearchNew = new QWidget(this);
    m_pnlSearchNew->setObjectName(QStringLiteral("pnlSearchNew"));
    // Fixed size because kriterPaneliKur places its children at absolute positions.
    m_pnlSearchNew->setFixedSize(500, 184);
    kriterPaneliKur(m_pnlSearchNew);
    ust->addWidget(m_pnlSearchNew);
    auto* lejant = new QWidget(this);
    lejant->setObjectName(QStringLiteral("pnlLejant"));
    lejantKur(lejant);
    ust->addWidget(lejant, 1, Qt::AlignTop);
    ana->addLayout(ust);

    // Creates m_pnlIskonto, so it has to run before the next line adds it.
    bilgiPaneliKur();
    ana->addWidget(m_pnlIskonto);

    m_pgcAna = new QTabWidget(this);
    m_pgcAna->setObjectName(QStringLiteral("pgcAna"));
    m_tabStokListesi = new QWidget(m_pgcAna);
    m_tabStokListesi->setObjectName(QStringLiteral("tabStokListesi"));
    auto* l1 = new QVBoxLayout(m_tabStokListesi);
    l1->setContentsMargins(0, 0, 0, 0);
    m_model = new SonucModeli(aramaKolonlari(), this);
    // Fires for errors in rows built after the first block. Rethrowing the stored exception_ptr is
    // how its std::exception is reached for the report.
    connect(m_model, &SonucModeli::satirOkumaHatasi, this, [this] {
        // A connection closed on purpose (the program closing) leaves the rest unbuilt quietly.
        if (!m_c.isOpen())
            return;
        try {
            std::rethrow_exception(m_model->okumaHatasi());
        } catch (const std::exception& e) {
            hataBildir(e);
        }
    });
    m_grid = new KatalogIzgara(m_tabStokListesi);
    m_grid->setObjectName(QStringLiteral("grdArama"));
    m_grid->setModel(m_model);
    // The grid asks for hints through the page, which turns server errors into reports and an
    // empty hint.
    m_grid->ipucuKaynagi = [this](const QModelIndex& i) { return hucreIpucu(i); };
    // The page filters the grid's keys so that Enter adds an order line instead of moving the
    // cursor.
    m_grid->installEventFilter(this);
    l1->addWidget(m_grid);
    m_pgcAna->addTab(m_tabStokListesi, QStringLiteral("Stok Listesi"));

    m_tabOemNumaralari = new QWidget(m_pgcAna);
    m_tabOemNumaralari->setObjectName(QStringLiteral("tabOemNumaralari"));
    auto* l2 = new QVBoxLayout(m_tabOemNumaralari);
    auto* basliklar = new QHBoxLayout;
    m_pnlStokKodu = new QLabel(m_tabOemNumaralari);
    m_pnlStokKodu->setObjectName(QStringLiteral("pnlStokKodu"));
    m_pnlStokAdi = new QLabel(m_tabOemNumaralari);
    m_pnlStokAdi->setObjectName(QStringLiteral("pnlStokAdi"));
    for (QLabel* p : {m_pnlStokKodu, m_pnlStokAdi}) {
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        QFont f = p->font();
        f.setBold(true);
        p->setFont(f);
    }
    basliklar->addWidget(m_pnlStokKodu, 1);
    basliklar->addWidget(m_pnlStokAdi, 3);
    l2->addLayout(basliklar);
    auto* bol = new QSplitter(Qt::Horizontal, m_tabOemNumaralari);
    m_memOem = new QPlainTextEdit(bol);
    m_memOem->setObjectName(QStringLiteral("memOem"));
    m_memOem->setReadOnly(true);
    m_grdOem = new QTreeWidget(bol);
    m_grdOem->setObjectName(QStringLiteral("grdOem"));
    m_grdOem->setHeaderLabels({QStringLiteral("Oem Numaraları")});
    m_grdOem->setRootIsDecorated(false);
    m_grdOem->setColumnWidth(0, 800);
    m_grdOem->setMinimumWidth(300);
    m_grdOem->installEventFilter(this);
    // The selected OEM line is mirrored in the text box; a null item, after the tree is cleared,
    // empties it.
    connect(m_grdOem, &QTreeWidget::currentItemChanged, m_memOem, [this](QTreeWidgetItem* i) {
        m_memOem->setPlainText(i ? i->text(0) : QString());
    });
    l2->addWidget(bol, 1);
    m_pgcAna->addTab(m_tabOemNumaralari, QStringLiteral("OEM Numaraları"));
    ana->addWidget(m_pgcAna, 1);

    // The OEM tab loads its data each time it is selected, never in the background.
    connect(m_pgcAna, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_pgcAna->widget(i) == m_tabOemNumaralari)
            tabOemNumaralariShow();
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &AramaSayfasi::grdAramaViewCellDblClick);
    // actBulExecute clears m_kaydirmaBagli while it resets the model, so rows arriving then do not
    // cause a server look-up each.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_kaydirmaBagli)
            urunBilgisiniYenile();  // qryListeAfterScroll
    });
    // m_gorunurluk is still empty here, so only the herZaman columns show until GetGridValues
    // runs.
    kolonlariUygula();
}

void AramaSayfasi::kriterPaneliKur(QWidget* p)
{
    auto etiket = [p](const char* ad, const QString& metin, int x, int y) {
        auto* l = new QLabel(metin, p);
        l->setObjectName(QString::fromLatin1(ad));
        // Labels are moved 3 pixels down so their text lines up with the 24-pixel combos.
        yerlestir(l, x, y + 3, 90, 20);
        return l;
    };
    auto kombo = [p](const char* ad, int x, int y, int w) {
        auto* c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(ad));
        yerlestir(c, x, y, w, 24);
        return c;
    };
    auto gizliMetin = [p](const char* ad) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(ad));
        e->hide();
        return e;
    };

    etiket("lblHizliArama", QStringLiteral("Hızlı Arama"), 4, 6);
    m_edtHizliArama = new QLineEdit(p);
    m_edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    yerlestir(m_edtHizliArama, 96, 6, 398, 24);
    m_edtHizliArama->installEventFilter(this);
    // textEdited fires only on user edits and not on setText, so rewriting the text here does not
    // fire this handler again.
    connect(m_edtHizliArama, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Input forced to upper case (Turkish rules: i → İ).
        const QString u = turkce().toUpper(t);
        // The text is rewritten only if upper-casing changed it. The cursor is put back because
        // setText moves it to the end.
        if (u != t) {
            const int imlec = m_edtHizliArama->cursorPosition();
            m_edtHizliArama->setText(u);
            m_edtHizliArama->setCursorPosition(imlec);
        }
    });

    m_lblTedarikci = etiket("lblTedarikci", QStringLiteral("Tedarikçi"), 4, 34);
    m_lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    m_lblTedarikci->setCursor(Qt::PointingHandCursor);
    // The label works as a link: eventFilter calls lblTedarikciClick on a mouse release.
    m_lblTedarikci->installEventFilter(this);
    m_cmbMarka = kombo("cmbMarka", 96, 34, 150);
    // Any typed supplier text can be a criterion, but NoInsert keeps it out of the list.
    m_cmbMarka->setEditable(true);
    m_cmbMarka->setInsertPolicy(QComboBox::NoInsert);

    etiket("lblAracMarka", QStringLiteral("Araç Marka"), 252, 34);
    m_cmbAracMarka = kombo("cmbAracMarka", 344, 34, 150);
    etiket("lblAnaUrun", QStringLiteral("Ürün Ana Kategori"), 4, 62);
    m_cmbAna = kombo("cmbAna", 96, 62, 150);
    // This blank first entry stays at index 0 when actAnaKategoriLoadExecute appends the
    // categories.
    m_cmbAna->addItem(QString(), QStringLiteral(" "));
    etiket("lblAracModel", QStringLiteral("Araç Model"), 252, 62);
    m_cmbModel = kombo("cmbModel", 344, 62, 150);
    etiket("lblAltUrun1", QStringLiteral("Ürün Alt Kategori"), 4, 90);
    m_cmbAlt1 = kombo("cmbAlt1", 96, 90, 150);
    etiket("lblStokDurumu", QStringLiteral("Stok Durumu"), 252, 90);
    m_cmbDurum = kombo("cmbDurum", 344, 90, 150);
    for (const DurumSecenegi& d : durumSecenekleri())
        m_cmbDurum->addItem(SonucModeli::ikon(d.ikon), d.aciklama, d.deger);
    // -1 means no state chosen, which is not the same as the blank item at index 0.
    m_cmbDurum->setCurrentIndex(-1);
    // Hidden, like the group box and LD box below; a profile can show them through ProfilAyarla.
    etiket("lblAltUrun2", QStringLiteral("Alt Ürün Grubu 2"), 4, 118)->hide();
    m_cmbAlt2 = kombo("cmbAlt2", 96, 118, 150);
    m_cmbAlt2->hide();
    m_chkKmp = new QCheckBox(QStringLiteral("Kampanya"), p);
    m_chkKmp->setObjectName(QStringLiteral("chkKmp"));
    yerlestir(m_chkKmp, 252, 120, 90, 20);
    m_chkYeni = new QCheckBox(QStringLiteral("Yeni Ürün"), p);
    m_chkYeni->setObjectName(QStringLiteral("chkYeni"));
    yerlestir(m_chkYeni, 344, 120, 100, 20);
    m_chkLDYedek = new QCheckBox(p);
    m_chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    m_chkLDYedek->hide();
    // Colour boxes of the profile layout.
    for (const char* ad : {"lblKampanya", "lblYeniUrun"}) {
        auto* l = new QLabel(QString::fromUtf8(qstrcmp(ad, "lblKampanya") == 0 ? "Kampanya" : "Yeni Ürün"), p);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAlignment(Qt::AlignCenter);
        l->hide();
    }
    for (const char* ad : {"edtKampanya", "edtYeniUrun"}) {
        auto* kutu = new QFrame(p);
        kutu->setObjectName(QString::fromLatin1(ad));
        kutu->setAutoFillBackground(true);
        kutu->hide();
    }
    // These hidden edits carry criteria that only code fills: muadilAra, tamamlayiciAra,
    // btnFirsatClick, gecmisiYukle and the double-click on the equivalents column.
    m_edtMuadil = gizliMetin("edtMuadil");
    m_edtTamamlayici = gizliMetin("edtTamamlayici");
    m_edtOrjinalKodu = gizliMetin("edtOrjinalKodu");
    m_edtGrupKodu = gizliMetin("edtGrupKodu");

    m_btnBul = new QPushButton(QStringLiteral("Bul"), p);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    yerlestir(m_btnBul, 4, 148, 92, 32);
    m_btnTemizle = new QPushButton(QStringLiteral("Temizle"), p);
    m_btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    yerlestir(m_btnTemizle, 100, 148, 70, 32);
    m_btnOnceki = new QPushButton(QStringLiteral("<"), p);
    m_btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    m_btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    yerlestir(m_btnOnceki, 174, 148, 32, 32);
    m_btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), p);
    m_btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    // "tag" holds the current view (0 for list, 1 for catalogue), and btnGorunumClick toggles it.
    m_btnGorunum->setProperty("tag", 0);
    yerlestir(m_btnGorunum, 210, 148, 110, 32);
    m_btnGorunum->hide();
    m_btnFirsat = new QPushButton(QStringLiteral("FIRSAT ÜRÜNLERİNİ GETİR"), p);
    m_btnFirsat->setObjectName(QStringLiteral("btnFirsat"));
    yerlestir(m_btnFirsat, 324, 148, 170, 32);
    m_btnFirsat->hide();

    connect(m_btnBul, &QPushButton::clicked, this, &AramaSayfasi::actBulExecute);
    connect(m_btnTemizle, &QPushButton::clicked, this, &AramaSayfasi::actTemizleExecute);
    connect(m_btnOnceki, &QPushButton::clicked, this, &AramaSayfasi::btnOncekiClick);
    connect(m_btnGorunum, &QPushButton::clicked, this, &AramaSayfasi::btnGorunumClick);
    connect(m_btnFirsat, &QPushButton::clicked, this, &AramaSayfasi::btnFirsatClick);
    // Picking a vehicle brand reloads its models; actMarkaLoadExecute blocks this signal while it
    // refills the brands.
    connect(m_cmbAracMarka, &QComboBox::currentTextChanged, this, &AramaSayfasi::actModelLoadExecute);
    connect(m_cmbAna, &QComboBox::currentIndexChanged, this, &AramaSayfasi::actAltKategoriLoadExecute);
}

void AramaSayfasi::lejantKur(QWidget* l)
{
    // The strip wraps on a narrow screen instead of widening the window.
    auto* h = new common::ui::AkisDuzeni(l);
    h->setContentsMargins(8, 0, 0, 0);
    // Each item is an icon drawn at its set's own size, with a text label named ad + "_yazi" so
    // the label can be found by name later.
    auto oge = [l, h](const char* ad, const Ikon& ikon, const QString& metin, const QString& ipucu = {}) {
        auto* w = new QWidget(l);
        w->setObjectName(QString::fromLatin1(ad));
        auto* k = new QHBoxLayout(w);
        k->setContentsMargins(0, 0, 6, 0);
        auto* resim = new QLabel(w);
        resim->setPixmap(SonucModeli::ikon(ikon).pixmap(ikonBoyutu(ikon.set)));
        auto* yazi = new QLabel(metin, w);
        yazi->setObjectName(QString::fromLatin1(ad) + QStringLiteral("_yazi"));
        k->addWidget(resim);
        k->addWidget(yazi);
        w->setToolTip(ipucu);
        h->addWidget(w);
        return w;
    };
    oge("lblTamamlayiciInfo", tamamlayiciIkonu(1), QStringLiteral("Tamamlayıcısı var"));
    oge("lblStokDurumInfoYol", stokDurumIkonu(QStringLiteral("3YOL")), QStringLiteral("Tedarik Sürecinde"));
    oge("lblStokDurumInfoKritik", stokDurumIkonu(QStringLiteral("2KRT")), QStringLiteral("Kritik Miktar"));
    oge("lblStokDurumInfoYok", stokDurumIkonu(QStringLiteral("5YOK")), QStringLiteral("Stok Yok"));
    oge("lblStokDurumInfoVar", stokDurumIkonu(QStringLiteral("1VAR")), QStringLiteral("Stok Var"));
    oge("lblStokDurumInfoSiparis", stokDurumIkonu(QStringLiteral("4SU")), QStringLiteral("Sipariş İle"));
    // The two-badge legend is used when the in-stock distinction is on, and the single-badge one
    // otherwise; EkranHazirla shows one of the two.
    m_muadilLejant = new QWidget(l);
    m_muadilLejant->setObjectName(QStringLiteral("pnlMuadilInfo"));
    {
        auto* k = new QHBoxLayout(m_muadilLejant);
        k->setContentsMargins(0, 0, 0, 0);
        auto* yok = new QLabel(m_muadilLejant);
        yok->setPixmap(SonucModeli::ikon(muadilRozeti(2, true)).pixmap(60, 18));
        yok->setToolTip(QStringLiteral("Muadili var Stokta mevcut değil"));
        auto* var = new QLabel(m_muadilLejant);
        var->setPixmap(SonucModeli::ikon(muadilRozeti(1, true)).pixmap(60, 18));
        var->setToolTip(QStringLiteral("Muadili var Stokta mevcut"));
        k->addWidget(yok);
        k->addWidget(var);
        k->addWidget(new QLabel(QStringLiteral("Muadili var"), m_muadilLejant));
    }
    h->addWidget(m_muadilLejant);
    m_muadilTekLejant = oge("pnlMuadilTekInfo", muadilRozeti(1, false), QStringLiteral("Muadili var"),
                            QStringLiteral("Muadili var"));
    m_muadilTekLejant->hide();
    auto* kmp = new QLabel(QStringLiteral("Kampanyalı ürünler"), l);
    kmp->setObjectName(QStringLiteral("pnlKampanyaInfo"));
    kmp->setAutoFillBackground(true);
    kmp->setMargin(3);
    h->addWidget(kmp);
    auto* ara = oge("pnlArayinizInfo", stokDurumIkonu(QStringLiteral("3ARA")), QStringLiteral("Arayınız.."));
    // The text label is found by its generated name and renamed, so that it is addressed as
    // lblStokDurumInfoArayiniz. EkranHazirla sets its text from arayinizBasligi.
    m_lblArayiniz = ara->findChild<QLabel*>(QStringLiteral("pnlArayinizInfo_yazi"));
    m_lblArayiniz->setObjectName(QStringLiteral("lblStokDurumInfoArayiniz"));
}

void AramaSayfasi::bilgiPaneliKur()
{
    m_pnlIskonto = new QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), this);
    m_pnlIskonto->setObjectName(QStringLiteral("pnlIskonto"));
    auto* h = new QHBoxLayout(m_pnlIskonto);
    // Every label and number field goes into m_bilgiAlanlari under its object name, so
    // GetGridValues can show or hide it by the visibility keys and urunBilgisiniYenile can fill
    // it.
    auto alan = [this](QLayout* lay, const char* lblAd, const QString& baslik, const char* numAd) {
        auto* kutu = new QVBoxLayout;
        auto* l = new QLabel(baslik, m_pnlIskonto);
        l->setObjectName(QString::fromLatin1(lblAd));
        auto* e = bilgiAlani(m_pnlIskonto, QString::fromLatin1(numAd));
        kutu->addWidget(l);
        kutu->addWidget(e);
        // Every caller passes a horizontal box layout, so the cast holds.
        static_cast<QBoxLayout*>(lay)->addLayout(kutu);
        m_bilgiAlanlari.insert(QString::fromLatin1(lblAd), l);
        m_bilgiAlanlari.insert(QString::fromLatin1(numAd), e);
    };
    alan(h, "lblListeFiyati", QStringLiteral("Liste Fiyatı"), "numListeFiyati");
    // Returns the group's inner row. The frame (ad2) and its caption (ad1) are registered so that
    // a whole group can be hidden by name.
    auto grup = [this, h](const char* ad1, const char* ad2, const QString& baslik) {
        auto* cerceve = new QWidget(m_pnlIskonto);
        cerceve->setObjectName(QString::fromLatin1(ad2));
        auto* dikey = new QVBoxLayout(cerceve);
        dikey->setContentsMargins(0, 0, 0, 0);
        auto* b = new QLabel(baslik, cerceve);
        b->setObjectName(QString::fromLatin1(ad1));
        b->setAlignment(Qt::AlignCenter);
        dikey->addWidget(b);
        auto* yatay = new QHBoxLayout;
        dikey->addLayout(yatay);
        h->addWidget(cerceve);
        m_bilgiAlanlari.insert(QString::fromLatin1(ad1), b);
        m_bilgiAlanlari.insert(QString::fromLatin1(ad2), cerceve);
        return yatay;
    };
    // The three general fields show ORAN1..3 and the four line fields ORAN4..7; EkranHazirla takes
    // their captions from iskKolon.
    QHBoxLayout* genel = grup("pnlGenel2", "pnlGenel1", QStringLiteral("Genel İskonto"));
    alan(genel, "lblGenel1", QString(), "numGenel1");
    alan(genel, "lblGenel2", QString(), "numGenel2");
    alan(genel, "lblGenel3", QString(), "numGenel3");
    QHBoxLayout* satir = grup("pnlSatir2", "pnlSatir1", QStringLiteral("Satır İskonto"));
    alan(satir, "lblSatir1", QString(), "numSatir1");
    alan(satir, "lblSatir2", QString(), "numSatir2");
    alan(satir, "lblSatir3", QString(), "numSatir3");
    alan(satir, "lblSatir4", QString(), "numSatir4");
    alan(h, "lblNetMaliyet", QStringLiteral("Net Maliyet"), "numNetMaliyet");
    alan(h, "lblKdvNetMaliyet", QStringLiteral("Kdvli Net Maliyet"), "numKdvNetMaliyet");
    m_mmBilgi = new UrunBilgisiMetni(m_pnlIskonto);
    m_mmBilgi->setObjectName(QStringLiteral("mmBilgi"));
    m_mmBilgi->setMaximumHeight(64);
    h->addWidget(m_mmBilgi, 1);
}

void AramaSayfasi::menuKur()
{
    // Actions are registered by name so ProfilAyarla can show or hide them. With
    // WidgetWithChildrenShortcut, a shortcut works only while the focus is inside a widget the
    // action was added to. Actions created invisible wait for a profile to show them.
    auto eylem = [this](const char* ad, const QString& metin, const QKeySequence& kisayol = {}, bool gorunur = true) {
        auto* a = new QAction(metin, this);
        a->setObjectName(QString::fromLatin1(ad));
        if (!kisayol.isEmpty()) {
            a->setShortcut(kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        a->setVisible(gorunur);
        m_eylemler.insert(a->objectName(), a);
        return a;
    };
    // Page actions (the shortcuts work anywhere on the page).
    QAction* temizle = eylem("actTemizle", QStringLiteral("Temizle"), QKeySequence(Qt::Key_F3));
    QAction* iskonto = eylem("ackIskonto", QStringLiteral("Ürün Bilgileri"), QKeySequence(Qt::Key_F12));
    QAction* resim = eylem("ackResim", QStringLiteral("Resim Göster"), QKeySequence(Qt::CTRL | Qt::Key_R));
    m_ackHizliArama = eylem("ackHizliArama", QStringLiteral("Hızlı Arama"), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Added to the page, so these shortcuts work anywhere on it.
    addAction(temizle);
    addAction(iskonto);
    addAction(m_ackHizliArama);
    connect(temizle, &QAction::triggered, this, &AramaSayfasi::actTemizleExecute);
    connect(iskonto, &QAction::triggered, this, &AramaSayfasi::ackIskontoExecute);
    connect(resim, &QAction::triggered, this, &AramaSayfasi::ackResimExecute);
    connect(m_ackHizliArama, &QAction::triggered, this, &AramaSayfasi::ackHizliAramaExecute);

    // The grid's popup pmArama.
    m_pmArama = new QMenu(this);
    m_pmArama->setObjectName(QStringLiteral("pmArama"));
    // seciliSatir falls back to row 0 when no cell is current, so the menu acts on the first row
    // even without a selection.
    auto stokKodu = [this] { return satirDegeri(seciliSatir(), "stok_kodu"); };
    QAction* takip = eylem("mmTakipListesi", QStringLiteral("Takip Listesine Ekle"));
    connect(takip, &QAction::triggered, this, [this, stokKodu] {
        // seciliSatir returns -1 only when the result is empty.
        if (seciliSatir() >= 0)
            m_baglam.takipListesineEkle(stokKodu());
    });
    QAction* alan = eylem("AlanAyarlar1", QStringLiteral("Alan Ayarları"));
    connect(alan, &QAction::triggered, this, &AramaSayfasi::AlanAyarlar1Click);
    QAction* muadil = eylem("mmMuadilleriGoster", QStringLiteral("Muadillerini Göster"), QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(muadil, &QAction::triggered, this, [this, stokKodu] {
        const int r = seciliSatir();
        // The count says whether the row has equivalents; a group code alone does not.
        if (r >= 0 && m_model->alan(r, QStringLiteral("muadil")).toInt() > 0)
            m_baglam.muadilleriGoster(stokKodu(), satirDegeri(r, "muadil_kod"));
    });
    QAction* tamam = eylem("mmTamamlayiciGoster", QStringLiteral("Tamamlayıcı Ürünleri Göster"), {}, false);
    connect(tamam, &QAction::triggered, this, [this, stokKodu] {
        if (seciliSatir() >= 0)
            m_baglam.tamamlayiciPenceresi(stokKodu());
    });
    QAction* excel = eylem("mnItemArama_Excel", QStringLiteral("Excel'e Aktar"), {}, false);
    connect(excel, &QAction::triggered, this, [this] { common::ui::SaveToExcel(m_grid, this); });
    QAction* cariHareket = eylem("mmCariStokHareket", QStringLiteral("Cari Bazda Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(cariHareket, &QAction::triggered, this, [this, stokKodu] {
        if (seciliSatir() >= 0)
            m_baglam.cariStokHareket(stokKodu());
    });
    QAction* hareket = eylem("mmStokHareket", QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_Q), false);
    connect(hareket, &QAction::triggered, this, [this, stokKodu] {
        if (seciliSatir() >= 0)
            m_baglam.stokHareket(stokKodu());
    });
    // Despite its name, the slot copies the displayed text of whatever cell is current, not only
    // the stock code.
    QAction* kopyala = eylem("mmStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"), QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(kopyala, &QAction::triggered, this, &AramaSayfasi::mmStokKoduKopyalaClick);
    QAction* sb1 = eylem("mmStokSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"), {}, false);
    QAction* sb2 = eylem("mmCariSiparisBakiye", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"), {}, false);
    connect(sb1, &QAction::triggered, this, [this, stokKodu] {
        if (seciliSatir() >= 0)
            m_baglam.stokSiparisBakiye(stokKodu());
    });
    connect(sb2, &QAction::triggered, this, [this] { m_baglam.cariSiparisBakiye(); });
    for (QAction* a : {takip, alan, muadil, tamam, excel, cariHareket, hareket, kopyala, sb1, sb2}) {
        m_pmArama->addAction(a);
        // Also added to the grid, so their widget-scoped shortcuts fire while the grid has the
        // focus.
        m_grid->addAction(a);  // shortcuts while the grid has the focus
    }
    m_pmArama->addAction(resim);  // its shortcut belongs to the page
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a position in viewport coordinates, so it is mapped from the viewport.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_pmArama->popup(m_grid->viewport()->mapToGlobal(p)); });
    addAction(resim);
}

QAction* AramaSayfasi::eylem(const QString& ad) const
{
    // Gives null for a name that has no action.
    return m_eylemler.value(ad);
}

// ---- start-up -------------------------------------------------------------------------------

void AramaSayfasi::actTedarikciLoadExecute()
{
    // Fills the supplier list, then leaves nothing selected and the edit text empty.
    const QStringList l = tedarikciListesi(m_c);
    // FillCombo
    m_cmbMarka->clear();
    m_cmbMarka->addItems(l);
    m_cmbMarka->setCurrentIndex(-1);
    m_cmbMarka->setEditText(QString());
}

void AramaSayfasi::actMarkaLoadExecute()
{
    const QStringList l = aracMarkaListesi(m_c);
    // Blocks currentTextChanged, so refilling does not reload the model list once per change.
    const QSignalBlocker b(m_cmbAracMarka);
    m_cmbAracMarka->clear();
    m_cmbAracMarka->addItems(l);
    m_cmbAracMarka->setCurrentIndex(-1);
}

void AramaSayfasi::actAnaKategoriLoadExecute()
{
    // Blocks actAltKategoriLoadExecute while the categories are appended after the blank entry.
    const QSignalBlocker b(m_cmbAna);
    for (const DegerAciklama& d : anaKategoriListesi(m_c))
        m_cmbAna->addItem(d.second, d.first);
    m_cmbAna->setCurrentIndex(-1);
}

void AramaSayfasi::actAltKategori2LoadExecute()
{
    const QList<DegerAciklama> l = altKategori2Listesi(m_c);
    // An empty answer leaves the current items untouched.
    if (l.isEmpty())
        return;
    // FillImageCombo
    const QSignalBlocker b(m_cmbAlt2);
    m_cmbAlt2->clear();
    for (const DegerAciklama& d : l)
        m_cmbAlt2->addItem(d.second, d.first);
    m_cmbAlt2->setCurrentIndex(-1);
}

void AramaSayfasi::actModelLoadExecute()
{
    const QSignalBlocker b(m_cmbModel);
    m_cmbModel->clear();
    m_cmbModel->setCurrentIndex(-1);
    const QString marka = m_cmbAracMarka->currentText();
    // With no brand, the model combo stays empty and the server is not asked.
    if (marka.isEmpty())
        return;
    // Errors are reported here rather than thrown, because this runs from a combo signal.
    try {
        m_cmbModel->addItems(aracModelListesi(m_c, marka));
        m_cmbModel->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        hataBildir(e);
    }
}

void AramaSayfasi::actAltKategoriLoadExecute()
{
    // The blank entry also has empty text, so choosing it keeps the previous sub-categories.
    if (m_cmbAna->currentText().isEmpty())
        return;
    const QSignalBlocker b(m_cmbAlt1);
    m_cmbAlt1->clear();
    m_cmbAlt1->setCurrentIndex(-1);
    try {
        // The sub-categories are asked for by the category's item data, not by its text.
        for (const DegerAciklama& d : altKategoriListesi(m_c, m_cmbAna->currentData().toString()))
            m_cmbAlt1->addItem(d.second, d.first);
        m_cmbAlt1->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        hataBildir(e);
    }
}

void AramaSayfasi::GetGridValues()
{
    // Reads the session's column settings from the server and passes them to the model. Keys of
    // the visibility map that name no info field are ignored. Also runs after the column-settings
    // dialog saves.
    m_kolonAyarlari = KolonAyarlari::oku(m_c, m_baglam.oturum());
    m_model->setKolonAyarlari(m_kolonAyarlari);
    m_gorunurluk = gorunurlukHesapla(m_kolonAyarlari, m_baglam.ayarlar());
    for (auto it = m_gorunurluk.cbegin(); it != m_gorunurluk.cend(); ++it)
        if (QWidget* w = m_bilgiAlanlari.value(it.key()))
            w->setVisible(it.value());
    kolonlariUygula();
}

void AramaSayfasi::EkranHazirla()
{
    const KatalogAyarlari a = m_baglam.ayarlar();
    m_model->setAyarlar(a);
    // iskKolon[0..2] name the general discounts and iskKolon[3..6] the line discounts.
    for (int i = 0; i < 3; ++i)
        if (auto* l = qobject_cast<QLabel*>(m_bilgiAlanlari.value(QStringLiteral("lblGenel%1").arg(i + 1))))
            l->setText(a.iskKolon[i]);
    for (int i = 0; i < 4; ++i)
        if (auto* l = qobject_cast<QLabel*>(m_bilgiAlanlari.value(QStringLiteral("lblSatir%1").arg(i + 1))))
            l->setText(a.iskKolon[3 + i]);
    m_lblArayiniz->setText(a.arayinizBasligi);
    m_muadilLejant->setVisible(a.muadilVarYok);
    m_muadilTekLejant->setVisible(!a.muadilVarYok);
    // The legend item has autoFillBackground set, so its Window colour shows.
    if (auto* kmp = findChild<QLabel*>(QStringLiteral("pnlKampanyaInfo"))) {
        QPalette p = kmp->palette();
        p.setColor(QPalette::Window, a.kampanyaRengi);
        kmp->setPalette(p);
    }
    // The selection colours go through the grid's palette.
    QPalette p = m_grid->palette();
    p.setColor(QPalette::Highlight, a.secimRengi);
    p.setColor(QPalette::HighlightedText, a.secimYaziRengi);
    m_grid->setPalette(p);
}

void AramaSayfasi::ProfilAyarla()
{
    // Nothing is changed unless a profile matches the company key and the session.
    m_profil = profilAyarla(m_baglam.ayarlar().firmaAnahtari, m_baglam.oturum());
    if (!m_profil.eslesti)
        return;
    auto uygula = [this](const QString& ad, bool gorunur) {
        // An action of the given name is looked for before a widget, so when both exist, only the
        // action is affected.
        if (QAction* a = m_eylemler.value(ad))
            a->setVisible(gorunur);
        else if (QWidget* w = findChild<QWidget*>(ad))
            w->setVisible(gorunur);
    };
    // Hiding runs before showing, so a name in both lists ends up shown.
    for (const QString& ad : m_profil.gizle)
        uygula(ad, false);
    for (const QString& ad : m_profil.goster)
        uygula(ad, true);
    for (const QString& ad : m_profil.pasif)
        if (QWidget* w = findChild<QWidget*>(ad))
            w->setEnabled(false);
    for (auto it = m_profil.basliklar.cbegin(); it != m_profil.basliklar.cend(); ++it) {
        if (auto* l = findChild<QLabel*>(it.key()))
            l->setText(it.value());
        else if (auto* c = findChild<QCheckBox*>(it.key()))
            c->setText(it.value());
    }
    // A negative layout value keeps that part of the geometry; for example, sol = 10 with the rest
    // -1 moves only x. Each laid-out widget is shown, even one hidden earlier.
    for (auto it = m_profil.yerlesim.cbegin(); it != m_profil.yerlesim.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        if (!w)
            continue;
        QRect g = w->geometry();
        if (it->sol >= 0)
            g.moveLeft(it->sol);
        if (it->ust >= 0)
            g.moveTop(it->ust);
        if (it->genislik >= 0)
            g.setWidth(it->genislik);
        if (it->yukseklik >= 0)
            g.setHeight(it->yukseklik);
        w->setGeometry(g);
        w->show();
    }
    // The colour boxes of the profile layout show what their check boxes mean.
    const KatalogAyarlari a = m_baglam.ayarlar();
    for (const char* ad : {"edtKampanya", "edtYeniUrun"})
        if (auto* kutu = findChild<QFrame*>(QString::fromLatin1(ad))) {
            QPalette p = kutu->palette();
            // The campaign box takes the campaign colour from the settings; the new-product box
            // has a fixed colour.
            p.setColor(QPalette::Window, qstrcmp(ad, "edtKampanya") == 0 ? a.kampanyaRengi : QColor(200, 230, 201));
            kutu->setPalette(p);
            // The boxes are sent to the back, so widgets placed over them stay on top.
            kutu->lower();
        }
    // Inside a colour box the check box is only its mark: the label beside the box names it.
    // The mark lies over the box (the box would take its clicks otherwise) and is no wider than
    // itself, so it reaches no neighbour.
    const std::pair<QCheckBox*, const char*> kutular[] = {
        {m_chkKmp, "edtKampanya"}, {m_chkYeni, "edtYeniUrun"}, {m_chkLDYedek, "edtOrjinalKodu"}};
    for (const auto& [chk, kutuAdi] : kutular) {
        const QString kutu = QString::fromLatin1(kutuAdi);
        // Only check boxes that the profile lays out together with their box are changed.
        if (!m_profil.yerlesim.contains(kutu) || !m_profil.yerlesim.contains(chk->objectName()))
            continue;
        // On a second call the text is already empty, so the earlier tooltip is kept.
        if (!chk->text().isEmpty())
            chk->setToolTip(chk->text());
        chk->setText(QString());
        // With its text gone, sizeHint is just the indicator.
        chk->resize(chk->sizeHint());
        if (QWidget* k = findChild<QWidget*>(kutu))
            k->lower();
        chk->raise();
    }
    // Errors from loading the second sub-category list are caught here, since that function does
    // not catch them itself.
    if (m_profil.altKategori2Yukle) {
        try {
            actAltKategori2LoadExecute();
        } catch (const std::exception& e) {
            hataBildir(e);
        }
    }
}

void AramaSayfasi::oturumHazirla()
{
    // The combos are filled first and the column settings are read before the screen settings. The
    // profile comes last, so its show/hide overrides what GetGridValues set.
    actTedarikciLoadExecute();
    actMarkaLoadExecute();
    actAnaKategoriLoadExecute();
    GetGridValues();
    EkranHazirla();
    ProfilAyarla();
}

void AramaSayfasi::kolonlariUygula()
{
    const QList<KolonTanimi>& ks = m_model->kolonlar();
    for (int i = 0; i < ks.size(); ++i) {
        const KolonTanimi& t = ks[i];
        // A herZaman column always shows. A hidden editor or a profile-only column never shows. A
        // column with its own visibility rule or a flag follows the visibility map by name, false
        // when the name is absent, and any other column is hidden.
        bool gorunur;
        if (t.herZaman)
            gorunur = true;
        else if (t.editor == Editor::Gizli || t.yalnizProfil)
            gorunur = false;
        else if (!t.ozelGorunurluk.isEmpty() || !t.bayrak.isEmpty())
            gorunur = m_gorunurluk.value(t.ad, false);
        else
            gorunur = false;
        m_grid->kolonGoster(i, gorunur);
        // The defined width is applied to the picture column every time, to a zero-width column,
        // and to every column on the first call only. After that, widths the user set or restored
        // are kept.
        if (t.genislik > 0 && (t.ad == QLatin1String("grdAramaViewResim") || m_grid->columnWidth(i) == 0
                               || !m_grid->property("genislikVerildi").toBool()))
            m_grid->setColumnWidth(i, t.genislik);
    }
    m_grid->setProperty("genislikVerildi", true);
    // Catalogue rows are 120 pixels high for the pictures, list rows 24.
    m_grid->verticalHeader()->setDefaultSectionSize(m_model->katalogGorunumu() ? 120 : 24);
    m_grid->satirlariBoyutla();
}

// ---- the search -----------------------------------------------------------------------------

AramaKriterleri AramaSayfasi::kriterler() const
{
    AramaKriterleri k;
    // Blanks alone are no text to search for.
    k.hizli = m_edtHizliArama->text().trimmed().isEmpty() ? QString() : m_edtHizliArama->text();
    k.marka = m_cmbMarka->currentText();
    k.aracMarka = m_cmbAracMarka->currentText();
    k.aracModel = m_cmbModel->currentText();
    // For each combo the index, the item data and the text are all passed; an index of -1 means
    // nothing was chosen.
    k.anaIndeks = m_cmbAna->currentIndex();
    k.anaDeger = m_cmbAna->currentData().toString();
    k.anaMetin = m_cmbAna->currentText();
    k.alt1Indeks = m_cmbAlt1->currentIndex();
    k.alt1Deger = m_cmbAlt1->currentData().toString();
    k.alt1Metin = m_cmbAlt1->currentText();
    k.alt2Indeks = m_cmbAlt2->currentIndex();
    k.alt2Deger = m_cmbAlt2->currentData().toString();
    k.alt2Metin = m_cmbAlt2->currentText();
    k.durumIndeks = m_cmbDurum->currentIndex();
    k.durumDeger = m_cmbDurum->currentData().toString();
    k.durumAciklama = m_cmbDurum->currentText();
    k.kmp = m_chkKmp->isChecked();
    k.yeni = m_chkYeni->isChecked();
    k.ldYedek = m_chkLDYedek->isChecked();
    k.muadil = m_edtMuadil->text();
    k.tamamlayici = m_edtTamamlayici->text();
    k.orjinalKodu = m_edtOrjinalKodu->text();
    k.grupKodu = m_edtGrupKodu->text();
    return k;
}

bool AramaSayfasi::vrtkontrol() const
{
    return catalogue::vrtkontrol(kriterler());
}

void AramaSayfasi::actBulExecute()
{
    const OturumBilgisi o = m_baglam.oturum();
    // A session that is neither a representative's nor allowed to search gets a warning, and
    // nothing is searched.
    if (!o.plasiyer() && !o.aramaYapsin) {
        common::UyariGoster(QString::fromUtf8(kYetkiYokMesaji), common::Dikkat);
        return;
    }
    // The history cursor is reset, so "<" starts again from the newest search.
    m_gecmis.sirayiSifirla();
    // While Bul is disabled, keyPressEvent will not start a second search. The button is enabled
    // again on every path, since the catch does not return.
    m_btnBul->setEnabled(false);
    if (!m_yerindeKal)
        m_baglam.aramaSayfasiniGoster();
    m_pgcAna->setCurrentWidget(m_tabStokListesi);
    IpucuPenceresi::ornek()->gizle();
    try {
        const AramaKriterleri k = kriterler();
        const AramaParametreleri p = parametreleriTopla(k, o, m_profil);
        if (!m_baglam.ayarlar().vortaHost)
            m_baglam.baglantiKontrol();
        // Without any criterion, the warning is shown and the previous result stays.
        if (!catalogue::vrtkontrol(k)) {
            common::UyariGoster(QString::fromUtf8(kKriterYokMesaji), common::Dikkat);
        } else {
            m_baglam.beklemeGoster();
            // qryListeBeforeOpen / AfterOpen: no per-row work while the result arrives.
            m_kaydirmaBagli = false;
            m_model->temizle();
            // This overload builds the first block and throws any error from it, so an error here
            // is handled below. The row count is known as soon as it returns.
            m_model->setSonuc(aramaBaslat(m_c, m_prosedur, p));
            m_kaydirmaBagli = true;
            const int n = m_model->rowCount();
            if (n < 1) {
                const QString mesaj = sonucYokMesaji(k);
                if (!mesaj.isEmpty())
                    common::UyariGoster(mesaj, common::Dikkat);
                if (!m_yerindeKal)
                    m_edtHizliArama->setFocus();
            } else {
                // With m_kaydirmaBagli set again, moving to row 0 triggers a details refresh
                // through currentRowChanged.
                m_grid->setCurrentIndex(m_model->index(0, 0));
                if (!m_yerindeKal)
                    m_grid->setFocus();
            }
            // Refreshes even when no row change was emitted; for an empty result it returns at
            // once.
            urunBilgisiniYenile();
            aramaLogla(m_c, o, kisitMetni(k), n, m_baglam.aktifDakika());
            // Equivalents searches are not put in the history.
            if (k.muadil.isEmpty())
                m_gecmis.ekle(aramaKaydi(k));
        }
    } catch (const std::exception& e) {
        m_kaydirmaBagli = true;
        hataBildir(e);
    }
    m_btnBul->setEnabled(true);
    // Also runs on paths where the waiting indicator was never shown.
    m_baglam.beklemeGizle();
}

void AramaSayfasi::actTemizleExecute()
{
    m_edtHizliArama->clear();
    m_edtMuadil->clear();
    m_edtTamamlayici->clear();
    m_cmbMarka->setCurrentIndex(-1);
    m_cmbMarka->setEditText(QString());
    {
        // Blocked, so clearing the brand does not reload models; the model combo is cleared by
        // hand below.
        const QSignalBlocker b(m_cmbAracMarka);
        m_cmbAracMarka->setCurrentIndex(-1);
    }
    m_edtGrupKodu->clear();
    m_edtOrjinalKodu->clear();
    m_chkKmp->setChecked(false);
    m_chkYeni->setChecked(false);
    m_chkLDYedek->setChecked(false);
    {
        // Blocked for the same reason: the sub-category combo is cleared by hand below.
        const QSignalBlocker b(m_cmbAna);
        m_cmbAna->setCurrentIndex(-1);
    }
    // -1 (no choice) and not the blank item.
    m_cmbDurum->setCurrentIndex(-1);
    m_cmbAlt2->setCurrentIndex(-1);
    m_cmbAlt1->clear();
    m_cmbModel->clear();
    m_cmbModel->setCurrentIndex(-1);
    m_model->temizle();
    if (!m_yerindeKal) {
        m_baglam.aramaSayfasiniGoster();
        m_edtHizliArama->setFocus();
    }
    m_gecmis.sirayiSifirla();
}

void AramaSayfasi::gecmisiYukle(const TArama& a)
{
    m_edtHizliArama->setText(a.Hizli);
    m_chkKmp->setChecked(a.Kmp);
    m_chkYeni->setChecked(a.Yeni);
    m_cmbMarka->setEditText(a.Tedarikci);
    {
        const int i = m_cmbAracMarka->findText(a.AracMarka);
        // Not blocked: selecting the brand reloads its models first, so the model look-up below
        // finds them. A name that is not found gives -1 and clears the combo.
        m_cmbAracMarka->setCurrentIndex(a.AracMarka.isEmpty() ? -1 : i);
    }
    {
        const int i = m_cmbModel->findText(a.AracModel);
        m_cmbModel->setCurrentIndex(a.AracModel.isEmpty() ? -1 : i);
    }
    // The stored state is a combo index and is used directly.
    m_cmbDurum->setCurrentIndex(a.StokDurumu);
    m_edtGrupKodu->setText(a.GrupKodu);
    m_edtOrjinalKodu->setText(a.OrjinalKodu);
}

void AramaSayfasi::btnOncekiClick()
{
    gecmisiYukle(m_gecmis.geri());
}

void AramaSayfasi::btnGorunumClick()
{
    // Switching the view searches again, so it is refused when there is no criterion.
    if (!vrtkontrol()) {
        common::UyariGoster(QString::fromUtf8(kKriterYokMesaji), common::Dikkat);
        return;
    }
    const bool katalogaGec = m_btnGorunum->property("tag").toInt() == 0;
    m_model->setKatalogGorunumu(katalogaGec);
    m_btnGorunum->setText(katalogaGec ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
    m_btnGorunum->setProperty("tag", katalogaGec ? 1 : 0);
    // The two views use different procedures, so the search below reads the chosen one.
    m_prosedur = QString::fromLatin1(katalogaGec ? kKatalogProseduru : kListeProseduru);
    kolonlariUygula();
    actBulExecute();
}

void AramaSayfasi::btnFirsatClick()
{
    actTemizleExecute();
    // The group code "E" is set only for this search and cleared right after it.
    m_edtGrupKodu->setText(QStringLiteral("E"));
    actBulExecute();
    m_edtGrupKodu->clear();
}

void AramaSayfasi::lblTedarikciClick()
{
    try {
        TfrmTedarikci pencere(tedarikciPenceresiListesi(m_c), this);
        if (modalCalistir(pencere) == QDialog::Accepted && !pencere.secilen().isEmpty())
            m_cmbMarka->setEditText(pencere.secilen());
    } catch (const std::exception& e) {
        hataBildir(e);
    }
    // Searches whenever the supplier combo has text, even after a cancel that left earlier text in
    // place.
    if (!m_cmbMarka->currentText().isEmpty())
        actBulExecute();
}

void AramaSayfasi::ackHizliAramaExecute()
{
    m_baglam.aramaSayfasiniGoster();
    m_edtHizliArama->setFocus();
}

void AramaSayfasi::edtHizliAramaDblClick()
{
    m_edtHizliArama->selectAll();
}

void AramaSayfasi::tabAramaShow()
{
    m_edtHizliArama->setFocus();
    // The activity check runs only for an open session.
    if (m_baglam.oturumAcik())
        m_baglam.programAktifMi(m_baglam.oturum().kullaniciTipi);
}

void AramaSayfasi::musteriDegisti()
{
    // For the duration of this call, the search neither brings the page forward nor moves the
    // focus; QScopedValueRollback restores the flag on return.
    const QScopedValueRollback yerinde(m_yerindeKal, true);
    // With criteria the search runs again for the new customer; otherwise the page is cleared.
    if (vrtkontrol())
        actBulExecute();
    else
        actTemizleExecute();
}

void AramaSayfasi::aramayiBosalt()
{
    const QScopedValueRollback yerinde(m_yerindeKal, true);
    actTemizleExecute();
}

void AramaSayfasi::muadilAra(const QString& muadilKod)
{
    actTemizleExecute();
    m_edtMuadil->setText(muadilKod);
    actBulExecute();
    m_edtMuadil->clear();
}

void AramaSayfasi::tamamlayiciAra(const QString& kriter)
{
    actTemizleExecute();
    m_edtTamamlayici->setText(kriter);
    actBulExecute();
    m_edtTamamlayici->clear();
}

void AramaSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    tabAramaShow();
}

void AramaSayfasi::keyPressEvent(QKeyEvent* e)
{
    // "Bul" is the default button of the page, except in the result grid.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_grid->hasFocus()) {
        if (m_btnBul->isEnabled())
            actBulExecute();
        // Accepted even while Bul is disabled, so the key does not travel to the parent.
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool AramaSayfasi::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_lblTedarikci && e->type() == QEvent::MouseButtonRelease) {
        lblTedarikciClick();
        return true;
    }
    if (o == m_edtHizliArama && e->type() == QEvent::MouseButtonDblClick) {
        edtHizliAramaDblClick();
        return true;
    }
    if ((o == m_grid || o == m_grdOem) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter in the OEM tree also orders the row selected in the result grid.
            grdAramaViewEnter();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- product details ------------------------------------------------------------------------

int AramaSayfasi::seciliSatir() const
{
    const QModelIndex i = m_grid->currentIndex();
    // For example, with no current cell and 5 rows, the result is 0; with no rows it is -1.
    return i.isValid() ? i.row() : (m_model->rowCount() > 0 ? 0 : -1);
}

QString AramaSayfasi::satirDegeri(int satir, const char* alan) const
{
    return m_model->alan(satir, QString::fromLatin1(alan)).toString();
}

void AramaSayfasi::urunBilgisiniYenile()
{
    // isVisibleTo is measured relative to the page, so the check still holds while the page itself
    // is hidden.
    if (!m_pnlIskonto->isVisibleTo(this) || m_model->bos())
        return;
    const int r = seciliSatir();
    auto yaz = [this, r](const char* ad, const char* alan) {
        if (auto* e = qobject_cast<QLineEdit*>(m_bilgiAlanlari.value(QString::fromLatin1(ad))))
            e->setText(miktarBicimle(m_model->alan(r, QString::fromLatin1(alan)).toDouble()));
    };
    yaz("numListeFiyati", "liste_fiat");
    yaz("numGenel1", "ORAN1");
    yaz("numGenel2", "ORAN2");
    yaz("numGenel3", "ORAN3");
    yaz("numSatir1", "ORAN4");
    yaz("numSatir2", "ORAN5");
    yaz("numSatir3", "ORAN6");
    yaz("numSatir4", "ORAN7");
    yaz("numNetMaliyet", "netmaliyet");
    yaz("numKdvNetMaliyet", "KDVNETMALIYET");
    try {
        // The product text is fetched from the server for each row change; on error the previous
        // text stays.
        m_mmBilgi->setPlainText(stokBilgiMetni(m_c, satirDegeri(r, "STOK_KODU")));
    } catch (const std::exception& e) {
        hataBildir(e);
    }
}

void AramaSayfasi::ackIskontoExecute()
{
    // Refreshed after the toggle, so opening the panel shows the current row at once.
    m_pnlIskonto->setVisible(!m_pnlIskonto->isVisibleTo(this));
    urunBilgisiniYenile();
}

int AramaSayfasi::modalCalistir(QDialog& d)
{
    // When a modalAc hook is set, the dialog runs through it and its result is read afterwards;
    // otherwise exec() runs it.
    if (modalAc) {
        modalAc(d);
        return d.result();
    }
    return d.exec();
}

void AramaSayfasi::resimPenceresiAc(bool listeIle)
{
    const int r = seciliSatir();
    TfrmResim pencere(m_c, this);
    pencere.sStok = satirDegeri(r, "stok_kodu");
    pencere.sIsim = satirDegeri(r, "stok_adi");
    pencere.hataBildir = [this](const std::exception& e) { hataBildir(e); };
    if (listeIle) {
        ResimListesi l;
        // Moves the current cell by `fark`, keeping its column (at least 0), and returns false
        // past either end. Each move triggers the details refresh, and stokKodu and stokAdi read
        // the new row.
        auto git = [this](int fark) {
            const int yeni = seciliSatir() + fark;
            if (yeni < 0 || yeni >= m_model->rowCount())
                return false;
            m_grid->setCurrentIndex(m_model->index(yeni, std::max(0, m_grid->currentIndex().column())));
            return true;
        };
        l.onceki = [git] { return git(-1); };
        l.sonraki = [git] { return git(1); };
        l.stokKodu = [this] { return satirDegeri(seciliSatir(), "stok_kodu"); };
        l.stokAdi = [this] { return satirDegeri(seciliSatir(), "stok_adi"); };
        pencere.fquery = l;
    }
    modalCalistir(pencere);
}

void AramaSayfasi::ackResimExecute()
{
    // Acts only on a visible page with rows, and only when the row's IMG is exactly "1".
    if (m_model->bos() || !isVisible())
        return;
    if (satirDegeri(seciliSatir(), "IMG") != QLatin1String("1"))
        return;
    resimPenceresiAc(false);
}

void AramaSayfasi::mmStokKoduKopyalaClick()
{
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid())
        return;
    QString metin = m_model->metin(i.row(), i.column());
    // When the displayed text is empty, as in an icon column, the raw value is copied instead.
    if (metin.isEmpty())
        metin = m_model->hucre(i.row(), i.column()).toString();
    QGuiApplication::clipboard()->setText(metin);
}

void AramaSayfasi::grdAramaViewCellDblClick(const QModelIndex& i)
{
    if (!i.isValid())
        return;
    m_grid->setCurrentIndex(i);
    const int r = i.row();
    // The column's name picks the action: the picture, equivalents and complementary columns each
    // have their own, and any other column adds an order line.
    const QString& ad = m_model->kolonlar()[i.column()].ad;
    if (ad == QLatin1String("grdAramaViewResim")) {
        if (satirDegeri(r, "IMG") == QLatin1String("1"))
            resimPenceresiAc(true);
        return;
    }
    if (ad == QLatin1String("grdAramaViewmuadil")) {
        if (m_model->alan(r, QStringLiteral("muadil")).toInt() <= 0)
            return;
        const QString kod = satirDegeri(r, "muadil_kod");
        const KatalogAyarlari a = m_baglam.ayarlar();
        if (a.muadilUygulama) {
            // The order window gets the visibility and captions of the stock-state and balance
            // columns, so it can show the same ones.
            KatalogBaglami::MuadilPenceresiBilgisi b;
            b.muadilKod = kod;
            auto gorunur = [this](const char* k) { return !m_grid->isColumnHidden(m_model->kolon(QString::fromLatin1(k))); };
            b.stokDurumVisible = gorunur("grdAramaViewStokDurumu");
            b.stokDurum1Visible = gorunur("grdAramaViewStokDurumu1");
            b.stokDurum2Visible = gorunur("grdAramaViewStokDurumu2");
            b.stokBakiyeVisible = gorunur("grdAramaViewBakiye");
            b.stokBakiye1Visible = gorunur("grdAramaViewBakiye1");
            b.stokBakiye2Visible = gorunur("grdAramaViewBakiye2");
            b.stokBakiyeCaption = m_model->baslik(m_model->kolon(QStringLiteral("grdAramaViewBakiye")));
            b.stokBakiye1Caption = m_model->baslik(m_model->kolon(QStringLiteral("grdAramaViewBakiye1")));
            b.stokBakiye2Caption = m_model->baslik(m_model->kolon(QStringLiteral("grdAramaViewBakiye2")));
            m_baglam.muadilSiparisPenceresi(b);
        } else {
            // The same steps as muadilAra.
            actTemizleExecute();
            m_edtMuadil->setText(kod);
            actBulExecute();
            m_edtMuadil->clear();
        }
        return;
    }
    if (ad == QLatin1String("grdAramaViewtamamlayici")) {
        // The complementary window opens only when the value is exactly 1.
        if (m_model->alan(r, QStringLiteral("tamamlayici")).toInt() == 1)
            m_baglam.tamamlayiciPenceresi(satirDegeri(r, "stok_kodu"));
        return;
    }
    m_baglam.siparisEkle(satirDegeri(r, "stok_kodu"), QStringLiteral("liste"));
}

void AramaSayfasi::grdAramaViewEnter()
{
    // Enter on an empty result does nothing.
    if (m_model->bos())
        return;
    m_baglam.siparisEkle(satirDegeri(seciliSatir(), "stok_kodu"), QStringLiteral("liste"));
}

void AramaSayfasi::tabOemNumaralariShow()
{
    // On an empty result only the headings are cleared; the tree keeps its lines too.
    if (m_model->bos()) {
        // The previous OEM text stays.
        m_pnlStokKodu->clear();
        m_pnlStokAdi->clear();
        return;
    }
    const int r = seciliSatir();
    const QString kod = satirDegeri(r, "stok_kodu");
    m_pnlStokKodu->setText(kod);
    m_pnlStokAdi->setText(satirDegeri(r, "stok_adi"));
    try {
        const QStringList l = oemNumaralari(m_c, kod);
        m_grdOem->clear();
        for (const QString& oem : l)
            m_grdOem->addTopLevelItem(new QTreeWidgetItem(QStringList{oem}));
        // The first OEM line is shown; setCurrentItem then fires currentItemChanged, which writes
        // the same text.
        m_memOem->setPlainText(l.isEmpty() ? QString() : l.first());
        if (!l.isEmpty())
            m_grdOem->setCurrentItem(m_grdOem->topLevelItem(0));
    } catch (const std::exception& e) {
        hataBildir(e);
    }
}

void AramaSayfasi::AlanAyarlar1Click()
{
    TfrmKolonAyar pencere(m_c, m_baglam.oturum(), m_baglam.ayarlar(), this);
    // After a save, GetGridValues reloads the settings and applies the columns again.
    pencere.kaydedildi = [this] { GetGridValues(); };
    pencere.hataBildir = [this](const std::exception& e) { hataBildir(e); };
    modalCalistir(pencere);
}

QString AramaSayfasi::hucreIpucu(const QModelIndex& i)
{
    try {
        return m_model->hucreIpucu(i, m_ipucu, m_baglam.oturum());
    } catch (const std::exception& e) {
        // Errors are reported, and the grid gets an empty hint, so none is shown.
        hataBildir(e);
        return {};
    }
}

QVariant AramaSayfasi::grdAramaGorunum() const
{
    QVariantMap m;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (!m_grid->isColumnHidden(i) && m_model->kolonlar()[i].ad != QLatin1String("grdAramaViewResim"))
            m.insert(m_model->kolonlar()[i].ad, m_grid->columnWidth(i));
    return m;
}

void AramaSayfasi::setGrdAramaGorunum(const QVariant& v)
{
    const QVariantMap m = v.toMap();
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        const int i = m_model->kolon(it.key());
        const int w = it.value().toInt();
        // Unknown names (-1) are skipped, and widths outside 5..1999 are ignored; for example, 3
        // keeps the current width.
        if (i >= 0 && w > 4 && w < 2000)
            m_grid->setColumnWidth(i, w);
    }
}

void AramaSayfasi::hataBildir(const std::exception& e)
{
    // Every error on the page is passed to the context's uygulamaHatasi.
    m_baglam.uygulamaHatasi(e);
}

} // namespace catalogue::ui
