#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orx {
class PromptService;
}
namespace orx::db {
class DbSession;
}

namespace orx::transfer {

// One read-only row of the information page: a column and its value as text.
struct InformationRow {
    QString name;
    QString value;
};

// One entry of the page's snapshot list.
struct SnapshotListEntry {
    qint64 snapId = 0;
    QString display;
};

// "STATSPACK Database/Snapshot Information" of one database and instance of a STATSPACK schema:
// what the schema keeps about it, and the removal of chosen snapshots or of the whole database,
// each removal one transaction. In AWR mode the same of the Automatic Workload Repository, whose
// snapshots go through dbms_workload_repository.drop_snapshot_range and whose databases stay.
class StatspackDatabaseInformation {
public:
    StatspackDatabaseInformation(db::DbSession& session, PromptService& prompts, qint64 dbid, int instanceNumber,
                                 QString dbName, bool awr = false);

    bool isAwr() const { return awr_; }
    QString title() const;

    // The newest startup row of the database; empty, after saying so, when the schema has none.
    std::vector<InformationRow> databaseRows();
    // Newest first.
    std::vector<SnapshotListEntry> snapshots();
    // Every column of one snapshot's row; empty, after saying so, when it is gone.
    std::vector<InformationRow> snapshotRows(qint64 snapId);

    // "Remove Selected" after its confirmation; false when not confirmed.
    bool removeSnapshots(const std::vector<qint64>& snapIds);
    // "Remove Database From STATSPACK Repository" after its confirmation (STATSPACK mode only, false
    // in AWR mode): only this database's rows
    // go (SQL texts only where no remaining snapshot of any database uses them). The schema's own
    // database keeps its newest startup row so that STATSPACK can go on taking snapshots.
    bool removeDatabase();
    // Whether the database is the one the schema lives in.
    bool isOwnDatabase();

private:
    void removeSnapshotRows(const std::vector<qint64>& snapIds, const QString& versionKey);
    void dropAwrSnapshots(const std::vector<qint64>& snapIds);

    db::DbSession& session_;
    PromptService& prompts_;
    qint64 dbid_;
    int instanceNumber_;
    QString dbName_;
    bool awr_;
};

}  // namespace orx::transfer
