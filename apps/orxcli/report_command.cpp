#include "cli_error.h"
#include "commands.h"
#include "monitored_history.h"
#include "repository_access.h"
#include "reports/execution/report_execution.h"
#include "reports/grid/export_file.h"
#include "reports/grid/report_export_formats.h"
#include "reports/navigator/report_list.h"

#include <QFile>

#include <cstdio>

namespace orx::orxcli {
namespace {

const reports::ReportExportFormat& exportFormat(const cli::Arguments& arguments) {
    const QString key = arguments.option(QStringLiteral("--format")).value_or(QStringLiteral("csv"));
    for (const reports::ReportExportFormat& format : reports::reportExportFormats()) {
        if (format.key == key) return format;
    }
    throw cli::UsageError("unknown --format " + key.toStdString());
}

qint64 snapId(const cli::Arguments& arguments, const QString& name) {
    bool ok = false;
    const qint64 id = arguments.required(name).toLongLong(&ok);
    if (!ok) throw cli::UsageError(name.toStdString() + " takes a snapshot id");
    return id;
}

int days(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > 10000) throw cli::UsageError("--days-ago takes two numbers of days, 0 to 10000");
    return value;
}

void selectSnapshot(MonitoredHistory& history, qint64 id, bool start) {
    reports::IntervalSelection& selection = history.selection();
    if (selection.positionOf(id) < 0)
        throw CliError(QStringLiteral("snapshot %1 is not in the %2 history of %3")
                           .arg(id)
                           .arg(history.isAwr() ? "AWR" : "STATSPACK", selection.database()->key));
    start ? selection.setStart(id) : selection.setFinish(id);
}

// The one interval a report command gives, read before any database is opened.
struct IntervalArgument {
    enum class Kind { Ids, Today, Startup, Day, DaysAgo } kind = Kind::Ids;
    qint64 begin = 0;
    qint64 end = 0;
    QDate day;
    int from = 0;
    int to = 0;
};

IntervalArgument intervalArgument(const cli::Arguments& arguments) {
    using Kind = IntervalArgument::Kind;
    const bool ids = arguments.option(QStringLiteral("--begin")) || arguments.option(QStringLiteral("--end"));
    const auto day = arguments.option(QStringLiteral("--day"));
    const auto daysAgo = arguments.pair(QStringLiteral("--days-ago"));
    const bool today = arguments.flag(QStringLiteral("--today"));
    const bool startup = arguments.flag(QStringLiteral("--startup"));
    if (int(ids) + int(today) + int(startup) + int(day.has_value()) + int(daysAgo.has_value()) != 1)
        throw cli::UsageError("give one interval");
    IntervalArgument interval;
    if (ids) {
        interval.begin = snapId(arguments, QStringLiteral("--begin"));
        interval.end = snapId(arguments, QStringLiteral("--end"));
    } else if (day) {
        interval.kind = Kind::Day;
        interval.day = QDate::fromString(*day, QStringLiteral("yyyy-MM-dd"));
        if (!interval.day.isValid()) throw cli::UsageError("--day takes a date YYYY-MM-DD");
    } else if (daysAgo) {
        interval = {Kind::DaysAgo, 0, 0, {}, days(daysAgo->first), days(daysAgo->second)};
    } else {
        interval.kind = today ? Kind::Today : Kind::Startup;
    }
    return interval;
}

// Sets the interval as the page's selectors and shortcuts do.
void applyInterval(MonitoredHistory& history, const IntervalArgument& interval, const CommandLinePrompts& prompts) {
    reports::IntervalSelection& selection = history.selection();
    switch (interval.kind) {
    case IntervalArgument::Kind::Ids:
        selectSnapshot(history, interval.begin, true);
        selectSnapshot(history, interval.end, false);
        break;
    case IntervalArgument::Kind::Today:
        selection.applyToday();
        break;
    case IntervalArgument::Kind::Startup:
        selection.applyStartup();
        break;
    case IntervalArgument::Kind::Day:
        selection.applyParticularDay(interval.day);
        break;
    case IntervalArgument::Kind::DaysAgo:
        if (!selection.applyFromDaysAgo(interval.from, interval.to)) throw CliError(prompts.lastMessage());
        break;
    }
}

qint64 reportId(RepositoryAccess& access, const MonitoredHistory& history, const QString& title) {
    const RegisteredDatabase& database = history.registration();
    reports::ReportList list(access.repository(), {database.version, history.isAwr(), database.dbid, database.instNum});
    list.rebuild({});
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

void writeOutput(const QByteArray& content, const std::optional<QString>& path) {
    if (path) return reports::writeExportFile(*path, content);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(content) != content.size())
        throw CliError(QStringLiteral("cannot write the report to standard output"));
}

}  // namespace

int reportCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const reports::ReportExportFormat& format = exportFormat(arguments);
    const QString title = arguments.required(QStringLiteral("--title"));
    const IntervalArgument interval = intervalArgument(arguments);
    MonitoredHistory history(access, arguments);
    applyInterval(history, interval, access.prompts());
    reports::ReportExecution execution(access.prompts(), access.repository());
    const auto selected = history.selection().interval();
    const auto prepared =
        execution.prepare(reportId(access, history, title), history.selection().database(), selected.start, selected.finish);
    if (!prepared) throw CliError(access.prompts().lastMessage());
    writeOutput(format.render(reports::ReportExecution::execute(*prepared, history.session())),
                arguments.option(QStringLiteral("--out")));
    return 0;
}

}  // namespace orx::orxcli
