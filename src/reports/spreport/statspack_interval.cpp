/*
 * Loads and checks the interval a report covers. The constructor checks snapshot order, reads both
 * snapshot rows, refuses an interval spanning two startups, then reads the instance identity for
 * that startup and the delta of every sysstat statistic into a map. Each step depends on the one
 * before: the identity is looked up by the begin startup time, and query() binds the snapshot ids
 * read first. Sections then ask for statistics by name, test releaseLevel against thresholds and
 * open their own queries through query().
 */
#include "reports/spreport/statspack_interval.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"


#include <algorithm>

namespace orx::reports::spreport {
namespace {

// "9.2.0.8.0" -> 920, "10.2.0.4.0" -> 1020: enough to tell the releases' columns apart.
int releaseLevelOf(const QString& version) {
    // Weighs the first three dotted parts as hundreds, tens and units: "11.1.0.6.0" gives 1100 +
    // 10 + 0 = 1110; a part that is not a number counts as 0.
    const QStringList parts = version.split(QLatin1Char('.'));
    // Fewer than three parts yields level 0, below every threshold the sections test, so the
    // oldest layouts are chosen.
    if (parts.size() < 3) return 0;
    return parts[0].toInt() * 100 + parts[1].toInt() * 10 + parts[2].toInt();
}

}  // namespace

StatspackInterval::StatspackInterval(db::DbSession& session, qint64 dbid, int instanceNumber, qint64 beginSnap,
                                     qint64 endSnap)
    : session_(session), dbid_(dbid), instanceNumber_(instanceNumber) {
    // Checked before any query, so a reversed or equal pair throws without touching the database.
    if (beginSnap >= endSnap)
        throw StatspackReportError(QStringLiteral("The begin snapshot (%1) must be older than the end snapshot (%2).")
                                       .arg(beginSnap)
                                       .arg(endSnap));
    // readMark throws when a snapshot is absent for this dbid and instance; the begin mark is read
    // first, so its absence is the one reported when both are missing.
    begin_ = readMark(beginSnap);
    end_ = readMark(endSnap);
    // Two snapshots of one startup carry the same startup time; any difference means a restart
    // lies between them.
    if (begin_.startupTime != end_.startupTime)
        throw StatspackReportError(
            QStringLiteral("The instance was restarted between snapshots %1 and %2: statistics do not carry over a "
                           "restart, so no report can cover this interval. Choose two snapshots of one startup.")
                .arg(beginSnap)
                .arg(endSnap));
    // Seconds between the two snapshot times; 0 when both times are equal, which
    // loadProfileSection raises to 1 before dividing.
    elapsedSeconds_ = static_cast<double>(begin_.snapTime.secsTo(end_.snapTime));
    // Must follow readMark: the identity row is selected by the begin snapshot's startup time, and
    // readStatistics goes through query(), which binds begin_ and end_ snapshot ids.
    readIdentity();
    readStatistics();
}

// Every query gets all four binds whatever its SQL uses, and comes back already open; the caller
// owns it.
std::unique_ptr<db::DbQuery> StatspackInterval::query(const QString& sql) const {
    auto query = std::make_unique<db::DbQuery>(session_);
    query->setSql(sql);
    query->setInteger(QStringLiteral("dbid"), dbid_);
    query->setInteger(QStringLiteral("inst"), instanceNumber_);
    query->setInteger(QStringLiteral("bid"), begin_.snapId);
    query->setInteger(QStringLiteral("eid"), end_.snapId);
    query->open();
    return query;
}

SnapshotMark StatspackInterval::readMark(qint64 snapId) const {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral(
        "select s.snap_time, s.startup_time, s.ucomment, "
        "(select t.value from stats$sysstat t where t.snap_id = s.snap_id and t.dbid = s.dbid "
        "and t.instance_number = s.instance_number and t.name = 'logons current') sessions, "
        "(select t.value from stats$sysstat t where t.snap_id = s.snap_id and t.dbid = s.dbid "
        "and t.instance_number = s.instance_number and t.name = 'opened cursors current') cursors "
        "from stats$snapshot s where s.snap_id = :snap and s.dbid = :dbid and s.instance_number = :inst"));
    query.setInteger(QStringLiteral("snap"), snapId);
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.setInteger(QStringLiteral("inst"), instanceNumber_);
    query.open();
    // An empty result means no stats$snapshot row for this id, database and instance.
    if (query.recordCount() == 0)
        throw StatspackReportError(QStringLiteral("Snapshot %1 does not exist for database %2, instance %3.")
                                       .arg(snapId)
                                       .arg(dbid_)
                                       .arg(instanceNumber_));
    return {snapId,
            query.field(0).asDateTime(),
            query.field(1).asDateTime(),
            query.field(2).asText(),
            query.field(3).asNumber(),
            query.field(4).asNumber()};
}

void StatspackInterval::readIdentity() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("select db_name, instance_name, host_name, version, parallel from stats$database_instance "
                                "where dbid = :dbid and instance_number = :inst and startup_time = :startup"));
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.setInteger(QStringLiteral("inst"), instanceNumber_);
    // Matching on startup time selects the stats$database_instance row of the startup both
    // snapshots share.
    query.setDateTime(QStringLiteral("startup"), begin_.startupTime);
    query.open();
    if (query.recordCount() == 0)
        throw StatspackReportError(
            QStringLiteral("The instance startup of snapshot %1 is missing from stats$database_instance.").arg(begin_.snapId));
    dbName_ = query.field(0).asText();
    instanceName_ = query.field(1).asText();
    hostName_ = query.field(2).asText();
    release_ = query.field(3).asText();
    parallel_ = query.field(4).asText();
    // releaseLevel_ is only set by this call; until then atLeast answers false for every positive
    // level.
    releaseLevel_ = releaseLevelOf(release_);
}

void StatspackInterval::readStatistics() {
    // Outer join on the begin snapshot matched by statistic name: a statistic first captured at
    // the end snapshot counts from 0, and one present only at the begin snapshot is not read.
    const auto rows = query(QStringLiteral(
        "select e.name, e.value - nvl(b.value, 0) from stats$sysstat e, stats$sysstat b "
        "where e.snap_id = :eid and e.dbid = :dbid and e.instance_number = :inst "
        "and b.snap_id (+) = :bid and b.dbid (+) = e.dbid and b.instance_number (+) = e.instance_number "
        "and b.name (+) = e.name"));
    for (; !rows->eof(); rows->next()) statistics_[rows->field(0).asText()] = rows->field(1).asNumber();
}

double StatspackInterval::transactions() const {
    // An interval with no commits or rollbacks gives 1, so its per-transaction figures equal the
    // totals.
    return std::max(1.0, statistic(QStringLiteral("user commits")) + statistic(QStringLiteral("user rollbacks")));
}

double StatspackInterval::statistic(const QString& name) const {
    const auto found = statistics_.find(name);
    return found == statistics_.end() ? 0.0 : found->second;
}

QString StatspackInterval::sectionTitle(const QString& section) const {
    // The three-argument arg fills %1 to %3 in one pass, then %4 and %5 take the begin and end
    // snapshot ids, e.g. "... Snaps: 10 -12".
    return QStringLiteral("%1 for DB: %2  Instance: %3  Snaps: %4 -%5")
        .arg(section, dbName_, instanceName_)
        .arg(begin_.snapId)
        .arg(end_.snapId);
}

}  // namespace orx::reports::spreport
