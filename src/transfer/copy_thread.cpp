/*
 * Copies STATSPACK rows table by table from a source session to a target session for one database,
 * instance and snapshot list, and can then delete the copied snapshots from the source. run builds
 * the table list. copyIntoTarget copies the database-instance and snapshot tables, then each
 * listed table, through copyTable, copyRows and copyPass, and commits the target once. rowFailure
 * and tableFailure record failed snapshots, which removeSourceSnapshots reads after the commit to
 * choose what may leave the source. A stop, asked from outside or by a failure without
 * ignoreErrors, ends in cancel, which rolls both sessions back.
 */
#include "transfer/copy_thread.h"

#include "repository/db/db_error.h"
#include "repository/db/db_query.h"
#include "repository/db/db_reused_statement.h"
#include "repository/db/db_session.h"
#include "repository/db/db_transaction.h"
#include "transfer/snapshot_deletion.h"
#include "transfer/statspack_tables.h"
#include "transfer/statspack_version_probe.h"

#include <algorithm>

namespace orx::transfer {
namespace {

constexpr int kDuplicateKey = 1;  // ORA-00001
constexpr int kRowsPerDot = 100;

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

QStringList oldestFirst(QStringList snapshots) {
    // This is a numeric sort, so "10", "9", "100" become "9", "10", "100", where a text sort would
    // put "100" before "9"; a text that does not parse sorts as 0.
    std::ranges::sort(snapshots, {}, [](const QString& id) { return id.toLongLong(); });
    return snapshots;
}

QStringList columnsOf(db::DbSession& session, const QString& table) {
    db::DbQuery query(session);
    // rownum <= 2 keeps the query cheap; only the column names of the result are used.
    query.setSql(QStringLiteral("Select * From ") + table + QStringLiteral(" where rownum <= 2"));
    query.open();
    return query.fieldNames();
}

// The target's columns the source also has, in the target's order: a column only the target has
// takes its default, one only the source has is left behind.
QStringList sharedColumns(db::DbSession& source, db::DbSession& target, const QString& table) {
    const QStringList sourceColumns = columnsOf(source, table);
    QStringList shared;
    // Matching ignores case, and the upper-cased names serve both as the insert's column list and
    // as its bind names in insertSql.
    for (const QString& column : columnsOf(target, table))
        if (sourceColumns.contains(column, Qt::CaseInsensitive)) shared.append(column.toUpper());
    return shared;
}

QString insertSql(const QString& table, const QStringList& columns) {
    QStringList binds;
    for (const QString& column : columns) binds.append(u':' + column);
    return QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + columns.join(u',') +
           QStringLiteral(") values (") + binds.join(u',') + u')';
}

QString valueText(const db::FieldValue& value) {
    // Blob values are logged as upper-case hex since their bytes are not text; every other type is
    // logged in its text form.
    return value.type() == db::FieldType::Blob ? QString::fromLatin1(value.asBytes().toHex().toUpper()) : value.asText();
}

}  // namespace

CopyThread::CopyThread(db::DbSession& source, db::DbSession& target, CopyRequest request)
    : source_(source), target_(target), request_(std::move(request)) {
    request_.snapshots = oldestFirst(request_.snapshots);
}

CopyThread::~CopyThread() {
    // Called before the sessions and request the run reads go away.
    stopAndWait();
}

TransferRun::Outcome CopyThread::run() {
    emitMessage(QStringLiteral("Copy operation started at ") + timeOfDayText());
    emitMessage(QStringLiteral("Building table list..."));
    try {
        const QStringList tables = statspackTableList(source_);
        // The maximum counts only the listed tables; the two fixed tables copied first do not step
        // the progress.
        setProgressMaximum(static_cast<int>(tables.size()));
        emitMessage(QStringLiteral("Done."));
        // False means a stop was seen before the commit, so the target's inserts and any overwrite
        // deletions are rolled back.
        if (!copyIntoTarget(tables)) return cancel();
    } catch (const std::exception& error) {
        emitMessage(QStringLiteral("Copy terminated because of error: ") + quoted(QString::fromUtf8(error.what())));
        return cancel();
    }
    // Reached only after the target commit, so source snapshots are deleted only once their copies
    // are committed.
    if (request_.removeSource) removeSourceSnapshots();
    emitMessage(QStringLiteral("Copy operation finished at ") + timeOfDayText());
    return Outcome::Finished;
}

TransferRun::Outcome CopyThread::cancel() {
    copiedEverything_ = false;
    // Each session is rolled back on its own, so a failing source rollback still lets the target
    // roll back.
    for (db::DbSession* session : {&source_, &target_}) {
        try {
            session->rollback();
        } catch (const std::exception& error) {
            emitMessage(QStringLiteral("Error: ") + quoted(QString::fromUtf8(error.what())));
        }
    }
    emitMessage(QStringLiteral("Copy operation cancelled at ") + timeOfDayText());
    return Outcome::Cancelled;
}

bool CopyThread::copyIntoTarget(const QStringList& tables) {
    // The overwrite deletions run in the target's open transaction, so a cancel brings the deleted
    // snapshots back together with undoing the inserts.
    if (request_.overwrite)
        deleteSnapshots(target_, request_.dbid, request_.instanceNumber, request_.snapshots,
                        probeStatspackVersion(target_));
    for (const QString& table : {kDatabaseInstanceTable, kSnapshotTable}) {
        if (stopRequested()) return false;
        copyTable(table);
    }
    for (const QString& table : tables) {
        if (stopRequested()) return false;
        copyTable(table);
        stepProgress();
    }
    // Checked once more after the last table: a failure there that asked for a stop must still
    // prevent the commit.
    if (stopRequested()) return false;
    target_.commit();
    return true;
}

void CopyThread::copyTable(const QString& table) {
    try {
        // Without INSERT access the table is skipped and the copy goes on to the next table,
        // whatever ignoreErrors says.
        if (!canAccessTable(target_, table, QStringLiteral("INSERT"))) {
            emitMessage(QStringLiteral("There is no access in the target repository to the table ") + quoted(table));
            // its rows stay behind, so no snapshot may leave the source
            copiedEverything_ = false;
            markFailed({});
            return;
        }
        emitMessage(QStringLiteral("Copying rows for table ") + quoted(table));
        emitMessage(QStringLiteral(" "));
        emitMessage(QStringLiteral("."));
        copyRows(table);
    } catch (const std::exception& error) {
        // Errors outside the per-row inserts, such as a failing source query or column lookup, end
        // here and mark every snapshot failed.
        tableFailure(QString::fromUtf8(error.what()));
    }
}

void CopyThread::copyRows(const QString& table) {
    const SourceQuery query = sourceQueryFor(source_, table);
    const QStringList columns = sharedColumns(source_, target_, table);
    // One insert statement is prepared per table and reused for every pass and row.
    db::DbReusedStatement insert(target_, insertSql(table, columns));
    db::DbQuery rows(source_);
    rows.setSql(query.sql);
    if (query.bindsDbid) rows.setInteger(QStringLiteral("DBId"), request_.dbid);
    if (query.bindsInstance) rows.setInteger(QStringLiteral("inst_num"), request_.instanceNumber);
    // a table without a snapshot column holds rows every snapshot shares: one pass reads them all
    const QStringList passes = query.bindsSnapshot ? request_.snapshots : QStringList{QString()};
    qint64 copied = 0;
    for (const QString& snapshot : passes) {
        if (stopRequested()) return;
        copied += copyPass(table, query, rows, insert, columns, snapshot);
    }
    // After a stop the row count is not reported, as the run is about to be cancelled.
    if (stopRequested()) return;
    emitMessage(QString::number(copied) + QStringLiteral(" rows copied."));
}

qint64 CopyThread::copyPass(const QString& table, const SourceQuery& query, db::DbQuery& rows,
                            db::DbReusedStatement& insert, const QStringList& columns, const QString& snapshot) {
    // The same query is reopened each pass with a new snap_id; a table without a snapshot column
    // has one pass and no snap_id bind.
    if (query.bindsSnapshot) rows.setInteger(QStringLiteral("snap_id"), snapshot.toLongLong());
    rows.open();
    std::vector<int> fields;
    // fields[i] is the source position of target column columns[i], so each insert value is taken
    // by name whatever order the source returns columns in.
    for (const QString& column : columns) fields.push_back(rows.fieldIndex(column));
    const bool databaseInstance = table.compare(kDatabaseInstanceTable, Qt::CaseInsensitive) == 0;
    // rows several snapshots share, and rows of tables without a snapshot column, may already be there
    const bool duplicatesExpected = !query.bindsSnapshot || sharesRowsBetweenSnapshots(table);
    qint64 copied = 0;
    for (; !rows.eof() && !stopRequested(); rows.next()) {
        // A database-instance row the target already has for this startup time is skipped: not
        // inserted and not counted.
        if (databaseInstance && targetHasInstanceRow(rows)) continue;
        for (std::size_t i = 0; i < fields.size(); ++i) insert.setValue(columns.at(i), rows.field(fields.at(i)));
        try {
            insert.execute();
        } catch (const db::DbError& error) {
            // A unique-key error is skipped silently only where duplicates are expected; on a
            // per-snapshot table that sharesRowsBetweenSnapshots rejects it is reported. Either
            // way the row is not counted.
            if (!(duplicatesExpected && error.code() == kDuplicateKey)) rowFailure(error, rows, columns, snapshot);
            continue;
        }
        // One dot for every 100 inserted rows, at rows 100, 200, 300; skipped and failed rows do
        // not count.
        if (++copied % kRowsPerDot == 0) emitMessage(QStringLiteral("."));
    }
    rows.close();
    return copied;
}

bool CopyThread::targetHasInstanceRow(const db::DbQuery& rows) {
    db::DbQuery existing(target_);
    existing.setSql(QStringLiteral("Select count(1) From STATS$DATABASE_INSTANCE Where DBId = :DBId and "
                                   "Instance_number = :inst_num and startup_time = :startup"));
    existing.setInteger(QStringLiteral("DBId"), request_.dbid);
    existing.setInteger(QStringLiteral("inst_num"), request_.instanceNumber);
    existing.setValue(QStringLiteral("startup"), rows.field(QStringLiteral("STARTUP_TIME")));
    existing.open();
    // A count without grouping always returns one row, so field(0) is read without an eof check.
    return existing.field(0).asInteger() > 0;
}

void CopyThread::rowFailure(const db::DbError& error, const db::DbQuery& rows, const QStringList& columns,
                            const QString& snapshot) {
    copiedEverything_ = false;
    // For a table without a snapshot column the pass's snapshot text is empty, which marks every
    // snapshot failed.
    markFailed(snapshot);
    emitMessage((request_.ignoreErrors ? QStringLiteral("Error: ") : QStringLiteral("Copy terminated because of error: ")) +
                quoted(error.message()));
    emitMessage(QStringLiteral("Field values:"));
    for (const QString& column : columns)
        emitMessage(quoted(column) + QStringLiteral(" - ") + valueText(rows.field(column)));
    // The stop is only requested here; copyPass's loop and copyIntoTarget see it, and the run ends
    // in cancel.
    if (!request_.ignoreErrors) requestStop();
}

void CopyThread::tableFailure(const QString& text) {
    copiedEverything_ = false;
    markFailed({});
    if (request_.ignoreErrors) {
        emitMessage(QStringLiteral("Error: ") + quoted(text));
        return;
    }
    emitMessage(QStringLiteral("Copy terminated because of error: ") + quoted(text));
    requestStop();
}

void CopyThread::markFailed(const QString& snapshot) {
    if (snapshot.isEmpty()) allSnapshotsFailed_ = true;
    else failedSnapshots_.insert(snapshot.toLongLong());
}

void CopyThread::removeSourceSnapshots() {
    QStringList removable;
    QStringList kept;
    for (const QString& snapshot : request_.snapshots)
        (allSnapshotsFailed_ || failedSnapshots_.contains(snapshot.toLongLong()) ? kept : removable).append(snapshot);
    if (!kept.isEmpty())
        emitMessage(QStringLiteral("Snapshots kept in the source because not all their rows were copied: ") +
                    kept.join(QStringLiteral(", ")));
    if (removable.isEmpty()) return;
    try {
        db::inTransaction(source_, [&] {
            // The deletion is its own source transaction after the target commit; if it throws,
            // the target copy stays committed and only a message reports it.
            deleteSnapshots(source_, request_.dbid, request_.instanceNumber, removable, probeStatspackVersion(source_));
        });
        sourceRemoved_ = kept.isEmpty();
    } catch (const std::exception& error) {
        emitMessage(QStringLiteral("Error: ") + quoted(QString::fromUtf8(error.what())));
    }
}

}  // namespace orx::transfer
