/*
 * Checks that csvField wraps a value in double quotes only when it holds a comma, a quote, a line
 * feed or a carriage return, doubling any inner quotes, and that csvLine joins fields with commas.
 */
#include "text/csv_line.h"

#include <gtest/gtest.h>

namespace orx::text {
namespace {

TEST(CsvLine, QuotesOnlyFieldsThatNeedIt) {
    struct Case { const char* value; const char* expected; };
    const Case cases[] = {
        {"plain", "plain"},           {"", ""},
        {"a,b", "\"a,b\""},           {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\rhere", "\"cr\rhere\""},
        {" padded ", " padded "},
    };
    for (const Case& c : cases) {
        // Labels any failure with its input value, so a failing row of the table can be
        // identified.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(csvField(QString::fromLatin1(c.value)), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(csvLine({"1", "", "x,y"}), "1,,\"x,y\"");
}

}  // namespace
}  // namespace orx::text
