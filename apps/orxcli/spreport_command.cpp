#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "reports/spreport/statspack_text_report.h"

namespace orx::orxcli {

int spreportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const IntervalArgument interval = intervalArgument(arguments);
    MonitoredHistory history(access, arguments);
    const RegisteredDatabase& database = history.registration();
    const reports::spreport::StatspackTextReport report(history.session(), database.dbid, database.instNum,
                                                        interval.begin, interval.end);
    // A refused interval (unknown snapshot, across a restart) reaches standard error as it is.
    writeOutput(report.text().toUtf8(), arguments.option(QStringLiteral("--out")));
    return 0;
}

}  // namespace orx::orxcli
