/*
 * Tests the report navigator against a repository fixture loaded with prebuilt report sets.
 * ReportList gathers the categories of one version key and kind, STATSPACK or AWR, and adds a
 * trailing recently-opened category built from a RecentReports list of report ids.
 * ReportConfigTree lists every loaded version of one kind with its categories and reports. Each
 * test loads sets, calls rebuild, and checks the result against report ids and rows read or
 * written with SQL on the repository.
 */
#include "reports/catalogue/report_set_catalogue.h"
#include "reports/catalogue/report_set_loader.h"
#include "reports/navigator/recent_reports.h"
#include "reports/navigator/report_config_tree.h"
#include "reports/navigator/report_list.h"

#include "../../support/report_repository_fixture.h"

namespace orx::reports {
namespace {

class ReportNavigatorTest : public testing::ReportRepositoryFixture {
protected:
    ReportList list(const char* key, bool awr) {
        // The 4242 and 1 match the dbid and inst_num of the statistic-property row inserted in the
        // properties test, and that row is the only one the list picks up.
        return ReportList(*repository_, {QString::fromLatin1(key), awr, 4242, 1});
    }

    static QStringList captions(const ReportList& list) {
        QStringList result;
        for (const auto& category : list.categories()) result.append(category.caption);
        return result;
    }

    static QStringList titles(const std::vector<ReportNode>& reports) {
        QStringList result;
        for (const auto& report : reports) result.append(report.title);
        return result;
    }

    // Finds a loaded report's id by title, version key and kind, with the kind stored as Y or N.
    // The id is read through the fixture's count helper, which returns the query's single value.
    qint64 reportId(const QString& title, const char* key, bool awr) const {
        return count(*repository_, QStringLiteral("select id from worx_reports where title = '%1' and version = '%2' and awr = '%3'")
                                       .arg(title, QLatin1String(key), awr ? "Y" : "N"));
    }
};

TEST_F(ReportNavigatorTest, ListsTheCategoriesOfTheVersionAndKindWithRecentReportsLast) {
    // The other version and the AWR set are loaded as well, so the checks show the list takes only
    // the requested version and kind.
    load("10.2.", false);
    load("10.2.", true);
    load("9.2.0", false);
    ReportList statspack = list("10.2.", false);
    statspack.rebuild({});
    EXPECT_EQ(captions(statspack),
              QStringList({"1. General Performance Statistics", "2. System Wait Events", "3. Activity Statistics",
                           "4. Memory Statistics", "5. I/O Statistics", "6. Top SQL", "7. Segment Statistics",
                           "8. Database Response Times", "9. Stream Statistics", "Recently Opened Reports"}));
    EXPECT_FALSE(statspack.missingReportsMessage());
    const auto& io = statspack.categories().at(4);
    EXPECT_EQ(titles(io.reports), QStringList({"Tablespace I/O", "Datafile I/O", "Total Tablespaces I/O Activity",
                                               "Total Database I/O Activity", "File IO Histogram Statistics"}));
    EXPECT_TRUE(io.reports.front().predefined);
    EXPECT_EQ(io.reports.front().versionKey, QStringLiteral("10.2."));
    // A predefined report carries exactly the query text of the prebuilt report with the same
    // title.
    for (const PrebuiltReport& report : prebuiltReportSet(QStringLiteral("10.2."), false)->reports)
        if (report.title == io.reports.front().title) {
            EXPECT_EQ(io.reports.front().sql, report.query);
        }

    ReportList awr = list("10.2.", true);
    awr.rebuild({});
    // The AWR set has eight numbered categories, and the recent category still comes last.
    EXPECT_EQ(captions(awr).size(), 9);
    EXPECT_EQ(captions(awr).at(7), QStringLiteral("8. Database Response Times"));
    EXPECT_TRUE(awr.categories().back().recent);
}

TEST_F(ReportNavigatorTest, TellsHowToLoadReportsWhenTheVersionHasNone) {
    load("10.2.", false);
    // 11.1 is not loaded, so the list holds only the recent category and carries a message on how
    // to load reports.
    ReportList statspack = list("11.1.", false);
    statspack.rebuild({});
    EXPECT_EQ(captions(statspack), QStringList({"Recently Opened Reports"}));
    EXPECT_TRUE(statspack.missingReportsMessage()->startsWith(
        "No STATSPACK reports found in the repository for the current version of Oracle. Select the current "));
    // Only STATSPACK 10.2 is loaded, so the AWR list of the same version gets the AWR form of the
    // message.
    ReportList awr = list("10.2.", true);
    awr.rebuild({});
    EXPECT_TRUE(awr.missingReportsMessage()->endsWith(
        "load pre-defined reports for the required version of AWR using \"Reinstall Pre-Built AWR Reports To "
        "Repository\" link."));
}

TEST_F(ReportNavigatorTest, RecentReportsKeepTheTenNewestFirstAndSkipDeletedOnes) {
    load("10.2.", false);
    const ReportSet& set = *prebuiltReportSet(QStringLiteral("10.2."), false);
    RecentReports recent;
    QStringList opened;
    // Eleven reports are opened in order, and each one is new to the list. Prepending keeps the
    // expected titles newest first.
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(recent.opened(reportId(set.reports.at(i).title, "10.2.", false)));
        opened.prepend(set.reports.at(i).title);
    }
    // Report 5 is still among the ten newest, so opening it again returns false and the count
    // stays at ten.
    EXPECT_FALSE(recent.opened(reportId(set.reports.at(5).title, "10.2.", false)));
    EXPECT_EQ(recent.ids().size(), 10);

