/*
 * Implements a group box that shows and edits a reports::IntervalSelection: the database, the
 * start and finish snapshots, shortcut buttons that pick an interval, and named saved ranges.
 * Every user action goes through command, which runs the change under guard_ and then rebuilds
 * every combo from the selection in showSelection. Apart from the saved-range text, the widgets
 * therefore hold no state of their own. The combos are connected through activated and refilled
 * under QSignalBlocker, so refilling them never re-runs a handler.
 */
#include "viewer/interval_panel.h"

#include "reports/snapshots/interval_selection.h"
#include "viewer/date_selection_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orx {

namespace {

// Makes a button whose clicks run action, with the connection tied to parent's lifetime.
QPushButton* button(const QString& caption, QWidget* parent, const std::function<void()>& action) {
    auto* pushButton = new QPushButton(caption, parent);
    QObject::connect(pushButton, &QPushButton::clicked, parent, action);
    return pushButton;
}

// A day count from 0 to 10000.
QSpinBox* daysField(int value, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setRange(0, 10000);
    field->setValue(value);
    return field;
}

// Gives no id when nothing is chosen or the item carries no data; index -1, for example, yields an
// invalid QVariant.
std::optional<qint64> chosenId(const QComboBox* selector) {
    const QVariant id = selector->currentData();
    return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

}  // namespace

// The selection is held by reference and must outlive the panel; the day fields start at 1 and 7.
IntervalPanel::IntervalPanel(reports::IntervalSelection& selection, Guard guard, QWidget* parent)
    : QGroupBox(selection.intervalCaption(), parent),
      selection_(selection),
      guard_(std::move(guard)),
      database_(new QComboBox(this)),
      start_(new QComboBox(this)),
      finish_(new QComboBox(this)),
      from_(daysField(1, this)),
      to_(daysField(7, this)),
      saved_(new QComboBox(this)),
      rangeName_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("grpSnap"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSelectors());
    layout->addWidget(buildShortcuts());
    layout->addWidget(buildSavedRanges());

    // activated fires only on user choices, so the setCurrentIndex calls in showSelection do not
    // re-enter these handlers.
    connect(database_, &QComboBox::activated, this, &IntervalPanel::chooseDatabase);
    connect(start_, &QComboBox::activated, this, [this] { command([this] { selection_.setStart(chosenId(start_)); }); });
    connect(finish_, &QComboBox::activated, this,
            [this] { command([this] { selection_.setFinish(chosenId(finish_)); }); });
    connect(saved_, &QComboBox::activated, this, &IntervalPanel::loadRange);
    connect(rangeName_, &QLineEdit::returnPressed, this, &IntervalPanel::saveRange);
}

QWidget* IntervalPanel::buildSelectors() {
    auto* row = new QWidget(this);
    database_->setObjectName(QStringLiteral("cbDatabase"));
    start_->setObjectName(QStringLiteral("cbStartSnap"));
    finish_->setObjectName(QStringLiteral("cbFinishSnap"));
    database_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Database"), row));
    layout->addWidget(database_);
    // Both snapshot combos get the same caption layout, minimum width and stretch.
    for (const auto& [caption, selector] : {std::pair{"Start Snapshot", start_}, std::pair{"Finish Snapshot", finish_}}) {
        selector->setMinimumContentsLength(24);
        selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        layout->addWidget(new QLabel(QString::fromLatin1(caption), row));
        layout->addWidget(selector, 1);
    }
    return row;
}

QWidget* IntervalPanel::buildShortcuts() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button(QStringLiteral("Refresh Snapshot List"), row, [this] { refreshSnapshotList(); }));
    layout->addSpacing(12);
    layout->addWidget(button(QStringLiteral("Today"), row, [this] { today(); }));
    layout->addWidget(button(QStringLiteral("After Startup"), row, [this] { afterStartup(); }));
    layout->addWidget(button(QStringLiteral("Particular Day"), row, [this] { particularDay(); }));
    layout->addWidget(button(QStringLiteral("From Days Ago"), row, [this] { fromDaysAgo(); }));
    layout->addWidget(new QLabel(QStringLiteral("From"), row));
    layout->addWidget(from_);
    layout->addWidget(new QLabel(QStringLiteral("To"), row));
    layout->addWidget(to_);
    layout->addStretch(1);
    return row;
}

