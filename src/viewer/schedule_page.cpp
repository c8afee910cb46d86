/*
 * Lays out a list of scheduled statistics beside a form of schedule settings and drives a
 * ScheduleEditor from them. Opening fills the list from the editor's entries and selects them all.
 * Moving the current row asks the editor for that entry's settings and copies them into the
 * controls through showSettings. Save reads the controls back through settings() and hands them to
 * the editor together with every selected row, so one edit applies to all of those rows; remove
 * drops the selected rows and fills the list again. Editor calls run inside the guard, and
 * schedulesChanged tells the owner that its tree is out of date.
 */
#include "viewer/schedule_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orx {
namespace {

// Checkbox captions in the order of weekDays_, with index 0 as Sunday; showSettings and settings()
// map settings.weekDays by the same index.
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QPushButton* link(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Used for the day count, week count and step; QSpinBox clamps a stored value outside 0 to 9999
// into that range.
QSpinBox* counter(QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 9999);
    return spin;
}

QTimeEdit* timePicker(const QString& hint, QWidget* parent) {
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    picker->setToolTip(hint);
    return picker;
}

}  // namespace

SchedulePage::SchedulePage(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent)
    : QWidget(parent),
      editor_(repository, prompts),
      guard_(std::move(guard)),
      caption_(new QLabel(this)),
      list_(new QListWidget(this)),
      active_(new QCheckBox(QStringLiteral("Active"), this)),
      nextDate_(new QDateEdit(this)),
      interval_(new QLineEdit(this)),
      kind_(new QComboBox(this)),
      typeDay_(new QGroupBox(QStringLiteral("Type Day"), this)),
      dayCount_(counter(typeDay_)),
      typeWeek_(new QGroupBox(QStringLiteral("Type Week"), this)),
      weekCount_(counter(typeWeek_)),
      fromTime_(timePicker(QStringLiteral("Select starting hour"), this)),
      toTime_(timePicker(QStringLiteral("Select finish hour"), this)),
      step_(counter(this)),
      printActive_(new QCheckBox(QStringLiteral("Auto Print Enabled"), this)),
      printer_(new QComboBox(this)),
      saveFile_(new QCheckBox(QStringLiteral("Save To File Enabled"), this)),
      fileName_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("SchedulePage"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    QGroupBox* listGroup = buildList();

    nextDate_->setCalendarPopup(true);
    nextDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    kind_->addItems({QStringLiteral("Interval Based on Day Count"),
                     QStringLiteral("Interval Based on Week Day and Week Count")});
    step_->setToolTip(QStringLiteral("Step count between data points. If 0, then single data point per interval"));
    // The empty first entry lets the printer be left blank.
    printer_->addItem(QString());
    printer_->addItems(QPrinterInfo::availablePrinterNames());
    interval_->setObjectName(QStringLiteral("IntervalExpression"));
    fileName_->setObjectName(QStringLiteral("FileName"));

    auto* dayLayout = new QFormLayout(typeDay_);
    dayLayout->addRow(QStringLiteral("Last Day Count"), dayCount_);
    auto* weekLayout = new QVBoxLayout(typeWeek_);
    auto* weekCountRow = new QFormLayout;
    weekCountRow->addRow(QStringLiteral("Last Week Count"), weekCount_);
    auto* days = new QHBoxLayout;
    // weekDays_ has seven slots, the same number as kDayNames.
    for (std::size_t i = 0; i < weekDays_.size(); ++i) {
        weekDays_[i] = new QCheckBox(QString::fromLatin1(kDayNames[i]), typeWeek_);
        days->addWidget(weekDays_[i]);
    }
    weekLayout->addLayout(weekCountRow);
    weekLayout->addLayout(days);

    auto* properties = new QGroupBox(QStringLiteral("Schedule Properties"), this);
    auto* fields = new QFormLayout;
    fields->addRow(active_);
    fields->addRow(QStringLiteral("Next Date"), nextDate_);
    fields->addRow(QStringLiteral("Interval Expression"), interval_);
    fields->addRow(QStringLiteral("Snapshot Interval Type"), kind_);
    fields->addRow(typeDay_);
    fields->addRow(typeWeek_);
    fields->addRow(QStringLiteral("From Time"), fromTime_);
    fields->addRow(QStringLiteral("To Time"), toTime_);
    fields->addRow(QStringLiteral("Step"), step_);
    fields->addRow(printActive_);
    fields->addRow(QStringLiteral("Printer"), printer_);
    fields->addRow(saveFile_);
    fields->addRow(QStringLiteral("File Name"), fileName_);
    auto* links = new QHBoxLayout;
    // Pointers to members let one loop make the three link buttons and connect each to its slot.
    const std::pair<const char*, void (SchedulePage::*)()> commands[] = {
        {"Save", &SchedulePage::save}, {"Revert", &SchedulePage::revert}, {"Remove", &SchedulePage::remove}};
    for (const auto& [caption, slot] : commands) {
        QPushButton* button = link(QString::fromLatin1(caption), this);
        links->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
    }
    links->addStretch();
    auto* propertiesLayout = new QVBoxLayout(properties);
    propertiesLayout->addLayout(fields);
    propertiesLayout->addLayout(links);
    propertiesLayout->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addWidget(listGroup, 1);
    columns->addWidget(properties, 2);
    auto* close = link(QStringLiteral("Close Page"), this);
    connect(close, &QPushButton::clicked, this, &SchedulePage::closeRequested);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(columns);
    layout->addWidget(close, 0, Qt::AlignLeft);

    connect(kind_, &QComboBox::currentIndexChanged, this, &SchedulePage::kindChanged);
    // Called once so that only the group box for the initial kind is visible before any schedule
    // is shown.
    kindChanged();
}

