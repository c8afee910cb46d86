/*
 * Removes a range of STATSPACK or AWR snapshots chosen in a SnapshotRangePicker. Both the picker
 * and this page work on the choice held by StatspackRangeRemoval. The page loads that choice once,
 * starting from the preferred database, and refreshes the picker's snapshot lists after each
 * successful removal.
 */
#include "viewer/statspack_removal_page.h"

#include "viewer/snapshot_range_picker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

StatspackRemovalPage::StatspackRemovalPage(db::DbSession& session, PromptService& prompts, Guard guard,
                                           const std::optional<reports::DatabaseEntry>& preferred, bool awr,
                                           QWidget* parent)
    : QWidget(parent), removal_(session, prompts, awr), guard_(std::move(guard)) {
    auto* group = new QGroupBox(awr ? QStringLiteral("Remove AWR Data") : QStringLiteral("Remove STATSPACK Data"), this);
    // The picker edits removal_.choice() directly and uses the same guard for its own database
    // calls.
    picker_ = new SnapshotRangePicker(removal_.choice(), guard_, group);
    (new QVBoxLayout(group))->addWidget(picker_);
    auto* buttons = new QHBoxLayout;
    auto* removeButton = new QPushButton(QStringLiteral("Remove"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(removeButton);
    buttons->addWidget(close);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(removeButton, &QPushButton::clicked, this, &StatspackRemovalPage::remove);
    connect(close, &QPushButton::clicked, this, &StatspackRemovalPage::closeRequested);
    // The choice is loaded before showChoice, so the picker's lists are built from the data that
    // was just read.
    guard_([&] { removal_.choice().load(preferred); });
    picker_->showChoice();
}

QComboBox* StatspackRemovalPage::databaseList() const { return picker_->databaseList(); }
QComboBox* StatspackRemovalPage::startList() const { return picker_->startList(); }
QComboBox* StatspackRemovalPage::finishList() const { return picker_->finishList(); }

void StatspackRemovalPage::remove() {
    bool removed = false;
    guard_([&] { removed = removal_.remove(); });
    if (!removed) return;
    picker_->showSnapshots();
    // `this->` is needed because the local bool `removed` hides the signal of the same name.
    emit this->removed();
}

}  // namespace orx
