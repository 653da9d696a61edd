#pragma once

#include <QString>
#include <optional>

namespace basket {

// An exact decimal number for money and percentages: mantissa × 10^-scale.
// Binary doubles cannot hold 0.1, so a price computed with them can round the wrong way.
class Ondalik {
public:
    Ondalik() = default;
    static Ondalik tamsayi(long long n);
    // The shortest decimal text that reads back as the same double (what the user saw).
    static Ondalik fromDouble(double v);
    // "12.34", "12,34", "-3", "1e-2"; nullopt for anything else.
    static std::optional<Ondalik> parse(const QString& text);

    double toDouble() const;
    // Plain text with a decimal point and no trailing zeros ("12.5", "-3", "0").
    QString toString() const;

    bool sifirMi() const { return m_mant == 0; }
    bool negatifMi() const { return m_mant < 0; }
    int compare(const Ondalik& o) const;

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

    // Rounded to `basamak` decimals, an exact half going to the even neighbour.
    Ondalik yuvarla(int basamak) const;
    // a / b rounded to `basamak` decimals half-to-even; nullopt when b is zero.
    static std::optional<Ondalik> bol(const Ondalik& a, const Ondalik& b, int basamak);

private:
    using Int = __int128;
    Ondalik(Int m, int s) : m_mant(m), m_scale(s) {}
    static Int us10(int n);
    Ondalik olcekle(int s) const;  // same value at a larger scale
    Ondalik sadelestir() const;    // drops trailing zeros
    static Int bolYuvarla(Int pay, Int payda);  // half-to-even integer division

    Int m_mant = 0;
    int m_scale = 0;
};

// RoundTo(x, -2) of the price fields: two decimals, exact halves to the even neighbour.
Ondalik paraYuvarla(const Ondalik& x);

// Price after the pocket discount: RoundTo((100 − cepIsk) × netFiat / 100, 2).
Ondalik cepIskliFiyat(const Ondalik& cepIsk, const Ondalik& netFiat);
// The discount that gives a price: RoundTo(100 − fiyat × 100 / netFiat, 2); nullopt for a zero net price.
std::optional<Ondalik> fiyattanCepIsk(const Ondalik& fiyat, const Ondalik& netFiat);

} // namespace basket
