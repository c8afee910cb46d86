/*
 * Runs ADDM over a snapshot interval. The interval is parsed, applied to the monitored history and
 * checked, and a task is created in its own transaction. The report is then read at the chosen
 * level, the task is deleted on both the success and the failure path, and only then is the report
 * written to standard output.
 */
#include "cli_error.h"
#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "repository/db/db_session.h"
#include "repository/db/db_transaction.h"
#include "transfer/awr/addm_tasks.h"

namespace orx::orxcli {
namespace {

QString reportLevel(const cli::Arguments& arguments) {
    // The level is case-insensitive, so "typical" becomes "TYPICAL"; without --level the report is
    // ALL.
    const QString level = arguments.option(QStringLiteral("--level")).value_or(QStringLiteral("ALL")).toUpper();
    if (level != QLatin1String("BASIC") && level != QLatin1String("TYPICAL") && level != QLatin1String("ALL"))
        throw cli::UsageError("--level is BASIC, TYPICAL or ALL");
    return level;
}

}  // namespace

int addmCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const IntervalArgument interval = intervalArgument(arguments);
    const QString level = reportLevel(arguments);
    MonitoredHistory history(access, arguments, true);
    applyInterval(history, interval, access.prompts());
    if (interval.end <= interval.begin) throw CliError(QStringLiteral("Invalid snapshot interval is selected."));
    db::DbSession& session = history.session();
    QString task;
    db::inTransaction(session, [&] { task = transfer::createAddmTask(session, interval.begin, interval.end); });
    // The task is the command's own: it goes whether or not the report could be read.
    const auto removeTask = [&] { db::inTransaction(session, [&] { transfer::deleteAddmTask(session, task); }); };
    QString report;
    try {
        report = transfer::addmTaskReport(session, task, level, session.userName().toUpper());
    } catch (...) {
        // Deleting the task here and rethrowing keeps the original error while leaving no task
        // behind.
        removeTask();
        throw;
    }
    removeTask();
    writeOutput(report.toUtf8(), std::nullopt);
    return 0;
}

}  // namespace orx::orxcli
