#pragma once

#include "alerting/baseline.h"
#include "alerting/schedule_store.h"
#include "viewer/tree_nodes.h"

namespace orx {

// "Stored Baselines" / "AWR Stored Baselines" or "Scheduled Statistics" / "AWR Scheduled
// Statistics" of a database node: its children are read from the repository.
class AlertingBranchNode : public TreeNode {
public:
    enum class Kind { Baselines, Schedules };
    AlertingBranchNode(const QString& text, db::DbSession* session, RegisteredDatabaseNode& database, Kind kind, bool awr)
        : TreeNode(text, session, PageKind::StatisticProperties), database(database), kind(kind), awr(awr) {}
    RegisteredDatabaseNode& database;
    Kind kind;
    bool awr;
};

// A baseline under its branch; opening it shows the baseline page.
class BaselineNode : public TreeNode {
public:
    BaselineNode(alerting::StoredBaseline stored, db::DbSession* session)
        : TreeNode(stored.baseline.name, session, PageKind::StatisticProperties), stored(std::move(stored)) {}
    alerting::StoredBaseline stored;
};

// A statistic's schedule under its branch; opening it shows the schedule page.
class ScheduleNode : public TreeNode {
public:
    ScheduleNode(alerting::ScheduledStatistic scheduled, db::DbSession* session)
        : TreeNode(scheduled.statName, session, PageKind::StatisticProperties), scheduled(std::move(scheduled)) {}
    alerting::ScheduledStatistic scheduled;
};

}  // namespace orx
