#pragma once

#include "transfer/transfer_run.h"

#include <QStringList>

namespace orx::db {
class DbSession;
}

namespace orx::transfer {

struct ExportRequest {
    qint64 dbid = 0;
    int instanceNumber = 0;
    QStringList snapshots;  // decimal snap_id texts, in the order of the selection
    QString fileName;
    bool removeSource = false;  // "Remove Source Data?", only once the file is complete
};

class SpexportWriter;

// Writes the STATSPACK data of one database and instance, for a list of snapshots, to an
// SPEXPORT file. The file appears under its name only when complete: a failed or cancelled
// export leaves no partial file behind.
class ExportThread : public TransferRun {
public:
    ExportThread(db::DbSession& source, ExportRequest request);
    ~ExportThread() override;

private:
    Outcome run() override;
    // false when a stop was asked before the file was complete
    bool writeFile();
    bool exportTable(SpexportWriter& writer, const QString& table);
    // its own transaction, once the file is complete
    void removeSourceSnapshots();

    db::DbSession& source_;
    ExportRequest request_;
};

}  // namespace orx::transfer
