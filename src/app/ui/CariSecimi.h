#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QTableWidget;

namespace db {
class Connection;
}

namespace app {

// Customer choice of a representative session (and of a customer with several accounts):
// a filterable list of VW_CARI within the session's restriction. Returns the chosen code.
class CariSecimi : public QDialog {
    Q_OBJECT
public:
    // kisitlar: condition fragments appended to the statement ("AND PLASIYER_KODU IN (…)").
    // ayniCari: only the accounts of this customer group (a customer switching accounts).
    CariSecimi(db::Connection& c, const QStringList& kisitlar, const QString& ayniCari = {}, QWidget* parent = nullptr);

    QString secilenKod() const { return m_secilen; }
    void listele();

    QLineEdit* edtAra = nullptr;
    QTableWidget* grdCari = nullptr;

    static QString sec(db::Connection& c, const QStringList& kisitlar, const QString& ayniCari, QWidget* parent);

private:
    void secimYap();
    db::Connection& m_conn;
    QStringList m_kisitlar;
    QString m_ayniCari;
    QString m_secilen;
};

} // namespace app
