/*
 * Implements the overview command: two CSV tables for the chosen interval, the three pies in mode
 * Total followed by one row per overview statistic and snapshot pair. The interval is applied to a
 * MonitoredHistory's selection and then copied into the selection of a separately opened
 * OverviewModel, which computes the figures.
 */
#include "chart_csv.h"
#include "cli_error.h"
#include "command_line_prompts.h"
#include "commands.h"
#include "interval_argument.h"
#include "monitored_history.h"
#include "report_lookup.h"
#include "repository_access.h"
#include "charts/building/snapshot_pairs.h"
#include "charts/overview/overview_model.h"

namespace orx::orxcli {
namespace {

// CHART,SLICE,VALUE: the three pies as the overview shows them in mode Total.
QByteArray pieRows(const charts::OverviewPieSet& pies) {
    std::vector<QStringList> rows;
    for (const charts::ChartSeries* pie : {&pies.response(charts::OverviewMode::Total),
                                           &pies.service(charts::OverviewMode::Total), &pies.waits})
        for (const charts::ChartPoint& point : pie->points)
            rows.push_back({pie->title, point.label, csvValueText(point.value)});
    return csvLines({"CHART", "SLICE", "VALUE"}, rows);
}

// SERIES,BEGIN_SNAP,END_SNAP,VALUE: one row per statistic and snapshot pair.
QByteArray seriesRows(const std::vector<charts::SnapshotPair>& pairs, const std::vector<charts::ChartItem>& items) {
    std::vector<QStringList> rows;
    for (const charts::ChartItem& item : items)
        for (std::size_t i = 0; i < pairs.size() && i < item.series.points.size(); ++i)
            rows.push_back({item.series.title, QString::number(pairs[i].begin.snapId), QString::number(pairs[i].end.snapId),
                            csvValueText(item.series.points[i].value)});
    return csvLines({"SERIES", "BEGIN_SNAP", "END_SNAP", "VALUE"}, rows);
}

}  // namespace

int overviewCommand(RepositoryAccess& access, const cli::Arguments& arguments) {
    // The interval is read before any database is opened, so option errors come out as usage
    // errors.
    const IntervalArgument interval = intervalArgument(arguments);
    MonitoredHistory history(access, arguments);
    applyInterval(history, interval, access.prompts());
    const reports::DatabaseEntry* database = history.selection().database();
    if (!database) throw CliError(QStringLiteral("the history lists no database"));
    charts::OverviewModel overview({access.prompts(), history.session(), access.repository(), history.isAwr()});
    // The model keeps its own selection, opened on the same database key as the history's.
    if (!overview.open(database->key, true)) throw CliError(QStringLiteral("the history lists no database"));
    // The start and finish chosen by applyInterval are copied into the model's selection before
    // refreshing.
    overview.selection().setStart(history.selection().interval().start);
    overview.selection().setFinish(history.selection().interval().finish);
    // When the refresh fails, its reason is taken from the prompts' last message.
    if (!overview.refreshNow()) throw CliError(access.prompts().lastMessage());
    const reports::IntervalSelection::Interval chosen = overview.selection().interval();
    // Snapshot pairs are read for the interval the model ended up with, so the SERIES rows line up
    // with the points it computed.
    const auto pairs = charts::consecutivePairs(
        charts::readChartSnapshots(history.session(), *database, history.isAwr(), {*chosen.start, *chosen.finish}));
    // The two tables are apart by an empty line, each with its own header.
    writeOutput(pieRows(overview.pies()) + "\r\n" + seriesRows(pairs, overview.items()), std::nullopt);
    return 0;
}

}  // namespace orx::orxcli
