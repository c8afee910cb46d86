/*
 * Reads and deletes one database instance's data in the STATSPACK or AWR repository, with the awr
 * flag choosing the tables or packages each method uses. The constructor fixes dbid, instance
 * number and name, and every query binds the first two. Information methods return column/value
 * rows or snapshot list entries and warn through the prompt service when nothing is found.
 * Removals ask for confirmation first, drop AWR snapshots one range at a time, and run STATSPACK
 * deletes inside one db::inTransaction call after probing the repository version, which decides
 * the tables touched.
 */
#include "transfer/administration/statspack_database_information.h"

#include "prompt/prompt_service.h"
#include "repository/db/db_query.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"
#include "transfer/snapshot_deletion.h"
#include "transfer/statspack_version_probe.h"

namespace orx::transfer {
namespace {

// Versions from 9.2 keep segment names per database in a table of their own.
bool hasSegmentNames(const QString& key) {
    // Any other key, whatever its text, counts as having stats$seg_stat_obj, so removeDatabase
    // deletes from that table.
    return key != QStringLiteral("8.1.7") && key != QStringLiteral("9.0.1");
}

// Makes one row per column of the record the query stands on after open(), each with the column's
// name and its value as text. Later records are ignored, and an empty result gives no rows.
std::vector<InformationRow> rowsOf(db::DbQuery& query) {
    std::vector<InformationRow> rows;
    if (query.recordCount() == 0) return rows;
    for (int i = 0; i < query.fieldCount(); ++i) rows.push_back({query.fieldName(i), query.field(i).asText()});
    return rows;
}

}  // namespace

StatspackDatabaseInformation::StatspackDatabaseInformation(db::DbSession& session, PromptService& prompts, qint64 dbid,
                                                           int instanceNumber, QString dbName, bool awr)
    : session_(session),
      prompts_(prompts),
      dbid_(dbid),
      instanceNumber_(instanceNumber),
      dbName_(std::move(dbName)),
      awr_(awr) {}

QString StatspackDatabaseInformation::title() const {
    return (awr_ ? QStringLiteral("AWR Database/Snapshot Information for \"")
                 : QStringLiteral("STATSPACK Database/Snapshot Information for \"")) +
           dbName_ + u':' + QString::number(instanceNumber_) + u'"';
}

std::vector<InformationRow> StatspackDatabaseInformation::databaseRows() {
    db::DbQuery query(session_);
    // Newest start-up comes first, so rowsOf describes the latest start-up when the instance was
    // started several times.
    query.setSql(QStringList{awr_ ? QStringLiteral("select * from dba_hist_database_instance where dbid = :dbid and "
                                                   "instance_number = :inst_num ")
                                  : QStringLiteral("select * from stats$database_instance where dbid = :dbid and "
                                                   "instance_number = :inst_num "),
                             QStringLiteral("order by startup_time desc")});
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber_);
    query.open();
    // The warning does not stop the call; the caller still gets the empty row list.
    if (query.recordCount() == 0)
        prompts_.message(awr_ ? QStringLiteral("Unable to find information in the AWR repository about the selected database.")
                              : QStringLiteral("Unable to find information in the STATSPACK repository about the selected "
                                               "database."),
                         PromptKind::Warning);
    return rowsOf(query);
}

std::vector<SnapshotListEntry> StatspackDatabaseInformation::snapshots() {
    // AWR names the snapshot's time end_interval_time and keeps it in dba_hist_snapshot.
    const QString time = awr_ ? QStringLiteral("end_interval_time") : QStringLiteral("snap_time");
    db::DbQuery query(session_);
    // disp joins snap id, snapshot time, start-up time and level into one display line; order by
    // snap_id desc puts the newest snapshot first.
    query.setSql(QStringList{
        QStringLiteral("Select snap_id,") + time + QStringLiteral(",startup_time,snap_level,"),
        QStringLiteral("snap_id||' , '||to_char(") + time +
            QStringLiteral(",'dd Mon rr hh24:mi:ss')||', Startup '||to_char(startup_time,'dd Mon rr "
                           "hh24:mi:ss')||', Level '||snap_level disp"),
        (awr_ ? QStringLiteral("From dba_hist_snapshot") : QStringLiteral("From Stats$Snapshot")) +
            QStringLiteral(" Where DbId = :DbId and Instance_Number = :inst_num order by snap_id desc")});
    query.setInteger(QStringLiteral("DbId"), dbid_);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber_);
    query.open();
    std::vector<SnapshotListEntry> entries;
    // Each entry keeps the numeric snap_id for later calls and disp for display.
    for (; !query.eof(); query.next())
        entries.push_back({query.field(QStringLiteral("snap_id")).asInteger(), query.field(QStringLiteral("disp")).asText()});
    return entries;
}

std::vector<InformationRow> StatspackDatabaseInformation::snapshotRows(qint64 snapId) {
    db::DbQuery query(session_);
    query.setSql(QStringList{awr_ ? QStringLiteral("select * from dba_hist_snapshot where dbid = :dbid and "
                                                   "instance_number = :inst_num ")
                                  : QStringLiteral("select * from stats$snapshot where dbid = :dbid and "
                                                   "instance_number = :inst_num "),
                             QStringLiteral(" and snap_id = :snap_id")});
    query.setInteger(QStringLiteral("dbid"), dbid_);
    query.setInteger(QStringLiteral("inst_num"), instanceNumber_);
    query.setInteger(QStringLiteral("snap_id"), snapId);
    query.open();
    // Same as databaseRows: warn, then return the empty rows.
    if (query.recordCount() == 0)
        prompts_.message(QStringLiteral("Unable to find information in the repository about the selected snapshot."),
                         PromptKind::Warning);
    return rowsOf(query);
}

