#pragma once

#include "transfer/spexport_reader.h"
#include "transfer/transfer_run.h"

#include <atomic>
#include <vector>

namespace orx::db {
class DbError;
class DbSession;
}  // namespace orx::db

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

    // Rows that failed and were passed over because errors are ignored; the rest was committed.
    int failedRows() const { return failedRows_; }

private:
    struct Target;

    Outcome run() override;
    // true once the whole file went in; false when the import stops (its reason emitted)
    bool importFile();
    bool startTable(Target& target, const QString& table);
    bool importRow(Target& target, const std::vector<SpexportField>& row);
    bool instanceRowExists(const Target& target, const std::vector<SpexportField>& row);
    // true when the import goes on
    bool rowFailed(const Target& target, const std::vector<SpexportField>& row, const db::DbError& error);
    void reportMissingColumns(const Target& target);

    db::DbSession& target_;
    ImportRequest request_;
    std::atomic<int> failedRows_ = 0;
};

}  // namespace orx::transfer