    ReportList reports = list("10.2.", false);
    reports.rebuild(recent);
    // The recent category lists the ten newest first, and the first report opened has dropped out.
    EXPECT_EQ(titles(reports.categories().back().reports), opened.mid(0, 10));

    // After the newest report is deleted, rebuildRecent skips its id, leaving the other nine in
    // order.
    execute(*repository_, QStringLiteral("delete from worx_reports where title = '%1'").arg(set.reports.at(10).title));
    reports.rebuildRecent(recent);
    EXPECT_EQ(titles(reports.categories().back().reports), opened.mid(1, 9));
}

TEST_F(ReportNavigatorTest, ReportsCarryTheDatabasesStatisticProperties) {
    load("10.2.", false);
    const qint64 waits = reportId(QStringLiteral("Top Wait Events"), "10.2.", false);
    const QString insert = QStringLiteral("insert into orx_alert_def (id, rep_id, dbid, inst_num, stat_name) values (%1, %2, %3, 1, '%4')");
    // The property row for dbid 4242 belongs to this list, while the row for dbid 9999 belongs to
    // another database and must not appear.
    execute(*repository_, insert.arg(1).arg(waits).arg(4242).arg(QStringLiteral("db file sequential read - Waits")));
    execute(*repository_, insert.arg(2).arg(waits).arg(9999).arg(QStringLiteral("another database")));
    ReportList reports = list("10.2.", false);
    reports.rebuild({});
    const ReportNode* node = reports.findReport(waits);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->properties.size(), 1u);
    EXPECT_EQ(node->properties.front().statName, QStringLiteral("db file sequential read - Waits"));
}

TEST_F(ReportNavigatorTest, ConfigurationTreesHoldVersionsCategoriesAndReportsOfTheirKind) {
    load("9.2.0", false);
    load("10.2.", false);
    load("11.1.", true);
    ReportConfigTree statspack(false);
    statspack.rebuild(*repository_);
    // Only the two STATSPACK versions appear; the AWR 11.1 set belongs to the other tree.
    ASSERT_EQ(statspack.versions().size(), 2u);
    EXPECT_EQ(statspack.caption(), QStringLiteral("Configure STATSPACK Reports"));
    // By release number, not as text.
    EXPECT_EQ(statspack.versions().at(0).caption, QStringLiteral("STATSPACK Version 9.2.0"));
    EXPECT_EQ(statspack.versions().at(1).caption, QStringLiteral("STATSPACK Version 10.2."));
    const auto& waits = statspack.versions().at(0).categories.at(1);
    EXPECT_EQ(waits.caption, QStringLiteral("2. System Wait Events"));
    EXPECT_EQ(waits.reports.size(), 7u);
    EXPECT_EQ(waits.reports.front().title, QStringLiteral("Top Wait Events"));

    ReportConfigTree awr(true);
    awr.rebuild(*repository_);
    ASSERT_EQ(awr.versions().size(), 1u);
    EXPECT_EQ(awr.versions().front().caption, QStringLiteral("AWR Version 11.1."));
    // The AWR tree takes its category captions from the AWR set, whose last caption differs from
    // the STATSPACK "Stream Statistics".
    EXPECT_EQ(awr.versions().front().categories.back().caption, QStringLiteral("9. Streams Statistics"));
}

}  // namespace
}  // namespace orx::reports
