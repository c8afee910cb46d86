#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QListWidget;

namespace orx {

class TransferSnapshotList;
struct StatspackRepositoryChoice;

// A pick list of STATSPACK repositories ("user@server") showing `current`, none when empty.
QComboBox* repositoryPicker(const std::vector<StatspackRepositoryChoice>& choices, std::optional<int> current,
                            QWidget* parent);

// "Source Database" and the snapshot list of the copy and export pages, showing and changing a
// TransferSnapshotList: one database at a time, any number of its snapshots.
class TransferSnapshotPicker : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    TransferSnapshotPicker(TransferSnapshotList& list, const QString& snapshotCaption, Guard guard,
                           QWidget* parent = nullptr);

    // Shows the list's databases, its chosen one and that one's snapshots.
    void showList();
    void showSnapshots();

    QListWidget* databaseList() const { return databases_; }
    QListWidget* snapshotList() const { return snapshots_; }

private:
    void databaseChosen();
    void snapshotsSelected();

    TransferSnapshotList& list_;
    Guard guard_;
    QListWidget* databases_ = nullptr;
    QListWidget* snapshots_ = nullptr;
};

}  // namespace orx
