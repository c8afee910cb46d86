#pragma once

#include "reports/grid/export_selection_tree.h"

namespace orx::db {
class DbSession;
}

namespace orx::reports {

enum class ExportSelectionMode { Statspack, Awr, Monitors };

// The "Export" dialog's tree as the repository holds it now: for STATSPACK and AWR the versions
// of that kind, their categories and their reports (title and id) in seq order; for monitors the
// categories of ORX_MONITOR and their monitors (name and id) by name. Nothing is checked.
ExportSelectionTree readExportSelection(db::DbSession& repository, ExportSelectionMode mode);

}  // namespace orx::reports
