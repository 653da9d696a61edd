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

    if (!marka.isEmpty()) {
        kosul << QStringLiteral("s.MARKA = :MARKA");
        bag(QStringLiteral(":MARKA"), marka);
    }
    if (!anaGrup.isEmpty()) {
        const QString onEk = anaGrup.endsWith(u'%') ? anaGrup.chopped(1) : QString();
        if (!anaGrup.endsWith(u'%') || onEk.contains(u'%') || onEk.contains(u'_')) {
            kosul << QStringLiteral("s.GRUP_KODU LIKE :ANAGRUP");
            bag(QStringLiteral(":ANAGRUP"), anaGrup);
        } else if (!onEk.isEmpty()) {
            // A "%"-suffixed group is a prefix: a range on the group index.
            kosul << QStringLiteral("s.GRUP_KODU >= :AG1 AND s.GRUP_KODU < :AG2");
            bag(QStringLiteral(":AG1"), onEk);
            bag(QStringLiteral(":AG2"), onEk + ustSinir());
        }
    }
    if (!altGrup1.isEmpty()) {
        kosul << QStringLiteral("s.KOD_1 = :ALTGRUP1");
        bag(QStringLiteral(":ALTGRUP1"), altGrup1);
    }
    if (!altGrup2.isEmpty()) {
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
    QByteArray stokResmi;
    bool stokResmiVar = false;
};

