/*
 * Tests the check that a text is one scalar expression, and the evaluation of an accepted text to
 * a date. isSingleExpression refuses empty or unbalanced text, trailing tokens, queries, statement
 * separators, comments, binds, quoted identifiers and comparisons. evaluateDateExpression returns
 * nothing for refused texts and for results that are not dates, and leaves the data unchanged.
 */
#include "repository/db/date_expression.h"

#include "db_fixture.h"

namespace orx::db::testing {
namespace {

struct ExpressionCase {
    const char* text;
    bool single;
};

class DateExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

// Literals with doubled quotes and numbers with an exponent pass, while "1abc", where a number
// runs into letters, does not.
const ExpressionCase kCases[] = {
    {"sysdate + 1", true},
    {"trunc(sysdate) + 8/24", true},
    {"next_day(trunc(sysdate), 'MONDAY') + 6/24", true},
    {"sysdate + 1.5e-1", true},
    {"-(-1) + sysdate", true},
    {"add_months(trunc(sysdate,'MM'),1)", true},
    {"to_date('2024-01-01 10:00','yyyy-mm-dd hh24:mi') + 1", true},
    {"'it''s' || 'x'", true},
    {"", false},
    {"   ", false},
    {"sysdate +", false},
    {"trunc(sysdate", false},
    {"trunc(sysdate,)", false},
    {"sysdate sysdate", false},
    {"sysdate from dual; drop table x", false},
    {"sysdate from dual", false},
    {"(select 1 from dual)", false},
    {"sysdate + (select 1 from dual)", false},
    {"1 union select sysdate from dual", false},
    {"sysdate -- + 1", false},
    {"sysdate /* x */ + 1", false},
    {"sysdate + :days", false},
    {"\"SYSDATE\" + 1", false},
    {"sysdate + 1; ", false},
    {"'unterminated", false},
    {"1 = 1", false},
    {"sysdate into x", false},
    {"exists(sysdate)", false},
    {"sysdate + 1abc", false},
};

INSTANTIATE_TEST_SUITE_P(Texts, DateExpressionTest, ::testing::ValuesIn(kCases));

TEST_P(DateExpressionTest, OnlyOneScalarExpressionPasses) {
    EXPECT_EQ(isSingleExpression(QString::fromUtf8(GetParam().text)), GetParam().single) << GetParam().text;
}

class DateEvaluationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        execute(*app_, "create table x (n number)");
        execute(*app_, "insert into x values (1)");
        app_->commit();
    }
    qint64 rowsOfX() const {
        DbQuery query(*app_);
        query.setSql(QStringLiteral("select count(*) from x"));
        query.open();
        return query.field(0).asInteger();
    }
};

TEST_F(DateEvaluationTest, DateExpressionsYieldTheirDate) {
    // Midnight today plus 8/24 day plus one day is 08:00 tomorrow.
    const std::optional<QDateTime> tomorrow = evaluateDateExpression(*app_, QStringLiteral("trunc(sysdate) + 8/24 + 1"));
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(tomorrow->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(tomorrow->time(), QTime(8, 0));
}

TEST_F(DateEvaluationTest, RefusedTextsAndNonDatesYieldNothingAndChangeNothing) {
    // "1 + 1" and 'text' pass the check but are not dates, and the unknown function fails on the
    // server; every text yields nothing.
    for (const char* text : {"sysdate from dual; drop table x", "1 union select sysdate from dual", "1 + 1",
                             "'text'", "no_such_function(sysdate)", "sysdate +", "(select 1 from dual)"})
        EXPECT_FALSE(evaluateDateExpression(*app_, QString::fromUtf8(text))) << text;
    // Table x still holds its one row, so no refused text ran a statement.
    EXPECT_EQ(rowsOfX(), 1);
}

}  // namespace
}  // namespace orx::db::testing
