#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

namespace orx::db {
class DbSession;
}

namespace orx {

// An open STATSPACK repository a transfer page can read from or write to: "user@server" and the
// session of that schema, which belongs to its node in the navigation tree.
struct StatspackRepositoryChoice {
    QString account;
    db::DbSession* session = nullptr;
};

// The repositories of `open` whose STATSPACK version key is that of `selected`, in their order;
// data moves only between schemas of one release. `selected` is one of `open`.
std::vector<StatspackRepositoryChoice> repositoriesOfSameVersion(const std::vector<StatspackRepositoryChoice>& open,
                                                                 db::DbSession& selected);

// The same list with `selected` moved to the front, for the pages that preselect their first entry.
std::vector<StatspackRepositoryChoice> selectedFirst(std::vector<StatspackRepositoryChoice> choices,
                                                     const db::DbSession& selected);

// Each choice's "user@server", as the pick lists show them.
QStringList accountsOf(const std::vector<StatspackRepositoryChoice>& choices);

// `index` when it names one of `choices`, else none.
std::optional<int> validChoice(std::optional<int> index, const std::vector<StatspackRepositoryChoice>& choices);

}  // namespace orx
