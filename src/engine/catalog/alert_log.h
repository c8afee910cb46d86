#pragma once

namespace orx::engine {

class Connection;

// Appends to the instance's alert log (alert_<instance name>.log in its background_dump_dest,
// the folder made when missing) the lines Oracle writes when the instance starts, dated with its
// startup time. Programs that watch the log (the service's alert-log task) find it there.
// A log that cannot be written does not keep the instance from starting, as in Oracle.
void logInstanceStart(Connection& connection);

}  // namespace orx::engine
