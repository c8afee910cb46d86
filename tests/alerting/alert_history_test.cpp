/*
 * Tests AlertHistory against a repository with two registered databases and six alerts raised in
 * SetUp. Three alerts are on calls_ at snapshots 10, 11 and 12, and only the one at 11 is
 * acknowledged. Three more are at snapshot 12, one each on reads_, awr_ and other_. The tests
 * cover listing by statistic, or by database and kind, the only-new filter, acknowledging,
 * clearing after confirmation and per-database counts. Each reads through a fresh AlertHistory
 * from history(); rollbacks show that edits and clears are committed at once.
 */
#include "alerting/alert_history.h"

#include "alerting_fixture.h"

namespace orx::testing {
namespace {

using alerting::AlertFilter;

class AlertHistoryTest : public AlertingFixture {
protected:
    void SetUp() override {
        AlertingFixture::SetUp();
        registerDatabases(*repository_, {{4242, 1, "PROD"}, {5151, 1, "QUIET"}});
        calls_ = saved(QStringLiteral("user calls"));
        reads_ = saved(QStringLiteral("physical reads"));
        awr_ = saved(QStringLiteral("user calls"), true);
        // Same name and kind as calls_, but on instance 2 of database 4242, so its alert counts
        // under a different database entry.
        other_ = saved(QStringLiteral("user calls"), false, 4242, 2);
        raise(calls_, 10, false);
        raise(calls_, 11, true);
        raise(calls_, 12, false);
        raise(reads_, 12, false);
        raise(awr_, 12, false);
        raise(other_, 12, false);
    }

    void raise(const alerting::StatisticProperty& statistic, qint64 snapId, bool acknowledged) {
        alerting::AlertRecord alert;
        alert.statId = statistic.id;
        alert.snapId = snapId;
        // The creation hour equals the snapshot id, so newest first by time is also highest
        // snapshot first: snapshot 12 is created at 12:00.
        alert.created = QDateTime(QDate(2026, 3, 4), QTime(static_cast<int>(snapId), 0));
        alert.message = QStringLiteral("Alert message for \"%1\" statistic.").arg(statistic.statName);
        alert.sentTo = QStringLiteral("dba@example.com");
        alert.acknowledged = acknowledged;
        history().record(alert);
    }

    static std::vector<qint64> snaps(const std::vector<alerting::AlertRecord>& alerts) {
        std::vector<qint64> ids;
        for (const auto& alert : alerts) ids.push_back(alert.snapId);
        return ids;
    }

