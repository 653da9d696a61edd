// Every procedure and inline statement the client sends either runs on the embedded company
// database or is listed (server/catalogue.txt) with the issue that brings it.
#include "Fixture.h"
#include "TestSupport.h"

#include "db/Procedures.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace serverfixture;

namespace {

// One catalogue block, opened by a header line "@@ <id> <status>"; variants holds the block's
// statement texts, split at "-- variant" lines, and binds holds its parameter overrides.
struct Entry {
    QString id;      // P01 … / S01 …
    QString status;  // "runs", "issue N", "later"
    QStringList variants;
    QVariantMap binds;  // from "-- bind N=V"
};

// Parses the catalogue file into entries in file order, or returns an empty list if the file
// cannot be opened, which the first test turns into a failure. Lines are either headers, skipped
// lines, directives, or statement text collected in current until the next variant line, header or
// end of file.
QList<Entry> readCatalogue()
{
    QFile f(QStringLiteral(B2B_CATALOGUE_FILE));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> out;
    QStringList current;
    static const QRegularExpression head(QStringLiteral("^@@ ([PS]\\d+) (runs|issue \\d+|later)\\s*$"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (const auto m = head.match(line); m.hasMatch()) {
            // A new header first closes the previous block, storing its pending text as that
            // block's last variant.
            if (!out.isEmpty())
                out.last().variants << current.join(u'\n').trimmed();
            out << Entry{m.captured(1), m.captured(2), {}, {}};
            current.clear();
        } else if (out.isEmpty() || line.startsWith(u'#')) {
            // Text before the first header has no entry to attach to. Lines starting with '#' are
            // comments anywhere in the file.
            continue;
        } else if (line.startsWith(QLatin1String("-- variant"))) {
            // The text gathered so far becomes one variant; the lines that follow start the next
            // one.
            out.last().variants << current.join(u'\n').trimmed();
            current.clear();
        } else if (line.startsWith(QLatin1String("-- bind "))) {
            // Drops the eight characters of "-- bind ". The value is everything after the first
            // '=', so "-- bind a=b=c" binds "B" with value "b=c".
            const QString kv = line.mid(8).trimmed();
            const QString v = kv.section(u'=', 1);
            bool sayi = false;
            // Bind values are typed: "true" and "false" become bools, whole numbers become
            // qlonglong, anything else stays a string. For example, "-- bind sipno=5" stores key
            // "SIPNO" with value 5.
            const qlonglong n = v.toLongLong(&sayi);
            out.last().binds.insert(kv.section(u'=', 0, 0).toUpper(),
                                    v == u"true" || v == u"false" ? QVariant(v == u"true") : sayi ? QVariant(n) : QVariant(v));
        } else if (!line.startsWith(QLatin1String("-- "))) {
            // Other "-- " lines are notes and are dropped. Everything else, blank lines included,
            // is statement text; the join is trimmed only at its ends.
            current << line;
        }
    }
    // The last block has no following header, so its pending text is flushed here.
    if (!out.isEmpty())
        out.last().variants << current.join(u'\n').trimmed();
    return out;
}

// A small company: one representative with two customers, products, a basket line, an order,
// an ERP order with its line, an invoice, a notice.
void fixture(db::Connection& c)
{
    depolar(c);
    musteri(c, QStringLiteral("B0001"));
    musteri(c, QStringLiteral("B0002"));
    // The password and AYNICARI values match valueFor's PASS (md5 of "bayi1") and AYNICARI ("G1"),
    // so login-style statements find a row.
    c.execute(QStringLiteral("UPDATE tb_carisabit SET sifre1 = :S, AYNICARI = 'G1'"), {{"S", md5("bayi1")}});
    // The representative's codes match the "P01" that valueFor gives to representative and user
    // parameters.
    c.execute(QStringLiteral("INSERT INTO tb_plasiyer(plasiyer_giris_kodu, sifre, PLASIYER_KODU) VALUES('P01', :S, 'P01')"),
              {{"S", md5("pls1")}});
    c.execute(QStringLiteral("INSERT INTO tb_cariyetki(CARI_KOD, TERMINAL_NO) VALUES('B0001', 0)"));
    urun(c, QStringLiteral("ARV-1001"));
    urun(c, QStringLiteral("ARV-1002"));
    c.execute(QStringLiteral("INSERT INTO TBLSTOKPH(STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES('ARV-1001', 10, 20)"));
    c.execute(QStringLiteral("INSERT INTO tb_sepet(cari_kodu, stok_kodu, miktar, kayit_id) VALUES('B0001', 'ARV-1002', 2, 'B0001')"));
    c.execute(QStringLiteral("INSERT INTO tb_stoktakiplistesi(CARI_KODU, STOK_KODU, MIKTAR) VALUES('B0001', 'ARV-1002', 1)"));
    // Order number 1 and document number S00000000000001 are the same keys valueFor supplies for
    // SIPARIS_NO/SIPNO and FISNO-style names.
    c.execute(QStringLiteral("INSERT INTO tb_siparis(siparis_no, cari_kodu, kayit_carikodu) VALUES(1, 'B0001', 'B0001')"));
    c.execute(QStringLiteral("INSERT INTO tb_siparisdetay(siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat, isk1) "
                             "VALUES(1, 'B0001', 'ARV-1001', 2, 100, 10)"));
    c.execute(QStringLiteral("INSERT INTO TBLSIPAMAS(FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) "
                             "VALUES('S00000000000001', '6', 'B0001', '2025-01-02 00:00:00')"));
    c.execute(QStringLiteral("INSERT INTO TBLSIPATRA(FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STOK_KODU, "
                             "STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD) VALUES('S00000000000001', '6', 'B0001', 'B0001', "
                             "'ARV-1001', '2025-01-02 00:00:00', 5, 'C')"));
    c.execute(QStringLiteral("INSERT INTO TBLFATUIRS(FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, GENELTOPLAM) "
                             "VALUES('F00000000000001', '1', 'B0001', '2025-01-03 00:00:00', 240)"));
    hareket(c, "B0001", "2025-01-03 00:00:00", "2025-02-03 00:00:00", 240, 0, "F00000000000001");
    c.execute(QStringLiteral("INSERT INTO tb_reklam(INCKEYNO, ACIKLAMA, BITIS_ZAMANI) VALUES(1, 'Duyuru', '2099-01-01 00:00:00')"));
}

// Test values by parameter name; a block's "-- bind" lines override them.
QVariant valueFor(const QString& name, const Entry& e)
{
    // Names are compared in upper case, so ":sipNo" and ":SIPNO" get the same value, and a block's
    // binds always win over the table.
    const QString n = name.toUpper();
    if (e.binds.contains(n))
        return e.binds.value(n);
    // The table is built once, on first use, by the lambda and shared by every later call.
    static const QHash<QString, QVariant> values = [] {
        QHash<QString, QVariant> v;
        for (const char* k : {"CARIKOD", "CARIKODU", "CARI_KOD", "CARI_KODU", "CKOD", "CKOD1", "CKOD2", "STHAR_CARIKOD",
                              "CARKODS", "ESKICARIKOD", "MUSTERI_ID", "GIRISKODU", "KULLID", "KAYITID", "KAYIT_ID", "KODU"})
            v.insert(QString::fromLatin1(k), QStringLiteral("B0001"));
        v.insert(QStringLiteral("YENICARIKOD"), QStringLiteral("B0002"));
        for (const char* k : {"AYNICARI", "AYNIKOD"})
            v.insert(QString::fromLatin1(k), QStringLiteral("G1"));
        for (const char* k : {"STOKKODU", "STOK_KODU", "STKODU"})
            v.insert(QString::fromLatin1(k), QStringLiteral("ARV-1001"));
        for (const char* k : {"PLASIYERKODU", "PLASIYER_KODU", "PLSKODU", "KAPATAN_KULLANICI", "KAYDEDEN", "ONAYLAYAN",
                              "AKTARAN", "KULLANICI"})
            v.insert(QString::fromLatin1(k), QStringLiteral("P01"));
        for (const char* k : {"FISNO", "FATIRSNO", "FATIRS_NO", "BELGENO", "ENTEGRENO", "ENTEGRE_NO"})
            v.insert(QString::fromLatin1(k), QStringLiteral("S00000000000001"));
        for (const char* k : {"TARIH", "ISLEM_TARIH", "BASTARIH", "BITTARIH", "ILK", "SON", "ILKTARIH", "SONTARIH"})
            v.insert(QString::fromLatin1(k), QStringLiteral("2025-01-03 00:00:00"));
        for (const char* k : {"ISPLASIYER", "ISKONTROL", "TUMU", "TUMSEPET", "KMP", "YENI"})
            v.insert(QString::fromLatin1(k), false);
        v.insert(QStringLiteral("PLAKODU"), QString());
        v.insert(QStringLiteral("PLASIYERMI"), QStringLiteral("H"));
        v.insert(QStringLiteral("PASS"), md5("bayi1"));
        v.insert(QStringLiteral("SIFRE"), md5("yeni"));
        v.insert(QStringLiteral("TERMINALNO"), 1);
        v.insert(QStringLiteral("TERMINAL_NO"), 1);
        v.insert(QStringLiteral("SIPARIS_NO"), 1);
        v.insert(QStringLiteral("SIPNO"), 1);
        v.insert(QStringLiteral("SUBE_KODU"), 0);
        v.insert(QStringLiteral("SUBEKODU"), 0);
        v.insert(QStringLiteral("YERI"), QStringLiteral("A"));
        v.insert(QStringLiteral("KONUM"), QStringLiteral("L"));
        v.insert(QStringLiteral("ISLEM"), QStringLiteral("SEVK"));
        v.insert(QStringLiteral("DURUM"), QStringLiteral("A"));
        v.insert(QStringLiteral("ONAYLANMIS"), QStringLiteral("E"));
        v.insert(QStringLiteral("ENTEGRE"), QStringLiteral("E"));
        v.insert(QStringLiteral("FTIRSIP"), QStringLiteral("1"));
        v.insert(QStringLiteral("GCKOD"), QStringLiteral("C"));
        v.insert(QStringLiteral("BGTIP"), QStringLiteral("F"));
        v.insert(QStringLiteral("FKOD"), QStringLiteral("1"));
        v.insert(QStringLiteral("DBFILTER"), QStringLiteral("sirket"));
        v.insert(QStringLiteral("VADE"), 30);
        v.insert(QStringLiteral("ARAMA"), QStringLiteral("%OTO%"));
        v.insert(QStringLiteral("REKLAM_ID"), 1);
        return v;
    }();
    // Any name not in the table gets the string "1". For example, ":xyz" binds "1", while ":sipno"
    // binds the integer 1.
    return values.value(n, QStringLiteral("1"));
}

// Collects the ":name" placeholders of inline SQL in order of first appearance, each name only
// once regardless of case.
QStringList placeholders(const QString& sql)
{
    QStringList out;
    // The lookbehind rejects a colon that follows another colon or a word character. In "x::int"
    // neither colon starts a name, and an unquoted 10:30 yields nothing.
    static const QRegularExpression rx(QStringLiteral("(?<![:\\w]):(\\w+)"));
    // Quoted literals may hold colons ('10:30'): leave them out.
    QString masked = sql;
    // Each quoted literal shrinks to '' before matching; the rest of the text is unchanged.
    masked.replace(QRegularExpression(QStringLiteral("'[^']*'")), QStringLiteral("''"));
    for (auto it = rx.globalMatch(masked); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (!out.contains(n, Qt::CaseInsensitive))
            out << n;
    }
    return out;
}

// Returns the first word starting with "ap_", or an empty string when the text names none.
QString procedureName(const QString& text)
{
    static const QRegularExpression rx(QStringLiteral("\\b(ap_\\w+)"));
    return rx.match(text).captured(1);
}

// The parameter names of a call in order: ":A,:B" of EXEC text or "@A, @B type OUT" of CALL.
QStringList callParameters(const QString& text)
{
    QStringList out;
    // Only the name directly after ':' or '@' is captured, so in "@B INT OUT" the type and
    // direction words are not counted. Repeated names are kept.
    static const QRegularExpression rx(QStringLiteral("[:@](\\w+)"));
    for (auto it = rx.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

db::ParamType outType(const QString& word)
{
    return db::parseParamType(word);
}

// Runs one block's text; returns an error text, empty on success.
QString run(db::Connection& c, const Entry& e, const QString& text)
{
    try {
        db::Transaction tx(c);
        if (text.startsWith(QLatin1String("CALL "))) {
            db::Query q = c.procedure(procedureName(text));
            // Example: "@N INT OUT" captures N, INT and OUT, so it is bound as output with a null
            // start value. INOUT starts from valueFor, and a bare "@N" is a plain input.
            static const QRegularExpression arg(QStringLiteral("@(\\w+)(?:\\s+(\\w+)\\s+(OUT|INOUT))?"));
            for (auto it = arg.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(3).isEmpty())
                    q.bind(m.captured(1), valueFor(m.captured(1), e));
                else
                    q.bindOut(m.captured(1), outType(m.captured(2)),
                              m.captured(3) == u"INOUT" ? valueFor(m.captured(1), e) : QVariant());
            }
            q.exec();
            // Reads the results after the call, so a failure while reading is caught below like a
            // failure of exec.
            q.readAll();
        } else {
            db::Query q = c.query(text);
            for (const QString& n : placeholders(text))
                q.bind(n, valueFor(n, e));
            q.exec();
            // Steps through every row, so fetching must also succeed for the block to pass.
            while (q.next()) {
            }
        }
        tx.rollback();
    } catch (const db::DbError& err) {
        // Any database error turns into its message. An empty return is the only sign of success
        // the tests check.
        return err.message();
    }
    return {};
}

} // namespace

// The ids must be exactly P01–P87 and S01–S105, none repeated, and no variant may be empty. An
// empty variant comes, for example, from a "-- variant" line with no text before it.
TEST(Catalogue, ListsEveryProcedureAndStatementOnce)
{
    const QList<Entry> entries = readCatalogue();
    ASSERT_FALSE(entries.isEmpty()) << B2B_CATALOGUE_FILE;
    QSet<QString> expected;
    // The width of 2 is a minimum: 5 gives "P05" and 105 gives "S105".
    for (int i = 1; i <= 87; ++i)
        expected << QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0'));
    for (int i = 1; i <= 105; ++i)
        expected << QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'));
    QSet<QString> seen;
    for (const Entry& e : entries) {
        EXPECT_FALSE(seen.contains(e.id)) << "twice: " << e.id.toStdString();
        seen << e.id;
        for (const QString& v : e.variants)
            EXPECT_FALSE(v.isEmpty()) << e.id.toStdString();
    }
    EXPECT_EQ(seen, expected);
    // Distinct procedures: the 87 of the inventory.
    QSet<QString> names;
    // Procedure names are lowercased, so case alone cannot make two names differ. 87 distinct
    // names means each P entry's first variant calls a different procedure. An entry with no ap_
    // word adds the empty name.
    for (const Entry& e : entries)
        if (e.id.startsWith(u'P'))
            names << procedureName(e.variants.value(0)).toLower();
    EXPECT_EQ(names.size(), 87);
}

TEST(Catalogue, ProceduresThatRunAreThereWithTheirParametersInOrderAndTheOthersAreNot)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    fixture(*c);
    const auto& procedures = db::ProcedureCatalog::instance();
    int runs = 0;
    for (const Entry& e : readCatalogue()) {
        if (!e.id.startsWith(u'P'))
            continue;
        const QString call = e.variants.value(0);
        const QString name = procedureName(call);
        SCOPED_TRACE((e.id + u' ' + name).toStdString());
        // Entries not marked "runs" must be missing from the procedure catalog. If one appears,
        // the message asks for its status to be updated.
        if (e.status != u"runs") {
            EXPECT_FALSE(procedures.contains(name))
                << name.toStdString() << " is in server/procedures now: mark " << e.id.toStdString()
                << " \"runs\" in server/catalogue.txt";
            continue;
        }
        ++runs;
        const db::ProcSignature* sig = procedures.signature(name);
        ASSERT_NE(sig, nullptr) << name.toStdString() << " is marked \"runs\" but does not exist";
        QStringList declared;
        for (const db::ProcParam& p : sig->params)
            declared << p.name.toUpper();
        QStringList sent;
        // Only the text after the first occurrence of the name is scanned, so a prefix such as
        // EXEC and the name itself add no parameters.
        for (const QString& p : callParameters(call.mid(call.indexOf(name) + name.size())))
            sent << p.toUpper();
        // The call names the parameters in the declared order; a procedure may declare more at
        // the end when they have defaults (the client reads the list from the database).
        EXPECT_EQ(declared.mid(0, sent.size()).join(u',').toStdString(), sent.join(u',').toStdString());
        // Declared parameters beyond those sent must have a default or not be plain inputs.
        for (int i = sent.size(); i < sig->params.size(); ++i)
            EXPECT_TRUE(sig->params[i].hasDefault || sig->params[i].direction != db::ParamDirection::In)
                << sig->params[i].name.toStdString() << " has no default";
        EXPECT_EQ(run(*c, e, call).toStdString(), std::string());
    }
    // Requires at least four running procedures, so the loop cannot pass by skipping every entry.
    EXPECT_GE(runs, 4);
}

TEST(Catalogue, StatementsThatRunRunAndTheOthersDoNot)
{
    testsupport::TempCompanyDb tdb;
    auto c = tdb.open();
    fixture(*c);
    for (const Entry& e : readCatalogue()) {
        if (!e.id.startsWith(u'S'))
            continue;
        // Every variant of a statement is checked separately, and a failure trace shows its id and
        // full text.
        for (const QString& text : e.variants) {
            SCOPED_TRACE((e.id + u'\n' + text).toStdString());
            const QString error = run(*c, e, text);
            // "runs" entries must succeed. Entries with any other status must fail, and the
            // message asks for them to be marked "runs" once they no longer fail.
            if (e.status == u"runs")
                EXPECT_EQ(error.toStdString(), std::string());
            else
                EXPECT_NE(error, QString()) << e.id.toStdString() << " runs now: mark it \"runs\"";
        }
    }
}
