#pragma once

// Shared by the source files of TfrmMain only.

#include "viewer/db_registry_page.h"
#include "viewer/main_window.h"
#include "viewer/models/db_registry_model.h"

namespace orx {

// One open repository connection: its session, its node and Navigation menu button, and its
// database list page.
struct TfrmMain::Repository {
    std::unique_ptr<db::DbSession> session;
    QTreeWidgetItem* node = nullptr;
    QTreeWidgetItem* awrMain = nullptr;
    // "Configure STATSPACK Reports" and "Configure AWR Reports".
    QTreeWidgetItem* statspackReports = nullptr;
    QTreeWidgetItem* awrReports = nullptr;
    QAction* navigation = nullptr;
    std::unique_ptr<DbRegistryModel> registry;
    DbRegistryPage* page = nullptr;
};

}  // namespace orx
