#include "Ondalik.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace basket {

namespace {
// Enough for any price or percentage the program handles; beyond it precision is rounded off.
constexpr int kEnBuyukOlcek = 24;
}

Ondalik::Int Ondalik::us10(int n)
{
    Int r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

Ondalik Ondalik::tamsayi(long long n)
{
    return Ondalik(Int(n), 0);
}

Ondalik Ondalik::fromDouble(double v)
{
    if (v != v || v == 1.0 / 0.0 || v == -1.0 / 0.0)
        return {};
    auto p = parse(QString::number(v, 'g', QLocale::FloatingPointShortest));
    return p ? *p : Ondalik();
}

std::optional<Ondalik> Ondalik::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?(?:[eE]([+-]?\\d{1,3}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString tam = m.captured(2);
    QString kesir = m.captured(3);
    if (tam.isEmpty() && kesir.isEmpty())
        return std::nullopt;
    int us = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    QString rakamlar = tam + kesir;
    int olcek = int(kesir.size()) - us;
    // Leading zeros carry nothing; 38 digits is the limit of the mantissa.
    while (rakamlar.size() > 1 && rakamlar.front() == u'0')
        rakamlar.remove(0, 1);
    if (rakamlar.size() > 36)
        return std::nullopt;
    Int m_ = 0;
    for (QChar c : rakamlar)
        m_ = m_ * 10 + (c.unicode() - u'0');
    if (olcek < 0) {
        if (-olcek > 36 - int(rakamlar.size()))
            return std::nullopt;
        m_ *= us10(-olcek);
        olcek = 0;
    }
    Ondalik r(m.captured(1) == QLatin1String("-") ? -m_ : m_, olcek);
    if (olcek > kEnBuyukOlcek)
        r = r.yuvarla(kEnBuyukOlcek);
    return r.sadelestir();
}

Ondalik Ondalik::olcekle(int s) const
{
    if (s <= m_scale)
        return *this;
    return Ondalik(m_mant * us10(s - m_scale), s);
}

Ondalik Ondalik::sadelestir() const
{
    Ondalik r = *this;
    while (r.m_scale > 0 && r.m_mant % 10 == 0) {
        r.m_mant /= 10;
        --r.m_scale;
    }
    if (r.m_mant == 0)
        r.m_scale = 0;
    return r;
}

double Ondalik::toDouble() const
{
    return toString().toDouble();
}

QString Ondalik::toString() const
{
    const Ondalik s = sadelestir();
    Int m = s.m_mant < 0 ? -s.m_mant : s.m_mant;
    QString rakam;
    do {
        rakam.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    if (s.m_scale > 0) {
        while (rakam.size() <= s.m_scale)
            rakam.prepend(u'0');
        rakam.insert(rakam.size() - s.m_scale, u'.');
    }
    if (s.m_mant < 0)
        rakam.prepend(u'-');
    return rakam;
}

int Ondalik::compare(const Ondalik& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    const Int a = olcekle(s).m_mant, b = o.olcekle(s).m_mant;
    return a < b ? -1 : (a > b ? 1 : 0);
}

Ondalik Ondalik::operator+(const Ondalik& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Ondalik(olcekle(s).m_mant + o.olcekle(s).m_mant, s).sadelestir();
}

Ondalik Ondalik::operator-(const Ondalik& o) const
{
    return *this + (-o);
}

Ondalik Ondalik::operator-() const
{
    return Ondalik(-m_mant, m_scale);
}

Ondalik Ondalik::operator*(const Ondalik& o) const
{
    Ondalik r(m_mant * o.m_mant, m_scale + o.m_scale);
    if (r.m_scale > kEnBuyukOlcek)
        r = r.yuvarla(kEnBuyukOlcek);
    return r.sadelestir();
}

Ondalik::Int Ondalik::bolYuvarla(Int pay, Int payda)
{
    if (payda < 0) {
        pay = -pay;
        payda = -payda;
    }
    Int q = pay / payda;
    Int r = pay % payda;  // same sign as pay
    if (r == 0)
        return q;
    const Int ikiKat = (r < 0 ? -r : r) * 2;
    const int yon = pay < 0 ? -1 : 1;
    if (ikiKat > payda || (ikiKat == payda && (q % 2 != 0)))
        q += yon;
    return q;
}

Ondalik Ondalik::yuvarla(int basamak) const
{
    if (m_scale <= basamak)
        return sadelestir();
    return Ondalik(bolYuvarla(m_mant, us10(m_scale - basamak)), basamak).sadelestir();
}

std::optional<Ondalik> Ondalik::bol(const Ondalik& a, const Ondalik& b, int basamak)
{
    if (b.sifirMi())
        return std::nullopt;
    // a/b = (ma·10^-sa)/(mb·10^-sb); scaled to `basamak` decimals:
    // ma · 10^(basamak - sa + sb) / mb.
    const int us = basamak - a.m_scale + b.m_scale;
    Int pay = a.m_mant, payda = b.m_mant;
    if (us >= 0)
        pay *= us10(us);
    else
        payda *= us10(-us);
    return Ondalik(bolYuvarla(pay, payda), basamak).sadelestir();
}

Ondalik paraYuvarla(const Ondalik& x)
{
    return x.yuvarla(2);
}

Ondalik cepIskliFiyat(const Ondalik& cepIsk, const Ondalik& netFiat)
{
    // (100 − d) × p / 100 is exact in decimals; only the final rounding loses anything.
    return *Ondalik::bol((Ondalik::tamsayi(100) - cepIsk) * netFiat, Ondalik::tamsayi(100), 2);
}

std::optional<Ondalik> fiyattanCepIsk(const Ondalik& fiyat, const Ondalik& netFiat)
{
    if (netFiat.sifirMi())
        return std::nullopt;
    // 100 − f·100/p = (100·p − 100·f) / p, one division and one rounding.
    const Ondalik yuz = Ondalik::tamsayi(100);
    return Ondalik::bol(yuz * netFiat - yuz * fiyat, netFiat, 2);
}

} // namespace basket
