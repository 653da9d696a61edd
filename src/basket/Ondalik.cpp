/*
 * Implements Ondalik's exact decimal arithmetic. Each operand's magnitude is widened into a
 * 384-bit unsigned Genis, the operation runs there without loss, and the exact result goes to
 * OndalikIc::kur. kur rounds it half-to-even to the allowed decimals, strips trailing zeros and
 * reports overflow as nullopt. Signs travel separately as a bool, so only magnitudes enter Genis.
 * The checked functions return that optional, while the operators and yuvarla pass it through
 * kesin, which throws OndalikTasmasi. Parsing reduces text to digits plus a scale and goes through
 * the same kur, as do the two discount helpers via bol.
 */
#include "Ondalik.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdint>

namespace basket {

namespace {

using U128 = unsigned __int128;

// Fixed 384-bit unsigned integer: wide enough for a 38-digit mantissa scaled by 10^49,
// the largest intermediate of a division, so no step can wrap.
struct Genis {
    // Six 64-bit words, least significant first in w[0]; carry loops run upward from w[0], while
    // comparison and division run downward from w[N-1].
    static constexpr int N = 6;
    std::array<std::uint64_t, N> w{};

    // Only the low two words are filled; the rest stay zero from the default initialiser.
    static Genis of(U128 v)
    {
        Genis g;
        g.w[0] = std::uint64_t(v);
        g.w[1] = std::uint64_t(v >> 64);
        return g;
    }
    bool sifir() const
    {
        return std::all_of(w.begin(), w.end(), [](std::uint64_t x) { return x == 0; });
    }
    bool tek() const { return w[0] & 1; }
    int cmp(const Genis& o) const
    {
        for (int i = N - 1; i >= 0; --i)
            if (w[i] != o.w[i])
                return w[i] < o.w[i] ? -1 : 1;
        return 0;
    }
    // Adds word by word through a 128-bit accumulator; returns false when a carry leaves the top
    // word, keeping the low 384 bits either way.
    bool ekle(const Genis& o)
    {
        U128 elde = 0;
        for (int i = 0; i < N; ++i) {
            elde += U128(w[i]) + o.w[i];
            w[i] = std::uint64_t(elde);
            elde >>= 64;
        }
        return elde == 0;
    }
    // Borrow subtraction: when a word is smaller than the subtrahend word plus borrow, 2^64 is
    // added to it and a borrow of 1 passes to the next word.
    void cikar(const Genis& o)  // requires *this >= o
    {
        std::uint64_t odunc = 0;
        for (int i = 0; i < N; ++i) {
            const U128 a = w[i];
            const U128 b = U128(o.w[i]) + odunc;
            odunc = a < b ? 1 : 0;
            w[i] = std::uint64_t(a + (U128(odunc) << 64) - b);
        }
    }
    // Multiplies in place by a 64-bit factor; returns false if the product needs more than 384
    // bits.
    bool carpKucuk(std::uint64_t k)
    {
        U128 elde = 0;
        for (int i = 0; i < N; ++i) {
            elde += U128(w[i]) * k;
            w[i] = std::uint64_t(elde);
            elde >>= 64;
        }
        return elde == 0;
    }
    // Divides in place from the top word down, each remainder becoming the high half of the next
    // 128-bit dividend; the final remainder is returned, e.g. the last decimal digit when k is 10.
    // k must be non-zero.
    std::uint64_t bolKucuk(std::uint64_t k)
    {
        U128 kalan = 0;
        for (int i = N - 1; i >= 0; --i) {
            const U128 cur = (kalan << 64) | w[i];
            w[i] = std::uint64_t(cur / k);
            kalan = cur % k;
        }
        return std::uint64_t(kalan);
    }
    // Schoolbook multiplication into a local r, so sonuc may be the same object as a or b and is
    // written only on success. A non-zero partial product landing at word N or beyond, or a carry
    // out of a row, means more than 384 bits, and false is returned.
    static bool carp(const Genis& a, const Genis& b, Genis& sonuc)
    {
        Genis r;  // sonuc may be a or b
        for (int i = 0; i < N; ++i) {
            if (a.w[i] == 0)
                continue;
            U128 elde = 0;
            for (int j = 0; j < N; ++j) {
                if (i + j >= N) {
                    if (b.w[j] != 0)
                        return false;
                    continue;
                }
                elde += U128(a.w[i]) * b.w[j] + r.w[i + j];
                r.w[i + j] = std::uint64_t(elde);
                elde >>= 64;
            }
            if (elde != 0)
                return false;
        }
        sonuc = r;
        return true;
    }
    // Index of the highest set bit, or -1 for zero, in which case the division loop never runs and
    // quotient and remainder stay zero.
    int ustBit() const
    {
        for (int i = N - 1; i >= 0; --i)
            if (w[i])
                return i * 64 + 63 - __builtin_clzll(w[i]);
        return -1;
    }
    bool bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    // Shifts the whole number left by one bit; the top bit of w[5] is discarded.
    void solaKaydir1()
    {
        for (int i = N - 1; i > 0; --i)
            w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        w[0] <<= 1;
    }
    // Long division; payda is far below 2^383 here, so the shifted remainder never wraps.
    static void bolKalan(const Genis& pay, const Genis& payda, Genis& bolum, Genis& kalan)
    {
        // Restoring binary division: each pass shifts the next dividend bit into the remainder and
        // subtracts the divisor when it fits, setting that quotient bit. bolum and kalan are
        // cleared first, so neither may be the same object as pay or payda.
        bolum = Genis();
        kalan = Genis();
        for (int i = pay.ustBit(); i >= 0; --i) {
            kalan.solaKaydir1();
            kalan.w[0] |= pay.bit(i) ? 1 : 0;
            if (kalan.cmp(payda) >= 0) {
                kalan.cikar(payda);
                bolum.w[i / 64] |= std::uint64_t(1) << (i % 64);
            }
        }
    }
    // Only the low 128 bits; it is read after kur has brought the magnitude below 10^38, which
    // fits.
    U128 u128() const { return (U128(w[1]) << 64) | w[0]; }
};

// 10^n by repeated multiplication; the largest n used here is 49, from bol, well inside 384 bits.
Genis us10(int n)
{
    Genis g = Genis::of(1);
    for (int i = 0; i < n; ++i)
        g.carpKucuk(10);
    return g;
}

const Genis& sinir()  // 10^38: the first magnitude that does not fit
{
    static const Genis s = us10(Ondalik::kEnFazlaBasamak);
    return s;
}

} // namespace

// Every result passes through here: digits below `enBuyukOlcek` decimals are rounded off
// half-to-even (`artik` says whether something non-zero lies below the digits given),
// and a magnitude that still has 39 integer digits is an overflow.
struct OndalikIc {
    // Normalises an exact magnitude m × 10^-olcek. Digits are divided off while the scale exceeds
    // enBuyukOlcek or m has 39 or more digits; son holds the last digit removed and alti whether
    // anything non-zero lay below it. Example: m 12355 at scale 3 with limit 2 gives son 5 and m
    // 1235, which is odd, so m becomes 1236, i.e. 12.36; m 12345 would stay 1234, i.e. 12.34.
    static std::optional<Ondalik> kur(bool negatif, Genis m, int olcek, bool artik, int enBuyukOlcek)
    {
        enBuyukOlcek = std::clamp(enBuyukOlcek, 0, Ondalik::kEnBuyukOlcek);
        // A negative scale comes only from a parsed exponent (e.g. "5e3" gives scale -3); each
        // step turns it into a trailing zero and stops with overflow at 10^38.
        while (olcek < 0) {
            // Zero with any exponent is plain zero, so the loop stops instead of multiplying.
            if (m.sifir()) {
                olcek = 0;
                break;
            }
            m.carpKucuk(10);
            ++olcek;
            if (m.cmp(sinir()) >= 0)
                return std::nullopt;
        }
        std::uint64_t son = 0;
        bool alti = artik;
        while (olcek > enBuyukOlcek || m.cmp(sinir()) >= 0) {
            // An integer with 39 or more digits has no decimals left to shed, so it is an
            // overflow.
            if (olcek == 0)
                return std::nullopt;
            // Before each new digit is removed, the previous one joins the sticky flag, so only
            // the last digit removed is compared with 5.
            alti = alti || son != 0;
            son = m.bolKucuk(10);
            --olcek;
        }
        // Rounds up when the dropped digit exceeds 5, or equals 5 with anything non-zero below it,
        // or is an exact half next to an odd kept digit.
        if (son > 5 || (son == 5 && (alti || m.tek()))) {
            m.ekle(Genis::of(1));
            if (m.cmp(sinir()) >= 0) {  // 99…9 rounded up to 10^38
                if (olcek == 0)
                    return std::nullopt;
                // 10^38 divided by 10 is exact, so no second rounding is needed.
                m.bolKucuk(10);
                --olcek;
            }
        }
        Ondalik::Int v = Ondalik::Int(m.u128());
        // Strips trailing zeros, e.g. 1230 at scale 2 becomes 123 at scale 1, so equal values
        // share one representation.
        while (olcek > 0 && v % 10 == 0) {
            v /= 10;
            --olcek;
        }
        // Zero is returned default-constructed, so it always has scale 0 and is never negative.
        if (v == 0)
            return Ondalik();
        return Ondalik(negatif ? -v : v, olcek);
    }

