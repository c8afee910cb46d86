#pragma once

#include "alerting/alert_history.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QTableWidget;
class QTableWidgetItem;

namespace orx {

class PromptService;

// The alert list shown under a statistic's properties and on a database's overview. The owner
// sets what it shows: one statistic, or a whole database instance, whose alerts are listed while
// "Show All Alerts" is checked and no statistic is set. Acknowledging and comments are written
// as soon as they change; "Clear History" deletes exactly the rows the list shows.
class AlertHistoryView : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>& action)>;

    AlertHistoryView(db::DbSession& repository, PromptService& prompts, Guard guard, QWidget* parent = nullptr);

    // The two alternating row colours of the program options.
    void setRowColors(const QColor& first, const QColor& second);

    // The alerts of one statistic, in its kind.
    void setStatistic(qint64 statId, bool awr);
    // The database whose alerts "Show All Alerts" lists; offers that check box. The statistic is
    // forgotten.
    void setDatabase(qint64 dbid, int instanceNumber, bool awr);
    // Shows nothing until something is set again.
    void clear();
    // Reads the list again with the current filters.
    void refresh();

    const std::vector<alerting::AlertRecord>& alerts() const { return alerts_; }
    QTableWidget* table() const { return table_; }
    QCheckBox* onlyNewBox() const { return onlyNew_; }
    QCheckBox* showAllBox() const { return showAll_; }

signals:
    // "Show All Alerts" was checked: the owner drops its statistic selection.
    void showAllChecked();

private:
    alerting::AlertFilter filter() const;
    void fill();
    void rowEdited(QTableWidgetItem* item);
    void clearHistory();

    db::DbSession& repository_;
    PromptService& prompts_;
    Guard guard_;
    std::optional<qint64> statId_;
    struct Database {
        qint64 dbid = 0;
        int instanceNumber = 0;
    };
    std::optional<Database> database_;
    bool awr_ = false;
    std::vector<alerting::AlertRecord> alerts_;
    bool filling_ = false;
    QTableWidget* table_;
    QCheckBox* onlyNew_;
    QCheckBox* showAll_;
};

}  // namespace orx
