// The baseline and schedule branches of a database node and the pages they open.
#include "alerting/baseline_store.h"
#include "viewer/alerting_nodes.h"
#include "viewer/baseline_page.h"
#include "viewer/main_window.h"
#include "viewer/schedule_page.h"
#include "viewer/statistic_list_node.h"

#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orx {
namespace {

AlertingBranchNode* branchOf(QTreeWidgetItem* item) { return dynamic_cast<AlertingBranchNode*>(TreeObjects::of(item)); }

RegisteredDatabaseNode* databaseOf(QTreeWidgetItem* item) {
    for (; item; item = item->parent())
        if (auto* database = dynamic_cast<RegisteredDatabaseNode*>(TreeObjects::of(item))) return database;
    return nullptr;
}

}  // namespace

QTreeWidgetItem* MainWindow::addStatisticNode(RegisteredDatabaseNode& database, const QString& caption, PageKind page,
                                              bool awr) {
    db::DbSession* session = database.own.get();
    TreeNode* node = nullptr;
    if (caption.endsWith(QLatin1String("Stored Baselines")))
        node = objects_.create<AlertingBranchNode>(caption, session, database, AlertingBranchNode::Kind::Baselines, awr);
    else if (caption.endsWith(QLatin1String("Scheduled Statistics")))
        node = objects_.create<AlertingBranchNode>(caption, session, database, AlertingBranchNode::Kind::Schedules, awr);
    else if (caption.endsWith(QLatin1String("Statistic List")))
        node = objects_.create<StatisticListNode>(caption, session, database.repository, database.database, awr);
    else
        node = objects_.create<TreeNode>(caption, session, page);
    QTreeWidgetItem* item = addNode(database.item, node, caption);
    if (branchOf(item)) guard([&] { fillAlertingBranch(item); });
    return item;
}

void MainWindow::fillAlertingBranch(QTreeWidgetItem* item) {
    AlertingBranchNode* branch = branchOf(item);
    for (int i = 0; i < item->childCount(); ++i) history_.forgetNode(item->child(i));
    objects_.releaseChildren(item);
    qDeleteAll(item->takeChildren());
    const RegisteredDatabase& registered = branch->database.database;
    db::DbSession& repository = *branch->database.repository;
    if (branch->kind == AlertingBranchNode::Kind::Baselines) {
        for (alerting::StoredBaseline& stored :
             alerting::BaselineStore(repository).branch(registered.dbid, registered.instNum, branch->awr)) {
            const QString caption = stored.baseline.name;
            addNode(item, objects_.create<BaselineNode>(std::move(stored), branch->session), caption);
        }
        return;
    }
    for (alerting::ScheduledStatistic& scheduled :
         alerting::ScheduleStore(repository).branch(registered.dbid, registered.instNum, branch->awr)) {
        const QString caption = scheduled.statName;
        addNode(item, objects_.create<ScheduleNode>(std::move(scheduled), branch->session), caption);
    }
}

void MainWindow::refillAlertingBranches(RegisteredDatabaseNode& database, bool baselines) {
    const auto wanted = baselines ? AlertingBranchNode::Kind::Baselines : AlertingBranchNode::Kind::Schedules;
    for (int i = 0; i < database.item->childCount(); ++i)
        if (AlertingBranchNode* branch = branchOf(database.item->child(i)); branch && branch->kind == wanted)
            fillAlertingBranch(database.item->child(i));
}

void MainWindow::refillEveryAlertingBranch() {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (branchOf(*it)) fillAlertingBranch(*it);
}

bool MainWindow::openAlertingNode(TreeNode& node, QTreeWidgetItem* item) {
    RegisteredDatabaseNode* database = databaseOf(item);
    if (!database) return false;
    const QString databaseName = database->database.displayName();
    if (auto* baseline = dynamic_cast<BaselineNode*>(&node)) {
        alertingPages(*database).baseline->openBaseline(baseline->stored, databaseName, *node.session);
        showPage(baselinePage_, PageKind::StatisticProperties, baseline->text, item);
        return true;
    }
    if (auto* schedule = dynamic_cast<ScheduleNode*>(&node)) {
        alertingPages(*database).schedule->openSchedule(schedule->scheduled, databaseName);
        showPage(schedulePage_, PageKind::StatisticProperties, schedule->text, item);
        return true;
    }
    if (branchOf(item)) {
        fillAlertingBranch(item);
        item->setExpanded(true);
        showPage(emptyPage_, node.page, node.text, item);
        return true;
    }
    return false;
}

void MainWindow::addBaselineFor(QTreeWidgetItem* databaseItem, const alerting::StatisticProperty& statistic) {
    RegisteredDatabaseNode* database = databaseOf(databaseItem);
    if (!database) return;
    if (alertingPages(*database).baseline->newForStatistic(statistic, database->database.displayName(), *database->own))
        showPage(baselinePage_, PageKind::StatisticProperties, QStringLiteral("Add Baseline"), databaseItem);
}

void MainWindow::scheduleStatistics(QTreeWidgetItem* databaseItem, const std::vector<alerting::StatisticProperty>& statistics) {
    RegisteredDatabaseNode* database = databaseOf(databaseItem);
    if (!database) return;
    if (alertingPages(*database).schedule->openForStatistics(statistics, database->database.displayName()))
        showPage(schedulePage_, PageKind::StatisticProperties, QStringLiteral("Schedule Statistics"), databaseItem);
}

// The pages, made when first needed, wired to the database whose node opened them last.
MainWindow::AlertingPages MainWindow::alertingPages(RegisteredDatabaseNode& database) {
    if (alertingRepository_ != database.repository) {
        // The pages write to one repository: another repository's database gets pages of its own.
        for (QWidget* page : {static_cast<QWidget*>(baselinePage_), static_cast<QWidget*>(schedulePage_)}) {
            if (!page) continue;
            history_.forgetPage(page);
            page->deleteLater();
        }
        alertingRepository_ = database.repository;
        const auto guarded = [this](const std::function<void()>& action) { guard(action); };
        baselinePage_ = new BaselinePage(*database.repository, *prompts_, guarded, pages_);
        schedulePage_ = new SchedulePage(*database.repository, *prompts_, guarded, pages_);
        pages_->addWidget(baselinePage_);
        pages_->addWidget(schedulePage_);
        connect(baselinePage_, &BaselinePage::closeRequested, this, &MainWindow::goBack);
        connect(schedulePage_, &SchedulePage::closeRequested, this, &MainWindow::goBack);
    }
    disconnect(baselinePage_, &BaselinePage::baselinesChanged, this, nullptr);
    disconnect(schedulePage_, &SchedulePage::schedulesChanged, this, nullptr);
    QTreeWidgetItem* databaseItem = database.item;
    // The database node may be gone (disconnected) by the time a page saves.
    const auto refill = [this, databaseItem](bool baselines) {
        if (!holdsItem(databaseItem)) return;
        if (RegisteredDatabaseNode* node = databaseOf(databaseItem))
            guard([&] { refillAlertingBranches(*node, baselines); });
    };
    connect(baselinePage_, &BaselinePage::baselinesChanged, this, [refill] { refill(true); });
    connect(schedulePage_, &SchedulePage::schedulesChanged, this, [refill] { refill(false); });
    return {baselinePage_, schedulePage_};
}

bool MainWindow::holdsItem(const QTreeWidgetItem* item) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (*it == item) return true;
    return false;
}

}  // namespace orx
