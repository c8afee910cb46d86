/*
 * Helpers with which the transfer pages build and check their repository pick lists: filtering by
 * the probed STATSPACK version, moving the selected session to the front, listing the accounts and
 * bounding an index.
 */
#include "viewer/models/statspack_transfer_choices.h"

#include "transfer/statspack_version_probe.h"

#include <algorithm>

namespace orx {

std::vector<StatspackRepositoryChoice> repositoriesOfSameVersion(const std::vector<StatspackRepositoryChoice>& open,
                                                                 db::DbSession& selected) {
    const QString key = transfer::probeStatspackVersion(selected);
    std::vector<StatspackRepositoryChoice> same;
    for (const StatspackRepositoryChoice& choice : open)
        if (choice.session == &selected || transfer::probeStatspackVersion(*choice.session) == key)
            same.push_back(choice);
    return same;
}

std::vector<StatspackRepositoryChoice> selectedFirst(std::vector<StatspackRepositoryChoice> choices,
                                                     const db::DbSession& selected) {
    // stable_partition keeps the other choices in their former order, e.g. A, S, B becomes S, A,
    // B.
    std::stable_partition(choices.begin(), choices.end(),
                          [&](const StatspackRepositoryChoice& choice) { return choice.session == &selected; });
    return choices;
}

QStringList accountsOf(const std::vector<StatspackRepositoryChoice>& choices) {
    QStringList accounts;
    for (const StatspackRepositoryChoice& choice : choices) accounts.append(choice.account);
    return accounts;
}

std::optional<int> validChoice(std::optional<int> index, const std::vector<StatspackRepositoryChoice>& choices) {
    // An empty index passes through unchanged.
    if (index && (*index < 0 || *index >= static_cast<int>(choices.size()))) return std::nullopt;
    return index;
}

}  // namespace orx
