/*
 * Builds and shows the "saved-chart" and "saved-report" screenshot states. prepareSavedState runs
 * before the window connects. It logs on to REPO and, only when nothing of that kind is saved yet,
 * builds a chart or HTML report from PROD's STATSPACK tables and stores it through SavedChartModel
 * or SavedReportModel. showSavedState runs after the window connects: it finds the matching list
 * node in the tree and opens its first child. It returns false when that list is missing or has no
 * children.
 */
#include "saved_screens.h"

#include "charts/render/chart_painter.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "viewer/main_window.h"
#include "viewer/saved/saved_chart_model.h"
#include "viewer/saved/saved_item_list.h"
#include "viewer/saved/saved_report_model.h"
#include "viewer/saved/working_files.h"

#include <QTreeWidget>

namespace orx {
namespace {

// The caller owns the returned session, which is already connected; the session lasts as long as
// the unique_ptr.
std::unique_ptr<db::DbSession> logon(const std::shared_ptr<const db::Driver>& driver, const QString& connectString) {
    auto session = std::make_unique<db::DbSession>(driver);
    session->setConnectString(connectString);
    session->connect();
    return session;
}

// The growth of a statistic between consecutive snapshots, labelled with the later snapshot.
charts::ChartSeries statisticSeries(db::DbSession& perfstat, const QString& statistic, const QColor& colour) {
    db::DbQuery query(perfstat);
    query.setSql(QStringLiteral("select s.snap_id, s.value from stats$sysstat s where s.name = :name order by s.snap_id"));
    query.setText(QStringLiteral("name"), statistic);
    query.open();
    charts::ChartSeries series;
    series.name = statistic;
    series.title = statistic;
    series.color = colour;
    // previous is empty on the first row, so n snapshots give n-1 points, and zero or one row
    // gives an empty series. For example, values 100, 150 and 180 at snaps 1, 2 and 3 give the
    // points (2, 50) and (3, 30).
    std::optional<double> previous;
    for (; !query.eof(); query.next()) {
        const double value = query.field(1).asNumber();
        if (previous) series.points.push_back({query.field(0).asText(), value - *previous, std::nullopt});
        previous = value;
    }
    return series;
}

void storeChart(const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    const auto repository = logon(driver, QStringLiteral("orx/orxpw@REPO"));
    // Leaving when REPO already holds a saved chart means repeated runs never store a second one.
    if (!savedItems(*repository, SavedKind::Chart).empty()) return;
    const auto perfstat = logon(driver, QStringLiteral("perfstat/perfpw@PROD"));
    charts::ChartDocument chart;
    chart.title = QStringLiteral("PROD: user calls and user commits per snapshot");
    chart.series = {statisticSeries(*perfstat, QStringLiteral("user calls"), QColor(0x1f, 0x4e, 0x9a)),
                    statisticSeries(*perfstat, QStringLiteral("user commits"), QColor(0xc0, 0x39, 0x2b))};
    SavedChartModel model(*repository, prompts);
    model.showNew(charts::renderImage(chart, QSize(900, 520)), QStringLiteral("PROD 2026-03-02 06:00:00"));
    model.setDescription(QStringLiteral("User calls against commits over the morning of 2 March."));
    model.save();
}

void storeReport(const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    const auto repository = logon(driver, QStringLiteral("orx/orxpw@REPO"));
    if (!savedItems(*repository, SavedKind::Report).empty()) return;
    const auto perfstat = logon(driver, QStringLiteral("perfstat/perfpw@PROD"));
    db::DbQuery events(*perfstat);
    // max minus min over all snapshots gives each event's growth from the first to the last
    // snapshot, and "order by 3" sorts by the seconds column, largest first.
    events.setSql(QStringLiteral(
        "select e.event, max(e.total_waits) - min(e.total_waits) waits, "
        "round((max(e.time_waited_micro) - min(e.time_waited_micro)) / 1000000, 1) seconds "
        "from stats$system_event e group by e.event order by 3 desc"));
    events.open();
    QString html = QStringLiteral(
        "<html><head><title>Top Wait Events</title><style type=\"text/css\">"
        "body {font-family: Arial; font-size: 10pt;} h1 {color: #1f4e9a;} "
        "th {background: #1f4e9a; color: white; text-align: left;} td.n {text-align: right;}"
        "</style></head><body><h1>PROD: Top Wait Events</h1><p>Between the first and the last snapshot of "
        "2 March.</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Event</th><th>Waits</th>"
        "<th>Time (s)</th></tr>");
    // The loop writes at most twelve rows, and fewer if the query runs out of events first.
    for (int row = 0; !events.eof() && row < 12; events.next(), ++row)
        html += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>")
                    .arg(events.field(0).asText().toHtmlEscaped(), events.field(1).asText(), events.field(2).asText());
    html += QStringLiteral("</table></body></html>");
    // The page is written to a working file first, because showUnsaved takes a file path rather
    // than the HTML itself.
    const QString file = workingFilePath(QStringLiteral("top_waits.html"));
    rewriteFile(file, html.toUtf8());
    SavedReportModel model(*repository, prompts);
    model.showUnsaved(file, QString::fromLatin1(SavedReportModel::kPageTitle), QStringLiteral("PROD Top Wait Events"));
    model.setDescription(QStringLiteral("Where PROD waited on 2 March."));
    model.save();
}

}  // namespace

void prepareSavedState(const QString& mode, const std::shared_ptr<const db::Driver>& driver, PromptService& prompts) {
    // Each mode matches at most one of these checks; any other mode stores nothing.
    if (mode == QLatin1String("saved-chart")) storeChart(driver, prompts);
    if (mode == QLatin1String("saved-report")) storeReport(driver, prompts);
}

bool showSavedState(MainWindow& window, const QString& mode) {
    const bool chart = mode == QLatin1String("saved-chart");
    // Returning false for other modes lets the caller go on and try its remaining states.
    if (!chart && mode != QLatin1String("saved-report")) return false;
    window.resize(1280, 880);
    const auto lists = window.tree()->findItems(chart ? QStringLiteral("Saved Charts") : QStringLiteral("Saved Reports"),
                                                Qt::MatchExactly | Qt::MatchRecursive);
    // Without a stored item, for example when prepareSavedState did not run for this mode, the
    // list has no child and nothing is opened.
    if (lists.isEmpty() || lists.front()->childCount() == 0) return false;
    lists.front()->setExpanded(true);
    window.openNode(lists.front()->child(0));
    return true;
}

}  // namespace orx
