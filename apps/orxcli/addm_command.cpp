#include "cli_error.h"
#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "repository/db/db_session.h"
#include "transfer/administration/addm_tasks.h"

namespace orx::orxcli {
namespace {

QString reportLevel(const cli::Arguments& arguments) {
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
    transfer::AddmTasks tasks(history.session());
    const QString task = tasks.create(interval.begin, interval.end);
    // The task is the command's own: it goes whether or not the report could be read.
    QString report;
    try {
        report = tasks.report(task, level, history.session().userName().toUpper());
    } catch (...) {
        tasks.remove(task);
        throw;
    }
    tasks.remove(task);
    writeOutput(report.toUtf8(), std::nullopt);
    return 0;
}

}  // namespace orx::orxcli
