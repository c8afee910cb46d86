/*
 * Reads a history's databases and snapshots through the monitored database's session. It also
 * takes snapshots and supplies the page's messages. historyTable and snapshotListSql pick the
 * STATSPACK tables or the AWR views from the awr flag. databases keeps only instances whose
 * release matches repositoryVersionPrefix.
 */
#include "reports/snapshots/snapshot_catalogue.h"

#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"

#include <QSet>

#include <thread>

namespace orx::reports {
namespace {

QString historyTable(bool awr) {
    return awr ? QStringLiteral("dba_hist_database_instance") : QStringLiteral("stats$database_instance");
}

// Returns the statement in pieces. The column alias disp is read back as DISP, since Oracle
// upper-cases unquoted names. AWR text shows the interval's begin and end to the minute. STATSPACK
// text shows snap_time with or without seconds.
QStringList snapshotListSql(bool awr, bool withSeconds) {
    if (awr) {
        return {QStringLiteral("Select snap_id,end_interval_time,startup_time,snap_level,"),
                QStringLiteral("snap_id||' ,'||to_char(begin_interval_time,'dd Mon rr hh24:mi')||' - '||"
                               "to_char(end_interval_time,'dd Mon rr hh24:mi')||', Startup '||"
                               "to_char(startup_time,'dd Mon rr hh24:mi')||', Level '||snap_level disp"),
                QStringLiteral("From dba_hist_snapshot Where DbId = :DbId and Instance_Number = :inst_num "
                               "order by snap_id desc")};
    }
    const QString format = withSeconds ? QStringLiteral("dd Mon rr hh24:mi:ss") : QStringLiteral("dd Mon rr hh24:mi");
    return {QStringLiteral("Select snap_id,snap_time,startup_time,snap_level,"),
            QStringLiteral("snap_id||' , '||to_char(snap_time,'%1')||', Startup '||to_char(startup_time,'%1')||"
                           "', Level '||snap_level disp")
                .arg(format),
            QStringLiteral("From Stats$Snapshot Where DbId = :DbId and Instance_Number = :inst_num order by snap_id desc")};
}

}  // namespace

QString SnapshotCatalogue::repositoryVersionPrefix() const {
    db::DbQuery query(database_);
    query.setSql(QStringLiteral("select version from %1 order by startup_time desc").arg(historyTable(awr_)));
    query.open();
    // The first row is the most recently started instance. An empty history falls back to the
    // server version. Only five characters are kept, so "10.2.0.4.0" gives "10.2.".
    const QString version = query.recordCount() > 0 ? query.field(0).asText() : database_.serverVersion();
    return version.left(5);
}

std::vector<DatabaseEntry> SnapshotCatalogue::databases() const {
    const QString prefix = repositoryVersionPrefix();
    db::DbQuery query(database_);
    query.setSql(QStringLiteral("select distinct dbid,db_name,instance_number,instance_name,host_name,version from %1")
                     .arg(historyTable(awr_)));
    query.open();
    std::vector<DatabaseEntry> entries;
    QSet<QString> keys;
    // Distinct rows may repeat one instance key with another dbid, host or version. The first row
    // of a key with the right release wins. Rows of other releases are dropped and do not take
    // their key.
    for (; !query.eof(); query.next()) {
        const int instanceNumber = static_cast<int>(query.field(QStringLiteral("INSTANCE_NUMBER")).asInteger());
        const QString key = databaseKey(query.field(QStringLiteral("DB_NAME")).asText(), instanceNumber);
        const QString version = query.field(QStringLiteral("VERSION")).asText();
        if (keys.contains(key) || version.left(5) != prefix) continue;
        keys.insert(key);
        entries.push_back({query.field(QStringLiteral("DBID")).asInteger(), instanceNumber, key,
                           query.field(QStringLiteral("INSTANCE_NAME")).asText().toUpper(),
                           query.field(QStringLiteral("HOST_NAME")).asText().toUpper(), version.left(5)});
    }
    return entries;
}

std::vector<Snapshot> SnapshotCatalogue::snapshots(const DatabaseEntry& database, bool withSeconds) const {
    db::DbQuery query(database_);
    // AWR text has no seconds form, so withSeconds is passed only for STATSPACK.
    query.setSql(snapshotListSql(awr_, withSeconds && !awr_));
    query.setNumber(QStringLiteral("DbId"), static_cast<double>(database.dbid));
    query.setNumber(QStringLiteral("inst_num"), database.instanceNumber);
    query.open();
    std::vector<Snapshot> list;
    list.reserve(static_cast<std::size_t>(query.recordCount()));
    for (; !query.eof(); query.next()) {
        // The first four fields are read by position in the select order: id, time, startup,
        // level.
        list.push_back({query.field(0).asInteger(), query.field(1).asDateTime(), query.field(2).asDateTime(),
                        query.field(3).asText(), query.field(QStringLiteral("DISP")).asText()});
    }
    return list;
}

void SnapshotCatalogue::takeSnapshot() const {
    db::DbStatement statement(database_);
    statement.setSql(awr_ ? QStringLiteral("Begin dbms_workload_repository.create_snapshot; End;")
                          : QStringLiteral("Begin STATSPACK.Snap; End;"));
    statement.execute();
}

void SnapshotCatalogue::takeInitialSnapshots(std::chrono::milliseconds pause) const {
    takeSnapshot();
    // Blocks the calling thread for the whole pause.
    std::this_thread::sleep_for(pause);
    takeSnapshot();
}

QString SnapshotCatalogue::initialSnapshotsMessage() const {
    return QStringLiteral("Two initial %1 snapshots have been taken.").arg(awr_ ? "AWR" : "STATSPACK");
}

QString SnapshotCatalogue::emptyHistoryMessage() const {
    const char* kind = awr_ ? "AWR" : "STATSPACK";
    // Both %1 markers get the kind name.
    return QStringLiteral("There is no any database and snapshot information stored in the selected %1 repository. "
                          "It is recommended to take some %1 snapshots.")
        .arg(kind);
}

}  // namespace orx::reports
