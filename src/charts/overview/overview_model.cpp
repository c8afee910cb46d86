/*
 * Holds the state of the database overview page and turns it into chart documents. The database
 * and interval live in an IntervalSelection built over the snapshot catalogue and the saved
 * ranges. A refresh is split so the work can run elsewhere: prepareRefresh puts the request and a
 * fresh item per statistic into the refresh and items_, and the OverviewRefresh runs against the
 * database session. refreshed then merges the built items back by id and restores visibility from
 * the check boxes. The document methods read items_, pies_, mode_ and the options.
 */
#include "charts/overview/overview_model.h"

#include <algorithm>

namespace orx::charts {

namespace {

constexpr qreal kBiggestSliceExplode = 0.2;

}  // namespace

OverviewModel::OverviewModel(const Setup& setup)
    : repository_(setup.repository),
      catalogue_(setup.database, setup.awr),
      savedRanges_(setup.repository, setup.awr),
      selection_(setup.prompts, catalogue_, savedRanges_),
      shortcuts_(setup.database, setup.awr),
      pieReader_(setup.prompts),
      snapCount_(setup.snapCount),
      showSnapIds_(setup.showSnapIds),
      snapTimeFormat_(setup.snapTimeFormat),
      look_(setup.look) {}

bool OverviewModel::open(const QString& databaseKey, bool reloadDatabases) {
    // Everything from the previous database is dropped before any reading, so a false return
    // leaves an empty page.
    pies_ = emptyOverviewPies();
    statistics_.clear();
    items_.clear();
    // The database list is read only when asked for or when it is still empty.
    if (reloadDatabases || selection_.databases().empty()) selection_.loadDatabases();
    const int index = selection_.initialDatabase(databaseKey);
    if (index < 0) return false;
    chooseDatabase(index);
    return true;
}

void OverviewModel::chooseDatabase(int index) {
    pies_ = emptyOverviewPies();
    statistics_.clear();
    items_.clear();
    selection_.chooseDatabase(index);
    const reports::DatabaseEntry* entry = selection_.database();
    // With no database chosen, the statistics stay empty and the interval is left untouched.
    if (!entry) return;
    applyDefaultInterval(snapCount_);
    for (alerting::StatisticProperty& property : loadOverviewProperties(repository_, *entry, isAwr()))
        statistics_.push_back({std::move(property), true});
}

// The newest snapshot back to the SnapCnt-th newest, or to the oldest when fewer are listed.
void OverviewModel::applyDefaultInterval(int snapCount) {
    const auto& snapshots = selection_.snapshots();
    if (snapshots.empty()) return;
    // The list is newest first here, since the finish takes the front. With SnapCnt 10 and 4
    // snapshots the start is index min(9, 3) = 3, the oldest. A SnapCnt of 0 or less gives index
    // 0, making the start equal to the finish.
    const std::size_t start = std::min(static_cast<std::size_t>(std::max(snapCount - 1, 0)), snapshots.size() - 1);
    selection_.setStart(snapshots[start].snapId);
    selection_.setFinish(snapshots.front().snapId);
}

QString OverviewModel::caption() const {
    const reports::DatabaseEntry* entry = selection_.database();
    return QStringLiteral("Database Overview for \"") + (entry ? entry->key : QString()) + u'"';
}

QString OverviewModel::setChecked(int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(statistics_.size())) return {};
    statistics_[static_cast<std::size_t>(index)].checked = checked;
    // The name ties a statistic index to its series: index 3 is OvrSeries3, and every item
    // carrying that name follows the check.
    const QString name = QStringLiteral("OvrSeries%1").arg(index);
    for (ChartItem& item : items_)
        if (item.series.name == name) item.series.visible = checked;
    return name;
}

void OverviewModel::checkFromSeries(const QString& seriesName, bool visible) {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].series.name == seriesName) setChecked(items_[i].id - 1, visible);
}

bool OverviewModel::hasDrawableInterval() const {
    const reports::IntervalSelection::Interval interval = selection_.interval();
    // Both optional ends must be set and strictly ordered, so 120 to 120 is refused.
    return interval.start && interval.finish && *interval.start < *interval.finish;
}

