/*
 * Tests the update control file. A release description is written and signed with a private key,
 * then read back with the public key. Missing, altered or wrongly signed text must be rejected.
 * Paths that could leave the program folder, duplicate paths and a version containing ../ are
 * rejected even when correctly signed. guncellemeGerekli treats any textual difference as an
 * update.
 */
#include "FtpSunucusu.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace app::guncelleme;
using guncellemetest::Anahtar;

namespace {
Bildirim ornek()
{
    Bildirim b;
    b.surum = QStringLiteral("3.2.0.1");
    b.notlar = QStringLiteral("Sepette hızlı arama.\nYeni raporlar.");
    // Covers an executable 5-byte file and a zero-length one whose path holds a space and a
    // non-ASCII letter, so both must survive the text format.
    b.dosyalar << Dosya{QStringLiteral("tervana-b2b"), 5, QCryptographicHash::hash("12345", QCryptographicHash::Sha256).toHex(), true}
               << Dosya{QStringLiteral("veri/katalog dosyası.txt"), 0,
                        QCryptographicHash::hash("", QCryptographicHash::Sha256).toHex(), false};
    return b;
}
} // namespace

TEST(KontrolDosyasi, ImzaliDosyaOkunur)
{
    const Anahtar a;
    const QByteArray m = kontrolDosyasiYaz(ornek(), a.ozel);
    const std::optional<Bildirim> b = kontrolDosyasiOku(m, a.acik);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->surum, QStringLiteral("3.2.0.1"));
    EXPECT_EQ(b->notlar, ornek().notlar);
    ASSERT_EQ(b->dosyalar.size(), 2);
    EXPECT_EQ(b->dosyalar[0].yol, QStringLiteral("tervana-b2b"));
    EXPECT_TRUE(b->dosyalar[0].calistirilabilir);
    EXPECT_EQ(b->dosyalar[1].yol, QStringLiteral("veri/katalog dosyası.txt"));
    EXPECT_EQ(b->dosyalar[1].boyut, 0);
    EXPECT_EQ(b->dosyalar[0].sha256, ornek().dosyalar[0].sha256);
}

TEST(KontrolDosyasi, ImzasizBozukYaDaBaskaAnahtarlaImzaliReddedilir)
{
    const Anahtar a, baska;
    const QByteArray iyi = kontrolDosyasiYaz(ornek(), a.ozel);
    const QByteArray govde = kontrolGovdesi(ornek());
    QByteArray surumDegisik = iyi;
    // These edits rely on the body holding lines such as surum <version> and dosya <size> ..., so
    // each replace changes one signed value.
    surumDegisik.replace("surum 3.2.0.1", "surum 3.2.0.2");
    QByteArray boyutDegisik = iyi;
    boyutDegisik.replace("dosya 5 ", "dosya 6 ");
    // Each case changes one thing: missing signature, empty input, altered version or size,
    // foreign key, malformed signature line, or an unusable or empty public key.
    const struct {
        const char* ad;
        QByteArray metin;
        QString acik;
    } durumlar[] = {
        {"imzasız", govde, a.acik},
        {"boş", QByteArray(), a.acik},
        {"imzadan sonra sürüm değişmiş", surumDegisik, a.acik},
        {"imzadan sonra boyut değişmiş", boyutDegisik, a.acik},
        {"başka anahtarın imzası", kontrolDosyasiYaz(ornek(), baska.ozel), a.acik},
        {"imza satırı bozuk", govde + "imza QUJD\n", a.acik},
        {"açık anahtar geçersiz", iyi, QStringLiteral("QUJD")},
        {"açık anahtar boş", iyi, QString()},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_FALSE(kontrolDosyasiOku(d.metin, d.acik));
    }
    // The unaltered text still reads, so the failures above come from the edits alone.
    EXPECT_TRUE(kontrolDosyasiOku(iyi, a.acik));
}

TEST(KontrolDosyasi, ImzaliOlsaBileProgramKlasorundenCikanYolReddedilir)
{
    const Anahtar a;
    // Parent escape, absolute path, empty segment, dot segment, backslash separator and trailing
    // parent step.
    for (const char* yol : {"../tervana-b2b", "/usr/bin/tervana-b2b", "a//b", "a/./b", "a\\b", "a/.."}) {
        SCOPED_TRACE(yol);
        Bildirim b = ornek();
        b.dosyalar[1].yol = QString::fromUtf8(yol);
        EXPECT_FALSE(kontrolDosyasiOku(kontrolDosyasiYaz(b, a.ozel), a.acik));
    }
    Bildirim ayni = ornek();
    ayni.dosyalar[1].yol = ayni.dosyalar[0].yol;
    EXPECT_FALSE(kontrolDosyasiOku(kontrolDosyasiYaz(ayni, a.ozel), a.acik));
    Bildirim surum = ornek();
    surum.surum = QStringLiteral("../3.0");
    EXPECT_FALSE(kontrolDosyasiOku(kontrolDosyasiYaz(surum, a.ozel), a.acik));
}

TEST(KontrolDosyasi, HerFarkGuncellemedir)
{
    EXPECT_TRUE(guncellemeGerekli(QStringLiteral("3.1.0.1"), QStringLiteral("3.1.0.0")));
    EXPECT_TRUE(guncellemeGerekli(QStringLiteral("3.0.9.0"), QStringLiteral("3.1.0.0")));  // lower: still due
    // An empty current version also counts as due.
    EXPECT_TRUE(guncellemeGerekli(QString(), QStringLiteral("3.1.0.0")));
    EXPECT_TRUE(guncellemeGerekli(QStringLiteral("3.1.0.0 "), QStringLiteral("3.1.0.0")));  // plain texts
    EXPECT_FALSE(guncellemeGerekli(QStringLiteral("3.1.0.0"), QStringLiteral("3.1.0.0")));
}
