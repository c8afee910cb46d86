#pragma once

#include "reports/analyzer/statspack_report_reader.h"

#include <QString>

#include <vector>

namespace orx::reports::analyzer {

// What a finding is about; the page groups them in this order.
enum class FindingTopic { WaitEvents, LoadProfile, Efficiency, TopSql };

// One observation about the interval: what was seen (with the report's figures), what Oracle
// counts or waits for there, and what to do about it. `attention` marks the ones outside healthy
// values rather than merely the largest.
struct Finding {
    FindingTopic topic;
    QString title;
    QString observation;
    QString description;
    QString advice;
    bool attention = false;
};

// The findings of a report: its top events, load profile figures beyond what a healthy instance
// shows, efficiency ratios below their healthy values and the statements with the most gets and
// reads, with the statistic and wait event explanations of the program's description tables.
std::vector<Finding> findingsOf(const StatspackReportFacts& facts);

}  // namespace orx::reports::analyzer
