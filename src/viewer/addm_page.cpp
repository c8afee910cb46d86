/*
 * Builds the ADDM page: a snapshot range picker with a create button, a filterable task list, a
 * read-only recommendations pane and a row of command buttons. Every database call goes through
 * guard_, and the widgets only mirror AddmTasks. search() reloads the tasks from the filter,
 * showTasks() rebuilds the tree and selects the first row, and view() fetches the current task's
 * report at the chosen level. Tree rows follow the order of addm_.tasks(), so a row index picks a
 * task directly. Creating or removing a task ends in a fresh search.
 */
#include "viewer/addm_page.h"

#include "viewer/snapshot_range_picker.h"
#include "viewer/text_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orx {
namespace {

// The day the filter shows below its lowest date stands for none.
const QDate kNoDate(1900, 1, 1);
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QPushButton* button(QBoxLayout* layout, const QString& caption, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    layout->addWidget(push);
    return push;
}

// The cells follow the header labels set in the constructor, column by column, so a change to
// either list must keep both in step.
QStringList columnsOf(const transfer::AddmTask& task) {
    const auto time = [](const QDateTime& at) { return at.isValid() ? at.toString(kDateTimeFormat) : QString(); };
    return {task.owner,        task.name,          task.description, time(task.created), time(task.executionStart),
            time(task.executionEnd), task.status, task.statusMessage, task.howCreated,  task.readOnly,
            QString::number(task.id)};
}

}  // namespace

AddmPage::AddmPage(db::DbSession& session, PromptService& prompts, Guard guard,
                   const std::optional<reports::DatabaseEntry>& database, std::optional<qint64> startId,
                   std::optional<qint64> finishId, QWidget* parent)
    : QWidget(parent), addm_(session, prompts), range_(session, true), prompts_(prompts), guard_(std::move(guard)) {
    auto* interval = new QGroupBox(QStringLiteral("Create New ADDM Task"), this);
    auto* intervalLayout = new QHBoxLayout(interval);
    picker_ = new SnapshotRangePicker(range_, guard_, interval);
    intervalLayout->addWidget(picker_, 1);
    connect(button(intervalLayout, QStringLiteral("Create New ADDM Task"), interval), &QPushButton::clicked, this,
            &AddmPage::create);

    auto* listGroup = new QGroupBox(QStringLiteral("ADDM Task List"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(buildFilter());
    tasks_ = new QTreeWidget(listGroup);
    tasks_->setRootIsDecorated(false);
    tasks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tasks_->setHeaderLabels({QStringLiteral("Task Owner"), QStringLiteral("Task Name"), QStringLiteral("Description"),
                             QStringLiteral("Created"), QStringLiteral("Exec Start"), QStringLiteral("Exec End"),
                             QStringLiteral("Status"), QStringLiteral("Status Message"), QStringLiteral("How Created"),
                             QStringLiteral("Read Only?"), QStringLiteral("Id")});
    tasks_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    listLayout->addWidget(tasks_);

    auto* reportGroup = new QGroupBox(QStringLiteral("ADDM Recommendations"), this);
    auto* reportLayout = new QVBoxLayout(reportGroup);
    recommendations_ = new QPlainTextEdit(kNoTask, reportGroup);
    recommendations_->setReadOnly(true);
    recommendations_->setLineWrapMode(QPlainTextEdit::NoWrap);
    recommendations_->setFont(QFont(QStringLiteral("Monospace")));
    reportLayout->addWidget(recommendations_);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(listGroup);
    split->addWidget(reportGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(interval);
    layout->addWidget(split, 1);
    layout->addWidget(buildCommands());

    connect(tasks_, &QTreeWidget::currentItemChanged, this, [this] { view(); });
    // range_ must be loaded before showChoice() so the picker can show the passed database and
    // snapshots. search() then fills the list for today, the filter's starting date.
    guard_([&] { range_.load(database, startId, finishId); });
    picker_->showChoice();
    search();
}

QWidget* AddmPage::buildFilter() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Task Created Filter"), box));
    created_ = new QDateEdit(QDate::currentDate(), box);
    created_->setCalendarPopup(true);
    created_->setMinimumDate(kNoDate);
    // With kNoDate as the minimum, the special value text shows a blank field when the user steps
    // down to that day, and search() reads that as no date filter.
    created_->setSpecialValueText(QStringLiteral(" "));
    row->addWidget(created_);
    showAll_ = new QCheckBox(QStringLiteral("Show All ADDM Tasks"), box);
    row->addWidget(showAll_);
    connect(button(row, QStringLiteral("Search ADDM Tasks"), box), &QPushButton::clicked, this, &AddmPage::search);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral(" Recommendations Level "), box));
    level_ = new QComboBox(box);
    level_->addItems({QStringLiteral("ALL"), QStringLiteral("BASIC"), QStringLiteral("TYPICAL")});
    row->addWidget(level_);
    connect(button(row, QStringLiteral("  View ADDM Recommendations"), box), &QPushButton::clicked, this, &AddmPage::view);
    return box;
}

