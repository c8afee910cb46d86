#pragma once

#include "charts/overview/overview_model.h"
#include "viewer/background_work.h"
#include "viewer/busy_cursor.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;

namespace orx {

class AlertHistoryView;

class OverviewChartFrame;
class PromptService;

// The database overview of one monitored database's STATSPACK or AWR history: its own database and
// interval selectors with their shortcuts, the statistics marked for the overview, their line
// chart above the response time, service time and top waits pies, and a place for the database's
// alert list. The charts are built in a worker thread while the page shows that it is busy.
class DatabaseOverviewPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PromptService& prompts;
        // The viewer's error handler: writes orxerr.log and shows the message.
        std::function<void(const QString& message)> reportError;
        int snapCount = 10;
        bool showSnapIds = true;
        QString snapTimeFormat = QStringLiteral("mm/dd hh:nn");
        charts::ChartLook look = charts::templateLook();
    };

    // `database` holds the history, a session of the page's own so that its worker never shares it
    // with another page's; `repository` holds the statistic properties and the saved ranges.
    DatabaseOverviewPage(std::shared_ptr<db::DbSession> database, db::DbSession& repository, bool awr,
                         Services services, QWidget* parent = nullptr);
    ~DatabaseOverviewPage() override;

    // Opens the overview on the database shown as `databaseKey` (none: the connected database) with
    // the database list read again, and builds its charts. False when the history lists no database.
    bool open(const QString& databaseKey = {});
    // "Refresh Database Overview": the line chart and, when asked, the pies for the interval.
    void refresh(bool withPies = true);
    // Stops the line chart after its current snapshot pair and skips the pies.
    void cancelRefresh();

    bool isAwr() const { return model_.isAwr(); }
    QString caption() const { return model_.caption(); }
    charts::OverviewModel& model() { return model_; }
    BackgroundWork& work() { return work_; }

    QComboBox* databaseSelector() const { return database_; }
    QComboBox* startSelector() const { return start_; }
    QComboBox* finishSelector() const { return finish_; }
    QComboBox* savedRanges() const { return saved_; }
    QListWidget* statisticsList() const { return statistics_; }
    // The alerts of the overview's database, or of the statistic clicked in the list.
    AlertHistoryView* alertList() const { return alertList_; }
    OverviewChartFrame* lineChart() const { return line_; }
    OverviewChartFrame* responseChart() const { return response_; }
    OverviewChartFrame* serviceChart() const { return service_; }
    OverviewChartFrame* waitsChart() const { return waits_; }
    QSplitter* pieSplitter() const { return pies_; }
    QWidget* selectorPanel() const { return selectors_; }
    QWidget* listPanel() const { return listPanel_; }
    QPushButton* cancelButton() const { return cancel_; }
    QMenu* overviewMenu() const { return menu_; }
    // An action of the "Database Overview" menu by its caption.
    QAction* action(const QString& caption) const;

    // Fills the page with one chart, hiding the other charts and the selector and list panels;
    // nothing restores the page.
    void enlarge(OverviewChartFrame* chart);

signals:
    // "Show Statistic Properties": a double-click on a statistic.
    void propertiesRequested(qint64 statId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSelectors();
    QWidget* buildListPanel();
    QWidget* buildCharts();
    void buildMenu();
    QAction* addAction(const QString& caption, bool checkable);
    void guard(const std::function<void()>& action);
    void command(const std::function<void()>& action);
    void databaseChosen(int index);
    void showSelection();
    void showStatistics();
    void showCharts();
    void showLine();
    void showChecks();
    void showPies();
    void statisticChanged(QListWidgetItem* item);
    void showAlerts();
    void setMode(charts::OverviewMode mode);
    void refreshed(charts::OverviewRefresh& refresh, const std::optional<QString>& failure);
    void setBusy(bool busy);
    void showProgress(int done, int total);
    void shareWidth(int parts);

    std::function<void(const QString&)> reportError_;
    PromptService& prompts_;
    db::DbSession& repository_;
    std::shared_ptr<db::DbSession> databaseSession_;
    charts::OverviewModel model_;
    std::optional<BusyCursor> busyCursor_;
    std::atomic<bool> cancelRequested_ = false;

    QWidget* selectors_ = nullptr;
    QComboBox* database_ = nullptr;
    QComboBox* start_ = nullptr;
    QComboBox* finish_ = nullptr;
    QComboBox* saved_ = nullptr;
    QWidget* listPanel_ = nullptr;
    QListWidget* statistics_ = nullptr;
    AlertHistoryView* alertList_ = nullptr;
    QSplitter* top_ = nullptr;
    QSplitter* pies_ = nullptr;
    OverviewChartFrame* line_ = nullptr;
    OverviewChartFrame* response_ = nullptr;
    OverviewChartFrame* service_ = nullptr;
    OverviewChartFrame* waits_ = nullptr;
    QMenu* menu_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<charts::OverviewMode, QAction*> modeActions_;
    QProgressBar* progress_ = nullptr;
    QLabel* busyText_ = nullptr;
    QPushButton* cancel_ = nullptr;

    // Last, so that it is destroyed first: its destructor waits for a worker still using the
    // database session and this page's model.
    BackgroundWork work_;
};

}  // namespace orx
