/*
 * Drives the baseline, schedule and alert-history pages and the report page's baseline picker
 * against the shared report history, checking both the widgets and the repository rows they write.
 * The fixture finds the 10.2. non-AWR "Instance Activity Statistics" report, inserts a statistic
 * property built from it and records its id in made_. Prompts are scripted: a test calls
 * answer(true) before an action that asks for confirmation and reads lastText for the message
 * shown. Page actions run through guard, and each test ends by expecting no errors.
 * LoadBaselineTest adds a shown report page.
 */
#include "alerting/alert_history.h"
#include "alerting/baseline_store.h"
#include "alerting/property_store.h"
#include "viewer/alert_history_view.h"
#include "viewer/baseline_page.h"
#include "viewer/baseline_picker.h"
#include "viewer/charts/chart_panels.h"
#include "viewer/report_page.h"
#include "viewer/report_tree.h"
#include "viewer/schedule_page.h"

#include "activity_report_page.h"

#include "../support/report_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

// DB102's "user calls" statistic in the report repository, removed with everything hanging off it
// after each test.
class AlertingPagesTest : public ::testing::Test {
protected:
    // Both sessions come from the ReportHistory singleton, while statistic_ is inserted anew for
    // every test.
    void SetUp() override {
        repository_ = ReportHistory::instance().repository();
        database_ = ReportHistory::instance().database(false);
        statistic_ = property(QStringLiteral("user calls"));
    }
    void TearDown() override {
        // Also removes properties a test body made through property(), such as the second
        // statistic or the one LoadBaselineTest creates.
        for (const qint64 id : made_) alerting::PropertyStore(*repository_).remove(id);
    }

    // Builds a property whose query is the report's SQL, joined from the query and query1 columns,
    // so "user calls" gets the stat name "user calls - Total".
    alerting::StatisticProperty property(const QString& reference, const QString& referenceField = QStringLiteral("STATNAME")) {
        db::DbQuery report(*repository_);
        report.setSql(QStringLiteral("select id, query, query1 from worx_reports where title = 'Instance Activity "
                                     "Statistics' and version = '10.2.' and awr = 'N'"));
        report.open();
        alerting::StatisticProperty statistic;
        statistic.reportId = report.field(0).asInteger();
        statistic.query = report.field(1).asText() + report.field(2).asText();
        statistic.dbid = ReportHistory::kDbid;
        statistic.instanceNumber = 1;
        statistic.fieldNumber = 1;
        statistic.referenceField = referenceField;
        statistic.referenceValue = reference;
        statistic.statName = reference + QStringLiteral(" - Total");
        alerting::PropertyStore(*repository_).insert(statistic);
        made_.push_back(statistic.id);
        return statistic;
    }

    qint64 number(const QString& sql) const { return ReportHistory::number(*repository_, sql); }
    // Runs each page action and turns a std::exception into a message in errors_, so a failing
    // action shows up in the final errors_ check instead of ending the test.
    AlertHistoryView::Guard guard() {
        return [this](const std::function<void()>& action) {
            try {
                action();
            } catch (const std::exception& error) {
                errors_.append(QString::fromUtf8(error.what()));
            }
        };
    }
    // Finds the first child button with exactly this caption, or nullptr when there is none.
    static QPushButton* button(const QWidget& parent, const QString& caption) {
        for (QPushButton* candidate : parent.findChildren<QPushButton*>())
            if (candidate->text() == caption) return candidate;
        return nullptr;
    }

    static QGroupBox* group(const QWidget& parent, const QString& title) {
        for (QGroupBox* candidate : parent.findChildren<QGroupBox*>())
            if (candidate->title() == title) return candidate;
        return nullptr;
    }

    ScriptedPrompts prompts_;
    QStringList errors_;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<db::DbSession> database_;
    alerting::StatisticProperty statistic_;
    std::vector<qint64> made_;
};

