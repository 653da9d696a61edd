#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {
class Connection;
class ProcedureCatalog;
struct ResultSet;
}

namespace companydb::katalog {

// The search form of a text: upper case, Turkish letters folded, punctuation dropped, runs of
// blanks as one blank. Codes, names, OEM and supplier numbers are indexed in this form.
QString aramaMetni(const QString& s);

// The words of a quick-search text, corrected through tb_robot's wrong forms.
struct RobotSozlugu {
    QHash<QString, QString> yanlisDogru;  // wrong form -> correct word, both in search form
};
QStringList aramaKelimeleri(const QString& metin, const RobotSozlugu& robot);

// The member codes of a complementary list " ('A','B')" (quotes doubled inside), or an empty
// list for a text that is not such a list.
QStringList tamamlayiciListesi(const QString& metin);

// The ERP conversion turned back (Þ→Ş, Ý→İ, …) so that converted codes meet stored ones.
QString turkceGeriCevir(const QString& s);

// Rows of a statement read the way the search procedures deliver theirs: straight from the
// engine into the result, without a value-by-value copy through the driver.
db::ResultSet sonucOku(db::Connection& c, const QString& sql);

// Numbers the search texts in the order of their codes, as a text search reads them fastest;
// after bulk loads. `trigramDizini`: the trigram index is rebuilt for the new ids (a caller
// that rebuilds it anyway passes false).
void aramaSirasiniYenile(sqlite3* h, bool trigramDizini = true);

// af_AramaMetni and the search procedures ap_Liste / ap_ListeNew.
void registerFunctions(sqlite3* h);
void installProcedures(db::ProcedureCatalog& catalog);

} // namespace companydb::katalog
