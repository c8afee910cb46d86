/*
 * Builds the state a history-based command works on: the --db registration, a session to that
 * database, and the snapshot catalogue, saved ranges and interval selection the report page uses.
 * Members are initialised in their declaration order, and each pointer relies on the ones before
 * it: the catalogue on the session, the selection on the catalogue and saved ranges. The
 * constructor then chooses the registered database in the selection, or fails.
 */
#include "monitored_history.h"

#include "cli_error.h"
#include "repository/db/db_session.h"
#include "repository_access.h"

namespace orx::orxcli {

MonitoredHistory::MonitoredHistory(RepositoryAccess& access, const cli::Arguments& arguments)
    : MonitoredHistory(access, arguments, arguments.flag(QStringLiteral("--awr"))) {}

MonitoredHistory::MonitoredHistory(RepositoryAccess& access, const cli::Arguments& arguments, bool awr)
    : awr_(awr),
      registration_(access.find(arguments.required(QStringLiteral("--db")), awr_)),
      session_(access.open(registration_, awr_)),
      catalogue_(std::make_unique<reports::SnapshotCatalogue>(*session_, awr_)),
      savedRanges_(std::make_unique<reports::SavedSnapshotRanges>(access.repository(), awr_)),
      selection_(std::make_unique<reports::IntervalSelection>(access.prompts(), *catalogue_, *savedRanges_)) {
    const auto& databases = selection_->loadDatabases();
    for (std::size_t i = 0; i < databases.size(); ++i) {
        // A database is matched on both dbid and instance number, so another instance of the same
        // database is not chosen.
        if (databases[i].dbid == registration_.dbid && databases[i].instanceNumber == registration_.instNum) {
            selection_->chooseDatabase(static_cast<int>(i));
            return;
        }
    }
    // Reached when the history lists no matching database, meaning it holds no snapshots of this
    // kind for the registration.
    throw CliError(QStringLiteral("%1 has no %2 snapshots").arg(registration_.displayName(), awr_ ? "AWR" : "STATSPACK"));
}

// Defined here, where DbSession is a complete type, because destroying the unique_ptr needs its
// full definition and the header only declares it.
MonitoredHistory::~MonitoredHistory() = default;

}  // namespace orx::orxcli