QWidget* IntervalPanel::buildSavedRanges() {
    auto* row = new QWidget(this);
    saved_->setObjectName(QStringLiteral("cbSavedRanges"));
    saved_->setMinimumContentsLength(16);
    rangeName_->setObjectName(QStringLiteral("edRangeName"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Saved Ranges"), row));
    layout->addWidget(saved_, 1);
    layout->addWidget(button(QStringLiteral("Del"), row, [this] { deleteRange(); }));
    layout->addWidget(new QLabel(QStringLiteral("Name"), row));
    layout->addWidget(rangeName_, 1);
    layout->addWidget(button(QStringLiteral("Save As"), row, [this] { saveRange(); }));
    return row;
}

void IntervalPanel::command(const std::function<void()>& action) {
    // showSelection runs whenever guard_ returns, so the widgets are redrawn from the selection
    // even after a failed action.
    guard_(action);
    showSelection();
}

void IntervalPanel::showSelection() {
    {
        const QSignalBlocker blocker(database_);
        database_->clear();
        for (const reports::DatabaseEntry& entry : selection_.databases()) database_->addItem(entry.key);
        // Shows no database when the selection has none.
        database_->setCurrentIndex(selection_.database() ? database_->findText(selection_.database()->key) : -1);
    }
    showSnapshots(start_, selection_.interval().start);
    showSnapshots(finish_, selection_.interval().finish);
    const QSignalBlocker blocker(saved_);
    // The name shown before the rebuild is chosen again afterwards; findText returns -1 if that
    // name is gone, for example after "Del".
    const QString chosenRange = saved_->currentText();
    saved_->clear();
    for (const reports::SnapshotRange& range : selection_.savedRanges()) saved_->addItem(range.name);
    saved_->setCurrentIndex(saved_->findText(chosenRange));
}

void IntervalPanel::showSnapshots(QComboBox* selector, std::optional<qint64> chosen) {
    const QSignalBlocker blocker(selector);
    selector->clear();
    // Each item carries its snapId, which chosenId reads back.
    for (const reports::Snapshot& snapshot : selection_.snapshots()) selector->addItem(snapshot.display, snapshot.snapId);
    selector->setCurrentIndex(selection_.positionOf(chosen));
}

void IntervalPanel::chooseDatabase(int index) {
    command([this, index] { selection_.chooseDatabase(index); });
    // databaseChosen is emitted after the command, whether or not it succeeded.
    emit databaseChosen();
}

void IntervalPanel::today() {
    command([this] { selection_.applyToday(); });
}

void IntervalPanel::afterStartup() {
    command([this] { selection_.applyStartup(); });
}

void IntervalPanel::particularDay() {
    // Without a database, no date dialog opens.
    if (!selection_.database()) return;
    const std::optional<QDate> day = DateSelectionDialog::choose(this);
    // The day is passed on even when the dialog returned none.
    command([this, day] { selection_.applyParticularDay(day); });
}

void IntervalPanel::fromDaysAgo() {
    // Both day counts are read at the moment of the click.
    command([this] { selection_.applyFromDaysAgo(from_->value(), to_->value()); });
}

void IntervalPanel::refreshSnapshotList() {
    command([this] { selection_.refreshSnapshots(); });
}

void IntervalPanel::saveRange() {
    command([this] {
        // The name field is cleared only when saveRange reports success.
        if (selection_.saveRange(rangeName_->text())) rangeName_->clear();
    });
}

void IntervalPanel::loadRange(int index) {
    // Index -1 comes from an empty combo and loads nothing.
    if (index < 0) return;
    command([this, index] { selection_.loadRange(saved_->itemText(index)); });
}

void IntervalPanel::deleteRange() {
    // Deletes the range whose name the combo currently shows.
    command([this] { selection_.deleteRange(saved_->currentText()); });
}

}  // namespace orx
