#pragma once

#include "reports/grid/report_table.h"

#include <Qt>

#include <vector>

namespace orx::reports {

// Reorders `rows` (indices into table.rows) by the cells of one column, keeping the present order
// of equal cells. Numeric columns compare as numbers, an empty or unreadable cell below every
// number; text columns compare as text without regard to case.
void sortGridRows(std::vector<int>& rows, const ReportTable& table, int column, Qt::SortOrder order);

}  // namespace orx::reports
