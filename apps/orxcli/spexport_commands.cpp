/*
 * Exports and imports STATSPACK snapshots from the command line through the transfer threads.
 * Export logs on directly to --from, resolves the snapshot list against that session, and writes
 * --out. Import checks that the file exists before logging on to --to. Both run through
 * runWithOutput, and any outcome other than Finished becomes an error.
 */
#include "cli_error.h"
#include "commands.h"
#include "direct_logon.h"
#include "snapshot_arguments.h"
#include "transfer_run_output.h"

#include "transfer/export_thread.h"
#include "transfer/import_thread.h"

#include <QFileInfo>

namespace orx::orxcli {
int exportCommand(const cli::Arguments& arguments) {
    const qint64 dbid = integerArgument(arguments, QStringLiteral("--dbid"));
    const auto instanceNumber = static_cast<int>(integerArgument(arguments, QStringLiteral("--inst")));
    const QString file = arguments.required(QStringLiteral("--out"));
    // The numeric options and --out are checked before logging on, but the snapshots can be
    // resolved only afterwards, since they are read from this source.
    const auto source = logOnDirectly(arguments.required(QStringLiteral("--from")));
    transfer::ExportThread run(*source, {.dbid = dbid,
                                         .instanceNumber = instanceNumber,
                                         .snapshots = snapshotArguments(*source, dbid, instanceNumber, arguments),
                                         .fileName = file});
    if (runWithOutput(run) != transfer::TransferRun::Outcome::Finished)
        throw CliError(QStringLiteral("The export did not complete: no file was written."));
    return 0;
}

int importCommand(const cli::Arguments& arguments) {
    const QString file = arguments.required(QStringLiteral("--file"));
    // The file is checked before any connection is made; a directory fails this check too.
    if (!QFileInfo(file).isFile()) throw CliError(QStringLiteral("Import file does not exist."));
    const auto target = logOnDirectly(arguments.required(QStringLiteral("--to")));
    transfer::ImportThread run(*target, {.fileName = file,
                                         .overwrite = arguments.flag(QStringLiteral("--overwrite")),
                                         .ignoreErrors = arguments.flag(QStringLiteral("--ignore-errors"))});
    if (runWithOutput(run) != transfer::TransferRun::Outcome::Finished)
        throw CliError(QStringLiteral("The import did not complete: nothing was imported."));
    // Rows that failed are reported only after a finished run, so the exit signals a partial
    // import while the other rows stay imported.
    if (run.failedRows() > 0)
        throw CliError(QStringLiteral("%1 rows could not be imported (their errors are above); the others were.")
                           .arg(run.failedRows()));
    return 0;
}

}  // namespace orx::orxcli
