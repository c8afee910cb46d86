/*
 * Charts one cell of a report over an interval. The report named by --title is run once over the
 * whole interval to find the numeric column named by --column and the row whose first cell is
 * --ref. That cell goes into a one-chart book, and the series builder turns it into one series,
 * either per snapshot pair or averaged by hour, weekday or month. The series is written as a
 * picture when --out names a picture format, otherwise as CSV to --out or standard output.
 */
#include "chart_csv.h"
#include "chart_picture.h"
#include "cli_error.h"
#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "charts/building/chart_book.h"
#include "charts/building/series_builder.h"
#include "charts/render/picture_formats.h"
#include "reports/execution/report_execution.h"

namespace orx::orxcli {
namespace {

std::optional<charts::AverageKind> averageKind(const cli::Arguments& arguments) {
    const auto kind = arguments.option(QStringLiteral("--average"));
    if (!kind) return std::nullopt;
    // The match is case-sensitive, so "Hour" is refused.
    if (*kind == QLatin1String("hour")) return charts::AverageKind::Hour;
    if (*kind == QLatin1String("weekday")) return charts::AverageKind::Week;
    if (*kind == QLatin1String("month")) return charts::AverageKind::Month;
    throw cli::UsageError("--average takes hour, weekday or month");
}

QString pictureExtensions() {
    QStringList extensions;
    for (const charts::PictureFormat& format : charts::pictureFormats()) extensions.append(format.extension);
    return extensions.join(QStringLiteral(", "));
}

// A chart goes out as CSV or as a picture of one of the renderer's formats.
void refuseOtherOutputs(const std::optional<QString>& path) {
    // With no --out the check passes and CSV goes to standard output; "chart.CSV" also passes
    // because the extension test ignores case.
    if (path && !path->endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) && !isPicturePath(*path))
        throw CliError(QStringLiteral("cannot write a chart to %1: write .csv or a picture (%2)")
                           .arg(*path, pictureExtensions()));
}

// The cell the command charts: the row whose first cell is `reference`, in the numeric column
// titled `column`.
charts::GridCell chartedCell(const reports::ReportTable& table, const QString& reportTitle, const QString& column,
                             const QString& reference) {
    charts::GridCell cell{-1, -1};
    // The search starts at column 1 because column 0 holds each row's reference. The first title
    // matching regardless of case wins and ends the loop.
    for (std::size_t c = 1; c < table.columns.size() && cell.column < 0; ++c)
        if (table.columns[c].title.compare(column, Qt::CaseInsensitive) == 0) cell.column = static_cast<int>(c);
    if (cell.column < 0) throw CliError(QStringLiteral("no column \"%1\" in report \"%2\"").arg(column, reportTitle));
    // A text column is refused even when its title matches.
    if (table.columns[static_cast<std::size_t>(cell.column)].text)
        throw CliError(QStringLiteral("column \"%1\" of report \"%2\" holds no numbers").arg(column, reportTitle));
    for (std::size_t r = 0; r < table.rows.size() && cell.row < 0; ++r)
        if (table.rows[r].value(0) == reference) cell.row = static_cast<int>(r);
    if (cell.row < 0)
        throw CliError(QStringLiteral("no row \"%1\" in report \"%2\" over this interval").arg(reference, reportTitle));
    return cell;
}

}  // namespace

int chartCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    const QString title = arguments.required(QStringLiteral("--title"));
    const QString column = arguments.required(QStringLiteral("--column"));
    const QString reference = arguments.required(QStringLiteral("--ref"));
    const auto average = averageKind(arguments);
    const auto out = arguments.option(QStringLiteral("--out"));
    refuseOtherOutputs(out);
    const IntervalArgument interval = intervalArgument(arguments);
    MonitoredHistory history(access, arguments);
    applyInterval(history, interval, access.prompts());
    const auto prepared = prepareReport(access, history, title);
    // One run over the whole interval finds the column and the row as the grid shows them.
    const reports::ReportTable table = reports::ReportExecution::execute(prepared, history.session());
    // Error messages name the prepared report's own title, not the text given after --title.
    const charts::GridCell cell = chartedCell(table, prepared.report.title, column, reference);

    const reports::DatabaseEntry& database = prepared.interval.database;
    charts::ChartBook book;
    const QString chart = QStringLiteral("Chart1");
    // The book holds the single cell under the name "Chart1", and the same name picks its items
    // back out for the builder.
    book.addCells({prepared.report, database, history.isAwr(), table, {cell}}, chart, {false, average}, {});
    const charts::SnapshotInterval snapshots{prepared.interval.begin, prepared.interval.end};
    // A picture's points carry the end snapshot's time; the CSV reads the pairs themselves.
    const charts::BuildRequest request{chart, database, history.isAwr(), snapshots, charts::PointLabels{true, false}};
    charts::SeriesBuilder builder(history.session());
    const auto built = average ? builder.buildAverages(book.itemsOf(chart), request) : builder.build(book.itemsOf(chart), request);
    // Any count other than one, whether none or several, is reported as a failure rather than
    // writing the first series.
    if (built.size() != 1) throw CliError(QStringLiteral("the chart could not be built"));
    const charts::ChartSeries& series = built.front().series;
    if (out && isPicturePath(*out)) {
        writeChartPicture(series, series.title, *out);
        return 0;
    }
    // For plain series the CSV pairs each point with consecutive snapshot pairs read again over
    // the same interval. pairSeriesCsv stops at the shorter of the two lists.
    writeOutput(average ? bucketSeriesCsv(series)
                        : pairSeriesCsv(charts::consecutivePairs(
                                            charts::readChartSnapshots(history.session(), database, history.isAwr(), snapshots)),
                                        series),
                out);
    return 0;
}

}  // namespace orx::orxcli
