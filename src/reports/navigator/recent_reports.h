#pragma once

#include <QList>

namespace orx::reports {

// The report identifiers a database opened lately, newest first; kept in memory only.
class RecentReports {
public:
    static constexpr int kLimit = 10;

    // True when the list changed: an identifier not yet listed goes to the front and the oldest
    // fall off beyond the limit; one already listed leaves the order as it is.
    bool opened(qint64 reportId);
    const QList<qint64>& ids() const { return ids_; }

private:
    QList<qint64> ids_;
};

}  // namespace orx::reports
