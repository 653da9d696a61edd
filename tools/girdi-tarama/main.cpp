// Random and extreme inputs for the parts that read what users, settings files and the database
// hand them: the exact decimals, the settings decoders, the INI reader and the search form of a
// text. Every answer is checked: decimals against exact big-integer arithmetic, decoders and the
// INI reader by round trips, the search form by its invariants. A crash, a wrong answer or a
// broken invariant makes the run fail; the counts are printed either way.
//
//   b2b-girdi-tarama [--tur N] [--tohum S]     N rounds per area (default 20000)
#include "basket/Ondalik.h"
#include "common/IniFile.h"
#include "common/Utils.h"
#include "native/catalogue_arama.h"
#include "session/AyarSifre.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

using basket::Ondalik;

namespace {

// One generator serves every area. main reseeds it before each area, so each area's inputs depend
// only on the seed and on that area's own draws; adding draws in one area leaves the others
// unchanged.
std::mt19937_64 g_rng;

// Gives a value in [0, n) by taking the remainder. n == 0 gives 0, so callers may pass the size of
// an empty list without dividing by zero.
quint64 rast(quint64 n)
{
    return n == 0 ? 0 : g_rng() % n;
}
// True with probability p. When p is 1 or more it is always true; when p is 0 or less it is never
// true.
bool olasilik(double p)
{
    return std::uniform_real_distribution<double>(0, 1)(g_rng) < p;
}
// Picks a random character of s. s must not be empty: rast(0) returns 0, and s[0] would then be
// past the end.
QChar sec(const QString& s)
{
    return s[int(rast(quint64(s.size())))];
}

// Counts of one area; a failure keeps its first examples.
struct Alan {
    // Area name shown in every error and summary line. It is a C string so main can initialise the
    // struct from a literal.
    const char* ad;
    QMap<QString, qint64> sayilar;   // checks by kind
    QMap<QString, qint64> ayrinti;   // how many of them ended in an overflow, a refusal …
    // Counts every failure, but only the first ten are printed.
    qint64 hata = 0;

    void say(const QString& ne) { ++sayilar[ne]; }
    void ayrintiSay(const QString& ne) { ++ayrinti[ne]; }
    void hataVar(const QString& neden, const QString& girdi)
    {
        // The count goes up before the comparison, so failures 1 to 10 print. Inputs are cut to
        // 600 characters so long random texts stay readable.
        if (++hata <= 10)
            std::fprintf(stderr, "HATA [%s] %s\n    girdi: %s\n", ad, qPrintable(neden), qPrintable(girdi.left(600)));
    }
    // Writes one summary line. The total is the sum of sayilar only; ayrinti entries are subsets
    // of those checks and are not added. For example, {okuma 5, toplama 5} with {taşma 2} prints
    // "10 denetim (okuma 5, toplama 5; bunların taşma 2)".
    void yaz() const
    {
        qint64 toplam = 0;
        QStringList parcalar;
        for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
            parcalar << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            toplam += it.value();
        }
        QStringList alt;
        for (auto it = ayrinti.cbegin(); it != ayrinti.cend(); ++it)
            alt << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        const QString ek = alt.isEmpty() ? QString() : QStringLiteral("; bunların ") + alt.join(QStringLiteral(", "));
        std::printf("%-22s %9lld denetim (%s%s), %lld hata\n", ad, (long long)toplam,
                    qPrintable(parcalar.join(QStringLiteral(", "))), qPrintable(ek), (long long)hata);
    }
};

// --- exact decimals --------------------------------------------------------------------------

// An exact rational: pay / payda, payda > 0.
struct Kesir {
    // Callers keep payda positive, so the sign lives in pay only; beklenen takes the sign from pay
    // alone.
    mpz_class pay = 0;
    mpz_class payda = 1;
};

// Exact 10^n. n must not be negative because it is cast to unsigned long; kesinDeger passes olcek
// only when it is 0 or more, and otherwise passes its negation.
mpz_class us10(long n)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return r;
}

int basamakSayisi(const mpz_class& x)  // digits of |x|; 0 for 0
{
    if (x == 0)
        return 0;
    // The text of |x| has no sign, so its length is the digit count.
    return int(mpz_class(abs(x)).get_str().size());
}

