/*
 * Holds two dialogs over complementary product groups. TfrmTamamlayiciUrun lists one stock code's
 * groups, read once at construction; a double-click on a group searches its members through the
 * product context and closes the window. TfrmTamamlayici edits the groups in an upper table and
 * the current group's members in a lower one. Committing a cell saves it at once, and every save
 * or delete rereads the tables from TamamlayiciDuzenleyici. m_yukleniyor is raised while the code
 * fills the tables, so its own setItem and setCurrentCell calls are not taken as user edits.
 */
#include "TfrmTamamlayici.h"

#include "TBaseRehberForm.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "db/Value.h"
#include "products/UrunBaglami.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace products::ui {

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(UrunBaglami& baglam, const QString& stokKodu, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_baglam(baglam)
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(2, 2, 2, 2);
    catalogue::KolonTanimi aciklama;
    aciklama.ad = QStringLiteral("grdTamamlayiciAciklama");
    aciklama.baslik = QStringLiteral("Tamamlayıcı Ürün");
    aciklama.alan = QStringLiteral("aciklama");
    aciklama.genislik = 260;
    aciklama.herZaman = true;
    // Copied from aciklama so it keeps the width and herZaman, then renamed and given the hidden
    // editor.
    catalogue::KolonTanimi id = aciklama;
    id.ad = QStringLiteral("grdTamamlayiciId");
    id.baslik = QStringLiteral("tamamlayici_id");
    id.alan = QStringLiteral("tamamlayici_id");
    id.editor = catalogue::Editor::Gizli;
    m_model = new catalogue::SonucModeli({aciklama, id}, this);
    grdTamamlayici = new catalogue::ui::KatalogIzgara(this);
    grdTamamlayici->setObjectName(QStringLiteral("grdTamamlayici"));
    grdTamamlayici->setModel(m_model);
    // Column 1 is the id because of the order of the list passed to the model.
    grdTamamlayici->setColumnHidden(1, true);
    grdTamamlayici->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTamamlayici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTamamlayici->horizontalHeader()->setStretchLastSection(true);
    kok->addWidget(grdTamamlayici);
    // Loaded only here; the list is not reread while the window is open.
    m_model->setSonuc(tamamlayiciGruplari(baglam.baglanti(), stokKodu));
    connect(grdTamamlayici, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { grdCiftTiklama(i.row()); });
    resize(300, 200);
}

void TfrmTamamlayiciUrun::grdCiftTiklama(int satir)
{
    // An empty model or an invalid row does nothing. A group with no members also leaves the
    // window open.
    if (m_model->bos() || satir < 0)
        return;
    const QStringList uyeler =
        grupUyeleri(m_baglam.baglanti(), m_model->alan(satir, QStringLiteral("tamamlayici_id")).toLongLong());
    if (uyeler.isEmpty())
        return;
    // All members become one search criterion for the product context, and only then does the
    // window close.
    m_baglam.tamamlayiciAra(tamamlayiciKriteri(uyeler));
    close();
}

namespace {
// A group row not yet saved holds 0 here and a member row not yet saved holds an empty string;
// seciliGrup, uyeSil and uyeDegisti use these values to tell new rows apart.
constexpr int kIdRol = Qt::UserRole + 1;  // the group id / the member's stored code

// Builds the flat … button placed in column 1 of each stored row.
QToolButton* ucNokta(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setAutoRaise(true);
    return b;
}
} // namespace