// "Scheduled Statistics" with its selection commands.
QGroupBox* SchedulePage::buildList() {
    auto* group = new QGroupBox(QStringLiteral("Scheduled Statistics"), this);
    // list_ was made with the page as its parent in the initializer list; here it moves into the
    // group.
    list_->setParent(group);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* selectAll = link(QStringLiteral("Select All"), group);
    auto* clearAll = link(QStringLiteral("Clear All"), group);
    auto* remove = link(QStringLiteral("Delete"), group);
    auto* commands = new QHBoxLayout;
    commands->addWidget(selectAll);
    commands->addWidget(clearAll);
    commands->addWidget(remove);
    commands->addStretch();
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list_);
    layout->addLayout(commands);
    connect(selectAll, &QPushButton::clicked, list_, &QListWidget::selectAll);
    connect(clearAll, &QPushButton::clicked, list_, &QListWidget::clearSelection);
    connect(remove, &QPushButton::clicked, this, &SchedulePage::remove);
    // Choosing a row shows its settings. fillList blocks this signal while it refills the list and
    // then calls showCurrent itself.
    connect(list_, &QListWidget::currentRowChanged, this, &SchedulePage::showCurrent);
    return group;
}

bool SchedulePage::openForStatistics(const std::vector<alerting::StatisticProperty>& statistics,
                                     const QString& databaseName) {
    bool opened = false;
    // opened is set only inside the action, so the result is true only when the editor accepted
    // the statistics.
    guard_([&] {
        opened = editor_.openForStatistics(statistics);
        if (opened) showEntries(databaseName);
    });
    return opened;
}

void SchedulePage::openSchedule(const alerting::ScheduledStatistic& scheduled, const QString& databaseName) {
    // Unlike openForStatistics, this runs outside the guard.
    editor_.openSchedule(scheduled.statName, scheduled.schedule);
    showEntries(databaseName);
}

void SchedulePage::showEntries(const QString& databaseName) {
    caption_->setText(QStringLiteral("Schedule Properties for STATSPACK Repository Database \"") + databaseName + u'"');
    fillList();
    // Every entry starts selected, so a save applies to all of them until the user narrows the
    // selection.
    list_->selectAll();
}

// The editor's entries, the first one current.
void SchedulePage::fillList() {
    {
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const alerting::ScheduleEntry& entry : editor_.entries()) list_->addItem(entry.text);
        // On an empty list, row 0 cannot become current, so currentRow stays -1.
        list_->setCurrentRow(0);
    }
    showCurrent();
}