    // Absolute value of the mantissa; |m_mant| < 10^38, so the negation cannot overflow __int128.
    static Genis buyukluk(const Ondalik& o) { return Genis::of(U128(o.m_mant < 0 ? -o.m_mant : o.m_mant)); }

    // |o| × 10^(s − scale), exact (at most 38 + 24 digits).
    static Genis olcekte(const Ondalik& o, int s)
    {
        // With s below the operand's scale the loop does nothing; callers pass the larger of two
        // scales.
        Genis g = buyukluk(o);
        for (int i = o.m_scale; i < s; ++i)
            g.carpKucuk(10);
        return g;
    }

    static std::optional<Ondalik> topla(const Ondalik& a, const Ondalik& b)
    {
        // Both operands are aligned to the larger scale so the magnitudes add exactly: 1.5 + 0.25
        // becomes 150 + 25 at scale 2, i.e. 1.75.
        const int s = std::max(a.m_scale, b.m_scale);
        Genis x = olcekte(a, s), y = olcekte(b, s);
        const bool na = a.m_mant < 0, nb = b.m_mant < 0;
        if (na == nb) {
            x.ekle(y);
            return kur(na, x, s, false, Ondalik::kEnBuyukOlcek);
        }
        // Opposite signs: the smaller magnitude is subtracted from the larger and the result takes
        // the larger one's sign; equal magnitudes give zero, which kur returns unsigned.
        if (x.cmp(y) >= 0) {
            x.cikar(y);
            return kur(na, x, s, false, Ondalik::kEnBuyukOlcek);
        }
        y.cikar(x);
        return kur(nb, y, s, false, Ondalik::kEnBuyukOlcek);
    }

