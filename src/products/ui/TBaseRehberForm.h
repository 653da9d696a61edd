#pragma once

#include "products/Rehber.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace catalogue {
class SonucModeli;
struct KolonTanimi;
namespace ui {
class KatalogIzgara;
}
}

namespace db {
class Connection;
}

namespace products::ui {

// The generic lookup: a filter box per column on the left, the rows on the right. Every
// filter is a Turkish-letter-insensitive LIKE on the server with the typed text bound.
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    TBaseRehberForm(db::Connection& c, QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    // Configuration.
    QString TableName;
    QString ReturnField;
    QString SortField;
    QString FocusControlName;
    QList<RehberKisit> fKisit;
    int fPos = 0;
    bool fSQL = false;  // a statement given by the caller; never set, the statement is built
    // The chosen row's return field; empty until a row is chosen.
    QString ReturnValue;

    // Adds one filter box and one grid column.
    void TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth);
    QLineEdit* filtre(const QString& alan) const;

    void btnBulClick();
    void btnEvetClick();
    void btnHayirClick();
    void mmRehperClick();

    QPushButton* btnBul = nullptr;
    QPushButton* btnEvet = nullptr;
    QPushButton* btnHayir = nullptr;
    catalogue::ui::KatalogIzgara* grdRehber = nullptr;
    catalogue::SonucModeli* model() const { return m_model; }
    // The statement of the last search (lines and bound values), for the record.
    const RehberSorgusu& sonSorgu() const { return m_sonSorgu; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void modeliKur();

    db::Connection& m_conn;
    QWidget* m_filtrePaneli = nullptr;
    QVBoxLayout* m_filtreDuzeni = nullptr;
    QList<QLineEdit*> m_filtreler;
    QList<catalogue::KolonTanimi>* m_kolonlar;
    catalogue::SonucModeli* m_model = nullptr;
    RehberSorgusu m_sonSorgu;
    bool m_odaklandi = false;
};

class TRehber {
public:
    // Shows the lookup of a kind and returns the chosen value (empty when cancelled), also in
    // `sonuc`. `bZorunlu` has no effect. `sListKisit`: extra conditions (each begins with
    // "and"), values bound.
    static QString RehberCreate(db::Connection& c, TRehberListType xRehber, bool bZorunlu, QString& sonuc,
                                const QList<RehberKisit>& sListKisit = {}, QWidget* parent = nullptr);
    // Builds the configured dialog (RehberCreate without showing it).
    static TBaseRehberForm* olustur(db::Connection& c, TRehberListType xRehber, const QList<RehberKisit>& sListKisit,
                                    QWidget* parent = nullptr);
};

} // namespace products::ui
