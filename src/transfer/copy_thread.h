#pragma once

#include "transfer/transfer_run.h"

#include <QStringList>

#include <set>

namespace orx::db {
class DbError;
class DbQuery;
class DbReusedStatement;
class DbSession;
}  // namespace orx::db

namespace orx::transfer {

struct SourceQuery;

// What one copy run moves and how; fixed when the run is made.
struct CopyRequest {
    qint64 dbid = 0;
    int instanceNumber = 0;
    // Decimal snap_id texts in any order; they are copied oldest first.
    QStringList snapshots;
    bool overwrite = false;      // "Overwrite Existing Snapshots?"
    bool removeSource = false;   // "Remove Source Data?"
    bool ignoreErrors = false;   // "Ignore Errors? ..."
};

// Copies the STATSPACK data of one database and instance, for a list of snapshots, from one
// STATSPACK schema to another of the same release. The target's changes (the overwritten
// snapshots included) are one transaction, committed only when the copy got through; the source
// snapshots are removed (when asked) only after that commit, and never those whose rows did not
// all copy. Both sessions belong to the owner, who leaves them alone until the run is done.
class CopyThread : public TransferRun {
public:
    CopyThread(db::DbSession& source, db::DbSession& target, CopyRequest request);
    ~CopyThread() override;

    // Once done: every row of every table reached the target (no row error, no table skipped).
    bool copiedEverything() const { return copiedEverything_; }
    // Once done: every listed snapshot was removed from the source (remove source asked).
    bool sourceRemoved() const { return sourceRemoved_; }

private:
    Outcome run() override;
    Outcome cancel();
    // False when the run was stopped before the target's commit.
    bool copyIntoTarget(const QStringList& tables);
    void copyTable(const QString& table);
    void copyRows(const QString& table);
    // A pass over one snapshot's rows (or all rows of a table without a snapshot column);
    // returns the rows inserted.
    qint64 copyPass(const QString& table, const SourceQuery& query, db::DbQuery& rows, db::DbReusedStatement& insert,
                    const QStringList& columns, const QString& snapshot);
    bool targetHasInstanceRow(const db::DbQuery& rows);
    void rowFailure(const db::DbError& error, const db::DbQuery& rows, const QStringList& columns,
                    const QString& snapshot);
    void tableFailure(const QString& text);
    // Marks a snapshot (all of them for an empty id) as not completely copied.
    void markFailed(const QString& snapshot);
    void removeSourceSnapshots();

    db::DbSession& source_;
    db::DbSession& target_;
    CopyRequest request_;
    std::set<qint64> failedSnapshots_;
    bool allSnapshotsFailed_ = false;
    bool copiedEverything_ = true;
    bool sourceRemoved_ = false;
};

}  // namespace orx::transfer
