/*
 * Checks how schedules for saved statistics are opened, shown, saved and removed through
 * ScheduleEditor, and how they end up in the orx_sched table. Each test opens an editor over the
 * fixture's repository and prompt recorder for one or more statistics made with saved(), then
 * calls save or remove with the indexes of the entries to act on. The results are read back
 * through ScheduleStore or with count queries. A rollback before each count shows that only rows
 * the editor committed are counted. Refusals are checked by the last text the prompt recorder
 * received.
 */
#include "alerting/schedule_editor.h"
#include "alerting/schedule_store.h"
#include "repository/db/date_expression.h"

#include "alerting_fixture.h"

namespace orx::testing {
namespace {

// Adds three helpers to the alerting fixture: an editor factory, one fully filled settings value,
// and an index list that covers every entry.
class ScheduleTest : public AlertingFixture {
protected:
    // Builds a new editor on each call over the same repository and prompt recorder, so two
    // editors in one test see each other's committed rows.
    alerting::ScheduleEditor editor() { return alerting::ScheduleEditor(*repository_, prompts_); }

    // Every field differs from the defaults that a new entry shows in
    // ANewEntryShowsTheDefaultsAndAnUnsavedStatisticIsRefused (kind, interval, times, step,
    // printing, file name). A matching round trip therefore proves that each field was stored
    // rather than defaulted.
    static alerting::ScheduleSettings settings() {
        alerting::ScheduleSettings settings;
        settings.active = true;
        settings.nextDate = QDate(2026, 3, 5);
        settings.interval = QStringLiteral("trunc(sysdate) + 8/24");
        settings.kind = alerting::ScheduleKind::WeekDays;
        settings.dayCount = 2;
        settings.weekCount = 3;
        // Seven flags, one per day. The count query below expects them stored as the text
        // '1010001', one character per flag in this order.
        settings.weekDays = {true, false, true, false, false, false, true};
        settings.fromTime = QTime(8, 0);
        settings.toTime = QTime(18, 30);
        settings.step = 2;
        settings.printActive = true;
        settings.printer = QStringLiteral("Office");
        settings.saveFile = true;
        settings.fileName = QStringLiteral("daily chart");
        return settings;
    }

    // Returns 0 to n-1 for n entries, so save acts on every entry. An editor with no entries gives
    // an empty list.
    static std::vector<std::size_t> all(const alerting::ScheduleEditor& editor) {
        std::vector<std::size_t> indexes(editor.entries().size());
        for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
        return indexes;
    }
};

TEST_F(ScheduleTest, FiveSelectedStatisticsGetFiveRowsWithTheirOwnStatisticAndKind) {
    std::vector<alerting::StatisticProperty> statistics;
    // i % 2 == 1 makes "stat 1" and "stat 3" AWR statistics and the other three not, so the awr
    // check below sees both kinds.
    for (int i = 0; i < 5; ++i) statistics.push_back(saved(QStringLiteral("stat %1").arg(i), i % 2 == 1));
    alerting::ScheduleEditor schedules = editor();
    ASSERT_TRUE(schedules.openForStatistics(statistics));
    ASSERT_TRUE(schedules.save(settings(), all(schedules)));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Successfully saved to the repository."));
    // The rollback discards anything left uncommitted, so the five rows counted afterwards must
    // each have been committed by save.
    repository_->rollback();  // each row is committed

    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched")), 5);
    for (const alerting::StatisticProperty& statistic : statistics) {
        SCOPED_TRACE(statistic.statName.toStdString());
        // idOfStatistic finds the schedule by its statistic id, so each of the five statistics
        // must have a schedule of its own.
        const auto id = alerting::ScheduleStore(*repository_).idOfStatistic(statistic.id);
        ASSERT_TRUE(id);
        const auto stored = alerting::ScheduleStore(*repository_).find(*id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->awr, statistic.awr);
        EXPECT_EQ(stored->settings, settings());
    }
    // Checks the stored text forms in one query: WeekDays is kept as kind 1, the times as hh24:mi,
    // the next date at midnight and the flags as 'Y'. All five rows must match.
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched where weekdays = '1010001' and kind = 1 and "
                                    "to_char(from_tm,'hh24:mi') = '08:00' and to_char(to_tm,'hh24:mi') = '18:30' and "
                                    "to_char(next_date,'yyyy-mm-dd hh24:mi') = '2026-03-05 00:00' and print_active = "
                                    "'Y' and save_file = 'Y' and file_name = 'daily chart' and step = 2")),
              5);
}