TEST_F(AlertingPagesTest, TheBaselinePageStartsOnTheLatestIntervalSavesAndDeletes) {
    BaselinePage page(*repository_, prompts_, guard());
    page.show();
    ASSERT_TRUE(page.newForStatistic(statistic_, QStringLiteral("DB102:1"), *database_));
    const alerting::BaselineForm shown = page.editedForm();
    EXPECT_EQ(shown.name, QStringLiteral("DB102:1 user calls - Total"));
    // The latest interval starts at the second entry and finishes at the first, so the list runs
    // newest first.
    const auto& snapshots = page.editor().snapshots();
    ASSERT_GE(snapshots.size(), 2u);
    EXPECT_EQ(shown.startId, snapshots[1].snapId);
    EXPECT_EQ(shown.finishId, snapshots[0].snapId);

    QSignalSpy changed(&page, &BaselinePage::baselinesChanged);
    QSignalSpy closed(&page, &BaselinePage::closeRequested);
    page.findChild<QLineEdit*>(QStringLiteral("Name"))->setText(QStringLiteral("DB102:1 latest"));
    // Moving the finish to the last, oldest entry puts the finish before the start, which Save
    // rejects.
    page.findChild<QComboBox*>(QStringLiteral("FinishSnapshotId"))->setCurrentIndex(static_cast<int>(snapshots.size()) - 1);
    button(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Invalid baseline snapshot interval is specified."));
    // Revert also restores the name, so the Save that follows stores the baseline as it was first
    // shown.
    button(page, QStringLiteral("Revert"))->click();
    EXPECT_EQ(page.editedForm(), shown) << "the unsaved baseline as it was opened";
    button(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Successfully saved to the repository."));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines where stat_id = %1").arg(statistic_.id)), 1);

    // Confirms the delete prompt ahead of the click.
    prompts_.answer(true);
    button(page, QStringLiteral("Delete"))->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_baselines where stat_id = %1").arg(statistic_.id)), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(AlertingPagesTest, TheSchedulePageSwitchesGroupsWithTheKindAndSavesEverySelectedStatistic) {
    // A second statistic makes the page save more than one selected entry.
    const alerting::StatisticProperty second = property(QStringLiteral("user commits"));
    SchedulePage page(*repository_, prompts_, guard());
    page.show();
    ASSERT_TRUE(page.openForStatistics({statistic_, second}, QStringLiteral("DB102:1")));
    EXPECT_EQ(page.list()->selectedItems().size(), 2);
    QGroupBox* typeDay = group(page, QStringLiteral("Type Day"));
    QGroupBox* typeWeek = group(page, QStringLiteral("Type Week"));
    ASSERT_TRUE(typeDay && typeWeek);
    EXPECT_TRUE(typeDay->isVisible());
    EXPECT_FALSE(typeWeek->isVisible());
    alerting::ScheduleSettings settings = page.settings();
    EXPECT_EQ(settings.fileName, statistic_.statName);
    settings.kind = alerting::ScheduleKind::WeekDays;
    // Showing week-day settings hides the day group and reveals the week group.
    page.showSettings(settings);
    EXPECT_FALSE(typeDay->isVisible());
    EXPECT_TRUE(typeWeek->isVisible());

    // An expression that carries a second statement is refused, and the plain expression below is
    // accepted.
    page.findChild<QLineEdit*>(QStringLiteral("IntervalExpression"))->setText(QStringLiteral("sysdate; delete orx_sched"));
    button(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Invalid expression specification."));
    page.findChild<QLineEdit*>(QStringLiteral("IntervalExpression"))->setText(QStringLiteral("trunc(sysdate) + 8/24"));
    button(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Successfully saved to the repository."));
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched where kind = 1 and stat_id in (%1, %2)")
                         .arg(statistic_.id)
                         .arg(second.id)),
              2);

    QSignalSpy closed(&page, &SchedulePage::closeRequested);
    prompts_.answer(true);
    // Removing both entries leaves nothing to edit, so the page also asks to close.
    button(page, QStringLiteral("Remove"))->click();
    EXPECT_EQ(closed.count(), 1) << "no entry left";
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_sched where stat_id in (%1, %2)").arg(statistic_.id).arg(second.id)), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(AlertingPagesTest, TheAlertHistoryViewAcknowledgesCommentsAndClearsWhatItLists) {
    alerting::AlertHistory history(*repository_);
    // Three alerts at hours 5, 6 and 7; only snap 5 is created with its flag set, so the "only
    // new" filter later leaves 6 and 7.
    for (const int snap : {5, 6, 7}) {
        alerting::AlertRecord alert{0, statistic_.id, {}, snap, QDateTime(QDate(2026, 3, 4), QTime(snap, 0)),
                                    QStringLiteral("high"), {}, snap == 5, {}};
        history.record(alert);
    }
    AlertHistoryView view(*repository_, prompts_, guard());
    view.show();
    view.setStatistic(statistic_.id, false);
    QTableWidget* table = view.table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Statistic Name"));
    EXPECT_EQ(table->horizontalHeaderItem(7)->text(), QStringLiteral("Id"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("7")) << "newest first";
    EXPECT_TRUE(table->alternatingRowColors());

    view.onlyNewBox()->setChecked(true);
    ASSERT_EQ(table->rowCount(), 2);
    // Editing the note and checking the box write straight to the repository: the count after the
    // rollback shows the view committed them itself.
    table->item(0, 6)->setText(QStringLiteral("handled"));
    table->item(0, 5)->setCheckState(Qt::Checked);
    repository_->rollback();
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_history where stat_id = %1 and snap_id = 7 and "
                                    "status = 'Y' and notes = 'handled'")
                         .arg(statistic_.id)),
              1);
    // Snap 7 is now acknowledged, so refresh leaves only snap 6.
    view.refresh();
    ASSERT_EQ(table->rowCount(), 1);

    prompts_.answer(true);
    // Clearing deletes only the listed row, snap 6, so the repository keeps snaps 5 and 7.
    button(view, QStringLiteral("Clear History"))->click();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(number(QStringLiteral("select count(*) from orx_alert_history where stat_id = %1").arg(statistic_.id)), 2);
    // After clear nothing is set, and setDatabase lists nothing until Show All Alerts is checked,
    // which brings back the two remaining alerts.
    view.clear();
    view.onlyNewBox()->setChecked(false);
    EXPECT_EQ(table->rowCount(), 0) << "nothing set, nothing listed";
    view.setDatabase(ReportHistory::kDbid, 1, false);
    EXPECT_EQ(table->rowCount(), 0) << "a database's alerts only with Show All Alerts";
    view.showAllBox()->setChecked(true);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

