/*
 * Tests IniOku and IniYaz against a real file in a temporary folder that is set as the program
 * folder. Each test writes its starting bytes with the fixture's helper, calls the functions, and
 * then checks either the value returned or the exact bytes left on disk. The scoped dialog host
 * records every message box, so a test can show that a read failure is reported and that write
 * failures and missing files are silent. The shared sample file covers the awkward cases: a
 * comment line, CRLF line ends, blanks around the key and value, a quoted value, a repeated key,
 * and one key in two sections.
 */
#include "TestSupport.h"
#include "common/IniFile.h"
#include "common/Utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace common;
using testsupport::RecordingDialogHost;

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against the real program
        // folder.
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
    }
    // Clears the folder again so later tests in the same binary do not point at a deleted
    // directory.
    void TearDown() override { setProgramFolder({}); }

    QString path() const { return dir.filePath(QStringLiteral("Ayarlar.ini")); }
    // The ASSERT inside this void helper leaves only the helper, not the test, so callers still
    // run after a failed open.
    void write(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes and flushes when it leaves scope, before the function under test opens
        // the same path.
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    testsupport::ScopedDialogHost host;
};

// Each line below is matched by a row in the read, write or refuse tests, so changing one line
// changes what those tests prove.
const QByteArray kAyarlar =
    "; kurulumun yazdığı ayarlar\r\n"
    "[Connect]\r\n"
    "Host=AbCdEf==\r\n"
    "Port = XyZ \r\n"
    "\r\n"
    "[Giris]\r\n"
    "bayi_kodu=120.01.005\r\n"
    "Terminal=3\r\n"
    "Pass=\"  boşluklu  \"\r\n"
    "local=-1\r\n"
    "bayi_kodu=ikinci\r\n"
    "\r\n"
    "[Diger]\r\n"
    "Host=baska\r\n";

} // namespace

TEST_F(IniTest, MissingFileGivesTheDefaultWithoutAMessage)
{
    // The key is not in the file, and the default passed in comes back unchanged.
    EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")),
              QStringLiteral("False"));
    // With no default given, the missing key reads as an empty QString.
    EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host")), QString());
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(IniTest, UnreadableFileShowsTheErrorBoxAndGivesEmptyText)
{
    // A folder in the file's place cannot be read, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Ayarlar.ini")));
    // An unreadable file gives empty text, not the default "False", which tells it apart from a
    // missing file.
    EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")),
              QString());
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(host->messages[0].title, QStringLiteral("Hata"));
    EXPECT_EQ(host->messages[0].kind, RecordingDialogHost::HataKind);

    host->clear();
    // The write returns false and raises no box, so only the read side reports errors.
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("0")));
    EXPECT_TRUE(host->messages.isEmpty());  // writes fail silently
}

TEST_F(IniTest, ReadsLikeTheWindowsProfileFunctions)
{
    write(kAyarlar);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Each row is section, key and expected value; the fallback "<varsayılan>" shows that the
    // lookup failed.
    const Case cases[] = {
        {"Connect", "Host", "AbCdEf=="},     // '=' inside the value
        {"connect", "HOST", "AbCdEf=="},     // names ignore case
        {"Connect", "Port", "XyZ"},          // blanks around key and value
        {" Giris ", "bayi_kodu", "120.01.005"},  // the first of two equal keys
        {"Giris", "Pass", "  boşluklu  "},   // quotes protect blanks
        {"Diger", "Host", "baska"},          // same key in another section
        {"Giris", "yok", "<varsayılan>"},
        {"Yok", "Host", "<varsayılan>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                         QStringLiteral("<varsayılan>")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_TRUE(host->messages.isEmpty());
}

// The expected bytes show how writes are placed. An existing key keeps its line, but the line
// takes the caller's spelling ("TERMINAL" replaces "Terminal"). A new key goes after the section's
// last key and before the blank line. A new section is added after a blank separator. CRLF line
// ends are kept throughout.
TEST_F(IniTest, WritingOneValueKeepsEverythingElse)
{
    write(kAyarlar);
    ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("giris"), QStringLiteral("TERMINAL"), QStringLiteral("7")));
    ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("-1")));
    ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Yeni"), QStringLiteral("Anahtar"), QStringLiteral("değer")));
    const QByteArray expected =
        "; kurulumun yazdığı ayarlar\r\n"
        "[Connect]\r\n"
        "Host=AbCdEf==\r\n"
        "Port = XyZ \r\n"
        "\r\n"
        "[Giris]\r\n"
        "bayi_kodu=120.01.005\r\n"
        "TERMINAL=7\r\n"
        "Pass=\"  boşluklu  \"\r\n"
        "local=-1\r\n"
        "bayi_kodu=ikinci\r\n"
        "PassChk=-1\r\n"
        "\r\n"
        "[Diger]\r\n"
        "Host=baska\r\n"
        "\r\n"
        "[Yeni]\r\n"
        "Anahtar=değer\r\n";
    EXPECT_EQ(read(), expected);
}

