/*
 * Checks the shipped description tables for statistics and wait events against the names the
 * workload catalogue emits and against fixed expectations. The expectations are alphabetical
 * order, advice on exactly the listed names, short non-empty descriptions, and the
 * exact-then-contains lookup of describeStatistic and describeWaitEvent. The shippedTables array
 * pairs each table accessor with its emitted names, its advice list and its length limit. Each
 * test then runs the same loop over both tables.
 */
#include "reports/descriptions/statistic_descriptions.h"
#include "engine/workload/workload_catalogue.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <span>

namespace orx::reports {
namespace {

// The names that carry tuning advice beside their description.
const char* const statisticsWithAdvice[] = {
    "enqueue conversions", "enqueue deadlocks", "enqueue releases", "enqueue requests", "enqueue timeouts",
    "enqueue waits", "parse count (hard)", "redo log space requests", "redo log space wait time",
    "session cursor cache count", "sorts (disk)", "table fetch by rowid", "table fetch continued row",
    "table scan blocks gotten"
};
// Wait events whose advice field must be non-empty. The set comparison is case-sensitive, so
// spelling and case must match the table's row names exactly.
const char* const waitEventsWithAdvice[] = {
    "buffer busy waits", "checkpoint completed", "control file parallel write",
    "control file sequential read", "control file single write", "db file parallel read",
    "db file parallel write", "db file scattered read", "db file sequential read", "db file single write",
    "direct path read", "direct path write", "enqueue", "free buffer waits", "latch activity", "latch free",
    "library cache load lock", "library cache lock", "library cache pin", "log buffer space",
    "log file parallel write", "log file sequential read", "log file single write",
    "log file switch (archiving needed)", "log file switch (checkpoint incomplete)",
    "log file switch (clearing log file)", "log file switch completion", "log file sync",
    "log switch/archive", "row cache lock", "SQL*Net break/reset to client", "SQL*Net message from dblink",
    "SQL*Net message to client", "SQL*Net message to dblink", "SQL*Net more data from client",
    "SQL*Net more data to client", "SQL*Net more data to dblink", "undo segment extension",
    "write complete waits"
};

// The tables keep Oracle's alphabetical order, case ignored; these rows stand where the releases that
// brought them added them.
const QSet<QString> rowsOutOfAlphabeticalOrder{
    "global cache cr block send time", "global cache cr block log flushes", "global cache cr block log flush time",
    "CPU Time", "LGWR Wait for redo copy"};

// Statistic names the workload engine emits, converted from std::string. Every one must have a row
// in the statistics table.
QStringList workloadStatisticNames() {
    QStringList names;
    for (const auto& statistic : engine::workload::statistics()) names << QString::fromStdString(statistic.name);
    return names;
}

// The same for wait event names, checked against the wait event table.
QStringList workloadEventNames() {
    QStringList names;
    for (const auto& event : engine::workload::events()) names << QString::fromStdString(event.name);
    return names;
}

// One entry of the test matrix: a title for traces, the table accessor, the emitted-name source,
// the names that must carry advice, and the maximum description length in characters.
struct ShippedTable {
    const char* title;
    const DescriptionTable& (*table)();
    QStringList (*emittedNames)();
    std::span<const char* const> namesWithAdvice;
    qsizetype longestDescription;
};

const ShippedTable shippedTables[] = {
    {"statistics", statisticDescriptions, workloadStatisticNames, statisticsWithAdvice, 500},
    {"wait events", waitEventDescriptions, workloadEventNames, waitEventsWithAdvice, 800},
};

QStringList toStringList(std::span<const char* const> names) {
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

// Each row must sort strictly after the previous one with case ignored, so rows differing only in
// case also fail. The first row is compared with an empty string. Listed exceptions are skipped
// without becoming previous, so the next row is compared with the last row that was in order.
TEST(ShippedDescriptions, KeepTheOracleNamesInOrder) {
    for (const ShippedTable& shipped : shippedTables) {
        SCOPED_TRACE(shipped.title);
        QString previous;
        for (const DescriptionRow& row : shipped.table().rows()) {
            if (rowsOutOfAlphabeticalOrder.contains(row.name)) continue;
            EXPECT_LT(QString::compare(previous, row.name, Qt::CaseInsensitive), 0) << row.name.toStdString();
            previous = row.name;
        }
    }
}

// Both sides are lowercased, so only spelling must match. The ASSERT keeps an empty catalogue from
// passing with nothing checked.
TEST(ShippedDescriptions, DescribeEveryNameTheDatabasesEmit) {
    for (const ShippedTable& shipped : shippedTables) {
        SCOPED_TRACE(shipped.title);
        QSet<QString> described;
        for (const DescriptionRow& row : shipped.table().rows()) described.insert(row.name.toLower());
        const QStringList emitted = shipped.emittedNames();
        ASSERT_FALSE(emitted.isEmpty());
        for (const QString& name : emitted) EXPECT_TRUE(described.contains(name.toLower())) << name.toStdString();
    }
}

// The size check catches a name carrying advice twice, which the set comparison alone would miss.
// The set comparison catches a wrong or missing name.
TEST(ShippedDescriptions, CarryAdviceExactlyWhereExpected) {
    for (const ShippedTable& shipped : shippedTables) {
        SCOPED_TRACE(shipped.title);
        QStringList advised;
        for (const DescriptionRow& row : shipped.table().rows()) {
            if (!row.advice.isEmpty()) advised << row.name;
        }
        EXPECT_EQ(advised.size(), qsizetype(shipped.namesWithAdvice.size()));
        const QStringList expected = toStringList(shipped.namesWithAdvice);
        EXPECT_EQ(QSet<QString>(advised.begin(), advised.end()), QSet<QString>(expected.begin(), expected.end()));
    }
}

// A leftover backslash-n pair would mean an escaped line break was not turned into a real one.
TEST(ShippedDescriptions, DescribeEveryNameBriefly) {
    for (const ShippedTable& shipped : shippedTables) {
        SCOPED_TRACE(shipped.title);
        for (const DescriptionRow& row : shipped.table().rows()) {
            SCOPED_TRACE(row.name.toStdString());
            EXPECT_FALSE(row.description.trimmed().isEmpty());
            EXPECT_LE(row.description.size(), shipped.longestDescription);
            EXPECT_FALSE(row.description.contains(QLatin1String("\\n"))) << "an encoded line break was left in";
        }
    }
}

// Finds a row by exact, case-sensitive name, so the expected text comes straight from the table
// and not through the lookup under test. A missing row fails the test and yields an empty string.
QString descriptionOfRow(const DescriptionTable& table, const QString& name) {
    for (const DescriptionRow& row : table.rows()) {
        if (row.name == name) return row.description;
    }
    ADD_FAILURE() << "no row named " << name.toStdString();
    return {};
}

// Worked cases: "enqueue" expects "enqueue conversions", the first statistic containing it. "ile
// open" reaches "BFILE open" because that row sorts before "file open". "cpu time" finds "CPU
// Time" by case-blind exact match even though that row stands outside alphabetical order.
TEST(ShippedDescriptions, LookUpTheNamedRowElseTheFirstRowContainingTheName) {
    struct Case {
        QString (*describe)(const QString&);
        const DescriptionTable& (*table)();
        const char* name;
        const char* expectedRow;
    };
    const Case cases[] = {
        {describeStatistic, statisticDescriptions, "USER COMMITS", "user commits"},
        {describeStatistic, statisticDescriptions, "Sorts (Disk)", "sorts (disk)"},
        {describeStatistic, statisticDescriptions, "enqueue", "enqueue conversions"},
        {describeStatistic, statisticDescriptions, "parse count", "parse count (hard)"},
        {describeStatistic, statisticDescriptions, "physical writes", "physical writes"},
        {describeWaitEvent, waitEventDescriptions, "ENQUEUE", "enqueue"},
        {describeWaitEvent, waitEventDescriptions, "Db File Sequential Read", "db file sequential read"},
        {describeWaitEvent, waitEventDescriptions, "log file switch", "log file switch (archiving needed)"},
        {describeWaitEvent, waitEventDescriptions, "file open", "file open"},
        {describeWaitEvent, waitEventDescriptions, "ile open", "BFILE open"},
        {describeWaitEvent, waitEventDescriptions, "cpu time", "CPU Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.describe(c.name), descriptionOfRow(c.table(), c.expectedRow));
    }
}

// Names longer than a real one, such as "user commits total", are not matched. Each function
// answers only for its own table: a wait event name gives nothing from describeStatistic, and a
// statistic name nothing from describeWaitEvent.
TEST(ShippedDescriptions, GiveNothingForAnUnknownName) {
    const char* const unknownStatistics[] = {"no such statistic", "user commits total", "latch free"};
    for (const char* name : unknownStatistics) EXPECT_EQ(describeStatistic(name), "") << name;
    const char* const unknownEvents[] = {"no such event", "db file sequential reads", "user commits"};
    for (const char* name : unknownEvents) EXPECT_EQ(describeWaitEvent(name), "") << name;
}

}  // namespace
}  // namespace orx::reports
