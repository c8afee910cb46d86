#pragma once

#include <QDateTime>
#include <QString>

namespace orx::reports {

// One snapshot of a database's history as the start and finish selectors list it.
struct Snapshot {
    qint64 snapId = 0;
    QDateTime snapTime;     // STATSPACK snap_time; AWR end_interval_time
    QDateTime startupTime;
    QString level;          // empty when the history keeps none
    QString display;        // the selector's text

    bool operator==(const Snapshot&) const = default;
};

}  // namespace orx::reports
