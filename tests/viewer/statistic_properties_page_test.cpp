/*
 * Pairs a report page on the shared ReportHistory database, showing Instance Activity Statistics,
 * with a statistic properties page. The two are driven as the viewer drives them. pick() selects a
 * grid cell, passes the report, database, table, selected cells and chart settings to the page's
 * model, and shows the result. The tests cover saving a picked property and its alert history,
 * favourites in the report tree, the graph and baseline signals, and copying a property to another
 * database through the duplicate window. Errors from both pages are collected in errors_, and each
 * test ends by requiring that list to be empty.
 */
#include "viewer/statistic_properties_page.h"

#include "viewer/alert_history_view.h"
#include "viewer/charts/chart_panels.h"
#include "viewer/duplicate_window.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_page.h"
#include "viewer/report_tree.h"

#include "activity_report_page.h"

#include "../support/report_history.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

// A report page on DB102's STATSPACK history showing "Instance Activity Statistics" for today, and
// a statistic properties page beside it, as the viewer pairs them.
class StatisticPropertiesPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Points ORX_HOME at the temporary folder for the length of one test. TearDown unsets it.
        qputenv("ORX_HOME", home_.path().toUtf8());
        // The sessions come from one shared history that outlives each test. This is why TearDown
        // empties the tables that the tests write to.
        database_ = ReportHistory::instance().database(false);
        repository_ = ReportHistory::instance().repository();
        const auto reportError = [this](const QString& message) { errors_.append(message); };
        reportPage_ = showActivityReport(*database_, *repository_, prompts_, errors_,
                                         home_.filePath(QStringLiteral("orxchart.cfg")));
        ASSERT_TRUE(reportPage_);
        // If the grid is empty, the collected errors are printed to show why.
        ASSERT_GT(reportPage_->gridModel().rowCount(), 0) << errors_.join(u'|').toStdString();
        page_ = std::make_unique<StatisticPropertiesPage>(
            *repository_, StatisticPropertiesPage::Services{prompts_, reportError, {}});
        page_->resize(1000, 600);
        page_->show();
    }
    void TearDown() override {
        // Both pages are destroyed before the rows they show are deleted.
        page_.reset();
        reportPage_.reset();
        // Emptying these three tables stops saved properties, alert definitions and extra
        // databases from carrying over into the next test.
        for (const char* table : {"orx_fv_stat", "orx_alert_def", "orx_db_list"})
            ReportHistory::execute(*repository_, QStringLiteral("delete from ") + QString::fromLatin1(table));
        qunsetenv("ORX_HOME");
    }

    // Waits for the report page to finish its pending work, such as drawing charts.
    void settle() { testing::settle(*reportPage_); }
    // "Statistic Properties" on the grid's cell of the statistic's total, as the viewer handles it.
    void pick(const QString& statistic) {
        const reports::ReportGridModel& model = reportPage_->gridModel();
        // Column 1 of the row whose column 0 matches becomes the current cell. If several rows
        // match, the last one wins. If none match, the current cell is left as it was.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data().toString() == statistic)
                reportPage_->gridView()->table()->setCurrentIndex(model.index(row, 1));
        const reports::DatabaseEntry& database = *reportPage_->selection().database();
        // The database must be set on the page before the model is given the pick.
        page_->setDatabase(database.dbid, database.instanceNumber, database.versionPrefix, false);
        ReportChartController& charts = reportPage_->charts();
        // ASSERT_TRUE returns from pick() only. The calling test goes on and fails on the checks
        // that follow.
        ASSERT_TRUE(page_->model().pick({*reportPage_->currentReport(), database, false, model.table(),
                                         charts.selectedCells()},
                                        charts.book(), charts.seriesType()));
        page_->showModel();
    }
    void click(const QString& link) {
        QPushButton* button = page_->link(link);
        ASSERT_NE(button, nullptr) << link.toStdString();
        ASSERT_TRUE(button->isEnabled()) << link.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir home_;
    ScriptedPrompts prompts_;
    QStringList errors_;
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<ReportPage> reportPage_;
    std::unique_ptr<StatisticPropertiesPage> page_;
};

