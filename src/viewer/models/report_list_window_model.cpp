/*
 * Keeps the report list window's state. refresh reads the databases from the catalogue and selects
 * the first. Selecting a database by key or by index builds a new ReportList on the repository
 * session and fills it from the recent reports. current_ and reports_ change together, so without
 * a selection categories returns an empty list. The captions and the height follow the minimised
 * flag.
 */
#include "viewer/models/report_list_window_model.h"

#include <algorithm>

namespace orx {

ReportListWindowModel::ReportListWindowModel(db::DbSession& repository, reports::SnapshotCatalogue catalogue,
                                             QString connectionName, const reports::RecentReports& recent)
    : repository_(repository), catalogue_(catalogue), connectionName_(std::move(connectionName)), recent_(recent) {}

QString ReportListWindowModel::caption() const {
    return (catalogue_.isAwr() ? QStringLiteral("AWR Reports for ") : QStringLiteral("Reports for ")) + connectionName_;
}

QString ReportListWindowModel::groupCaption() const {
    return caption() + (minimised_ ? QStringLiteral(" Restore") : QStringLiteral(" Minimize"));
}

void ReportListWindowModel::refresh() {
    databases_ = catalogue_.databases();
    // An empty history gives index -1, which clears the report tree instead of reaching at().
    selectDatabase(databases_.empty() ? -1 : 0);
}

bool ReportListWindowModel::selectDatabase(const QString& key) {
    const auto found = std::find_if(databases_.begin(), databases_.end(),
                                    [&key](const reports::DatabaseEntry& entry) { return entry.key == key; });
    if (found == databases_.end()) return false;
    selectDatabase(static_cast<int>(found - databases_.begin()));
    return true;
}

void ReportListWindowModel::selectDatabase(int index) {
    current_ = index;
    // The old tree is dropped first, so a negative index leaves none.
    reports_.reset();
    if (index < 0) return;
    const reports::DatabaseEntry& entry = databases_.at(static_cast<std::size_t>(index));
    reports_.emplace(repository_, reports::ReportList::Database{entry.versionPrefix, catalogue_.isAwr(), entry.dbid,
                                                                entry.instanceNumber});
    reports_->rebuild(recent_);
}

QString ReportListWindowModel::currentDatabaseKey() const {
    return current_ < 0 ? QString() : databases_.at(static_cast<std::size_t>(current_)).key;
}

const std::vector<reports::ReportList::Category>& ReportListWindowModel::categories() const {
    // A static empty vector keeps the returned reference valid when there is no tree.
    static const std::vector<reports::ReportList::Category> none;
    return reports_ ? reports_->categories() : none;
}

}  // namespace orx
