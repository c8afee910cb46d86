#pragma once

#include "reports/navigator/report_list.h"
#include "reports/snapshots/snapshot_catalogue.h"

#include <optional>
#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx {

// The separate report list window of one repository connection without its widgets: the databases
// of the connection's history, the report tree of the chosen one, and the group's minimised state.
class ReportListWindowModel {
public:
    static constexpr int kMinimisedHeight = 40;
    static constexpr int kRestoredHeight = 338;

    // `catalogue` reads the connection's history; `recent` is the list the main page keeps for it.
    ReportListWindowModel(db::DbSession& repository, reports::SnapshotCatalogue catalogue, QString connectionName,
                          const reports::RecentReports& recent);

    // "Reports for " and the connection's name ("AWR Reports for " on an AWR connection).
    QString caption() const;
    // The caption with what a click on it does next: " Minimize" or " Restore".
    QString groupCaption() const;
    bool isMinimised() const { return minimised_; }
    int height() const { return minimised_ ? kMinimisedHeight : kRestoredHeight; }
    void toggleMinimised() { minimised_ = !minimised_; }

    // "Refresh": reads the databases again, selects the first and fills its report tree.
    void refresh();
    // Selects the database shown as `key`; false when the history holds none of that key.
    bool selectDatabase(const QString& key);
    void selectDatabase(int index);
    const std::vector<reports::DatabaseEntry>& databases() const { return databases_; }
    // -1 when the history holds no database.
    int currentDatabase() const { return current_; }
    QString currentDatabaseKey() const;
    // The report tree of the current database; empty without one.
    const std::vector<reports::ReportList::Category>& categories() const;

private:
    db::DbSession& repository_;
    reports::SnapshotCatalogue catalogue_;
    QString connectionName_;
    const reports::RecentReports& recent_;
    std::vector<reports::DatabaseEntry> databases_;
    int current_ = -1;
    std::optional<reports::ReportList> reports_;
    bool minimised_ = false;
};

}  // namespace orx
