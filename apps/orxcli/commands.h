#pragma once

#include "cli/arguments.h"

namespace orx::orxcli {

class RepositoryAccess;

// Each command writes its result to standard output and returns the exit code; a failure throws
// CliError, a misuse cli::UsageError.
int databasesCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int snapshotsCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int reportsCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int reportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int chartCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// Report exchange files: one report set written to a file, a file read into the repository (its
// kind taken from the file, a file mixing kinds refused as a whole).
int exportReportsCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int importReportsCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int alertsCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int propertyCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int overviewCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// The STATSPACK text report of one interval (--begin, --end) in the layout of Oracle's spreport.
int spreportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// ADDM over a snapshot interval of an AWR database: a task made, its report printed, the task deleted.
int addmCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// The execution plan of a statement, explained in the monitored database's session, as indented text.
int explainCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// The background service's configuration: the services with their databases and tasks as text;
// "service save|task|remove NAME" as the Configure Services page saves and removes them.
int servicesCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int serviceCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// The database's own AWR reports through dbms_workload_repository, as the report pages run them:
// AWR, ASH (the snapshots' end times as its range), compare (a second interval, of --db2 when
// given) and SQL; text, or HTML with --html, to --out or standard output.
int awrReportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int ashReportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int diffReportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
int sqlReportCommand(RepositoryAccess& access, const cli::Arguments& arguments);
// Copies STATSPACK snapshots between two STATSPACK schemas given by their logons; needs no
// repository. Exit 0 only when everything asked was done.
int copyCommand(const cli::Arguments& arguments);

// STATSPACK data of chosen snapshots written to an SPEXPORT file and a file loaded into a STATSPACK
// schema (one transaction). They log on to the schemas they name, not to the repository.
int exportCommand(const cli::Arguments& arguments);
int importCommand(const cli::Arguments& arguments);

}  // namespace orx::orxcli