// What the decimal type must answer for an exact value rounded to at most `enFazla` decimals
// within 38 significant digits; nullopt when it does not fit.
std::optional<QString> beklenen(const Kesir& k, int enFazla)
{
    // Works on the magnitude and adds the sign at the end, so ties round away from or toward zero
    // the same way for both signs.
    const bool negatif = sgn(k.pay) < 0;
    const mpz_class a = abs(k.pay);
    // If the integer part alone needs more significant digits than allowed, no rounding can make
    // it fit.
    const int tamBasamak = basamakSayisi(mpz_class(a / k.payda));
    if (tamBasamak > Ondalik::kEnFazlaBasamak)
        return std::nullopt;
    // Decimals kept: the integer part uses up significant digits. With 38 digits allowed, a
    // 30-digit integer part leaves min(enFazla, 8) decimals.
    const int s = std::min(enFazla, Ondalik::kEnFazlaBasamak - tamBasamak);
    const mpz_class t = a * us10(s);
    // Scales by 10^s and divides with truncation. The remainder decides the rounding by comparing
    // 2r with the denominator.
    mpz_class q = t / k.payda;
    const mpz_class r = t % k.payda;
    const int c = cmp(mpz_class(r * 2), k.payda);
    // Rounds half to even. For 5/2 with s = 0: q = 2, r = 1, 2r equals payda and q is even, so the
    // result is 2. For 7/2, q = 3 is odd, so the result becomes 4.
    if (c > 0 || (c == 0 && mpz_odd_p(q.get_mpz_t())))
        q += 1;
    // Rounding can carry into a new digit. For 38 nines followed by .5 with s = 0, q becomes
    // 10^38, which reaches the limit and counts as an overflow.
    if (q >= us10(Ondalik::kEnFazlaBasamak + s))
        return std::nullopt;
    QString rakam = QString::fromStdString(q.get_str());
    // Pads with zeros so at least one digit stands before the point. For q = 5 and s = 3, "5"
    // becomes "0005" and then "0.005". Trailing zeros and a bare point are then removed, so
    // "1.500" becomes "1.5" and "2.000" becomes "2".
    if (s > 0) {
        while (rakam.size() <= s)
            rakam.prepend(u'0');
        rakam.insert(rakam.size() - s, u'.');
        while (rakam.endsWith(u'0'))
            rakam.chop(1);
        if (rakam.endsWith(u'.'))
            rakam.chop(1);
    }
    // The sign is added only for a nonzero result, so a negative value that rounds to zero prints
    // "0", never "-0".
    if (negatif && q != 0)
        rakam.prepend(u'-');
    return rakam;
}