// Builds the rows of `kodlar`, in that order, and appends them to `out`. The rows are read
// first; what each shows of other tables is read afterwards for all of them at once (a dozen
// look-ups per row would cost more than the rows themselves).
void satirlariKur(sqlite3* h, const MusteriBaglami& b, bool katalog, const QStringList& kodlar,
                  QHash<QString, qint64>& boyutlar, QList<QList<QVariant>>& out)
{
    if (kodlar.isEmpty())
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

    static const QString kolonlar = QStringLiteral(
        "SELECT v.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, v.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2, "  // 0-6
        "v.OLCU_BR1, v.BR1_PAYDA, v.BR2_PAYDA, v.LISTE_FIAT, s.DOV_FIAT, s.DOV_TIP, v.KDV_ORANI, "           // 7-13
        "s.ORAN1, s.ORAN2, s.ORAN3, s.ORAN4, s.ORAN5, s.ORAN6, s.ORAN7, s.STOKPUAN, v.MUADIL_GRUP, "       // 14-22
        "v.RAF_KODU, s.RENK_KODU, v.STOK_BAKIYE, v.STOK_BAKIYE1, v.STOK_BAKIYE2, v.STOK_BAKIYE3, "          // 23-28
        "v.GIRISMIK, v.CIKISMIK, v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2");                             // 29-33
    // The rows in the order of the temporary table of codes (column 34 is the row's place).
    static const QString birlikte = kolonlar
        + QStringLiteral(", t.sira FROM temp.katalog_kume t CROSS JOIN VW_LISTE v ON v.STOK_KODU = t.kod "
                         "CROSS JOIN TB_STOKSABIT s ON s.STOK_KODU = t.kod");
    // One row by its code.
    static const QString tekTek = kolonlar
        + QStringLiteral(", :SIRA FROM VW_LISTE v CROSS JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
                         "WHERE v.STOK_KODU = :KOD");

    std::vector<Satir> satirlar(size_t(kodlar.size()));
    for (qsizetype i = 0; i < kodlar.size(); ++i)
        satirlar[size_t(i)].kod = kodlar[i];
    {
        // The result's codes in a temporary table; every flag is one statement joined on it.
        Cumle(h, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS katalog_kume(sira INTEGER PRIMARY KEY, "
                                "kod TEXT NOT NULL COLLATE NOCASE UNIQUE)"))
            .adim();
        struct Temizle {
            sqlite3* h;
            Temizle(sqlite3* x) : h(x) { Cumle(h, QStringLiteral("DELETE FROM temp.katalog_kume")).adim(); }
            ~Temizle()
            {
                try {
                    Cumle(h, QStringLiteral("DELETE FROM temp.katalog_kume")).adim();
                } catch (const db::DbError&) {
                    // emptied again before the next use
                }
            }
        } temizle(h);
        {
            Cumle ekle(h, QStringLiteral("INSERT INTO temp.katalog_kume(sira, kod) VALUES (:S, :K)"));
            for (size_t i = 0; i < satirlar.size(); ++i) {
                ekle.bagla(":S", qint64(i));
                ekle.bagla(":K", satirlar[i].kod);
                ekle.adim();
                ekle.sifirla();
            }
        }
        const qint64 n = qint64(satirlar.size());
        // The table's size for choosing the join order: the highest rowid is read from the
        // end of the tree, COUNT(*) would read every page of a large table. Read once per
        // result, not again for each block.
        auto satirSayisi = [h, &boyutlar](const char* tablo) {
            const QString ad = QLatin1String(tablo);
            auto it = boyutlar.constFind(ad);
            if (it != boyutlar.constEnd())
                return *it;
            Cumle q(h, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1").arg(ad));
            q.adim();
            return *boyutlar.insert(ad, q.tam(0));
        };
        auto satirOku = [&satirlar](const Cumle& q) {
            Satir& s = satirlar[size_t(q.tam(34))];
            s.kod = q.metin(0);
            s.ad = q.metin(1);
            s.uretici = q.metin(2);
            s.marka = q.metin(3);
            s.aciklama = q.metin(4);
            s.aciklama1 = q.metin(5);
            s.aciklama2 = q.metin(6);
            s.olcu = q.metin(7);
            s.br1 = q.sayi(8);
            s.br2 = q.sayi(9);
            s.liste = q.sayi(10);
            s.dovFiat = q.sayi(11);
            s.dovTip = q.tam(12);
            s.kdv = q.sayi(13);
            for (int i = 0; i < 7; ++i)
                s.oran[i] = q.sayi(14 + i);
            s.puan = q.sayi(21);
            s.muadilGrup = q.tam(22);
            s.raf = q.metin(23);
            s.renk = q.tam(24);
            for (int i = 0; i < 4; ++i)
                s.bakiye[i] = q.sayi(25 + i);
            s.giris = q.sayi(29);
            s.cikis = q.sayi(30);
            s.durum = q.metin(31);
            s.durum1 = q.metin(32);
            s.durum2 = q.metin(33);
        };
        if (n * 20 < satirSayisi("TB_STOKSABIT")) {
            // Up to a twentieth of the catalogue: one look-up per code. Joined on the table of
            // codes, the planner would first build a filter over the whole product table.
            Cumle q(h, tekTek);
            for (qint64 i = 0; i < n; ++i) {
                q.bagla(":SIRA", i);
                q.bagla(":KOD", satirlar[size_t(i)].kod);
                while (q.adim())
                    satirOku(q);
                q.sifirla();
            }
        } else {
            Cumle q(h, birlikte);
            while (q.adim())
                satirOku(q);
        }
        // The smaller side drives: a small table is read whole against the result, a small
        // result looks each of its codes up in the table. The join condition is the same.
        auto birlestir = [&](const char* tablo, const char* takma, const char* kolon) {
            const QString t = QLatin1String(tablo), a = QLatin1String(takma), k = QLatin1String(kolon);
            if (n <= satirSayisi(tablo))
                return QStringLiteral("temp.katalog_kume t CROSS JOIN %1 %2 ON %2.%3 = t.kod").arg(t, a, k);
            return QStringLiteral("%1 %2 CROSS JOIN temp.katalog_kume t ON t.kod = %2.%3").arg(t, a, k);
        };
        auto oku = [&](const QString& cumle, const auto& islev) {
            Cumle q(h, cumle);
            q.bagla(":CARI", cari);
            q.bagla(":BUGUN", bugun);
            while (q.adim())
                islev(satirlar[size_t(q.tam(0))], q);
        };

        oku(QStringLiteral("SELECT t.sira, f.FABRIKA_STOK FROM ") + birlestir("TB_TEDARIKCISTOK", "f", "STOK_KODU"),
            [](Satir& s, Cumle& q) { s.fabrikaStok = q.sayi(1); });
        oku(QStringLiteral("SELECT DISTINCT t.sira FROM ") + birlestir("TB_STOKNOT", "n", "STOK_KODU"),
            [](Satir& s, Cumle&) { s.not_ = true; });
        oku(QStringLiteral("SELECT DISTINCT t.sira FROM ") + birlestir("TBLEVRAK", "e", "KOD"),
            [](Satir& s, Cumle&) { s.resim = true; });
        oku(QStringLiteral("SELECT DISTINCT t.sira FROM ") + birlestir("tb_tamamlayici_urundetay", "d", "stok_kodu"),
            [](Satir& s, Cumle&) { s.tamamlayiciVar = true; });
        oku(QStringLiteral("SELECT DISTINCT t.sira FROM ") + birlestir("tb_sepet", "b", "stok_kodu")
                + QStringLiteral(" WHERE b.cari_kodu <> :CARI"),
            [](Satir& s, Cumle&) { s.digerSepet = true; });
        // Active campaigns: the newest net-price one sets the price, the newest percentage one
        // the discount; the text is the net-price campaign's before the percentage one's.
        auto kampanya = [](Satir& s, Cumle& q) {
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
        const QString aktif = QStringLiteral(" WHERE :BUGUN BETWEEN substr(m.BASLANGIC, 1, 10) AND substr(m.BITIS, 1, 10)");
        if (n * 50 < satirSayisi("TB_KAMPANYA")) {
            // A few codes: one look-up each. Joined, the planner would first read the whole
            // campaign table into a filter, which costs more than the few look-ups.
            Cumle q(h, QStringLiteral("SELECT :SIRA, m.TIPI, m.KAMPANYA_ID, m.NET_FIYAT, m.ISK_ORANI, IFNULL(m.ACIKLAMA, '') "
                                      "FROM TB_KAMPANYA m") + aktif + QStringLiteral(" AND m.STOK_KODU = :KOD"));
            q.bagla(":BUGUN", bugun);
            for (qint64 i = 0; i < n; ++i) {
                q.bagla(":SIRA", i);
                q.bagla(":KOD", satirlar[size_t(i)].kod);
                while (q.adim())
                    kampanya(satirlar[size_t(i)], q);
                q.sifirla();
            }
        } else {
            oku(QStringLiteral("SELECT t.sira, m.TIPI, m.KAMPANYA_ID, m.NET_FIYAT, m.ISK_ORANI, IFNULL(m.ACIKLAMA, '') FROM ")
                    + birlestir("TB_KAMPANYA", "m", "STOK_KODU") + aktif,
                kampanya);
        }
        // Equivalents: members of each group met in the result, with whether each has stock.
        {
            QHash<qint64, QPair<qint64, qint64>> gruplar;  // group -> (members, members with stock)
            QHash<qint64, bool> kendiStok;                  // result row -> has stock itself
            Cumle q(h, QStringLiteral(
                           "SELECT IFNULL(t.sira, -1), q.MUADILID, EXISTS (SELECT 1 FROM TBLSTOKPH p WHERE p.STOK_KODU = "
                           "q.STOK_KODU AND p.DEVIR_MIK + p.GIRIS_MIK - p.CIKIS_MIK > 0) FROM TB_STOKSABIT q "
                           "LEFT JOIN temp.katalog_kume t ON t.kod = q.STOK_KODU "
                           "WHERE q.MUADILID IN (SELECT value FROM json_each(:GRUPLAR)) AND q.MUADILID <> 0"));
            QJsonArray gruplarJson;
            QSet<qint64> gorulen;
            for (const Satir& s : satirlar)
                if (s.muadilGrup != 0 && !gorulen.contains(s.muadilGrup)) {
                    gorulen.insert(s.muadilGrup);
                    gruplarJson.append(s.muadilGrup);
                }
            q.bagla(":GRUPLAR", QString::fromUtf8(QJsonDocument(gruplarJson).toJson(QJsonDocument::Compact)));
            while (q.adim()) {
                auto& g = gruplar[q.tam(1)];
                ++g.first;
                const bool stok = q.tam(2) != 0;
                if (stok)
                    ++g.second;
                if (q.tam(0) >= 0)
                    kendiStok.insert(q.tam(0), stok);
            }
            for (size_t i = 0; i < satirlar.size(); ++i) {
                Satir& s = satirlar[i];
                if (s.muadilGrup == 0 || !kendiStok.contains(qint64(i)))
                    continue;
                const auto g = gruplar.value(s.muadilGrup);
                s.muadilSayi = g.first - 1;
                s.muadilStokta = g.second - (kendiStok.value(qint64(i)) ? 1 : 0) > 0;
            }
        }
        oku(QStringLiteral("SELECT t.sira, (SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a "
                           "WHERE a.STOK_KODU = t.kod) FROM temp.katalog_kume t"),
            [](Satir& s, Cumle& q) { s.aracMarkalari = q.metin(1); });
        if (katalog)
            oku(QStringLiteral("SELECT t.sira, (SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = t.kod AND "
                               "upper(substr(e.DOSYAADI, -3)) IN ('JPG', 'PNG', 'BMP', 'GIF') "
                               "ORDER BY e.INCKEYNO LIMIT 1) FROM temp.katalog_kume t"),
                [](Satir& s, Cumle& q) {
                    s.stokResmiVar = !q.bos(1);
                    if (s.stokResmiVar)
                        s.stokResmi = q.blob(1);
                });
    }

    const int kolonSayisi = int(sonucKolonlari(katalog).size());
    out.reserve(out.size() + qsizetype(satirlar.size()));
    for (const Satir& s : satirlar) {
        QList<QVariant> r;
        r.reserve(kolonSayisi);
        const QString kodU = s.kod.toUpper();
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
            const QString markaU = s.marka.toUpper();
            const double k = kosulIsk.contains(markaU) ? kosulIsk.value(markaU) : kosulIsk.value(QString(), 0);
            f *= 1 - k / 100.0;
            if (s.kmpIsk)
                f *= 1 - s.kmpIskOrani / 100.0;
            net = yuvarla2(f);
        }
        const double kdvNet = yuvarla2(net * (1 + s.kdv / 100.0));
        const double sizin = yuvarla2(kdvNet * carpan);
        const double iskFiat = yuvarla2(sizin * iskCarpan);

        QString ikon;
        if (buYil.contains(kodU))
            ikon += u'1';
        if (gecenYil.contains(kodU))
            ikon += u'2';
        if (sepet.contains(kodU))
            ikon += u'3';
        if (s.digerSepet)
            ikon += u'4';

        int muadilDurum = 0;
        if (s.muadilSayi > 0)
            muadilDurum = s.muadilStokta ? 1 : 2;

        r << s.kod << s.ad << QVariant(s.resim ? QStringLiteral("1") : QStringLiteral("0"));
        if (katalog)
            r << (s.stokResmiVar ? QVariant(s.stokResmi) : QVariant());
        r << QVariant(int(s.not_)) << s.uretici << s.marka << s.aracMarkalari << s.aciklama << s.aciklama1
          << s.aciklama2 << ikon << muadilDurum << (s.muadilGrup == 0 ? QString() : QString::number(s.muadilGrup))
          << int(s.tamamlayiciVar) << int(s.kmpAciklamaVar && !s.kmpAciklama.trimmed().isEmpty()) << s.olcu
          << s.br1 << s.br2 << s.durum << s.durum1 << s.durum2
          << QVariant(s.fabrikaStok > 0 ? QStringLiteral("1") : QStringLiteral("0")) << s.giris << s.cikis
          << s.bakiye[0] << s.bakiye[1] << s.bakiye[2] << s.bakiye[3] << kampanya << s.dovFiat
          << dovizler.value(s.dovTip) << liste << s.puan << yuvarla2(s.puan * net / 100.0);
        for (double o : s.oran)
            r << o;
        r << net << kdvNet << sizin << iskFiat << s.raf << int(s.renk);
        out << std::move(r);
    }
}

// A search's result whose rows are built as they are read. It keeps the connection it was
// made on; the connection outlives the pages that show results.
class AramaKaynagi : public db::RowSource {
public:
    AramaKaynagi(db::Connection& c, MusteriBaglami b, bool katalog, SonucAnahtarlari anahtarlar)
        : m_c(c), m_b(std::move(b)), m_katalog(katalog), m_anahtarlar(std::move(anahtarlar)),
          m_kolonlar(sonucKolonlari(katalog))
    {
    }
    QStringList columns() const override { return m_kolonlar; }
    int rowCount() const override { return m_anahtarlar.boyut(); }
    void fetch(int first, int count, QList<QList<QVariant>>& out) override
    {
        sqlite3* h = db::embedded::handleOf(m_c);
        if (!h)
            throw db::DbError(db::DbError::Kind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"));
        first = std::max(0, first);
        count = std::min(count, rowCount() - first);
        if (count > 0) {
            try {
                satirlariKur(h, m_b, m_katalog, kodlar(h, first, count), m_boyutlar, out);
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
    // The codes of a slice of the result; a product removed since the search is left out.
    QStringList kodlar(sqlite3* h, int first, int count) const
    {
        if (m_anahtarlar.tur == SonucAnahtarlari::Tur::Kod)
            return m_anahtarlar.kodlar.mid(first, count);
        Cumle q(h, m_anahtarlar.tur == SonucAnahtarlari::Tur::Metin
                       ? QStringLiteral("SELECT STOK_KODU FROM KATALOG_METIN WHERE ID = :K")
                       : QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid = :K"));
        QStringList l;
        l.reserve(count);
        for (int i = first; i < first + count; ++i) {
            q.bagla(":K", qint64(m_anahtarlar.anahtar[size_t(i)]));
            if (q.adim())
                l << q.metin(0);
            q.sifirla();
        }
        return l;
    }

    SonucAnahtarlari m_anahtarlar;
    QStringList m_kolonlar;
    QHash<QString, qint64> m_boyutlar;  // table sizes, by name
};

void aramaYap(db::ProcContext& ctx, bool katalog)
{
    sqlite3* h = db::embedded::handleOf(ctx.connection());
    if (!h)
        throw db::DbError(db::DbError::Kind::Procedure, QStringLiteral("ap_Liste yalnızca gömülü veritabanında çalışır"));
    const AramaIstegi istek = istekOku(ctx);
    const OkumaKaydi okuma(h);
    SonucAnahtarlari anahtarlar = kodlariBul(h, istek);
    ctx.rowSource =
        std::make_shared<AramaKaynagi>(ctx.connection(), baglamOku(h, istek.cari), katalog, std::move(anahtarlar));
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
    // The search's working set of codes lives in a temporary table: keep it off the disk.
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
