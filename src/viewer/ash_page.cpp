/*
 * Builds the Active Session History page: a snapshot-range picker and filters above a tree of
 * samples, with buttons to refresh the samples and to show a sample's statement. The constructor
 * loads the range and the user list through the guard, then refreshes only when both a start and a
 * finish snapshot are set. refresh reads the filter widgets and asks the AshBrowser for samples
 * over the chosen database and interval. It rebuilds the tree only when that call reports success.
 * The statement column index ties the header labels, columnsOf and showStatement together.
 */
#include "viewer/ash_page.h"

#include "viewer/snapshot_range_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orx {
namespace {

// Position of "SQL Statement" in both the header labels and the list from columnsOf. Reordering
// columns must keep the header, columnsOf and this index in step, or showStatement will emit the
// wrong text.
constexpr int kStatementColumn = 4;

// One row's texts in header order: 17 values, one for each of the 17 header labels.
QStringList columnsOf(const transfer::AshSample& s) {
    // Milliseconds are kept so that samples taken within the same second still differ.
    return {QString::number(s.snapId), s.sampleTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
            QString::number(s.sessionId), s.username, s.sqlText, s.objectName, s.objectType, s.fileName, s.tablespace,
            s.currentBlock, s.event, s.waitClass, s.waitTime, s.timeWaited, s.program, s.module, s.action};
}

}  // namespace

AshPage::AshPage(db::DbSession& session, PromptService& prompts, Guard guard,
                 const std::optional<reports::DatabaseEntry>& database, std::optional<qint64> startId,
                 std::optional<qint64> finishId, QWidget* parent)
    : QWidget(parent), ash_(session, prompts), range_(session, true), guard_(std::move(guard)) {
    samples_ = new QTreeWidget(this);
    samples_->setRootIsDecorated(false);
    samples_->setHeaderLabels({QStringLiteral("Snapshot#"), QStringLiteral("Sample Time"), QStringLiteral("Sess ID"),
                               QStringLiteral("Username"), QStringLiteral("SQL Statement"), QStringLiteral("Object Name"),
                               QStringLiteral("Object Type"), QStringLiteral("Datafile"), QStringLiteral("Tablespace"),
                               QStringLiteral("Current Block#"), QStringLiteral("Wait Event"), QStringLiteral("Wait Class"),
                               QStringLiteral("Wait Time"), QStringLiteral("Time Waited"), QStringLiteral("Program"),
                               QStringLiteral("Module"), QStringLiteral("Action")});
    // Columns keep user-set widths; the statement column then starts at 320 pixels.
    samples_->header()->setSectionResizeMode(QHeaderView::Interactive);
    samples_->setColumnWidth(kStatementColumn, 320);
    auto* layout = new QVBoxLayout(this);
    // buildFilters creates picker_, user_, hideSys_ and session_, which the guarded load,
    // showChoice and refresh below all use.
    layout->addWidget(buildFilters());
    layout->addWidget(samples_, 1);
    auto* commands = new QHBoxLayout;
    auto* show = new QPushButton(QStringLiteral("Show SQL Statement"), this);
    auto* close = new QPushButton(QStringLiteral("Close Page"), this);
    commands->addWidget(show);
    commands->addWidget(close);
    commands->addStretch();
    layout->addLayout(commands);
    connect(show, &QPushButton::clicked, this, &AshPage::showStatement);
    connect(close, &QPushButton::clicked, this, &AshPage::closeRequested);
    connect(samples_, &QTreeWidget::itemDoubleClicked, this, &AshPage::showStatement);

    // The users are appended after the empty item that buildFilters added, so index 0 stays blank.
    guard_([&] {
        range_.load(database, startId, finishId);
        user_->addItems(ash_.users());
    });
    // The picker shows whatever range_ holds now, even when the guarded load did not complete.
    picker_->showChoice();
    // Without the main window's interval there is nothing to show yet, and nothing to warn about.
    if (range_.start() && range_.finish()) refresh();
}

QWidget* AshPage::buildFilters() {
    auto* box = new QGroupBox(QStringLiteral("Active Session History"), this);
    auto* row = new QHBoxLayout(box);
    picker_ = new SnapshotRangePicker(range_, guard_, box);
    row->addWidget(picker_);
    auto* filters = new QVBoxLayout;
    hideSys_ = new QCheckBox(QStringLiteral("Hide SYS Sessions"), box);
    filters->addWidget(hideSys_);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(new QLabel(QStringLiteral("Show Only User"), box));
    user_ = new QComboBox(box);
    // An empty item at index 0, which Clear selects; its empty text is what refresh passes as the
    // user filter.
    user_->addItem(QString());
    userRow->addWidget(user_, 1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), box);
    connect(clear, &QPushButton::clicked, this, [this] { user_->setCurrentIndex(0); });
    userRow->addWidget(clear);
    filters->addLayout(userRow);
    auto* sessionRow = new QHBoxLayout;
    sessionRow->addWidget(new QLabel(QStringLiteral("Show Only Session Id"), box));
    session_ = new QSpinBox(box);
    // 0 is both the default and the lowest session id the filter can pass.
    session_->setRange(0, 999999);
    sessionRow->addWidget(session_);
    filters->addLayout(sessionRow);
    auto* refreshButton = new QPushButton(QStringLiteral("Refresh ASH"), box);
    connect(refreshButton, &QPushButton::clicked, this, &AshPage::refresh);
    filters->addWidget(refreshButton);
    row->addLayout(filters);
    return box;
}

// Takes the interval from range_ at the moment of the call, so picker changes apply without
// reloading.
void AshPage::refresh() {
    const transfer::AshFilter filter{hideSys_->isChecked(), user_->currentText(), session_->value()};
    bool refreshed = false;
    guard_([&] { refreshed = ash_.refresh({range_.database(), range_.start(), range_.finish()}, filter); });
    // When the guarded call did not complete or reported no refresh, the rows already shown are
    // left as they were.
    if (!refreshed) return;
    samples_->clear();
    QList<QTreeWidgetItem*> rows;
    // All items are built first and added in one call.
    for (const transfer::AshSample& sample : ash_.samples()) rows.append(new QTreeWidgetItem(columnsOf(sample)));
    samples_->addTopLevelItems(rows);
}

// Reached from the button and from a double-click. Nothing is emitted when there is no current row
// or its statement text is empty.
void AshPage::showStatement() {
    if (QTreeWidgetItem* current = samples_->currentItem(); current && !current->text(kStatementColumn).isEmpty())
        emit statementRequested(current->text(kStatementColumn));
}

}  // namespace orx