TfrmTamamlayici::TfrmTamamlayici(db::Connection& c, QWidget* parent) : QDialog(parent), m_conn(c), m_duzen(c)
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    // The default lookup opens the list of type t with this dialog as parent and returns its
    // result. Callers treat an empty result as a cancelled lookup.
    rehber = [this](TRehberListType t) {
        QString s;
        return TRehber::RehberCreate(m_conn, t, false, s, {}, this);
    };
    auto* kok = new QVBoxLayout(this);

    grdGrup = new QTableWidget(0, 2, this);
    grdGrup->setObjectName(QStringLiteral("grdGrup"));
    grdGrup->setHorizontalHeaderLabels({QStringLiteral("Tamamlayıcı Ürün Grubu"), QString()});
    grdGrup->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdGrup->setColumnWidth(1, 28);
    grdGrup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrup->setSelectionMode(QAbstractItemView::SingleSelection);
    kok->addWidget(grdGrup, 1);
    auto* gd = new QHBoxLayout;
    btnGrupEkle = new QPushButton(QStringLiteral("Grup Ekle"), this);
    btnGrupSil = new QPushButton(QStringLiteral("Grup Sil"), this);
    gd->addWidget(btnGrupEkle);
    gd->addWidget(btnGrupSil);
    gd->addStretch();
    kok->addLayout(gd);

    grdUye = new QTableWidget(0, 3, this);
    grdUye->setObjectName(QStringLiteral("grdUye"));
    grdUye->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QString(), QStringLiteral("Stok Adi")});
    grdUye->setColumnWidth(0, 160);
    grdUye->setColumnWidth(1, 28);
    grdUye->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdUye->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUye->setSelectionMode(QAbstractItemView::SingleSelection);
    kok->addWidget(grdUye, 1);
    auto* ud = new QHBoxLayout;
    btnUyeEkle = new QPushButton(QStringLiteral("Stok Ekle"), this);
    btnUyeSil = new QPushButton(QStringLiteral("Stok Sil"), this);
    ud->addWidget(btnUyeEkle);
    ud->addWidget(btnUyeSil);
    ud->addStretch();
    kok->addLayout(ud);
    // Keeps these buttons from acting as the dialog's default button when Enter is pressed.
    for (QPushButton* b : {btnGrupEkle, btnGrupSil, btnUyeEkle, btnUyeSil})
        b->setAutoDefault(false);

    connect(btnGrupEkle, &QPushButton::clicked, this, &TfrmTamamlayici::grupEkle);
    connect(btnGrupSil, &QPushButton::clicked, this, &TfrmTamamlayici::grupSil);
    connect(btnUyeEkle, &QPushButton::clicked, this, &TfrmTamamlayici::uyeEkle);
    connect(btnUyeSil, &QPushButton::clicked, this, &TfrmTamamlayici::uyeSil);
    // The members are reread only when the current row changes, not just the column, and not while
    // the code itself moves the current cell.
    connect(grdGrup, &QTableWidget::currentCellChanged, this, [this](int satir, int, int onceki, int) {
        if (!m_yukleniyor && satir != onceki)
            uyeleriAc();
    });
    // Only a committed edit of the description column saves. cellChanged also fires on the code's
    // own setItem calls, which m_yukleniyor filters out.
    connect(grdGrup, &QTableWidget::cellChanged, this, [this](int satir, int kolon) {
        if (!m_yukleniyor && kolon == 0)
            grupDegisti(satir);
    });
    connect(grdUye, &QTableWidget::cellChanged, this, [this](int satir, int kolon) {
        if (!m_yukleniyor && kolon == 0)
            uyeDegisti(satir);
    });
    resize(640, 560);
    gruplariAc();
}

