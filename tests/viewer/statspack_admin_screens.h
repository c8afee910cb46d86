#pragma once

#include <QString>

class QTreeWidgetItem;

namespace orx {
class MainWindow;

// The state "statspack-setup" of the screenshot driver: PROD's PERFSTAT turned into a real
// STATSPACK schema with a few hours of snapshots (the first time, before the window connects),
// its report page opened and "Setup STATSPACK" chosen from its Tools menu. False for other modes.
// The saved-chart and saved-report states read the same history.
void prepareStatspackAdminState(const QString& mode);
bool showStatspackAdminState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository);

}  // namespace orx
