/*
 * Fills a combo box with the baselines that ReportChartController offers, either all of them or
 * not, as the check box says. It keeps the matching StoredBaseline list in choices_, index for
 * index, so the picked row can be handed back to loadBaseline. The list is read again each time
 * the widget is shown and each time the box is toggled.
 */
#include "viewer/baseline_picker.h"

#include "viewer/report_chart_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orx {

BaselinePicker::BaselinePicker(ReportChartController& charts, QWidget* parent)
    : QWidget(parent), charts_(charts), list_(new QComboBox(this)), all_(new QCheckBox(QStringLiteral("All Baselines"), this)) {
    setObjectName(QStringLiteral("BaselinePicker"));
    list_->setObjectName(QStringLiteral("LoadBaseline"));
    list_->setMinimumContentsLength(24);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* load = new QPushButton(QStringLiteral("Load Baseline"), this);
    load->setFlat(true);
    load->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Load Baseline"), this));
    layout->addWidget(list_, 1);
    layout->addWidget(all_);
    layout->addWidget(load);
    connect(all_, &QCheckBox::toggled, this, &BaselinePicker::refresh);
    connect(load, &QPushButton::clicked, this, &BaselinePicker::load);
}

void BaselinePicker::refresh() {
    // The controller decides what the list holds; the box's state selects between its two sets.
    choices_ = charts_.baselineChoices(all_->isChecked());
    list_->clear();
    for (const alerting::StoredBaseline& choice : choices_) list_->addItem(alerting::baselinePickText(choice.baseline));
}

void BaselinePicker::load() {
    const int picked = list_->currentIndex();
    // Returns when nothing is picked (-1, as on an empty list) or the index lies beyond choices_.
    if (picked < 0 || picked >= static_cast<int>(choices_.size())) return;
    charts_.loadBaseline(choices_[static_cast<std::size_t>(picked)]);
}

void BaselinePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

}  // namespace orx
