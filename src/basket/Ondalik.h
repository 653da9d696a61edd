#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace basket {

// Thrown by the arithmetic operators when a result does not fit (more than 38 integer digits).
class OndalikTasmasi : public std::overflow_error {
public:
    OndalikTasmasi() : std::overflow_error("Ondalik overflow") {}
};

// An exact decimal number for money and percentages: mantissa × 10^-scale.
// Binary doubles cannot hold 0.1, so a price computed with them can round the wrong way.
// At most 38 significant digits and 24 decimals; finer digits are rounded half-to-even,
// a result with more than 38 integer digits is an overflow, never a wrapped number.
class Ondalik {
public:
    static constexpr int kEnFazlaBasamak = 38;
    static constexpr int kEnBuyukOlcek = 24;

    Ondalik() = default;
    static Ondalik tamsayi(long long n);
    // The shortest decimal text that reads back as the same double (what the user saw).
    // NaN reads as 0; a magnitude beyond the range becomes the largest number of that sign,
    // so a huge limit stays a huge limit.
    static Ondalik fromDouble(double v);
    // "12.34", "12,34", "-3", "1e-2"; nullopt for anything else or for a number out of range.
    static std::optional<Ondalik> parse(const QString& text);
    // The largest number that can be held (38 nines).
    static Ondalik enBuyuk();

    double toDouble() const;
    // Plain text with a decimal point and no trailing zeros ("12.5", "-3", "0").
    QString toString() const;

    bool sifirMi() const { return m_mant == 0; }
    bool negatifMi() const { return m_mant < 0; }
    int olcek() const { return m_scale; }
    int compare(const Ondalik& o) const;

    // Checked arithmetic: nullopt when the result does not fit.
    static std::optional<Ondalik> topla(const Ondalik& a, const Ondalik& b);
    static std::optional<Ondalik> cikar(const Ondalik& a, const Ondalik& b);
    static std::optional<Ondalik> carp(const Ondalik& a, const Ondalik& b);

    // The same, throwing OndalikTasmasi.
    Ondalik operator+(const Ondalik& o) const;
    Ondalik operator-(const Ondalik& o) const;
    Ondalik operator*(const Ondalik& o) const;
    Ondalik operator-() const;
    bool operator==(const Ondalik& o) const { return compare(o) == 0; }
    bool operator!=(const Ondalik& o) const { return compare(o) != 0; }
    bool operator<(const Ondalik& o) const { return compare(o) < 0; }
    bool operator>(const Ondalik& o) const { return compare(o) > 0; }
    bool operator<=(const Ondalik& o) const { return compare(o) <= 0; }
    bool operator>=(const Ondalik& o) const { return compare(o) >= 0; }

    // Rounded to `basamak` decimals (0 … 24), an exact half going to the even neighbour.
    // Rounding up can add a digit: 38 nines rounded to no decimals is an overflow.
    std::optional<Ondalik> yuvarlaKontrollu(int basamak) const;
    Ondalik yuvarla(int basamak) const;  // throws OndalikTasmasi
    // a / b rounded to `basamak` decimals (0 … 24) half-to-even; nullopt when b is zero
    // or the quotient does not fit.
    static std::optional<Ondalik> bol(const Ondalik& a, const Ondalik& b, int basamak);

private:
    using Int = __int128;
    Ondalik(Int m, int s) : m_mant(m), m_scale(s) {}
    friend struct OndalikIc;

    Int m_mant = 0;  // |m_mant| < 10^38
    int m_scale = 0; // 0 … kEnBuyukOlcek, no trailing zeros
};

// RoundTo(x, -2) of the price fields: two decimals, exact halves to the even neighbour.
Ondalik paraYuvarla(const Ondalik& x);

// Price after the pocket discount: RoundTo((100 − cepIsk) × netFiat / 100, 2).
Ondalik cepIskliFiyat(const Ondalik& cepIsk, const Ondalik& netFiat);
// The discount that gives a price: RoundTo(100 − fiyat × 100 / netFiat, 2); nullopt for a zero net price.
std::optional<Ondalik> fiyattanCepIsk(const Ondalik& fiyat, const Ondalik& netFiat);

} // namespace basket
