/*
 * Checks Arguments, which splits command-line words into positional words, options that take one
 * value, flags, and options that take two values. The name lists are given to its constructor, and
 * the constructor throws UsageError for an option missing its value or one it does not know.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

namespace orx::cli {
namespace {

TEST(Arguments, SeparatesOptionsFlagsAndWords) {
    const Arguments arguments({"--csv", "u/p@X", "--root", "/tmp/r", "as", "sysdba"}, {"--root"}, {"--csv", "--continue"});
    EXPECT_EQ(arguments.positional(), QStringList({"u/p@X", "as", "sysdba"}));
    EXPECT_EQ(arguments.option("--root"), QString("/tmp/r"));
    EXPECT_TRUE(arguments.flag("--csv"));
    EXPECT_FALSE(arguments.flag("--continue"));
    // An option at the end with no value, and a name in neither list, both throw.
    EXPECT_THROW(Arguments({"--root"}, {"--root"}, {}), UsageError);
    EXPECT_THROW(Arguments({"--verbose"}, {"--root"}, {}), UsageError);
}

TEST(Arguments, ReadsPairsAndRequiredOptions) {
    const Arguments arguments({"--days-ago", "1", "7", "--db", "X"}, {"--db", "--title"}, {}, {"--days-ago"});
    EXPECT_EQ(arguments.pair("--days-ago"), std::make_pair(QString("1"), QString("7")));
    EXPECT_EQ(arguments.required("--db"), QString("X"));
    // required throws when the option was not given. pair returns nullopt for an option that was
    // not given.
    EXPECT_THROW(arguments.required("--title"), UsageError);
    EXPECT_EQ(arguments.pair("--other"), std::nullopt);
    // A pair option with only one word after it throws.
    EXPECT_THROW(Arguments({"--days-ago", "1"}, {}, {}, {"--days-ago"}), UsageError);
}

}  // namespace
}  // namespace orx::cli
