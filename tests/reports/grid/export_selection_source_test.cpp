/*
 * Reads export selection trees from a repository loaded with report catalogues and checks their
 * shape. In the report modes, releases sit at the top, categories below them and reports as leaves
 * carrying their ids. The monitor mode groups orx_monitor rows by category. Each test checks an
 * inner node and compares checkedIds against direct SQL over the same tables.
 */
#include "reports/grid/export_selection_source.h"

#include "../../support/report_repository_fixture.h"

namespace orx::reports {
namespace {

class ExportSelectionSourceTest : public testing::ReportRepositoryFixture {
protected:
    // Maps node indices to captions so a whole level compares as one list.
    static QStringList captions(const ExportSelectionTree& tree, const std::vector<int>& nodes) {
        QStringList result;
        for (const int node : nodes) result.append(tree.node(node).caption);
        return result;
    }

    // Collects the first column of each result row as an integer, in the query's own order.
    std::vector<qint64> ids(const QString& sql) const {
        db::DbQuery query(*repository_);
        query.setSql(sql);
        query.open();
        std::vector<qint64> result;
        for (; !query.eof(); query.next()) result.push_back(query.field(0).asInteger());
        return result;
    }
};

TEST_F(ExportSelectionSourceTest, ReportModesHoldTheVersionsCategoriesAndReportsOfTheirKind) {
    load("9.2.0", false);
    load("10.2.", false);
    // 10.2. is loaded with the second argument both false and true; it is then the only release
    // shown in the Awr tree.
    load("10.2.", true);
    ExportSelectionTree statspack = readExportSelection(*repository_, ExportSelectionMode::Statspack);
    // Releases in number order, as every release list shows them.
    ASSERT_EQ(captions(statspack, statspack.topNodes()), QStringList({"9.2.0", "10.2."}));
    const ExportSelectionTree::Node& v92 = statspack.node(statspack.topNodes().at(0));
    EXPECT_EQ(statspack.node(v92.children.front()).caption, QStringLiteral("1. General Performance Statistics"));
    const int waits = v92.children.at(1);
    EXPECT_EQ(statspack.node(waits).caption, QStringLiteral("2. System Wait Events"));
    // A category node carries no id; only report leaves do.
    EXPECT_FALSE(statspack.node(waits).id);
    EXPECT_EQ(statspack.node(statspack.node(waits).children.front()).caption, QStringLiteral("Top Wait Events"));

    statspack.setChecked(waits, true);
    // Checking a category yields its reports' ids in the catalogue's seq order, leaving out rows
    // whose awr flag is Y.
    EXPECT_EQ(statspack.checkedIds(),
              ids(QStringLiteral("select id from worx_reports where version = '9.2.0' and category = '2. System Wait Events' "
                                 "and awr <> 'Y' order by seq")));

    const ExportSelectionTree awr = readExportSelection(*repository_, ExportSelectionMode::Awr);
    ASSERT_EQ(captions(awr, awr.topNodes()), QStringList({"10.2."}));
    const ExportSelectionTree::Node& awrVersion = awr.node(awr.topNodes().front());
    std::vector<qint64> awrIds;
    for (const int category : awrVersion.children)
        for (const int report : awr.node(category).children) awrIds.push_back(*awr.node(report).id);
    // The tree lists ids by category and position, so they are sorted before being compared with
    // the id-ordered query.
    std::sort(awrIds.begin(), awrIds.end());
    EXPECT_EQ(awrIds, ids(QStringLiteral("select id from worx_reports where awr = 'Y' order by id")));
}

TEST_F(ExportSelectionSourceTest, MonitorModeHoldsTheCategoriesAndTheirMonitorsByName) {
    // Ids are inserted out of order across categories, so the checks below show the tree orders
    // categories and monitors by name, not by id or insertion.
    const QString insert = QStringLiteral("insert into orx_monitor (id, cat, name) values (%1, '%2', '%3')");
    execute(*repository_, insert.arg(7).arg(QStringLiteral("Sessions"), QStringLiteral("Active Sessions")));
    execute(*repository_, insert.arg(3).arg(QStringLiteral("I/O"), QStringLiteral("Physical Reads")));
    execute(*repository_, insert.arg(5).arg(QStringLiteral("Sessions"), QStringLiteral("Blocked Sessions")));
    execute(*repository_, insert.arg(4).arg(QStringLiteral("Sessions"), QStringLiteral("All Sessions")));

    ExportSelectionTree monitors = readExportSelection(*repository_, ExportSelectionMode::Monitors);
    ASSERT_EQ(captions(monitors, monitors.topNodes()), QStringList({"I/O", "Sessions"}));
    const int sessions = monitors.topNodes().at(1);
    EXPECT_EQ(captions(monitors, monitors.node(sessions).children),
              QStringList({"Active Sessions", "All Sessions", "Blocked Sessions"}));
    monitors.setChecked(sessions, true);
    // The Sessions monitors come back in name order: Active (7), All (4), Blocked (5).
    EXPECT_EQ(monitors.checkedIds(), (std::vector<qint64>{7, 4, 5}));
}

}  // namespace
}  // namespace orx::reports
