/*
 * Exercises report execution from bind-name extraction and title classification down to running
 * catalogue reports against a recorded snapshot history. The fixture takes the first catalogued
 * database and two snapshot ids from its list. run() keeps the required order prepare, execute,
 * loaded, which lets ReportExecution tell a repeated request from a new one. Other tests check the
 * refusals reported through ScriptedPrompts, the formatting of result cells and the propagation of
 * database errors. They also check the per-statement delta rows that SqlStatisticsScratch writes
 * for an interval.
 */
#include "reports/execution/report_binds.h"
#include "reports/execution/report_execution.h"
#include "reports/execution/report_title_kinds.h"
#include "reports/execution/sql_statistics_scratch.h"
#include "reports/snapshots/snapshot_catalogue.h"
#include "repository/db/db_error.h"

#include "../../support/report_history.h"

#include <gtest/gtest.h>

namespace orx::reports {
namespace {

using orx::testing::ReportHistory;

// Bind names match case-insensitively but come back in one canonical spelling, listed once (:PDBID
// and :pdbid both give pDbID); a longer word that only starts with a known name, such as :pDbIdx
// or :pEndSnap2, is not bound.
TEST(ReportBinds, NamesOnlyTheParametersTheTextUses) {
    struct Case {
        const char* sql;
        QStringList binds;
    };
    const Case cases[] = {
        {"select * from t where snap_id between :pBgnSnap and :pEndSnap", {"pBgnSnap", "pEndSnap"}},
        {"select :PDBID, :pdbid, :pInstNum from dual", {"pDbID", "pInstNum"}},
        {"select :pDbIdx, :pEndSnap2 from dual", {}},
        {"select 1 from dual", {}},
        {"begin x(:pInstNum); end;", {"pInstNum"}},
    };
    for (const Case& c : cases) EXPECT_EQ(namedReportBinds(QString::fromLatin1(c.sql)), c.binds) << c.sql;
}

// Matching ignores case and repeated spaces, but Top 5 Wait Events matches neither kind;
// fitsRowHeights is a separate test that also holds for titles of neither kind, such as Top SQL
// With High Buffer Gets.
TEST(ReportTitleKinds, TellReportsThatGetADescriptionColumn) {
    struct Case {
        const char* title;
        bool statistics, events, fitted;
    };
    const Case cases[] = {
        {"Instance Activity Statistics", true, false, true},
        {"instance  activity statistics", true, false, true},
        {"Top Wait Events", false, true, true},
        {"Top  Wait Events", false, true, true},
        {"Top 5 Wait Events", false, false, false},
        {"Top SQL With High Buffer Gets", false, false, true},
        {"Background Process Wait Events", false, true, true},
        {"Library Cache", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(isActivityStatisticReport(c.title), c.statistics);
        EXPECT_EQ(isWaitEventReport(c.title), c.events);
        EXPECT_EQ(fitsRowHeights(c.title), c.fitted);
    }
}

// Running reports of the repository's catalogue over DB102's STATSPACK history.
class ReportExecutionTest : public ::testing::Test {
protected:
    // Index 5 is used as start and index 2 as finish, and the runs below pass prepare's
    // start-before-finish check, so the list is not in ascending order; it must hold at least six
    // snapshots.
    void SetUp() override {
        database_ = ReportHistory::instance().database(false);
        repository_ = ReportHistory::instance().repository();
        SnapshotCatalogue catalogue(*database_, false);
        entry_ = catalogue.databases().at(0);
        const auto snapshots = catalogue.snapshots(entry_);
        begin_ = snapshots.at(5).snapId;
        end_ = snapshots.at(2).snapId;
    }

    // Finds the id of a 10.2. report whose awr flag is N by exact title; the title is pasted into
    // the SQL, so it must not contain a quote.
    qint64 reportId(const QString& title) const {
        return ReportHistory::number(*repository_,
                                     QStringLiteral("select id from worx_reports where title = '%1' and version = '10.2.' "
                                                    "and awr = 'N'")
                                         .arg(title));
    }

    qint64 addReport(const QString& title, const QString& sql) const {
        return ReportHistory::addReport(*repository_, title, sql);
    }

    // Returns nullopt when prepare refuses, leaving its message in prompts_; loaded() runs only
    // after execute returns, so a throwing execute never marks the request as shown.
    std::optional<ReportTable> run(ReportExecution& execution, qint64 id, std::optional<qint64> begin,
                                   std::optional<qint64> end) {
        const auto prepared = execution.prepare(id, &entry_, begin, end);
        if (!prepared) return std::nullopt;
        ReportTable table = ReportExecution::execute(*prepared, *database_);
        execution.loaded(*prepared);
        return table;
    }

    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    DatabaseEntry entry_;
    qint64 begin_ = 0;
    qint64 end_ = 0;
    // Collects the texts prepare would show to the user so tests can compare exact messages; tests
    // clear it between cases.
    ScriptedPrompts prompts_;
};

TEST_F(ReportExecutionTest, RefusesAMissingOrInvertedIntervalAndAMissingReport) {
    ReportExecution execution(prompts_, *repository_);
    const qint64 id = reportId(QStringLiteral("Top Wait Events"));
    struct Case {
        qint64 id;
        std::optional<qint64> begin, end;
        const char* message;
    };
    // Equal start and finish snapshots are refused just like a reversed pair, and each refusal
    // yields exactly one prompt.
    const Case cases[] = {
        {id, std::nullopt, 5, "Start snapshot is not specified."},
        {id, 5, std::nullopt, "Finish snapshot is not specified."},
        {id, 5, 5, "Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."},
        {id, 6, 5, "Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."},
        {987654, 5, 6, "The specified report cannot be found in the repository."},
    };
    for (const Case& c : cases) {
        prompts_.clear();
        EXPECT_FALSE(execution.prepare(c.id, &entry_, c.begin, c.end));
        EXPECT_EQ(prompts_.texts(), QStringList{QLatin1String(c.message)});
    }
    prompts_.clear();
    // A null database entry is refused silently, with no prompt at all.
    EXPECT_FALSE(execution.prepare(id, nullptr, 5, 6)) << "no database selected runs nothing";
    EXPECT_TRUE(prompts_.texts().isEmpty());
}

TEST_F(ReportExecutionTest, RunsTheSameReportAndIntervalOnlyOnce) {
    ReportExecution execution(prompts_, *repository_);
    const qint64 id = reportId(QStringLiteral("Top Wait Events"));
    ASSERT_TRUE(run(execution, id, begin_, end_)) << prompts_.texts().join(u'|').toStdString() << " id " << id;
    // After a successful load, the identical request is refused; a different finish counts as new,
    // and forget() clears the memory so even the last request runs again.
    EXPECT_FALSE(run(execution, id, begin_, end_)) << "the grid keeps what it shows";
    EXPECT_TRUE(run(execution, id, begin_, end_ + 1)) << "another finish runs again";
    execution.forget();
    EXPECT_TRUE(run(execution, id, begin_, end_ + 1)) << "an edited report runs again";
}

TEST_F(ReportExecutionTest, BindsOnlyWhatTheTextNamesAndJoinsTheTwoHalvesOfALongText) {
    ReportExecution execution(prompts_, *repository_);
    // The word "pEndSnap" is split between query and query1.
    const QString padding = QStringLiteral("select /*%1*/ :pBgnSnap b, :pEndS").arg(QString(3980, u'x'));
    const QString sql = padding.left(4000) + padding.mid(4000) + QStringLiteral("nap e, :pDbIdx x from dual");
    ASSERT_GT(sql.size(), 4000);
    const auto table = run(execution, addReport(QStringLiteral("Binds"), sql), begin_, end_);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 1u);
    // pBgnSnap shows in the first column as a plain integer, pEndSnap after the first column gets
    // two decimals, and :pDbIdx, not a known name, yields an empty cell.
    EXPECT_EQ(table->rows.front(),
              QStringList({QString::number(begin_), QString::asprintf("%.2f", double(end_)), QString()}));
}

TEST_F(ReportExecutionTest, ShowsNumbersWithTwoDecimalsAfterTheFirstColumnAndDescribesStatistics) {
    ReportExecution execution(prompts_, *repository_);
    // The double space in the title still classifies it as an activity statistics report, which
    // adds a fifth Description column.
    const qint64 id = addReport(QStringLiteral("Instance  Activity Statistics"),
                                QStringLiteral("select 'user commits' name, 12 n, 'text ' t, null z from dual union all "
                                               "select 'no such statistic', 1.005, ' x', 7 from dual"));
    const auto table = run(execution, id, begin_, end_);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->columns.size(), 5u);
    EXPECT_EQ(table->columns.back(), (ReportColumn{QStringLiteral("Description"), true}));
    EXPECT_FALSE(table->columns.at(1).text);
    EXPECT_TRUE(table->columns.at(2).text);
    // Text cells are trimmed, numbers after the first column get two decimals (12 gives 12.00), a
    // null gives an empty cell, and the known statistic name gets a description.
    EXPECT_EQ(table->rows.at(0).mid(0, 4), QStringList({"user commits", "12.00", "text", ""}));
    EXPECT_FALSE(table->rows.at(0).at(4).isEmpty());
    // 1.005 shows as 1.00, and a statistic name with no description leaves the last cell empty.
    EXPECT_EQ(table->rows.at(1), QStringList({"no such statistic", "1.00", "x", "7.00", ""}));

