#pragma once

#include "transfer/transfer_run.h"

#include <QStringList>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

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

private:
    Outcome run() override;

    db::DbSession& source_;
    db::DbSession& target_;
    CopyRequest request_;
};

}  // namespace orx::transfer
