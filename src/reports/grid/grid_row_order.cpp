/*
 * Sorts a list of row indices by one column of a report table and leaves the table itself
 * untouched. Whether the column is text picks which comparison is used. The sort order only flips
 * that comparison's sign.
 */
#include "reports/grid/grid_row_order.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace orx::reports {
namespace {

std::optional<double> cellNumber(const QString& cell) {
    bool ok = false;
    // The C locale fixes the decimal point as '.', whatever the user's locale is.
    const double value = QLocale::c().toDouble(cell, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// -1, 0 or 1 like a three-way comparison, so that both directions can share it and stay stable.
int compareNumbers(const QString& left, const QString& right) {
    const std::optional<double> a = cellNumber(left);
    const std::optional<double> b = cellNumber(right);
    // Two unreadable cells compare equal, so they keep their present order.
    if (a == b) return 0;
    // std::optional orders an empty value below any number. In ascending order, empty or
    // unreadable cells therefore come first.
    return a < b ? -1 : 1;  // an empty optional is below every value
}

int compareTexts(const QString& left, const QString& right) {
    const int result = QString::compare(left, right, Qt::CaseInsensitive);
    // Folds QString::compare's result of any size into -1, 0 or 1.
    return (result > 0) - (result < 0);
}

}  // namespace

void sortGridRows(std::vector<int>& rows, const ReportTable& table, int column, Qt::SortOrder order) {
    const bool text = table.columns.at(static_cast<std::size_t>(column)).text;
    const int direction = order == Qt::AscendingOrder ? 1 : -1;
    std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
        const QString& a = table.rows.at(static_cast<std::size_t>(left)).at(column);
        const QString& b = table.rows.at(static_cast<std::size_t>(right)).at(column);
        // Equal cells give 0 in both directions, which is never less than 0. stable_sort then
        // keeps their order. For example, a descending sort turns a -1 into 1, so the left row
        // goes after the right one.
        return direction * (text ? compareTexts(a, b) : compareNumbers(a, b)) < 0;
    });
}

}  // namespace orx::reports
