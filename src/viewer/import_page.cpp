/*
 * Builds the import page's widgets over an ImportPageModel: the target repository, the file, and
 * the overwrite and ignore-errors boxes. A change of target goes straight to the model, without a
 * guard. "Proceed" copies the file name and both boxes into the model and passes a confirmed plan
 * to run_.
 */
#include "viewer/import_page.h"

#include "viewer/transfer_snapshot_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orx {

ImportPage::ImportPage(std::unique_ptr<ImportPageModel> model, Run run, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), run_(std::move(run)) {
    target_ = repositoryPicker(model_->repositories(), model_->target(), this);
    file_ = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    overwrite_ = new QCheckBox(QStringLiteral("Overwrite Existing Snapshots?"), this);
    ignoreErrors_ =
        new QCheckBox(QStringLiteral("Ignore Errors? (If checked, all encountered errors will be saved to log)"), this);
    auto* proceed = new QPushButton(QStringLiteral("Proceed"), this);

    // chooseTarget is called directly here, not through a guard as on the export page.
    connect(target_, &QComboBox::currentIndexChanged, this, [this](int index) { model_->chooseTarget(index); });
    connect(browse, &QPushButton::clicked, this, &ImportPage::browse);
    connect(proceed, &QPushButton::clicked, this, &ImportPage::proceed);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Target STATSPACK Repository"), target_);
    form->addRow(QStringLiteral("XML Import File"), fileRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(overwrite_);
    layout->addWidget(ignoreErrors_);
    layout->addWidget(proceed, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

ImportPage::~ImportPage() = default;

void ImportPage::browse() {
    // The model's file name is copied into the edit only when the model's browse reports a choice.
    if (model_->browse()) file_->setText(model_->fileName);
}

void ImportPage::proceed() {
    model_->fileName = file_->text();
    model_->overwrite = overwrite_->isChecked();
    model_->ignoreErrors = ignoreErrors_->isChecked();
    // The three values are stored before proceed so the plan uses them; an empty plan runs
    // nothing.
    if (const std::optional<ImportPageModel::Plan> plan = model_->proceed()) run_(*plan);
}

}  // namespace orx
