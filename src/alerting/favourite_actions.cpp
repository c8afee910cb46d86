/*
 * Backs the favourites branch's two actions with repository reads and writes plus user prompts.
 * chartable checks an interval and looks up the statistic property, and remove asks for
 * confirmation before deleting a favourite. Each action reports its problems through the prompt
 * service instead of returning errors.
 */
#include "alerting/favourite_actions.h"

#include "alerting/favourite_store.h"
#include "alerting/property_store.h"
#include "prompt/prompt_service.h"
#include "reports/snapshots/database_entry.h"

namespace orx::alerting {

std::optional<StatisticProperty> FavouriteActions::chartable(qint64 statId, const reports::DatabaseEntry* database,
                                                             std::optional<qint64> start,
                                                             std::optional<qint64> finish) const {
    // Each refusal shows its text and yields an empty optional, so every check below ends the call
    // with exactly one message.
    const auto refuse = [this](const char* text) {
        prompts_.message(QString::fromLatin1(text));
        return std::nullopt;
    };
    if (!database) return refuse("Database is not specified.");
    if (!start) return refuse("Start snapshot is not specified.");
    if (!finish) return refuse("Finish snapshot is not specified.");
    // Equal ids are refused as well: start 5 with finish 5 is no interval.
    if (*start >= *finish) return refuse("Start snapshot should be less than finish snapshot.");
    std::optional<StatisticProperty> property = PropertyStore(repository_).find(statId);
    if (!property) return refuse("Unable to find statistic information.");
    return property;
}

bool FavouriteActions::remove(qint64 favouriteId) const {
    if (!prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    FavouriteStore(repository_).remove(favouriteId);
    prompts_.message(QStringLiteral("Statistic has been successfully removed from favorites."));
    return true;
}

}  // namespace orx::alerting
