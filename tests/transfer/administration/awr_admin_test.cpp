/*
 * Tests the STATSPACK administration classes in their AWR mode, which each one takes as a trailing
 * true flag, on demo instances opened as SYS. Each test builds an instance through
 * AdminFixture::open. It then drives the settings grid, the space figures, a manual snapshot,
 * range removal or the information page. Each test checks both the texts recorded by prompts_ and
 * the AWR dictionary tables behind them. The grid test rebuilds the whole instance for each
 * release.
 */
#include "reports/snapshots/snapshot_catalogue.h"
#include "transfer/administration/statspack_database_information.h"
#include "transfer/administration/statspack_range_removal.h"
#include "transfer/administration/statspack_setup.h"
#include "transfer/administration/take_new_snapshot.h"

#include "admin_fixture.h"

namespace orx::testing {
namespace {

using transfer::StatspackParameterRow;
using transfer::StatspackSetup;

// Linear search by parameter name; throwing, rather than returning, makes a missing row fail the
// test with its name instead of yielding a bad reference.
const StatspackParameterRow& rowOf(const StatspackSetup& setup, const QString& name) {
    for (const StatspackParameterRow& row : setup.rows())
        if (row.name == name) return row;
    throw std::runtime_error("no row " + name.toStdString());
}

// The administration pages in their AWR mode, on SYS's Automatic Workload Repository.
class AwrAdminTest : public AdminFixture {
protected:
    void openAwr(const std::string& version) { open(version, QStringLiteral("sys/sys@ADM")); }
    StatspackSetup& loadedSetup(const std::string& version) {
        openAwr(version);
        // The empty callback and the trailing true build the setup in AWR mode; load must run
        // before rows, title or space are read.
        setup_ = std::make_unique<StatspackSetup>(session(), prompts_, std::function<void()>{}, true);
        setup_->load();
        return *setup_;
    }
    int awrSnapshotCount() { return value(QStringLiteral("select count(*) from dba_hist_snapshot")).toInt(); }
    // The dbid 4711 matches the one AdminFixture::open gives ADM, so this reads the demo
    // instance's own control row.
    QString setting(const QString& column) { return value("select " + column + " from sys.wrm$_wr_control where dbid = 4711"); }

