/*
 * Exercises the orx_ regular-expression functions through single SQL expressions: match
 * parameters, occurrences, sub-expressions, multibyte text and error reporting. One further test
 * runs a table query in which the pattern changes from row to row.
 */
#include "function_fixture.h"

namespace orx::engine::test {
namespace {

using RegexpFunctions = FunctionTest;

TEST_F(RegexpFunctions, MatchExtractAndReplace) {
    const struct {
        // When match flags conflict, the last one wins, so 'ic' is case-sensitive. 'n' lets '.'
        // match a line feed, 'm' lets ^ and $ match at line ends, and 'x' ignores blanks in the
        // pattern.
        const char* expression;
        // Positions count characters, not bytes, so 'äbc1' finds its digit at 4. With return
        // option 1, orx_regexp_instr gives the position after the match: 9 for the '34' at 7 and 8
        // of 'ab12cd34'. A null argument, such as the match parameter before the sub-expression,
        // yields null, and so does a replacement that leaves nothing.
        Value result;
    } cases[] = {
        {"orx_regexp_like('abc123', '^[a-z]+[0-9]+$')", integer(1)},
        {"orx_regexp_like('ABC', 'abc')", integer(0)},
        {"orx_regexp_like('ABC', 'abc', 'i')", integer(1)},
        {"orx_regexp_like('ABC', 'abc', 'ic')", integer(0)},
        {"orx_regexp_like('a' || char(10) || 'b', 'a.b')", integer(0)},
        {"orx_regexp_like('a' || char(10) || 'b', 'a.b', 'n')", integer(1)},
        {"orx_regexp_like('x' || char(10) || 'abc', '^abc$')", integer(0)},
        {"orx_regexp_like('x' || char(10) || 'abc', '^abc$', 'm')", integer(1)},
        {"orx_regexp_like('abc', 'a b c', 'x')", integer(1)},
        {"orx_regexp_like('a1', '[[:digit:]]')", integer(1)},
        {"orx_regexp_like(null, 'a')", null()},
        {"orx_regexp_substr('foo=1, bar=22', '[0-9]+')", text("1")},
        {"orx_regexp_substr('foo=1, bar=22', '[0-9]+', 1, 2)", text("22")},
        {"orx_regexp_substr('foo=1, bar=22', '[0-9]+', 7)", text("22")},
        {"orx_regexp_substr('foo=1, bar=22', '([a-z]+)=([0-9]+)', 1, 2, null, 1)", null()},
        {"orx_regexp_substr('foo=1, bar=22', '([a-z]+)=([0-9]+)', 1, 2, 'c', 1)", text("bar")},
        {"orx_regexp_substr('abc', 'x')", null()},
        {"orx_regexp_substr('äöx', '[^x]+')", text("äö")},
        {"orx_regexp_instr('abc123', '[0-9]')", integer(4)},
        {"orx_regexp_instr('äbc1', '[0-9]')", integer(4)},
        {"orx_regexp_instr('abc', '[0-9]')", integer(0)},
        {"orx_regexp_instr('ab12cd34', '[0-9]+', 1, 2, 1)", integer(9)},
        {"orx_regexp_replace('a1b22c', '[0-9]+', '#')", text("a#b#c")},
        {"orx_regexp_replace('a1b22c', '[0-9]+', '#', 1, 2)", text("a1b#c")},
        {"orx_regexp_replace('a1b22c', '[0-9]+', '#', 3)", text("a1b#c")},
        {"orx_regexp_replace('a1b22c', '[0-9]+')", text("abc")},
        {"orx_regexp_replace('John Smith', '(\\w+) (\\w+)', '\\2, \\1')", text("Smith, John")},
        {"orx_regexp_replace('price 5', '[0-9]', '$\\0')", text("price $0")},
        {"orx_regexp_replace('abc', null, 'x')", text("abc")},
        {"orx_regexp_replace('123', '[0-9]', '')", null()},
    };
    // In the C++ source '\\0' is the SQL text \0, which does not insert the whole match: the digit
    // 5 becomes '$0'.
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

TEST_F(RegexpFunctions, ReportOracleErrors) {
    // Each call raises its own error: 'z' is not a valid match flag, and a start position of 0 is
    // out of range.
    EXPECT_EQ(errorOf("orx_regexp_like('a', 'a', 'z')"), "ORA-01760: illegal argument for function");
    EXPECT_EQ(errorOf("orx_regexp_like('a', '(a')"), "ORA-12725: unmatched parentheses in regular expression");
    EXPECT_EQ(errorOf("orx_regexp_like('a', '[a')"), "ORA-12726: unmatched bracket in regular expression");
    EXPECT_EQ(errorOf("orx_regexp_substr('a', 'a', 0)"), "ORA-01428: argument '0' is out of range");
}

TEST_F(RegexpFunctions, PatternsFromAColumnChangeFromRowToRow) {
    // Rows 1 and 3 share '^a' with 'b$' between them, so a pattern carried over from the previous
    // row would change at least one result.
    exec("create table p(id integer, pattern text); insert into p values (1, '^a'), (2, 'b$'), (3, '^a');");
    EXPECT_EQ(column("select orx_regexp_like('ab', pattern) from p order by id"),
              (std::vector<Value>{integer(1), integer(1), integer(1)}));
    EXPECT_EQ(column("select orx_regexp_like('ba', pattern) from p order by id"),
              (std::vector<Value>{integer(0), integer(0), integer(0)}));
}

}  // namespace
}  // namespace orx::engine::test
