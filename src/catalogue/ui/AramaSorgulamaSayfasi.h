/*
 * Declares the search-log page: two date edits bound the query, btnSorguGetirClick loads the rows
 * into the model and refreshes the count label, and ExcelAktarClick exports the grid; the widget
 * pointers are set in the constructor and handed out read-only to callers.
 */
#pragma once

#include "catalogue/KatalogBaglami.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace catalogue {
class SonucModeli;
}

namespace catalogue::ui {

class KatalogIzgara;

// "Arama Sorgulama": the representative's review of the searches their customers made.
class AramaSorgulamaSayfasi : public QWidget {
    Q_OBJECT
public:
    AramaSorgulamaSayfasi(db::Connection& c, KatalogBaglami& baglam, QWidget* parent = nullptr);

    void btnSorguGetirClick();
    void ExcelAktarClick();

    QDateEdit* dtSorguBas() const { return m_bas; }
    QDateEdit* dtSorguBit() const { return m_bit; }
    SonucModeli* model() const { return m_model; }
    KatalogIzgara* izgara() const { return m_izgara; }
    QString altBilgi() const;

private:
    db::Connection& m_c;
    KatalogBaglami& m_baglam;
    QDateEdit* m_bas;
    QDateEdit* m_bit;
    KatalogIzgara* m_izgara;
    SonucModeli* m_model;
    QLabel* m_kayitSayisi;
};

} // namespace catalogue::ui
