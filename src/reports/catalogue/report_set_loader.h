#pragma once

#include "reports/catalogue/report_set.h"

#include <functional>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// Called after each report row went in: the set and how many of its rows are in.
using ReportLoadProgress = std::function<void(const ReportSet& set, int loaded)>;

// WORX_REPORTS holds a row's SQL text in two columns of this many characters.
inline constexpr int kQueryColumnLength = 4000;

// Replaces the rows of the set's version key and kind, user reports included, by the set's rows,
// each with the next identifier after the largest in the table (2 in an empty table) and src_id
// 1. Leaves the transaction open: the caller commits.
void loadReportSet(db::DbSession& session, const ReportSet& set, const ReportLoadProgress& progress = {});

// Deletes every row of the set's version key and kind; the caller commits.
void removeReportSet(db::DbSession& session, const ReportSet& set);

}  // namespace orx::reports
