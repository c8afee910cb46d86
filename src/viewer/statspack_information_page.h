#pragma once

#include "transfer/administration/statspack_database_information.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace orx {

// "STATSPACK Database/Snapshot Information": what the schema keeps about one database, its
// snapshots with the chosen one's row, and the removal of snapshots or of the whole database. In
// AWR mode the same of the Automatic Workload Repository, whose databases are not removed here.
class StatspackInformationPage : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    StatspackInformationPage(db::DbSession& session, PromptService& prompts, Guard guard, qint64 dbid,
                             int instanceNumber, const QString& dbName, bool awr = false, QWidget* parent = nullptr);

    QString title() const { return information_.title(); }
    QTreeWidget* databaseRows() const { return database_; }
    QListWidget* snapshotList() const { return snapshots_; }
    QTreeWidget* snapshotRows() const { return snapshot_; }
    // The buttons' commands.
    void removeSelected();
    void removeDatabase();

signals:
    void closeRequested();
    void snapshotsRemoved();
    // The database is gone; `own` when it is the schema's own, which keeps its node.
    void databaseRemoved(bool own);

private:
    void showDatabase();
    void showSnapshots();
    void showSnapshot();

    transfer::StatspackDatabaseInformation information_;
    Guard guard_;
    QTreeWidget* database_;
    QListWidget* snapshots_;
    QGroupBox* snapshotGroup_;
    QTreeWidget* snapshot_;
};

}  // namespace orx
