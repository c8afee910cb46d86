#pragma once

#include "prompt/prompt_service.h"
#include "repository/db/driver.h"

#include <QString>

#include <memory>

namespace orx {
class MainWindow;

// The states "saved-chart" and "saved-report" of the screenshot driver. Before the window
// connects, REPO gets a chart of PROD's "user calls" and "user commits" per snapshot interval
// (from PROD's real STATSPACK history, which prepareStatspackAdminState makes for "saved-chart"),
// or an HTML report of PROD's top wait events between its first and last snapshots; then the
// window opens the stored item from "Saved Charts" or "Saved Reports". False for other modes.
void prepareSavedState(const QString& mode, const std::shared_ptr<const db::Driver>& driver, PromptService& prompts);
bool showSavedState(MainWindow& window, const QString& mode);

}  // namespace orx
