/*
 * Tests CopyThread, which copies STATSPACK snapshots from the fixture's SRC session to TGT on a
 * thread of its own. Each test fills a CopyRequest, runs it to the end through copy(), and
 * compares per-table rows from statspackRows before and after. The tests check the outcome, the
 * message log and the progress counters. They also check that a failed or cancelled run with
 * overwrite or removeSource leaves both schemas as they were, while ignoreErrors lets a run finish
 * and keeps the failed snapshots in the source.
 */
#include "transfer/copy_thread.h"
#include "transfer/statspack_tables.h"

#include "table_rows.h"
#include "transfer_fixture.h"

#include <QThread>

namespace orx::transfer {
namespace {

using testing::kSourceDbid;
using testing::Rows;
using testing::statspackRows;

class CopyThreadTest : public testing::TransferFixture {
protected:
    // Runs a copy of `snapshots` from SRC to TGT to its end.
    std::unique_ptr<CopyThread> copy(const QStringList& snapshots, CopyRequest request = {}) {
        // Whatever the caller set, copy() always replaces the dbid, the instance and the snapshot
        // list, so callers choose only the flags.
        request.dbid = kSourceDbid;
        request.instanceNumber = 1;
        request.snapshots = snapshots;
        auto run = std::make_unique<CopyThread>(*source_, *target_, request);
        // start() followed by wait() blocks until the run's thread ends, so its outcome, messages
        // and progress are final when copy() returns.
        run->start();
        run->wait();
        return run;
    }

    // The tables a copy moves: the two it starts with and the source's discovered list.
    QStringList copiedTables() const {
        // The instance table and the snapshot table lead the list; the other tables are the ones
        // statspackTableList finds in the source.
        return QStringList{kDatabaseInstanceTable, kSnapshotTable} + statspackTableList(*source_);
    }
    // The lookup tables each STATSPACK schema keeps for itself, and the alert and option tables.
    QStringList tablesNeverCopied() const {
        // These are all STATSPACK tables of the target with every copied table removed.
        QStringList tables = testing::statspackTables(*target_);
        for (const QString& copied : copiedTables()) tables.removeAll(copied);
        return tables;
    }

    static void expectSameRows(const std::map<QString, Rows>& expected, const std::map<QString, Rows>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (const auto& [table, rows] : expected) {
            const auto found = actual.find(table);
            ASSERT_NE(found, actual.end()) << table.toStdString();
            EXPECT_EQ(rows.size(), found->second.size()) << table.toStdString();
            // Row counts are compared first, so a failure reports the size gap before the full
            // comparison.
            EXPECT_TRUE(rows == found->second) << table.toStdString();
        }
    }

