#pragma once

#include "workload_fixture.h"

#include "engine/workload/workload_model.h"

#include <cstdint>
#include <string>
#include <utility>

namespace orx::engine::workload::testing {

// An AWR instance whose snapshots frame the hours the workload model chose for its incidents, or a
// quiet office hour, each pair taken right after a restart so that no other day's work is in them.
class AdvisorTest : public WorkloadTest {
protected:
    static constexpr std::int64_t dbid = 77001;

    void open(const std::string& version);
    // The start of the first hour from 2 March 2026 in which the channel's incident runs; for the
    // office work, a weekday 10:00 of a day without any incident.
    double hourOf(Channel channel) const;
    // Snapshots at `from` and `hours` later; sysdate stays at the second. Returns their ids.
    std::pair<std::int64_t, std::int64_t> snapshotHour(double from, int hours = 1);
    // The ADDM page's create block for the interval; returns the task name it reports.
    std::string createAddmTask(std::int64_t begin, std::int64_t end);
    // The ADDM page's report query.
    std::string addmReport(const std::string& task, const std::string& level, const std::string& owner = "SYS");

    std::unique_ptr<Session> admin;
};

}  // namespace orx::engine::workload::testing
