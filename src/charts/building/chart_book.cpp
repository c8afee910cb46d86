/*
 * Keeps a report page's chart items for all panels in one ordered vector, and hands out their ids,
 * series numbers and palette colours. addCells and addOverall make items from a grid selection,
 * while addItem and addFixedInterval take items built elsewhere; each of these except addOverall
 * first refuses a duplicate. A builder works on the copies that itemsOf returns, and merge puts
 * its results back by id while keeping what the user changed in the meantime. The remaining
 * methods edit items in place by id or by chart name. Ids come from lastId_, which only grows, so
 * a removed item's id is not handed out again.
 */
#include "charts/building/chart_book.h"

#include "charts/building/time_average.h"

#include <algorithm>

namespace orx::charts {
namespace {

// The prefix toggleFreeze puts before a frozen item's title.
const QString kFrozen = QStringLiteral("(Frozen) ");

// The cells of a selection that can be charted, column by column, then row by row.
std::vector<GridCell> chartableCells(const CellSelection& selection) {
    // Drops cells outside the table, cells in the first column and cells in columns flagged as
    // text; with 3 columns, a cell at column 0 or column 3 is skipped.
    std::vector<GridCell> cells;
    const auto columns = static_cast<int>(selection.table.columns.size());
    const auto rows = static_cast<int>(selection.table.rows.size());
    for (const GridCell& cell : selection.cells) {
        if (cell.column <= 0 || cell.column >= columns || cell.row < 0 || cell.row >= rows) continue;
        if (selection.table.columns[static_cast<std::size_t>(cell.column)].text) continue;
        cells.push_back(cell);
    }
    // Sorting by column, then row, gives the column-by-column order and puts repeats next to each
    // other for unique: (row 2, col 1), (row 0, col 2), (row 2, col 1) becomes (2,1), (0,2).
    std::sort(cells.begin(), cells.end(),
              [](const GridCell& a, const GridCell& b) { return std::tie(a.column, a.row) < std::tie(b.column, b.row); });
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const GridCell& a, const GridCell& b) { return a.column == b.column && a.row == b.row; }),
                cells.end());
    return cells;
}

// Does no bounds check of its own; row and column must already lie inside the table.
QString cellText(const reports::ReportTable& table, int row, int column) {
    return table.rows[static_cast<std::size_t>(row)].value(column);
}

QString columnTitle(const reports::ReportTable& table, int column) {
    return table.columns[static_cast<std::size_t>(column)].title;
}

// The title an item had before any freezing, the one two items of one cell share.
QString liveTitle(const ChartItem& item) { return item.titleBeforeFreeze.value_or(item.series.title); }

}  // namespace

// The average prefix replaces "Trend " when both are set, because it is assigned second; key DB,
// reference "redo size" and column Delta with no kind give "DB: redo size - Delta".
QString cellSeriesTitle(const QString& databaseKey, const QString& reference, const QString& column, const ItemKind& kind) {
    QString prefix;
    if (kind.trend) prefix = QStringLiteral("Trend ");
    if (kind.average) prefix = averageTitlePrefix(*kind.average);
    return prefix + databaseKey + QStringLiteral(": ") + reference + QStringLiteral(" - ") + column;
}

// The returned pointer points into items_, so any add or removal can leave it dangling.
const ChartItem* ChartBook::item(int id) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [id](const ChartItem& item) { return item.id == id; });
    return it == items_.end() ? nullptr : &*it;
}

std::vector<ChartItem> ChartBook::itemsOf(const QString& chart) const {
    std::vector<ChartItem> items;
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(items),
                 [&chart](const ChartItem& item) { return item.chart == chart; });
    return items;
}

// nextColor() runs as the argument of value_or even when the look brings its own colour, so the
// palette index moves on for every new item.
ChartItem ChartBook::newItem(const CellSelection& selection, const QString& chart, const SeriesLook& look) {
    ChartItem item;
    item.id = ++lastId_;
    item.database = selection.database;
    item.awr = selection.awr;
    item.reportId = selection.report.id;
    item.reportTitle = selection.report.title;
    item.reportSql = selection.report.sql;
    item.chart = chart;
    item.series.type = look.type;
    item.series.color = look.color.value_or(nextColor());
    return item;
}

