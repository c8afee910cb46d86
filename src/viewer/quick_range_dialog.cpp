/*
 * Edits a QuickRangeGenerator request through a form of date, interval type, time, week-day and
 * count fields. setRequest writes a request into the fields and enables the time and week-day
 * fields only for day intervals, and request reads the fields back. Changing the interval type
 * reads the fields, resets the day-only fields when days are chosen, and writes them back through
 * setRequest. accept asks the generator for a refusal and closes only when there is none;
 * otherwise it shows the refusal as an error.
 */
#include "viewer/quick_range_dialog.h"

#include "prompt/prompt_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTimeEdit>

namespace orx {

namespace {

using Request = reports::QuickRangeGenerator::Request;
using IntervalType = reports::QuickRangeGenerator::IntervalType;

// The start date field starts empty: its minimum stands for "no date".
const QDate kNoDate(2000, 1, 1);

}  // namespace

QuickRangeDialog::QuickRangeDialog(PromptService& prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      startDate_(new QDateEdit(this)),
      intervalType_(new QComboBox(this)),
      startTime_(new QTimeEdit(this)),
      finishTime_(new QTimeEdit(this)),
      count_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("frmQuickRanges"));
    setWindowTitle(QStringLiteral("Quick Snapshot Ranges Select"));
    startDate_->setCalendarPopup(true);
    // The minimum date together with the blank special value text shows an empty field; request
    // reads that date back as no start date.
    startDate_->setMinimumDate(kNoDate);
    startDate_->setSpecialValueText(QStringLiteral(" "));
    startDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    intervalType_->addItems({QStringLiteral("Day Intervals"), QStringLiteral("Week Intervals"),
                             QStringLiteral("Month Intervals")});
    startTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    finishTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    // QSpinBox clamps setValue, so a request count outside 1 to 100000 is shown, and read back, as
    // the nearest bound.
    count_->setRange(1, 100000);

    auto* days = new QHBoxLayout;
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Index 0 is Sunday; request and setRequest use the same index for Request::weekDays.
    for (std::size_t i = 0; i < weekDays_.size(); ++i) {
        weekDays_[i] = new QCheckBox(QString::fromLatin1(names[i]), this);
        days->addWidget(weekDays_[i]);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Submit"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QuickRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Start Date"), startDate_);
    form->addRow(QStringLiteral("Interval Type"), intervalType_);
    form->addRow(QStringLiteral("Start Time"), startTime_);
    form->addRow(QStringLiteral("Finish Time"), finishTime_);
    form->addRow(days);
    form->addRow(QStringLiteral("Interval Count To Generate"), count_);
    form->addRow(buttons);

    // Filled before the signal is connected, so setting the combo index here does not run
    // intervalTypeChanged.
    setRequest(Request{});
    connect(intervalType_, &QComboBox::currentIndexChanged, this, &QuickRangeDialog::intervalTypeChanged);
}

Request QuickRangeDialog::request() const {
    Request request;
    if (startDate_->date() != kNoDate) request.startDate = startDate_->date();
    // The combo items are ordered Day, Week, Month, and setRequest casts the enum back to an index
    // the same way, so item order and enum values must match.
    request.type = static_cast<IntervalType>(intervalType_->currentIndex());
    request.startTime = startTime_->time();
    request.finishTime = finishTime_->time();
    for (std::size_t i = 0; i < weekDays_.size(); ++i) request.weekDays[i] = weekDays_[i]->isChecked();
    request.count = count_->value();
    return request;
}

void QuickRangeDialog::setRequest(const Request& request) {
    startDate_->setDate(request.startDate.isValid() ? request.startDate : kNoDate);
    intervalType_->setCurrentIndex(static_cast<int>(request.type));
    startTime_->setTime(request.startTime);
    finishTime_->setTime(request.finishTime);
    for (std::size_t i = 0; i < weekDays_.size(); ++i) weekDays_[i]->setChecked(request.weekDays[i]);
    count_->setValue(request.count);
    // Times and week days take part only in day intervals, so they are disabled for weeks and
    // months.
    const bool days = request.type == IntervalType::Day;
    for (QWidget* field : {static_cast<QWidget*>(startTime_), static_cast<QWidget*>(finishTime_)})
        field->setEnabled(days);
    for (QCheckBox* day : weekDays_) day->setEnabled(days);
}

void QuickRangeDialog::intervalTypeChanged() {
    // Reads the fields with the newly chosen type already in place.
    Request next = request();
    if (next.type == IntervalType::Day) {
        // Choosing day intervals starts again from whole days, every day of the week.
        const Request defaults;
        next.startTime = defaults.startTime;
        next.finishTime = defaults.finishTime;
        next.weekDays = defaults.weekDays;
    }
    // The combo index set again is the same one, so currentIndexChanged is not emitted a second
    // time.
    setRequest(next);
}

void QuickRangeDialog::accept() {
    // An empty refusal means the generator accepts the request.
    const QString refusal = reports::QuickRangeGenerator::refusal(request());
    if (!refusal.isEmpty()) {
        prompts_.message(refusal, PromptKind::Error);
        return;
    }
    QDialog::accept();
}

}  // namespace orx
