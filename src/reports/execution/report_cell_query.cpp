/*
 * Builds a report query narrowed to one row by its reference field and binds the parameters that
 * do not depend on snapshots once, at construction. Each call to value then rebinds the snapshot
 * ids, refills the SQL statistics scratch table when the text reads it, reruns the query and reads
 * one column of the first row as a number.
 */
#include "reports/execution/report_cell_query.h"

#include "reports/execution/report_binds.h"
#include "reports/execution/sql_statistics_scratch.h"

namespace orx::reports {
namespace {

// Compares without regard to case, so "pDbId" here matches the "pDbID" that namedReportBinds
// returns.
bool names(const QStringList& binds, const char* name) {
    return binds.contains(QLatin1String(name), Qt::CaseInsensitive);
}

// A reference value that is not a whole number, such as "12.5", yields no hash, and the scratch
// table is then filled for every statement of the interval.
std::optional<qint64> statementHash(const QString& referenceValue) {
    bool ok = false;
    const qint64 hash = referenceValue.toLongLong(&ok);
    return ok ? std::optional<qint64>(hash) : std::nullopt;
}

}  // namespace

ReportCellQuery::ReportCellQuery(db::DbSession& session, ReportCell cell)
    : session_(session), cell_(std::move(cell)), query_(session) {
    query_.setSql(cell_.sql.split(u'\n'));
    query_.addCondition(cell_.referenceField + QStringLiteral(" = :RefParam"));
    // The reference value is bound as text, whatever the type of the reference field.
    query_.setText(QStringLiteral("RefParam"), cell_.referenceValue);
    const QStringList binds = namedReportBinds(cell_.sql);
    if (names(binds, "pDbId")) query_.setNumber(QStringLiteral("pDbId"), static_cast<double>(cell_.database.dbid));
    if (names(binds, "pInstNum")) query_.setNumber(QStringLiteral("pInstNum"), cell_.database.instanceNumber);
    bindsBegin_ = names(binds, "pBgnSnap");
    bindsEnd_ = names(binds, "pEndSnap");
    needsScratch_ = SqlStatisticsScratch::isNeededBy(cell_.sql);
    // One row is read: the scratch table needs the statistics of that row's statement only.
    if (needsScratch_) sqlHash_ = statementHash(cell_.referenceValue);
}

std::optional<double> ReportCellQuery::value(qint64 begin, qint64 end) {
    if (bindsBegin_) query_.setNumber(QStringLiteral("pBgnSnap"), static_cast<double>(begin));
    if (bindsEnd_) query_.setNumber(QStringLiteral("pEndSnap"), static_cast<double>(end));
    if (needsScratch_) SqlStatisticsScratch(session_).prepare(cell_.database, begin, end, sqlHash_);
    // Counted before opening, so a run that throws still counts.
    ++runs_;
    // Closing first lets the same query be reopened with the new snapshot binds.
    query_.close();
    query_.open();
    // A field number past the result's columns reads as no value instead of failing.
    if (query_.eof() || cell_.fieldNumber >= query_.fieldCount()) return std::nullopt;
    const db::FieldValue& field = query_.field(cell_.fieldNumber);
    if (field.isNull() || (cell_.numbersOnly && field.type() != db::FieldType::Number)) return std::nullopt;
    return field.asNumber();
}

}  // namespace orx::reports
