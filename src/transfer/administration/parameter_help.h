#pragma once

#include <QString>

namespace orx::transfer {

// The help text of a snapshot parameter (i_snap_level, ...), compared without regard to case;
// empty for a parameter STATSPACK documents no help for.
QString statspackParameterHelp(const QString& parameter);

}  // namespace orx::transfer
