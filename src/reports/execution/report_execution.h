#pragma once

#include "reports/execution/report_runner.h"

#include <optional>

namespace orx {
class PromptService;
}

namespace orx::reports {

// The report page's way of running a report: the checks and messages before a run, and the record
// of the report and interval last loaded into the grid, so that asking again for the same report
// over the same interval runs nothing.
class ReportExecution {
public:
    // What a run needs once the checks passed: the report's row and its interval.
    struct Prepared {
        ReportNode report;
        ReportInterval interval;
    };

    ReportExecution(PromptService& prompts, db::DbSession& repository) : prompts_(prompts), runner_(repository) {}

    // Checks the selection (with its messages), skips a report already loaded for this interval and
    // reads the report's row. Nothing when there is nothing to run.
    std::optional<Prepared> prepare(qint64 reportId, const DatabaseEntry* database, std::optional<qint64> start,
                                    std::optional<qint64> finish);
    // Runs a prepared report in the monitored database's session; safe off the window's thread
    // while nothing else uses that session.
    static ReportTable execute(const Prepared& prepared, db::DbSession& database) {
        return ReportRunner::run(prepared.report, database, prepared.interval);
    }
    // Records a run whose rows reached the grid.
    void loaded(const Prepared& prepared) { loaded_ = Loaded{prepared.report.id, prepared.interval}; }
    // The next request runs even for the same report and interval (after an edit of its text).
    void forget() { loaded_.reset(); }

private:
    struct Loaded {
        qint64 reportId;
        ReportInterval interval;
    };

    PromptService& prompts_;
    ReportRunner runner_;
    std::optional<Loaded> loaded_;
};

}  // namespace orx::reports
