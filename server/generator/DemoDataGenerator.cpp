/*
 * Builds a complete demo company database in a temporary file and moves it onto the target name.
 * uret creates the schema, drops the indexes and the triggers that would fire during the load, and
 * runs Uretici inside one transaction that parti commits and reopens in batches; afterwards it
 * rebuilds the indexes, the products' stock states, the kept summaries, the triggers and the
 * full-text indexes, runs ANALYZE, checks foreign keys and switches to WAL. Uretici takes every
 * value from one seeded Rastgele in a fixed order of calls, and its steps share in-memory product
 * facts (m_urun, m_stoklu, m_stoksuz, m_kalanStok) that later steps read. Komut wraps each
 * prepared insert.
 */
#include "DemoDataGenerator.h"
#include "DemoDataSevk.h"
#include "DemoDataTahsilat.h"

#include "common/GizliKod.h"
#include "common/Utils.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "db/Value.h"
#include "native/Yaslandirma.h"
#include "native/catalogue_arama.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <vector>

#ifndef B2B_VERSION
// The version written into the settings row's VERSIYON column when the build defines none.
#define B2B_VERSION "0.0.0.0"
#endif

namespace companydb {

// Follow-list entries of the demo dealer (DemoDataTakip.cpp).
void takipListesiOrnekleri(sqlite3* h, const QDate& bugun);
// Open order-balance decisions of the demo dealer (DemoDataBakiyeIslemleri.cpp).
void demoBakiyeIslemleri(sqlite3* h, const QDate& bugun);

namespace {

// ---------------------------------------------------------------------------------------------
// Deterministic random numbers: xoshiro256** seeded through splitmix64, independent of the
// standard library's distributions (which differ between implementations).

class Rastgele {
public:
    // Fills the four state words with consecutive splitmix outputs, advancing x each time, so one
    // 64-bit seed is spread over the whole 256-bit state.
    explicit Rastgele(quint64 tohum)
    {
        quint64 x = tohum;
        for (quint64& s : m_s)
            s = splitmix(x);
    }
    // The result is taken from s[1] before the state moves; the xors and shifts that follow must
    // stay in this order, since each reads words changed by the line before it.
    quint64 sayi()
    {
        const quint64 sonuc = rotl(m_s[1] * 5, 7) * 9;
        const quint64 t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return sonuc;
    }
    // alt..ust, both included
    int aralik(int alt, int ust) { return alt + static_cast<int>(sayi() % static_cast<quint64>(ust - alt + 1)); }
    // Keeps the top 53 bits of a draw and scales them into [0, 1); the value never reaches 1.
    double gercek() { return static_cast<double>(sayi() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [alt, ust): with a draw of 0.5, gercek(0.55, 0.75) gives 0.65.
    double gercek(double alt, double ust) { return alt + (ust - alt) * gercek(); }
    // True when the draw falls below p, so p = 0 never and p = 1 always succeeds; either way one
    // draw is used, and adding or removing a call shifts every later value of the data.
    bool olasilik(double p) { return gercek() < p; }
    // The list must not be empty: aralik(0, -1) would take a remainder by zero.
    template <class T>
    const T& sec(const QList<T>& l) { return l[aralik(0, l.size() - 1)]; }

private:
    // k must lie between 1 and 63; the callers use 7 and 45.
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    // Advances x by a fixed step and mixes the result, so successive calls on the same x give
    // unrelated words.
    static quint64 splitmix(quint64& x)
    {
        quint64 z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    quint64 m_s[4];
};

// Rounds half away from zero at basamak decimals: yuvarla(1234.5678) gives 1234.57 and
// yuvarla(1234.56789, 4) gives 1234.5679, as near as a double can hold it.
double yuvarla(double v, int basamak = 2)
{
    const double k = std::pow(10.0, basamak);
    return std::round(v * k) / k;
}

// Every timestamp goes through db::formatDateTime, so generated rows use the same text form as the
// rest of the program; unset parts of the time are zero.
QString zaman(const QDate& d, int saat = 0, int dakika = 0, int saniye = 0)
{
    return db::formatDateTime(QDateTime(d, QTime(saat, dakika, saniye)));
}

// A date column's value: the day at midnight.
QString gunu(const QDate& d)
{
    return zaman(d);
}

// Used for every literal with Turkish letters, which the source holds as UTF-8; codes that are
// plain ASCII go through fromLatin1 instead.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ---------------------------------------------------------------------------------------------
// Prepared inserts on the raw handle: the bulk of a million products goes through these.

struct Deger {
    // One value to bind to a placeholder; the type tag chooses the sqlite3_bind call, and a
    // default-built value binds NULL.
    enum Tur { Bos, Tam, Ondalik, Metin, Blob } tur = Bos;
    qint64 i = 0;
    double d = 0;
    QByteArray b;
    // Binds SQL NULL; blob() also starts from this constructor.
    Deger(std::nullptr_t) {}
    Deger(int v) : tur(Tam), i(v) {}
    // Both int and qint64 bind as 64-bit integers, so row ids and generated numbers are never
    // narrowed.
    Deger(qint64 v) : tur(Tam), i(v) {}
    Deger(double v) : tur(Ondalik), d(v) {}
    // The text is converted to UTF-8 once and kept in b, so the pointer handed to SQLite stays
    // valid while the statement runs.
    Deger(const QString& s) : tur(Metin), b(s.toUtf8()) {}
    // The bytes are copied as they are, so a UTF-8 literal binds the same text as U() of it would.
    Deger(const char* s) : tur(Metin), b(s) {}
    // A named factory keeps byte arrays from ever being taken as text; the picture columns are
    // bound through it.
    static Deger blob(const QByteArray& v)
    {
        Deger x(nullptr);
        x.tur = Blob;
        x.b = v;
        return x;
    }
};

// sqlite3_exec runs every statement in the string, so one call can carry several separated by
// semicolons; on failure the error names the message and the first 300 characters of the SQL.
void calistir(sqlite3* h, const QString& sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString m = QString::fromUtf8(hata ? hata : "?");
        sqlite3_free(hata);
        throw DemoVeriHatasi(QStringLiteral("%1\n%2").arg(m, sql.left(300)));
    }
}

// Owns one prepared statement for its whole life; copying is forbidden because the destructor
// finalizes the statement.
class Komut {
public:
    Komut(sqlite3* h, const QString& sql) : m_h(h), m_sql(sql)
    {
        // A statement that does not prepare, such as one naming an absent column, throws with the
        // full SQL text.
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
            throw DemoVeriHatasi(QStringLiteral("%1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(h)), sql));
    }
    // INSERT INTO tablo(k1,k2,…) VALUES(?,?,…)
    Komut(sqlite3* h, const char* tablo, const char* kolonlar)
        : Komut(h, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                       .arg(QString::fromLatin1(tablo), QString::fromLatin1(kolonlar),
                            QStringList(QString::fromLatin1(kolonlar).split(u',').size(), QStringLiteral("?"))
                                .join(u',')))
    {
    }
    ~Komut() { sqlite3_finalize(m_st); }
    Komut(const Komut&) = delete;
    Komut& operator=(const Komut&) = delete;

    // The number of values must equal the statement's placeholders, else it throws before binding
    // anything; values are bound from index 1 in the order given.
    void operator()(std::initializer_list<Deger> degerler)
    {
        if (static_cast<int>(degerler.size()) != sqlite3_bind_parameter_count(m_st))
            throw DemoVeriHatasi(QStringLiteral("%1 değer, %2 parametre: %3")
                                     .arg(degerler.size())
                                     .arg(sqlite3_bind_parameter_count(m_st))
                                     .arg(m_sql));
        int i = 1;
        for (const Deger& d : degerler) {
            switch (d.tur) {
            case Deger::Bos: sqlite3_bind_null(m_st, i); break;
            case Deger::Tam: sqlite3_bind_int64(m_st, i, d.i); break;
            case Deger::Ondalik: sqlite3_bind_double(m_st, i, d.d); break;
            // SQLITE_STATIC is enough here: the buffers belong to the initializer list, which
            // lives until the end of the full expression, so they outlast the step below.
            case Deger::Metin: sqlite3_bind_text(m_st, i, d.b.constData(), d.b.size(), SQLITE_STATIC); break;
            case Deger::Blob: sqlite3_bind_blob(m_st, i, d.b.constData(), d.b.size(), SQLITE_STATIC); break;
            }
            ++i;
        }
        const int rc = sqlite3_step(m_st);
        // Reset and clear_bindings come before the result check, so even a failed step leaves the
        // statement reusable and holding no pointer into the caller's values.
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw DemoVeriHatasi(QStringLiteral("%1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(m_h)), m_sql));
    }
    // The rowid of the latest insert on the whole connection, not just this statement, so it must
    // be read right after this Komut's call and before any other insert.
    qint64 sonId() const { return sqlite3_last_insert_rowid(m_h); }

private:
    sqlite3* m_h;
    QString m_sql;
    sqlite3_stmt* m_st = nullptr;
};

// Matches the table name without regard to case; lets optional tables, such as
// tb_stoksiparisbilgi, be filled only when the schema has them.
bool tabloVar(sqlite3* h, const char* ad)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, ad, -1, SQLITE_STATIC);
    const bool var = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return var;
}

// Reads the first two columns of every row as text; a statement that does not prepare gives an
// empty list rather than an error, and a NULL column gives an empty string.
QList<QPair<QString, QString>> satirlar(sqlite3* h, const char* sql)
{
    QList<QPair<QString, QString>> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out << qMakePair(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Invented names and the catalogue's fixed structure.

struct Marka {
    const char* ad;
    const char* onek;
    const char* ulke;
};
// The make's index is stored in UrunBilgi::marka as a quint8, and onek starts every product code
// of that make.
const Marka kMarkalar[] = {
    {"ARVENA", "ARV", "Türkiye"},       {"BELTRIX", "BLT", "Almanya"},    {"CORVALT", "CRV", "İtalya"},
    {"DORANEX", "DRN", "İspanya"},      {"ESKARON", "EKR", "Türkiye"},    {"FELMAK", "FLM", "Türkiye"},
    {"GRAVION", "GRV", "Fransa"},       {"HARZEL", "HRZ", "Almanya"},     {"ISTRAVO", "IST", "İtalya"},
    {"JOLVEX", "JLV", "Kore"},          {"KANDORA", "KND", "Japonya"},    {"LUMERA", "LMR", "İtalya"},
    {"MARTEKS", "MRT", "Türkiye"},      {"NORVIX", "NRV", "Çin"},         {"OTAVIO", "OTV", "İspanya"},
    {"PERLAN", "PRL", "Fransa"},        {"RAVELTO", "RVL", "İtalya"},     {"SENTARO", "SNT", "Japonya"},
    {"TORVAK", "TRV", "Türkiye"},       {"ULVARIS", "ULV", "Almanya"},    {"VENTORA", "VNT", "Kore"},
    {"WELTRA", "WLT", "Almanya"},       {"XANTOR", "XNT", "Çin"},         {"YAVRAN", "YVR", "Türkiye"},
    {"ZELVO", "ZLV", "Çin"},            {"ANKORA PARÇA", "ANK", "Türkiye"}, {"BOZKIR OTO", "BZK", "Türkiye"},
    {"ÇINAR FREN", "CNR", "Türkiye"},   {"DEMİRAL", "DMR", "Türkiye"},    {"EFLATUN", "EFL", "Türkiye"},
    {"GÖKSU MOTOR", "GKS", "Türkiye"},  {"HAZAL", "HZL", "Türkiye"},      {"İLKSAN", "ILK", "Türkiye"},
    {"KIVANÇ", "KVN", "Türkiye"},       {"LEVAZIM OTO", "LVZ", "Türkiye"}, {"MERCAN SANAYİ", "MRS", "Türkiye"},
    {"NİLSAN", "NLS", "Türkiye"},       {"ORKUN", "ORK", "Türkiye"},      {"PARLAK", "PRK", "Türkiye"},
    {"SERDİVAN", "SRD", "Türkiye"},
};
constexpr int kMarkaSayisi = sizeof(kMarkalar) / sizeof(kMarkalar[0]);

struct Grup {
    const char* kod;
    const char* ad;
};
// Level-1 groups; each subgroup code starts with one of these codes and each part code with a
// subgroup code, because katalogYapisi derives each parent code by taking the first two or five
// characters.
const Grup kAnaGruplar[] = {
    {"01", "FREN SİSTEMİ"}, {"02", "FİLTRELER"}, {"03", "MOTOR"}, {"04", "SÜSPANSİYON VE DİREKSİYON"},
    {"05", "SOĞUTMA"}, {"06", "ELEKTRİK"}, {"07", "DEBRİYAJ VE AKTARMA"}, {"08", "EGZOZ"},
    {"09", "AYDINLATMA"}, {"10", "KAPORTA VE AKSESUAR"},
};
const Grup kAltGruplar[] = {
    {"01.01", "BALATA VE PABUÇ"}, {"01.02", "DİSK VE KAMPANA"}, {"01.03", "HİDROLİK"},
    {"02.01", "MOTOR FİLTRELERİ"}, {"02.02", "KABİN FİLTRELERİ"},
    {"03.01", "TRİGER"}, {"03.02", "CONTA"}, {"03.03", "ATEŞLEME"},
    {"04.01", "AMORTİSÖR"}, {"04.02", "ROT VE ROTİL"}, {"04.03", "SALINCAK"},
    {"05.01", "RADYATÖR"}, {"05.02", "SU POMPASI VE TERMOSTAT"},
    {"06.01", "ŞARJ VE MARŞ"}, {"06.02", "SENSÖRLER"},
    {"07.01", "DEBRİYAJ"}, {"07.02", "AKS"},
    {"08.01", "EGZOZ SİSTEMİ"},
    {"09.01", "FARLAR"}, {"09.02", "AMPULLER"},
    {"10.01", "KAPORTA"}, {"10.02", "AKSESUAR"},
};
// minFiyat and maxFiyat bound the log-uniform draw of the product's list price.
struct Parca {
    const char* kod;
    const char* ad;
    const char* birim;
    double minFiyat;
    double maxFiyat;
};
const Parca kParcalar[] = {
    {"01.01.01", "ÖN FREN BALATASI", "TAKIM", 250, 1800},   {"01.01.02", "ARKA FREN BALATASI", "TAKIM", 200, 1500},
    {"01.01.03", "FREN PABUCU", "TAKIM", 300, 1600},        {"01.02.01", "ÖN FREN DİSKİ", "ADET", 450, 3500},
    {"01.02.02", "ARKA FREN DİSKİ", "ADET", 400, 3000},     {"01.02.03", "FREN KAMPANASI", "ADET", 500, 2800},
    {"01.03.01", "FREN ANA MERKEZİ", "ADET", 900, 5500},    {"01.03.02", "FREN HORTUMU", "ADET", 80, 450},
    {"01.03.03", "TEKER FREN SİLİNDİRİ", "ADET", 150, 900}, {"02.01.01", "YAĞ FİLTRESİ", "ADET", 60, 450},
    {"02.01.02", "HAVA FİLTRESİ", "ADET", 90, 700},         {"02.01.03", "YAKIT FİLTRESİ", "ADET", 110, 900},
    {"02.02.01", "POLEN FİLTRESİ", "ADET", 70, 400},        {"02.02.02", "KARBONLU POLEN FİLTRESİ", "ADET", 120, 600},
    {"03.01.01", "TRİGER KAYIŞI", "ADET", 250, 1500},       {"03.01.02", "TRİGER SETİ", "TAKIM", 900, 6500},
    {"03.01.03", "GERGİ RULMANI", "ADET", 300, 1800},       {"03.02.01", "SİLİNDİR KAPAK CONTASI", "ADET", 250, 2200},
    {"03.02.02", "KARTER CONTASI", "ADET", 60, 400},        {"03.02.03", "EGZOZ MANİFOLD CONTASI", "ADET", 50, 350},
    {"03.03.01", "BUJİ", "ADET", 60, 450},                  {"03.03.02", "ATEŞLEME BOBİNİ", "ADET", 600, 3500},
    {"03.03.03", "BUJİ KABLOSU", "TAKIM", 250, 1500},       {"04.01.01", "ÖN AMORTİSÖR", "ADET", 900, 5500},
    {"04.01.02", "ARKA AMORTİSÖR", "ADET", 700, 4500},      {"04.01.03", "AMORTİSÖR TAKOZU", "ADET", 150, 900},
    {"04.02.01", "ROT BAŞI", "ADET", 150, 900},             {"04.02.02", "ROTİL", "ADET", 180, 1100},
    {"04.02.03", "ROT MİLİ", "ADET", 250, 1400},            {"04.03.01", "ÖN SALINCAK", "ADET", 600, 3800},
    {"04.03.02", "SALINCAK BURCU", "ADET", 80, 500},        {"05.01.01", "MOTOR SU RADYATÖRÜ", "ADET", 1500, 9000},
    {"05.01.02", "KALORİFER RADYATÖRÜ", "ADET", 700, 4000}, {"05.01.03", "RADYATÖR HORTUMU", "ADET", 120, 800},
    {"05.02.01", "DEVİRDAİM POMPASI", "ADET", 700, 4500},   {"05.02.02", "TERMOSTAT", "ADET", 200, 1400},
    {"06.01.01", "ALTERNATÖR", "ADET", 3500, 15000},        {"06.01.02", "MARŞ MOTORU", "ADET", 3000, 13000},
    {"06.01.03", "KONJEKTÖR KÖMÜRÜ", "TAKIM", 80, 450},     {"06.02.01", "ABS SENSÖRÜ", "ADET", 400, 2500},
    {"06.02.02", "OKSİJEN SENSÖRÜ", "ADET", 900, 5000},     {"06.02.03", "KRANK SENSÖRÜ", "ADET", 450, 2600},
    {"07.01.01", "DEBRİYAJ SETİ", "TAKIM", 2500, 14000},    {"07.01.02", "DEBRİYAJ RULMANI", "ADET", 400, 2500},
    {"07.01.03", "DEBRİYAJ TELİ", "ADET", 150, 900},        {"07.02.01", "AKS KAFASI", "ADET", 900, 5500},
    {"07.02.02", "AKS KÖRÜĞÜ", "TAKIM", 120, 700},          {"08.01.01", "ARKA SUSTURUCU", "ADET", 900, 5000},
    {"08.01.02", "ORTA SUSTURUCU", "ADET", 700, 4200},      {"08.01.03", "EGZOZ KELEPÇESİ", "ADET", 30, 250},
    {"09.01.01", "ÖN FAR", "ADET", 1500, 12000},            {"09.01.02", "STOP LAMBASI", "ADET", 600, 4500},
    {"09.01.03", "SİS FARI", "ADET", 400, 2500},            {"09.02.01", "H7 AMPUL", "ADET", 40, 350},
    {"09.02.02", "H4 AMPUL", "ADET", 40, 300},              {"10.01.01", "YAN AYNA", "ADET", 700, 4500},
    {"10.01.02", "ÖN TAMPON", "ADET", 1500, 9000},          {"10.01.03", "ÇAMURLUK", "ADET", 900, 5500},
    {"10.02.01", "SİLECEK SÜPÜRGESİ", "ADET", 120, 900},    {"10.02.02", "KAPI KOLU", "ADET", 150, 1200},
};
constexpr int kParcaSayisi = sizeof(kParcalar) / sizeof(kParcalar[0]);

// katalogYapisi draws indexes 0 to 11 into kSeriler and 0 to 9 into kMotorlar, so both lists must
// keep exactly these lengths.
const char* const kAracMarkalari[] = {"ALTAY", "BORAN", "CESUR", "DERMAN", "EFSUN", "FIRTINA", "GÜVEN", "HAZAR",
                                      "KUZEY", "MARMARA", "NEHİR", "PAMİR", "RÜZGAR", "SARAY", "ULUDAĞ", "VADİ",
                                      "YILDIZ", "ZAFER"};
const char* const kSeriler[] = {"100", "200", "300", "400", "CITY", "KOMBİ", "VAN", "SEDAN", "HB", "SW", "PLUS", "MAX"};
const char* const kMotorlar[] = {"1.2", "1.4", "1.6", "1.6 16V", "1.8", "2.0", "1.5 D", "2.0 D", "2.2 D", "1.3 D"};

// 36 names: customers take c % 36 and the cheque drawers aralik(0, 35).
const char* const kFirmaAdlari[] = {
    "AKIN", "BEREKET", "CEYHAN", "DOLUNAY", "EKİNCİ", "FIRAT", "GÜNEŞ", "HİLAL", "IŞIK", "KARACA", "LALE", "METE",
    "NURLU", "ODAK", "PINAR", "SEÇKİN", "TUNA", "UĞUR", "VURAL", "YAVUZ", "ZİRVE", "ASLAN", "BAYRAK", "ÇAĞLAR",
    "DURU", "ERGİN", "GEDİK", "HAKAN", "İNCİ", "KOÇAK", "ORHAN", "SÖNMEZ", "TEKİN", "ÜNAL", "YÜCEL", "ÖZGÜR",
};
// Drawn with aralik(0, 5) and aralik(0, 3), so the six kinds and four suffixes must keep these
// counts.
const char* const kFirmaTurleri[] = {"OTO YEDEK PARÇA", "OTOMOTİV", "OTO SANAYİ", "YEDEK PARÇA", "OTO MALZEME",
                                     "OTO AKSESUAR"};
const char* const kFirmaEkleri[] = {"LTD. ŞTİ.", "TİC. LTD. ŞTİ.", "A.Ş.", "SAN. VE TİC. A.Ş."};

struct Il {
    const char* il;
    const char* alan;
    QList<const char*> ilceler;
};
// Built on the first call and shared afterwards; every province has at least one district, which
// the random district pick needs.
const QList<Il>& iller()
{
    static const QList<Il> l{
        {"İSTANBUL", "212", {"İKİTELLİ", "BAYRAMPAŞA", "KARTAL", "ÜMRANİYE", "BEYLİKDÜZÜ"}},
        {"ANKARA", "312", {"OSTİM", "SİTELER", "ETİMESGUT", "YENİMAHALLE"}},
        {"İZMİR", "232", {"BORNOVA", "GAZİEMİR", "KARŞIYAKA", "ÇİĞLİ"}},
        {"BURSA", "224", {"NİLÜFER", "OSMANGAZİ", "YILDIRIM"}},
        {"KONYA", "332", {"SELÇUKLU", "KARATAY", "MERAM"}},
        {"ADANA", "322", {"SEYHAN", "YÜREĞİR", "ÇUKUROVA"}},
        {"ANTALYA", "242", {"KEPEZ", "MURATPAŞA"}},
        {"KAYSERİ", "352", {"MELİKGAZİ", "KOCASİNAN"}},
        {"GAZİANTEP", "342", {"ŞEHİTKAMİL", "ŞAHİNBEY"}},
        {"TRABZON", "462", {"ORTAHİSAR", "AKÇAABAT"}},
        {"SAMSUN", "362", {"İLKADIM", "ATAKUM"}},
        {"ESKİŞEHİR", "222", {"ODUNPAZARI", "TEPEBAŞI"}},
    };
    return l;
}

struct Temsilci {
    const char* kod;
    const char* ad;
    const char* giris;
};
// Entry 0 is the demo representative that the first six customers get; temsilciler uses only the
// first m_temsilciSayisi entries.
const Temsilci kTemsilciler[] = {
    {"P01", "MURAT EKİNCİOĞLU", "plasiyer1"}, {"P02", "SELİN AKSUNGUR", "plasiyer2"},
    {"P03", "KEMAL DURMAZER", "plasiyer3"},   {"P04", "AYŞE TUNALIGİL", "plasiyer4"},
    {"P05", "BURAK GEDİKLİOĞLU", "plasiyer5"}, {"P06", "ESRA KALAYCIGİL", "plasiyer6"},
    {"P07", "ONUR SARIHANLI", "plasiyer7"},   {"P08", "DİLEK YAZICIOĞLU", "plasiyer8"},
};
constexpr int kTemsilciSayisi = sizeof(kTemsilciler) / sizeof(kTemsilciler[0]);

// The warehouses and delivery branches of the edition.
struct Depo {
    int kod;
    int sube;
    const char* ad;
    const char* subeAdi;
};
// Positions 0 to 2 match the three stock amounts drawn per product; warehouse 10, branch 0, is the
// main warehouse that m_stoklu and the receipt sums count.
const Depo kDepolar[] = {{10, 0, "MERKEZ DEPO", "Merkez"}, {20, 1, "ANKARA DEPO", "Ankara Şube"}, {30, 2, "İZMİR DEPO", "İzmir Şube"}};

// Each row holds code, name and detail; only KARAC is written as reserved for representatives.
const char* const kSevkTipleri[][3] = {
    {"YKARGO", "Yıldırım Kargo", "Ertesi gün teslim, 1.500 TL üzeri ücretsiz"},
    {"AAMBAR", "Anadolu Ambar", "Ağır ve hacimli ürünler için"},
    {"KARAC", "Kendi Aracımız", "Şehir içi, aynı gün"},
    {"MAGAZA", "Depodan Teslim", "Müşteri depodan teslim alır"},
};

// ziyaretler draws indexes 0 to 6 here and gives a later due date to entries 1 and 2.
const char* const kTahsilatSekilleri[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};

// ---------------------------------------------------------------------------------------------
// Small pictures: a few are drawn once and shared by every product of the same group.

QByteArray resimVerisi(const QImage& img, const char* bicim, int kalite = -1)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // When the requested format cannot be written, the buffer is emptied and rewound and the
    // picture saved as PNG, so no partial bytes of the failed attempt stay in front.
    if (!img.save(&buf, bicim, kalite) && qstrcmp(bicim, "PNG") != 0) {
        b.clear();
        buf.seek(0);
        img.save(&buf, "PNG");
    }
    return b;
}

// The background hue steps by 37 degrees per group and the shape comes from (grup + cesit) % 4:
// group 2, kind 1 gives hue 74 and shape 3, the triangle; the kind also brightens the colour.
QImage urunResmi(int grup, int cesit)
{
    QImage img(96, 72, QImage::Format_RGB32);
    const QColor zemin = QColor::fromHsv((grup * 37) % 360, 40, 245);
    img.fill(zemin);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor renk = QColor::fromHsv((grup * 37 + 180) % 360, 160, 140 + cesit * 20);
    p.setPen(QPen(renk.darker(150), 2));
    p.setBrush(renk);
    switch ((grup + cesit) % 4) {
    case 0: p.drawEllipse(QRectF(24, 12, 48, 48)); p.setBrush(zemin); p.drawEllipse(QRectF(40, 28, 16, 16)); break;
    case 1: p.drawRoundedRect(QRectF(14, 22, 68, 28), 8, 8); break;
    case 2: p.drawRect(QRectF(34, 8, 28, 56)); p.drawRect(QRectF(22, 50, 52, 10)); break;
    default: {
        const QPointF pts[] = {{48, 8}, {84, 62}, {12, 62}};
        p.drawPolygon(pts, 3);
    }
    }
    return img;
}

// The gradient's hue steps by 53 degrees per number, and four translucent circles of radius 18 to
// 36 sit in a row across the picture.
QImage afis(int no, int genislik, int yukseklik)
{
    QImage img(genislik, yukseklik, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, genislik, yukseklik);
    g.setColorAt(0, QColor::fromHsv((no * 53) % 360, 180, 200));
    g.setColorAt(1, QColor::fromHsv((no * 53 + 60) % 360, 200, 120));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(genislik * (0.15 + 0.22 * i), yukseklik * (0.3 + 0.12 * (i % 3))), 18 + 6 * ((no + i) % 4),
                      18 + 6 * ((no + i) % 4));
    return img;
}

// ---------------------------------------------------------------------------------------------

struct UrunBilgi {
    float fiyat;
    float oran1;
    float oran2;
    quint16 parca;
    quint16 model;
    quint8 marka;
};

// Writes every table through the raw handle inside the transaction opened by uret; all random
// values come from m_r, so the data depends only on the options' seed, the day and the order of
// calls.
class Uretici {
public:
    Uretici(sqlite3* h, const DemoDataGenerator::Options& o, DemoDataGenerator::Ozet& ozet)
        : m_h(h), m_o(o), m_ozet(ozet), m_r(o.tohum), m_bugun(o.bugun)
    {
    }

    // Order matters: katalogYapisi fills m_modeller that urunler draws from, urunler fills the
    // product lists that every later step uses, temsilciler sets the representative count used by
    // musteriler, and webSayfalari runs after referans and kargoTakibi so that its addresses
    // replace theirs.
    void hepsi()
    {
        referans();
        katalogYapisi();
        urunler();
        tamamlayicilar();
        temsilciler();
        musteriler();
        sevkVerisiEkle(m_h, m_bugun);
        icerik();
        kargoTakibi();
        webSayfalari();
    }

private:
    // -- progress and batching ------------------------------------------------------------------

    void ilerle(const QString& adim, qint64 yapilan, qint64 toplam)
    {
        // The progress callback is optional.
        if (m_o.ilerleme)
            m_o.ilerleme(adim, yapilan, toplam);
    }
    void parti()
    {
        // Commits the batch so far and opens the next transaction, which relies on the BEGIN
        // issued in uret; it is also the only place where a cancel request is seen.
        calistir(m_h, QStringLiteral("COMMIT; BEGIN"));
        if (m_o.iptal && m_o.iptal())
            throw DemoVeriHatasi(QStringLiteral("Üretim durduruldu."));
    }

    QString urunKodu(qint64 i) const
    {
        // Codes are unique because i is: product 42 gets its make's prefix, a hyphen and 100042.
        return QStringLiteral("%1-%2").arg(QString::fromLatin1(kMarkalar[m_urun[i].marka].onek)).arg(100000 + i);
    }
    QString modelAdi(int m) const { return m_modeller[m].second; }
    QString modelMarka(int m) const { return m_modeller[m].first; }
    QString telefon(const char* alan)
    {
        // Area code followed by three random groups of 3, 2 and 2 digits.
        return QStringLiteral("0 (%1) %2 %3 %4")
            .arg(QString::fromLatin1(alan))
            .arg(m_r.aralik(200, 999))
            .arg(m_r.aralik(10, 99))
            .arg(m_r.aralik(10, 99));
    }
    // Passwords are stored as common::Md5Hex of the plain text.
    QString sifreOzeti(const QString& sifre) const { return common::Md5Hex(sifre); }
    // An order's lock code as the lock window stores it; the salt follows from the code, so the
    // same seed gives the same database.
    static QString kilitOzeti(const QString& kod)
    {
        return common::gizliKodOzeti(kod, QCryptographicHash::hash(("tuz:" + kod).toUtf8(), QCryptographicHash::Md5));
    }
    QString rastgeleSifre()
    {
        static const char harf[] = "abcdefghjkmnpqrstuvwxyz23456789";
        QString s;
        for (int i = 0; i < 10; ++i)
            s += QChar::fromLatin1(harf[m_r.aralik(0, sizeof(harf) - 2)]);
        return s;
    }
    qint64 stokluUrun()
    {
        // Up to 50 tries for a stocked product with at least 4 units left, since an invoice line
        // takes up to 4; after that the first stocked product is used even if short. m_stoklu must
        // not be empty, which urunler ensures.
        for (int deneme = 0; deneme < 50; ++deneme) {
            const qint64 i = m_stoklu[m_r.aralik(0, static_cast<int>(m_stoklu.size()) - 1)];
            if (m_kalanStok[i] >= 4)
                return i;
        }
        return m_stoklu.front();
    }
    QDate gunOnce(int gun) const { return m_bugun.addDays(-gun); }

    // -- settings and reference tables ------------------------------------------------------------

    void referans()
    {
        ilerle(U("Ayarlar"), 0, 1);
        QImage pos(120, 40, QImage::Format_RGB32);
        pos.fill(QColor(30, 90, 160));
        Komut ayar(m_h, "tb_ayarlar",
                   "ID,teccat_adres,VTSUNUCU_ADRES,VTSUNUCU_USER,VTSUNUCU_PASSWORD,vtsunucu_dbase,SERINO,VERSIYON,"
                   "ISK1NAME,ISK2NAME,ISK3NAME,ISK4NAME,ISK5NAME,ISK6NAME,ISK7NAME,DOVIZ_ISVISIBLE,HDOKUM_ISPASSWORD,"
                   "ISIRSALIYE,FATURA_KILIT,FATURA_MESAJ,TUM_KILIT,TUM_MESAJ,ISSEPETSORGU,ISPRINTCHECK,PRG_BASLIK,"
                   "ISMINSIPARIS,ISPLSCHANGE,IS_SIPARISLIMIT,SIPARIS_LIMITTUTAR,SIPARIS_LIMITMESAJ,KARGO_LIMITTUTAR,"
                   "KARGO_LIMITMESAJ,IRSALIYE_OZELDIZAYN,KDVDAHIL,ISSIPARISBAKIYE,WEBOEM,BANNER_SURE,BANNER_TEKRAR,"
                   "YAZI_TEKRAR,YAZIHIZI,VADE_UYARI,VADE_ALTLIMIT,VADE_GECMISGUN,VADE_MESAJ,ISBAKIYETAKIBI,ISKALEMNOT,"
                   "COKLUCARI,PROJE_KODU,IS_PROJE,MUADILVARYOK,EKRAN_KARARTMA,MUADIL_AYRIEKRAN,IS_COKLUSUBE,PUAN_AKTIF,"
                   "PUAN_URUN,SIPARIS_DEGISIM,SIPARIS_ISKONTODEGISTIREMESIN,SANALPOS_EXTERNAL,CEKSENET_BUGUN_UYARI,"
                   "IADEURL,SEPET_HIZLICARI,AYLIKBORC_GOSTER,STOKBAKIYECOLON,STOKBAKIYECAPTION1,STOKBAKIYECAPTION2,"
                   "STOKBAKIYECAPTION3,STOKBAKIYECAPTION4,ISKAMPANYA,KAMPANYA_ADRES,DUYURU_ADRES,SANALPOS_ISACTIVE,"
                   "SANALPOS_WEB_ADRESYENI,SERIOTOGELSIN,MUHASEBEONAY,YASLANDIRMACIKSIN,MUADILGELSIN,SIPARIS_UYARISI,"
                   "ISKATALOG,KATALOG_NAME,PRG_BILGI,SEPET_KARSILANABILIR,KATALOG_GORUNUM,RENK1,RENK2,RENK3,IADE_AKTIF,"
                   "POS_IMAGE,MUSTERIISIM,YURUYENYAZI,ALTBANNER,FIYATSEKMESI,USTBANNER,WEBADRESI,KMPISKONTOSU,"
                   "CEPISKNAME,IS_KARGOLIMIT,YASLANDIRMA,AKTARIM_TIPI,DEK_SERINO,IS_AKTARIM,MUADILCOKLUEKLEME,"
                   "PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE,SUBE_KODU,DEPO_KODU,"
                   "SUBE_ADI");
        // Values are positional and must follow the column list above; Komut throws when the
        // counts differ.
        ayar({1, "https://katalog.tervana.example", "", "", "", QStringLiteral("TERVANA%1").arg(m_bugun.year()), "A",
              B2B_VERSION, U("İsk.1"), U("İsk.2"), U("İsk.3"), U("İsk.4"), U("İsk.5"), U("İsk.6"), U("İsk.7"), 1, 0, 1, 1,
              U("Fatura işlemleriniz kilitlidir, sipariş veremezsiniz. Lütfen muhasebe ile görüşünüz."), 1,
              U("Hesabınız tüm işlemlere kapatılmıştır. Lütfen bölge temsilcinizle görüşünüz."), 1, 0,
              U("Tervana B2B Sipariş"), 1, 1, 1, 500.0, U("Minimum sipariş tutarı 500 TL'dir."), 1500.0,
              U("1.500 TL altındaki siparişlerde kargo ücreti alıcıya aittir. Devam etmek istiyor musunuz?"), 0, 0, 1, 0, 8,
              100, 3, 30, 1, 1000.0, 30, U("Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız."), 1, 1, 1, "",
              0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, "https://iade.tervana.example", 1, 1, 3, "Toplam", "Merkez", "Ankara",
              U("İzmir"), 1, "https://www.tervana.example/kampanyalar", "https://www.tervana.example/duyurular", 1,
              "https://odeme.tervana.example/", "E", "E", "E", "E", "E", 1, "e-Katalog",
              U("Destek hattı: 0 (212) 000 00 00"), 1, 0, 13434828, 13421823, 13434879, 1,
              Deger::blob(resimVerisi(pos, "PNG")), "E", "E", "E", "E", "E", "https://www.tervana.example", 0.0,
              "CEP %", 0, "H", "1", "", 0, 0, 0, 0, U("Program bakım nedeniyle kısa bir süre kullanıma kapalıdır."), "0",
              10, "Merkez"});

        Komut depo(m_h, "TB_DEPOLAR", "DEPO_KODU,DEPO_ADI,SIRA");
        Komut sube(m_h, "TB_SUBELER", "SUBE_KODU,DEPO_KODU,SUBE_ADI");
        Komut prm(m_h, "TBLSFATUPRM", "SUBE_KODU,C_YEDEK16");
        int sira = 1;
        for (const Depo& d : kDepolar) {
            depo({d.kod, U(d.ad), sira++});
            sube({QString::number(d.sube), d.kod, U(d.subeAdi)});
            // Only branch 0 gets E in C_YEDEK16; the other branches get H.
            prm({d.sube, d.sube == 0 ? "E" : "H"});
        }
        Komut doviz(m_h, "TB_DOVIZ", "DOVIZ_ID,DOVIZ_ADI,DOVIZ_DEGER,TARIH");
        doviz({1, "USD", 38.4125, zaman(m_bugun, 9, 30)});
        doviz({2, "EUR", 41.8760, zaman(m_bugun, 9, 30)});
        doviz({3, "GBP", 48.9215, zaman(m_bugun, 9, 30)});
        Komut yil(m_h, "TB_STOKTABLO", "SIRKET,YIL");
        // Three company-year rows: the current year and the two before it.
        for (int y = m_bugun.year(); y > m_bugun.year() - 3; --y)
            yil({QStringLiteral("TERVANA%1").arg(y), y});
        Komut diger(m_h, "tb_snlps_DigerOdemeSistemleri", "ISAKTIF,SISTEM_ADI,URL");
        // The other payment system row gets its address replaced in webSayfalari.
        diger({1, "TERVANAPOS", "https://pos2.tervana.example/odeme"});
        Komut banka(m_h, "tb_banka", "banka_adi,subesi,hesap_no,iban_no,aciklama");
        banka({U("Anadolu Katılım Bankası"), U("İkitelli Şubesi"), "1029384-1", "TR00 0000 0000 1029 3841 0000 01",
               U("TL hesabı")});
        banka({U("Marmara Yatırım Bankası"), U("Ostim Şubesi"), "552910-7", "TR00 0000 0000 5529 1070 0000 02",
               U("TL hesabı")});
        banka({U("Ege Ticaret Bankası"), U("Bornova Şubesi"), "88120-3", "TR00 0000 0000 8812 0300 0000 03",
               U("USD hesabı")});
        Komut katalog(m_h, "tb_katalog", "katalogisim,katalogadres,SIRA");
        katalog({U("2025 Fren Sistemleri Kataloğu"), "https://katalog.tervana.example/fren.pdf", 1});
        katalog({U("Filtre Uygulama Listesi"), "https://katalog.tervana.example/filtre.pdf", 2});
        katalog({U("Süspansiyon Kataloğu"), "https://katalog.tervana.example/suspansiyon.pdf", 3});
        Komut sevk(m_h, "tb_sevktipi", "SEVK_TIPI,CARI_KOD,SEVK_ACIKLAMA,SEVK_DETAY,SIRA,PLASIYER_OZEL,AKTIF");
        int s = 1;
        for (const auto& t : kSevkTipleri)
            sevk({t[0], "", U(t[1]), U(t[2]), s++, qstrcmp(t[0], "KARAC") == 0 ? "E" : "H", "E"});
        Komut kosul(m_h, "TB_KOSUL", "KOSUL_KODU,MARKA,ISK_ORANI,ACIKLAMA");
        kosul({"K1", "", 3.0, U("Bayi koşulu: tüm markalarda %3")});
        kosul({"K2", "", 2.0, U("Bölge bayisi: tüm markalarda %2")});
        // The same condition code may appear more than once: K2 has a general rate and a separate
        // rate for one make.
        kosul({"K2", "ARVENA", 5.0, U("Bölge bayisi: ARVENA ürünlerinde %5")});
        kosul({"K3", "", 7.0, U("Ana bayi: tüm markalarda %7")});
        Komut robot(m_h, "tb_robot", "d_kelime,y_kelime");
        robot({"BALATA", "BALTA BALATE BALADA"});
        robot({"AMORTISOR", "AMORTOSOR AMOTRISOR AMORTİSÖR"});
        robot({"FILTRE", "FLITRE FİLİTRE FILITRE"});
        robot({"RADYATOR", "RADIATOR RADYETÖR"});
        robot({"DEBRIYAJ", "DEBRİYAŞ DEBRYAJ"});
        robot({"TRIGER", "TİRİGER TRİGGER"});
        robot({"ALTERNATOR", "ALTARNATÖR ŞARJDİNAMOSU"});
        robot({"SUSTURUCU", "EGZOS SUSTURICI"});
    }

    void katalogYapisi()
    {
        Komut marka(m_h, "TB_MARKA", "MARKA,ACIKLAMA,ULKE");
        for (const Marka& m : kMarkalar)
            marka({U(m.ad), U(m.ad) + U(" yedek parça"), U(m.ulke)});
        Komut grup(m_h, "TB_STOKGRUP", "KOD,ACIKLAMA,SEVIYE,UST_KOD");
        for (const Grup& g : kAnaGruplar)
            grup({g.kod, U(g.ad), 1, nullptr});
        for (const Grup& g : kAltGruplar)
            grup({g.kod, U(g.ad), 2, QString::fromLatin1(g.kod).left(2)});
        for (const Parca& p : kParcalar)
            grup({p.kod, U(p.ad), 3, QString::fromLatin1(p.kod).left(5)});
        Komut am(m_h, "TB_ARACMARKA", "ARAC_MARKA,SIRA");
        Komut md(m_h, "TB_ARACMODEL", "ARAC_MARKA,ARAC_MODEL,YIL_BAS,YIL_BIT");
        int sira = 1;
        for (const char* a : kAracMarkalari) {
            am({U(a), sira++});
            QSet<QString> var;
            // Each vehicle make gets 4 to 7 distinct models; with 12 series and 10 engines there
            // are 120 combinations, so the retry loop always ends, though each retry still uses
            // draws.
            const int adet = m_r.aralik(4, 7);
            while (var.size() < adet) {
                const QString seri = U(kSeriler[m_r.aralik(0, 11)]);
                const QString model = seri + u' ' + QString::fromLatin1(kMotorlar[m_r.aralik(0, 9)]);
                if (var.contains(model))
                    continue;
                var.insert(model);
                const int bas = m_r.aralik(2005, 2020);
                md({U(a), model, bas, bas + m_r.aralik(3, 8)});
                m_modeller.append({U(a), model});
            }
        }
    }

    // -- products --------------------------------------------------------------------------------

    void urunler()
    {
        // The per-product vectors are sized to the product count up front and indexed by product
        // number from here on.
        const qint64 n = m_o.urunSayisi;
        m_urun.resize(n);
        m_kalanStok.assign(n, 0);
        m_modelUrunleri.assign(m_modeller.size(), {});
        const bool siparisBilgisi = tabloVar(m_h, "tb_stoksiparisbilgi");

        Komut urun(m_h, "TB_STOKSABIT",
                   "STOK_KODU,STOK_ADI,URETICI_KODU,MARKA,GRUP_KODU,KOD_1,KOD_2,OLCU_BR1,BR1_PAYDA,BR2_PAYDA,"
                   "LISTE_FIAT,SATIS_FIAT2,alis_fiat1,ALIS_FIAT2,DOV_FIAT,DOV_TIP,KDV_ORANI,ORAN1,ORAN2,ORAN3,ORAN4,"
                   "ORAN5,ORAN6,ORAN7,STOKPUAN,MUADILID,ONCEKI_KOD,RAF_KODU,ASGARI_STOK,AZAMI_STOK,OZEL_DURUM,"
                   "RENK_KODU,YENI,WEB_GORUNSUN,ACIKLAMA,ACIKLAMA1,ACIKLAMA2,KAYIT_TARIHI,FIYAT_TARIHI");
        Komut oem(m_h, "TB_STOKOEM", "STOK_KODU,OEM_NO,ARAC_MARKA");
        Komut arac(m_h, "TB_STOKARAC", "STOK_KODU,ARAC_MARKA,ARAC_MODEL");
        Komut stok(m_h, "TBLSTOKPH", "STOK_KODU,DEPO_KODU,DEVIR_MIK,GIRIS_MIK,CIKIS_MIK");
        Komut resim(m_h, "TBLEVRAK", "KOD,DOSYAADI,BILGI");
        Komut not_(m_h, "TB_STOKNOT", "STOK_KODU,NOTU");
        Komut bilgi(m_h, "TBLSTOKBIL", "STOK_KODU,BILGI");
        Komut fabrika(m_h, "TB_TEDARIKCISTOK", "STOK_KODU,FABRIKA_STOK,ACIKLAMA,PLASIYER_ACIKLAMA,GUNCELLEME");
        Komut kampanya(m_h, "TB_KAMPANYA", "STOK_KODU,TIPI,NET_FIYAT,ISK_ORANI,BASLANGIC,BITIS,ACIKLAMA");
        Komut gecmis(m_h, "TB_FIYATGECMISI", "STOK_KODU,TARIH,ESKI_FIAT,YENI_FIAT");
        std::unique_ptr<Komut> sipBilgi;
        if (siparisBilgisi)
            sipBilgi = std::make_unique<Komut>(m_h, "tb_stoksiparisbilgi", "STOK_KODU,ISKONTO_KISIT,UYARI");

        // Pictures drawn once per group and kind, shared by the products that show them.
        QList<QByteArray> resimler;
        // 30 shared pictures, three kinds for each of ten groups; a product's picture is chosen by
        // (parca % 10) * 3 + (i / 50) % 3, so product 150 with part 23 uses picture 9.
        for (int g = 0; g < 10; ++g)
            for (int c = 0; c < 3; ++c)
                resimler << resimVerisi(urunResmi(g, c), "PNG");

        int markaIskonto[kMarkaSayisi];
        // Each make's first discount is a multiple of 5 from 10 to 40, shared by all its products.
        for (int& o : markaIskonto)
            o = 5 * m_r.aralik(2, 8);

        int muadilKalan = 0;
        qint64 muadilNo = 0;
        int sablonParca = 0, sablonModel = 0;
        QString sablonOem;
        static const QStringList aciklamalar{U("Orijinal kalite"), U("Muadil ürün"), U("OE kalitesinde"), U("Ekonomik seri"),
                                             U("Ağır hizmet tipi"), QString()};
        for (qint64 i = 0; i < n; ++i) {
            UrunBilgi& u = m_urun[i];
            // Equivalents: the same part for the same vehicle from other suppliers, one OEM number.
            if (muadilKalan > 0) {
                --muadilKalan;
            } else if (m_r.olasilik(0.3)) {
                muadilKalan = m_r.aralik(1, 4);
                ++muadilNo;
                sablonParca = m_r.aralik(0, kParcaSayisi - 1);
                sablonModel = m_r.aralik(0, m_modeller.size() - 1);
                sablonOem = QStringLiteral("%1 %2 %3").arg(m_r.aralik(1000, 9999)).arg(m_r.aralik(100, 999)).arg(m_r.aralik(100, 999));
            } else {
                sablonOem.clear();
            }
            const bool muadilli = !sablonOem.isEmpty();
            const int parca = muadilli ? sablonParca : m_r.aralik(0, kParcaSayisi - 1);
            const int model = muadilli ? sablonModel : m_r.aralik(0, m_modeller.size() - 1);
            u.parca = static_cast<quint16>(parca);
            u.model = static_cast<quint16>(model);
            u.marka = static_cast<quint8>(m_r.aralik(0, kMarkaSayisi - 1));
            m_modelUrunleri[model].push_back(i);
            const Parca& p = kParcalar[parca];
            const QString kod = urunKodu(i);
            const QString ad = QStringLiteral("%1 %2 %3").arg(U(p.ad), modelMarka(model), modelAdi(model));
            // Log-uniform between the part's bounds, so cheap prices are as common as dear ones:
            // for 60 to 450 the median is near 164, the geometric mean of the bounds.
            const double fiyat = yuvarla(std::exp(m_r.gercek(std::log(p.minFiyat), std::log(p.maxFiyat))));
            u.fiyat = static_cast<float>(fiyat);
            const int oran1 = markaIskonto[u.marka];
            const int oran2 = m_r.olasilik(0.3) ? 5 : 0;
            u.oran1 = static_cast<float>(oran1);
            u.oran2 = static_cast<float>(oran2);
            // 75% of products are sold by the piece; the rest come in 2, 4, 5 or 10, and the
            // second unit is a further multiple of 1, 2, 5 or 10 of the first.
            const int br1 = m_r.olasilik(0.75) ? 1 : QList<int>{2, 4, 5, 10}[m_r.aralik(0, 3)];
            const int br2 = br1 * QList<int>{1, 2, 5, 10}[m_r.aralik(0, 3)];
            const int dovizTip = m_r.olasilik(0.12) ? m_r.aralik(1, 2) : 0;
            // 12% of products carry a foreign-currency price, derived with the same rates that
            // referans writes into TB_DOVIZ.
            const double dovizFiat = dovizTip == 1 ? yuvarla(fiyat / 38.4125) : dovizTip == 2 ? yuvarla(fiyat / 41.876) : 0.0;
            const double asgari = m_r.aralik(2, 10);
            // Stock: none, a little, or plenty in some of the three warehouses.
            const double tur = m_r.gercek();
            double miktar[3] = {0, 0, 0};
            // A draw below 0.18 leaves no stock; 0.18 to 0.30 puts 1 to the minimum stock in a
            // single warehouse; from 0.30 each warehouse has a 75% chance of 0 to 240 units.
            if (tur >= 0.18 && tur < 0.30) {
                miktar[m_r.aralik(0, 2)] = m_r.aralik(1, static_cast<int>(asgari));
            } else if (tur >= 0.30) {
                for (double& x : miktar)
                    if (m_r.olasilik(0.75))
                        x = m_r.aralik(0, 240);
            }
            const double toplam = miktar[0] + miktar[1] + miktar[2];
            QString ozel;
            if (toplam == 0) {
                const double o = m_r.gercek();
                // A product without stock gets one of four forced states in 60% of cases; the
                // other 40% go to m_stoksuz, which supplier orders and follow lists draw from.
                ozel = o < 0.3 ? QStringLiteral("4SU") : o < 0.4 ? QStringLiteral("3ARA") : o < 0.5 ? QStringLiteral("3MAL")
                     : o < 0.6 ? QStringLiteral("3TOP") : QString();
                if (ozel.isEmpty())
                    m_stoksuz.push_back(i);
            }
            // Only products with at least 20 units in the main warehouse can be sold in generated
            // documents; the rest keep a remaining stock of 0.
            if (miktar[0] >= 20) {
                m_stoklu.push_back(i);
                m_kalanStok[i] = static_cast<float>(miktar[0]);
            }
            const bool yeni = m_r.olasilik(0.02);
            const QDate kayit = yeni ? gunOnce(m_r.aralik(0, 29)) : gunOnce(m_r.aralik(30, 1100));
            // The braced list evaluates its elements from left to right, so the draws inside these
            // values happen in a fixed order and the same seed gives the same row.
            urun({kod, ad, QStringLiteral("%1%2-%3").arg(QString::fromLatin1(kMarkalar[u.marka].onek).left(2)).arg(m_r.aralik(10000, 99999)).arg(m_r.aralik(10, 99)),
                  U(kMarkalar[u.marka].ad), QString::fromLatin1(p.kod).left(2), QString::fromLatin1(p.kod).left(5),
                  QString::fromLatin1(p.kod), U(p.birim), double(br1), double(br2), fiyat, yuvarla(fiyat * 0.92),
                  yuvarla(fiyat * m_r.gercek(0.55, 0.75)), yuvarla(fiyat * 0.7), dovizFiat, dovizTip, 20.0, double(oran1),
                  double(oran2), m_r.olasilik(0.1) ? 3.0 : 0.0, m_r.olasilik(0.05) ? 2.0 : 0.0,
                  m_r.olasilik(0.03) ? 1.0 : 0.0, m_r.olasilik(0.02) ? 1.5 : 0.0, m_r.olasilik(0.01) ? 1.0 : 0.0,
                  std::floor(fiyat / 50.0), muadilli ? Deger(muadilNo) : Deger(0),
                  m_r.olasilik(0.02) ? Deger(QStringLiteral("E") + kod) : Deger(nullptr),
                  QStringLiteral("%1%2-%3").arg(QChar(u'A' + m_r.aralik(0, 7))).arg(m_r.aralik(1, 40), 2, 10, QChar(u'0')).arg(m_r.aralik(1, 6)),
                  asgari, double(m_r.aralik(50, 300)), ozel, m_r.olasilik(0.05) ? m_r.aralik(1, 3) : 0, yeni ? "E" : "H",
                  m_r.olasilik(0.995) ? "E" : "H", aciklamalar[m_r.aralik(0, aciklamalar.size() - 1)],
                  QStringLiteral("%1-%2").arg(m_r.aralik(2008, 2016)).arg(m_r.aralik(2017, 2025)), nullptr, zaman(kayit, 10),
                  zaman(gunOnce(m_r.aralik(0, 200)), 8)});
            // Equivalents share the template's OEM number; every product outside a group gets an
            // OEM number of its own, and 30% of equivalents get one extra.
            if (muadilli)
                oem({kod, sablonOem, modelMarka(model)});
            if (!muadilli || m_r.olasilik(0.3))
                oem({kod, QStringLiteral("%1-%2").arg(m_r.aralik(100000, 999999)).arg(m_r.aralik(10, 99)), modelMarka(model)});
            arac({kod, modelMarka(model), modelAdi(model)});
            // 40% of products fit a second vehicle, written only when it differs from the first in
            // make or model.
            if (m_r.olasilik(0.4)) {
                const int ikinci = m_r.aralik(0, m_modeller.size() - 1);
                if (modelMarka(ikinci) != modelMarka(model) || modelAdi(ikinci) != modelAdi(model))
                    arac({kod, modelMarka(ikinci), modelAdi(ikinci)});
            }
            // Stock rows are written only for warehouses that hold something.
            for (int d = 0; d < 3; ++d)
                if (miktar[d] > 0)
                    stok({kod, kDepolar[d].kod, miktar[d], 0.0, 0.0});
            // Only every fiftieth product gets a picture row.
            if (i % 50 == 0)
                resim({kod, kod + QStringLiteral(".png"),
                       Deger::blob(resimler[(parca % 10) * 3 + static_cast<int>((i / 50) % 3)])});
            if (m_r.olasilik(0.01))
                not_({kod, U("Bu ürün takım halinde satılır; tek adet sipariş verilemez.")});
            if (m_r.olasilik(0.02))
                bilgi({kod, QStringLiteral("%1\n%2\n%3").arg(ad, U("Uygulama: ") + modelMarka(model) + u' ' + modelAdi(model),
                                                               U("Montaj öncesi üretici talimatlarını okuyunuz."))});
            if (m_r.olasilik(0.05)) {
                const int fs = m_r.aralik(10, 500);
                fabrika({kod, double(fs), U("Fabrika stoğunda %1 adet var, 3 iş günü içinde sevk edilir.").arg(fs),
                         U("Fabrika stoğu %1 adet (güncelleme %2)").arg(fs).arg(gunOnce(1).toString(QStringLiteral("dd.MM.yyyy"))),
                         zaman(gunOnce(1), 18)});
            }
            const double k = m_r.gercek();
            // A draw below 0.03 gives a running campaign, half with a net price of 70% of list and
            // half with a 10–25% discount; 0.03 to 0.04 gives a campaign that has already ended.
            if (k < 0.03) {
                const bool net = m_r.olasilik(0.5);
                kampanya({kod, net ? 1 : 2, net ? yuvarla(fiyat * 0.7) : 0.0, net ? 0.0 : double(5 * m_r.aralik(2, 5)),
                          gunu(gunOnce(m_r.aralik(1, 20))), gunu(m_bugun.addDays(m_r.aralik(3, 60))),
                          net ? U("Net fiyat kampanyası") : U("Yüzde indirim kampanyası")});
            } else if (k < 0.04) {
                kampanya({kod, 2, 0.0, 10.0, gunu(gunOnce(90)), gunu(gunOnce(m_r.aralik(5, 30))), U("Geçmiş kampanya")});
            }
            if (m_r.olasilik(0.015))
                gecmis({kod, zaman(gunOnce(m_r.aralik(1, 20)), 9), yuvarla(fiyat / 1.1), fiyat});
            if (sipBilgi && m_r.olasilik(0.02))
                (*sipBilgi)({kod, m_r.aralik(5, 15), m_r.olasilik(0.5) ? U("Bu ürün iade alınmaz.") : QString()});
            // Commits every 20,000 products, which also lets the run be cancelled between batches.
            if ((i + 1) % 20000 == 0) {
                parti();
                ilerle(U("Ürünler"), i + 1, n);
            }
        }
        ilerle(U("Ürünler"), n, n);
        // Keeps the list non-empty for the later picks from it, even though product 0 may hold no
        // stock.
        if (m_stoklu.empty())
            m_stoklu.push_back(0);
        m_ozet.urun = n;
    }

    void tamamlayicilar()
    {
        Komut grup(m_h, "tb_tamamlayici_urun", "aciklama");
        Komut uye(m_h, "tb_tamamlayici_urundetay", "tamamlayici_id,stok_kodu");
        // One kit per 300 products, at least 5; at most five tries per kit, so sparse models can
        // leave fewer kits.
        const qint64 adet = qMax<qint64>(5, m_o.urunSayisi / 300);
        qint64 yapilan = 0;
        for (int deneme = 0; yapilan < adet && deneme < adet * 5; ++deneme) {
            const int model = m_r.aralik(0, m_modeller.size() - 1);
            const auto& urunler = m_modelUrunleri[model];
            if (urunler.size() < 3)
                continue;
            QSet<int> parcalar;
            QList<qint64> secilen;
            // Up to 12 picks from the model's products collect at most 6 with distinct parts; a
            // kit needs at least 2, and a model with fewer than 3 products is skipped.
            for (int k = 0; k < 12 && secilen.size() < 6; ++k) {
                const qint64 i = urunler[m_r.aralik(0, static_cast<int>(urunler.size()) - 1)];
                if (!parcalar.contains(m_urun[i].parca)) {
                    parcalar.insert(m_urun[i].parca);
                    secilen << i;
                }
            }
            if (secilen.size() < 2)
                continue;
            grup({U("%1 %2 bakım seti").arg(modelMarka(model), modelAdi(model))});
            // Read right after the group insert, before any member row, so it is that group's id.
            const qint64 id = grup.sonId();
            for (qint64 i : secilen)
                uye({id, urunKodu(i)});
            ++yapilan;
        }
    }

    // -- representatives and customers ------------------------------------------------------------

    void temsilciler()
    {
        // Three representatives plus one per 100,000 products, at most the eight in the table:
        // 250,000 products give 5.
        m_temsilciSayisi = qBound(3, static_cast<int>(3 + m_o.urunSayisi / 100000), kTemsilciSayisi);
        Komut kart(m_h, "TB_PLSKAYIT", "KOD,ACIKLAMA,CEPTEL,EMAIL");
        Komut giris(m_h, "tb_plasiyer",
                    "plasiyer_giris_kodu,sifre,PLASIYER_KODU,ADI,KULLANICITIPI,AKTIF,NETSISADI,NETSISFIFRE,PLSKISIT,"
                    "ISK_ISACTIVE,ISKKISIT_ISACTIVE,CEPISK_LIMIT,BYEDEK,SIPARIS_MESSAGE,POS_MESSAGE,ISOZELFIYAT,IADEYETKI,"
                    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
                    "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,KL_KOLIADEDI,kl_stok_durumu,kl_bakiye,"
                    "kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,"
                    "kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,"
                    "kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi");
        Komut prim(m_h, "tb_plasiyerprim", "PLASIYER_KODU,TIPI,ORAN");
        for (int t = 0; t < m_temsilciSayisi; ++t) {
            const Temsilci& p = kTemsilciler[t];
            kart({p.kod, U(p.ad), QStringLiteral("0 (5%1) %2 %3 %4").arg(m_r.aralik(30, 59)).arg(m_r.aralik(200, 999))
                                      .arg(m_r.aralik(10, 99)).arg(m_r.aralik(10, 99)),
                  QStringLiteral("%1@tervana.example").arg(QString::fromLatin1(p.giris))});
            // demoGirisleri() is indexed by position: entry 5 holds the first representative's
            // login and entry 6 the office's, so that list's order must stay as it is.
            const QString sifre = t == 0 ? DemoDataGenerator::demoGirisleri()[5].sifre : rastgeleSifre();
            // PLSKISIT holds an SQL condition that restricts the representative to customers with
            // his own code.
            giris({p.giris, sifreOzeti(sifre), p.kod, U(p.ad), 1, "E", QStringLiteral("NETSIS%1").arg(t + 1), "",
                   QStringLiteral("AND PLASIYER_KODU = '%1'").arg(QString::fromLatin1(p.kod)), 1, 1, 10.0, 0, 0, 0, 1, "IADE",
                   U("Size Özel"), 1.0, 1.0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                   1, 1, 1, 1, 1, 1, 1});
            prim({p.kod, "Satis Prim", 1.5});
            prim({p.kod, "Tahsilat Prim", 0.5});
        }
        // The office user: every customer, order and payment notices, no representative code.
        giris({"ofis", sifreOzeti(DemoDataGenerator::demoGirisleri()[6].sifre), nullptr, U("OFİS KULLANICISI"), 2, "E",
               "NETSISOFIS", "", "", 1, 0, 0.0, 0, 1, 1, 1, "IADE", U("Size Özel"), 1.0, 1.0, 1, 1, 1, 1, 1, 1, 1, 1, 1,
               1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    }

    // A customer's terms as the document generation needs them; terminal bounds the terminal
    // numbers drawn for its orders, basket lines and searches.
    struct Musteri {
        QString kod;
        QString plasiyer;
        int vadeGun = 30;
        int odemeGecikme = 0;  // debts due more than this many days ago are paid
        // Pays an extra 10% of every debt on top, leaving a credit balance.
        bool fazlaOdeme = false;
        // Adds six invoices whose due dates fall one in each ageing bucket.
        bool yaslandirmaOrnegi = false;
        int terminal = 1;
    };

    void musteriler()
    {
        // One customer per 250 products, at least 25 and at most 4,000: 10,000 products give 40.
        const int sayi = static_cast<int>(qBound<qint64>(qint64(25), m_o.urunSayisi / 250, qint64(4000)));
        Komut cari(m_h, "tb_carisabit",
                   "cari_kod,CARI_ISIM,ADRES1,ADRES2,IL,ILCE,TEL1,TEL2,EMAIL,VERGI_DAIRESI,VERGI_NO,PLASIYER_KODU,"
                   "KOSUL_KODU,GRUBU,AYNICARI,CARI_DURUMU,B2B_AKTIF,CARICARPAN,VADE_GUNU,RISK_LIMITI,IS_KARGOLIMIT,"
                   "BYEDEK,IADEYETKI,KAYIT_TARIHI,sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                   "sifre11,sifre12,kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
                   "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,KL_KOLIADEDI,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,"
                   "kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,"
                   "kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,"
                   "kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi");
        Komut yetki(m_h, "tb_cariyetki",
                    "CARI_KOD,TERMINAL_NO,SIPARIS_GECME,ARAMA_YAPSIN,HAREKET_GORME,YASLANDIRMA_GORME,POS_KULLANIM,"
                    "BEKLEMEVRAK_GORME,ENCOKSATAN_GORME,REPXPERT_GORME,RESIM_GOSTER,MUADIL_GOSTER,MIKTAR_GOSTERME");
        const QList<DemoGiris> demo = DemoDataGenerator::demoGirisleri();
        QList<Musteri> liste;
        for (int c = 0; c < sayi; ++c) {
            Musteri m;
            // Customer codes are B0001, B0002 and so on.
            m.kod = QStringLiteral("B%1").arg(c + 1, 4, 10, QChar(u'0'));
            const bool demoMusteri = c < 6;
            m.plasiyer = QString::fromLatin1(kTemsilciler[demoMusteri ? 0 : m_r.aralik(0, m_temsilciSayisi - 1)].kod);
            m.vadeGun = QList<int>{30, 45, 60, 90}[m_r.aralik(0, 3)];
            m.odemeGecikme = QList<int>{0, 10, 20, 45, 75, 105, 150, 200}[m_r.aralik(0, 7)];
            m.fazlaOdeme = m_r.olasilik(0.05);
            // The second chance is drawn only when the first fails, so C comes out at about 1% of
            // the remaining 97%.
            QString durum = m_r.olasilik(0.03) ? QStringLiteral("B") : m_r.olasilik(0.01) ? QStringLiteral("C") : QString();
            QString aktif = QStringLiteral("E");
            QString ayni;
            // Most customers work at one workstation; one uses all twelve terminals.
            const int terminaller = c == 6 ? 12 : (m_r.olasilik(0.7) ? 1 : m_r.aralik(2, 4));
            // Twelve slots, one per terminal; the customer with index 6 uses all twelve.
            QString sifre[12];
            for (int t = 0; t < terminaller; ++t)
                sifre[t] = sifreOzeti(rastgeleSifre());
            // The demo overrides come after all random draws for the customer, so the random
            // stream of the other customers is the same as without them.
            switch (c) {  // the demo customers, see demoGirisleri()
            case 0:
                sifre[0] = sifreOzeti(demo[0].sifre);
                sifre[1] = sifreOzeti(demo[1].sifre);
                for (int t = 2; t < 12; ++t)
                    sifre[t].clear();
                durum.clear();
                ayni = QStringLiteral("G-B0001");
                m.odemeGecikme = 20;
                m.fazlaOdeme = false;
                break;
            case 1: sifre[0] = sifreOzeti(demo[2].sifre); durum = QStringLiteral("B"); break;
            case 2: sifre[0] = sifreOzeti(demo[3].sifre); durum = QStringLiteral("C"); break;
            case 3:
                sifre[0] = sifreOzeti(demo[4].sifre);
                durum.clear();
                m.odemeGecikme = 200;
                m.fazlaOdeme = false;
                m.yaslandirmaOrnegi = true;
                break;
            case 4: durum.clear(); aktif = QStringLiteral("H"); break;
            case 5: durum.clear(); ayni = QStringLiteral("G-B0001"); break;
            default: break;
            }
            // The first demo customer has exactly two terminals.
            m.terminal = c == 0 ? 2 : terminaller;
            const Il& il = iller()[m_r.aralik(0, iller().size() - 1)];
            const QString ilce = U(il.ilceler[m_r.aralik(0, il.ilceler.size() - 1)]);
            const QString tur = U(kFirmaTurleri[m_r.aralik(0, 5)]);
            const QString ek = U(kFirmaEkleri[m_r.aralik(0, 3)]);
            const QString isim = c == 5 ? U("AKIN OTOMOTİV İKİNCİ ŞUBE")
                                        : QStringLiteral("%1 %2 %3").arg(U(kFirmaAdlari[c % 36]), tur, ek);
            // Each call makes a new draw, so every flagged column is set independently.
            auto flag = [&] { return m_r.olasilik(0.9) ? 1 : 0; };
            auto sifreDegeri = [&](int t) { return sifre[t].isEmpty() ? Deger(nullptr) : Deger(sifre[t]); };
            cari({m.kod, c == 0 ? U("AKIN OTO YEDEK PARÇA LTD. ŞTİ.") : isim,
                  U("%1 Oto Sanayi Sitesi %2. Blok No: %3").arg(ilce).arg(m_r.aralik(1, 30)).arg(m_r.aralik(1, 120)), nullptr,
                  U(il.il), ilce, telefon(il.alan), telefon(il.alan),
                  QStringLiteral("%1@bayi.tervana.example").arg(m.kod.toLower()), ilce + U(" V.D."),
                  QString::number(1000000000 + m_r.aralik(0, 899999999)), m.plasiyer,
                  m_r.olasilik(0.3) ? QStringLiteral("K%1").arg(m_r.aralik(1, 3)) : QString(),
                  QString(QChar(u'A' + m_r.aralik(0, 2))), ayni, durum, aktif, 1.0, m.vadeGun,
                  double(50000 * m_r.aralik(1, 10)), m_r.olasilik(0.4) ? 1 : 0, 0, m_r.olasilik(0.3) ? "IADE" : "",
                  zaman(gunOnce(m_r.aralik(400, 2000)), 11), sifreDegeri(0), sifreDegeri(1), sifreDegeri(2),
                  sifreDegeri(3), sifreDegeri(4), sifreDegeri(5), sifreDegeri(6), sifreDegeri(7), sifreDegeri(8),
                  sifreDegeri(9), sifreDegeri(10), sifreDegeri(11), U("Size Özel Fiyat"), 1.0, 1.0, 1, 1, 1, 1, flag(),
                  m_r.olasilik(0.2) ? 2 : 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, flag(), 0, 0, 0, 1, 1, 1, flag(), 1, 1, 0,
                  flag(), 1, flag(), flag()});
            // Terminal 0 carries the customer's general rights; the optional second row overrides
            // them for terminal 2.
            yetki({m.kod, 0, 1, 1, 1, 1, 1, 1, 1, m_r.olasilik(0.8) ? 1 : 0, 1, 1, 0});
            if (c == 0)  // the dealer's second terminal: no account movements, no card payment
                yetki({m.kod, 2, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0});
            liste << m;
        }
        m_ozet.musteri = sayi;
        // Commits the customer rows before their documents are written.
        parti();

        int no = 0;
        for (const Musteri& m : liste) {
            // The first call prepares the shared statements, which ofisIncelemesi and the steps
            // after it also use; there are always at least 25 customers, so they exist by then.
            belgeler(m);
            if (++no % 50 == 0) {
                parti();
                ilerle(U("Müşteri belgeleri"), no, liste.size());
            }
        }
        ilerle(U("Müşteri belgeleri"), liste.size(), liste.size());
        ofisIncelemesi(liste);
        ziyaretler(liste);
        demoTahsilatlari(m_h, m_bugun);
        tedarikciSiparisleri();
        malKabulleri();
    }

    // What the office's review needs to show on the demo dealer, without random draws so the
    // rest of the data stays as it was: a waiting order with general discounts over line
    // discounts in all six places, one locked with its reason, and card payments the office
    // has not been told of yet.
    void ofisIncelemesi(const QList<Musteri>& liste)
    {
        if (liste.isEmpty() || m_stoklu.empty())
            return;
        const Musteri* m = &liste.first();
        // Uses B0001 when the list has it, otherwise the first customer.
        for (const Musteri& x : liste)
            if (x.kod == QLatin1String("B0001"))
                m = &x;
        Komut baslik(m_h, "tb_siparis",
                     "siparis_no,cari_kodu,kayit_carikodu,tarih,plasiyermi,GONDERENID,TERMINALNO,muhasebe_onay,"
                     "onaylanmis,siparis_not,brut_toplam,iskonto,kdv,genel_toplam,vade,genel_isk1o,genel_isk2o,"
                     "genel_isk3o,genel_isk1t,genel_isk2t,genel_isk3t,SUBE_KODU,DEPO_KODU,SEVKTIPI,SEVKFIRMA,kilitli,"
                     "kilit_sifre,kilit_aciklama,kilit_kullanici");
        Komut satir(m_h, "tb_siparisdetay",
                    "siparis_no,SIRA,cari_kodu,stok_kodu,miktar,brutfiyat,isk1,isk2,isk3,isk4,isk5,isk6,kdv_orani,"
                    "netfiyat,sp_not,DEPO_KODU,KAYIT_ID,GONDEREN_ID,kayit_zamani");
        struct Kalem {
            double miktar;
            double isk[6];
        };
        // Line totals before the general discounts, header totals after them, as the office's
        // recomputation writes them.
        auto yaz = [&](const QList<Kalem>& kalemler, const double genel[3], int saat, bool kilitli, const QString& not_) {
            // Order numbers go on from the customer orders, so these two orders come last.
            const qint64 no = ++m_siparisNo;
            const QDate t = gunOnce(0);
            double brut = 0, net = 0, kdv = 0;
            QList<std::pair<qint64, double>> netler;
            for (int i = 0; i < kalemler.size(); ++i) {
                // No random draw: the lines take the stocked products in turn, wrapping round when
                // there are fewer stocked products than lines.
                const qint64 u = m_stoklu[static_cast<size_t>(i) % m_stoklu.size()];
                const double bf = m_urun[u].fiyat;
                double carpan = 1;
                for (double k : kalemler[i].isk)
                    carpan *= 1 - k / 100.0;
                brut += bf * kalemler[i].miktar;
                net += bf * carpan * kalemler[i].miktar;
                netler.append({u, yuvarla(bf * carpan, 4)});
            }
            // Worked example: list price 100 with line discounts 10 and 5 gives net 85.5; general
            // discounts 10 and 5 give f = 0.855, g1 = 8.55, g2 = 3.8475, net after general
            // discounts 73.1025, VAT 14.6205 and a total of 87.72 after rounding.
            const double f = (1 - genel[0] / 100.0) * (1 - genel[1] / 100.0) * (1 - genel[2] / 100.0);
            kdv = net * f * 0.2;
            const double g1 = genel[0] / 100.0 * net;
            const double g2 = genel[1] / 100.0 * (net - g1);
            const double g3 = genel[2] / 100.0 * (net - g1 - g2);
            baslik({no, m->kod, m->kod, zaman(t, saat, 15), "H", m->kod, 1, "H", "H",
                    not_.isEmpty() ? Deger(nullptr) : Deger(not_), yuvarla(brut), yuvarla(brut - net * f), yuvarla(kdv),
                    yuvarla(net * f + kdv), m->vadeGun, genel[0], genel[1], genel[2], yuvarla(g1), yuvarla(g2),
                    yuvarla(g3), "0", 10, "BVAR", QString::fromLatin1(kSevkTipleri[0][0]), kilitli ? "E" : "H",
                    kilitli ? Deger(kilitOzeti(QStringLiteral("kilit%1").arg(no))) : Deger(nullptr),
                    kilitli ? Deger(U("Müşteri fiyat teyidi bekleniyor")) : Deger(nullptr),
                    kilitli ? Deger("ofis") : Deger(nullptr)});
            for (int i = 0; i < kalemler.size(); ++i) {
                const Kalem& k = kalemler[i];
                satir({no, i + 1, m->kod, urunKodu(netler[i].first), k.miktar, static_cast<double>(m_urun[netler[i].first].fiyat),
                       k.isk[0], k.isk[1], k.isk[2], k.isk[3], k.isk[4], k.isk[5], 20.0, netler[i].second, nullptr, 10,
                       m->kod, m->kod, zaman(t, saat)});
            }
            ++m_ozet.siparis;
        };
        const double genel[3] = {10, 5, 0};
        yaz({{2, {10, 0, 0, 0, 0, 0}},
             {4, {10, 5, 0, 0, 0, 0}},
             {1, {0, 0, 3, 0, 0, 0}},
             {6, {0, 0, 0, 7.5, 0, 0}},
             {3, {0, 0, 0, 0, 2, 0}},
             {12, {5, 5, 5, 5, 5, 5}}},
            genel, 9, false, U("Genel iskontolu sipariş"));
        const double yok[3] = {0, 0, 0};
        // The second order has no general discount and is locked, with a lock code derived from
        // its number.
        yaz({{2, {10, 0, 0, 0, 0, 0}}, {1, {0, 0, 0, 0, 0, 0}}}, yok, 10, true, QString());

        // Card payments of today that the office's notice has still to announce.
        m_k->kart({nullptr, m->kod, m->plasiyer, zaman(gunOnce(0), 8, 5), U("Anadolu Katılım Bankası"), 1,
                   U("KART SAHİBİ ") + m->kod, QStringLiteral("545616******4242"), QStringLiteral("0 (532) 555 12 34"), 1,
                   1250.0, 1250.0, QStringLiteral("482913"), "203.0.113.10", "H"});
        m_k->kart({nullptr, m->kod, m->plasiyer, zaman(gunOnce(0), 8, 40), U("Anadolu Katılım Bankası"), 3,
                   U("KART SAHİBİ ") + m->kod, QStringLiteral("545616******4242"), QStringLiteral("0 (532) 555 12 34"), 1,
                   3400.5, yuvarla(3400.5 * 1.03), QStringLiteral("482977"), "203.0.113.10", "H"});
    }

    // Open orders to suppliers for part of the products out of stock ("3YOL").
    void tedarikciSiparisleri()
    {
        auto& k = *m_k;
        // Every fourth product without stock or forced state, at most 20,000 lines.
        const qint64 adet = qMin<qint64>(static_cast<qint64>(m_stoksuz.size()) / 4, 20000);
        QString fis;
        int sira = 0;
        for (qint64 n = 0; n < adet; ++n) {
            const qint64 u = m_stoksuz[static_cast<size_t>(n * 4)];
            // A new supplier order every eight lines: 20 lines make three orders of 8, 8 and 4;
            // the header's date and supplier are kept in members for the lines that follow.
            if (sira == 0 || sira == 8) {
                const QDate t = gunOnce(m_r.aralik(3, 40));
                const QString tedarikci = QStringLiteral("T%1").arg(m_r.aralik(1, 12), 4, 10, QChar(u'0'));
                fis = QStringLiteral("T%1").arg(++m_tedarikNo, 14, 10, QChar(u'0'));
                k.erpSiparis({fis, "7", tedarikci, zaman(t), 2, 0, nullptr, nullptr, U("Tedarikçi siparişi"), nullptr,
                              nullptr, 0.0, 0.0, 0.0, 0.0, 60, gunu(t.addDays(60)), zaman(t, 9), "ofis"});
                sira = 0;
                m_tedarikFis = t;
                m_tedarikci = tedarikci;
            }
            const double miktar = 10.0 * m_r.aralik(1, 10);
            const double bf = yuvarla(m_urun[u].fiyat * 0.6);
            // 20% of the lines get half their quantity, rounded down, in FIRMA_DOVTUT.
            k.erpSatir({fis, "7", m_tedarikci, m_tedarikci, urunKodu(u), ++sira, zaman(m_tedarikFis),
                        gunu(m_tedarikFis.addDays(m_r.aralik(10, 30))), miktar, miktar, "G", "H", bf, bf, 0.0, 0.0,
                        m_r.olasilik(0.2) ? std::floor(miktar / 2) : 0.0, 0, 10, gunu(m_tedarikFis.addDays(60)), 60, nullptr,
                        nullptr});
        }
    }

    // Purchase invoices and dispatch notes of the last days, today's among them, so that the
    // stock page's "Bugün Giren Ürünler" has rows on the day the data is built around. The
    // received quantity is taken off the opening stock: the stock on hand stays as generated.
    void malKabulleri()
    {
        auto& k = *m_k;
        if (m_stoklu.empty())
            return;
        QHash<qint64, double> alinan;
        // Four days, today and the three before it; today always has 12 lines so the day has rows.
        for (int gun = 0; gun < 4; ++gun) {
            const QDate t = gunOnce(gun);
            const QString tedarikci = QStringLiteral("T%1").arg(m_r.aralik(1, 12), 4, 10, QChar(u'0'));
            const QString fis = QStringLiteral("M%1").arg(++m_tedarikNo, 14, 10, QChar(u'0'));
            const char* tip = gun % 2 == 0 ? "2" : "4";  // purchase invoice, purchase dispatch note
            const int kalem = gun == 0 ? 12 : m_r.aralik(3, 8);
            for (int s = 1; s <= kalem; ++s) {
                const qint64 u = m_stoklu[m_r.aralik(0, static_cast<int>(m_stoklu.size()) - 1)];
                // 5 to 20 units, capped by the stock left after this run's earlier receipts: with
                // 23 left and 10 already received, a draw of 15 becomes 13; nothing is written
                // when nothing is left.
                const double miktar = std::min(5.0 * m_r.aralik(1, 4), std::floor(m_kalanStok[u] - alinan[u]));
                if (miktar <= 0)
                    continue;
                alinan[u] += miktar;
                const double bf = yuvarla(m_urun[u].fiyat * 0.6);
                k.sthar({urunKodu(u), fis, zaman(t, 8 + s % 8), tip, "G", "F", "H", tedarikci, tedarikci, 0, 10, s,
                         miktar, bf, bf, 0.0, 0.0, 20.0, nullptr, nullptr, nullptr});
            }
        }
        // The movements are summed in one pass: the load runs without indexes, and a sum per
        // warehouse row would read every movement again for each product.
        calistir(m_h, QStringLiteral(
                          "UPDATE TBLSTOKPH SET DEVIR_MIK = DEVIR_MIK - g.m "
                          "FROM (SELECT h.STOK_KODU AS k, SUM(h.STHAR_GCMIK) AS m FROM TBLSTHAR h "
                          "WHERE h.DEPO_KODU = 10 AND h.STHAR_GCKOD = 'G' AND h.STHAR_FTIRSIP IN ('2', '4') "
                          "GROUP BY h.STOK_KODU) g "
                          "WHERE TBLSTOKPH.DEPO_KODU = 10 AND TBLSTOKPH.STOK_KODU = g.k"));
    }

    // One customer's documents: invoices and account movements, payments, orders of the
    // program and of the ERP, deliveries, basket, follow list, search log, card payments.
    void belgeler(const Musteri& m)
    {
        // The statements are prepared on the first customer and kept for the rest of the run.
        if (!m_k)
            komutlariHazirla();
        auto& k = *m_k;
        // The opening balance is dated 420 days ago, before every invoice.
        const QDate bas = gunOnce(420);
        // Opening balance.
        const double devir = m_r.olasilik(0.6) ? yuvarla(m_r.gercek(500, 15000)) : 0.0;
        struct Borc {
            QDate vade;
            double tutar;
        };
        QList<Borc> borclar;
        if (devir > 0) {
            k.cahar({m.kod, gunu(bas), gunu(bas), QStringLiteral("DEVIR%1").arg(bas.year()), U("Devir bakiyesi"), devir,
                     0.0, "V", m.plasiyer, 0, nullptr});
            borclar.append({bas, devir});
        }
        // Sales invoices with their lines, e-documents and points; the latest within the term so
        // that some debt is not due yet.
        const int faturaSayisi = m_r.aralik(5, 14);
        QList<QDate> tarihler;
        for (int f = 0; f < faturaSayisi; ++f)
            tarihler << gunOnce(f == 0 ? m_r.aralik(1, 10) : m_r.aralik(1, 400));
        if (m.yaslandirmaOrnegi)  // one open debt in every ageing bucket
            for (int vade : {10, -15, -45, -75, -105, -160})
                tarihler << m_bugun.addDays(vade - m.vadeGun);
        // Sorted so that invoice numbers rise with their dates.
        std::sort(tarihler.begin(), tarihler.end());
        for (const QDate& t : tarihler) {
            const QString no = QStringLiteral("F%1").arg(++m_faturaNo, 14, 10, QChar(u'0'));
            const int kalem = m_r.aralik(1, 5);
            double brut = 0, net = 0;
            for (int s = 1; s <= kalem; ++s) {
                const qint64 u = stokluUrun();
                const double miktar = m_r.aralik(1, 4);
                // Every sold unit is taken off the product's remaining stock, which later
                // deliveries and receipts are checked against.
                m_kalanStok[u] -= static_cast<float>(miktar);
                const double bf = m_urun[u].fiyat;
                // The net price applies both discounts in turn and keeps four decimals.
                const double nf = yuvarla(bf * (1 - m_urun[u].oran1 / 100.0) * (1 - m_urun[u].oran2 / 100.0), 4);
                brut += bf * miktar;
                net += nf * miktar;
                k.sthar({urunKodu(u), no, zaman(t, 14), "1", "C", "F", "H", m.kod, m.kod, 0, 10, s, miktar, bf, nf,
                         m_urun[u].oran1 / 100000.0, double(m_urun[u].oran2), 20.0, m.plasiyer, nullptr, nullptr});
            }
            const double kdv = yuvarla(net * 0.2);
            const double genel = yuvarla(net + kdv);
            const QDate vade = t.addDays(m.vadeGun);
            k.fatura({no, "1", m.kod, gunu(t), 0, 2, kdv, yuvarla(brut), yuvarla(brut - net), genel, kalem,
                      m.plasiyer, m.vadeGun, gunu(vade), nullptr, zaman(t, 14, 5)});
            k.cahar({m.kod, gunu(t), gunu(vade), no, U("Satış faturası"), genel, 0.0, "B", m.plasiyer, 0,
                     m_r.olasilik(0.5) ? Deger(QStringLiteral("YK%1").arg(m_r.aralik(10000000, 99999999))) : Deger(nullptr)});
            if (m_r.olasilik(0.85))
                k.ebelge({no, m.kod, m_r.olasilik(0.7) ? "EFATURA" : "EARSIV", uuid(), zaman(t, 14, 10)});
            // One point per full 100 of the invoice total: 2,345.60 gives 23.
            k.puan({m.kod, gunu(t), no, U("Fatura puanı"), std::floor(genel / 100.0)});
            borclar.append({vade, genel});
            ++m_ozet.fatura;
        }
        // Payments close the oldest debts: everything due more than `odemeGecikme` days ago.
        double odenecek = 0;
        // Only debts due before gunOnce(odemeGecikme) count: with odemeGecikme 45, a debt due 100
        // days ago is paid and one due 20 days ago stays open.
        for (const Borc& b : borclar)
            if (b.vade < gunOnce(m.odemeGecikme))
                odenecek += b.tutar;
        if (m.fazlaOdeme)
            for (const Borc& b : borclar)
                odenecek += b.tutar * 0.1;
        odenecek = yuvarla(odenecek);
        // The amount is paid in 1 to 5 parts; each part is 20–60% of what is left and the last
        // takes the rest, so the parts add up to the rounded total.
        const int parcaSayisi = odenecek > 0 ? m_r.aralik(1, 5) : 0;
        double kalan = odenecek;
        for (int p = 0; p < parcaSayisi; ++p) {
            const double tutar = p == parcaSayisi - 1 ? kalan : yuvarla(kalan * m_r.gercek(0.2, 0.6));
            kalan = yuvarla(kalan - tutar);
            if (tutar <= 0)
                continue;
            // The payment falls between odemeGecikme and 60 days more before today; the lower
            // bound is at least 1, so odemeGecikme 0 gives 1 to 60 days ago.
            const QDate t = gunOnce(m_r.aralik(qMax(1, m.odemeGecikme), qMax(2, m.odemeGecikme + 60)));
            // The kind indexes both five-entry tables below: cash, transfer, cheque, note or card.
            const int tur = m_r.aralik(0, 4);
            static const char* kodlar[] = {"D", "H", "E", "F", "K"};
            static const char* aciklama[] = {"Nakit tahsilat", "Havale", "Çek tahsilatı", "Senet tahsilatı",
                                             "Kredi kartı tahsilatı"};
            QDate vade = t;
            const QString belge = QStringLiteral("T%1").arg(++m_tahsilatNo, 8, 10, QChar(u'0'));
            if (tur == 2 || tur == 3) {
                // The cheque or note: in the portfolio, due later (some today), or already collected.
                const int d = m_r.aralik(0, 9);
                vade = d == 0 ? m_bugun : d < 6 ? m_bugun.addDays(m_r.aralik(1, 120)) : t.addDays(m_r.aralik(10, 60));
                k.cek({tur == 2 ? U("Çek") : "Senet", QStringLiteral("%1").arg(m_r.aralik(1000000, 9999999)),
                       tur == 2 ? Deger(QStringLiteral("A%1").arg(m_r.aralik(100, 999))) : Deger(nullptr), m.kod, gunu(vade),
                       U(kFirmaAdlari[m_r.aralik(0, 35)]) + U(" OTOMOTİV"), tutar,
                       tur == 2 ? U("Anadolu Katılım Bankası") : U("Elden senet"),
                       vade < m_bugun ? "T" : (m_r.olasilik(0.2) ? "C" : "P"),
                       m_r.olasilik(0.2) ? Deger(gunu(t.addDays(5))) : Deger(nullptr),
                       m_r.olasilik(0.2) ? Deger(U("ÖZTÜRK LASTİK")) : Deger(nullptr), zaman(t, 15)});
            }
            k.cahar({m.kod, gunu(t), gunu(vade), belge, U(aciklama[tur]), 0.0, tutar, kodlar[tur], m.plasiyer, 0, nullptr});
            // Card payments also get a card row, already marked as notified, unlike the two in
            // ofisIncelemesi.
            if (tur == 4) {
                k.kart({nullptr, m.kod, m.plasiyer, zaman(t, 16, 20), U("Anadolu Katılım Bankası"), m_r.aralik(1, 6),
                        U("KART SAHİBİ ") + m.kod, QStringLiteral("545616******%1").arg(m_r.aralik(1000, 9999)),
                        QStringLiteral("0 (5%1) %2 %3 %4").arg(m_r.aralik(30, 59)).arg(m_r.aralik(200, 999)).arg(m_r.aralik(10, 99)).arg(m_r.aralik(10, 99)),
                        1, tutar, yuvarla(tutar * 1.03), QString::number(m_r.aralik(100000, 999999)), "203.0.113.10", "E"});
            }
        }
        // Orders and baskets come after the invoices, so deliveries see the stock the invoices
        // have already used.
        siparisler(m);
        sepetVeTakip(m);
    }

    QString uuid()
    {
        // Version-4 layout: the third group starts with 4 and the fourth with 8, and the masks
        // give each group its hex width.
        return QStringLiteral("%1-%2-4%3-8%4-%5")
            .arg(m_r.sayi() & 0xffffffffULL, 8, 16, QChar(u'0'))
            .arg(m_r.sayi() & 0xffffULL, 4, 16, QChar(u'0'))
            .arg(m_r.sayi() & 0xfffULL, 3, 16, QChar(u'0'))
            .arg(m_r.sayi() & 0xfffULL, 3, 16, QChar(u'0'))
            .arg(m_r.sayi() & 0xffffffffffffULL, 12, 16, QChar(u'0'));
    }

    // Orders of the program in every state; the transferred ones also as ERP orders with open,
    // partly delivered, delivered and closed lines, and dispatch notes for the deliveries.
    void siparisler(const Musteri& m)
    {
        auto& k = *m_k;
        // 0 to 4 orders per customer; B0001 gets four more, the first four in the states H, E, X
        // and S in that order.
        const int sayi = m_r.aralik(0, 4) + (m.kod == QLatin1String("B0001") ? 4 : 0);
        // Repeated entries weight the draw: H 2 in 7, E 3 in 7, X and S 1 in 7 each.
        static const QStringList durumlar{"H", "H", "E", "E", "E", "X", "S"};
        for (int s = 0; s < sayi; ++s) {
            const QString durum = m.kod == QLatin1String("B0001") && s < 4 ? QStringList{"H", "E", "X", "S"}[s]
                                                                             : durumlar[m_r.aralik(0, durumlar.size() - 1)];
            const QDate t = gunOnce(m_r.aralik(0, 60));
            const int saat = m_r.aralik(8, 18);
            const int dakika = m_r.aralik(0, 59);
            const bool plasiyer = m_r.olasilik(0.3);
            const int kalem = m_r.aralik(1, 6);
            const qint64 sipNo = ++m_siparisNo;
            QList<qint64> urunler;
            double brut = 0, iskonto = 0, kdv = 0;
            struct Satir {
                qint64 u;
                double miktar, bf, nf, isk1, isk2;
            };
            QList<Satir> satirlar;
            QSet<qint64> kullanilan;
            for (int i = 0; i < kalem; ++i) {
                // Transferred orders use products with stock so they can be delivered; the others
                // use any product; a product drawn twice is skipped, so an order may have fewer
                // lines than drawn.
                const qint64 u = durum == u"E" ? stokluUrun() : m_r.aralik(0, static_cast<int>(m_urun.size()) - 1);
                if (kullanilan.contains(u))
                    continue;
                kullanilan.insert(u);
                // Even quantities from 2 to 12.
                const double miktar = m_r.aralik(1, 6) * 2;
                const double bf = m_urun[u].fiyat;
                const double nf = yuvarla(bf * (1 - m_urun[u].oran1 / 100.0) * (1 - m_urun[u].oran2 / 100.0), 4);
                satirlar.append({u, miktar, bf, nf, m_urun[u].oran1, m_urun[u].oran2});
                brut += bf * miktar;
                iskonto += (bf - nf) * miktar;
                kdv += nf * miktar * 0.2;
            }
            const QString sevk = QString::fromLatin1(kSevkTipleri[m_r.aralik(0, 3)][0]);
            // Only waiting orders can be locked, a quarter of them.
            const bool kilitli = durum == u"H" && m_r.olasilik(0.25);
            const bool nakliye = m_r.olasilik(0.2);
            const QString takipDurumu = m_r.olasilik(0.5) ? QStringLiteral("BVAR") : QStringLiteral("BYOK");
            // The ERP order number is the program's order number padded to 14 digits behind S:
            // order 7 becomes S00000000000007.
            const QString erpNo = QStringLiteral("S%1").arg(sipNo, 14, 10, QChar(u'0'));
            k.siparis({sipNo, m.kod, m.kod, zaman(t, saat, dakika), plasiyer ? "E" : "H",
                       plasiyer ? m.plasiyer : QString(), plasiyer ? m.plasiyer : m.kod, plasiyer ? 1 : m_r.aralik(1, m.terminal),
                       durum == u"H" ? (m_r.olasilik(0.4) ? "E" : "H") : "E", durum,
                       durum == u"H" ? Deger(nullptr) : Deger("ofis"),
                       durum == u"H" ? Deger(nullptr) : Deger(zaman(t, 18, 30)), nakliye ? 1 : 0,
                       nakliye ? 150.0 : 0.0,
                       m_r.olasilik(0.5) ? Deger(U("Acil gönderilmesi rica olunur.")) : Deger(nullptr), yuvarla(brut),
                       yuvarla(iskonto), yuvarla(kdv), yuvarla(brut - iskonto + kdv), m.vadeGun, "0", 10,
                       takipDurumu, sevk, kilitli ? "E" : "H",
                       kilitli ? Deger(kilitOzeti(QStringLiteral("kilit%1").arg(sipNo))) : Deger(nullptr),
                       kilitli ? Deger(U("Fiyat teyidi bekleniyor")) : Deger(nullptr), kilitli ? Deger("ofis") : Deger(nullptr),
                       durum == u"E" ? Deger("ofis") : Deger(nullptr), durum == u"E" ? "E" : "H",
                       durum == u"E" ? Deger(erpNo) : Deger(nullptr),
                       durum == u"X" ? Deger(U("Netsis Uyari Mesajı: Cari hesap kilitli, belge kaydedilemedi.")) : Deger(nullptr)});
            int sira = 0;
            for (const Satir& r : satirlar)
                k.siparisSatir({sipNo, ++sira, m.kod, urunKodu(r.u), r.miktar, r.bf, r.isk1, r.isk2, 20.0, r.nf,
                                sira == 1 && m_r.olasilik(0.3) ? Deger(U("Kutusu hasarsız olsun")) : Deger(nullptr), 10,
                                plasiyer ? m.plasiyer : m.kod, plasiyer ? m.plasiyer : m.kod, zaman(t, 8)});
            ++m_ozet.siparis;
            // Only transferred orders get an ERP order, lines and deliveries.
            if (durum != u"E")
                continue;

            // The ERP order of a transferred order, and what has been delivered of it.
            k.erpSiparis({erpNo, "6", m.kod, zaman(t), 2, 0, nullptr, nullptr, QString::number(sipNo), nullptr, m.plasiyer,
                          yuvarla(brut), yuvarla(iskonto), yuvarla(kdv), yuvarla(brut - iskonto + kdv), m.vadeGun,
                          gunu(t.addDays(m.vadeGun)), zaman(t, 18, 30), "ofis"});
            k.ek({0, "6", erpNo, m.kod, nullptr, nullptr, takipDurumu, sevk, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  m.kod, nullptr, nullptr, nullptr});
            ++m_ozet.erpSiparis;
            QString irsaliye;
            int irsaliyeSira = 0;
            double irsBrut = 0, irsNet = 0;
            sira = 0;
            for (const Satir& r : satirlar) {
                ++sira;
                const double secim = m_r.gercek();
                double teslim = 0;
                QString htur = QStringLiteral("H");
                if (secim < 0.35)
                    teslim = 0;  // open
                else if (secim < 0.65)
                    teslim = std::floor(r.miktar / 2);  // partly delivered
                else if (secim < 0.9)
                    teslim = r.miktar;  // delivered
                else
                    htur = QStringLiteral("K");  // closed without delivery
                // A delivery larger than the stock left becomes no delivery, so the remaining
                // stock never drops below zero.
                if (teslim > m_kalanStok[r.u])
                    teslim = 0;
                k.erpSatir({erpNo, "6", m.kod, m.kod, urunKodu(r.u), sira, zaman(t), gunu(t.addDays(3)), r.miktar, r.miktar,
                            "C", htur, r.bf, r.nf, r.isk1 / 100000.0, r.isk2, teslim, 0, 10, gunu(t.addDays(m.vadeGun)),
                            m.vadeGun, m.plasiyer, htur == u"K" ? Deger(zaman(t.addDays(7), 17)) : Deger(nullptr)});
                // Open lines that are not closed and not fully delivered get a row in
                // tb_siparis_temp.
                if (htur == u"H" && teslim < r.miktar)
                    k.temp({sipNo, urunKodu(r.u)});
                // All deliveries of one order go on a single dispatch note whose number is taken
                // when the first delivered line appears; each movement records the ERP order
                // number and the order line it delivers.
                if (teslim > 0) {
                    m_kalanStok[r.u] -= static_cast<float>(teslim);
                    irsBrut += r.bf * teslim;
                    irsNet += r.nf * teslim;
                    if (irsaliye.isEmpty())
                        irsaliye = QStringLiteral("I%1").arg(++m_irsaliyeNo, 14, 10, QChar(u'0'));
                    k.sthar({urunKodu(r.u), irsaliye, zaman(t.addDays(2), 10), "3", "C", "I", "H", m.kod, m.kod, 0, 10,
                             ++irsaliyeSira, teslim, r.bf, r.nf, r.isk1 / 100000.0, r.isk2, 20.0, m.plasiyer, erpNo,
                             qint64(sira)});
                }
            }
            // The dispatch note header is written only when something was delivered; its totals
            // add 20% VAT to the delivered net amount.
            if (!irsaliye.isEmpty()) {
                k.fatura({irsaliye, "3", m.kod, gunu(t.addDays(2)), 0, 2, yuvarla(irsNet * 0.2), yuvarla(irsBrut),
                          yuvarla(irsBrut - irsNet), yuvarla(irsNet * 1.2), irsaliyeSira, m.plasiyer,
                          m.vadeGun, nullptr, nullptr, zaman(t.addDays(2), 10, 5)});
                k.ek({0, "3", irsaliye, m.kod, nullptr, nullptr, takipDurumu, sevk, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, m.kod, nullptr, nullptr, nullptr});
            }
            // Some open balances already have a decision.
            if (m_r.olasilik(0.15)) {
                const Satir& r = satirlar.front();
                const bool kapali = m_r.olasilik(0.3);
                k.bakiye({m.kod, gunu(t.addDays(5)), urunKodu(r.u), erpNo, r.miktar, m_r.olasilik(0.5) ? "SEVK" : "IPTAL",
                          kapali ? "K" : "A", U("Müşteri ile görüşüldü."), m.plasiyer, 1,
                          kapali ? Deger(m.plasiyer) : Deger(nullptr), kapali ? Deger(zaman(t.addDays(6), 12)) : Deger(nullptr)});
            }
        }
    }

    void sepetVeTakip(const Musteri& m)
    {
        auto& k = *m_k;
        const bool demo = m.kod == QLatin1String("B0001");
        // B0001 always gets four basket lines; other customers get 1 to 8 in 30% of cases.
        const int satir = demo ? 4 : (m_r.olasilik(0.3) ? m_r.aralik(1, 8) : 0);
        QSet<qint64> kullanilan;
        for (int s = 0; s < satir; ++s) {
            const qint64 u = m_r.aralik(0, static_cast<int>(m_urun.size()) - 1);
            if (kullanilan.contains(u))
                continue;
            kullanilan.insert(u);
            // For B0001 the fourth line is the representative's and the others alternate between
            // terminals 1 and 2.
            const bool plasiyer = demo ? s == 3 : m_r.olasilik(0.3);
            const int terminal = plasiyer ? 1 : (demo ? 1 + s % 2 : m_r.aralik(1, m.terminal));
            const QString yazan = plasiyer ? m.plasiyer : m.kod;
            const QDate gun = gunOnce(m_r.aralik(0, 5));
            const int saat = m_r.aralik(8, 18);
            const int dakika = m_r.aralik(0, 59);
            k.sepet({m.kod, urunKodu(u), double(m_r.aralik(1, 5)), plasiyer && m_r.olasilik(0.5) ? 2.0 : 0.0,
                     m_r.olasilik(0.2) ? Deger(U("Acil")) : Deger(nullptr), 0.0, plasiyer ? "E" : "H",
                     plasiyer ? Deger(m.plasiyer) : Deger(""), terminal, yazan, m_r.olasilik(0.85) ? 1 : 0,
                     zaman(gun, saat, dakika)});
        }
        // Follow lists need products without stock; B0001 always gets one and other customers in
        // 10% of cases.
        if (!m_stoksuz.empty() && (demo || m_r.olasilik(0.1))) {
            QSet<qint64> takip;
            for (int s = 0; s < m_r.aralik(1, 3); ++s) {
                const qint64 u = m_stoksuz[m_r.aralik(0, static_cast<int>(m_stoksuz.size()) - 1)];
                if (takip.contains(u))
                    continue;
                takip.insert(u);
                k.takip({m.kod, urunKodu(u), double(m_r.aralik(1, 10)), 0, zaman(gunOnce(m_r.aralik(1, 40)), 10)});
            }
        }
        for (int a = 0; a < m_r.aralik(2, 6); ++a) {
            const qint64 u = m_r.aralik(0, static_cast<int>(m_urun.size()) - 1);
            const QDate gun = gunOnce(m_r.aralik(0, 30));
            const int saat = m_r.aralik(8, 18);
            const int dakika = m_r.aralik(0, 59);
            const int saniye = m_r.aralik(0, 59);
            k.arama({zaman(gun, saat, dakika, saniye), m.kod,
                     m_r.aralik(1, m.terminal),
                     QStringLiteral("[Hızlı Arama]->{%1} ").arg(U(kParcalar[m_urun[u].parca].ad)), m_r.aralik(0, 80),
                     double(m_r.aralik(1, 240))});
        }
        // 10% of customers have a payment request; half of them come from the basket with one
        // product line.
        if (m_r.olasilik(0.1)) {
            const bool sepetten = m_r.olasilik(0.5);
            k.odemeIstek({m.kod, "H", "", 1, sepetten ? "" : "DIREK POS", "", "", m.kod, 0.0, "", "",
                          yuvarla(m_r.gercek(500, 20000)), m_r.olasilik(0.5) ? "O" : "B", zaman(gunOnce(m_r.aralik(0, 20)), 12)});
            if (sepetten) {
                // Read right after the request insert, so the line refers to this request.
                const qint64 odemeNo = k.odemeIstek.sonId();
                const qint64 u = m_r.aralik(0, static_cast<int>(m_urun.size()) - 1);
                k.odemeSatir({odemeNo, urunKodu(u), double(m_r.aralik(1, 5)), 0.0, 0.0, nullptr});
            }
        }
        // A return request and a complaint for 5% of customers each.
        if (m_r.olasilik(0.05))
            k.iade({m.kod, "IADE", "1", m.kod, 0, "A", zaman(gunOnce(m_r.aralik(0, 20)), 13)});
        if (m_r.olasilik(0.05))
            k.istek({m.kod, m.kod, U("Katalogda bazı ürünlerin resimleri eksik, eklenebilir mi?"),
                     zaman(gunOnce(m_r.aralik(0, 20)), 15)});
    }

    // Visits of the representatives in the last month, with the collections noted on them.
    void ziyaretler(const QList<Musteri>& liste)
    {
        Komut ziyaret(m_h, "TB_ZIYARET", "cari_kod,tarih,giristarih,cikistarih,notlar,PLASIYER_KODU");
        Komut tahsilat(m_h, "TB_TAHSILATLISTESI",
                       "TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN,TL_KAYITZAMANI");
        for (const Musteri& m : liste) {
            QSet<int> gunler;
            // 0 to 3 visits on distinct days in the last month; a day drawn twice is skipped.
            const int adet = m_r.aralik(0, 3);
            for (int v = 0; v < adet; ++v) {
                const int g = m_r.aralik(0, 30);
                if (gunler.contains(g))
                    continue;
                gunler.insert(g);
                const QDate d = gunOnce(g);
                const int saat = m_r.aralik(9, 16);
                ziyaret({m.kod, gunu(d), zaman(d, saat, 0), zaman(d, saat + 1, 15), U("Yeni kampanyalar anlatıldı."),
                         m.plasiyer});
                if (m_r.olasilik(0.5)) {
                    const int sekil = m_r.aralik(0, 6);
                    // Cheques and notes, entries 1 and 2 of the table, fall due 30 to 120 days
                    // after the visit; other kinds fall due on the day itself.
                    tahsilat({m.kod, gunu(d), U(kTahsilatSekilleri[sekil]),
                              gunu(sekil == 1 || sekil == 2 ? d.addDays(m_r.aralik(30, 120)) : d),
                              yuvarla(m_r.gercek(1000, 25000)), U("Ziyarette alındı"), m.plasiyer, zaman(d, saat + 1)});
                }
            }
        }
    }

    // -- banners, notices, running texts -----------------------------------------------------------

    // Shipped invoices carry a tracking number; the address makes them followable from the account.
    void kargoTakibi()
    {
        // The address holds a {KARGONO} placeholder in place of the tracking number.
        calistir(m_h, QStringLiteral("UPDATE tb_ayarlar SET KARGO_TAKIP_ADRES = "
                                     "'https://kargotakip.example.com/sorgu?takipNo={KARGONO}' WHERE ID = 1"));
    }

    // The web pages open pages built into the program, so that they show without a network.
    void webSayfalari()
    {
        // Replaces the addresses that referans wrote with pages compiled into the program's
        // resources.
        calistir(m_h, QStringLiteral(
                          "UPDATE tb_ayarlar SET teccat_adres = 'qrc:/web/demo/teccat.html', "
                          "KAMPANYA_ADRES = 'qrc:/web/demo/kampanyalar.html', DUYURU_ADRES = 'qrc:/web/demo/duyurular.html', "
                          "SANALPOS_WEB_ADRESYENI = 'qrc:/web/demo/odeme/', SANALPOS_EXTERNAL = 0, KARGONEREDE_ADRES = 'qrc:/web/demo/kargo.html', "
                          "KARGO_MUSTERINO = '104578' WHERE ID = 1"));
        calistir(m_h, QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET URL = 'qrc:/web/demo/pos2/'"));
        // The CASE matches the three catalogue rows by SIRA; any other value would get the last
        // page.
        calistir(m_h, QStringLiteral("UPDATE tb_katalog SET katalogadres = 'qrc:/web/demo/katalog/' || "
                                     "CASE SIRA WHEN 1 THEN 'fren' WHEN 2 THEN 'filtre' ELSE 'suspansiyon' END || '.html'"));
    }

    void icerik()
    {
        Komut banner(m_h, "TB_BANNER", "KONUM,BASLAMA_ZAMANI,BITIS_ZAMANI,RESIM,ARAMATEXT,MARKA,LINK,ISLINK");
        Komut footer(m_h, "TB_FOOTER", "BASLAMA_ZAMANI,BITIS_ZAMANI,RESIM,ARAMATEXT,MARKA,LINK,ISLINK");
        int no = 0;
        // Ten banners per side: numbers 8 and 9 have already ended, number 0 ends today, and every
        // third banner is a web link while the others start a search.
        for (const char* konum : {"L", "R"}) {
            for (int b = 0; b < 10; ++b) {
                const bool eski = b >= 8;
                const bool arama = b % 3 != 2;
                banner({konum, zaman(gunOnce(eski ? 90 : m_r.aralik(1, 30))),
                        zaman(eski ? gunOnce(m_r.aralik(10, 40)) : (b == 0 ? m_bugun : m_bugun.addDays(m_r.aralik(5, 60)))),
                        Deger::blob(resimVerisi(afis(++no, 345, 152), "JPG", 70)),
                        arama ? Deger(U(kParcalar[m_r.aralik(0, kParcaSayisi - 1)].ad)) : Deger(nullptr),
                        arama && m_r.olasilik(0.5) ? Deger(U(kMarkalar[m_r.aralik(0, kMarkaSayisi - 1)].ad)) : Deger(nullptr),
                        arama ? Deger(nullptr) : Deger(QStringLiteral("https://www.tervana.example/kampanya/%1").arg(no)),
                        arama ? "A" : "W"});
            }
        }
        // Six footers, the last one expired; even ones search for the make at that index and odd
        // ones link to a page.
        for (int f = 0; f < 6; ++f) {
            const bool eski = f == 5;
            footer({zaman(gunOnce(eski ? 60 : 10)), zaman(eski ? gunOnce(5) : m_bugun.addDays(30)),
                    Deger::blob(resimVerisi(afis(++no, 600, 54), "JPG", 70)),
                    f % 2 == 0 ? Deger(U(kMarkalar[f].ad)) : Deger(nullptr),
                    f % 2 == 0 ? Deger(U(kMarkalar[f].ad)) : Deger(nullptr),
                    f % 2 == 0 ? Deger(nullptr) : Deger(QStringLiteral("https://www.tervana.example/duyuru/%1").arg(f)),
                    f % 2 == 0 ? "A" : "W"});
        }
        Komut reklam(m_h, "tb_reklam",
                     "INCKEYNO,KANAL,YERI,TIP,ACIKLAMA,RESIM,HEDEF_TIPI,HEDEF_KOD,BASLAMA_ZAMANI,BITIS_ZAMANI,AKTIF");
        const QString bas = zaman(gunOnce(7));
        const QString bit = zaman(m_bugun.addDays(60));
        // The notices carry fixed ids because the detail rows below refer to ids 2, 6 and 7.
        reklam({1, 1, "A", "M", U("Tervana B2B'ye hoş geldiniz. Yeni sezon fren ürünlerinde %10 ek indirim!"), nullptr, "T",
                "", bas, bit, "E"});
        reklam({2, 1, "P", "M", U("Filtre kampanyası ay sonuna kadar devam ediyor."), nullptr, "C", "", bas, bit, "E"});
        reklam({3, 1, "P", "R", U("Yeni katalog yayında"), Deger::blob(resimVerisi(afis(90, 400, 250), "PNG")), "T", "", bas,
                bit, "E"});
        reklam({4, 1, "P", "M", U("Temsilci toplantısı cuma günü saat 10:00'da merkez ofiste."), nullptr, "P", "", bas, bit,
                "E"});
        reklam({5, 1, "P", "M", U("Geçen ayın duyurusu"), nullptr, "T", "", zaman(gunOnce(60)), zaman(gunOnce(20)), "E"});
        reklam({6, 2, "P", "M", U("Siparişiniz için teşekkür ederiz. Cari hesap mutabakatınızı onaylamanızı rica ederiz."),
                nullptr, "C", "B0001", bas, bit, "E"});
        reklam({7, 2, "P", "M", U("B0004 kodlu müşterinizin vadesi geçmiş borcu var."), nullptr, "P", "P01", bas, bit, "E"});
        Komut detay(m_h, "tb_reklamdetay", "reklam_id,terminal_no,musteri_id,GOSTERIM_ZAMANI");
        detay({6, 1, "B0001", nullptr});
        detay({6, 2, "B0001", nullptr});
        detay({7, 1, "plasiyer1", nullptr});
        detay({2, 1, "B0007", zaman(gunOnce(2), 11)});

        Komut yazi(m_h, "tb_yuruyenyazi", "yazi,sure,HEDEF_TIPI,HEDEF_KOD,SIRA,BASLAMA_ZAMANI,BITIS_ZAMANI");
        yazi({U("Tüm siparişleriniz saat 15:00'e kadar aynı gün kargoda."), 20, "T", "", 1, bas, bit});
        yazi({U("Fren balatalarında sezon indirimi başladı."), 15, "C", "", 2, bas, bit});
        yazi({U("Yeni gelen ürünler için 'Yeni Ürün' filtresini kullanınız."), 15, "T", "", 3, bas, bit});
        yazi({U("Bu ayın tahsilat hedefi: bölge toplamının %85'i."), 20, "P", "", 4, bas, bit});
        // The fifth running text has already ended.
        yazi({U("Eski duyuru"), 10, "T", "", 5, zaman(gunOnce(60)), zaman(gunOnce(30))});
        Komut bildirim(m_h, "tb_plasiyerbildirim", "BASLIK,ACIKLAMA,PLASIYER_KODU,BASLAMA_ZAMANI,BITIS_ZAMANI");
        bildirim({U("Fiyat güncellemesi"), U("Liste fiyatları pazartesi günü %4 oranında güncellenecek."), "", bas, bit});
        bildirim({U("Yeni marka"), U("SERDİVAN ürünleri kataloğa eklendi."), "", bas, bit});
        bildirim({U("Bölge toplantısı"), U("Ege bölgesi toplantısı İzmir şubede yapılacak."), "P03", bas, bit});
        bildirim({U("Vade hatırlatması"), U("Vadesi geçmiş müşterilerinizi ziyaret ediniz."), "P01", bas, bit});
    }

    // -- the statements of the per-customer documents ---------------------------------------------

    struct Komutlar {
        // The column lists are positional like every Komut; the members are built in their
        // declaration order, which matches the initializer list.
        explicit Komutlar(sqlite3* h)
            : cahar(h, "TBLCAHAR", "CARI_KOD,TARIH,VADE_TARIHI,BELGE_NO,ACIKLAMA,BORC,ALACAK,HAREKET_TURU,PLASIYER_KODU,SUBE_KODU,KARGO_NO")
            , sthar(h, "TBLSTHAR",
                    "STOK_KODU,FISNO,STHAR_TARIH,STHAR_FTIRSIP,STHAR_GCKOD,STHAR_BGTIP,STHAR_HTUR,STHAR_ACIKLAMA,"
                    "STHAR_CARIKOD,SUBE_KODU,DEPO_KODU,SIRA,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,"
                    "STHAR_KDV,PLASIYER_KODU,STHAR_SIPNUM,STRA_SIPKONT")
            , fatura(h, "TBLFATUIRS",
                     "FATIRS_NO,FTIRSIP,CARI_KODU,TARIH,SUBE_KODU,TIPI,KDV,BRUTTUTAR,SAT_ISKT,GENELTOPLAM,FATKALEM_ADEDI,"
                     "PLA_KODU,ODEMEGUNU,ODEMETARIHI,FATURA_NO,KAYITTARIHI")
            , ebelge(h, "TBLEBELGE", "BELGE_NO,CARI_KOD,TIP,UUID,TARIH")
            , puan(h, "tb_puan", "CARI_KOD,TARIH,BELGE_NO,ACIKLAMA,PUAN")
            , cek(h, "TBLCEKSENET",
                  "EVRAK_TIPI,EVRAKNO,SERINO,CARI_KOD,VADETARIH,ASIL_BORCLU,TUTAR,EVRAK_BILGI,DURUM,CIRO_TARIH,CIRO_ISIM,"
                  "GIRIS_TARIH")
            , kart(h, "tb_snlps_odeme",
                   "ODEMENO,CARI_KOD,PLASIYER_KODU,ISLEMTARIHI,BANKAADI,TAKSITSAYISI,KARTUZERINDEKIISIM,KARTNO,"
                   "CepTelefonu,IS3D,TUTAR,KOMISYONLUTUTAR,ONAYKODU,IPADRES,BILDIRILDI")
            , siparis(h, "tb_siparis",
                      "siparis_no,cari_kodu,kayit_carikodu,tarih,plasiyermi,plasiyer_kodu,GONDERENID,TERMINALNO,"
                      "muhasebe_onay,onaylanmis,onaylayan,onay_tarih,ISNAKLIYE,NAKLIYE_TUTAR,siparis_not,brut_toplam,"
                      "iskonto,kdv,genel_toplam,vade,SUBE_KODU,DEPO_KODU,SEVKTIPI,SEVKFIRMA,kilitli,kilit_sifre,"
                      "kilit_aciklama,kilit_kullanici,aktaran,entegre,entegre_no,HATAACK")
            , siparisSatir(h, "tb_siparisdetay",
                           "siparis_no,SIRA,cari_kodu,stok_kodu,miktar,brutfiyat,isk1,isk2,kdv_orani,netfiyat,sp_not,"
                           "DEPO_KODU,KAYIT_ID,GONDEREN_ID,kayit_zamani")
            , erpSiparis(h, "TBLSIPAMAS",
                         "FATIRS_NO,FTIRSIP,CARI_KODU,TARIH,TIPI,SUBE_KODU,KOD1,KOD2,ACIKLAMA,UPDATE_KODU,PLA_KODU,"
                         "BRUTTUTAR,SAT_ISKT,KDV,GENELTOPLAM,ODEMEGUNU,ODEMETARIHI,KAYITTARIHI,KAYITYAPANKUL")
            , erpSatir(h, "TBLSIPATRA",
                       "FISNO,STHAR_FTIRSIP,STHAR_ACIKLAMA,STHAR_CARIKOD,STOK_KODU,STRA_SIPKONT,STHAR_TARIH,STHAR_TESTAR,"
                       "STHAR_GCMIK,STHAR_GCMIK2,STHAR_GCKOD,STHAR_HTUR,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,"
                       "FIRMA_DOVTUT,SUBE_KODU,DEPO_KODU,VADE_TARIHI,STHAR_ODEGUN,PLASIYER_KODU,YEDEK17")
            , ek(h, "TBLFATUEK",
                 "SUBE_KODU,FKOD,FATIRSNO,CKOD,ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,"
                 "ACIK13,ACIK14")
            , temp(h, "tb_siparis_temp", "siparis_no,stok_kodu")
            , bakiye(h, "tb_siparisbakiyeislem",
                     "cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,ACIKLAMA,KAYITID,TERMINALNO,"
                     "kapatan_kullanici,kapatma_tarihi")
            , sepet(h, "tb_sepet",
                    "cari_kodu,stok_kodu,miktar,cep_isk,sp_not,OZELFIYAT,plasiyermi,plasiyer_kodu,terminal_no,kayit_id,"
                    "sp_onay,kayit_zamani")
            , takip(h, "tb_stoktakiplistesi", "CARI_KODU,STOK_KODU,MIKTAR,onay,KAYIT_ZAMANI")
            , arama(h, "TB_ARAMA", "ZAMANI,KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE")
            , odemeIstek(h, "tb_snlps_odemeistek",
                         "CARI_KOD,PLASIYERMI,PLASIYER_KODU,TERMINALNO,SIPARISNOT,SEVKTIPI,SEVKFIRMA,GONDERENID,NAKLIYE,"
                         "SUBEKODU,DEPOKODU,TUTAR,DURUM,KAYIT_ZAMANI")
            , odemeSatir(h, "tb_snlps_odemeistekdetay", "ODEMENO,stok_kodu,miktar,cep_isk,OZELFIYAT,sp_not")
            , iade(h, "tb_iadeistek", "CARI_KOD,ROLE,KULLID,KULLISIM,PLASIYERMI,DURUM,KAYIT_ZAMANI")
            , istek(h, "TB_ISTEKSIKAYET", "CARI_KOD,KAYITID,MESSAGE,KAYIT_ZAMANI")
        {
        }
        Komut cahar, sthar, fatura, ebelge, puan, cek, kart, siparis, siparisSatir, erpSiparis, erpSatir, ek, temp, bakiye,
            sepet, takip, arama, odemeIstek, odemeSatir, iade, istek;
    };
    // The statements are finalized when the Uretici is destroyed, at the end of the statement in
    // uret that runs it, before the connection closes.
    void komutlariHazirla() { m_k = std::make_unique<Komutlar>(m_h); }

    sqlite3* m_h;
    const DemoDataGenerator::Options& m_o;
    DemoDataGenerator::Ozet& m_ozet;
    Rastgele m_r;
    QDate m_bugun;
    // A model's index in this list is the number stored in UrunBilgi::model.
    QList<QPair<QString, QString>> m_modeller;  // make, model
    std::vector<UrunBilgi> m_urun;
    // Per model, the products that fit it, in product order; tamamlayicilar draws its kits from
    // here.
    std::vector<std::vector<qint64>> m_modelUrunleri;
    std::vector<qint64> m_stoklu;   // products with stock in the main warehouse
    std::vector<qint64> m_stoksuz;  // products out of stock without a forced state
    // Main-warehouse stock left after the generated invoices and deliveries; only products in
    // m_stoklu start above zero.
    std::vector<float> m_kalanStok;
    int m_temsilciSayisi = 3;
    // Document counters run on across all customers; m_tedarikNo is shared by supplier orders (T)
    // and goods receipts (M).
    qint64 m_faturaNo = 0;
    qint64 m_irsaliyeNo = 0;
    qint64 m_siparisNo = 0;
    qint64 m_tahsilatNo = 0;
    qint64 m_tedarikNo = 0;
    QDate m_tedarikFis;
    QString m_tedarikci;
    std::unique_ptr<Komutlar> m_k;
};

// The kept summary of the products without movement, filled once after the load (its
// triggers keep it from then on).
void stokOzetiniDoldur(sqlite3* h)
{
    // Clears the table first, then keeps only products with a positive balance, each with the date
    // of its latest stock movement.
    calistir(h, QStringLiteral(
                    "DELETE FROM TB_STOK_OZET; "
                    "INSERT INTO TB_STOK_OZET(STOK_KODU, STOK_BAKIYE, SON_HAREKET) "
                    "SELECT v.STOK_KODU, v.STOK_BAKIYE, "
                    "(SELECT MAX(h.STHAR_TARIH) FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU) "
                    "FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0"));
}

// The kept counts of shown products by supplier and groups, filled once after the load.
void urunSayiminiDoldur(sqlite3* h)
{
    // Counts only products shown on the web, one row per make and group combination.
    calistir(h, QStringLiteral("DELETE FROM TB_URUN_SAYIM; "
                               "INSERT INTO TB_URUN_SAYIM(MARKA, GRUP_KODU, KOD_1, KOD_2, ADET) "
                               "SELECT MARKA, GRUP_KODU, KOD_1, KOD_2, COUNT(*) FROM TB_STOKSABIT "
                               "WHERE WEB_GORUNSUN = 'E' GROUP BY MARKA, GRUP_KODU, KOD_1, KOD_2"));
}

// Removes a database file with its journal files.
void dosyaSil(const QString& yol)
{
    // Files that do not exist are passed over, so it can be called before anything is created.
    for (const char* ek : {"", "-wal", "-shm", "-journal"})
        QFile::remove(yol + QString::fromLatin1(ek));
}

} // namespace

DemoDataGenerator::DemoDataGenerator(Options options) : m_options(std::move(options))
{
    // Without a given day, today is used, shifted by the embedded clock offset.
    if (!m_options.bugun.isValid())
        m_options.bugun = QDateTime::currentDateTime().addSecs(db::embedded::clockOffsetSeconds()).date();
}

QString DemoDataGenerator::geciciDosya(const QString& hedef)
{
    // The database is built under this name and renamed to the target only when complete.
    return hedef + QStringLiteral(".yapiliyor");
}

// The position in this list matters: temsilciler and musteriler read the passwords by index.
QList<DemoGiris> DemoDataGenerator::demoGirisleri()
{
    return {
        {U("Bayi, 1. terminal"), "B0001", "bayi1", 1, false},
        {U("Bayi, 2. terminal"), "B0001", "bayi2", 2, false},
        {U("Faturaya kilitli müşteri (B)"), "B0002", "kilitb", 1, false},
        {U("Tüm işlemlere kilitli müşteri (C)"), "B0003", "kilitc", 1, false},
        {U("Vadesi geçmiş borcu olan müşteri"), "B0004", "vadeli", 1, false},
        {U("Satış temsilcisi (B0001…B0006 ve diğer müşterileri)"), "plasiyer1", "pls1", 1, true},
        {U("Ofis kullanıcısı (tüm müşteriler)"), "ofis", "ofis1", 1, true},
    };
}

void DemoDataGenerator::uret(const QString& hedef, bool ustuneYaz)
{
    // Fewer than 10 products are refused before anything is written.
    if (m_options.urunSayisi < 10)
        throw DemoVeriHatasi(QStringLiteral("Ürün sayısı en az 10 olmalıdır."));
    if (QFileInfo::exists(hedef) && !ustuneYaz)
        throw DemoVeriHatasi(QStringLiteral("Dosya zaten var, üzerine yazılmadı: %1").arg(hedef));
    const QString gecici = geciciDosya(hedef);
    // A file left from an earlier run is removed before the new one is created.
    dosyaSil(gecici);
    m_ozet = {};
    try {
        db::embedded::createDatabase(gecici);
        db::ConnectionSettings s;
        s.engine = db::Engine::Embedded;
        s.filePath = gecici;
        s.applicationName = QStringLiteral("b2b-demodata");
        {
            auto conn = db::Connection::open(s);
            sqlite3* h = db::embedded::handleOf(*conn);
            if (!h)
                throw DemoVeriHatasi(QStringLiteral("SQLite bağlantısı alınamadı."));
            // A half-built file is thrown away, so it needs neither journal nor syncing.
            calistir(h, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA foreign_keys=OFF; "
                                       "PRAGMA cache_size=-262144; PRAGMA temp_store=MEMORY"));

            // Indexes are built once after the bulk load; full-text indexes over an external
            // content table are rebuilt from it instead of row by row.
            const auto indeksler = satirlar(h, "SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                                               "ORDER BY name");
            QList<QPair<QString, QString>> tetikler;
            QStringList ftsTablolari;
            for (const auto& [ad, sql] : satirlar(h, "SELECT name, sql FROM sqlite_master WHERE type='table' AND "
                                                     "sql LIKE 'CREATE VIRTUAL TABLE%fts5%' ORDER BY name")) {
                static const QRegularExpression icerik(QStringLiteral("content\\s*=\\s*'([^']+)'"),
                                                       QRegularExpression::CaseInsensitiveOption);
                // Only full-text tables with an external content table are handled; for each, the
                // triggers on that content table that name the full-text table are saved, dropped
                // and recreated after the load.
                const QString kaynak = icerik.match(sql).captured(1);
                if (kaynak.isEmpty())
                    continue;
                ftsTablolari << ad;
                for (const auto& t : satirlar(h, "SELECT name, sql FROM sqlite_master WHERE type='trigger' ORDER BY name"))
                    if (t.second.contains(QStringLiteral(" ON ") + kaynak, Qt::CaseInsensitive)
                        && t.second.contains(ad, Qt::CaseInsensitive))
                        tetikler << t;
            }
            // The stock state the search keeps per product is worked out once, after the load,
            // instead of again for every movement.
            QList<QPair<QString, QString>> durumTetikleri;
            for (const auto& t : satirlar(h, "SELECT name, sql FROM sqlite_master WHERE type='trigger' AND "
                                             "(name LIKE 'tr_arama_durum_%' OR name LIKE 'tr_stok_ozet_%' OR "
                                             "name LIKE 'tr_urun_sayim_%') ORDER BY name"))
                durumTetikleri << t;
            // Triggers, indexes and full-text triggers are all dropped before the transaction
            // starts, so no row of the load fires or updates them.
            for (const auto& t : durumTetikleri)
                calistir(h, QStringLiteral("DROP TRIGGER \"%1\"").arg(t.first));
            for (const auto& i : indeksler)
                calistir(h, QStringLiteral("DROP INDEX \"%1\"").arg(i.first));
            for (const auto& t : tetikler)
                calistir(h, QStringLiteral("DROP TRIGGER \"%1\"").arg(t.first));

            // parti commits and reopens inside this transaction; this COMMIT ends the last batch.
            calistir(h, QStringLiteral("BEGIN"));
            Uretici(h, m_options, m_ozet).hepsi();
            demoBakiyeIslemleri(h, m_options.bugun.isValid() ? m_options.bugun : QDate::currentDate());
            calistir(h, QStringLiteral("COMMIT"));
            katalog::aramaSirasiniYenile(h, false);

            // The products' own indexes come after their stock states are written: each holds
            // the state, and the states need the other tables' indexes.
            int yapilan = 0;
            // Builds either the product table's own indexes or all the others, recognised by the
            // text " ON TB_STOKSABIT(" in the definition; the progress counter runs on across both
            // passes.
            auto indeksKur = [&](bool urunun) {
                for (const auto& i : indeksler) {
                    if (i.second.contains(QLatin1String(" ON TB_STOKSABIT("), Qt::CaseInsensitive) != urunun)
                        continue;
                    if (m_options.ilerleme)
                        m_options.ilerleme(QStringLiteral("İndeksler"), yapilan++, indeksler.size());
                    calistir(h, i.second);
                }
            };
            indeksKur(false);
            if (!durumTetikleri.isEmpty()) {
                if (m_options.ilerleme)
                    m_options.ilerleme(QStringLiteral("Stok durumları"), 0, 1);
                // Products without a row in VW_LISTE get an empty state rather than NULL.
                calistir(h, QStringLiteral("UPDATE TB_STOKSABIT SET ARAMA_DURUM = IFNULL((SELECT v.STOK_DURUM FROM VW_LISTE v "
                                           "WHERE v.STOK_KODU = TB_STOKSABIT.STOK_KODU), '')"));
            }
            indeksKur(true);
            if (!durumTetikleri.isEmpty()) {
                stokOzetiniDoldur(h);
                urunSayiminiDoldur(h);
            }
            // The triggers come back only after all data is in place, so from here on they keep
            // the summaries up to date.
            for (const auto& t : tetikler)
                calistir(h, t.second);
            for (const auto& t : durumTetikleri)
                calistir(h, t.second);
            for (const QString& f : ftsTablolari) {
                if (m_options.ilerleme)
                    m_options.ilerleme(QStringLiteral("Arama indeksi"), 0, 1);
                // Merged into one segment: a rebuilt index is left in several, each searched by every look-up.
                calistir(h, QStringLiteral("INSERT INTO \"%1\"(\"%1\") VALUES('rebuild'); "
                                           "INSERT INTO \"%1\"(\"%1\") VALUES('optimize')").arg(f));
            }
            takipListesiOrnekleri(h, m_options.bugun);
            if (m_options.ilerleme)
                m_options.ilerleme(QStringLiteral("İstatistikler"), 0, 1);
            // ANALYZE with a limit on sampled rows per index gives the query planner statistics
            // without reading every row.
            calistir(h, QStringLiteral("PRAGMA analysis_limit=1000; ANALYZE"));
            // Every key the schema promises must hold for what was loaded.
            const auto fk = satirlar(h, "SELECT \"table\", parent FROM pragma_foreign_key_check LIMIT 5");
            if (!fk.isEmpty())
                throw DemoVeriHatasi(QStringLiteral("Yabancı anahtar hatası: %1 → %2").arg(fk[0].first, fk[0].second));
            // The finished database is switched to WAL and closed; a -wal file still there
            // afterwards means the close did not complete.
            calistir(h, QStringLiteral("PRAGMA journal_mode=WAL"));
            conn->close();
        }
        if (QFile::exists(gecici + QStringLiteral("-wal")))
            throw DemoVeriHatasi(QStringLiteral("Veritabanı kapatılamadı: %1").arg(gecici));
        // The target is removed only when overwriting is allowed; the earlier check already
        // refused an existing target otherwise.
        if (ustuneYaz)
            dosyaSil(hedef);
        if (!QFile::rename(gecici, hedef))
            throw DemoVeriHatasi(QStringLiteral("Dosya %1 adına taşınamadı.").arg(hedef));
    } catch (const db::DbError& e) {
        dosyaSil(gecici);
        throw DemoVeriHatasi(e.message());
    } catch (...) {
        dosyaSil(gecici);
        throw;
    }
}

} // namespace companydb