    std::unique_ptr<StatspackSetup> setup_;
};

struct AwrGridCase {
    std::string version;
    QStringList rows;
};

TEST_F(AwrAdminTest, SettingsGridShowsTheReleasesParametersInMinutes) {
    const AwrGridCase cases[] = {
        {"10.1.0.5.0", {"RETENTION", "INTERVAL", "DBID"}},
        {"10.2.0.4.0", {"RETENTION", "INTERVAL", "TOPNSQL", "DBID"}},
        {"11.1.0.7.0", {"RETENTION", "INTERVAL", "TOPNSQL", "DBID"}},
    };
    for (const AwrGridCase& c : cases) {
        SCOPED_TRACE(c.version);
        // The setup was built on the session, and the session on the old instance, so both go
        // before dir_ is replaced, which deletes the previous instances root.
        setup_.reset();
        session_.reset();
        dir_ = QTemporaryDir();
        const StatspackSetup& setup = loadedSetup(c.version);
        QStringList names;
        for (const StatspackParameterRow& row : setup.rows()) names.append(row.name);
        EXPECT_EQ(names, c.rows);
        EXPECT_EQ(setup.title(), "Setup AWR Repository \"ADM\"");
        // The grid shows minutes while wrm$_wr_control stores seconds; for example, 60 in the grid
        // must match 3600 stored.
        EXPECT_EQ(rowOf(setup, "RETENTION").value.toDouble() * 60, setting("retention_num").toDouble());
        EXPECT_EQ(rowOf(setup, "INTERVAL").value.toDouble() * 60, setting("snapint_num").toDouble());
        EXPECT_TRUE(rowOf(setup, "INTERVAL").help.startsWith("The interval between each snapshot, in units of minutes."));
        const StatspackParameterRow& dbid = rowOf(setup, "DBID");
        EXPECT_TRUE(dbid.readOnly);
        EXPECT_EQ(dbid.value, "4711");
        EXPECT_FALSE(rowOf(setup, "RETENTION").readOnly);
        // 10.1 has no TOPNSQL row, so these checks run only for the releases that list it.
        if (c.rows.contains("TOPNSQL")) {
            // The overload numbered 1 takes topnsql as a number.
            EXPECT_EQ(rowOf(setup, "TOPNSQL").caption, "TOPNSQL (NUMBER)");
            EXPECT_EQ(rowOf(setup, "TOPNSQL").value, setting("topnsql"));
            EXPECT_TRUE(rowOf(setup, "TOPNSQL").help.endsWith(" The setting will have a minimum value of 30  and a maximum value of 100000000."));
        }
    }
}

TEST_F(AwrAdminTest, SpaceFiguresCountOnlySysRepositorySegments) {
    const StatspackSetup& setup = loadedSetup("10.2.0.4.0");
    const transfer::StatspackSpace& space = setup.space();
    EXPECT_EQ(space.owner, "SYS");
    // Computes the expected figure independently: bytes over 1024 for SYS segments with any of the
    // three repository prefixes; the page must show the same number followed by " KB".
    const QString expected = value("select sum(bytes)/1024 from dba_segments where owner = 'SYS' and (segment_name like 'WRH$%' "
                                   "or segment_name like 'WRI$%' or segment_name like 'WRM$%')");
    // Ensures there are segments to count, so that the comparison below does not pass with two
    // empty figures.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(space.usedSpace, expected + " KB");
    EXPECT_EQ(space.tablespace, value("select tablespace_name from dba_tables where owner = 'SYS' and table_name = 'WRM$_SNAPSHOT'"));
    EXPECT_FALSE(space.tablespace.isEmpty());
}

TEST_F(AwrAdminTest, SaveStoresMinutesAsOraclesSecondsAndRefusesWhatIsNoNumber) {
    StatspackSetup& setup = loadedSetup("10.2.0.4.0");
    setup.setValue("INTERVAL", "many");
    // A non-numeric value makes save fail and leaves a message naming both the value and the
    // parameter.
    EXPECT_FALSE(setup.save());
    EXPECT_EQ(prompts_.lastText(), "\"many\" is not a valid number for INTERVAL.");
    setup.setValue("INTERVAL", "30");
    setup.setValue("RETENTION", "10080");
    setup.setValue("DBID", "1");  // read-only: ignored
    ASSERT_TRUE(setup.save());
    EXPECT_EQ(prompts_.lastText(), "Changes successfully saved to the repository.");
    // Worked conversion: 30 minutes times 60 is 1800 seconds, and 10080 minutes times 60 is 604800
    // seconds, one week.
    EXPECT_EQ(setting("snapint_num"), "1800");
    EXPECT_EQ(setting("retention_num"), "604800");
    // After saving, the grid still shows minutes, not the seconds stored.
    EXPECT_EQ(rowOf(setup, "INTERVAL").value, "30");
    EXPECT_FALSE(setup.runSnapshot()) << "AWR mode has no snapshot with parameters";
}

TEST_F(AwrAdminTest, TakeNewSnapshotAddsOneAwrSnapshotWhenConfirmed) {
    openAwr("11.1.0.7.0");
    const int snapshots = awrSnapshotCount();
    prompts_.answer(false);
    // A declined confirmation returns false and leaves the count unchanged; the callback argument
    // is optional and omitted here.
    EXPECT_FALSE(transfer::takeNewAwrSnapshot(session(), prompts_));
    EXPECT_EQ(awrSnapshotCount(), snapshots);
    prompts_.answer(true);
    int changes = 0;
    // The callback runs once for the new snapshot, which is why changes ends at 1.
    EXPECT_TRUE(transfer::takeNewAwrSnapshot(session(), prompts_, [&] { ++changes; }));
    EXPECT_EQ(awrSnapshotCount(), snapshots + 1);
    EXPECT_EQ(changes, 1);
    // Both confirmations are recorded, the declined one included, followed by the success text
    // with its trailing space.
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to manually take a new AWR snapshot now?",
                                             "Are you sure to manually take a new AWR snapshot now?",
                                             "A new AWR snapshot has been successfully taken. "}));
}

