/*
 * Test helpers that read and drive the order windows' grids: looking up named child widgets,
 * reading visible column headers and cell texts, finding rows by field value, selecting rows and
 * double-clicking cells through the view's viewport. The child lookup and the Izgara row search
 * add a non-fatal gtest failure and return null or -1, so the test keeps running.
 */
#pragma once

// Reading and driving the order windows' grids in tests.

#include "accounts/ui/Izgara.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace siparistest {

// A child looked up by a name that does not exist fails the test.
template <typename T>
T* bul(QWidget* kok, const char* ad)
{
    T* w = kok->findChild<T*>(QString::fromLatin1(ad));
    if (!w)
        ADD_FAILURE() << "pencerede yok: " << ad;
    return w;
}

inline QStringList gorunenBasliklar(const accounts::ui::Izgara& g)
{
    QStringList l;
    for (int i = 0; i < g.model->columnCount(); ++i)
        if (!g.gorunum->isColumnHidden(i))
            l << g.model->headerData(i, Qt::Horizontal).toString();
    return l;
}

inline int satirBul(const accounts::ui::Izgara& g, const QString& alan, const QString& deger)
{
    for (int r = 0; r < g.model->rowCount(); ++r)
        if (g.alan(r, alan).toString() == deger)
            return r;
    ADD_FAILURE() << "no row with " << alan.toStdString() << " = " << deger.toStdString();
    return -1;
}

inline void ciftTikla(QAbstractItemView* v, const QModelIndex& i)
{
    // Scrolling first makes visualRect give an on-screen rectangle for the cell.
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    // A single click comes before the double click, selecting the cell as a user's clicks would.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

// The dispatch window's grid as the user sees it: one column's texts, a selection, a row.
inline QStringList sutun(orders::ui::TfrmSiparisBirlestirme& f, const char* alan)
{
    QStringList l;
    // The column is found by its view name, for example "STOK_KODU" becomes
    // "grdStokViewSTOK_KODU".
    const int k = f.grdStok.kolon(QStringLiteral("grdStokView") + QString::fromLatin1(alan));
    for (int r = 0; r < f.grdStok.uyarlayici->rowCount(); ++r)
        l << f.grdStok.uyarlayici->index(r, k).data().toString();
    return l;
}

inline void sec(orders::ui::TfrmSiparisBirlestirme& f, const QList<int>& satirlar)
{
    auto* sm = f.grdStok.gorunum->selectionModel();
    // Clearing first leaves exactly the given rows selected; the Rows flag widens each column-0
    // index to its whole row.
    sm->clearSelection();
    for (int r : satirlar)
        sm->select(f.grdStok.uyarlayici->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline int satirBul(orders::ui::TfrmSiparisBirlestirme& f, const QString& stok)
{
    // Gives the first matching row, or -1 with no test failure, unlike the Izgara overload.
    return int(sutun(f, "STOK_KODU").indexOf(stok));
}

} // namespace siparistest
