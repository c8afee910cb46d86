#pragma once

#include "reports/execution/report_execution.h"
#include "reports/grid/report_grid_model.h"
#include "reports/navigator/recent_reports.h"
#include "reports/navigator/report_list.h"
#include "reports/snapshots/interval_selection.h"
#include "reports/snapshots/saved_snapshot_ranges.h"
#include "reports/snapshots/snapshot_catalogue.h"
#include "viewer/background_work.h"
#include "viewer/busy_cursor.h"
#include "viewer/report_chart_controller.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace orx {

class BaselinePicker;
class IntervalPanel;
class PromptService;
class ReportGridView;
class ReportListWindow;
class ReportTree;
class TrendRangesPanel;

// The report page of one monitored database's STATSPACK or AWR history: the report list, the
// interval, the grid of the last report run and its tools. Reports run in a worker thread while
// the page shows that it is busy; everything else works on the logic classes it holds.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PromptService& prompts;
        // The viewer's error handler: writes orxerr.log and shows the message.
        std::function<void(const QString& message)> reportError;
        reports::ReportGridModel::Colors colors;
        ReportChartController::Settings charts = {};
    };

    // `database` holds the history; `repository` the report catalogue and the saved ranges.
    ReportPage(db::DbSession& database, db::DbSession& repository, bool awr, Services services,
               QWidget* parent = nullptr);
    ~ReportPage() override;

    // Fills the selectors as the page is shown from its node: the database and interval it was
    // left on, else the connected database with Today. An empty history offers the two initial
    // snapshots; false when there is nothing to show and the viewer stays where it was.
    bool open();
    // The repository's report definitions of the page's kind changed: the report list is read
    // again and the next run of any report runs even for the interval already shown.
    void reportDefinitionsChanged();
    // The history changed behind the page (snapshots taken, copied in or removed): the databases
    // and snapshots are read again and today's interval chosen.
    void historyChanged();
    bool isAwr() const { return catalogue_.isAwr(); }
    // Opens a report as a click in the report tree does and runs it for the interval.
    void openReport(qint64 reportId);
    // Runs the current report again for the interval (nothing when it is already shown).
    void runReport(qint64 reportId);
    // Abandons the running report: its rows are discarded when they arrive. A chart build stops
    // after its current snapshot pair instead and keeps what it finished.
    void cancelRun();
    bool isBusy() const { return work_.isRunning(); }
    BackgroundWork& work() { return work_; }
    // "Open Separate Reports Window": one window per page, shown again when it exists; a report
    // opened there runs here on the window's database.
    void openReportListWindow();
    ReportListWindow* reportListWindow() const { return listWindow_; }
    // Switches to the database shown as `databaseKey` and opens the report there.
    void openReportOf(const QString& databaseKey, qint64 reportId);
    // "Run Inkwell HTML Report".
    void runInkwell();

    reports::IntervalSelection& selection() { return selection_; }
    reports::ReportGridModel& gridModel() { return model_; }
    ReportGridView* gridView() const { return grid_; }
    IntervalPanel* intervalPanel() const { return interval_; }
    TrendRangesPanel* trendPanel() const { return trend_; }
    ReportTree* reportTree() const { return tree_; }
    QString reportCaption() const;
    QString description() const;
    QPushButton* cancelButton() const { return cancel_; }
    QAction* inkwellAction() const { return inkwell_; }
    QAction* fullGridAction() const { return fullGrid_; }
    // "Statistic Properties" on the toolbar and in the grid's context menu.
    QAction* statisticPropertiesAction() const { return statisticProperties_; }
    // Statistic properties or favourites of the database changed: the report list reads them again.
    void propertiesChanged();
    ChartPanels* chartPanels() const { return panels_; }
    BaselinePicker* baselinePicker() const { return baselines_; }
    ReportChartController& charts() const { return *charts_; }

    // For the chart commands, which run in the page's background work like a report.
    const std::optional<reports::ReportNode>& currentReport() const { return currentReport_; }
    db::DbSession& databaseSession() { return catalogue_.session(); }
    db::DbSession& repositorySession() const { return repository_; }
    PromptService& prompts() const { return prompts_; }
    void reportError(const QString& message) const { reportError_(message); }
    // Starts work with the page busy and `busyText` shown; false while other work runs.
    bool startWork(const QString& busyText, std::function<void()> work, BackgroundWork::Done done);
    // The progress bar of the running work: determinate from now on.
    void showProgress(int done, int total);
    // Runs the current report for the interval when the grid does not show it yet.
    void runCurrentReport();

signals:
    // The history stayed empty: the viewer goes back to where it was.
    void leaveRequested();
    // "Report Definition" for the current report.
    void reportDefinitionRequested(qint64 reportId, const QString& versionKey, bool awr);
    // "Statistic Properties": the grid's selected cells are to be shown as statistic properties.
    void statisticPropertiesRequested();

private:
    QWidget* buildNavigation();
    QWidget* buildReportGroup(const ReportChartController::Settings& charts);
    QWidget* buildChartArea(const ReportChartController::Settings& charts);
    QToolBar* buildToolBar(QWidget* owner);
    void guard(const std::function<void()>& action);
    bool offerInitialSnapshots();
    void initialSnapshotsTaken(const std::optional<QString>& failure);
    void chooseInitialDatabase(const QString& key, const reports::IntervalSelection::Interval& before);
    void databaseChanged();
    void reportArrived(const reports::ReportExecution::Prepared& prepared, reports::ReportTable table,
                       const std::optional<QString>& failure);
    void setBusy(bool busy);
    void showCaption();
    // report_page_properties.cpp: the favourites branch of the report list.
    void showFavourites();
    void openFavourite(qint64 statId);
    void removeFavourite(qint64 favouriteId);

    db::DbSession& repository_;
    PromptService& prompts_;
    std::function<void(const QString&)> reportError_;
    reports::SnapshotCatalogue catalogue_;
    reports::SavedSnapshotRanges savedRanges_;
    reports::IntervalSelection selection_;
    reports::ReportExecution execution_;
    reports::ReportGridModel model_;
    QHash<QString, reports::RecentReports> recent_;  // by database key
    std::unique_ptr<reports::ReportList> list_;
    std::optional<reports::ReportNode> currentReport_;
    std::optional<BusyCursor> busyCursor_;

    IntervalPanel* interval_ = nullptr;
    TrendRangesPanel* trend_ = nullptr;
    ReportTree* tree_ = nullptr;
    QWidget* navigation_ = nullptr;
    QGroupBox* reportGroup_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    ReportGridView* grid_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* busyText_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QAction* inkwell_ = nullptr;
    QAction* fullGrid_ = nullptr;
    QAction* definition_ = nullptr;
    QAction* statisticProperties_ = nullptr;
    QAction* separateList_ = nullptr;
    ReportListWindow* listWindow_ = nullptr;  // a child window, freed when closed or with the page
    ChartPanels* panels_ = nullptr;
    BaselinePicker* baselines_ = nullptr;
    // Before the work, so that a build's worker has ended before the controller it reports to goes,
    // and gone before the widgets it listens to.
    std::unique_ptr<ReportChartController> charts_;

    // Last, so that it is destroyed first: its destructor waits for a worker still using the
    // database session.
    BackgroundWork work_;
};

}  // namespace orx
