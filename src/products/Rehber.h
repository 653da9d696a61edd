#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
struct ResultSet;
}

namespace products {

// The lookup kinds, in this order.
enum TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};

struct RehberKolonu {
    QString alan;
    QString baslik;
    int genislik = 80;
};

// The configuration of one lookup kind.
struct RehberTanimi {
    QString baslik;       // window caption
    QString kaynak;       // source, ending in a WHERE condition
    QString donenAlan;    // ReturnField
    QList<RehberKolonu> kolonlar;
    QString siralama;     // SortField; empty: none
    QString odakAlani;    // FocusControlName; empty: none
    int genislik = 800;   // window width
};

const RehberTanimi& rehberTanimi(TRehberListType tur);

// An extra condition of the caller. `sql` begins with "and"; values it compares with are
// bound parameters, never pasted. Restriction fragments stored in the database come as SQL
// text without parameters.
struct RehberKisit {
    QString sql;
    QVariantMap parametreler;
    static RehberKisit metin(const QString& sql) { return RehberKisit{sql, {}}; }
};

// The representative's customer restriction (fragments of the database) as conditions.
QList<RehberKisit> kisitlar(const QStringList& sqlParcalari);

// The statement of one search ("Bul"): the lines and the values of its parameters.
struct RehberSorgusu {
    QStringList satirlar;
    QVariantMap parametreler;
};

// Builds the search statement of a kind from the filter boxes' texts (field → typed text).
// Each non-empty box becomes a Turkish-letter-insensitive LIKE on a bound parameter.
RehberSorgusu rehberSorgusu(const RehberTanimi& t, const QMap<QString, QString>& filtreler,
                            const QList<RehberKisit>& kisit);

// Runs it.
db::ResultSet rehberAra(db::Connection& c, const RehberSorgusu& s);

} // namespace products
