/*
 * Ties the report page's selected database to the report tree and to the alerting favourite
 * actions. The favourites branch is reloaded from the favourite store, and the report list is
 * rebuilt from the recent reports kept for the database's key. A favourite is charted over the
 * selected interval, or removed and the branch redrawn.
 */
#include "alerting/favourite_actions.h"
#include "alerting/favourite_store.h"
#include "viewer/report_page.h"
#include "viewer/report_tree.h"

namespace orx {

void ReportPage::showFavourites() {
    const reports::DatabaseEntry* entry = selection_.database();
    // With no database selected, the branch is emptied rather than left showing another database's
    // favourites.
    tree_->showFavourites(entry ? alerting::FavouriteStore(repository_).list(entry->dbid, entry->instanceNumber, isAwr())
                                : std::vector<alerting::Favourite>{});
}

// The report list hangs the properties under their reports and starts with the favourites.
void ReportPage::propertiesChanged() {
    const reports::DatabaseEntry* entry = selection_.database();
    if (!entry || !list_) return;
    guard([&] {
        list_->rebuild(recent_[entry->key]);
        // showList rebuilds the branch from the favourites the tree already holds; showFavourites
        // then reloads them from the store for this database.
        tree_->showList(*list_);
        showFavourites();
    });
}

void ReportPage::openFavourite(qint64 statId) {
    const reports::IntervalSelection::Interval interval = selection_.interval();
    const auto property =
        alerting::FavouriteActions(repository_, prompts_).chartable(statId, selection_.database(), interval.start, interval.finish);
    // Nothing is charted when chartable returns no property for this statistic, database and
    // interval.
    if (property) charts_->chartProperties({*property});
}

void ReportPage::removeFavourite(qint64 favouriteId) {
    // The branch is redrawn only when the removal reports success.
    if (alerting::FavouriteActions(repository_, prompts_).remove(favouriteId)) showFavourites();
}

}  // namespace orx