    // A late per-snapshot table of the copy refuses every snapshot's rows but the first one's: a
    // unique index without the snapshot column, as a DBA might have added it by mistake.
    QString refuseLaterSnapshotsIn() {
        const QStringList tables = statspackTableList(*source_);
        const QString table = QStringLiteral("STATS$SYSSTAT");
        // The table must come after the middle of the copy's table list, so the failure happens
        // after many tables have already been written.
        EXPECT_GT(tables.indexOf(table), tables.size() / 2) << "the copy should reach it late";
        // The index leaves out snap_id, so the second snapshot's row for a statistic name clashes
        // with the first snapshot's row and raises ORA-00001.
        execute(*target_, QStringLiteral("create unique index stats$sysstat_once on stats$sysstat "
                                         "(dbid, instance_number, name)"));
        return table;
    }
};

TEST_F(CopyThreadTest, CopiesEverySnapshotRowByRowAndOverwritesToTheSameRows) {
    const QStringList snapshots = sourceSnapshots();
    // The fixture's source holds 25 snapshots.
    ASSERT_EQ(snapshots.size(), 25);
    const auto expected = statspackRows(*source_, kSourceDbid, snapshots, copiedTables());
    // The rows of tables that are never copied are taken before the copy, to show that the copy
    // leaves them untouched.
    const auto untouched = statspackRows(*target_, kSourceDbid, snapshots, tablesNeverCopied());
    std::size_t sourceRows = 0;
    for (const auto& [table, rows] : expected) sourceRows += rows.size();
    // More than 10000 source rows, so the copy works on a sizeable amount of data.
    ASSERT_GT(sourceRows, 10000u);

    // newest first, as the viewer's list gives them
    QStringList newestFirst(snapshots.rbegin(), snapshots.rend());
    // The list is passed in reverse order; the target must still end up with the same rows as the
    // source.
    const auto first = copy(newestFirst);
    ASSERT_EQ(first->outcome(), TransferRun::Outcome::Finished) << first->allMessages().join('\n').toStdString();
    EXPECT_TRUE(first->copiedEverything());
    expectSameRows(expected, statspackRows(*target_, kSourceDbid, snapshots, copiedTables()));
    expectSameRows(untouched, statspackRows(*target_, kSourceDbid, snapshots, tablesNeverCopied()));

    const QStringList messages = first->allMessages();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Copy operation started at ")));
    // Messages 1 and 2 report building the table list, and message 3 names the first table copied.
    EXPECT_EQ(messages.mid(1, 2), QStringList({"Building table list...", "Done."}));
    EXPECT_EQ(messages.at(3), QStringLiteral("Copying rows for table \"STATS$DATABASE_INSTANCE\""));
    // A table's output is a blank, a dot, then the count; the single instance row gives "1 rows
    // copied."
    EXPECT_EQ(messages.mid(4, 3), QStringList({" ", ".", "1 rows copied."}));
    EXPECT_EQ(messages.at(7), QStringLiteral("Copying rows for table \"STATS$SNAPSHOT\""));
    // STATS$SNAPSHOT holds one row for each of the 25 snapshots.
    EXPECT_TRUE(messages.contains(QStringLiteral("25 rows copied.")));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Copy operation finished at ")));
    // The progress maximum counts only the discovered tables, not the two leading ones, and it
    // reaches its maximum at the end.
    EXPECT_EQ(first->progressMaximum(), statspackTableList(*source_).size());
    EXPECT_EQ(first->progressPosition(), first->progressMaximum());

    CopyRequest overwrite;
    overwrite.overwrite = true;
    // Copying the same snapshots again with overwrite finishes and leaves exactly the source rows,
    // with no duplicates.
    const auto again = copy(newestFirst, overwrite);
    ASSERT_EQ(again->outcome(), TransferRun::Outcome::Finished) << again->allMessages().join('\n').toStdString();
    expectSameRows(expected, statspackRows(*target_, kSourceDbid, snapshots, copiedTables()));
}

TEST_F(CopyThreadTest, SecondCopyOfOtherSnapshotsSharesTheNameTablesRows) {
    const QStringList snapshots = sourceSnapshots();
    const auto expected = statspackRows(*source_, kSourceDbid, snapshots, copiedTables());
    // The two runs copy 12 and then 13 snapshots; the second must not fail on the shared rows the
    // first run already wrote.
    for (const QStringList& part : {snapshots.mid(0, 12), snapshots.mid(12)}) {
        const auto run = copy(part);
        ASSERT_EQ(run->outcome(), TransferRun::Outcome::Finished) << run->allMessages().join('\n').toStdString();
        EXPECT_TRUE(run->copiedEverything());
    }
    expectSameRows(expected, statspackRows(*target_, kSourceDbid, snapshots, copiedTables()));
}

TEST_F(CopyThreadTest, CopyingTheSameSnapshotsAgainWithoutOverwriteStopsAndChangesNothing) {
    const QStringList snapshots = sourceSnapshots().mid(0, 3);
    ASSERT_EQ(copy(snapshots)->outcome(), TransferRun::Outcome::Finished);
    // The baseline covers all 25 snapshots, not only the three copied, so any stray write is
    // caught.
    const auto before = statspackRows(*target_, kSourceDbid, sourceSnapshots());
    const auto again = copy(snapshots);
    // Without overwrite, the first duplicate key cancels the run.
    EXPECT_EQ(again->outcome(), TransferRun::Outcome::Cancelled);
    EXPECT_FALSE(again->copiedEverything());
    const QStringList messages = again->allMessages();
    const auto stop = std::ranges::find_if(messages, [](const QString& m) { return m.startsWith("Copy terminated"); });
    ASSERT_NE(stop, messages.end()) << messages.join('\n').toStdString();
    EXPECT_TRUE(stop->contains(QStringLiteral("ORA-00001"))) << stop->toStdString();
    // After the error line, the run lists the failing row's field values, starting with SNAP_ID.
    EXPECT_EQ(*std::next(stop), QStringLiteral("Field values:"));
    EXPECT_TRUE(std::next(stop, 2)->startsWith(QStringLiteral("\"SNAP_ID\" - ")));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Copy operation cancelled at ")));
    expectSameRows(before, statspackRows(*target_, kSourceDbid, sourceSnapshots()));
}

TEST_F(CopyThreadTest, FailureHalfWayLeavesTargetAndSourceAsTheyWere) {
    const QStringList snapshots = sourceSnapshots();
    refuseLaterSnapshotsIn();
    // One snapshot is copied first, so the later overwrite has target rows to replace, and those
    // rows must survive the failure.
    ASSERT_EQ(copy(snapshots.mid(0, 1))->outcome(), TransferRun::Outcome::Finished);
    const auto targetBefore = statspackRows(*target_, kSourceDbid, snapshots);
    const auto sourceBefore = statspackRows(*source_, kSourceDbid, snapshots);

    CopyRequest request;
    request.overwrite = true;
    request.removeSource = true;
    const auto run = copy(snapshots, request);
    EXPECT_EQ(run->outcome(), TransferRun::Outcome::Cancelled);
    // The copy failed, so removeSource must not have removed anything.
    EXPECT_FALSE(run->sourceRemoved());
    const QStringList messages = run->allMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("Copying rows for table \"STATS$SYSSTAT\"")));
    // Exactly one terminating error: the run stops at the first clash and does not go on.
    EXPECT_EQ(std::ranges::count_if(messages, [](const QString& m) { return m.startsWith("Copy terminated because of error: \"ORA-00001"); }), 1)
        << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Copy operation cancelled at ")));
    expectSameRows(targetBefore, statspackRows(*target_, kSourceDbid, snapshots));
    expectSameRows(sourceBefore, statspackRows(*source_, kSourceDbid, snapshots));
}

