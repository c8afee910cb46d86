/*
 * Reads a report's row from the repository, runs its text in the monitored database with only the
 * binds it names, and turns the open query into grid rows. run fills the SQL statistics scratch
 * table for the whole interval first when the text reads it. tableOf adds a description column,
 * looked up by the first column's text, for activity statistic and wait event reports.
 */
#include "reports/execution/report_runner.h"

#include "reports/descriptions/statistic_descriptions.h"
#include "reports/execution/report_binds.h"
#include "reports/execution/report_title_kinds.h"
#include "reports/execution/sql_statistics_scratch.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "prompt/prompt_service.h"

namespace orx::reports {
namespace {

// The value of one bind of a report over an interval.
double bindValue(const QString& parameter, const ReportInterval& interval) {
    // Upper-cased so any spelling matches; every name other than the first three gets the
    // interval's end, which for the names namedReportBinds returns is only pEndSnap.
    const QString name = parameter.toUpper();
    if (name == QLatin1String("PDBID")) return static_cast<double>(interval.database.dbid);
    if (name == QLatin1String("PINSTNUM")) return interval.database.instanceNumber;
    if (name == QLatin1String("PBGNSNAP")) return static_cast<double>(interval.begin);
    return static_cast<double>(interval.end);
}

QString cellText(const db::FieldValue& value, bool twoDecimals) {
    // Example: 3.14159 becomes "3.14"; a null cell falls through to the text path instead of
    // printing a number.
    if (twoDecimals && !value.isNull()) return QString::asprintf("%.2f", value.asNumber());
    return value.asText().trimmed();
}

}  // namespace

ReportNode ReportRunner::readReport(qint64 id) const {
    db::DbQuery query(repository_);
    query.setSql(QStringLiteral("Select * From Worx_Reports Where Id = :rep_id"));
    query.setNumber(QStringLiteral("rep_id"), static_cast<double>(id));
    query.open();
    // An empty result means the id is not in the repository.
    if (query.recordCount() == 0) throw UserError(QStringLiteral("The specified report cannot be found in the repository."));
    return ReportNode::fromRow(query);
}

ReportTable ReportRunner::run(const ReportNode& report, db::DbSession& database, const ReportInterval& interval) {
    // No statement hash is passed, so the scratch table holds every statement of the interval.
    if (SqlStatisticsScratch::isNeededBy(report.sql))
        SqlStatisticsScratch(database).prepare(interval.database, interval.begin, interval.end);
    db::DbQuery query(database);
    query.setSql(report.sql.split(u'\n'));
    // Parameters are bound under the names namedReportBinds returns, and only those the text uses.
    for (const QString& parameter : namedReportBinds(report.sql)) query.setNumber(parameter, bindValue(parameter, interval));
    query.open();
    return tableOf(query, report.title);
}

ReportTable ReportRunner::tableOf(db::DbQuery& query, const QString& title) {
    const bool statistics = isActivityStatisticReport(title);
    const bool events = isWaitEventReport(title);
    ReportTable table;
    const int fields = query.fieldCount();
    std::vector<bool> twoDecimals(static_cast<std::size_t>(fields));
    for (int i = 0; i < fields; ++i) {
        const bool numeric = query.fieldType(i) == db::FieldType::Number;
        table.columns.push_back({query.fieldName(i), !numeric});
        // The first column is never given two decimals, even when numeric.
        twoDecimals[static_cast<std::size_t>(i)] = numeric && i > 0;
    }
    if (statistics || events) table.columns.push_back({QStringLiteral("Description"), true});
    table.rows.reserve(static_cast<std::size_t>(query.recordCount()));
    for (query.first(); !query.eof(); query.next()) {
        QStringList& row = table.rows.emplace_back();
        row.reserve(static_cast<qsizetype>(table.columns.size()));
        for (int i = 0; i < fields; ++i) row << cellText(query.field(i), twoDecimals[static_cast<std::size_t>(i)]);
        if (statistics || events) {
            // With no columns at all the description is looked up for an empty name.
            const QString name = fields > 0 ? query.field(0).asText() : QString();
            row << (statistics ? describeStatistic(name) : describeWaitEvent(name));
        }
    }
    return table;
}

}  // namespace orx::reports
