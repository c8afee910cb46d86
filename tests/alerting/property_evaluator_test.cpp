/*
 * Checks PropertyEvaluator against the report runner on a shared recorded history of DB102. For
 * several reports on STATSPACK and AWR, a property picked from a grid cell must evaluate to the
 * number the grid shows, both for the interval it was picked from and for a later one. The other
 * tests check that a property whose row is absent yields no value, and that statspackSnapshotIds
 * lists exactly the snapshots the catalogue shows for an instance.
 */
#include "alerting/property_duplication.h"
#include "alerting/property_evaluator.h"
#include "alerting/property_picker.h"
#include "reports/execution/report_runner.h"
#include "reports/snapshots/snapshot_catalogue.h"

#include "../support/report_history.h"

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

// A property's value over an interval is the number the report grid shows for its cell over the
// same interval, on DB102's STATSPACK and AWR histories.
TEST(PropertyEvaluator, EqualsTheGridValueOfTheSameReportAndInterval) {
    struct Case {
        bool awr;
        const char* title;
    };
    const Case cases[] = {{false, "Instance Activity Statistics"},
                          {false, "Top Wait Events"},
                          {false, "Top SQL with High Buffer Gets"},
                          {true, "Instance Activity Statistics"},
                          {true, "Top SQL with High Buffer Gets"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.awr ? "AWR " : "STATSPACK ") + c.title);
        auto database = ReportHistory::instance().database(c.awr);
        auto repository = ReportHistory::instance().repository();
        reports::SnapshotCatalogue catalogue(*database, c.awr);
        const reports::DatabaseEntry entry = catalogue.databases().at(0);
        const auto snapshots = catalogue.snapshots(entry);  // newest first
        // Snapshots come newest first, so index 5 is older than index 2 and `begin` comes before
        // `end`.
        const qint64 begin = snapshots.at(5).snapId;
        const qint64 end = snapshots.at(2).snapId;
        // Looks up the stored report by its title, version "10.2." and kind flag.
        const qint64 id = ReportHistory::number(
            *repository, QStringLiteral("select id from worx_reports where title = '%1' and version = '10.2.' and awr = '%2'")
                             .arg(QString::fromLatin1(c.title), reports::awrFlag(c.awr)));
        const reports::ReportNode report = reports::ReportRunner(*repository).readReport(id);
        const reports::ReportTable table = reports::ReportRunner::run(report, *database, {entry, begin, end});
        ASSERT_GE(table.rows.size(), 2u);

        std::vector<charts::GridCell> cells;
        // Picks every column after the first, which names the row, in up to four rows.
        // PropertyPicker builds properties from them, with no known properties and an empty book.
        for (int row = 0; row < std::min<int>(4, static_cast<int>(table.rows.size())); ++row)
            for (int column = 1; column < static_cast<int>(table.columns.size()); ++column) cells.push_back({row, column});
        alerting::PropertyList known;
        charts::ChartBook book;
        const auto picked = alerting::PropertyPicker(known, book, charts::SeriesType::Line)
                                .pick({report, entry, c.awr, table, cells});
        ASSERT_GE(picked.size(), 2u);

        const alerting::PropertyEvaluator evaluator(*database);
        int numbers = 0;
        for (const alerting::StatisticProperty* property : picked) {
            SCOPED_TRACE(property->statName.toStdString());
            int row = 0;
            while (table.rows[static_cast<std::size_t>(row)].value(0) != property->referenceValue) ++row;
            const QString shown = table.rows[static_cast<std::size_t>(row)].value(property->fieldNumber);
            const std::optional<double> value = evaluator.value(*property, begin, end);
            // An empty grid cell must give no value and a filled one some value. Values are
            // compared as the grid formats them, with two decimals, so 2.5 must read "2.50".
            ASSERT_EQ(value.has_value(), !shown.isEmpty());
            if (!value) continue;
            EXPECT_EQ(QString::asprintf("%.2f", *value), shown);
            numbers += *value != 0 ? 1 : 0;
        }
        // Guards against a pass in which every value is zero and the comparisons prove little.
        EXPECT_GE(numbers, 1) << "some cell holds a number other than zero";
        // Another interval gives the value of that interval, not the one the property was made from.
        const qint64 later = snapshots.at(1).snapId;
        // The interval from `end` to `later` directly follows the first one; evaluating the first
        // picked property over it must match this second grid.
        const reports::ReportTable other = reports::ReportRunner::run(report, *database, {entry, end, later});
        const alerting::StatisticProperty& first = *picked.front();
        for (const QStringList& row : other.rows)
            if (row.value(0) == first.referenceValue) {
                const auto value = evaluator.value(first, end, later);
                ASSERT_TRUE(value);
                EXPECT_EQ(QString::asprintf("%.2f", *value), row.value(first.fieldNumber));
            }
    }
}

TEST(PropertyEvaluator, AnIntervalWithoutTheRowHasNoValue) {
    auto database = ReportHistory::instance().database(false);
    reports::SnapshotCatalogue catalogue(*database, false);
    const reports::DatabaseEntry entry = catalogue.databases().at(0);
    alerting::StatisticProperty property;
    property.dbid = entry.dbid;
    property.instanceNumber = entry.instanceNumber;
    // A hand-built property over sysstat with end-snapshot and dbid binds. A statistic name that
    // is not present gives no value, while "user commits" gives one.
    property.query = QStringLiteral("select name, value from stats$sysstat where snap_id = :pEndSnap and dbid = :pDbId");
    property.referenceField = QStringLiteral("name");
    property.referenceValue = QStringLiteral("no such statistic");
    property.fieldNumber = 1;
    const auto snapshots = catalogue.snapshots(entry);
    // Index 1 is the older snapshot and index 0 the newest.
    EXPECT_FALSE(alerting::PropertyEvaluator(*database).value(property, snapshots.at(1).snapId, snapshots.at(0).snapId));
    property.referenceValue = QStringLiteral("user commits");
    EXPECT_TRUE(alerting::PropertyEvaluator(*database).value(property, snapshots.at(1).snapId, snapshots.at(0).snapId));
}

TEST(StatspackSnapshotIds, AreTheSnapshotsOfTheInstance) {
    auto database = ReportHistory::instance().database(false);
    reports::SnapshotCatalogue catalogue(*database, false);
    const reports::DatabaseEntry entry = catalogue.databases().at(0);
    std::set<qint64> listed;
    for (const reports::Snapshot& snapshot : catalogue.snapshots(entry)) listed.insert(snapshot.snapId);
    // The ids must equal the catalogue's set exactly; dbid + 1 has no snapshots, so its set is
    // empty.
    EXPECT_EQ(alerting::statspackSnapshotIds(*database, entry.dbid, entry.instanceNumber), listed);
    EXPECT_TRUE(alerting::statspackSnapshotIds(*database, entry.dbid + 1, entry.instanceNumber).empty());
}

}  // namespace
}  // namespace orx::testing
