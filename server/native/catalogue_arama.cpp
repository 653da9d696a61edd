#include "catalogue_arama.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedSchema.h"
#include "db/Procedures.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace companydb::katalog {

namespace {

// A search returns at most this many rows: more is never read by a person and would only
// hold the window (a search by the blank stock state alone would list the whole catalogue).
constexpr int kSonucSiniri = 100000;
// Words beyond this many only narrow the result further; they are left out.
constexpr int kEnFazlaKelime = 16;

const QString& ustSinir()
{
    static const QString s = QString::fromUcs4(U"\U0010FFFF", 1);
    return s;
}

double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Whether a code is `tam` in its search form without blanks (aramaMetni). Codes of plain
// ASCII are compared in place: most results are read without making a string.
bool kodAyni(std::string_view kod, const QString& tam, const QByteArray& tamU)
{
    qsizetype j = 0;
    for (const char k : kod) {
        unsigned char c = static_cast<unsigned char>(k);
        if (c >= 128)
            return aramaMetni(QString::fromUtf8(kod.data(), qsizetype(kod.size()))).remove(u' ') == tam;
        const bool harf = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!harf && !(c >= '0' && c <= '9'))
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (j >= tamU.size() || static_cast<unsigned char>(tamU[j]) != c)
            return false;
        ++j;
    }
    return j == tamU.size();
}

// The order of ORDER BY on a NOCASE column: ASCII letters folded, then the bytes, a shorter
// code before a longer one it begins.
bool kodOnce(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(a[i]), d = static_cast<unsigned char>(b[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + 32);
        if (d >= 'A' && d <= 'Z')
            d = static_cast<unsigned char>(d + 32);
        if (c != d)
            return c < d;
    }
    return a.size() < b.size();
}

// Statements kept prepared per connection: a search runs a dozen statements (the stock view
// among them), and preparing them each time cost as much as running them. A statement in use
// is taken out of the store, so the same text may be prepared twice when nested.
class CumleDeposu {
public:
    static CumleDeposu& ornek()
    {
        static CumleDeposu d;
        return d;
    }
    sqlite3_stmt* al(sqlite3* h, const QByteArray& sql)
    {
        std::lock_guard<std::mutex> kilit(m_kilit);
        auto it = m_bos.find(h);
        if (it == m_bos.end())
            return nullptr;
        auto c = it->second.find(sql);
        if (c == it->second.end() || c->second.empty())
            return nullptr;
        sqlite3_stmt* st = c->second.back();
        c->second.pop_back();
        return st;
    }
    void birak(sqlite3* h, const QByteArray& sql, sqlite3_stmt* st)
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        std::lock_guard<std::mutex> kilit(m_kilit);
        m_bos[h][sql].push_back(st);
    }
    // Before the connection closes.
    void kapat(sqlite3* h)
    {
        std::lock_guard<std::mutex> kilit(m_kilit);
        auto it = m_bos.find(h);
        if (it == m_bos.end())
            return;
        for (auto& [sql, liste] : it->second)
            for (sqlite3_stmt* st : liste)
                sqlite3_finalize(st);
        m_bos.erase(it);
    }

private:
    std::mutex m_kilit;
    std::unordered_map<sqlite3*, std::unordered_map<QByteArray, std::vector<sqlite3_stmt*>>> m_bos;
};

// --- a thin statement over the raw handle: the search reads many rows, Qt's layer per value
// --- would dominate the time.
class Cumle {
public:
    // `sakla`: kept prepared for the next search on this connection.
    Cumle(sqlite3* h, const QString& sql, bool sakla = true) : m_h(h), m_sakla(sakla)
    {
        m_u = sql.toUtf8();
        if (m_sakla)
            m_st = CumleDeposu::ornek().al(h, m_u);
        if (!m_st && sqlite3_prepare_v3(h, m_u.constData(), int(m_u.size()), m_sakla ? SQLITE_PREPARE_PERSISTENT : 0,
                                        &m_st, nullptr)
                         != SQLITE_OK) {
            sqlite3_finalize(m_st);
            m_st = nullptr;
            throw db::DbError(db::DbError::Kind::Sql, QString::fromUtf8(sqlite3_errmsg(h)), sql);
        }
    }
    ~Cumle()
    {
        if (m_sakla)
            CumleDeposu::ornek().birak(m_h, m_u, m_st);
        else
            sqlite3_finalize(m_st);
    }
    Cumle(const Cumle&) = delete;
    Cumle& operator=(const Cumle&) = delete;

    void bagla(const char* ad, const QVariant& v)
    {
        const int i = sqlite3_bind_parameter_index(m_st, ad);
        if (i == 0)
            return;
        if (v.isNull() || !v.isValid()) {
            sqlite3_bind_null(m_st, i);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int64(m_st, i, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(m_st, i, v.toDouble());
        } else {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(m_st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }

    // The bytes must stay as they are until the statement is reset: a code bound for each of
    // many rows is not copied again each time.
    void baglaMetin(const char* ad, std::string_view u)
    {
        const int i = sqlite3_bind_parameter_index(m_st, ad);
        if (i != 0)
            sqlite3_bind_text(m_st, i, u.data(), int(u.size()), SQLITE_STATIC);
    }

    void sifirla()
    {
        sqlite3_reset(m_st);
    }

    bool adim()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw db::DbError(db::DbError::Kind::Sql, QString::fromUtf8(sqlite3_errmsg(m_h)), QString::fromUtf8(m_u));
    }

    QString metin(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, i)) : QString();
    }
    bool kodAyni(int i, const QString& tam, const QByteArray& tamU) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        if (!p)
            return tam.isEmpty();
        return companydb::katalog::kodAyni(std::string_view(p, size_t(sqlite3_column_bytes(m_st, i))), tam, tamU);
    }
    // The column's text as it is stored.
    std::string ham(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return p ? std::string(p, size_t(sqlite3_column_bytes(m_st, i))) : std::string();
    }
    // The column's text in place, valid until the next step.
    std::string_view gorunum(int i) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_st, i))) : std::string_view();
    }
    double sayi(int i) const { return sqlite3_column_double(m_st, i); }
    qint64 tam(int i) const { return sqlite3_column_int64(m_st, i); }
    bool bos(int i) const { return sqlite3_column_type(m_st, i) == SQLITE_NULL; }
    int kolonSayisi() const { return sqlite3_column_count(m_st); }
    QString kolonAdi(int i) const { return QString::fromUtf8(sqlite3_column_name(m_st, i)); }
    QVariant deger(int i) const
    {
        switch (sqlite3_column_type(m_st, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(tam(i)));
        case SQLITE_FLOAT: return QVariant(sayi(i));
        case SQLITE_TEXT: return QVariant(metin(i));
        case SQLITE_BLOB: return QVariant(blob(i));
        default: return QVariant();
        }
    }
    QByteArray blob(int i) const
    {
        const void* p = sqlite3_column_blob(m_st, i);
        return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_st, i)) : QByteArray();
    }

private:
    sqlite3* m_h;
    bool m_sakla;
    sqlite3_stmt* m_st = nullptr;
    QByteArray m_u;
};

