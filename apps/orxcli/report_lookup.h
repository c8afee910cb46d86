#pragma once

#include "reports/execution/report_execution.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orx::orxcli {

class MonitoredHistory;
class RepositoryAccess;

// The id of the report of the database's release and kind with this title, matched exactly first,
// then without regard to case; CliError when there is none.
qint64 reportId(RepositoryAccess& access, const MonitoredHistory& history, const QString& title);
// The report with this title over the history's chosen interval, checked as the report page checks
// it; CliError with the page's message when it cannot run.
reports::ReportExecution::Prepared prepareReport(RepositoryAccess& access, MonitoredHistory& history, const QString& title);
// Writes a command's result to the file, or to standard output without one.
void writeOutput(const QByteArray& content, const std::optional<QString>& path);

}  // namespace orx::orxcli