void SchedulePage::showCurrent() {
    // With no current row, for example after the list has been emptied, the controls keep their
    // last values.
    if (list_->currentRow() < 0) return;
    guard_([this] {
        const auto shown = editor_.show(static_cast<std::size_t>(list_->currentRow()));
        // The editor returns no settings when the entry cannot be shown, and the page then asks to
        // be closed.
        if (shown)
            showSettings(*shown);
        else
            emit closeRequested();
    });
}

void SchedulePage::kindChanged() {
    // Any index other than WeekDays, including -1 with nothing chosen, shows the day-count group.
    const bool byDays = kind_->currentIndex() != static_cast<int>(alerting::ScheduleKind::WeekDays);
    typeDay_->setVisible(byDays);
    typeWeek_->setVisible(!byDays);
}

void SchedulePage::showSettings(const alerting::ScheduleSettings& settings) {
    active_->setChecked(settings.active);
    nextDate_->setDate(settings.nextDate);
    interval_->setText(settings.interval);
    // Setting the index fires currentIndexChanged, which switches the visible group through
    // kindChanged.
    kind_->setCurrentIndex(static_cast<int>(settings.kind));
    dayCount_->setValue(settings.dayCount);
    weekCount_->setValue(settings.weekCount);
    for (std::size_t i = 0; i < weekDays_.size(); ++i) weekDays_[i]->setChecked(settings.weekDays[i]);
    fromTime_->setTime(settings.fromTime);
    toTime_->setTime(settings.toTime);
    step_->setValue(settings.step);
    printActive_->setChecked(settings.printActive);
    const int printer = printer_->findText(settings.printer);
    if (printer < 0) printer_->addItem(settings.printer);  // a printer of another machine stays as it was
    // Example: with the entries "", "A" and "B" and a stored "C", findText gives -1, so "C" is
    // appended at index 3 and chosen. An empty stored name matches the blank first entry.
    printer_->setCurrentIndex(printer < 0 ? printer_->count() - 1 : printer);
    saveFile_->setChecked(settings.saveFile);
    fileName_->setText(settings.fileName);
}

alerting::ScheduleSettings SchedulePage::settings() const {
    alerting::ScheduleSettings settings;
    settings.active = active_->isChecked();
    settings.nextDate = nextDate_->date();
    settings.interval = interval_->text();
    // Index 1 is the second entry, "Interval Based on Week Day and Week Count"; any other index,
    // including -1, is saved as DayCount.
    settings.kind = kind_->currentIndex() == 1 ? alerting::ScheduleKind::WeekDays : alerting::ScheduleKind::DayCount;
    settings.dayCount = dayCount_->value();
    settings.weekCount = weekCount_->value();
    for (std::size_t i = 0; i < weekDays_.size(); ++i) settings.weekDays[i] = weekDays_[i]->isChecked();
    settings.fromTime = fromTime_->time();
    settings.toTime = toTime_->time();
    settings.step = step_->value();
    settings.printActive = printActive_->isChecked();
    settings.printer = printer_->currentText();
    settings.saveFile = saveFile_->isChecked();
    settings.fileName = fileName_->text();
    return settings;
}

// Rows are returned in ascending order. They are also positions in the editor's entries, because
// fillList adds one row for each entry in order.
std::vector<std::size_t> SchedulePage::selectedEntries() const {
    std::vector<std::size_t> selected;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected()) selected.push_back(static_cast<std::size_t>(row));
    return selected;
}

void SchedulePage::save() {
    guard_([this] {
        // The list is not filled again after a save; only the owner is told to refresh its tree.
        if (editor_.save(settings(), selectedEntries())) emit schedulesChanged();
    });
}

// Reverting reads the current entry from the editor again, which drops unsaved edits in the
// controls.
void SchedulePage::revert() { showCurrent(); }

void SchedulePage::remove() {
    guard_([this] {
        if (!editor_.remove(selectedEntries())) return;
        emit schedulesChanged();
        // Filled again from the editor so that rows and entry indexes line up for the next
        // selection.
        fillList();
        // Removing the last entry leaves nothing to edit, so the page asks to be closed.
        if (editor_.entries().empty()) emit closeRequested();
    });
}

}  // namespace orx
