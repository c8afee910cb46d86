#pragma once

#include <QString>

#include <optional>

namespace orx::reports {

// The three statements of the database overview's pies for one release and kind, each bound with
// pDbId, pInstNum, pBgnSnap and pEndSnap: the response time components, the service time
// components (total, per execution, per transaction, per user call) and the interval's waits.
struct OverviewStatements {
    QString responseTime;
    QString serviceTime;
    QString waits;
};

// By the first five characters of the database's version and the kind; nothing for a version
// without a report package.
std::optional<OverviewStatements> overviewStatements(const QString& versionKey, bool awr);

}  // namespace orx::reports