QWidget* AddmPage::buildCommands() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    remove_ = button(row, QStringLiteral("Remove Task"), box);
    connect(remove_, &QPushButton::clicked, this, &AddmPage::removeChosen);
    connect(button(row, QStringLiteral("Save To File"), box), &QPushButton::clicked, this, &AddmPage::saveToFile);
    connect(button(row, QStringLiteral("Print"), box), &QPushButton::clicked, this, [this] {
        // Printing skips the placeholder shown when no task is selected.
        if (recommendations_->toPlainText() != kNoTask)
            printText(recommendations_->toPlainText(), QStringLiteral("ADDM Report"), this);
    });
    connect(button(row, QStringLiteral("Close Page"), box), &QPushButton::clicked, this, &AddmPage::closeRequested);
    row->addStretch();
    return box;
}

void AddmPage::search() {
    // A filter left at kNoDate passes nullopt, so addm_.search gets no created date and the date
    // takes no part in the search.
    const std::optional<QDate> created =
        created_->date() == kNoDate ? std::nullopt : std::optional<QDate>(created_->date());
    guard_([&] { addm_.search(created, showAll_->isChecked()); });
    showTasks();
}

void AddmPage::showTasks() {
    {
        // Signals are blocked while the tree is rebuilt, so clearing it and selecting the first
        // row don't each call view(); view() runs once afterwards.
        const QSignalBlocker blocker(tasks_);
        tasks_->clear();
        for (const transfer::AddmTask& task : addm_.tasks()) tasks_->addTopLevelItem(new QTreeWidgetItem(columnsOf(task)));
        if (tasks_->topLevelItemCount() > 0) tasks_->setCurrentItem(tasks_->topLevelItem(0));
    }
    view();
}

std::optional<transfer::AddmTask> AddmPage::currentTask() const {
    // indexOfTopLevelItem gives -1 when there is no current item; the upper bound also covers a
    // tree whose size differs from the task list.
    const int row = tasks_->indexOfTopLevelItem(tasks_->currentItem());
    if (row < 0 || row >= static_cast<int>(addm_.tasks().size())) return std::nullopt;
    return addm_.tasks()[row];
}

void AddmPage::view() {
    const auto task = currentTask();
    // Remove Task is shown only for a current task that addm_.isOwn accepts.
    remove_->setVisible(task && addm_.isOwn(*task));
    if (!task) {
        recommendations_->setPlainText(kNoTask);
        return;
    }
    QString report;
    // report starts empty, so the pane is emptied when the guarded call doesn't set it.
    guard_([&] { report = addm_.report(*task, level_->currentText()); });
    recommendations_->setPlainText(report);
}

void AddmPage::create() {
    std::optional<QString> created;
    // An empty result means no task was made and the page stays as it is; otherwise the filter
    // moves to today, the creation day, before searching.
    guard_([&] { created = addm_.create(range_.database(), range_.start(), range_.finish()); });
    if (!created) return;
    created_->setDate(QDate::currentDate());
    search();
}

void AddmPage::removeChosen() {
    std::vector<transfer::AddmTask> chosen;
    // Each selected row maps to a task by its tree index, which matches the addm_.tasks() order
    // that showTasks() builds.
    for (QTreeWidgetItem* item : tasks_->selectedItems()) chosen.push_back(addm_.tasks()[tasks_->indexOfTopLevelItem(item)]);
    // With nothing selected, only the current task is removed.
    if (const auto task = currentTask(); chosen.empty() && task) chosen.push_back(*task);
    if (chosen.empty()) return;
    bool removed = false;
    guard_([&] { removed = addm_.remove(chosen); });
    // When remove reports false, the list and pane are kept as they are.
    if (!removed) return;
    recommendations_->setPlainText(kNoTask);
    search();
}

void AddmPage::saveToFile() {
    const QString text = recommendations_->toPlainText();
    // Neither an empty pane nor the placeholder text is saved.
    if (text.isEmpty() || text == kNoTask) return;
    saveTextToFile(text, QStringLiteral("Save To Text File"), prompts_);
}

}  // namespace orx
