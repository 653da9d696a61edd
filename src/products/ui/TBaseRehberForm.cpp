/*
 * Generic lookup dialog built from a lookup definition. TRehber::olustur copies the definition's
 * source, return field, sort field and focus field into the form. It calls TextEditCreate once per
 * column, and each call adds a filter box and rebuilds the grid model. btnBulClick turns the
 * filter texts into a query, runs it and loads the result. A row is then chosen with Tamam,
 * double-click or Enter in the grid, which stores that row's return field in ReturnValue and
 * accepts. m_filtreler and m_kolonlar are parallel lists kept in step by TextEditCreate.
 */
#include "TBaseRehberForm.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "db/Connection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace products::ui {

TBaseRehberForm::TBaseRehberForm(db::Connection& c, QWidget* parent)
    : QDialog(parent), m_conn(c), m_kolonlar(new QList<catalogue::KolonTanimi>)
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    if (parent)
        setPalette(parent->window()->palette());  // the main window's colour
    auto* kok = new QVBoxLayout(this);
    auto* orta = new QHBoxLayout;
    kok->addLayout(orta, 1);

    auto* sol = new QScrollArea(this);
    sol->setWidgetResizable(true);
    sol->setFixedWidth(200);
    m_filtrePaneli = new QWidget(sol);
    m_filtrePaneli->setObjectName(QStringLiteral("pnlFiltre"));
    m_filtreDuzeni = new QVBoxLayout(m_filtrePaneli);
    m_filtreDuzeni->setSpacing(2);
    btnBul = new QPushButton(QStringLiteral("Bul"), m_filtrePaneli);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    // As the default button, Bul is what Enter presses in the filter boxes; Enter in the grid is
    // taken by eventFilter first.
    btnBul->setDefault(true);
    m_filtreDuzeni->addWidget(btnBul);
    m_filtreDuzeni->addStretch();
    sol->setWidget(m_filtrePaneli);
    orta->addWidget(sol);

    grdRehber = new catalogue::ui::KatalogIzgara(this);
    grdRehber->setObjectName(QStringLiteral("grdRehber"));
    grdRehber->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRehber->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRehber->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRehber->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter catch Enter in the grid before the default button does.
    grdRehber->installEventFilter(this);
    orta->addWidget(grdRehber, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnEvet = new QPushButton(QStringLiteral("Tamam"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setAutoDefault(false);
    btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setAutoDefault(false);
    alt->addWidget(btnEvet);
    alt->addWidget(btnHayir);
    kok->addLayout(alt);

    connect(btnBul, &QPushButton::clicked, this, &TBaseRehberForm::btnBulClick);
    connect(btnEvet, &QPushButton::clicked, this, &TBaseRehberForm::btnEvetClick);
    connect(btnHayir, &QPushButton::clicked, this, &TBaseRehberForm::btnHayirClick);
    connect(grdRehber, &QAbstractItemView::doubleClicked, this, &TBaseRehberForm::btnEvetClick);
    connect(grdRehber, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        // Right-click offers exporting the grid's contents to Excel.
        m.addAction(QStringLiteral("Excel'e Aktar"), this, &TBaseRehberForm::mmRehperClick);
        m.exec(grdRehber->viewport()->mapToGlobal(p));
    });
}

TBaseRehberForm::~TBaseRehberForm()
{
    // The column list is held by a raw pointer and owned by the form.
    delete m_kolonlar;
}

void TBaseRehberForm::TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth)
{
    auto* l = new QLabel(QStringLiteral("  ") + AFieldCaption, m_filtrePaneli);
    l->setObjectName(QStringLiteral("Label") + AFieldName);
    l->setFixedSize(175, 22);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));  // 8421504
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    auto* e = new QLineEdit(m_filtrePaneli);
    e->setObjectName(AFieldName);
    e->setFixedSize(173, 25);
    // Above the stretch at the end.
    const int yer = m_filtreDuzeni->count() - 1;
    m_filtreDuzeni->insertWidget(yer, l);
    m_filtreDuzeni->insertWidget(yer + 1, e);
    // The box's position here must match its column's position in m_kolonlar, since btnBulClick
    // pairs them by index.
    m_filtreler << e;

    catalogue::KolonTanimi k;
    k.ad = QStringLiteral("grdRehber") + AFieldName;
    k.baslik = AFieldCaption;
    k.alan = AFieldName;
    k.genislik = AFieldWidth;
    k.herZaman = true;
    *m_kolonlar << k;
    ++fPos;
    // The model is rebuilt after every added column so the grid's columns always match m_kolonlar.
    modeliKur();
}

