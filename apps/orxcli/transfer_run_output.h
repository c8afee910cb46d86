#pragma once

#include "transfer/transfer_run.h"

namespace orx::orxcli {

// Runs a copy, export or import to its end: its messages on standard output as they come (the
// progress marks "." and " " left out), its progress as a percentage on standard error when that is
// a terminal. Returns how the run ended.
transfer::TransferRun::Outcome runWithOutput(transfer::TransferRun& run);

}  // namespace orx::orxcli