void fnAramaMetni(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray u = aramaMetni(QString::fromUtf8(p, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

RobotSozlugu robotOku(Cumle&& q)
{
    RobotSozlugu r;
    static const QRegularExpression ayrac(QStringLiteral("[\\s,;]+"));
    while (q.adim()) {
        const QString dogru = aramaMetni(q.metin(0));
        if (dogru.isEmpty())
            continue;
        for (const QString& y : q.metin(1).split(ayrac, Qt::SkipEmptyParts)) {
            const QString yanlis = aramaMetni(y);
            if (!yanlis.isEmpty() && yanlis != dogru)
                r.yanlisDogru.insert(yanlis, dogru);
        }
    }
    return r;
}

// The columns of the result, in the order the rows are built.
QStringList sonucKolonlari(bool katalog)
{
    QStringList l{QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("IMG")};
    if (katalog)
        l << QStringLiteral("STOK_IMG");
    l << QStringLiteral("STOKNOT") << QStringLiteral("uretici_kodu") << QStringLiteral("Marka")
      << QStringLiteral("arac_marka") << QStringLiteral("ACIKLAMA") << QStringLiteral("ACIKLAMA1")
      << QStringLiteral("ACIKLAMA2") << QStringLiteral("STOKICON") << QStringLiteral("muadil")
      << QStringLiteral("muadil_kod") << QStringLiteral("tamamlayici") << QStringLiteral("KMP_ACIKLAMA")
      << QStringLiteral("olcu_br1") << QStringLiteral("br1_payda") << QStringLiteral("br2_payda")
      << QStringLiteral("stok_durum") << QStringLiteral("stok_durum1") << QStringLiteral("stok_durum2")
      << QStringLiteral("TSTOKDURUM") << QStringLiteral("GIRISMIK") << QStringLiteral("CIKISMIK")
      << QStringLiteral("stok_bakiye") << QStringLiteral("stok_bakiye1") << QStringLiteral("stok_bakiye2")
      << QStringLiteral("stok_bakiye3") << QStringLiteral("KAMPANYA") << QStringLiteral("DOV_FIAT")
      << QStringLiteral("DOVIZ_ACIKLAMA") << QStringLiteral("LISTE_FIAT") << QStringLiteral("STOKPUAN")
      << QStringLiteral("STOKPUANDEGER") << QStringLiteral("oran1") << QStringLiteral("oran2")
      << QStringLiteral("oran3") << QStringLiteral("oran4") << QStringLiteral("ORAN5") << QStringLiteral("ORAN6")
      << QStringLiteral("ORAN7") << QStringLiteral("netmaliyet") << QStringLiteral("KDVNETMALIYET")
      << QStringLiteral("sizin_fiat") << QStringLiteral("ISKFIAT") << QStringLiteral("raf_kodu")
      << QStringLiteral("RENK1");
    return l;
}

const char* const kAktifKampanya =
    "substr(GETDATE(), 1, 10) BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)";

QString durumKodu(const QString& deger)
{
    static const QHash<QString, QString> m = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")}, {QStringLiteral("S8"), QStringLiteral("3TOP")},
    };
    return m.value(deger.trimmed().toUpper());
}

// The criteria of a search as the procedure receives them.
struct AramaIstegi {
    QString metin, marka, cari, anaGrup, altGrup1, altGrup2, aracMarka, aracModel, muadil, tamamlayici, stokDurum;
    bool kmp = false, yeni = false;
};

AramaIstegi istekOku(const db::ProcContext& ctx)
{
    AramaIstegi a;
    a.metin = ctx.param(QStringLiteral("METIN")).toString();
    a.marka = ctx.param(QStringLiteral("MARKA")).toString().trimmed();
    a.cari = ctx.param(QStringLiteral("CARIKOD")).toString().trimmed();
    a.anaGrup = ctx.param(QStringLiteral("ANAGRUP")).toString().trimmed();
    a.altGrup1 = ctx.param(QStringLiteral("ALTGRUP1")).toString().trimmed();
    a.altGrup2 = ctx.param(QStringLiteral("ALTGRUP2")).toString().trimmed();
    a.aracMarka = ctx.param(QStringLiteral("ARACMARKA")).toString().trimmed();
    a.aracModel = ctx.param(QStringLiteral("ARACMODEL")).toString().trimmed();
    a.muadil = ctx.param(QStringLiteral("MUADIL")).toString().trimmed();
    a.tamamlayici = ctx.param(QStringLiteral("TAMAMLAYICI")).toString();
    a.stokDurum = ctx.param(QStringLiteral("STOKDURUM")).toString();
    a.kmp = ctx.param(QStringLiteral("KMP")).toBool();
    a.yeni = ctx.param(QStringLiteral("YENI")).toBool();
    return a;
}

// One read transaction for the statements of a search: each statement on its own would take
// and drop the file's locks again. Nested inside a caller's transaction it is a savepoint.
class OkumaKaydi {
public:
    explicit OkumaKaydi(sqlite3* h) : m_h(h) { Cumle(h, QStringLiteral("SAVEPOINT katalog_okuma")).adim(); }
    ~OkumaKaydi()
    {
        try {
            if (std::uncaught_exceptions() > m_istisna)
                Cumle(m_h, QStringLiteral("ROLLBACK TO katalog_okuma")).adim();
            Cumle(m_h, QStringLiteral("RELEASE katalog_okuma")).adim();
        } catch (const db::DbError&) {
            // nothing was written that must be kept
        }
    }
    OkumaKaydi(const OkumaKaydi&) = delete;
    OkumaKaydi& operator=(const OkumaKaydi&) = delete;

private:
    sqlite3* m_h;
    int m_istisna = std::uncaught_exceptions();
};

// The products of a result in its order, by the keys their rows were found by: rowids of the
// search texts or of the products. Integers cost a fraction of the codes to read and keep; a
// block's codes are looked up when its rows are built.
struct SonucAnahtarlari {
    enum class Tur { Metin, Urun, Kod } tur = Tur::Urun;  // KATALOG_METIN.ID, TB_STOKSABIT.rowid, the code
    std::vector<qint64> anahtar;
    QStringList kodlar;  // Tur::Kod
    int boyut() const { return tur == Tur::Kod ? int(kodlar.size()) : int(anahtar.size()); }
    // A search without text leaves its keys to be read as they are needed: the statement that
    // gives them in order, the one that counts them, and their parameters.
    QString ertelenen, sayim;
    QList<QPair<QByteArray, QVariant>> baglar;
};

// The ids of the search texts matching a trigram query, for every word of `kelimeler`
// (search form, three characters or more).
//
// A word of six or more letters and digits with a digit among them (a code or OEM number) is
// asked as a few trigrams side by side rather than as a phrase: the digit trigrams are common,
// and matching every one of them by position costs more than reading the few texts found and
// checking that they hold the word. When that finds many texts, the phrase is asked instead.
std::vector<qint64> trigramEslesen(sqlite3* h, const QStringList& kelimeler)
{
    constexpr size_t kEnFazlaAday = 1000;
    QStringList ifade, tam;
    std::vector<QByteArray> denetle;
    for (const QString& k : kelimeler) {
        tam << QStringLiteral("\"%1\"").arg(k);
        bool rakam = false, sade = k.size() >= 6;
        for (const QChar c : k) {
            rakam = rakam || (c >= u'0' && c <= u'9');
            sade = sade && c.unicode() < 128 && c.isLetterOrNumber();
        }
        if (!rakam || !sade) {
            ifade << tam.last();
            continue;
        }
        for (qsizetype i = 0; i + 3 <= k.size(); i += 3)
            ifade << QStringLiteral("\"%1\"").arg(k.mid(i, 3));
        if (k.size() % 3 != 0)
            ifade << QStringLiteral("\"%1\"").arg(k.right(3));
        denetle.push_back(k.toUpper().toLatin1());
    }
    auto oku = [h](const QString& sorgu) {
        std::vector<qint64> v;
        Cumle q(h, QStringLiteral("SELECT rowid FROM KATALOG_FTS WHERE KATALOG_FTS MATCH :K"));
        q.bagla(":K", sorgu);
        while (q.adim())
            v.push_back(q.tam(0));
        return v;
    };
    if (denetle.empty())
        return oku(tam.join(QStringLiteral(" AND ")));
    std::vector<qint64> aday = oku(ifade.join(QStringLiteral(" AND ")));
    if (aday.size() > kEnFazlaAday)
        return oku(tam.join(QStringLiteral(" AND ")));
    Cumle q(h, QStringLiteral("SELECT METIN FROM KATALOG_METIN WHERE ID = :K"));
    std::vector<qint64> sonuc;
    for (qint64 id : aday) {
        q.bagla(":K", id);
        if (q.adim()) {
            std::string m = q.ham(0);
            for (char& c : m)
                if (c >= 'a' && c <= 'z')
                    c = char(c - 'a' + 'A');
            bool hepsi = true;
            for (const QByteArray& k : denetle)
                hepsi = hepsi && m.find(std::string_view(k.constData(), size_t(k.size()))) != std::string::npos;
            if (hepsi)
                sonuc.push_back(id);
        }
        q.sifirla();
    }
    return sonuc;
}

// The ids of the search texts holding every word, in the order of their codes, the texts whose
// code is `tam` (in search form) first. Ids up to KATALOG_SIRA.SINIR were given in code order,
// and the trigram index lists ids in ascending order: only the ids above it need their codes,
// and they are put in place by a binary search over the ordered ones. When most ids are above
// it (no numbering since a bulk load), every code is read and sorted.
std::vector<qint64> metinSirasiyla(sqlite3* h, const QStringList& kelimeler, const QString& tam)
{
    qint64 sinir = 0;
    {
        Cumle q(h, QStringLiteral("SELECT SINIR FROM KATALOG_SIRA"));
        if (q.adim())
            sinir = q.tam(0);
    }
    std::vector<qint64> sirali, yeni;
    for (const qint64 id : trigramEslesen(h, kelimeler))
        (id <= sinir ? sirali : yeni).push_back(id);
    if (!std::is_sorted(sirali.begin(), sirali.end()))
        std::sort(sirali.begin(), sirali.end());

    Cumle kodQ(h, QStringLiteral("SELECT STOK_KODU FROM KATALOG_METIN INDEXED BY ix_katalog_metin_kod WHERE ID = :K"));
    auto kodu = [&kodQ](qint64 id) {
        kodQ.bagla(":K", id);
        std::string k = kodQ.adim() ? kodQ.ham(0) : std::string();
        kodQ.sifirla();
        return k;
    };
    using KodId = std::pair<std::string, qint64>;
    const auto once = [](const KodId& x, const KodId& y) { return kodOnce(x.first, y.first); };
    std::vector<qint64> sonuc;
    const double n = double(sirali.size()), k = double(yeni.size());
    if (yeni.empty()) {
        sonuc = std::move(sirali);
    } else if (k * (std::log2(n + 1) + 1) >= n + k) {
        std::vector<KodId> hepsi;
        hepsi.reserve(sirali.size() + yeni.size());
        for (const std::vector<qint64>* v : {&sirali, &yeni})
            for (qint64 id : *v)
                hepsi.emplace_back(kodu(id), id);
        std::sort(hepsi.begin(), hepsi.end(), once);
        sonuc.reserve(hepsi.size());
        for (const auto& [kod, id] : hepsi)
            sonuc.push_back(id);
    } else {
        std::vector<KodId> ekler;
        ekler.reserve(yeni.size());
        for (qint64 id : yeni)
            ekler.emplace_back(kodu(id), id);
        std::sort(ekler.begin(), ekler.end(), once);
        sonuc.reserve(sirali.size() + ekler.size());
        size_t bas = 0;
        for (const auto& [kod, id] : ekler) {
            size_t alt = bas, ust = sirali.size();
            while (alt < ust) {
                const size_t orta = alt + (ust - alt) / 2;
                if (kodOnce(kodu(sirali[orta]), kod))
                    alt = orta + 1;
                else
                    ust = orta;
            }
            sonuc.insert(sonuc.end(), sirali.begin() + qsizetype(bas), sirali.begin() + qsizetype(alt));
            sonuc.push_back(id);
            bas = alt;
        }
        sonuc.insert(sonuc.end(), sirali.begin() + qsizetype(bas), sirali.end());
    }
    if (sonuc.size() > size_t(kSonucSiniri))
        sonuc.resize(size_t(kSonucSiniri));

    if (tam.isEmpty() || sonuc.empty())
        return sonuc;
    // The code's search form begins its text; an indexed look-up finds the few candidates.
    const QByteArray tamU = tam.toUtf8();
    std::vector<KodId> onde;
    {
        Cumle q(h, QStringLiteral("SELECT ID, STOK_KODU FROM KATALOG_METIN "
                                  "WHERE substr(METIN, 1, instr(METIN || ' ', ' ') - 1) = :TAM"));
        q.bagla(":TAM", tam);
        while (q.adim())
            if (q.kodAyni(1, tam, tamU))
                onde.emplace_back(q.ham(1), q.tam(0));
    }
    if (onde.empty())
        return sonuc;
    std::vector<KodId> bulunan;
    const auto son = std::remove_if(sonuc.begin(), sonuc.end(), [&onde, &bulunan](qint64 id) {
        for (const KodId& o : onde)
            if (o.second == id) {
                bulunan.push_back(o);
                return true;
            }
        return false;
    });
    sonuc.erase(son, sonuc.end());
    std::sort(bulunan.begin(), bulunan.end(), once);
    std::vector<qint64> bas;
    bas.reserve(bulunan.size() + sonuc.size());
    for (const auto& [kod, id] : bulunan)
        bas.push_back(id);
    bas.insert(bas.end(), sonuc.begin(), sonuc.end());
    return bas;
}

// The statement that counts the products of a search without text, up to the result's limit.
// Conditions on the supplier and the groups alone are answered by the kept summary, whose
// columns have the products' names and collations; any other condition counts index entries.
QString sayimCumlesi(const QStringList& kosul, bool ozetten)
{
    QString sql = ozetten ? QStringLiteral("SELECT min(IFNULL(SUM(s.ADET), 0), %1) FROM TB_URUN_SAYIM s WHERE 1")
                          : QStringLiteral("SELECT min(COUNT(*), %1) FROM TB_STOKSABIT s WHERE s.WEB_GORUNSUN = 'E'");
    sql = sql.arg(kSonucSiniri);
    for (const QString& k : kosul)
        sql += QStringLiteral(" AND ") + k;
    return sql;
}

// The products that meet the criteria, in the result's order: by code, a typed code first.
// Only the criteria's tables and indexes are read; the rows are built later, as they are shown.
SonucAnahtarlari kodlariBul(sqlite3* h, const AramaIstegi& a)
{
    const QString& metin = a.metin;
    const QString& marka = a.marka;
    const QString& anaGrup = a.anaGrup;
    const QString& altGrup1 = a.altGrup1;
    const QString& altGrup2 = a.altGrup2;
    const QString& aracMarka = a.aracMarka;
    const QString& aracModel = a.aracModel;
    const QString& muadil = a.muadil;
    const QString& tamamlayici = a.tamamlayici;
    const QString& stokDurum = a.stokDurum;
    const bool kmp = a.kmp;
    const bool yeni = a.yeni;

    QStringList kosul;
    QList<QPair<QByteArray, QVariant>> baglar;
    auto bag = [&baglar](const QString& ad, const QVariant& v) { baglar << qMakePair(ad.toUtf8(), v); };
    bool hicbiri = false;  // a criterion that can match nothing
    qsizetype aracKosulu = -1;

    // Free text: every word must occur in the product's search text.
    QStringList kelimeler;
    if (!metin.trimmed().isEmpty()) {
        kelimeler = aramaKelimeleri(metin, robotOku(Cumle(h, QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot"))));
        if (kelimeler.isEmpty())
            hicbiri = true;
    }
    QStringList uzun, kisa;
    for (const QString& k : kelimeler)
        (k.size() >= 3 ? uzun : kisa) << k;
    // The text's conditions, over the product's search text m.
    QStringList metinKosul;
    if (!uzun.isEmpty()) {
        // Every long word in one look-up of the trigram index.
        QStringList ifade;
        for (const QString& k : uzun)
            ifade << QStringLiteral("\"%1\"").arg(k);
        metinKosul << QStringLiteral("m.ID IN (SELECT rowid FROM KATALOG_FTS WHERE KATALOG_FTS MATCH :KELIMELER)");
        bag(QStringLiteral(":KELIMELER"), ifade.join(QStringLiteral(" AND ")));
    } else if (!kisa.isEmpty()) {
        // Short words alone: the codes that begin with the first.
        metinKosul << QStringLiteral("m.STOK_KODU >= :S0 AND m.STOK_KODU < :S0SON");
        bag(QStringLiteral(":S0SON"), kisa[0] + ustSinir());
    }
    for (int i = 0; i < kisa.size(); ++i) {
        // A short word must begin a word of the product's text.
        bag(QStringLiteral(":S%1").arg(i), kisa[i]);
        metinKosul << QStringLiteral("(' ' || m.METIN) LIKE '% ' || :S%1 || '%'").arg(i);
    }

    // Conditions on the supplier and the groups alone are counted from the kept summary.
    qsizetype sayimKosulu = 0;
    if (!marka.isEmpty()) {
        ++sayimKosulu;
        kosul << QStringLiteral("s.MARKA = :MARKA");
        bag(QStringLiteral(":MARKA"), marka);
    }
    if (!anaGrup.isEmpty()) {
        const QString onEk = anaGrup.endsWith(u'%') ? anaGrup.chopped(1) : QString();
        if (!anaGrup.endsWith(u'%') || onEk.contains(u'%') || onEk.contains(u'_')) {
            ++sayimKosulu;
            kosul << QStringLiteral("s.GRUP_KODU LIKE :ANAGRUP");
            bag(QStringLiteral(":ANAGRUP"), anaGrup);
        } else if (!onEk.isEmpty()) {
            // A "%"-suffixed group is a prefix: a range on the group index.
            ++sayimKosulu;
            kosul << QStringLiteral("s.GRUP_KODU >= :AG1 AND s.GRUP_KODU < :AG2");
            bag(QStringLiteral(":AG1"), onEk);
            bag(QStringLiteral(":AG2"), onEk + ustSinir());
        }
    }
    if (!altGrup1.isEmpty()) {
        ++sayimKosulu;
        kosul << QStringLiteral("s.KOD_1 = :ALTGRUP1");
        bag(QStringLiteral(":ALTGRUP1"), altGrup1);
    }
    if (!altGrup2.isEmpty()) {
        ++sayimKosulu;
        kosul << QStringLiteral("s.KOD_2 = :ALTGRUP2");
        bag(QStringLiteral(":ALTGRUP2"), altGrup2);
    }
    if (!aracMarka.isEmpty() || !aracModel.isEmpty()) {
        QStringList a;
        if (!aracMarka.isEmpty()) {
            a << QStringLiteral("a.ARAC_MARKA = :ARACMARKA");
            bag(QStringLiteral(":ARACMARKA"), aracMarka);
        }
        if (!aracModel.isEmpty()) {
            a << QStringLiteral("a.ARAC_MODEL = :ARACMODEL");
            bag(QStringLiteral(":ARACMODEL"), aracModel);
        }
        kosul << QStringLiteral("s.STOK_KODU IN (SELECT a.STOK_KODU FROM TB_STOKARAC a WHERE %1)")
                     .arg(a.join(QStringLiteral(" AND ")));
        aracKosulu = kosul.size() - 1;
    }
    if (!muadil.isEmpty()) {
        bool ok = false;
        const qint64 id = muadil.toLongLong(&ok);
        if (!ok || id == 0) {
            hicbiri = true;
        } else {
            // The second term lets the partial index of grouped products answer.
            kosul << QStringLiteral("s.MUADILID = :MUADILID AND s.MUADILID <> 0");
            bag(QStringLiteral(":MUADILID"), id);
        }
    }
    if (!tamamlayici.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 id = tamamlayici.trimmed().toLongLong(&ok);
        const QStringList uyeler = tamamlayiciListesi(tamamlayici);
        if (ok) {
            kosul << QStringLiteral("s.STOK_KODU IN (SELECT d.stok_kodu FROM tb_tamamlayici_urundetay d "
                                    "WHERE d.tamamlayici_id = :TAMID)");
            bag(QStringLiteral(":TAMID"), id);
        } else if (!uyeler.isEmpty()) {
            QJsonArray dizi;
            for (const QString& u : uyeler)
                dizi.append(u);
            kosul << QStringLiteral("s.STOK_KODU IN (SELECT value FROM json_each(:TAMLISTE))");
            bag(QStringLiteral(":TAMLISTE"), QString::fromUtf8(QJsonDocument(dizi).toJson(QJsonDocument::Compact)));
        } else {
            hicbiri = true;
        }
    }
    if (kmp)
        kosul << QStringLiteral("s.STOK_KODU IN (SELECT m.STOK_KODU FROM TB_KAMPANYA m WHERE %1)")
                     .arg(QLatin1String(kAktifKampanya));
    if (yeni)
        kosul << QStringLiteral("s.YENI = 'E'");
    const QString durum = durumKodu(stokDurum);
    if (!durum.isEmpty()) {
        // The state kept with the product: working it out here would visit every product passed.
        // Alone it drives the search through its own index; with another criterion that index
        // would list most of the catalogue, so the other criterion's index drives ("+" keeps
        // the planner off it) and the state is read from that index.
        kosul << (kosul.isEmpty() && metinKosul.isEmpty() ? QStringLiteral("s.ARAMA_DURUM = :DURUM")
                                                          : QStringLiteral("+s.ARAMA_DURUM = :DURUM"));
        bag(QStringLiteral(":DURUM"), durum);
    }
    const bool sayimdan = kosul.size() == sayimKosulu;
    if (hicbiri)
        kosul << QStringLiteral("0");

    // A typed code comes first: the exact product before those that merely contain it.
    const QString tam = metin.trimmed().isEmpty() ? QString() : aramaMetni(metin).remove(u' ');
    const QByteArray tamU = tam.toUtf8();
    // Each row gives its key and its code; the code is read only to find a typed code.
    SonucAnahtarlari sonuc;
    QString sql;
    if (kosul.size() == 1 && aracKosulu == 0 && metinKosul.isEmpty() && !aracMarka.isEmpty() && !aracModel.isEmpty()) {
        // A vehicle make and model alone: its index holds the codes in order; only the few
        // hidden products are looked up, in an index of their own.
        sonuc.tur = SonucAnahtarlari::Tur::Kod;
        sql = QStringLiteral("SELECT 0, a.STOK_KODU FROM TB_STOKARAC a LEFT JOIN TB_STOKSABIT g INDEXED BY "
                             "ix_stoksabit_gizli ON g.STOK_KODU = a.STOK_KODU AND g.WEB_GORUNSUN <> 'E' "
                             "WHERE a.ARAC_MARKA = :ARACMARKA AND a.ARAC_MODEL = :ARACMODEL AND g.STOK_KODU IS NULL "
                             "ORDER BY a.STOK_KODU");
    } else if (kosul.isEmpty() && kisa.isEmpty() && !uzun.isEmpty()) {
        // Long words alone: the trigram index gives the texts nearly in code order already.
        sonuc.tur = SonucAnahtarlari::Tur::Metin;
        sonuc.anahtar = metinSirasiyla(h, uzun, tam);
        return sonuc;
    } else if (kosul.isEmpty() && !metinKosul.isEmpty()) {
        // Text alone: the search texts are kept for the products shown, so they answer by
        // themselves, without visiting each product found.
        sonuc.tur = SonucAnahtarlari::Tur::Metin;
        sql = QStringLiteral("SELECT m.ID, m.STOK_KODU FROM KATALOG_METIN m WHERE ")
            + metinKosul.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY m.STOK_KODU");
    } else {
        if (!metinKosul.isEmpty())
            kosul.prepend(QStringLiteral("s.STOK_KODU IN (SELECT m.STOK_KODU FROM KATALOG_METIN m WHERE %1)")
                              .arg(metinKosul.join(QStringLiteral(" AND "))));
        // The code is read only when a typed code is looked for.
        sql = QStringLiteral("SELECT s.rowid, %1 FROM TB_STOKSABIT s WHERE s.WEB_GORUNSUN = 'E'")
                  .arg(metin.trimmed().isEmpty() ? QStringLiteral("NULL") : QStringLiteral("s.STOK_KODU"));
        for (const QString& k : std::as_const(kosul))
            sql += QStringLiteral(" AND ") + k;
        sql += QStringLiteral(" ORDER BY s.STOK_KODU");
        if (metin.trimmed().isEmpty()) {
            // No typed code to bring forward: the order is the statement's own, so the keys can
            // be read as the rows are shown, once they are counted.
            sonuc.ertelenen = sql + QStringLiteral(" LIMIT %1").arg(kSonucSiniri);
            sonuc.sayim = sayimCumlesi(kosul, sayimdan && !hicbiri);
            sonuc.baglar = baglar;
            return sonuc;
        }
    }
    sql += QStringLiteral(" LIMIT %1").arg(kSonucSiniri);
    std::vector<qint64> onde;
    {
        Cumle q(h, sql);
        for (const auto& [ad, deger] : baglar)
            q.bagla(ad.constData(), deger);
        if (sonuc.tur == SonucAnahtarlari::Tur::Kod) {
            while (q.adim())
                sonuc.kodlar << q.metin(1);
        } else {
            while (q.adim()) {
                if (!tam.isEmpty() && q.kodAyni(1, tam, tamU))
                    onde.push_back(q.tam(0));
                else
                    sonuc.anahtar.push_back(q.tam(0));
            }
        }
    }
    if (!onde.empty())
        sonuc.anahtar.insert(sonuc.anahtar.begin(), onde.begin(), onde.end());
    return sonuc;
}

// What belongs to the customer and the day: condition discounts, multipliers, purchases,
// basket and currencies. Read once per search; every row built later uses the same.
struct MusteriBaglami {
    QString cari;
    QString bugun;  // the clock read once: per row it would cost more than the row
    QHash<QString, double> kosulIsk;  // brand (upper case) -> rate; "" = the condition's general rate
    double carpan = 1, iskCarpan = 1;
    QSet<QString> buYil, gecenYil, sepet;
    QHash<qint64, QString> dovizler;
};

MusteriBaglami baglamOku(sqlite3* h, const QString& cari)
{
    MusteriBaglami b;
    b.cari = cari;
    auto& kosulIsk = b.kosulIsk;
    auto& carpan = b.carpan;
    auto& iskCarpan = b.iskCarpan;
    auto& buYil = b.buYil;
    auto& gecenYil = b.gecenYil;
    auto& sepet = b.sepet;
    {
        Cumle q(h, QStringLiteral("SELECT c.kl_carpan, c.kl_iskcarpan, k.MARKA, k.ISK_ORANI FROM tb_carisabit c "
                                  "LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU AND c.KOSUL_KODU <> '' "
                                  "WHERE c.cari_kod = :CARI"));
        q.bagla(":CARI", cari);
        while (q.adim()) {
            if (q.sayi(0) > 0)
                carpan = q.sayi(0);
            if (q.sayi(1) > 0)
                iskCarpan = q.sayi(1);
            if (!q.bos(3))
                kosulIsk.insert(q.metin(2).toUpper(), q.sayi(3));
        }
    }
    QString& bugun = b.bugun;
    {
        Cumle q(h, QStringLiteral("SELECT substr(GETDATE(), 1, 10)"));
        q.adim();
        bugun = q.metin(0);
    }
    const QString yil = bugun.left(4);
    const QString gecen = QString::number(yil.toInt() - 1);
    if (!cari.isEmpty()) {
        Cumle q(h, QStringLiteral("SELECT DISTINCT h.STOK_KODU, substr(h.STHAR_TARIH, 1, 4) FROM TBLSTHAR h "
                                  "WHERE h.STHAR_ACIKLAMA = :CARI AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= :BAS "
                                  "AND h.STHAR_FTIRSIP IN ('1', '3')"));
        q.bagla(":CARI", cari);
        q.bagla(":BAS", gecen + QStringLiteral("-01-01"));
        while (q.adim())
            (q.metin(1) == yil ? buYil : gecenYil).insert(q.metin(0).toUpper());
        Cumle s(h, QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = :CARI"));
        s.bagla(":CARI", cari);
        while (s.adim())
            sepet.insert(s.metin(0).toUpper());
    }
    auto& dovizler = b.dovizler;
    {
        Cumle q(h, QStringLiteral("SELECT DOVIZ_ID, DOVIZ_ADI FROM TB_DOVIZ"));
        while (q.adim())
            dovizler.insert(q.tam(0), q.metin(1));
    }

    return b;
}

struct Satir {
    QString kod, ad, uretici, marka, aciklama, aciklama1, aciklama2, olcu, raf, durum, durum1, durum2;
    double br1 = 0, br2 = 0, liste = 0, dovFiat = 0, kdv = 0, puan = 0, bakiye[4] = {}, giris = 0, cikis = 0;
    double oran[7] = {};
    qint64 dovTip = 0, muadilGrup = 0, renk = 0;
    std::string kodU8;  // the code as the look-ups bind it
    bool gorunur = false;  // the product's own row was read: it exists and is shown
    double asgari = 0;
    QString ozelDurum;
    double depoGiris[3] = {}, depoCikis[3] = {};
    bool stokVar = false;  // some warehouse, any of them, holds some
    bool yolBak = false;   // its state depends on goods on the way
    // Filled from the result-wide reads below.
    double fabrikaStok = 0;
    bool not_ = false, resim = false, tamamlayiciVar = false, digerSepet = false;
    qint64 muadilSayi = 0;
    bool muadilStokta = false;
    bool kmpNet = false, kmpIsk = false;
    double kmpNetFiyat = 0, kmpIskOrani = 0;
    qint64 kmpNetId = -1, kmpIskId = -1;
    QString kmpAciklama;
    bool kmpAciklamaVar = false;
    QString aracMarkalari;
    std::string aracSon;  // the last make added, to leave out repeats as DISTINCT does
    bool aracVar = false;
    QByteArray stokResmi;
    bool stokResmiVar = false, stokResmiBakildi = false;
};

bool nocaseAyni(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i], d = b[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (d >= 'a' && d <= 'z')
            d = static_cast<char>(d - 'a' + 'A');
        if (c != d)
            return false;
    }
    return true;
}

// The order of NOCASE: ASCII letters folded, then the bytes, a shorter code before a longer one
// it begins. Look-ups made in this order walk an index keyed by code from one end to the other.
bool nocaseOnce(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(a[i]), d = static_cast<unsigned char>(b[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        if (d >= 'a' && d <= 'z')
            d = static_cast<unsigned char>(d - 'a' + 'A');
        if (c != d)
            return c < d;
    }
    return a.size() < b.size();
}

// The hash of a code as NOCASE compares it.
quint32 nocaseOzeti(std::string_view kod)
{
    quint32 o = 2166136261u;
    for (char c : kod) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        o = (o ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return o;
}

// The rows of a block by their codes, for the tables that are read whole and matched here: an
// open table of row numbers, probed without copying the code read.
class KodDizini {
public:
    explicit KodDizini(const std::vector<Satir>& satirlar) : m_satirlar(satirlar)
    {
        size_t boy = 16;
        while (boy < satirlar.size() * 2)
            boy *= 2;
        m_maske = boy - 1;
        m_yuva.assign(boy, -1);
        for (size_t i = 0; i < satirlar.size(); ++i) {
            const std::string_view k = kodu(int(i));
            size_t y = nocaseOzeti(k) & m_maske;
            while (m_yuva[y] >= 0 && !nocaseAyni(kodu(m_yuva[y]), k))
                y = (y + 1) & m_maske;
            if (m_yuva[y] < 0)
                m_yuva[y] = int(i);
        }
    }
    // The row of the code, -1 if it is not in the block.
    int bul(std::string_view kod) const
    {
        size_t y = nocaseOzeti(kod) & m_maske;
        while (m_yuva[y] >= 0) {
            if (nocaseAyni(kodu(m_yuva[y]), kod))
                return m_yuva[y];
            y = (y + 1) & m_maske;
        }
        return -1;
    }

private:
    std::string_view kodu(int i) const
    {
        return m_satirlar[size_t(i)].kodU8;
    }
    const std::vector<Satir>& m_satirlar;
    std::vector<int> m_yuva;
    size_t m_maske = 0;
};

// Texts that repeat from row to row (brands, units, descriptions) are made once and shared by
// the rows that show them: making each again cost more than reading it. A small table by hash;
// a text that does not repeat only replaces another.
class MetinHavuzu {
public:
    QString al(const Cumle& q, int i)
    {
        if (q.bos(i))
            return QString();
        const std::string_view v = q.gorunum(i);
        Yuva& y = m_yuva[nocaseOzeti(v) % kYuva];
        if (!y.dolu || y.bayt != v) {
            y.bayt.assign(v.data(), v.size());
            y.metin = q.metin(i);
            y.dolu = true;
        }
        return y.metin;
    }

private:
    static constexpr size_t kYuva = 512;
    struct Yuva {
        std::string bayt;
        QString metin;
        bool dolu = false;
    };
    std::vector<Yuva> m_yuva = std::vector<Yuva>(kYuva);
};

// Below this many rows a block looks each of its codes up in every table; the first rows a
// window shows are that small, and asking the tables' sizes would cost more than the rows.
constexpr int kBuyukBlok = 32;
// A table is read whole when it has at most this many rows for each row of the block: a
// step through a table costs a fraction of a look-up by code.
constexpr qint64 kTaramaOrani = 4;

// Builds the rows of the result's keys [first, first + count), in that order, and appends them
// to `out`; a key whose product was removed since the search is left out. Every table a row
// shows is read once for the block: a small table whole, matched to the rows here by code, a
// large one by one look-up per code with every flag of the row in the same statement. The
// catalogue view's columns are worked out here from the product and its warehouses, as the
// view does; joined per code, the view cost most of the row.
void satirlariKur(sqlite3* h, const MusteriBaglami& b, bool katalog, const SonucAnahtarlari& anahtarlar, int first,
                  int count, QHash<QString, qint64>& boyutlar, QList<QList<QVariant>>& out)
{
    if (count <= 0)
        return;
    const OkumaKaydi okuma(h);
    const QString& cari = b.cari;
    const QString& bugun = b.bugun;
    const auto& kosulIsk = b.kosulIsk;
    const double carpan = b.carpan, iskCarpan = b.iskCarpan;
    const auto& buYil = b.buYil;
    const auto& gecenYil = b.gecenYil;
    const auto& sepet = b.sepet;
    const auto& dovizler = b.dovizler;

    // The table's size for choosing how to read it: the highest rowid is read from the end of
    // the tree, COUNT(*) would read every page of a large table. Read once per result.
    auto satirSayisi = [h, &boyutlar](const char* tablo) {
        const QString ad = QLatin1String(tablo);
        auto it = boyutlar.constFind(ad);
        if (it != boyutlar.constEnd())
            return *it;
        Cumle q(h, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(ad));
        q.adim();
        return *boyutlar.insert(ad, q.tam(0));
    };
    const bool buyuk = count >= kBuyukBlok;
    auto butunOkunsun = [&](qint64 boyut) { return buyuk && boyut <= qint64(count) * kTaramaOrani; };
    // The warehouse and vehicle tables have no rowid; each product has a few rows in them.
    auto urunBasina = [&](qint64 kat) { return buyuk ? satirSayisi("TB_STOKSABIT") * kat : 0; };

    // The product's own row: the columns the catalogue view takes from it (0-27).
    static const QString kolonlar = QStringLiteral(
        "s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2, "  // 0-6
        "s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA, s.LISTE_FIAT, s.DOV_FIAT, s.DOV_TIP, s.KDV_ORANI, "   // 7-13
        "s.ORAN1, s.ORAN2, s.ORAN3, s.ORAN4, s.ORAN5, s.ORAN6, s.ORAN7, s.STOKPUAN, s.MUADILID, "    // 14-22
        "s.RAF_KODU, s.RENK_KODU, s.ASGARI_STOK, s.OZEL_DURUM, s.WEB_GORUNSUN");                    // 23-27
    std::vector<Satir> satirlar;
    satirlar.reserve(size_t(count));
    MetinHavuzu havuz;
    {
        // Column 0 is the code the key names; the product's columns follow.
        auto urunOku = [&havuz](Satir& s, const Cumle& q) {
            s.kodU8 = q.gorunum(0);
            if (q.bos(1) || q.gorunum(28) != "E") {
                s.kod = q.metin(0);
                return;  // removed or hidden since the search: the code alone
            }
            s.gorunur = true;
            s.kod = q.metin(1);
            s.ad = havuz.al(q, 2);
            s.uretici = q.metin(3);
            s.marka = havuz.al(q, 4);
            s.aciklama = havuz.al(q, 5);
            s.aciklama1 = havuz.al(q, 6);
            s.aciklama2 = havuz.al(q, 7);
            s.olcu = havuz.al(q, 8);
            s.br1 = q.sayi(9);
            s.br2 = q.sayi(10);
            s.liste = q.sayi(11);
            s.dovFiat = q.sayi(12);
            s.dovTip = q.tam(13);
            s.kdv = q.sayi(14);
            for (int k = 0; k < 7; ++k)
                s.oran[k] = q.sayi(15 + k);
            s.puan = q.sayi(22);
            s.muadilGrup = q.tam(23);
            s.raf = havuz.al(q, 24);
            s.renk = q.tam(25);
            s.asgari = q.sayi(26);
            s.ozelDurum = havuz.al(q, 27);
        };
        std::vector<char> bulundu(size_t(count), 0);  // a key whose product was removed leaves the block
        if (anahtarlar.tur == SonucAnahtarlari::Tur::Urun && butunOkunsun(satirSayisi("TB_STOKSABIT"))) {
            // Most of the catalogue: the products in the order they are stored, matched by key.
            std::vector<std::pair<qint64, int>> yer;  // (rowid, row), in the table's order
            yer.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                yer.emplace_back(anahtarlar.anahtar[size_t(first + i)], i);
            std::sort(yer.begin(), yer.end());
            satirlar.resize(size_t(count));
            Cumle q(h, QStringLiteral("SELECT s.STOK_KODU, %1, s.rowid FROM TB_STOKSABIT s").arg(kolonlar));
            size_t y = 0;
            while (y < yer.size() && q.adim()) {
                const qint64 rowid = q.tam(29);
                while (y < yer.size() && yer[y].first < rowid)
                    ++y;
                if (y == yer.size() || yer[y].first != rowid)
                    continue;
                urunOku(satirlar[size_t(yer[y].second)], q);
                bulundu[size_t(yer[y].second)] = 1;
                ++y;
            }
        } else {
            QString sql;
            switch (anahtarlar.tur) {
            case SonucAnahtarlari::Tur::Metin:
                sql = QStringLiteral("SELECT m.STOK_KODU, %1 FROM KATALOG_METIN m LEFT JOIN TB_STOKSABIT s "
                                     "ON s.STOK_KODU = m.STOK_KODU WHERE m.ID = :K");
                break;
            case SonucAnahtarlari::Tur::Urun:
                sql = QStringLiteral("SELECT s.STOK_KODU, %1 FROM TB_STOKSABIT s WHERE s.rowid = :K");
                break;
            case SonucAnahtarlari::Tur::Kod:
                sql = QStringLiteral("SELECT :K, %1 FROM TB_STOKSABIT s WHERE s.STOK_KODU = :K");
                break;
            }
            Cumle q(h, sql.arg(kolonlar));
            satirlar.resize(size_t(count));
            // Keys are looked up in their own order: the pages of a large table are then read
            // one after the other. The codes of a vehicle's list are in order already.
            std::vector<int> sira(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                sira[size_t(i)] = i;
            if (anahtarlar.tur != SonucAnahtarlari::Tur::Kod)
                std::sort(sira.begin(), sira.end(), [&](int a, int b) {
                    return anahtarlar.anahtar[size_t(first + a)] < anahtarlar.anahtar[size_t(first + b)];
                });
            for (const int i : sira) {
                Satir& s = satirlar[size_t(i)];
                if (anahtarlar.tur == SonucAnahtarlari::Tur::Kod) {
                    s.kodU8 = anahtarlar.kodlar[first + i].toStdString();
                    q.baglaMetin(":K", s.kodU8);
                } else {
                    q.bagla(":K", qint64(anahtarlar.anahtar[size_t(first + i)]));
                }
                if (q.adim()) {
                    urunOku(s, q);
                    bulundu[size_t(i)] = 1;
                } else if (anahtarlar.tur == SonucAnahtarlari::Tur::Kod) {
                    // A code the vehicle index lists whose product is gone.
                    s.kod = anahtarlar.kodlar[first + i];
                    bulundu[size_t(i)] = 1;
                }
                q.sifirla();
            }
        }
        size_t k = 0;
        for (size_t i = 0; i < satirlar.size(); ++i)
            if (bulundu[i]) {
                if (k != i)
                    satirlar[k] = std::move(satirlar[i]);
                ++k;
            }
        satirlar.resize(k);
    }
    if (satirlar.empty())
        return;
    const KodDizini dizin(satirlar);

    // Warehouses: the first three of the warehouse order give the balances and states; any
    // warehouse holding some makes the product count as in stock among its equivalents.
    const bool stokButun = butunOkunsun(urunBasina(2));
    {
        qint64 depo[3] = {};
        bool depoTanimli[3] = {};
        {
            Cumle q(h, QStringLiteral("SELECT (SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 1), "
                                      "(SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 2), "
                                      "(SELECT DEPO_KODU FROM TB_DEPOLAR WHERE SIRA = 3)"));
            q.adim();
            for (int k = 0; k < 3; ++k) {
                depoTanimli[k] = !q.bos(k);
                depo[k] = q.tam(k);
            }
        }
        // Columns from 1: warehouse, carried over, in, out.
        auto depoSatiri = [&](Satir& s, const Cumle& q) {
            const double devir = q.sayi(2), giris = q.sayi(3), cikis = q.sayi(4);
            const double kalan = devir + giris - cikis;
            if (kalan > 0)
                s.stokVar = true;
            const qint64 kod = q.tam(1);
            for (int k = 0; k < 3; ++k)
                if (depoTanimli[k] && kod == depo[k]) {
                    s.bakiye[k + 1] = kalan;
                    s.depoGiris[k] = giris;
                    s.depoCikis[k] = cikis;
                }
        };
        if (stokButun) {
            Cumle q(h, QStringLiteral("SELECT p.STOK_KODU, p.DEPO_KODU, p.DEVIR_MIK, p.GIRIS_MIK, p.CIKIS_MIK "
                                      "FROM TBLSTOKPH p"));
            while (q.adim()) {
                const int i = dizin.bul(q.gorunum(0));
                if (i >= 0)
                    depoSatiri(satirlar[size_t(i)], q);
            }
        } else {
            Cumle q(h, QStringLiteral("SELECT p.STOK_KODU, p.DEPO_KODU, p.DEVIR_MIK, p.GIRIS_MIK, p.CIKIS_MIK "
                                      "FROM TBLSTOKPH p WHERE p.STOK_KODU = :K"));
            for (Satir& s : satirlar) {
                q.baglaMetin(":K", s.kodU8);
                while (q.adim())
                    depoSatiri(s, q);
                q.sifirla();
            }
        }
    }
    // The view's balances and states.
    auto durumu = [](double bakiye, double asgari) {
        return bakiye > asgari ? QStringLiteral("1VAR") : bakiye > 0 ? QStringLiteral("2KRT") : QStringLiteral("5YOK");
    };
    qint64 yolSayisi = 0;
    for (Satir& s : satirlar) {
        if (!s.gorunur)
            continue;
        s.bakiye[0] = s.bakiye[1] + s.bakiye[2] + s.bakiye[3];
        s.giris = s.depoGiris[0] + s.depoGiris[1] + s.depoGiris[2];
        s.cikis = s.depoCikis[0] + s.depoCikis[1] + s.depoCikis[2];
        s.durum1 = durumu(s.bakiye[1], s.asgari);
        s.durum2 = durumu(s.bakiye[2], s.asgari);
        if (s.bakiye[0] > s.asgari)
            s.durum = QStringLiteral("1VAR");
        else if (s.bakiye[0] > 0)
            s.durum = QStringLiteral("2KRT");
        else if (!s.ozelDurum.isEmpty())
            s.durum = s.ozelDurum;
        else {
            s.durum = QStringLiteral("5YOK");
            s.yolBak = true;
            ++yolSayisi;
        }
    }
    if (yolSayisi > 0) {
        // Goods ordered from a supplier and not yet received.
        static const char* const yolda =
            "y.STHAR_GCKOD = 'G' AND y.STHAR_HTUR = 'H' AND y.STHAR_GCMIK > y.FIRMA_DOVTUT";
        if (buyuk && satirSayisi("TBLSIPATRA") <= yolSayisi * kTaramaOrani) {
            Cumle q(h, QStringLiteral("SELECT DISTINCT y.STOK_KODU FROM TBLSIPATRA y WHERE %1").arg(QLatin1String(yolda)));
            while (q.adim()) {
                const int i = dizin.bul(q.gorunum(0));
                if (i >= 0 && satirlar[size_t(i)].yolBak)
                    satirlar[size_t(i)].durum = QStringLiteral("3YOL");
            }
        } else {
            Cumle q(h, QStringLiteral("SELECT 1 FROM TBLSIPATRA y WHERE y.STOK_KODU = :K AND %1 LIMIT 1")
                           .arg(QLatin1String(yolda)));
            for (Satir& s : satirlar) {
                if (!s.yolBak)
                    continue;
                q.baglaMetin(":K", s.kodU8);
                if (q.adim())
                    s.durum = QStringLiteral("3YOL");
                q.sifirla();
            }
        }
    }

    // What each row shows of other tables. A table read whole is matched here; the others are
    // asked in one statement per code.
    static const char* const resimUzantisi = "upper(substr(e.DOSYAADI, -3)) IN ('JPG', 'PNG', 'BMP', 'GIF')";
    auto aracEkle = [](Satir& s, std::string_view marka) {
        if (s.aracVar && nocaseAyni(marka, s.aracSon))
            return;
        QString m = QString::fromUtf8(marka.data(), qsizetype(marka.size()));
        s.aracMarkalari = s.aracVar ? s.aracMarkalari + u',' + m : m;
        s.aracSon.assign(marka.data(), marka.size());
        s.aracVar = true;
    };
    QStringList sorulacak;  // the per-code statement's columns
    enum Bayrak { Fabrika, Not, Evrak, Tamamlayici, Sepet, Arac, Resim };
    std::vector<Bayrak> sorulanlar;
    auto butun = [&](const QString& sql, const auto& islev) {
        Cumle q(h, sql);
        q.bagla(":CARI", cari);
        while (q.adim()) {
            const int i = dizin.bul(q.gorunum(0));
            if (i >= 0)
                islev(satirlar[size_t(i)], q);
        }
    };
    // A table read whole, or its column asked per code.
    auto bayrak = [&](const char* tablo, const QString& butunSql, const auto& islev, const QString& soru, Bayrak b) {
        if (butunOkunsun(buyuk ? satirSayisi(tablo) : 0)) {
            butun(butunSql, islev);
        } else {
            sorulacak << soru;
            sorulanlar.push_back(b);
        }
    };
    bayrak("TB_TEDARIKCISTOK", QStringLiteral("SELECT f.STOK_KODU, f.FABRIKA_STOK FROM TB_TEDARIKCISTOK f"),
           [](Satir& s, const Cumle& q) { s.fabrikaStok = q.sayi(1); },
           QStringLiteral("(SELECT f.FABRIKA_STOK FROM TB_TEDARIKCISTOK f WHERE f.STOK_KODU = :K)"), Fabrika);
    bayrak("TB_STOKNOT", QStringLiteral("SELECT n.STOK_KODU FROM TB_STOKNOT n"),
           [](Satir& s, const Cumle&) { s.not_ = true; },
           QStringLiteral("EXISTS (SELECT 1 FROM TB_STOKNOT n WHERE n.STOK_KODU = :K)"), Not);
    if (butunOkunsun(buyuk ? satirSayisi("TBLEVRAK") : 0)) {
        butun(QStringLiteral("SELECT e.KOD FROM TBLEVRAK e"), [](Satir& s, const Cumle&) { s.resim = true; });
        // The first picture by its number; one without its bytes shows none.
        if (katalog)
            butun(QStringLiteral("SELECT e.KOD, e.BILGI FROM TBLEVRAK e WHERE %1 ORDER BY e.INCKEYNO")
                      .arg(QLatin1String(resimUzantisi)),
                  [](Satir& s, const Cumle& q) {
                      if (s.stokResmiBakildi)
                          return;
                      s.stokResmiBakildi = true;
                      s.stokResmiVar = !q.bos(1);
                      if (s.stokResmiVar)
                          s.stokResmi = q.blob(1);
                  });
    } else {
        sorulacak << QStringLiteral("EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = :K)");
        sorulanlar.push_back(Evrak);
        if (katalog) {
            sorulacak << QStringLiteral("(SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = :K AND %1 "
                                        "ORDER BY e.INCKEYNO LIMIT 1)")
                             .arg(QLatin1String(resimUzantisi));
            sorulanlar.push_back(Resim);
        }
    }
    bayrak("tb_tamamlayici_urundetay", QStringLiteral("SELECT d.stok_kodu FROM tb_tamamlayici_urundetay d"),
           [](Satir& s, const Cumle&) { s.tamamlayiciVar = true; },
           QStringLiteral("EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay d WHERE d.stok_kodu = :K)"), Tamamlayici);
    bayrak("tb_sepet", QStringLiteral("SELECT b.stok_kodu FROM tb_sepet b WHERE b.cari_kodu <> :CARI"),
           [](Satir& s, const Cumle&) { s.digerSepet = true; },
           QStringLiteral("EXISTS (SELECT 1 FROM tb_sepet b WHERE b.stok_kodu = :K AND b.cari_kodu <> :CARI)"), Sepet);
    // The vehicle makes in the order of the vehicle table's key, each once whatever its case.
    if (butunOkunsun(urunBasina(2)))
        butun(QStringLiteral("SELECT a.STOK_KODU, a.ARAC_MARKA FROM TB_STOKARAC a "
                             "ORDER BY a.STOK_KODU, a.ARAC_MARKA, a.ARAC_MODEL"),
              [&aracEkle](Satir& s, const Cumle& q) { aracEkle(s, q.gorunum(1)); });
    else {
        sorulacak << QStringLiteral("(SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = :K)");
        sorulanlar.push_back(Arac);
    }
    if (!sorulacak.isEmpty()) {
        Cumle q(h, QStringLiteral("SELECT ") + sorulacak.join(QStringLiteral(", ")));
        q.bagla(":CARI", cari);
        for (Satir& s : satirlar) {
            q.baglaMetin(":K", s.kodU8);
            q.adim();
            for (int k = 0; k < int(sorulanlar.size()); ++k) {
                switch (sorulanlar[size_t(k)]) {
                case Fabrika: s.fabrikaStok = q.sayi(k); break;
                case Not: s.not_ = q.tam(k) != 0; break;
                case Evrak: s.resim = q.tam(k) != 0; break;
                case Tamamlayici: s.tamamlayiciVar = q.tam(k) != 0; break;
                case Sepet: s.digerSepet = q.tam(k) != 0; break;
                case Arac: s.aracMarkalari = q.metin(k); break;
                case Resim:
                    s.stokResmiVar = !q.bos(k);
                    if (s.stokResmiVar)
                        s.stokResmi = q.blob(k);
                    break;
                }
            }
            q.sifirla();
        }
    }

    // Active campaigns: the newest net-price one sets the price, the newest percentage one
    // the discount; the text is the net-price campaign's before the percentage one's.
    auto kampanya = [](Satir& s, const Cumle& q) {
        const qint64 tip = q.tam(1), id = q.tam(2);
        if (tip == 1 && id > s.kmpNetId) {
            s.kmpNet = true;
            s.kmpNetId = id;
            s.kmpNetFiyat = q.sayi(3);
        } else if (tip == 2 && id > s.kmpIskId) {
            s.kmpIsk = true;
            s.kmpIskId = id;
            s.kmpIskOrani = q.sayi(4);
        } else {
            return;
        }
        // The row just taken is the text's one unless a net-price campaign outranks it.
        if (tip == 1 || !s.kmpNet) {
            s.kmpAciklama = q.metin(5);
            s.kmpAciklamaVar = true;
        }
    };
    {
        const QString kmp = QStringLiteral("SELECT m.STOK_KODU, m.TIPI, m.KAMPANYA_ID, m.NET_FIYAT, m.ISK_ORANI, "
                                           "IFNULL(m.ACIKLAMA, '') FROM TB_KAMPANYA m "
                                           "WHERE :BUGUN BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)");
        if (butunOkunsun(buyuk ? satirSayisi("TB_KAMPANYA") : 0)) {
            Cumle q(h, kmp);
            q.bagla(":BUGUN", bugun);
            while (q.adim()) {
                const int i = dizin.bul(q.gorunum(0));
                if (i >= 0)
                    kampanya(satirlar[size_t(i)], q);
            }
        } else {
            Cumle q(h, kmp + QStringLiteral(" AND m.STOK_KODU = :K"));
            q.bagla(":BUGUN", bugun);
            for (Satir& s : satirlar) {
                q.baglaMetin(":K", s.kodU8);
                while (q.adim())
                    kampanya(s, q);
                q.sifirla();
            }
        }
    }

    // Equivalents: members of each group met in the block, with whether each has stock. A
    // member in the block is not asked again.
    {
        struct Grup {
            qint64 uye = 0, stokta = 0;
        };
        std::unordered_map<qint64, Grup> gruplar;
        std::vector<signed char> kendiStok(satirlar.size(), -1);  // -1: not met as a member
        // Groups and members are looked up in the order of their indexes: in a large catalogue
        // each page is then read once instead of again for every group it holds.
        std::vector<qint64> sirali;
        for (const Satir& s : satirlar)
            if (s.muadilGrup != 0 && gruplar.emplace(s.muadilGrup, Grup{}).second)
                sirali.push_back(s.muadilGrup);
        std::sort(sirali.begin(), sirali.end());
        std::vector<std::pair<std::string, qint64>> disaridakiler;  // members outside the block
        {
            Cumle uyeler(h, QStringLiteral("SELECT q.STOK_KODU FROM TB_STOKSABIT q WHERE q.MUADILID = :G AND q.MUADILID <> 0"));
            for (const qint64 grup : sirali) {
                Grup& g = gruplar[grup];
                uyeler.bagla(":G", grup);
                while (uyeler.adim()) {
                    ++g.uye;
                    const int i = dizin.bul(uyeler.gorunum(0));
                    if (i < 0) {
                        disaridakiler.emplace_back(std::string(uyeler.gorunum(0)), grup);
                        continue;
                    }
                    const bool var = satirlar[size_t(i)].stokVar;
                    kendiStok[size_t(i)] = var ? 1 : 0;
                    if (var)
                        ++g.stokta;
                }
                uyeler.sifirla();
            }
        }
        std::sort(disaridakiler.begin(), disaridakiler.end(),
                  [](const auto& a, const auto& b) { return nocaseOnce(a.first, b.first); });
        Cumle stokta(h, QStringLiteral("SELECT EXISTS (SELECT 1 FROM TBLSTOKPH p WHERE p.STOK_KODU = :K AND "
                                       "p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK > 0)"));
        for (const auto& [kod, grup] : disaridakiler) {
            stokta.baglaMetin(":K", kod);
            stokta.adim();
            if (stokta.tam(0) != 0)
                ++gruplar[grup].stokta;
            stokta.sifirla();
        }
        for (size_t i = 0; i < satirlar.size(); ++i) {
            Satir& s = satirlar[i];
            if (s.muadilGrup == 0 || kendiStok[i] < 0)
                continue;
            const Grup& g = gruplar[s.muadilGrup];
            s.muadilSayi = g.uye - 1;
            s.muadilStokta = g.stokta - kendiStok[i] > 0;
        }
    }

    const int kolonSayisi = int(sonucKolonlari(katalog).size());
    out.reserve(out.size() + qsizetype(satirlar.size()));
    for (const Satir& s : satirlar) {
        QList<QVariant> r;
        r.reserve(kolonSayisi);
        // The customer's sets are often empty; the upper-case copy is made only to look in them.
        const bool ikonAranir = !buYil.isEmpty() || !gecenYil.isEmpty() || !sepet.isEmpty();
        const QString kodU = ikonAranir ? s.kod.toUpper() : QString();
        const double liste = s.liste;
        const int kampanya = s.kmpNet ? 1 : (s.kmpIsk ? 2 : 0);
        // The basket's price rule: a net-price campaign replaces the price; otherwise the list
        // discounts, the customer's condition discount (the brand's own before the general
        // rate) and a percentage campaign come off the list price.
        double net;
        if (s.kmpNet) {
            net = yuvarla2(s.kmpNetFiyat);
        } else {
            double f = liste;
            for (double o : s.oran)
                f *= 1 - o / 100.0;
            double k = 0;
            if (!kosulIsk.isEmpty()) {
                const QString markaU = s.marka.toUpper();
                k = kosulIsk.contains(markaU) ? kosulIsk.value(markaU) : kosulIsk.value(QString(), 0);
            }
            f *= 1 - k / 100.0;
            if (s.kmpIsk)
                f *= 1 - s.kmpIskOrani / 100.0;
            net = yuvarla2(f);
        }
        const double kdvNet = yuvarla2(net * (1 + s.kdv / 100.0));
        const double sizin = yuvarla2(kdvNet * carpan);
        const double iskFiat = yuvarla2(sizin * iskCarpan);

        QString ikon;
        if (ikonAranir) {
            if (buYil.contains(kodU))
                ikon += u'1';
            if (gecenYil.contains(kodU))
                ikon += u'2';
            if (sepet.contains(kodU))
                ikon += u'3';
        }
        if (s.digerSepet)
            ikon += u'4';

        int muadilDurum = 0;
        if (s.muadilSayi > 0)
            muadilDurum = s.muadilStokta ? 1 : 2;

        auto ekle = [&r](const auto& v) { r.emplaceBack(v); };
        ekle(s.kod);
        ekle(s.ad);
        ekle(s.resim ? QStringLiteral("1") : QStringLiteral("0"));
        if (katalog)
            r.emplaceBack(s.stokResmiVar ? QVariant(s.stokResmi) : QVariant());
        ekle(int(s.not_));
        ekle(s.uretici);
        ekle(s.marka);
        ekle(s.aracMarkalari);
        ekle(s.aciklama);
        ekle(s.aciklama1);
        ekle(s.aciklama2);
        ekle(ikon);
        ekle(muadilDurum);
        ekle(s.muadilGrup == 0 ? QString() : QString::number(s.muadilGrup));
        ekle(int(s.tamamlayiciVar));
        ekle(int(s.kmpAciklamaVar && !s.kmpAciklama.trimmed().isEmpty()));
        ekle(s.olcu);
        ekle(s.br1);
        ekle(s.br2);
        ekle(s.durum);
        ekle(s.durum1);
        ekle(s.durum2);
        ekle(s.fabrikaStok > 0 ? QStringLiteral("1") : QStringLiteral("0"));
        ekle(s.giris);
        ekle(s.cikis);
        for (double v : s.bakiye)
            ekle(v);
        ekle(kampanya);
        ekle(s.dovFiat);
        ekle(dovizler.value(s.dovTip));
        ekle(liste);
        ekle(s.puan);
        ekle(yuvarla2(s.puan * net / 100.0));
        for (double o : s.oran)
            ekle(o);
        ekle(net);
        ekle(kdvNet);
        ekle(sizin);
        ekle(iskFiat);
        ekle(s.raf);
        ekle(int(s.renk));
        out << std::move(r);
    }
}

// The keys of a search without text, read from a statement left open after the search: the
// row count and the first rows are known before all the keys are read, and every key comes
// from the one snapshot the open statement holds. The connection reads it to its end before a
// write or a transaction on it, or before the next search.
class AnahtarAkisi : public db::RowStream {
public:
    AnahtarAkisi(sqlite3* h, const SonucAnahtarlari& a) : m_q(std::make_unique<Cumle>(h, a.ertelenen))
    {
        for (const auto& [ad, deger] : a.baglar)
            m_q->bagla(ad.constData(), deger);
    }
    qsizetype okunan() const { return qsizetype(m_anahtar.size()); }
    // The keys [first, first + count) as a result of their own.
    SonucAnahtarlari dilim(qsizetype first, qsizetype count) const
    {
        SonucAnahtarlari d;
        d.tur = SonucAnahtarlari::Tur::Urun;
        const auto bas = m_anahtar.begin() + std::min(first, okunan());
        d.anahtar.assign(bas, m_anahtar.begin() + std::min(first + count, okunan()));
        return d;
    }
    // Reads keys until there are `n` or the statement has no more.
    void oku(qsizetype n)
    {
        QList<QList<QVariant>> bos;
        while (okunan() < n && !atEnd())
            read(int(std::min<qsizetype>(n - okunan(), 4096)), bos);
    }

protected:
    bool pull(int count, QList<QList<QVariant>>&) override
    {
        try {
            for (int i = 0; i < count; ++i) {
                if (!m_q->adim()) {
                    m_q.reset();  // lets go of the snapshot
                    return false;
                }
                m_anahtar.push_back(m_q->tam(0));
            }
        } catch (...) {
            m_q.reset();
            throw;
        }
        return true;
    }

private:
    std::unique_ptr<Cumle> m_q;
    std::vector<qint64> m_anahtar;
};

// The keys read at the search: the grid's first block.
constexpr qsizetype kIlkAnahtarlar = 128;

// A search's result whose rows are built as they are read. It keeps the connection it was
// made on; the connection outlives the pages that show results.
class AramaKaynagi : public db::RowSource {
public:
    AramaKaynagi(db::Connection& c, MusteriBaglami b, bool katalog, SonucAnahtarlari anahtarlar,
                 std::shared_ptr<AnahtarAkisi> akis = {}, int sayi = 0)
        : m_c(c), m_b(std::move(b)), m_katalog(katalog), m_anahtarlar(std::move(anahtarlar)),
          m_kolonlar(sonucKolonlari(katalog)), m_akis(std::move(akis)), m_sayi(sayi)
    {
    }
    QStringList columns() const override { return m_kolonlar; }
    int rowCount() const override { return m_akis ? m_sayi : m_anahtarlar.boyut(); }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override
    {
        sqlite3* h = db::embedded::handleOf(m_c);
        if (!h)
            throw db::DbError(db::DbError::Kind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"));
        first = std::max(0, first);
        count = std::min(count, rowCount() - first);
        if (count > 0) {
            try {
                if (m_akis) {
                    // Past the first block, the rest at once: the snapshot is held no longer than that.
                    if (first + count > m_akis->okunan())
                        m_akis->oku(m_sayi);
                    satirlariKur(h, m_b, m_katalog, m_akis->dilim(first, count), 0, count, m_boyutlar, out);
                } else {
                    satirlariKur(h, m_b, m_katalog, m_anahtarlar, first, count, m_boyutlar, out);
                }
            } catch (const db::DbError& e) {
                if (e.kind() != db::DbError::Kind::Sql)
                    throw;
                throw m_c.embeddedError(e.message(), e.statement());
            }
        }
    }

private:
    db::Connection& m_c;
    MusteriBaglami m_b;
    bool m_katalog;
    SonucAnahtarlari m_anahtarlar;
    QStringList m_kolonlar;
    QHash<QString, qint64> m_boyutlar;  // table sizes, by name
    std::shared_ptr<AnahtarAkisi> m_akis;
    int m_sayi = 0;
};

void aramaYap(db::ProcContext& ctx, bool katalog)
{
    sqlite3* h = db::embedded::handleOf(ctx.connection());
    if (!h)
        throw db::DbError(db::DbError::Kind::Procedure, QStringLiteral("ap_Liste yalnızca gömülü veritabanında çalışır"));
    db::Connection& c = ctx.connection();
    const AramaIstegi istek = istekOku(ctx);
    // An earlier search's keys still being read hold the snapshot they began in.
    if (std::dynamic_pointer_cast<AnahtarAkisi>(c.openStream()))
        c.settleStream();
    const OkumaKaydi okuma(h);
    SonucAnahtarlari anahtarlar = kodlariBul(h, istek);
    std::shared_ptr<AnahtarAkisi> akis;
    int sayi = 0;
    if (!anahtarlar.ertelenen.isEmpty()) {
        Cumle q(h, anahtarlar.sayim);
        for (const auto& [ad, deger] : anahtarlar.baglar)
            q.bagla(ad.constData(), deger);
        if (q.adim())
            sayi = int(q.tam(0));
        // Read inside this read transaction: the open statement keeps its snapshot after it.
        // Inside a caller's transaction they are all read now: its writes and its end must
        // not meet an open read.
        akis = std::make_shared<AnahtarAkisi>(h, anahtarlar);
        akis->oku(c.inTransaction() || sayi <= kIlkAnahtarlar ? sayi + 1 : kIlkAnahtarlar);
    }
    ctx.rowSource = std::make_shared<AramaKaynagi>(c, baglamOku(h, istek.cari), katalog, std::move(anahtarlar), akis, sayi);
    if (akis && !akis->atEnd())
        c.keepStream(akis);
}

db::ProcSignature aramaImzasi(const QString& ad)
{
    db::ProcSignature s;
    s.name = ad;
    auto p = [&s](const char* n, db::ParamType t) {
        db::ProcParam x;
        x.name = QString::fromLatin1(n);
        x.type = t;
        x.hasDefault = true;
        x.defaultValue = t == db::ParamType::Bool ? QVariant(false) : QVariant(QString());
        s.params << x;
    };
    using T = db::ParamType;
    p("METIN", T::Text);
    p("MARKA", T::Text);
    p("CARIKOD", T::Text);
    p("ANAGRUP", T::Text);
    p("ALTGRUP1", T::Text);
    p("ALTGRUP2", T::Text);
    p("ARACMARKA", T::Text);
    p("ARACMODEL", T::Text);
    p("MUADIL", T::Text);
    p("TAMAMLAYICI", T::Text);
    p("STOKDURUM", T::Text);
    p("KMP", T::Bool);
    p("YENI", T::Bool);
    p("ISPLASIYER", T::Bool);
    return s;
}

} // namespace

db::ResultSet sonucOku(db::Connection& c, const QString& sql)
{
    sqlite3* h = db::embedded::handleOf(c);
    if (!h)
        throw db::DbError(db::DbError::Kind::Procedure, QStringLiteral("Yalnızca gömülü veritabanında okunur"));
    Cumle q(h, sql);
    db::ResultSet r;
    const int n = q.kolonSayisi();
    for (int i = 0; i < n; ++i)
        r.columns << q.kolonAdi(i);
    while (q.adim()) {
        QList<QVariant> satir;
        satir.reserve(n);
        for (int i = 0; i < n; ++i)
            satir << q.deger(i);
        r.rows << std::move(satir);
    }
    return r;
}

QString aramaMetni(const QString& s)
{
    const QString f = db::embedded::foldTurkish(s);
    QString out;
    out.reserve(f.size());
    bool bosluk = false;
    for (const QChar c : f) {
        if (c.isLetterOrNumber()) {
            if (bosluk && !out.isEmpty())
                out += u' ';
            bosluk = false;
            out += c.unicode() < 128 ? c : c.toUpper();
        } else if (c.isSpace()) {
            bosluk = true;
        }
        // other characters (punctuation, symbols, wildcards) are dropped
    }
    return out;
}

QStringList aramaKelimeleri(const QString& metin, const RobotSozlugu& robot)
{
    QStringList sonuc;
    for (const QString& k : aramaMetni(metin).split(u' ', Qt::SkipEmptyParts)) {
        const QString d = robot.yanlisDogru.value(k, k);
        for (const QString& p : d.split(u' ', Qt::SkipEmptyParts))
            if (!sonuc.contains(p) && sonuc.size() < kEnFazlaKelime)
                sonuc << p;
    }
    return sonuc;
}

QStringList tamamlayiciListesi(const QString& metin)
{
    const QString t = metin.trimmed();
    if (!t.startsWith(u'(') || !t.endsWith(u')'))
        return {};
    QStringList l;
    int i = 1;
    const int son = int(t.size()) - 1;
    while (i < son) {
        while (i < son && (t[i].isSpace() || t[i] == u','))
            ++i;
        if (i >= son)
            break;
        if (t[i] != u'\'')
            return {};
        ++i;
        QString kod;
        while (i < son) {
            if (t[i] == u'\'') {
                if (i + 1 < son && t[i + 1] == u'\'') {
                    kod += u'\'';
                    i += 2;
                    continue;
                }
                break;
            }
            kod += t[i++];
        }
        if (i >= son)
            return {};  // unterminated
        ++i;
        l << turkceGeriCevir(kod);
    }
    return l;
}

QString turkceGeriCevir(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case 0x00DE: c = QChar(0x015E); break;  // Þ → Ş
        case 0x00FE: c = QChar(0x015F); break;  // þ → ş
        case 0x00DD: c = QChar(0x0130); break;  // Ý → İ
        case 0x00FD: c = QChar(0x0131); break;  // ý → ı
        case 0x00D0: c = QChar(0x011E); break;  // Ð → Ğ
        case 0x00F0: c = QChar(0x011F); break;  // ð → ğ
        default: break;
        }
    }
    return r;
}

void aramaSirasiniYenile(sqlite3* h, bool trigramDizini)
{
    // Two passes through negative ids: a single one would collide with ids not yet moved.
    QByteArray sql =
        "UPDATE KATALOG_SIRA SET SINIR = -9223372036854775808; "
        "CREATE TEMP TABLE katalog_yeni_sira AS "
        "SELECT ID AS ESKI, ROW_NUMBER() OVER (ORDER BY STOK_KODU) AS YENI FROM KATALOG_METIN; "
        "UPDATE KATALOG_METIN SET ID = -t.YENI FROM temp.katalog_yeni_sira t WHERE t.ESKI = KATALOG_METIN.ID; "
        "UPDATE KATALOG_METIN SET ID = -ID WHERE ID < 0; "
        "DROP TABLE temp.katalog_yeni_sira; "
        "UPDATE KATALOG_SIRA SET SINIR = (SELECT IFNULL(MAX(ID), 0) FROM KATALOG_METIN);";
    if (trigramDizini)
        sql += " INSERT INTO KATALOG_FTS(KATALOG_FTS) VALUES ('rebuild');"
               " INSERT INTO KATALOG_FTS(KATALOG_FTS) VALUES ('optimize');";
    char* hata = nullptr;
    if (sqlite3_exec(h, "SAVEPOINT arama_sirasi", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(h, sql.constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString mesaj = QString::fromUtf8(hata ? hata : sqlite3_errmsg(h));
        sqlite3_free(hata);
        sqlite3_exec(h, "ROLLBACK TO arama_sirasi; RELEASE arama_sirasi", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "DROP TABLE IF EXISTS temp.katalog_yeni_sira", nullptr, nullptr, nullptr);
        throw db::DbError(db::DbError::Kind::Sql, mesaj, QString::fromUtf8(sql));
    }
    sqlite3_exec(h, "RELEASE arama_sirasi", nullptr, nullptr, nullptr);
}

void registerFunctions(sqlite3* h)
{
    // The search's sorts and other working sets stay off the disk.
    sqlite3_exec(h, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // The search reads the same index and stock pages again and again; the default 2 MB
    // cache is refilled from the file on every search of a large catalogue.
    sqlite3_exec(h, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "af_AramaMetni", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnAramaMetni,
                               nullptr, nullptr, nullptr);
    static std::once_flag kapanis;
    std::call_once(kapanis, [] { db::embedded::addConnectionCloser([](sqlite3* x) { CumleDeposu::ornek().kapat(x); }); });
}

void installProcedures(db::ProcedureCatalog& catalog)
{
    catalog.addNative(aramaImzasi(QStringLiteral("ap_Liste")), [](db::ProcContext& c) { aramaYap(c, false); }, false);
    catalog.addNative(aramaImzasi(QStringLiteral("ap_ListeNew")), [](db::ProcContext& c) { aramaYap(c, true); },
                      false);
}

} // namespace companydb::katalog
