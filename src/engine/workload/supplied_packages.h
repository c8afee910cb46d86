#pragma once

#include "engine/plsql/native_packages.h"
#include "engine/workload/release.h"

namespace orx::engine::workload {

// The supplied packages as the release defines them: their overloads and parameter lists differ.
void addStatspack(plsql::NativePackages& packages, Release release);
// stat_changes: the figures of a snapshot interval as OUT parameters.
void addStatChanges(plsql::NativePackages& packages, Release release);
void addDbmsWorkloadRepository(plsql::NativePackages& packages, Release release);
void addDbmsJob(plsql::NativePackages& packages);
// The advisor framework for ADDM and the SQL Tuning Advisor (10g on).
void addDbmsAdvisor(plsql::NativePackages& packages, Release release);
void addDbmsSqltune(plsql::NativePackages& packages, Release release);

}  // namespace orx::engine::workload
