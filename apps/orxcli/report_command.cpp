/*
 * Runs a titled report over a chosen interval of a monitored database and writes the resulting
 * grid in an export format to a file or to standard output. The format, title and interval are
 * checked first. Only then is the history opened, the interval applied, and the report prepared
 * and run.
 */
#include "cli_error.h"
#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "reports/execution/report_execution.h"
#include "reports/grid/report_export_formats.h"

namespace orx::orxcli {
namespace {

const reports::ReportExportFormat& exportFormat(const cli::Arguments& arguments) {
    // Without --format the key is "csv". Keys are compared exactly, so case matters.
    const QString key = arguments.option(QStringLiteral("--format")).value_or(QStringLiteral("csv"));
    for (const reports::ReportExportFormat& format : reports::reportExportFormats()) {
        if (format.key == key) return format;
    }
    throw cli::UsageError("unknown --format " + key.toStdString());
}

}  // namespace

int reportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const reports::ReportExportFormat& format = exportFormat(arguments);
    const QString title = arguments.required(QStringLiteral("--title"));
    const IntervalArgument interval = intervalArgument(arguments);
    MonitoredHistory history(access, arguments);
    // The interval must be applied before prepareReport, because preparation reads the history's
    // selected interval.
    applyInterval(history, interval, access.prompts());
    const auto prepared = prepareReport(access, history, title);
    writeOutput(format.render(reports::ReportExecution::execute(prepared, history.session())),
                arguments.option(QStringLiteral("--out")));
    return 0;
}

}  // namespace orx::orxcli