    const qint64 numericFirst = addReport(QStringLiteral("Snapshots"), QStringLiteral("select 1234 id, 2 n from dual"));
    // A numeric first column keeps its plain form, 1234, while the second column still gets two
    // decimals.
    EXPECT_EQ(run(execution, numericFirst, begin_, end_)->rows.at(0), QStringList({"1234", "2.00"}));
}

TEST_F(ReportExecutionTest, AFailingReportReachesTheCallerWithTheDatabaseError) {
    ReportExecution execution(prompts_, *repository_);
    const qint64 id = addReport(QStringLiteral("Broken"), QStringLiteral("select no_such_column from dual"));
    const auto prepared = execution.prepare(id, &entry_, begin_, end_);
    ASSERT_TRUE(prepared);
    try {
        // execute is static and lets the db::DbError from the database reach the caller with the
        // database's message.
        ReportExecution::execute(*prepared, *database_);
        FAIL() << "the report ran";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("ORA-00904"))) << error.message().toStdString();
    }
    // Because loaded() was never called after the failure, the same report and interval prepare
    // again.
    EXPECT_TRUE(execution.prepare(id, &entry_, begin_, end_)) << "a failed run is not recorded as loaded";
}

TEST_F(ReportExecutionTest, FillsTheSqlScratchTableWithTheDeltasOfTheInterval) {
    // Without a fourth argument, prepare fills stats$temp_sqlstats for the statements of the
    // interval; with a hash it keeps only that statement.
    SqlStatisticsScratch(*database_).prepare(entry_, begin_, end_);
    // A statement that stayed loaded through the interval: its growth between the two snapshots.
    const QString steady = QStringLiteral(
        "select e.old_hash_value from stats$sql_summary b, stats$sql_summary e where b.snap_id = %1 and e.snap_id = %2 "
        "and b.old_hash_value = e.old_hash_value and b.address = e.address and e.executions > b.executions "
        "and (select count(distinct address) from stats$sql_summary m where m.old_hash_value = e.old_hash_value "
        "and m.snap_id between %1 and %2) = 1 and (select count(*) from stats$sql_summary m where "
        "m.old_hash_value = e.old_hash_value and m.snap_id between %1 and %2) = %2 - %1 + 1 and rownum = 1")
                               .arg(begin_)
                               .arg(end_);
    // Picks a statement whose address stays the same through the interval and that has a row at
    // every snapshot (row count equals finish minus start plus one), so its delta is a plain
    // subtraction.
    const qint64 hash = ReportHistory::number(*database_, steady);
    ASSERT_GT(hash, 0);
    // Sums a counter over all rows of the hash at one snapshot.
    const auto counterAt = [&](qint64 snap, const char* column) {
        return ReportHistory::number(*database_, QStringLiteral("select sum(%1) from stats$sql_summary where snap_id = %2 "
                                                                "and old_hash_value = %3")
                                                     .arg(QLatin1String(column))
                                                     .arg(snap)
                                                     .arg(hash));
    };
    const auto scratch = [&](const char* column) {
        return ReportHistory::number(*database_, QStringLiteral("select %1 from stats$temp_sqlstats where old_hash_value = %2")
                                                     .arg(QLatin1String(column))
                                                     .arg(hash));
    };
    // Counters are stored as finish minus start, while sharable memory is the value at the finish
    // snapshot, not a difference.
    EXPECT_EQ(scratch("delta_executions"), counterAt(end_, "executions") - counterAt(begin_, "executions"));
    EXPECT_EQ(scratch("delta_buffer_gets"), counterAt(end_, "buffer_gets") - counterAt(begin_, "buffer_gets"));
    EXPECT_EQ(scratch("last_sharable_mem"), counterAt(end_, "sharable_mem"));
    // More than one row shows the unrestricted fill covers many statements.
    EXPECT_GT(ReportHistory::number(*database_, QStringLiteral("select count(*) from stats$temp_sqlstats")), 1);

    // The restricted fill leaves a single row, so it replaces the earlier contents rather than
    // adding to them.
    SqlStatisticsScratch(*database_).prepare(entry_, begin_, end_, hash);
    EXPECT_EQ(ReportHistory::number(*database_, QStringLiteral("select count(*) from stats$temp_sqlstats")), 1)
        << "charting one statement keeps only its row";
}

TEST_F(ReportExecutionTest, ReportsReadingTheScratchTableFindItFilled) {
    ReportExecution execution(prompts_, *repository_);
    const qint64 id = addReport(QStringLiteral("Top SQL From The Scratch Table"),
                                QStringLiteral("select count(*) statements from STATS$TEMP_SQLSTATS"));
    const auto table = run(execution, id, begin_, end_);
    ASSERT_TRUE(table);
    // A count other than zero shows the table holds rows when the report's query runs; the cell is
    // compared in its displayed text form.
    EXPECT_NE(table->rows.at(0).at(0), QStringLiteral("0"));
}

}  // namespace
}  // namespace orx::reports
