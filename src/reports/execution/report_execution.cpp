/*
 * Checks a report request in a fixed order (database, start, finish, interval) and shows a message
 * for each failed check after the first. It then reads the report's row, unless the same report
 * over the same interval is already loaded.
 */
#include "reports/execution/report_execution.h"

#include "prompt/prompt_service.h"

namespace orx::reports {

std::optional<ReportExecution::Prepared> ReportExecution::prepare(qint64 reportId, const DatabaseEntry* database,
                                                                  std::optional<qint64> start,
                                                                  std::optional<qint64> finish) {
    // No database selected returns nothing without any message.
    if (!database) return std::nullopt;
    if (!start) {
        prompts_.message(QStringLiteral("Start snapshot is not specified."));
        return std::nullopt;
    }
    if (!finish) {
        prompts_.message(QStringLiteral("Finish snapshot is not specified."));
        return std::nullopt;
    }
    // Equal snapshots also fail: start 5 and finish 5 give the error.
    if (*start >= *finish) {
        prompts_.message(
            QStringLiteral("Invalid snapshot interval specified. Start snapshot must be less than finish snapshot."),
            PromptKind::Error);
        return std::nullopt;
    }
    const ReportInterval interval{*database, *start, *finish};
    // The report is already in the grid, so there is nothing to run and no message.
    if (loaded_ && loaded_->reportId == reportId && loaded_->interval == interval) return std::nullopt;
    try {
        return Prepared{runner_.readReport(reportId), interval};
    } catch (const UserError& error) {
        prompts_.message(error.text(), PromptKind::Error);
        return std::nullopt;
    }
}

}  // namespace orx::reports
