/*
 * Checks the orx_ text functions through the fixture. Positions and lengths count characters
 * rather than bytes, numbers are turned into text first, and a result that would be the empty
 * string comes back as null.
 */
#include "function_fixture.h"

namespace orx::engine::test {
namespace {

using TextFunctions = FunctionTest;

TEST_F(TextFunctions, WorkOnCharactersAndTurnEmptyResultsIntoNull) {
    const struct {
        // orx_substr treats a start of 0 as 1, counts a negative start from the end, and drops
        // fractions, so (2.7, 1.9) becomes (2, 1) and yields 'b'. A negative start in orx_instr
        // searches backwards: -5 in 'hello world' begins at the seventh character, 'w', and finds
        // the 'o' at 5. Occurrences may overlap, so the second 'aa' in 'aaa' starts at 2.
        const char* expression;
        // orx_translate removes characters with no counterpart in the third argument, such as '-'.
        // orx_lpad cuts a longer string down to the length, and orx_chr(50084) and orx_ascii('äb')
        // map between the same character and number.
        Value result;
    } cases[] = {
        {"orx_concat('a', null)", text("a")},
        {"orx_concat(null, null)", null()},
        {"orx_concat('', '')", null()},
        {"orx_concat(5.0, 'x')", text("5x")},
        {"orx_concat(0.5, -0.5)", text(".5-.5")},
        {"orx_substr('abcdef', 0, 2)", text("ab")},
        {"orx_substr('abcdef', 3)", text("cdef")},
        {"orx_substr('abcdef', -3)", text("def")},
        {"orx_substr('abcdef', -3, 2)", text("de")},
        {"orx_substr('abcdef', 2.7, 1.9)", text("b")},
        {"orx_substr('abcdef', 3, 0)", null()},
        {"orx_substr('abcdef', 10)", null()},
        {"orx_substr('abc', -5)", null()},
        {"orx_substr('äöü', 2, 1)", text("ö")},
        {"orx_substr(12345, 2, 3)", text("234")},
        {"orx_instr('hello world', 'o')", integer(5)},
        {"orx_instr('hello world', 'o', 1, 2)", integer(8)},
        {"orx_instr('hello world', 'o', 6)", integer(8)},
        {"orx_instr('hello world', 'o', -1)", integer(8)},
        {"orx_instr('hello world', 'o', -1, 2)", integer(5)},
        {"orx_instr('hello world', 'o', -5)", integer(5)},
        {"orx_instr('aaa', 'aa', 1, 2)", integer(2)},
        {"orx_instr('abc', 'z')", integer(0)},
        {"orx_instr('äbc', 'c')", integer(3)},
        {"orx_instr('abc', 'a', 0)", integer(0)},
        {"orx_instr('abc', null)", null()},
        {"orx_lpad('7', 3, '0')", text("007")},
        {"orx_lpad('ab', 4)", text("  ab")},
        {"orx_lpad('abcdef', 3)", text("abc")},
        {"orx_rpad('ab', 5, 'xy')", text("abxyx")},
        {"orx_rpad('äb', 3, 'ü')", text("äbü")},
        {"orx_lpad('x', 0)", null()},
        {"orx_lpad('x', 3, null)", null()},
        {"orx_length('äbc')", integer(3)},
        {"orx_length('')", null()},
        {"orx_length(x'00ff')", integer(2)},
        {"orx_replace('banana', 'an', 'AN')", text("bANANa")},
        {"orx_replace('banana', 'a')", text("bnn")},
        {"orx_replace('banana', 'a', null)", text("bnn")},
        {"orx_replace('aaa', 'a')", null()},
        {"orx_replace('abc', null, 'x')", text("abc")},
        {"orx_replace(null, 'a', 'b')", null()},
        {"orx_translate('hello', 'el', 'ip')", text("hippo")},
        {"orx_translate('a-b-c', 'a-', 'A')", text("Abc")},
        {"orx_translate('abc', 'b', '')", null()},
        {"orx_trim('  a b  ')", text("a b")},
        {"orx_trim('   ')", null()},
        {"orx_ltrim('xxaxx', 'x')", text("axx")},
        {"orx_rtrim('xxaxx', 'x')", text("xxa")},
        {"orx_rtrim('abc  ')", text("abc")},
        {"orx_ltrim('xyxz', 'xy')", text("z")},
        {"orx_initcap('hello WORLD-foo bar2x')", text("Hello World-Foo Bar2x")},
        {"orx_upper('abc äb')", text("ABC ÄB")},
        {"orx_lower('ABC ÄB')", text("abc äb")},
        {"orx_lower('')", null()},
        {"orx_chr(65)", text("A")},
        {"orx_chr(50084)", text("ä")},
        {"orx_ascii('A')", integer(65)},
        {"orx_ascii('äb')", integer(50084)},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
}

// Casting to blob makes length count the single byte that orx_chr(0) returns.
TEST_F(TextFunctions, ChrOfZeroIsOneCharacter) { EXPECT_EQ(eval("length(cast(orx_chr(0) as blob))"), integer(1)); }

TEST_F(TextFunctions, InstrRejectsANonPositiveOccurrence) {
    // An occurrence of 0 is an error, unlike a start position of 0, which just gives 0.
    EXPECT_EQ(errorOf("orx_instr('abc', 'a', 1, 0)"), "ORA-01428: argument '0' is out of range");
}

}  // namespace
}  // namespace orx::engine::test