// The titles are compared in uppercase, and frozen items never count, so freezing an item lets the
// same cell be charted live again on that chart.
bool ChartBook::hasLiveTwin(const ChartItem& candidate) const {
    const QString title = candidate.series.title.toUpper();
    return std::any_of(items_.begin(), items_.end(), [&](const ChartItem& item) {
        return !item.frozen && liveTitle(item).toUpper() == title && item.database == candidate.database &&
               item.awr == candidate.awr && item.reportId == candidate.reportId && item.trend == candidate.trend &&
               item.average == candidate.average && item.chart == candidate.chart;
    });
}

// The candidate holds only the fields hasLiveTwin compares, so a skipped duplicate uses up no id,
// series number or colour.
std::vector<int> ChartBook::addCells(const CellSelection& selection, const QString& chart, const ItemKind& kind,
                                     const SeriesLook& look) {
    std::vector<int> made;
    const reports::ReportTable& table = selection.table;
    for (const GridCell& cell : chartableCells(selection)) {
        // The row's first-column text is the key that finds this row again for other intervals.
        const QString reference = cellText(table, cell.row, 0);
        const QString column = columnTitle(table, cell.column);
        ChartItem candidate;
        candidate.database = selection.database;
        candidate.awr = selection.awr;
        candidate.reportId = selection.report.id;
        candidate.trend = kind.trend;
        candidate.average = kind.average.has_value();
        candidate.chart = chart;
        candidate.series.title = cellSeriesTitle(selection.database.key, reference, column, kind);
        if (hasLiveTwin(candidate)) continue;

        ChartItem item = newItem(selection, chart, look);
        const int number = nextNumber();
        item.fieldNumber = cell.column;
        item.referenceField = columnTitle(table, 0);
        item.referenceValue = reference;
        item.trend = candidate.trend;
        item.average = candidate.average;
        // Items that are not averages still get Hour; the average flag alone tells whether it
        // applies.
        item.averageKind = kind.average.value_or(AverageKind::Hour);
        // Gives a name such as "DB: redo size - Delta 7 Chart1"; the number is shared with series
        // names, so a name and its series, such as "SerChart17", carry the same number.
        item.name = QStringLiteral("%1: %2 - %3 %4 %5").arg(selection.database.key, reference, column).arg(number).arg(chart);
        item.series.name = QStringLiteral("Ser%1%2").arg(chart).arg(number);
        item.series.title = candidate.series.title;
        made.push_back(item.id);
        items_.push_back(std::move(item));
    }
    return made;
}

// Any id the item brings is replaced; the twin check uses the item's own title, database, report,
// kind and chart.
std::optional<int> ChartBook::addItem(ChartItem item) {
    if (hasLiveTwin(item)) return std::nullopt;
    item.id = ++lastId_;
    const int number = nextNumber();
    item.name = QStringLiteral("%1 %2 %3").arg(item.series.title).arg(number).arg(item.chart);
    item.series.name = QStringLiteral("Ser%1%2").arg(item.chart).arg(number);
    items_.push_back(std::move(item));
    return items_.back().id;
}

// Has no duplicate check, so every call adds another overall item.
int ChartBook::addOverall(const CellSelection& selection, const QString& chart, const SeriesLook& look) {
    ChartItem item = newItem(selection, chart, look);
    const int number = nextNumber();
    item.overall = true;
    item.name = QStringLiteral("%1: Overview Chart %2 %3").arg(selection.database.key).arg(number).arg(chart);
    item.series.name = QStringLiteral("Ser%1%2").arg(chart).arg(number);
    item.series.title = QStringLiteral("%1: Overview Chart for Report \"%2\"").arg(selection.database.key, selection.report.title);
    item.series.marksVisible = true;
    for (const GridCell& cell : chartableCells(selection)) {
        bool isNumber = false;
        // A cell whose text is not a number becomes a point with no value rather than being
        // dropped.
        const double value = cellText(selection.table, cell.row, cell.column).toDouble(&isNumber);
        item.series.points.push_back({cellText(selection.table, cell.row, 0) + QStringLiteral(" - ") +
                                          columnTitle(selection.table, cell.column),
                                      isNumber ? std::optional<double>(value) : std::nullopt, {}});
    }
    // Marked as built because its points are filled here rather than by a builder.
    item.builtMark = 1;
    items_.push_back(std::move(item));
    return items_.back().id;
}

