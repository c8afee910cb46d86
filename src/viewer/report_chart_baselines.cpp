// The chart commands of baselines: the pick list and "Load Baseline".
#include "alerting/baseline_chart.h"
#include "alerting/baseline_store.h"
#include "repository/db/db_error.h"
#include "viewer/report_chart_controller.h"
#include "viewer/report_page.h"

namespace orx {

// With no chosen database the list is empty. A database error is reported through the page and
// also gives an empty list, so callers never see the exception.
std::vector<alerting::StoredBaseline> ReportChartController::baselineChoices(bool allBaselines) const {
    const reports::DatabaseEntry* database = page_.selection().database();
    if (!database) return {};
    try {
        return alerting::BaselineStore(page_.repositorySession())
            .pickList(database->dbid, database->instanceNumber, page_.isAwr(), database->key, allBaselines);
    } catch (const db::DbError& error) {
        page_.reportError(error.message());
        return {};
    }
}

void ReportChartController::loadBaseline(const alerting::StoredBaseline& stored) {
    const reports::DatabaseEntry* database = page_.selection().database();
    // Ignored while a chart build runs or the page is busy. When the book does not add the
    // interval nothing is rebuilt; otherwise the active panel's series are built again.
    if (!database || building_ || page_.isBusy()) return;
    const QString chart = panels_.activePanel();
    if (!book_.addFixedInterval(alerting::baselineChartItem(stored, *database, database->key, chart, options_.seriesType)))
        return;
    build(Build::Series);
}

}  // namespace orx
