/*
 * Checks AddmTasks against a 10.2 instance with six snapshots: the checks and the confirmation
 * before a task is created, the created task as search finds it along with its reports, and that
 * search and remove keep to a date and to the session user's own tasks unless others are asked
 * for. The fixture supplies database_ and snapshots_ newest first, so snapshots_[count - 1] to
 * snapshots_[0] spans the last count snapshots.
 */
#include "transfer/awr/addm_tasks.h"

#include "repository/db/db_statement.h"

#include "awr_tools_fixture.h"

namespace orx::testing {
namespace {

using transfer::AddmTask;
using transfer::AddmTasks;

class AddmTasksTest : public AwrToolsFixture {
protected:
    void SetUp() override { open("10.2.0.4.0", 6); }
    // Confirms beforehand, then creates a task over the last count snapshots; for count 4 that
    // runs from snapshots_[3] to snapshots_[0].
    std::optional<QString> createOverLast(AddmTasks& tasks, int count) {
        prompts_.answer(true);
        return tasks.create(database_, snapshots_[count - 1], snapshots_[0]);
    }
    static QDate today() { return QDate::currentDate(); }
};

TEST_F(AddmTasksTest, CreateChecksTheIntervalBeforeAsking) {
    AddmTasks tasks(*session_, prompts_);
    // The start must be older than the finish; since snapshots_ is newest first, [0] to [1] runs
    // backwards and [0] to [0] is empty.
    const struct {
        std::optional<reports::DatabaseEntry> database;
        std::optional<reports::Snapshot> start, finish;
        const char* message;
    } cases[] = {
        {std::nullopt, snapshots_[1], snapshots_[0], "Database is not selected."},
        {database_, std::nullopt, snapshots_[0], "Start snapshot is not selected."},
        {database_, snapshots_[1], std::nullopt, "Finish snapshot is not selected."},
        {database_, snapshots_[0], snapshots_[1], "Invalid snapshot interval is selected."},
        {database_, snapshots_[0], snapshots_[0], "Invalid snapshot interval is selected."},
    };
    for (const auto& c : cases) {
        prompts_.clear();
        EXPECT_FALSE(tasks.create(c.database, c.start, c.finish));
        EXPECT_EQ(prompts_.texts(), QStringList{c.message});
    }
    // Declining after all checks pass must leave no ADDM task at all.
    prompts_.answer(false);
    EXPECT_FALSE(tasks.create(database_, snapshots_[1], snapshots_[0]));
    EXPECT_EQ(value("select count(*) from dba_advisor_tasks where advisor_name = 'ADDM'"), "0");
}

// Create, find, read and remove a task with the page's own statements and messages.
TEST_F(AddmTasksTest, TaskIsCreatedFoundReadAndRemoved) {
    AddmTasks tasks(*session_, prompts_);
    const auto name = createOverLast(tasks, 4);
    ASSERT_TRUE(name);
    // The returned name must be a real task name, not the "Unknown" placeholder.
    EXPECT_NE(*name, "Unknown");
    EXPECT_EQ(prompts_.lastText(), "ADDM task \"" + *name + "\" has been successfully created.");

    ASSERT_TRUE(tasks.search(today(), false));
    ASSERT_EQ(tasks.tasks().size(), 1u);
    const AddmTask task = tasks.tasks().front();
    EXPECT_EQ(task.name, *name);
    EXPECT_EQ(task.owner, "SYS");
    EXPECT_TRUE(tasks.isOwn(task));
    // The description names the interval's snap ids, start first, then finish.
    EXPECT_EQ(task.description, QString("run_addm( %1, %2 )").arg(snapshots_[3].snapId).arg(snapshots_[0].snapId));
    EXPECT_EQ(task.created.date(), today());

    const QString all = tasks.report(task, "ALL");
    const QString basic = tasks.report(task, "BASIC");
    EXPECT_TRUE(all.contains(*name)) << all.left(400).toStdString();
    EXPECT_FALSE(basic.isEmpty());
    // The ALL report is expected to be at least as long as BASIC.
    EXPECT_GE(all.size(), basic.size());

    prompts_.answer(true);
    ASSERT_TRUE(tasks.remove({task}));
    ASSERT_TRUE(tasks.search(today(), false));
    EXPECT_TRUE(tasks.tasks().empty());
}

TEST_F(AddmTasksTest, SearchNeedsADateAndShowsOtherOwnersOnlyWhenAsked) {
    AddmTasks tasks(*session_, prompts_);
    EXPECT_FALSE(tasks.search(std::nullopt, false));
    EXPECT_EQ(prompts_.lastText(), "Created date is not selected. Unable to search ADDM tasks.");
    ASSERT_TRUE(createOverLast(tasks, 3));

    // SYSTEM's task, made through the same page logic in its own session.
    auto system = openSession(dir_.path().toStdString(), QStringLiteral("system/sys@AWR"));
    AddmTasks systemTasks(*system, prompts_);
    prompts_.answer(true);
    ASSERT_TRUE(systemTasks.create(database_, snapshots_[2], snapshots_[0]));

    ASSERT_TRUE(tasks.search(today(), false));
    EXPECT_EQ(tasks.tasks().size(), 1u);
    ASSERT_TRUE(tasks.search(today(), true));
    ASSERT_EQ(tasks.tasks().size(), 2u);
    // With others asked for, the SYSTEM task is the one not owned by the session user.
    const auto others = std::ranges::find_if(tasks.tasks(), [&](const AddmTask& t) { return !tasks.isOwn(t); });
    ASSERT_NE(others, tasks.tasks().end());
    // Removing both removes only the session user's own.
    prompts_.answer(true);
    // Both tasks are passed, but only the own one goes; SYSTEM's is still found afterwards.
    ASSERT_TRUE(tasks.remove(tasks.tasks()));
    ASSERT_TRUE(tasks.search(today(), true));
    ASSERT_EQ(tasks.tasks().size(), 1u);
    EXPECT_EQ(tasks.tasks().front().owner, others->owner);

    // A day with no tasks is still a valid search and simply yields nothing.
    EXPECT_TRUE(tasks.search(today().addDays(-1), true));
    EXPECT_TRUE(tasks.tasks().empty());
}

}  // namespace
}  // namespace orx::testing
