#pragma once

#include "prompt/scripted_prompts.h"
#include "reports/catalogue/report_set_catalogue.h"
#include "repository/db/db_query.h"
#include "repository/packages/package_step.h"
#include "../tests/support/report_repository.h"
#include "../tests/support/workload_instance.h"

#include <QTemporaryDir>

namespace orx::bench {

// The number of snapshot pairs a charted statistic spans in the benchmarks: a week of hours.
constexpr int kChartedPairs = 168;

// A 10.2 database with a week and a bit of hourly STATSPACK and AWR history and its report packages,
// made once for all benchmarks; sessions connect the way the viewer's do.
class ReportDatabase {
public:
    static ReportDatabase& instance() {
        static ReportDatabase database;
        return database;
    }

    db::DbSession& session(bool awr) { return awr ? *awr_ : *statspack_; }
    db::DbSession& repository() { return *repository_; }
    qint64 lastSnapshot(bool awr) {
        db::DbQuery query(session(awr));
        query.setSql(awr ? QStringLiteral("select max(snap_id) from dba_hist_snapshot")
                         : QStringLiteral("select max(snap_id) from stats$snapshot"));
        query.open();
        return query.field(0).asInteger();
    }
    static constexpr qint64 kDbid = 1020004001;

private:
    ReportDatabase() {
        orx::testing::createWorkloadInstance(root_.path().toStdString(),
                                             {"BENCH", "10.2.0.4.0", kDbid, kChartedPairs + 4});
        statspack_ = connect(QStringLiteral("perfstat/perfstat@BENCH"), false);
        awr_ = connect(QStringLiteral("sys/sys@BENCH"), true);
        orx::testing::createReportRepository(root_.path().toStdString());
        repository_ = orx::testing::openSession(root_.path().toStdString(), QStringLiteral("orx/orx@REPO"));
    }

    std::unique_ptr<db::DbSession> connect(const QString& logon, bool awr) {
        const QString programFolder = qEnvironmentVariable("ORX_SHARE");
        return orx::testing::openSession(root_.path().toStdString(), logon,
                                         awr ? PackageStep::awrHandler(programFolder, prompts_)
                                             : PackageStep::statspackHandler(programFolder, prompts_));
    }

    QTemporaryDir root_;
    ScriptedPrompts prompts_;
    std::unique_ptr<db::DbSession> statspack_;
    std::unique_ptr<db::DbSession> awr_;
    std::unique_ptr<db::DbSession> repository_;
};

// The text of a pre-built 10.2 report.
inline QString reportSql(const char* title, bool awr) {
    for (const reports::PrebuiltReport& report : reports::prebuiltReportSet(QStringLiteral("10.2."), awr)->reports)
        if (report.title == QLatin1String(title)) return report.query;
    throw std::runtime_error(title);
}

inline void bindInterval(db::DbQuery& query, qint64 begin, qint64 end) {
    orx::testing::bindInterval(query, {ReportDatabase::kDbid, 1, begin, end});
}

// The name of the report's first column, as the chart's reference condition names it.
inline QString firstColumnName(db::DbSession& session, const QString& sql, qint64 last) {
    db::DbQuery probe(session);
    probe.setSql(sql);
    bindInterval(probe, last - 1, last);
    probe.open();
    return probe.fieldName(0);
}

// The report restricted to the row whose first column is `reference`, run once per snapshot pair
// of the kChartedPairs pairs ending at `last`, reading one value each time: what charting that row
// costs without any chart code. The number of values read.
inline int runRestricted(db::DbSession& session, const QString& sql, const QString& keyColumn, const QString& reference,
                         qint64 last, double& sum) {
    int points = 0;
    for (qint64 end = last - kChartedPairs + 1; end <= last; ++end) {
        db::DbQuery query(session);
        query.setSql(sql);
        query.addCondition(keyColumn + QStringLiteral(" = :RefParam"));
        bindInterval(query, end - 1, end);
        query.setText(QStringLiteral("RefParam"), reference);
        query.open();
        if (query.eof()) continue;
        sum += query.field(1).asNumber();
        ++points;
    }
    return points;
}

}  // namespace orx::bench
