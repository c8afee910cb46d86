#pragma once

#include "charts/building/point_labels.h"
#include "charts/overview/overview_pies.h"
#include "charts/overview/overview_refresh.h"
#include "charts/overview/overview_statistics.h"
#include "charts/overview/slice_colors.h"
#include "charts/render/chart_document.h"
#include "reports/snapshots/interval_selection.h"
#include "reports/snapshots/interval_shortcuts.h"
#include "reports/snapshots/saved_snapshot_ranges.h"
#include "reports/snapshots/snapshot_catalogue.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

namespace orx {
class PromptService;
}

namespace orx::charts {

// The database overview of one monitored database's STATSPACK or AWR history: its own database and
// interval selectors, the statistics marked for the overview as a line chart, and the response
// time, service time and wait pies of the interval.
class OverviewModel {
public:
    struct Setup {
        PromptService& prompts;
        db::DbSession& database;    // holds the history
        db::DbSession& repository;  // holds the statistic properties and the saved ranges
        bool awr = false;
        int snapCount = 10;         // the program option SnapCnt: how many snapshots the page opens on
        bool showSnapIds = true;    // the report page's "Show Snap IDs", which the point labels follow
        QString snapTimeFormat = QStringLiteral("mm/dd hh:nn");
        ChartLook look = templateLook();
    };

    struct Options {
        bool charts3D = false;
        bool gridVisible = true;
        bool showSnapshotTime = false;
    };

    explicit OverviewModel(const Setup& setup);

    bool isAwr() const { return catalogue_.isAwr(); }
    db::DbSession& databaseSession() const { return catalogue_.session(); }

    // Opens the overview on the database shown as `databaseKey` (none or unknown: the connected
    // database, else the first), reading the database list first when asked: the pies emptied, the
    // snapshot list and saved ranges of the database, the last SnapCnt snapshots as the interval and
    // the statistics list read again. False when the history lists no database.
    bool open(const QString& databaseKey, bool reloadDatabases);
    // Another database chosen in the overview's own selector.
    void chooseDatabase(int index);
    reports::IntervalSelection& selection() { return selection_; }
    const reports::IntervalSelection& selection() const { return selection_; }
    // "Database Overview for "KEY"", the page's caption and the line chart's title.
    QString caption() const;

    const std::vector<OverviewStatistic>& statistics() const { return statistics_; }
    // Shows or hides the statistic's series as it is, without building it again. The series name.
    QString setChecked(int index, bool checked);
    // What the legend left visible becomes the check boxes.
    void checkFromSeries(const QString& seriesName, bool visible);

    // Whether the interval can be drawn: both ends chosen, the start first. Opening a database whose
    // history is too short for that draws nothing and says nothing; "Refresh" says why.
    bool hasDrawableInterval() const;
    // "Refresh": the interval checked with its messages, then the work that builds the line chart
    // and, when asked, reads the pies; nothing when the checks refuse.
    std::unique_ptr<OverviewRefresh> prepareRefresh(bool withPies);
    // Takes what the work made, also after a failure of its pie step.
    void refreshed(OverviewRefresh& refresh);
    // prepareRefresh, run and refreshed at once (tests, scripts). Throws what the run threw.
    bool refreshNow(bool withPies = true);

    OverviewMode mode() const { return mode_; }
    void setMode(OverviewMode mode) { mode_ = mode; }
    const Options& options() const { return options_; }
    void setCharts3D(bool on) { options_.charts3D = on; }
    void setGridVisible(bool on) { options_.gridVisible = on; }
    // Changes the point labels: the line chart must be built again.
    void setShowSnapshotTime(bool on) { options_.showSnapshotTime = on; }

    // Shortcuts: set the interval from the history without drawing anything; a bound the history
    // has no snapshot for leaves its selector empty.
    void applyStartup();
    void applyToday();
    // The day of the date selection dialog; nothing (Cancel) changes nothing.
    void applyParticularDay(const std::optional<QDate>& day);
    // A saved range, when both its snapshots are listed.
    bool loadSaved(const QString& name) { return selection_.loadRange(name); }

    const std::vector<ChartItem>& items() const { return items_; }
    const OverviewPieSet& pies() const { return pies_; }
    ChartDocument lineDocument() const;
    ChartDocument responseDocument() const;
    ChartDocument serviceDocument() const;
    ChartDocument waitsDocument() const;
    // Report runs of every line chart build so far.
    int reportRuns() const { return reportRuns_; }

private:
    void applyBounds(const reports::IntervalShortcuts::Bounds& bounds);
    void applyDefaultInterval(int snapCount);
    ChartDocument pieDocument(const ChartSeries& pie) const;
    ChartLook lookWithOptions() const;
    PointLabels labels() const;

    db::DbSession& repository_;
    reports::SnapshotCatalogue catalogue_;
    reports::SavedSnapshotRanges savedRanges_;
    reports::IntervalSelection selection_;
    reports::IntervalShortcuts shortcuts_;
    OverviewPies pieReader_;
    int snapCount_;
    bool showSnapIds_;
    QString snapTimeFormat_;
    ChartLook look_;
    std::vector<OverviewStatistic> statistics_;
    std::vector<ChartItem> items_;
    OverviewPieSet pies_ = emptyOverviewPies();
    SliceColors sliceColors_;
    OverviewMode mode_ = OverviewMode::Total;
    Options options_;
    int reportRuns_ = 0;
};

}  // namespace orx::charts
