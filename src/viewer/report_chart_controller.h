#pragma once

#include "alerting/baseline.h"
#include "alerting/statistic_property.h"
#include "charts/building/chart_book.h"
#include "charts/building/point_labels.h"
#include "charts/building/series_functions.h"
#include "charts/render/chart_look.h"
#include "viewer/charts/chart_panels.h"

#include <QObject>

#include <atomic>
#include <map>
#include <optional>
#include <vector>

class QAction;

namespace orx {

class ReportPage;

// The chart commands of the report page: it turns the grid's selected cells into chart items, has
// the builders fill them in the page's background work, and gives the chart panels the documents of
// the items. The panels keep the look; the book keeps the items.
class ReportChartController : public QObject {
    Q_OBJECT
public:
    // What the program options and the chart settings file give the charts at start.
    struct Settings {
        charts::ChartLook look = charts::templateLook();
        QString settingsPath;
        QString theme = charts::kOrreryTheme;
        QColor backColor;
        ChartPanels::Options options;
        QString snapTimeFormat = QStringLiteral("mm/dd hh:nn");
    };

    ReportChartController(ReportPage& page, ChartPanels& panels, const Settings& settings);
    ~ReportChartController() override;

    // A chart command of the page, by caption ("Average By Hour"); its icon text is the short one.
    QAction* action(const QString& caption) const;

    // "Refresh STATSPACK Chart": items for the selected cells, then the active chart rebuilt.
    void refresh();
    // "+", "Create STATSPACK Graph For Selected Statistics" and a double-click on a number.
    void addToChart();
    void refreshTrend();
    void createTrend();
    void average(charts::AverageKind kind);

    // "Load Baseline": the baselines of the page's database and kind, only those named after the
    // database unless `allBaselines`; and one drawn on the active chart unless it is there.
    std::vector<alerting::StoredBaseline> baselineChoices(bool allBaselines) const;
    void loadBaseline(const alerting::StoredBaseline& stored);
    // "Build Graph" and a favourite: series of saved statistic properties of the current database
    // over the interval, each with its own title, type and colour. Nothing after the interval
    // checks' message.
    void chartProperties(const std::vector<alerting::StatisticProperty>& properties);
    // The selected cells and the current one, as rows of the model's table.
    std::vector<charts::GridCell> selectedCells() const;
    // The series type chosen in "Series Type".
    charts::SeriesType seriesType() const { return options_.seriesType; }
    charts::ChartBook& book() { return book_; }

    bool isBuilding() const { return building_; }
    // Stops the running build after the snapshot pair it is on; what it finished is kept.
    void cancel() { cancel_ = true; }
    // The page ran a report: "Only Current DB Series" and the cell of the series selected last.
    void reportShown();

    // The look orxchart.cfg keeps: the active chart's.
    const charts::ChartLook& activeLook() const;
    const charts::ChartBook& book() const { return book_; }
    // Report runs of every build so far.
    int reportRuns() const { return reportRuns_; }

private:
    enum class Build { Series, Trend, Averages };
    struct FunctionSeries {
        QString chart;
        int sourceId = 0;
        charts::SeriesFunction function = charts::SeriesFunction::MovingAverage;
        charts::ChartSeries series;
    };

    QAction* addCommand(const QString& caption, const QString& shortText);
    void connectPanels();
    bool addItems(const charts::ItemKind& kind);
    std::optional<charts::GridCell> currentCell() const;
    bool chartHasSeries() const;
    void build(Build what);
    void built(const QString& chart, std::vector<charts::ChartItem> items, int runs, const std::optional<QString>& failure);
    charts::PointLabels labels() const;
    void redraw(const QString& chart);
    void redrawAll();
    std::vector<int> itemIds(const QString& chart, const QStringList& seriesNames) const;
    void removeSeries(const QString& chart, const QStringList& names);
    void clearChart(const QString& chart);
    void moveSeries(const QString& chart, const QStringList& names, int offset);
    void addFunctions(const QString& chart, charts::SeriesFunction function, const QStringList& names);
    void setSeriesVisible(const QString& chart, const QString& name, bool visible);
    void optionsChanged(const ChartPanels::Options& options);
    void applyOnlyCurrentDb();
    void selectLastSeries();
    void selectCellsOf(const QStringList& names);

    ReportPage& page_;
    ChartPanels& panels_;
    charts::ChartBook book_;
    std::vector<FunctionSeries> functions_;
    std::map<QString, QAction*> byCaption_;
    QAction* onePointPerRange_ = nullptr;
    ChartPanels::Options options_;
    QString snapTimeFormat_;
    std::atomic<bool> cancel_ = false;
    bool building_ = false;
    bool selectAfterReport_ = false;
    int reportRuns_ = 0;
};

}  // namespace orx
