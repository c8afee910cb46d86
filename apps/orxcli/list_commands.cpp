/*
 * Implements the listing commands: databases, snapshots and reports. Each writes a header row and
 * then one CSV row per item to standard output.
 */
#include "cli_error.h"
#include "commands.h"
#include "monitored_history.h"
#include "repository_access.h"
#include "reports/navigator/report_list.h"
#include "text/csv_line.h"

#include <QTextStream>

namespace orx::orxcli {
namespace {

void writeCsv(const QStringList& fields) {
    QTextStream out(stdout);
    // Rows end in CRLF whatever the platform.
    out << text::csvLine(fields) << "\r\n";
}

QString kindName(bool awr) { return awr ? QStringLiteral("AWR") : QStringLiteral("STATSPACK"); }

QString timeText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

int databasesCommand(RepositoryAccess& access, const cli::Arguments&) {
    writeCsv({QStringLiteral("NAME"), QStringLiteral("KEY"), QStringLiteral("KIND"), QStringLiteral("VERSION")});
    // Each registration is a database and a kind, so a database registered for both STATSPACK and
    // AWR appears in two rows.
    for (const auto& [database, awr] : access.registrations())
        writeCsv({database.connStr, database.displayName(), kindName(awr), database.version});
    return 0;
}

int snapshotsCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    MonitoredHistory history(access, arguments);
    writeCsv({QStringLiteral("SNAP_ID"), QStringLiteral("SNAP_TIME"), QStringLiteral("STARTUP_TIME"),
              QStringLiteral("SNAP_LEVEL")});
    for (const reports::Snapshot& snapshot : history.selection().snapshots()) {
        writeCsv({QString::number(snapshot.snapId), timeText(snapshot.snapTime), timeText(snapshot.startupTime),
                  history.isAwr() ? QString() : snapshot.level});
    }
    return 0;
}

int reportsCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const bool awr = arguments.flag(QStringLiteral("--awr"));
    const RegisteredDatabase database = access.find(arguments.required(QStringLiteral("--db")), awr);
    // Only the reports for this database's release, kind, dbid and instance number are listed.
    reports::ReportList list(access.repository(), {database.version, awr, database.dbid, database.instNum});
    list.rebuild({});
    writeCsv({QStringLiteral("CATEGORY"), QStringLiteral("SEQ"), QStringLiteral("TITLE")});
    for (const auto& category : list.categories()) {
        // Categories flagged as recent are left out of the listing.
        if (category.recent) continue;
        for (const auto& report : category.reports)
            writeCsv({category.caption, QString::number(report.seq), report.title});
    }
    return 0;
}

}  // namespace orx::orxcli
