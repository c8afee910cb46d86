#pragma once

#include "reports/descriptions/description_table.h"

#include <QString>

namespace orx::reports {

// The explanations shipped with the program for Oracle system statistics (v$sysstat names) and
// wait events, read from the program's resources at first use and never changed afterwards.
const DescriptionTable& statisticDescriptions();
const DescriptionTable& waitEventDescriptions();

// The text for the "Description" column of activity statistic and wait event reports: the
// description of the row of that name, else of the first row whose name contains `name`, letter case
// ignored, or empty.
QString describeStatistic(const QString& name);
QString describeWaitEvent(const QString& name);

}  // namespace orx::reports
