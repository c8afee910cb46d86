#include "charts/building/item_value_query.h"

#include "reports/execution/report_binds.h"
#include "reports/execution/sql_statistics_scratch.h"
#include "repository/db/db_error.h"

namespace orx::charts {
namespace {

bool names(const QStringList& binds, const char* name) {
    return binds.contains(QLatin1String(name), Qt::CaseInsensitive);
}

std::optional<qint64> statementHash(const QString& referenceValue) {
    bool ok = false;
    const qint64 hash = referenceValue.toLongLong(&ok);
    return ok ? std::optional<qint64>(hash) : std::nullopt;
}

}  // namespace

ItemValueQuery::ItemValueQuery(db::DbSession& session, const ChartItem& item)
    : session_(session), item_(item), query_(session) {
    query_.setSql(item.reportSql.split(u'\n'));
    query_.addCondition(item.referenceField + QStringLiteral(" = :RefParam"));
    query_.setText(QStringLiteral("RefParam"), item.referenceValue);
    const QStringList binds = reports::namedReportBinds(item.reportSql);
    if (names(binds, "pDbId")) query_.setNumber(QStringLiteral("pDbId"), static_cast<double>(item.database.dbid));
    if (names(binds, "pInstNum")) query_.setNumber(QStringLiteral("pInstNum"), item.database.instanceNumber);
    bindsBegin_ = names(binds, "pBgnSnap");
    bindsEnd_ = names(binds, "pEndSnap");
    needsScratch_ = reports::SqlStatisticsScratch::isNeededBy(item.reportSql);
    // The charting variant fills the scratch table with the charted statement only.
    if (needsScratch_) sqlHash_ = statementHash(item.referenceValue);
}

std::optional<double> ItemValueQuery::value(qint64 begin, qint64 end) {
    if (bindsBegin_) query_.setNumber(QStringLiteral("pBgnSnap"), static_cast<double>(begin));
    if (bindsEnd_) query_.setNumber(QStringLiteral("pEndSnap"), static_cast<double>(end));
    if (needsScratch_) reports::SqlStatisticsScratch(session_).prepare(item_.database, begin, end, sqlHash_);
    ++runs_;
    query_.close();
    query_.open();
    if (query_.eof() || item_.fieldNumber >= query_.fieldCount()) return std::nullopt;
    const db::FieldValue& field = query_.field(item_.fieldNumber);
    if (field.isNull()) return std::nullopt;
    const double number = field.asNumber();
    if (number < 0) return std::nullopt;
    return number;
}

std::optional<double> ItemValueQuery::pairValue(const SnapshotPair& pair) {
    if (pair.spansRestart()) return std::nullopt;
    try {
        return value(pair.begin.snapId, pair.end.snapId);
    } catch (const db::DbError& error) {
        if (!isOracleError(error)) throw;
        return std::nullopt;
    }
}

bool ItemValueQuery::isOracleError(const db::DbError& error) {
    return error.code() != 0;
}

}  // namespace orx::charts
