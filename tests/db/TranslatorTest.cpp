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
    for (const Case& c : cases) {
        const auto call = TsqlTranslator::parseProcedureCall(QString::fromUtf8(c.text));
        ASSERT_TRUE(call.has_value()) << c.text;
        EXPECT_EQ(call->procedure, QString::fromUtf8(c.proc)) << c.text;
        EXPECT_EQ(call->arguments.size(), c.args) << c.text;
    }
    EXPECT_FALSE(TsqlTranslator::parseProcedureCall(QStringLiteral("SELECT * FROM tb_ap_x")).has_value());
    const auto named = TsqlTranslator::parseProcedureCall(QStringLiteral("EXEC ap_X @A = :A, @B = 'x,y'"));
    EXPECT_EQ(named->arguments[0].target, QStringLiteral("@A"));
    EXPECT_TRUE(named->arguments[0].isPlaceholder);
    EXPECT_EQ(named->arguments[1].literal.toString(), QStringLiteral("x,y"));
}

TEST(TsqlTranslator, RewritesLeaveLiteralsAlone)
{
    TsqlTranslator t;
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
    for (const Case& c : cases)
        EXPECT_EQ(t.rewrite(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