// Reopening a statistic that already has a schedule brings back that schedule's id and settings,
// and a later save updates the one row instead of inserting another.
TEST_F(ScheduleTest, AScheduledStatisticOpensWithItsScheduleAndIsUpdatedNotAddedAgain) {
    const alerting::StatisticProperty statistic = saved(QStringLiteral("user calls"));
    alerting::ScheduleEditor first = editor();
    ASSERT_TRUE(first.openForStatistics({statistic}));
    ASSERT_TRUE(first.save(settings(), {0}));

    alerting::ScheduleEditor again = editor();
    ASSERT_TRUE(again.openForStatistics({statistic}));
    ASSERT_EQ(again.entries().size(), 1u);
    EXPECT_EQ(again.entries()[0].scheduleId, first.entries()[0].scheduleId);
    EXPECT_EQ(again.show(0), settings());
    alerting::ScheduleSettings changed = settings();
    changed.toTime = QTime(6, 0);  // earlier than the start: the service simply finds nothing
    changed.printActive = false;
    // Save accepts an empty printer here because printActive is false. The "Printer field is
    // empty." refusal below happens with printing on.
    changed.printer.clear();
    ASSERT_TRUE(again.save(changed, {0}));
    repository_->rollback();
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched")), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched where print_active = 'N' and "
                                    "to_char(to_tm,'hh24:mi') = '06:00'")),
              1);
}

// A single unsaved statistic in the list refuses the whole open. A later open with only saved
// statistics works on the same editor.
TEST_F(ScheduleTest, ANewEntryShowsTheDefaultsAndAnUnsavedStatisticIsRefused) {
    const alerting::StatisticProperty statistic = saved(QStringLiteral("user calls"));
    alerting::ScheduleEditor schedules = editor();
    alerting::StatisticProperty unsaved;
    EXPECT_FALSE(schedules.openForStatistics({statistic, unsaved}));
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Please, save the statistic's properties to the repository before modifying schedule."));

    ASSERT_TRUE(schedules.openForStatistics({statistic}));
    const auto shown = schedules.show(0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->active);
    EXPECT_EQ(shown->nextDate, QDate::currentDate().addDays(1));
    EXPECT_EQ(shown->interval, QStringLiteral("sysdate + 1"));
    EXPECT_EQ(shown->kind, alerting::ScheduleKind::DayCount);
    EXPECT_EQ(shown->dayCount, 1);
    EXPECT_EQ(alerting::weekDaysText(shown->weekDays), QStringLiteral("1111111"));
    EXPECT_EQ(shown->fromTime, QTime(0, 0));
    EXPECT_EQ(shown->toTime, QTime(23, 59));
    EXPECT_EQ(shown->step, 1);
    EXPECT_FALSE(shown->printActive);
    EXPECT_TRUE(shown->saveFile);
    EXPECT_EQ(shown->fileName, statistic.statName);
}

