/*
 * Tests the report page's snapshot-interval selection over the generated DB102 history, run once
 * for STATSPACK and once for AWR through the bool parameter. SetUp empties the stored ranges, then
 * builds the catalogue over the history, the saved ranges over the repository, and the selection
 * over both with scripted prompts. It then loads the databases and chooses the single one.
 * Expected ids are read from the snapshot table through snap and onDay rather than written in.
 * Further tests cover quick-range generation and its refusals, trend ranges, the first snapshots
 * of an empty history, and the filtering of older releases.
 */
#include "reports/snapshots/interval_selection.h"
#include "reports/snapshots/quick_range_generator.h"

#include "../../support/report_history.h"

#include <gtest/gtest.h>

namespace orx::reports {
namespace {

using orx::testing::ReportHistory;

// The report page's selectors over DB102, of one kind.
class IntervalSelectionTest : public ::testing::TestWithParam<bool> {
protected:
    // Both kinds store ranges in the same repository table. Emptying it keeps ranges saved by
    // earlier tests, of either kind, out of this one.
    void SetUp() override {
        database_ = ReportHistory::instance().database(awr());
        repository_ = ReportHistory::instance().repository();
        ReportHistory::execute(*repository_, QStringLiteral("delete from orx_stored_snap_ranges"));
        // This order matters, since each object keeps references to the ones built before it.
        catalogue_ = std::make_unique<SnapshotCatalogue>(*database_, awr());
        ranges_ = std::make_unique<SavedSnapshotRanges>(*repository_, awr());
        selection_ = std::make_unique<IntervalSelection>(prompts_, *catalogue_, *ranges_);
        // An ASSERT in SetUp skips the test body, so no test runs without a chosen database.
        ASSERT_EQ(selection_->loadDatabases().size(), 1u);
        selection_->chooseDatabase(0);
    }

    bool awr() const { return GetParam(); }
    QString table() const { return awr() ? "dba_hist_snapshot" : "stats$snapshot"; }
    QString timeColumn() const { return awr() ? "end_interval_time" : "snap_time"; }

    // The snapshot id the history itself names for a condition on its snapshots.
    qint64 snap(const char* aggregate, const QString& condition) const {
        // The condition is pasted in as it stands. snap("max", "1 = 1") becomes "select
        // max(snap_id) from stats$snapshot where 1 = 1" for STATSPACK.
        return ReportHistory::number(*database_, QStringLiteral("select %1(snap_id) from %2 where %3")
                                                     .arg(QLatin1String(aggregate), table(), condition));
    }
    qint64 onDay(const char* aggregate, const char* day) const {
        // For AWR, onDay("min", "2026-03-04") asks for the lowest snap_id whose end_interval_time
        // falls on that calendar day.
        return snap(aggregate, QStringLiteral("trunc(%1) = to_date('%2', 'yyyy-mm-dd')").arg(timeColumn(), day));
    }
    IntervalSelection::Interval interval(qint64 start, qint64 finish) const { return {start, finish}; }

