/*
 * Keeps one shared set of workload instances, one per entry of kReleases, created under a
 * temporary root the first time instance() is called. sessionFor picks the instance for a report
 * set's version key and connects as sys for AWR or perfstat for STATSPACK, passing the matching
 * package step to run after connecting. interval then reads the dbid, instance number and snapshot
 * range that report queries are bound to.
 */
#include "report_databases.h"

#include "reports/catalogue/report_text.h"
#include "repository/db/db_query.h"
#include "repository/packages/package_step.h"

#include <stdexcept>

namespace orx::reports::testing {
namespace {

struct Release {
    const char* release;   // as the report texts name it
    const char* version;   // as the instance reports it
};

// Each entry pairs the release named in report texts with the full version the instance is created
// with.
const Release kReleases[] = {{"8.1.7", "8.1.7.4.0"},  {"9.0.1", "9.0.1.4.0"},  {"9.2.0", "9.2.0.8.0"},
                             {"10.1", "10.1.0.5.0"},  {"10.2", "10.2.0.4.0"},  {"11.1", "11.1.0.7.0"}};

// Removes the dots from the release, so "10.2" becomes instance "R102" and "9.2.0" becomes "R920".
QString instanceName(const QString& release) { return QStringLiteral("R") + QString(release).remove(u'.'); }

// The program folder the build fills: the shipped scripts and the report packages it writes.
QString programFolder() { return QString::fromLocal8Bit(qgetenv("ORX_SHARE")); }

}  // namespace

ReportDatabases& ReportDatabases::instance() {
    // A function-local static, built on the first call and shared by every later test, so the
    // instances are created only once per test run.
    static ReportDatabases databases;
    return databases;
}

ReportDatabases::ReportDatabases() {
    // Pre-incremented, so the instances get dbids 1001 to 1006 in kReleases order.
    long long dbid = 1000;
    for (const Release& release : kReleases)
        orx::testing::createWorkloadInstance(root_.path().toStdString(),
                                             {instanceName(QLatin1String(release.release)).toStdString(),
                                              release.version, ++dbid, 8, 10});
}

std::unique_ptr<db::DbSession> ReportDatabases::sessionFor(const ReportSet& set) {
    const QString name = instanceName(releaseOfVersionKey(set.versionKey));
    if (set.awr) return connect("sys/sys@" + name, PackageStep::awrHandler(programFolder(), prompts_));
    return connect("perfstat/perfstat@" + name, PackageStep::statspackHandler(programFolder(), prompts_));
}

std::unique_ptr<db::DbSession> ReportDatabases::connect(const QString& logon, db::DbSession::AfterConnect step) {
    // Prompts are cleared first, so only texts raised by this connection's step count. Any prompt
    // is treated as a failure, and its last text is thrown.
    prompts_.clear();
    auto session = orx::testing::openSession(root_.path().toStdString(), logon, std::move(step));
    if (!prompts_.texts().isEmpty()) throw std::runtime_error(prompts_.lastText().toStdString());
    return session;
}

ReportDatabases::Interval ReportDatabases::interval(db::DbSession& session, const ReportSet& set) const {
    db::DbQuery query(session);
    // The snapshot table depends on the kind. The four fields are the dbid, instance number, first
    // snap id and last snap id, in the order the Interval is built from below.
    query.setSql(QStringLiteral("select max(dbid), max(instance_number), min(snap_id), max(snap_id) from ") +
                 (set.awr ? QStringLiteral("dba_hist_snapshot") : QStringLiteral("stats$snapshot")));
    query.open();
    return {query.field(0).asInteger(), static_cast<int>(query.field(1).asInteger()), query.field(2).asInteger(),
            query.field(3).asInteger()};
}

}  // namespace orx::reports::testing
