/*
 * Builds the export page's widgets over an ExportPageModel and keeps the model as the holder of
 * every choice, with the widgets only mirroring it. A change of source goes to the model through
 * guard_, and the snapshot picker then redraws its list. "Proceed" first copies the check box and
 * the file name into the model, then asks the model for a plan. A confirmed plan is handed to
 * run_, after which the model is told the run ended and the picker shows the snapshots again.
 */
#include "viewer/export_page.h"

#include "viewer/transfer_snapshot_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

ExportPage::ExportPage(std::unique_ptr<ExportPageModel> model, Guard guard, Run run, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), guard_(std::move(guard)), run_(std::move(run)) {
    // The combo is built from the model's repository list with the model's current source
    // preselected.
    source_ = repositoryPicker(model_->repositories(), model_->source(), this);
    picker_ = new TransferSnapshotPicker(model_->snapshots(), QStringLiteral("Snapshot List To Export"), guard_, this);
    removeSource_ = new QCheckBox(QStringLiteral("Remove Source Data?"), this);
    file_ = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    auto* proceed = new QPushButton(QStringLiteral("Proceed"), this);

    // chooseSource runs inside guard_ so a throw is handled by the caller's guard; the picker's
    // list is redrawn once guard_ returns.
    connect(source_, &QComboBox::currentIndexChanged, this, [this](int index) {
        guard_([&] { model_->chooseSource(index); });
        picker_->showList();
    });
    connect(browse, &QPushButton::clicked, this, &ExportPage::browse);
    connect(proceed, &QPushButton::clicked, this, &ExportPage::proceed);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* pickers = new QFormLayout;
    pickers->addRow(QStringLiteral("Source STATSPACK Repository"), source_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(picker_, 1);
    layout->addWidget(removeSource_);
    auto* fileForm = new QFormLayout;
    fileForm->addRow(QStringLiteral("XML Export File"), fileRow);
    layout->addLayout(fileForm);
    layout->addWidget(proceed, 0, Qt::AlignLeft);
    // Shows the list for the source that is chosen when the page opens.
    picker_->showList();
}

ExportPage::~ExportPage() = default;

void ExportPage::browse() {
    // The model's file name is copied into the edit only when the model's browse reports a choice.
    if (model_->browse()) file_->setText(model_->fileName);
}

void ExportPage::proceed() {
    // The on-screen values are pushed into the model first, so the plan that proceed builds
    // reflects what the user sees.
    model_->removeSource = removeSource_->isChecked();
    model_->fileName = file_->text();
    const std::optional<ExportPageModel::Plan> plan = model_->proceed();
    // An empty plan means the model did not confirm one, and nothing runs.
    if (!plan) return;
    run_(*plan);
    // runEnded runs only after run_ has returned; the picker then shows the source's snapshots as
    // they stand after the run.
    guard_([&] { model_->runEnded(*plan); });
    picker_->showSnapshots();
}

}  // namespace orx
