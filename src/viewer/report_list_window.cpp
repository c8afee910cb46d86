/*
 * Shows a ReportListWindowModel as a tool window: a flat caption button that folds the body away,
 * a database combo box, a two-level tree of report categories and reports, and four command
 * buttons. Model refreshes and database choices run through the guard passed in, and the widgets
 * are refilled from the model afterwards, so a failed call still shows what the model holds. The
 * showing_ flag marks the combo box refills, so the index changes they cause do not select a
 * database in the model a second time. A click on a report item emits openReportRequested with the
 * model's current database key; "Close Window" emits closed and then deletes the window.
 */
#include "viewer/report_list_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orx {

namespace {

// Item data role that holds a report's id; category items never get it, so openReport ignores
// clicks on them.
constexpr int kReportIdRole = Qt::UserRole;

}  // namespace

// The model is refreshed and the database chosen inside the guard; the three show calls run
// whether or not that succeeded.
ReportListWindow::ReportListWindow(std::unique_ptr<ReportListWindowModel> model, const QString& databaseKey,
                                   Guard guard, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(std::move(model)),
      guard_(std::move(guard)),
      group_(new QPushButton(this)),
      body_(new QWidget(this)),
      databases_(new QComboBox(body_)),
      reports_(new QTreeWidget(body_)) {
    setObjectName(QStringLiteral("frmRepWin"));
    setWindowTitle(model_->caption());
    group_->setObjectName(QStringLiteral("ReportListGroupCaption"));
    group_->setFlat(true);
    group_->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
    connect(group_, &QPushButton::clicked, this, &ReportListWindow::toggleGroup);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(group_);
    layout->addWidget(buildBody(), 1);
    // The starting height is the model's restored height; showGroupState then sets the height the
    // model reports for its folded state.
    resize(320, ReportListWindowModel::kRestoredHeight);

    guard_([&] {
        model_->refresh();
        model_->selectDatabase(databaseKey);
    });
    showDatabases();
    showReports();
    showGroupState();
}

QWidget* ReportListWindow::buildBody() {
    reports_->setHeaderHidden(true);
    connect(reports_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { openReport(item); });
    // The combo box also fires this during clear, addItem and setCurrentIndex in showDatabases;
    // showing_ skips those, so only a choice the user makes reaches the model.
    connect(databases_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_) return;
        guard_([&] { model_->selectDatabase(index); });
        showReports();
    });

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {" Open", [this] { openReport(reports_->currentItem()); }},
        {"Refresh", [this] { refresh(); }},
        {"Hide Window", [this] { hide(); }},
        {"Close Window", [this] { closeWindow(); }}};
    for (const auto& [label, command] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(label), body_);
        // Each lambda is copied into its connection; all of them capture this, and the window owns
        // the buttons.
        connect(button, &QPushButton::clicked, this, command);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(databases_);
    layout->addWidget(reports_, 1);
    layout->addLayout(buttons);
    return body_;
}

void ReportListWindow::showDatabases() {
    // showing_ is true for the rest of this method and goes back to its earlier value on return.
    const QScopedValueRollback<bool> showing(showing_, true);
    databases_->clear();
    for (const reports::DatabaseEntry& entry : model_->databases()) databases_->addItem(entry.key);
    // The combo box follows the model's current index instead of keeping whatever the refill left
    // selected.
    databases_->setCurrentIndex(model_->currentDatabase());
}

void ReportListWindow::showReports() {
    // clear deletes the old items; categories become top-level items, with their reports as
    // children carrying the id in kReportIdRole.
    reports_->clear();
    for (const auto& category : model_->categories()) {
        auto* categoryItem = new QTreeWidgetItem(reports_, QStringList{category.caption});
        for (const reports::ReportNode& report : category.reports) {
            auto* reportItem = new QTreeWidgetItem(categoryItem, QStringList{report.title});
            reportItem->setData(0, kReportIdRole, report.id);
        }
    }
}

void ReportListWindow::showGroupState() {
    group_->setText(model_->groupCaption());
    // A minimised group hides the body, so only the caption button is left.
    body_->setVisible(!model_->isMinimised());
    // The layout's minimum follows the body now, not when its posted update comes.
    layout()->activate();
    // The width is kept; only the height follows the model.
    resize(width(), model_->height());
}

void ReportListWindow::toggleGroup() {
    model_->toggleMinimised();
    showGroupState();
}

void ReportListWindow::refresh() {
    guard_([this] { model_->refresh(); });
    showDatabases();
    showReports();
}

void ReportListWindow::openReport(const QTreeWidgetItem* item) {
    // A null item (Open with nothing current) or a category item gives an invalid QVariant, so
    // nothing is emitted.
    const QVariant id = item ? item->data(0, kReportIdRole) : QVariant();
    if (id.isValid()) emit openReportRequested(model_->currentDatabaseKey(), id.toLongLong());
}

// closed is emitted first so the owner clears its pointer before the window goes; deleteLater
// defers deletion until control returns to the event loop, since this runs inside the button's
// clicked signal.
void ReportListWindow::closeWindow() {
    emit closed();
    close();
    deleteLater();
}

}  // namespace orx
