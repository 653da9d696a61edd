#include "basket/Ondalik.h"
#include "basket/SiparisEkleMantigi.h"

#include <gtest/gtest.h>

using basket::Ondalik;

namespace {

Ondalik o(const char* s)
{
    return *Ondalik::parse(QString::fromLatin1(s));
}

TEST(Ondalik, ParsesAndPrintsExactly)
{
    struct Case { const char* in; const char* out; } cases[] = {
        {"12.50", "12.5"}, {"12,34", "12.34"}, {"-0.010", "-0.01"}, {"0", "0"}, {"1e-2", "0.01"},
        {"2.5E3", "2500"}, {".5", "0.5"}, {"007", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(o(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
    for (const char* bad : {"", "abc", "1.2.3", "--1", "1,2,3"})
        EXPECT_FALSE(Ondalik::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Ondalik, FromDoubleTakesTheShortestText)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the decimal of what the user saw is kept.
    EXPECT_EQ(Ondalik::fromDouble(0.1).toString(), QStringLiteral("0.1"));
    EXPECT_EQ((Ondalik::fromDouble(0.1) + Ondalik::fromDouble(0.2)).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(Ondalik::fromDouble(1.005).toString(), QStringLiteral("1.005"));
}

TEST(Ondalik, RoundsHalvesToTheEvenNeighbour)
{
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

    struct Geri { const char* fiyat; const char* net; const char* isk; } geri[] = {
        {"81", "90", "10"},
        {"2", "3", "33.33"},      // 33.333…
        {"1", "3", "66.67"},      // 66.666…
        {"0.995", "1", "0.5"},
        {"120", "100", "-20"},
    };
    for (const auto& g : geri)
        EXPECT_EQ(basket::fiyattanCepIsk(o(g.fiyat), o(g.net))->toString(), QString::fromLatin1(g.isk))
            << g.fiyat << " " << g.net;
    // A zero net price has no discount: no division.
    EXPECT_FALSE(basket::fiyattanCepIsk(o("5"), o("0")));
}

TEST(SepetKurallari, BoxSuggestion)
{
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
        if (c.sorar)
            EXPECT_EQ(basket::koliyeTamamla(c.q, c.k), c.tamam) << c.q << "/" << c.k;
    }
}

TEST(SepetKurallari, MultipleRule)
{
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
    EXPECT_EQ(basket::sayiMetni(5), QStringLiteral("5"));
    EXPECT_EQ(basket::sayiMetni(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(basket::sayiMetni(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(basket::sayiMetni(0.1), QStringLiteral("0,1"));
}

} // namespace
