/*
 * Checks the exact decimal type and the basket's numeric rules. It covers parsing and printing,
 * conversion from double through its shortest text, half-to-even rounding to cents, and the
 * pocket-discount price in both directions. It also covers the 24-decimal floor, the 38-digit
 * ceiling, and the box, multiple and number-text rules. Values are built from text through the
 * helper o. Overflow shows two ways: the checked operations return an empty optional, while the
 * operators throw OndalikTasmasi.
 */
#include "basket/Ondalik.h"
#include "basket/SiparisEkleMantigi.h"

#include <gtest/gtest.h>

#include <limits>

using basket::Ondalik;

namespace {

// Dereferences the parse result without checking, so it serves only texts the test knows are
// valid; the bad inputs below go straight to Ondalik::parse.
Ondalik o(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}

TEST(Ondalik, ParsesAndPrintsExactly)
{
    // Comma and dot are both accepted as the separator and exponents are read. Printing drops
    // leading zeros, trailing decimal zeros and a bare point, so -0.010 prints -0.01 and 2.5E3
    // prints 2500.
    struct Case { const char* in; const char* out; } cases[] = {
        {"12.50", "12.5"}, {"12,34", "12.34"}, {"-0.010", "-0.01"}, {"0", "0"}, {"1e-2", "0.01"},
        {"2.5E3", "2500"}, {".5", "0.5"}, {"007", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(o(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    // Empty text, letters, a second separator of either kind and a doubled sign are each refused
    // with an empty result.
    for (const char* bad : {"", "abc", "1.2.3", "--1", "1,2,3"})
        EXPECT_FALSE(Ondalik::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Ondalik, FromDoubleTakesTheShortestText)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the decimal of what the user saw is kept.
    EXPECT_EQ(Ondalik::fromDouble(0.1).toString(), QStringLiteral("0.1"));
    // The sum is exact because each operand was taken from its shortest decimal text, 0.1 and 0.2,
    // not from its binary value.
    EXPECT_EQ((Ondalik::fromDouble(0.1) + Ondalik::fromDouble(0.2)).toString(), QStringLiteral("0.3"));
    // 1.005 has no exact double, yet its shortest text gives back 1.005 unchanged.
    EXPECT_EQ(Ondalik::fromDouble(1.005).toString(), QStringLiteral("1.005"));
}

TEST(Ondalik, RoundsHalvesToTheEvenNeighbour)
{
    // paraYuvarla rounds to two decimals. Only an exact half in the third place goes to the even
    // cent, and the sign does not change the choice: -1.015 gives -1.02 just as 1.015 gives 1.02.
    struct Case { const char* in; const char* out; } cases[] = {
        {"1.005", "1"},     // exact half: 0 is even (a binary double would give 1 or 1.01 by accident)
        {"1.015", "1.02"},  // exact half: 2 is even
        {"1.025", "1.02"},
        {"2.675", "2.68"},  // the classic double trap: 2.675 is 2.67499999… in binary
        {"1.0051", "1.01"}, // above the half
        {"-1.005", "-1"},
        {"-1.015", "-1.02"},
        {"-1.0151", "-1.02"},
        {"0.125", "0.12"},
        {"0.135", "0.14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basket::paraYuvarla(o(c.in)).toString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(Ondalik, PocketDiscountPriceAndBack)
{
    // Each price is the net less the pocket-discount percent, rounded to cents. 10 % off 90 is 81,
    // 33.33 % off 3 leaves 2.0001 and so 2, and 100 % leaves 0.
    struct Case { const char* isk; const char* net; const char* fiyat; } cases[] = {
        {"10", "90", "81"},
        {"50", "10.05", "5.02"},   // 5.025 → even neighbour
        {"50", "10.15", "5.08"},   // 5.075 → even neighbour
        {"0", "12.345", "12.34"},  // 12.345 → 12.34
        {"33.33", "3", "2"},       // 2.0001
        {"100", "57.3", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basket::cepIskliFiyat(o(c.isk), o(c.net)).toString(), QString::fromLatin1(c.fiyat))
            << c.isk << " " << c.net;

    // fiyattanCepIsk works the other way, (1 − price / net) × 100 to two decimals. 1 out of 3
    // leaves 66.666…, shown as 66.67. A price above the net gives a negative discount: -20 for 120
    // against 100.
    struct Geri { const char* fiyat; const char* net; const char* isk; } geri[] = {
        {"81", "90", "10"},
        {"2", "3", "33.33"},      // 33.333…
        {"1", "3", "66.67"},      // 66.666…
        {"0.995", "1", "0.5"},
        {"120", "100", "-20"},
    };
    // The result is dereferenced directly because each net here is nonzero; the zero-net case
    // below is the one that returns empty.
    for (const auto& g : geri)
        EXPECT_EQ(basket::fiyattanCepIsk(o(g.fiyat), o(g.net))->toString(), QString::fromLatin1(g.isk))
            << g.fiyat << " " << g.net;
    // A zero net price has no discount: no division.
    EXPECT_FALSE(basket::fiyattanCepIsk(o("5"), o("0")));
}

TEST(Ondalik, FinestDigitsRoundAwayInsteadOfStoppingTheProgram)
{
    // Settings values and typed texts far below a cent used to divide by a wrapped power of ten.
    EXPECT_EQ(Ondalik::fromDouble(1e-153).toString(), QStringLiteral("0"));
    // 5e-324 is the smallest positive double; like 1e-153 it lies far below the 24 kept decimals
    // and so rounds to zero.
    EXPECT_EQ(Ondalik::fromDouble(5e-324).toString(), QStringLiteral("0"));
    // Parsed texts keep 24 decimals and round the rest half to even. A lone 5 in the 25th place is
    // an exact half and goes to 0. A 15 ending there lifts the 24th digit from 1 to 2. Any digit
    // after the 5 tips it up to 1.
    struct Case { QString in; const char* out; } cases[] = {
        {QStringLiteral("0.") + QString(170, u'0') + u'1', "0"},
        {QStringLiteral("0.") + QString(23, u'0') + u'5', "0.000000000000000000000005"},  // 24 decimals kept
        {QStringLiteral("0.") + QString(24, u'0') + u'5', "0"},                            // a half: to even
        {QStringLiteral("0.") + QString(23, u'0') + QStringLiteral("15"), "0.000000000000000000000002"},
        {QStringLiteral("0.") + QString(24, u'0') + QStringLiteral("5000001"), "0.000000000000000000000001"},
        {QStringLiteral("-1e-999"), "0"},
        {QStringLiteral("1.") + QString(300, u'3'), "1.333333333333333333333333"},
    };
    for (const auto& c : cases) {
        const auto v = Ondalik::parse(c.in);
        // Only the first 40 characters go into the failure message, since some inputs run to
        // hundreds of digits.
        ASSERT_TRUE(v) << c.in.left(40).toStdString();
        EXPECT_EQ(v->toString(), QString::fromLatin1(c.out)) << c.in.left(40).toStdString();
    }
}

TEST(Ondalik, ResultsBeyondThirtyEightDigitsAreOverflowsNotWrappedNumbers)
{
    // 38 nines is the largest magnitude that fits; enBuyuk returns it, and parsing the same text
    // gives an equal value.
    const QString dokuzlar(38, u'9');
    const Ondalik enBuyuk = o(dokuzlar.toLatin1().constData());
    EXPECT_EQ(Ondalik::enBuyuk().toString(), dokuzlar);
    EXPECT_EQ(enBuyuk, Ondalik::enBuyuk());
    // A null sonuc means the checked operation must return empty and the operator must throw;
    // otherwise the checked result must print exactly sonuc. 9999999999999999999 × 10^19 has 38
    // digits and fits. When the integer part fills all 38 digits, the decimals round away: …678 +
    // 0.5 is an exact half and stays on the even 8, and …677 + 0.5 rises to it.
    struct Case { const char* a; char islem; const char* b; const char* sonuc; } cases[] = {
        // The calculator's example: 40 digits do not fit.
        {"99999999999999999999", '*', "99999999999999999999", nullptr},
        {"9999999999999999999", '*', "10000000000000000000", "99999999999999999990000000000000000000"},
        {"99999999999999999999999999999999999999", '+', "1", nullptr},
        {"-99999999999999999999999999999999999999", '-', "1", nullptr},
        {"99999999999999999999999999999999999999", '-', "1", "99999999999999999999999999999999999998"},
        // Decimals give way to integer digits: 38 significant digits, rounded half-to-even.
        {"12345678901234567890123456789012345678", '+', "0.5", "12345678901234567890123456789012345678"},
        {"12345678901234567890123456789012345677", '+', "0.5", "12345678901234567890123456789012345678"},
        {"1234567890123456789.0123456789", '*', "1000000000", "1234567890123456789012345678.9"},
        {"0.1234567890123456789", '*', "0.1234567890123456789", "0.015241578753238836750191"},
    };
    for (const auto& c : cases) {
        const Ondalik a = o(c.a), b = o(c.b);
        const std::optional<Ondalik> r = c.islem == '*' ? Ondalik::carp(a, b)
                                       : c.islem == '+' ? Ondalik::topla(a, b)
                                                        : Ondalik::cikar(a, b);
        SCOPED_TRACE(std::string(c.a) + " " + c.islem + " " + c.b);
        if (!c.sonuc) {
            // gtest builds the streamed message only when the check fails, that is when r does
            // hold a value.
            EXPECT_FALSE(r) << r->toString().toStdString();
            EXPECT_THROW(c.islem == '*' ? a * b : c.islem == '+' ? a + b : a - b, basket::OndalikTasmasi);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->toString(), QString::fromLatin1(c.sonuc));
        }
    }
    // Division and rounding can carry into a 39th digit too.
    EXPECT_FALSE(Ondalik::bol(enBuyuk, o("0.5"), 2));
    // Rounding a 38-digit integer to zero decimals changes nothing and stays in range.
    EXPECT_TRUE(o("99999999999999999999999999999999999999").yuvarlaKontrollu(0));
    // .5 after 38 nines is an exact half above an odd digit and rounds up to 10^38, so the parse
    // fails; .4 below rounds down to the nines.
    EXPECT_FALSE(Ondalik::parse(dokuzlar + QStringLiteral(".5")));  // rounds up to 10^38
    EXPECT_EQ(Ondalik::parse(dokuzlar + QStringLiteral(".4"))->toString(), dokuzlar);
    // Division rounds to the asked 24 decimals, so the last 6 becomes 7.
    EXPECT_EQ(Ondalik::bol(o("2"), o("3"), 24)->toString(), QStringLiteral("0.666666666666666666666667"));
    // Comparison never overflows, whatever the scales.
    EXPECT_LT(o("0.000000000000000000000001"), enBuyuk);
    EXPECT_LT(-enBuyuk, o("-0.000000000000000000000001"));
    // Both values share the same leading digits, but the second has only 20 integer digits, so the
    // 38-digit integer is larger.
    EXPECT_GT(o("12345678901234567890123456789012345678"), o("12345678901234567890.123456789012345678"));
}

TEST(Ondalik, HugeSettingsValuesStayHuge)
{
    // An order limit of 1e300 must not become 0 and let every order through.
    EXPECT_EQ(Ondalik::fromDouble(1e300), Ondalik::enBuyuk());
    EXPECT_EQ(Ondalik::fromDouble(-1e300), -Ondalik::enBuyuk());
    EXPECT_EQ(Ondalik::fromDouble(std::numeric_limits<double>::infinity()), Ondalik::enBuyuk());
    EXPECT_EQ(Ondalik::fromDouble(std::numeric_limits<double>::quiet_NaN()).toString(), QStringLiteral("0"));
    EXPECT_EQ(Ondalik::fromDouble(1e37).toString(), QStringLiteral("1") + QString(37, u'0'));
    // Text parsing does not clamp: 10^38 and beyond, including a 39-digit integer, are refused.
    for (const char* cok : {"1e38", "1e+300", "123456789012345678901234567890123456789"})
        EXPECT_FALSE(Ondalik::parse(QString::fromLatin1(cok))) << cok;
}

TEST(SepetKurallari, BoxSuggestion)
{
    // In these cases koliOnerisi asks when the quantity is not a whole number of boxes and is at
    // least half a box (5 of 10, 6 of 12). koliyeTamamla rounds up to the next full box, so 13 of
    // 10 becomes 20 and 25 of 12 becomes 36.
    struct Case { double q; int k; bool sorar; long long tamam; } cases[] = {
        // The examples of the rule, pieces per box 10.
        {13, 10, true, 20}, {4, 10, false, 0}, {5, 10, true, 10}, {10, 10, false, 0}, {20, 10, false, 0},
        // Pieces per box 12.
        {6, 12, true, 12}, {5, 12, false, 0}, {25, 12, true, 36},
        // One piece per box (or none) never asks.
        {3, 1, false, 0}, {7, 0, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basket::koliOnerisi(c.q, c.k), c.sorar) << c.q << "/" << c.k;
        // The fill amount is checked only where the question would be asked.
        if (c.sorar)
            EXPECT_EQ(basket::koliyeTamamla(c.q, c.k), c.tamam) << c.q << "/" << c.k;
    }
}

TEST(SepetKurallari, MultipleRule)
{
    // katKurali accepts whole multiples of the minimum, such as 10 and 5 with 5, and rejects 7 and
    // 12. In these cases it also accepts 4.5 under a minimum of 5 and 5 under 0.4, while a minimum
    // of 0 rejects.
    struct Case { double q; double min; bool gecer; } cases[] = {
        {10, 5, true}, {7, 5, false}, {5, 5, true}, {12, 5, false}, {3, 1, true}, {4.5, 5, true},
        // A minimum below one has no multiples.
        {5, 0, false}, {5, 0.4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basket::katKurali(c.q, c.min), c.gecer) << c.q << " / " << c.min;
}

TEST(SepetKurallari, DefaultNumberText)
{
    // sayiMetni writes whole values without decimals, a comma as the decimal separator and no
    // thousands grouping.
    EXPECT_EQ(basket::sayiMetni(5), QStringLiteral("5"));
    EXPECT_EQ(basket::sayiMetni(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(basket::sayiMetni(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(basket::sayiMetni(0.1), QStringLiteral("0,1"));
}

} // namespace
