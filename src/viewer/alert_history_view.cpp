/*
 * Shows stored alerts in a table and writes the user's edits back. The filter comes from the state
 * the owner sets: a statistic, or a database while Show All is checked. refresh() asks
 * AlertHistory for the matching alerts, and fill() rebuilds the table from alerts_, whose order
 * matches the rows. Only the Acknowledged check and the Comments cell are editable, and
 * rowEdited() saves both values of a row at once. filling_ keeps the rebuild itself from being
 * taken for edits.
 */
#include "viewer/alert_history_view.h"

#include "prompt/prompt_service.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orx {
namespace {

// Column indexes in the order of the header labels; ColumnCount sizes the table.
enum Column { StatName, SnapId, Created, Message, SentTo, Acknowledged, Comments, Id, ColumnCount };

QTableWidgetItem* readOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

AlertHistoryView::AlertHistoryView(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent)
    : QWidget(parent),
      repository_(repository),
      prompts_(prompts),
      guard_(std::move(guard)),
      table_(new QTableWidget(0, ColumnCount, this)),
      onlyNew_(new QCheckBox(QStringLiteral("Show Only Not Acknowledged Alerts"), this)),
      showAll_(new QCheckBox(QStringLiteral("Show All Alerts"), this)) {
    setObjectName(QStringLiteral("AlertHistoryView"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Statistic Name"), QStringLiteral("Snapshot #"),
                                       QStringLiteral("Alert Date"), QStringLiteral("Message"), QStringLiteral("Sent To"),
                                       QStringLiteral("Acknowledged"), QStringLiteral("Comments"), QStringLiteral("Id")});
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Show All is offered only after setDatabase() gives it a database to list.
    showAll_->hide();
    auto* clearButton = new QPushButton(QStringLiteral("Clear History"), this);
    auto* options = new QHBoxLayout;
    options->addWidget(showAll_);
    options->addWidget(onlyNew_);
    options->addStretch();
    options->addWidget(clearButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(options);
    layout->addWidget(table_);

    connect(onlyNew_, &QCheckBox::toggled, this, &AlertHistoryView::refresh);
    connect(showAll_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            // Checking Show All drops the statistic so filter() takes the database branch;
            // unchecking only refreshes.
            statId_.reset();
            emit showAllChecked();
        }
        refresh();
    });
    connect(table_, &QTableWidget::itemChanged, this, &AlertHistoryView::rowEdited);
    connect(clearButton, &QPushButton::clicked, this, &AlertHistoryView::clearHistory);
}

void AlertHistoryView::setRowColors(const QColor& first, const QColor& second) {
    QPalette colours = table_->palette();
    colours.setColor(QPalette::Base, first);
    colours.setColor(QPalette::AlternateBase, second);
    table_->setPalette(colours);
}

void AlertHistoryView::setStatistic(qint64 statId, bool awr) {
    statId_ = statId;
    awr_ = awr;
    refresh();
}

void AlertHistoryView::setDatabase(qint64 dbid, int instanceNumber, bool awr) {
    database_ = Database{dbid, instanceNumber};
    statId_.reset();
    awr_ = awr;
    showAll_->show();
    refresh();
}

void AlertHistoryView::clear() {
    statId_.reset();
    database_.reset();
    showAll_->hide();
    refresh();
}

alerting::AlertFilter AlertHistoryView::filter() const {
    alerting::AlertFilter filter;
    // With neither a statistic nor a checked Show All for a set database, the filter stays
    // default-constructed, with only awr and onlyNew set.
    if (statId_)
        filter = alerting::AlertFilter::statistic(*statId_, awr_);
    else if (database_ && showAll_->isChecked())
        filter = alerting::AlertFilter::database(database_->dbid, database_->instanceNumber, awr_);
    filter.awr = awr_;
    filter.onlyNew = onlyNew_->isChecked();
    return filter;
}

void AlertHistoryView::refresh() {
    guard_([this] {
        // A new AlertHistory is made for each call over the repository session; if list() throws,
        // fill() is skipped and the table keeps its old rows.
        alerts_ = alerting::AlertHistory(repository_).list(filter());
        fill();
    });
}

void AlertHistoryView::fill() {
    filling_ = true;
    // Setting zero rows first drops every old item, so no stale cell survives in the rows that are
    // refilled.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(alerts_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const alerting::AlertRecord& alert = alerts_[static_cast<std::size_t>(row)];
        table_->setItem(row, StatName, readOnly(alert.statName));
        table_->setItem(row, SnapId, readOnly(QString::number(alert.snapId)));
        table_->setItem(row, Created, readOnly(alert.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        table_->setItem(row, Message, readOnly(alert.message));
        table_->setItem(row, SentTo, readOnly(alert.sentTo));
        // The acknowledged cell can't be edited as text but is user-checkable, so toggling it
        // emits itemChanged.
        auto* acknowledged = readOnly({});
        acknowledged->setFlags(acknowledged->flags() | Qt::ItemIsUserCheckable);
        acknowledged->setCheckState(alert.acknowledged ? Qt::Checked : Qt::Unchecked);
        table_->setItem(row, Acknowledged, acknowledged);
        table_->setItem(row, Comments, new QTableWidgetItem(alert.notes));
        table_->setItem(row, Id, readOnly(QString::number(alert.id)));
    }
    table_->resizeColumnsToContents();
    filling_ = false;
}

void AlertHistoryView::rowEdited(QTableWidgetItem* item) {
    // Reached for both cell edits and check toggles; other columns and changes made during fill()
    // are ignored.
    if (filling_ || (item->column() != Acknowledged && item->column() != Comments)) return;
    alerting::AlertRecord& alert = alerts_.at(static_cast<std::size_t>(item->row()));
    // Both columns are read from the table, so one save always writes acknowledged and notes
    // together.
    alert.acknowledged = table_->item(item->row(), Acknowledged)->checkState() == Qt::Checked;
    alert.notes = table_->item(item->row(), Comments)->text();
    guard_([this, &alert] { alerting::AlertHistory(repository_).edit(alert.id, alert.acknowledged, alert.notes); });
}

void AlertHistoryView::clearHistory() {
    guard_([this] {
        // clear() uses the prompts to decide whether to delete; when it returns false, the list
        // stays as shown.
        if (!alerting::AlertHistory(repository_).clear(alerts_, prompts_)) return;
        alerts_.clear();
        fill();
    });
}

}  // namespace orx
