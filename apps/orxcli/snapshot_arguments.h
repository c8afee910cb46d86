#pragma once

#include "cli/arguments.h"

#include <QStringList>

namespace orx::db {
class DbSession;
}

namespace orx::orxcli {

// The snapshots a transfer command names of one database and instance of a STATSPACK schema:
// "--snaps ID[,ID...]" in the order given, or "--begin ID --end ID", every snapshot between them,
// oldest first. Decimal snap_id texts; CliError when one is not there or none is, UsageError for
// both forms at once or neither.
QStringList snapshotArguments(db::DbSession& source, qint64 dbid, int instanceNumber, const cli::Arguments& arguments);

// "--dbid N" and "--inst N" as numbers; UsageError when missing or no number.
qint64 integerArgument(const cli::Arguments& arguments, const QString& name);

}  // namespace orx::orxcli
