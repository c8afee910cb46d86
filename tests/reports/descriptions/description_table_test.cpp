/*
 * Tests DescriptionTable::fromTsv, which turns tab-separated text with a header line into name,
 * description and advice rows. It also tests describe, which finds the description for a name in
 * those rows.
 */
#include "reports/descriptions/description_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orx::reports {
namespace {

// The header is dropped and the blank line skipped. The carriage return of a CRLF ending is not
// kept in the empty advice. A backslash followed by n inside a field becomes a real line break,
// and HTML in advice is kept as written.
TEST(DescriptionTable, ReadsRowsAfterTheHeaderLine) {
    const DescriptionTable table = DescriptionTable::fromTsv(
        "Event\tDescription\tAdvice\n"
        "db file sequential read\tA single block read.\\nParameters: file, block.\tTune the statements.\n"
        "enqueue\tA lock wait.\t\r\n"
        "\n"
        "latch free\tA latch wait.\t<a href=\"#latches\">Latches</a>\n");
    ASSERT_EQ(table.rows().size(), 3u);
    const DescriptionRow& first = table.rows()[0];
    EXPECT_EQ(first.name, "db file sequential read");
    EXPECT_EQ(first.description, "A single block read.\nParameters: file, block.");
    EXPECT_EQ(first.advice, "Tune the statements.");
    EXPECT_EQ(table.rows()[1].name, "enqueue");
    EXPECT_EQ(table.rows()[1].advice, "");
    EXPECT_EQ(table.rows()[2].advice, "<a href=\"#latches\">Latches</a>");
}

TEST(DescriptionTable, RejectsRowsWithoutThreeFields) {
    const char* const malformedRows[] = {
        "enqueue\tA lock wait.\n",
        "enqueue\tA lock wait.\tAdvice.\tExtra.\n",
        "enqueue\n",
    };
    for (const char* row : malformedRows) {
        SCOPED_TRACE(row);
        const QString text = QString("Event\tDescription\tAdvice\nlatch free\tA latch wait.\t\n") + row;
        try {
            DescriptionTable::fromTsv(text);
            ADD_FAILURE() << "the malformed row was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
        }
    }
}

// Matching ignores case and surrounding spaces. An exact name wins over an earlier row that
// contains it: "Enqueue" and "enqueue " find the last row, not "enqueue conversions". Otherwise
// the first row containing the text wins, as with "enqueue c". A longer name, an unknown name or
// an empty one gives an empty description.
TEST(DescriptionTable, DescribesTheExactNameElseTheFirstRowContainingIt) {
    const DescriptionTable table = DescriptionTable::fromTsv(
        "Statistic\tDescription\tAdvice\n"
        "enqueue conversions\tConversions.\t\n"
        "enqueue waits\tWaits.\t\n"
        "user commits\tCommits.\t\n"
        "enqueue\tEnqueue.\t\n");
    struct Case { const char* name; const char* description; };
    const Case cases[] = {
        {"enqueue waits", "Waits."},
        {"ENQUEUE WAITS", "Waits."},
        {"Enqueue", "Enqueue."},
        {"enqueue ", "Enqueue."},
        {"enqueue c", "Conversions."},
        {"waits", "Waits."},
        {"commit", "Commits."},
        {"user rollbacks", ""},
        {"enqueue waits total", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.describe(c.name), c.description);
    }
}

}  // namespace
}  // namespace orx::reports