    alerting::StatisticProperty calls_, reads_, awr_, other_;
    alerting::AlertHistory history() { return alerting::AlertHistory(*repository_); }
};

TEST_F(AlertHistoryTest, ListsOneStatisticOrOneDatabaseOfOneKindNewestFirst) {
    const auto ofCalls = history().list(AlertFilter::statistic(calls_.id, false));
    // Newest first, and the acknowledged alert at 11 is still listed.
    EXPECT_EQ(snaps(ofCalls), (std::vector<qint64>{12, 11, 10}));
    EXPECT_EQ(ofCalls[0].statName, calls_.statName);
    EXPECT_EQ(ofCalls[0].sentTo, QStringLiteral("dba@example.com"));
    EXPECT_EQ(ofCalls[0].created, QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    EXPECT_TRUE(ofCalls[1].acknowledged);
    EXPECT_TRUE(history().list(AlertFilter::statistic(calls_.id, true)).empty()) << "the other kind";

    // Instance 1 of 4242 holds four alerts of the first kind (three from calls_, one from reads_);
    // the other kind holds only awr_'s alert, and instance 2 only other_'s.
    EXPECT_EQ(history().list(AlertFilter::database(4242, 1, false)).size(), 4u);
    EXPECT_EQ(history().list(AlertFilter::database(4242, 1, true)).size(), 1u);
    EXPECT_EQ(history().list(AlertFilter::database(4242, 2, false)).size(), 1u);
    // A default filter names no statistic and no database, so it lists nothing.
    EXPECT_TRUE(history().list(AlertFilter{}).empty());

    AlertFilter onlyNew = AlertFilter::statistic(calls_.id, false);
    onlyNew.onlyNew = true;
    // The only-new filter drops the acknowledged alert at snapshot 11.
    EXPECT_EQ(snaps(history().list(onlyNew)), (std::vector<qint64>{12, 10}));
}

TEST_F(AlertHistoryTest, AnAcknowledgedAlertLeavesTheNewAlertsListAndCount) {
    AlertFilter onlyNew = AlertFilter::statistic(calls_.id, false);
    onlyNew.onlyNew = true;
    const auto listed = history().list(onlyNew);
    // Unacknowledged alerts on 4242 instance 1 in both kinds: calls_ at 10 and 12, reads_ and awr_
    // make 4.
    EXPECT_EQ(history().newAlertCount(4242, 1), 4);
    // listed[0] is the alert at snapshot 12, the newest new one.
    history().edit(listed[0].id, true, QStringLiteral("looked at it"));
    repository_->rollback();  // committed at once
    // Read after the rollback, only snapshot 10 is still new; acknowledging 12 also lowers the
    // count from 4 to 3 below.
    EXPECT_EQ(snaps(history().list(onlyNew)), (std::vector<qint64>{10}));
    const auto all = history().list(AlertFilter::statistic(calls_.id, false));
    EXPECT_EQ(all[0].notes, QStringLiteral("looked at it"));
    EXPECT_TRUE(all[0].acknowledged);
    EXPECT_EQ(history().newAlertCount(4242, 1), 3);
}

TEST_F(AlertHistoryTest, ClearingDeletesOnlyTheListedAlertsAfterConfirmation) {
    AlertFilter onlyNew = AlertFilter::statistic(calls_.id, false);
    onlyNew.onlyNew = true;
    const auto listed = history().list(onlyNew);
    // The prompts answer no to the confirmation, so clear returns false and all six rows stay.
    prompts_.answer(false);
    EXPECT_FALSE(history().clear(listed, prompts_));
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_history")), 6);

    prompts_.answer(true);
    EXPECT_TRUE(history().clear(listed, prompts_));
    // The success message is checked through the last text the prompts showed.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Alerts have been successfully removed from the repository."));
    repository_->rollback();
    EXPECT_TRUE(history().list(onlyNew).empty());
    EXPECT_EQ(snaps(history().list(AlertFilter::statistic(calls_.id, false))), (std::vector<qint64>{11}))
        << "the acknowledged alert was not listed and stays";
    // Of six rows, the two listed alerts (snapshots 10 and 12 of calls_) are gone, leaving four.
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_history")), 4);
}

TEST_F(AlertHistoryTest, CountsPerRegisteredDatabaseAndNothingOfARemovedStatistic) {
    const auto counts = history().newAlertCounts();
    ASSERT_EQ(counts.size(), 2u);
    // Entries read as name:instance. QUIET has no alerts but is still listed, with a count of 0.
    EXPECT_EQ(counts[0].database, QStringLiteral("PROD:1"));
    EXPECT_EQ(counts[0].newAlerts, 4);
    EXPECT_EQ(counts[1].database, QStringLiteral("QUIET:1"));
    EXPECT_EQ(counts[1].newAlerts, 0);

    // Removing calls_ takes its three alerts with it: the database filter then finds reads_ alone,
    // and the new count falls from 4 to 2 (reads_ and awr_).
    alerting::PropertyStore(*repository_).remove(calls_.id);
    EXPECT_TRUE(history().list(AlertFilter::statistic(calls_.id, false)).empty());
    EXPECT_EQ(history().list(AlertFilter::database(4242, 1, false)).size(), 1u);
    EXPECT_EQ(history().newAlertCount(4242, 1), 2);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_history where stat_id = %1").arg(calls_.id)), 0)
        << "a removed statistic's alerts go with it";
}

}  // namespace
}  // namespace orx::testing
