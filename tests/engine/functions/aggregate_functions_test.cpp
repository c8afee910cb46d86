/*
 * Tests orx_variance, orx_stddev and orx_median, both as plain aggregates and as window functions.
 * They run over a small table m with three groups that includes a NULL and a numeric text. Results
 * compare as Values, so whether a median comes back as an integer or a real is checked too.
 */
#include <cmath>

#include "function_fixture.h"

namespace orx::engine::test {
namespace {

class StatisticAggregates : public FunctionTest {
protected:
    StatisticAggregates() {
        // Group a holds 2,4,4,4,5,5,7,9, group b holds 10 and NULL, and group c holds the text
        // '1.5', which is read as the number 1.5.
        exec("create table m(id integer, grp text, x);"
             "insert into m values (1, 'a', 2), (2, 'a', 4), (3, 'a', 4), (4, 'a', 4), (5, 'a', 5),"
             " (6, 'a', 5), (7, 'a', 7), (8, 'a', 9), (9, 'b', 10), (10, 'b', null), (11, 'c', '1.5');");
    }
};

TEST_F(StatisticAggregates, UseTheSampleFormulasAndSkipNulls) {
    // Group a: mean 5, squared deviations 32 over 8 values.
    // Results carry 15 significant digits, as Oracle's numbers do.
    EXPECT_NEAR(eval("orx_variance(x) from m where grp = 'a'").asNumber(), 32.0 / 7, 1e-13);
    EXPECT_NEAR(eval("orx_stddev(x) from m where grp = 'a'").asNumber(), std::sqrt(32.0 / 7), 1e-13);
    // Eight values put 4 and 5 in the middle, giving the real 4.5; the first seven, 2,4,4,4,5,5,7,
    // have the single middle value 4, kept as an integer.
    EXPECT_EQ(column("select orx_median(x) from m where grp = 'a'"), std::vector<Value>{real(4.5)});
    EXPECT_EQ(column("select orx_median(x) from m where grp = 'a' and id < 8"), std::vector<Value>{integer(4)});
    // Group b has one non-null value, and its variance is 0, not NULL; an empty group or all-NULL
    // input gives NULL.
    EXPECT_EQ(eval("orx_variance(x) from m where grp = 'b'"), integer(0));
    EXPECT_EQ(eval("orx_stddev(x) from m where grp = 'b'"), integer(0));
    EXPECT_EQ(column("select orx_median(x) from m where grp = 'c'"), std::vector<Value>{real(1.5)});
    EXPECT_EQ(column("select orx_variance(x) from m where grp = 'none'"), std::vector<Value>{null()});
    EXPECT_EQ(column("select orx_median(x) from m where x is null"), std::vector<Value>{null()});
}

TEST_F(StatisticAggregates, SlideAsWindowFunctions) {
    const std::vector<Value> stddevs =
        column("select orx_stddev(x) over (order by id rows between 1 preceding and current row) from m"
               " where grp = 'a' order by id");
    // Pairs (2,4) (4,4) (4,4) (4,5) (5,5) (5,7) (7,9): the sample deviation of a pair is |a-b|/sqrt(2).
    const double half = std::sqrt(2.0);
    const std::vector<Value> expected = {integer(0), real(half), integer(0), integer(0), real(half / 2),
                                         integer(0), real(half), real(half)};
    ASSERT_EQ(stddevs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(stddevs[i].asNumber(), expected[i].asNumber(), 1e-12) << "row " << i + 1;
    EXPECT_EQ(column("select orx_median(x) over (partition by grp) from m where grp in ('a', 'b') order by id"),
              (std::vector<Value>{real(4.5), real(4.5), real(4.5), real(4.5), real(4.5), real(4.5), real(4.5),
                                  real(4.5), integer(10), integer(10)}));
    // Three-row frames over 2,4,4,4,5 give medians 2, 3 from (2,4), then 4 from (2,4,4), (4,4,4)
    // and (4,4,5).
    EXPECT_EQ(column("select orx_median(x) over (order by id rows between 2 preceding and current row) from m"
                     " where grp = 'a' and id <= 5 order by id"),
              (std::vector<Value>{integer(2), integer(3), integer(4), integer(4), integer(4)}));
}

TEST_F(StatisticAggregates, NonNumericTextIsOra01722) {
    // A text that does not parse as a number makes the aggregate fail rather than skip the row.
    EXPECT_EQ(errorOf("orx_variance(v) from (select 'abc' v)"), "ORA-01722: invalid number");
}

}  // namespace
}  // namespace orx::engine::test
