// The run time of the AWR reports read through TABLE() over a one-day interval: an instance of
// 10.2 and one of 11.1, each with a day of hourly AWR snapshots, as the report pages and
// orxcli awr-report read them.
#include "engine/catalog/instance_store.h"
#include "engine/values/oracle_date.h"
#include "engine/workload/history.h"
#include "engine/workload/repository_install.h"
#include "engine/workload/workload_registration.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace orx::engine;

// The same dbid is given to the instance when it is created and bound to every report.
constexpr std::int64_t dbid = 88001;

class DayOfAwrHistory {
public:
    // The version is part of the folder name, so the 10.2 and 11.1 instances of one run do not
    // share a folder.
    explicit DayOfAwrHistory(const std::string& version)
        : root_(std::filesystem::temp_directory_path() / ("orx-awr-report-bench-" + std::to_string(::getpid()) + "-" + version)) {
        // The workload is registered before the instance and its workload sessions are created.
        workload::registerWorkload();
        std::filesystem::remove_all(root_);
        InstanceOptions options;
        options.sysPassword = "sys";
        options.version = version;
        options.dbid = dbid;
        InstanceStore(root_).create("BENCH", options);
        const ConnectRequest sys{root_, "BENCH", "SYS", "sys", SessionMode::SysDba};
        workload::installAwr(*workload::connectWithWorkload(sys));
        workload::HistoryOptions history;
        history.from = parseDate("2026-03-02 00:00:00", "YYYY-MM-DD HH24:MI:SS", 0);
        // Adding 1 to the date moves it one day later, so the history covers 00:00 to 24:00.
        history.to = history.from + 1;
        workload::generateHistory(sys, history);
        session_ = workload::connectWithWorkload(sys);
    }
    // The session is released before its instance's files are removed.
    ~DayOfAwrHistory() {
        session_.reset();
        std::filesystem::remove_all(root_);
    }
    // Each object owns its folder and removes it on destruction, so a copy would remove it a
    // second time.
    DayOfAwrHistory(const DayOfAwrHistory&) = delete;
    DayOfAwrHistory& operator=(const DayOfAwrHistory&) = delete;

    // The report's lines over the first to the last snapshot (a day).
    std::size_t report(const std::string& function) {
        // The function name is pasted into the SQL text, while the numbers go in as binds.
        auto cursor = session_->prepare("select output from table(dbms_workload_repository." + function + "(:dbid,:inst_num,:bid,:eid))");
        cursor->setBind("DBID", Value::integer(dbid));
        cursor->setBind("INST_NUM", Value::integer(1));
        cursor->setBind("BID", Value::integer(1));
        // With hourly snapshots at both ends of the day there are 25, so 1 to 25 spans the whole
        // day.
        cursor->setBind("EID", Value::integer(25));
        cursor->execute();
        std::size_t lines = 0;
        while (cursor->next()) ++lines;
        return lines;
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<Session> session_;
};

void awrReportOfOneDay(benchmark::State& state, const std::string& version, const std::string& function) {
    DayOfAwrHistory history(version);
    std::size_t lines = 0;
    // The building of the instance and history stays outside the timed loop; the line count of the
    // last iteration is reported as a counter.
    for (auto _ : state) lines = history.report(function);
    state.counters["lines"] = static_cast<double>(lines);
}

// Text and HTML are measured on 10.2 and text alone on 11.1; each capture builds its own instance.
BENCHMARK_CAPTURE(awrReportOfOneDay, text_10_2, std::string("10.2.0.4.0"), std::string("awr_report_text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(awrReportOfOneDay, html_10_2, std::string("10.2.0.4.0"), std::string("awr_report_html"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(awrReportOfOneDay, text_11_1, std::string("11.1.0.7.0"), std::string("awr_report_text"))->Unit(benchmark::kMillisecond);

}  // namespace
