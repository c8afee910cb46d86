/*
 * Checks the STATSPACK setup page: its parameter grid for each release, loading, saving,
 * reverting, running a snapshot with the grid's values, and its space figures, plus
 * takeNewSnapshot. loaded() opens an instance of the release through AdminFixture, builds a
 * StatspackSetup whose change callback shows a "history changed" message, and loads the grid.
 * Tests then edit values by parameter name and read rows back through rowOf. In a snapshot run,
 * the order of prompt texts shows that the callback comes between the confirmation and the success
 * message.
 */
#include "transfer/administration/statspack_setup.h"
#include "transfer/administration/take_new_snapshot.h"

#include "admin_fixture.h"

#include <QRegularExpression>

namespace orx::testing {
namespace {

using transfer::StatspackParameterRow;
using transfer::StatspackSetup;

// Expected grid names after I_DBID and I_INSTANCE_NUMBER: 8.1.7 has these only, 9.2 adds kNineZero
// then kSegments, and 10.2 further adds I_OLD_SQL_CAPTURE_MTH.
const QStringList kThresholds = {"I_SNAP_LEVEL",       "I_SESSION_ID",       "I_UCOMMENT",      "I_NUM_SQL",
                                 "I_EXECUTIONS_TH",    "I_PARSE_CALLS_TH",   "I_DISK_READS_TH", "I_BUFFER_GETS_TH"};
const QStringList kNineZero = {"I_SHARABLE_MEM_TH", "I_VERSION_COUNT_TH"};
const QStringList kSegments = {"I_SEG_PHY_READS_TH", "I_SEG_LOG_READS_TH", "I_SEG_BUFF_BUSY_TH", "I_SEG_ROWLOCK_W_TH",
                               "I_SEG_ITL_WAITS_TH", "I_SEG_CR_BKS_SD_TH", "I_SEG_CU_BKS_SD_TH"};

// Throws instead of returning a default, so a missing parameter ends the test with an error.
const StatspackParameterRow& rowOf(const StatspackSetup& setup, const QString& name) {
    for (const StatspackParameterRow& row : setup.rows())
        if (row.name == name) return row;
    throw std::runtime_error("no row " + name.toStdString());
}

// Drops the last three characters and parses the rest, so "128.5 KB" gives 128.5; a missing suffix
// only fails the expectation.
double kilobytes(const QString& shown) {
    EXPECT_TRUE(shown.endsWith(" KB")) << shown.toStdString();
    return shown.chopped(3).toDouble();
}

class StatspackSetupTest : public AdminFixture {
protected:
    // Replaces any earlier setup with one bound to the current session and loads it; the returned
    // reference lives as long as setup_.
    StatspackSetup& loaded(const std::string& version) {
        open(version);
        setup_ = std::make_unique<StatspackSetup>(session(), prompts_, [this] { prompts_.message("history changed", PromptKind::Information); });
        setup_->load();
        return *setup_;
    }
    // Kept as a member so a test can reset it before the session it uses.
    std::unique_ptr<StatspackSetup> setup_;
};

struct GridCase {
    std::string version;
    QStringList parameters;  // after I_DBID and I_INSTANCE_NUMBER
};

TEST_F(StatspackSetupTest, GridHoldsTheParametersOfTheReleaseWithTheirStoredValues) {
    const GridCase cases[] = {
        {"8.1.7.4.0", kThresholds},
        {"9.2.0.8.0", kThresholds + kNineZero + kSegments},
        {"10.2.0.4.0", kThresholds + kNineZero + kSegments + QStringList{"I_OLD_SQL_CAPTURE_MTH"}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.version);
        // Resets the setup before the session it uses, and removes the old directory, so each
        // release gets a fresh instance of its own.
        setup_.reset();
        session_.reset();
        dir_.remove();
        dir_ = QTemporaryDir();  // a fresh instance per release
        const StatspackSetup& setup = loaded(c.version);
        QStringList names;
        for (const StatspackParameterRow& row : setup.rows()) names.append(row.name);
        // The grid keeps a fixed order: the two read-only identity rows first, then the release's
        // parameters.
        EXPECT_EQ(names, QStringList({"I_DBID", "I_INSTANCE_NUMBER"}) + c.parameters);
        EXPECT_EQ(setup.title(), "Setup STATSPACK Repository \"ADM\"");
        const StatspackParameterRow& dbid = rowOf(setup, "I_DBID");
        EXPECT_EQ(dbid.caption, "I_DBID (NUMBER)");
        EXPECT_EQ(dbid.help, "Database Identifier");
        EXPECT_TRUE(dbid.readOnly);
        EXPECT_EQ(dbid.value, "4711");
        EXPECT_TRUE(rowOf(setup, "I_INSTANCE_NUMBER").readOnly);
        const StatspackParameterRow& level = rowOf(setup, "I_SNAP_LEVEL");
        EXPECT_FALSE(level.readOnly);
        EXPECT_EQ(level.value, value("select snap_level from stats$statspack_parameter"));
        EXPECT_FALSE(level.value.isEmpty());
        EXPECT_TRUE(level.help.startsWith("Snapshot Level. Level 0 captures general statistics"));
        // The help text has no space after "levels.", and the check keeps that exact form.
        EXPECT_TRUE(level.help.contains("lower levels.Level 6 (only 9.0.1 or later)"));
        const StatspackParameterRow& comment = rowOf(setup, "I_UCOMMENT");
        EXPECT_EQ(comment.caption, "I_UCOMMENT (VARCHAR2)");
        EXPECT_FALSE(comment.numeric);
        EXPECT_EQ(rowOf(setup, "I_NUM_SQL").help, "Count of SQL statements to gather for \"TOP Resource SQL\" reports. Default is 50.");
    }
}

TEST_F(StatspackSetupTest, ParameterWithoutAColumnStaysEmptyAndHasNoHelp) {
    StatspackSetup& setup = loaded("10.2.0.4.0");
    session().commit();
    run("alter table stats$statspack_parameter drop column num_sql");
    // After num_sql is dropped, reloading shows I_NUM_SQL with an empty value, while the other
    // rows still read their own columns.
    setup.load();
    EXPECT_EQ(rowOf(setup, "I_NUM_SQL").value, "");
    EXPECT_EQ(rowOf(setup, "I_EXECUTIONS_TH").value, value("select executions_th from stats$statspack_parameter"));
    EXPECT_EQ(rowOf(setup, "I_OLD_SQL_CAPTURE_MTH").help, "");
}

TEST_F(StatspackSetupTest, SaveStoresTheGridAndShowsTheStoredValues) {
    StatspackSetup& setup = loaded("9.2.0.8.0");
    setup.setValue("I_SNAP_LEVEL", "6");
    // The padded " 77 " is stored as 77, and the grid then shows the stored form.
    setup.setValue("I_NUM_SQL", " 77 ");
    setup.setValue("I_UCOMMENT", "nightly");
    setup.setValue("I_DBID", "1");  // read-only: ignored
    ASSERT_TRUE(setup.save());
    EXPECT_EQ(prompts_.texts(), QStringList{"Changes successfully saved to the repository."});
    EXPECT_EQ(value("select snap_level || ',' || num_sql || ',' || ucomment from stats$statspack_parameter where dbid = 4711"),
              "6,77,nightly");
    EXPECT_EQ(rowOf(setup, "I_NUM_SQL").value, "77");
    // Another session sees it: the change was committed.
    const auto otherSession = openSession(root(), "perfstat/perfstat@ADM");
    db::DbQuery other(*otherSession);
    other.setSql("select snap_level from stats$statspack_parameter");
    other.open();
    EXPECT_EQ(other.field(0).asText(), "6");
}

// A non-number in a numeric row makes both save and runSnapshot stop with one warning each before
// sending anything, hence exactly two prompt entries and no confirmation; the stored level and the
// snapshot count stay as they were.
TEST_F(StatspackSetupTest, NumericRowThatIsNoNumberIsRefusedBeforeAnythingIsSent) {
    StatspackSetup& setup = loaded("10.2.0.4.0");
    const QString level = value("select snap_level from stats$statspack_parameter");
    setup.setValue("I_SNAP_LEVEL", "10");
    setup.setValue("I_EXECUTIONS_TH", "many");
    const int snapshots = snapshotCount();
    EXPECT_FALSE(setup.save());
    EXPECT_FALSE(setup.runSnapshot());
    ASSERT_EQ(prompts_.entries().size(), 2);
    EXPECT_EQ(prompts_.entries()[0].text, "\"many\" is not a valid number for I_EXECUTIONS_TH.");
    EXPECT_EQ(prompts_.entries()[0].kind, PromptKind::Warning);
    EXPECT_EQ(value("select snap_level from stats$statspack_parameter"), level);
    EXPECT_EQ(snapshotCount(), snapshots);
}

TEST_F(StatspackSetupTest, RevertReadsTheStoredValuesAgain) {
    StatspackSetup& setup = loaded("10.2.0.4.0");
    const QString stored = rowOf(setup, "I_SNAP_LEVEL").value;
    setup.setValue("I_SNAP_LEVEL", "10");
    EXPECT_EQ(rowOf(setup, "I_SNAP_LEVEL").value, "10");
    setup.revert();
    // Revert drops the unsaved edit by reading the repository again.
    EXPECT_EQ(rowOf(setup, "I_SNAP_LEVEL").value, stored);
}

// The snapshot takes the grid's values without keeping them, on every release's snap.
TEST_F(StatspackSetupTest, RunSnapTakesASnapshotWithTheGridsParameters) {
    // Each release gets a fresh directory and cleared prompts, so the expected list holds only
    // this run's texts.
    for (const std::string version : {"9.2.0.8.0", "10.2.0.4.0", "11.1.0.7.0"}) {
        SCOPED_TRACE(version);
        setup_.reset();
        session_.reset();
        dir_ = QTemporaryDir();
        prompts_.clear();
        StatspackSetup& setup = loaded(version);
        const QString last = value("select max(snap_id) from stats$snapshot");
        const QString stored = value("select snap_level from stats$statspack_parameter");
        // The stored level must differ from 6, or the check that the stored value is unchanged
        // would prove nothing.
        ASSERT_NE(stored, "6");
        setup.setValue("I_SNAP_LEVEL", "6");
        setup.setValue("I_UCOMMENT", "by hand");
        prompts_.answer(true);
        ASSERT_TRUE(setup.runSnapshot());
        EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to run STATSPACK.SNAP procedure?", "history changed",
                                                 "Snapshot has been successfully taken."}));
        // Only the new snapshot, with a snap_id above the old maximum, must carry the grid's level
        // and comment.
        EXPECT_EQ(value("select snap_level || ',' || ucomment from stats$snapshot where snap_id > " + last), "6,by hand");
        EXPECT_EQ(value("select snap_level from stats$statspack_parameter"), stored) << "the grid is not kept";
    }
}