void TBaseRehberForm::modeliKur()
{
    auto* eski = m_model;
    m_model = new catalogue::SonucModeli(*m_kolonlar, this);
    // The new model is set before the old one is deleted, so the grid never points at a freed
    // model; widths can only be set once the columns exist.
    grdRehber->setModel(m_model);
    for (int i = 0; i < m_kolonlar->size(); ++i)
        grdRehber->setColumnWidth(i, m_kolonlar->at(i).genislik);
    delete eski;
}

QLineEdit* TBaseRehberForm::filtre(const QString& alan) const
{
    // Boxes are named after their field, so this returns the first box for that field, or nullptr
    // when none matches.
    for (QLineEdit* e : m_filtreler)
        if (e->objectName() == alan)
            return e;
    return nullptr;
}

void TBaseRehberForm::btnBulClick()
{
    RehberTanimi t;
    t.kaynak = TableName;
    t.siralama = SortField;
    QMap<QString, QString> filtreler;
    for (int i = 0; i < m_kolonlar->size(); ++i) {
        t.kolonlar << RehberKolonu{m_kolonlar->at(i).alan, m_kolonlar->at(i).baslik, m_kolonlar->at(i).genislik};
        // Filters are keyed by field name; if two columns share a field, the later box's text
        // replaces the earlier one in the map.
        filtreler.insert(m_kolonlar->at(i).alan, m_filtreler[i]->text());
    }
    // The built statement is kept so sonSorgu() can report the last search.
    m_sonSorgu = rehberSorgusu(t, filtreler, fKisit);
    m_model->setSonuc(rehberAra(m_conn, m_sonSorgu));
    grdRehber->setFocus();
    // Selecting the first row lets an immediate Enter or Tamam choose it.
    if (m_model->rowCount() > 0)
        grdRehber->setCurrentIndex(m_model->index(0, 0));
}

void TBaseRehberForm::btnEvetClick()
{
    const QModelIndex i = grdRehber->currentIndex();
    // With no rows or no current cell the dialog stays open and ReturnValue is unchanged.
    if (m_model->bos() || !i.isValid())
        return;
    ReturnValue = m_model->alan(i.row(), ReturnField).toString();
    accept();
}

void TBaseRehberForm::btnHayirClick()
{
    // Cleared so the caller reads an empty value after a cancel.
    ReturnValue.clear();
    reject();
}

void TBaseRehberForm::mmRehperClick()
{
    common::ui::SaveToExcel(grdRehber, this);
}

void TBaseRehberForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_odaklandi makes the focus move happen only on the first show, not each time the dialog is
    // shown again.
    if (m_odaklandi)
        return;
    m_odaklandi = true;
    // The focus field names a filter box by its field; an empty or unmatched name leaves focus
    // where Qt put it.
    if (!FocusControlName.isEmpty())
        if (QLineEdit* f = filtre(FocusControlName))
            f->setFocus();
}

bool TBaseRehberForm::eventFilter(QObject* o, QEvent* e)
{
    // In the grid Enter chooses; elsewhere it searches.
    if (o == grdRehber && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnEvetClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The caller owns the returned dialog; RehberCreate deletes it itself after exec.
TBaseRehberForm* TRehber::olustur(db::Connection& c, TRehberListType xRehber, const QList<RehberKisit>& sListKisit,
                                  QWidget* parent)
{
    const RehberTanimi& t = rehberTanimi(xRehber);
    auto* f = new TBaseRehberForm(c, parent);
    f->fKisit = sListKisit;
    f->setWindowTitle(t.baslik);
    f->TableName = t.kaynak;
    f->ReturnField = t.donenAlan;
    f->SortField = t.siralama;
    f->FocusControlName = t.odakAlani;
    // Columns and filter boxes follow the definition's order, which fixes the grid's column
    // indexes.
    for (const RehberKolonu& k : t.kolonlar)
        f->TextEditCreate(k.alan, k.baslik, k.genislik);
    // Width comes from the definition; height is fixed at 520.
    f->resize(t.genislik, 520);
    return f;
}

QString TRehber::RehberCreate(db::Connection& c, TRehberListType xRehber, bool bZorunlu, QString& sonuc,
                              const QList<RehberKisit>& sListKisit, QWidget* parent)
{
    Q_UNUSED(bZorunlu);
    // The unique_ptr deletes the dialog when this returns, even though it has a parent.
    std::unique_ptr<TBaseRehberForm> f(olustur(c, xRehber, sListKisit, parent));
    f->exec();
    sonuc = f->ReturnValue;
    return sonuc;
}

} // namespace products::ui