// The report page on DB102's newest snapshots with "Instance Activity Statistics" run.
class LoadBaselineTest : public AlertingPagesTest {
protected:
    // ORX_HOME is set before the page is built and unset in TearDown, so it does not reach other
    // tests.
    void SetUp() override {
        AlertingPagesTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        qputenv("ORX_HOME", home_.path().toUtf8());
        page_ = showActivityReport(*database_, *repository_, prompts_, errors_,
                                   home_.filePath(QStringLiteral("orxchart.cfg")));
        ASSERT_TRUE(page_);
    }
    void TearDown() override {
        // The page goes first, before ORX_HOME is unset and the base class removes the properties.
        page_.reset();
        qunsetenv("ORX_HOME");
        AlertingPagesTest::TearDown();
    }
    void settle() { testing::settle(*page_); }

    QTemporaryDir home_;
    std::unique_ptr<ReportPage> page_;
};

TEST_F(LoadBaselineTest, LoadingABaselineTwiceDrawsOneSeriesOfItsOwnSnapshots) {
    // Uses the grid's first column title as the reference field instead of STATNAME.
    const QString referenceField = page_->gridModel().table().columns.at(0).title;
    const alerting::StatisticProperty calls = property(QStringLiteral("user calls"), referenceField);
    const auto& snapshots = page_->selection().snapshots();  // newest first
    ASSERT_GE(snapshots.size(), 30u);
    alerting::BaselineStore store(*repository_);
    // Start and end ids come from the newest-first list, so index 29 is older than index 25; the
    // second name's apostrophes and percent sign must survive insert and pick text unchanged.
    alerting::Baseline named{-1, calls.id, QStringLiteral("DB102:1 quiet hours"), snapshots.at(29).snapId,
                             snapshots.at(25).snapId, {}, false};
    alerting::Baseline other{-1, calls.id, QStringLiteral("O'Brien's 100% day"), snapshots.at(20).snapId,
                             snapshots.at(18).snapId, {}, false};
    store.insert(named);
    store.insert(other);

    BaselinePicker* picker = page_->baselinePicker();
    picker->refresh();
    ASSERT_EQ(picker->list()->count(), 1);
    EXPECT_EQ(picker->list()->itemText(0), alerting::baselinePickText(named));
    // Without the box the picker lists only the first baseline; checking it adds the other.
    picker->allBaselinesBox()->setChecked(true);
    ASSERT_EQ(picker->list()->count(), 2);
    EXPECT_EQ(picker->list()->itemText(1), alerting::baselinePickText(other));

    picker->list()->setCurrentIndex(0);
    picker->load();
    settle();
    // The second load must replace the first, leaving one series.
    picker->load();
    settle();
    const auto& series = page_->chartPanels()->document(QStringLiteral("Chart1")).series;
    ASSERT_EQ(series.size(), 1u) << errors_.join(u'|').toStdString();
    EXPECT_EQ(series[0].title, QStringLiteral("DB DB102:1,Baseline DB102:1 quiet hours (%1-%2)")
                                   .arg(named.startId)
                                   .arg(named.endId));
    // Four points, matching the four intervals between the five snapshots from index 29 to 25.
    EXPECT_EQ(series[0].points.size(), 4u);
    // The last point's label ends with the baseline's end snapshot id.
    EXPECT_EQ(series[0].points.back().label.right(QString::number(named.endId).size()), QString::number(named.endId));
    EXPECT_TRUE(std::any_of(series[0].points.begin(), series[0].points.end(),
                            [](const charts::ChartPoint& point) { return point.value.has_value(); }));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

}  // namespace
}  // namespace orx::testing