    static std::optional<Ondalik> carp(const Ondalik& a, const Ondalik& b)
    {
        Genis r;
        Genis::carp(buyukluk(a), buyukluk(b), r);  // < 10^76, always fits
        // The scales add up to at most 48; kur rounds the product back to at most 24 decimals.
        return kur((a.m_mant < 0) != (b.m_mant < 0), r, a.m_scale + b.m_scale, false, Ondalik::kEnBuyukOlcek);
    }

    static std::optional<Ondalik> bol(const Ondalik& a, const Ondalik& b, int basamak)
    {
        if (b.m_mant == 0)
            return std::nullopt;
        basamak = std::clamp(basamak, 0, Ondalik::kEnBuyukOlcek);
        // One digit more than asked, plus whether the remainder is non-zero: enough to round
        // half-to-even exactly. a/b·10^(basamak+1) = ma·10^(basamak+1−sa+sb) / mb.
        const int us = basamak + 1 - a.m_scale + b.m_scale;
        Genis pay = buyukluk(a), payda = buyukluk(b);
        // Example: 1 / 3 with basamak 2 gives us 3, so 1000 / 3 yields q 333 and remainder 1; kur
        // drops the 3 with the sticky flag set and returns 0.33. When us is negative the divisor
        // is scaled instead, so both sides stay integers.
        if (us >= 0)
            Genis::carp(pay, us10(us), pay);
        else
            Genis::carp(payda, us10(-us), payda);
        Genis q, r;
        Genis::bolKalan(pay, payda, q, r);
        // The quotient carries basamak+1 decimals and kur's limit is basamak, so exactly one digit
        // is rounded off, with the non-zero remainder as the sticky flag.
        return kur((a.m_mant < 0) != (b.m_mant < 0), q, basamak + 1, !r.sifir(), basamak);
    }

