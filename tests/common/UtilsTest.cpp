/*
 * Tests the shared helper functions with literal inputs and expected outputs. The functions
 * covered are writing an amount in Turkish words, a radix-64 text encoding and its decoder,
 * Windows-1254 conversion, MD5 hex, character replacement, the file version, the TCP port probe,
 * and registry access. Each test calls one function directly. Expected strings come from outside
 * the program, as the tests' own comments state, or are worked out from the rules the tests check.
 * The registry test removes what it wrote so that later runs start clean.
 */
#include "common/Utils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace common;

// ----------------------------------------------------------------------------- amounts in words

struct TutarOrnegi {
    // In the examples, 0 writes the lira and kuruş parts, 1 writes only the lira part, and 2
    // writes only the kuruş part.
    int mode;
    double amount;
    const char* expected;
};

class SayiyiYaziyaCevirTest : public ::testing::TestWithParam<TutarOrnegi> {};

TEST_P(SayiyiYaziyaCevirTest, WritesTheAmountInWords)
{
    const TutarOrnegi& c = GetParam();
    EXPECT_EQ(SayiyiYaziyaCevir(c.mode, c.amount), QString::fromUtf8(c.expected)) << "mode " << c.mode << " amount " << c.amount;
}

// Small cases give empty words: 0.05 has no lira, so it yields ".TL / BEŞ.KR ". Thousands are
// written "BİN", not "BİRBİN". The 18-digit row shows that only 15 significant digits are kept.
INSTANTIATE_TEST_SUITE_P(
    Examples, SayiyiYaziyaCevirTest,
    ::testing::Values(
        TutarOrnegi{0, 1250.5, "BİNİKİYÜZELLİ.TL / ELLİ.KR "},
        TutarOrnegi{1, 1250.5, "BİNİKİYÜZELLİ.TL "},
        TutarOrnegi{2, 1250.5, "ELLİ.KR "},
        TutarOrnegi{1, 1000, "BİN.TL "},
        TutarOrnegi{1, 1000000, "BİRMİLYON.TL "},
        TutarOrnegi{2, 0.349, "OTUZDÖRT.KR "},   // cut, not rounded
        TutarOrnegi{2, 0.999, "DOKSANDOKUZ.KR "},
        TutarOrnegi{0, 0.05, ".TL / BEŞ.KR "},
        TutarOrnegi{2, 0.1, "ON.KR "},
        TutarOrnegi{2, 0.1 + 0.2, "OTUZ.KR "},   // binary noise beyond 15 digits is ignored
        TutarOrnegi{0, 19.99, "ONDOKUZ.TL / DOKSANDOKUZ.KR "},
        TutarOrnegi{0, 0, ".TL / .KR "},
        TutarOrnegi{1, 2000, "İKİBİN.TL "},
        TutarOrnegi{1, 1100, "BİNYÜZ.TL "},
        TutarOrnegi{1, 101000, "YÜZBİRBİN.TL "},  // only a whole "BİRBİN" group shortens
        TutarOrnegi{1, 1001000, "BİRMİLYONBİN.TL "},
        TutarOrnegi{1, 987654321, "DOKUZYÜZSEKSENYEDİMİLYONALTIYÜZELLİDÖRTBİNÜÇYÜZYİRMİBİR.TL "},
        TutarOrnegi{1, 1e9, "BİRMİLYAR.TL "},
        TutarOrnegi{1, 1e12, "BİRTRİLYON.TL "},
        TutarOrnegi{1, 1e15, "BİRKATRİLYON.TL "},
        TutarOrnegi{1, 2.5e17, "İKİYÜZELLİKATRİLYON.TL "},
        // 15 significant digits: the last three of 18 become zeros.
        TutarOrnegi{1, 123456789012345678.0,
                    "YÜZYİRMİÜÇKATRİLYONDÖRTYÜZELLİALTITRİLYONYEDİYÜZSEKSENDOKUZMİLYARONİKİMİLYONÜÇYÜZKIRKALTIBİN.TL "},
        TutarOrnegi{0, 999999999999.99, "DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL / DOKSANDOKUZ.KR "}));

