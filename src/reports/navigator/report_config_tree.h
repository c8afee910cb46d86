#pragma once

#include "reports/navigator/report_node.h"

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// "Configure STATSPACK Reports" or "Configure AWR Reports" under a repository node: one node per
// version key held in WORX_REPORTS, a node per category under it, the reports under that.
class ReportConfigTree {
public:
    struct Category {
        QString caption;
        std::vector<ReportNode> reports;
    };
    struct Version {
        QString versionKey;
        QString caption;   // "STATSPACK Version 10.2." / "AWR Version 10.2."
        std::vector<Category> categories;
    };

    explicit ReportConfigTree(bool awr) : awr_(awr) {}

    QString caption() const;
    // Replaces the tree by what the repository holds now.
    void rebuild(db::DbSession& repository);
    const std::vector<Version>& versions() const { return versions_; }

private:
    std::vector<Category> categoriesOf(db::DbSession& repository, const QString& versionKey) const;
    std::vector<ReportNode> reportsOf(db::DbSession& repository, const QString& versionKey,
                                      const QString& category) const;

    bool awr_;
    std::vector<Version> versions_;
};

}  // namespace orx::reports
