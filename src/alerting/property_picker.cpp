/*
 * Turns a grid selection into statistic properties. pickedCells filters and orders the cells, and
 * find reuses a known property with the same report, database, column and row key. Otherwise
 * newProperty builds a fresh one that joins the shared known list. Colours come from a series
 * already drawn in the chart book, or else from the book's next colour.
 */
#include "alerting/property_picker.h"

#include "reports/grid/delphi_color.h"

#include <algorithm>

namespace orx::alerting {
namespace {

// The qualifying cells: numeric columns only, column by column and row by row, each once.
std::vector<charts::GridCell> pickedCells(const charts::CellSelection& selection) {
    const reports::ReportTable& table = selection.table;
    std::vector<charts::GridCell> cells;
    for (const charts::GridCell& cell : selection.cells) {
        // Cells outside the table and cells of text columns are dropped, so only numeric columns
        // become properties.
        if (cell.column < 0 || cell.column >= static_cast<int>(table.columns.size())) continue;
        if (cell.row < 0 || cell.row >= static_cast<int>(table.rows.size())) continue;
        if (table.columns[static_cast<std::size_t>(cell.column)].text) continue;
        cells.push_back(cell);
    }
    const auto order = [](const charts::GridCell& a, const charts::GridCell& b) {
        return std::tie(a.column, a.row) < std::tie(b.column, b.row);
    };
    // Sorting by column, then row, and removing adjacent equal cells leaves each cell once:
    // (column,row) cells (2,1), (1,3), (2,1) become (1,3), (2,1).
    std::sort(cells.begin(), cells.end(), order);
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const charts::GridCell& a, const charts::GridCell& b) {
                                return a.column == b.column && a.row == b.row;
                            }),
                cells.end());
    return cells;
}

QString rowKey(const charts::CellSelection& selection, const charts::GridCell& cell) {
    // The row key is the text of the row's first column, so rows with equal first-column text
    // share one property per column.
    return selection.table.rows[static_cast<std::size_t>(cell.row)].value(0);
}

}  // namespace

SeriesKind seriesKindOf(charts::SeriesType type) {
    switch (type) {
        case charts::SeriesType::Line: return SeriesKind::Line;
        case charts::SeriesType::Area: return SeriesKind::Area;
        default: return SeriesKind::Bar;
    }
}

QString defaultAlertMessage(const QString& statName) {
    return QStringLiteral("Alert message for \"") + statName + QStringLiteral("\" statistic.");
}

std::vector<StatisticProperty*> PropertyPicker::pick(const charts::CellSelection& selection) {
    std::vector<StatisticProperty*> picked;
    for (const charts::GridCell& cell : pickedCells(selection)) {
        StatisticProperty* property = find(selection, cell);
        if (property) {
            // An existing property takes only the drawn series' colour; its series kind and other
            // settings stay as loaded.
            if (const charts::ChartItem* drawn = drawnSeries(book_, *property))
                property->color = reports::delphiTextFromColor(drawn->series.color);
        } else {
            auto made = std::make_unique<StatisticProperty>(newProperty(selection, cell));
            const charts::ChartItem* drawn = drawnSeries(book_, *made);
            // Without a drawn series the chosen series type is cast straight to SeriesKind, so the
            // two enumerations must share their numbering.
            made->seriesKind = drawn ? seriesKindOf(drawn->series.type) : static_cast<SeriesKind>(seriesType_);
            made->color = reports::delphiTextFromColor(drawn ? drawn->series.color : book_.nextColor());
            property = made.get();
            // Ownership moves into known_, so the raw pointer stays valid while the property
            // remains listed, and a later pick finds it instead of making another.
            known_.push_back(std::move(made));
        }
        // Distinct cells can map to one property when their row keys are equal, so repeats are
        // dropped while first-seen order is kept.
        if (std::find(picked.begin(), picked.end(), property) == picked.end()) picked.push_back(property);
    }
    return picked;
}

StatisticProperty* PropertyPicker::find(const charts::CellSelection& selection, const charts::GridCell& cell) const {
    const QString key = rowKey(selection, cell);
    const auto found = std::find_if(known_.begin(), known_.end(), [&](const std::unique_ptr<StatisticProperty>& p) {
        return p->fieldNumber == cell.column && p->reportId == selection.report.id &&
               p->dbid == selection.database.dbid && p->instanceNumber == selection.database.instanceNumber &&
               p->referenceValue == key;
    });
    return found == known_.end() ? nullptr : found->get();
}

const charts::ChartItem* PropertyPicker::drawnSeries(const charts::ChartBook& book, const StatisticProperty& property) {
    const charts::ChartItem* drawn = nullptr;
    // Overall, trend and average series are ignored; when several items match, the last one in the
    // book wins.
    for (const charts::ChartItem& item : book.items())
        if (!item.overall && !item.trend && !item.average && item.reportId == property.reportId &&
            item.database.dbid == property.dbid && item.database.instanceNumber == property.instanceNumber &&
            item.fieldNumber == property.fieldNumber && item.referenceValue == property.referenceValue)
            drawn = &item;
    return drawn;
}

StatisticProperty PropertyPicker::newProperty(const charts::CellSelection& selection, const charts::GridCell& cell) {
    const reports::ReportTable& table = selection.table;
    StatisticProperty property;
    property.reportId = selection.report.id;
    property.dbid = selection.database.dbid;
    property.instanceNumber = selection.database.instanceNumber;
    property.fieldNumber = cell.column;
    property.referenceValue = rowKey(selection, cell);
    property.referenceField = table.columns.front().title;
    property.statName =
        property.referenceValue + QStringLiteral(" - ") + table.columns[static_cast<std::size_t>(cell.column)].title;
    property.threshold = 0;
    property.operation = QStringLiteral("<=");
    property.active = false;
    property.query = selection.report.sql;
    property.message = defaultAlertMessage(property.statName);
    property.awr = selection.awr;
    property.snapId = 0;
    property.overview = false;
    return property;
}

}  // namespace orx::alerting
