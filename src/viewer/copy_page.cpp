/*
 * Builds the Copy STATSPACK Data page: two repository pickers and a snapshot picker over a
 * CopyPageModel, three option boxes and a Proceed button. Picker changes go to the model at once.
 * The check boxes reach the model only when Proceed is pressed, and the model then decides whether
 * there is a plan to run.
 */
#include "viewer/copy_page.h"

#include "viewer/transfer_snapshot_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

CopyPage::CopyPage(std::unique_ptr<CopyPageModel> model, Guard guard, Run run, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), guard_(std::move(guard)), run_(std::move(run)) {
    source_ = repositoryPicker(model_->repositories(), model_->source(), this);
    target_ = repositoryPicker(model_->repositories(), model_->target(), this);
    picker_ = new TransferSnapshotPicker(model_->snapshots(), QStringLiteral("Snapshot List To Copy"), guard_, this);
    overwrite_ = new QCheckBox(QStringLiteral("Overwrite Existing Snapshots?"), this);
    removeSource_ = new QCheckBox(QStringLiteral("Remove Source Data?"), this);
    ignoreErrors_ =
        new QCheckBox(QStringLiteral("Ignore Errors? (If checked, all encountered errors will be saved to log)"), this);
    proceed_ = new QPushButton(QStringLiteral("Proceed"), this);

    // Choosing a source runs under guard_, which catches what it throws; the snapshot list is
    // redrawn afterwards whether or not the choice succeeded.
    connect(source_, &QComboBox::currentIndexChanged, this, [this](int index) {
        guard_([&] { model_->chooseSource(index); });
        picker_->showList();
    });
    connect(target_, &QComboBox::currentIndexChanged, this, [this](int index) { model_->chooseTarget(index); });
    connect(proceed_, &QPushButton::clicked, this, &CopyPage::proceed);

    auto* pickers = new QFormLayout;
    pickers->addRow(QStringLiteral("Source STATSPACK Repository"), source_);
    pickers->addRow(QStringLiteral("Target STATSPACK Repository"), target_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(picker_, 1);
    for (QWidget* option : {overwrite_, removeSource_, ignoreErrors_}) layout->addWidget(option);
    layout->addWidget(proceed_, 0, Qt::AlignLeft);
    picker_->showList();
}

CopyPage::~CopyPage() = default;

void CopyPage::proceed() {
    // The boxes are not tracked by signals, so the model sees their states only at this moment.
    model_->overwrite = overwrite_->isChecked();
    model_->removeSource = removeSource_->isChecked();
    model_->ignoreErrors = ignoreErrors_->isChecked();
    const std::optional<CopyPageModel::Plan> plan = model_->proceed();
    // With no plan, nothing runs and the lists are left as they are.
    if (!plan) return;
    run_(*plan);
    // runEnded gets the same plan after run_ returns, under guard_. The picker then reloads its
    // snapshots so that the copied or removed ones show.
    guard_([&] { model_->runEnded(*plan); });
    picker_->showSnapshots();
}

}  // namespace orx
