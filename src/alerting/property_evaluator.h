#pragma once

#include "alerting/statistic_property.h"

#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::alerting {

// A statistic property's value over a snapshot interval, read in the monitored database's session
// the way the report page and the charts read a report cell. Holds no widget and calls nothing of
// the window thread: the service's alert worker evaluates properties from its own thread.
class PropertyEvaluator {
public:
    explicit PropertyEvaluator(db::DbSession& database) : database_(database) {}

    // The property's cell over (begin, end): its stored report text restricted to its row, column
    // fld_num of the first row. Nothing when the interval has no such row or the cell is empty or
    // not a number (a threshold compares numbers only);
    // database errors reach the caller as DbError.
    std::optional<double> value(const StatisticProperty& property, qint64 begin, qint64 end) const;

private:
    db::DbSession& database_;
};

}  // namespace orx::alerting
