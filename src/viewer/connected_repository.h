#pragma once

#include "reports/editor/report_editor.h"
#include "repository/db/db_session.h"
#include "viewer/models/db_registry_model.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QTreeWidgetItem;

namespace orx {

class DbRegistryPage;
class ReportEditorPage;
class ServicesPage;

// One repository the main window is connected to: its session and database registry, its node in
// the navigation tree with the nodes below it that the window fills again later, its Navigation
// menu entry, its database list page and its report definition page. The window creates the widgets; the items belong to the
// tree, the page to the window.
class ConnectedRepository {
public:
    ConnectedRepository(std::unique_ptr<db::DbSession> session, std::shared_ptr<const db::Driver> driver,
                        PromptService& prompts);
    ConnectedRepository(const ConnectedRepository&) = delete;
    ConnectedRepository& operator=(const ConnectedRepository&) = delete;

    db::DbSession& session() const { return *session_; }
    DbRegistryModel& registry() const { return *registry_; }
    reports::ReportEditor& editor() const { return *editor_; }
    // "user@server".
    QString account() const;
    // The caption of the repository node and of its Navigation menu entry.
    QString caption() const;

    // Whether `item` is the repository node or a node below it.
    bool holds(const QTreeWidgetItem* item) const;
    // Where a new STATSPACK database node goes among the repository node's children: after the
    // registered databases, which come first.
    int statspackInsertPosition() const;
    // The STATSPACK and AWR nodes of a registered instance.
    std::vector<QTreeWidgetItem*> databaseItems(qint64 dbid, int instNum) const;

    QTreeWidgetItem* node = nullptr;
    QTreeWidgetItem* awrMain = nullptr;
    // "Configure STATSPACK Reports" and "Configure AWR Reports".
    QTreeWidgetItem* statspackReports = nullptr;
    QTreeWidgetItem* awrReports = nullptr;
    QTreeWidgetItem* reportConfiguration(bool awr) const { return awr ? awrReports : statspackReports; }
    // "Saved Charts" and "Saved Reports".
    QTreeWidgetItem* savedCharts = nullptr;
    QTreeWidgetItem* savedReports = nullptr;
    QAction* navigation = nullptr;
    DbRegistryPage* page = nullptr;
    // Made when a report node is first opened.
    ReportEditorPage* editorPage = nullptr;
    // Made when "Configure Services" is first opened.
    ServicesPage* servicesPage = nullptr;

private:
    std::unique_ptr<db::DbSession> session_;
    std::unique_ptr<DbRegistryModel> registry_;
    std::unique_ptr<reports::ReportEditor> editor_;
};

}  // namespace orx
