#pragma once

namespace orx::engine::workload {

// Gives every session opened from now on the workload's v$ tables and the supplied packages of its
// instance's release. Programs serving the simulated databases call it before their first
// connection; calling it again changes nothing. An explicit call rather than a static initialiser:
// the linker drops an unreferenced object file of a static library, and its registration with it.
void registerWorkload();

}  // namespace orx::engine::workload
