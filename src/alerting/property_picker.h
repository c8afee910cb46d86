#pragma once

#include "alerting/statistic_property.h"
#include "charts/building/chart_book.h"

#include <memory>
#include <vector>

namespace orx::alerting {

// The properties known for the report page's database: those loaded from the repository and the
// new ones picked since. Pointers into it stay valid while their property is in the list.
using PropertyList = std::vector<std::unique_ptr<StatisticProperty>>;

// "Statistic Properties" on the report grid: the selected and current cells of numeric columns
// made statistic properties, one per cell, column by column and row by row. A cell that already
// has a property (same report, database, column and row key) gives that one; the others get new,
// unsaved properties that join `known`.
class PropertyPicker {
public:
    // `book` holds the series drawn on the report page: a cell drawn as a series lends its colour
    // (and a new property its series type), and a new property without one takes the book's next
    // free colour. `seriesType` is the one chosen in the chart page's "Series Type".
    PropertyPicker(PropertyList& known, charts::ChartBook& book, charts::SeriesType seriesType)
        : known_(known), book_(book), seriesType_(seriesType) {}

    // The picked properties in the order of the cells; empty when no cell qualifies.
    std::vector<StatisticProperty*> pick(const charts::CellSelection& selection);

    // The series drawn for a property's cell, if any.
    static const charts::ChartItem* drawnSeries(const charts::ChartBook& book, const StatisticProperty& property);
    // The property a new cell gets, before its look: threshold 0, "<=", inactive, not in the
    // overview, the default message, the kind of the report list.
    static StatisticProperty newProperty(const charts::CellSelection& selection, const charts::GridCell& cell);

private:
    StatisticProperty* find(const charts::CellSelection& selection, const charts::GridCell& cell) const;

    PropertyList& known_;
    charts::ChartBook& book_;
    charts::SeriesType seriesType_;
};

// The series type a property gets from a drawn series: 0 for a line, 1 for an area, 2 otherwise.
SeriesKind seriesKindOf(charts::SeriesType type);
// "Alert message for \"<name>\" statistic."
QString defaultAlertMessage(const QString& statName);

}  // namespace orx::alerting