// The exact value of a number text in the accepted form, or nullopt when the form is not
// accepted (blanks, sign, digits, one '.' or ',', an exponent of one to three digits).
std::optional<Kesir> kesinDeger(const QString& metin)
{
    int i = 0;
    const int n = int(metin.size());
    auto bosluk = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    auto rakam = [](QChar c) { return c >= u'0' && c <= u'9'; };
    while (i < n && bosluk(metin[i]))
        ++i;
    bool negatif = false;
    if (i < n && (metin[i] == u'+' || metin[i] == u'-'))
        negatif = metin[i++] == u'-';
    QString tam, kesir;
    while (i < n && rakam(metin[i]))
        tam += metin[i++];
    // Either '.' or ',' may serve as the separator, but only once. The digits on either side are
    // optional, so "5." and ".5" are read, while a lone "." fails at the next check.
    if (i < n && (metin[i] == u'.' || metin[i] == u',')) {
        ++i;
        while (i < n && rakam(metin[i]))
            kesir += metin[i++];
    }
    if (tam.isEmpty() && kesir.isEmpty())
        return std::nullopt;
    long us = 0;
    if (i < n && (metin[i] == u'e' || metin[i] == u'E')) {
        ++i;
        bool usNegatif = false;
        if (i < n && (metin[i] == u'+' || metin[i] == u'-'))
            usNegatif = metin[i++] == u'-';
        QString usRakam;
        while (i < n && rakam(metin[i]))
            usRakam += metin[i++];
        // The exponent needs one to three digits, so "1e" and "1e1000" are refused. Exponents
        // therefore stay within ±999.
        if (usRakam.isEmpty() || usRakam.size() > 3)
            return std::nullopt;
        us = usRakam.toLong() * (usNegatif ? -1 : 1);
    }
    while (i < n && bosluk(metin[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    Kesir k;
    // The value is digits(tam+kesir) × 10^(us − len(kesir)). For "1,25e1": pay is 125 and olcek is
    // 2 − 1 = 1, so payda is 10 and the value is 12.5.
    k.pay = mpz_class((tam + kesir).isEmpty() ? std::string("0") : (tam + kesir).toStdString(), 10);
    const long olcek = long(kesir.size()) - us;
    // A non-negative scale goes into the denominator and a negative one multiplies the numerator.
    // Either way payda stays a positive power of ten.
    if (olcek >= 0)
        k.payda = us10(olcek);
    else
        k.pay *= us10(-olcek);
    if (negatif)
        k.pay = -k.pay;
    return k;
}

// The exact value of a decimal, taken from its own text. This assumes toString always writes a
// form kesinDeger accepts, since the optional is dereferenced unchecked.
Kesir degeri(const Ondalik& o)
{
    return *kesinDeger(o.toString());
}

// n digits; each is '9' with probability dokuz, otherwise a uniform digit.
QString rastgeleRakamlar(int n, double dokuz)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += olasilik(dokuz) ? QChar(u'9') : QChar(u'0' + int(rast(10)));
    return s;
}

QString rastgeleSayiMetni()
{
    // One text in ten is drawn from an alphabet that also holds non-ASCII digits and symbols. The
    // reference parser rejects these, so the decimal type must reject them too.
    if (olasilik(0.1)) {  // anything at all
        static const QString harfler = QStringLiteral("0123456789.,eE+- \t\nxX٣１½∞");
        QString s;
        for (int i = int(rast(24)); i > 0; --i)
            s += sec(harfler);
        return s;
    }
    const double dokuz = olasilik(0.3) ? 0.8 : 0.1;  // runs of nines reach the carries
    QString s;
    if (olasilik(0.1))
        s += u' ';
    s += olasilik(0.4) ? QStringLiteral("-") : (olasilik(0.05) ? QStringLiteral("+") : QString());
    // Leading zeros must not count as significant digits.
    if (olasilik(0.1))
        s += QString(int(rast(5)), u'0');
    // Integer parts sometimes run to 59 digits, past the 38-digit limit, to reach the overflow
    // path.
    const int tam = olasilik(0.2) ? int(rast(60)) : int(rast(20));
    s += rastgeleRakamlar(tam, dokuz);
    if (olasilik(0.7)) {
        s += olasilik(0.8) ? u'.' : u',';
        // Fractions run up to 199 digits, far beyond the 24 decimals kept, so reading has to
        // round.
        const int kesir = olasilik(0.15) ? int(rast(200)) : int(rast(30));
        if (olasilik(0.1))  // an exact half somewhere below the last decimal
            s += QString(int(rast(26)), u'0') + QStringLiteral("5") + QString(int(rast(4)), u'0');
        else
            s += rastgeleRakamlar(kesir, dokuz);
    }
    // The exponent is usually below 60 but sometimes reaches 19999. Such exponents have more than
    // three digits and must be refused.
    if (olasilik(0.2))
        s += QStringLiteral("%1%2%3").arg(olasilik(0.5) ? u'e' : u'E').arg(olasilik(0.5) ? QStringLiteral("-") : QString())
                 .arg(rast(olasilik(0.05) ? 20000 : 60));
    if (olasilik(0.05))
        s += u'\t';
    return s;
}

// Edge inputs that the reading loop tries first, in order; those that parse also seed the operand
// pool. They sit at the 38-digit limit, around the 24th decimal, at ties, and at carries through
// runs of nines.
const QStringList& ucDegerler()
{
    static const QStringList l = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"), QString(38, u'9'), u'-' + QString(38, u'9'),
        QStringLiteral("1e37"), QStringLiteral("1e38"), QStringLiteral("1e-24"), QStringLiteral("5e-25"), QStringLiteral("1e-153"),
        QStringLiteral("0.") + QString(170, u'0') + u'1', QString(38, u'9') + QStringLiteral(".5"),
        QString(37, u'9') + QStringLiteral(".95"), QStringLiteral("0.") + QString(23, u'0') + QStringLiteral("15"),
        QStringLiteral("99999999999999999999"), QStringLiteral("0.000000000000000000000000500001"),
    };
    return l;
}

void ondalikTara(Alan& alan, int tur)
{
    // Counts the check under its operation name and records an expected overflow as detail. It
    // fails when the result's presence or text differs from the exact answer. Any result must also
    // read back to the same text and value, and keep its scale within kEnBuyukOlcek.
    auto karsilastir = [&](const char* islem, const std::optional<Ondalik>& gercek, const std::optional<QString>& bek,
                           const QString& girdi) {
        alan.say(QString::fromUtf8(islem));
        if (!bek)
            alan.ayrintiSay(QStringLiteral("taşma"));
        if (bool(gercek) != bool(bek) || (gercek && gercek->toString() != *bek))
            alan.hataVar(QStringLiteral("%1: %2, beklenen %3")
                             .arg(QString::fromUtf8(islem), gercek ? gercek->toString() : QStringLiteral("yok"),
                                  bek ? *bek : QStringLiteral("yok")),
                         girdi);
        if (gercek) {
            // Its text reads back as the same number, within 38 digits and 24 decimals.
            const auto geri = Ondalik::parse(gercek->toString());
            if (!geri || geri->toString() != gercek->toString() || geri->compare(*gercek) != 0)
                alan.hataVar(QStringLiteral("geri okuma %1").arg(gercek->toString()), girdi);
            if (gercek->olcek() > Ondalik::kEnBuyukOlcek)
                alan.hataVar(QStringLiteral("ölçek %1").arg(gercek->olcek()), girdi);
        }
    };

    QList<Ondalik> havuz;
    for (const QString& s : ucDegerler())
        if (auto o = Ondalik::parse(s))
            havuz << *o;
    // Half the time the operand is a fresh random number, from up to 20 tries. Otherwise it is a
    // pool entry, so edge values and earlier results meet again.
    auto birSayi = [&]() -> Ondalik {
        if (olasilik(0.5) || havuz.isEmpty()) {
            for (int deneme = 0; deneme < 20; ++deneme)
                if (auto o = Ondalik::parse(rastgeleSayiMetni()))
                    return *o;
        }
        return havuz[int(rast(quint64(havuz.size())))];
    };

    for (int t = 0; t < tur; ++t) {
        // Reading a text.
        const QString metin = t < ucDegerler().size() ? ucDegerler()[t] : rastgeleSayiMetni();
        const auto okunan = Ondalik::parse(metin);
        const auto kesin = kesinDeger(metin);
        // A text the reference parser refuses must be refused by the decimal type as well.
        if (!kesin) {
            alan.say(QStringLiteral("geçersiz"));
            if (okunan)
                alan.hataVar(QStringLiteral("geçersiz metin okundu: %1").arg(okunan->toString()), metin);
        } else {
            karsilastir("okuma", okunan, beklenen(*kesin, Ondalik::kEnBuyukOlcek), metin);
        }
        // The pool grows to 400 entries; after that, each new reading overwrites a random slot.
        if (okunan && havuz.size() < 400)
            havuz << *okunan;
        else if (okunan)
            havuz[int(rast(400))] = *okunan;

        // Arithmetic against exact values.
        const Ondalik a = birSayi(), b = birSayi();
        const Kesir ka = degeri(a), kb = degeri(b);
        const QString ab = a.toString() + QStringLiteral(" ; ") + b.toString();
        // a/b + c/d = (ad + cb)/bd. Both denominators are positive, so the sign stays in the
        // numerator. The result must match the exact sum rounded to 24 decimals.
        karsilastir("toplama", Ondalik::topla(a, b), beklenen({ka.pay * kb.payda + kb.pay * ka.payda, ka.payda * kb.payda}, 24), ab);
        karsilastir("çıkarma", Ondalik::cikar(a, b), beklenen({ka.pay * kb.payda - kb.pay * ka.payda, ka.payda * kb.payda}, 24), ab);
        karsilastir("çarpma", Ondalik::carp(a, b), beklenen({ka.pay * kb.pay, ka.payda * kb.payda}, 24), ab);
        // basamak runs from −2 to 27, so it covers negative requests and requests above 24. The
        // expected value clamps it to [0, 24].
        const int basamak = int(rast(30)) - 2;
        // Dividing by an exact zero must give no result. It is counted as a division, with a
        // zero-division detail.
        if (kb.pay == 0) {
            alan.say(QStringLiteral("bölme"));
            alan.ayrintiSay(QStringLiteral("sıfıra bölme"));
            if (Ondalik::bol(a, b, basamak))
                alan.hataVar(QStringLiteral("sıfıra bölme sonuç verdi"), ab);
        } else {
            // (pa/qa) / (pb/qb) = pa·qb / (qa·pb). pb may be negative, so the sign moves to the
            // numerator to keep payda positive. For example, 1 / −2 gives 1/−2, which becomes
            // −1/2.
            Kesir q{ka.pay * kb.payda, ka.payda * kb.pay};
            if (q.payda < 0) {
                q.pay = -q.pay;
                q.payda = -q.payda;
            }
            karsilastir("bölme", Ondalik::bol(a, b, basamak), beklenen(q, std::clamp(basamak, 0, 24)),
                        ab + QStringLiteral(" ; %1").arg(basamak));
        }
        karsilastir("yuvarlama", a.yuvarlaKontrollu(basamak), beklenen(ka, std::clamp(basamak, 0, 24)),
                    a.toString() + QStringLiteral(" ; %1").arg(basamak));
        alan.say(QStringLiteral("karşılaştırma"));
        // The sign of the exact difference is the expected compare() result; the < and ==
        // operators must agree with it.
        const int fark = sgn(mpz_class(ka.pay * kb.payda - kb.pay * ka.payda));
        if (a.compare(b) != fark || (a < b) != (fark < 0) || (a == b) != (fark == 0))
            alan.hataVar(QStringLiteral("karşılaştırma %1").arg(a.compare(b)), ab);
        // Where topla returns nothing, operator+ throws OndalikTasmasi. Both branches are checked:
        // a wrong sum is a failure, and so is a throw when the exact sum fits.
        try {  // the operators throw instead of wrapping
            const auto beklenenToplam = beklenen({ka.pay * kb.payda + kb.pay * ka.payda, ka.payda * kb.payda}, 24);
            const Ondalik toplam = a + b;
            if (!beklenenToplam || toplam.toString() != *beklenenToplam)
                alan.hataVar(QStringLiteral("operator+ %1").arg(toplam.toString()), ab);
        } catch (const basket::OndalikTasmasi&) {
            if (beklenen({ka.pay * kb.payda + kb.pay * ka.payda, ka.payda * kb.payda}, 24))
                alan.hataVar(QStringLiteral("operator+ taşma dedi"), ab);
        }

        // Doubles from settings: any bit pattern, ranges, and the extremes.
        double v;
        // Doubles come from four sources. Raw 64-bit patterns cover NaNs, infinities and
        // subnormals. Scaled values cover a wide range of exponents. Listed extremes come with a
        // random sign. Ordinary values lie within ±1e6.
        switch (rast(4)) {
        case 0: {
            const quint64 bit = g_rng();
            std::memcpy(&v, &bit, sizeof v);
            break;
        }
        case 1:
            // The exponents 2^−1100 to 2^1099 reach past the double range, so ldexp also produces
            // infinities and underflows to zero or to subnormals.
            v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(g_rng), int(rast(2200)) - 1100);
            break;
        case 2: {
            static const double uc[] = {0.0, -0.0, 1e-153, 1e-320, 5e-324, std::numeric_limits<double>::max(), 1e38,
                                        9.999999999999999e37, 1e37, 1e300, 0.1, 1.005, 2.675,
                                        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN()};
            v = uc[rast(std::size(uc))] * (olasilik(0.5) ? 1 : -1);
            break;
        }
        default:
            v = std::uniform_real_distribution<double>(-1e6, 1e6)(g_rng);
        }
        const Ondalik d = Ondalik::fromDouble(v);
        // The expected decimal is built from the shortest round-trip text, not from the binary
        // expansion. For 2.675 the decimal must read "2.675".
        const QString kisa = QString::number(v, 'g', QLocale::FloatingPointShortest);
        alan.say(QStringLiteral("double"));
        QString bek;
        // NaN must become 0. Infinities, and finite values too large to fit, saturate to 38 nines
        // with the value's sign.
        if (std::isnan(v)) {
            bek = QStringLiteral("0");
        } else if (std::isinf(v)) {
            bek = (v < 0 ? QStringLiteral("-") : QString()) + QString(38, u'9');
        } else {
            const auto e = beklenen(*kesinDeger(kisa), 24);
            bek = e ? *e : (v < 0 ? QStringLiteral("-") : QString()) + QString(38, u'9');
        }
        if (d.toString() != bek)
            alan.hataVar(QStringLiteral("fromDouble %1, beklenen %2").arg(d.toString(), bek), kisa);
        // The round trip is required only here. In this range the shortest text, at most 17
        // significant digits, fits within 24 decimals and 38 digits, so nothing is lost.
        if (std::isfinite(v) && std::fabs(v) >= 1e-6 && std::fabs(v) < 1e37 && d.toDouble() != v)
            alan.hataVar(QStringLiteral("fromDouble geri dönmedi: %1").arg(d.toString()), kisa);
    }
}

