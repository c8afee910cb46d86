/*
 * Checks AshBrowser on a 10.2 history of six snapshots, read through a sys session opened with the
 * package step handler so that the viewer's report package gets installed; SetUp fails if that
 * installation showed any prompt. refreshed() builds a fresh browser on each call and returns the
 * samples of the interval from snapshots_[3] to snapshots_[0].
 */
#include "transfer/awr/ash_browser.h"

#include "repository/packages/package_step.h"

#include "awr_tools_fixture.h"

namespace orx::testing {
namespace {

using transfer::AshBrowser;
using transfer::AshFilter;
using transfer::AshSample;

// The samples of the last hours of a 10.2 history, read with the viewer's report package
// installed as the AWR connection installs it.
class AshBrowserTest : public AwrToolsFixture {
protected:
    void SetUp() override {
        open("10.2.0.4.0", 6);
        session_ = openSession(dir_.path().toStdString(), QStringLiteral("sys/sys@AWR"),
                               PackageStep::awrHandler(qEnvironmentVariable("ORX_SHARE"), prompts_));
        ASSERT_TRUE(prompts_.texts().isEmpty()) << prompts_.lastText().toStdString();
    }
    // snapshots_ is newest first, so lastHours(3) runs from snapshots_[3] to snapshots_[0], both
    // included, the same range the first test counts with between.
    transfer::AwrInterval lastHours(int count) const { return {database_, snapshots_[count], snapshots_[0]}; }
    std::vector<AshSample> refreshed(const AshFilter& filter) {
        AshBrowser browser(*session_, prompts_);
        EXPECT_TRUE(browser.refresh(lastHours(3), filter));
        return browser.samples();
    }
};

TEST_F(AshBrowserTest, SamplesCarryTheirStatementsNewestFirst) {
    const auto samples = refreshed({});
    ASSERT_FALSE(samples.empty());
    const QString expected = value(QString("select count(*) from dba_hist_active_sess_history where dbid = 4711 and "
                                           "snap_id between %1 and %2").arg(snapshots_[3].snapId).arg(snapshots_[0].snapId));
    EXPECT_EQ(QString::number(samples.size()), expected);
    // Samples must come newest first by sample time.
    EXPECT_TRUE(std::ranges::is_sorted(samples, std::greater<>(), &AshSample::sampleTime));
    const auto withStatement = std::ranges::find_if(samples, [](const AshSample& s) { return !s.sqlText.isEmpty(); });
    ASSERT_NE(withStatement, samples.end());
    // Samples on CPU stay, without an event.
    EXPECT_TRUE(std::ranges::any_of(samples, [](const AshSample& s) { return s.event.isEmpty(); }));
    EXPECT_TRUE(std::ranges::any_of(samples, [](const AshSample& s) { return !s.event.isEmpty() && !s.waitClass.isEmpty(); }));
}

TEST_F(AshBrowserTest, FiltersNarrowTheSamplesAndAUserNameIsData) {
    const auto all = refreshed({});
    ASSERT_FALSE(all.empty());
    const auto named = [&](const QString& user) {
        return std::ranges::count_if(all, [&](const AshSample& s) { return s.username == user; });
    };
    // An empty filter gives every sample; a lower-case "sys" still matches exactly the SYS
    // samples, and setting the flag leaves every SYS sample out.
    EXPECT_EQ(static_cast<long>(refreshed({false, "sys", 0}).size()), named("SYS"));
    for (const AshSample& s : refreshed({true, {}, 0})) EXPECT_NE(s.username, "SYS");
    const qint64 session = all.front().sessionId;
    // A session id filter keeps only that session's samples; the newest sample's session is used
    // because it surely has one.
    const auto one = refreshed({false, {}, session});
    ASSERT_FALSE(one.empty());
    for (const AshSample& s : one) EXPECT_EQ(s.sessionId, session);
    // A user name containing quotes matches no sample, so the name is compared as a value and does
    // not change the query's text.
    EXPECT_TRUE(refreshed({false, "X' or '1'='1", 0}).empty());
}

TEST_F(AshBrowserTest, UsersAndTheIntervalCheck) {
    AshBrowser browser(*session_, prompts_);
    const QStringList users = browser.users();
    EXPECT_TRUE(users.contains("SYS"));
    EXPECT_TRUE(std::ranges::is_sorted(users));
    // A start newer than the finish is refused with the interval message.
    EXPECT_FALSE(browser.refresh({database_, snapshots_[0], snapshots_[1]}, {}));
    EXPECT_EQ(prompts_.lastText(), "Invalid snapshot interval is selected.");
    // query() picks the report package by release prefix: 10.1. uses awr101, 11.1. uses awr111.
    EXPECT_TRUE(AshBrowser::query("10.1.", {}).contains("awr101.getSQLText(a.dbid, a.sql_id)"));
    EXPECT_TRUE(AshBrowser::query("11.1.", {}).contains("awr111.getSQLText"));
}

}  // namespace
}  // namespace orx::testing
