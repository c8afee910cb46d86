/*
 * Exercises BaselineEditor and BaselineStore against the fixture repository. The tests start a
 * baseline for a saved statistic, walk the ordered checks a save goes through, and cover updating,
 * reverting and confirmed deletion. They also check how the store's branch and pick-list queries
 * filter by kind, database, instance and name. prompts_ records the last message shown and
 * supplies the yes or no answer to confirmations.
 */
#include "alerting/baseline_editor.h"
#include "alerting/baseline_store.h"

#include "alerting_fixture.h"

namespace orx::testing {
namespace {

// Builds snapshot records from ids listed newest first, as the editor receives them. Each record
// keeps only its id and the id's text as label, leaving every other field empty.
std::vector<reports::Snapshot> snapshots(std::initializer_list<qint64> newestFirst) {
    std::vector<reports::Snapshot> list;
    for (const qint64 id : newestFirst) list.push_back({id, {}, {}, {}, QString::number(id)});
    return list;
}

class BaselineTest : public AlertingFixture {
protected:
    // Builds a fresh editor on each call, sharing the fixture's repository and prompts.
    alerting::BaselineEditor editor() { return alerting::BaselineEditor(*repository_, prompts_); }
};

TEST_F(BaselineTest, ANewBaselineIsNamedAfterTheDatabaseAndCoversTheLatestInterval) {
    const alerting::StatisticProperty property = saved(QStringLiteral("user calls"), true);
    alerting::BaselineEditor newOne = editor();
    // With snapshots 30, 29 and 28, the default form names the baseline "<database> <statName>"
    // and covers the latest pair, 29 to 30.
    ASSERT_TRUE(newOne.startNew(property, QStringLiteral("PROD:1"), snapshots({30, 29, 28})));
    EXPECT_EQ(newOne.form(), (alerting::BaselineForm{QStringLiteral("PROD:1 user calls - Waits"), 29, 30, {}}));

    ASSERT_TRUE(newOne.save({QStringLiteral("Monday"), 28, 30, QStringLiteral("normal load")}));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Successfully saved to the repository."));
    repository_->rollback();  // committed by the save
    EXPECT_EQ(newOne.baseline().id, 1);
    // The first baseline gets id 1 and points at the AWR property, so it is stored with awr = 'Y'.
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines where id = 1 and stat_id = %1 and name = "
                                    "'Monday' and start_id = 28 and end_id = 30 and comments = 'normal load' and awr = 'Y'")
                         .arg(property.id)),
              1);

    // A second save from the same editor updates the row it created instead of inserting another.
    ASSERT_TRUE(newOne.save({QStringLiteral("Tuesday"), 29, 30, {}}));
    repository_->rollback();
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines")), 1) << "a saved baseline is updated";
    EXPECT_EQ(number(QStringLiteral("select start_id from orx_baselines where name = 'Tuesday'")), 29);

    alerting::BaselineEditor single = editor();
    // With a single snapshot there is no earlier one, so only finishId is set and startId stays
    // empty.
    ASSERT_TRUE(single.startNew(property, QStringLiteral("PROD:1"), snapshots({30})));
    EXPECT_EQ(single.form().finishId, 30);
    EXPECT_FALSE(single.form().startId);
}

TEST_F(BaselineTest, AnUnsavedStatisticIsRefused) {
    alerting::StatisticProperty unsaved;
    EXPECT_FALSE(editor().startNew(unsaved, QStringLiteral("PROD:1"), snapshots({2, 1})));
    EXPECT_EQ(prompts_.lastText(),
              QStringLiteral("Please, save the statistic's properties to the repository before modifying baseline."));
}

