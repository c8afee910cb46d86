#pragma once

#include <QString>

#include <memory>

class QTreeWidgetItem;

namespace orx {
class MainWindow;
class PromptService;
namespace db {
class Driver;
}

// The states "demo-baseline", "demo-schedule" and "demo-alert-history" of the screenshot driver:
// DB102's "user calls" statistic of the demo repository with a baseline, a schedule and a few
// alerts, stored through their stores the first time.
bool showAlertingState(MainWindow& window, const QString& mode, QTreeWidgetItem* repository,
                       const std::shared_ptr<const db::Driver>& driver, PromptService& prompts);

}  // namespace orx
