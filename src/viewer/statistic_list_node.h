#pragma once

#include "viewer/statistic_properties_page.h"
#include "viewer/tree_nodes.h"

#include <memory>

namespace orx {

// "Statistic List" under a STATSPACK database, "AWR Statistic List" under an AWR connection: the
// properties page with every saved property of the database and kind.
class StatisticListNode : public TreeNode {
public:
    StatisticListNode(const QString& text, db::DbSession* database, db::DbSession* repository,
                      RegisteredDatabase registered, bool awr)
        : TreeNode(text, database, PageKind::StatisticProperties),
          repository(repository),
          registered(std::move(registered)),
          awr(awr) {}

    db::DbSession* repository;
    RegisteredDatabase registered;
    bool awr;
    // Made when first shown and kept as long as the node.
    std::unique_ptr<StatisticPropertiesPage> page;
};

}  // namespace orx
