#pragma once

#include <QStringList>

namespace orx::reports::spreport {

class StatspackInterval;

// The report's sections, each a list of lines ending in a blank line, grouped by the files that
// compute them.

// summary_sections.cpp
QStringList headerSection(const StatspackInterval& interval);
QStringList cacheSizesSection(const StatspackInterval& interval);
QStringList loadProfileSection(const StatspackInterval& interval);
QStringList efficiencySection(const StatspackInterval& interval);

// wait_sections.cpp
QStringList topEventsSection(const StatspackInterval& interval);
QStringList waitEventsSection(const StatspackInterval& interval);

// sql_sections.cpp
QStringList sqlByGetsSection(const StatspackInterval& interval);
QStringList sqlByReadsSection(const StatspackInterval& interval);
QStringList sqlByExecutionsSection(const StatspackInterval& interval);

// activity_sections.cpp
QStringList instanceActivitySection(const StatspackInterval& interval);
QStringList tablespaceIoSection(const StatspackInterval& interval);
QStringList fileIoSection(const StatspackInterval& interval);

}  // namespace orx::reports::spreport