// --- settings decoders -----------------------------------------------------------------------

QString rastgeleMetin(int enFazla, const QString& harfler = {})
{
    QString s;
    // The length runs from 0 to enFazla. Without an alphabet, one unit in ten is a surrogate, lone
    // or paired only by chance; the rest stay mostly in the Latin-1 range and otherwise span the
    // whole BMP.
    for (int i = int(rast(quint64(enFazla) + 1)); i > 0; --i) {
        if (!harfler.isEmpty())
            s += sec(harfler);
        else if (olasilik(0.1))
            s += QChar(char16_t(0xD800 + rast(0x800)));  // surrogates, paired or not
        else
            s += QChar(char16_t(rast(olasilik(0.7) ? 256 : 0x10000)));
    }
    return s;
}

void cozuculerTara(Alan& alan, int tur)
{
    static const QString ayarHarfleri =
        QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyzABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ0123456789 .,:;_-/\\@#=\"'");
    // One key, derived once, serves all rounds, so a failure repeats for the same seed.
    const QString anahtar = session::AnahtarTuret(common::MetinKodla(QStringLiteral("deneme-anahtar")));
    for (int t = 0; t < tur; ++t) {
        // Radix-64 text form: every text of characters below 256 comes back; junk ends the decoding.
        QString duz;
        // Only code units below 256 are used, the range the radix-64 form carries without a
        // marker.
        for (int i = int(rast(80)); i > 0; --i)
            duz += QChar(char16_t(rast(256)));
        const QString kod = common::MetinKodla(duz);
        alan.say(QStringLiteral("radix64"));
        if (common::MetinCoz(kod) != duz)
            alan.hataVar(QStringLiteral("MetinCoz(MetinKodla(x)) ≠ x"), kod);
        // Decoding stops at the first character outside the alphabet, so a foreign letter followed
        // by junk leaves the result unchanged.
        if (common::MetinCoz(kod + QStringLiteral("İ") + rastgeleMetin(10)) != duz)
            alan.hataVar(QStringLiteral("alfabe dışı harf çözmeyi bitirmedi"), kod);
        // Texts beyond Latin-1 travel behind a marker, as UTF-8; they come back too.
        const QString genis = QString::fromUtf8(rastgeleMetin(40).toUtf8());
        if (common::MetinCoz(common::MetinKodla(genis)) != genis)
            alan.hataVar(QStringLiteral("geniş metin geri dönmedi"), genis);
        // Without the marker nothing above 255 can come out.
        static const QChar isaret = common::MetinKodla(QString(QChar(0x100))).at(0);
        const QString cop = rastgeleMetin(120);
        const QString cozulen = common::MetinCoz(cop);
        // The check covers only random texts that do not start with the marker.
        if (!cop.startsWith(isaret) && std::any_of(cozulen.begin(), cozulen.end(), [](QChar c) { return c.unicode() > 255; }))
            alan.hataVar(QStringLiteral("MetinCoz 255 üstü harf verdi"), cop);

        // The settings cipher: a value enciphered comes back; anything else deciphers to nothing or to text.
        for (session::SifreTuru tur_ : {session::SifreTuru::UcluDes, session::SifreTuru::Aes128}) {
            alan.say(QStringLiteral("şifre"));
            const QString deger = rastgeleMetin(60, ayarHarfleri);
            bool ok = false;
            const QString sifreli = session::AyarSifrele(deger, anahtar, tur_);
            if (session::AyarSifreCoz(sifreli, anahtar, tur_, &ok) != deger || !ok)
                alan.hataVar(QStringLiteral("şifre geri dönmedi"), deger);
            QString bozuk;
            // There are four kinds of corruption: random text; Base64 of a decimal number; Base64
            // of 0, 8, …, 32 random bytes, or one byte more; and a good ciphertext with one
            // character replaced.
            switch (rast(4)) {
            case 0: bozuk = rastgeleMetin(80); break;
            case 1: bozuk = QString::fromLatin1(QByteArray::number(g_rng()).toBase64()); break;
            case 2: {
                QByteArray b;
                for (int i = int(rast(5)) * 8 + int(rast(2)); i > 0; --i)
                    b += char(rast(256));
                bozuk = QString::fromLatin1(b.toBase64());
                break;
            }
            default:  // one character of a good value changed
                bozuk = sifreli;
                if (!bozuk.isEmpty())
                    bozuk[int(rast(quint64(bozuk.size())))] = sec(QStringLiteral("AZaz09+/=!"));
            }
            // ok is set to true first, so the check sees whether the decoder clears it. A failed
            // decode must return empty text. A "successful" decode of corrupted input to some text
            // is allowed.
            ok = true;
            const QString cozulen = session::AyarSifreCoz(bozuk, anahtar, tur_, &ok);
            alan.say(QStringLiteral("bozuk şifre"));
            if (!ok && !cozulen.isEmpty())
                alan.hataVar(QStringLiteral("çözülemeyen değer boş değil"), bozuk);
        }
        // Every 50th round, a key derived from random text must be exactly 16 uppercase hex
        // characters.
        if (t % 50 == 0) {
            alan.say(QStringLiteral("anahtar"));
            const QString k = session::AnahtarTuret(rastgeleMetin(40));
            static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{16}$"));
            if (!hex.match(k).hasMatch())
                alan.hataVar(QStringLiteral("anahtar metni %1").arg(k), QString());
        }
    }
}

