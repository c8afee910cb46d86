#pragma once

#include "transfer/transfer_run.h"

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

struct ImportRequest {
    QString fileName;
    bool overwrite = false;     // "Overwrite Existing Snapshots?"
    bool ignoreErrors = false;  // "Ignore Errors? ..."
};

// Loads an SPEXPORT file into a STATSPACK schema of the same release, as one transaction: a file
// without its closing element, a failure or Cancel imports nothing.
class ImportThread : public TransferRun {
public:
    ImportThread(db::DbSession& target, ImportRequest request);
    ~ImportThread() override;

private:
    Outcome run() override;

    db::DbSession& target_;
    ImportRequest request_;
};

}  // namespace orx::transfer
