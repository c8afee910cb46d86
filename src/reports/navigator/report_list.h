#pragma once

#include "reports/navigator/recent_reports.h"
#include "reports/navigator/report_node.h"

#include <map>
#include <optional>

namespace orx::db {
class DbSession;
}

namespace orx::reports {

// The reports of one database in the report navigator: a node per category of the database's
// version key and kind, ordered by category text, and "Recently Opened Reports".
class ReportList {
public:
    static inline const QString kRecentCaption = QStringLiteral("Recently Opened Reports");

    struct Category {
        QString caption;
        bool recent = false;
        std::vector<ReportNode> reports;
    };

    struct Database {
        QString versionKey;   // first five characters of the registered version
        bool awr = false;
        qint64 dbid = 0;
        int instanceNumber = 0;
    };

    ReportList(db::DbSession& repository, Database database);

    // Reads the categories, their reports with their statistic properties, and the recent list.
    void rebuild(const RecentReports& recent);
    // Refills only "Recently Opened Reports", after a report was opened.
    void rebuildRecent(const RecentReports& recent);

    const std::vector<Category>& categories() const { return categories_; }
    const ReportNode* findReport(qint64 id) const;
    // The text shown when the repository holds no reports of the database's version and kind.
    std::optional<QString> missingReportsMessage() const;

private:
    std::vector<ReportNode> categoryReports(const QString& category) const;
    std::vector<ReportNode> recentReports(const RecentReports& recent) const;
    void readProperties();
    void attachProperties(std::vector<ReportNode>& reports) const;

    db::DbSession& repository_;
    Database database_;
    std::vector<Category> categories_;
    std::map<qint64, std::vector<StatisticPropertyNode>> propertiesByReport_;
};

}  // namespace orx::reports