// --- INI reader --------------------------------------------------------------------------------

const QStringList& iniAdlari()
{
    // The names include case variants (Giris, giris), dotted and dotless Turkish letters, and a
    // space. The checks below treat names as equal after trimming and case-insensitive comparison.
    static const QStringList l = {QStringLiteral("Connect"), QStringLiteral("Giris"), QStringLiteral("giris"),
                                  QStringLiteral("Host"), QStringLiteral("Port"), QStringLiteral("bayi_kodu"),
                                  QStringLiteral("Şube"), QStringLiteral("İl"), QStringLiteral("a b"), QStringLiteral("x")};
    return l;
}

QString rastgeleIniMetni()
{
    QString s;
    static const QStringList sonlar = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
    // One line ending is chosen for each text, but one line in ten draws its own, so mixed endings
    // occur.
    const QString son = sonlar[int(rast(3))];
    for (int i = int(rast(25)); i > 0; --i) {
        const QString ad = iniAdlari()[int(rast(quint64(iniAdlari().size())))];
        // There are nine line shapes: a section, a padded section, key=value with quotes,
        // semicolons and brackets, a quoted value, a comment, random junk, a line starting with
        // '=', an unclosed section, and an empty line.
        switch (rast(9)) {
        case 0: s += u'[' + ad + u']'; break;
        case 1: s += QStringLiteral("  [ ") + ad + QStringLiteral(" ]  "); break;
        case 2: s += ad + u'=' + rastgeleMetin(20, QStringLiteral("abc 12\"'=;[]\tŞİ")); break;
        case 3: s += ad + QStringLiteral(" = \"") + rastgeleMetin(10) + u'"'; break;
        case 4: s += u';' + rastgeleMetin(20); break;
        case 5: s += rastgeleMetin(30); break;
        case 6: s += QStringLiteral("=") + ad; break;
        case 7: s += u'[' + ad; break;
        default: break;
        }
        s += olasilik(0.9) ? son : sonlar[int(rast(3))];
    }
    return s;
}

