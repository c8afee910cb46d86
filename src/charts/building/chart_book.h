#pragma once

#include "charts/building/chart_item.h"
#include "charts/model/series_palette.h"
#include "reports/grid/report_table.h"
#include "reports/navigator/report_node.h"

#include <optional>
#include <vector>

namespace orx::charts {

// A cell of the report grid: data row and column, both from 0.
struct GridCell {
    int row = 0;
    int column = 0;
};

// The grid cells a chart command works on, with the report and database they show.
struct CellSelection {
    const reports::ReportNode& report;
    const reports::DatabaseEntry& database;
    bool awr = false;
    const reports::ReportTable& table;
    std::vector<GridCell> cells;  // selected or current
};

// What kind of item a command makes.
struct ItemKind {
    bool trend = false;
    std::optional<AverageKind> average;
};

// The look of a new series: the type chosen in "Series Type" and a colour that, when given (a
// statistic property's own), wins over the palette.
struct SeriesLook {
    SeriesType type = SeriesType::Line;
    std::optional<QColor> color;
};

// The report page's chart items over all panels, in drawing order.
class ChartBook {
public:
    const std::vector<ChartItem>& items() const { return items_; }
    const ChartItem* item(int id) const;
    // Copies of the items of one panel, for a builder.
    std::vector<ChartItem> itemsOf(const QString& chart) const;

    // One item per chartable cell of the selection (numeric columns after the first, column by
    // column, row by row), except where a live item with the same title, database, report, kind and
    // chart exists already. Returns the ids made.
    std::vector<int> addCells(const CellSelection& selection, const QString& chart, const ItemKind& kind,
                              const SeriesLook& look);
    // An item made elsewhere, with its own title and look (a statistic property's series), unless
    // a live item of the same title, database, report and kind is on its chart already. Its id.
    std::optional<int> addItem(ChartItem item);
    // The overall item of the selection: one point per chartable selected cell. Its id.
    int addOverall(const CellSelection& selection, const QString& chart, const SeriesLook& look);

    // A fixed-interval item (a baseline's row over its own snapshots) unless the item's chart already
    // has a series of its title. Its id, or nothing when it was there.
    std::optional<int> addFixedInterval(ChartItem item);

    // Takes back items a builder returned, by id; items removed meanwhile stay removed.
    void merge(std::vector<ChartItem> built);
    // Marks every non-trend item of the chart for rebuilding (the point labels changed).
    void invalidate(const QString& chart);

    void remove(const std::vector<int>& ids);
    void clearChart(const QString& chart);
    // A closed panel's items go with it.
    void discardChart(const QString& chart) { clearChart(chart); }
    void toggleFreeze(const std::vector<int>& ids);
    // What the series list's check boxes and "Series Marks Visible" changed, so that a redraw keeps it.
    void setVisible(int id, bool visible);
    void setMarksVisible(const std::vector<int>& ids, bool visible);
    // One place up or down among the items of its chart; false at the end of the list.
    bool moveUp(int id) { return move(id, -1); }
    bool moveDown(int id) { return move(id, +1); }
    // "Only Current DB Series": hides the chart's series of every other database.
    void hideOtherDatabases(const QString& chart, const reports::DatabaseEntry& current);

    // The running number of series names, shared with function series.
    int nextNumber() { return ++number_; }
    QColor nextColor() { return seriesPaletteColor(colorIndex_++); }

private:
    bool move(int id, int step);
    bool hasLiveTwin(const ChartItem& candidate) const;
    ChartItem newItem(const CellSelection& selection, const QString& chart, const SeriesLook& look);

    std::vector<ChartItem> items_;
    int number_ = 0;
    int colorIndex_ = 0;
    int lastId_ = 0;
};

// The series title of a cell: "PROD:1: physical reads - Total", preceded by "Trend " or an average's
// prefix.
QString cellSeriesTitle(const QString& databaseKey, const QString& reference, const QString& column, const ItemKind& kind);

}  // namespace orx::charts
