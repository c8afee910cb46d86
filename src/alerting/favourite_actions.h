#pragma once

#include "alerting/statistic_property.h"

#include <optional>

namespace orx {
class PromptService;
}

namespace orx::reports {
struct DatabaseEntry;
}

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// What the "Favorite Statistic Reports" branch of the report list does, with its messages.
class FavouriteActions {
public:
    FavouriteActions(db::DbSession& repository, PromptService& prompts) : repository_(repository), prompts_(prompts) {}

    // Opening a favourite: the property to chart over (start, finish) of `database`, once the
    // interval passed its checks and the property was found; nothing after a message.
    std::optional<StatisticProperty> chartable(qint64 statId, const reports::DatabaseEntry* database,
                                               std::optional<qint64> start, std::optional<qint64> finish) const;
    // "Remove Statistic From Favorites" after "Are you sure?"; false when the user said No.
    bool remove(qint64 favouriteId) const;

private:
    db::DbSession& repository_;
    PromptService& prompts_;
};

}  // namespace orx::alerting
