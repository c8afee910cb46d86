#pragma once

#include <QTreeWidget>

namespace orx {

namespace reports {
class ReportList;
}

// "Report List": the categories of the current database's reports, each with its reports, and
// "Recently Opened Reports". A click on a report asks for it to be opened.
class ReportTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportTree(QWidget* parent = nullptr);

    // Shows the list, keeping the categories that were expanded.
    void showList(const reports::ReportList& list);
    // The item of a report in its own category (not among the recent ones).
    QTreeWidgetItem* findReport(const QString& title) const;

signals:
    void reportChosen(qint64 reportId);
};

}  // namespace orx
