/*
 * Adds an alert property from the command line. The arguments are checked first. The monitored
 * history is then pointed at its newest pair of snapshots, and the titled report is run once to
 * learn which column is numeric. A one-row table keyed by --ref lets the picker build a property
 * for that row even when the run did not return it. The property gets the threshold, the
 * comparison, an optional message and a fixed line style, is stored as active, and its id is
 * printed.
 */
#include "cli_error.h"
#include "commands.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "alerting/property_picker.h"
#include "alerting/property_store.h"
#include "charts/model/series_palette.h"
#include "reports/execution/report_execution.h"
#include "reports/grid/delphi_color.h"

#include <iostream>

namespace orx::orxcli {
namespace {

// The column titled `title` (without regard to case); CliError when there is none or it holds text.
int numericColumn(const reports::ReportTable& table, const QString& reportTitle, const QString& title) {
    // Columns are scanned in order, so among titles that differ only by case the first one decides
    // the result.
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].title.compare(title, Qt::CaseInsensitive) != 0) continue;
        // A matching text column ends the search with an error, even if a later column with the
        // same title is numeric.
        if (table.columns[c].text)
            throw CliError(QStringLiteral("column \"%1\" of report \"%2\" holds no numbers").arg(title, reportTitle));
        return static_cast<int>(c);
    }
    throw CliError(QStringLiteral("no column \"%1\" in report \"%2\"").arg(title, reportTitle));
}

double thresholdOf(const QString& text) {
    bool number = false;
    // Text that does not parse, including an empty string, leaves `number` false and is refused.
    const double threshold = text.toDouble(&number);
    if (!number) throw cli::UsageError("--threshold takes a number");
    return threshold;
}

QString operationOf(const cli::Arguments& arguments) {
    // Without --operation the property compares with "<=".
    const QString operation = arguments.option(QStringLiteral("--operation")).value_or(QStringLiteral("<="));
    if (operation != QLatin1String(">=") && operation != QLatin1String("<="))
        throw cli::UsageError("--operation takes \">=\" or \"<=\"");
    return operation;
}

// The report's columns as the grid shows them, from a run over the history's newest pair of
// snapshots: which column is numeric is known only from a result.
reports::ReportExecution::Prepared newestPair(RepositoryAccess& access, MonitoredHistory& history, const QString& title) {
    const auto& snapshots = history.selection().snapshots();  // newest first
    // A single snapshot gives no interval to run the report over, so the command stops before any
    // report work.
    if (snapshots.size() < 2)
        throw CliError(QStringLiteral("%1 has fewer than two snapshots").arg(history.registration().displayName()));
    // Index 0 is the newest. With snapshots 42, 41, 40 listed newest first, start becomes 41 and
    // finish becomes 42.
    history.selection().setStart(snapshots.at(1).snapId);
    history.selection().setFinish(snapshots.at(0).snapId);
    return prepareReport(access, history, title);
}

}  // namespace

int propertyCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QStringList actions = arguments.positional();
    // Exactly one positional word, "add", is accepted; no words or extra words are a usage error.
    if (actions != QStringList{QStringLiteral("add")}) throw cli::UsageError("property takes the action add");
    const QString title = arguments.required(QStringLiteral("--title"));
    const QString column = arguments.required(QStringLiteral("--column"));
    const QString reference = arguments.required(QStringLiteral("--ref"));
    // Every argument is checked before the history is built and the report is run, so a bad
    // threshold or operation fails early.
    const double threshold = thresholdOf(arguments.required(QStringLiteral("--threshold")));
    const QString operation = operationOf(arguments);
    MonitoredHistory history(access, arguments);
    const auto prepared = newestPair(access, history, title);
    const reports::ReportTable table = reports::ReportExecution::execute(prepared, history.session());
    const int field = numericColumn(table, prepared.report.title, column);

    // The row need not be in the newest pair: the property names it by its key.
    reports::ReportTable keyed = table;
    // The copy keeps the run's columns but holds one row of empty cells, one cell per column, and
    // the key goes in its first cell.
    keyed.rows = {QStringList(static_cast<qsizetype>(table.columns.size()))};
    keyed.rows.front()[0] = reference;
    // The picked cell is row 0 and the numeric column found above, so the property names the --ref
    // row and that column.
    alerting::StatisticProperty property =
        alerting::PropertyPicker::newProperty({prepared.report, prepared.interval.database, history.isAwr(), keyed, {}},
                                              {0, field});
    property.threshold = threshold;
    property.operation = operation;
    if (const auto message = arguments.option(QStringLiteral("--message"))) {
        // A message of only whitespace is refused; without --message, whatever message the picker
        // set is kept.
        if (message->trimmed().isEmpty()) throw CliError(QStringLiteral("Alert message cannot be empty."));
        property.message = *message;
    }
    // The series colour is the palette's first colour, stored as Delphi colour text.
    property.color = reports::delphiTextFromColor(charts::seriesPaletteColor(0));
    property.seriesKind = alerting::SeriesKind::Line;
    property.overview = arguments.flag(QStringLiteral("--overview"));
    // A script that gives a threshold wants it watched.
    property.active = true;
    alerting::PropertyStore(access.repository()).insert(property);
    // The id is printed alone on its own line after the insert, so a script can capture it.
    std::cout << property.id << '\n';
    return 0;
}

}  // namespace orx::orxcli
