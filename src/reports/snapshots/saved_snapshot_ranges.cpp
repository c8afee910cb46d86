/*
 * Keeps named snapshot ranges in orx_stored_snap_ranges through the repository session, keyed by
 * dbid and instance number. The awr column separates the two kinds. list and nameInUse only read.
 * save replaces any range of the name, whatever its kind, inside one transaction callback. remove
 * deletes only this kind's range of the name and then commits.
 */
#include "reports/snapshots/saved_snapshot_ranges.h"

#include "reports/navigator/report_node.h"
#include "repository/db/db_query.h"
#include "repository/db/db_session.h"
#include "repository/db/db_statement.h"
#include "repository/db/db_transaction.h"

namespace orx::reports {
namespace {

// Serves both DbQuery and DbStatement, which bind by the same names. The dbid is bound as a
// double.
template <typename Command>
void bindDatabase(Command& command, const DatabaseEntry& database) {
    command.setNumber(QStringLiteral("dbid"), static_cast<double>(database.dbid));
    command.setNumber(QStringLiteral("inst_num"), database.instanceNumber);
}

}  // namespace

std::vector<SnapshotRange> SavedSnapshotRanges::list(const DatabaseEntry& database) const {
    db::DbQuery query(repository_);
    // Rows whose awr is null satisfy neither awr = 'Y' nor awr <> 'Y', so neither kind's list
    // shows them.
    query.setSql(QStringLiteral("select * from orx_stored_snap_ranges where dbid = :dbid and inst_num = :inst_num "
                                "and %1 order by name")
                     .arg(awr_ ? QStringLiteral("awr = 'Y'") : QStringLiteral("awr <> 'Y'")));
    bindDatabase(query, database);
    query.open();
    std::vector<SnapshotRange> ranges;
    for (; !query.eof(); query.next()) {
        ranges.push_back({query.field(QStringLiteral("NAME")).asText(), query.field(QStringLiteral("START_ID")).asInteger(),
                          query.field(QStringLiteral("END_ID")).asInteger()});
    }
    return ranges;
}

bool SavedSnapshotRanges::nameInUse(const DatabaseEntry& database, const QString& name) const {
    db::DbQuery query(repository_);
    // There is no awr condition, so a name held by either kind counts as taken.
    query.setSql(QStringLiteral("select count(*) from orx_stored_snap_ranges where dbid = :dbid and inst_num = :inst_num "
                                "and name = :name"));
    bindDatabase(query, database);
    query.setText(QStringLiteral("name"), name);
    query.open();
    return query.field(0).asInteger() > 0;
}

void SavedSnapshotRanges::deleteNamed(const DatabaseEntry& database, const QString& name, bool onlyThisKind) {
    db::DbStatement block(repository_);
    // The kind condition uses nvl, so a null awr compares as 'N'.
    block.setSql(QStringList{QStringLiteral("Begin Delete From orx_stored_snap_ranges where Dbid = :dbid and inst_num = :inst_num "),
                             onlyThisKind ? QStringLiteral(" and name = :name and nvl(awr, 'N') = :awr; end; ")
                                          : QStringLiteral(" and name = :name; end; ")});
    bindDatabase(block, database);
    block.setText(QStringLiteral("name"), name);
    if (onlyThisKind) block.setText(QStringLiteral("awr"), awrFlag(awr_));
    block.execute();
}

void SavedSnapshotRanges::save(const DatabaseEntry& database, const SnapshotRange& range) {
    // The delete and the insert go to db::inTransaction as one callback.
    db::inTransaction(repository_, [&] {
        // Passing false deletes the name in both kinds, because the name is unique per database
        // and instance across kinds.
        deleteNamed(database, range.name, false);
        db::DbStatement block(repository_);
        block.setSql(QStringList{
            QStringLiteral("Begin Insert into orx_stored_snap_ranges ( name, dbid, inst_num, start_id, end_id, awr)"),
            QStringLiteral(" Values ( :name, :dbid, :inst_num, :start_id, :end_id, :awr ); end;")});
        bindDatabase(block, database);
        block.setText(QStringLiteral("name"), range.name);
        block.setNumber(QStringLiteral("start_id"), static_cast<double>(range.start));
        block.setNumber(QStringLiteral("end_id"), static_cast<double>(range.end));
        block.setText(QStringLiteral("awr"), awrFlag(awr_));
        block.execute();
    });
}

void SavedSnapshotRanges::remove(const DatabaseEntry& database, const QString& name) {
    // Only the range the page lists: a typed name of the other kind's range is not this page's.
    deleteNamed(database, name, true);
    // The delete runs outside inTransaction, so the commit is done here.
    repository_.commit();
}

}  // namespace orx::reports
