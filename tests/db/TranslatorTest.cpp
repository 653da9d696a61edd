/*
 * Tests TsqlTranslator on its own, with no database. parseProcedureCall recognises EXEC, EXECUTE
 * and bare procedure calls and splits them into a name and arguments. rewrite turns T-SQL
 * fragments into text for the embedded engine while leaving quoted literals untouched. The columns
 * given to setTextColumns are what let rewrite tell string concatenation apart from addition.
 */
#include "db/TsqlTranslator.h"

#include <gtest/gtest.h>

using namespace db;

TEST(TsqlTranslator, RecognisesEveryProcedureCallForm)
{
    struct Case {
        const char* text;
        const char* proc;
        int args;
    } cases[] = {
        {"EXEC ap_SepetDeleteID :KEY", "ap_SepetDeleteID", 1},
        {"exec ap_GetStokOEM :STOKKODU", "ap_GetStokOEM", 1},
        {"ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "ap_AramaSorgulama", 3},
        {"  EXEC ap_Marka", "ap_Marka", 0},
        {"EXECUTE dbo.ap_X @A = :A, @B = 'x,y'", "ap_X", 2},
    };
    // A comma inside a quoted literal does not split arguments, so "'x,y'" counts as one argument.
    // A "dbo." prefix is dropped from the procedure name.
    for (const Case& c : cases) {
        const auto call = TsqlTranslator::parseProcedureCall(QString::fromUtf8(c.text));
        ASSERT_TRUE(call.has_value()) << c.text;
        EXPECT_EQ(call->procedure, QString::fromUtf8(c.proc)) << c.text;
        EXPECT_EQ(call->arguments.size(), c.args) << c.text;
    }
    // A table whose name merely contains "ap_" is not taken for a procedure call.
    EXPECT_FALSE(TsqlTranslator::parseProcedureCall(QStringLiteral("SELECT * FROM tb_ap_x")).has_value());
    const auto named = TsqlTranslator::parseProcedureCall(QStringLiteral("EXEC ap_X @A = :A, @B = 'x,y'"));
    // A named argument keeps its "@" target. A quoted argument is stored as its value without the
    // quotes.
    EXPECT_EQ(named->arguments[0].target, QStringLiteral("@A"));
    EXPECT_TRUE(named->arguments[0].isPlaceholder);
    EXPECT_EQ(named->arguments[1].literal.toString(), QStringLiteral("x,y"));
}

TEST(TsqlTranslator, RewritesLeaveLiteralsAlone)
{
    TsqlTranslator t;
    // With CARI_KOD and CARI_ISIM known as text, "+" between them becomes "||". "a + 1" stays an
    // addition, while a quoted string on either side also makes "+" a concatenation.
    t.setTextColumns({"CARI_KOD", "CARI_ISIM"});
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT ISNULL(a,'ISNULL(') FROM x WITH (NOLOCK)", "SELECT IFNULL(a,'ISNULL(') FROM x "},
        {"select dbo.af_EngChange(a,'') from dbo.T", "select af_EngChange(a,'') from T"},
        {"UPPER(RIGHT(DOSYAADI,3))", "UPPER(substr(DOSYAADI,-(3)))"},
        {"WHERE CARI_KOD + CARI_ISIM LIKE '%A%'", "WHERE CARI_KOD || CARI_ISIM LIKE '%A%'"},
        {"SELECT a + 1, 'x' + b", "SELECT a + 1, 'x' || b"},
        {"BITIS>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))", "BITIS>=datetime(date(GETDATE()))"},
        {"from master.sys.sysprocesses", "from sys_sysprocesses"},
    };
    // The NOLOCK hint is dropped together with its parentheses, leaving the space before it.
    // RIGHT(x,n) becomes substr(x,-(n)), and the DATEADD/DATEDIFF day-start idiom becomes
    // datetime(date(...)).
    for (const Case& c : cases)
        EXPECT_EQ(t.rewrite(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// GROUP BY is rewritten only when it is a plain distinct list. The selected columns must all be
// grouped and ordered by, with no aggregate, join, HAVING or TOP, and there must be an ORDER BY.
// The rewritten statement wraps a SELECT DISTINCT and keeps the ORDER BY outside.
TEST(TsqlTranslator, GroupByWithoutAggregatesBecomesDistinct)
{
    TsqlTranslator t;
    struct Case {
        const char* in;
        const char* out;  // nullptr: left as written (but for ISNULL)
    } cases[] = {
        {"SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA",
         "SELECT MARKA FROM (SELECT DISTINCT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''') ORDER BY MARKA"},
        {"SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) "
         "ORDER BY (PLASIYER_KODU)",
         "SELECT PLASIYER_KODU FROM (SELECT DISTINCT PLASIYER_KODU FROM TB_CARISABIT WHERE IFNULL(PLASIYER_KODU,'') <> '') "
         "ORDER BY (PLASIYER_KODU)"},
        {"select a, b from T group by b, a order by b desc, a",
         "SELECT a, b FROM (SELECT DISTINCT a, b FROM T) ORDER BY b desc, a"},
        // An aggregate, a column not grouped, a join, HAVING, no ORDER BY, ORDER BY another column: as written.
        {"SELECT MARKA, COUNT(*) FROM VW_LISTE GROUP BY MARKA ORDER BY MARKA", nullptr},
        {"SELECT MARKA, STOK_KODU FROM VW_LISTE GROUP BY MARKA ORDER BY MARKA", nullptr},
        {"SELECT a FROM T JOIN U ON T.x = U.x GROUP BY a ORDER BY a", nullptr},
        {"SELECT a FROM T GROUP BY a HAVING a > 1 ORDER BY a", nullptr},
        {"SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU", nullptr},
        {"SELECT a FROM T GROUP BY a ORDER BY b", nullptr},
        {"SELECT TOP 5 a FROM T GROUP BY a ORDER BY a", nullptr},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.in);
        // For the cases left as written, the only change expected is ISNULL( turning into IFNULL(.
        const QString beklenen = c.out ? QString::fromUtf8(c.out) : QString(in).replace(QStringLiteral("ISNULL("), QStringLiteral("IFNULL("));
        EXPECT_EQ(t.rewrite(in), beklenen) << c.in;
    }
}