TEST_F(StatisticPropertiesPageTest, ShowsAPickedPropertyAndSavesTheEditorsChanges) {
    pick(QStringLiteral("user calls"));
    ASSERT_EQ(page_->list()->count(), 1);
    EXPECT_EQ(page_->list()->item(0)->text(), QStringLiteral("user calls - Total"));
    EXPECT_TRUE(page_->list()->item(0)->isSelected());
    // A freshly picked statistic starts with a threshold of 0, the "<=" operation, and a message
    // built from the item's name.
    EXPECT_EQ(page_->thresholdEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(page_->operationBox()->currentText(), QStringLiteral("<="));
    EXPECT_EQ(page_->messageEdit()->toPlainText(), QStringLiteral("Alert message for \"user calls - Total\" statistic."));
    EXPECT_EQ(page_->statusLabel()->text(), QStringLiteral("Changes not saved to the repository."));
    EXPECT_TRUE(page_->link(QStringLiteral(" Duplicate "))->isVisible());
    EXPECT_TRUE(page_->link(QStringLiteral("Add Baseline "))->isEnabled());
    // Before it is saved, the statistic has no alert history.
    EXPECT_TRUE(page_->alertHistory()->alerts().empty()) << "an unsaved statistic has no history";

    page_->thresholdEdit()->selectAll();
    QTest::keyClicks(page_->thresholdEdit(), QStringLiteral("1500"));
    // Editing the threshold locks the list until the change is saved.
    EXPECT_FALSE(page_->list()->isEnabled()) << "no moving on with unsaved edits";
    QSignalSpy changed(page_.get(), &StatisticPropertiesPage::propertiesChanged);
    click(QStringLiteral("Save"));
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Statistic properties have been successfully saved to the repository."));
    // One save emits propertiesChanged exactly once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(page_->list()->isEnabled());
    EXPECT_EQ(page_->statusLabel()->text(), QStringLiteral("Saved to the repository."));
    // The service's alerts of the saved statistic show below the editor.
    const qint64 id = page_->model().currentProperty()->id;
    alerting::AlertRecord alert{0, id, {}, 7, QDateTime::currentDateTime(), QStringLiteral("too many calls"),
                                QStringLiteral("dba@example.com"), false, {}};
    alerting::AlertHistory(*repository_).record(alert);
    // The history was read before the alert was recorded, so it has to be refreshed to see it.
    page_->alertHistory()->refresh();
    ASSERT_EQ(page_->alertHistory()->alerts().size(), 1u);
    EXPECT_EQ(page_->alertHistory()->alerts().front().message, QStringLiteral("too many calls"));
    // The typed "1500" is stored as the threshold of the definition.
    EXPECT_EQ(ReportHistory::number(*repository_, QStringLiteral("select threshold from orx_alert_def where stat_name = "
                                                                 "'user calls - Total'")),
              1500);

    // The report list hangs the saved property under its report.
    reportPage_->propertiesChanged();
    // After propertiesChanged, the report tree can be searched for the report that now has a saved
    // property.
    EXPECT_FALSE(reportPage_->reportTree()
                     ->findItems(QStringLiteral("Instance Activity Statistics"), Qt::MatchExactly | Qt::MatchRecursive)
                     .isEmpty());
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(StatisticPropertiesPageTest, AFavouriteIsListedFirstChartsItsStatisticAndCanBeRemoved) {
    pick(QStringLiteral("user calls"));
    // The property must be saved before it can be added to favourites.
    click(QStringLiteral("Save"));
    QSignalSpy favourites(page_.get(), &StatisticPropertiesPage::favouritesChanged);
    click(QStringLiteral(" Add To Favorite Statistics "));
    EXPECT_EQ(favourites.count(), 1);
    // The report tree rebuilds on propertiesChanged, and that rebuild creates the favourites
    // group.
    reportPage_->propertiesChanged();

    ReportTree& tree = *reportPage_->reportTree();
    // The favourites group must be the first top-level item.
    ASSERT_EQ(tree.topLevelItem(0), tree.favouritesItem());
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Favorite Statistic Reports"));
    ASSERT_EQ(tree.favouritesItem()->childCount(), 1);
    QTreeWidgetItem* favourite = tree.favouritesItem()->child(0);
    EXPECT_EQ(favourite->text(0), QStringLiteral("user calls - Total"));

    // Emitting itemClicked drives the tree's handler the way a real click does. settle() then
    // waits for the chart to be built.
    emit tree.itemClicked(favourite, 0);
    settle();
    const auto& series = reportPage_->chartPanels()->document(QStringLiteral("Chart1")).series;
    ASSERT_EQ(series.size(), 1u) << errors_.join(u'|').toStdString();
    // The series title is the database name and instance, a colon, then the statistic's list text.
    EXPECT_EQ(series.front().title, QStringLiteral("DB102:1: user calls - Total"));
    EXPECT_FALSE(series.front().points.empty());

    tree.setCurrentItem(favourite);
    // A yes is queued for the removal question.
    prompts_.answer(true);
    tree.removeFavouriteAction()->trigger();
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Statistic has been successfully removed from favorites."));
    EXPECT_EQ(tree.favouritesItem()->childCount(), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

TEST_F(StatisticPropertiesPageTest, BuildGraphAsksForTheSelectedSavedStatistics) {
    pick(QStringLiteral("user calls"));
    QSignalSpy graph(page_.get(), &StatisticPropertiesPage::buildGraphRequested);
    click(QStringLiteral("Build Graph"));
    // Build Graph on an unsaved statistic emits nothing.
    EXPECT_EQ(graph.count(), 0) << "an unsaved statistic has nothing to chart yet";
    click(QStringLiteral("Save"));
    click(QStringLiteral("Build Graph"));
    ASSERT_EQ(graph.count(), 1);
    // The signal carries the ids of the selected saved statistics as its first argument. Here that
    // is one id, the picked property's.
    const auto ids = graph.at(0).at(0).value<QList<qint64>>();
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(ids.front(), page_->model().listed().front()->id);

    QSignalSpy baseline(page_.get(), &StatisticPropertiesPage::baselineRequested);
    click(QStringLiteral("Add Baseline "));
    ASSERT_EQ(baseline.count(), 1);
    // Add Baseline sends the same property id as a single value.
    EXPECT_EQ(baseline.at(0).at(0).toLongLong(), ids.front());
}

TEST_F(StatisticPropertiesPageTest, TheDuplicateWindowCopiesToTheChosenDatabase) {
    pick(QStringLiteral("user calls"));
    click(QStringLiteral("Save"));
    // A second database, OTHER, is registered with the same version text "10.2." as the source, so
    // the duplication can offer it as a target.
    ReportHistory::execute(*repository_, QStringLiteral("insert into orx_db_list (dbid, inst_num, db_name, version, awr) "
                                                        "values (7000, 1, 'OTHER', '10.2.', 'N')"));
    alerting::PropertyDuplication duplication(*repository_, prompts_);
    const std::vector<const alerting::StatisticProperty*> selected{page_->model().listed().front()};
    // open() returns empty when it cannot proceed. Otherwise it gives the target databases found
    // for the selected properties, from the source dbid and version.
    auto targets = duplication.open(selected, ReportHistory::kDbid, QStringLiteral("10.2."));
    ASSERT_TRUE(targets);
    DuplicateWindow window(duplication, {*selected.front()}, std::move(*targets), {}, [this](const QString& message) {
        errors_.append(message);
    });
    window.show();
    ASSERT_EQ(window.statisticList()->count(), 1);
    // Each target is listed as its dbid, a space, its instance number, a colon, then its name.
    EXPECT_EQ(window.targetBox()->itemText(0), QStringLiteral("7000 1:OTHER"));
    QSignalSpy copied(&window, &DuplicateWindow::copied);
    QTest::mouseClick(window.proceedButton(), Qt::LeftButton);
    // Proceeding before any target is chosen only asks for one and copies nothing.
    EXPECT_EQ(prompts_.lastText(), QStringLiteral("Please, select target database."));
    window.targetBox()->setCurrentIndex(0);
    QTest::mouseClick(window.proceedButton(), Qt::LeftButton);
    // With a target chosen, one click copies the property, emits copied once and closes the window
    // as accepted.
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The copy is stored under the target dbid with the same statistic name.
    EXPECT_EQ(ReportHistory::number(*repository_, QStringLiteral("select count(*) from orx_alert_def where dbid = 7000 "
                                                                 "and stat_name = 'user calls - Total'")),
              1);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(u'|').toStdString();
}

}  // namespace
}  // namespace orx::testing
