#include "common/GizliKod.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(GizliKod, StoredFormIsASaltedDigestThatNeverShowsTheCode)
{
    const QString a = common::gizliKodOzeti(QStringLiteral("Kapı42"));
    const QString b = common::gizliKodOzeti(QStringLiteral("Kapı42"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$s1$")));
    EXPECT_TRUE(common::gizliKodOzetiMi(a));
    EXPECT_FALSE(a.contains(QStringLiteral("Kapı42")));
    // A fresh salt each time: equal codes do not give equal stored values.
    EXPECT_NE(a, b);
    // A given salt gives the same value (the demo data is reproducible).
    const QByteArray tuz = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(common::gizliKodOzeti(QStringLiteral("x"), tuz), common::gizliKodOzeti(QStringLiteral("x"), tuz));
    EXPECT_TRUE(common::gizliKodOzeti(QStringLiteral("x"), tuz).startsWith(QStringLiteral("$s1$00112233445566778899aabbccddeeff$")));
}

TEST(GizliKod, OnlyTheExactCodeMatchesADigestOrAPlainStoredValue)
{
    const QString ozet = common::gizliKodOzeti(QStringLiteral("Kapı42"));
    struct Durum {
        const char* ad;
        QString yazilan, saklanan;
        bool dogru;
    };
    const QList<Durum> durumlar{
        {"digest, exact", QStringLiteral("Kapı42"), ozet, true},
        {"digest, other case", QStringLiteral("kapı42"), ozet, false},
        {"digest, dotless i folded", QStringLiteral("Kapi42"), ozet, false},
        {"digest, trailing blank", QStringLiteral("Kapı42 "), ozet, false},
        {"digest typed as the code", ozet, ozet, false},
        {"empty typed", QString(), ozet, false},
        {"plain, exact", QStringLiteral("eski"), QStringLiteral("eski"), true},
        {"plain, other case", QStringLiteral("ESKI"), QStringLiteral("eski"), false},
        {"nothing stored", QString(), QString(), false},
        {"nothing stored, something typed", QStringLiteral("a"), QString(), false},
        // A value that only looks like a digest is a plain code of its own.
        {"malformed digest is plain", QStringLiteral("$s1$zz"), QStringLiteral("$s1$zz"), true},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(common::gizliKodDogru(d.yazilan, d.saklanan), d.dogru) << d.ad;
}

} // namespace