TEST_F(AwrAdminTest, RangeRemovalDropsTheRangeThroughOraclesProcedure) {
    openAwr("10.2.0.4.0");
    transfer::StatspackRangeRemoval removal(session(), prompts_, true);
    removal.choice().load();
    ASSERT_EQ(removal.choice().databaseIndex(), 0);
    // Because the list is newest first, index 2 is older than index 1, so its id is the range's
    // low end.
    const auto snapshots = removal.choice().snapshots();  // newest first
    ASSERT_GE(snapshots.size(), 4u);
    EXPECT_EQ(static_cast<int>(snapshots.size()), awrSnapshotCount());
    const qint64 low = snapshots[2].snapId;
    const qint64 high = snapshots[1].snapId;
    // Start 1 is the newer snapshot and finish 2 the older one, so this range runs backwards in
    // time.
    removal.choice().setStart(1);
    removal.choice().setFinish(2);
    EXPECT_FALSE(removal.remove()) << "a finish before its start is refused";
    EXPECT_EQ(prompts_.lastText(), "Invalid snapshot interval is selected.");
    // Swapping puts the start on the older snapshot and the finish on the newer, a range covering
    // exactly those two snapshots.
    removal.choice().setStart(2);
    removal.choice().setFinish(1);
    prompts_.answer(true);
    ASSERT_TRUE(removal.remove());
    EXPECT_EQ(prompts_.lastText(), "Selected snapshot data successfully removed from the AWR repository.");
    EXPECT_EQ(value(QString("select count(*) from dba_hist_snapshot where snap_id between %1 and %2").arg(low).arg(high)), "0");
    EXPECT_EQ(static_cast<int>(removal.choice().snapshots().size()), awrSnapshotCount());
    // Exactly two snapshots went away, and the choice's list, read again, agrees with the
    // dictionary.
    EXPECT_EQ(static_cast<int>(snapshots.size()), awrSnapshotCount() + 2);
}

TEST_F(AwrAdminTest, InformationPageReadsTheAwrViewsAndRemovesChosenSnapshots) {
    openAwr("10.2.0.4.0");
    // The arguments are dbid 4711, instance 1, the name ADM and the AWR flag; the title joins name
    // and instance as "ADM:1".
    transfer::StatspackDatabaseInformation information(session(), prompts_, 4711, 1, "ADM", true);
    EXPECT_EQ(information.title(), "AWR Database/Snapshot Information for \"ADM:1\"");
    const auto rows = information.databaseRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().name.toUpper(), "DBID");
    const auto snapshots = information.snapshots();
    ASSERT_GE(snapshots.size(), 3u);
    // Each display begins with the snapshot id and " , ", and it carries the instance's startup
    // time.
    EXPECT_TRUE(snapshots.front().display.startsWith(QString::number(snapshots.front().snapId) + " , "));
    EXPECT_TRUE(snapshots.front().display.contains(", Startup ")) << snapshots.front().display.toStdString();
    EXPECT_FALSE(information.snapshotRows(snapshots.front().snapId).empty());

    // Picks the first and third snapshots and skips the second, so removal goes by id, not by
    // range; the middle snapshot must survive.
    const std::vector<qint64> chosen = {snapshots[0].snapId, snapshots[2].snapId};
    prompts_.answer(true);
    ASSERT_TRUE(information.removeSnapshots(chosen));
    EXPECT_EQ(prompts_.lastText(), "Selected snapshot have been successfully removed from the repository.");
    EXPECT_EQ(information.snapshots().size(), snapshots.size() - 2);
    EXPECT_EQ(value(QString("select count(*) from dba_hist_snapshot where snap_id = %1").arg(snapshots[1].snapId)), "1");
    EXPECT_FALSE(information.removeDatabase()) << "AWR keeps its databases";

    // A dbid with no AWR history yields no rows and leaves a message rather than raising an error.
    transfer::StatspackDatabaseInformation unknown(session(), prompts_, 1, 1, "NONE", true);
    EXPECT_TRUE(unknown.databaseRows().empty());
    EXPECT_EQ(prompts_.lastText(), "Unable to find information in the AWR repository about the selected database.");
}

}  // namespace
}  // namespace orx::testing