TEST_F(CopyThreadTest, IgnoringErrorsKeepsTheFailedSnapshotsInTheSource) {
    const QStringList snapshots = sourceSnapshots();
    refuseLaterSnapshotsIn();
    CopyRequest request;
    request.removeSource = true;
    // With ignoreErrors, rows that clash are reported, and the run goes on instead of being
    // cancelled.
    request.ignoreErrors = true;
    const auto run = copy(snapshots, request);
    ASSERT_EQ(run->outcome(), TransferRun::Outcome::Finished) << run->allMessages().join('\n').toStdString();
    // The run finishes, but copiedEverything reports that some rows did not arrive.
    EXPECT_FALSE(run->copiedEverything());
    EXPECT_FALSE(run->sourceRemoved());
    const QStringList messages = run->allMessages();
    // An ignored error is logged as "Error:", not "Copy terminated", and is followed by the
    // failing row's field values.
    const auto error = std::ranges::find_if(messages, [](const QString& m) { return m.startsWith("Error: \"ORA-00001"); });
    ASSERT_NE(error, messages.end());
    EXPECT_EQ(*std::next(error), QStringLiteral("Field values:"));
    // only the oldest snapshot's rows all reached the target
    EXPECT_EQ(column(*source_, QStringLiteral("select snap_id from stats$snapshot order by snap_id")), snapshots.mid(1));
    // The snapshot table itself took every snapshot; only the per-snapshot STATS$SYSSTAT rows were
    // refused after the first snapshot.
    EXPECT_EQ(column(*target_, QStringLiteral("select snap_id from stats$snapshot order by snap_id")), snapshots);
    const auto copied = statspackRows(*target_, kSourceDbid, snapshots.mid(0, 1));
    // The first snapshot's STATS$SYSSTAT rows went in, because the unique index only refuses rows
    // that repeat a name.
    EXPECT_FALSE(copied.at(QStringLiteral("STATS$SYSSTAT")).empty());
}

// The name becomes the test-name suffix; afterFirstTable makes the test wait until the copy has
// moved on to STATS$SNAPSHOT before it stops the run.
struct CancelCase {
    const char* name;
    bool afterFirstTable;
};

class CopyThreadCancelTest : public CopyThreadTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CopyThreadCancelTest, CancelLeavesTargetAndSourceAsTheyWere) {
    const QStringList snapshots = sourceSnapshots();
    // Two snapshots are copied first, so the overwrite has existing target rows that the cancel
    // must keep.
    ASSERT_EQ(copy(snapshots.mid(0, 2))->outcome(), TransferRun::Outcome::Finished);
    const auto targetBefore = statspackRows(*target_, kSourceDbid, snapshots);
    const auto sourceBefore = statspackRows(*source_, kSourceDbid, snapshots);

    CopyRequest request{.dbid = kSourceDbid, .instanceNumber = 1, .snapshots = snapshots,
                        .overwrite = true, .removeSource = true};
    CopyThread run(*source_, *target_, request);
    run.start();
    // The test polls every millisecond, and isDone() ends the wait if the run finishes before the
    // message appears.
    if (GetParam().afterFirstTable) {
        while (!run.isDone() && !run.allMessages().contains(QStringLiteral("Copying rows for table \"STATS$SNAPSHOT\"")))
            QThread::msleep(1);
    }
    // Without afterFirstTable, the stop comes right after start(), possibly before any table is
    // copied.
    run.requestStop();
    run.wait();
    EXPECT_EQ(run.outcome(), TransferRun::Outcome::Cancelled);
    EXPECT_TRUE(run.allMessages().last().startsWith(QStringLiteral("Copy operation cancelled at ")));
    expectSameRows(targetBefore, statspackRows(*target_, kSourceDbid, snapshots));
    expectSameRows(sourceBefore, statspackRows(*source_, kSourceDbid, snapshots));
}

// Each case is named by the name field of its CancelCase.
INSTANTIATE_TEST_SUITE_P(Moments, CopyThreadCancelTest,
                         ::testing::Values(CancelCase{"RightAfterStart", false}, CancelCase{"AfterFirstMessages", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orx::transfer
