#pragma once

#include "cli/arguments.h"
#include "reports/snapshots/interval_selection.h"
#include "repository/registry/registered_database.h"

#include <memory>

namespace orx::db {
class DbSession;
}

namespace orx::orxcli {

class RepositoryAccess;

// The database a command names with --db (and --awr), opened, with the report page's selectors
// on its history and the database chosen in them.
class MonitoredHistory {
public:
    MonitoredHistory(RepositoryAccess& access, const cli::Arguments& arguments);
    // For commands that only work on AWR history, whatever --awr says.
    MonitoredHistory(RepositoryAccess& access, const cli::Arguments& arguments, bool awr);
    ~MonitoredHistory();

    bool isAwr() const { return awr_; }
    const RegisteredDatabase& registration() const { return registration_; }
    db::DbSession& session() { return *session_; }
    reports::IntervalSelection& selection() { return *selection_; }

private:
    bool awr_;
    RegisteredDatabase registration_;
    std::unique_ptr<db::DbSession> session_;
    std::unique_ptr<reports::SnapshotCatalogue> catalogue_;
    std::unique_ptr<reports::SavedSnapshotRanges> savedRanges_;
    std::unique_ptr<reports::IntervalSelection> selection_;
};

}  // namespace orx::orxcli
