/*
 * Copies the STATSPACK snapshots of one database and instance from one schema to another. Both
 * logons are opened directly, and the copy is refused when they are the same user on the same
 * server or their STATSPACK versions differ. The snapshots are then chosen and the copy thread
 * runs with its output shown. A stop, a partial copy or an incomplete removal from the source each
 * end in CliError, so the exit code is 0 only when all of it was done.
 */
#include "cli_error.h"
#include "commands.h"
#include "direct_logon.h"
#include "snapshot_arguments.h"
#include "transfer_run_output.h"

#include "transfer/copy_thread.h"
#include "transfer/statspack_version_probe.h"

#include <QFile>

#include <iostream>

namespace orx::orxcli {
namespace {

void refuseSameRepository(const db::DbSession& source, const db::DbSession& target) {
    // User and server are compared ignoring case, so one user spelled in upper or lower case on
    // one server counts as the same schema.
    if (source.userName().compare(target.userName(), Qt::CaseInsensitive) == 0 &&
        source.server().compare(target.server(), Qt::CaseInsensitive) == 0)
        throw CliError(QStringLiteral("Please, select different source and target STATSPACK repositories."));
}

void refuseOtherRelease(db::DbSession& source, db::DbSession& target) {
    const QString sourceVersion = transfer::probeStatspackVersion(source);
    const QString targetVersion = transfer::probeStatspackVersion(target);
    // Both versions are probed before any snapshots are chosen, so a mismatch stops the command
    // with nothing copied.
    if (sourceVersion != targetVersion)
        throw CliError(QStringLiteral("The source STATSPACK repository is of version \"%1\" and the target of version "
                                      "\"%2\": nothing was copied.")
                           .arg(sourceVersion, targetVersion));
}

}  // namespace

int copyCommand(const cli::Arguments& arguments) {
    transfer::CopyRequest request;
    request.dbid = integerArgument(arguments, QStringLiteral("--dbid"));
    request.instanceNumber = static_cast<int>(integerArgument(arguments, QStringLiteral("--inst")));
    request.overwrite = arguments.flag(QStringLiteral("--overwrite"));
    request.removeSource = arguments.flag(QStringLiteral("--remove-source"));
    request.ignoreErrors = arguments.flag(QStringLiteral("--ignore-errors"));
    const auto source = logOnDirectly(arguments.required(QStringLiteral("--from")));
    const auto target = logOnDirectly(arguments.required(QStringLiteral("--to")));
    refuseSameRepository(*source, *target);
    refuseOtherRelease(*source, *target);
    request.snapshots = snapshotArguments(*source, request.dbid, request.instanceNumber, arguments);

    transfer::CopyThread run(*source, *target, request);
    if (const auto log = arguments.option(QStringLiteral("--log"))) {
        // the run would go on without its log: better to say so before anything is copied
        if (QFile file(*log); !file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw CliError(QStringLiteral("Cannot write the log file ") + *log + QStringLiteral(": ") + file.errorString());
        run.setLogFile(*log);
    }
    if (runWithOutput(run) != transfer::TransferRun::Outcome::Finished)
        throw CliError(QStringLiteral("The copy was stopped; the target is as it was."));
    if (!run.copiedEverything()) throw CliError(QStringLiteral("Not every row was copied."));
    if (request.removeSource && !run.sourceRemoved())
        throw CliError(QStringLiteral("The copied snapshots were not all removed from the source."));
    return 0;
}

}  // namespace orx::orxcli
