#pragma once

#include "engine/session/engine_session.h"
#include "engine/workload/table_rows.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orx::engine::workload::awr_reports {

// A column of a row the reports read: 0 or "" where it is NULL or not there.
double number(const NamedValues& row, const std::string& column);
std::string text(const NamedValues& row, const std::string& column);

// A report's snapshot interval: begin and end snapshot of one database instance.
struct SnapshotRange {
    std::int64_t dbid = 0;
    std::int64_t instance = 0;
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

struct IntervalHeader {
    std::string dbName, instanceName, version, host;
    std::string startupTime, beginTime, endTime;  // as the reports print them
    double elapsedSeconds = 0;
};

struct EventFigures {
    std::string name, waitClass;
    double waits = 0, timeouts = 0, seconds = 0;
};

struct SqlFigures {
    std::string sqlId, module, text;
    double elapsed = 0, cpu = 0;  // seconds
    double executions = 0, gets = 0, reads = 0, rowsProcessed = 0;
};

struct FileFigures {
    std::string tablespace, file;
    double reads = 0, readTime = 0, blocksRead = 0, writes = 0, bufferWaits = 0;  // readTime in centiseconds
};

struct SegmentFigures {
    std::string owner, tablespace, name, subobject, type;
    double logicalReads = 0;
};

// The figures of one snapshot interval read from the instance's dba_hist_ views, as differences
// between the end and the begin snapshot (or sums of the recorded deltas between them).
class IntervalFigures {
public:
    // Checks the interval as Oracle's report package does, with its ORA-20200 texts: the
    // database/instance must be in dba_hist_database_instance, the end snapshot after the begin
    // snapshot, both recorded, and of the same instance startup.
    IntervalFigures(Session& session, const SnapshotRange& range);

    const SnapshotRange& range() const { return range_; }
    const IntervalHeader& header() const { return header_; }
    // A statistic's growth over the interval (dba_hist_sysstat); 0 when not recorded.
    double statistic(const std::string& name) const;
    const std::map<std::string, double>& statistics() const { return statistics_; }
    // A statistic's value at the end snapshot, for those that hold a current amount.
    double statisticAtEnd(const std::string& name) const;
    // Time model figures in seconds (dba_hist_sys_time_model).
    double timeModel(const std::string& name) const;
    const std::map<std::string, double>& timeModelFigures() const { return timeModel_; }
    double dbTimeSeconds() const { return timeModel("DB time"); }
    double dbCpuSeconds() const { return timeModel("DB CPU"); }
    double transactions() const { return statistic("user commits") + statistic("user rollbacks"); }
    // Wait events outside the Idle class, the longest first.
    const std::vector<EventFigures>& waitEvents() const { return events_; }
    // Statements with figures in the interval, by elapsed time, longest first.
    std::vector<SqlFigures> sql() const;
    std::vector<FileFigures> files() const;
    // Segments by logical reads, most first.
    std::vector<SegmentFigures> segments() const;
    // Library cache pins and pin hits over the interval.
    std::pair<double, double> libraryPins() const;

    Session& session() const { return session_; }

private:
    // Growth over the interval by statistic name; `atEnd` takes the end snapshot's values.
    std::map<std::string, double> deltas(const std::string& view, std::map<std::string, double>* atEnd = nullptr) const;

    Session& session_;
    SnapshotRange range_;
    IntervalHeader header_;
    std::map<std::string, double> statistics_;
    std::map<std::string, double> statisticsAtEnd_;
    std::map<std::string, double> timeModel_;
    std::vector<EventFigures> events_;
};

}  // namespace orx::engine::workload::awr_reports
