/*
 * Keeps one report result and builds the rows the grid shows in two steps. order_ holds every
 * table row index in sort order. shown_ keeps those entries of order_ that pass the pattern filter
 * and the DML check. Each change to sort, filter or DML switch rebuilds shown_ in refreshShownRows
 * inside a model reset, so views never see the two out of step. View rows are positions in shown_,
 * which shownRow maps back to table rows for data, copyText and visibleTable.
 */
#include "reports/grid/report_grid_model.h"

#include "reports/grid/delphi_color.h"
#include "reports/grid/dml_rows.h"
#include "reports/grid/grid_row_order.h"
#include "reports/grid/wildcard_pattern.h"

#include <QBrush>

#include <algorithm>
#include <numeric>
#include <set>

namespace orx::reports {
namespace {

QColor optionColor(const QString& text, const QString& fallback) {
    const QColor color = colorFromDelphiText(text);
    // An option text that yields no valid colour is replaced by that option's default text.
    return color.isValid() ? color : colorFromDelphiText(fallback);
}

// Item views read the alignment role as an int.
QVariant alignment(Qt::Alignment flags) { return static_cast<int>(flags); }

}  // namespace

// A default Colors holds the three default texts. No columns exist yet, so no change signal is
// sent.
ReportGridModel::ReportGridModel(QObject* parent) : QAbstractTableModel(parent) { setColors({}); }

void ReportGridModel::setColors(const Colors& colors) {
    const Colors defaults;
    background_ = optionColor(colors.background, defaults.background);
    groupHeader_ = optionColor(colors.groupHeader, defaults.groupHeader);
    gridSecondary_ = optionColor(colors.gridSecondary, defaults.gridSecondary);
    if (!table_.columns.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        // With no shown rows, index(rowCount() - 1, …) would be invalid, so only the header change
        // is signalled then.
        if (hasDataRows()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
}

void ReportGridModel::setTable(ReportTable table) {
    beginResetModel();
    table_ = std::move(table);
    order_.resize(table_.rows.size());
    // order_ restarts as 0, 1, …, n-1. A 3-row result shows as rows 0, 1, 2 until a sort.
    std::iota(order_.begin(), order_.end(), 0);
    sortColumn_.reset();
    sortOrder_ = Qt::DescendingOrder;
    dmlOnly_ = false;
    // A filter on a column the new result lacks is dropped. Any other filter stays, and
    // refreshShownRows applies it to the new rows.
    if (filter_ && filter_->column >= columnCount()) filter_.reset();
    refreshShownRows();
    endResetModel();
}

bool ReportGridModel::isTextColumn(int column) const {
    return table_.columns.at(static_cast<std::size_t>(column)).text;
}

int ReportGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ReportGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownRow(index.row()).at(index.column());
    case Qt::TextAlignmentRole:
        return alignment(Qt::AlignVCenter | (isTextColumn(index.column()) ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::BackgroundRole:
        return cellBackground(index.row());
    default:
        return {};
    }
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return table_.columns.at(static_cast<std::size_t>(section)).title;
    case Qt::TextAlignmentRole:
        return alignment(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return QBrush(groupHeader_);
    case Qt::ForegroundRole:
        return QBrush(Qt::white);
    default:
        return {};
    }
}

void ReportGridModel::sortByHeaderClick(int column) {
    // For example, the first click on column 2 sorts descending. A second click finds descending
    // and sorts ascending, and a third goes back to descending.
    const bool again = sortColumn_ == column && sortOrder_ == Qt::DescendingOrder;
    sort(column, again ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ReportGridModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    // Only order_ changes. Because the sort is stable, the previous sort breaks ties among equal
    // cells.
    sortGridRows(order_, table_, column, order);
    refreshShownRows();
    endResetModel();
}

void ReportGridModel::applyFilter(int column, const QString& pattern) {
    if (pattern.isEmpty()) {
        resetFilter();
        return;
    }
    // The whole result counts, not the rows an earlier filter left: a filter that found nothing
    // must not block the next pattern.
    if (table_.rows.empty() || column < 0 || column >= columnCount()) return;
    // The pattern is recorded before filtering. A pattern already in the history keeps its place.
    rememberPattern(pattern);
    beginResetModel();
    // Replaces any earlier filter, column included, so only one filter is active at a time.
    filter_ = Filter{column, wildcardPattern(pattern)};
    refreshShownRows();
    endResetModel();
}

void ReportGridModel::resetFilter() {
    // Skips the model reset, and the loss of the view's selection that comes with it, when there
    // is nothing to clear.
    if (!filter_) return;
    beginResetModel();
    filter_.reset();
    refreshShownRows();
    endResetModel();
}

std::optional<int> ReportGridModel::filterColumn() const {
    return filter_ ? std::optional<int>(filter_->column) : std::nullopt;
}

QString ReportGridModel::searchPatternCaption(std::optional<int> currentColumn) const {
    const QString caption = QStringLiteral("Search Pattern");
    if (!currentColumn || *currentColumn < 0 || *currentColumn >= columnCount()) return caption;
    return caption + QStringLiteral(" For \"") + table_.columns.at(static_cast<std::size_t>(*currentColumn)).title +
           QLatin1Char('"');
}

void ReportGridModel::setDmlOnly(bool on) {
    if (on == dmlOnly_) return;
    beginResetModel();
    dmlOnly_ = on;
    refreshShownRows();
    endResetModel();
}

ReportTable ReportGridModel::visibleTable() const {
    ReportTable visible{table_.columns, {}};
    visible.rows.reserve(shown_.size());
    // Rows are taken in shown order, so an export follows the grid's sort and filter.
    for (int row = 0; row < rowCount(); ++row) visible.rows.push_back(shownRow(row));
    return visible;
}

QString ReportGridModel::copyText(const QModelIndexList& selection) const {
    // The sets sort and deduplicate the rows and columns. Selecting cells (0,1) and (2,3) gives
    // two lines of two cells each: (0,1)(0,3) and (2,1)(2,3).
    std::set<int> rows;
    std::set<int> columns;
    for (const QModelIndex& index : selection) {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid)) continue;
        rows.insert(index.row());
        columns.insert(index.column());
    }
    QStringList lines;
    for (const int row : rows) {
        QStringList cells;
        for (const int column : columns) cells.append(shownRow(row).at(column));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

int ReportGridModel::shownRowOf(int tableRow) const {
    // This is a linear search over shown_.
    const auto found = std::find(shown_.begin(), shown_.end(), tableRow);
    return found == shown_.end() ? -1 : static_cast<int>(found - shown_.begin());
}

const QStringList& ReportGridModel::shownRow(int row) const {
    return table_.rows.at(static_cast<std::size_t>(shown_.at(static_cast<std::size_t>(row))));
}

// Data rows count from 1: the odd ones take the secondary colour.
QVariant ReportGridModel::cellBackground(int row) const {
    // Row 0 is data row 1 and takes gridSecondary_, row 1 takes background_, and so on.
    return QBrush(row % 2 == 0 ? gridSecondary_ : background_);
}

bool ReportGridModel::passesFilter(const QStringList& row) const {
    if (!filter_) return true;
    // The column is in range because setTable drops filters beyond the columns and applyFilter
    // checks the column.
    return filter_->pattern.match(row.at(filter_->column)).hasMatch();
}

void ReportGridModel::rememberPattern(const QString& pattern) {
    if (!patternHistory_.contains(pattern)) patternHistory_.prepend(pattern);
}

// Rows with an empty first cell stay: they are real result rows (a null first column), and the
// filter must never drop a row for it.
void ReportGridModel::refreshShownRows() {
    shown_.clear();
    for (const int row : order_) {
        const QStringList& cells = table_.rows.at(static_cast<std::size_t>(row));
        if (!passesFilter(cells)) continue;
        // The first row to pass the filter is always kept. Only later rows are checked with
        // holdsNonDmlText.
        if (dmlOnly_ && !shown_.empty() && holdsNonDmlText(cells)) continue;
        shown_.push_back(row);
    }
}

}  // namespace orx::reports
