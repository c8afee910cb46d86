#include "viewer/main_window.h"

#include <QMenuBar>
#include <QTreeWidget>

namespace orx {

// The STATSPACK report page's "&Tools": administration of the STATSPACK schema behind the page and
// moving its history to another repository or a file.
QMenu* MainWindow::buildStatspackToolsMenu() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    pageMenus_.push_back({tools, {PageKind::ReportPage}});
    return tools;
}

StatspackNode* MainWindow::statspackRepositoryOf(QTreeWidgetItem* item) const {
    for (QTreeWidgetItem* at = item; at; at = at->parent()) {
        if (auto* reports = dynamic_cast<StatspackNode*>(TreeObjects::of(at))) return reports;
        if (!dynamic_cast<StatspackDatabaseNode*>(TreeObjects::of(at))) continue;
        for (int i = 0; i < at->childCount(); ++i)
            if (auto* reports = dynamic_cast<StatspackNode*>(TreeObjects::of(at->child(i)))) return reports;
        return nullptr;
    }
    return nullptr;
}

std::vector<StatspackNode*> MainWindow::connectedStatspackRepositories() const {
    std::vector<StatspackNode*> found;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        auto* reports = dynamic_cast<StatspackNode*>(TreeObjects::of(*it));
        if (reports && reports->session && reports->session->isConnected()) found.push_back(reports);
    }
    return found;
}

}  // namespace orx