    static std::optional<Ondalik> yuvarla(const Ondalik& o, int basamak)
    {
        // A value already within basamak decimals comes back unchanged, because kur only strips
        // zeros from it.
        return kur(o.m_mant < 0, buyukluk(o), o.m_scale, false, basamak);
    }

    // The sign decides first, and zero counts as non-negative; for equal signs the magnitudes are
    // compared at a common scale, with the order reversed for negatives.
    static int compare(const Ondalik& a, const Ondalik& b)
    {
        const bool na = a.m_mant < 0, nb = b.m_mant < 0;
        if (na != nb)
            return na ? -1 : 1;
        const int s = std::max(a.m_scale, b.m_scale);
        const int c = olcekte(a, s).cmp(olcekte(b, s));
        return na ? -c : c;
    }

    static std::optional<Ondalik> parse(const QString& text)
    {
        // Accepts an optional sign, integer digits, a '.' or ',' with decimals, and an exponent of
        // one to three digits, with whitespace around; the check below requires at least one digit
        // part.
        static const QRegularExpression re(
            QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?(?:[eE]([+-]?\\d{1,3}))?\\s*$"));
        const auto m = re.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        const QString tam = m.captured(2);
        const QString kesir = m.captured(3);
        if (tam.isEmpty() && kesir.isEmpty())
            return std::nullopt;
        const bool negatif = m.captured(1) == QLatin1String("-");
        const int us = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
        QString rakamlar = tam + kesir;
        // The scale is the decimal count minus the exponent: "1.50e1" gives digits "150" at scale
        // 1, which kur reduces to 15.
        long long olcek = kesir.size() - (long long)us;
        int bas = 0;
        // Leading zeros are dropped so the size check below counts only significant integer
        // digits.
        while (bas < rakamlar.size() && rakamlar[bas] == u'0')
            ++bas;
        rakamlar = rakamlar.mid(bas);
        if (rakamlar.isEmpty())
            return Ondalik();
        // rakamlar.size() − olcek is the number of integer digits; more than 38 is out of range
        // before any rounding is tried.
        if (rakamlar.size() - olcek > Ondalik::kEnFazlaBasamak)
            return std::nullopt;
        // Digits more than one place below the finest decimal only decide the rounding.
        bool artik = false;
        const long long tut = Ondalik::kEnBuyukOlcek + 1;
        if (olcek > tut) {
            // E.g. scale 27 drops the last 2 digits, keeping 25 decimals so kur still sees the
            // rounding digit.
            const long long kes = olcek - tut;
            if (kes >= rakamlar.size())
                return Ondalik();  // below 10^-25: rounds to zero
            const QString atilan = rakamlar.right(kes);
            artik = std::any_of(atilan.begin(), atilan.end(), [](QChar c) { return c != u'0'; });
            rakamlar.chop(kes);
            olcek = tut;
        }
        Genis g;
        // Builds the magnitude digit by digit; at most 63 digits reach here, well within Genis.
        for (QChar c : rakamlar) {
            g.carpKucuk(10);
            g.ekle(Genis::of(U128(c.unicode() - u'0')));
        }
        return kur(negatif, g, int(olcek), artik, Ondalik::kEnBuyukOlcek);
    }
};

Ondalik Ondalik::tamsayi(long long n)
{
    return Ondalik(Int(n), 0);
}

Ondalik Ondalik::enBuyuk()
{
    // 10^38 − 1, i.e. 38 nines at scale 0.
    return Ondalik(Int(sinir().u128()) - 1, 0);
}

Ondalik Ondalik::fromDouble(double v)
{
    // v != v holds only for NaN, which becomes zero.
    if (v != v)
        return {};
    // Out-of-range text such as "1e+300" is rejected by parse, and "inf" does not match the
    // pattern, so both fall through to the largest value; tiny values such as "1e-300" parse as
    // zero.
    if (auto p = parse(QString::number(v, 'g', QLocale::FloatingPointShortest)))
        return *p;
    return v < 0 ? -enBuyuk() : enBuyuk();  // infinite or beyond 38 digits
}

std::optional<Ondalik> Ondalik::parse(const QString& text)
{
    return OndalikIc::parse(text);
}

double Ondalik::toDouble() const
{
    // Converts the exact decimal text, so no binary arithmetic touches the value first.
    return toString().toDouble();
}

QString Ondalik::toString() const
{
    Int m = m_mant < 0 ? -m_mant : m_mant;
    QString rakam;
    do {
        rakam.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    if (m_scale > 0) {
        // Pads with zeros until a digit precedes the point: mantissa 5 at scale 3 becomes "0005",
        // then "0.005".
        while (rakam.size() <= m_scale)
            rakam.prepend(u'0');
        rakam.insert(rakam.size() - m_scale, u'.');
    }
    if (m_mant < 0)
        rakam.prepend(u'-');
    return rakam;
}

int Ondalik::compare(const Ondalik& o) const
{
    return OndalikIc::compare(*this, o);
}

std::optional<Ondalik> Ondalik::topla(const Ondalik& a, const Ondalik& b)
{
    return OndalikIc::topla(a, b);
}

std::optional<Ondalik> Ondalik::cikar(const Ondalik& a, const Ondalik& b)
{
    // Subtraction is addition of the negation, which always fits.
    return OndalikIc::topla(a, -b);
}

std::optional<Ondalik> Ondalik::carp(const Ondalik& a, const Ondalik& b)
{
    return OndalikIc::carp(a, b);
}

namespace {
// Turns a checked result into a value, throwing OndalikTasmasi on nullopt.
Ondalik kesin(std::optional<Ondalik> o)
{
    if (!o)
        throw OndalikTasmasi();
    return *o;
}
} // namespace

Ondalik Ondalik::operator+(const Ondalik& o) const
{
    return kesin(topla(*this, o));
}

Ondalik Ondalik::operator-(const Ondalik& o) const
{
    return kesin(cikar(*this, o));
}

Ondalik Ondalik::operator-() const
{
    return Ondalik(-m_mant, m_scale);  // |m| < 10^38: the negation always fits
}

Ondalik Ondalik::operator*(const Ondalik& o) const
{
    return kesin(carp(*this, o));
}

std::optional<Ondalik> Ondalik::yuvarlaKontrollu(int basamak) const
{
    return OndalikIc::yuvarla(*this, basamak);
}

Ondalik Ondalik::yuvarla(int basamak) const
{
    return kesin(yuvarlaKontrollu(basamak));
}

std::optional<Ondalik> Ondalik::bol(const Ondalik& a, const Ondalik& b, int basamak)
{
    return OndalikIc::bol(a, b, basamak);
}

Ondalik paraYuvarla(const Ondalik& x)
{
    return x.yuvarla(2);
}

Ondalik cepIskliFiyat(const Ondalik& cepIsk, const Ondalik& netFiat)
{
    // (100 − d) × p / 100 is exact in decimals; only the final rounding loses anything.
    return kesin(Ondalik::bol((Ondalik::tamsayi(100) - cepIsk) * netFiat, Ondalik::tamsayi(100), 2));
}

std::optional<Ondalik> fiyattanCepIsk(const Ondalik& fiyat, const Ondalik& netFiat)
{
    if (netFiat.sifirMi())
        return std::nullopt;
    // 100 − f·100/p = (100·p − 100·f) / p, one division and one rounding.
    const Ondalik yuz = Ondalik::tamsayi(100);
    // Example: fiyat 18 and netFiat 20 give (2000 − 1800) / 20 = 10. The products throw
    // OndalikTasmasi on overflow; only the division reports failure as nullopt.
    return Ondalik::bol(yuz * netFiat - yuz * fiyat, netFiat, 2);
}

} // namespace basket
