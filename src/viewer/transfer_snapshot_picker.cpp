/*
 * Builds a repository combo box, and a widget whose two lists mirror a TransferSnapshotList. Each
 * user change is handed to the list. showList and showSnapshots then refill the widgets from the
 * list's state. Refills run under signal blockers, so filling a list never comes back as a user
 * change and never calls databaseChosen or snapshotsSelected again.
 */
#include "viewer/transfer_snapshot_picker.h"

#include "viewer/models/statspack_transfer_choices.h"
#include "viewer/models/transfer_snapshot_list.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orx {

QComboBox* repositoryPicker(const std::vector<StatspackRepositoryChoice>& choices, std::optional<int> current,
                            QWidget* parent) {
    auto* picker = new QComboBox(parent);
    picker->addItems(accountsOf(choices));
    // With no current choice, -1 leaves the combo box showing no entry.
    picker->setCurrentIndex(current.value_or(-1));
    return picker;
}

TransferSnapshotPicker::TransferSnapshotPicker(TransferSnapshotList& list, const QString& snapshotCaption, Guard guard,
                                               QWidget* parent)
    : QWidget(parent), list_(list), guard_(std::move(guard)) {
    databases_ = new QListWidget(this);
    databases_->setObjectName(QStringLiteral("SourceDatabase"));
    databases_->setSelectionMode(QAbstractItemView::SingleSelection);
    databases_->setMaximumHeight(90);
    snapshots_ = new QListWidget(this);
    snapshots_->setObjectName(QStringLiteral("SnapshotList"));
    // Shift and control clicks can mark several snapshots at once, and snapshotsSelected passes
    // all of their rows.
    snapshots_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(databases_, &QListWidget::itemSelectionChanged, this, &TransferSnapshotPicker::databaseChosen);
    connect(snapshots_, &QListWidget::itemSelectionChanged, this, &TransferSnapshotPicker::snapshotsSelected);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Source Database"), this));
    layout->addWidget(databases_);
    layout->addWidget(new QLabel(snapshotCaption, this));
    layout->addWidget(snapshots_, 1);
}

void TransferSnapshotPicker::showList() {
    {
        const QSignalBlocker blocker(databases_);
        databases_->clear();
        databases_->addItems(list_.databaseTexts());
        // Still blocked here, so setting the current row does not run databaseChosen and choose
        // the database a second time.
        if (list_.database()) databases_->setCurrentRow(*list_.database());
    }
    showSnapshots();
}

void TransferSnapshotPicker::showSnapshots() {
    const QSignalBlocker blocker(snapshots_);
    snapshots_->clear();
    snapshots_->addItems(list_.snapshotTexts());
    // The list's own selection is copied onto the new items; rows from selectedRows index the
    // items just added from snapshotTexts.
    for (const int row : list_.selectedRows()) snapshots_->item(row)->setSelected(true);
}

void TransferSnapshotPicker::databaseChosen() {
    const QList<QListWidgetItem*> chosen = databases_->selectedItems();
    // With no selected item, nullopt is passed and the list is left with no database chosen.
    const std::optional<int> row =
        chosen.isEmpty() ? std::nullopt : std::optional<int>(databases_->row(chosen.front()));
    // showSnapshots runs after the guard in any case, so the snapshot list shows whatever state
    // chooseDatabase left behind.
    guard_([&] { list_.chooseDatabase(row); });
    showSnapshots();
}

void TransferSnapshotPicker::snapshotsSelected() {
    std::vector<int> rows;
    for (QListWidgetItem* item : snapshots_->selectedItems()) rows.push_back(snapshots_->row(item));
    // No redraw follows, since the widget already shows this selection.
    list_.selectSnapshots(rows);
}

}  // namespace orx
