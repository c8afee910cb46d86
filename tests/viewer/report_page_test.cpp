/*
 * Exercises ReportPage against a prepared STATSPACK history and report repository, with a real
 * MainWindow supplying the error handler. Each test builds the page lazily through page(), whose
 * first call fixes the session the page runs on. The tests then drive the page through the report
 * tree, the separate list window, the grid's header, filter and export actions, and the cancel
 * button. Report runs happen in a BackgroundWork worker, so tests attach a spy to its ended signal
 * before starting a run and then wait on it. Errors are checked both as prompts and in orxerr.log
 * under the temporary home.
 */
#include "viewer/report_list_window.h"
#include "viewer/report_page.h"

#include "repository/db/engine_driver.h"
#include "viewer/interval_panel.h"
#include "viewer/main_window.h"
#include "viewer/report_grid_view.h"
#include "viewer/report_tree.h"

#include "../support/report_history.h"
#include "../support/csv_reader.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace orx::testing {
namespace {

using reports::ReportGridModel;

// A report page on DB102's STATSPACK history and REPO's 10.2 reports, with the main window's
// error handler writing orxerr.log into a private program folder.
class ReportPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // ORX_HOME points the program folder at the temporary directory, where orxerr.log is
        // written and the generator executable is looked for.
        qputenv("ORX_HOME", home_.path().toUtf8());
        database_ = ReportHistory::instance().database(false);
        repository_ = ReportHistory::instance().repository();
        // The main window gets this fixture's prompts and settings and no package steps; the page
        // reaches it only through its error callback.
        window_ = std::make_unique<MainWindow>(MainWindow::Services{
            .driver = std::make_shared<const db::EngineDriver>(ReportHistory::instance().root()),
            .prompts = &prompts_,
            .settings = &settings_,
            .statspackPackageStep = {},
            .awrPackageStep = {}});
    }
    void TearDown() override {
        // The page is destroyed first because its error callback calls into window_, which must
        // still exist while the page is torn down.
        page_.reset();
        window_.reset();
        qunsetenv("ORX_HOME");
    }

    // Builds the page on the first call only; later calls return it and ignore database. A test
    // that needs another session must pass it on the first call.
    ReportPage& page(db::DbSession* database = nullptr) {
        if (!page_) {
            page_ = std::make_unique<ReportPage>(
                database ? *database : *database_, *repository_, false,
                ReportPage::Services{prompts_, [this](const QString& message) { window_->reportError(message); }, {}});
            page_->resize(1100, 700);
            page_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        }
        return *page_;
    }

    // Clicks a report of the report tree and waits until its run has ended.
    void runFromTree(const QString& title) {
        ReportTree* tree = page().reportTree();
        QTreeWidgetItem* item = tree->findReport(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        // Scrolls first so that the item's rectangle lies inside the viewport where the click
        // lands.
        tree->scrollToItem(item);
        // The spy is attached before the click so that an early ended signal is not missed.
        QSignalSpy ended(&page().work(), &BackgroundWork::ended);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        ASSERT_TRUE(page().isBusy()) << "the report runs in a worker";
        EXPECT_FALSE(page().intervalPanel()->isEnabled()) << "the session is the worker's while it runs";
        EXPECT_FALSE(page().cancelButton()->isHidden());
        // Waits up to 60 s for the worker to finish.
        ASSERT_TRUE(ended.wait(60000));
    }

    QString logText() const {
        QFile log(home_.filePath(QStringLiteral("orxerr.log")));
        // Yields an empty string while no log has been written.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QTemporaryDir home_;
    QTemporaryDir settingsDir_;
    // Declared after settingsDir_, so the directory already exists when this member is
    // constructed.
    QSettings settings_{settingsDir_.filePath(QStringLiteral("Enterprise.ini")), QSettings::IniFormat};
    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> database_;
    std::unique_ptr<db::DbSession> repository_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ReportPage> page_;
};

TEST_F(ReportPageTest, OpensOnTodayAndRunsAReportOffTheWindowThreadOnce) {
    ASSERT_TRUE(page().open());
    const reports::IntervalSelection& selection = page().selection();
    ASSERT_NE(selection.database(), nullptr);
    EXPECT_EQ(selection.database()->key, "DB102:1");
    // The clock stands at 2026-03-04 18:00: today's first and last hourly snapshots (the history
    // runs on to the end of the day).
    const auto& snapshots = selection.snapshots();
    // positionOf maps both ends of the interval to indices into snapshots; both must be found.
    const int start = selection.positionOf(selection.interval().start);
    const int finish = selection.positionOf(selection.interval().finish);
    ASSERT_GE(start, 0);
    ASSERT_GE(finish, 0);
    EXPECT_EQ(snapshots.at(std::size_t(start)).snapTime, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    EXPECT_EQ(snapshots.at(std::size_t(finish)).snapTime, QDateTime(QDate(2026, 3, 4), QTime(23, 0)));
    EXPECT_EQ(page().intervalPanel()->startSelector()->currentText(), snapshots.at(std::size_t(start)).display);
    EXPECT_EQ(page().intervalPanel()->title(), "STATSPACK Report Interval");
    EXPECT_FALSE(page().gridView()->table()->isEnabled()) << "no report yet";

    runFromTree(QStringLiteral("Top Wait Events"));
    const ReportGridModel& model = page().gridModel();
    // On failure, the message lists the recorded prompts.
    ASSERT_GT(model.rowCount(), 0) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(model.headerData(model.columnCount() - 1, Qt::Horizontal).toString(), "Description");
    EXPECT_TRUE(page().gridView()->table()->isEnabled());
    EXPECT_TRUE(page().intervalPanel()->isEnabled());
    EXPECT_EQ(page().reportCaption(), "Current Database \"DB102:1\", Report \"Top Wait Events\"");
    EXPECT_FALSE(page().description().isEmpty());
    // The tree's recent group now holds the one report just run.
    const QList<QTreeWidgetItem*> recent =
        page().reportTree()->findItems(reports::ReportList::kRecentCaption, Qt::MatchExactly);
    ASSERT_EQ(recent.size(), 1);
    ASSERT_EQ(recent.front()->childCount(), 1);
    EXPECT_EQ(recent.front()->child(0)->text(0), "Top Wait Events");

    const qint64 id = page().reportTree()->findReport(QStringLiteral("Top Wait Events"))->data(0, Qt::UserRole).toLongLong();
    // Opening the same report again over the same interval reuses the loaded rows, with no new run
    // and no prompt.
    page().openReport(id);
    EXPECT_FALSE(page().isBusy()) << "the same report over the same interval runs once";
    EXPECT_TRUE(prompts_.entries().isEmpty()) << prompts_.texts().join(u'|').toStdString();

    // Marking the definitions as changed makes the next open run the report again.
    page().reportDefinitionsChanged();
    QSignalSpy ended(&page().work(), &BackgroundWork::ended);
    page().openReport(id);
    EXPECT_TRUE(page().isBusy()) << "an edited definition runs again";
    ASSERT_TRUE(ended.wait(60000));
}

TEST_F(ReportPageTest, TheSeparateReportListWindowOpensItsReportsOnThePage) {
    ASSERT_TRUE(page().open());
    page().openReportListWindow();
    ReportListWindow* window = page().reportListWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->model().caption(), "Reports for perfstat@DB102");
    EXPECT_EQ(window->model().currentDatabaseKey(), "DB102:1");
    // A second call shows the same window instead of creating another one.
    page().openReportListWindow();
    EXPECT_EQ(page().reportListWindow(), window) << "one window per page, shown again";

    QSignalSpy ended(&page().work(), &BackgroundWork::ended);
    const qint64 id = page().reportTree()->findReport(QStringLiteral("Top Wait Events"))->data(0, Qt::UserRole).toLongLong();
    // Sending the window's request directly runs the report on the page.
    emit window->openReportRequested(QStringLiteral("DB102:1"), id);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(page().reportCaption(), "Current Database \"DB102:1\", Report \"Top Wait Events\"");
    EXPECT_GT(page().gridModel().rowCount(), 0);
}

TEST_F(ReportPageTest, SortsByHeaderClicksFiltersAndExportsWhatItShows) {
    ASSERT_TRUE(page().open());
    runFromTree(QStringLiteral("Top Wait Events"));
    ReportGridView* grid = page().gridView();
    QHeaderView* header = grid->table()->horizontalHeader();
    const ReportGridModel& model = page().gridModel();
    ASSERT_GT(model.rowCount(), 2);
    // Reads column 1 as a number for the order checks.
    const auto value = [&](int row) { return model.index(row, 1).data().toString().toDouble(); };
    // The first header click sorts descending and the second ascending.
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        EXPECT_EQ(header->sortIndicatorSection(), 1);
        EXPECT_EQ(header->sortIndicatorOrder(), order);
        for (int row = 1; row < model.rowCount(); ++row)
            EXPECT_TRUE(order == Qt::DescendingOrder ? value(row - 1) >= value(row) : value(row - 1) <= value(row));
    }

    const int all = model.rowCount();
    grid->table()->setCurrentIndex(model.index(0, 0));
    QLineEdit* pattern = grid->patternField()->lineEdit();
    // Wildcard pattern: Return applies it, keeping only rows whose first column contains file in
    // any case.
    pattern->setText(QStringLiteral("*file*"));
    QTest::keyClick(pattern, Qt::Key_Return);
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_LT(model.rowCount(), all);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_TRUE(model.index(row, 0).data().toString().contains(QStringLiteral("file"), Qt::CaseInsensitive));
    EXPECT_EQ(grid->patternField()->findText(QStringLiteral("*file*")), 0) << "the pattern joins the history";

    const QString path = home_.filePath(QStringLiteral("waits"));
    // Scripts the answer of the file dialog; the export appends .csv to the chosen path.
    prompts_.pickFile(path);
    // The third export action writes CSV: a header line plus one record per shown row, with each
    // cell equal to the grid's display text.
    grid->exportActions().at(2)->trigger();
    EXPECT_EQ(prompts_.lastText(), "Save To CSV File");
    QFile csv(path + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::vector<QStringList> records = readCsv(QString::fromUtf8(csv.readAll()));
    ASSERT_EQ(records.size(), std::size_t(model.rowCount()) + 1);
    for (int column = 0; column < model.columnCount(); ++column) {
        EXPECT_EQ(records.at(0).at(column), model.headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_EQ(records.at(std::size_t(row) + 1).at(column), model.index(row, column).data().toString());
    }

    // A pattern with no matches disables the table, and the first export action then asks nothing
    // at all.
    pattern->setText(QStringLiteral("*no such wait*"));
    grid->performFilter();
    EXPECT_FALSE(grid->table()->isEnabled()) << "a filter without matches leaves only the header";
    prompts_.clear();
    grid->exportActions().at(0)->trigger();
    EXPECT_TRUE(prompts_.entries().isEmpty()) << "an empty grid exports nothing";
}

TEST_F(ReportPageTest, AFailingReportShowsTheDatabaseErrorAndWritesTheErrorLog) {
    // Adds a report whose SQL names a column that does not exist, so its run fails in the
    // database.
    const qint64 broken = ReportHistory::addReport(*repository_, QStringLiteral("Broken"),
                                                   QStringLiteral("select no_such_column from stats$snapshot"));
    ASSERT_TRUE(page().open());
    runFromTree(QStringLiteral("Top Wait Events"));
    // A first successful run fills the grid, so the checks below show that the failed run clears
    // it.
    ASSERT_GT(page().gridModel().rowCount(), 0);

    QSignalSpy ended(&page().work(), &BackgroundWork::ended);
    page().openReport(broken);
    ASSERT_TRUE(ended.wait(60000));
    ASSERT_FALSE(prompts_.entries().isEmpty());
    EXPECT_EQ(prompts_.entries().last().kind, PromptKind::Error);
    EXPECT_TRUE(prompts_.lastText().startsWith(QStringLiteral("ORA-00904"))) << prompts_.lastText().toStdString();
    EXPECT_TRUE(logText().contains(prompts_.lastText()));
    EXPECT_EQ(page().gridModel().rowCount(), 0) << "no rows of the report before pass for the failed one";
    EXPECT_FALSE(page().gridView()->table()->isEnabled());
    EXPECT_EQ(page().reportCaption(), "Current Database \"DB102:1\", Report \"Broken\"");

    // Running it again starts a new worker, because a failed run is not kept as loaded.
    page().runReport(broken);
    EXPECT_TRUE(page().isBusy()) << "a failed run is tried again";
    // Waits for that worker before the added report row is deleted.
    page().work().wait();
    ReportHistory::execute(*repository_, QStringLiteral("delete from worx_reports where id = %1").arg(broken));
}

TEST_F(ReportPageTest, CancelDiscardsTheRowsAndFreesTheControlsWhenTheWorkerEnds) {
    ASSERT_TRUE(page().open());
    const qint64 id =
        page().reportTree()->findReport(QStringLiteral("Top Wait Events"))->data(0, Qt::UserRole).toLongLong();
    QSignalSpy ended(&page().work(), &BackgroundWork::ended);
    page().openReport(id);
    ASSERT_TRUE(page().isBusy());
    // Cancel is disabled at once, but the tree stays disabled until the worker ends.
    QTest::mouseClick(page().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(page().cancelButton()->isEnabled());
    EXPECT_FALSE(page().reportTree()->isEnabled()) << "the worker still holds the session";
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(page().gridModel().rowCount(), 0);
    EXPECT_TRUE(page().reportTree()->isEnabled());
    EXPECT_TRUE(page().cancelButton()->isHidden());
    // With the run cancelled, the caption names only the database.
    EXPECT_EQ(page().reportCaption(), "Current Database \"DB102:1\"");

    page().openReport(id);
    EXPECT_TRUE(page().isBusy()) << "a cancelled run was not recorded as loaded";
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_GT(page().gridModel().rowCount(), 0);
}

TEST_F(ReportPageTest, AnEmptyHistoryTakesTwoInitialSnapshotsWhenTheUserAgrees) {
    // The FRESH session is given the STATSPACK package handler built from the ORX_SHARE folder and
    // this fixture's prompts.
    const auto fresh = openSession(ReportHistory::instance().root(), QStringLiteral("perfstat/perfstat@FRESH"),
                                   PackageStep::statspackHandler(qEnvironmentVariable("ORX_SHARE"), prompts_));
    // Answers yes to taking two initial snapshots.
    prompts_.answer(true);
    // page(fresh) is the first call, so the page is built on FRESH; the spy is attached before
    // open starts the snapshot worker.
    QSignalSpy ended(&page(fresh.get()).work(), &BackgroundWork::ended);
    ASSERT_TRUE(page().open());
    EXPECT_TRUE(prompts_.lastText().contains(QStringLiteral("Take two initial STATSPACK snapshots now?")));
    EXPECT_TRUE(page().isBusy()) << "the snapshots are taken in a worker";
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(prompts_.lastText(), "Two initial STATSPACK snapshots have been taken.");
    ASSERT_NE(page().selection().database(), nullptr);
    EXPECT_EQ(page().selection().database()->key, "FRESH:1");
    // After the snapshots are taken, the selection holds exactly those two.
    EXPECT_EQ(page().selection().snapshots().size(), 2u);
}

TEST_F(ReportPageTest, RunInkwellReportStartsTheGeneratorWithThePasswordOutsideItsArguments) {
    const QString trace = home_.filePath(QStringLiteral("inkwell.trace"));
    {
        ASSERT_TRUE(page().open());
        // With no Inkwell executable in the program folder, the action is disabled, and running it
        // reports the path it looked for.
        EXPECT_FALSE(page().inkwellAction()->isEnabled()) << "no generator in the program folder";
        page().runInkwell();
        EXPECT_EQ(prompts_.lastText(), "Unable to find Inkwell executable " + home_.filePath(QStringLiteral("Inkwell")));
        EXPECT_TRUE(logText().contains(prompts_.lastText()));
        // Discards this page so that the next page() call builds a new one after the script
        // exists.
        page_.reset();
    }
    QFile script(home_.filePath(QStringLiteral("Inkwell")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script records its working directory, argument count and first argument, and the
    // password variable. It writes to a .part file that is renamed at the end, so the trace
    // appears only when complete.
    script.write(QStringLiteral("#!/bin/sh\n{ pwd; echo \"$#|$1\"; echo \"$ORX_INKWELL_PASSWORD\"; } > %1.part && mv %1.part %1\n")
                     .arg(trace)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    ASSERT_TRUE(page().inkwellAction()->isEnabled());
    page().inkwellAction()->trigger();
    // Polls up to 100 times at 100 ms intervals, about ten seconds in all, for the trace file.
    for (int waited = 0; !QFile::exists(trace) && waited < 100; ++waited) QTest::qWait(100);
    QFile written(trace);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Expected lines: the program folder as working directory, a single argument naming the
    // connection, the password taken from the environment variable, and the empty piece after the
    // last newline.
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(u'\n'),
              QStringList({QDir(home_.path()).canonicalPath(), "1|orxentSpStr=\"perfstat@DB102\"", "perfstat", ""}));
}

}  // namespace
}  // namespace orx::testing