// Judges a duplicate only by chart and exact title, and frozen items count too, unlike
// hasLiveTwin.
std::optional<int> ChartBook::addFixedInterval(ChartItem item) {
    if (std::any_of(items_.begin(), items_.end(), [&item](const ChartItem& other) {
            return other.chart == item.chart && other.series.title == item.series.title;
        }))
        return std::nullopt;
    item.id = ++lastId_;
    const int number = nextNumber();
    item.fixedInterval = true;
    // Marked for rebuilding and emptied of any points it brought, so a builder fills it; a valid
    // colour it brings is kept.
    item.builtMark = -1;
    item.series.name = QStringLiteral("Ser%1%2").arg(item.chart).arg(number);
    if (!item.series.color.isValid()) item.series.color = nextColor();
    item.series.points.clear();
    items_.push_back(std::move(item));
    return items_.back().id;
}

// Each result replaces its item in place, so the order stays the same; results whose item was
// removed find no match and are dropped.
void ChartBook::merge(std::vector<ChartItem> built) {
    for (ChartItem& update : built) {
        const auto it = std::find_if(items_.begin(), items_.end(), [&](const ChartItem& item) { return item.id == update.id; });
        if (it == items_.end()) continue;
        // Freezing, hiding and renaming done while the builder ran are the user's and stay.
        const bool visible = it->series.visible;
        const bool frozen = it->frozen;
        const QString title = it->series.title;
        const auto titleBeforeFreeze = it->titleBeforeFreeze;
        *it = std::move(update);
        it->series.visible = visible;
        it->frozen = frozen;
        it->series.title = title;
        it->titleBeforeFreeze = titleBeforeFreeze;
    }
}

// Trend items keep their mark and are not rebuilt.
void ChartBook::invalidate(const QString& chart) {
    for (ChartItem& item : items_)
        if (item.chart == chart && !item.trend) item.builtMark = -1;
}

void ChartBook::remove(const std::vector<int>& ids) {
    std::erase_if(items_, [&ids](const ChartItem& item) { return std::find(ids.begin(), ids.end(), item.id) != ids.end(); });
}

void ChartBook::clearChart(const QString& chart) {
    std::erase_if(items_, [&chart](const ChartItem& item) { return item.chart == chart; });
}

// Each id flips its own item, so a mixed selection freezes some items and unfreezes others. "DB: x
// - y" becomes "(Frozen) DB: x - y" and back again; a title that already contains "Frozen" gets no
// second prefix.
void ChartBook::toggleFreeze(const std::vector<int>& ids) {
    for (ChartItem& item : items_) {
        if (std::find(ids.begin(), ids.end(), item.id) == ids.end()) continue;
        item.frozen = !item.frozen;
        if (item.frozen) {
            item.titleBeforeFreeze = item.series.title;
            if (!item.series.title.contains(QLatin1String("Frozen"))) item.series.title.prepend(kFrozen);
        } else {
            item.series.title = item.titleBeforeFreeze.value_or(item.series.title);
            item.titleBeforeFreeze.reset();
        }
    }
}

void ChartBook::setVisible(int id, bool visible) {
    for (ChartItem& item : items_)
        if (item.id == id) item.series.visible = visible;
}

void ChartBook::setMarksVisible(const std::vector<int>& ids, bool visible) {
    for (ChartItem& item : items_)
        if (std::find(ids.begin(), ids.end(), item.id) != ids.end()) item.series.marksVisible = visible;
}

// Swaps with the nearest item of the same chart in the step's direction, passing over other
// charts' items. With items A1, B1, A2, moving A2 up gives A2, B1, A1.
bool ChartBook::move(int id, int step) {
    const auto it = std::find_if(items_.begin(), items_.end(), [id](const ChartItem& item) { return item.id == id; });
    if (it == items_.end()) return false;
    const QString chart = it->chart;
    auto position = static_cast<std::ptrdiff_t>(it - items_.begin());
    for (auto other = position + step; other >= 0 && other < static_cast<std::ptrdiff_t>(items_.size()); other += step) {
        if (items_[static_cast<std::size_t>(other)].chart != chart) continue;
        std::swap(items_[static_cast<std::size_t>(position)], items_[static_cast<std::size_t>(other)]);
        return true;
    }
    return false;
}

// belongsTo compares only dbid and instance number; the current database's series are left as they
// are, not shown again.
void ChartBook::hideOtherDatabases(const QString& chart, const reports::DatabaseEntry& current) {
    for (ChartItem& item : items_)
        if (item.chart == chart && !item.belongsTo(current)) item.series.visible = false;
}

}  // namespace orx::charts
