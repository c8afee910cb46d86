#pragma once

#include <QString>

namespace orx::reports {

// Reports whose rows name a system statistic or a wait event in their first column get a
// "Description" column. The title is compared upper-cased and without blanks.
bool isActivityStatisticReport(const QString& title);
bool isWaitEventReport(const QString& title);
// Rows of these reports hold long texts and get heights fitted to them.
bool fitsRowHeights(const QString& title);

}  // namespace orx::reports
