/*
 * Tests PropertyStore on an installed repository. insert assigns ids and commits, while find and
 * loadForDatabase read properties back. Long query and message texts are split over columns,
 * update writes only the fields an editor changes, and remove deletes a property along with its
 * rows in the child tables.
 */
#include "alerting/property_store.h"

#include "../support/repository_fixture.h"

namespace orx::testing {
namespace {

class PropertyStoreTest : public RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        repository_ = installedRepository();
        store_ = std::make_unique<alerting::PropertyStore>(*repository_);
    }

    static alerting::StatisticProperty sample() {
        alerting::StatisticProperty property;
        property.reportId = 7;
        property.dbid = 4242;
        property.instanceNumber = 1;
        property.fieldNumber = 3;
        property.referenceField = QStringLiteral("Event");
        property.referenceValue = QStringLiteral("db file sequential read");
        property.statName = QStringLiteral("db file sequential read - Waits");
        property.threshold = 12.5;
        property.operation = QStringLiteral(">=");
        property.active = true;
        property.query = QStringLiteral("select 1 from dual");
        property.message = QStringLiteral("Alert message for \"db file sequential read - Waits\" statistic.");
        property.color = QStringLiteral("$00FF8000");
        property.seriesKind = alerting::SeriesKind::Area;
        property.overview = true;
        property.awr = true;
        return property;
    }

    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<alerting::PropertyStore> store_;
};

TEST_F(PropertyStoreTest, APropertyReadsBackAsItWasSavedWithLongTextsSplitAndJoined) {
    alerting::StatisticProperty property = sample();
    // "select '" (8 characters) plus 4981 x's plus "' from dual" (11 characters) makes 5000.
    property.query = QStringLiteral("select '%1' from dual").arg(QString(4981, u'x'));
    ASSERT_EQ(property.query.size(), 5000);
    property.message = QString(4100, u'm');
    store_->insert(property);
    alerting::StatisticProperty second = sample();
    store_->insert(second);
    // From here on, any row the checks see must already have been committed.
    repository_->rollback();  // each write is committed on its own

    // Ids start at 1 and grow by one with each insert.
    EXPECT_EQ(property.id, 1);
    EXPECT_EQ(second.id, 2);
    // The query is stored as its first 4000 characters in `query` and the other 1000 in `query1`,
    // and find joins the two parts back into the full 5000.
    EXPECT_EQ(count(*repository_, QStringLiteral("select length(query) from orx_alert_def where id = 1")), 4000);
    EXPECT_EQ(count(*repository_, QStringLiteral("select length(query1) from orx_alert_def where id = 1")), 1000);
    const auto found = store_->find(1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->query, property.query);
    // The message keeps only its first 4000 characters; the other 100 are not read back.
    EXPECT_EQ(found->message, property.message.left(4000));
    const alerting::StatisticProperty expected = sample();
    EXPECT_EQ(found->statName, expected.statName);
    EXPECT_EQ(found->referenceValue, expected.referenceValue);
    EXPECT_EQ(found->fieldNumber, 3);
    EXPECT_DOUBLE_EQ(found->threshold, 12.5);
    EXPECT_EQ(found->operation, QStringLiteral(">="));
    EXPECT_TRUE(found->active);
    EXPECT_TRUE(found->overview);
    EXPECT_TRUE(found->awr);
    EXPECT_EQ(found->seriesKind, alerting::SeriesKind::Area);
    EXPECT_EQ(found->color, expected.color);
    // Both properties belong to 4242:1, and another instance of the same database has none.
    EXPECT_EQ(store_->loadForDatabase(4242, 1).size(), 2u);
    EXPECT_TRUE(store_->loadForDatabase(4242, 2).empty());
    // find on an id never inserted returns an empty optional.
    EXPECT_FALSE(store_->find(3));
}

TEST_F(PropertyStoreTest, AnUpdateChangesTheEditorsFieldsOnly) {
    alerting::StatisticProperty property = sample();
    store_->insert(property);
    // snap_id is written directly, outside the store, to check that update leaves it alone.
    execute(*repository_, QStringLiteral("update orx_alert_def set snap_id = 99 where id = 1"));
    repository_->commit();

    property.threshold = 3;
    property.operation = QStringLiteral("<=");
    property.active = false;
    property.message = QStringLiteral("changed");
    property.color = QStringLiteral("clRed");
    property.seriesKind = alerting::SeriesKind::Bar;
    property.overview = false;
    property.statName = QStringLiteral("renamed");
    property.query = QStringLiteral("select 2 from dual");
    property.awr = false;
    property.snapId = 0;
    // update writes threshold, operation, active, message, color, series kind and overview.
    // statName, query, awr and snapId keep their stored values even though the object now differs.
    store_->update(property);
    repository_->rollback();

    const auto found = store_->find(property.id);
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->threshold, 3);
    EXPECT_EQ(found->operation, QStringLiteral("<="));
    EXPECT_FALSE(found->active);
    EXPECT_EQ(found->message, QStringLiteral("changed"));
    EXPECT_EQ(found->color, QStringLiteral("clRed"));
    EXPECT_EQ(found->seriesKind, alerting::SeriesKind::Bar);
    EXPECT_FALSE(found->overview);
    EXPECT_EQ(found->statName, sample().statName);
    EXPECT_EQ(found->query, sample().query);
    EXPECT_TRUE(found->awr);
    EXPECT_EQ(found->snapId, 99) << "the service's last snapshot survives a save";
}

TEST_F(PropertyStoreTest, RemovingAPropertyTakesItsChildrenAndNoOthers) {
    alerting::StatisticProperty doomed = sample();
    alerting::StatisticProperty kept = sample();
    store_->insert(doomed);
    store_->insert(kept);
    // Each of the four child tables gets one row per property, with the property's id as both row
    // id and stat_id.
    for (const char* table : {"orx_baselines", "orx_sched", "orx_fv_stat", "orx_alert_history"})
        for (const qint64 id : {doomed.id, kept.id})
            execute(*repository_, QStringLiteral("insert into %1 (id, stat_id) values (%2, %2)")
                                      .arg(QString::fromLatin1(table))
                                      .arg(id));
    repository_->commit();

    // Deletes `doomed` and its rows in every child table, while `kept` is still found afterwards.
    store_->remove(doomed.id);
    // The rollback shows that remove committed its deletions.
    repository_->rollback();

    EXPECT_FALSE(store_->find(doomed.id));
    EXPECT_TRUE(store_->find(kept.id));
    for (const char* table : {"orx_baselines", "orx_sched", "orx_fv_stat", "orx_alert_history"})
        EXPECT_EQ(count(*repository_, QStringLiteral("select count(*) from %1 where stat_id = %2")
                                          .arg(QString::fromLatin1(table))
                                          .arg(doomed.id)),
                  0)
            << table;
}

}  // namespace
}  // namespace orx::testing