bool satirSonuVar(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

void iniTara(Alan& alan, int tur)
{
    // The temporary folder and its file are removed when klasor goes out of scope at the end of
    // the function.
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    // Keeps the value together with its presence, so an empty value and a missing key compare as
    // different.
    struct Bulunan {
        QString deger;
        bool var;
        bool operator==(const Bulunan& o) const { return deger == o.deger && var == o.var; }
    };
    // Looks up every section × key pair of the 10 names, 100 lookups in a fixed order, so two
    // lists compare position by position.
    auto hepsi = [](const common::IniFile& f) {
        QList<Bulunan> l;
        for (const QString& s : iniAdlari())
            for (const QString& k : iniAdlari()) {
                bool var = false;
                const QString d = f.value(s, k, &var);
                l << Bulunan{d, var};
            }
        return l;
    };
    // What a file can hold: text that survives UTF-8 (no unpaired surrogates).
    auto dosyadaki = [](const QString& s) { return QString::fromUtf8(s.toUtf8()); };
    for (int t = 0; t < tur; ++t) {
        const QString metin = dosyadaki(rastgeleIniMetni());
        common::IniFile f;
        f.setText(metin);
        f.sections();
        const QList<Bulunan> once = hepsi(f);

        // The text written reads back the same.
        common::IniFile geri;
        // Serialises to UTF-8 and parses again into a fresh object; every lookup must match the
        // original.
        geri.setText(QString::fromUtf8(f.toBytes()));
        alan.say(QStringLiteral("metin"));
        if (hepsi(geri) != once)
            alan.hataVar(QStringLiteral("yazılan metin aynı okunmadı"), metin);

        // One value set: it reads back, nothing else moves.
        const QString bolum = dosyadaki(olasilik(0.8) ? iniAdlari()[int(rast(quint64(iniAdlari().size())))] : rastgeleMetin(6));
        const QString anahtar = dosyadaki(olasilik(0.8) ? iniAdlari()[int(rast(quint64(iniAdlari().size())))] : rastgeleMetin(6));
        const QString deger = dosyadaki(olasilik(0.8) ? rastgeleMetin(30, QStringLiteral("ab 1\"';=[]Şİ\t")) : rastgeleMetin(30));
        alan.say(QStringLiteral("yazma"));
        // setValue may refuse. If it accepts, the value must read back as present, and every other
        // pair must keep its earlier result.
        if (f.setValue(bolum, anahtar, deger)) {
            bool var = false;
            if (f.value(bolum, anahtar, &var) != deger || !var)
                alan.hataVar(QStringLiteral("yazılan değer okunmadı: [%1] %2 = %3 → %4")
                                 .arg(bolum, anahtar, deger, f.value(bolum, anahtar)),
                             metin);
            const QList<Bulunan> sonra = hepsi(f);
            // i walks the pairs in the same order as hepsi, so once[i] and sonra[i] describe the
            // same pair.
            int i = 0;
            for (const QString& s : iniAdlari())
                for (const QString& k : iniAdlari()) {
                    // The written pair itself, and any pair equal to it after trimming and
                    // case-insensitive comparison, may change.
                    const bool ayni = s.trimmed().compare(bolum.trimmed(), Qt::CaseInsensitive) == 0
                                   && k.trimmed().compare(anahtar.trimmed(), Qt::CaseInsensitive) == 0;
                    if (!ayni && !(sonra[i] == once[i]))
                        alan.hataVar(QStringLiteral("başka değer değişti: [%1] %2").arg(s, k), metin);
                    ++i;
                }
        } else {
            alan.ayrintiSay(QStringLiteral("reddedilen"));
            const QString b = bolum.trimmed(), k = anahtar.trimmed();
            // A refusal is allowed only for these cases: an empty section or one holding ']'; an
            // empty key, or one holding '=' or starting with '[' or ';'; or a line break in the
            // section, key or value. Any other refusal is a failure.
            const bool yazilamaz = b.isEmpty() || b.contains(u']') || satirSonuVar(b) || k.isEmpty() || k.contains(u'=')
                                || k.startsWith(u'[') || k.startsWith(u';') || satirSonuVar(k) || satirSonuVar(deger);
            if (!yazilamaz)
                alan.hataVar(QStringLiteral("yazılabilir değer reddedildi: [%1] %2 = %3").arg(bolum, anahtar, deger), metin);
        }

        // Through a file now and then: written atomically, read back the same.
        if (t % 40 == 0) {
            alan.say(QStringLiteral("dosya"));
            const QList<Bulunan> bellek = hepsi(f);
            common::IniFile d;
            if (!f.save(yol) || d.load(yol) != common::IniFile::LoadStatus::Ok || !(hepsi(d) == bellek))
                alan.hataVar(QStringLiteral("dosyadan aynı okunmadı"), metin);
        }
    }
}

// --- search form -------------------------------------------------------------------------------

QString rastgeleAramaMetni()
{
    // The mix covers Turkish and Icelandic letters, tabs, wildcards, quotes, punctuation, ß and
    // capital ß, a titlecase digraph, a ligature, no-break and ideographic spaces, a combining
    // dot, a zero-width space and an emoji written as a surrogate pair.
    static const QString harfler = QStringLiteral(
        "abcxyzABCXYZ0123456789 ğüşıöçĞÜŞİÖÇ ÞþÝýÐð  \t%_*'\"-./()[]éÉßẞǅﬁ\u00a0\u3000\u0307\u200b😀");
    QString s = rastgeleMetin(40, harfler);
    // Sometimes arbitrary code units are appended, including lone surrogates.
    if (olasilik(0.1))
        s += rastgeleMetin(10);
    return s;
}

void aramaTara(Alan& alan, int tur)
{
    using namespace companydb::katalog;
    for (int t = 0; t < tur; ++t) {
        const QString x = rastgeleAramaMetni();
        const QString y = aramaMetni(x);
        alan.say(QStringLiteral("arama metni"));
        // The search form must use single spaces only, with none at either end.
        if (y.startsWith(u' ') || y.endsWith(u' ') || y.contains(QStringLiteral("  ")))
            alan.hataVar(QStringLiteral("boşluklar: '%1'").arg(y), x);
        for (QChar c : y)
            if (!(c == u' ' || c.isLetterOrNumber()) || c.isSurrogate() || c.toUpper() != c) {
                alan.hataVar(QStringLiteral("harf U+%1 '%2'").arg(c.unicode(), 4, 16, QChar(u'0')).arg(y), x);
                break;
            }
        // Applying the search form twice must give the same result as applying it once.
        if (aramaMetni(y) != y)
            alan.hataVar(QStringLiteral("iki kez uygulanınca değişti: '%1' → '%2'").arg(y, aramaMetni(y)), x);

        // Quick-search words through a random correction list.
        RobotSozlugu robot;
        // Adds up to five random corrections, each mapping the first word of a normalised text to
        // a normalised text that may hold several words.
        for (int i = int(rast(6)); i > 0; --i) {
            const QString yanlis = aramaMetni(rastgeleAramaMetni()).section(u' ', 0, 0);
            if (!yanlis.isEmpty())
                robot.yanlisDogru.insert(yanlis, aramaMetni(rastgeleAramaMetni()));
        }
        // Some of the input's own words are also mapped, so corrections actually apply to this
        // text.
        for (const QString& w : y.split(u' ', Qt::SkipEmptyParts))
            if (olasilik(0.2))
                robot.yanlisDogru.insert(w, aramaMetni(rastgeleAramaMetni()));
        const QStringList kelimeler = aramaKelimeleri(x, robot);
        alan.say(QStringLiteral("kelimeler"));
        QStringList tekil = kelimeler;
        // There may be at most 16 words and no duplicates; removeDuplicates returns how many it
        // removed.
        if (kelimeler.size() > 16 || tekil.removeDuplicates() != 0)
            alan.hataVar(QStringLiteral("kelime sayısı %1").arg(kelimeler.size()), x);
        for (const QString& k : kelimeler)
            if (k.isEmpty() || k.contains(u' ') || aramaMetni(k) != k)
                alan.hataVar(QStringLiteral("kelime '%1'").arg(k), x);

        // The ERP's code page folding: same length, the six letters gone, everything else kept.
        const QString z = common::TurkceKarakterCevir(x);
        alan.say(QStringLiteral("türkçe çevirme"));
        static const QString alti = QStringLiteral("ŞşİıĞğ");
        // The lengths must match. None of the six letters may remain, and every other character
        // must be unchanged; what the six letters become is not checked.
        bool bozuk = z.size() != x.size();
        for (int i = 0; !bozuk && i < x.size(); ++i)
            bozuk = alti.contains(z[i]) || (!alti.contains(x[i]) && z[i] != x[i]);
        if (bozuk)
            alan.hataVar(QStringLiteral("TurkceKarakterCevir '%1'").arg(z), x);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int tur = 20000;
    quint64 tohum = 20260101;
    const QStringList args = app.arguments();
    // `i + 1 < size` means a flag given as the last argument is ignored. Unknown arguments are
    // skipped. A number that does not parse becomes 0, which means zero rounds.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--tur"))
            tur = args[++i].toInt();
        else if (args[i] == QLatin1String("--tohum"))
            tohum = args[++i].toULongLong();
    }
    std::printf("girdi taraması: %d tur, tohum %llu\n", tur, (unsigned long long)tohum);

    // Aggregate initialisation sets only ad; the counters start empty and at zero.
    Alan ondalik{"Ondalik"}, cozucu{"ayar çözücüleri"}, ini{"INI okuyucu"}, arama{"arama biçimi"};
    g_rng.seed(tohum);
    ondalikTara(ondalik, tur);
    // Each area gets its own seed, seed plus its index, so each area's inputs stay the same
    // whatever the areas before it drew.
    g_rng.seed(tohum + 1);
    cozuculerTara(cozucu, tur);
    g_rng.seed(tohum + 2);
    iniTara(ini, tur);
    g_rng.seed(tohum + 3);
    aramaTara(arama, tur);

    qint64 hata = 0;
    for (const Alan* a : {&ondalik, &cozucu, &ini, &arama}) {
        a->yaz();
        hata += a->hata;
    }
    std::printf("%s\n", hata == 0 ? "sonuç: bütün denetimler geçti" : "sonuç: HATA");
    // The exit code is 1 when any area recorded a failure, so a script can tell a failed run from
    // a passing one.
    return hata == 0 ? 0 : 1;
}