TEST(SayiyiYaziyaCevir, RejectsAmountsOutsideTheRange)
{
    // Covers negatives, 10^18 and above, NaN and both infinities; each must throw TutarAralikDisi.
    for (double bad : {-0.01, -1000.0, 1e18, 5e18, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        try {
            SayiyiYaziyaCevir(0, bad);
            // Reached only if the call returned normally.
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const TutarAralikDisi& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tutar yazıya çevrilemedi"))) << e.message().toStdString();
        }
    }
    // The largest double below 10^18 rounds to 10^18 at 15 digits: still out of range.
    EXPECT_THROW(SayiyiYaziyaCevir(0, 999999999999999872.0), TutarAralikDisi);
    EXPECT_EQ(SayiyiYaziyaCevir(1, 9.99999999999999e17),
              QStringLiteral("DOKUZYÜZDOKSANDOKUZKATRİLYONDOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                             "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN.TL "));
    // Negative zero is not rejected as negative and is written as zero lira.
    EXPECT_EQ(SayiyiYaziyaCevir(1, -0.0), QStringLiteral(".TL "));
}

// ----------------------------------------------------------------------------- radix-64

TEST(MetinKodla, KnownEncodingsOfThisAlphabet)
{
    // Computed outside the program from the alphabet and the bit rules.
    EXPECT_EQ(MetinKodla(QStringLiteral("80")), QStringLiteral("NYj"));
    EXPECT_EQ(MetinKodla(QStringLiteral("Man")), QStringLiteral("-_RI"));
    EXPECT_EQ(MetinKodla(QStringLiteral("a")), QStringLiteral("BK"));
    EXPECT_EQ(MetinKodla(QStringLiteral("ab")), QStringLiteral("B_9"));
    EXPECT_EQ(MetinKodla(QString::fromLatin1("\xFF\x00\xE9", 3)), QStringLiteral("tsYU"));
    EXPECT_EQ(MetinKodla(QString()), QString());
    EXPECT_EQ(MetinCoz(QStringLiteral("NYj")), QStringLiteral("80"));
    EXPECT_EQ(MetinCoz(QStringLiteral("tsYU")), QString::fromLatin1("\xFF\x00\xE9", 3));
}

TEST(MetinKodla, RoundTripsEveryText)
{
    QString allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += QChar(i);
    // All 256 byte values, and their first 255 and 254, give inputs of each length remainder
    // modulo 3.
    const QStringList texts = {
        QString(), QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz"), QStringLiteral("10.0.0.5"),
        allBytes, allBytes.left(255), allBytes.left(254),
        QStringLiteral("Şifre-ğüİı"),            // Turkish letters lie above 255
        QStringLiteral("gizli 😀 parola"),
    };
    for (const QString& t : texts) {
        const QString encoded = MetinKodla(t);
        EXPECT_EQ(MetinCoz(encoded), t) << t.toStdString();
        // Every character above 255 moves the text to the wide form, nothing else does.
        bool wide = false;
        for (QChar c : t)
            wide = wide || c.unicode() > 255;
        EXPECT_EQ(encoded.startsWith(u'~'), wide) << t.toStdString();
        EXPECT_EQ(encoded.size(), (wide ? 1 : 0) + ((wide ? t.toUtf8().size() : t.size()) * 8 + 5) / 6);
    }
}

// Anything after the first character outside the alphabet is ignored, including '=' padding,
// blanks and non-ASCII letters.
TEST(MetinCoz, StopsAtTheFirstCharacterOutsideTheAlphabet)
{
    EXPECT_EQ(MetinCoz(QStringLiteral("-_RI!BK")), QStringLiteral("Man"));
    EXPECT_EQ(MetinCoz(QStringLiteral("-_RI BK")), QStringLiteral("Man"));
    EXPECT_EQ(MetinCoz(QStringLiteral("-_RI=")), QStringLiteral("Man"));
    EXPECT_EQ(MetinCoz(QStringLiteral("-_RIç")), QStringLiteral("Man"));
    EXPECT_EQ(MetinCoz(QStringLiteral("*")), QString());
    // Leftover bits of an incomplete byte are dropped.
    EXPECT_EQ(MetinCoz(QStringLiteral("B")), QString());
    EXPECT_EQ(MetinCoz(QStringLiteral("-_RIB")), QStringLiteral("Man"));
}

// ----------------------------------------------------------------------------- code page, MD5

TEST(Windows1254, TurkishLettersAndTheC1RangeHaveTheirOwnBytes)
{
    // Reference bytes from iconv -t CP1254.
    EXPECT_EQ(toWindows1254(QStringLiteral("ĞğİıŞşÇçÖöÜü€")).toHex(), QByteArray("d0f0ddfddefec7e7d6f6dcfc80"));
    // Latin-1 letters whose places the Turkish ones took do not exist in the code page.
    EXPECT_EQ(toWindows1254(QString::fromUtf8("ÐðÝýÞþ")), QByteArray("??????"));
    EXPECT_EQ(toWindows1254(QStringLiteral("a😀b")), QByteArray("a?b"));
    // Each of the 256 single bytes must survive decoding and re-encoding, so no byte is lost or
    // merged with another.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(toWindows1254(fromWindows1254(one)), one) << "byte " << b;
    }
    EXPECT_EQ(fromWindows1254(QByteArray::fromHex("d0f0ddfddefe93")), QStringLiteral("ĞğİıŞş“"));
}

TEST(Md5Hex, DigestOfWindows1254Bytes)
{
    // md5sum of zero bytes, of "80", and of `printf 'Şifre-ğüİı' | iconv -t CP1254`.
    EXPECT_EQ(Md5Hex(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // The output is upper-case hex, 32 characters long.
    EXPECT_EQ(Md5Hex(QStringLiteral("80")), QStringLiteral("F033AB37C30201F73F142449D037028D"));
    EXPECT_EQ(Md5Hex(QStringLiteral("Şifre-ğüİı")), QStringLiteral("53E848B55137D0674716BA75F768B52C"));
}

// ----------------------------------------------------------------------------- character helpers

TEST(TurkceKarakterCevir, GivesTheCharacterWithTheSameByteInWindows1252)
{
    // Ç, Ö and Ü stay unchanged because their Windows-1254 byte is the same character in
    // Windows-1252. Only the six letters listed first change.
    EXPECT_EQ(TurkceKarakterCevir(QStringLiteral("ŞşİıĞğ ÇçÖöÜü abc 123")), QString::fromUtf8("ÞþÝýÐð ÇçÖöÜü abc 123"));
    for (QChar letter : QStringLiteral("ŞşİıĞğ")) {
        const QString converted = TurkceKarakterCevir(QString(letter));
        ASSERT_EQ(converted.size(), 1);
        // Checks each converted letter against the Windows-1254 byte of the original: the new
        // character's code point equals that byte.
        EXPECT_EQ(converted.at(0).unicode(), static_cast<unsigned char>(toWindows1254(QString(letter)).at(0)));
    }
    EXPECT_EQ(TurkceKarakterCevir(QString()), QString());
}

TEST(KarakterDegistir, ReplacesEveryOccurrenceInPlace)
{
    // All three commas are replaced, and the existing dot is left alone.
    QString s = QStringLiteral("1.250,50,00");
    KarakterDegistir(s, u',', u'.');
    EXPECT_EQ(s, QStringLiteral("1.250.50.00"));
    QString t = QStringLiteral("İstanbul");
    // With no match, the string is left unchanged.
    KarakterDegistir(t, u'x', u'y');
    EXPECT_EQ(t, QStringLiteral("İstanbul"));
}

// ----------------------------------------------------------------------------- version, port, registry

TEST(DosyaVersiyonu, TheProgramsOwnVersion)
{
    const QString v = DosyaVersiyonu();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+\.\d+$)")).match(v).hasMatch()) << v.toStdString();
    QStringList parts = QStringLiteral(B2B_VERSION).split(u'.');
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    EXPECT_EQ(v, parts.join(u'.'));
    // Passing the program's own path gives the same result as passing no argument.
    EXPECT_EQ(DosyaVersiyonu(QCoreApplication::applicationFilePath()), v);

    EXPECT_EQ(DosyaVersiyonu(QStringLiteral("/yok/boyle/bir/program")), QString());
    QTemporaryFile other;
    ASSERT_TRUE(other.open());
    // An ordinary file without version information gives empty text, just as a missing file does.
    EXPECT_EQ(DosyaVersiyonu(other.fileName()), QString());  // no version information
}

TEST(PortAcikMi, TrueOnlyWhereSomethingListens)
{
    QTcpServer server;
    // Listens on an ephemeral port chosen by the system, so the test does not depend on a fixed
    // free port.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const int port = server.serverPort();
    EXPECT_TRUE(PortAcikMi(QStringLiteral("127.0.0.1"), port));
    server.close();
    // After close the same port must report closed; the probe reports only live listeners.
    EXPECT_FALSE(PortAcikMi(QStringLiteral("127.0.0.1"), port));
    EXPECT_FALSE(PortAcikMi(QStringLiteral("127.0.0.1"), 0));
    // Port 0 and port 70000 lie outside 1–65535 and are reported as closed.
    EXPECT_FALSE(PortAcikMi(QStringLiteral("127.0.0.1"), 70000));
    EXPECT_FALSE(PortAcikMi(QString(), 10255));
}

TEST(Registry, WritesAndReadsUnderTheKeyPath)
{
    const QString key = QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo");
    const QString name = QStringLiteral("10.1.2.3,2500");
    ASSERT_TRUE(RegistryYaz(key, name, QStringLiteral("DBMSSOCN,10.1.2.3,2500")));
    EXPECT_EQ(RegistryOku(key, name), QStringLiteral("DBMSSOCN,10.1.2.3,2500"));
    // A second write to the same name overwrites the first value.
    ASSERT_TRUE(RegistryYaz(key, name, QStringLiteral("DBMSSOCN,10.9.9.9,2500")));
    EXPECT_EQ(RegistryOku(key, name), QStringLiteral("DBMSSOCN,10.9.9.9,2500"));
    EXPECT_EQ(RegistryOku(key, QStringLiteral("başka")), QString());
    // Kept under SOFTWARE + the key, one group per level.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                QCoreApplication::applicationName());
    // Backslashes in the key path become group separators under "SOFTWARE", and the comma in the
    // value name is kept.
    EXPECT_EQ(s.value(QStringLiteral("SOFTWARE/Microsoft/MSSQLServer/Client/ConnectTo/") + name).toString(),
              QStringLiteral("DBMSSOCN,10.9.9.9,2500"));
    // Removes the whole "SOFTWARE" group so that repeated runs do not find old values.
    s.remove(QStringLiteral("SOFTWARE"));
}
