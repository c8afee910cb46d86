#pragma once

#include "repository/db/db_session.h"

#include <QString>

#include <vector>

namespace orx {

enum class SavedKind { Chart, Report };

// One entry of "Saved Charts" or "Saved Reports".
struct SavedItemEntry {
    qint64 id = 0;
    QString name;
};

// The stored charts or reports of the repository, in the order they were added.
std::vector<SavedItemEntry> savedItems(db::DbSession& repository, SavedKind kind);

}  // namespace orx
