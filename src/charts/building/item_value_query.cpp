/*
 * Wraps a ReportCellQuery built from the item's database, SQL, reference field, reference value
 * and column, and turns its raw results into chart points. Negative values and pairs that span a
 * restart become gaps, and pairValue also turns server errors into gaps.
 */
#include "charts/building/item_value_query.h"

#include "repository/db/db_error.h"

namespace orx::charts {

ItemValueQuery::ItemValueQuery(db::DbSession& session, const ChartItem& item)
    : cell_(session, {item.database, item.reportSql, item.referenceField, item.referenceValue, item.fieldNumber}) {}

std::optional<double> ItemValueQuery::value(qint64 begin, qint64 end) {
    const std::optional<double> number = cell_.value(begin, end);
    // A negative difference is a counter that started again: no point rather than a false dip.
    if (number && *number < 0) return std::nullopt;
    return number;
}

std::optional<double> ItemValueQuery::pairValue(const SnapshotPair& pair) {
    if (pair.spansRestart()) return std::nullopt;
    try {
        return value(pair.begin.snapId, pair.end.snapId);
    } catch (const db::DbError& error) {
        // A non-zero code counts as a server error and becomes a gap; an error with code 0 is
        // thrown again.
        if (!isOracleError(error)) throw;
        return std::nullopt;
    }
}

bool ItemValueQuery::isOracleError(const db::DbError& error) {
    return error.code() != 0;
}

}  // namespace orx::charts
