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
int overviewCommand(RepositoryAccess& access, const cli::Arguments& arguments);

}  // namespace orx::orxcli
