/*
 * Finds a report's id by title among the reports of the database's release and kind, prepares it
 * over the history's selected interval, and writes a command's output to a file or to standard
 * output.
 */
#include "report_lookup.h"

#include "cli_error.h"
#include "monitored_history.h"
#include "repository_access.h"
#include "reports/grid/export_file.h"
#include "reports/navigator/report_list.h"

#include <QFile>

#include <cstdio>

namespace orx::orxcli {

qint64 reportId(RepositoryAccess& access, const MonitoredHistory& history, const QString& title) {
    const RegisteredDatabase& database = history.registration();
    // The list is built for this release, kind, dbid and instance. It is rebuilt before the search
    // so that its categories are filled.
    reports::ReportList list(access.repository(), {database.version, history.isAwr(), database.dbid, database.instNum});
    list.rebuild({});
    // The first pass needs an exact match across every category, so an exact title wins even when
    // a case-only variant appears earlier; only the second pass ignores case.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const auto& category : list.categories()) {
            for (const auto& report : category.reports) {
                if (report.title.compare(title, sensitivity) == 0) return report.id;
            }
        }
    }
    throw CliError(QStringLiteral("no %1 report \"%2\" for release %3")
                       .arg(history.isAwr() ? "AWR" : "STATSPACK", title, database.version));
}

reports::ReportExecution::Prepared prepareReport(RepositoryAccess& access, MonitoredHistory& history, const QString& title) {
    reports::ReportExecution execution(access.prompts(), access.repository());
    const auto selected = history.selection().interval();
    const auto prepared =
        execution.prepare(reportId(access, history, title), history.selection().database(), selected.start, selected.finish);
    // When preparation is refused, the last message recorded by the prompts becomes the error.
    if (!prepared) throw CliError(access.prompts().lastMessage());
    return *prepared;
}

void writeOutput(const QByteArray& content, const std::optional<QString>& path) {
    // With a path, the export-file writer does the work and its errors pass through unchanged.
    if (path) return reports::writeExportFile(*path, content);
    QFile out;
    // A short write is treated like a failed open.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(content) != content.size())
        throw CliError(QStringLiteral("cannot write to standard output"));
}

}  // namespace orx::orxcli