TEST_F(StatspackSetupTest, RunSnapNotConfirmedTakesNothing) {
    StatspackSetup& setup = loaded("10.2.0.4.0");
    const int snapshots = snapshotCount();
    prompts_.answer(false);
    EXPECT_FALSE(setup.runSnapshot());
    EXPECT_EQ(snapshotCount(), snapshots);
    EXPECT_EQ(prompts_.texts(), QStringList{"Are you sure to run STATSPACK.SNAP procedure?"});
}

TEST_F(StatspackSetupTest, SpaceFiguresDescribeThePerfstatSchemaAndGrowWithTheHistory) {
    StatspackSetup& setup = loaded("10.2.0.4.0");
    const transfer::StatspackSpace before = setup.space();
    EXPECT_EQ(before.owner, "PERFSTAT");
    EXPECT_GT(kilobytes(before.usedSpace), 0);
    EXPECT_EQ(before.tablespace, value("select tablespace_name from user_tables where table_name = 'STATS$SNAPSHOT'"));
    EXPECT_FALSE(before.tablespace.isEmpty());
    EXPECT_GT(kilobytes(before.tablespaceFreeSpace), 0);
    // freePercent has exactly two decimals and a percent sign, for example 42.17%.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d\\d%$").match(before.freePercent).hasMatch()) << before.freePercent.toStdString();
    // Six snaps run directly through the package add history; after load() the used space must
    // have grown.
    for (int i = 0; i < 6; ++i) run("begin statspack.snap; end;");
    setup.load();
    EXPECT_GT(kilobytes(setup.space().usedSpace), kilobytes(before.usedSpace));
}

// The declined call and the confirmed call each show the question; only the confirmed one adds a
// snapshot, calls the change callback once and shows the success text, whose trailing space is
// part of the expected string.
TEST_F(StatspackSetupTest, TakeNewSnapshotAddsOneSnapshotWhenConfirmed) {
    open("10.2.0.4.0");
    const int snapshots = snapshotCount();
    int changes = 0;
    prompts_.answer(false);
    EXPECT_FALSE(transfer::takeNewSnapshot(session(), prompts_, [&] { ++changes; }));
    EXPECT_EQ(snapshotCount(), snapshots);
    prompts_.answer(true);
    EXPECT_TRUE(transfer::takeNewSnapshot(session(), prompts_, [&] { ++changes; }));
    EXPECT_EQ(snapshotCount(), snapshots + 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prompts_.texts(), QStringList({"Are you sure to manually take a new STATSPACK snapshot now?",
                                             "Are you sure to manually take a new STATSPACK snapshot now?",
                                             "A new STATSPACK snapshot has been successfully taken. "}));
}

}  // namespace
}  // namespace orx::testing
