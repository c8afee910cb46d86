/*
 * Implements the explain command: the --sql text is explained in the --db database's own session,
 * and the plan is written indented, one operation per line.
 */
#include "cli_error.h"
#include "commands.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "reports/plans/explain_plan.h"

namespace orx::orxcli {

int explainCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QString sql = arguments.required(QStringLiteral("--sql"));
    // A blank or whitespace-only statement is refused before MonitoredHistory opens any database.
    if (sql.trimmed().isEmpty()) throw CliError(QStringLiteral("There is no sql statement to explain."));
    MonitoredHistory history(access, arguments);
    // Each call gets a new statement id.
    const auto plan = reports::explainStatement(history.session(), sql, reports::newStatementId());
    writeOutput(reports::indentedPlan(plan).toUtf8(), std::nullopt);
    return 0;
}

}  // namespace orx::orxcli
