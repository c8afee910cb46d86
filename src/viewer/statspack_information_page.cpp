/*
 * Shows one database's stored details, its snapshot list and the selected snapshot's details, and
 * removes snapshots or the whole database. Each read and each removal goes through
 * StatspackDatabaseInformation inside the `guard_` callback. The constructor builds three panes
 * and a command row, then fills the database pane and the snapshot list. Changing the current
 * snapshot refills the right-hand pane. A removal that reports success reloads the list and emits
 * a signal so that other views can react.
 */
#include "viewer/statspack_information_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orx {
namespace {

// A flat two-column Name/Value tree with no expand decorations; the name column fits its widest
// entry and the value column takes what remains.
QTreeWidget* rowsView(QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    view->setColumnCount(2);
    view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    view->setRootIsDecorated(false);
    view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return view;
}

// Replaces the view's whole contents, adding one top-level item per row in the given order; an
// empty vector leaves the view empty.
void showRows(QTreeWidget* view, const std::vector<transfer::InformationRow>& rows) {
    view->clear();
    for (const transfer::InformationRow& row : rows) view->addTopLevelItem(new QTreeWidgetItem({row.name, row.value}));
}

QPushButton* addButton(QBoxLayout* layout, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    layout->addWidget(button);
    return button;
}

}  // namespace

StatspackInformationPage::StatspackInformationPage(db::DbSession& session, PromptService& prompts, Guard guard,
                                                   qint64 dbid, int instanceNumber, const QString& dbName, bool awr,
                                                   QWidget* parent)
    : QWidget(parent),
      information_(session, prompts, dbid, instanceNumber, dbName, awr),
      guard_(std::move(guard)),
      database_(rowsView(this)),
      snapshots_(new QListWidget(this)),
      snapshotGroup_(new QGroupBox(this)),
      snapshot_(rowsView(this)) {
    // Extended selection allows several snapshots to be picked for "Remove Selected", while the
    // current row alone drives the details pane.
    snapshots_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* databaseGroup = new QGroupBox(QStringLiteral("Database Information"), this);
    (new QVBoxLayout(databaseGroup))->addWidget(database_);
    auto* listGroup = new QGroupBox(QStringLiteral("Snapshot List"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(snapshots_);
    auto* listButtons = new QHBoxLayout;
    listLayout->addLayout(listButtons);
    (new QVBoxLayout(snapshotGroup_))->addWidget(snapshot_);

    auto* commands = new QHBoxLayout;
    connect(addButton(listButtons, QStringLiteral("Remove Selected"), this), &QPushButton::clicked, this,
            &StatspackInformationPage::removeSelected);
    connect(addButton(listButtons, QStringLiteral("Select All"), this), &QPushButton::clicked, snapshots_,
            &QListWidget::selectAll);
    connect(addButton(listButtons, QStringLiteral("Clear Selection"), this), &QPushButton::clicked, snapshots_,
            &QListWidget::clearSelection);
    QPushButton* removeDatabaseButton = addButton(commands, QStringLiteral("Remove Database From STATSPACK Repository"), this);
    // In AWR mode the button is only hidden, not left out, so the connection below stays in place
    // but cannot be clicked.
    removeDatabaseButton->setVisible(!awr);
    connect(removeDatabaseButton, &QPushButton::clicked, this, &StatspackInformationPage::removeDatabase);
    connect(addButton(commands, QStringLiteral("Close Page"), this), &QPushButton::clicked, this,
            &StatspackInformationPage::closeRequested);
    commands->addStretch();

    auto* panes = new QHBoxLayout;
    panes->addWidget(databaseGroup, 3);
    panes->addWidget(listGroup, 4);
    panes->addWidget(snapshotGroup_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(commands);

    // Moving the current row shows that snapshot's details; while the list is being refilled this
    // signal is blocked, as described in showSnapshots.
    connect(snapshots_, &QListWidget::currentRowChanged, this, &StatspackInformationPage::showSnapshot);
    showDatabase();
    showSnapshots();
}

void StatspackInformationPage::showDatabase() {
    guard_([this] { showRows(database_, information_.databaseRows()); });
}

void StatspackInformationPage::showSnapshots() {
    {
        // Blocking signals keeps clear(), the new items and setCurrentRow(0) from each triggering
        // showSnapshot; the pane is filled once, after the blocker's scope ends.
        const QSignalBlocker blocker(snapshots_);
        snapshots_->clear();
        guard_([this] {
            for (const transfer::SnapshotListEntry& entry : information_.snapshots()) {
                auto* item = new QListWidgetItem(entry.display, snapshots_);
                item->setData(Qt::UserRole, entry.snapId);
            }
        });
        // An empty list has no current row, so the following showSnapshot call clears the pane and
        // leaves the title as a bare "#".
        if (snapshots_->count() > 0) snapshots_->setCurrentRow(0);
    }
    showSnapshot();
}

void StatspackInformationPage::showSnapshot() {
    const QListWidgetItem* current = snapshots_->currentItem();
    snapshot_->clear();
    snapshotGroup_->setTitle(QStringLiteral("Snapshot Information #"));
    if (!current) return;
    // Each item's snapshot id was stored under Qt::UserRole when the list was filled, so the id
    // does not depend on the displayed text.
    const qint64 snapId = current->data(Qt::UserRole).toLongLong();
    snapshotGroup_->setTitle(QStringLiteral("Snapshot Information #") + QString::number(snapId));
    guard_([&] { showRows(snapshot_, information_.snapshotRows(snapId)); });
}

void StatspackInformationPage::removeSelected() {
    std::vector<qint64> chosen;
    for (const QListWidgetItem* item : snapshots_->selectedItems()) chosen.push_back(item->data(Qt::UserRole).toLongLong());
    // From the bottom of the list upwards: the oldest first.
    std::ranges::sort(chosen);
    bool removed = false;
    guard_([&] { removed = information_.removeSnapshots(chosen); });
    // If the guarded action does not set `removed` to true, the list is not reloaded and no signal
    // is emitted.
    if (!removed) return;
    showSnapshots();
    emit snapshotsRemoved();
}

void StatspackInformationPage::removeDatabase() {
    bool removed = false;
    bool own = false;
    guard_([&] {
        // Whether this is the schema's own database is asked before the removal, in the same
        // guarded action, and is passed on with the signal.
        own = information_.isOwnDatabase();
        removed = information_.removeDatabase();
    });
    if (!removed) return;
    showSnapshots();
    emit databaseRemoved(own);
}

}  // namespace orx