    // Members are destroyed in reverse order, so selection_ goes before the ranges and catalogue
    // it refers to, and those go before the sessions.
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    ScriptedPrompts prompts_;
    std::unique_ptr<SnapshotCatalogue> catalogue_;
    std::unique_ptr<SavedSnapshotRanges> ranges_;
    std::unique_ptr<IntervalSelection> selection_;
};

TEST_P(IntervalSelectionTest, ListsTheDatabaseAndItsSnapshotsNewestFirst) {
    const DatabaseEntry& entry = selection_->databases().front();
    EXPECT_EQ(entry.key, QStringLiteral("DB102:1"));
    EXPECT_EQ(entry.dbid, ReportHistory::kDbid);
    EXPECT_EQ(entry.versionPrefix, QStringLiteral("10.2."));
    const auto& snapshots = selection_->snapshots();
    // The list runs newest first, so its front is the highest snap_id and its back the lowest.
    ASSERT_EQ(snapshots.size(), 73u);
    EXPECT_EQ(snapshots.front().snapId, snap("max", "1 = 1"));
    EXPECT_EQ(snapshots.back().snapId, snap("min", "1 = 1"));
    const QString first = QString::number(snapshots.back().snapId);
    // AWR shows each snapshot's begin-to-end period, while STATSPACK shows a single time. Each
    // kind also shows a different level.
    EXPECT_EQ(snapshots.back().display,
              awr() ? first + " ,01 Mar 26 23:00 - 02 Mar 26 00:00, Startup 01 Mar 26 23:00, Level 1"
                    : first + " , 02 Mar 26 00:00, Startup 01 Mar 26 23:00, Level 7");
    // Choosing a database selects the two newest snapshots, with the older one as start.
    EXPECT_EQ(selection_->interval(), interval(snapshots.at(1).snapId, snapshots.at(0).snapId));
    EXPECT_EQ(selection_->caption("Top Wait Events"), QStringLiteral("Current Database \"DB102:1\", Report \"Top Wait Events\""));
}

TEST_P(IntervalSelectionTest, ShortcutsPickTheirStretchOfTheHistory) {
    // Going by the expectation, "today" in this history is 4 March 2026.
    selection_->applyToday();
    EXPECT_EQ(selection_->interval(), interval(onDay("min", "2026-03-04"), onDay("max", "2026-03-04")));

    selection_->applyStartup();
    const QString sinceRestart = QStringLiteral("startup_time = (select max(startup_time) from %1)").arg(table());
    // Startup runs from the first snapshot taken under the latest startup time to the newest
    // snapshot. The next check proves a restart happened, so this is not just the whole history.
    EXPECT_EQ(selection_->interval(), interval(snap("min", sinceRestart), snap("max", "1 = 1")));
    EXPECT_GT(snap("min", sinceRestart), snap("min", "1 = 1"));

    selection_->applyParticularDay(QDate(2026, 3, 2));
    EXPECT_EQ(selection_->interval(), interval(onDay("min", "2026-03-02"), onDay("max", "2026-03-02")));

    // Days are counted back from today, and From must be below To. With today 4 March, (1, 2)
    // starts on 2 March (two days back) and finishes on 3 March (one day back).
    EXPECT_TRUE(selection_->applyFromDaysAgo(1, 2));
    EXPECT_EQ(selection_->interval(), interval(onDay("min", "2026-03-02"), onDay("max", "2026-03-03")));
    // None of these shortcuts shows a prompt.
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

TEST_P(IntervalSelectionTest, ADayWithoutSnapshotsKeepsOnlyTheNewestAsFinish) {
    // With no snapshot on that day, only the newest snapshot is kept, as finish.
    selection_->applyParticularDay(QDate(2026, 2, 20));
    EXPECT_EQ(selection_->interval(), (IntervalSelection::Interval{std::nullopt, snap("max", "1 = 1")}));

    // Without the fallback, From Days Ago leaves both selectors empty when the days have no snapshot.
    EXPECT_TRUE(selection_->applyFromDaysAgo(30, 40));
    EXPECT_EQ(selection_->interval(), (IntervalSelection::Interval{}));
}

// An equal pair and an inverted pair are both refused with the same prompt. The selection stays as
// it was.
TEST_P(IntervalSelectionTest, FromDaysAgoRefusesAnInvertedRangeAndKeepsTheSelection) {
    selection_->applyToday();
    const auto before = selection_->interval();
    for (const auto& [from, to] : {std::pair{3, 3}, std::pair{5, 2}}) {
        // Clearing first ensures lastText comes from this call and not the previous one.
        prompts_.clear();
        EXPECT_FALSE(selection_->applyFromDaysAgo(from, to));
        EXPECT_EQ(prompts_.lastText(), QStringLiteral("Invalid days interval specified. The start interval field From must "
                                                      "be always less than end day interval field To."));
        EXPECT_EQ(selection_->interval(), before);
    }
}

TEST_P(IntervalSelectionTest, RemembersTheIntervalByIdsAcrossDatabaseChanges) {
    const qint64 start = onDay("min", "2026-03-03");
    const qint64 finish = onDay("max", "2026-03-03");
    selection_->setStart(start);
    selection_->setFinish(finish);
    // Reloading and choosing again keeps the start and finish ids.
    selection_->loadDatabases();
    selection_->chooseDatabase(0);
    EXPECT_EQ(selection_->interval(), interval(start, finish));
    selection_->setStart(999999);
    EXPECT_EQ(selection_->interval().start, std::nullopt) << "an id not in the list selects nothing";
}

TEST_P(IntervalSelectionTest, SavedRangesBelongToTheirKind) {
    selection_->applyToday();
    prompts_.clear();
    // An empty name is refused before anything is stored.
    EXPECT_FALSE(selection_->saveRange(QString()));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("The snapshot range name is not specified."));
    ASSERT_TRUE(selection_->saveRange(QStringLiteral("today")));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Successfully saved to the repository."));
    ASSERT_EQ(selection_->savedRanges().size(), 1u);

    // The other kind neither lists nor deletes it.
    auto other = ReportHistory::instance().database(!awr());
    // This is the other kind's catalogue and ranges, over the same repository.
    SnapshotCatalogue otherCatalogue(*other, !awr());
    SavedSnapshotRanges otherRanges(*repository_, !awr());
    IntervalSelection otherSelection(prompts_, otherCatalogue, otherRanges);
    otherSelection.loadDatabases();
    otherSelection.chooseDatabase(0);
    EXPECT_TRUE(otherSelection.savedRanges().empty());
    prompts_.answer(true);
    // Deleting reports success in the other kind, but the range saved under this kind is still
    // there.
    EXPECT_TRUE(otherSelection.deleteRange(QStringLiteral("today")));
    EXPECT_EQ(ranges_->list(*selection_->database()).size(), 1u);

    // The name is taken: No keeps the stored range, Yes replaces it.
    selection_->applyParticularDay(QDate(2026, 3, 2));
    // The name is already taken, so the scripted answer decides whether the save goes ahead.
    prompts_.answer(false);
    EXPECT_FALSE(selection_->saveRange(QStringLiteral("today")));
    EXPECT_EQ(ranges_->list(*selection_->database()).front().start, onDay("min", "2026-03-04"));
    prompts_.answer(true);
    EXPECT_TRUE(selection_->saveRange(QStringLiteral("today")));
    EXPECT_EQ(ranges_->list(*selection_->database()).front().start, onDay("min", "2026-03-02"));

    selection_->applyToday();
    // Loading by name replaces the Today interval with the stored 2 March ids.
    EXPECT_TRUE(selection_->loadRange(QStringLiteral("today")));
    EXPECT_EQ(selection_->interval(), interval(onDay("min", "2026-03-02"), onDay("max", "2026-03-02")));
    prompts_.answer(true);
    EXPECT_TRUE(selection_->deleteRange(QStringLiteral("today")));
    EXPECT_TRUE(selection_->savedRanges().empty());
}

TEST_P(IntervalSelectionTest, ASavedRangeWhoseSnapshotsAreGoneChangesNothing) {
    // These ids are outside the history, as if their snapshots had been purged.
    ranges_->save(*selection_->database(), {QStringLiteral("purged"), 999990, 999999});
    selection_->chooseDatabase(0);
    const auto before = selection_->interval();
    // Loading fails and leaves the interval unchanged, because the stored ids match no listed
    // snapshot.
    EXPECT_FALSE(selection_->loadRange(QStringLiteral("purged")));
    EXPECT_EQ(selection_->interval(), before);
}

TEST_P(IntervalSelectionTest, TrendRangesCheckTheIntervalBeforeAdding) {
    TrendRanges& trend = selection_->trendRanges();
    struct Case {
        std::optional<qint64> start, finish;
        const char* message;
    };
    // A missing start, a missing finish, equal ids and an inverted pair are each refused with
    // their own prompt.
    const Case refused[] = {{std::nullopt, 5, "Start snapshot is not specified."},
                            {5, std::nullopt, "Finish snapshot is not specified."},
                            {5, 5, "Invalid snapshot interval is specified."},
                            {6, 5, "Invalid snapshot interval is specified."}};
    for (const Case& c : refused) {
        EXPECT_FALSE(trend.add(c.start, c.finish));
        EXPECT_EQ(prompts_.lastText(), QLatin1String(c.message));
    }
    EXPECT_TRUE(trend.add(120, 134));
    // The same pair is accepted a second time.
    EXPECT_TRUE(trend.add(120, 134));
    EXPECT_TRUE(trend.add(1, 2));
    trend.remove({0, 2});
    ASSERT_EQ(trend.ranges().size(), 1u);
    // A range is shown as start and finish joined by a hyphen.
    EXPECT_EQ(TrendRanges::displayText(trend.ranges().front()), QStringLiteral("120-134"));
}

TEST_P(IntervalSelectionTest, QuickRangesByDayWeekAndMonth) {
    QuickRangeGenerator generator(*database_, awr());
    const DatabaseEntry& entry = *selection_->database();
    const QDate today(2026, 3, 4);
    using Type = QuickRangeGenerator::IntervalType;

    // A Day request from 1 March for ten days gives one range per qualifying day, from the first
    // snapshot in the start hour to the last snapshot in the finish hour.
    QuickRangeGenerator::Request days{QDate(2026, 3, 1), Type::Day};
    days.count = 10;
    days.startTime = QTime(8, 0);
    days.finishTime = QTime(17, 0);
    days.weekDays[2] = false;  // Tuesday, 3 March
    const auto dayRanges = generator.generate(entry, days, today);
    // 1 March has no snapshot, 3 March is off, and today is not over before 08:00 has come.
    ASSERT_EQ(dayRanges.size(), 1u);
    const QString day2 = QStringLiteral("trunc(%1) = to_date('2026-03-02', 'yyyy-mm-dd') and to_char(%1, 'hh24') = '%2'");
    // On 2 March, the range starts at the lowest snapshot of hour 08 and ends at the highest
    // snapshot of hour 17.
    EXPECT_EQ(dayRanges.front().start, snap("min", day2.arg(timeColumn(), "08")));
    EXPECT_EQ(dayRanges.front().end, snap("max", day2.arg(timeColumn(), "17")));

    // Starting five days before today: one week, ending with today's last snapshot.
    QuickRangeGenerator::Request week{QDate(2026, 2, 28), Type::Week};
    week.count = 5;
    EXPECT_TRUE(generator.generate(entry, week, today).empty()) << "28 February has no snapshot to start from";
    week.startDate = QDate(2026, 3, 2);
    const auto weekRanges = generator.generate(entry, week, today);
    ASSERT_EQ(weekRanges.size(), 1u);
    // Generated ranges carry no name.
    EXPECT_EQ(weekRanges.front(), (SnapshotRange{QString(), onDay("min", "2026-03-02"), onDay("max", "2026-03-04")}));

    QuickRangeGenerator::Request month{QDate(2026, 3, 3), Type::Month};
    month.count = 1;
    // A one-month request from 3 March also stops at today's last snapshot.
    EXPECT_EQ(generator.generate(entry, month, today),
              (std::vector<SnapshotRange>{{QString(), onDay("min", "2026-03-03"), onDay("max", "2026-03-04")}}));
}

TEST(QuickRangeRequest, RefusesWhatCannotGenerate) {
    QuickRangeGenerator::Request request;
    // The start date is checked before the week days.
    EXPECT_EQ(QuickRangeGenerator::refusal(request), QStringLiteral("The start date is not specified."));
    request.startDate = QDate(2026, 3, 1);
    request.weekDays.fill(false);
    EXPECT_EQ(QuickRangeGenerator::refusal(request), QStringLiteral("Please, check at least one week day."));
    request.type = QuickRangeGenerator::IntervalType::Week;
    // With every week day off, only the Day type is refused; Week passes, and an empty string
    // means no refusal.
    EXPECT_EQ(QuickRangeGenerator::refusal(request), QString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntervalSelectionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Awr" : "Statspack"; });

TEST(SnapshotCatalogue, AnEmptyHistoryStartsWithTwoSnapshots) {
    for (const bool awr : {false, true}) {
        // FRESH is a database with no snapshot history of either kind.
        auto database = ReportHistory::instance().database(awr, QStringLiteral("FRESH"));
        SnapshotCatalogue catalogue(*database, awr);
        ASSERT_TRUE(catalogue.databases().empty());
        // A zero wait lets both first snapshots be taken immediately, one after the other.
        catalogue.takeInitialSnapshots(std::chrono::milliseconds(0));
        const auto databases = catalogue.databases();
        ASSERT_EQ(databases.size(), 1u);
        EXPECT_EQ(catalogue.snapshots(databases.front()).size(), 2u);
        EXPECT_EQ(catalogue.initialSnapshotsMessage(),
                  awr ? "Two initial AWR snapshots have been taken." : "Two initial STATSPACK snapshots have been taken.");
    }
}

TEST(SnapshotCatalogue, ListsOnlyInstancesOfTheNewestRelease) {
    auto database = ReportHistory::instance().database(false);
    ReportHistory::execute(*database, QStringLiteral("insert into stats$database_instance (dbid, instance_number, "
                                                     "db_name, instance_name, host_name, version, startup_time, snap_id) "
                                                     "values (77, 1, 'OLDDB', 'olddb', 'h', '9.2.0.8.0', "
                                                     "to_date('2026-01-01', 'yyyy-mm-dd'), 1)"));
    SnapshotCatalogue catalogue(*database, false);
    const auto databases = catalogue.databases();
    // The row is deleted right after reading and before any ASSERT, so a failing check cannot
    // leave it in the shared history.
    ReportHistory::execute(*database, QStringLiteral("delete from stats$database_instance where dbid = 77"));
    ASSERT_EQ(databases.size(), 1u);
    EXPECT_EQ(databases.front().key, QStringLiteral("DB102:1"));
}

}  // namespace
}  // namespace orx::reports
