/*
 * A dialog that copies a fixed list of statistic properties to one of the given target databases.
 * The list shows the property names, the combo shows the targets, and three check boxes choose
 * overwrite, baselines and schedule. Proceed passes these, with the target snapshots, to
 * PropertyDuplication::proceed. A failure goes to reportError_ and keeps the dialog open; only
 * when a result comes back does the dialog emit copied and accept.
 */
#include "viewer/duplicate_window.h"

#include "viewer/failure_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

DuplicateWindow::DuplicateWindow(alerting::PropertyDuplication& duplication,
                                 std::vector<alerting::StatisticProperty> properties,
                                 std::vector<alerting::DuplicationTarget> targets,
                                 alerting::PropertyDuplication::TargetSnapshots targetSnapshots,
                                 std::function<void(const QString&)> reportError, QWidget* parent)
    : QDialog(parent),
      duplication_(duplication),
      properties_(std::move(properties)),
      targets_(std::move(targets)),
      targetSnapshots_(std::move(targetSnapshots)),
      reportError_(std::move(reportError)),
      statistics_(new QListWidget(this)),
      target_(new QComboBox(this)),
      overwrite_(new QCheckBox(QStringLiteral("Overwrite Existing Properties?"), this)),
      baselines_(new QCheckBox(QStringLiteral("Copy Baselines?"), this)),
      schedule_(new QCheckBox(QStringLiteral("Copy Schedule?"), this)),
      proceed_(new QPushButton(QStringLiteral("Proceed"), this)) {
    setObjectName(QStringLiteral("DuplicateWindow"));
    setWindowTitle(QStringLiteral("Duplicate"));
    for (const alerting::StatisticProperty& property : properties_) statistics_->addItem(property.statName);
    // No target until one is chosen: Proceed asks for it.
    for (const alerting::DuplicationTarget& target : targets_) target_->addItem(target.listText());
    target_->setCurrentIndex(-1);

    auto* group = new QGroupBox(QStringLiteral("Duplicate Statistics Properties"), this);
    auto* form = new QVBoxLayout(group);
    form->addWidget(new QLabel(QStringLiteral("Statistic List To Copy"), group));
    form->addWidget(statistics_);
    form->addWidget(new QLabel(QStringLiteral("Target Database"), group));
    form->addWidget(target_);
    form->addWidget(overwrite_);
    form->addWidget(baselines_);
    form->addWidget(schedule_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(proceed_, &QPushButton::clicked, this, &DuplicateWindow::proceed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void DuplicateWindow::proceed() {
    const int index = target_->currentIndex();
    // An index of -1, meaning nothing chosen, becomes an empty target that is still passed on, so
    // handling a missing target is left to duplication_.proceed.
    const std::optional<alerting::DuplicationTarget> target =
        index >= 0 ? std::optional(targets_[static_cast<std::size_t>(index)]) : std::nullopt;
    std::optional<alerting::PropertyDuplication::Result> result;
    // The call runs inside failureOf; if it yields a failure message, result stays empty and the
    // message is reported instead of closing the dialog.
    const auto failure = failureOf([&] {
        result = duplication_.proceed(properties_, target,
                                      {overwrite_->isChecked(), baselines_->isChecked(), schedule_->isChecked()},
                                      targetSnapshots_);
    });
    if (failure) return reportError_(*failure);
    // No result and no failure: the dialog stays open and copied is not emitted.
    if (!result) return;
    emit copied();
    accept();
}

}  // namespace orx
