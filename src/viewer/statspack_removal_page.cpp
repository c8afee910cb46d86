#include "viewer/statspack_removal_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orx {

StatspackRemovalPage::StatspackRemovalPage(db::DbSession& session, PromptService& prompts, Guard guard,
                                           const std::optional<reports::DatabaseEntry>& preferred, bool awr,
                                           QWidget* parent)
    : QWidget(parent),
      removal_(session, prompts, awr),
      guard_(std::move(guard)),
      database_(new QComboBox(this)),
      start_(new QComboBox(this)),
      finish_(new QComboBox(this)) {
    auto* group = new QGroupBox(awr ? QStringLiteral("Remove AWR Data") : QStringLiteral("Remove STATSPACK Data"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("Database"), database_);
    form->addRow(QStringLiteral("Start Snapshot Id"), start_);
    form->addRow(QStringLiteral("Finish Snapshot Id"), finish_);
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

    connect(database_, &QComboBox::currentIndexChanged, this, [this](int index) {
        guard_([&] { removal_.selectDatabase(index); });
        showSnapshots();
    });
    connect(start_, &QComboBox::currentIndexChanged, this, [this](int index) { removal_.setStart(index); });
    connect(finish_, &QComboBox::currentIndexChanged, this, [this](int index) { removal_.setFinish(index); });
    connect(removeButton, &QPushButton::clicked, this, &StatspackRemovalPage::remove);
    connect(close, &QPushButton::clicked, this, &StatspackRemovalPage::closeRequested);
    guard_([&] { removal_.load(preferred); });
    showDatabases();
}

void StatspackRemovalPage::remove() {
    bool removed = false;
    guard_([&] { removed = removal_.remove(); });
    if (!removed) return;
    showSnapshots();
    emit this->removed();
}

void StatspackRemovalPage::showDatabases() {
    {
        const QSignalBlocker blocker(database_);
        database_->clear();
        for (const reports::DatabaseEntry& entry : removal_.databases()) database_->addItem(entry.key);
        database_->setCurrentIndex(removal_.databaseIndex());
    }
    showSnapshots();
}

void StatspackRemovalPage::showSnapshots() {
    for (QComboBox* list : {start_, finish_}) {
        const QSignalBlocker blocker(list);
        list->clear();
        for (const reports::Snapshot& snapshot : removal_.snapshots()) list->addItem(snapshot.display);
        list->setCurrentIndex(-1);
    }
    removal_.setStart(-1);
    removal_.setFinish(-1);
}

}  // namespace orx