TEST_F(BaselineTest, SavingChecksInOrderAndWritesNothingWhenRefused) {
    const alerting::StatisticProperty property = saved(QStringLiteral("user calls"));
    alerting::BaselineEditor baseline = editor();
    ASSERT_TRUE(baseline.startNew(property, QStringLiteral("PROD:1"), snapshots({3, 2, 1})));
    // Each form fails on the first check it breaks, in the order name, start, finish, then start
    // before finish. The 2–2 and 3–2 cases show that equal and reversed intervals are both refused
    // with the same message.
    const std::pair<alerting::BaselineForm, const char*> cases[] = {
        {{{}, {}, {}, {}}, "Baseline name is not specified."},
        {{QStringLiteral("b"), {}, {}, {}}, "Start snapshot is not specified."},
        {{QStringLiteral("b"), 1, {}, {}}, "Finish snapshot is not specified."},
        {{QStringLiteral("b"), 2, 2, {}}, "Invalid baseline snapshot interval is specified."},
        {{QStringLiteral("b"), 3, 2, {}}, "Invalid baseline snapshot interval is specified."},
    };
    for (const auto& [form, message] : cases) {
        EXPECT_FALSE(baseline.save(form));
        EXPECT_EQ(prompts_.lastText(), QString::fromUtf8(message));
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines")), 0);
}

TEST_F(BaselineTest, RevertShowsTheSavedBaselineAndDeleteAsksFirst) {
    const alerting::StatisticProperty property = saved(QStringLiteral("user calls"));
    alerting::BaselineEditor baseline = editor();
    ASSERT_TRUE(baseline.startNew(property, QStringLiteral("PROD:1"), snapshots({3, 2, 1})));
    ASSERT_TRUE(baseline.save({QStringLiteral("kept"), 1, 3, QStringLiteral("c")}));
    // After a save, form() shows the saved values, comments included.
    EXPECT_EQ(baseline.form(), (alerting::BaselineForm{QStringLiteral("kept"), 1, 3, QStringLiteral("c")}));

    // With the prompt answered no, remove returns false and the row stays.
    prompts_.answer(false);
    EXPECT_FALSE(baseline.remove());
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines")), 1);
    prompts_.answer(true);
    EXPECT_TRUE(baseline.remove());
    // Only a yes to "Are you sure?" lets remove delete the row.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Are you sure?"));
    repository_->rollback();
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines")), 0);
}

TEST_F(BaselineTest, BranchesAndThePickListKeepToTheirKindDatabaseAndName) {
    const alerting::StatisticProperty statspack = saved(QStringLiteral("user calls"));
    const alerting::StatisticProperty awr = saved(QStringLiteral("user calls"), true);
    // The same statistic on instance 2 of the same database, to check that the queries filter by
    // instance.
    const alerting::StatisticProperty other = saved(QStringLiteral("user calls"), false, 4242, 2);
    alerting::BaselineStore store(*repository_);
    // Each id of -1 is replaced by insert with the assigned id; made[0].id is compared below.
    std::vector<alerting::Baseline> made = {{-1, statspack.id, QStringLiteral("PROD:1 Monday"), 1, 2, {}, false},
                                            {-1, statspack.id, QStringLiteral("elsewhere"), 3, 4, {}, false},
                                            {-1, awr.id, QStringLiteral("PROD:1 awr"), 5, 6, {}, true},
                                            {-1, other.id, QStringLiteral("PROD:2"), 7, 8, {}, false}};
    for (alerting::Baseline& baseline : made) store.insert(baseline);

    // For STATSPACK on 4242:1 the branch holds the two STATSPACK baselines, each joined with its
    // property's name and query. The AWR baseline and instance 2's are left out.
    const auto branch = store.branch(4242, 1, false);
    ASSERT_EQ(branch.size(), 2u);
    EXPECT_EQ(branch[0].baseline.id, made[0].id);
    EXPECT_EQ(branch[0].property.id, statspack.id);
    EXPECT_EQ(branch[0].property.statName, statspack.statName);
    EXPECT_EQ(branch[0].property.query, statspack.query);
    ASSERT_EQ(store.branch(4242, 1, true).size(), 1u);
    EXPECT_EQ(store.branch(4242, 1, true)[0].baseline.name, QStringLiteral("PROD:1 awr"));

    // The name filter "prod" matches "PROD:1 Monday" regardless of case and leaves out
    // "elsewhere". With the last argument true, every baseline of that kind and instance is
    // listed, whatever its name.
    const auto named = store.pickList(4242, 1, false, QStringLiteral("prod"), false);
    ASSERT_EQ(named.size(), 1u);
    // Pick text is the baseline name followed directly by "(start-end)".
    EXPECT_EQ(alerting::baselinePickText(named[0].baseline), QStringLiteral("PROD:1 Monday(1-2)"));
    EXPECT_EQ(store.pickList(4242, 1, false, QStringLiteral("prod"), true).size(), 2u) << "All Baselines";
    // For AWR only "PROD:1 awr" matches the filter.
    EXPECT_EQ(store.pickList(4242, 1, true, QStringLiteral("prod"), false).size(), 1u);
    // Names holding quotes, a percent sign or a quoted condition must be matched literally,
    // finding no baseline and not throwing.
    for (const char* name : {"O'BRIEN", "50%", "x' or '1'='1", "\"Q\""})
        EXPECT_NO_THROW(EXPECT_TRUE(store.pickList(4242, 1, false, QString::fromUtf8(name), false).empty())) << name;
}

}  // namespace
}  // namespace orx::testing