// Each case breaks two fields, so the message proves which check runs first. Case one empties both
// the next date and the interval and gets only the next-date message. The order this traces is:
// next date, interval, from time, to time, interval expression, printer, file name.
TEST_F(ScheduleTest, SavingChecksInOrderAndWritesNothingWhenRefused) {
    alerting::ScheduleEditor schedules = editor();
    ASSERT_TRUE(schedules.openForStatistics({saved(QStringLiteral("user calls"))}));
    using Change = void (*)(alerting::ScheduleSettings&);
    // The interval cases show which expressions are refused: a dangling operator, a statement
    // separator, a subquery, a union, a comment, and even plain arithmetic without sysdate.
    const std::pair<Change, const char*> cases[] = {
        {[](auto& s) { s.nextDate = {}; s.interval.clear(); }, "Next date field cannot be empty"},
        {[](auto& s) { s.interval = QStringLiteral("  "); s.fromTime = {}; }, "Interval field cannot be empty"},
        {[](auto& s) { s.fromTime = {}; s.toTime = {}; }, "From Time field cannot be empty"},
        {[](auto& s) { s.toTime = {}; s.interval = QStringLiteral("sysdate +"); }, "To Time field cannot be empty"},
        {[](auto& s) { s.interval = QStringLiteral("sysdate +"); s.printer.clear(); }, "Invalid expression specification."},
        {[](auto& s) { s.interval = QStringLiteral("sysdate from dual; drop table orx_sched"); }, "Invalid expression specification."},
        {[](auto& s) { s.interval = QStringLiteral("(select sysdate from dual)"); }, "Invalid expression specification."},
        {[](auto& s) { s.interval = QStringLiteral("1 union select sysdate from dual"); }, "Invalid expression specification."},
        {[](auto& s) { s.interval = QStringLiteral("sysdate /* */ + 1"); }, "Invalid expression specification."},
        {[](auto& s) { s.interval = QStringLiteral("1 + 1"); }, "Invalid expression specification."},
        {[](auto& s) { s.printer.clear(); s.fileName.clear(); }, "Printer field is empty."},
        {[](auto& s) { s.fileName.clear(); }, "File name field is empty."},
    };
    // The same editor takes every case in turn, so a refusal must leave it ready for the next
    // save.
    for (const auto& [change, message] : cases) {
        alerting::ScheduleSettings refused = settings();
        change(refused);
        EXPECT_FALSE(schedules.save(refused, {0})) << message;
        EXPECT_EQ(prompts_.lastText(), QString::fromUtf8(message));
    }
    repository_->rollback();
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched")), 0);
    // The one orx_alert_def row is the statistic saved for the editor; no schedule row was written
    // by any refused save.
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_def")), 1);
}

// Only a and b get schedules. Removing entries 1 and 2 (b and the unscheduled c) still succeeds
// after the confirmation answered yes, and leaves only a's entry and row.
TEST_F(ScheduleTest, RemoveDeletesTheSelectedSchedulesAndTheirEntries) {
    const auto a = saved(QStringLiteral("a"));
    const auto b = saved(QStringLiteral("b"));
    const auto c = saved(QStringLiteral("c"));
    alerting::ScheduleEditor schedules = editor();
    ASSERT_TRUE(schedules.openForStatistics({a, b, c}));
    ASSERT_TRUE(schedules.save(settings(), {0, 1}));  // c stays unscheduled
    prompts_.answer(true);
    ASSERT_TRUE(schedules.remove({1, 2}));
    repository_->rollback();
    ASSERT_EQ(schedules.entries().size(), 1u);
    EXPECT_EQ(schedules.entries()[0].statId, a.id);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched")), 1);
    EXPECT_EQ(number(QStringLiteral("select stat_id from orx_sched")), a.id);
}

// branch(dbid, instance, awr) lists the schedules of one kind for the database 4242/1. The non-AWR
// call finds only the statspack statistic, and the AWR call finds the other.
TEST_F(ScheduleTest, TheBranchesListTheirKindAndAVanishedRowIsReported) {
    const auto statspack = saved(QStringLiteral("sp"));
    const auto awr = saved(QStringLiteral("awr"), true);
    alerting::ScheduleEditor schedules = editor();
    ASSERT_TRUE(schedules.openForStatistics({statspack, awr}));
    ASSERT_TRUE(schedules.save(settings(), {0, 1}));
    alerting::ScheduleStore store(*repository_);
    const auto branch = store.branch(4242, 1, false);
    ASSERT_EQ(branch.size(), 1u);
    EXPECT_EQ(branch[0].statName, statspack.statName);
    EXPECT_EQ(store.branch(4242, 1, true).at(0).schedule.statId, awr.id);

    alerting::ScheduleEditor node = editor();
    // The node editor holds the schedule taken from the branch. Once its row is deleted
    // underneath, show(0) returns nothing and reports the missing schedule.
    node.openSchedule(branch[0].statName, branch[0].schedule);
    store.remove(branch[0].schedule.id);
    EXPECT_FALSE(node.show(0));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Unable to find schedule information."));
}

}  // namespace
}  // namespace orx::testing
