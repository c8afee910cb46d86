#include "reports/descriptions/statistic_descriptions.h"
#include "expected_names.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <span>

namespace orx::reports {
namespace {

struct ShippedTable {
    const char* title;
    const DescriptionTable& (*table)();
    std::span<const char* const> names;
    std::span<const char* const> namesWithAdvice;
    qsizetype longestDescription;
};

const ShippedTable shippedTables[] = {
    {"statistics", statisticDescriptions, expected::statisticNames, expected::statisticsWithAdvice, 500},
    {"wait events", waitEventDescriptions, expected::waitEventNames, expected::waitEventsWithAdvice, 800},
};

QStringList toStringList(std::span<const char* const> names) {
    QStringList list;
    for (const char* name : names) list << QString::fromUtf8(name);
    return list;
}

TEST(ShippedDescriptions, KeepTheOracleNamesInOrder) {
    for (const ShippedTable& shipped : shippedTables) {
        SCOPED_TRACE(shipped.title);
        QStringList names;
        for (const DescriptionRow& row : shipped.table().rows()) names << row.name;
        EXPECT_EQ(names, toStringList(shipped.names));
    }
}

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

QString descriptionOfRow(const DescriptionTable& table, const QString& name) {
    for (const DescriptionRow& row : table.rows()) {
        if (row.name == name) return row.description;
    }
    ADD_FAILURE() << "no row named " << name.toStdString();
    return {};
}

TEST(ShippedDescriptions, LookUpTheFirstRowContainingTheName) {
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
        {describeWaitEvent, waitEventDescriptions, "file open", "BFILE open"},
        {describeWaitEvent, waitEventDescriptions, "cpu time", "CPU Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.describe(c.name), descriptionOfRow(c.table(), c.expectedRow));
    }
}

TEST(ShippedDescriptions, GiveNothingForAnUnknownName) {
    const char* const unknownStatistics[] = {"no such statistic", "user commits total", "latch free"};
    for (const char* name : unknownStatistics) EXPECT_EQ(describeStatistic(name), "") << name;
    const char* const unknownEvents[] = {"no such event", "db file sequential reads", "user commits"};
    for (const char* name : unknownEvents) EXPECT_EQ(describeWaitEvent(name), "") << name;
}

}  // namespace
}  // namespace orx::reports