TEST_F(IniTest, ValuesRoundTrip)
{
    // The list covers the empty value, blanks at both ends, quotes, '=', ';' and brackets. Each
    // must come back exactly as it was written.
    const QStringList values = {QString(), QStringLiteral("İĞÜŞÖÇ ığüşöç"), QStringLiteral("  önde ve sonda  "),
                                QStringLiteral("\"tırnaklı\""), QStringLiteral("'tek'"), QStringLiteral("a=b=c"),
                                QStringLiteral(";noktalı virgül"), QStringLiteral("[köşeli]"), QStringLiteral("~PnOUnoyr")};
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("k%1").arg(i), values[i]));
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("k%1").arg(i), QStringLiteral("x")),
                  values[i])
            << values[i].toStdString();
    // A file created by the first write starts with the new section, uses CRLF, and stores an
    // empty value as "k0=".
    EXPECT_TRUE(read().startsWith("[Giris]\r\nk0=\r\n"));
}

TEST_F(IniTest, RefusesWhatAnIniLineCannotHold)
{
    // Every call below must be refused before the file is touched, so the bytes stay identical to
    // kAyarlar.
    write(kAyarlar);
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Pass"), QStringLiteral("iki\nsatır")));
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral(" "), QStringLiteral("x")));
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Gi]ris"), QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QString(), QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_EQ(read(), kAyarlar);
}

TEST_F(IniTest, WriteIntoAMissingFolderFails)
{
    // The folder does not exist, and the write does not create it.
    setProgramFolder(dir.filePath(QStringLiteral("yok/klasor")));
    EXPECT_FALSE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("0")));
    EXPECT_TRUE(host->messages.isEmpty());
}

TEST_F(IniTest, AnsiFileIsReadAndKeptInItsCodePage)
{
    // As written by a Windows installation tool: Windows-1254 bytes, LF line ends.
    write(toWindows1254(QStringLiteral("[Giris]\nbayi_kodu=ŞAHİN OTO\n")));
    // The Windows-1254 bytes are decoded to the right Turkish letters.
    EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("ŞAHİN OTO"));
    ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("2")));
    // The file stays in Windows-1254 with LF line ends after an ordinary write.
    EXPECT_EQ(read(), toWindows1254(QStringLiteral("[Giris]\nbayi_kodu=ŞAHİN OTO\nTerminal=2\n")));
    // A character the code page cannot hold moves the file to UTF-8 rather than losing it.
    ASSERT_TRUE(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Not"), QStringLiteral("Ω")));
    // After the change to UTF-8, every earlier value is still readable as the same text.
    EXPECT_EQ(read(), QStringLiteral("[Giris]\nbayi_kodu=ŞAHİN OTO\nTerminal=2\nNot=Ω\n").toUtf8());
}

TEST_F(IniTest, ByteOrderMarkIsIgnored)
{
    // The three bytes before "[Connect]" would otherwise make the first section name unmatchable.
    write("\xEF\xBB\xBF[Connect]\r\nHost=abc\r\n");
    EXPECT_EQ(IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host")), QStringLiteral("abc"));
}
