#pragma once

#include <QString>

namespace orx::transfer {

// The help text of a snapshot parameter (i_snap_level, ...), compared without regard to case;
// empty for a parameter STATSPACK documents no help for.
QString statspackParameterHelp(const QString& parameter);
// The same for a parameter of dbms_workload_repository.modify_snapshot_settings (retention, ...).
QString awrParameterHelp(const QString& parameter);

}  // namespace orx::transfer
