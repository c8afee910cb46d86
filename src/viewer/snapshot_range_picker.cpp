/*
 * Shows a SnapshotRangeChoice in three combo boxes and writes the user's picks back into it.
 * Choosing a database selects it in the choice through the guard, then refills both snapshot lists
 * with nothing chosen. showChoice rebuilds all three lists from the choice and restores its chosen
 * start and finish.
 */
#include "viewer/snapshot_range_picker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace orx {

SnapshotRangePicker::SnapshotRangePicker(reports::SnapshotRangeChoice& choice, Guard guard, QWidget* parent)
    : QWidget(parent),
      choice_(choice),
      guard_(std::move(guard)),
      database_(new QComboBox(this)),
      start_(new QComboBox(this)),
      finish_(new QComboBox(this)) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Database"), database_);
    form->addRow(QStringLiteral("Start Snapshot Id"), start_);
    form->addRow(QStringLiteral("Finish Snapshot Id"), finish_);
    // showSnapshots runs after the guard returns, so the lists show whatever snapshots the choice
    // holds at that point.
    connect(database_, &QComboBox::currentIndexChanged, this, [this](int index) {
        guard_([&] { choice_.selectDatabase(index); });
        showSnapshots();
    });
    connect(start_, &QComboBox::currentIndexChanged, this, [this](int index) { choice_.setStart(index); });
    connect(finish_, &QComboBox::currentIndexChanged, this, [this](int index) { choice_.setFinish(index); });
}

void SnapshotRangePicker::showChoice() {
    // Both positions are read first, because showSnapshots resets start and finish in the choice
    // to -1.
    const int start = choice_.startIndex();
    const int finish = choice_.finishIndex();
    {
        // Blocking signals keeps clear and refill from firing the database handler, which would
        // select the database again and reset the snapshots.
        const QSignalBlocker blocker(database_);
        database_->clear();
        for (const reports::DatabaseEntry& entry : choice_.databases()) database_->addItem(entry.key);
        database_->setCurrentIndex(choice_.databaseIndex());
    }
    showSnapshots();
    // Signals are not blocked here, so these calls reach setStart and setFinish and write the
    // restored positions back into the choice.
    start_->setCurrentIndex(start);
    finish_->setCurrentIndex(finish);
}

void SnapshotRangePicker::showSnapshots() {
    // The lists are blocked so that clearing and refilling send no passing indexes to the choice;
    // the choice is then reset to -1 explicitly.
    for (QComboBox* list : {start_, finish_}) {
        const QSignalBlocker blocker(list);
        list->clear();
        for (const reports::Snapshot& snapshot : choice_.snapshots()) list->addItem(snapshot.display);
        list->setCurrentIndex(-1);
    }
    choice_.setStart(-1);
    choice_.setFinish(-1);
}

}  // namespace orx
