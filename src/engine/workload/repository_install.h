#pragma once

#include "engine/session/engine_session.h"

#include <memory>
#include <string>

namespace orx::engine::workload {

// A session with the workload attached (v$ tables and supplied packages): registers the workload
// before it connects.
std::unique_ptr<Session> connectWithWorkload(const ConnectRequest& request);

// Declares the workload's v$ views and the job queue's table and views (once); SYSDBA session
// opened with the workload registered (connectWithWorkload).
void installWorkloadDictionary(Session& sys);

// Creates the PERFSTAT user and the STATSPACK schema of the instance's release. `sys` connects
// as SYSDBA to the instance.
void installStatspack(const ConnectRequest& sys, const std::string& perfstatPassword);

// The AWR tables and DBA_HIST_ views of a 10g or 11g instance (SYS), with its control row, and the
// advisor repository behind dbms_advisor and dbms_sqltune.
void installAwr(Session& sys);

}  // namespace orx::engine::workload