// Ids are passed as decimal text to deleteSnapshots, together with the version key that
// removeSnapshots probed.
void StatspackDatabaseInformation::removeSnapshotRows(const std::vector<qint64>& snapIds, const QString& versionKey) {
    QStringList ids;
    for (const qint64 id : snapIds) ids.append(QString::number(id));
    deleteSnapshots(session_, dbid_, instanceNumber_, ids, versionKey);
}

void StatspackDatabaseInformation::dropAwrSnapshots(const std::vector<qint64>& snapIds) {
    // Each id is dropped as a range from itself to itself, so the ids need not be contiguous; an
    // error in a later drop leaves the earlier ones already committed.
    for (const qint64 id : snapIds) {
        db::DbStatement drop(session_);
        drop.setSql(QStringList{QStringLiteral("Begin"),
                                QStringLiteral(" dbms_workload_repository.drop_snapshot_range(:low_snap_id,:high_snap_id,:dbid);"),
                                QStringLiteral("end;")});
        drop.setInteger(QStringLiteral("low_snap_id"), id);
        drop.setInteger(QStringLiteral("high_snap_id"), id);
        drop.setInteger(QStringLiteral("dbid"), dbid_);
        drop.execute();
    }
}

bool StatspackDatabaseInformation::removeSnapshots(const std::vector<qint64>& snapIds) {
    // An empty selection or a declined confirmation returns false before any statement runs.
    if (snapIds.empty() || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    if (awr_) {
        // Oracle's procedure commits each range it drops.
        dropAwrSnapshots(snapIds);
        prompts_.message(QStringLiteral("Selected snapshot have been successfully removed from the repository."));
        return true;
    }
    // The version is probed before the transaction opens, and the same key goes to every delete.
    const QString key = probeStatspackVersion(session_);
    // statspack.purge commits each call, so several snapshots would not go as one; the deletes it
    // makes are the same as these.
    db::inTransaction(session_, [&] { removeSnapshotRows(snapIds, key); });
    prompts_.message(QStringLiteral("Selected snapshot have been successfully removed from the repository."));
    return true;
}

// True when the session's connected database has the dbid being removed; removeDatabase then keeps
// the rows of that instance's latest start-up.
bool StatspackDatabaseInformation::isOwnDatabase() {
    db::DbQuery query(session_);
    query.setSql(QStringLiteral("select dbid from v$database"));
    query.open();
    return query.field(0).asInteger() == dbid_;
}

bool StatspackDatabaseInformation::removeDatabase() {
    // AWR data is never removed here: the call returns false before asking.
    if (awr_ || !prompts_.confirm(QStringLiteral("Are you sure?"))) return false;
    const QString key = probeStatspackVersion(session_);
    const bool own = isOwnDatabase();
    // Binds the object's dbid and instance number into each block it runs.
    const auto run = [this](const QString& block) {
        db::DbStatement statement(session_);
        statement.setSql(block);
        statement.setInteger(QStringLiteral("dbid"), dbid_);
        statement.setInteger(QStringLiteral("inst_num"), instanceNumber_);
        statement.execute();
    };
    // All deletes run as one db::inTransaction call, after the version and ownership checks, which
    // run outside it.
    db::inTransaction(session_, [&] {
        run(QStringLiteral("Begin Delete From Stats$Snapshot Where\nDbId = :DbId And Instance_Number = :Inst_Num; end;"));
        if (hasSeparateUndoStatistics(key))
            run(QStringLiteral("Begin Delete From stats$undostat Where dbid = :dbid and instance_number = :inst_num; end;"));
        // seg_stat_obj rows are removed by dbid alone, so this covers every instance of that
        // database.
        if (hasSegmentNames(key)) run(QStringLiteral("Begin Delete From stats$seg_stat_obj Where dbid = :dbid; end;"));
        // For the connected database only rows older than its newest start-up go, and
        // stats$statspack_parameter stays; for another database both tables lose every row of this
        // dbid and instance.
        if (own) {
            run(QStringLiteral("Begin Delete From stats$database_instance Where dbid = :dbid and instance_number = :inst_num\n"
                               " and startup_time < (select nvl(max(startup_time),sysdate - 356) from  stats$database_instance "
                               "Where dbid = :dbid and instance_number = :inst_num); end;"));
        } else {
            run(QStringLiteral("Begin Delete From stats$database_instance Where dbid = :dbid and instance_number = :inst_num;\n"
                               "Delete From stats$statspack_parameter Where dbid = :dbid and instance_number = :inst_num; end;"));
        }
        // SQL texts belong to no database: only those no remaining snapshot refers to go.
        run(QStringLiteral("Begin Delete From stats$sqltext t Where not exists (select 1 from stats$sql_summary s "
                           "where s.text_subset = t.text_subset); end;"));
    });
    prompts_.message(QStringLiteral("Database \"") + dbName_ +
                     QStringLiteral("\" has been successfully removed from STATSPACK repository."));
    return true;
}

}  // namespace orx::transfer