std::unique_ptr<OverviewRefresh> OverviewModel::prepareRefresh(bool withPies) {
    const reports::DatabaseEntry* entry = selection_.database();
    const reports::IntervalSelection::Interval interval = selection_.interval();
    // The pie reader's checkInterval validates the ends with its messages; a refusal returns null
    // so the caller does nothing.
    if (!entry || !pieReader_.checkInterval(interval.start, interval.finish)) return nullptr;
    auto refresh = std::make_unique<OverviewRefresh>();
    refresh->request = {kOverviewChart, *entry, isAwr(), {*interval.start, *interval.finish}, labels()};
    refresh->withPies = withPies;
    // Every statistic, checked or not, gets a fresh item, so that checking one later shows its line
    // without a build.
    for (std::size_t i = 0; i < statistics_.size(); ++i)
        refresh->items.push_back(overviewChartItem(statistics_[i].property, static_cast<int>(i), *entry, isAwr()));
    // items_ is replaced before the work runs, so refreshed finds each built item here by id.
    // Items that are not rebuilt keep what overviewChartItem gave them.
    items_ = refresh->items;
    // Pies are cleared only when they will be read again, so a lines-only refresh keeps the old
    // pies.
    if (withPies) pies_ = emptyOverviewPies();
    return refresh;
}

void OverviewModel::refreshed(OverviewRefresh& refresh) {
    reportRuns_ += refresh.reportRuns;
    for (ChartItem& built : refresh.built) {
        const auto found = std::find_if(items_.begin(), items_.end(), [&](const ChartItem& item) { return item.id == built.id; });
        if (found != items_.end()) *found = std::move(built);
    }
    // Visibility is applied again from the check boxes after the merge, so checks changed while
    // the work ran win over the visibility the built copies carried. An id of zero or less wraps
    // to a huge index and is skipped.
    for (ChartItem& item : items_) {
        const auto index = static_cast<std::size_t>(item.id - 1);
        if (index < statistics_.size()) item.series.visible = statistics_[index].checked;
    }
    // Without pie results the pies stay as prepareRefresh left them: the old ones, or empty ones
    // when pies were asked for.
    if (!refresh.pies) return;
    pies_ = std::move(*refresh.pies);
    for (ChartSeries& pie : pies_.responseTime) sliceColors_.paint(pie);
    for (ChartSeries& pie : pies_.serviceTime) sliceColors_.paint(pie);
    sliceColors_.paint(pies_.waits);
}

bool OverviewModel::refreshNow(bool withPies) {
    const std::unique_ptr<OverviewRefresh> refresh = prepareRefresh(withPies);
    if (!refresh) return false;
    try {
        refresh->run(databaseSession());
    } catch (...) {
        refreshed(*refresh);
        throw;
    }
    refreshed(*refresh);
    return true;
}

void OverviewModel::applyBounds(const reports::IntervalShortcuts::Bounds& bounds) {
    selection_.setStart(bounds.start);
    selection_.setFinish(bounds.finish);
}

void OverviewModel::applyStartup() {
    if (const reports::DatabaseEntry* entry = selection_.database()) applyBounds(shortcuts_.startup(*entry));
}

void OverviewModel::applyToday() {
    if (const reports::DatabaseEntry* entry = selection_.database()) applyBounds(shortcuts_.today(*entry));
}

void OverviewModel::applyParticularDay(const std::optional<QDate>& day) {
    const reports::DatabaseEntry* entry = selection_.database();
    if (entry && day) applyBounds(shortcuts_.particularDay(*entry, *day));
}

// Only the snapshot-time switch is a page option; the snap id choice and the time format come from
// Setup and stay fixed.
PointLabels OverviewModel::labels() const { return {options_.showSnapshotTime, showSnapIds_, snapTimeFormat_}; }

ChartLook OverviewModel::lookWithOptions() const {
    ChartLook look = look_;
    look.view3D = options_.charts3D;
    return look;
}

ChartDocument OverviewModel::lineDocument() const {
    ChartDocument document{caption(), {}, lookWithOptions()};
    document.look.gridLines = options_.gridVisible;
    document.look.legendVisible = true;
    document.look.bottomAxisTitle = QStringLiteral("Snapshots");
    // The bottom axis is shown only when points carry a label, either snap ids or time.
    document.look.bottomAxisVisible = options_.showSnapshotTime || showSnapIds_;
    for (const ChartItem& item : items_) document.series.push_back(item.series);
    return document;
}

ChartDocument OverviewModel::pieDocument(const ChartSeries& pie) const {
    // Each pie document holds just that one series, under the series' title.
    ChartDocument document{pie.title, {pie}, lookWithOptions()};
    document.look.legendVisible = false;
    document.look.pie = {true, kBiggestSliceExplode};
    return document;
}

ChartDocument OverviewModel::responseDocument() const { return pieDocument(pies_.response(mode_)); }
ChartDocument OverviewModel::serviceDocument() const { return pieDocument(pies_.service(mode_)); }
ChartDocument OverviewModel::waitsDocument() const { return pieDocument(pies_.waits); }

}  // namespace orx::charts
