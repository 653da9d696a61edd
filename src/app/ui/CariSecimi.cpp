/*
 * Builds a modal customer picker over VW_CARI with a search box, a four-column grid and
 * Select/Cancel buttons. Typing restarts a 250 ms single-shot timer whose timeout reruns listele,
 * so the query runs once the user pauses. Enter reruns it at once and moves focus to the grid.
 * listele rebuilds the statement from the fixed restriction fragments, the optional account group
 * and the search text, then refills the grid. A double-click or Select stores the current row's
 * code and accepts, and sec wraps construction, centring and exec, returning that code or an empty
 * string.
 */
#include "CariSecimi.h"

#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "db/Connection.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

CariSecimi::CariSecimi(db::Connection& c, const QStringList& kisitlar, const QString& ayniCari, QWidget* parent)
    : QDialog(parent), m_conn(c), m_kisitlar(kisitlar), m_ayniCari(ayniCari)
{
    setObjectName(QStringLiteral("frmCariSecimi"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    resize(640, 480);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Cari kodu veya ünvanı:"), this));
    edtAra = new QLineEdit(this);
    edtAra->setObjectName(QStringLiteral("edtAra"));
    edtAra->setClearButtonEnabled(true);
    v->addWidget(edtAra);
    grdCari = new QTableWidget(this);
    grdCari->setObjectName(QStringLiteral("grdCari"));
    grdCari->setColumnCount(4);
    grdCari->setHorizontalHeaderLabels(
        {QStringLiteral("Cari Kodu"), QStringLiteral("Ünvanı"), QStringLiteral("İl"), QStringLiteral("İlçe")});
    grdCari->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCari->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCari->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdCari->verticalHeader()->hide();
    v->addWidget(grdCari, 1);
    auto* bb = new QDialogButtonBox(this);
    auto* sec = bb->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    sec->setObjectName(QStringLiteral("btnSec"));
    bb->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnVazgec"));
    v->addWidget(bb);
    connect(bb, &QDialogButtonBox::accepted, this, &CariSecimi::secimYap);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grdCari, &QTableWidget::cellDoubleClicked, this, &CariSecimi::secimYap);
    auto* gecikme = new QTimer(this);
    gecikme->setSingleShot(true);
    gecikme->setInterval(250);
    // qOverload picks the no-argument start, so each keystroke restarts the countdown instead of
    // queuing another listing; typing "abc" quickly gives one query 250 ms after the c.
    connect(edtAra, &QLineEdit::textChanged, gecikme, qOverload<>(&QTimer::start));
    connect(gecikme, &QTimer::timeout, this, &CariSecimi::listele);
    connect(edtAra, &QLineEdit::returnPressed, this, [this] {
        listele();
        grdCari->setFocus();
    });
    // The first fill has no search text, so it shows the whole list within the restriction.
    listele();
}

void CariSecimi::listele()
{
    // The restriction comes from the representative's login row; the typed text is bound.
    QString sql = QStringLiteral("select cari_kod, cari_isim, il, ilce from VW_CARI where 1=1");
    // Each fragment is appended verbatim after a space, so it must carry its own AND and be
    // complete SQL.
    for (const QString& k : std::as_const(m_kisitlar))
        sql += u' ' + k;
    // Limits the rows to those whose AYNICARI equals the given group; the whole condition is
    // skipped when the group is empty.
    if (!m_ayniCari.isEmpty())
        sql += QStringLiteral(" AND AYNICARI <> '' AND AYNICARI = :AYNIKOD");
    const QString ara = edtAra->text().trimmed();
    // Both code and name are matched, each side passed through dbo.af_EngChange, so the same
    // pattern is bound twice under two names.
    if (!ara.isEmpty())
        sql += QStringLiteral(" and (dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange(:ARA1,'') "
                              "or dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:ARA2,''))");
    sql += QStringLiteral(" order by cari_kod");
    db::Query q = m_conn.query(sql);
    if (!m_ayniCari.isEmpty())
        q.bind(QStringLiteral("AYNIKOD"), m_ayniCari);
    if (!ara.isEmpty()) {
        // Typing " ab " gives the trimmed "ab", which is converted and wrapped as "%…%" for a
        // contains-match.
        const QString desen = u'%' + common::TurkceKarakterCevir(ara) + u'%';
        q.bind(QStringLiteral("ARA1"), desen).bind(QStringLiteral("ARA2"), desen);
    }
    q.exec();
    // Old rows are cleared before refilling, so a query with no rows leaves the grid empty with
    // nothing selected.
    grdCari->setRowCount(0);
    int r = 0;
    // At most 2000 rows are shown and any further rows are left unread.
    while (q.next() && r < 2000) {
        grdCari->insertRow(r);
        for (int c = 0; c < 4; ++c)
            grdCari->setItem(r, c, new QTableWidgetItem(q.value(c).toString()));
        ++r;
    }
    // Selecting the first row lets Select pick it without a click.
    if (r > 0)
        grdCari->selectRow(0);
}

void CariSecimi::secimYap()
{
    // currentRow is -1 on an empty grid, and the item check guards a row without a code cell; in
    // either case the dialog stays open.
    const int r = grdCari->currentRow();
    if (r < 0 || !grdCari->item(r, 0))
        return;
    m_secilen = grdCari->item(r, 0)->text();
    accept();
}

// The dialog lives on the stack for the duration of exec. A cancel or close returns an empty
// string, which callers treat as no choice.
QString CariSecimi::sec(db::Connection& c, const QStringList& kisitlar, const QString& ayniCari, QWidget* parent)
{
    CariSecimi d(c, kisitlar, ayniCari, parent);
    common::ui::anaPencereyeOrtala(&d);
    return d.exec() == QDialog::Accepted ? d.secilenKod() : QString();
}

} // namespace app
