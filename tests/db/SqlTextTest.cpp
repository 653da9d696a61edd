/*
 * Checks the SQL text helpers. Named placeholders become positional "?" marks outside literals,
 * comments and bracketed names. Literals and comments are masked and then put back unchanged, and
 * multi-line statements are joined with line breaks.
 */
#include "db/SqlText.h"

#include <gtest/gtest.h>

using namespace db;

TEST(SqlText, PlaceholdersBecomePositionalOutsideLiterals)
{
    const auto st = sqltext::toPositional(
        QStringLiteral("select * from t where a=:A and b=':NOTME' -- :COMMENT\n and c=:a and d=[x:y] and e=:B_2"));
    EXPECT_EQ(st.text, QStringLiteral("select * from t where a=? and b=':NOTME' -- :COMMENT\n and c=? and d=[x:y] and e=?"));
    // order keeps one entry per "?" as written. names lists each name once, and :a counts as the
    // same name as :A, so it is not added again.
    EXPECT_EQ(st.order, (QStringList{"A", "a", "B_2"}));
    EXPECT_EQ(st.names, (QStringList{"A", "B_2"}));
}

TEST(SqlText, MaskAndRestoreRoundTrip)
{
    const QString sql = QStringLiteral("SELECT 'it''s', \"col\" /* c */ FROM x -- end");
    QStringList lits;
    const QString masked = sqltext::maskLiterals(sql, lits);
    EXPECT_FALSE(masked.contains(QLatin1String("it''s")));
    // The four masked pieces are the string, the quoted identifier, the block comment and the line
    // comment.
    EXPECT_EQ(lits.size(), 4);
    EXPECT_EQ(sqltext::restoreLiterals(masked, lits), sql);
}

TEST(SqlText, MultiLineStatementsJoinWithLineBreaks)
{
    EXPECT_EQ(sqltext::joinLines({"SELECT 1", "FROM x"}), QStringLiteral("SELECT 1\nFROM x"));
}
