/*
 * Builds a report-cell query from one property's stored text, row and column in the monitored
 * session, and returns that cell's value over a snapshot pair.
 */
#include "alerting/property_evaluator.h"

#include "reports/execution/report_cell_query.h"

namespace orx::alerting {

std::optional<double> PropertyEvaluator::value(const StatisticProperty& property, qint64 begin, qint64 end) const {
    // Only dbid and instance are set; the entry's other fields keep their defaults.
    reports::DatabaseEntry database;
    database.dbid = property.dbid;
    database.instanceNumber = property.instanceNumber;
    reports::ReportCellQuery query(database_, {database, property.query, property.referenceField,
                                               property.referenceValue, property.fieldNumber, true});
    return query.value(begin, end);
}

}  // namespace orx::alerting