void TfrmTamamlayici::ac(db::Connection& c, QWidget* parent)
{
    auto* f = new TfrmTamamlayici(c, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

// Returns 0 when there is no usable group: no current row, no item in it, or a new row still
// holding 0.
qint64 TfrmTamamlayici::seciliGrup() const
{
    const int r = grdGrup->currentRow();
    if (r < 0 || !grdGrup->item(r, 0))
        return 0;
    return grdGrup->item(r, 0)->data(kIdRol).toLongLong();
}

// With secilecek 0, the group that was current before the reread is selected again. E.g. if group
// 7 is current, the table is rebuilt and the row whose id is 7 becomes current; if that row is
// gone the first row does, and an empty result leaves no row current.
void TfrmTamamlayici::gruplariAc(qint64 secilecek)
{
    if (secilecek == 0)
        secilecek = seciliGrup();
    const db::ResultSet rs = m_duzen.gruplar();
    const int iId = rs.columnIndex(QStringLiteral("tamamlayici_id"));
    const int iAc = rs.columnIndex(QStringLiteral("aciklama"));
    // Raised for the whole rebuild, so setRowCount, setItem and setCurrentCell cause no save and
    // no member reload. The members are then reread once, explicitly, at the end.
    m_yukleniyor = true;
    grdGrup->setRowCount(0);
    int sec = rs.rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < rs.rows.size(); ++r) {
        grdGrup->insertRow(r);
        auto* it = new QTableWidgetItem(rs.rows[r].value(iAc).toString());
        const qint64 id = rs.rows[r].value(iId).toLongLong();
        it->setData(kIdRol, id);
        grdGrup->setItem(r, 0, it);
        // Every … button calls grupRehber, whatever its row.
        auto* b = ucNokta(grdGrup);
        connect(b, &QToolButton::clicked, this, &TfrmTamamlayici::grupRehber);
        grdGrup->setCellWidget(r, 1, b);
        if (id == secilecek)
            sec = r;
    }
    if (sec >= 0)
        grdGrup->setCurrentCell(sec, 0);
    m_yukleniyor = false;
    uyeleriAc();
}

void TfrmTamamlayici::uyeleriAc()
{
    const qint64 grup = seciliGrup();
    // With no group both result sets are empty, so the member table is emptied.
    const db::ResultSet uyeler = grup > 0 ? m_duzen.uyeler(grup) : db::ResultSet();
    const db::ResultSet adlar = grup > 0 ? m_duzen.uyeAdlari(grup) : db::ResultSet();
    const int iKod = uyeler.columnIndex(QStringLiteral("stok_kodu"));
    m_yukleniyor = true;
    grdUye->setRowCount(0);
    for (int r = 0; r < uyeler.rows.size(); ++r) {
        const QString kod = uyeler.rows[r].value(iKod).toString();
        grdUye->insertRow(r);
        auto* it = new QTableWidgetItem(kod);
        it->setData(kIdRol, kod);
        grdUye->setItem(r, 0, it);
        auto* b = ucNokta(grdUye);
        // The button's row is looked up when it is clicked rather than taken from r.
        connect(b, &QToolButton::clicked, this, [this, b] {
            for (int i = 0; i < grdUye->rowCount(); ++i)
                if (grdUye->cellWidget(i, 1) == b)
                    uyeRehber(i);
        });
        grdUye->setCellWidget(r, 1, b);
        // The name is found by code in the second result, cut to 100 characters, and cannot be
        // edited.
        auto* ad = new QTableWidgetItem(TamamlayiciDuzenleyici::uyeAdi(adlar, kod).left(100));
        ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
        grdUye->setItem(r, 2, ad);
    }
    m_yukleniyor = false;
}

// The blank row is added under the guard, so setItem saves nothing. The guard is lowered before
// setCurrentCell, so the new current row rereads the members; since the row holds id 0, the member
// table empties. The editor then opens, and committing it reaches grupDegisti.
void TfrmTamamlayici::grupEkle()
{
    m_yukleniyor = true;
    const int r = grdGrup->rowCount();
    grdGrup->insertRow(r);
    auto* it = new QTableWidgetItem;
    it->setData(kIdRol, 0);
    grdGrup->setItem(r, 0, it);
    m_yukleniyor = false;
    grdGrup->setCurrentCell(r, 0);
    grdGrup->editItem(it);
}

void TfrmTamamlayici::grupDegisti(int satir)
{
    QTableWidgetItem* it = grdGrup->item(satir, 0);
    const qint64 id = it->data(kIdRol).toLongLong();
    // grupKaydet gets the stored id (0 on a new row) and the trimmed text. E.g. a new row that is
    // stored as group 12 returns 12, and the reread makes the row with id 12 current.
    const qint64 kayit = m_duzen.grupKaydet(id, it->text().trimmed());
    // Without a description the save is cancelled: a new row goes, a stored one keeps its text.
    gruplariAc(kayit > 0 ? kayit : id);
}

void TfrmTamamlayici::grupSil()
{
    const qint64 id = seciliGrup();
    // No selection, or a new unsaved row, gives id 0 and nothing is deleted.
    if (id <= 0)
        return;
    // The reread looks for the removed id, which seciliGrup still reads from the old table, does
    // not find it, and so selects the first row.
    if (m_duzen.grupSil(id))
        gruplariAc();
}

void TfrmTamamlayici::uyeEkle()
{
    // Members can be added only to a stored group.
    if (seciliGrup() <= 0) {
        common::UyariGoster(mesaj::grupTanimla, common::Dikkat);
        return;
    }
    // As in grupEkle, an empty stored code marks the row as new, and only its code cell is
    // editable.
    m_yukleniyor = true;
    const int r = grdUye->rowCount();
    grdUye->insertRow(r);
    auto* it = new QTableWidgetItem;
    it->setData(kIdRol, QString());
    grdUye->setItem(r, 0, it);
    auto* ad = new QTableWidgetItem;
    ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
    grdUye->setItem(r, 2, ad);
    m_yukleniyor = false;
    grdUye->setCurrentCell(r, 0);
    grdUye->editItem(it);
}

void TfrmTamamlayici::uyeDegisti(int satir)
{
    QTableWidgetItem* it = grdUye->item(satir, 0);
    // Passes both the typed code and the code stored before the edit, which is empty on a new row.
    m_duzen.uyeKaydet(seciliGrup(), it->text().trimmed(), it->data(kIdRol).toString());
    // Saved or refused: the stored members and names are shown again.
    uyeleriAc();
}

void TfrmTamamlayici::uyeSil()
{
    const int r = grdUye->currentRow();
    if (r < 0 || !grdUye->item(r, 0))
        return;
    const QString kod = grdUye->item(r, 0)->data(kIdRol).toString();
    // A row not yet saved is only dropped from the table by the reread.
    if (kod.isEmpty()) {
        uyeleriAc();
        return;
    }
    if (m_duzen.uyeSil(seciliGrup(), kod))
        uyeleriAc();
}

void TfrmTamamlayici::grupRehber()
{
    // Selects the first row whose stored id, read as text, starts with the lookup's result,
    // ignoring case; if no row matches, nothing changes.
    const QString secilen = rehber(rbTamamlayici);
    if (secilen.isEmpty())
        return;
    for (int r = 0; r < grdGrup->rowCount(); ++r) {
        const QString id = grdGrup->item(r, 0)->data(kIdRol).toString();
        if (id.startsWith(secilen, Qt::CaseInsensitive)) {
            grdGrup->setCurrentCell(r, 0);
            return;
        }
    }
}

void TfrmTamamlayici::uyeRehber(int satir)
{
    if (satir < 0 || satir >= grdUye->rowCount())
        return;
    // The row is made current before the lookup opens.
    grdUye->setCurrentCell(satir, 0);
    const QString secilen = rehber(rbStok);
    // A cancelled lookup leaves the cell as it was.
    if (secilen.isEmpty())
        return;
    grdUye->item(satir, 0)->setText(secilen);  // saved through cellChanged
}

} // namespace products::ui
