/*
 * Drives the calculator one key at a time through `tus` and checks the string from `ekran`. It
 * covers comma decimals, operators, percentage, backspace (`\b`) and clear (`C`). It also covers
 * the two error states, division by zero and overflow, each of which clears on the next key.
 */
#include "products/HesapMakinesi.h"

#include <gtest/gtest.h>

namespace {

// Each call builds a fresh calculator, so no display or pending operation leaks between cases. The
// keys go through `fromLatin1`, so key strings must be plain single-byte text.
QString hesapla(const char* tuslar)
{
    products::HesapMakinesi h;
    for (const char* p = tuslar; *p; ++p)
        h.tus(QChar::fromLatin1(*p));
    return h.ekran();
}

TEST(HesapMakinesi, KeySequences)
{
    // "2+3*4=" gives 20 because the sum 5 is formed before the multiply, not by precedence.
    // "200+10%=" gives 220 because 10% of 200 is 20. In "1,2,3=" the second comma is ignored,
    // giving 1,23, and in "7++2=" the repeated `+` counts once.
    struct Case { const char* tuslar; const char* ekran; } cases[] = {
        {"12+30=", "42"},
        {"0,1+0,2=", "0,3"},           // exact, not 0,30000000000000004
        {"2+3*4=", "20"},              // evaluated as typed, left to right
        {"10/4=", "2,5"},
        {"1/3=", "0,3333333333"},
        {"200+10%=", "220"},
        {"5-8=", "-3"},
        {"123\b=", "12"},
        {"7++2=", "9"},
        {"9C", "0"},
        {"1,2,3=", "1,23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hesapla(c.tuslar), QString::fromUtf8(c.ekran)) << c.tuslar;
}

TEST(HesapMakinesi, DivisionByZeroIsReportedAndCleared)
{
    products::HesapMakinesi h;
    for (char c : std::string("5/0="))
        h.tus(QChar::fromLatin1(c));
    EXPECT_TRUE(h.hata());
    EXPECT_EQ(h.ekran(), products::kSifiraBolme);
    h.tus(u'4');
    EXPECT_FALSE(h.hata());
    EXPECT_EQ(h.ekran(), QStringLiteral("4"));
}

TEST(HesapMakinesi, OverflowIsAnErrorNotAWrappedNumber)
{
    // Twenty nines squared has 40 digits and yields `kTasma`, while nineteen nines squared is
    // shown exactly with all 38 digits. Dividing by 0,001 multiplies by 1000, giving a 23-digit
    // result that stays exact.
    struct Case { const char* tuslar; QString ekran; } cases[] = {
        {"99999999999999999999*99999999999999999999=", products::kTasma},
        // Going on to a third factor (which used to turn the wrapped product negative) shows it.
        {"99999999999999999999*99999999999999999999*", products::kTasma},
        {"9999999999999999999*9999999999999999999=", QStringLiteral("99999999999999999980000000000000000001")},
        {"99999999999999999999*99999999999999999999%", products::kTasma},
        {"99999999999999999999/0,001=", QStringLiteral("99999999999999999999000")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hesapla(c.tuslar), c.ekran) << c.tuslar;
    // The error clears with the next key, like division by zero.
    products::HesapMakinesi h;
    for (char c : std::string("99999999999999999999*99999999999999999999="))
        h.tus(QChar::fromLatin1(c));
    EXPECT_TRUE(h.hata());
    h.tus(u'7');
    EXPECT_FALSE(h.hata());
    EXPECT_EQ(h.ekran(), QStringLiteral("7"));
}

} // namespace
