/*
 * Shows and edits the trend ranges of an IntervalSelection as a list with four command buttons.
 * Each command changes the ranges held by the selection and then rebuilds the whole list with
 * showRanges, so list rows line up with range positions. That is why deleteSelected can pass row
 * numbers straight to remove. Quick Sel takes a request from a dialog and generates ranges against
 * the database's own date.
 */
#include "viewer/trend_ranges_panel.h"

#include "reports/snapshots/interval_selection.h"
#include "reports/snapshots/quick_range_generator.h"
#include "repository/db/db_query.h"
#include "viewer/busy_cursor.h"
#include "viewer/quick_range_dialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include <set>

namespace orx {

namespace {

// The database's own day: the history's days are the database's, not this machine's.
QDate databaseToday(db::DbSession& database) {
    db::DbQuery query(database);
    query.setSql(QStringLiteral("select sysdate from dual"));
    query.open();
    // Reads the first field of the first row, and keeps only the date of sysdate.
    return query.field(0).asDateTime().date();
}

}  // namespace

TrendRangesPanel::TrendRangesPanel(reports::IntervalSelection& selection, PromptService& prompts,
                                   db::DbSession& database, Guard guard, QWidget* parent)
    : QGroupBox(QStringLiteral("Selected Snapshot Ranges"), parent),
      selection_(selection),
      prompts_(prompts),
      database_(database),
      guard_(std::move(guard)),
      list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("grpTrend"));
    list_->setObjectName(QStringLiteral("lbTrendRanges"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click deletes the whole selection, and the clicked row is part of it.
    connect(list_, &QListWidget::itemDoubleClicked, this, &TrendRangesPanel::deleteSelected);
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 1, 2);
    // Pairs each caption with the member function its button calls; position then places the
    // buttons in grid rows 1 and 2.
    const std::pair<const char*, void (TrendRangesPanel::*)()> commands[] = {
        {"Add", &TrendRangesPanel::add},
        {"Delete", &TrendRangesPanel::deleteSelected},
        {"Clear", &TrendRangesPanel::clear},
        {"Quick Sel", &TrendRangesPanel::quickSelect}};
    int position = 0;
    for (const auto& [caption, slot] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        connect(button, &QPushButton::clicked, this, slot);
        // Two by two, so that the report list beside the grid can stay narrow.
        layout->addWidget(button, 1 + position / 2, position % 2);
        ++position;
    }
}

void TrendRangesPanel::showRanges() {
    list_->clear();
    for (const reports::SnapshotRange& range : selection_.trendRanges().ranges())
        list_->addItem(reports::TrendRanges::displayText(range));
}

void TrendRangesPanel::add() {
    selection_.addTrendRange();
    showRanges();
}

void TrendRangesPanel::deleteSelected() {
    // With no current item, the method returns before any range is touched.
    if (!list_->currentItem()) return;
    std::set<int> positions;
    // The list has one column, so there is one index per selected row; the set holds each row
    // once, in ascending order.
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) positions.insert(index.row());
    selection_.trendRanges().remove(positions);
    showRanges();
}

void TrendRangesPanel::clear() {
    selection_.trendRanges().clear();
    showRanges();
}

void TrendRangesPanel::quickSelect() {
    const reports::DatabaseEntry* entry = selection_.database();
    // Without a chosen database there is no history to generate from, so no dialog opens.
    if (!entry) return;
    QuickRangeDialog dialog(prompts_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    guard_([&] {
        // The busy cursor covers both the generation and the sysdate query, and ends when the
        // lambda is left, whether normally or by an exception.
        const BusyCursor busy;
        const reports::QuickRangeGenerator generator(database_, selection_.isAwr());
        // replace drops the earlier ranges. The request is read from the dialog, which is still
        // alive in this scope.
        selection_.trendRanges().replace(generator.generate(*entry, dialog.request(), databaseToday(database_)));
    });
    // The list is rebuilt even when the guard caught a failure, and shows the ranges the selection
    // still holds.
    showRanges();
}

}  // namespace orx
